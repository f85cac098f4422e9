-- The delivered report layout of the express counter sale (screen key
-- "frmbalcaoexpr"): the receipt and the toolbar's print, the sale's lines
-- with their customer and the payment columns.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('balcaoexpr', 'Venda Expressa', 'frmbalcaoexpr');
