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
