#pragma once
// VerticalMenu: the side menu's control. Up to six groups, each a button with
// a caption; under the open group up to ten items, each a 32 x 32 icon with a
// caption. Pressing another group's button opens that group (its buttons
// slide), the arrows scroll the items, and releasing the left button on an
// item raises MenuItemClick(group, item).
//
// The control keeps its configuration as named saved properties (the host's
// design data, PropertyBag), read back when the host window loads. The
// drawing and mouse logic lives in the classes of vmenu.h; this widget owns
// the two surfaces (picMenu, picCache), builds the image cache and routes the
// mouse into the group collection. The menu surface is a retained image:
// the widget's own paint only shows it.
#include <QImage>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>
#include "shell/vmenu.h"

namespace orv::shell {

// The host's saved properties of a control: named values, names compared
// without regard to case; a value equal to its default is not stored.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& nome, const QVariant& padrao = {}) const;
    void WriteProperty(const QString& nome, const QVariant& valor, const QVariant& padrao = {});
    bool contains(const QString& nome) const { return m_valores.contains(nome.toLower()); }
    int count() const { return int(m_valores.size()); }
    QStringList names() const { return m_valores.keys(); }
    void clear() { m_valores.clear(); }

private:
    QMap<QString, QVariant> m_valores;   // by the lower-case name
};

class VerticalMenu : public QWidget {
    Q_OBJECT
public:
    explicit VerticalMenu(QWidget* parent = nullptr);
    ~VerticalMenu() override;

    // Public properties, in interface order.
    int MenusMax() const { return m_menusMax; }
    void setMenusMax(int n);
    int MenuCur() const { return m_menuCur; }
    void setMenuCur(int n);
    int MenuStartup() const { return m_menuStartup; }
    void setMenuStartup(int n);
    QString MenuCaption() const { return m_menuCaption; }
    void setMenuCaption(const QString& s);
    QString MenuItemCaption();
    void setMenuItemCaption(const QString& s);
    QImage MenuItemIcon() const;
    void setMenuItemIcon(const QImage& pic);
    QString MenuItemPictureURL() const;
    void setMenuItemPictureURL(const QString& a);
    QString MenuItemKey() const;
    void setMenuItemKey(const QString& s);
    QString MenuItemTag() const;
    void setMenuItemTag(const QString& s);
    int MenuItemsMax() const { return m_menuItemsMax; }
    void setMenuItemsMax(int n);
    int MenuItemCur() const { return m_menuItemCur; }
    void setMenuItemCur(int n);
    void SetupCache();
    int WhatsThisHelpID() const { return m_whatsThis; }
    void setWhatsThisHelpID(int v);
    QString ToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& s);
    void Refresh() { repinta(); }
    short MousePointer() const { return m_mousePointer; }
    void setMousePointer(short v);
    bool EnabledProp() const { return m_enabled; }
    void setEnabledProp(bool v);
    bool ClipControls() const { return m_clipControls; }
    void setClipControls(bool v);
    void ShowAboutBox() {}

    // The host places a new control: the initialisation.
    void InitProperties();
    // The host window loads: the saved properties are read back.
    void ReadProperties(const PropertyBag& bag);
    // The host's design data is written.
    void WriteProperties(PropertyBag& bag);

    // The icon every new item gets.
    QImage defaultIcon() const { return m_iconePadrao; }
    // Arrow pictures of every group.
    static QImage imgUp();
    static QImage imgDown();
    // The control's own picture (a blank page with a folded corner).
    static QImage figuraPagina();

    Menus& menus() { return m_menus; }
    Superficie& picMenu() { return m_picMenu; }
    Superficie& picCache() { return m_picCache; }
    bool carregando() const { return m_carregando; }

    // Mouse routing of the menu surface (positions in its pixels).
    void picMenu_MouseDown(int Button, int Shift, double X, double Y);
    void picMenu_MouseMove(int Button, int Shift, double X, double Y);
    void picMenu_MouseUp(int Button, int Shift, double X, double Y);
    void picMenu_DblClick();

signals:
    void MenuItemClick(int MenuNumber, int MenuItem);
    // Any assignment of a property: the host's saved properties changed.
    void PropertyChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    MenuItem* itemAtual() const;
    void repinta();
    void garante_superficies();
    void dimensiona_cache(int w, int h);
    void LoadDefaultIcon();
    void erro_faixa(const QString& texto);
    void figura_chegou(const QString& etiqueta, const QImage& figura);

    Superficie m_picMenu;
    Superficie m_picCache;
    Menus m_menus;

    int m_menusMax = 0;
    int m_menuCur = 0;
    int m_menuStartup = 0;
    QString m_menuCaption;
    int m_menuItemsMax = 0;
    int m_menuItemCur = 0;
    QString m_menuItemCaption;
    QImage m_iconePadrao;
    QImage m_figuraPropria;
    int m_whatsThis = 0;
    QString m_toolTip;
    short m_mousePointer = 0;
    bool m_enabled = false;
    bool m_clipControls = false;
    bool m_autoRedraw = false;
    bool m_carregando = false;
    bool m_chegandoFigura = false;
    bool m_formaFigura = true;   // icons saved as pictures (our own windows)
    int m_pausaMs = 2;
};

} // namespace orv::shell
