-- Purchase-order lines (`COMPRA`): one row per line; `COMPRA` is the order
-- number, `STATUS` the line's state ("PENDENTE", "RECEBIDO", "CANCELADO",
-- compared without regard to case). The line's other columns come with the
-- purchase order's own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS COMPRA (
    ID_COMPRA INTEGER PRIMARY KEY AUTOINCREMENT,
    COMPRA INTEGER,
    STATUS TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS compra_numero ON COMPRA (COMPRA);
CREATE INDEX IF NOT EXISTS compra_status ON COMPRA (STATUS);
