#pragma once
// What the tests of the receivables and payables windows share: opening the
// window, standing on a row by key, the keys listed, a stored column of a
// row, the scripted dialogs, the print hand-over and printing the list
// through the delivered layouts.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/ui/form.h"
#include "reports/dados_relatorio.h"
#include "core/impressao.h"
#include "support/testsupport.h"

namespace orv::test {

// `W` is the window class, registered as `janela`, listing table `tabela`
// by its key `id_<tabela>`.
template <class W>
class JanelaContasTest : public DataFolderTest {
protected:
    JanelaContasTest(const char* janela, const char* tabela)
        : m_janela(QString::fromLatin1(janela)), m_tabela(QString::fromLatin1(tabela)),
          m_chave(QStringLiteral("id_") + m_tabela) {}

    W* abre() {
        W* w = ui::Forms::get<W>(m_janela);
        EXPECT_NE(w, nullptr);
        return w;
    }
    void linha(W* w, int id) {
        db::Recordset& rs = w->Adodc->recordset();
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find(m_chave, id)) << id;
        w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    }
    // The text the list shows in field `campo` of the row of key `id`.
    QString celula(W* w, int id, const QString& campo) {
        linha(w, id);
        for (int c = 0; c < w->TDBGrid1->colunas(); ++c)
            if (w->TDBGrid1->DataField(c).compare(campo, Qt::CaseInsensitive) == 0) return w->TDBGrid1->CellText(c);
        ADD_FAILURE() << "no field " << campo.toStdString();
        return {};
    }
    QList<int> ids(W* w) {
        QList<int> r;
        db::Recordset& rs = w->Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) r << int(rs.integer(m_chave));
        if (!r.isEmpty()) rs.MoveFirst();
        return r;
    }
    QVariant coluna(int id, const char* col) {
        return g().conexao.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(col), m_tabela, m_chave), {id});
    }
    test::ScriptedDialogs& dlg() { return dialogs(); }

    // "Imprimir" on the list toolbar hands the list's query, the current
    // row's company (`cliente`) and the window's name to the report manager
    // and shows it.
    void confere_impressao(W* w, const QString& cliente) {
        w->tlb_ButtonClick(W::BtImprimir);
        const auto& p = test::dialogs().impressao;
        EXPECT_EQ(p.tela, m_janela);
        EXPECT_EQ(p.sql, w->Adodc->recordSource());
        EXPECT_EQ(p.parametros, w->Adodc->params());
        EXPECT_EQ(p.cliente_email, cliente);
        ASSERT_FALSE(dlg().modalShown.empty());
        EXPECT_EQ(dlg().modalShown.back(), QStringLiteral("Imprimir"));
    }

    // The delivered layouts copied beside the program.
    void copia_layouts() {
        const QDir src(sourceDir() + QStringLiteral("/data/layouts"));
        for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), appPath(f));
    }
    // "Imprimir" on the list toolbar, then layout `layout` run: its text.
    QString imprime_com(W* w, const QString& layout) {
        w->tlb_ButtonClick(W::BtImprimir);
        reports::Carrega_relatorio(test::dialogs().impressao);
        EXPECT_EQ(reports::motor().RvbInit(report::layoutFilePath(g().caminho_app, layout)), 0);
        return report::textDump(reports::motor().run());
    }
    // Layout `layout` run again on the list handed over.
    QString roda(const QString& layout) {
        EXPECT_EQ(reports::motor().RvbInit(report::layoutFilePath(g().caminho_app, layout)), 0);
        return report::textDump(reports::motor().run());
    }

    const QString m_janela, m_tabela, m_chave;
};

} // namespace orv::test
