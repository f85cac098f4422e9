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
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::purchases;
using C = orv::notas::nfe::ColunaNfe;

namespace {

// The columns a test row has. cabecalho() sets each of them to null and NfeCompraArquivo creates
// its table from the same list, so a column set on a row bound for that table must be listed here
// or the insert names a column the table lacks.
const C kColunas[] = {C::CODIGO_UF, C::NATUREZA, C::MINICIPO_GERADOR_IBGE, C::FORMA_EMISSAO, C::AMBIENTE,
    C::FINALIDADE, C::RAZAO_EMITENTE, C::FANTASIA_EMITENTE, C::IE_EMITENTE, C::INSCRICAO_MUNICIPAL, C::CNAE,
    C::CNPJ_EMITENTE, C::LOGRADOURO_EMITENTE, C::NUMERO_EMITENTE, C::COMPLEMENTO_EMITENTE, C::BAIRRO_EMITENTE,
    C::MUNICIPIO_EMITENTE, C::UF_EMITENTE, C::CEP_EMITENTE, C::RAZAO, C::TIPO_PESSOA, C::ENDERECO, C::NUMERO_ENDERECO,
    C::TELEFONE1, C::CODIGO_MUNICIPIO_DESTINATARIO, C::ESTADO, C::CODIGO, C::DESCRICAO, C::DESCRICAO_SERV,
    C::CLASS_TRIBUTARIA, C::CFOP, C::UNIDADE, C::TIPO_PROD, C::TIPOTRINUTACAO, C::ORIGEMMERCADORIA, C::TIPOISENCAOICMS,
    C::INSCRICAO_SUFRAMA, C::LCSERVICO, C::TIPOFRETE, C::PLACA, C::UFPLACA, C::ESPECIE, C::MARCA, C::ADICIONAIS_FISCO,
    C::ADICIONAIS_CONTIBUINTE, C::DATAEMISSAO, C::DATAA, C::DATAB, C::DATAC, C::DATAD, C::DATAE, C::DATAF, C::QTDE,
    C::PRECO, C::VALOR, C::TOTALSERVICO, C::BASECALCULO_ITEM, C::ALIQUOTA_ICMS, C::ICMS_VALOR,
    C::ALIQUOTA_SUBSTITUICAO_ITEM, C::BASE_SUBSTITUICAP_ITEM, C::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM,
    C::VALOR_ICMS_SUBSTITUICAO_ITEM, C::PIS, C::COFINS, C::ALIQUOTA_ISS, C::FRETE, C::SEGURO, C::OUTRAS_DESPESAS,
    C::TOTALNOTA, C::FRETE_ALIQUOTA, C::FRETE_VALORICMS, C::QUANTIDADE, C::PESO_LIQUIDO, C::PESO_BRUTO, C::VALORA,
    C::VALORB, C::VALORC, C::VALORD, C::VALORE, C::VALORF};

// A row of a complete invoice header, every line column null.
LinhaNfeCompra cabecalho() {
    LinhaNfeCompra l;
    // Null means the column is there but empty, which the generator accepts for many fields. A
    // column whose bit in presentes is cleared is a different case and makes it throw.
    for (const C c : kColunas) l[c] = QVariant();
    const auto poe = [&](C c, const QVariant& v) { l[c] = v; };
    poe(C::CODIGO_UF, "35");
    // The bar is the field separator of the file, so this text checks that it cannot open an extra
    // field. The B record shows it dropped, with the two blanks around it left.
    poe(C::NATUREZA, "Importação | direta");
    poe(C::MINICIPO_GERADOR_IBGE, "3509502");
    poe(C::AMBIENTE, "2");
    poe(C::FINALIDADE, "1");
    poe(C::FORMA_EMISSAO, "1");
    poe(C::RAZAO_EMITENTE, " Orvalta Comércio Ltda ");
    poe(C::FANTASIA_EMITENTE, "Orvalta");
    poe(C::IE_EMITENTE, "123.456.789.110");
    poe(C::CNPJ_EMITENTE, "12.345.678/0001-95");
    poe(C::LOGRADOURO_EMITENTE, "Rua das Palmeiras");
    poe(C::NUMERO_EMITENTE, "100");
    poe(C::BAIRRO_EMITENTE, "Centro");
    poe(C::MUNICIPIO_EMITENTE, "Campinas");
    poe(C::UF_EMITENTE, "SP");
    poe(C::CEP_EMITENTE, "13.010-000");
    poe(C::RAZAO, "Acme Corporation");
    poe(C::TIPO_PESSOA, "J");
    poe(C::ENDERECO, "5th Avenue");
    poe(C::NUMERO_ENDERECO, "350");
    poe(C::TELEFONE1, "(212) 555-0100");
    poe(C::CODIGO_MUNICIPIO_DESTINATARIO, "9999999");
    poe(C::ESTADO, "EX");
    poe(C::CFOP, "3.102");
    poe(C::DATAEMISSAO, QDate(2027, 1, 10));
    poe(C::TIPOFRETE, "2");
    poe(C::FRETE, 50.0);
    poe(C::OUTRAS_DESPESAS, 10.0);
    // With freight of 50 and other expenses of 10, this leaves 1500 for the items, which is what
    // the two services of 1000 and 500 add up to.
    poe(C::TOTALNOTA, 1560.0);
    poe(C::PIS, 1.65);
    poe(C::COFINS, 7.6);
    poe(C::ADICIONAIS_CONTIBUINTE, "Pedido 123, entrega parcial");
    // These row dates and amounts feed the instalment text of the Z record. The payment indicator
    // of the B record follows the dates in EntradaNfeCompra instead, so a test may have to change
    // both.
    poe(C::DATAA, QDate(2027, 1, 15));
    poe(C::VALORA, 500.0);
    poe(C::DATAB, QDate(2027, 2, 15));
    poe(C::VALORB, 500.5);
    return l;
}

// Derives the price and the tax from the total so that the row agrees with itself: 1000 at 18
// gives 2.5 units at 400.00 and ICMS of 180.00. The tag names the ICMS record the item asks for.
LinhaNfeCompra produto(const char* codigo, const char* tag, double valor, double aliquota) {
    LinhaNfeCompra l = cabecalho();
    l[C::CODIGO] = codigo;
    l[C::DESCRICAO] = QStringLiteral("Válvula %1").arg(QString::fromLatin1(codigo));
    l[C::CLASS_TRIBUTARIA] = "8481.80.99";
    l[C::UNIDADE] = "PC";
    l[C::QTDE] = 2.5;
    l[C::PRECO] = valor / 2.5;
    l[C::VALOR] = valor;
    l[C::TIPOTRINUTACAO] = tag;
    l[C::ORIGEMMERCADORIA] = "1";
    l[C::BASECALCULO_ITEM] = valor;
    l[C::ALIQUOTA_ICMS] = aliquota;
    l[C::ICMS_VALOR] = valor * aliquota / 100;
    return l;
}

registers::Transportadora transportadora(const char* cpf) {
    registers::Transportadora t;
    t.nome = QStringLiteral("CARGAS NORTE");
    t.ie = QStringLiteral("ISENTO");
    t.endereco = QStringLiteral("Rua das Flores, 10");
    t.estado = QStringLiteral("SP");
    t.cidade = QStringLiteral("Campinas");
    // The CNPJ stays filled even when a CPF is passed, so such a carrier offers both documents to
    // the generator. A test that wants neither has to clear this one.
    t.cnpj = QStringLiteral("11.222.333/0001-81");
    t.cpf = QString::fromLatin1(cpf);
    return t;
}

EntradaNfeCompra entrada() {
    EntradaNfeCompra e;
    // Goes through the same normalisation that the file name relies on: 12.345-6 becomes 123456.
    e.nota_numero = notanumero_c(QStringLiteral("12.345-6"));
    e.fone_emitente = QStringLiteral("(19) 3232-1000");
    e.data_a = QStringLiteral("15/01/2027");
    e.data_b = QStringLiteral("15/02/2027");
    e.saida = QStringLiteral("__/__/____");
    // The same day as the issue date in cabecalho(). The identification cases turn on whether the
    // first instalment falls on this day or later.
    e.hoje = QDate(2027, 1, 10);
    return e;
}

QByteArray golden(const char* nome) {
    QFile f(test::sourceDir() + QStringLiteral("/tests/purchases/regras/nfe_compra/") + QString::fromLatin1(nome));
    // A golden file that cannot be opened reads as empty, so the comparison fails for any
    // generated content instead of stopping the run here.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The file against its golden file (ORV_GRAVA_GOLDEN=1 rewrites it), through
// the outside reference and the totals rules.
void confere_golden(const QByteArray& b, const char* nome) {
    const QString caminho =
        test::sourceDir() + QStringLiteral("/tests/purchases/regras/nfe_compra/") + QString::fromLatin1(nome);
    // The rewrite comes before the comparison, so with the variable set the comparison only
    // confirms what was just written. The totals rules, and the outside reference where there is
    // one, still judge the new content.
    if (qEnvironmentVariableIsSet("ORV_GRAVA_GOLDEN")) {
        QFile f(caminho);
        // A fatal assertion returns from this helper only, which is why it must be void. The
        // calling test carries on after it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    EXPECT_EQ(b, golden(nome));
    const QStringList totais = test::confere_totais_nfe(b);
    EXPECT_TRUE(totais.isEmpty()) << nome << "\n" << totais.join('\n').toStdString();
    // Without a configured validator the check ends here, with the golden comparison and the
    // totals already done.
    if (test::caminho_valida_nfe().isEmpty()) return;
    // The validator reads the golden file on disk, not b. Its verdict holds for the generated
    // bytes only because the two were compared above.
    const test::ResultadoValidaNfe r = test::valida_nfe({caminho});
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    EXPECT_TRUE(r.achados.value(caminho).isEmpty()) << nome << "\n" << r.saida.toStdString();
}

QStringList linhas(const QByteArray& b) {
    // Decodes as Latin-1, the single-byte encoding the tests expect of the file. The last CRLF
    // makes split() return one empty piece at the end, and only that one is dropped, so an empty
    // line inside the file stays visible.
    QStringList r = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

// The line of record `tag`, empty when absent.
QString registro(const QByteArray& b, const QString& tag) {
    // The bar is part of the match, so asking for X does not return X03 or X11. Only the first
    // match is returned: with several items, that is the first item's record.
    for (const QString& l : linhas(b))
        if (l.startsWith(tag + QLatin1Char('|'))) return l;
    return {};
}

TEST(NfeCompra, ArquivoDeMercadoriasComCadaRegistroDeIcms) {
    LinhaNfeCompra n02 = produto("VAL-1", "N02", 1000, 18);
    n02[C::PLACA] = "abc 1234";
    n02[C::UFPLACA] = "sp";
    n02[C::QUANTIDADE] = 3.0;
    n02[C::ESPECIE] = "caixa";
    n02[C::MARCA] = "sem marca";
    n02[C::PESO_LIQUIDO] = 20.5;
    n02[C::PESO_BRUTO] = 22.0;
    n02[C::FRETE_ALIQUOTA] = 18.0;
    n02[C::FRETE_VALORICMS] = 9.0;
    // The tag is in lower case and the goods origin is null, so this item also covers how the tag
    // is matched and what an empty origin becomes.
    LinhaNfeCompra n06 = produto("VAL-2", "n06", 300, 0);
    n06[C::TIPOISENCAOICMS] = "41";
    n06[C::ORIGEMMERCADORIA] = QVariant();
    LinhaNfeCompra n03 = produto("VAL-3", "N03", 100, 12);
    // The substitution figures follow from one another: 100 plus a 40% margin gives a base of 140,
    // 18% of it is 25.20, and taking off the item's own 12.00 leaves 13.20.
    n03[C::ALIQUOTA_SUBSTITUICAO_ITEM] = 40.0;
    n03[C::BASE_SUBSTITUICAP_ITEM] = 140.0;
    n03[C::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM] = 18.0;
    n03[C::VALOR_ICMS_SUBSTITUICAO_ITEM] = 13.2;
    // The third decimal does not fit an amount of two places, so this item exercises rounding in
    // the line and in the totals.
    LinhaNfeCompra n05 = produto("VAL-4", "N05", 100.004, 0);
    n05[C::BASE_SUBSTITUICAP_ITEM] = 100.0;
    n05[C::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM] = 100.0;
    n05[C::VALOR_ICMS_SUBSTITUICAO_ITEM] = 12.5;
    // A row of neither description nor code is no item.
    LinhaNfeCompra vazia = cabecalho();
    EntradaNfeCompra e = entrada();
    e.transportadora = transportadora("");
    // The row without an item sits between real ones, so a slip in skipping it would show in the
    // items that follow.
    const auto b = gera_nfe_compra({n02, vazia, n06, n03, n05}, e);
    ASSERT_TRUE(b);
    confere_golden(*b, "mercadorias.txt");
    EXPECT_TRUE(b->endsWith("\r\n"));
    EXPECT_EQ(nome_arquivo_nfe_compra(e.nota_numero), QStringLiteral("NFE123456.TXT"));
}

TEST(NfeCompra, ArquivoDeServicosComIssqnETransportadoraPorCpf) {
    LinhaNfeCompra s = cabecalho();
    // The service mark has blanks around it and is in lower case, as the person type below does,
    // so both must be recognised after trimming and without regard to case.
    s[C::TIPO_PROD] = " s ";
    // Each record is one line ended by CRLF, so a line break kept inside the description would
    // split the record in two.
    s[C::DESCRICAO_SERV] = "Instalação\r\ndo equipamento";
    s[C::CFOP] = "1.933";
    s[C::VALOR] = 1000.0;
    // The total of all services, repeated on each row: 1000 here plus the 500 of s2.
    s[C::TOTALSERVICO] = 1500.0;
    s[C::ALIQUOTA_ISS] = 5.0;
    s[C::MINICIPO_GERADOR_IBGE] = "35.503-08";
    s[C::LCSERVICO] = "01.07";
    s[C::TIPOTRINUTACAO] = "N02";
    s[C::TIPO_PESSOA] = " f ";
    s[C::INSCRICAO_SUFRAMA] = " ";
    // The copy keeps the tax rate, municipality and service total of the first row. It then varies
    // what differs per item, with a null SUFRAMA registration where the first row has a blank one.
    LinhaNfeCompra s2 = s;
    s2[C::CODIGO] = "SRV";
    s2[C::DESCRICAO_SERV] = "Frete interno";
    s2[C::VALOR] = 500.0;
    s2[C::INSCRICAO_SUFRAMA] = QVariant();
    s2[C::LCSERVICO] = "14.01";
    s2[C::UNIDADE] = "HR";
    // Invoice-wide columns are set on both rows, so the result does not depend on which row they
    // are read from. Slot C has a date but no amount, a half-filled instalment.
    for (LinhaNfeCompra* l : {&s, &s2}) {
        (*l)[C::TIPOFRETE] = " 2";
        (*l)[C::DATAA] = QVariant();
        (*l)[C::DATAC] = QDate(2027, 3, 1);
        (*l)[C::VALORC] = QVariant();
        (*l)[C::ADICIONAIS_FISCO] = "Lei 1,2";
        (*l)[C::ADICIONAIS_CONTIBUINTE] = QVariant();
    }
    EntradaNfeCompra e = entrada();
    e.transportadora = transportadora(" 123.456.789-09 ");
    // Cleared along with DATAA above, so the entry and the rows agree that there is no first
    // instalment.
    e.data_a = QStringLiteral("__/__/____");
    e.saida = QStringLiteral("11/01/2027");
    const auto b = gera_nfe_compra({s, s2}, e);
    ASSERT_TRUE(b);
    confere_golden(*b, "servicos.txt");
}

TEST(NfeCompra, IdentificacaoConformeParcelasFormaAmbienteEFinalidade) {
    // The first expected field is 2 without a first date, 0 when the only instalment falls on
    // 10/01, the day of the invoice, and 1 when it falls later or a second one exists. Further on,
    // emission form 2 is kept while 1, 3 and empty give 1. Environment 1 is kept while 2, 3 and
    // empty give 2. Purposes 1 to 3 are kept and 4 gives 1.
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
        l[C::FORMA_EMISSAO] = k.forma;
        l[C::AMBIENTE] = k.ambiente;
        l[C::FINALIDADE] = k.finalidade;
        EntradaNfeCompra e = entrada();
        // Only the entry's dates change. The row keeps its own instalments, so the varying first
        // field shows that the payment indicator is taken from the entry.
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
    // Null, not absent: these columns may be empty without stopping the file, and each leaves its
    // mark in the records below as a zero, a blank or a missing record.
    for (const C c : {C::TIPOFRETE, C::FRETE, C::CFOP, C::QUANTIDADE, C::ADICIONAIS_CONTIBUINTE, C::DATAA, C::DATAB})
        l[c] = QVariant();
    l[C::PLACA] = "ABC-1234";   // a plate without its state
    // The comma must be dropped from the municipality code, which X11 shows as 3509502.
    l[C::MINICIPO_GERADOR_IBGE] = "35,09502";
    const auto b = gera_nfe_compra({l}, entrada());
    ASSERT_TRUE(b);
    EXPECT_EQ(registro(*b, QStringLiteral("X")), QStringLiteral("X|0|"));
    // The freight tax record is written even with no freight, with zero amounts and a blank CFOP.
    EXPECT_EQ(registro(*b, QStringLiteral("X11")), QStringLiteral("X11|0.00|0.00|0.00|0.00| |3509502|"));
    // X03 to X05 need a carrier, which entrada() does not give. X18 needs the state as well as the
    // plate, and X26 has no volumes to report.
    for (const char* tag : {"X03", "X04", "X05", "X18", "X26"})
        EXPECT_TRUE(registro(*b, QString::fromLatin1(tag)).isEmpty()) << tag;
    // The entry still holds two instalment dates, yet the text is blank: it follows the row's
    // columns, which are null here.
    EXPECT_EQ(registro(*b, QStringLiteral("Z")), QStringLiteral("Z| | |"));
}

TEST(NfeCompra, LimitesDosCamposDeTextoEDosValores) {
    LinhaNfeCompra l = produto("P", "N02", 10, 0);
    l[C::ENDERECO] = QString(70, QLatin1Char('R'));
    l[C::ESPECIE] = QString(70, QLatin1Char('c'));
    // Gives the invoice volumes, so that X26 is written and its species field can be read.
    l[C::QUANTIDADE] = 1.0;
    l[C::ADICIONAIS_CONTIBUINTE] = QString(4000, QLatin1Char('x'));
    l[C::CLASS_TRIBUTARIA] = "8481809";    // 7 digits: no NCM
    // 1e15 has 16 digits before the decimals, one more than the 15 characters the field holds.
    l[C::BASECALCULO_ITEM] = 1e15;
    l[C::UNIDADE] = QVariant();
    EntradaNfeCompra e = entrada();
    e.transportadora = transportadora("");
    e.transportadora->nome = QString(70, QLatin1Char('T'));
    // With the CNPJ cleared and no CPF, the carrier has no document at all. The file then has an
    // X04 with a blank field.
    e.transportadora->cnpj.clear();
    const auto b = gera_nfe_compra({l}, e);
    ASSERT_TRUE(b);
    EXPECT_EQ(registro(*b, QStringLiteral("E05")).section(QLatin1Char('|'), 1, 1), QString(60, QLatin1Char('R')));
    // The species comes out in upper case and has a shorter limit than the address and the
    // carrier's name: 55 characters against 60.
    EXPECT_EQ(registro(*b, QStringLiteral("X26")).section(QLatin1Char('|'), 2, 2), QString(55, QLatin1Char('C')));
    EXPECT_EQ(registro(*b, QStringLiteral("X03")).section(QLatin1Char('|'), 1, 1), QString(70 - 10, QLatin1Char('T')));
    EXPECT_EQ(registro(*b, QStringLiteral("X04")), QStringLiteral("X04| |"));
    const QString z = registro(*b, QStringLiteral("Z"));
    // The instalments come first and the typed text follows directly after them. The limit of 3500
    // applies to the joined text, so the 4000 x's lose more than 500 characters and the
    // instalments lose none.
    EXPECT_TRUE(z.startsWith(QStringLiteral("Z| | [DUPLICATA(S) A = 15/01/2027  500.00 ] [B = 15/02/2027  500.50 ]x")));
    EXPECT_EQ(z.section(QLatin1Char('|'), 2, 2).size(), 3500);
    const QString i = registro(*b, QStringLiteral("I"));
    EXPECT_EQ(i.section(QLatin1Char('|'), 4, 4), QStringLiteral(" "));
    // An item without a unit is written with Serv in this field, even when it is a product.
    EXPECT_EQ(i.section(QLatin1Char('|'), 8, 8), QStringLiteral("Serv"));
    // The amount is cut to 15 characters; the total grows by the whole value.
    EXPECT_EQ(registro(*b, QStringLiteral("N02")).section(QLatin1Char('|'), 4, 4), QStringLiteral("100000000000000"));
    EXPECT_EQ(registro(*b, QStringLiteral("W02")).section(QLatin1Char('|'), 1, 1), QStringLiteral("100000000000000"));
}

TEST(NfeCompra, SemLinhaComDescricaoOuCodigoNaoHaArquivo) {
    // Having nothing to invoice is an empty result, not an error: both no rows at all and a header
    // without an item end this way.
    EXPECT_FALSE(gera_nfe_compra({}, entrada()));
    EXPECT_FALSE(gera_nfe_compra({cabecalho()}, entrada()));
    LinhaNfeCompra l = produto("P", "N02", 10, 0);
    // Clears the presence bit instead of setting null. A null freight is written as 0.00, while a
    // missing column means the table is not the expected one and throws.
    l.presentes.reset(size_t(C::FRETE));   // a table without the column
    EXPECT_THROW(gera_nfe_compra({l}, entrada()), std::runtime_error);
}

TEST(NfeCompra, VerificacaoDosDadosObrigatorios) {
    const QString emitente = QStringLiteral("Os dados do emitente deve ser informado em preferências.");
    // One column is spoiled at a time on a row that is otherwise complete. The issuer's columns
    // share one message and fail on blanks as well as on empty or null. The issue date must also
    // be a real day, so 31/02 counts as not informed.
    const struct {
        C coluna;
        QVariant valor;
        QString mensagem;
    } casos[] = {
        {C::CODIGO_UF, QVariant(), QStringLiteral("O código UF deve ser informado.")},
        {C::NATUREZA, "", QStringLiteral("A Natureza deve ser informada.")},
        {C::DATAEMISSAO, "31/02/2027", QStringLiteral("A data da emissão deve ser informada.")},
        {C::CNPJ_EMITENTE, " ", emitente},
        {C::LOGRADOURO_EMITENTE, QVariant(), emitente},
        {C::NUMERO_EMITENTE, "  ", emitente},
        {C::BAIRRO_EMITENTE, "", emitente},
        {C::MINICIPO_GERADOR_IBGE, " ", emitente},
        {C::UF_EMITENTE, QVariant(), emitente},
        {C::RAZAO_EMITENTE, " ", emitente},
        {C::IE_EMITENTE, "", emitente},
        {C::ENDERECO, "", QStringLiteral("O endereço deve ser informado.")},
        {C::NUMERO_ENDERECO, QVariant(), QStringLiteral("O número deve ser informado.")},
        {C::CODIGO_MUNICIPIO_DESTINATARIO, "", QStringLiteral("O código do município deve ser informado.")},
        {C::ESTADO, "", QStringLiteral("O estado deve ser informado.")},
    };
    for (const auto& k : casos) {
        LinhaNfeCompra l = produto("P", "N02", 10, 0);
        l[k.coluna] = k.valor;
        EXPECT_EQ(verificar_consistencia({l}), std::optional<QString>(k.mensagem)) << notas::nfe::nome_coluna(k.coluna);
    }
    // Only exactly empty fails the recipient's columns; the first failing test speaks.
    LinhaNfeCompra l = produto("P", "N02", 10, 0);
    l[C::ENDERECO] = " ";
    EXPECT_EQ(verificar_consistencia({l}), std::nullopt);
    l[C::ESTADO] = "";
    l[C::CODIGO_UF] = "";
    // Both the state and the UF code are empty now. The UF code is tested earlier, so its message
    // is the one returned.
    EXPECT_EQ(verificar_consistencia({l}), std::optional<QString>(QStringLiteral("O código UF deve ser informado.")));
    // A row with only a product description is not seen by the check.
    l[C::CODIGO] = QVariant();
    // The state and UF code are still empty, so no message here means the row was passed over, not
    // that its data was accepted.
    EXPECT_EQ(verificar_consistencia({l}), std::nullopt);
}

// What the file would carry other than the line holds is refused before
// anything is written, naming the item: an NCM that only fits cut, an N06
// situation the record does not take. What it takes is written.
TEST(NfeCompra, NcmLongoESituacaoQueON06NaoLevaSaoRecusados) {
    const QString n06 = QStringLiteral("A situação tributária do ICMS (CST) %1 do item 1 (produto VAL-1) não é aceita "
                                       "na nota: use 40, 41 ou 50.");
    // A case with a message must be refused with exactly that text. A case without one must be
    // accepted and written as in escrito. An N06 without a code is written as 41, and blanks
    // around a code are trimmed. The NCM is counted by digits: 8471.30.129 has nine and is
    // refused, while 8471.30-12 has eight and is written as 84713012.
    const struct {
        const char* tag;
        QVariant cst;
        const char* ncm;
        std::optional<QString> mensagem;
        const char* escrito;   // the ICMS record, or the I record's NCM field, as written
    } casos[] = {
        {"N06", QVariant(), "8481.80.99", std::nullopt, "N06|1|41|"},
        {"N06", "50", "8481.80.99", std::nullopt, "N06|1|50|"},
        {"N06", " 40 ", "8481.80.99", std::nullopt, "N06|1|40|"},
        {"N06", "45", "8481.80.99", n06.arg(QStringLiteral("45")), ""},
        {"n06", "00", "8481.80.99", n06.arg(QStringLiteral("00")), ""},
        {"N02", "45", "8481.80.99", std::nullopt, "N02|1|00|0|100.00|18.00|18.00|"},   // no N06: its code unread
        {"", QVariant(), "8481.80.99", std::nullopt, "N02|1|00|0|100.00|18.00|18.00|"},
        // A record the file does not write, never a taxed N02.
        {"N10", QVariant(), "8481.80.99",
         QStringLiteral("O registro do ICMS \"N10\" do item 1 (produto VAL-1) não é gerado na nota: use N02 (CST 00), "
                        "N03 (CST 10), N05 (CST 30) ou N06 (CST 40, 41 ou 50)."),
         ""},
        {"N02", QVariant(), "8471.30.129",
         QStringLiteral("A classificação fiscal (NCM) do item 1 (produto VAL-1) deve ter 8 dígitos: 8471.30.129 tem "
                        "mais de 8."),
         ""},
        {"N02", QVariant(), "8471.30-12", std::nullopt, "84713012"},
        {"N02", QVariant(), "8471301", std::nullopt, " "},   // fewer than 8: the file leaves it blank
    };
    for (const auto& k : casos) {
        LinhaNfeCompra l = produto("VAL-1", k.tag, 100, 18);
        // Puts the product in the message as "(produto VAL-1)". Without this column the text names
        // the item number only, as the N06 test of the command below shows.
        l[C::PRODUTO] = "VAL-1";
        l[C::TIPOISENCAOICMS] = k.cst;
        l[C::CLASS_TRIBUTARIA] = k.ncm;
        EXPECT_EQ(verifica_dados_nfe_compra({l}, std::nullopt), k.mensagem) << k.tag << " " << k.ncm;
        // A refused row is not passed on to the generator, as the check comes before the file in
        // the command too.
        if (k.mensagem) continue;
        const auto b = gera_nfe_compra({l}, entrada());
        ASSERT_TRUE(b);
        const QString escrito = QString::fromLatin1(k.escrito);
        if (escrito.startsWith(QLatin1Char('N')))
            EXPECT_EQ(registro(*b, escrito.section(QLatin1Char('|'), 0, 0)), escrito) << k.tag;
        else
            EXPECT_EQ(registro(*b, QStringLiteral("I")).section(QLatin1Char('|'), 4, 4), escrito) << k.ncm;
    }
}

TEST(NfeCompra, NumeroDaNota) {
    // Blanks, dots, hyphens, underscores, semicolons and colons are removed, leaving the digits
    // that go into the file and its name.
    EXPECT_EQ(notanumero_c(QStringLiteral(" 12.345-6 ")), QStringLiteral("123456"));
    EXPECT_EQ(notanumero_c(QStringLiteral("1_2;3:4")), QStringLiteral("1234"));
    EXPECT_TRUE(nota_numero_valido(QStringLiteral("12.345-6")));
    // A slash or a letter is not removed and makes the number invalid. So does a text with no
    // digit left, such as a lone hyphen.
    for (const char* t : {"12/3", "", " ", "12a", "-"}) EXPECT_FALSE(nota_numero_valido(QString::fromLatin1(t))) << t;
}

// The command's transaction: the builder's writes, the check and the file.
class NfeCompraArquivo : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        QStringList cols;
        for (const C c : kColunas) cols << QString::fromLatin1(notas::nfe::nome_coluna(c));
        // The table belongs to one user, so the name here must match the user passed to
        // gera_arquivo_nfe_compra in the tests. It is dropped first so that the columns are those
        // of kColunas and no others.
        c().execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabela_nota_compra(QStringLiteral("SUPERVISOR")));
        c().execute(QStringLiteral("CREATE TABLE ") + tabela_nota_compra(QStringLiteral("SUPERVISOR")) +
                    QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(")"));
        // The command does not create the output folder: a missing one is reported as
        // ErroArquivoNfeCompra, so the fixture has to make it.
        QDir(dataPath(QString())).mkdir(QStringLiteral("NFe_gerada"));
        pasta = dataPath(QStringLiteral("NFe_gerada"));
    }
    db::Connection& c() { return g().conexao; }
    // A builder that writes a payable and one row of `linha`.
    std::function<ResultadoNotaCompra(db::Connection&)> construtor(const LinhaNfeCompra& linha,
                                                                   notas::ParadaDadosNota parada = {}) {
        // The row is captured by value because callers pass temporaries. A stored builder such as
        // constroi outlives the row it was made from.
        return [this, linha, parada](db::Connection& cx) {
            const orv::db::EscopoDeTeste escopo_de_teste("fixture: o construtor da nota grava a conta a pagar");
            ResultadoNotaCompra r;
            r.parada = parada;
            // A stop returns before anything is written, as the command must then keep nothing.
            if (parada != notas::ParadaDadosNota::Nenhuma) return r;
            // This payable is the witness for the transaction: contas() finds it after a commit
            // and must not find it after a refusal or a failure.
            cx.execute(QStringLiteral("INSERT INTO pagar (NDoc, Valor) VALUES ('123456- A', 10)"));
            QStringList cols, marcas;
            db::Params p;
            // Names, marks and values grow together in one pass, so each bound value lines up with
            // its column. The enum value is also the index into presentes and v.
            for (size_t k = 0; k < LinhaNfeCompra::N; ++k) {
                if (!linha.presentes.test(k)) continue;
                cols << QString::fromLatin1(notas::nfe::nome_coluna(C(k)));
                marcas << QStringLiteral("?");
                p << linha.v[k];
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
    // Returns empty bytes when the file cannot be opened, so a lost file is told apart from the
    // untouched "antigo".
    QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Puts an earlier file under the name the command will use, to show whether it is replaced or
    // left as it was.
    void antigo() {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    QString pasta;
};

TEST_F(NfeCompraArquivo, GeradoSubstituiOAnteriorEGuardaTudo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: GeradoSubstituiOAnteriorEGuardaTudo");
    antigo();
    // Stored in upper case and asked for in lower case, so the carrier must be found without
    // regard to case. It has a CPF and no CNPJ, which leads to X05 with the digits only.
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
    // Hidden files are counted too, so a temporary or backup file left beside the result would
    // fail this.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// An N06 situation the record does not take: the command keeps nothing
// and leaves an older file as it was.
TEST_F(NfeCompraArquivo, SituacaoDoIcmsRecusadaNaoGuardaNada) {
    antigo();
    LinhaNfeCompra l = produto("P", "N06", 10, 0);
    // 60 is not among the accepted codes 40, 41 and 50. The refusal comes after the builder has
    // inserted its payable, so the count of zero below shows that the insert was undone.
    l[C::TIPOISENCAOICMS] = "60";
    const ResultadoNfeCompra r =
        gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), construtor(l), entrada(), QString(), pasta);
    EXPECT_EQ(r.situacao, SituacaoNfeCompra::Recusada);
    EXPECT_EQ(r.mensagem, QStringLiteral("A situação tributária do ICMS (CST) 60 do item 1 não é aceita na nota: "
                                         "use 40, 41 ou 50."));
    EXPECT_EQ(contas(), 0);
    EXPECT_EQ(le(arquivo()), QByteArray("antigo"));
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(NfeCompraArquivo, RecusaParadaOuFalhaNaoGuardamNadaNemMexemNoArquivo) {
    // Five runs end without a file: a refusal, a stop, a missing folder, a failing builder and a
    // failing commit. They share one database and one older file, so the checks at the end cover
    // all of them together.
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RecusaParadaOuFalhaNaoGuardamNadaNemMexemNoArquivo");
    antigo();
    LinhaNfeCompra sem_uf = produto("P", "N02", 10, 0);
    sem_uf[C::CODIGO_UF] = QVariant();
    const ResultadoNfeCompra recusa = gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), construtor(sem_uf),
                                                              entrada(), QString(), pasta);
    EXPECT_EQ(recusa.situacao, SituacaoNfeCompra::Recusada);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("O código UF deve ser informado."));
    const ResultadoNfeCompra parada =
        gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"),
                                construtor(produto("P", "N02", 10, 0), notas::ParadaDadosNota::SemCliente), entrada(),
                                QString(), pasta);
    // A stop of the builder has its own outcome, apart from a refusal by the data check, and
    // carries the builder's reason to the caller.
    EXPECT_EQ(parada.situacao, SituacaoNfeCompra::Parada);
    EXPECT_EQ(parada.parada, notas::ParadaDadosNota::SemCliente);
    // The folder missing: the file's failure, nothing kept.
    EXPECT_THROW(gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), construtor(produto("P", "N02", 10, 0)),
                                         entrada(), QString(), dataPath(QStringLiteral("nenhuma"))),
                 ErroArquivoNfeCompra);
    // The failed run must not have created the folder on its way.
    EXPECT_FALSE(QDir(dataPath(QStringLiteral("nenhuma"))).exists());
    // A builder's own failure reaches the caller as it is.
    const auto falha = [](db::Connection& cx) -> ResultadoNotaCompra {
        // Writes before throwing, so there is something to roll back. The exception must keep its
        // type and not be turned into the command's file error.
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
        // No parent 99 exists, but the deferred constraint lets the insert pass. The builder and
        // the check therefore succeed, and the error appears only at the commit.
        cx.execute(QStringLiteral("INSERT INTO nfe_filho (pai) VALUES (99)"));
        return r;
    };
    EXPECT_THROW(gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), recusa_commit, entrada(), QString(), pasta),
                 db::Error);
    EXPECT_EQ(contas(), 0);
    // The invoice table is part of the same transaction, so its row must be gone together with the
    // payable.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela_nota_compra(QStringLiteral("SUPERVISOR")))
                  .toInt(),
              0);
    EXPECT_EQ(le(arquivo()), QByteArray("antigo"));
    // Only the older file remains, with no copy kept for restoring it and no temporary one.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
