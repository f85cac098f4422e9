// What the keyboard and the mouse do to every control alike (entrada.h):
// the text selected on entering a box, whatever way the box was entered;
// values shown from their start; Enter on a focused button; Alt never
// typing; Alt; the focus a window opens with; a window of the work area
// brought back by its title bar keeping what was typed; a date box refusing
// what is no date however it is left; a window's key doing nothing when the
// box it leaves refuses; a list's drop-down being no leaving of the list. Clicks and keys are played
// with QTest on the shown, active window. The same behaviours under clicks
// and keys made by an X server are in tests/app (test_entrada_tela.cpp).
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entrada.h"
#include "support/barra_de_titulo.h"
#include "support/pessoa.h"
#include "support/scripted_dialogs.h"
#include "support/testsupport.h"

using namespace orv::ui;

namespace {

using orv::test::tecla;

// The place at `x` (a fraction of the width) of `w`, half way down.
QPoint em(const QWidget* w, double x) { return QPoint(int(w->width() * x) + 1, w->height() / 2); }

void assenta() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A window: a box before, the box entered, a button after.
struct Janela {
    QWidget janela;
    QLineEdit* antes;
    QLineEdit* alvo;
    QPushButton* depois;

    explicit Janela(QLineEdit* caixa) : alvo(caixa) {
        auto* lay = new QVBoxLayout(&janela);
        antes = new FlatTextBox(&janela);
        antes->setText(QStringLiteral("antes"));
        caixa->setParent(&janela);
        depois = cria_botao(&janela, "depois", QStringLiteral("Depois"));
        lay->addWidget(antes);
        lay->addWidget(caixa);
        lay->addWidget(depois);
        // Enter in the first box moves on as Tab does.
        QObject::connect(Eventos::de(antes), &Eventos::KeyPress, antes, [this](int& k) {
            if (k == 13) envia_tab(&janela);
        });
    }
    void mostra() {
        janela.show();
        QApplication::setActiveWindow(&janela);
        assenta();
    }
};

struct Entrando {
    const char* nome;
    std::function<QLineEdit*()> caixa;   // the box, with what it shows
    std::function<void(Janela&)> entra;  // how the user gets into it
    const char* digitado;
    const char* depois;                   // its text after the typing
};

void PrintTo(const Entrando& e, std::ostream* os) { *os << e.nome; }

QLineEdit* zero() {
    auto* c = new FlatTextBox;
    c->setText(QStringLiteral("0,00"));
    return c;
}

class EntrandoNaCaixa : public ::testing::TestWithParam<Entrando> {};

// The first key typed replaces the text the box showed when it was
// entered, whatever way it was entered; a click into a text that is no
// number puts the cursor where it falls.
TEST_P(EntrandoNaCaixa, PrimeiraTeclaSubstitui) {
    const Entrando& c = GetParam();
    Janela j(c.caixa());
    c.entra(j);
    assenta();
    ASSERT_TRUE(j.alvo->hasFocus());
    orv::test::teclas(QString::fromUtf8(c.digitado));
    EXPECT_EQ(j.alvo->text(), QString::fromUtf8(c.depois));
}

INSTANTIATE_TEST_SUITE_P(Tabela, EntrandoNaCaixa, ::testing::Values(
    Entrando{"Tab", zero, [](Janela& j) { j.mostra(); j.antes->setFocus(); tecla(j.antes, Qt::Key_Tab); }, "120", "120"},
    Entrando{"ShiftTab", zero, [](Janela& j) { j.mostra(); j.depois->setFocus(); tecla(j.depois, Qt::Key_Backtab, Qt::ShiftModifier); }, "43", "43"},
    Entrando{"Enter", zero, [](Janela& j) { j.mostra(); j.antes->setFocus(); tecla(j.antes, Qt::Key_Return); }, "7", "7"},
    Entrando{"PeloPrograma", zero, [](Janela& j) { j.mostra(); j.alvo->setFocus(); }, "150", "150"},
    Entrando{"AoAbrir", zero, [](Janela& j) { j.alvo->setFocus(); j.mostra(); }, "150", "150"},
    // A window that fills the box after the focus is in it.
    Entrando{"TextoPostoDepois", [] { return new FlatTextBox; },
             [](Janela& j) { j.alvo->setFocus(); j.mostra(); j.alvo->setText(QStringLiteral("0,00")); }, "150", "150"},
    Entrando{"CliqueNoNumero", zero, [](Janela& j) { j.mostra(); orv::test::clica(j.alvo, Qt::LeftButton, em(j.alvo, 0.1)); }, "28,5", "28,5"},
    // Entered by Tab (its number selected), then clicked into: still selected.
    Entrando{"TabECliqueNoNumero", zero, [](Janela& j) { j.mostra(); j.antes->setFocus(); tecla(j.antes, Qt::Key_Tab); orv::test::clica(j.alvo, Qt::LeftButton, em(j.alvo, 0.9)); }, "10", "10"},
    // Given back by the program after another window (a message) was over
    // it, then clicked into.
    Entrando{"DepoisDeOutraJanelaCliqueNoNumero", zero,
             [](Janela& j) {
                 j.mostra();
                 j.alvo->setFocus();
                 QWidget mensagem;
                 mensagem.show();
                 QApplication::setActiveWindow(&mensagem);
                 assenta();
                 mensagem.hide();
                 QApplication::setActiveWindow(&j.janela);
                 j.alvo->setFocus();
                 assenta();
                 orv::test::clica(j.alvo, Qt::LeftButton, em(j.alvo, 0.5));
             },
             "10", "10"},
    Entrando{"CliqueNaCaixaComum", [] { auto* c = new QLineEdit; c->setText(QStringLiteral("1.234,56")); return c; },
             [](Janela& j) { j.mostra(); orv::test::clica(j.alvo, Qt::LeftButton, em(j.alvo, 0.9)); }, "9", "9"},
    Entrando{"CliqueNoTexto", [] { auto* c = new FlatTextBox; c->setText(QStringLiteral("RUA")); return c; },
             [](Janela& j) { j.mostra(); orv::test::clica(j.alvo, Qt::LeftButton, em(j.alvo, 0.0)); }, "A", "ARUA"},
    Entrando{"TabNaData", [] { return new MaskEdBox(QStringLiteral("##/##/####")); },
             [](Janela& j) { j.alvo->setText(QStringLiteral("01/02/2020")); j.mostra(); j.antes->setFocus(); tecla(j.antes, Qt::Key_Tab); },
             "05062026", "05/06/2026"},
    Entrando{"ForaDaSelecao", [] { auto* c = zero(); seleciona_ao_entrar(c, false); return c; },
             [](Janela& j) { j.mostra(); j.alvo->setFocus(); j.alvo->setCursorPosition(0); }, "1", "10,00"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Typing, or a click that places the cursor, ends the selection a text set
// by the program would bring back.
TEST(Entrada, DepoisDeDigitarOTextoPostoNaoSeSeleciona) {
    Janela j(zero());
    j.alvo->setFocus();
    j.mostra();
    orv::test::teclas(QStringLiteral("1"));
    j.alvo->setText(QStringLiteral("12"));
    EXPECT_FALSE(j.alvo->hasSelectedText());
    EXPECT_EQ(j.alvo->cursorPosition(), 2);
}

const QString kLongo = QStringLiteral("AVENIDA DOUTOR NELSON D ÁVILA E OLIVEIRA");

// A long value set by the program shows from its start: in a box away from
// the focus (browsing, loading, picking) and in the box entered, whose
// whole text is selected with the cursor at its start. Typing keeps the
// cursor where the user types.
TEST(Entrada, ValorLongoMostraOInicio) {
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* caixa = new FlatTextBox(&janela);
    auto* comum = new QLineEdit(&janela);
    auto* outra = new FlatTextBox(&janela);
    for (QLineEdit* c : std::initializer_list<QLineEdit*>{caixa, comum, outra}) {
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(kLongo.left(12)) + 12);
        lay->addWidget(c);
    }
    janela.show();
    QApplication::setActiveWindow(&janela);
    outra->setFocus();
    assenta();
    auto mostra_inicio = [](QLineEdit* c) {
        return c->rect().contains(c->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()) &&
               c->cursorPosition() == 0;
    };
    for (QLineEdit* c : std::initializer_list<QLineEdit*>{caixa, comum}) {
        c->setText(kLongo);
        EXPECT_TRUE(mostra_inicio(c)) << c->metaObject()->className();
        c->setText(kLongo);   // the same value again (browsing to a row alike)
        EXPECT_EQ(c->cursorPosition(), 0);
    }
    // Entered: selected whole, its start in view.
    tecla(outra, Qt::Key_Tab);
    ASSERT_TRUE(caixa->hasFocus());
    EXPECT_EQ(caixa->selectedText(), kLongo);
    EXPECT_TRUE(mostra_inicio(caixa));
    // Typing: the cursor after what is typed.
    orv::test::teclas(QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(caixa->cursorPosition(), 14);
    // Entered, and a text set while the box has it: selected from its start.
    comum->setFocus(Qt::TabFocusReason);
    comum->setText(kLongo + QStringLiteral(" 2"));
    EXPECT_EQ(comum->selectedText(), kLongo + QStringLiteral(" 2"));
    EXPECT_TRUE(mostra_inicio(comum));
}

// The helpers that select a box's text keep its start in view.
TEST(Entrada, SelecionarTudoMostraOInicio) {
    FlatTextBox t;
    t.setText(kLongo);
    EXPECT_TRUE(selecionaTudo(&t));
    EXPECT_EQ(t.selectedText(), kLongo);
    EXPECT_EQ(t.cursorPosition(), 0);
}

struct BotaoComEnter {
    const char* nome;
    std::function<QAbstractButton*(QWidget*)> cria;
};

void PrintTo(const BotaoComEnter& b, std::ostream* os) { *os << b.nome; }

class EnterNoBotao : public ::testing::TestWithParam<BotaoComEnter> {};

// Enter and keypad Enter on a focused push button click it once, as Space
// does; a held key does not repeat the click.
TEST_P(EnterNoBotao, Clica) {
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    QAbstractButton* b = GetParam().cria(&janela);
    lay->addWidget(b);
    int cliques = 0;
    QObject::connect(b, &QAbstractButton::clicked, b, [&] { ++cliques; });
    janela.show();
    QApplication::setActiveWindow(&janela);
    b->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b->hasFocus());
    tecla(b, Qt::Key_Return);
    EXPECT_EQ(cliques, 1);
    tecla(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cliques, 2);
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(b, &repetida);
    EXPECT_EQ(cliques, 2);
    tecla(b, Qt::Key_Space);
    EXPECT_EQ(cliques, 3);
    b->setEnabled(false);
    tecla(b, Qt::Key_Return);
    EXPECT_EQ(cliques, 3);
}

INSTANTIATE_TEST_SUITE_P(Tabela, EnterNoBotao, ::testing::Values(
    BotaoComEnter{"QPushButton", [](QWidget* p) -> QAbstractButton* { return new QPushButton(QStringLiteral("Ok"), p); }},
    BotaoComEnter{"FlatButton", [](QWidget* p) -> QAbstractButton* { return new FlatButton(QStringLiteral("Ok"), p); }},
    BotaoComEnter{"cria_botao", [](QWidget* p) -> QAbstractButton* { return cria_botao(p, "Command1", QStringLiteral("Próximo")); }},
    BotaoComEnter{"QToolButtonComFoco", [](QWidget* p) -> QAbstractButton* {
        auto* t = new QToolButton(p);
        t->setText(QStringLiteral("..."));
        t->setFocusPolicy(Qt::StrongFocus);
        return t;
    }}),
    [](const auto& info) { return std::string(info.param.nome); });

// Enter in a box still moves on as Tab does (no button is pressed), and a
// check box is not a push button: Enter leaves it as it is.
TEST(Entrada, EnterForaDeUmBotaoNaoClica) {
    Janela j(zero());
    auto* marca = new QCheckBox(QStringLiteral("Cheque"), &j.janela);
    int cliques = 0;
    QObject::connect(j.depois, &QPushButton::clicked, j.depois, [&] { ++cliques; });
    j.mostra();
    j.antes->setFocus();
    tecla(j.antes, Qt::Key_Return);
    assenta();
    EXPECT_TRUE(j.alvo->hasFocus());
    EXPECT_EQ(cliques, 0);
    marca->setFocus();
    tecla(marca, Qt::Key_Return);
    EXPECT_FALSE(marca->isChecked());
}

// A key pressed with Alt types nothing into a box, a list or a memo; the
// window's key-down handler still sees it (code and Alt), and no KeyPress
// character is given. (Access keys answer on a real screen:
// tests/app's TeclaAlt.)
TEST(Entrada, AltNaoDigita) {
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* caixa = new FlatTextBox(&janela);
    auto* lista = new FlatCombo(&janela);
    lista->addItems({QStringLiteral("CARLOS"), QStringLiteral("MARIA")});
    auto* memo = new FlatMemo(&janela);
    for (QWidget* w : std::initializer_list<QWidget*>{caixa, lista, memo}) lay->addWidget(w);
    janela.show();
    QApplication::setActiveWindow(&janela);
    for (QWidget* w : std::initializer_list<QWidget*>{caixa, lista, memo}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->setFocus(Qt::TabFocusReason);
        int codigo = 0, shift = 0, caractere = 0;
        auto* ev = Eventos::de(w);
        auto c1 = QObject::connect(ev, &Eventos::KeyDown, w, [&](int& k, int s) { codigo = k; shift = s; });
        auto c2 = QObject::connect(ev, &Eventos::KeyPress, w, [&](int& k) { caractere = k; });
        tecla(w, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(textoDe(w).isEmpty()) << textoDe(w).toStdString();
        EXPECT_EQ(codigo, 67);
        EXPECT_EQ(shift, 4);
        EXPECT_EQ(caractere, 0);
        tecla(w, Qt::Key_C);   // without Alt it types
        EXPECT_FALSE(textoDe(w).isEmpty());
        QObject::disconnect(c1);
        QObject::disconnect(c2);
    }
    EXPECT_EQ(lista->currentText(), QStringLiteral("c")) << "typed, the list's offer is not taken on leaving";
}

// The focus a window opens with is an entering (GotFocus, and LostFocus
// when it is left); the focus going away with the window and back is not.
TEST(Entrada, FocoAoAbrirEhUmaEntrada) {
    Janela j(zero());
    int entradas = 0, saidas = 0;
    QObject::connect(Eventos::de(j.alvo), &Eventos::GotFocus, j.alvo, [&] { ++entradas; });
    QObject::connect(Eventos::de(j.alvo), &Eventos::LostFocus, j.alvo, [&] { ++saidas; });
    j.alvo->setFocus();
    j.mostra();
    EXPECT_EQ(entradas, 1);
    QWidget outra;
    outra.show();
    assenta();
    QApplication::setActiveWindow(&outra);
    assenta();
    EXPECT_FALSE(j.alvo->hasFocus());
    QApplication::setActiveWindow(&j.janela);
    assenta();
    ASSERT_TRUE(j.alvo->hasFocus());
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(saidas, 0);
    j.depois->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(saidas, 1);
}

// Two windows side by side in a work area: going to the other by its title
// bar and coming back by the first one's is no leaving and no entering of
// the box typed in. Its text and cursor stay (the next key goes after what
// was typed), and neither LostFocus nor GotFocus runs.
TEST(Entrada, JanelaDeVoltaPelaBarraDeTituloGuardaODigitado) {
    QMdiArea area;
    area.resize(800, 400);
    auto janela = [&area](const char* nome) {
        auto* w = new QWidget;
        auto* lay = new QVBoxLayout(w);
        auto* caixa = new FlatTextBox(w);
        caixa->setObjectName(QString::fromLatin1(nome));
        lay->addWidget(caixa);
        lay->addWidget(new FlatTextBox(w));
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setWindowTitle(QString::fromLatin1(nome));
        sub->show();
        return std::pair{sub, caixa};
    };
    const auto [sub1, caixa1] = janela("primeira");
    const auto [sub2, caixa2] = janela("segunda");
    area.tileSubWindows();
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    int entradas = 0, saidas = 0;
    QObject::connect(Eventos::de(caixa1), &Eventos::GotFocus, caixa1, [&] { ++entradas; });
    QObject::connect(Eventos::de(caixa1), &Eventos::LostFocus, caixa1, [&] { ++saidas; });
    orv::test::clica(sub1, Qt::LeftButton, QPoint(sub1->width() / 2, sub1->widget()->y() / 2));   // its title bar
    orv::test::clica(caixa1, Qt::LeftButton, em(caixa1, 0.5));
    assenta();
    ASSERT_TRUE(caixa1->hasFocus());
    orv::test::teclas(QStringLiteral("ab"));
    orv::test::clica(sub2, Qt::LeftButton, QPoint(sub2->width() / 2, sub2->widget()->y() / 2));   // its title bar
    ASSERT_EQ(area.activeSubWindow(), sub2);
    EXPECT_FALSE(caixa1->hasFocus());
    orv::test::clica(sub1, Qt::LeftButton, QPoint(sub1->width() / 2, sub1->widget()->y() / 2));   // its title bar
    ASSERT_EQ(area.activeSubWindow(), sub1);
    ASSERT_TRUE(caixa1->hasFocus());
    EXPECT_FALSE(caixa1->hasSelectedText());
    EXPECT_EQ(caixa1->cursorPosition(), 2);
    orv::test::teclas(QStringLiteral("c"));
    EXPECT_EQ(caixa1->text(), QStringLiteral("abc"));
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(saidas, 0);
}

// The window in use, its frame clicked as a person clicks it: its title bar,
// its maximise button, then (maximised) its restore button. None is a
// leaving or an entering of the box typed in: its text and cursor stay (the
// next key goes after what was typed), and neither LostFocus nor GotFocus
// runs.
struct NaMoldura {
    const char* nome;
    bool maximizada;                        // the window is maximised first (by its button)
    QStyle::SubControl onde;                // where the click falls
    bool depois;                            // whether it ends maximised
};
void PrintTo(const NaMoldura& c, std::ostream* os) { *os << c.nome; }

class CliqueNaMoldura : public ::testing::TestWithParam<NaMoldura> {};


TEST_P(CliqueNaMoldura, GuardaODigitado) {
    const NaMoldura& c = GetParam();
    QMdiArea area;
    area.resize(800, 500);
    auto* w = new QWidget;
    auto* lay = new QVBoxLayout(w);
    auto* primeira = new FlatTextBox(w);
    auto* caixa = new FlatTextBox(w);
    lay->addWidget(primeira);
    lay->addWidget(caixa);
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->setWindowTitle(QStringLiteral("janela"));
    sub->resize(400, 200);
    sub->show();
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    orv::test::clica(caixa, Qt::LeftButton, em(caixa, 0.5));
    assenta();
    if (c.maximizada) {
        orv::test::clica_na_moldura(sub, QStyle::SC_TitleBarMaxButton);
        ASSERT_TRUE(sub->isMaximized());
        orv::test::clica(caixa, Qt::LeftButton, em(caixa, 0.5));
        assenta();
    }
    ASSERT_TRUE(caixa->hasFocus());
    int entradas = 0, saidas = 0;
    QObject::connect(Eventos::de(caixa), &Eventos::GotFocus, caixa, [&] { ++entradas; });
    QObject::connect(Eventos::de(caixa), &Eventos::LostFocus, caixa, [&] { ++saidas; });
    orv::test::teclas(QStringLiteral("abc"));
    orv::test::clica_na_moldura(sub, c.onde);
    ASSERT_EQ(sub->isMaximized(), c.depois);
    ASSERT_EQ(area.activeSubWindow(), sub);
    orv::test::teclas(QStringLiteral("d"));
    EXPECT_EQ(caixa->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(primeira->text().isEmpty()) << primeira->text().toStdString();
    EXPECT_EQ(entradas, 0);
    EXPECT_EQ(saidas, 0);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CliqueNaMoldura, ::testing::Values(
    NaMoldura{"BarraDeTitulo", false, QStyle::SC_TitleBarLabel, false},
    NaMoldura{"Maximizar", false, QStyle::SC_TitleBarMaxButton, true},
    NaMoldura{"Restaurar", true, QStyle::SC_TitleBarNormalButton, false},
    NaMoldura{"BarraDeTituloMaximizada", true, QStyle::SC_TitleBarLabel, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ date boxes

struct SaidaDaData {
    const char* nome;
    const char* digitado;
    std::function<void(Janela&)> sai;
    bool recusa;
};
void PrintTo(const SaidaDaData& c, std::ostream* os) { *os << c.nome; }

class DataAoSair : public ::testing::TestWithParam<SaidaDaData> {};

// A date box left by the user holding a date that is no date refuses it
// (message, cleared, focus back), whatever way it is left; a date, an
// empty box or the window losing the activation pass.
TEST_P(DataAoSair, RecusaOQueNaoEData) {
    const SaidaDaData& c = GetParam();
    auto* data = new MaskEdBox(QStringLiteral("##/##/####"));
    Janela j(data);
    j.mostra();
    data->setFocus();
    assenta();
    orv::test::teclas(QString::fromLatin1(c.digitado));
    orv::test::dialogs().clear();
    c.sai(j);
    assenta();
    EXPECT_EQ(orv::test::dialogs().saw(QStringLiteral("Data inválida!")), c.recusa);
    if (c.recusa) {
        EXPECT_TRUE(data->vazio()) << data->Text().toStdString();
        EXPECT_TRUE(data->hasFocus());
    } else {
        EXPECT_FALSE(data->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, DataAoSair, ::testing::Values(
    SaidaDaData{"Tab", "31022026", [](Janela& j) { tecla(j.alvo, Qt::Key_Tab); }, true},
    SaidaDaData{"ShiftTab", "3102", [](Janela& j) { tecla(j.alvo, Qt::Key_Backtab, Qt::ShiftModifier); }, true},
    SaidaDaData{"Enter", "31022026", [](Janela& j) { tecla(j.alvo, Qt::Key_Return); }, true},
    SaidaDaData{"CliqueEmOutraCaixa", "31022026", [](Janela& j) { orv::test::clica(j.antes, Qt::LeftButton, em(j.antes, 0.5)); }, true},
    SaidaDaData{"DataValida", "28022026", [](Janela& j) { tecla(j.alvo, Qt::Key_Tab); }, false},
    SaidaDaData{"Vazia", "", [](Janela& j) { tecla(j.alvo, Qt::Key_Tab); }, false},
    // Hidden by its window (a panel closed): not the user leaving it.
    SaidaDaData{"Escondida", "31022026", [](Janela& j) { j.alvo->hide(); }, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// A window's key (F2 of its menu) leaves the box that has the focus before
// it acts: when the box refuses what was typed (a date box holding no date,
// a window's own leaving that keeps the focus in the box) the key does
// nothing; otherwise it acts, and the focus its action leaves alone comes
// back to the box as it was.
struct AtalhoAoSair {
    const char* nome;
    bool data;             // a date box; else a box whose leaving refuses "x"
    const char* digitado;
    bool age;
};
void PrintTo(const AtalhoAoSair& c, std::ostream* os) { *os << c.nome; }

class TeclaDaJanela : public ::testing::TestWithParam<AtalhoAoSair> {};

TEST_P(TeclaDaJanela, NadaFazQuandoACaixaRecusa) {
    const AtalhoAoSair& c = GetParam();
    QLineEdit* caixa = c.data ? static_cast<QLineEdit*>(new MaskEdBox(QStringLiteral("##/##/####"))) : new FlatTextBox;
    Janela j(caixa);
    if (!c.data)
        QObject::connect(Eventos::de(caixa), &Eventos::LostFocus, caixa, [caixa] {
            if (caixa->text() != QLatin1String("x")) return;
            MsgBox(QStringLiteral("Recusado."), vbExclamation);
            caixa->setFocus();
        });
    int acoes = 0;
    auto* novo = new QAction(QStringLiteral("Novo"), &j.janela);
    novo->setShortcut(QKeySequence(Qt::Key_F2));
    j.janela.addAction(novo);
    QObject::connect(novo, &QAction::triggered, &j.janela, [&acoes] { ++acoes; });
    j.mostra();
    caixa->setFocus();
    assenta();
    orv::test::teclas(QString::fromLatin1(c.digitado));
    orv::test::dialogs().clear();
    tecla(caixa, Qt::Key_F2);
    assenta();
    EXPECT_EQ(acoes, c.age ? 1 : 0);
    EXPECT_EQ(orv::test::dialogs().messages.empty(), c.age) << orv::test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(caixa->hasFocus());
    if (c.age) {
        EXPECT_EQ(caixa->cursorPosition(), caixa->displayText().size());
        EXPECT_FALSE(caixa->hasSelectedText());
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, TeclaDaJanela, ::testing::Values(
    AtalhoAoSair{"DataInvalida", true, "31022026", false},
    AtalhoAoSair{"SaidaQueRecusa", false, "x", false},
    AtalhoAoSair{"DataValida", true, "28022026", true},
    AtalhoAoSair{"TextoAceito", false, "ab", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// Enter in a date box moves on when its window does not handle its keys;
// a window that does keeps Enter for itself.
TEST(Entrada, EnterNaCaixaDeData) {
    for (const bool janela_trata : {false, true}) {
        auto* data = new MaskEdBox(QStringLiteral("##/##/####"));
        Janela j(data);
        int enter = 0;
        if (janela_trata)
            QObject::connect(Eventos::de(data), &Eventos::KeyPress, data, [&enter](int& k) {
                if (k != 13) return;
                k = 0;
                ++enter;
            });
        j.mostra();
        data->setFocus();
        assenta();
        tecla(data, Qt::Key_Return);
        assenta();
        EXPECT_EQ(data->hasFocus(), janela_trata) << janela_trata;
        EXPECT_EQ(j.depois->hasFocus(), !janela_trata) << janela_trata;
        EXPECT_EQ(enter, janela_trata ? 1 : 0);
    }
}

// ------------------------------------------------------------ lists

// Opening a list's drop-down and picking from it is no leaving of the list:
// LostFocus and GotFocus run only when the focus really moves.
TEST(Entrada, ListaAbertaNaoSaiDaLista) {
    auto* lista = new FlatCombo;
    lista->addItems({QStringLiteral("Escrita"), QStringLiteral("Escritório")});
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* antes = new FlatTextBox(&janela);
    lay->addWidget(antes);
    lay->addWidget(lista);
    int entradas = 0, saidas = 0;
    QObject::connect(Eventos::de(lista), &Eventos::GotFocus, lista, [&] { ++entradas; });
    QObject::connect(Eventos::de(lista), &Eventos::LostFocus, lista, [&] { ++saidas; });
    janela.show();
    QApplication::setActiveWindow(&janela);
    lista->setFocus();
    assenta();
    ASSERT_EQ(entradas, 1);
    lista->showPopup();
    assenta();
    ASSERT_TRUE(lista->view()->isVisible());
    QAbstractItemView* v = lista->view();
    v->setCurrentIndex(lista->model()->index(1, 0));
    tecla(v, Qt::Key_Return);
    assenta();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(lista->text(), QStringLiteral("Escritório"));
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(saidas, 0);
    tecla(lista, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(saidas, 1);
}

// A click on a button given to the button itself (not through its window,
// as a program's click is) leaves the box that has the focus first, as a
// click through the window does: when the leaving refuses what was typed
// (a date that is no date, a window's own leaving that keeps the focus, or
// one that sends it elsewhere) the button does not act; otherwise it acts
// once.
struct CliqueAoSair {
    const char* nome;
    bool data;             // a date box; else a box whose leaving judges the text
    const char* digitado;
    bool age;
};
void PrintTo(const CliqueAoSair& c, std::ostream* os) { *os << c.nome; }

class CliqueNoBotao : public ::testing::TestWithParam<CliqueAoSair> {};

TEST_P(CliqueNoBotao, NadaFazQuandoACaixaRecusa) {
    const CliqueAoSair& c = GetParam();
    QLineEdit* caixa = c.data ? static_cast<QLineEdit*>(new MaskEdBox(QStringLiteral("##/##/####"))) : new FlatTextBox;
    Janela j(caixa);
    if (!c.data)
        QObject::connect(Eventos::de(caixa), &Eventos::LostFocus, caixa, [caixa, &j] {
            if (caixa->text() == QLatin1String("x")) caixa->setFocus();   // refused: kept
            if (caixa->text() == QLatin1String("y")) j.antes->setFocus();  // sent elsewhere
        });
    int cliques = 0;
    QObject::connect(j.depois, &QPushButton::clicked, j.depois, [&cliques] { ++cliques; });
    j.mostra();
    caixa->setFocus();
    assenta();
    orv::test::teclas(QString::fromLatin1(c.digitado));
    orv::test::dialogs().clear();
    orv::test::clica(j.depois);
    EXPECT_EQ(cliques, c.age ? 1 : 0);
    EXPECT_FALSE(j.depois->isDown());
    if (c.age) {
        EXPECT_TRUE(j.depois->hasFocus());
    }
    EXPECT_EQ(orv::test::dialogs().saw(QStringLiteral("Data inválida!")), c.data && !c.age);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CliqueNoBotao, ::testing::Values(
    CliqueAoSair{"DataInvalida", true, "31022026", false},
    CliqueAoSair{"SaidaQueRecusa", false, "x", false},
    CliqueAoSair{"SaidaQueMandaParaOutra", false, "y", false},
    CliqueAoSair{"DataValida", true, "28022026", true},
    CliqueAoSair{"TextoAceito", false, "ab", true}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
