-- The delivered report layout of the counter sale (screen key "frmbalcao"):
-- the sale's lines with their customer and the payment columns.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('balcao', 'Venda Balcão', 'frmbalcao');
