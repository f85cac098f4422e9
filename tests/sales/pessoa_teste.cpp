// What a person does to a window's control (pessoa_teste.h).
#include "pessoa_teste.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace orv::test {

// The window of `controle` shown and active.
void janela_ativa(QWidget* controle) {
    QWidget* janela = controle->window();
    if (janela->isActiveWindow()) return;
    janela->show();
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela)) throw std::runtime_error("the window does not become active");
}

static void alcancavel_por_pessoa(const QWidget* controle) {
    if (!controle->isVisible() || !controle->isEnabled())
        throw std::runtime_error("no person reaches " + controle->objectName().toStdString());
}

// A click on `botao`, the events settled.
void clica(QAbstractButton* botao) {
    janela_ativa(botao);
    alcancavel_por_pessoa(botao);
    QTest::mouseClick(botao, Qt::LeftButton);
    QApplication::processEvents();
}

// `texto` typed into `caixa` (a text box, or a list one may type into) over
// what it held, then Tab.
void digita(QWidget* caixa, const QString& texto) {
    janela_ativa(caixa);
    alcancavel_por_pessoa(caixa);
    auto* lista = qobject_cast<QComboBox*>(caixa);
    QWidget* alvo = lista && lista->lineEdit() ? lista->lineEdit() : caixa;
    QTest::mouseClick(alvo, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    if (foco != caixa && !caixa->isAncestorOf(foco))
        throw std::runtime_error("the click leaves the keyboard out of " + caixa->objectName().toStdString());
    QTest::keyClick(foco, Qt::Key_End);
    QTest::keyClick(foco, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(foco, texto, Qt::NoModifier, 10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace orv::test
