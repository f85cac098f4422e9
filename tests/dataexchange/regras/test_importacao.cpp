// The import of an older database: the field maps over one-row source
// tables, the key resolution, and the run as one transaction on contas.db.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <tuple>
#include "core/estado.h"
#include "dataexchange/regras/importacao.h"
#include "finance/regras/documentos.h"
#include "notas/regras/numero_nota.h"
#include "finance/regras/extrato.h"
#include "finance/regras/filtro_contas.h"
#include "finance/regras/fluxo_caixa.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "sales/regras/nota_venda.h"
#include "settings/regras/preferencias.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::dataexchange;

namespace {

// The source tables as the Jet reader copies them (every column as found).
const QStringList kCompanhias = [] {
    QStringList c{"cia", "Razao", "CPF", "RG", "tipo", "cgc", "INSC_EST", "Regiao", "Segmento", "OBS", "TIPO_CLI",
                  "TIPO_for", "TIPO_ori", "REPRESEN", "numero", "ibge"};
    for (const char* s : {"", "_C", "_E"})
        for (const char* b : {"ENDE", "Bairro", "Cidade", "Estado", "Cep", "Contato", "Cargo", "DDD", "Fax"})
            c << QString::fromLatin1(b) + QString::fromLatin1(s);
    c << "tel_1" << "tel_2" << "tel1_C" << "tel2_C" << "tel1_E" << "tel2_E";
    return c;
}();
const QStringList kCategoria{"CATEG", "NOME", "TIPO"};
const QStringList kInicaixa{"CAIXA", "NOME", "agencia", "Conta", "SALDO"};
const QStringList kProduto{"codigo", "DESCRICAO", "UNIDADE", "FAB", "MARCA", "LOCAL", "FAMILIA", "SUBFAM",
                           "PRECO1", "PRECO2", "PRECO3", "NIVEL", "REDUCAO", "CUSTO", "FISCAL", "TRIBUTARIA",
                           "IPI", "ICMS", "PESOL", "PESOb"};
const QStringList kConta{"categ", "subcateg", "DOCUMENTO", "cia", "ORIGEM", "CAIXA", "VENCIMENTO", "EMISSAO",
                         "PAGAMENTO", "RECEBIMENTO", "Valor", "NDoc", "STATUS", "obs"};
const QStringList kMovimento{"MOVIMENTO", "VENDA", "REPRESENTANTE", "CIA", "DATA", "NOTA", "PRODUTO", "DESCRICAO",
                             "QUANTIDADE", "UNIDADE", "PRECO", "VALOR", "ipi", "icms", "PESOL", "OBS", "OPERACAO",
                             "CFOP", "DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF", "VALORA", "VALORB",
                             "VALORC", "VALORD", "VALORE", "VALORF", "OUTDESP", "VFRETE", "VSEGURO", "QUANTRANSP",
                             "MARCA", "ESPECIE", "FRETECONTA", "ref"};
const QStringList kPedido{"DATAENTREGA", "nota", "DATAPEDIDO", "PEDIDO", "FORNECEDOR", "codigo",
                          "DESCRICAO", "OBS", "QUANTPEDIDO", "VALOR_UNI", "VALOR_TOT", "TIPO_PROD",
                          "UNIDADE", "ipi", "icms", "OPERACAO", "CFOP"};   // compra and venda
const QStringList kSaldo{"codigo", "saldo", "DISPONIVEL", "QUANT_PV", "QUANT_PC"};

class Origem {
public:
    Origem() { c = db::Connection::open(tmp.filePath(QStringLiteral("origem.db")), true); }
    ~Origem() { db::Connection::closeFile(tmp.filePath(QStringLiteral("origem.db"))); }
    void tabela(const QString& nome, const QStringList& colunas) {
        c.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, colunas.join(QStringLiteral(", "))));
    }
    // One row: the values given by column name; the rest Null.
    void linha(const QString& nome, const QVariantMap& valores) {
        QStringList cols, marcas;
        db::Params p;
        for (auto it = valores.begin(); it != valores.end(); ++it) {
            cols << it.key();
            marcas << QStringLiteral("?");
            p << it.value();
        }
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(nome, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  p);
    }
    // The three register tables of the first steps, empty.
    void padrao() {
        tabela(QStringLiteral("companhias"), kCompanhias);
        tabela(QStringLiteral("categoria"), kCategoria);
        tabela(QStringLiteral("inicaixa"), kInicaixa);
        tabela(QStringLiteral("pagar"), kConta);
        tabela(QStringLiteral("RECEBER"), kConta);
        tabela(QStringLiteral("FAMILIA"), {"FAMILIA", "SUBFAM"});
        tabela(QStringLiteral("produto"), kProduto);
        tabela(QStringLiteral("saldo"), kSaldo);
        tabela(QStringLiteral("LISTA"), {"CODIGOP", "CODIGO", "QUANTIDADE"});
        tabela(QStringLiteral("VENDEDOR"), {"CODIGO", "VENDEDOR", "COMISSAO"});
        tabela(QStringLiteral("movimento"), kMovimento);
        for (const char* t : {"compra", "venda"})
            tabela(QString::fromLatin1(t), kPedido);
        tabela(QStringLiteral("orcamento"), {"status", "ORCAMENTO", "CLIENTE", "DATA", "UNIDADE", "codigo", "DESCRICAO",
                                             "QUANT", "VALOR_UNI", "VALOR_TOT", "iss", "ipi", "icms"});
        tabela(QStringLiteral("TRANSP"), {"TRANSP", "CGC", "IE", "ENDERECO", "BAIRRO", "CIDADE", "ESTADO", "CEP",
                                          "CONTATO", "CARGO", "DDD", "TEL_1", "TEL_2", "FAX", "EMAIL"});
    }
    db::Recordset primeira(const QString& nome) { return c.open(QStringLiteral("SELECT * FROM ") + nome); }
    QTemporaryDir tmp;
    db::Connection c;
};

TEST(MapaCompanhia, ConverteNomePessoaEPapeis) {
    struct Caso {
        QVariantMap linha;
        QString razao, pessoa;
        bool cliente, fornecedor, origem;
    };
    const QVariant nulo;
    const std::vector<Caso> casos = {
        {{{"cia", "C1"}, {"Razao", nulo}, {"tipo", "f"}, {"TIPO_CLI", "c"}}, "C1", "1", true, false, false},
        {{{"cia", "C2"}, {"Razao", ""}, {"tipo", nulo}, {"TIPO_CLI", "C "}, {"TIPO_ori", "O"}}, "C2", "2", false, false, true},
        {{{"cia", "C3"}, {"Razao", "D'Ávila & Cia"}, {"tipo", "J"}, {"TIPO_for", "f"}, {"TIPO_ori", ""}},
         "D'Ávila & Cia", "2", false, true, false},
    };
    for (const Caso& k : casos) {
        Origem o;
        o.tabela(QStringLiteral("companhias"), kCompanhias);
        o.linha(QStringLiteral("companhias"), k.linha);
        const db::Recordset r = o.primeira(QStringLiteral("companhias"));
        const registers::Companhia d = companhia_de(r);
        SCOPED_TRACE(k.linha.value("cia").toString().toStdString());
        EXPECT_EQ(d.razao, k.razao);
        EXPECT_EQ(d.pessoa, k.pessoa);
        EXPECT_EQ(d.cliente, k.cliente);
        EXPECT_EQ(d.fornecedor, k.fornecedor);
        EXPECT_EQ(d.origem, k.origem);
    }
}

TEST(MapaCompanhia, BlocosDeEnderecoEColunaAusente) {
    Origem o;
    o.tabela(QStringLiteral("companhias"), kCompanhias);
    o.linha(QStringLiteral("companhias"), {{"cia", "X"}, {"ENDE", "Rua A"}, {"tel_2", "2222"}, {"tel1_C", "3333"},
                                           {"Fax_E", "4444"}, {"numero", 12}, {"ibge", "3550308"}});
    const registers::Companhia d = companhia_de(o.primeira(QStringLiteral("companhias")));
    EXPECT_EQ(d.principal.endereco, QStringLiteral("Rua A"));
    EXPECT_EQ(d.principal.fone2, QStringLiteral("2222"));
    EXPECT_EQ(d.principal.numero, QStringLiteral("12"));
    EXPECT_EQ(d.cobranca.fone1, QStringLiteral("3333"));
    EXPECT_EQ(d.entrega.fax, QStringLiteral("4444"));
    EXPECT_EQ(d.ibge, QStringLiteral("3550308"));

    // A source table without a column the map reads fails the step.
    Origem curta;
    curta.tabela(QStringLiteral("companhias"), {"cia", "Razao"});
    curta.linha(QStringLiteral("companhias"), {{"cia", "X"}});
    EXPECT_THROW(companhia_de(curta.primeira(QStringLiteral("companhias"))), db::Error);
}

TEST(MapaCategoriaECaixa, SubcategoriaTipoCorteEApostrofos) {
    struct Caso {
        QVariant nome, tipo;
        QString sub, descricao, tipo_gravado;
    };
    const std::vector<Caso> casos = {
        {QVariant(), "P", "X", "", "P"},
        {"Y", "R", "Y", "Y", "R"},
        {"", "p", "X", "", "A"},
        {"Y", QVariant(), "Y", "Y", "A"},
    };
    for (const Caso& k : casos) {
        Origem o;
        o.tabela(QStringLiteral("categoria"), kCategoria);
        o.linha(QStringLiteral("categoria"), {{"CATEG", "X"}, {"NOME", k.nome}, {"TIPO", k.tipo}});
        const finance::Categoria d = categoria_de(o.primeira(QStringLiteral("categoria")));
        EXPECT_EQ(d.categoria, QStringLiteral("X"));
        EXPECT_EQ(d.subcategoria, k.sub);
        EXPECT_EQ(d.descricao, k.descricao);
        EXPECT_EQ(d.descricao.isNull(), k.nome.isNull()) << "a Null NOME stays Null";
        EXPECT_EQ(d.tipo, k.tipo_gravado);
    }
    Origem o;
    o.tabela(QStringLiteral("inicaixa"), kInicaixa);
    o.linha(QStringLiteral("inicaixa"), {{"CAIXA", "Banco do Brasil ag 1234-5"}, {"NOME", "conta d'ele's"},
                                         {"agencia", QVariant()}, {"Conta", "77"}, {"SALDO", 10.5}});
    const finance::CaixaAntiga d = caixa_de(o.primeira(QStringLiteral("inicaixa")));
    EXPECT_EQ(d.nome, QStringLiteral("Banco do Brasil ag 1"));
    EXPECT_EQ(d.descricao, QStringLiteral("conta d ele s"));
    EXPECT_EQ(d.agencia, QString());
    EXPECT_EQ(d.conta, QStringLiteral("77"));
    EXPECT_EQ(d.saldo, 10.5);
}

TEST(MapaProduto, CompostoReducaoCustoEContadoresDoSaldo) {
    struct Caso {
        QVariant nivel, reducao;
        bool composto, reducao_gravada;
    };
    const std::vector<Caso> casos = {{"composto", -1, true, true}, {"COMPOSTO", 0, true, false},
                                     {" Composto", QVariant(), false, false}, {"Simples", 1, false, false}};
    for (const Caso& k : casos) {
        Origem o;
        o.padrao();
        o.linha(QStringLiteral("produto"), {{"codigo", "P'1"}, {"NIVEL", k.nivel}, {"REDUCAO", k.reducao}, {"CUSTO", 7.5}});
        o.linha(QStringLiteral("saldo"), {{"codigo", "P'1"}, {"saldo", 10}, {"DISPONIVEL", 8}, {"QUANT_PV", 3}, {"QUANT_PC", 1}});
        o.linha(QStringLiteral("saldo"), {{"codigo", "P'1"}, {"saldo", 99}});
        const db::Recordset r = o.primeira(QStringLiteral("produto"));
        const db::Recordset saldo = o.c.open(QStringLiteral("SELECT * FROM saldo WHERE codigo = ?"), {"P'1"});
        const registers::Produto d = produto_de(r, saldo);
        EXPECT_EQ(d.composto, k.composto) << k.nivel.toString().toStdString();
        EXPECT_EQ(d.reducaobasecalc, k.reducao_gravada);
        EXPECT_DOUBLE_EQ(d.customedio, 7.5);
        // The first `saldo` row counts; its available quantity as stored.
        EXPECT_DOUBLE_EQ(d.saldo, 10);
        EXPECT_DOUBLE_EQ(d.disponivel, 8);
        EXPECT_DOUBLE_EQ(d.pendente_venda, 3);
        EXPECT_DOUBLE_EQ(d.pendente_compra, 1);
    }
}

TEST(MapaConta, PalavrasDeStatusExatas) {
    using settings::TipoConta;
    struct Caso {
        const char* palavra;
        TipoConta tipo;
        std::optional<int> status;
    };
    const std::vector<Caso> casos = {
        {"A PAGAR", TipoConta::Pagar, 2},        {"PAGO", TipoConta::Pagar, 4},
        {"RECEBIDO", TipoConta::Pagar, std::nullopt}, {"A RECEBER", TipoConta::Receber, 1},
        {"VINCULADO", TipoConta::Receber, 1},   {"RECEBIDO", TipoConta::Receber, 3},
        {"TRANSFERÊNCIA", TipoConta::Receber, 6}, {"TRANSF.", TipoConta::Pagar, 6},
        {"ACERTO", TipoConta::Pagar, 7},        {"CANCELADO", TipoConta::Receber, 5},
        {"Pago", TipoConta::Pagar, std::nullopt}, {"PAGO ", TipoConta::Pagar, std::nullopt},
        {"TRANSFERêNCIA", TipoConta::Pagar, std::nullopt}, {"", TipoConta::Receber, std::nullopt},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(status_importado(QString::fromUtf8(k.palavra), k.tipo), k.status) << k.palavra;

    Origem o;
    o.tabela(QStringLiteral("pagar"), kConta);
    o.linha(QStringLiteral("pagar"), {{"categ", "Aluguel d'obra"}, {"cia", "ACME's"}, {"CAIXA", "Banco do Brasil ag 1234-5"},
                                      {"VENCIMENTO", "2019-03-10 00:00:00"}, {"PAGAMENTO", QVariant()},
                                      {"Valor", 99.9}, {"STATUS", "PAGO"}, {"obs", "a'b"}});
    const ContaImportada d = conta_de(o.primeira(QStringLiteral("pagar")), TipoConta::Pagar);
    EXPECT_EQ(d.categoria, QStringLiteral("Aluguel d obra"));
    EXPECT_EQ(d.companhia, QStringLiteral("ACME s"));
    EXPECT_EQ(d.caixa, QStringLiteral("Banco do Brasil ag 1"));
    EXPECT_EQ(d.obs, QStringLiteral("a b"));
    EXPECT_EQ(d.vencimento, QDate(2019, 3, 10));
    EXPECT_FALSE(d.quitacao.isValid());
    EXPECT_EQ(d.status, 4);
}

TEST(MapaMovimento, AparaNulosCalculaImpostosEPulaParcelasIlegiveis) {
    Origem o;
    o.tabela(QStringLiteral("movimento"), kMovimento);
    o.linha(QStringLiteral("movimento"), {{"MOVIMENTO", " INCLUSÃO "}, {"VENDA", " 12 "}, {"PRODUTO", "P1 "},
                                          {"QUANTIDADE", 3}, {"VALOR", 200}, {"ipi", 10}, {"icms", 18},
                                          {"DATAA", "2019-02-01 00:00:00"}, {"DATAB", "amanhã"}, {"VALORA", 50},
                                          {"VALORB", "abc"}, {"MARCA", " Acme "}});
    const ContextoImportacao ctx{QStringLiteral("SUPERVISOR"), QDate(2026, 12, 16), {}};
    QMap<QString, QVariant> m;
    for (const auto& [col, v] : movimento_de(o.primeira(QStringLiteral("movimento")), ctx)) m.insert(col, v);
    EXPECT_EQ(m.value("status").toString(), QStringLiteral("INCLUSÃO"));
    EXPECT_EQ(m.value("PEDIDO").toString(), QStringLiteral("12"));
    EXPECT_EQ(m.value("MOVIMENTO").toString(), QStringLiteral("12"));
    EXPECT_EQ(m.value("PRODUTO").toString(), QStringLiteral("P1"));
    EXPECT_EQ(m.value("COMPANHIA").toString(), QString());
    EXPECT_EQ(m.value("NOTA").toString(), QStringLiteral("0"));
    EXPECT_EQ(m.value("data").toDate(), QDate(2026, 12, 16));   // Null date: the login date
    EXPECT_DOUBLE_EQ(m.value("ipi_valor").toDouble(), 20);
    EXPECT_DOUBLE_EQ(m.value("valor_c_ipi").toDouble(), 220);
    EXPECT_DOUBLE_EQ(m.value("icms_valor").toDouble(), 36);
    EXPECT_EQ(m.value("preco").toDouble(), 0);
    EXPECT_EQ(m.value("DATAA").toDate(), QDate(2019, 2, 1));
    EXPECT_FALSE(m.contains("DATAB"));
    EXPECT_DOUBLE_EQ(m.value("VALORA").toDouble(), 50);
    EXPECT_FALSE(m.contains("VALORB"));
    EXPECT_EQ(m.value("MARCA").toString(), QStringLiteral(" Acme "));   // not trimmed
}

class ImportacaoTest : public test::DataFolderTest {
protected:
    qint64 conta(const QString& tabela) { return g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong(); }
    ContextoImportacao contexto() {
        ContextoImportacao ctx{QStringLiteral("SUPERVISOR"), QDate(2026, 12, 16), {}};
        ctx.progresso = [this](const Progresso& p) { passos.push_back(p); };
        return ctx;
    }
    std::vector<Progresso> passos;
};

// The kind of a sales-order line: "S" in capitals, blanks around it
// dropped, is a service line; anything else (Null included) a product line.
TEST(MapaPedido, TipoDaLinhaDeVendaAparadoEmMaiusculas) {
    const QVariant nulo;
    const std::vector<std::pair<QVariant, QString>> casos = {
        {"S", "S"}, {"s", "S"}, {" s ", "S"}, {"S\t", "S"}, {"  S", "S"},
        {"P", "P"}, {"", "P"}, {nulo, "P"}, {"SS", "P"}, {"s p", "P"},
    };
    ContextoImportacao ctx{QStringLiteral("SUPERVISOR"), QDate(2026, 1, 2), {}};
    for (const auto& [tipo, esperado] : casos) {
        Origem o;
        o.tabela(QStringLiteral("venda"), kPedido);
        o.linha(QStringLiteral("venda"), {{"PEDIDO", "1"}, {"TIPO_PROD", tipo}});
        const db::Colunas m = pedido_de(o.primeira(QStringLiteral("venda")), nullptr, ctx);
        const auto it = std::find_if(m.begin(), m.end(), [](const auto& c) { return c.first == QLatin1String("TIPO_PRO"); });
        ASSERT_NE(it, m.end());
        EXPECT_EQ(it->second.toString(), esperado) << "\"" << tipo.toString().toStdString() << "\"";
    }
}

// The order lines' texts arrive without the blanks around them, so that the
// order, the customer and the product are found by their codes.
TEST(MapaPedido, TextosAparados) {
    ContextoImportacao ctx{QStringLiteral("SUPERVISOR"), QDate(2026, 1, 2), {}};
    const QVariantMap origem{{"PEDIDO", " 41 "}, {"FORNECEDOR", " CLI "}, {"codigo", "\tP1 "}, {"nota", " 7"},
                             {"DESCRICAO", " Caneta azul "}, {"OBS", "urgente  "}, {"UNIDADE", " UN"},
                             {"OPERACAO", " Venda "}, {"CFOP", " 5102 "}};
    struct Caso { const char* tabela; const char* pedido; QStringList colunas; };
    const Caso casos[] = {
        {"venda", "VENDA", {"NOTA", "COMPANHIA", "PRODUTO", "DESCRICAO", "observacao", "unidade", "NATUREZA", "CFOP"}},
        {"compra", "COMPRA", {"COMPANHIA", "FAMILIA", "SUBFAMILIA", "PRODUTO", "DESCRICAO", "observacao", "unidade"}},
    };
    const QMap<QString, QString> esperado{{"VENDA", "41"}, {"COMPRA", "41"}, {"NOTA", "7"}, {"COMPANHIA", "CLI"},
                                          {"FAMILIA", "Papelaria"}, {"SUBFAMILIA", "Escrita"}, {"PRODUTO", "P1"},
                                          {"DESCRICAO", "Caneta azul"}, {"observacao", "urgente"}, {"unidade", "UN"},
                                          {"NATUREZA", "Venda"}, {"CFOP", "5102"}};
    for (const Caso& k : casos) {
        Origem o;
        o.tabela(QString::fromLatin1(k.tabela), kPedido);
        o.tabela(QStringLiteral("produto"), kProduto);
        o.linha(QString::fromLatin1(k.tabela), origem);
        o.linha(QStringLiteral("produto"), {{"codigo", "P1"}, {"FAMILIA", " Papelaria "}, {"SUBFAM", " Escrita"}});
        const db::Recordset produto = o.primeira(QStringLiteral("produto"));
        const db::Colunas m =
            pedido_de(o.primeira(QString::fromLatin1(k.tabela)), QLatin1String(k.tabela) == "venda" ? nullptr : &produto, ctx);
        QMap<QString, QString> lido;
        for (const auto& [coluna, valor] : m) lido[coluna] = valor.toString();
        for (const QString& c : k.colunas + QStringList{QString::fromLatin1(k.pedido)})
            EXPECT_EQ(lido.value(c), esperado.value(c)) << k.tabela << " " << c.toStdString();
    }
}

TEST_F(ImportacaoTest, AnexaPelosDonosEMostraOProgresso) {
    Origem o;
    o.padrao();
    for (const char* cia : {"IMP1", "IMP2", "IMP3"}) o.linha(QStringLiteral("companhias"), {{"cia", cia}, {"TIPO_CLI", "C"}});
    o.linha(QStringLiteral("categoria"), {{"CATEG", "Imp Vendas"}, {"TIPO", "R"}});
    o.linha(QStringLiteral("inicaixa"), {{"CAIXA", "Imp Cofre"}, {"SALDO", 250}});
    o.linha(QStringLiteral("FAMILIA"), {{"FAMILIA", "Imp Fam"}, {"SUBFAM", "A"}});
    o.linha(QStringLiteral("FAMILIA"), {{"FAMILIA", "Imp Fam"}, {"SUBFAM", "A"}});
    for (const char* p : {"IMPP1", "IMPP2", "IMPP3", "IMPP4"})
        o.linha(QStringLiteral("produto"), {{"codigo", p}, {"DESCRICAO", "Parafuso"}, {"FAMILIA", "Imp Fam"}});
    o.linha(QStringLiteral("saldo"), {{"codigo", "IMPP2"}, {"saldo", 5}, {"DISPONIVEL", 5}});
    o.linha(QStringLiteral("VENDEDOR"), {{"CODIGO", "IMPV"}, {"VENDEDOR", "Vera"}});
    o.linha(QStringLiteral("LISTA"), {{"CODIGOP", "IMPP1"}, {"CODIGO", "IMPX"}, {"QUANTIDADE", 0.1234567}});
    o.linha(QStringLiteral("TRANSP"), {{"TRANSP", "Imp Trans"}, {"CGC", "12.345.678/0001-90"}});
    o.linha(QStringLiteral("orcamento"), {{"status", "pendente"}, {"ORCAMENTO", " 900 "}, {"codigo", "IMPP1"},
                                          {"VALOR_TOT", 100}, {"ipi", 5}, {"DATA", "2018-07-01 00:00:00"}});
    o.linha(QStringLiteral("orcamento"), {{"status", "PENDENTE"}, {"ORCAMENTO", "95"}, {"codigo", "SEM"}});
    o.linha(QStringLiteral("orcamento"), {{"status", "APROVADO"}, {"ORCAMENTO", "5000"}, {"codigo", "IMPP1"}});
    settings::eleva_contador(g().conexao, settings::Contador::Orcamento, 120);
    settings::eleva_contador(g().conexao, settings::Contador::Venda, 5000);
    o.linha(QStringLiteral("compra"), {{"PEDIDO", "77"}, {"codigo", "IMPP1"}, {"DATAENTREGA", "nunca"},
                                       {"VALOR_TOT", 10}, {"ipi", 10}});
    o.linha(QStringLiteral("venda"), {{"PEDIDO", "4999"}, {"codigo", "IMPS"}, {"TIPO_PROD", "s"}, {"VALOR_TOT", 10},
                                      {"ipi", 10}, {"DATAPEDIDO", "2017-05-02 00:00:00"}});
    o.linha(QStringLiteral("movimento"), {{"MOVIMENTO", "RETIRADA"}, {"VENDA", "IMPM1"}, {"PRODUTO", "IMPP2"},
                                          {"QUANTIDADE", 2}, {"ref", "7"}});
    const qint64 companhias = conta(QStringLiteral("companhia"));
    const qint64 familias = conta(QStringLiteral("familias"));

    importa_banco_antigo(g().conexao, o.c, contexto());
    EXPECT_EQ(conta(QStringLiteral("companhia")), companhias + 3);
    const auto cod = registers::companhia_com_codigo(g().conexao, QStringLiteral("IMP2"));
    ASSERT_TRUE(cod);
    EXPECT_EQ(registers::le_companhia(g().conexao, *cod)->razao, QStringLiteral("IMP2"));
    EXPECT_TRUE(finance::cod_categoria(g().conexao, QStringLiteral("Imp Vendas"), QStringLiteral("Imp Vendas")));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE CAIXA = 'Imp Cofre'")).toDouble(), 250);
    EXPECT_EQ(conta(QStringLiteral("familias")), familias + 1);   // a repeated pair once
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'IMPP2'")).toDouble(), 5);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COMISSAO FROM vendedor WHERE VENDEDOR = 'IMPV'")).toDouble(), 0);
    EXPECT_TRUE(registers::transportadora_por_nome(g().conexao, QStringLiteral("Imp Trans")));
    // Pending quotation lines only, the family from the older database; the
    // quotation counter raised to the highest number, compared as numbers.
    const db::Recordset orc = g().conexao.open(QStringLiteral("SELECT * FROM ORCAMENTO WHERE ORCAMENTO = '900'"));
    ASSERT_FALSE(orc.Eof());
    EXPECT_EQ(orc.text(QStringLiteral("status")), QStringLiteral("PENDENTE"));
    EXPECT_EQ(orc.text(QStringLiteral("FAMILIA")), QStringLiteral("Imp Fam"));
    EXPECT_DOUBLE_EQ(orc.number(QStringLiteral("valor_c_ipi")), 105);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE ORCAMENTO IN ('95', '5000')")).toInt(), 1);
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Orcamento), 900);
    // Orders: pending, the family for purchases, the counters raised and
    // never lowered.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT FAMILIA FROM COMPRA WHERE COMPRA = '77'")).toString(),
              QStringLiteral("Imp Fam"));
    EXPECT_TRUE(g().conexao.scalar(QStringLiteral("SELECT DATA_ENTREGA FROM COMPRA WHERE COMPRA = '77'")).isNull());
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT TIPO_PRO FROM VENDA WHERE VENDA = '4999'")).toString(),
              QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT valor_c_ipi FROM VENDA WHERE VENDA = '4999'")).toDouble(), 11);
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Compra), 77);
    EXPECT_EQ(settings::le_contador(g().conexao, settings::Contador::Venda), 5000);
    // A movement is appended as it was; no stock counter moves.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT QTDE FROM MOVIMENTO WHERE PEDIDO = 'IMPM1'")).toDouble(), 2);
    // A bill of materials: the quantity as a number of five decimals, the
    // descriptions from the older database (none found: empty).
    const db::Recordset lista = g().conexao.open(QStringLiteral("SELECT * FROM LISTA WHERE COMPOSTO = 'IMPP1'"));
    ASSERT_FALSE(lista.Eof());
    EXPECT_DOUBLE_EQ(lista.number(QStringLiteral("QTDESIMPLES")), 0.12346);
    EXPECT_EQ(lista.text(QStringLiteral("DESCRICAOCOMPOSTO")), QStringLiteral("Parafuso"));
    EXPECT_EQ(lista.text(QStringLiteral("DESCRICAOSIMPLES")), QString());
    EXPECT_FALSE(g().conexao.inTransaction());

    // Companies: the caption after each row, then the end of the step;
    // an empty step still ends its bar at 100.
    QStringList legendas;
    for (const Progresso& p : passos)
        if (p.passo == 1 && !p.fim) legendas << p.legenda;
    EXPECT_EQ(legendas, (QStringList{"Importacao 33 %    idIMP1", "Importacao 66 %    idIMP2", "Importacao 100 %    idIMP3"}));
    QStringList produtos;
    for (const Progresso& p : passos)
        if (p.passo == 7 && !p.fim) produtos << p.legenda;
    EXPECT_EQ(produtos.first(), QStringLiteral("Importacao 25%"));
    EXPECT_TRUE(passos.back().fim);
    EXPECT_EQ(passos.back().passo, 14);
    EXPECT_EQ(passos[passos.size() - 2].legenda, QStringLiteral("Importacao  100    movimento  7"));
    for (const Progresso& p : passos)
        if (p.passo == 11 && !p.fim) { EXPECT_EQ(p.legenda, QStringLiteral("Importacao 1     compra 77")); }
}

// Payables and receivables: each name resolved to its registered key, else
// to its fallback (the category found last in the run, 1 while none; the
// document type 1; the cash account 1 for a payable, 31 for a receivable),
// the run never stopped by a name; the document number is the cheque
// number too; a receivable without a due date is not written, though the
// companies it names are registered.
TEST_F(ImportacaoTest, ContasResolvemNomesComAsSubstituicoesERegistramCompanhias) {
    db::Connection& c = g().conexao;
    const qint64 doc = *finance::inclui_documento(c, QStringLiteral("Imp Boleto"), false, QStringLiteral("SUPERVISOR"));

    Origem o;
    o.padrao();
    o.linha(QStringLiteral("categoria"), {{"CATEG", "Imp Luz"}});
    o.linha(QStringLiteral("inicaixa"), {{"CAIXA", "Imp Banco"}});
    const QString venc = QStringLiteral("2019-02-10 00:00:00");
    // Payables, in this order.
    o.linha(QStringLiteral("pagar"), {{"categ", "Sumiu"}, {"cia", "IMPFORN"}, {"DOCUMENTO", "Sumiu"}, {"CAIXA", "Sumiu"},
                                      {"VENCIMENTO", venc}, {"Valor", 1}, {"NDoc", "NF-1"}, {"STATUS", "A PAGAR"}});
    o.linha(QStringLiteral("pagar"), {{"categ", "Imp Luz"}, {"subcateg", "Imp Luz"}, {"cia", "IMPFORN"},
                                      {"DOCUMENTO", "Imp Boleto"}, {"CAIXA", "Imp Banco"}, {"Valor", 2},
                                      {"STATUS", "PAGO"}, {"PAGAMENTO", "2019-01-05 00:00:00"}});
    o.linha(QStringLiteral("pagar"), {{"categ", "Sumiu"}, {"cia", "IMPFORN"}, {"Valor", 3}, {"STATUS", "Pago"}});
    // Receivables, in this order.
    o.linha(QStringLiteral("RECEBER"), {{"categ", "Sumiu"}, {"cia", "IMPCLI"}, {"DOCUMENTO", "Sumiu"}, {"CAIXA", "Sumiu"},
                                        {"VENCIMENTO", venc}, {"Valor", 4}, {"NDoc", "NF-4"}, {"STATUS", "A RECEBER"}});
    o.linha(QStringLiteral("RECEBER"), {{"cia", "IMPSEMV"}, {"ORIGEM", "IMPORIG"}, {"Valor", 5}});
    o.linha(QStringLiteral("RECEBER"), {{"cia", "IMPSEMV2"}, {"VENCIMENTO", ""}, {"Valor", 6}});
    o.linha(QStringLiteral("RECEBER"), {{"categ", "Imp Luz"}, {"subcateg", "Imp Luz"}, {"cia", "IMPCLI"},
                                        {"DOCUMENTO", "Imp Boleto"}, {"CAIXA", "Imp Banco"}, {"VENCIMENTO", venc},
                                        {"Valor", 7}, {"NDoc", "NF-7"}});
    importa_banco_antigo(c, o.c, contexto());

    const qint64 luz = *finance::cod_categoria(c, QStringLiteral("Imp Luz"), QStringLiteral("Imp Luz"));
    const qint64 banco = *finance::cod_caixa(c, QStringLiteral("Imp Banco"));
    const auto forn = registers::companhia_com_codigo(c, QStringLiteral("IMPFORN"));
    ASSERT_TRUE(forn);   // registered once, found by the next rows
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia WHERE Codigo = 'IMPFORN'")).toInt(), 1);
    EXPECT_TRUE(registers::companhia_com_codigo(c, QStringLiteral("Nulo")));   // the empty origin
    struct Linha {
        const char* tabela;
        double valor;
        qint64 categoria, documento, caixa;
        const char* num_cheque;
    };
    const Linha linhas[] = {
        {"pagar", 1, 1, 1, 1, "NF-1"},           // no category found yet: 1
        {"pagar", 2, luz, doc, banco, ""},
        {"pagar", 3, luz, 1, 1, ""},             // the category found last
        {"receber", 4, luz, 1, 31, "NF-4"},      // ... handed on from the payables
        {"receber", 7, luz, doc, banco, "NF-7"},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.valor);
        const db::Recordset r = c.open(QStringLiteral("SELECT * FROM %1 WHERE Valor = ?").arg(QLatin1String(l.tabela)),
                                       {l.valor});
        ASSERT_FALSE(r.Eof());
        EXPECT_EQ(r.integer(QStringLiteral("Cod_Categ")), l.categoria);
        EXPECT_EQ(r.integer(QStringLiteral("Documento")), l.documento);
        EXPECT_EQ(r.integer(QStringLiteral("Cod_Caixa")), l.caixa);
        EXPECT_EQ(r.text(QStringLiteral("Num_Cheque")), QString::fromLatin1(l.num_cheque));
        EXPECT_EQ(r.text(QStringLiteral("NDoc")), QString::fromLatin1(l.num_cheque));
        // The columns the older database does not carry keep the table's defaults.
        const bool receber = QLatin1String(l.tabela) == "receber";
        QStringList nulas{"Pedido", "Extenso", receber ? "CARTAO_REC" : "CARTAO"};
        if (receber) nulas << "VENDEDOR_VENDA" << "comissao" << "VALORCOMISSAO" << "base_comissao";
        for (const QString& coluna : nulas) EXPECT_TRUE(r.isNull(coluna)) << coluna.toStdString();
        EXPECT_FALSE(db::sim(r.value(QStringLiteral("Cheque"))));
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Cod_Status FROM pagar WHERE Valor = 2")).toInt(), 4);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT pagamento FROM pagar WHERE Valor = 2")).toString().left(10),
              QStringLiteral("2019-01-05"));
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Cod_Status FROM pagar WHERE Valor = 3")).isNull());
    // An imported paid payable moves no balance.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {banco}).toDouble(), 0);
    // The receivables without a due date: not written, their companies registered.
    EXPECT_EQ(conta(QStringLiteral("receber")), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Valor IN (5, 6)")).toInt(), 0);
    for (const char* codigo : {"IMPSEMV", "IMPORIG", "IMPSEMV2", "IMPCLI"})
        EXPECT_TRUE(registers::companhia_com_codigo(c, QString::fromLatin1(codigo))) << codigo;
    // The receivables' step still ran to its end.
    int linhas_receber = 0;
    for (const Progresso& p : passos)
        if (p.passo == 5 && !p.fim) ++linhas_receber;
    EXPECT_EQ(linhas_receber, 4);
}

// An order imported with its invoice number holds an issued number: the
// import registers it as the order's invoice, "Confirmar" keeps it on the
// order's lines, and no purchase, stock movement or counter sale is issued
// it. A number the target had issued to another document already stays
// that document's.
TEST_F(ImportacaoTest, NotaDoPedidoImportadoEhNumeroEmitido) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NotaDoPedidoImportadoEhNumeroEmitido");
    db::Connection& c = g().conexao;
    c.execute(QStringLiteral("INSERT INTO notas (NOTA, CLIENTE, PEDIDO, TIPO_NOTA) VALUES (600, 'FORN', '9', 'COMPRA')"));
    Origem o;
    o.padrao();
    o.linha(QStringLiteral("companhias"), {{"cia", "IMPC"}, {"TIPO_CLI", "C"}});
    for (const char* produto : {"IMPP1", "IMPP2"})
        o.linha(QStringLiteral("venda"), {{"PEDIDO", "41"}, {"FORNECEDOR", "IMPC"}, {"codigo", produto}, {"nota", " 501 "},
                                          {"VALOR_TOT", 100}, {"ipi", 10}, {"icms", 18}, {"OPERACAO", "VENDA"}});
    o.linha(QStringLiteral("venda"), {{"PEDIDO", "42"}, {"FORNECEDOR", "IMPC"}, {"codigo", "IMPP1"}, {"nota", "600"}});
    o.linha(QStringLiteral("venda"), {{"PEDIDO", "43"}, {"FORNECEDOR", "IMPC"}, {"codigo", "IMPP1"}, {"nota", "NF-7"}});
    importa_banco_antigo(c, o.c, contexto());

    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(NOTA || '/' || PEDIDO || '/' || CLIENTE || '/' || TIPO_NOTA || "
                                      "'/' || COALESCE(TOTALPRODUTO, '') || '/' || COALESCE(NATUREZA, ''), ' ') "
                                      "FROM notas ORDER BY IDNOTA"))
                  .toString(),
              QStringLiteral("600/9/FORN/COMPRA// 501/41/IMPC/VENDA/200/VENDA"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DET_NOTA WHERE NOTA = 501")).toInt(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT NOTA FROM VENDA WHERE VENDA = '42'")).toInt(), 600);
    // Run again on the same orders: the order's entry is not doubled.
    o.c.execute(QStringLiteral("DELETE FROM companhias"));
    importa_banco_antigo(c, o.c, contexto());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA = 501")).toInt(), 1);

    // Reopened, the invoice window proposes the order's own number, and
    // "Confirmar" records it.
    const notas::DonoNota pedido{notas::DocumentoNota::Venda, QStringLiteral("41"), {}, {}, {}};
    EXPECT_EQ(notas::proposta_numero_nota(c, pedido), 501);
    sales::DadosNotaVenda d;
    d.pedido = QStringLiteral("41");
    d.nota = QStringLiteral("501");
    for (QString* t : {&d.base_calculo, &d.outras, &d.frete, &d.seguro, &d.total, &d.produtos, &d.quantidade, &d.ipi,
                       &d.icms})
        *t = QStringLiteral("0,00");
    d.datas.fill(QStringLiteral("__/__/____"));
    d.valores.fill(QStringLiteral("0,00"));
    EXPECT_EQ(sales::confirma_nota(c, d, std::nullopt).nota, 501);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VENDA = '41' AND NOTA = 501")).toInt(), 4);

    // Every other kind of document is refused the number, the counter below it or past it.
    for (const qint64 contador : {1, 501}) {
        c.execute(QStringLiteral("UPDATE preferencia SET NOTA = ?"), {contador});
        const struct {
            notas::DonoNota dono;
            const char* nome;
        } outros[] = {
            {{notas::DocumentoNota::Compra, QStringLiteral("9"), QStringLiteral("FORN"), {}, {}}, "compra"},
            {{notas::DocumentoNota::Movimento, QStringLiteral("M1"), QStringLiteral("IMPC"), QStringLiteral("SAIDA"), {}},
             "movimento"},
            {{notas::DocumentoNota::Balcao, QStringLiteral("12"), {}, {}, QStringLiteral("SUPERVISOR")}, "balcao"},
            {{notas::DocumentoNota::Venda, QStringLiteral("44"), {}, {}, {}}, "outro pedido"},
        };
        for (const auto& k : outros) {
            EXPECT_TRUE(notas::numero_nota_ocupado(c, 501, k.dono)) << k.nome << " " << contador;
            EXPECT_NE(notas::proposta_numero_nota(c, k.dono), 501) << k.nome << " " << contador;
        }
    }
}

// Movements imported with their invoice numbers hold issued numbers, as
// imported orders do: with the counter at 10 and movements carrying 10 and
// 12, neither number is proposed to or taken by a sales order, a purchase,
// another movement or a counter sale; the movement reprints its own
// without moving the counter, as an imported order above the counter does
// (no gap below the number it brought).
TEST_F(ImportacaoTest, NotasDeMovimentoEPedidoImportadosSaoNumerosEmitidos) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NotasDeMovimentoEPedidoImportadosSaoNumerosEmitidos");
    db::Connection& c = g().conexao;
    c.execute(QStringLiteral("UPDATE preferencia SET NOTA = 10"));
    Origem o;
    o.padrao();
    for (const char* produto : {"IMPP1", "IMPP2"})
        o.linha(QStringLiteral("movimento"), {{"MOVIMENTO", "SAIDA"}, {"VENDA", "M1"}, {"CIA", "IMPC"}, {"NOTA", " 10"},
                                              {"PRODUTO", produto}, {"QUANTIDADE", 1}, {"VALOR", 30}});
    o.linha(QStringLiteral("movimento"), {{"MOVIMENTO", "ENTRADA"}, {"VENDA", "M2"}, {"CIA", "IMPF"}, {"NOTA", "12"},
                                          {"PRODUTO", "IMPP1"}, {"QUANTIDADE", 1}});
    o.linha(QStringLiteral("movimento"), {{"MOVIMENTO", "AJUSTE"}, {"VENDA", "M3"}, {"PRODUTO", "IMPP1"}});
    o.linha(QStringLiteral("venda"), {{"PEDIDO", "41"}, {"FORNECEDOR", "IMPC"}, {"codigo", "IMPP1"}, {"nota", "2970"}});
    importa_banco_antigo(c, o.c, contexto());

    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(NOTA || '/' || PEDIDO || '/' || CLIENTE || '/' || TIPO_NOTA || "
                                      "'/' || COALESCE(TOTALPRODUTO, ''), ' ') FROM notas ORDER BY IDNOTA"))
                  .toString(),
              QStringLiteral("2970/41/IMPC/VENDA/0 10/M1/IMPC/MOVIMENTO/60 12/M2/IMPF/MOVIMENTO/0"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(PRODUTO, ' ') FROM DET_NOTA WHERE NOTA = 10")).toString(),
              QStringLiteral("IMPP1 IMPP2"));
    importa_banco_antigo(c, o.c, contexto());   // again: no entry doubled
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM notas WHERE NOTA IN (10, 12)")).toInt(), 2);

    const struct {
        notas::DonoNota dono;
        const char* nome;
    } outros[] = {
        {{notas::DocumentoNota::Venda, QStringLiteral("44"), {}, {}, {}}, "pedido"},
        {{notas::DocumentoNota::Compra, QStringLiteral("9"), QStringLiteral("IMPF"), {}, {}}, "compra"},
        {{notas::DocumentoNota::Movimento, QStringLiteral("M3"), {}, QStringLiteral("AJUSTE"), {}}, "outro movimento"},
        {{notas::DocumentoNota::Movimento, QStringLiteral("M1"), QStringLiteral("IMPC"), QStringLiteral("ENTRADA"), {}},
         "outro tipo de movimento"},
        {{notas::DocumentoNota::Balcao, QStringLiteral("12"), {}, {}, QStringLiteral("SUPERVISOR")}, "balcao"},
    };
    for (const auto& k : outros) {
        EXPECT_EQ(notas::proposta_numero_nota(c, k.dono), 11) << k.nome;
        for (const qint64 n : {10, 12}) {
            EXPECT_EQ(notas::reserva_numero_nota(c, n, k.dono), std::optional<qint64>(11)) << k.nome << " " << n;
            EXPECT_EQ(settings::le_contador(c, settings::Contador::Nota), 10) << k.nome;
        }
    }
    // Each movement and the order issue their own again: the counter stays.
    const notas::DonoNota m1{notas::DocumentoNota::Movimento, QStringLiteral("M1"), QStringLiteral("IMPC"),
                             QStringLiteral("SAIDA"), {}};
    const notas::DonoNota pedido{notas::DocumentoNota::Venda, QStringLiteral("41"), {}, {}, {}};
    EXPECT_EQ(notas::reserva_numero_nota(c, 10, m1), std::nullopt);
    EXPECT_EQ(notas::reserva_numero_nota(c, 2970, pedido), std::nullopt);
    EXPECT_EQ(settings::le_contador(c, settings::Contador::Nota), 10);
    // A new number still moves it.
    EXPECT_EQ(notas::reserva_numero_nota(c, 11, pedido), std::nullopt);
    EXPECT_EQ(settings::le_contador(c, settings::Contador::Nota), 12);
    EXPECT_EQ(notas::proposta_numero_nota(c, outros[0].dono), 13);
}

// What the older database left empty stays empty: a cash account's number
// and balance; a payable's or receivable's amount (and original amount),
// document and cheque numbers. The lists and their totals, the statement
// and the cash flow take an empty amount as nothing, and money booked into
// an account without a balance starts it from 0.
TEST_F(ImportacaoTest, ValoresVaziosFicamVaziosEContamComoNada) {
    db::Connection& c = g().conexao;
    finance::inclui_documento(c, QStringLiteral("Imp Boleto"), false, QStringLiteral("SUPERVISOR"));
    Origem o;
    o.padrao();
    o.linha(QStringLiteral("categoria"), {{"CATEG", "Imp Luz"}});
    o.linha(QStringLiteral("inicaixa"), {{"CAIXA", "Imp Vazio"}});
    const QVariantMap base{{"categ", "Imp Luz"}, {"subcateg", "Imp Luz"}, {"cia", "IMPV"}, {"ORIGEM", "IMPV"},
                           {"DOCUMENTO", "Imp Boleto"}, {"CAIXA", "Imp Vazio"}, {"VENCIMENTO", "2019-02-10 00:00:00"}};
    const auto mais = [&base](const QVariantMap& m) {
        QVariantMap r = base;
        r.insert(m);
        return r;
    };
    o.linha(QStringLiteral("pagar"), mais({{"STATUS", "A PAGAR"}}));
    o.linha(QStringLiteral("pagar"), mais({{"STATUS", "A PAGAR"}, {"Valor", 10}, {"NDoc", "NF-10"}}));
    o.linha(QStringLiteral("pagar"), mais({{"STATUS", "PAGO"}, {"PAGAMENTO", "2019-02-11 00:00:00"}}));
    o.linha(QStringLiteral("pagar"), mais({{"STATUS", "PAGO"}, {"PAGAMENTO", "2019-02-12 00:00:00"}, {"Valor", 4}}));
    o.linha(QStringLiteral("RECEBER"), mais({{"STATUS", "A RECEBER"}}));
    o.linha(QStringLiteral("RECEBER"), mais({{"STATUS", "RECEBIDO"}, {"RECEBIMENTO", "2019-02-12 00:00:00"}, {"Valor", 3}}));
    importa_banco_antigo(c, o.c, contexto());

    const qint64 caixa = *finance::cod_caixa(c, QStringLiteral("Imp Vazio"));
    const db::Recordset cx = c.open(QStringLiteral("SELECT * FROM caixa WHERE Cod_Caixa = ?"), {caixa});
    EXPECT_TRUE(cx.isNull(QStringLiteral("saldo")));
    EXPECT_TRUE(cx.isNull(QStringLiteral("conta")));
    EXPECT_FALSE(cx.isNull(QStringLiteral("descricao")));   // an empty description is the empty text
    // A category's description stays Null, and the payables still find the pair.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM categoria WHERE Categoria = 'Imp Luz' AND "
                                      "SubCategoria = 'Imp Luz' AND descricao IS NULL")).toInt(), 1);
    const QString vazias = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Valor IS NULL AND NDoc IS NULL AND Num_Cheque IS NULL");
    EXPECT_EQ(c.scalar(vazias.arg(QLatin1String("pagar"))).toInt(), 2);
    EXPECT_EQ(c.scalar(vazias.arg(QLatin1String("receber")) + QStringLiteral(" AND VALOR_ORIGINAL IS NULL")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Num_Cheque FROM pagar WHERE Valor = 10")).toString(), QStringLiteral("NF-10"));

    // The open lists: every row counted, an empty amount adding nothing.
    for (const auto& [tipo, total, linhas] : {std::tuple{finance::TipoConta::Pagar, 10.0, 2},
                                              std::tuple{finance::TipoConta::Receber, 0.0, 1}}) {
        const finance::ConsultaContas q = finance::lista_contas_abertas(tipo);
        db::Recordset rs = c.open(q.sql, q.params);
        const finance::TotaisLista t = finance::totais_lista(rs);
        EXPECT_EQ(t.quantidade, linhas);
        EXPECT_DOUBLE_EQ(t.total, total);
    }
    // The statement of February: opening 0 + 4 - 3, the empty payment a line of 0,00.
    const finance::Extrato e = finance::monta_extrato(c, caixa, QDate(2019, 2, 1), QDate(2019, 2, 28), {});
    EXPECT_DOUBLE_EQ(e.figuras.saldo, 0);
    EXPECT_DOUBLE_EQ(e.figuras.abertura, 1);
    ASSERT_EQ(e.linhas.size(), 3);
    EXPECT_DOUBLE_EQ(e.linhas.first().valor, 0);
    EXPECT_DOUBLE_EQ(e.linhas.first().saldo_atual, 1);
    EXPECT_DOUBLE_EQ(e.linhas.last().saldo_atual, 0);
    // The cash flow of the open accounts due in February.
    const finance::AberturaFluxo a = finance::abertura_fluxo(c, caixa, QDate(2019, 2, 1));
    EXPECT_DOUBLE_EQ(a.saldo, 0);
    const std::vector<finance::LinhaFluxo> fluxo = finance::alimenta_tabela(
        finance::le_fluxo(c, finance::consulta_fluxo(caixa, QDate(2019, 2, 1), QDate(2019, 2, 28))), a, {}, {}, {});
    ASSERT_EQ(fluxo.size(), 3u);
    EXPECT_DOUBLE_EQ(fluxo.back().saldo_atual, -10);
    // Booking into the account, and cancelling the empty paid payable.
    ASSERT_TRUE(finance::move_saldo(c, caixa, 5));
    const qint64 pago = c.scalar(QStringLiteral("SELECT id_pagar FROM pagar WHERE Valor IS NULL AND Cod_Status = 4")).toLongLong();
    EXPECT_EQ(finance::cancela_conta(c, finance::TipoConta::Pagar, pago), finance::ResultadoConta::Feito);
    EXPECT_DOUBLE_EQ(c.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {caixa}).toDouble(), 5);
}

TEST_F(ImportacaoTest, FalhaNoUltimoPassoNaoMudaNada) {
    registers::Transportadora ja;
    ja.nome = QStringLiteral("Imp Trans");
    registers::inclui_transportadora(g().conexao, ja);
    const QStringList tabelas{"companhia", "categoria", "caixa", "PRODUTOS", "vendedor", "transp"};
    std::vector<qint64> antes;
    for (const QString& t : tabelas) antes.push_back(conta(t));
    Origem o;
    o.padrao();
    o.linha(QStringLiteral("companhias"), {{"cia", "IMP9"}});
    o.linha(QStringLiteral("categoria"), {{"CATEG", "Imp Vendas"}});
    o.linha(QStringLiteral("inicaixa"), {{"CAIXA", "Imp Cofre"}});
    o.linha(QStringLiteral("produto"), {{"codigo", "IMPP9"}, {"DESCRICAO", "Porca"}});
    o.linha(QStringLiteral("VENDEDOR"), {{"CODIGO", "IMPV9"}, {"VENDEDOR", "Vito"}});
    o.linha(QStringLiteral("TRANSP"), {{"TRANSP", "Imp Trans"}});   // registered already
    try {
        importa_banco_antigo(g().conexao, o.c, contexto());
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_TRUE(mensagem_falha(e).startsWith(QStringLiteral("Erro no banco de dados, número:0 >  ")));
        EXPECT_TRUE(mensagem_falha(e).contains(QStringLiteral("Imp Trans")));
    }
    for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(conta(tabelas[static_cast<qsizetype>(i)]), antes[i]) << i;
    EXPECT_FALSE(g().conexao.inTransaction());
    // A retry after fixing the source appends once.
    o.c.execute(QStringLiteral("UPDATE TRANSP SET TRANSP = 'Imp Trans 2'"));
    importa_banco_antigo(g().conexao, o.c, contexto());
    EXPECT_EQ(conta(QStringLiteral("companhia")), antes[0] + 1);
    EXPECT_EQ(conta(QStringLiteral("PRODUTOS")), antes[3] + 1);
}

TEST_F(ImportacaoTest, ArquivoIlegivelOuSemAsTabelasFalhaSemGravar) {
    const qint64 companhias = conta(QStringLiteral("companhia"));
    EXPECT_THROW(importa_arquivo_mdb(g().conexao, dataPath(QStringLiteral("nada.mdb")), contexto()), std::runtime_error);
    // A readable Jet file of another program: no `companhias` table.
    try {
        importa_arquivo_mdb(g().conexao, test::sourceDir() + QStringLiteral("/tests/platform/db/dados/fruit.mdb"), contexto());
        ADD_FAILURE();
    } catch (const db::Error& e) {
        EXPECT_NE(e.code(), 0);
    }
    EXPECT_EQ(conta(QStringLiteral("companhia")), companhias);
}

} // namespace

