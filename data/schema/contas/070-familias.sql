-- Product families (`familias`): each row one pair of a family and a
-- subfamily. A new pair is refused when it is already registered.

-- versao 1
CREATE TABLE IF NOT EXISTS familias (
    COD_FAMILIA INTEGER PRIMARY KEY AUTOINCREMENT,
    familia TEXT COLLATE ORV_NOCASE,
    subfamilia TEXT COLLATE ORV_NOCASE
);
CREATE INDEX IF NOT EXISTS familias_familia ON familias (familia, subfamilia);
