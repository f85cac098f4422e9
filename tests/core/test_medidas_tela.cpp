// Boxes sized for a realistic value show it whole once laid out in a
// squeezed row; a grid sized for three rows keeps them in view however
// little room its window has.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>
#include "core/medidas_tela.h"
#include "platform/ui/controles.h"

using namespace orv;

namespace {

// The width the text of `campo` gets once the layout is done.
int largura_do_texto(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->width() - 9;   // frame, margins and cursor
    auto* c = qobject_cast<QComboBox*>(campo);
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 4;
}

TEST(MedidasTela, CaixasMostramOValorInteiroNumaLinhaApertada) {
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    auto* texto = new ui::FlatTextBox(&janela);
    auto* lista = new ui::FlatCombo(&janela);
    auto* lista_fixa = new QComboBox(&janela);
    const struct {
        QWidget* campo;
        const char* amostra;
    } casos[] = {{texto, core::kAmostraPreco}, {lista, core::kAmostraCnpj}, {lista_fixa, core::kAmostraCodigo}};
    for (const auto& c : casos) {
        linha->addWidget(c.campo);
        core::largura_para(c.campo, c.amostra);
    }
    janela.resize(10, 10);   // the layout keeps the boxes at their minimum
    janela.show();
    QApplication::processEvents();
    for (const auto& c : casos)
        EXPECT_GE(largura_do_texto(c.campo), c.campo->fontMetrics().horizontalAdvance(QString::fromUtf8(c.amostra)))
            << c.campo->metaObject()->className() << " " << c.amostra;
}

TEST(MedidasTela, GradeGuardaTresLinhasSemModeloAindaEComEle) {
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    auto* grade = new QTableView(&janela);
    coluna->addWidget(grade);
    core::altura_para_linhas(grade);   // before any model, as windows build their grids
    QStandardItemModel dados(10, 12);
    grade->setModel(&dados);
    janela.resize(300, 10);
    janela.show();
    QApplication::processEvents();
    EXPECT_GE(grade->viewport()->height(), 3 * grade->verticalHeader()->defaultSectionSize());
}

} // namespace
