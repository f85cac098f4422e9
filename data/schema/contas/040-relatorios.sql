-- The report layouts (`relatorios`): one row per layout, tied to the screen
-- key (`tela`) of the window that prints with it.
--
-- `nome` is unique among all layouts of all screens, without regard to case,
-- and is also the base name of the layout file `<nome>.fp` in the program's
-- folder. `descricao` is what the report manager lists. `tela` is the
-- screen key the printing window hands over (as a rule its own name).
--
-- The delivered rows name the layouts shipped in data/layouts/.

-- versao 1
CREATE TABLE IF NOT EXISTS relatorios (
    id_relatorio INTEGER PRIMARY KEY AUTOINCREMENT,
    nome TEXT(255) COLLATE ORV_NOCASE NOT NULL,
    descricao TEXT(255) COLLATE ORV_NOCASE,
    tela TEXT(100) COLLATE ORV_NOCASE
);
CREATE UNIQUE INDEX IF NOT EXISTS relatorios_nome ON relatorios (nome);
CREATE INDEX IF NOT EXISTS relatorios_tela ON relatorios (tela);

INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('usuarios', 'Relação de usuários', 'Frm_Cad_usuario');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('companhias', 'Relação de companhias', 'Frm_Cad_Companhias');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('companhias_contatos', 'Companhias - contatos e e-mails', 'Frm_Cad_Companhias');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('produtos', 'Relação de produtos', 'Frm_Cad_Produtos');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('servicos', 'Relação de serviços', 'Frm_Cad_servicos');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('me_comissao', 'Comissão por vendedor', 'ME_COMISSAO');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('me_geral', 'Vendas gerais', 'ME_GERAL');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('me_produtos', 'Vendas por produto', 'ME_PRODUTOS');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('me_origem', 'Vendas por origem', 'ME_ORIGEM');
