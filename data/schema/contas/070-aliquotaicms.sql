-- ICMS rate and calculation-base reduction per state (`ALIQUOTAICMS`), read
-- by the order, invoice and counter-sale windows by the state's
-- abbreviation.

-- versao 1
CREATE TABLE IF NOT EXISTS ALIQUOTAICMS (
    IDSIGLA INTEGER PRIMARY KEY AUTOINCREMENT,
    SIGLAESTADO TEXT(2) COLLATE ORV_NOCASE,
    ICMS REAL DEFAULT 0,
    reducao REAL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS aliquotaicms_sigla ON ALIQUOTAICMS (SIGLAESTADO);
