/*
 * Draws the side menu's icons with QPainter, packs them with the captions into a property bag, and
 * gives that bag to the vertical menu control the form holds. A click comes back from the control
 * as a group and item number, which is looked up in the side menu table and either runs a main
 * menu command or changes the state of the windows. The icon, the captions and the click are tied
 * together only by these two numbers. The rest handles the form's place in the MDI area: its frame
 * is set once, on activation, and from then on a signal handler remembers the last work window and
 * decides whether the menu may stay active.
 */
#include "shell/frmmenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "shell/arranjo_janelas.h"
#include "shell/comandos.h"
#include "shell/menu_principal.h"

namespace orv::shell {

namespace {

// Sizes in pixels of the window's design (15 twips to the pixel).
constexpr int kLarguraJanela = 121;    // 1815 twips
constexpr int kAlturaJanela = 364;     // 5460 twips
// The form is made 2 pixels larger than the control each way, 115 x 339. The outer size of 121 x
// 364 therefore leaves 6 pixels across and 25 down for the frame and the title.
constexpr int kLarguraMenu = 113;      // 1695 twips
constexpr int kAlturaMenu = 337;       // 5055 twips

// ------------------------------------------------------------ the icons

QImage tela() {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be filled before an icon is drawn on it.
    // The transparent fill also lets the menu's background show around the shapes.
    img.fill(Qt::transparent);
    return img;
}

void janela(QPainter& p, const QRectF& r, const QColor& barra) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // The title bar is painted over the white body, 4 pixels high whatever the size of `r`. The
    // brush is left in the bar's colour, so a caller that goes on drawing must set its own.
    p.setBrush(barra);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 4));
}

void impressora(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20, 14, 9));
    p.setPen(QColor(60, 60, 60));
    p.drawLine(11, 23, 21, 23);
    p.drawLine(11, 26, 19, 26);
    p.setBrush(QColor(0, 170, 0));
    p.drawEllipse(QPointF(25, 15.5), 1.2, 1.2);
}

// Draws a head centred on (x, y) and, below it, a body with rounded shoulders, all scaled by
// `esc`. With (16, 8) and 1.5 the head has a radius of 6 and the body runs from 15.5 to 29 down
// and from 5.5 to 26.5 across, which still fits the 32-pixel image.
void pessoa(QPainter& p, qreal x, qreal y, qreal esc, const QColor& roupa) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QPointF(x, y), 4 * esc, 4 * esc);
    p.setBrush(roupa);
    QPainterPath corpo;
    corpo.moveTo(x - 7 * esc, y + 14 * esc);
    corpo.quadTo(x - 7 * esc, y + 5 * esc, x, y + 5 * esc);
    corpo.quadTo(x + 7 * esc, y + 5 * esc, x + 7 * esc, y + 14 * esc);
    corpo.closeSubpath();
    p.drawPath(corpo);
}

void saco_dinheiro(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 160, 90));
    p.drawEllipse(QRectF(5, 9, 20, 20));
    p.drawRect(QRectF(11, 4, 8, 6));
    p.setPen(QPen(QColor(0, 100, 0), 2));
    QFont f;
    // The size is given in pixels, not points, so that the sign keeps its proportion to the bag
    // whatever the resolution of the device.
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(5, 10, 20, 18), Qt::AlignCenter, QStringLiteral("$"));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 215, 0));
    p.drawEllipse(QRectF(21, 22, 9, 9));
}

void folha(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QColor(100, 100, 200));
    // The ruled lines start 5 below the top and stop short of the lower edge. A sheet from 2 to 29
    // gets them at 7, 11, 15, 19 and 23; the next, at 27, fails the test.
    for (qreal y = r.top() + 5; y < r.bottom() - 2; y += 4) p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void lapis(QPainter& p, QPointF de, QPointF para) {
    // `para` is the writing end. The flat cap stops the thick stroke exactly there, so that the
    // thin black point drawn next begins where the colour ends.
    p.setPen(QPen(QColor(230, 160, 0), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(de, para);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(para, para + QPointF(2, 2));
}

void pasta(QPainter& p, bool aberta) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 190, 60));
    p.drawRect(QRectF(3, 8, 24, 18));
    p.drawRect(QRectF(3, 5, 10, 4));
    if (aberta) {
        // The lighter front flap is drawn last, slanted over the body, and this alone makes the
        // folder look open.
        p.setBrush(QColor(250, 220, 110));
        QPolygonF tampa({QPointF(7, 13), QPointF(30, 13), QPointF(26, 26), QPointF(3, 26)});
        p.drawPolygon(tampa);
    }
}

// office buildings
void menu_predios(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(150, 170, 200));
    p.drawRect(QRectF(4, 8, 12, 21));
    p.setBrush(QColor(120, 140, 180));
    p.drawRect(QRectF(16, 3, 12, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 150));
    // The bounds keep the lit windows inside each building. The left one gets rows at 11, 16, 21
    // and 26 and columns at 6 and 11; the taller right one gets a fifth row, starting at 6.
    for (int y = 11; y < 27; y += 5)
        for (int x = 6; x < 14; x += 5) p.drawRect(QRectF(x, y, 3, 3));
    for (int y = 6; y < 27; y += 5)
        for (int x = 18; x < 27; x += 5) p.drawRect(QRectF(x, y, 3, 3));
}

// a window with database drums
void menu_bancos(QPainter& p) {
    janela(p, QRectF(2, 3, 27, 22), QColor(0, 0, 160));
    p.setBrush(QColor(160, 160, 160));
    for (int i = 0; i < 2; ++i) {
        const qreal x = 7 + i * 11;
        // The order matters: the ellipses are drawn over the rectangle's straight ends and so give
        // the drum its round top and bottom.
        p.drawRect(QRectF(x, 14, 8, 14));
        p.drawEllipse(QRectF(x, 11, 8, 5));
        p.drawEllipse(QRectF(x, 26, 8, 4));
    }
}

// a wrench
void menu_chave(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 110), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 24), QPointF(20, 12));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(150, 150, 170));
    p.drawEllipse(QRectF(16, 3, 13, 13));
    p.setBrush(Qt::transparent);
    // Clear mode erases to transparent instead of painting, which cuts the open jaw out of the
    // round head. It works because the image has an alpha channel. The normal mode is put back
    // afterwards so that later drawing on this painter paints again.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawRect(QRectF(21, 2, 4, 7));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// a gear wheel
void menu_engrenagem(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(140, 140, 150));
    QPainterPath roda;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points, 22.5 degrees apart, alternate between radius 14 and 11 and give eight
        // pointed teeth. Point 0 falls on (30, 16), point 1 near (26.2, 20.2).
        const qreal a = i * M_PI / 8;
        const qreal r = (i % 2) ? 11 : 14;
        const QPointF pt(16 + r * std::cos(a), 16 + r * std::sin(a));
        if (i == 0) roda.moveTo(pt);
        else roda.lineTo(pt);
    }
    roda.closeSubpath();
    p.drawPath(roda);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
}

// folders linked to each other
void menu_pastas_ligadas(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 190, 60));
    p.drawRect(QRectF(2, 3, 12, 9));
    p.drawRect(QRectF(18, 12, 12, 9));
    p.drawRect(QRectF(2, 21, 12, 9));
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawLine(QPointF(8, 12), QPointF(8, 21));
    p.drawLine(QPointF(8, 16), QPointF(18, 16));
}

// a dollar sign with wings
void menu_cifrao(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 8, 10, 7));
    p.drawEllipse(QRectF(21, 8, 10, 7));
    QFont f;
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 120, 0));
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("$"));
}

// a shopping cart
void menu_carrinho(QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(2, 5), QPointF(7, 5));
    p.setBrush(QColor(200, 200, 220));
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(QPolygonF({QPointF(7, 8), QPointF(29, 8), QPointF(26, 20), QPointF(10, 20)}));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(12, 25), 2.5, 2.5);
    p.drawEllipse(QPointF(24, 25), 2.5, 2.5);
}

// a window with coloured tiles
void menu_ladrilhos(QPainter& p) {
    janela(p, QRectF(2, 3, 28, 26), QColor(0, 0, 160));
    const QColor cores[4] = {QColor(220, 60, 60), QColor(60, 160, 60), QColor(60, 90, 220), QColor(230, 200, 40)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(cores[i]);
        // The remainder gives the column and the integer division the row: tile 3 is column 1, row
        // 1, and starts at (17, 19).
        p.drawRect(QRectF(5 + (i % 2) * 12, 10 + (i / 2) * 9, 10, 7));
    }
}

// an envelope with a green down arrow
void menu_envelope(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 250, 230));
    p.drawRect(QRectF(2, 12, 24, 17));
    p.drawLine(QPointF(2, 12), QPointF(14, 22));
    p.drawLine(QPointF(26, 12), QPointF(14, 22));
    p.setBrush(QColor(0, 170, 0));
    // The arrow comes after the envelope because its tip, at y = 13, reaches over the envelope's
    // upper edge at y = 12.
    p.drawPolygon(QPolygonF({QPointF(24, 1), QPointF(29, 1), QPointF(29, 8), QPointF(31, 8), QPointF(26.5, 13),
                             QPointF(22, 8), QPointF(24, 8)}));
}

// a calendar page
void menu_calendario(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 5, 24, 24));
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(QRectF(4, 5, 24, 7));
    QFont f;
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(4, 12, 24, 17), Qt::AlignCenter, QStringLiteral("31"));
}

// a globe with a red marker
void menu_globo(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(80, 140, 230));
    p.drawEllipse(QRectF(3, 5, 24, 24));
    p.setBrush(QColor(60, 170, 60));
    p.drawEllipse(QRectF(8, 10, 9, 7));
    p.drawEllipse(QRectF(15, 19, 8, 6));
    p.setBrush(QColor(220, 0, 0));
    QPainterPath alfinete;
    alfinete.addEllipse(QRectF(20, 1, 9, 9));
    alfinete.moveTo(21.5, 7.5);
    alfinete.lineTo(24.5, 15);
    alfinete.lineTo(27.5, 7.5);
    // The pin's triangle starts inside its round head. simplified() joins the two into one
    // outline; drawn as they are, the path's odd-even fill would leave the overlap empty and the
    // inner edges would show.
    p.drawPath(alfinete.simplified());
}

// Draws one icon on a fresh transparent image. A pair without a case gives back the empty image,
// not a null one, so the caller needs no check.
QImage desenha(int grupo, int item) {
    QImage img = tela();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The key is unique only while items stay within 0 to 9: group 1 with item 12 would give 22,
    // the key of group 2, item 2. A group that grows to ten items needs another key.
    const int chave = grupo * 10 + item;
    switch (chave) {
    case 11:   // office buildings
        menu_predios(p);
        break;
    case 12:   // a window with database drums
        menu_bancos(p);
        break;
    case 13:   // a wrench
        menu_chave(p);
        break;
    case 14:   // a gear wheel
        menu_engrenagem(p);
        break;
    case 15:   // a man in a suit
        pessoa(p, 16, 8, 1.5, QColor(40, 40, 90));
        break;
    case 16:   // a money bag with coins
    case 22:
        saco_dinheiro(p);
        break;
    case 17:   // three persons
        // The middle person is drawn last and lower down, so that it stands in front of the other
        // two.
        pessoa(p, 9, 10, 1.0, QColor(0, 120, 0));
        pessoa(p, 23, 10, 1.0, QColor(160, 0, 0));
        pessoa(p, 16, 14, 1.1, QColor(0, 0, 160));
        break;
    case 18:   // folders linked to each other
        menu_pastas_ligadas(p);
        break;
    case 21:   // a dollar sign with wings
        menu_cifrao(p);
        break;
    case 23:
    case 24:
    case 25:
        impressora(p);
        break;
    case 31:   // an open folder
        pasta(p, true);
        break;
    case 32:   // a sheet with a pen
        folha(p, QRectF(5, 2, 18, 27));
        lapis(p, QPointF(29, 8), QPointF(17, 24));
        break;
    case 33:   // a document and a pencil
        folha(p, QRectF(3, 4, 20, 25));
        lapis(p, QPointF(30, 3), QPointF(19, 18));
        break;
    case 34:   // a shopping cart
        menu_carrinho(p);
        break;
    case 41:   // overlapping windows
        // The windows are drawn from back to front, each 5 across and 6 down from the one before,
        // so that each covers part of the previous one.
        janela(p, QRectF(2, 2, 18, 14), QColor(0, 0, 160));
        janela(p, QRectF(7, 8, 18, 14), QColor(0, 0, 160));
        janela(p, QRectF(12, 14, 18, 14), QColor(0, 0, 160));
        break;
    case 42:   // a window with coloured tiles
        menu_ladrilhos(p);
        break;
    case 43:   // a page with a red bar
        folha(p, QRectF(5, 3, 22, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 0, 0));
        p.drawRect(QRectF(5, 13, 22, 5));
        break;
    case 44:   // a window
        janela(p, QRectF(3, 4, 26, 23), QColor(0, 0, 160));
        break;
    case 45:   // a red bar
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(210, 0, 0));
        p.drawRect(QRectF(4, 22, 24, 6));
        break;
    case 51:   // an envelope with a green down arrow
        menu_envelope(p);
        break;
    case 52:   // a calendar page
        menu_calendario(p);
        break;
    case 53:   // a globe with a red marker
        menu_globo(p);
        break;
    default:
        break;
    }
    return img;
}

} // namespace

QImage frmmenu::icone(int grupo, int item) {
    return desenha(grupo, item);
}

// Builds the bag from the group and item tables, so captions and counts follow the tables by
// themselves. A new item also needs a case in `desenha`, or its icon stays blank.
PropertyBag frmmenu::propriedades_desenho() {
    PropertyBag bag;
    const auto& grupos = grupos_laterais();
    bag.WriteProperty(QStringLiteral("MenusMax"), int(grupos.size()), 1);
    for (const GrupoLateral& gr : grupos) {
        const QString m = QString::number(gr.grupo);
        bag.WriteProperty(QStringLiteral("MenuCaption") + m, QString::fromUtf8(gr.legenda), QStringLiteral("Menu"));
        int n = 0;
        for (const ItemLateral& it : itens_laterais()) {
            if (it.grupo != gr.grupo) continue;
            ++n;
            // Names end in the group number followed by the item number, so group 2, item 3 is
            // written as MenuItemIcon23. The suffix comes from the item's own number, while
            // MenuItemsMax holds how many items were found; the two agree when a group is numbered
            // from 1 without gaps.
            const QString mi = m + QString::number(it.item);
            bag.WriteProperty(QStringLiteral("MenuItemIcon") + mi, icone(it.grupo, it.item));
            bag.WriteProperty(QStringLiteral("MenuItemCaption") + mi, QString::fromUtf8(it.legenda), QStringLiteral("Item"));
        }
        bag.WriteProperty(QStringLiteral("MenuItemsMax") + m, n, 1);
    }
    return bag;
}

frmmenu::frmmenu() : ui::Form(QStringLiteral("frmmenu")) {
    setMdiChild(true);
    setCaption(QStringLiteral("  Menu"));
    // A child widget does not fill its own background by default; without this the palette colour
    // set below would not be painted.
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The design's colour holds blue, green and red from the high byte down, so B2 C0 C1 is given
    // to QColor in the opposite order.
    pal.setColor(QPalette::Window, QColor(0xC1, 0xC0, 0xB2));   // &H00B2C0C1
    setPalette(pal);
    VerticalMenu2 = new VerticalMenu(this);
    VerticalMenu2->setObjectName(QStringLiteral("VerticalMenu2"));
    VerticalMenu2->setGeometry(0, 0, kLarguraMenu, kAlturaMenu);
    VerticalMenu2->ReadProperties(propriedades_desenho());
    setFixedSize(kLarguraMenu + 2, kAlturaMenu + 2);
    // Connected after the properties are read, so the handler hears nothing of the control's
    // filling.
    connect(VerticalMenu2, &VerticalMenu::MenuItemClick, this, &frmmenu::VerticalMenu2_MenuItemClick);
}

void frmmenu::Form_Load() {
    resize(kLarguraJanela, kAlturaJanela);
}

void frmmenu::Form_Activate() {
    // The frame belongs to the MDI subwindow around the form, not to the form itself. If there is
    // none yet the call does nothing, and a later activation tries again.
    ajusta_moldura();
}

// A fixed tool-window frame without maximise or minimise buttons, at the
// designed outer size.
void frmmenu::ajusta_moldura() {
    QMdiSubWindow* sub = subWindow();
    if (!sub || sub->property("orv_moldura_menu").toBool()) return;
    // The mark is kept on the subwindow and set before anything else, so an activation caused by
    // the steps below returns at once and the signal is connected only once for this subwindow.
    sub->setProperty("orv_moldura_menu", true);
    sub->setWindowFlags(Qt::SubWindow | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    sub->setFixedSize(kLarguraJanela, kAlturaJanela);
    sub->move(0, 0);
    // The menu never takes the focus as the next field in line (after a
    // message box, or when the field that had it is disabled): a click
    // still gives it.
    if (QMdiArea* area = sub->mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* s) {
            if (!s) return;   // the main window lost the focus
            // `sub` is only compared here, never dereferenced. `m_ultima` is a QPointer and turns
            // null by itself when that window is destroyed, which `menu_ativado` relies on.
            if (s == sub) menu_ativado();
            else m_ultima = s;
        });
    // Qt hides a widget whose window flags change, so it has to be shown again.
    sub->show();
    sub->setFocusPolicy(Qt::ClickFocus);
}

// The area activates the next window when the active one closes or is
// minimised, and that may be the menu. It stays in front only when asked
// for (a click on it, "Menu Vertical") while the work window is still
// there; otherwise the topmost work window takes its place.
void frmmenu::menu_ativado() {
    QMdiSubWindow* sub = subWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // With the last work window still on view the activation counts as wanted and the menu keeps
    // it. A `m_ultima` that is null, hidden or minimised goes on to the search for a replacement.
    if (!area || (m_ultima && m_ultima->isVisible() && !m_ultima->isMinimized())) return;
    const QList<QMdiSubWindow*> janelas = area->subWindowList(QMdiArea::StackingOrder);
    // Stacking order lists the topmost window last, so the list is walked backwards and the first
    // usable window is the one nearest the front.
    for (auto it = janelas.crbegin(); it != janelas.crend(); ++it) {
        QMdiSubWindow* outra = *it;
        if (outra == sub || !outra->isVisible() || outra->isMinimized()) continue;
        // After the area has finished activating the menu.
        QMetaObject::invokeMethod(
            area,
            [area, alvo = QPointer<QMdiSubWindow>(outra)] {
                // The call runs later from the event loop, and the chosen window may have been
                // closed or minimised by then, so it is tested again.
                if (alvo && alvo->isVisible() && !alvo->isMinimized()) area->setActiveSubWindow(alvo);
            },
            Qt::QueuedConnection);
        // One window is enough. When the loop ends without finding any, the menu simply stays
        // active.
        return;
    }
}

void frmmenu::VerticalMenu2_MenuItemClick(int MenuNumber, int MenuItem) {
    const ItemLateral* r = item_lateral(MenuNumber, MenuItem);
    // A pair of numbers that is not in the table is ignored.
    if (!r) return;
    switch (r->acao) {
    case AcaoLateral::Comando:
        executa_comando(QString::fromUtf8(r->comando), r->ocupado);
        break;
    case AcaoLateral::RestaurarTudo:
        define_estado_janelas(Qt::WindowNoState, this);
        break;
    case AcaoLateral::MinimizarTudo:
        define_estado_janelas(Qt::WindowMinimized, this);
        break;
    }
}

ORV_REGISTER_FORM(frmmenu);

} // namespace orv::shell
