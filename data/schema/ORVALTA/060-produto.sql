-- The product list handed to the outside label program (`produto` of
-- ORVALTA.db in the data folder): emptied and refilled by the product
-- register before it starts the label program.

-- versao 1
CREATE TABLE IF NOT EXISTS produto (
    id_produto INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO TEXT COLLATE ORV_NOCASE,
    descricao TEXT COLLATE ORV_NOCASE,
    preco1 CURRENCY DEFAULT 0,
    unidade TEXT COLLATE ORV_NOCASE,
    NIVEL TEXT COLLATE ORV_NOCASE,
    FAMILIA TEXT COLLATE ORV_NOCASE,
    SUBFAM TEXT COLLATE ORV_NOCASE
);
