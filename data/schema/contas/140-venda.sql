-- Sales-order lines (`VENDA`): one row per line; `VENDA` is the order
-- number, `STATUS` the line's state ("PENDENTE", "ENTREGUE", "CANCELADO",
-- compared without regard to case). The line's other columns come with the
-- sales order's own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS VENDA (
    ID_VENDA INTEGER PRIMARY KEY AUTOINCREMENT,
    VENDA INTEGER,
    STATUS TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS venda_numero ON VENDA (VENDA);
CREATE INDEX IF NOT EXISTS venda_status ON VENDA (STATUS);

-- versao 2
-- The order line's columns. `VENDA` becomes text: the order number is a
-- text holding the decimal number issued from the `VENDA` counter, compared
-- and ordered as text; the table is rebuilt with the numbers written as
-- text. Dates are ISO text; `NOTA` is the invoice number (a number);
-- percentages, quantities and weights are REAL, amounts CURRENCY.
CREATE TABLE VENDA_V2 (
    ID_VENDA INTEGER PRIMARY KEY AUTOINCREMENT,
    VENDA TEXT COLLATE NOCASE,
    DATA DATE,
    DATA_ENTREGA DATE,
    COMPANHIA TEXT COLLATE NOCASE,
    ORIGEM_VENDA TEXT COLLATE NOCASE,
    VENDEDOR_VENDA TEXT COLLATE NOCASE,
    PEDIDO_CLIENTE TEXT COLLATE NOCASE,
    PRODUTO TEXT COLLATE NOCASE,
    DESCRICAO TEXT COLLATE NOCASE,
    FAMILIA TEXT COLLATE NOCASE,
    SUBFAMILIA TEXT COLLATE NOCASE,
    UNIDADE TEXT COLLATE NOCASE,
    OBSERVACAO TEXT COLLATE NOCASE,
    QTDE REAL,
    QTDE_ENTREGUE REAL DEFAULT 0,
    PRECO CURRENCY,
    VALOR CURRENCY,
    PRECO_CHEIO CURRENCY DEFAULT 0,
    VALOR_CHEIO CURRENCY DEFAULT 0,
    DESCONTO REAL DEFAULT 0,
    ICMS REAL DEFAULT 0,
    IPI REAL DEFAULT 0,
    COMISSAO REAL DEFAULT 0,
    VALOR_TOT_COMISSAO CURRENCY DEFAULT 0,
    TOTALNOTA CURRENCY DEFAULT 0,
    NOTA INTEGER,
    PESOL REAL DEFAULT 0,
    STATUS TEXT COLLATE NOCASE
);
INSERT INTO VENDA_V2 (ID_VENDA, VENDA, STATUS)
    SELECT ID_VENDA, CAST(VENDA AS TEXT), STATUS FROM VENDA;
DROP TABLE VENDA;
ALTER TABLE VENDA_V2 RENAME TO VENDA;
CREATE INDEX IF NOT EXISTS venda_numero ON VENDA (VENDA);
CREATE INDEX IF NOT EXISTS venda_status ON VENDA (STATUS);
CREATE INDEX IF NOT EXISTS venda_companhia ON VENDA (COMPANHIA);
-- The report layout of the listed order lines (screen key "frmvenda").
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('pedidos_venda', 'Relação de pedidos de venda', 'frmvenda');
