-- Customers, suppliers and origins (`companhia`).
--
-- `Cod_Comp` is the counter key the account tables hold in `Cod_Comp` and
-- `Cod_Origem`; `Codigo` is the business code the trade tables hold. The
-- register's other columns (addresses, flags, documents, audit stamp) come
-- with the register's own blocks.

-- versao 1
CREATE TABLE IF NOT EXISTS companhia (
    Cod_Comp INTEGER PRIMARY KEY AUTOINCREMENT,
    Codigo TEXT COLLATE ORV_NOCASE,
    Razao TEXT COLLATE ORV_NOCASE
);
CREATE INDEX IF NOT EXISTS companhia_codigo ON companhia (Codigo);

-- versao 2
-- The register's flags, documents, main, billing and delivery addresses,
-- tax settings and audit stamp.
ALTER TABLE companhia ADD COLUMN CLIENTE YESNO DEFAULT 0;
ALTER TABLE companhia ADD COLUMN Fornecedor YESNO DEFAULT 0;
ALTER TABLE companhia ADD COLUMN Origem YESNO DEFAULT 0;
ALTER TABLE companhia ADD COLUMN pessoa TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN CPF TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN RG TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN CNPJ TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN IE TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN IM TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN VENDEDOR_comp TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Segmento TEXT(20) COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Regiao TEXT(20) COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN SUFRAMA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Limite CURRENCY DEFAULT 0;
ALTER TABLE companhia ADD COLUMN Data_PC DATE;
ALTER TABLE companhia ADD COLUMN DATACADASTRO DATE;
ALTER TABLE companhia ADD COLUMN SUBSTITUICAO TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN iva REAL DEFAULT 0;
ALTER TABLE companhia ADD COLUMN ICMSST REAL DEFAULT 0;
ALTER TABLE companhia ADD COLUMN OBS_comp TEXT;
ALTER TABLE companhia ADD COLUMN Endereco TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN NUMERO_PRINCIPAL TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Bairro TEXT(30) COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Cidade TEXT(30) COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Estado TEXT(2) COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Cep TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN IBGE TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Contato TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Cargo TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN DDD TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Fone1 TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Fone2 TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Fax TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Email TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN site TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN SKYPE_PRINCIPAL TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN DDI TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN PAIS TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN BACEN TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Enderecocobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN EnderecoENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN NUMERO_COBRANCA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN NUMERO_ENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Bairrocobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN BairroENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Cidadecobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN CidadeENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Estadocobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN EstadoENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Cepcobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN CepENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Contatocobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN ContatoENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Cargocobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN CargoENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN DDDcobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN DDDENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Fone1cobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Fone1ENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Fone2cobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Fone2ENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Faxcobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN FaxENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Emailcobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN EmailENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN sitecobranca TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN siteENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN SKYPE_COBRANCA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN SKYPE_ENTREGA TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Usuario_COMP TEXT COLLATE ORV_NOCASE;
ALTER TABLE companhia ADD COLUMN Data_Usu_COMP DATE;
ALTER TABLE companhia ADD COLUMN hora_usu_COMP TEXT;

-- versao 3
-- No two companies share a code (compared without regard to case).
CREATE UNIQUE INDEX IF NOT EXISTS companhia_codigo_unico ON companhia (Codigo);

-- versao 4
-- The sales order's CNPJ box finds the CNPJ typed from its beginning.
CREATE INDEX IF NOT EXISTS companhia_cnpj ON companhia (CNPJ);

-- versao 5
-- The companies' filter finds the name typed from its beginning.
CREATE INDEX IF NOT EXISTS companhia_razao ON companhia (Razao);

-- versao 6
-- The company register's address, region and segment lists find the value
-- typed from its beginning, a page at a time.
CREATE INDEX IF NOT EXISTS companhia_estado ON companhia (Estado);
CREATE INDEX IF NOT EXISTS companhia_cidade ON companhia (Cidade);
CREATE INDEX IF NOT EXISTS companhia_bairro ON companhia (Bairro);
CREATE INDEX IF NOT EXISTS companhia_estadocobranca ON companhia (Estadocobranca);
CREATE INDEX IF NOT EXISTS companhia_cidadecobranca ON companhia (Cidadecobranca);
CREATE INDEX IF NOT EXISTS companhia_bairrocobranca ON companhia (Bairrocobranca);
CREATE INDEX IF NOT EXISTS companhia_estadoentrega ON companhia (EstadoENTREGA);
CREATE INDEX IF NOT EXISTS companhia_cidadeentrega ON companhia (CidadeENTREGA);
CREATE INDEX IF NOT EXISTS companhia_bairroentrega ON companhia (BairroENTREGA);
CREATE INDEX IF NOT EXISTS companhia_regiao ON companhia (Regiao);
CREATE INDEX IF NOT EXISTS companhia_segmento ON companhia (Segmento);

-- versao 7
-- The origins' code lists (the posting defaults, the sales and quotation
-- windows) find the code typed from its beginning among the origins alone,
-- a page at a time, without walking the other companies' codes.
CREATE INDEX IF NOT EXISTS companhia_codigo_origens ON companhia (Codigo) WHERE Origem = -1;

-- versao 8
-- The lists by prefix under a role (customers only, suppliers only, either
-- with every origin, the CNPJs that are filled in) find the value typed from
-- its beginning among the companies of that role alone: an index of each
-- condition, so that a page walks no company that fails it. The origins'
-- own index is made again after them: with no statistics the planner takes
-- the index made last among those that serve a condition, and a list of the
-- origins alone is served by the combined ones too.
CREATE INDEX IF NOT EXISTS companhia_codigo_clientes ON companhia (Codigo) WHERE Cliente = -1;
CREATE INDEX IF NOT EXISTS companhia_razao_clientes ON companhia (Razao) WHERE Cliente = -1;
CREATE INDEX IF NOT EXISTS companhia_codigo_fornecedores ON companhia (Codigo) WHERE Fornecedor = -1;
CREATE INDEX IF NOT EXISTS companhia_codigo_clientes_origens ON companhia (Codigo)
    WHERE (Codigo <> '' AND Cliente = -1) OR Origem = -1;
CREATE INDEX IF NOT EXISTS companhia_razao_clientes_origens ON companhia (Razao)
    WHERE (Codigo <> '' AND Cliente = -1) OR Origem = -1;
CREATE INDEX IF NOT EXISTS companhia_cnpj_clientes_origens ON companhia (CNPJ)
    WHERE ((Codigo <> '' AND Cliente = -1) OR Origem = -1) AND CNPJ <> '__.___.___/____-__';
CREATE INDEX IF NOT EXISTS companhia_codigo_fornecedores_origens ON companhia (Codigo)
    WHERE (Codigo <> '' AND Fornecedor = -1) OR Origem = -1;
CREATE INDEX IF NOT EXISTS companhia_razao_fornecedores_origens ON companhia (Razao)
    WHERE (Codigo <> '' AND Fornecedor = -1) OR Origem = -1;
CREATE INDEX IF NOT EXISTS companhia_cnpj_fornecedores_origens ON companhia (CNPJ)
    WHERE ((Codigo <> '' AND Fornecedor = -1) OR Origem = -1) AND CNPJ <> '__.___.___/____-__';
DROP INDEX IF EXISTS companhia_codigo_origens;
CREATE INDEX IF NOT EXISTS companhia_codigo_origens ON companhia (Codigo) WHERE Origem = -1;
