-- Cash accounts (`caixa`), categories (`categoria`) and document types
-- (`documento`). Names are unique: the windows resolve a typed name to its
-- counter key. The cash register's other columns come with its own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS caixa (
    Cod_Caixa INTEGER PRIMARY KEY AUTOINCREMENT,
    Caixa TEXT COLLATE ORV_NOCASE UNIQUE
);

CREATE TABLE IF NOT EXISTS categoria (
    Cod_Categ INTEGER PRIMARY KEY AUTOINCREMENT,
    Categoria TEXT COLLATE ORV_NOCASE,
    SubCategoria TEXT COLLATE ORV_NOCASE,
    UNIQUE (Categoria, SubCategoria)
);

CREATE TABLE IF NOT EXISTS documento (
    Cod_Documento INTEGER PRIMARY KEY AUTOINCREMENT,
    Documento TEXT COLLATE ORV_NOCASE UNIQUE
);

-- versao 2
-- The columns the preferences and the cash windows read.
ALTER TABLE caixa ADD COLUMN descricao TEXT COLLATE ORV_NOCASE;
ALTER TABLE caixa ADD COLUMN agencia TEXT COLLATE ORV_NOCASE;
ALTER TABLE caixa ADD COLUMN conta TEXT COLLATE ORV_NOCASE;
ALTER TABLE caixa ADD COLUMN saldo CURRENCY DEFAULT 0;
ALTER TABLE categoria ADD COLUMN tipo TEXT COLLATE ORV_NOCASE;
ALTER TABLE documento ADD COLUMN CARTAO YESNO DEFAULT 0;

-- versao 3
-- The registers' own columns: the account's `Inicial` (shown by the list,
-- written only by the data import, as are `usuario` and `data_usu`), the
-- category's description and audit stamp, and the document type's audit
-- stamp (`usuario` is written by its register; `Data_Usu` and `hora_usu`
-- when a posting creates the type).
ALTER TABLE caixa ADD COLUMN Inicial CURRENCY;
ALTER TABLE caixa ADD COLUMN usuario TEXT COLLATE ORV_NOCASE;
ALTER TABLE caixa ADD COLUMN data_usu DATE;
ALTER TABLE categoria ADD COLUMN descricao TEXT COLLATE ORV_NOCASE;
ALTER TABLE categoria ADD COLUMN Usuario TEXT COLLATE ORV_NOCASE;
ALTER TABLE categoria ADD COLUMN Data_Usu DATE;
ALTER TABLE categoria ADD COLUMN hora_usu TEXT;
ALTER TABLE documento ADD COLUMN usuario TEXT COLLATE ORV_NOCASE;
ALTER TABLE documento ADD COLUMN Data_Usu DATE;
ALTER TABLE documento ADD COLUMN hora_usu TEXT;
