-- The settings row of the company (`preferencia`) and the sample rows of the
-- colour panel of the preferences window (`EXEMPLO`).
--
-- `preferencia` holds one row. Posting defaults are names that the windows
-- which generate accounts resolve to keys before they post (columns ending in
-- R for receivables, in P for payables). The document counters `venda`,
-- `compra`, `orcamento`, `balcao` and `abertura` hold the last number issued;
-- `NOTA` holds the next invoice number. They change only by relative updates
-- inside the transaction of the action that issues a number.

-- versao 1
CREATE TABLE IF NOT EXISTS preferencia (
    id_preferencia INTEGER PRIMARY KEY AUTOINCREMENT,
    -- posting defaults of generated receivables
    CAIXAR TEXT COLLATE ORV_NOCASE,
    CATEGORIAR TEXT COLLATE ORV_NOCASE,
    SUBCATEGORIAR TEXT COLLATE ORV_NOCASE,
    ORIGEMR TEXT COLLATE ORV_NOCASE,
    DOCUMENTOR TEXT COLLATE ORV_NOCASE,
    -- posting defaults of generated payables
    CAIXAP TEXT COLLATE ORV_NOCASE,
    CATEGORIAP TEXT COLLATE ORV_NOCASE,
    SUBCATEGORIAP TEXT COLLATE ORV_NOCASE,
    ORIGEMP TEXT COLLATE ORV_NOCASE,
    DOCUMENTOP TEXT COLLATE ORV_NOCASE,
    -- document counters
    venda INTEGER DEFAULT 0,
    compra INTEGER DEFAULT 0,
    orcamento INTEGER DEFAULT 0,
    balcao INTEGER DEFAULT 0,
    abertura INTEGER DEFAULT 0,
    NOTA INTEGER DEFAULT 1,
    -- invoice settings
    N_PRODUTOS INTEGER DEFAULT 0,
    CRT_EMITENTE TEXT COLLATE ORV_NOCASE,
    PIS REAL DEFAULT 0,
    COFINS REAL DEFAULT 0,
    credito_icms REAL DEFAULT 0,
    AMBIENTE TEXT COLLATE ORV_NOCASE,
    -- the company's own data
    RAZAO TEXT(50) COLLATE ORV_NOCASE,
    FANTASIA TEXT COLLATE ORV_NOCASE,
    CNPJ TEXT COLLATE ORV_NOCASE,
    INSCRICAO_ESTADUAL TEXT COLLATE ORV_NOCASE,
    ENDERECO TEXT COLLATE ORV_NOCASE,
    NUMERO TEXT COLLATE ORV_NOCASE,
    COMPLEMENTO TEXT COLLATE ORV_NOCASE,
    BAIRRO TEXT COLLATE ORV_NOCASE,
    CIDADE TEXT COLLATE ORV_NOCASE,
    ESTADO TEXT COLLATE ORV_NOCASE,
    CEP TEXT COLLATE ORV_NOCASE,
    FONE TEXT COLLATE ORV_NOCASE,
    CODIGO_UF TEXT COLLATE ORV_NOCASE,
    NUMERO_MUNICIPIO TEXT COLLATE ORV_NOCASE,
    -- modes and switches
    TIPO_BALCAO TEXT COLLATE ORV_NOCASE DEFAULT 'Detalhado',
    BEMATECh YESNO DEFAULT 0,
    frase_BEMATECh TEXT COLLATE ORV_NOCASE,
    desconto YESNO DEFAULT 0,
    gerarconta YESNO DEFAULT 0,
    OCORRENCIA INTEGER DEFAULT 0,
    -- the outside NF-e monitor program
    CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR TEXT COLLATE ORV_NOCASE
);

-- The delivered row: counters at zero (the next invoice is number 1), the
-- detailed counter-sale screen, no fiscal printer, NF-e in homologation.
INSERT INTO preferencia (
    venda, compra, orcamento, balcao, abertura, NOTA, N_PRODUTOS,
    CRT_EMITENTE, PIS, COFINS, credito_icms, AMBIENTE,
    TIPO_BALCAO, BEMATECh, frase_BEMATECh, desconto, gerarconta, OCORRENCIA,
    CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR)
SELECT 0, 0, 0, 0, 0, 1, 0,
       '', 0, 0, 0, '2',
       'Detalhado', 0, '', 0, 0, 0,
       ''
WHERE NOT EXISTS (SELECT 1 FROM preferencia);

-- Sample rows shown in the sample grid of the colour panel; never written.
CREATE TABLE IF NOT EXISTS EXEMPLO (
    ID_EXEMPLO INTEGER PRIMARY KEY AUTOINCREMENT,
    EXEMPLO TEXT COLLATE ORV_NOCASE,
    EXEMPLO2 REAL
);

INSERT INTO EXEMPLO (EXEMPLO, EXEMPLO2)
SELECT v.nome, v.numero FROM (
    SELECT 'Ana Souza' AS nome, 1250.5 AS numero
    UNION ALL SELECT 'Bruno Lima', 980
    UNION ALL SELECT 'Carla Mendes', 4300.75
    UNION ALL SELECT 'Diego Rocha', 15.9
    UNION ALL SELECT 'Elaine Prado', 720
    UNION ALL SELECT 'Fábio Nunes', 3100.2
) AS v
WHERE NOT EXISTS (SELECT 1 FROM EXEMPLO);
