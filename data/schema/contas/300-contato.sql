-- The contact book (`CONTATO`): one row per contact, every column text,
-- empty text allowed, nothing unique. `ID_CONTATO` is the row key by which
-- the contact book saves and deletes; it is never shown.
-- The delivered report layouts of the messenger and the contact book are
-- registered here too.

-- versao 1
CREATE TABLE IF NOT EXISTS CONTATO (
    ID_CONTATO INTEGER PRIMARY KEY AUTOINCREMENT,
    NOMECONTATO TEXT(100) COLLATE ORV_NOCASE DEFAULT '',
    FANSTASIACONTATO TEXT(100) COLLATE ORV_NOCASE DEFAULT '',
    GRUPOCONTATO TEXT(50) COLLATE ORV_NOCASE DEFAULT '',
    TEL1 TEXT(30) DEFAULT '',
    TEL2 TEXT(30) DEFAULT '',
    TEL3 TEXT(30) DEFAULT '',
    CEL TEXT(30) DEFAULT '',
    SKYPECONTATO TEXT(100) COLLATE ORV_NOCASE DEFAULT '',
    MSNCONTATO TEXT(100) COLLATE ORV_NOCASE DEFAULT '',
    EMAILCONTATO TEXT(100) COLLATE ORV_NOCASE DEFAULT '',
    OBSCONTATO TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS contato_nome ON CONTATO (NOMECONTATO);
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('contatos', 'Relação de contatos', 'Frm_Contatos');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('mensagens', 'Relação de mensagens', 'Mensageiro');

-- versao 2
-- The contact book's group box lists the groups beginning with what is
-- typed, a page at a time from this index.
CREATE INDEX IF NOT EXISTS contato_grupo ON CONTATO (GRUPOCONTATO);
