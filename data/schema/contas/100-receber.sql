-- Accounts receivable (`receber`): one row per receivable installment.
--
-- Keys of other tables are held as counter keys: `Cod_Comp` and `Cod_Origem`
-- (companhia), `Cod_Caixa` (caixa), `Cod_Categ` (categoria), `Documento`
-- (a Cod_Documento of documento), `Cod_Status` (Status_Contas: 1 "A RECEBER",
-- 3 "RECEBIDO", 5 "CANCELADO", ...). Dates are ISO text; `Cheque` and
-- `Selecionado` are yes/no columns (-1 yes). `Valor` is the amount due,
-- `VALOR_ORIGINAL` the amount first posted. `VENDEDOR_VENDA`, `comissao`
-- (percent), `VALORCOMISSAO` and `base_comissao` carry the seller's
-- commission. `Usuario`, `Data_Usu` and `Hora_Usu` are the audit stamp.

-- versao 1
CREATE TABLE IF NOT EXISTS receber (
    id_receber INTEGER PRIMARY KEY AUTOINCREMENT,
    Vencimento DATE,
    emissao DATE,
    Recebimento DATE,
    Cod_Comp INTEGER,
    Cod_Origem INTEGER,
    Cod_Caixa INTEGER,
    Cod_Categ INTEGER,
    Documento INTEGER,
    Cod_Status INTEGER,
    Valor CURRENCY,
    VALOR_ORIGINAL CURRENCY,
    Extenso TEXT COLLATE ORV_NOCASE,
    NDoc TEXT COLLATE ORV_NOCASE,
    Pedido TEXT COLLATE ORV_NOCASE,
    Cheque YESNO DEFAULT 0,
    Num_Cheque TEXT COLLATE ORV_NOCASE,
    Cartao TEXT COLLATE ORV_NOCASE,
    obs_conta TEXT COLLATE ORV_NOCASE,
    OBS TEXT COLLATE ORV_NOCASE,
    lote TEXT COLLATE ORV_NOCASE,
    Selecionado YESNO DEFAULT 0,
    NOTAFISCAL TEXT COLLATE ORV_NOCASE,
    TOTALNOTA CURRENCY,
    VENDEDOR_VENDA TEXT COLLATE ORV_NOCASE,
    comissao REAL,
    VALORCOMISSAO CURRENCY,
    base_comissao CURRENCY,
    Usuario TEXT COLLATE ORV_NOCASE,
    Data_Usu DATE,
    Hora_Usu TEXT
);
CREATE INDEX IF NOT EXISTS receber_status_vencimento ON receber (Cod_Status, Vencimento);
CREATE INDEX IF NOT EXISTS receber_comp ON receber (Cod_Comp);

-- versao 2
-- The payment card of a card receivable (`cartao` of cartoes), written by
-- the installment dialog's posting.
ALTER TABLE receber ADD COLUMN CARTAO_REC TEXT COLLATE ORV_NOCASE;

-- versao 3
-- The issuer of a third-party cheque or document (`Emitente`, its CPF or
-- CNPJ in `DOCEMITENTE`) and the bank-reconciliation mark `Conciliar`
-- (yes/no), shown by the receivables list.
ALTER TABLE receber ADD COLUMN Emitente TEXT COLLATE ORV_NOCASE;
ALTER TABLE receber ADD COLUMN DOCEMITENTE TEXT COLLATE ORV_NOCASE;
ALTER TABLE receber ADD COLUMN Conciliar YESNO DEFAULT 0;

-- versao 4
-- The accounts not marked, for the window's opening that marks every one:
-- the mark is written where it changes, found without reading the others.
CREATE INDEX IF NOT EXISTS receber_desmarcadas ON receber (id_receber) WHERE Selecionado IS NOT -1;

-- versao 5
-- The number of accounts and the sum of their `Valor` in each state, kept by
-- the triggers below in the statement that writes the account, whoever
-- writes it: the window's opening shows the open ones' count and total
-- without reading them. A null amount counts 0; an account with no state is
-- in no row. Written only by these triggers (and filled here once). No
-- constraint of theirs can fail: a statement writing one row of accounts
-- keeps needing no statement journal of its own.
CREATE TABLE IF NOT EXISTS receber_totais (
    Cod_Status INTEGER UNIQUE,
    Quantidade INTEGER DEFAULT 0,
    Valor REAL DEFAULT 0
);
DELETE FROM receber_totais;
INSERT INTO receber_totais (Cod_Status, Quantidade, Valor)
    SELECT Cod_Status, COUNT(*), TOTAL(Valor) FROM receber WHERE Cod_Status IS NOT NULL GROUP BY Cod_Status;
CREATE TRIGGER IF NOT EXISTS receber_totais_inclui AFTER INSERT ON receber
WHEN NEW.Cod_Status IS NOT NULL
BEGIN
    INSERT INTO receber_totais (Cod_Status, Quantidade, Valor) VALUES (NEW.Cod_Status, 1, CAST(IFNULL(NEW.Valor, 0) AS REAL))
        ON CONFLICT (Cod_Status) DO UPDATE SET Quantidade = Quantidade + 1, Valor = Valor + excluded.Valor;
END;
CREATE TRIGGER IF NOT EXISTS receber_totais_exclui AFTER DELETE ON receber
WHEN OLD.Cod_Status IS NOT NULL
BEGIN
    UPDATE receber_totais SET Quantidade = Quantidade - 1, Valor = Valor - CAST(IFNULL(OLD.Valor, 0) AS REAL)
        WHERE Cod_Status = OLD.Cod_Status;
END;
CREATE TRIGGER IF NOT EXISTS receber_totais_altera AFTER UPDATE OF Cod_Status, Valor ON receber
WHEN OLD.Cod_Status IS NOT NEW.Cod_Status OR OLD.Valor IS NOT NEW.Valor
BEGIN
    UPDATE receber_totais SET Quantidade = Quantidade - 1, Valor = Valor - CAST(IFNULL(OLD.Valor, 0) AS REAL)
        WHERE Cod_Status = OLD.Cod_Status;
    INSERT INTO receber_totais (Cod_Status, Quantidade, Valor)
        SELECT NEW.Cod_Status, 1, CAST(IFNULL(NEW.Valor, 0) AS REAL) WHERE NEW.Cod_Status IS NOT NULL
        ON CONFLICT (Cod_Status) DO UPDATE SET Quantidade = Quantidade + 1, Valor = Valor + excluded.Valor;
END;
