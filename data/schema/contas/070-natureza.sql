-- Operation natures (`NATUREZA`) with their CFOP code. A new nature is
-- refused when its CFOP is already registered.

-- versao 1
CREATE TABLE IF NOT EXISTS NATUREZA (
    ID_natureza INTEGER PRIMARY KEY AUTOINCREMENT,
    NATUREZA TEXT COLLATE ORV_NOCASE,
    cfop TEXT COLLATE ORV_NOCASE
);
CREATE INDEX IF NOT EXISTS natureza_cfop ON NATUREZA (cfop);
