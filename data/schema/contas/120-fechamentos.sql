-- Cash-register openings (`fechamentos`): one row per opening. A user's
-- cash register is open while a row with the user's name in `USUARIO` has
-- `ABERTO` set (-1). `ABERTURA` is the opening's number. The totals and the
-- opening and closing dates come with the cash register's own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS fechamentos (
    id_fechamento INTEGER PRIMARY KEY AUTOINCREMENT,
    ABERTURA INTEGER,
    USUARIO TEXT COLLATE NOCASE,
    ABERTO YESNO DEFAULT 0
);
CREATE INDEX IF NOT EXISTS fechamentos_usuario ON fechamentos (USUARIO, ABERTO);
