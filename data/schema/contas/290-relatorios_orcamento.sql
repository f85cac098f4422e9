-- The delivered report layout of the quotation list (screen key
-- "frmORCAM"): the listed quotation lines with their customer's name.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('orcamentos', 'Orçamentos', 'frmORCAM');
