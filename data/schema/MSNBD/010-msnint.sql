-- The internal messages between users (MSNBD.db in the data folder).
--
-- One row per message: `de` the sender and `para` the recipient (login
-- names), `assunto`, `data` (the sending date and time as text
-- "yyyy-mm-dd hh:mm:00", ISO, so the folders sort by time; shown
-- "dd/mm/yyyy hh:mm"), `texto`, `lido` ("Não" until the recipient has read
-- it, then "Sim"), `prioridade` ("Baixa", "Normal" or "Alta") and `HORA`,
-- which only orders the unread check. The unread check asks for the highest
-- `IDMSN` among one user's unread messages, hence the index.

-- versao 1
CREATE TABLE IF NOT EXISTS MSNINT (
    IDMSN INTEGER PRIMARY KEY AUTOINCREMENT,
    de TEXT(50) COLLATE NOCASE,
    para TEXT(50) COLLATE NOCASE,
    assunto TEXT(255) COLLATE NOCASE,
    data TEXT(20) COLLATE NOCASE,
    texto TEXT,
    lido TEXT(5) COLLATE NOCASE DEFAULT 'Não',
    prioridade TEXT(10) COLLATE NOCASE DEFAULT 'Normal',
    HORA TEXT(20)
);
CREATE INDEX IF NOT EXISTS ix_msnint_para_lido ON MSNINT (para, lido);
