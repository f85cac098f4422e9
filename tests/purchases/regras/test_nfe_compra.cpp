// The purchase invoice's NF-e file, layout 1.04: whole files compared with
// golden files (a goods invoice with every ICMS record, a service invoice
// with its U record), the identification choices, the transport records,
// the data check, the invoice number, and the command's one transaction
// (builder, check, file) with what a refusal or a failure leaves.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <stdexcept>
#include "core/estado.h"
#include "purchases/regras/nfe_compra.h"
#include "support/testsupport.h"
#include "support/valida_nfe.h"

using namespace orv;
using namespace orv::purchases;

namespace {

const char* const kColunas[] = {
    "CODIGO_UF", "NATUREZA", "MINICIPO_GERADOR_IBGE", "FORMA_EMISSAO", "AMBIENTE", "FINALIDADE", "RAZAO_EMITENTE",
    "FANTASIA_EMITENTE", "IE_EMITENTE", "INSCRICAO_MUNICIPAL", "CNAE", "CNPJ_EMITENTE", "LOGRADOURO_EMITENTE",
    "NUMERO_EMITENTE", "COMPLEMENTO_EMITENTE", "BAIRRO_EMITENTE", "MUNICIPIO_EMITENTE", "UF_EMITENTE",
    "CEP_EMITENTE", "RAZAO", "TIPO_PESSOA", "ENDERECO", "NUMERO_ENDERECO", "TELEFONE1",
    "CODIGO_MUNICIPIO_DESTINATARIO", "ESTADO", "CODIGO", "DESCRICAO", "DESCRICAO_SERV", "CLASS_TRIBUTARIA", "CFOP",
    "UNIDADE", "TIPO_PROD", "TIPOTRINUTACAO", "ORIGEMMERCADORIA", "TIPOISENCAOICMS", "INSCRICAO_SUFRAMA",
    "LCSERVICO", "TIPOFRETE", "PLACA", "UFPLACA", "ESPECIE", "MARCA", "ADICIONAIS_FISCO", "ADICIONAIS_CONTIBUINTE",
    "DATAEMISSAO", "DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF", "QTDE", "PRECO", "VALOR", "TOTALSERVICO",
    "BASECALCULO_ITEM", "ALIQUOTA_ICMS", "ICMS_VALOR", "ALIQUOTA_SUBSTITUICAO_ITEM", "BASE_SUBSTITUICAP_ITEM",
    "ALIQUOTA_ICMS_SUBSTITUICAO_ITEM", "VALOR_ICMS_SUBSTITUICAO_ITEM", "PIS", "COFINS", "ALIQUOTA_ISS", "FRETE",
    "SEGURO", "OUTRAS_DESPESAS", "TOTALNOTA", "FRETE_ALIQUOTA", "FRETE_VALORICMS", "QUANTIDADE", "PESO_LIQUIDO",
    "PESO_BRUTO", "VALORA", "VALORB", "VALORC", "VALORD", "VALORE", "VALORF"};

// A row of a complete invoice header, every line column null.
LinhaNfeCompra cabecalho() {
    LinhaNfeCompra l;
    for (const char* c : kColunas) l.insert(QString::fromLatin1(c), QVariant());
    const auto poe = [&](const char* c, const QVariant& v) { l.insert(QString::fromLatin1(c), v); };
    poe("CODIGO_UF", "35");
    poe("NATUREZA", "Importação | direta");
    poe("MINICIPO_GERADOR_IBGE", "3509502");
    poe("AMBIENTE", "2");
    poe("FINALIDADE", "1");
    poe("FORMA_EMISSAO", "1");
    poe("RAZAO_EMITENTE", " Orvalta Comércio Ltda ");
    poe("FANTASIA_EMITENTE", "Orvalta");
    poe("IE_EMITENTE", "123.456.789.110");
    poe("CNPJ_EMITENTE", "12.345.678/0001-95");
    poe("LOGRADOURO_EMITENTE", "Rua das Palmeiras");
    poe("NUMERO_EMITENTE", "100");
    poe("BAIRRO_EMITENTE", "Centro");
    poe("MUNICIPIO_EMITENTE", "Campinas");
    poe("UF_EMITENTE", "SP");
    poe("CEP_EMITENTE", "13.010-000");
    poe("RAZAO", "Acme Corporation");
    poe("TIPO_PESSOA", "J");
    poe("ENDERECO", "5th Avenue");
    poe("NUMERO_ENDERECO", "350");
    poe("TELEFONE1", "(212) 555-0100");
    poe("CODIGO_MUNICIPIO_DESTINATARIO", "9999999");
    poe("ESTADO", "EX");
    poe("CFOP", "3.102");
    poe("DATAEMISSAO", QDate(2027, 1, 10));
    poe("TIPOFRETE", "2");
    poe("FRETE", 50.0);
    poe("OUTRAS_DESPESAS", 10.0);
    poe("TOTALNOTA", 1560.0);
    poe("PIS", 1.65);
    poe("COFINS", 7.6);
    poe("ADICIONAIS_CONTIBUINTE", "Pedido 123, entrega parcial");
    poe("DATAA", QDate(2027, 1, 15));
    poe("VALORA", 500.0);
    poe("DATAB", QDate(2027, 2, 15));
    poe("VALORB", 500.5);
    return l;
}

LinhaNfeCompra produto(const char* codigo, const char* tag, double valor, double aliquota) {
    LinhaNfeCompra l = cabecalho();
    l["CODIGO"] = codigo;
    l["DESCRICAO"] = QStringLiteral("Válvula %1").arg(QString::fromLatin1(codigo));
    l["CLASS_TRIBUTARIA"] = "8481.80.99";
    l["UNIDADE"] = "PC";
    l["QTDE"] = 2.5;
    l["PRECO"] = valor / 2.5;
    l["VALOR"] = valor;
    l["TIPOTRINUTACAO"] = tag;
    l["ORIGEMMERCADORIA"] = "1";
    l["BASECALCULO_ITEM"] = valor;
    l["ALIQUOTA_ICMS"] = aliquota;
    l["ICMS_VALOR"] = valor * aliquota / 100;
    return l;
}

registers::Transportadora transportadora(const char* cpf) {
    registers::Transportadora t;
    t.nome = QStringLiteral("CARGAS NORTE");
    t.ie = QStringLiteral("ISENTO");
    t.endereco = QStringLiteral("Rua das Flores, 10");
    t.estado = QStringLiteral("SP");
    t.cidade = QStringLiteral("Campinas");
    t.cnpj = QStringLiteral("11.222.333/0001-81");
    t.cpf = QString::fromLatin1(cpf);
    return t;
}

EntradaNfeCompra entrada() {
    EntradaNfeCompra e;
    e.nota_numero = notanumero_c(QStringLiteral("12.345-6"));
    e.fone_emitente = QStringLiteral("(19) 3232-1000");
    e.data_a = QStringLiteral("15/01/2027");
    e.data_b = QStringLiteral("15/02/2027");
    e.saida = QStringLiteral("__/__/____");
    e.hoje = QDate(2027, 1, 10);
    return e;
}

QByteArray golden(const char* nome) {
    QFile f(test::sourceDir() + QStringLiteral("/tests/purchases/regras/nfe_compra/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The file against its golden file (ORV_GRAVA_GOLDEN=1 rewrites it), through
// the outside reference and the totals rules.
void confere_golden(const QByteArray& b, const char* nome) {
    const QString caminho =
        test::sourceDir() + QStringLiteral("/tests/purchases/regras/nfe_compra/") + QString::fromLatin1(nome);
    if (qEnvironmentVariableIsSet("ORV_GRAVA_GOLDEN")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    EXPECT_EQ(b, golden(nome));
    const QStringList totais = test::confere_totais_nfe(b);
    EXPECT_TRUE(totais.isEmpty()) << nome << "\n" << totais.join('\n').toStdString();
    if (test::caminho_valida_nfe().isEmpty()) return;
    const test::ResultadoValidaNfe r = test::valida_nfe({caminho});
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    EXPECT_TRUE(r.achados.value(caminho).isEmpty()) << nome << "\n" << r.saida.toStdString();
}

QStringList linhas(const QByteArray& b) {
    QStringList r = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

// The line of record `tag`, empty when absent.
QString registro(const QByteArray& b, const QString& tag) {
    for (const QString& l : linhas(b))
        if (l.startsWith(tag + QLatin1Char('|'))) return l;
    return {};
}

TEST(NfeCompra, ArquivoDeMercadoriasComCadaRegistroDeIcms) {
    LinhaNfeCompra n02 = produto("VAL-1", "N02", 1000, 18);
    n02["PLACA"] = "abc 1234";
    n02["UFPLACA"] = "sp";
    n02["QUANTIDADE"] = 3.0;
    n02["ESPECIE"] = "caixa";
    n02["MARCA"] = "sem marca";
    n02["PESO_LIQUIDO"] = 20.5;
    n02["PESO_BRUTO"] = 22.0;
    n02["FRETE_ALIQUOTA"] = 18.0;
    n02["FRETE_VALORICMS"] = 9.0;
    LinhaNfeCompra n06 = produto("VAL-2", "n06", 300, 0);
    n06["TIPOISENCAOICMS"] = "41";
    n06["ORIGEMMERCADORIA"] = QVariant();
    LinhaNfeCompra n03 = produto("VAL-3", "N03", 100, 12);
    n03["ALIQUOTA_SUBSTITUICAO_ITEM"] = 40.0;
    n03["BASE_SUBSTITUICAP_ITEM"] = 140.0;
    n03["ALIQUOTA_ICMS_SUBSTITUICAO_ITEM"] = 18.0;
    n03["VALOR_ICMS_SUBSTITUICAO_ITEM"] = 13.2;
    LinhaNfeCompra n05 = produto("VAL-4", "N05", 100.004, 0);
    n05["BASE_SUBSTITUICAP_ITEM"] = 100.0;
    n05["ALIQUOTA_ICMS_SUBSTITUICAO_ITEM"] = 100.0;
    n05["VALOR_ICMS_SUBSTITUICAO_ITEM"] = 12.5;
    // A row of neither description nor code is no item.
    LinhaNfeCompra vazia = cabecalho();
    EntradaNfeCompra e = entrada();
    e.transportadora = transportadora("");
    const auto b = gera_nfe_compra({n02, vazia, n06, n03, n05}, e);
    ASSERT_TRUE(b);
    confere_golden(*b, "mercadorias.txt");
    EXPECT_TRUE(b->endsWith("\r\n"));
    EXPECT_EQ(nome_arquivo_nfe_compra(e.nota_numero), QStringLiteral("NFE123456.TXT"));
}

TEST(NfeCompra, ArquivoDeServicosComIssqnETransportadoraPorCpf) {
    LinhaNfeCompra s = cabecalho();
    s["TIPO_PROD"] = " s ";
    s["DESCRICAO_SERV"] = "Instalação\r\ndo equipamento";
    s["CFOP"] = "1.933";
    s["VALOR"] = 1000.0;
    s["TOTALSERVICO"] = 1500.0;
    s["ALIQUOTA_ISS"] = 5.0;
    s["MINICIPO_GERADOR_IBGE"] = "35.503-08";
    s["LCSERVICO"] = "01.07";
    s["TIPOTRINUTACAO"] = "N02";
    s["TIPO_PESSOA"] = " f ";
    s["INSCRICAO_SUFRAMA"] = " ";
    LinhaNfeCompra s2 = s;
    s2["CODIGO"] = "SRV";
    s2["DESCRICAO_SERV"] = "Frete interno";
    s2["VALOR"] = 500.0;
    s2["INSCRICAO_SUFRAMA"] = QVariant();
    s2["LCSERVICO"] = "14.01";
    s2["UNIDADE"] = "HR";
    for (LinhaNfeCompra* l : {&s, &s2}) {
        (*l)["TIPOFRETE"] = " 2";
        (*l)["DATAA"] = QVariant();
        (*l)["DATAC"] = QDate(2027, 3, 1);
        (*l)["VALORC"] = QVariant();
        (*l)["ADICIONAIS_FISCO"] = "Lei 1,2";
        (*l)["ADICIONAIS_CONTIBUINTE"] = QVariant();
    }
    EntradaNfeCompra e = entrada();
    e.transportadora = transportadora(" 123.456.789-09 ");
    e.data_a = QStringLiteral("__/__/____");
    e.saida = QStringLiteral("11/01/2027");
    const auto b = gera_nfe_compra({s, s2}, e);
    ASSERT_TRUE(b);
    confere_golden(*b, "servicos.txt");
}

TEST(NfeCompra, IdentificacaoConformeParcelasFormaAmbienteEFinalidade) {
    const struct {
        const char *data_a, *data_b, *forma, *ambiente, *finalidade;
        const char* esperado;   // indPag .. verProc of record B after nNF
    } casos[] = {
        {"__/__/____", "15/02/2027", "1", "1", "1", "2|55|1|123456|2027-01-10| |0|3509502|2|1| |1|1|0|1.0.0|"},
        {"10/01/2027", "15/02/2027", "2", "", "2", "1|55|1|123456|2027-01-10| |0|3509502|2|2| |2|2|0|1.0.0|"},
        {"11/01/2027", "__/__/____", "3", "3", "3", "1|55|1|123456|2027-01-10| |0|3509502|2|1| |2|3|0|1.0.0|"},
        {"10/01/2027", "__/__/____", "", "2", "4", "0|55|1|123456|2027-01-10| |0|3509502|2|1| |2|1|0|1.0.0|"},
    };
    for (const auto& k : casos) {
        LinhaNfeCompra l = produto("P", "N02", 10, 0);
        l["FORMA_EMISSAO"] = k.forma;
        l["AMBIENTE"] = k.ambiente;
        l["FINALIDADE"] = k.finalidade;
        EntradaNfeCompra e = entrada();
        e.data_a = QString::fromLatin1(k.data_a);
        e.data_b = QString::fromLatin1(k.data_b);
        const auto b = gera_nfe_compra({l}, e);
        ASSERT_TRUE(b);
        EXPECT_EQ(registro(*b, QStringLiteral("B")),
                  QStringLiteral("B|35| |Importação  direta|") + QString::fromLatin1(k.esperado))
            << k.data_a << " " << k.forma;
    }
}

TEST(NfeCompra, TransporteSemTransportadoraSemFreteSemVolumes) {
    LinhaNfeCompra l = produto("P", "N02", 10, 0);
    for (const char* c : {"TIPOFRETE", "FRETE", "CFOP", "QUANTIDADE", "ADICIONAIS_CONTIBUINTE", "DATAA", "DATAB"})
        l[QString::fromLatin1(c)] = QVariant();
    l["PLACA"] = "ABC-1234";   // a plate without its state
    l["MINICIPO_GERADOR_IBGE"] = "35,09502";
    const auto b = gera_nfe_compra({l}, entrada());
    ASSERT_TRUE(b);
    EXPECT_EQ(registro(*b, QStringLiteral("X")), QStringLiteral("X|0|"));
    EXPECT_EQ(registro(*b, QStringLiteral("X11")), QStringLiteral("X11|0.00|0.00|0.00|0.00| |3509502|"));
    for (const char* tag : {"X03", "X04", "X05", "X18", "X26"})
        EXPECT_TRUE(registro(*b, QString::fromLatin1(tag)).isEmpty()) << tag;
    EXPECT_EQ(registro(*b, QStringLiteral("Z")), QStringLiteral("Z| | |"));
}

TEST(NfeCompra, LimitesDosCamposDeTextoEDosValores) {
    LinhaNfeCompra l = produto("P", "N02", 10, 0);
    l["ENDERECO"] = QString(70, QLatin1Char('R'));
    l["ESPECIE"] = QString(70, QLatin1Char('c'));
    l["QUANTIDADE"] = 1.0;
    l["ADICIONAIS_CONTIBUINTE"] = QString(4000, QLatin1Char('x'));
    l["CLASS_TRIBUTARIA"] = "8481809";    // 7 digits: no NCM
    l["BASECALCULO_ITEM"] = 1e15;
    l["UNIDADE"] = QVariant();
    EntradaNfeCompra e = entrada();
    e.transportadora = transportadora("");
    e.transportadora->nome = QString(70, QLatin1Char('T'));
    e.transportadora->cnpj.clear();
    const auto b = gera_nfe_compra({l}, e);
    ASSERT_TRUE(b);
    EXPECT_EQ(registro(*b, QStringLiteral("E05")).section(QLatin1Char('|'), 1, 1), QString(60, QLatin1Char('R')));
    EXPECT_EQ(registro(*b, QStringLiteral("X26")).section(QLatin1Char('|'), 2, 2), QString(55, QLatin1Char('C')));
    EXPECT_EQ(registro(*b, QStringLiteral("X03")).section(QLatin1Char('|'), 1, 1), QString(70 - 10, QLatin1Char('T')));
    EXPECT_EQ(registro(*b, QStringLiteral("X04")), QStringLiteral("X04| |"));
    const QString z = registro(*b, QStringLiteral("Z"));
    EXPECT_TRUE(z.startsWith(QStringLiteral("Z| | [DUPLICATA(S) A = 15/01/2027  500.00 ] [B = 15/02/2027  500.50 ]x")));
    EXPECT_EQ(z.section(QLatin1Char('|'), 2, 2).size(), 3500);
    const QString i = registro(*b, QStringLiteral("I"));
    EXPECT_EQ(i.section(QLatin1Char('|'), 4, 4), QStringLiteral(" "));
    EXPECT_EQ(i.section(QLatin1Char('|'), 8, 8), QStringLiteral("Serv"));
    // The amount is cut to 15 characters; the total grows by the whole value.
    EXPECT_EQ(registro(*b, QStringLiteral("N02")).section(QLatin1Char('|'), 4, 4), QStringLiteral("100000000000000"));
    EXPECT_EQ(registro(*b, QStringLiteral("W02")).section(QLatin1Char('|'), 1, 1), QStringLiteral("100000000000000"));
}

TEST(NfeCompra, SemLinhaComDescricaoOuCodigoNaoHaArquivo) {
    EXPECT_FALSE(gera_nfe_compra({}, entrada()));
    EXPECT_FALSE(gera_nfe_compra({cabecalho()}, entrada()));
    LinhaNfeCompra l = produto("P", "N02", 10, 0);
    l.remove(QStringLiteral("FRETE"));
    EXPECT_THROW(gera_nfe_compra({l}, entrada()), std::runtime_error);
}

TEST(NfeCompra, VerificacaoDosDadosObrigatorios) {
    const QString emitente = QStringLiteral("Os dados do emitente deve ser informado em preferências.");
    const struct {
        const char* coluna;
        QVariant valor;
        QString mensagem;
    } casos[] = {
        {"CODIGO_UF", QVariant(), QStringLiteral("O código UF deve ser informado.")},
        {"NATUREZA", "", QStringLiteral("A Natureza deve ser informada.")},
        {"DATAEMISSAO", "31/02/2027", QStringLiteral("A data da emissão deve ser informada.")},
        {"CNPJ_EMITENTE", " ", emitente},
        {"LOGRADOURO_EMITENTE", QVariant(), emitente},
        {"NUMERO_EMITENTE", "  ", emitente},
        {"BAIRRO_EMITENTE", "", emitente},
        {"MINICIPO_GERADOR_IBGE", " ", emitente},
        {"UF_EMITENTE", QVariant(), emitente},
        {"RAZAO_EMITENTE", " ", emitente},
        {"IE_EMITENTE", "", emitente},
        {"ENDERECO", "", QStringLiteral("O endereço deve ser informado.")},
        {"NUMERO_ENDERECO", QVariant(), QStringLiteral("O número deve ser informado.")},
        {"CODIGO_MUNICIPIO_DESTINATARIO", "", QStringLiteral("O código do município deve ser informado.")},
        {"ESTADO", "", QStringLiteral("O estado deve ser informado.")},
    };
    for (const auto& k : casos) {
        LinhaNfeCompra l = produto("P", "N02", 10, 0);
        l[QString::fromLatin1(k.coluna)] = k.valor;
        EXPECT_EQ(verificar_consistencia({l}), std::optional<QString>(k.mensagem)) << k.coluna;
    }
    // Only exactly empty fails the recipient's columns; the first failing test speaks.
    LinhaNfeCompra l = produto("P", "N02", 10, 0);
    l["ENDERECO"] = " ";
    EXPECT_EQ(verificar_consistencia({l}), std::nullopt);
    l["ESTADO"] = "";
    l["CODIGO_UF"] = "";
    EXPECT_EQ(verificar_consistencia({l}), std::optional<QString>(QStringLiteral("O código UF deve ser informado.")));
    // A row with only a product description is not seen by the check.
    l["CODIGO"] = QVariant();
    EXPECT_EQ(verificar_consistencia({l}), std::nullopt);
}

TEST(NfeCompra, NumeroDaNota) {
    EXPECT_EQ(notanumero_c(QStringLiteral(" 12.345-6 ")), QStringLiteral("123456"));
    EXPECT_EQ(notanumero_c(QStringLiteral("1_2;3:4")), QStringLiteral("1234"));
    EXPECT_TRUE(nota_numero_valido(QStringLiteral("12.345-6")));
    for (const char* t : {"12/3", "", " ", "12a", "-"}) EXPECT_FALSE(nota_numero_valido(QString::fromLatin1(t))) << t;
}

// The command's transaction: the builder's writes, the check and the file.
class NfeCompraArquivo : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        QStringList cols;
        for (const char* c : kColunas) cols << QString::fromLatin1(c);
        c().execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabela_nota_compra(QStringLiteral("SUPERVISOR")));
        c().execute(QStringLiteral("CREATE TABLE ") + tabela_nota_compra(QStringLiteral("SUPERVISOR")) +
                    QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(")"));
        QDir(dataPath(QString())).mkdir(QStringLiteral("NFe_gerada"));
        pasta = dataPath(QStringLiteral("NFe_gerada"));
    }
    db::Connection& c() { return g().conexao; }
    // A builder that writes a payable and one row of `linha`.
    std::function<ResultadoNotaCompra(db::Connection&)> construtor(const LinhaNfeCompra& linha,
                                                                   notas::ParadaDadosNota parada = {}) {
        return [this, linha, parada](db::Connection& cx) {
            ResultadoNotaCompra r;
            r.parada = parada;
            if (parada != notas::ParadaDadosNota::Nenhuma) return r;
            cx.execute(QStringLiteral("INSERT INTO pagar (NDoc, Valor) VALUES ('123456- A', 10)"));
            QStringList cols, marcas;
            db::Params p;
            for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
                cols << it.key();
                marcas << QStringLiteral("?");
                p << it.value();
            }
            cx.execute(QStringLiteral("INSERT INTO ") + tabela_nota_compra(QStringLiteral("SUPERVISOR")) +
                           QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                       p);
            r.fone_emitente = QStringLiteral("(19) 3232-1000");
            return r;
        };
    }
    int contas() { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM pagar")).toInt(); }
    QString arquivo() const { return pasta + QStringLiteral("/NFE123456.TXT"); }
    QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void antigo() {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    QString pasta;
};

TEST_F(NfeCompraArquivo, GeradoSubstituiOAnteriorEGuardaTudo) {
    antigo();
    c().execute(QStringLiteral("INSERT INTO transp (CODIGOTRANSPORTADORS, CPF) VALUES ('CARGAS NORTE', '123.456.789-09')"));
    const ResultadoNfeCompra r =
        gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), construtor(produto("P", "N02", 10, 0)), entrada(),
                                QStringLiteral("cargas norte"), pasta);
    EXPECT_EQ(r.situacao, SituacaoNfeCompra::Gerada);
    EXPECT_EQ(r.arquivo, arquivo());
    const QByteArray b = le(arquivo());
    EXPECT_TRUE(b.startsWith("A|1.04|NFe|\r\nB|35|"));
    EXPECT_EQ(registro(b, QStringLiteral("X05")), QStringLiteral("X05|12345678909|"));
    EXPECT_EQ(registro(b, QStringLiteral("C05")).section(QLatin1Char('|'), 11, 11), QStringLiteral("1932321000"));
    EXPECT_EQ(contas(), 1);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(NfeCompraArquivo, RecusaParadaOuFalhaNaoGuardamNadaNemMexemNoArquivo) {
    antigo();
    LinhaNfeCompra sem_uf = produto("P", "N02", 10, 0);
    sem_uf["CODIGO_UF"] = QVariant();
    const ResultadoNfeCompra recusa = gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), construtor(sem_uf),
                                                              entrada(), QString(), pasta);
    EXPECT_EQ(recusa.situacao, SituacaoNfeCompra::Recusada);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("O código UF deve ser informado."));
    const ResultadoNfeCompra parada =
        gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"),
                                construtor(produto("P", "N02", 10, 0), notas::ParadaDadosNota::SemCliente), entrada(),
                                QString(), pasta);
    EXPECT_EQ(parada.situacao, SituacaoNfeCompra::Parada);
    EXPECT_EQ(parada.parada, notas::ParadaDadosNota::SemCliente);
    // The folder missing: the file's failure, nothing kept.
    EXPECT_THROW(gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), construtor(produto("P", "N02", 10, 0)),
                                         entrada(), QString(), dataPath(QStringLiteral("nenhuma"))),
                 ErroArquivoNfeCompra);
    EXPECT_FALSE(QDir(dataPath(QStringLiteral("nenhuma"))).exists());
    // A builder's own failure reaches the caller as it is.
    const auto falha = [](db::Connection& cx) -> ResultadoNotaCompra {
        cx.execute(QStringLiteral("INSERT INTO pagar (NDoc) VALUES ('x')"));
        throw std::invalid_argument("O campo Frete deve ser numérico.");
    };
    EXPECT_THROW(gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), falha, entrada(), QString(), pasta),
                 std::invalid_argument);
    // The commit itself refused (a deferred constraint the build broke): the
    // older file comes back as it was.
    c().execute(QStringLiteral("CREATE TABLE nfe_pai (id INTEGER PRIMARY KEY)"));
    c().execute(QStringLiteral(
        "CREATE TABLE nfe_filho (pai INTEGER REFERENCES nfe_pai(id) DEFERRABLE INITIALLY DEFERRED)"));
    const auto constroi = construtor(produto("P", "N02", 10, 0));
    const auto recusa_commit = [&constroi](db::Connection& cx) {
        const ResultadoNotaCompra r = constroi(cx);
        cx.execute(QStringLiteral("INSERT INTO nfe_filho (pai) VALUES (99)"));
        return r;
    };
    EXPECT_THROW(gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), recusa_commit, entrada(), QString(), pasta),
                 db::Error);
    EXPECT_EQ(contas(), 0);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela_nota_compra(QStringLiteral("SUPERVISOR")))
                  .toInt(),
              0);
    EXPECT_EQ(le(arquivo()), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
