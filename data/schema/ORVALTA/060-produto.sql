-- The product list handed to the outside label program (`produto` of
-- ORVALTA.db in the data folder): emptied and refilled by the product
-- register before it starts the label program.

-- versao 1
CREATE TABLE IF NOT EXISTS produto (
    id_produto INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO TEXT COLLATE NOCASE,
    descricao TEXT COLLATE NOCASE,
    preco1 CURRENCY DEFAULT 0,
    unidade TEXT COLLATE NOCASE,
    NIVEL TEXT COLLATE NOCASE,
    FAMILIA TEXT COLLATE NOCASE,
    SUBFAM TEXT COLLATE NOCASE
);
