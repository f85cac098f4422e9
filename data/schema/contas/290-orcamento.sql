-- Quotation lines (`ORCAMENTO`): one row per line; `ORCAMENTO` is the
-- quotation number, `STATUS` its state ("PENDENTE", "CONFIRMADO",
-- "NÃO APROVADO", "CANCELADO", compared without regard to case). The line's
-- other columns come with the quotations' own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS ORCAMENTO (
    ID_ORCAMENTO INTEGER PRIMARY KEY AUTOINCREMENT,
    ORCAMENTO INTEGER,
    STATUS TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS orcamento_numero ON ORCAMENTO (ORCAMENTO);
CREATE INDEX IF NOT EXISTS orcamento_status ON ORCAMENTO (STATUS);
