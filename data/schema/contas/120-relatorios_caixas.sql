-- The delivered report layouts of the cash registers and of the cash
-- statement, one per window's screen key (the window's name).

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('caixas', 'Relação de caixas', 'Frm_Cad_Caixas');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('categorias', 'Relação de categorias', 'Frm_Cad_Categorias');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('documentos', 'Relação de documentos', 'Frm_Cad_Documento');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('extrato_caixa', 'Extrato de caixa', 'Frm_Rel_Extrato_Caixa');
