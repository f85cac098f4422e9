-- The product list handed to the outside label program (`produto` of
-- ORVALTA.db in the data folder): emptied and refilled by the product
-- register before it starts the label program. That program reads the file
-- with SQLite as it is, so its text columns compare by SQLite's plain rule,
-- not by the program's own ORV_NOCASE (a file of an older version is
-- brought to it at start); the program only writes them.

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

