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
    de TEXT(50) COLLATE ORV_NOCASE,
    para TEXT(50) COLLATE ORV_NOCASE,
    assunto TEXT(255) COLLATE ORV_NOCASE,
    data TEXT(20) COLLATE ORV_NOCASE,
    texto TEXT,
    lido TEXT(5) COLLATE ORV_NOCASE DEFAULT 'Não',
    prioridade TEXT(10) COLLATE ORV_NOCASE DEFAULT 'Normal',
    HORA TEXT(20)
);
CREATE INDEX IF NOT EXISTS ix_msnint_para_lido ON MSNINT (para, lido);

-- versao 2
-- Moments written in the older text form "dd/mm/yyyy hh:mm" become ISO text,
-- so that every folder sorts by time.
UPDATE MSNINT
   SET data = substr(data, 7, 4) || '-' || substr(data, 4, 2) || '-' || substr(data, 1, 2) || ' ' ||
              substr(data, 12, 5) || ':00'
 WHERE data GLOB '[0-3][0-9]/[01][0-9]/[0-9][0-9][0-9][0-9] [0-2][0-9]:[0-5][0-9]';
