-- Credit cards (`CARTOES_CREDITO`): the card's cash account (by name), days,
-- discount, bonus days and the audit stamp of the last save.

-- versao 1
CREATE TABLE IF NOT EXISTS CARTOES_CREDITO (
    cod_cartao INTEGER PRIMARY KEY AUTOINCREMENT,
    CARTAO_CREDITO TEXT COLLATE ORV_NOCASE,
    caixa TEXT COLLATE ORV_NOCASE,
    NDIAS INTEGER,
    DESCONTO REAL,
    DIAS_BONUS REAL DEFAULT 0,
    Usuario TEXT COLLATE ORV_NOCASE,
    Data_Usu DATE,
    hora_usu TEXT
);
