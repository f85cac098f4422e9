#include "core/medidas_tela.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <algorithm>

namespace orv::core {

void largura_para(QWidget* campo, const QString& amostra) {
    // The text, the box's frame and inner margins and a pixel for the cursor.
    const int texto = campo->fontMetrics().horizontalAdvance(amostra) + 12;
    if (qobject_cast<QLineEdit*>(campo)) {
        campo->setMinimumWidth(qMax(campo->minimumWidth(), texto));
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(campo);
    if (!combo) return;
    // What the style takes around the edit field: the frame and the arrow.
    QStyleOptionComboBox opcao;
    opcao.initFrom(combo);
    opcao.editable = combo->isEditable();
    opcao.frame = combo->hasFrame();
    opcao.rect = QRect(0, 0, 300, combo->sizeHint().height());
    const QRect campo_texto =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, combo);
    const int volta = 300 - campo_texto.width();
    combo->setMinimumWidth(qMax(combo->minimumWidth(), texto + volta));
}

void altura_para_linhas(QTableView* grade, int linhas) {
    // Before a model is set the header knows no height: a line of its font.
    const QHeaderView* topo = grade->horizontalHeader();
    const int cabecalho = topo->isHidden() ? 0
                                           : std::max({topo->sizeHint().height(), topo->minimumHeight(),
                                                   topo->fontMetrics().height() + 8});
    const int linha = qMax(grade->verticalHeader()->defaultSectionSize(), grade->fontMetrics().height() + 6);
    const int barra = grade->horizontalScrollBar()->sizeHint().height();
    grade->setMinimumHeight(cabecalho + linhas * linha + barra + 2 * grade->frameWidth());
}

} // namespace orv::core
