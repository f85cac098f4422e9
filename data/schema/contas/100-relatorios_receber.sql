-- The delivered report layouts of the receivables window (screen key
-- "Frm_Contas_Receber"): the list as it stands, and the same grouped by
-- company with a total per company.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('contas_receber', 'Contas a receber', 'Frm_Contas_Receber');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('contas_receber_companhia', 'Contas a receber por companhia', 'Frm_Contas_Receber');
