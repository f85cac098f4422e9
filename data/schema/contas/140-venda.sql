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
