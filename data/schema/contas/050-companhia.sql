-- Customers, suppliers and origins (`companhia`).
--
-- `Cod_Comp` is the counter key the account tables hold in `Cod_Comp` and
-- `Cod_Origem`; `Codigo` is the business code the trade tables hold. The
-- register's other columns (addresses, flags, documents, audit stamp) come
-- with the register's own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS companhia (
    Cod_Comp INTEGER PRIMARY KEY AUTOINCREMENT,
    Codigo TEXT COLLATE NOCASE,
    Razao TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS companhia_codigo ON companhia (Codigo);
