-- The delivered report layout of the stock-movement window's invoice
-- (screen key "FRMMOVIMENTO_nota"): the invoice over the rows of the user's
-- `_NOTA` work table, item rows first, then the blank filler lines.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('nota_movimento', 'Nota Fiscal do movimento', 'FRMMOVIMENTO_nota');
