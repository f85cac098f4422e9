-- Accounts payable (`pagar`): one row per payable installment, the paying
-- twin of `receber`: `pagamento` is the payment date, `Cod_Status` 2 is
-- "A PAGAR" (4 "PAGO", 5 "CANCELADO"), `Base_Comissao` the base of a
-- commission payable. Keys, dates, yes/no columns and the audit stamp as in
-- `receber`.

-- versao 1
CREATE TABLE IF NOT EXISTS pagar (
    id_pagar INTEGER PRIMARY KEY AUTOINCREMENT,
    Vencimento DATE,
    emissao DATE,
    pagamento DATE,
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
    Base_Comissao CURRENCY,
    Usuario TEXT COLLATE ORV_NOCASE,
    Data_Usu DATE,
    Hora_Usu TEXT
);
CREATE INDEX IF NOT EXISTS pagar_status_vencimento ON pagar (Cod_Status, Vencimento);
CREATE INDEX IF NOT EXISTS pagar_comp ON pagar (Cod_Comp);

-- versao 2
-- The accounts not marked, for the window's opening that marks every one:
-- the mark is written where it changes, found without reading the others.
CREATE INDEX IF NOT EXISTS pagar_desmarcadas ON pagar (id_pagar) WHERE Selecionado IS NOT -1;

-- versao 3
-- The number of accounts and the sum of their `Valor` in each state, kept by
-- the triggers below in the statement that writes the account, whoever
-- writes it: the window's opening shows the open ones' count and total
-- without reading them. A null amount counts 0; an account with no state is
-- in no row. Written only by these triggers (and filled here once). No
-- constraint of theirs can fail: a statement writing one row of accounts
-- keeps needing no statement journal of its own.
CREATE TABLE IF NOT EXISTS pagar_totais (
    Cod_Status INTEGER UNIQUE,
    Quantidade INTEGER DEFAULT 0,
    Valor REAL DEFAULT 0
);
DELETE FROM pagar_totais;
INSERT INTO pagar_totais (Cod_Status, Quantidade, Valor)
    SELECT Cod_Status, COUNT(*), TOTAL(Valor) FROM pagar WHERE Cod_Status IS NOT NULL GROUP BY Cod_Status;
CREATE TRIGGER IF NOT EXISTS pagar_totais_inclui AFTER INSERT ON pagar
WHEN NEW.Cod_Status IS NOT NULL
BEGIN
    INSERT INTO pagar_totais (Cod_Status, Quantidade, Valor) VALUES (NEW.Cod_Status, 1, CAST(IFNULL(NEW.Valor, 0) AS REAL))
        ON CONFLICT (Cod_Status) DO UPDATE SET Quantidade = Quantidade + 1, Valor = Valor + excluded.Valor;
END;
CREATE TRIGGER IF NOT EXISTS pagar_totais_exclui AFTER DELETE ON pagar
WHEN OLD.Cod_Status IS NOT NULL
BEGIN
    UPDATE pagar_totais SET Quantidade = Quantidade - 1, Valor = Valor - CAST(IFNULL(OLD.Valor, 0) AS REAL)
        WHERE Cod_Status = OLD.Cod_Status;
END;
CREATE TRIGGER IF NOT EXISTS pagar_totais_altera AFTER UPDATE OF Cod_Status, Valor ON pagar
WHEN OLD.Cod_Status IS NOT NEW.Cod_Status OR OLD.Valor IS NOT NEW.Valor
BEGIN
    UPDATE pagar_totais SET Quantidade = Quantidade - 1, Valor = Valor - CAST(IFNULL(OLD.Valor, 0) AS REAL)
        WHERE Cod_Status = OLD.Cod_Status;
    INSERT INTO pagar_totais (Cod_Status, Quantidade, Valor)
        SELECT NEW.Cod_Status, 1, CAST(IFNULL(NEW.Valor, 0) AS REAL) WHERE NEW.Cod_Status IS NOT NULL
        ON CONFLICT (Cod_Status) DO UPDATE SET Quantidade = Quantidade + 1, Valor = Valor + excluded.Valor;
END;
