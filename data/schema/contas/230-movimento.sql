-- Stock-movement lines (`MOVIMENTO`): one row per line. `ID_MOV` is the
-- counter key; `movimento` the movement's number (text); `status` the kind
-- ("INCLUSÃO", "RETIRADA", "ACERTO", ...); `PRODUTO` the product's `CODIGO`;
-- `QTDE` the signed quantity; `QTDE_ACERTO` the quantity on hand after an
-- adjustment. The movement's other columns come with the stock movements'
-- own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS MOVIMENTO (
    ID_MOV INTEGER PRIMARY KEY AUTOINCREMENT,
    movimento TEXT COLLATE NOCASE,
    status TEXT COLLATE NOCASE,
    FAMILIA TEXT COLLATE NOCASE,
    SUBFAMILIA TEXT COLLATE NOCASE,
    COMPANHIA TEXT COLLATE NOCASE,
    data DATE,
    origem TEXT COLLATE NOCASE,
    PRODUTO TEXT COLLATE NOCASE,
    DESCRICAO TEXT COLLATE NOCASE,
    UNIDADE TEXT COLLATE NOCASE,
    QTDE REAL DEFAULT 0,
    QTDE_ACERTO REAL,
    Usuario TEXT COLLATE NOCASE,
    Data_Usu DATE,
    Hora_Usu TEXT
);
CREATE INDEX IF NOT EXISTS movimento_numero ON MOVIMENTO (movimento);
CREATE INDEX IF NOT EXISTS movimento_produto ON MOVIMENTO (PRODUTO);
