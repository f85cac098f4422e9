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
    Extenso TEXT COLLATE NOCASE,
    NDoc TEXT COLLATE NOCASE,
    Pedido TEXT COLLATE NOCASE,
    Cheque YESNO DEFAULT 0,
    Num_Cheque TEXT COLLATE NOCASE,
    Cartao TEXT COLLATE NOCASE,
    obs_conta TEXT COLLATE NOCASE,
    OBS TEXT COLLATE NOCASE,
    lote TEXT COLLATE NOCASE,
    Selecionado YESNO DEFAULT 0,
    NOTAFISCAL TEXT COLLATE NOCASE,
    TOTALNOTA CURRENCY,
    Base_Comissao CURRENCY,
    Usuario TEXT COLLATE NOCASE,
    Data_Usu DATE,
    Hora_Usu TEXT
);
CREATE INDEX IF NOT EXISTS pagar_status_vencimento ON pagar (Cod_Status, Vencimento);
CREATE INDEX IF NOT EXISTS pagar_comp ON pagar (Cod_Comp);
