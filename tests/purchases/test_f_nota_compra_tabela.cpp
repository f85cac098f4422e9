// The purchase invoice's NF-e through the real course, as a table: registers
// and purchase lines in the database, the invoice window's own load and
// totals, the NF-e command. Every file written goes through the outside NF-e
// reference (one run for the whole table) and its totals are added up here.
#include <gtest/gtest.h>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include "core/estado.h"
#include "platform/desktop/desktop.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "purchases/f_nota_compra.h"
#include "settings/config_nfe.h"
#include "support/testsupport.h"
#include "support/valida_nfe.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using purchases::f_nota_compra;

namespace {

// Fixture for the table tests. SetUp fills one company, one supplier, two products, a service and
// a carrier; each test then stores purchase lines, loads them into the invoice window and presses
// its NF-e command, which writes into `pasta`. The expected figures in the tests come from the
// rates stored here.
class TabelaNfeCompra : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    void exec(const QString& sql, const db::Params& p = {}) {
        // A named object, so it lives until the end of the function and covers the execute below;
        // an unnamed temporary would be gone before the write.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         c().execute(sql, p); }

    void SetUp() override {
        DataFolderTest::SetUp();
        desktop::setDesktop(&area);
        // PIS 1.65 and COFINS 7.6 are the rates behind the service and product totals expected in
        // the first test. A change here changes those literals.
        exec("UPDATE preferencia SET NOTA = 700, RAZAO = 'Orvalta Comércio & Cia', CNPJ = '12.345.678/0001-95', "
             "INSCRICAO_ESTADUAL = '123.456.789.110', ENDERECO = 'Rua das Palmeiras', NUMERO = '100', "
             "BAIRRO = 'Centro', CIDADE = 'Campinas', ESTADO = 'SP', CEP = '13.010-000', FONE = '(19) 3232-1000', "
             "CODIGO_UF = '35', NUMERO_MUNICIPIO = '3509502', PIS = 1.65, COFINS = 7.6");
        // The name holds a pipe and a line break on purpose: they are the field and record
        // separators of the file, so a name copied as it stands would split the record.
        exec("INSERT INTO companhia (Codigo, Razao, Endereco, NUMERO_PRINCIPAL, IBGE, Estado, Fone1) VALUES "
             "('FORN', ?, 'Main Street', '10', '9999999', 'EX', '+1 (212) 555-0100')",
             {QStringLiteral("Acme & Sons | Ltd\nExport Division")});
        // A's code has eight digits once the dots are dropped; B has none, so the tables also
        // cover an item with a blank classification.
        exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CLASSTRIBUTARIA) VALUES ('A', 'Válvula', '8481.80.99'), "
             "('B', 'Junta', '')");
        exec("INSERT INTO SERVICOS (CD_SERVICO, LCSERVICO, ISS) VALUES ('MONTAGEM', '14.01', 5)");
        exec("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('IMPORTACAO', '3.102')");
        exec("INSERT INTO transp (CODIGOTRANSPORTADORS, IE, END_TRANSP, ESTADO_TRANSP, CIDADE_TRANSP, CNPJ) "
             "VALUES ('CARGAS', 'ISENTO', 'Rua das Flores, 10', 'SP', 'Campinas', '11.222.333/0001-81')");
        pasta = dataPath(QStringLiteral("nfe_gerada"));
        QDir().mkpath(pasta);
        settings::grava_pasta_nfe(pasta);
    }
    // `area` is a member of the fixture: the desktop pointer is reset here, before the fixture is
    // destroyed, so that it never points to a dead object.
    void TearDown() override {
        DataFolderTest::TearDown();
        desktop::setDesktop(nullptr);
    }

    // `valor` is the value of the whole line, not the unit price: grava_compra stores a quantity
    // of 2 at half of it.
    struct Linha {
        const char* produto;
        const char* tipo;
        double valor, icms;
        const char* status;
    };
    // The cases fill this by position, so a new field belongs at the end, with a default; one put
    // in the middle would shift the values of the existing rows.
    struct Caso {
        const char* nome;
        QList<Linha> linhas;
        double frete = 0, seguro = 0, outras = 0;
        const char* transportadora = "";
        const char* placa = "";
        const char* volumes = "0";
        bool recalcula = false;   // the freight typed again (the window's recomputation)
        const char* descricao = "Peça ação";
    };
    void grava_compra(const QString& compra, const Caso& k) {
        // The price is valor / 2 for a quantity of 2, because the command refuses a line whose
        // quantity times price differs from its value. Freight, insurance and other expenses are
        // repeated on each line but belong to the invoice once: three lines carrying 50 still give
        // a freight ICMS of 9.00, not 27.00.
        for (const Linha& l : k.linhas)
            exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, "
                 "NATUREZA, CFOP, tipo_Pro, FRETE, SEGURO, OUTRAS_DESPESAS, TRANSPORTADORA, TIPOFRETE, ESPECIE, "
                 "MARCA) VALUES (?, 'FORN', ?, ?, 2, ?, ?, ?, ?, 'IMPORTACAO', '3.102', ?, ?, ?, ?, ?, '2', "
                 "'caixa', 'acme')",
                 {compra, QString::fromLatin1(l.produto), QString::fromUtf8(k.descricao), l.valor / 2, l.valor, l.icms, QString::fromLatin1(l.status),
                  QString::fromLatin1(l.tipo), k.frete, k.seguro, k.outras, QString::fromLatin1(k.transportadora)});
    }

    // The NF-e command with the payables posted and the monitor declined:
    // the file written joins `arquivos`.
    void gera_nfe(f_nota_compra* f, const char* nome, QStringList& arquivos) {
        // Read before the click: the file is named after the number the window holds when the
        // command starts.
        const QString nota = f->ntxtnota->text();
        test::dialogs().clear();
        // Queued before the click, which runs the whole command, its questions included, before it
        // returns. The order is that of the questions.
        test::dialogs().answers = {ui::vbYes, ui::vbNo};
        f->asImageCommand2->click();
        // A fatal assertion in a helper only leaves the helper, hence ASSERT_NO_FATAL_FAILURE
        // around the calls. The path is added only after success, which keeps `arquivos` in step
        // with the cases.
        ASSERT_TRUE(test::dialogs().saw("Nota Gerada com Sucesso.\nAbrir NFe Monitor?"))
            << nome << ": " << test::dialogs().lastMessage().toStdString();
        arquivos << QDir(pasta).filePath(QStringLiteral("NFE%1.TXT").arg(nota));
    }

    test::RecordingDesktop area;
    QString pasta;
};

TEST_F(TabelaNfeCompra, ArquivosValidosETotaisQueFecham) {
    ORV_EXIGE_VALIDA_NFE();
    QList<Linha> muitas;
    // Values run from 12.34 to 617.00; odd positions are taxed at 18 % and even ones at 0 %, and
    // every third line is B, so rates and products mix in one file and many roundings must still
    // add up.
    for (int i = 0; i < 50; ++i) muitas << Linha{i % 3 ? "A" : "B", "P", 12.34 * (i + 1), i % 2 ? 18.0 : 0.0, "PENDENTE"};
    // The checks after the loop pick cases by position (0, 1, 2 and 4), so new cases go at the
    // end.
    const Caso casos[] = {
        {"ICMS de cada linha (18 % e depois 0 %), transportadora, placa e volumes",
         {{"A", "P", 250, 18, "PENDENTE"}, {"B", "P", 100, 0, "PENDENTE"}}, 50, 0, 10, "CARGAS", "abc-1234", "3"},
        {"serviço e mercadoria", {{"MONTAGEM", "S", 200, 0, "PENDENTE"}, {"A", "P", 600, 12, "PENDENTE"}}, 30, 5},
        {"linha cancelada fora, frete recalculado",
         {{"A", "P", 1000, 12, "PENDENTE"}, {"A", "P", 5000, 12, "CANCELADO"}}, 50, 0, 0, "", "", "0", true},
        {"muitos itens", muitas, 99.99, 33.33, 11.11},
        {"placa Mercosul, descrição colada de um editor", {{"A", "P", 300, 18, "PENDENTE"}}, 20, 0, 0, "CARGAS",
         "bra-2e19", "1", false, "Válvula “Mercosul” – série Œ…"},
    };
    QStringList arquivos;
    int compra = 40;
    for (const Caso& k : casos) {
        const QString numero = QString::number(++compra);
        grava_compra(numero, k);
        f_nota_compra* f = f_nota_compra::carrega(numero);
        if (k.recalcula) {
            // The box takes a decimal comma: 50 becomes "50,00". Setting the text does not move
            // the focus, so the signal that starts the recomputation is emitted by hand.
            f->ntxtfrete->setText(QString::number(k.frete, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
            emit ui::Eventos::de(f->ntxtfrete)->LostFocus();
        }
        // Plate and state are typed in small letters, the plate with its hyphen; the file must
        // carry them as in "BRA2E19" and "SP".
        f->txtplacaveiculo->setText(QString::fromLatin1(k.placa));
        f->txtufveiculo->setText(QStringLiteral("sp"));
        f->ntxtqtde->setText(QString::fromLatin1(k.volumes));
        f->ntxtpesobruto->setText(QStringLiteral("12,5"));
        ASSERT_NO_FATAL_FAILURE(gera_nfe(f, k.nome, arquivos));
        f->close();
    }

    const test::ResultadoValidaNfe r = test::valida_nfe(arquivos);
    // Needed before the findings are read: value() gives an empty list for a file without an
    // entry, so a run that never happened would look like one without findings.
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        const QStringList achados = r.achados.value(arquivos[i]);
        EXPECT_TRUE(achados.isEmpty()) << casos[i].nome << "\n" << achados.join('\n').toStdString();
        QFile f(arquivos[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The list holds the totals that do not add up; empty means they all agree.
        const QStringList totais = test::confere_totais_nfe(bytes);
        EXPECT_TRUE(totais.isEmpty()) << casos[i].nome << "\n" << totais.join('\n').toStdString();
        // The 250 line takes 250/350 of the 10.00 of other expenses, 7.14; 257.14 / 0.82 = 313.59,
        // and 18 % of that is 56.45. The freight is not in this base.
        if (i == 0) {
            // The 18 % line keeps its own ICMS though the last line is taxed at 0 %.
            EXPECT_TRUE(bytes.contains("\r\nN02|1|00|0|313.59|18.00|56.45|\r\n")) << bytes.constData();
            // An 18 % rate beside a zero tax is what would appear if the last line's ICMS were
            // written over the first line's.
            EXPECT_FALSE(bytes.contains("|18.00|0.00|")) << bytes.constData();
        }
        // On the service's 200.00: ISS 5 % = 10.00, PIS 1.65 % = 3.30, COFINS 7.6 % = 15.20. On
        // the product's 600.00: PIS 9.90 and COFINS 45.60.
        if (i == 1) {
            // The service's PIS and COFINS in the services' totals, the
            // products' alone in the invoice's.
            EXPECT_TRUE(bytes.contains("\r\nW17|200.00|200.00|10.00|3.30|15.20|\r\n")) << bytes.constData();
            EXPECT_TRUE(bytes.contains("|0.00|9.90|45.60|")) << bytes.constData();
        }
        if (i == 2) { EXPECT_FALSE(bytes.contains("5000.00")) << bytes.constData(); }
        // Only characters the layout takes: none of the code page's 0x80-0x9F.
        EXPECT_FALSE(std::any_of(bytes.begin(), bytes.end(), [](char ch) { return uchar(ch) >= 0x80 && uchar(ch) <= 0x9F; }))
            << casos[i].nome;
        if (i == 4) {
            EXPECT_TRUE(bytes.contains("\r\nX18|BRA2E19|SP| |\r\n")) << bytes.constData();
            // Curly quotes become straight ones, the dash a hyphen, Œ two letters and the ellipsis
            // three dots. The expected text is converted because the file holds "á" as a single
            // byte, unlike the source literal.
            EXPECT_TRUE(bytes.contains(texto::paraWindows1252(QStringLiteral("|Válvula \"Mercosul\" - série OE...|"))))
                << bytes.constData();
        }
    }
}

// What the issuing program or the tax office would refuse, through the same
// course: the message names whose the data is, no file is written, the
// invoice counter, the number on the window and the register stay as they
// were.
TEST_F(TabelaNfeCompra, RecusasSemArquivoNemNumero) {
    // The blank fields hold one space rather than nothing, so the checks must treat spaces alone
    // as missing. Each supplier lacks a single datum.
    exec("INSERT INTO companhia (Codigo, Razao, Endereco, NUMERO_PRINCIPAL, IBGE, Estado) VALUES "
         "('SEMRUA', 'Usina Três Rios', ' ', '10', '9999999', 'EX'), "
         "('SEMNUMERO', 'Fundição Sul', 'Rua Dois', ' ', '9999999', 'EX'), "
         "('SEMNOME', ' ', 'Rua Dois', '8', '9999999', 'EX')");
    exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CLASSTRIBUTARIA) VALUES ('NCMLONGO', 'Broca', '8471.30.129')");
    using Item = test::ItemRecusaNfe;
    using Caso = test::CasoRecusaNfe;
    // A valid item (2 x 50 = 100), so that in the cases using it only the supplier or the company
    // can cause the refusal.
    const QList<Item> um = {{"A", "P", "Válvula", 2, 50, 100}};
    QList<Item> demais;
    // One more than the 990 allowed, each item valid by itself.
    for (int i = 0; i < 991; ++i) demais << Item{"A", "P", "Válvula", 1, 1, 1};
    // Each message must match the fault named first: the line with quantity 0 also fails quantity
    // times price (0 x 12.50 is not 12.50), yet the quantity message is the one expected.
    const Caso casos[] = {
        {"item sem descrição", "FORN", {{"A", "P", "Válvula", 1, 5, 5}, {"B", "P", "", 2, 5, 10}},
         "A descrição do item 2 (produto B) deve ser informada."},
        {"991 itens", "FORN", demais, "A nota tem 991 itens: uma NF-e leva no máximo 990. Divida o pedido em mais notas."},
        {"quantidade 0 com valor", "FORN", {{"A", "P", "Válvula", 0, 12.5, 12.5}},
         "A quantidade do item 1 (produto A) deve ser maior que zero: o item tem o valor 12,50."},
        {"quantidade vezes preço diferente do valor", "FORN", {{"A", "P", "Válvula", 1, 5, 5}, {"B", "P", "Junta", 2, 5, 12}},
         "O valor 12,00 do item 2 (produto B) deve ser a quantidade (2,0000) vezes o preço unitário (5,0000)."},
        {"endereço do fornecedor em branco", "SEMRUA", um,
         "O endereço do fornecedor SEMRUA (Usina Três Rios) deve ser informado."},
        {"número do fornecedor em branco", "SEMNUMERO", um,
         "O número do endereço do fornecedor SEMNUMERO (Fundição Sul) deve ser informado."},
        {"fornecedor sem nome", "SEMNOME", um, "O nome do fornecedor SEMNOME deve ser informado."},
        {"produto com NCM de mais de 8 dígitos", "FORN",
         {{"A", "P", "Válvula", 1, 5, 5}, {"NCMLONGO", "P", "Broca", 2, 5, 10}},
         "A classificação fiscal (NCM) do item 2 (produto NCMLONGO) deve ter 8 dígitos: 8471.30.129 tem mais de 8."},
        {"empresa sem cidade", "FORN", um, "A cidade do emitente deve ser informada em preferências.", "CIDADE = ''"},
        // The mandatory-data check sees no row here (no code, no service):
        // the NF-e data check tells it.
        {"empresa sem bairro", "FORN", um, "O bairro do emitente deve ser informado em preferências.", "BAIRRO = ''"},
    };
    int compra = 300;
    for (const Caso& k : casos) {
        const QString numero = QString::number(++compra);
        // Quantity, price and value are bound separately here, unlike in grava_compra, since some
        // cases need them to disagree.
        for (const Item& i : k.itens)
            exec("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, "
                 "NATUREZA, CFOP, tipo_Pro, TIPOFRETE) VALUES (?, ?, ?, ?, ?, ?, ?, 18, 'PENDENTE', 'IMPORTACAO', "
                 "'3.102', ?, '2')",
                 {numero, QString::fromLatin1(k.companhia), QString::fromLatin1(i.produto),
                  QString::fromUtf8(i.descricao), i.qtde, i.preco, i.valor, QString::fromLatin1(i.tipo)});
        // A non-empty string is an assignment that blanks one company field. It runs before the
        // window loads, and both fields it may touch are put back at the end of the pass, so that
        // the next case fails only for its own reason.
        if (*k.preferencia) exec(QStringLiteral("UPDATE preferencia SET ") + QString::fromLatin1(k.preferencia));
        f_nota_compra* f = f_nota_compra::carrega(numero);
        // Number and counter are taken before the click, as the values a refusal must leave
        // unchanged.
        const QString nota = f->ntxtnota->text();
        const QVariant contador = c().scalar("SELECT NOTA FROM preferencia");
        test::dialogs().clear();
        f->asImageCommand2->click();
        test::confere_nfe_recusada(c(), pasta, nota, contador, QString::fromUtf8(k.mensagem),
                                   QStringLiteral("Nota Gerada com Sucesso.\nAbrir NFe Monitor?"), k.nome);
        EXPECT_EQ(f->ntxtnota->text(), nota) << k.nome;
        f->close();
        if (*k.preferencia) exec("UPDATE preferencia SET CIDADE = 'Campinas', BAIRRO = 'Centro'");
    }
}

// The freight's ICMS on lines taxed at 12 % and 7 %: the window's "Icms" adds
// the freight's ICMS the file sends (X11, at 18 %), not the last line's rate
// on the freight, after the load and after the recomputation alike; the
// file's ICMS total and freight ICMS add up to what the window shows.
TEST_F(TabelaNfeCompra, IcmsDoFreteIgualNaJanelaENoArquivo) {
    // In the first case the load divides by 0.82 though the line is taxed at 12 %: 88 / 0.82 =
    // 107.32, and 12 % of it is 12.88. The recomputation divides by the line's own rate: 93 / 0.93
    // = 100, ICMS 7.00. Each expected text adds the freight's 9.00.
    const struct {
        const char* nome;
        Caso caso;
        const char* icms_janela;
    } casos[] = {
        // 88 grossed up at 18 %: ICMS 12,88; the freight's 9,00 (not 6,00).
        {"carga, linha a 12 %", {"carga", {{"A", "P", 88, 12, "PENDENTE"}}, 50}, "21,88"},
        // 93 grossed up at 7 %: ICMS 7,00; the freight's 9,00 (not 3,50).
        {"recálculo, linha a 7 %", {"recalculo", {{"A", "P", 93, 7, "PENDENTE"}}, 50, 0, 0, "", "", "0", true},
         "16,00"},
        // Three items of 10,00 grossed up at 18 %: 2,20 each as the file
        // carries them (6,60, not the 6,585 of the unrounded sum).
        {"carga, três itens a 18 %",
         {"carga", {{"A", "P", 10, 18, "PENDENTE"}, {"A", "P", 10, 18, "PENDENTE"}, {"A", "P", 10, 18, "PENDENTE"}}, 50},
         "15,60"},
    };
    QStringList arquivos;
    int compra = 500;
    for (const auto& k : casos) {
        const QString numero = QString::number(++compra);
        grava_compra(numero, k.caso);
        f_nota_compra* f = f_nota_compra::carrega(numero);
        if (k.caso.recalcula) {
            f->ntxtfrete->setText(QStringLiteral("50,00"));
            emit ui::Eventos::de(f->ntxtfrete)->LostFocus();
        }
        EXPECT_EQ(f->ntxticms->text(), QString::fromLatin1(k.icms_janela)) << k.nome;
        // 18 % of the freight of 50, whatever the rate of the lines.
        EXPECT_DOUBLE_EQ(f->estado.icms_frete, 9) << k.nome;
        ASSERT_NO_FATAL_FAILURE(gera_nfe(f, k.nome, arquivos));
        QFile nfe(arquivos.last());
        ASSERT_TRUE(nfe.open(QIODevice::ReadOnly));
        const QByteArray bytes = nfe.readAll();
        EXPECT_TRUE(test::confere_totais_nfe(bytes).isEmpty()) << k.nome;
        // If a record is missing its list stays empty, and value() then gives an empty string: the
        // expectations fail instead of reading out of range.
        QStringList w02, x11;
        for (const QString& linha : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"))) {
            // Splitting an empty string still gives one empty field, so campos[0] exists even
            // after the last line break.
            const QStringList campos = linha.split(QLatin1Char('|'));
            if (campos[0] == QLatin1String("W02")) w02 = campos;
            if (campos[0] == QLatin1String("X11")) x11 = campos;
        }
        EXPECT_EQ(x11.value(3), "18.00") << k.nome;
        EXPECT_EQ(x11.value(4), "9.00") << k.nome;
        const double icms_arquivo = w02.value(2).toDouble() + x11.value(4).toDouble();
        // Compared as formatted text, so the binary error of the sum does not count: 12.88 + 9.00
        // must read "21,88", as the window shows it.
        EXPECT_EQ(texto::formata(icms_arquivo, QStringLiteral("######0.00")), f->ntxticms->text()) << k.nome;
        f->close();
    }
    // Without the outside reference the test ends here, the comparisons of window and file already
    // made; only the outside findings are left out.
    if (test::caminho_valida_nfe().isEmpty()) return;
    const test::ResultadoValidaNfe r = test::valida_nfe(arquivos);
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    for (const QString& a : arquivos) EXPECT_TRUE(r.achados.value(a).isEmpty()) << r.achados.value(a).join('\n').toStdString();
}

}  // namespace
