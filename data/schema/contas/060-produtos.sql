-- Products (`PRODUTOS`), bills of materials (`LISTA`) and services
-- (`SERVICOS`).
--
-- `PRODUTOS`: `COD_PROD` is the counter key; `CODIGO` the business code
-- that every `PRODUTO` column of the document and movement tables holds
-- (unique, compared without regard to case). The stock counters `SALDO`,
-- `PENDENTE_VENDA`, `PENDENTE_compra` and `DISPONIVEL` keep
-- DISPONIVEL = SALDO + PENDENTE_compra - PENDENTE_VENDA and change only by
-- relative updates inside the transaction of the posting. The columns after
-- `composto` belong to the product picker and are not shown by the product
-- register.
--
-- `LISTA`: one row per component of a composite: `COMPOSTO` the composite's
-- `CODIGO`, `SIMPLES` the component's code (a product's `CODIGO` or a
-- service's `CD_SERVICO`, by `Tipo`), `QTDESIMPLES` the quantity in one unit
-- of the composite; `CUSTO_UNITARIO` the row's cost (quantity x unit cost),
-- `CUSTO_TOTAL` the unit cost and `PERC_CUSTO` the row's share of the
-- composite's cost; `Usuario`, `Data_Usu`, `Hora_Usu` the audit stamp of the
-- window's last save of the row.
--
-- `SERVICOS`: `CD_SERVICO` is the business code (compared without regard to
-- case).

-- versao 1
CREATE TABLE IF NOT EXISTS PRODUTOS (
    COD_PROD INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO TEXT(20) COLLATE ORV_NOCASE,
    DESCRICAO TEXT(100) COLLATE ORV_NOCASE,
    CODIGOFABRICANTE TEXT(30) COLLATE ORV_NOCASE,
    MARCA TEXT(30) COLLATE ORV_NOCASE,
    LOCALIZACAO TEXT(30) COLLATE ORV_NOCASE,
    FAMILIA TEXT(50) COLLATE ORV_NOCASE,
    SUBFAMILIA TEXT(50) COLLATE ORV_NOCASE,
    FORNECEDOR TEXT(20) COLLATE ORV_NOCASE,
    PRECO1 CURRENCY DEFAULT 0,
    PRECO2 CURRENCY DEFAULT 0,
    PRECO3 CURRENCY DEFAULT 0,
    COMISSAO1 REAL DEFAULT 0,
    COMISSAO2 REAL DEFAULT 0,
    COMISSAO3 REAL DEFAULT 0,
    FATOR1 REAL DEFAULT 0,
    FATOR2 REAL DEFAULT 0,
    FATOR3 REAL DEFAULT 0,
    CUSTOMEDIO CURRENCY DEFAULT 0,
    CUSTO CURRENCY DEFAULT 0,
    CLASSFISCAL TEXT(20) COLLATE ORV_NOCASE,
    CLASSTRIBUTARIA TEXT(10) COLLATE ORV_NOCASE,
    ALIQUOTAICMS REAL DEFAULT 0,
    ALIQUOTAIPI REAL DEFAULT 0,
    UNIDADE TEXT(6) COLLATE ORV_NOCASE,
    VALORULTIMACOMPRA CURRENCY DEFAULT 0,
    VALORULTIMAVENDA CURRENCY DEFAULT 0,
    NUMPEDVENDA INTEGER DEFAULT 0,
    QTDPEDVENDA REAL DEFAULT 0,
    NUMPEDCOMPRA INTEGER DEFAULT 0,
    QTDPEDCOMPRA REAL DEFAULT 0,
    SUBSTITUICAO_TRIBUTARIA_COMPRA REAL DEFAULT 0,
    SALDO REAL DEFAULT 0,
    PESO_L REAL DEFAULT 0,
    PESO_B REAL DEFAULT 0,
    DISPONIVEL REAL DEFAULT 0,
    QTDEMINIMA REAL DEFAULT 0,
    QTDESEGURANCA REAL DEFAULT 0,
    PENDENTE_VENDA REAL DEFAULT 0,
    PENDENTE_compra REAL DEFAULT 0,
    caminhoimagem TEXT COLLATE ORV_NOCASE,
    REDUCAOBASECALC YESNO DEFAULT 0,
    Usuario TEXT COLLATE ORV_NOCASE,
    Data_Usu DATE,
    hora_usu TEXT,
    DATAULTIMAVENDA DATE,
    DATAULTIMACOMPRA DATE,
    composto YESNO DEFAULT 0,
    DETALHAR YESNO DEFAULT 0,
    TIPO_produ_pTO TEXT COLLATE ORV_NOCASE,
    MATERIAL TEXT COLLATE ORV_NOCASE,
    DENSIDADE REAL DEFAULT 0,
    CUSTOMATERIAL CURRENCY DEFAULT 0,
    COMPRIMENTO REAL DEFAULT 0,
    ALTURA REAL DEFAULT 0,
    LARGURA REAL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS produtos_codigo ON PRODUTOS (CODIGO);
CREATE INDEX IF NOT EXISTS produtos_descricao ON PRODUTOS (DESCRICAO);

CREATE TABLE IF NOT EXISTS LISTA (
    ID_LISTA INTEGER PRIMARY KEY AUTOINCREMENT,
    COMPOSTO TEXT(20) COLLATE ORV_NOCASE,
    DESCRICAOCOMPOSTO TEXT(100) COLLATE ORV_NOCASE,
    SIMPLES TEXT(20) COLLATE ORV_NOCASE,
    DESCRICAOSIMPLES TEXT(100) COLLATE ORV_NOCASE,
    QTDESIMPLES REAL DEFAULT 0,
    Tipo TEXT(10) COLLATE ORV_NOCASE DEFAULT 'PRODUTO',
    CUSTO_UNITARIO CURRENCY,
    CUSTO_TOTAL CURRENCY,
    PERC_CUSTO REAL
);
CREATE INDEX IF NOT EXISTS lista_composto ON LISTA (COMPOSTO);
CREATE INDEX IF NOT EXISTS lista_simples ON LISTA (SIMPLES);

CREATE TABLE IF NOT EXISTS SERVICOS (
    id_SERVICO INTEGER PRIMARY KEY AUTOINCREMENT,
    CD_SERVICO TEXT(20) COLLATE ORV_NOCASE,
    DESCRICAO TEXT(100) COLLATE ORV_NOCASE,
    LCSERVICO TEXT(10) COLLATE ORV_NOCASE,
    ISS REAL DEFAULT 0,
    VALOR CURRENCY DEFAULT 0,
    custo CURRENCY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS servicos_codigo ON SERVICOS (CD_SERVICO);

-- versao 2
-- The counter sale's product box finds a product by its code or by its
-- maker's code: both looked up through an index.
CREATE INDEX IF NOT EXISTS produtos_codigofabricante ON PRODUTOS (CODIGOFABRICANTE);

-- versao 3
-- The bill-of-materials rows carry the audit stamp of their last save: a
-- change refused because another workstation changed the row names who.
ALTER TABLE LISTA ADD COLUMN Usuario TEXT COLLATE ORV_NOCASE;
ALTER TABLE LISTA ADD COLUMN Data_Usu DATE;
ALTER TABLE LISTA ADD COLUMN Hora_Usu TEXT;

-- versao 4
-- The lists of the services' descriptions and of the products' families,
-- subfamilies, suppliers and brands find the text typed from its beginning
-- through an index, a page at a time.
CREATE INDEX IF NOT EXISTS servicos_descricao ON SERVICOS (DESCRICAO);
CREATE INDEX IF NOT EXISTS produtos_familia ON PRODUTOS (FAMILIA);
CREATE INDEX IF NOT EXISTS produtos_subfamilia ON PRODUTOS (SUBFAMILIA);
CREATE INDEX IF NOT EXISTS produtos_fornecedor ON PRODUTOS (FORNECEDOR);
CREATE INDEX IF NOT EXISTS produtos_marca ON PRODUTOS (MARCA);

-- versao 5
-- The bill-of-materials window lists the composite products by code a page
-- at a time: a search on this index, no walk of every product.
CREATE INDEX IF NOT EXISTS produtos_composto_codigo ON PRODUTOS (composto, CODIGO);
