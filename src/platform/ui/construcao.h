#pragma once
// Building a window's controls. Every control a window or a test reaches by
// name carries its control name as objectName; these helpers create the
// control, give it that name and put it in its parent, so windows do not
// repeat the three steps for each control.
//
//     Label1 = ui::cria_rotulo(this, "Label1", QStringLiteral("Usuário:"));
//     txtsenha = ui::cria<ui::FlatTextBox>(this, "txtsenha");
//     txtdata = ui::cria<ui::MaskEdBox>(quadro, "txtdata", QStringLiteral("##/##/####"));
//     Command5 = ui::cria_botao(this, "Command5", QStringLiteral("Confirmar"));
//
// Include in window sources only (it brings the control classes in). The
// names differ from the helpers windows keep for themselves (botao, rotulo),
// which argument-dependent lookup would otherwise make ambiguous.
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <utility>

#include "platform/ui/controles.h"

namespace orv::ui {

// A new `W` built from `args` and the parent `pai`, named `nome` (UTF-8, as
// the sources are: control names may hold accented letters, "itxtobservação").
template <class W, class... A>
W* cria(QWidget* pai, const char* nome, A&&... args) {
    auto* w = new W(std::forward<A>(args)..., pai);
    w->setObjectName(QString::fromUtf8(nome));
    return w;
}

// A plain label.
inline QLabel* cria_rotulo(QWidget* pai, const char* nome, const QString& texto) {
    return cria<QLabel>(pai, nome, texto);
}

// A flat command button that is not a dialog's default button: Enter in a
// box moves the focus (envia_tab) rather than pressing it; Enter on the
// focused button presses it (entrada.h).
inline FlatButton* cria_botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = cria<FlatButton>(pai, nome, texto);
    b->setAutoDefault(false);
    return b;
}

// A panel laid out in rows "caption | field [| extra]", the form most
// windows repeat; rows are added top to bottom.
//
//     ui::LinhasDeCampos linhas(painel);
//     linhas.linha(QStringLiteral("Razão"), txt_razao);
//     linhas.inteira(ckbematech);
class LinhasDeCampos {
public:
    explicit LinhasDeCampos(QWidget* painel) : m_painel(painel), m_grade(new QGridLayout(painel)) {}
    // A caption label, the field and, when given, a third control after it.
    void linha(const QString& rotulo, QWidget* campo, QWidget* extra = nullptr) {
        m_grade->addWidget(new QLabel(rotulo, m_painel), m_linha, 0);
        m_grade->addWidget(campo, m_linha, 1);
        if (extra) m_grade->addWidget(extra, m_linha, 2);
        ++m_linha;
    }
    // A row that `w` fills across `colunas` columns.
    void inteira(QWidget* w, int colunas = 2) { m_grade->addWidget(w, m_linha++, 0, 1, colunas); }
    QGridLayout* grade() const { return m_grade; }

private:
    QWidget* m_painel;
    QGridLayout* m_grade;
    int m_linha = 0;
};

} // namespace orv::ui
