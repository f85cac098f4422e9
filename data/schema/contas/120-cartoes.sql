-- Payment cards (`cartoes`): the card's name (every reader looks a card up
-- by it), its kind "Débito" or "Crédito", the name of the cash account that
-- receives its receivables, days, the discount in percent deducted from its
-- receivables (posted at Valor x (1 - DESCONTO / 100)), bonus days and the
-- audit stamp of the last save.

-- versao 1
CREATE TABLE IF NOT EXISTS cartoes (
    cod_cartao INTEGER PRIMARY KEY AUTOINCREMENT,
    cartao TEXT COLLATE ORV_NOCASE,
    tipo TEXT COLLATE ORV_NOCASE,
    caixa TEXT COLLATE ORV_NOCASE,
    NDIAS REAL DEFAULT 0,
    DESCONTO REAL DEFAULT 0,
    DIAS_BONUS REAL DEFAULT 0,
    Usuario TEXT COLLATE ORV_NOCASE,
    Data_Usu DATE,
    hora_usu TEXT
);
CREATE INDEX IF NOT EXISTS cartoes_cartao ON cartoes (cartao);
