-- The delivered report layouts of the payables window (screen key
-- "Frm_Contas_Pagar"): the list as it stands, and the same grouped by
-- company with a total per company.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('contas_pagar', 'Contas a pagar', 'Frm_Contas_Pagar');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('contas_pagar_companhia', 'Contas a pagar por companhia', 'Frm_Contas_Pagar');
