-- Cash-register openings (`fechamentos`): one row per opening. A user's
-- cash register is open while a row with the user's name in `USUARIO` has
-- `ABERTO` set (-1). `ABERTURA` is the opening's number. The totals and the
-- opening and closing dates come with the cash register's own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS fechamentos (
    id_fechamento INTEGER PRIMARY KEY AUTOINCREMENT,
    ABERTURA INTEGER,
    USUARIO TEXT COLLATE ORV_NOCASE,
    ABERTO YESNO DEFAULT 0
);
CREATE INDEX IF NOT EXISTS fechamentos_usuario ON fechamentos (USUARIO, ABERTO);

-- versao 2
-- The opening's float and its running totals by payment kind: every amount
-- starts at 0, and the sales, cash-ins and cash-outs add to them with
-- relative updates.
ALTER TABLE fechamentos ADD COLUMN VALOR_ABERTURA CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN SALDO_DINHEIRO CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN SALDO_CAIXA CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN dinheiro CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN cheque CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN cartao CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN CARTAOCREDITO CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN boleto CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN outros CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN duplicata CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN TOTAL_VENDA CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN inclusao CURRENCY DEFAULT 0;
ALTER TABLE fechamentos ADD COLUMN retirada CURRENCY DEFAULT 0;

-- versao 3
-- The opening's date and time and the closing's: the times of day are kept
-- as the text "hh:mm:ss".
ALTER TABLE fechamentos ADD COLUMN DATA_ABERTURA DATE;
ALTER TABLE fechamentos ADD COLUMN hora_ABERTURA TEXT;
ALTER TABLE fechamentos ADD COLUMN DATA_FECHAMENTO DATE;
ALTER TABLE fechamentos ADD COLUMN HORA_FECHAMENTO TEXT;
