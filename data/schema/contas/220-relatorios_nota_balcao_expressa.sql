-- The delivered report layout of the express counter sale's invoice panel
-- (screen key "frmbalcaoexpr_nota"): the invoice over the rows of the user's
-- `_NOTA` work table, item rows first, then the blank filler lines.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('nota_balcao_expressa', 'Nota Fiscal da venda expressa', 'frmbalcaoexpr_nota');
