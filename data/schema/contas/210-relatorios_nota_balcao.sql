-- The delivered report layout of the detailed counter sale's invoice panel
-- (screen key "frmbalcao_nota"): the invoice over the rows of the user's
-- `_NOTA` work table, item rows first, then the blank filler lines.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('nota_balcao', 'Nota Fiscal da venda balcão', 'frmbalcao_nota');
