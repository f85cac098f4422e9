-- The delivered report layouts of the master-data registers, one per
-- register's screen key (the window's name).

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('naturezas', 'Relação de naturezas de operação', 'Frm_Cad_natureza');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('familias', 'Relação de famílias', 'Frm_Cad_familia');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('aliquotas_icms', 'Alíquotas de ICMS por estado', 'Frm_Cad_icms');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('cartoes_credito', 'Relação de cartões de crédito', 'frm_cartao_credito');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('transportadoras', 'Relação de transportadoras', 'Frm_Cad_transp');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('vendedores', 'Relação de vendedores', 'Frm_Cad_Vendedor');
