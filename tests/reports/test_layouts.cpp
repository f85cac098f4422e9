// The delivered layouts: every registered layout has its file, reads, and
// prints over data with the fields it names.
#include <QDir>
#include <QFile>
#include <QRectF>
#include <QSet>

#include "core/estado.h"
#include "platform/report/datafiles.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::reports;

namespace {

class DeliveredLayoutsTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The program's folder as the build lays it down.
        const QDir src(test::sourceDir() + QStringLiteral("/data/layouts"));
        for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), appPath(f));
    }
};

TEST_F(DeliveredLayoutsTest, EveryScreenKeyHasALayoutThatPrints) {
    QSet<QString> telas;
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT nome, tela FROM relatorios ORDER BY nome"));
    ASSERT_GT(rs.RecordCount(), 0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.text(QStringLiteral("nome"));
        telas.insert(rs.text(QStringLiteral("tela")));
        SCOPED_TRACE(nome.toStdString());
        const QString path = report::layoutFilePath(g().caminho_app, nome);
        ASSERT_TRUE(QFile::exists(path));
        const report::Layout l = report::loadLayout(path);

        // Data with every field the layout names: dates, numbers and texts;
        // the sort fields hold one value, so that both rows make one group.
        QStringList df, row1, row2;
        for (const QString& full : l.fieldNames()) {
            const QString n = full.section(QStringLiteral("->"), 1);
            const bool data = n.startsWith(QLatin1String("DATA"));
            const bool numero = QStringList({QStringLiteral("VALOR"), QStringLiteral("QTDE"), QStringLiteral("PRECO"), QStringLiteral("PRECO1"),
                                             QStringLiteral("SALDO"), QStringLiteral("ISS"), QStringLiteral("COMISSAO"), QStringLiteral("VENDA"),
                                             QStringLiteral("ADMINISTRADOR")}).contains(n);
            df << n + (data ? QStringLiteral("   ,10,D,0") : numero ? QStringLiteral("   ,8,F,2") : QStringLiteral("   ,50,T,0"));
            row1 << (data ? QStringLiteral("240315") : numero ? QStringLiteral("-1") : report::quoted(n + QStringLiteral(" um")));
            if (l.sort.contains(full)) row2 << row1.back();
            else row2 << (data ? QStringLiteral("240316") : numero ? QStringLiteral("2.5") : report::quoted(n + QStringLiteral(" dois")));
        }
        report::writeLines(appPath(QStringLiteral("Customer.df")), df);
        report::writeLines(appPath(QStringLiteral("Customer.db")), {row1.join(QLatin1Char(',')), row2.join(QLatin1Char(','))});
        report::Engine e;
        e.fparam(g().caminho_app);
        ASSERT_EQ(e.RvbInit(path), 0);
        const QString dump = report::textDump(e.run());
        bool numerada = false;   // the receipts carry no page number
        for (const report::Band& b : l.bands)
            for (const report::Item& it : b.items) numerada = numerada || it.kind == report::ItemKind::PageNumber;
        if (numerada) { EXPECT_TRUE(dump.contains(QStringLiteral("Página 1 de 1"))) << dump.toStdString(); }
        EXPECT_TRUE(dump.contains(l.titulo)) << dump.toStdString();
        EXPECT_FALSE(dump.contains(QStringLiteral("{empresa}")) || dump.contains(QStringLiteral("{cnpj}"))) << dump.toStdString();
    }
    for (const char* tela : {"Frm_Cad_usuario", "Frm_Cad_Companhias", "Frm_Cad_Produtos", "Frm_Cad_servicos",
                             "ME_COMISSAO", "ME_GERAL", "ME_PRODUTOS", "ME_ORIGEM"})
        EXPECT_TRUE(telas.contains(QString::fromLatin1(tela))) << tela;
}

TEST_F(DeliveredLayoutsTest, UserListOverTheUserTable) {
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Sim");
    p.sql = QStringLiteral("SELECT USUARIO, ADMINISTRADOR FROM USUARIO ORDER BY USUARIO");
    Carrega_relatorio(p);
    ASSERT_EQ(motor().RvbInit(report::layoutFilePath(g().caminho_app, QStringLiteral("usuarios"))), 0);
    const QString dump = report::textDump(motor().run());
    EXPECT_TRUE(dump.contains(QStringLiteral("SUPERVISOR | Sim"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Total de registros: | 1"))) << dump.toStdString();
}

// No two boxes of one band of a delivered layout overlap: their texts would
// print over each other. Lines and frames drawn around other items are left
// out, and so are two fields in one and the same box, of which each line
// fills one (the invoice line's product or service description).
TEST(DeliveredLayoutFiles, NoTwoBoxesOfABandOverlap) {
    const QDir src(test::sourceDir() + QStringLiteral("/data/layouts"));
    const QStringList arquivos = src.entryList({QStringLiteral("*.fp")}, QDir::Files);
    ASSERT_FALSE(arquivos.isEmpty());
    const auto caixa = [](const report::Item& i) { return QRectF(i.x, i.y, i.w, i.h); };
    for (const QString& arquivo : arquivos) {
        SCOPED_TRACE(arquivo.toStdString());
        const report::Layout l = report::loadLayout(src.filePath(arquivo));
        for (const report::Band& b : l.bands) {
            QVector<report::Item> caixas;
            for (const report::Item& i : b.items)
                if (i.kind != report::ItemKind::Line && i.kind != report::ItemKind::Box && i.w > 0 && i.h > 0) caixas << i;
            for (qsizetype a = 0; a < caixas.size(); ++a) {
                for (qsizetype c = a + 1; c < caixas.size(); ++c) {
                    if (caixas[a].kind == report::ItemKind::Field && caixas[c].kind == report::ItemKind::Field &&
                        caixa(caixas[a]) == caixa(caixas[c]))
                        continue;
                    const QRectF comum = caixa(caixas[a]).intersected(caixa(caixas[c]));
                    EXPECT_FALSE(comum.width() > 0.01 && comum.height() > 0.01)
                        << report::bandCaption(b).toStdString() << ": \"" << (caixas[a].text + caixas[a].field).toStdString()
                        << "\" e \"" << (caixas[c].text + caixas[c].field).toStdString() << "\"";
                }
            }
        }
    }
}

} // namespace
