-- The product list handed to the outside label program (`produto` of
-- ORVALTA.db in the data folder): emptied and refilled by the product
-- register before it starts the label program. That program reads the file
-- with SQLite as it is, so its text columns compare by SQLite's plain rule,
-- not by the program's own ORV_NOCASE; the program only writes them.

-- versao 1
CREATE TABLE IF NOT EXISTS produto (
    id_produto INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO TEXT,
    descricao TEXT,
    preco1 CURRENCY DEFAULT 0,
    unidade TEXT,
    NIVEL TEXT,
    FAMILIA TEXT,
    SUBFAM TEXT
);

-- versao 2
-- A file of an older version declared the text columns NOCASE (which the
-- start turns into ORV_NOCASE): the table is made again with plain columns,
-- its rows and counter kept.
CREATE TABLE produto_novo (
    id_produto INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO TEXT,
    descricao TEXT,
    preco1 CURRENCY DEFAULT 0,
    unidade TEXT,
    NIVEL TEXT,
    FAMILIA TEXT,
    SUBFAM TEXT
);
INSERT INTO produto_novo (id_produto, CODIGO, descricao, preco1, unidade, NIVEL, FAMILIA, SUBFAM)
    SELECT id_produto, CODIGO, descricao, preco1, unidade, NIVEL, FAMILIA, SUBFAM FROM produto;
DELETE FROM sqlite_sequence WHERE name = 'produto_novo';
INSERT INTO sqlite_sequence (name, seq) SELECT 'produto_novo', seq FROM sqlite_sequence WHERE name = 'produto';
DROP TABLE produto;
ALTER TABLE produto_novo RENAME TO produto;
