-- The invoice register: one header in `notas` per invoice number and
-- customer (`IDNOTA` its key, given on insert), and one row in `DET_NOTA`
-- per invoiced order line, carrying its header's key in `ID_NOTA`. The sale
-- invoice writes it with the customer in `CLIENTE`, the purchase invoice with
-- its supplier. Numbers are REAL or CURRENCY (no value: Null), dates ISO text.

-- versao 1
CREATE TABLE IF NOT EXISTS notas (
    IDNOTA INTEGER PRIMARY KEY AUTOINCREMENT,
    CLIENTE TEXT COLLATE ORV_NOCASE,
    razao TEXT COLLATE ORV_NOCASE,
    PLACA TEXT COLLATE ORV_NOCASE,
    PEDIDO TEXT COLLATE ORV_NOCASE,
    NATUREZA TEXT COLLATE ORV_NOCASE,
    CFOP TEXT COLLATE ORV_NOCASE,
    NOTA INTEGER,
    TOTALPRODUTO CURRENCY,
    TOTALNOTA CURRENCY,
    FRETE CURRENCY,
    SEGURO CURRENCY,
    OUTRAS CURRENCY,
    TIPOFRETE TEXT COLLATE ORV_NOCASE,
    TRANSPORTADORA TEXT COLLATE ORV_NOCASE,
    BASECALC CURRENCY,
    VALORIPI CURRENCY,
    VALORICMS CURRENCY,
    MARCA TEXT COLLATE ORV_NOCASE,
    ESPECIE TEXT COLLATE ORV_NOCASE,
    pesol REAL,
    pesob REAL,
    DESCONTOCOFINS CURRENCY,
    DESCONTOPIS CURRENCY,
    SUFRAMA CURRENCY,
    DATA DATE,
    QTDE REAL
);
CREATE INDEX IF NOT EXISTS notas_nota_cliente ON notas (NOTA, CLIENTE);
CREATE TABLE IF NOT EXISTS DET_NOTA (
    ID_DET_NOTA INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_NOTA INTEGER,
    NOTA INTEGER,
    PRODUTO TEXT COLLATE ORV_NOCASE,
    DESCRICAO TEXT COLLATE ORV_NOCASE,
    QUANTIDADE REAL,
    PRECO CURRENCY DEFAULT 0,
    valor CURRENCY DEFAULT 0,
    UNIDADE TEXT COLLATE ORV_NOCASE,
    icms REAL
);
CREATE INDEX IF NOT EXISTS det_nota_id_nota ON DET_NOTA (ID_NOTA);

-- versao 2
-- The kind of invoice a header records ("VENDA" or "COMPRA"): a sale invoice
-- and a purchase invoice with the same number and company code are two
-- headers, each found by number, company and kind. The headers written
-- before are the sale invoice's.
ALTER TABLE notas ADD COLUMN TIPO_NOTA TEXT COLLATE ORV_NOCASE DEFAULT 'VENDA';
CREATE INDEX IF NOT EXISTS notas_nota_cliente_tipo ON notas (NOTA, CLIENTE, TIPO_NOTA);
