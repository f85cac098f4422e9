// The print engine's message and input boxes, scripted through the dialog
// service; the window utilities of its dialogs.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "support/pessoa.h"
#include "labels/impressao/efeitos.h"
#include "labels/impressao/interacao.h"
#include "labels/impressao/utilidades.h"
#include "labels/regras/elementos.h"
#include "labels/regras/leitura_numero.h"
#include "support/testsupport.h"

using namespace orv::labels;

namespace {

// Shows a message box; `act` runs on the shown box and may press buttons.
int32_t rotulixShowBox(const MsgBoxArgs& a, const std::function<void(frmMsgBoxEx*)>& act) {
    // The handler gets the box while it is being shown, and the 0 it returns is not the answer:
    // the number handed back comes from ShowMsgBox, so `act` has to press a button to get anything
    // but 0.
    auto& d = orv::test::dialogs();
    d.onModal[QStringLiteral("frmMsgBoxEx")] = [act](QWidget* w) {
        act(static_cast<frmMsgBoxEx*>(w));
        return 0;
    };
    const int32_t r = Interaction().ShowMsgBox(a);
    // Without the erase, a later box in the same process would still run this call's `act`.
    d.onModal.erase(QStringLiteral("frmMsgBoxEx"));
    return r;
}


} // namespace

TEST(RotulixMsgBox, ButtonsAreLaidOutByTheirCaptions) {
    // `press` and `shown` count buttons from 1, and `width` is in twips, 15 to a pixel. One or two
    // captions keep the 3800 minimum; three need 4500 and four 5400.
    struct Case { QString b1, b2, b3, b4; int press; std::vector<int> shown; int width; };
    const Case cases[] = {
        {"", "Sim", "", "Não", 4, {2, 4}, 3800},
        {"", "", "Talvez", "", 3, {3}, 3800},
        {"A", "B", "C", "", 2, {1, 2, 3}, 4500},
        {"A", "B", "C", "D", 1, {1, 2, 3, 4}, 5400},
    };
    for (const Case& c : cases) {
        MsgBoxArgs a;
        // Empty captions are assigned as well, since an untouched MsgBoxArgs already has a caption
        // for button 1.
        a.btn1Caption = c.b1;
        a.btn2Caption = c.b2;
        a.btn3Caption = c.b3;
        a.btn4Caption = c.b4;
        a.Title = QStringLiteral("Aviso");
        std::vector<int> shown;
        int width = 0;
        const int32_t r = rotulixShowBox(a, [&](frmMsgBoxEx* f) {
            // isVisibleTo asks whether a button was hidden explicitly, so the answer does not
            // depend on the box itself being on screen.
            for (int i = 1; i <= 4; ++i)
                if (f->btn[size_t(i - 1)]->isVisibleTo(f)) shown.push_back(i);
            width = f->width() * 15;
            EXPECT_EQ(f->Label1->text(), " Aviso");
            if (shown.size() == 2) {   // a row of two centred with an 80-twip gap
                // With buttons 1140 twips wide, the left one starts at (1900 - 1140 - 40) / 15 =
                // 48 pixels and the right one at 1940 / 15 = 129.
                EXPECT_EQ(f->btn[1]->x(), (3800 / 2 - 1140 - 40) / 15);
                EXPECT_EQ(f->btn[3]->x(), (3800 / 2 + 40) / 15);
            }
            f->btn[size_t(c.press - 1)]->click();
        });
        EXPECT_EQ(r, c.press);
        EXPECT_EQ(shown, c.shown);
        // Whole pixels lose the remainder: 3800 / 15 = 253 pixels, which reads back as 3795 twips.
        // 4500 and 5400 divide evenly.
        EXPECT_EQ(width, c.width / 15 * 15);
    }
}

TEST(RotulixMsgBox, DefaultCancelAutoCloseAndErrors) {
    MsgBoxArgs one;
    one.DefaultIdx = 1;
    one.CancelIdx = 1;
    EXPECT_EQ(rotulixShowBox(one, [](frmMsgBoxEx* f) { orv::test::envia_tecla(f, Qt::Key_Return); }), 1);
    EXPECT_EQ(rotulixShowBox(one, [](frmMsgBoxEx* f) { orv::test::envia_tecla(f, Qt::Key_Escape); }), 1);

    MsgBoxArgs none;
    none.DefaultIdx = -1;   // no default button: Enter presses nothing
    EXPECT_EQ(rotulixShowBox(none, [](frmMsgBoxEx* f) { orv::test::envia_tecla(f, Qt::Key_Return); }), 0);

    // The timer presses its button, even a hidden one; it does not run without an interval.
    MsgBoxArgs timed;
    timed.AutoCloseButton = 2;
    timed.AutoCloseInterval = 3000;
    EXPECT_EQ(rotulixShowBox(timed, [](frmMsgBoxEx* f) {
                  EXPECT_TRUE(f->tmrAutoClose->isActive());
                  EXPECT_EQ(f->tmrAutoClose->interval(), 3000);
                  // Calling the timer's handler directly spares the test the three-second wait.
                  f->tmrAutoClose_Timer();
              }),
              2);
    // Placement: both 0 centres the box; otherwise the given corner, even with a 0.
    MsgBoxArgs placed;
    placed.wTop = 500;
    // 500 / 15 gives 33 pixels down, and x stays 0 instead of being centred.
    rotulixShowBox(placed, [](frmMsgBoxEx* f) { EXPECT_EQ(f->pos(), QPoint(0, 500 / 15)); });

    MsgBoxArgs untimed;
    untimed.AutoCloseButton = 1;
    rotulixShowBox(untimed, [](frmMsgBoxEx* f) { EXPECT_FALSE(f->tmrAutoClose->isActive()); });

    // Icons and beeps; a long text widens the box and each line adds height.
    MsgBoxArgs icon;
    icon.Img = 9;
    icon.Text = QStringLiteral("uma linha bem comprida que alarga a caixa além do mínimo\nsegunda");
    rotulixShowBox(icon, [](frmMsgBoxEx* f) {
        EXPECT_EQ(f->beepType, 0);
        EXPECT_TRUE(f->Picture1->pixmap().isNull());
        EXPECT_GT(f->width() * 15, 3800);
        // Two text lines plus a fixed 1350 twips, which is 90 pixels: with a font 17 pixels high,
        // 2 * 17 + 90 = 124.
        EXPECT_EQ(f->height() * 15 / 15, (2 * f->Label2->fontMetrics().height() * 15 + 1350) / 15);
    });

    struct Bad { int16_t def, cancel; bool noCaptions; QString text; };
    // An index of 5 is refused for either role. The last case has valid indexes and fails only
    // because no button has a caption; all three raise error 13 and differ in the text.
    const Bad bads[] = {{5, 0, false, "Argument must be between 0 and 4"},
                        {1, 5, false, "Argument must be between 0 and 4"},
                        {1, 0, true, "Type mismatch"}};
    for (const Bad& b : bads) {
        MsgBoxArgs a;
        a.DefaultIdx = b.def;
        a.CancelIdx = b.cancel;
        if (b.noCaptions) a.btn1Caption.clear();
        // Taken before the call, so an unchanged count proves that the arguments are checked
        // before a box opens.
        const size_t shown = orv::test::dialogs().modalShown.size();
        try {
            Interaction().ShowMsgBox(a);
            ADD_FAILURE() << "no error";
        } catch (const RotulixError& e) {
            EXPECT_EQ(e.number(), 13);
            EXPECT_EQ(e.description(), b.text);
        }
        EXPECT_EQ(orv::test::dialogs().modalShown.size(), shown);   // no box shown
    }
}

TEST(RotulixInputBox, ReturnsTheTextOrTheDefaultValue) {
    auto& d = orv::test::dialogs();
    struct Case { QString typed; int press; QString result; };
    // Button 1 accepts the typed text, but an empty one gives way to the default; button 2 gives
    // the default whatever was typed.
    const Case cases[] = {{"abc", 1, "abc"}, {"", 1, "padrão"}, {"abc", 2, "padrão"}};
    for (const Case& c : cases) {
        d.onModal[QStringLiteral("frmInputBoxEx")] = [&](QWidget* w) {
            auto* f = static_cast<frmInputBoxEx*>(w);
            f->txtInputValue->setText(c.typed);
            f->btn[size_t(c.press - 1)]->click();
            return 0;
        };
        InputBoxArgs a;
        a.DefaultValue = QStringLiteral("padrão");
        EXPECT_EQ(Interaction().ShowInputBox(a), c.result);
    }
    d.onModal.erase(QStringLiteral("frmInputBoxEx"));
    InputBoxArgs bad;
    bad.CancelIdx = 3;
    EXPECT_THROW(Interaction().ShowInputBox(bad), RotulixError);
}

TEST(RotulixUtilities, BoxNumbersAndWindowHelpers) {
    struct Case { const char* text; std::optional<int16_t> value; };
    // Halves round to the even neighbour (2.5 to 2, 3.5 to 4), spaces between digits are skipped
    // and reading stops at the first foreign character. Text without a number gives 0, whereas a
    // number beyond 16 bits, such as 9e9, gives no value.
    const Case cases[] = {{"12", 12}, {" 1 2", 12}, {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"7x", 7},
                          {"-3", -3}, {"&H1F", 31}, {"1e3", 1000}, {"9e9", std::nullopt}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(readBoxInt16(QString::fromUtf8(c.text)), c.value) << c.text;

    QLineEdit box;
    box.setText(QStringLiteral("ab"));
    SelectAllText(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), "ab");
    // Nothing to compare: a null box must simply be accepted.
    SelectAllText(nullptr);

    QWidget w;
    DisableXButton(&w, true);
    EXPECT_TRUE(closeDisabled(&w));
    w.show();
    EXPECT_FALSE(w.close());   // the close request is swallowed
    // A close from the window system does not even reach the widget, so a
    // modal wait watching for it goes on.
    struct CloseSeen : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close) ++seen;
            return false;
        }
    } watcher;
    // Qt runs the filter installed last first, so a Close event reaching the widget would be
    // counted before an earlier filter could stop it.
    w.installEventFilter(&watcher);
    // windowHandle() is usable here because the widget has been shown; before that it has no
    // native window.
    EXPECT_FALSE(w.windowHandle()->close());
    EXPECT_EQ(watcher.seen, 0);
    EXPECT_TRUE(w.isVisible());
    w.removeEventFilter(&watcher);
    DisableXButton(&w, false);
    EXPECT_TRUE(w.close());
}

TEST(RotulixUtilities, TileStepsShrinkTowardsTheCorner) {
    // Each pair drops by 10 and 4, so eight steps lead from (81, 32) to (1, 0).
    const std::vector<std::pair<int, int>> expected = {{81, 32}, {71, 28}, {61, 24}, {51, 20}, {41, 16},
                                                       {31, 12}, {21, 8},  {11, 4},  {1, 0}};
    EXPECT_EQ(clsWndEffects::steps(402, 157, 5, 5, 10), expected);
    // The sign of the step makes no difference to the sizes.
    EXPECT_EQ(clsWndEffects::steps(402, 157, 5, 5, -10), expected);
    clsWndEffects fx;
    EXPECT_EQ(fx.DeleteObj(), 0);
}

TEST(RotulixUtilities, HookedComboOpensItsListOnALeftPress) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("A4"), QStringLiteral("Carta")});
    combo.show();
    HookCombo(&combo);
    // The right press goes first, while the list is still closed; after a left press the check
    // would prove nothing.
    orv::test::clica(combo.lineEdit(), Qt::RightButton, QPoint(5, 5));
    EXPECT_FALSE(combo.view()->isVisible());
    orv::test::clica(combo.lineEdit(), Qt::LeftButton, QPoint(5, 5));
    EXPECT_TRUE(combo.view()->isVisible());
    // Closed by hand so that the last check sees only what the click after unhooking does.
    combo.hidePopup();
    UnhookCombo(&combo);
    orv::test::clica(combo.lineEdit(), Qt::LeftButton, QPoint(5, 5));
    EXPECT_FALSE(combo.view()->isVisible());
}

TEST(RotulixUtilities, CaptionAnimationRectangles) {
    // A window 600 x 400 at (10, 20) on a 1024 x 768 screen.
    const auto legs = closingAnimation(QRect(10, 20, 600, 400), QSize(1024, 768));
    ASSERT_EQ(legs.size(), 2u);
    // 212 and 184 are the centring offsets, (1024 - 600) / 2 and (768 - 400) / 2, added to the
    // window's own position.
    EXPECT_EQ(legs[0].first, QRect(10 + 212, 20 + 184, 600, 400));
    // The size is a third of 600 x 400, with 133.3 cut to 133.
    EXPECT_EQ(legs[0].second, QRect(768, 512, 200, 133));
    EXPECT_TRUE(legs[1].second.isNull());
    // Centred with halves dropped: (1024 - 403) / 2 = 310 and (768 - 157) / 2 = 305.
    EXPECT_EQ(openingTarget(QRect(0, 0, 403, 157), QSize(1024, 768)), QRect(310, 305, 403, 157));
}
