// The sale invoice's NF-e text file: golden files of small work tables (a
// product invoice through every ICMS record and the IPI forms, a service
// invoice of a person), the check order, the payment indicator and code
// defaults, and the NF-e command's transaction (file, counter, failures).
//
// Golden files are UTF-8 with LF here; the file itself is Windows-1252 with
// CR LF. ORV_GRAVA_GOLDEN=1 rewrites them from the writer's output.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "notas/regras/numero_nota.h"
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "platform/texto/arquivotexto.h"
#include "sales/regras/nfe_venda.h"
#include "support/valida_nfe.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using namespace orv::notas;

namespace {

using ColunasNfe = QList<QPair<QString, QVariant>>;

class NfeVenda : public test::PedidoTest {
protected:
    void SetUp() override {
        PedidoTest::SetUp();
        larguras = larguras_tabela_nota(c(), QString::fromLatin1(kTabelaNotaNfe));
    }

    // The invoice's columns as the data build writes them on every row.
    static ColunasNfe cabecalho() {
        return {{"CODIGO_UF", "35"},
                {"NATUREZA", "Venda de produção"},
                {"DATAEMISSAO", QDate(2011, 3, 10)},
                {"MINICIPO_GERADOR_IBGE", "3550308"},
                {"FORMA_EMISSAO", "1"},
                {"AMBIENTE", "2"},
                {"FINALIDADE", "1"},
                {"RAZAO_EMITENTE", "Indústria Orvalha Ltda"},
                {"FANTASIA_EMITENTE", "Orvalha"},
                {"IE_EMITENTE", "110.042.490.114"},
                {"CNPJ_EMITENTE", "11.222.333/0001-81"},
                {"LOGRADOURO_EMITENTE", "Rua das Acácias"},
                {"NUMERO_EMITENTE", "100"},
                {"COMPLEMENTO_EMITENTE", "Galpão 2"},
                {"BAIRRO_EMITENTE", "Jardim São Paulo"},
                {"MUNICIPIO_EMITENTE", "São Paulo"},
                {"UF_EMITENTE", "SP"},
                {"CEP_EMITENTE", "01234-567"},
                {"RAZAO", "Comércio Ação Ltda"},
                {"TIPO_PESSOA", "J"},
                {"IE", "123.456.789.110"},
                {"INSCRICAO_SUFRAMA", ""},
                {"CNPJ", "12.345.678/0001-95"},
                {"ENDERECO", "Av. Brasil"},
                {"NUMERO_ENDERECO", "1500"},
                {"BAIRRO", "Centro"},
                {"CODIGO_MUNICIPIO_DESTINATARIO", "3304557"},
                {"CIDADE", "Rio de Janeiro"},
                {"estado", "RJ"},
                {"CEP", "20.000-000"},
                {"TELEFONE1", "(21) 3333-4444"},
                {"FRETE", 10},
                {"SEGURO", 0},
                {"OUTRAS_DESPESAS", 0},
                {"TOTALNOTA", 1518.5},
                {"TIPOFRETE", "2"},
                {"FRETE_ALIQUOTA", 12},
                {"FRETE_VALORICMS", 1.2},
                {"PLACA", "abc-1234"},
                {"UFPLACA", "sp"},
                {"QUANTIDADE", 2},
                {"ADICIONAIS_FISCO", "Fisco, conferido"},
                {"ADICIONAIS_CONTIBUINTE", "Pedido 77, obrigado"},
                {"DATAA", QDate(2011, 3, 15)},
                {"VALORA", 1234.5},
                {"DATAC", QDate(2011, 5, 15)},
                {"VALORC", 10},
                {"PIS", 1.65},
                {"COFINS", 7.6},
                {"ORIGEMMERCADORIA", 0},
                {"ITEM_IPI", 0}};
    }
    void insere(const ColunasNfe& cab, const ColunasNfe& item) {
        insere_linha_nota(c(), QString::fromLatin1(kTabelaNotaNfe), cab + item, larguras);
    }
    JanelaNfe janela() const {
        JanelaNfe j;
        j.numero_nota = "1500";
        j.fone_emitente = "(11) 5555-1234";
        j.email_destinatario = "compras@cliente.com.br";
        j.data_a = "15/03/2011";
        j.data_b = "__/__/____";
        j.data_saida = "__/__/____";
        j.data_hoje = QDate(2011, 3, 10);
        j.aliquota_credito = "2,50";
        j.transportadora = "TR";
        j.especie = " caixa ";
        j.marca = "";
        j.peso_liquido = "1,5";
        j.peso_bruto = "2";
        j.email_copia = "nfe@orvalha.com.br";
        return j;
    }
    QByteArray gera(const JanelaNfe& j) {
        return gerar_arquivo(le_linhas_nfe(c()), le_transportadora_nfe(c(), j.transportadora), j);
    }
    // The line of the file that starts with `tag|`.
    static QString linha_de(const QByteArray& arquivo, const QString& tag) {
        for (const QString& l : texto::deWindows1252(arquivo).split(QStringLiteral("\r\n")))
            if (l.startsWith(tag + QLatin1Char('|'))) return l;
        return {};
    }

    void confere_golden(const QByteArray& arquivo, const char* nome) {
        const QString caminho =
            test::sourceDir() + QStringLiteral("/tests/sales/regras/dados/") + QString::fromLatin1(nome);
        QString texto = texto::deWindows1252(arquivo);
        if (qEnvironmentVariableIsSet("ORV_GRAVA_GOLDEN")) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8());
        }
        const QString esperado = test::readText(caminho).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        ASSERT_FALSE(esperado.isEmpty()) << caminho.toStdString();
        // Byte for byte: Windows-1252 and CR LF after every line, the last included.
        EXPECT_EQ(arquivo, texto::paraWindows1252(esperado));
        const QStringList a = texto.split(QStringLiteral("\r\n")), b = esperado.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                ADD_FAILURE() << "line " << i + 1 << "\n  got:      " << a[i].toStdString()
                              << "\n  expected: " << b[i].toStdString();
                break;
            }
    }

    // The file through the outside reference and the totals rules.
    void confere_referencia(const QByteArray& arquivo, const char* nome) {
        const QStringList totais = test::confere_totais_nfe(arquivo);
        EXPECT_TRUE(totais.isEmpty()) << nome << "\n" << totais.join('\n').toStdString();
        if (test::caminho_valida_nfe().isEmpty()) return;
        const QString caminho = dataPath(QString::fromLatin1(nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(arquivo);
        f.close();
        const test::ResultadoValidaNfe r = test::valida_nfe({caminho});
        ASSERT_TRUE(r.rodou) << r.saida.toStdString();
        EXPECT_TRUE(r.achados.value(caminho).isEmpty()) << nome << "\n" << r.saida.toStdString();
    }

    QHash<QString, int> larguras;
};

// A product invoice: every ICMS record, both IPI forms, PIS and COFINS
// taxed, a carrier with a CNPJ, plate, volumes, installments A and C in Z
// and the e-mail line with the extra recipient.
TEST_F(NfeVenda, ArquivoDeProdutos) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ArquivoDeProdutos");
    c().execute(
        "INSERT INTO transp (CODIGOTRANSPORTADORS, IE, END_TRANSP, ESTADO_TRANSP, CIDADE_TRANSP, CNPJ) "
        "VALUES ('TR', '110.042.490-114', 'Rua do Porto, 5', 'SP', 'Santos', '98.765.432/0001-10')");
    const ColunasNfe cab = cabecalho();
    const auto item = [](const char* codigo, const char* tag, ColunasNfe extra) {
        ColunasNfe r{{"TIPO_PROD", "P"},
                     {"CODIGO", codigo},
                     {"DESCRICAO", QStringLiteral("Peça ") + codigo},
                     {"CLASS_FISCAL", "7318.15.00"},
                     {"CFOP", "5.102"},
                     {"UNIDADE", "UN"},
                     {"QTDE", 2},
                     {"VALOR", 10},
                     {"PRECO", 5},
                     {"TIPOTRINUTACAO", tag},
                     {"TIPOISENCAOICMS", ""}};
        return r + extra;
    };
    // Two N02 items of base 10.006 add 10.01 twice to the ICMS base total.
    insere(cab, item("P1", "n02", {{"BASECALCULO_ITEM", 10.006}, {"ALIQUOTA_ICMS", 18}, {"ICMS_VALOR", 1.8}}));
    insere(cab, item("P2", "", {{"BASECALCULO_ITEM", 10.006}, {"ALIQUOTA_ICMS", 7}, {"ICMS_VALOR", 0.705}}));
    insere(cab, item("P3", "N03",
                     {{"BASECALCULO_ITEM", 100},
                      {"ALIQUOTA_ICMS", 18},
                      {"ICMS_VALOR", 18},
                      {"ALIQUOTA_SUBSTITUICAO_ITEM", 40},
                      {"BASE_SUBSTITUICAP_ITEM", 140},
                      {"ALIQUOTA_ICMS_SUBSTITUICAO_ITEM", 18},
                      {"VALOR_ICMS_SUBSTITUICAO_ITEM", 7.2}}));
    insere(
        cab,
        item("P4", "n04",
             {{"ALIQUOTAREDUCAO_BC", 100}, {"BASECALCULO_ITEM", 1234.5}, {"ALIQUOTA_ICMS", 18}, {"ICMS_VALOR", 18}}));
    insere(cab, item("P5", "N06", {{"ORIGEMMERCADORIA", 12}}));
    insere(cab, item("P6", "N08", {{"BASE_SUBSTITUICAP_ITEM", 50}, {"VALOR_ICMS_SUBSTITUICAO_ITEM", 9}}));
    insere(cab, item("P7", "N10", {}));
    insere(cab, item("P8", "n10c", {{"VALOR", 200}}));
    insere(cab, item("P9", "N10d", {{"TIPOISENCAOICMS", "300"}}));
    insere(cab, item("P10", "N10g", {{"BASE_SUBSTITUICAP_ITEM", 30}, {"VALOR_ICMS_SUBSTITUICAO_ITEM", 3}}));
    // IPI: taxed form (kind 7 between blanks), then the untaxed form.
    insere(cab, item("P11", "N10d", {{"ITEM_IPI", 5}, {"TIPOIPI", " 7 "}, {"ALIQUOTA_IPI", 10}, {"VALOR", 200}}));
    insere(cab, item("P12", "N10d", {{"ITEM_IPI", 0.5}, {"TIPOIPI", ""}, {"TIPO_SITUACAO_IPI", ""}}));
    // No quantity: the unit value is the price; no unit; a long CFOP.
    insere(cab, item("", "N10d",
                     {{"QTDE", 0},
                      {"PRECO", 7.5},
                      {"UNIDADE", ""},
                      {"CLASS_FISCAL", "1234.56.78"},
                      {"CODIGO", "ÇÓD-1"},
                      {"CFOP", "5.102.9"}}));
    // A row without code or service description is no item.
    insere(cab, {{"TIPO_PROD", "P6"}, {"CODIGO", ""}});

    const QByteArray arquivo = gera(janela());
    confere_golden(arquivo, "nfe_produtos.txt");
    confere_referencia(arquivo, "nfe_produtos.txt");
    EXPECT_TRUE(arquivo.endsWith("\r\n"));
    EXPECT_TRUE(arquivo.contains("Ind\xfastria"));  // the issuer keeps its accents, in Windows-1252

    // Without an extra recipient the ";" is left out; a long number is cut in B.
    JanelaNfe j = janela();
    j.email_copia.clear();
    j.numero_nota = "1234567890";
    const QByteArray sem_copia = gera(j);
    EXPECT_TRUE(sem_copia.endsWith("\r\n@|compras@cliente.com.br|compras@cliente.com.br|||\r\n"));
    EXPECT_EQ(linha_de(sem_copia, "B").split('|').value(7), "123456789");
}

// A service invoice of a person: SUFRAMA of blanks only (PIS and COFINS not
// taxed), ISSQN, the product code made of the CFOP, a carrier with a CPF,
// no plate, no volumes, no installments and no e-mail address.
TEST_F(NfeVenda, ArquivoDeServicosDePessoa) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ArquivoDeServicosDePessoa");
    c().execute(
        "INSERT INTO transp (CODIGOTRANSPORTADORS, CPF, CNPJ) "
        "VALUES ('TRP', ' 123.456.789-09 ', '98.765.432/0001-10')");
    ColunasNfe cab = cabecalho();
    const ColunasNfe mudam{{"TIPO_PESSOA", "f"},
                           {"CNPJ", "123.456.789-09"},
                           {"INSCRICAO_SUFRAMA", "   "},
                           {"MINICIPO_GERADOR_IBGE", "12.345-67"},
                           {"FORMA_EMISSAO", "2"},
                           {"AMBIENTE", QVariant()},
                           {"FINALIDADE", "4"},
                           {"TIPOFRETE", "1"},
                           {"PLACA", "ABC1234"},
                           {"UFPLACA", ""},
                           {"QUANTIDADE", 0},
                           {"DATAA", QVariant()},
                           {"DATAC", QVariant()},
                           {"ADICIONAIS_CONTIBUINTE", ""},
                           {"TELEFONE1", "2133334444"}};
    cab += mudam;
    // Each service stands for its own value, not for the services' total.
    const ColunasNfe servico{{"TIPO_PROD", " s "},   {"CODIGO", ""},      {"DESCRICAO", ""},         {"CFOP", "5.933"},
                             {"TOTALSERVICO", 1250}, {"ALIQUOTA_ISS", 5}, {"TIPOTRINUTACAO", "N10d"}};
    insere(cab, servico + ColunasNfe{{"DESCRICAO_SERV", "Instalação elétrica"}, {"LCSERVICO", "14.01"},
                                     {"VALOR", 1000}});
    insere(cab, servico + ColunasNfe{{"DESCRICAO_SERV", "Manutenção"}, {"LCSERVICO", "01.07"}, {"ALIQUOTA_ISS", 2.5},
                                     {"VALOR", 250}});

    JanelaNfe j = janela();
    j.transportadora = "TRP";
    j.email_destinatario = "   ";
    j.data_a = "__/__/____";
    j.data_saida = "11/03/2011";
    const QByteArray arquivo = gera(j);
    confere_golden(arquivo, "nfe_servicos.txt");
    confere_referencia(arquivo, "nfe_servicos.txt");
}

// Text written with combining accents (a base letter followed by U+0301,
// U+0303 or U+0327, as some keyboards and pasted text give it) is the
// accented letter: the customer's and the item's texts lose the accent, the
// issuer's keeps it in Windows-1252, and no "?" stands where an accent was.
TEST_F(NfeVenda, AcentosCombinadosSaoALetraAcentuada) {
    ColunasNfe cab = cabecalho();
    cab += ColunasNfe{{"RAZAO", QStringLiteral(u"Cafe\u0301 Sa\u0303o Joa\u0303o Ltda")},
                      {"RAZAO_EMITENTE", QStringLiteral(u"Indu\u0301stria Orvalha Ltda")}};
    insere(cab, {{"TIPO_PROD", "P"},
                 {"CODIGO", "P1"},
                 {"DESCRICAO", QStringLiteral(u"Pec\u0327a de ac\u0327o q\u0301")},
                 {"CLASS_FISCAL", "7318.15.00"},
                 {"CFOP", "5.102"},
                 {"UNIDADE", "UN"},
                 {"QTDE", 2},
                 {"VALOR", 10},
                 {"PRECO", 5},
                 {"TIPOTRINUTACAO", "N10d"}});
    const QByteArray arquivo = gera(janela());
    EXPECT_FALSE(arquivo.contains('?')) << arquivo.constData();
    EXPECT_EQ(linha_de(arquivo, "E").split('|').value(1), QStringLiteral("Cafe Sao Joao Ltda"));
    EXPECT_TRUE(linha_de(arquivo, "I").contains(QStringLiteral("|Peca de aco q|"))) << linha_de(arquivo, "I").toStdString();
    EXPECT_TRUE(arquivo.contains("Ind\xfastria"));
    confere_referencia(arquivo, "nfe_acentos.txt");
}

TEST_F(NfeVenda, IndicadorDePagamentoECodigosComPadrao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: IndicadorDePagamentoECodigosComPadrao");
    insere(cabecalho(), {{"TIPO_PROD", "P"}, {"CODIGO", "P1"}});
    struct Caso {
        const char *a, *b, *esperado;
    };
    const Caso casos[] = {{"__/__/____", "__/__/____", "2"}, {"10/03/2011", "__/__/____", "0"},
                          {"09/03/2011", "", "0"},           {"11/03/2011", "__/__/____", "1"},
                          {"01/01/2011", "02/01/2011", "1"}, {"31/02/2011", "10/04/2011", "2"}};
    for (const Caso& k : casos) {
        JanelaNfe j = janela();
        j.data_a = k.a;
        j.data_b = k.b;
        EXPECT_EQ(linha_de(gera(j), "B").split('|').value(4), k.esperado) << k.a << " " << k.b;
    }

    // Form of issue (field 14), environment (16) and purpose (17).
    struct Codigo {
        const char* coluna;
        QVariant valor;
        int campo;
        const char* esperado;
    };
    const Codigo codigos[] = {{"FORMA_EMISSAO", "2", 14, "2"}, {"FORMA_EMISSAO", QVariant(), 14, "1"},
                              {"FORMA_EMISSAO", "3", 14, "1"}, {"FORMA_EMISSAO", " 2", 14, "1"},
                              {"AMBIENTE", "1", 16, "1"},      {"AMBIENTE", QVariant(), 16, "2"},
                              {"AMBIENTE", "3", 16, "2"},      {"FINALIDADE", "3", 17, "3"},
                              {"FINALIDADE", "4", 17, "1"},    {"FINALIDADE", QVariant(), 17, "1"}};
    for (const Codigo& k : codigos) {
        c().execute(QStringLiteral("UPDATE supervisor_nota SET %1 = ?").arg(QString::fromLatin1(k.coluna)), {k.valor});
        EXPECT_EQ(linha_de(gera(janela()), "B").split('|').value(k.campo), k.esperado) << k.coluna;
        c().execute("UPDATE supervisor_nota SET FORMA_EMISSAO = '1', AMBIENTE = '2', FINALIDADE = '1'");
    }
}

TEST_F(NfeVenda, ConferenciaNaOrdemDaTabela) {
    insere(cabecalho(), {{"TIPO_PROD", "P"}, {"CODIGO", "P1"}});
    const LinhaNfe completa = le_linhas_nfe(c()).value(0);
    EXPECT_EQ(verificar_consistencia(completa), std::nullopt);
    const QString emitente = QStringLiteral("Os dados do emitente deve ser informado em preferências.");
    struct Caso {
        std::initializer_list<std::pair<ColunaNfe, QVariant>> muda;
        std::optional<QString> mensagem;
    };
    const Caso casos[] = {
        {{{ColunaNfe::CODIGO_UF, ""}}, QStringLiteral("O código UF deve ser informado.")},
        {{{ColunaNfe::CODIGO_UF, " "}}, std::nullopt},  // not trimmed: blanks pass
        {{{ColunaNfe::NATUREZA, QVariant()}, {ColunaNfe::ESTADO, ""}},
         QStringLiteral("A Natureza deve ser informada.")},
        {{{ColunaNfe::DATAEMISSAO, "31/02/2011"}}, QStringLiteral("A data da emissão deve ser informada.")},
        {{{ColunaNfe::DATAEMISSAO, ""}}, QStringLiteral("A data da emissão deve ser informada.")},
        {{{ColunaNfe::CNPJ_EMITENTE, "   "}}, emitente},
        {{{ColunaNfe::IE_EMITENTE, QVariant()}}, emitente},
        {{{ColunaNfe::MINICIPO_GERADOR_IBGE, " "}, {ColunaNfe::ENDERECO, ""}}, emitente},
        {{{ColunaNfe::ENDERECO, "  "}}, std::nullopt},
        {{{ColunaNfe::ENDERECO, ""}}, QStringLiteral("O endereço deve ser informado.")},
        {{{ColunaNfe::NUMERO_ENDERECO, ""}, {ColunaNfe::ESTADO, ""}}, QStringLiteral("O número deve ser informado.")},
        {{{ColunaNfe::CODIGO_MUNICIPIO_DESTINATARIO, QVariant()}},
         QStringLiteral("O código do município deve ser informado.")},
        {{{ColunaNfe::ESTADO, ""}}, QStringLiteral("O estado deve ser informado.")},
    };
    for (const Caso& k : casos) {
        LinhaNfe l = completa;
        for (const auto& [col, v] : k.muda) l[col] = v;
        EXPECT_EQ(verificar_consistencia(l), k.mensagem) << (k.mensagem ? k.mensagem->toStdString() : "none");
    }
}

// What the layout cannot take is refused before anything is written, the
// message naming whose it is.
TEST_F(NfeVenda, RecusasDoLeiaute) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RecusasDoLeiaute");
    insere(cabecalho(), {{"TIPO_PROD", "P"}, {"PRODUTO", "P1"}, {"CODIGO", "P1"}, {"DESCRICAO", "Peça"},
                         {"CLASS_FISCAL", "7318.15.00"}, {"CFOP", "5.102"}, {"QTDE", 1}, {"VALOR", 10}});
    insere(cabecalho(), {{"TIPO_PROD", "S"}, {"DESCRICAO_SERV", "Instalação"}, {"CFOP", "5.102"}, {"VALOR", 10},
                         {"LCSERVICO", "14.01"}});
    const QList<LinhaNfe> boas = le_linhas_nfe(c());
    c().execute("INSERT INTO transp (CODIGOTRANSPORTADORS, CPF, CNPJ) VALUES ('TC', '', '98.765.432/0001-10')");
    const std::optional<TransportadoraNfe> transp = le_transportadora_nfe(c(), "TC");
    ASSERT_TRUE(transp);
    EXPECT_EQ(verifica_dados_nfe_venda(boas, transp, {}), std::nullopt);
    struct Caso {
        int linha;
        ColunaNfe coluna;
        QVariant valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {0, ColunaNfe::CNPJ_EMITENTE, "11.222.333/0001-8X", "O CNPJ do emitente deve ter 14 dígitos: verifique em preferências."},
        // A CNPJ of the alphanumeric kind is a valid number the 2.00 file cannot carry.
        {0, ColunaNfe::CNPJ, "AB.345.678/0001-95",
         "O CNPJ do destinatário Comércio Ação Ltda tem letras (AB345678000195): o arquivo da NF-e do leiaute 2.00 só "
         "leva CNPJ de 14 dígitos e não pode levar um CNPJ com letras."},
        {0, ColunaNfe::CNPJ, "12.345.678/0001-9", "O CNPJ do destinatário Comércio Ação Ltda deve ter 14 dígitos."},
        {0, ColunaNfe::CNPJ, "", "O CNPJ do destinatário Comércio Ação Ltda deve ter 14 dígitos."},
        {0, ColunaNfe::TIPO_PESSOA, "F", "O CPF do destinatário Comércio Ação Ltda deve ter 11 dígitos."},
        {0, ColunaNfe::CFOP, "", "O CFOP do item 1 (produto P1) deve ter 4 dígitos: verifique a natureza da operação."},
        {0, ColunaNfe::UF_EMITENTE, "XX", "O município (código de 7 dígitos) e a UF do emitente devem ser informados "
                                          "em preferências."},
        {0, ColunaNfe::CODIGO_MUNICIPIO_DESTINATARIO, "330455",
         "O município (código de 7 dígitos) e a UF do destinatário Comércio Ação Ltda devem ser informados."},
        {0, ColunaNfe::CLASS_FISCAL, "1234.56",
         "A classificação fiscal (NCM) de 8 dígitos do item 1 (produto P1) deve ser informada."},
        // Cut to eight it would be another classification.
        {0, ColunaNfe::CLASS_FISCAL, "8471.30.129",
         "A classificação fiscal (NCM) do item 1 (produto P1) deve ter 8 dígitos: 8471.30.129 tem mais de 8."},
        {0, ColunaNfe::VALOR, -1, "A quantidade, o preço e o valor do item 1 (produto P1) não podem ser negativos."},
        {1, ColunaNfe::LCSERVICO, QVariant(), "O item da lista de serviços do item 2 deve ser informado."},
        // What the layout makes mandatory and the data check leaves to it:
        // texts left blank once cleaned, the issuer's postal code and city.
        {0, ColunaNfe::RAZAO, " | ", "O nome do destinatário deve ser informado."},
        {0, ColunaNfe::BAIRRO, " ", "O bairro do destinatário Comércio Ação Ltda deve ser informado."},
        {0, ColunaNfe::CIDADE, QVariant(), "A cidade do destinatário Comércio Ação Ltda deve ser informada."},
        {0, ColunaNfe::CEP_EMITENTE, "1234-567", "O CEP (8 dígitos) do emitente deve ser informado em preferências."},
        {0, ColunaNfe::MUNICIPIO_EMITENTE, "", "A cidade do emitente deve ser informada em preferências."},
        {0, ColunaNfe::DESCRICAO, "  ", "A descrição do item 1 (produto P1) deve ser informada."},
        {0, ColunaNfe::QTDE, 0, "A quantidade do item 1 (produto P1) deve ser maior que zero: o item tem o valor 10,00."},
    };
    for (const Caso& k : casos) {
        QList<LinhaNfe> l = boas;
        l[k.linha][k.coluna] = k.valor;
        EXPECT_EQ(verifica_dados_nfe_venda(l, transp, {}), QString::fromUtf8(k.mensagem)) << k.mensagem;
    }
    // The carrier's documents: a CNPJ with letters, a CPF of ten digits.
    TransportadoraNfe t = *transp;
    t.cnpj = "98.765.432/0001-1O";
    EXPECT_EQ(verifica_dados_nfe_venda(boas, t, {}), "O CNPJ da transportadora TC deve ter 14 dígitos.");
    t.cpf = "123.456.789-0";
    EXPECT_EQ(verifica_dados_nfe_venda(boas, t, {}), "O CPF da transportadora TC deve ter 11 dígitos.");
    // A negative discount shared among the items: the layout takes no
    // negative vDesc, and the writer refuses it too.
    JanelaNfe j = janela();
    j.descontos = -5;
    EXPECT_EQ(verifica_dados_nfe_venda(boas, transp, j), "O desconto do item 1 (produto P1) não pode ser negativo: -2,50.");
    EXPECT_THROW(gera(j), std::invalid_argument);
    j.descontos = 5;
    EXPECT_EQ(verifica_dados_nfe_venda(boas, transp, j), std::nullopt);
}

// The situation code of TIPOISENCAOICMS goes into N06 and N10d as stored
// (blanks around it dropped, the record's default when empty); one the
// record does not take is refused naming the item, never written as
// another.
TEST_F(NfeVenda, SituacaoDoIcmsComoGuardadaOuRecusada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SituacaoDoIcmsComoGuardadaOuRecusada");
    struct Caso {
        const char* tag;
        const char* guardada;
        const char* escrita;    // nullptr: refused
        const char* mensagem;   // the refusal from the code on
    };
    const Caso casos[] = {
        {"N06", "40", "40", ""},           {"N06", "50", "50", ""},
        {"N06", "", "41", ""},             {"N06", " 50 ", "50", ""},
        {"N06", "51", nullptr, "CST) 51 do item 1 (produto P1) não é aceita na nota: use 40, 41 ou 50."},
        {"N06", "30", nullptr, "CST) 30 do item 1 (produto P1) não é aceita na nota: use 40, 41 ou 50."},
        {"N10d", "103", "103", ""},        {"N10d", "300", "300", ""},
        {"N10d", "400", "400", ""},        {"N10d", "", "102", ""},
        {"N10d", "201", nullptr, "CSOSN) 201 do item 1 (produto P1) não é aceita na nota: use 102, 103, 300 ou 400."},
        {"N10d", "900", nullptr, "CSOSN) 900 do item 1 (produto P1) não é aceita na nota: use 102, 103, 300 ou 400."},
        {"N10d", "40", nullptr, "CSOSN) 40 do item 1 (produto P1) não é aceita na nota: use 102, 103, 300 ou 400."},
    };
    c().execute("INSERT INTO transp (CODIGOTRANSPORTADORS, CNPJ) VALUES ('TR', '98.765.432/0001-10')");
    QStringList arquivos;
    for (const Caso& k : casos) {
        c().execute("DELETE FROM supervisor_nota");
        insere(cabecalho(), {{"TIPO_PROD", "P"}, {"PRODUTO", "P1"}, {"CODIGO", "P1"}, {"DESCRICAO", "Peça"},
                             {"CLASS_FISCAL", "7318.15.00"}, {"CFOP", "5.102"}, {"UNIDADE", "UN"}, {"QTDE", 1},
                             {"VALOR", 10}, {"TIPOTRINUTACAO", k.tag}, {"TIPOISENCAOICMS", k.guardada}});
        const QList<LinhaNfe> linhas = le_linhas_nfe(c());
        const std::optional<QString> recusa = verifica_dados_nfe_venda(linhas, le_transportadora_nfe(c(), "TR"), {});
        const std::string caso = std::string(k.tag) + " '" + k.guardada + "'";
        if (!k.escrita) {
            ASSERT_TRUE(recusa) << caso;
            const QString tipo = QString::fromLatin1(k.tag) == QLatin1String("N06")
                                     ? QStringLiteral("A situação tributária do ICMS (")
                                     : QStringLiteral("A situação tributária do Simples Nacional (");
            EXPECT_EQ(*recusa, tipo + QString::fromUtf8(k.mensagem)) << caso;
            EXPECT_THROW(gera(janela()), std::invalid_argument) << caso;
            continue;
        }
        EXPECT_EQ(recusa, std::nullopt) << caso;
        const QByteArray arquivo = gera(janela());
        const QString esperada = QString::fromLatin1(k.tag) == QLatin1String("N06")
                                     ? QStringLiteral("N06|0|%1|||").arg(QString::fromLatin1(k.escrita))
                                     : QStringLiteral("N10d|0|%1|").arg(QString::fromLatin1(k.escrita));
        EXPECT_EQ(linha_de(arquivo, QString::fromLatin1(k.tag)), esperada) << caso;
        const QString caminho = dataPath(QStringLiteral("NFE_%1.TXT").arg(arquivos.size() + 1));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(arquivo);
        arquivos << caminho;
    }
    if (test::caminho_valida_nfe().isEmpty()) return;
    const test::ResultadoValidaNfe r = test::valida_nfe(arquivos);
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    for (const QString& a : arquivos) EXPECT_TRUE(r.achados.value(a).isEmpty()) << a.toStdString() << "\n" << r.saida.toStdString();
}

// A record the file does not write (the taxed-with-substitution, deferred
// and other CSTs, the Simples Nacional ones with substitution or other, a
// known tag with blanks around it) is refused naming the item and the
// records the file takes, never written as a taxed N02.
TEST_F(NfeVenda, RegistroDoIcmsQueANotaNaoGeraERecusado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RegistroDoIcmsQueANotaNaoGeraERecusado");
    c().execute("INSERT INTO transp (CODIGOTRANSPORTADORS, CNPJ) VALUES ('TR', '98.765.432/0001-10')");
    const QString aceitos = QStringLiteral(
        "use N02 (CST 00), N03 (CST 10), N04 (CST 20), N06 (CST 40, 41 ou 50), N08 (CST 60), N10 (CST 90), "
        "N10c (CSOSN 101), N10d (CSOSN 102, 103, 300 ou 400) ou N10g (CSOSN 500).");
    for (const char* tag : {"N05", "N07", "n09", "N10e", "N10f", "N10h", " N03", "N02 "}) {
        c().execute("DELETE FROM supervisor_nota");
        // A Simples Nacional line first: the file must not turn its regime either.
        insere(cabecalho(), {{"TIPO_PROD", "P"}, {"PRODUTO", "P1"}, {"CODIGO", "P1"}, {"DESCRICAO", "Peça"},
                             {"CLASS_FISCAL", "7318.15.00"}, {"CFOP", "5.102"}, {"QTDE", 1}, {"VALOR", 10},
                             {"TIPOTRINUTACAO", "N10d"}});
        insere(cabecalho(), {{"TIPO_PROD", "P"}, {"PRODUTO", "P2"}, {"CODIGO", "P2"}, {"DESCRICAO", "Porca"},
                             {"CLASS_FISCAL", "7318.16.00"}, {"CFOP", "5.102"}, {"QTDE", 1}, {"VALOR", 10},
                             {"BASECALCULO_ITEM", 10}, {"ALIQUOTA_ICMS", 18}, {"ICMS_VALOR", 1.8},
                             {"TIPOTRINUTACAO", tag}});
        const std::optional<QString> recusa = verifica_dados_nfe_venda(le_linhas_nfe(c()), le_transportadora_nfe(c(), "TR"), {});
        EXPECT_EQ(recusa, QStringLiteral("O registro do ICMS \"%1\" do item 2 (produto P2) não é gerado na nota: ")
                              .arg(QString::fromLatin1(tag)) + aceitos)
            << tag;
        EXPECT_THROW(gera(janela()), std::invalid_argument) << tag;
    }
    // An empty tag is the N02 the data build means by it.
    c().execute("UPDATE supervisor_nota SET TIPOTRINUTACAO = '' WHERE CODIGO = 'P2'");
    EXPECT_EQ(verifica_dados_nfe_venda(le_linhas_nfe(c()), le_transportadora_nfe(c(), "TR"), {}), std::nullopt);
    EXPECT_EQ(linha_de(gera(janela()), "N02"), "N02|0|00|0|10.00|18.00|1.80|");
}

// ------------------------------------------------------------ the command

// An order of the customer CLI with the company's own data in the settings.
class EmiteNfe : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        c().execute(
            "UPDATE preferencia SET NOTA = 10, RAZAO = 'Orvalha', CNPJ = '11.222.333/0001-81', "
            "INSCRICAO_ESTADUAL = '110', ENDERECO = 'Rua A', NUMERO = '1', BAIRRO = 'Centro', "
            "CIDADE = 'Santos', ESTADO = 'SP', CEP = '11010-000', CODIGO_UF = '35', NUMERO_MUNICIPIO = '3548500'");
        c().execute(
            "UPDATE companhia SET Endereco = 'Rua B', NUMERO_PRINCIPAL = '2', Bairro = 'Centro', Cidade = 'Rio de Janeiro', "
            "IBGE = '3304557', "
            "Email = 'cli@exemplo.com.br', CNPJ = '12.345.678/0001-95' WHERE Codigo = 'CLI'");
        c().execute("UPDATE PRODUTOS SET CLASSFISCAL = '7318.15.00' WHERE CODIGO = 'A'");
        c().execute(
            "INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, STATUS, TIPO_PRO) "
            "VALUES ('77', 'CLI', 'A', 'Produto A', 2, 10, 20, 'PENDENTE', 'P')");
        pasta = dataPath(QStringLiteral("NFe_gerada"));
        QDir().mkpath(pasta);
    }
    EntradaNfe entrada(const QString& nota = QStringLiteral("120")) const {
        EntradaNfe e;
        DadosNotaVenda& d = e.dados.venda;
        d.pedido = "77";
        d.natureza = "VENDA";
        d.nota = nota;
        d.cfop = "5102";
        for (QString* t :
             {&d.base_calculo, &d.outras, &d.frete, &d.seguro, &d.total, &d.produtos, &d.quantidade, &d.ipi, &d.icms})
            *t = "0,00";
        d.total = "20,00";
        d.tipofrete = "1";
        d.datas = {"__/__/____", "__/__/____", "__/__/____", "__/__/____", "__/__/____", "__/__/____"};
        d.valores = {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
        e.dados.companhia = "CLI";
        e.dados.data_emissao = "10/03/2011";
        e.dados.servicos = "0,00";
        e.janela.data_hoje = QDate(2011, 3, 10);
        e.janela.email_copia = "copia@orvalha.com.br";
        e.pasta = pasta;
        return e;
    }
    qint64 nota() { return c().scalar("SELECT NOTA FROM preferencia").toLongLong(); }
    QStringList arquivos() { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }
    QString pasta;
};

TEST_F(EmiteNfe, GravaOArquivoEAvancaANotaNaMesmaTransacao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: GravaOArquivoEAvancaANotaNaMesmaTransacao");
    const ResultadoNfe r = emite_nfe(c(), entrada(" 1.500 "));
    ASSERT_EQ(r.situacao, SituacaoNfe::Gerada) << r.mensagem.toStdString();
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(r.numero, 1500);
    EXPECT_EQ(nota(), 1501);
    EXPECT_EQ(arquivos(), QStringList{"NFE1500.TXT"});  // no temporary file left behind
    QFile f(QDir(pasta).filePath("NFE1500.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    EXPECT_TRUE(dados.startsWith("NOTAFISCAL|1|\r\nA|2.00|NFe|\r\n"));
    EXPECT_TRUE(dados.contains("\r\nE|Cliente Ltda|"));
    EXPECT_TRUE(
        dados.endsWith("@|cli@exemplo.com.br;copia@orvalha.com.br|cli@exemplo.com.br;copia@orvalha.com.br|||\r\n"));
    // The invoice data of the order were built in the same run.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM notas WHERE NOTA = 1500").toInt(), 1);

    // A second issue of the same number replaces the file; NOTA keeps the larger value.
    c().execute("UPDATE preferencia SET NOTA = 3000");
    c().execute("UPDATE VENDA SET DESCRICAO = 'Trocado'");
    ASSERT_EQ(emite_nfe(c(), entrada("1500")).situacao, SituacaoNfe::Gerada);
    EXPECT_EQ(nota(), 3000);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("|Trocado|"));
    EXPECT_EQ(arquivos().size(), 1);
}

// Another order printed the number meanwhile: no file, nothing written,
// the message names the next free number.
TEST_F(EmiteNfe, NumeroTomadoPorOutroPedidoNaoGeraArquivo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NumeroTomadoPorOutroPedidoNaoGeraArquivo");
    c().execute("INSERT INTO notas (NOTA, CLIENTE, PEDIDO, TIPO_NOTA) VALUES (120, 'CLI', '78', 'VENDA')");
    c().execute("UPDATE preferencia SET NOTA = 121");
    const ResultadoNfe r = emite_nfe(c(), entrada());
    EXPECT_EQ(r.situacao, SituacaoNfe::ParadaDados);
    EXPECT_EQ(r.parada, notas::ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(r.nota_livre, 121);
    EXPECT_EQ(r.mensagem, notas::mensagem_numero_nota_usado(120, 121));
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(nota(), 121);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM notas").toInt(), 1);
    EXPECT_FALSE(c().inTransaction());
    ASSERT_EQ(emite_nfe(c(), entrada("121")).situacao, SituacaoNfe::Gerada);
    EXPECT_EQ(nota(), 122);
}

// Every road that writes no file rolls the whole run back: no counter
// change, no register, and an older file of the number stays as it was.
TEST_F(EmiteNfe, SemArquivoNadaFica) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SemArquivoNadaFica");
    QFile antigo(QDir(pasta).filePath("NFE120.TXT"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    const auto nada_mudou = [&](const char* caso) {
        EXPECT_EQ(nota(), 10) << caso;
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM notas").toInt(), 0) << caso;
        EXPECT_FALSE(c().inTransaction()) << caso;
        EXPECT_EQ(arquivos(), QStringList{"NFE120.TXT"}) << caso;
        ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
        EXPECT_EQ(antigo.readAll(), "antigo") << caso;
        antigo.close();
    };

    // Mandatory data missing: the check's message.
    EntradaNfe e = entrada();
    e.dados.venda.natureza.clear();
    ResultadoNfe r = emite_nfe(c(), e);
    EXPECT_EQ(r.situacao, SituacaoNfe::Inconsistente);
    EXPECT_EQ(r.mensagem, "A Natureza deve ser informada.");
    nada_mudou("check");

    // What the layout cannot take: the customer's CNPJ with a letter.
    c().execute("UPDATE companhia SET CNPJ = '12.345.678/0001-9S' WHERE Codigo = 'CLI'");
    r = emite_nfe(c(), entrada());
    EXPECT_EQ(r.situacao, SituacaoNfe::Inconsistente);
    EXPECT_EQ(r.mensagem, "O CNPJ do destinatário CLI (Cliente Ltda) deve ter 14 dígitos.");
    nada_mudou("layout");
    c().execute("UPDATE companhia SET CNPJ = '12.345.678/0001-95' WHERE Codigo = 'CLI'");

    // The folder is missing: the failure message, nothing created.
    e = entrada();
    e.pasta = dataPath("sem_pasta");
    r = emite_nfe(c(), e);
    EXPECT_EQ(r.situacao, SituacaoNfe::Falha);
    EXPECT_EQ(r.mensagem, mensagem_falha_nfe());
    EXPECT_FALSE(QDir(e.pasta).exists());
    nada_mudou("folder");

    // A work table left without item rows (no code, no service description).
    c().execute(
        "CREATE TRIGGER sem_itens AFTER INSERT ON supervisor_nota BEGIN "
        "UPDATE supervisor_nota SET CODIGO = '', DESCRICAO_SERV = NULL WHERE rowid = NEW.rowid; END");
    r = emite_nfe(c(), entrada());
    EXPECT_EQ(r.situacao, SituacaoNfe::Falha);
    EXPECT_EQ(r.mensagem, mensagem_falha_nfe());
    nada_mudou("no items");
    c().execute("DROP TRIGGER sem_itens");

    // The commit itself refused (a deferred constraint broken by the run):
    // the older file comes back as it was.
    c().execute("CREATE TABLE nfe_pai (id INTEGER PRIMARY KEY)");
    c().execute(
        "CREATE TABLE nfe_filho (pai INTEGER REFERENCES nfe_pai(id) DEFERRABLE INITIALLY DEFERRED)");
    c().execute(
        "CREATE TRIGGER commit_recusado AFTER INSERT ON supervisor_nota BEGIN "
        "INSERT INTO nfe_filho (pai) VALUES (99); END");
    r = emite_nfe(c(), entrada());
    EXPECT_EQ(r.situacao, SituacaoNfe::Falha);
    EXPECT_EQ(r.mensagem, mensagem_falha_nfe());
    nada_mudou("commit");
    // Without an older file, none is left behind.
    QFile::remove(antigo.fileName());
    r = emite_nfe(c(), entrada());
    EXPECT_EQ(r.situacao, SituacaoNfe::Falha);
    EXPECT_TRUE(arquivos().isEmpty());
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    c().execute("DROP TRIGGER commit_recusado");

    // An ICMS record the file does not write (the work table's row changed
    // under the build): the check's message naming the item.
    c().execute(
        "CREATE TRIGGER registro_n05 AFTER INSERT ON supervisor_nota BEGIN "
        "UPDATE supervisor_nota SET TIPOTRINUTACAO = 'N05' WHERE rowid = NEW.rowid; END");
    r = emite_nfe(c(), entrada());
    EXPECT_EQ(r.situacao, SituacaoNfe::Inconsistente);
    EXPECT_TRUE(r.mensagem.startsWith("O registro do ICMS \"N05\" do item 1 (produto A) não é gerado na nota: use N02"))
        << r.mensagem.toStdString();
    nada_mudou("ICMS record");
    c().execute("DROP TRIGGER registro_n05");

    // A negative discount typed in the window: the layout takes none; the
    // check names the first item whose share it is.
    e = entrada();
    e.janela.descontos = -5;
    r = emite_nfe(c(), e);
    EXPECT_EQ(r.situacao, SituacaoNfe::Inconsistente);
    EXPECT_TRUE(r.mensagem.startsWith("O desconto do item 1 (produto A) não pode ser negativo: -"))
        << r.mensagem.toStdString();
    nada_mudou("negative discount");

    // The builder's stop: an order without lines.
    e = entrada();
    e.dados.venda.pedido = "999";
    r = emite_nfe(c(), e);
    EXPECT_EQ(r.situacao, SituacaoNfe::ParadaDados);
    EXPECT_EQ(r.mensagem, "Não foi encontrado registros para emissão da NF.");
    nada_mudou("stop");

    // An invoice number that is no whole number once cleaned runs nothing.
    EXPECT_THROW(emite_nfe(c(), entrada("A-1")), std::invalid_argument);
    EXPECT_THROW(emite_nfe(c(), entrada(" .- ")), std::invalid_argument);
    nada_mudou("number");
}

}  // namespace
