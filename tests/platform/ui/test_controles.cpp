#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "support/pessoa.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"

using namespace orv::ui;

namespace {


// ------------------------------------------------------------------ colours

TEST(Cores, ColourNumbersAreBlueGreenRed) {
    EXPECT_EQ(corVb(0xC3B295), QColor(149, 178, 195));
    EXPECT_EQ(corVb(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(corVb(0), QColor(0, 0, 0));
    EXPECT_EQ(corVb(0x02000000), QColor(0, 0, 0));                 // palette-relative black
    EXPECT_EQ(corParaVb(QColor(149, 178, 195)), 0xC3B295);
    const QPalette pal = QGuiApplication::palette();
    EXPECT_EQ(corVb(0x8000000F), pal.color(QPalette::Button));
    EXPECT_EQ(corVb(-2147483633), pal.color(QPalette::Button));    // the same, as signed 32 bits
    EXPECT_EQ(corVb(0x80000008), pal.color(QPalette::Text));
    EXPECT_EQ(corVb(0x8000000D), pal.color(QPalette::Highlight));
}

TEST(Cores, BackAndForeColourByKindOfControl) {
    QWidget janela;
    FlatTextBox txt(&janela);
    FlatCombo cmb(&janela);
    MaskEdBox msk(&janela);
    FlatMemo memo(&janela);
    QLabel lbl(QStringLiteral("Rótulo"), &janela);
    FlatButton btn(QStringLiteral("OK"), &janela);
    for (QWidget* w : std::initializer_list<QWidget*>{&txt, &cmb, &msk, &memo, &lbl, &btn}) {
        defineCorFundo(w, QColor(1, 2, 3));
        defineCorTexto(w, QColor(4, 5, 6));
        EXPECT_EQ(corFundo(w), QColor(1, 2, 3)) << w->metaObject()->className();
        EXPECT_EQ(corTexto(w), QColor(4, 5, 6)) << w->metaObject()->className();
    }
    EXPECT_EQ(txt.palette().color(QPalette::Base), QColor(1, 2, 3));
    EXPECT_EQ(lbl.palette().color(QPalette::WindowText), QColor(4, 5, 6));
    EXPECT_TRUE(lbl.autoFillBackground());
    EXPECT_EQ(btn.palette().color(QPalette::Button), QColor(1, 2, 3));
}

TEST(Cores, NewFlatControlsTakeTheTheme) {
    const Theme antes = tema();
    Theme t;
    t.cor_borda_texto = 0x0000FF;
    t.cor_botao_combo = 0x00FF00;
    t.cor_fundo_texto = 0xFF0000;
    setTema(t);
    FlatTextBox txt;
    FlatCombo cmb;
    EXPECT_EQ(txt.borderColor(), QColor(255, 0, 0));
    EXPECT_EQ(cmb.buttonColor(), QColor(0, 255, 0));
    EXPECT_EQ(corFundo(&txt), QColor(0, 0, 255));
    setTema(antes);
    // The defaults as the program ships them.
    EXPECT_EQ(Theme{}.cor_fundo_mdi, 0xC3B295);
    EXPECT_EQ(Theme{}.cor_rotulo_link, 0x800000);
}

// ---------------------------------------------------------------- MaskEdBox

struct CasoMascara {
    const char* mascara;
    const char* digitado;     // set as Text
    const char* text;
    const char* clip;
};

class Mascara : public ::testing::TestWithParam<CasoMascara> {};

TEST_P(Mascara, TextKeepsLiteralsAndPrompts) {
    const CasoMascara& c = GetParam();
    MaskEdBox m(QString::fromUtf8(c.mascara));
    m.setText(QString::fromUtf8(c.digitado));
    EXPECT_EQ(m.Text(), QString::fromUtf8(c.text));
    EXPECT_EQ(m.ClipText(), QString::fromUtf8(c.clip));
    EXPECT_EQ(textoDe(&m), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Tabela, Mascara, ::testing::Values(
    CasoMascara{"###.###.###-##", "", "___.___.___-__", ""},
    CasoMascara{"###.###.###-##", "12345678901", "123.456.789-01", "12345678901"},
    CasoMascara{"###.###.###-##", "123.456.789-01", "123.456.789-01", "12345678901"},
    CasoMascara{"###.###.###-##", "1234", "123.4__.___-__", "1234"},
    CasoMascara{"##.###.###/####-##", "", "__.___.___/____-__", ""},
    CasoMascara{"##/##/####", "", "__/__/____", ""},
    CasoMascara{"##/##/####", "07/03/2011", "07/03/2011", "07032011"},
    CasoMascara{"##/##/####", "__/__/____", "__/__/____", ""},
    CasoMascara{"#####-###", "01310100", "01310-100", "01310100"},
    CasoMascara{"(##) ####-####", "1133334444", "(11) 3333-4444", "1133334444"},
    CasoMascara{"##:##", "1230", "12:30", "1230"},
    CasoMascara{"", "livre 123", "livre 123", "livre 123"}
));

TEST(MaskEdBoxTest, TypedKeysFillThePlacesAndSkipLiterals) {
    MaskEdBox m(QStringLiteral("##/##/####"));
    m.setCursorPosition(0);
    orv::test::envia_texto(&m, QStringLiteral("07a032011"));   // the letter is refused
    EXPECT_EQ(m.Text(), QStringLiteral("07/03/2011"));
    EXPECT_EQ(m.ClipText(), QStringLiteral("07032011"));
}

// Typing goes in wherever the cursor was put: a click in the middle of an
// empty box, at its end, or the End key take it to the first blank place
// after the typed text; inside the typed text the click stays where it was.
TEST(MaskEdBoxTest, TypingGoesInWhereverTheCursorIsPut) {
    struct Caso {
        const char* mascara;
        const char* antes;
        double onde;   // where the click falls, as a fraction of the width (-1: End key)
        const char* digitado;
        const char* depois;
    };
    const Caso casos[] = {
        {"##:##", "", 0.5, "0930", "09:30"},
        {"##:##", "", 0.95, "0930", "09:30"},
        {"##:##", "12", 0.95, "30", "12:30"},
        {"##/##/####", "", 0.5, "07032011", "07/03/2011"},
        {"##/##/####", "0703", -1, "2011", "07/03/2011"},
        {"#####-###", "", 0.7, "01310100", "01310-100"},
        {"##:##", "1230", 0.0, "0", "02:30"},   // typed text: overwritten where clicked
    };
    for (const Caso& c : casos) {
        MaskEdBox m(QString::fromUtf8(c.mascara));
        m.resize(200, 24);
        m.setText(QString::fromUtf8(c.antes));
        if (c.onde < 0) {
            QKeyEvent fim(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QApplication::sendEvent(&m, &fim);
        } else {
            const QPointF ponto(m.width() * c.onde, m.height() / 2.0);
            const QPointF global = m.mapToGlobal(ponto);
            QMouseEvent aperta(QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&m, &aperta);
            QMouseEvent solta(QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&m, &solta);
        }
        orv::test::envia_texto(&m, QString::fromUtf8(c.digitado));
        EXPECT_EQ(m.Text(), QString::fromUtf8(c.depois)) << c.mascara << " " << c.antes << " " << c.onde;
    }
}

TEST(MaskEdBoxTest, MaskChangesKeepTheTextAndEmptying) {
    // Taking the mask off, putting the stored text in and the mask back
    // shows the stored text unchanged.
    MaskEdBox m(QStringLiteral("###.###.###-##"));
    m.setMask(QString());
    m.setText(QStringLiteral("123.456.789-01"));
    EXPECT_EQ(m.Text(), QStringLiteral("123.456.789-01"));
    m.setMask(QStringLiteral("###.###.###-##"));
    EXPECT_EQ(m.Text(), QStringLiteral("123.456.789-01"));
    // Emptying without losing the mask.
    m.setMask(QString());
    m.setText(QString());
    m.setMask(QStringLiteral("###.###.###-##"));
    EXPECT_EQ(m.Text(), QStringLiteral("___.___.___-__"));
    EXPECT_TRUE(m.vazio());
    EXPECT_EQ(m.Mask(), QStringLiteral("###.###.###-##"));
}

TEST(MaskEdBoxTest, LettersAndCase) {
    MaskEdBox m(QStringLiteral(">?" "?-####"));
    m.setText(QStringLiteral("ab1234"));
    EXPECT_EQ(m.Text(), QStringLiteral("AB-1234"));
    MaskEdBox p(QStringLiteral("AA.&&"));
    p.setPromptChar(QLatin1Char('*'));
    EXPECT_EQ(p.Text(), QStringLiteral("**.**"));
}

// -------------------------------------------------------------------- combo

TEST(FlatComboTest, AddingEntriesSelectsNoneAndTextIsVbStyle) {
    FlatCombo c;
    c.addItem(QStringLiteral("João"));
    c.addItem(QStringLiteral("Maria"));
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_EQ(c.text(), QString());
    c.setText(QStringLiteral("Maria"));
    EXPECT_EQ(c.currentIndex(), 1);
    c.setText(QStringLiteral("Outro nome"));
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_EQ(c.text(), QStringLiteral("Outro nome"));
    EXPECT_EQ(c.count(), 2);

    FlatCombo lista(nullptr, FlatCombo::Estilo::DropDownList);
    lista.addItems({QStringLiteral("Débito"), QStringLiteral("Crédito")});
    EXPECT_FALSE(lista.isEditable());
    EXPECT_EQ(lista.currentIndex(), -1);
    lista.setText(QStringLiteral("crédito"));
    EXPECT_EQ(lista.currentIndex(), 1);
    EXPECT_EQ(lista.text(), QStringLiteral("Crédito"));
    lista.setText(QStringLiteral("Boleto"));
    EXPECT_EQ(lista.currentIndex(), -1);
    EXPECT_EQ(lista.text(), QString());
}

TEST(FlatComboTest, TypedBeginningIsOfferedAndEnterAddsNothing) {
    QWidget janela;
    auto* c = new FlatCombo(&janela);
    c->addItems({QStringLiteral("CONSUMIDOR"), QStringLiteral("João da Silva"), QStringLiteral("Maria")});
    janela.show();
    QApplication::setActiveWindow(&janela);
    c->setFocus();
    orv::test::envia_texto(c, QStringLiteral("jo"));
    EXPECT_EQ(c->currentText(), QStringLiteral("João da Silva"));   // offered as listed
    EXPECT_EQ(c->lineEdit()->selectedText(), QStringLiteral("ão da Silva"));
    EXPECT_EQ(c->text(), QStringLiteral("jo"));                     // not taken, as typed
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(c, &apaga);                       // takes the offer away
    EXPECT_EQ(c->text(), QStringLiteral("Jo"));
    orv::test::envia_texto(c, QStringLiteral("ão da Silva\r"));
    EXPECT_EQ(c->count(), 3);
    EXPECT_EQ(c->currentIndex(), 1);
    c->setText(QString());
    orv::test::envia_texto(c, QStringLiteral("Zé"));
    EXPECT_EQ(c->text(), QStringLiteral("Zé"));
    orv::test::envia_texto(c, QStringLiteral("\r"));
    EXPECT_EQ(c->count(), 3);
}

// What a person does after an offer: Enter or leaving puts back what was
// typed; moving the cursor over it takes it; the entry
// equal to what was typed comes before those it begins.
struct DepoisDaOferta {
    const char* nome;
    const char* digitado;
    Qt::Key tecla;
    const char* fica;   // the box's text afterwards, as shown and as read
};

void PrintTo(const DepoisDaOferta& d, std::ostream* os) { *os << d.nome; }

class ComboOferta : public ::testing::TestWithParam<DepoisDaOferta> {};

TEST_P(ComboOferta, TextoFicaOQueAPessoaEscolheu) {
    const DepoisDaOferta& d = GetParam();
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* c = new FlatCombo(&janela);
    auto* outro = new QLineEdit(&janela);
    lay->addWidget(c);
    lay->addWidget(outro);
    // Not in the codes' order: the exact code is not the first that begins so.
    c->addItems({QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("CAD01"),
                 QStringLiteral("CAN02")});
    QString lido_ao_enter;
    bool deixado = false;
    auto* ev = Eventos::de(c);
    QObject::connect(ev, &Eventos::KeyPress, c, [&](int& k) {
        if (k == 13) {
            lido_ao_enter = c->text();
        }
    });
    QObject::connect(ev, &Eventos::LostFocus, c, [&] {
        deixado = true;
        EXPECT_EQ(c->text(), QString::fromUtf8(d.fica)) << "the window reads what is shown when it is left";
    });
    janela.show();
    QApplication::setActiveWindow(&janela);
    c->setFocus();
    orv::test::envia_texto(c, QString::fromUtf8(d.digitado));
    if (d.tecla != Qt::Key_unknown) orv::test::envia_tecla(c, d.tecla);
    if (d.tecla == Qt::Key_Return) {
        EXPECT_EQ(lido_ao_enter, QString::fromUtf8(d.fica)) << "the window reads what is shown at Enter";
    }
    if (d.tecla == Qt::Key_Tab) {
        // Tab from a box a window does not handle: the focus moves on.
        outro->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(deixado);
    }
    EXPECT_EQ(c->currentText(), QString::fromUtf8(d.fica));
    EXPECT_EQ(c->text(), QString::fromUtf8(d.fica));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ComboOferta,
    ::testing::Values(DepoisDaOferta{"EnterPoeODigitado", "CA", Qt::Key_Return, "CA"},
                      DepoisDaOferta{"SairPoeODigitado", "ca", Qt::Key_Tab, "ca"},
                      DepoisDaOferta{"EndTomaAOferta", "CA", Qt::Key_End, "CAD01"},
                      DepoisDaOferta{"DireitaTomaAOferta", "CA", Qt::Key_Right, "CAD01"},
                      DepoisDaOferta{"ExatoAntesDosMaisLongos", "10", Qt::Key_Return, "10"},
                      DepoisDaOferta{"ExatoNaoOfereceNada", "100", Qt::Key_unknown, "100"}),
    [](const auto& i) { return std::string(i.param.nome); });

// How a long value is set in an editable combo that does not have the focus.
struct ValorLongo {
    const char* nome;
    void (*poe)(FlatCombo&);
};

void PrintTo(const ValorLongo& v, std::ostream* os) { *os << v.nome; }

class ComboLongo : public ::testing::TestWithParam<ValorLongo> {};

const QString kBairroLongo = QStringLiteral("SÃO JOSÉ DOS CAMPOS DO NORTE");

// A value set or chosen away from the user's typing is shown from its
// start: the cursor before its first letter, which is inside the box.
TEST_P(ComboLongo, ShowsItsStart) {
    QWidget janela;
    auto* c = new FlatCombo(&janela);
    auto* outro = new QLineEdit(&janela);
    outro->move(0, 40);
    c->addItems({QStringLiteral("CENTRO"), kBairroLongo});
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(kBairroLongo.left(10)) + 40);
    janela.show();
    QApplication::setActiveWindow(&janela);
    outro->setFocus();
    c->setText(QStringLiteral("CENTRO"));
    GetParam().poe(*c);
    ASSERT_EQ(c->text(), kBairroLongo);
    EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
    EXPECT_TRUE(c->lineEdit()->rect().contains(c->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
}

INSTANTIATE_TEST_SUITE_P(Tabela, ComboLongo, ::testing::Values(
    ValorLongo{"setText", [](FlatCombo& c) { c.setText(kBairroLongo); }},
    ValorLongo{"setTextFora", [](FlatCombo& c) { c.removeItem(1); c.setText(kBairroLongo); }},
    ValorLongo{"setCurrentIndex", [](FlatCombo& c) { c.setCurrentIndex(1); }},
    ValorLongo{"setTextSemSinais", [](FlatCombo& c) { const QSignalBlocker b(&c); c.setText(kBairroLongo); }}),
    [](const auto& info) { return std::string(info.param.nome); });

// Typing keeps the cursor where the user types, after the typed text.
TEST(FlatComboTest, TypingKeepsTheCursorWhereTyped) {
    QWidget janela;
    auto* c = new FlatCombo(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    c->setFocus();
    ASSERT_TRUE(c->hasFocus());
    orv::test::envia_texto(c, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(c->lineEdit()->cursorPosition(), 14);
    c->setText(kBairroLongo);   // set while the user is in the box: as a box does
    EXPECT_EQ(c->lineEdit()->cursorPosition(), kBairroLongo.size());
}

// ------------------------------------------------------------------- events

TEST(EventosTest, KeyPressCanDropOrReplaceTheCharacter) {
    FlatTextBox t;
    std::vector<int> vistos;
    QObject::connect(Eventos::de(&t), &Eventos::KeyPress, &t, [&](int& k) {
        vistos.push_back(k);
        if (k == '.') k = ',';          // a point typed as a comma
        else if (k == 'x') k = 0;       // refused
    });
    EXPECT_EQ(Eventos::de(&t), Eventos::de(&t));
    orv::test::envia_texto(&t, QStringLiteral("1x2.5\r"));
    EXPECT_EQ(t.text(), QStringLiteral("12,5"));
    EXPECT_EQ(vistos, (std::vector<int>{'1', 'x', '2', '.', '5', 13}));
}

TEST(EventosTest, KeyDownCodesAndFocus) {
    QWidget janela;
    auto* a = new FlatTextBox(&janela);
    auto* b = new FlatMemo(&janela);
    auto* lay = new QVBoxLayout(&janela);
    lay->addWidget(a);
    lay->addWidget(b);
    janela.show();
    QApplication::setActiveWindow(&janela);
    std::vector<QString> ordem;
    QObject::connect(Eventos::de(a), &Eventos::GotFocus, a, [&] { ordem.push_back(QStringLiteral("a+")); });
    QObject::connect(Eventos::de(a), &Eventos::LostFocus, a, [&] { ordem.push_back(QStringLiteral("a-")); });
    QObject::connect(Eventos::de(b), &Eventos::GotFocus, b, [&] { ordem.push_back(QStringLiteral("b+")); });
    int codigo = -1, shift = -1;
    QObject::connect(Eventos::de(a), &Eventos::KeyDown, a, [&](int& k, int s) {
        codigo = k;
        shift = s;
        if (k == 46) k = 0;   // Delete refused
    });
    b->setFocus(Qt::OtherFocusReason);
    ordem.clear();
    a->setFocus(Qt::OtherFocusReason);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(a, &f2);
    EXPECT_EQ(codigo, 113);
    EXPECT_EQ(shift, 3);
    a->setText(QStringLiteral("abc"));
    a->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(a, &del);
    EXPECT_EQ(a->text(), QStringLiteral("abc"));
    b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ordem, (std::vector<QString>{QStringLiteral("a+"), QStringLiteral("a-"), QStringLiteral("b+")}));
}

// A window that loses the activation (a message box) keeps its control
// entered; back with the focus where it was, nothing runs. When the focus
// was moved while it was inactive, the control that had it leaves and the
// new one is entered as the window comes back.
TEST(EventosTest, FocusMovedWhileTheWindowWasInactiveLeavesAndEntersOnReturn) {
    QWidget janela;
    auto* a = new FlatTextBox(&janela);
    auto* b = new FlatTextBox(&janela);
    auto* lay = new QVBoxLayout(&janela);
    lay->addWidget(a);
    lay->addWidget(b);
    janela.show();
    QWidget caixa;   // plays the message box
    caixa.show();
    QApplication::setActiveWindow(&janela);
    std::vector<QString> ordem;
    for (auto [w, nome] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        const QString n = QString::fromLatin1(nome);
        QObject::connect(Eventos::de(w), &Eventos::GotFocus, w, [&ordem, n] { ordem.push_back(n + QLatin1Char('+')); });
        QObject::connect(Eventos::de(w), &Eventos::LostFocus, w, [&ordem, n] { ordem.push_back(n + QLatin1Char('-')); });
    }
    b->setFocus(Qt::OtherFocusReason);
    a->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(ordem.back(), QStringLiteral("a+"));
    ordem.clear();
    QApplication::setActiveWindow(&caixa);
    QApplication::setActiveWindow(&janela);
    EXPECT_TRUE(ordem.empty());
    QApplication::setActiveWindow(&caixa);
    b->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(ordem.empty());
    QApplication::setActiveWindow(&janela);
    EXPECT_EQ(ordem, (std::vector<QString>{QStringLiteral("a-"), QStringLiteral("b+")}));
    EXPECT_TRUE(b->hasFocus());
}

// ------------------------------------------------------- basic procedures

TEST(Basico, EnviaTabMovesTheFocusAfterTheCurrentEvent) {
    QWidget janela;
    auto* a = new FlatTextBox(&janela);
    auto* b = new MaskEdBox(QStringLiteral("##/##/####"), &janela);
    auto* c = new FlatMemo(&janela);
    auto* lay = new QVBoxLayout(&janela);
    lay->addWidget(a);
    lay->addWidget(b);
    lay->addWidget(c);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // The window's handler sends Tab on Enter, as every window does.
    for (QWidget* w : std::initializer_list<QWidget*>{a, b, c})
        QObject::connect(Eventos::de(w), &Eventos::KeyPress, &janela, [&janela](int& k) {
            if (k == 13) { envia_tab(&janela); k = 0; }
        });
    a->setFocus();
    ASSERT_TRUE(a->hasFocus());
    orv::test::envia_texto(a, QStringLiteral("\r"));
    EXPECT_TRUE(a->hasFocus());          // not yet: posted
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->hasFocus());
    orv::test::envia_texto(b, QStringLiteral("\r"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->hasFocus());
    orv::test::envia_texto(c, QStringLiteral("\r"));     // a memo moves on too, without a tab or a line
    QCoreApplication::processEvents();
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(c->toPlainText(), QString());
}

TEST(Basico, BusyPointerDoesNotNest) {
    cursor_livre();
    cursor_ocupado();
    cursor_ocupado();
    cursor_ocupado();
    EXPECT_TRUE(cursor_esta_ocupado());
    cursor_livre();
    EXPECT_FALSE(cursor_esta_ocupado());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    cursor_livre();                      // harmless when free
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Basico, AguardaProcessesEventsNMinusOneTimes) {
    struct Caso { double n; int rodadas; };
    for (Caso c : {Caso{10, 9}, Caso{1, 0}, Caso{0, 0}, Caso{-3, 0}, Caso{2.5, 2}}) {
        // Each round runs the event loop once; a timer that re-posts itself
        // counts the rounds.
        int rodadas = 0;
        QObject alvo;
        std::function<void()> reposta = [&] {
            ++rodadas;
            QMetaObject::invokeMethod(&alvo, reposta, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(&alvo, reposta, Qt::QueuedConnection);
        aguarda(c.n);
        EXPECT_EQ(rodadas, c.rodadas) << c.n;
        reposta = [] {};
        QCoreApplication::processEvents();
    }
}

// Control names with accented letters come out as written (the sources are
// UTF-8), so a window and its tests find them by those names.
TEST(Construcao, AccentedControlNamesAreKept) {
    QWidget janela;
    const FlatTextBox* t = cria<FlatTextBox>(&janela, "itxtobservação");
    const FlatButton* b = cria_botao(&janela, "btnpreço", QStringLiteral("P1"));
    EXPECT_EQ(t->objectName(), QStringLiteral("itxtobservação"));
    EXPECT_EQ(b->objectName(), QStringLiteral("btnpreço"));
    EXPECT_EQ(janela.findChild<FlatTextBox*>(QStringLiteral("itxtobservação")), t);
}

TEST(Texto, HelpersReadEveryKindOfControl) {
    FlatTextBox t;
    FlatMemo m;
    FlatCombo c;
    QLabel l;
    for (QWidget* w : std::initializer_list<QWidget*>{&t, &m, &c, &l}) {
        defineTexto(w, QStringLiteral("valor"));
        EXPECT_EQ(textoDe(w), QStringLiteral("valor")) << w->metaObject()->className();
    }
    t.setText(QStringLiteral("12,50"));
    EXPECT_TRUE(selecionaTudo(&t));
    EXPECT_EQ(t.selectedText(), QStringLiteral("12,50"));
    EXPECT_TRUE(selecionaTudo(&m));
    EXPECT_EQ(m.textCursor().selectedText(), QStringLiteral("valor"));
    EXPECT_FALSE(selecionaTudo(&l));
}

// The limit counts what a save keeps after trimming: leading blanks typed
// first do not eat into it; typing inside a full box is refused; pasting at
// the end and a text set by the program are cut to the limit.
TEST(Texto, LimitCountsTheTrimmedText) {
    FlatTextBox t;
    limitaTexto(&t, 5);
    EXPECT_EQ(limiteTexto(&t), 5);
    orv::test::envia_texto(&t, QStringLiteral("  abcdefg"));
    EXPECT_EQ(t.text(), QStringLiteral("  abcde"));
    t.setCursorPosition(3);
    orv::test::envia_texto(&t, QStringLiteral("x"));
    EXPECT_EQ(t.text(), QStringLiteral("  abcde"));
    t.clear();
    t.insert(QStringLiteral(" 1234567 "));
    EXPECT_EQ(t.text(), QStringLiteral(" 12345"));
    t.setText(QStringLiteral("   vwxyz   "));   // within the limit, blanks kept
    EXPECT_EQ(t.text(), QStringLiteral("   vwxyz   "));
    t.setText(QStringLiteral("   uvwxyz"));
    EXPECT_EQ(t.text(), QStringLiteral("   uvwxy"));
    limitaTexto(&t, 3);   // a new limit replaces the old one
    EXPECT_EQ(t.text(), QStringLiteral("   uvw"));
    limitaTexto(&t, 8);
    t.setText(QStringLiteral("12345678"));
    EXPECT_EQ(t.text(), QStringLiteral("12345678"));
    FlatTextBox livre;
    EXPECT_EQ(limiteTexto(&livre), 0);
}

} // namespace
