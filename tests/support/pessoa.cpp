// What a person does to a window (pessoa.h).
#include "pessoa.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <string>
#include "platform/ui/controles.h"
#include "platform/ui/entrada.h"
#include "support/barra_de_titulo.h"
#include "support/procura_controle.h"
#include "scripted_dialogs.h"
#include "testsupport.h"

namespace orv::test {

// The window of `controle` shown and active.
void janela_ativa(QWidget* controle) {
    QWidget* janela = controle->window();
    if (janela->isActiveWindow()) return;
    janela->show();
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela)) throw std::runtime_error("the window does not become active");
}

// The events a key or a click set off, and those they post, run.
static void assenta() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// A person's pause before a key: what the keys before it set off runs, and
// the objects they let go are deleted (what QTest's key delay runs before it
// sleeps). On a screen of its own the X server's replies come in that pause,
// so it lasts 10 ms there; offscreen every event is the program's own, and
// running them is the whole pause.
static void pausa_de_tecla() {
    static const bool sem_tela = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (!sem_tela) {
        QTest::qWait(10);
        return;
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The key pressed and released on `alvo`. The press may close its window
// (Escape, Enter on its button): the release goes only to what is still
// there.
static void aperta(QWidget* alvo, Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    QPointer<QWidget> guarda(alvo);
    pausa_de_tecla();
    QTest::keyPress(alvo, tecla, modificadores);
    if (guarda) QTest::keyRelease(alvo, tecla, modificadores);
}

// `texto` typed into `foco` a key at a time, with a person's pause before
// each press and each release.
static void datilografa(QWidget* foco, const QString& texto) {
    QPointer<QWidget> guarda(foco);
    for (const QChar c : texto) {
        if (!guarda) return;
        pausa_de_tecla();
        QTest::keyPress(foco, c.toLatin1());
        if (!guarda) return;
        pausa_de_tecla();
        QTest::keyRelease(foco, c.toLatin1());
    }
}

static void alcancavel_por_pessoa(const QWidget* controle) {
    if (!controle->isVisible() || !controle->isEnabled())
        throw std::runtime_error("no person reaches " + controle->objectName().toStdString());
}

void clica(QWidget* controle, Qt::MouseButton botao, QPoint onde, Qt::KeyboardModifiers modificadores) {
    janela_ativa(controle);
    alcancavel_por_pessoa(controle);
    // An option or a check box: on its mark, which its whole width may not
    // answer to.
    if (onde.isNull() && (qobject_cast<QRadioButton*>(controle) || qobject_cast<QCheckBox*>(controle))) {
        QStyleOptionButton opcao;
        opcao.initFrom(controle);
        const bool radio = qobject_cast<QRadioButton*>(controle) != nullptr;
        onde = controle->style()
                   ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opcao, controle)
                   .center();
    }
    QTest::mouseClick(controle, botao, modificadores, onde);
    assenta();
}

void clica_duas_vezes_linha(QAbstractItemView* lista, const QModelIndex& linha) {
    if (!linha.isValid()) throw std::runtime_error("no such row in " + lista->objectName().toStdString());
    janela_ativa(lista);
    lista->scrollTo(linha);
    alcancavel_por_pessoa(lista);
    const QPoint onde = lista->visualRect(linha).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, onde);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, onde);
    assenta();
}

void clica_na_moldura(QMdiSubWindow* sub, QStyle::SubControl parte) {
    const QPoint lugar = na_barra_de_titulo(sub, parte);
    janela_ativa(sub);
    QTest::mouseMove(sub, lugar - QPoint(1, 1));
    QTest::mouseMove(sub, lugar);
    assenta();
    clica(sub, Qt::LeftButton, lugar);
}

void fecha_pela_caixa(QWidget* janela) {
    if (QMdiSubWindow* sub = ui::subjanela_de(janela)) {
        clica_na_moldura(sub, QStyle::SC_TitleBarCloseButton);
        return;
    }
    janela_ativa(janela);
    QWidget* topo = janela->window();
    if (!topo->windowHandle()) throw std::runtime_error("the window has no window of the system");
    topo->windowHandle()->close();
    assenta();
}

const char* nome_da_saida(Saida saida) {
    switch (saida) {
    case Saida::Escape: return "Escape";
    case Saida::Caixa: return "caixa de fechar";
    case Saida::AltF4: return "Alt+F4";
    }
    return "";
}

void sai(QWidget* janela, Saida saida) {
    switch (saida) {
    case Saida::Escape: tecla(janela, Qt::Key_Escape); break;
    case Saida::Caixa: fecha_pela_caixa(janela); break;
    case Saida::AltF4: tecla(janela, Qt::Key_F4, Qt::AltModifier); break;
    }
    assenta();
}

void aperta_botao(QWidget* controle, QPoint onde) {
    janela_ativa(controle);
    alcancavel_por_pessoa(controle);
    QTest::mousePress(controle, Qt::LeftButton, Qt::NoModifier, onde);
    assenta();
}

void arrasta_ate(QWidget* controle, QPoint onde) {
    QTest::mouseMove(controle, onde);
    assenta();
}

void solta_botao(QWidget* controle, QPoint onde) {
    QTest::mouseRelease(controle, Qt::LeftButton, Qt::NoModifier, onde);
    assenta();
}

void envia_tecla(QWidget* alvo, Qt::Key tecla, const QString& texto) {
    if (!alvo) throw std::runtime_error("no control to send the key to");
    QPointer<QWidget> guarda(alvo);
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    if (guarda) QApplication::sendEvent(alvo, &solta);
}

void envia_texto(QWidget* alvo, const QString& texto) {
    for (QChar c : texto) {
        const Qt::Key k = c == QLatin1Char('\r') ? Qt::Key_Return : Qt::Key(c.toUpper().unicode());
        envia_tecla(alvo, k, QString(c));
    }
}

int tecla_vb(QWidget* campo, int codigo) {
    emit ui::Eventos::de(campo)->KeyPress(codigo);
    assenta();
    return codigo;
}

void clica(QAction* acao) {
    for (QObject* o : acao->associatedObjects())
        if (auto* barra = qobject_cast<QToolBar*>(o))
            if (QWidget* b = barra->widgetForAction(acao)) return clica(b);
    throw std::runtime_error("no toolbar shows " + acao->text().toStdString());
}

void clica_em(const QWidget* dentro, const char* texto) { clica(le_texto<QAbstractButton>(dentro, texto)); }

void clica_linha(QAbstractItemView* lista, const QModelIndex& linha, Qt::MouseButton botao) {
    if (!linha.isValid()) throw std::runtime_error("no such row in " + lista->objectName().toStdString());
    janela_ativa(lista);
    lista->scrollTo(linha);
    clica(lista->viewport(), botao, lista->visualRect(linha).center());
}

// A click into `caixa` (into the text of a list one may type into): the
// control that takes the keyboard from it.
static QWidget* clica_dentro(QWidget* caixa) {
    janela_ativa(caixa);
    alcancavel_por_pessoa(caixa);
    auto* lista = qobject_cast<QComboBox*>(caixa);
    QWidget* alvo = lista && lista->lineEdit() ? lista->lineEdit() : caixa;
    QTest::mouseClick(alvo, Qt::LeftButton);
    assenta();
    QWidget* foco = QApplication::focusWidget();
    if (foco != caixa && !caixa->isAncestorOf(foco))
        throw std::runtime_error("the click leaves the keyboard out of " + caixa->objectName().toStdString() + " (in " +
                                 (foco ? foco->objectName().toStdString() : std::string("nothing")) + ")");
    return foco;
}

void acrescenta(QWidget* caixa, const QString& texto) {
    QWidget* foco = clica_dentro(caixa);
    QTest::keyClick(foco, Qt::Key_End, Qt::ControlModifier);
    datilografa(foco, texto);
    assenta();
}

void digita(QWidget* caixa, const QString& texto, Depois depois) {
    QWidget* foco = clica_dentro(caixa);
    QTest::keyClick(foco, Qt::Key_End);
    QTest::keyClick(foco, Qt::Key_Home, Qt::ShiftModifier);
    // Nothing to type: what the box held is deleted.
    if (texto.isEmpty()) QTest::keyClick(foco, Qt::Key_Delete);
    datilografa(foco, texto);
    assenta();
    if (depois == Depois::Tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    assenta();
}

void foco_na_janela(QWidget* janela, QWidget* campo) {
    janela->show();
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    campo->setFocus(Qt::MouseFocusReason);
    assenta();
    EXPECT_EQ(QApplication::focusWidget(), campo) << campo->objectName().toStdString();
}

void teclas(const QString& texto, Qt::Key tecla) {
    for (const QChar c : texto) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco) throw std::runtime_error("no control holds the keyboard");
        QTest::keyClicks(foco, QString(c));
        assenta();
    }
    if (tecla != Qt::Key_unknown) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco) throw std::runtime_error("no control holds the keyboard");
        aperta(foco, tecla, Qt::NoModifier);
    }
    assenta();
}

void tecla(QWidget* janela, Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    janela_ativa(janela);
    // A list's open drop-down takes the keys while it shows.
    QWidget* alvo = nullptr;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        alvo = popup->focusWidget() ? popup->focusWidget() : popup;
    } else {
        QWidget* foco = QApplication::focusWidget();
        alvo = foco && (foco == janela || janela->isAncestorOf(foco)) ? foco : janela;
    }
    aperta(alvo, tecla, modificadores);
    assenta();
}

// The entry `item` of the drop-down of a toolbar button `botao`: a press on
// its arrow opens the menu, a click on the entry chooses it.
void escolhe_no_menu(QToolButton* botao, const QString& item) {
    janela_ativa(botao);
    alcancavel_por_pessoa(botao);
    // The button's own menu, or that of the toolbar action it shows.
    QMenu* menu = botao->menu();
    if (!menu && botao->defaultAction()) menu = botao->defaultAction()->menu<QMenu*>();
    if (!menu) throw std::runtime_error("no drop-down on " + botao->text().toStdString());
    QAction* entrada = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == item) entrada = a;
    if (!entrada) throw std::runtime_error("no entry " + item.toStdString() + " in the drop-down");
    // The menu runs its own event loop while it is open: the click is made
    // from inside it, once it shows.
    bool escolhida = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, menu, [&] {
        if (!menu->isVisible()) return;
        espera.stop();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entrada).center());
        escolhida = true;
    });
    espera.start();
    // The arrow is the button's right end. The menu's loop may run inside
    // the press or after it.
    const QPoint seta(botao->width() - 4, botao->height() / 2);
    QTest::mousePress(botao, Qt::LeftButton, {}, seta);
    const bool aberto = QTest::qWaitFor([&] { return escolhida; }, 2000);
    espera.stop();
    QTest::mouseRelease(botao, Qt::LeftButton, {}, seta);
    assenta();
    if (!aberto) throw std::runtime_error("the drop-down of " + botao->text().toStdString() + " did not open");
}

void respondera(int resposta) { dialogs().answers.push_back(resposta); }

QString le(const QWidget* controle) {
    if (auto* l = qobject_cast<const QLabel*>(controle)) return l->text();
    if (auto* c = qobject_cast<const QLineEdit*>(controle)) return c->text();
    if (auto* c = qobject_cast<const QComboBox*>(controle)) return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(controle)) return b->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(controle)) return m->toPlainText();
    if (auto* m = qobject_cast<const QTextEdit*>(controle)) return m->toPlainText();
    throw std::runtime_error("no text to read on " + controle->objectName().toStdString());
}

QStringList itens(const QWidget* lista) {
    auto* c = qobject_cast<const QComboBox*>(lista);
    if (!c) throw std::runtime_error("not a list: " + lista->objectName().toStdString());
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

} // namespace orv::test
