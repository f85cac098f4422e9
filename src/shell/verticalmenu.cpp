/*
 * Runs the side menu as a widget: its properties, its picture and its mouse input. The property
 * setters work on a cursor, the current group and item counted from 1, so code that fills several
 * entries moves the cursor, calls the setters and puts it back. m_menus holds the groups and
 * paints them on m_picMenu with help from m_picCache, where the button face and the icons are kept
 * ready; paintEvent then copies m_picMenu to the screen. While m_carregando is set, repinta does
 * nothing, so a whole set of properties can be loaded without painting at each step. Mouse events
 * go to m_menus.MouseProcess, whose answer leads to a change of group or to MenuItemClick.
 */
#include "shell/verticalmenu.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "platform/ui/dialogs.h"

namespace orv::shell {

// --------------------------------------------------------------- PropertyBag

static bool mesmo_valor(const QVariant& a, const QVariant& b) {
    // Images are compared by cache key first, which is quick for copies that share their data, and
    // by pixels only if the keys differ. A null image equals another null one only when both
    // variants are valid or both are not.
    if (a.metaType().id() == QMetaType::QImage || b.metaType().id() == QMetaType::QImage) {
        const QImage ia = a.value<QImage>(), ib = b.value<QImage>();
        if (ia.isNull() || ib.isNull()) return ia.isNull() && ib.isNull() && a.isValid() == b.isValid();
        return ia.cacheKey() == ib.cacheKey() || ia == ib;
    }
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    return a == b;
}

// Names are looked up in lower case, as WriteProperty stores them, so case does not matter.
QVariant PropertyBag::ReadProperty(const QString& nome, const QVariant& padrao) const {
    auto it = m_valores.constFind(nome.toLower());
    return it == m_valores.constEnd() ? padrao : it.value();
}

void PropertyBag::WriteProperty(const QString& nome, const QVariant& valor, const QVariant& padrao) {
    const QString k = nome.toLower();
    // A value equal to its default is not stored, and an older one under the same name is removed
    // so that it cannot come back on reading. The reader must therefore pass the same default.
    // Without a valid default the value is stored whatever it is.
    if (padrao.isValid() && mesmo_valor(valor, padrao)) {
        m_valores.remove(k);
        return;
    }
    m_valores.insert(k, valor);
}

// -------------------------------------------------------------- VerticalMenu

namespace {
constexpr int kAlturaBotao = 18;
constexpr int kAlturaCacheMinima = 69;

// The arrow sits on an opaque button face, so it can be laid over a button without blending.
// Pointing up, its tip is at (8, 5) and its base runs along y = 10.
QImage seta(bool cima) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(cores_menu::face());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygon tri = cima ? QPolygon({QPoint(8, 5), QPoint(12, 10), QPoint(4, 10)})
                              : QPolygon({QPoint(4, 6), QPoint(12, 6), QPoint(8, 11)});
    p.drawPolygon(tri);
    return img;
}
} // namespace

QImage VerticalMenu::imgUp() {
    // Drawn on the first call only; later calls return copies that share the same pixels.
    static const QImage i = seta(true);
    return i;
}

QImage VerticalMenu::imgDown() {
    static const QImage i = seta(false);
    return i;
}

QImage VerticalMenu::figuraPagina() {
    static const QImage pagina = [] {
        QImage img(32, 32, QImage::Format_ARGB32);
        // The area around the sheet stays transparent, so the background shows through when the
        // icon is drawn on the cache.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        const QPolygon folha({QPoint(6, 2), QPoint(20, 2), QPoint(26, 8), QPoint(26, 29), QPoint(6, 29)});
        p.drawPolygon(folha);
        p.setBrush(QColor(192, 192, 192));
        p.drawPolygon(QPolygon({QPoint(20, 2), QPoint(20, 8), QPoint(26, 8)}));
        return img;
    }();
    return pagina;
}

VerticalMenu::VerticalMenu(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports moves only while a button is held, and picMenu_MouseMove would
    // not follow a free pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent has to cover the area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picMenu.fonte = font();
    m_picCache.fonte = font();
    // m_menus gets pointers to this control's own surfaces, so both sides draw on the same two
    // images.
    m_menus.Menu = &m_picMenu;
    m_menus.Cache = &m_picCache;
    m_figuraPropria = figuraPagina();
    // Puts one frame on screen at once: repaint() paints before it returns, while update() would
    // wait for the event loop and the frame would be lost in the pause. The pause blocks the
    // interface thread for m_pausaMs.
    m_menus.quadro = [this] {
        if (!isVisible()) return;
        repaint();
        if (m_pausaMs > 0) QThread::msleep(ulong(m_pausaMs));
    };
}

VerticalMenu::~VerticalMenu() = default;

// Gives null when the current group or item does not exist, for instance with the cursor at 0;
// callers check for it before touching the item.
MenuItem* VerticalMenu::itemAtual() const {
    VMenu* g = m_menus.Item(m_menuCur);
    return g ? g->MenuItemItem(m_menuItemCur) : nullptr;
}

void VerticalMenu::erro_faixa(const QString& texto) {
    QApplication::beep();
    ui::MsgBox(texto, ui::vbOKOnly);
}

void VerticalMenu::setMenusMax(int n) {
    if (n < 0 || n > 6) {
        erro_faixa(QStringLiteral("MenusMax must be between 0 and 6"));
        return;
    }
    const int antigo = m_menusMax;
    if (n > antigo) {
        const int antes = m_menuCur;
        // The cursor itself is the loop variable because setMenuCaption writes to the current
        // group. Going from 1 to 3 adds groups 2 and 3, captioned Menu2 and Menu3, with one item
        // each.
        for (m_menuCur = antigo + 1; m_menuCur <= n; ++m_menuCur) {
            VMenu* g = m_menus.Add(QString(), m_menuCur, &m_picMenu);
            setMenuCaption(QStringLiteral("Menu") + QString::number(m_menuCur));
            if (!g) continue;
            g->setUpBitmap(imgUp());
            g->setDownBitmap(imgDown());
            g->setImageCache(&m_picCache);
            g->AddMenuItem(QStringLiteral("Item"), 1, m_iconePadrao);
        }
        m_menuCur = antes;
    } else if (n < antigo) {
        // Groups are deleted from the last one down, so the numbers still to be deleted stay
        // valid. If the current group goes, the cursor falls back to group n.
        for (int i = antigo; i > n; --i) {
            m_menus.Delete(i);
            if (n < m_menuCur) setMenuCur(n);
        }
    }
    m_menusMax = n;
    m_menus.NumberOfMenusChanged = true;
    SetupCache();
    repinta();
    emit PropertyChanged();
}

void VerticalMenu::setMenuCur(int n) {
    // While figura_chegou has borrowed the cursor, a listener to PropertyChanged must not move it.
    if (m_chegandoFigura) return;
    m_menuCur = n;
    m_menuItemCur = 1;
    m_menus.MenuCur = n;
    VMenu* g = m_menus.Item(n);
    if (g) {
        // m_menuItemsMax belongs to the current group, so it has to be refreshed on each change;
        // setMenuItemsMax and setMenuItemCur both rely on it.
        m_menuItemsMax = g->MenuItemCount();
        setMenuCaption(g->Caption);   // repaints: the change of group slides
    }
    emit PropertyChanged();
}

void VerticalMenu::setMenuStartup(int n) {
    m_menuStartup = n;
    emit PropertyChanged();
}

void VerticalMenu::setMenuCaption(const QString& s) {
    m_menuCaption = s;
    m_menus.setCaption(m_menuCur, s);
    repinta();
    emit PropertyChanged();
}

QString VerticalMenu::MenuItemCaption() {
    // The stored text is refreshed from the item; with no current item the last caption set is
    // returned.
    if (MenuItem* it = itemAtual()) m_menuItemCaption = it->Caption;
    return m_menuItemCaption;
}

void VerticalMenu::setMenuItemCaption(const QString& s) {
    m_menuItemCaption = s;
    if (MenuItem* it = itemAtual()) {
        it->Caption = s;
        if (!m_carregando) {
            // The old picture is erased first, so nothing of the former caption can remain under
            // the new one.
            m_picMenu.limpa();
            repinta();
        }
    }
    emit PropertyChanged();
}

QImage VerticalMenu::MenuItemIcon() const {
    MenuItem* it = itemAtual();
    return it ? it->Button : QImage();
}

void VerticalMenu::setMenuItemIcon(const QImage& pic) {
    if (MenuItem* it = itemAtual()) {
        it->Button = pic;
        if (!m_carregando) {
            // Icons are painted from the cache, not from the items, so the cache is rebuilt before
            // the menu is drawn again.
            SetupCache();
            repinta();
        }
    }
    emit PropertyChanged();
}

QString VerticalMenu::MenuItemPictureURL() const {
    MenuItem* it = itemAtual();
    return it ? it->PictureURL : QString();
}

void VerticalMenu::setMenuItemPictureURL(const QString& a) {
    MenuItem* it = itemAtual();
    if (it) it->PictureURL = a;
    emit PropertyChanged();
    if (!it || a.trimmed().isEmpty()) return;   // nothing to read: dropped silently
    // The picture is read from a file path or a file: address; it arrives as
    // an event between other events, tagged with the group and item.
    const QString etiqueta = QString::number(m_menuCur) + QString::number(m_menuItemCur);
    QString caminho = a;
    const QUrl url(a);
    if (url.isLocalFile()) caminho = url.toLocalFile();
    QPointer<VerticalMenu> self(this);
    // A zero delay runs the read once control is back in the event loop, so the setter returns
    // with the old icon still in place. The control may be destroyed before then, hence the
    // guarded pointer.
    QTimer::singleShot(0, this, [self, etiqueta, caminho] {
        if (!self) return;
        QImage figura;
        if (QFileInfo(caminho).isFile()) figura.load(caminho);
        if (figura.isNull()) return;   // a failed read leaves the icon as it was
        self->figura_chegou(etiqueta, figura);
    });
}

void VerticalMenu::figura_chegou(const QString& etiqueta, const QImage& figura) {
    if (etiqueta.isEmpty()) return;
    m_chegandoFigura = true;
    const int grupo_antes = m_menuCur, item_antes = m_menuItemCur;
    // The first digit is the group and the rest is the item: "210" means group 2, item 10. This
    // works because setMenusMax keeps group numbers to a single digit; a limit above 9 would make
    // the tag ambiguous.
    m_menuCur = etiqueta.left(1).toInt();
    m_menuItemCur = etiqueta.mid(1).toInt();
    // If the item has been deleted since the request, itemAtual finds none and the picture is
    // dropped.
    setMenuItemIcon(figura);
    m_menuCur = grupo_antes;
    m_menuItemCur = item_antes;
    m_chegandoFigura = false;
}

QString VerticalMenu::MenuItemKey() const {
    MenuItem* it = itemAtual();
    return it ? it->Key : QString();
}

void VerticalMenu::setMenuItemKey(const QString& s) {
    if (MenuItem* it = itemAtual()) it->Key = s;
    emit PropertyChanged();
}

QString VerticalMenu::MenuItemTag() const {
    MenuItem* it = itemAtual();
    return it ? it->Tag : QString();
}

void VerticalMenu::setMenuItemTag(const QString& s) {
    if (MenuItem* it = itemAtual()) it->Tag = s;
    emit PropertyChanged();
}

void VerticalMenu::setMenuItemsMax(int n) {
    if (n < 0 || n > 10) {
        erro_faixa(QStringLiteral("MenuItemsMax must be between 0 and 10"));
        return;
    }
    VMenu* g = m_menus.Item(m_menuCur);
    const int antigo = m_menuItemsMax;
    const int antes = m_menuItemCur;
    if (n > antigo) {
        // As with groups, the cursor runs over the new items because setMenuItemCaption writes to
        // the current one. From 1 to 3 this adds Item2 and Item3.
        for (m_menuItemCur = antigo + 1; m_menuItemCur <= n; ++m_menuItemCur) {
            if (g) g->AddMenuItem(QStringLiteral("Item"), m_menuItemCur, m_iconePadrao);
            setMenuItemCaption(QStringLiteral("Item") + QString::number(m_menuItemCur));
        }
        m_menuItemCur = antes;
    } else if (n < antigo) {
        for (int i = antigo; i > n; --i)
            if (g) g->DeleteMenuItem(i);
        // The cursor is kept when its item survives and otherwise moves to the last one left: with
        // the cursor on 5 and n = 3 it becomes 3, and with n = 0 it becomes 0, meaning no item.
        m_menuItemCur = antes > n ? n : antes;
    }
    m_menuItemsMax = n;
    SetupCache();
    repinta();
    emit PropertyChanged();
}

void VerticalMenu::setMenuItemCur(int n) {
    if (m_chegandoFigura) return;
    // 0 is accepted and leaves no item current. The upper limit is that of the current group, so
    // setMenuCur must come first.
    if (n < 0 || n > m_menuItemsMax) {
        erro_faixa(QStringLiteral("The current item must be between 0 and MenuItemsMax"));
        return;
    }
    m_menuItemCur = n;
    emit PropertyChanged();
}

void VerticalMenu::setWhatsThisHelpID(int v) {
    m_whatsThis = v;
    emit PropertyChanged();
}

void VerticalMenu::setToolTipText(const QString& s) {
    m_toolTip = s;
    emit PropertyChanged();
}

void VerticalMenu::setMousePointer(short v) {
    m_mousePointer = v;
    emit PropertyChanged();
}

void VerticalMenu::setEnabledProp(bool v) {
    m_enabled = v;
    emit PropertyChanged();
}

void VerticalMenu::setClipControls(bool v) {
    m_clipControls = v;
    emit PropertyChanged();
}

// The cache keeps the button face on its first rows whatever its size.
void VerticalMenu::dimensiona_cache(int w, int h) {
    // With an unchanged size the contents are left alone, icons included. A new size starts from a
    // blank image, so the face is drawn again.
    if (m_picCache.W() == w && m_picCache.H() == h) return;
    m_picCache.redimensiona(w, h);
    m_picCache.borda({0, 0, w, kAlturaBotao}, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void VerticalMenu::SetupCache() {
    // Before the menu surface exists, the control's own width stands in for it.
    const int w = m_picMenu.W() > 0 ? m_picMenu.W() : width();
    dimensiona_cache(w, std::max(m_picCache.H(), kAlturaCacheMinima));
    // The clearing is needed because the size may stay the same below, and then the icons of the
    // previous state would remain. It also wipes the button face, which is why that is drawn again
    // here.
    m_picCache.limpa();
    m_picCache.borda({0, 0, m_picCache.W(), kAlturaBotao}, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int T = m_menus.TotalMenuItems();
    // Icons lie one under another from row 68, 32 rows each, numbered across all groups. With
    // groups of 2 and 3 items the height is 228, and the first item of the second group, k = 3,
    // starts at row 132.
    dimensiona_cache(w, 32 * T + 68);
    int k = 0;
    for (int m = 1; m <= m_menus.Count(); ++m) {
        VMenu* g = m_menus.Item(m);
        for (int i = 1; g && i <= g->MenuItemCount(); ++i) {
            // Counted even when an item has no picture, so that each later icon keeps its own
            // place.
            ++k;
            if (MenuItem* it = g->MenuItemItem(i)) m_picCache.desenha_figura(it->Button, 0, 68 + 32 * (k - 1), 32, 32);
        }
    }
}

void VerticalMenu::LoadDefaultIcon() {
    // The built-in page is used only when no default icon was set. It is released either way, so
    // it can serve the first call only.
    if (m_iconePadrao.isNull()) m_iconePadrao = m_figuraPropria;
    m_figuraPropria = QImage();
}

void VerticalMenu::InitProperties() {
    // Set for the whole method, so the setters below store values without painting.
    m_carregando = true;
    m_formaFigura = true;
    m_menus.ButtonHeight = kAlturaBotao;
    m_toolTip.clear();
    m_whatsThis = 0;
    setMenuCaption(QStringLiteral("Menu"));
    m_menuItemCaption = QStringLiteral("Item");
    m_menuItemCur = 1;
    m_menuItemsMax = 1;
    LoadDefaultIcon();
    // repinta is silent during loading, so the surfaces have to be created here directly.
    garante_superficies();
    dimensiona_cache(m_picMenu.W(), kAlturaCacheMinima);
    // Comes after LoadDefaultIcon, because the item created with the new group takes m_iconePadrao
    // as its icon.
    setMenusMax(1);
    setMenuCur(1);
    m_menuStartup = 1;
    m_mousePointer = 0;
    m_enabled = false;
    m_autoRedraw = false;
    m_clipControls = false;
    SetupCache();
    m_carregando = false;
}

// Reads what WriteProperties stored, and the defaults have to match those used there, since values
// equal to them are absent from the bag. The number of groups is set before the groups are filled,
// and each group's number of items before its items, because the setters work only on entries that
// exist.
void VerticalMenu::ReadProperties(const PropertyBag& bag) {
    m_carregando = true;
    m_formaFigura = true;
    m_picMenu.fundo = cores_menu::sombra();
    m_enabled = bag.ReadProperty(QStringLiteral("Enabled"), false).toBool();
    m_toolTip = bag.ReadProperty(QStringLiteral("ToolTipText"), QString()).toString();
    m_whatsThis = bag.ReadProperty(QStringLiteral("WhatsThisHelpID"), 0).toInt();
    m_menuItemCur = 1;
    m_menuItemsMax = 1;
    // Read before any item is created, since new items and missing icons both take this picture.
    m_iconePadrao = bag.ReadProperty(QStringLiteral("MenuItemIcon0"), QImage()).value<QImage>();
    LoadDefaultIcon();
    garante_superficies();
    dimensiona_cache(m_picMenu.W(), kAlturaCacheMinima);
    m_menus.ButtonHeight = kAlturaBotao;

    setMenusMax(bag.ReadProperty(QStringLiteral("MenusMax"), 1).toInt());
    for (int m = 1; m <= m_menusMax; ++m) {
        const QString sm = QString::number(m);
        setMenuCur(m);
        setMenuCaption(bag.ReadProperty(QStringLiteral("MenuCaption") + sm, QStringLiteral("Menu")).toString());
        setMenuItemsMax(bag.ReadProperty(QStringLiteral("MenuItemsMax") + sm, 1).toInt());
        VMenu* g = m_menus.Item(m);
        const int antes = m_menuItemCur;
        for (int i = 1; g && i <= g->MenuItemCount(); ++i) {
            // Item keys end in the group and item numbers: the caption of item 3 in group 2 is
            // under MenuItemCaption23.
            const QString smi = sm + QString::number(i);
            setMenuItemCur(i);
            if (m_formaFigura)
                setMenuItemIcon(bag.ReadProperty(QStringLiteral("MenuItemIcon") + smi, m_iconePadrao).value<QImage>());
            else
                setMenuItemPictureURL(bag.ReadProperty(QStringLiteral("MenuItemPictureURL") + smi, QString()).toString());
            setMenuItemCaption(bag.ReadProperty(QStringLiteral("MenuItemCaption") + smi, QStringLiteral("Item")).toString());
            setMenuItemKey(bag.ReadProperty(QStringLiteral("MenuItemKey") + smi, QString()).toString());
            setMenuItemTag(bag.ReadProperty(QStringLiteral("MenuItemTag") + smi, QString()).toString());
        }
        // The loop used the item cursor, so it is put back before the next group.
        m_menuItemCur = antes;
    }
    m_menuCur = bag.ReadProperty(QStringLiteral("MenuCur"), 1).toInt();
    setMenuItemCur(1);
    m_menuStartup = bag.ReadProperty(QStringLiteral("MenuStartup"), 1).toInt();
    // The menu opens on its startup group, which replaces the MenuCur read above.
    setMenuCur(m_menuStartup);
    m_mousePointer = short(bag.ReadProperty(QStringLiteral("MousePointer"), 0).toInt());
    m_autoRedraw = bag.ReadProperty(QStringLiteral("AutoRedraw"), false).toBool();
    m_clipControls = bag.ReadProperty(QStringLiteral("ClipControls"), false).toBool();
    SetupCache();
    m_carregando = false;
}

void VerticalMenu::WriteProperties(PropertyBag& bag) {
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, false);
    bag.WriteProperty(QStringLiteral("ToolTipText"), m_toolTip, QString());
    bag.WriteProperty(QStringLiteral("WhatsThisHelpID"), m_whatsThis, 0);
    bag.WriteProperty(QStringLiteral("MenusMax"), m_menusMax, 1);
    bag.WriteProperty(QStringLiteral("MenuCur"), m_menuCur, 1);
    bag.WriteProperty(QStringLiteral("MenuStartup"), m_menuStartup, 1);
    for (int m = 1; m <= m_menusMax; ++m) {
        VMenu* g = m_menus.Item(m);
        if (!g) continue;
        const QString sm = QString::number(m);
        bag.WriteProperty(QStringLiteral("MenuCaption") + sm, g->Caption, QStringLiteral("Menu"));
        bag.WriteProperty(QStringLiteral("MenuItemsMax") + sm, g->MenuItemCount(), 1);
        for (int i = 1; i <= g->MenuItemCount(); ++i) {
            MenuItem* it = g->MenuItemItem(i);
            const QString smi = sm + QString::number(i);
            if (m_formaFigura) {
                // Written without a default, so a real picture is always stored. An item without
                // one leaves no entry here, and on reading it gets the default icon.
                if (!it->Button.isNull()) bag.WriteProperty(QStringLiteral("MenuItemIcon") + smi, it->Button);
            } else {
                bag.WriteProperty(QStringLiteral("MenuItemPictureURL") + smi, it->PictureURL, QString());
            }
            bag.WriteProperty(QStringLiteral("MenuItemCaption") + smi, it->Caption, QStringLiteral("Item"));
            bag.WriteProperty(QStringLiteral("MenuItemKey") + smi, it->Key, QString());
            bag.WriteProperty(QStringLiteral("MenuItemTag") + smi, it->Tag, QString());
        }
    }
    bag.WriteProperty(QStringLiteral("MenuItemIcon0"), m_iconePadrao, m_iconePadrao);
    bag.WriteProperty(QStringLiteral("MousePointer"), int(m_mousePointer), 0);
    bag.WriteProperty(QStringLiteral("AutoRedraw"), m_autoRedraw, false);
    bag.WriteProperty(QStringLiteral("ClipControls"), m_clipControls, false);
}

// ------------------------------------------------------------------ painting

// The surfaces follow the control's size; a new menu surface is drawn whole
// (without a slide) and the cache is rebuilt for the new width.
void VerticalMenu::garante_superficies() {
    const int w = width(), h = height();
    // Nothing is rebuilt while the size is the same, so repinta can call this each time at little
    // cost.
    if (m_picMenu.W() == w && m_picMenu.H() == h) return;
    m_picMenu.redimensiona(w, h);
    // Making the previous group equal to the current one leaves no change of group for Paint to
    // slide.
    m_menus.PrevMenuCur = m_menus.MenuCur;
    dimensiona_cache(w, kAlturaCacheMinima);
    SetupCache();
}

void VerticalMenu::repinta() {
    if (m_carregando) return;
    garante_superficies();
    // Paint changes only the picture in memory; update() then asks Qt to copy it to the screen.
    if (m_picMenu.visivel) m_menus.Paint();
    update();
}

void VerticalMenu::paintEvent(QPaintEvent*) {
    // Catches a size change that resizeEvent passed over while properties were loading.
    if (!m_carregando && (m_picMenu.W() != width() || m_picMenu.H() != height())) {
        garante_superficies();
        m_menus.Paint();
    }
    QPainter p(this);
    if (m_picMenu.temContexto()) p.drawImage(QPoint(0, 0), m_picMenu.imagem);
    else p.fillRect(rect(), cores_menu::sombra());
}

void VerticalMenu::resizeEvent(QResizeEvent*) {
    if (m_carregando) return;
    garante_superficies();
    m_menus.Paint();
}

// --------------------------------------------------------------- mouse input

void VerticalMenu::picMenu_MouseDown(int Button, int /*Shift*/, double X, double Y) {
    if (Button != 1) return;
    int tipo = 0;
    // The first argument tells the phase: -1 for a press, 0 for a move, 1 for a release. On
    // return, tipo says what was hit and r is its number.
    const int r = m_menus.MouseProcess(-1, qRound(X), qRound(Y), tipo);
    // A group changes on the press, while an item is reported only on the release.
    if (tipo == 1 && r > 0) setMenuCur(r);
    update();
}

void VerticalMenu::picMenu_MouseMove(int /*Button*/, int /*Shift*/, double X, double Y) {
    int tipo = 0;
    m_menus.MouseProcess(0, qRound(X), qRound(Y), tipo);
    update();
}

void VerticalMenu::picMenu_MouseUp(int Button, int Shift, double X, double Y) {
    if (Button != 1) return;
    int tipo = 0;
    const int r = m_menus.MouseProcess(1, qRound(X), qRound(Y), tipo);
    update();
    if (tipo == 2 && r > 0) {
        // A listener to MenuItemClick may destroy the control, so the pointer is checked before
        // anything else is touched after the signal.
        QPointer<VerticalMenu> self(this);
        picMenu_MouseMove(Button, Shift, X, Y);
        emit MenuItemClick(m_menuCur, r);
        // Once the click has been handled, a move to (0, 0) is processed with no button held,
        // wherever the pointer really is.
        if (self) picMenu_MouseMove(0, 0, 0, 0);
    }
}

void VerticalMenu::picMenu_DblClick() {
    // Qt sends a double click in place of the second press, so it is handled as a press; otherwise
    // the second of two quick clicks would have a release without one. The position is that of the
    // cursor now, not the one in the event.
    const QPoint p = mapFromGlobal(QCursor::pos());
    picMenu_MouseDown(1, 0, p.x(), p.y());
}

void VerticalMenu::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) picMenu_MouseDown(1, 0, e->position().x(), e->position().y());
}

void VerticalMenu::mouseMoveEvent(QMouseEvent* e) {
    // In a move event button() names no button, so the held ones are read from buttons().
    picMenu_MouseMove((e->buttons() & Qt::LeftButton) ? 1 : 0, 0, e->position().x(), e->position().y());
}

void VerticalMenu::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) picMenu_MouseUp(1, 0, e->position().x(), e->position().y());
}

void VerticalMenu::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) picMenu_DblClick();
}

} // namespace orv::shell
