#pragma once
// MDIForm1: the program's main window. Every register, list and document
// window opens inside its MDI area; it carries the main menu, the status bar
// whose first panel is the hint area all windows share, the message-poll
// timer Timer1 and the wallpaper.
//
// Other windows reach it through core::janela_principal() (the hint area,
// the message poll, the fiscal-printer menu, the wallpaper) without linking
// this library.
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <map>
#include "core/janela_principal.h"
#include "platform/ui/form.h"

namespace orv::shell {

// The MDI area with the wallpaper drawn at its top-left corner over the
// background colour.
class AreaMdi : public QMdiArea {
    Q_OBJECT
public:
    explicit AreaMdi(QWidget* parent = nullptr);
    void setPapel(const QPixmap& p);
    const QPixmap& papel() const { return m_papel; }
    void setCorFundo(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_papel;
};

class MDIForm1 : public ui::Form, public core::JanelaPrincipal {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    void Form_Load() override;
    void Form_Activate() override;
    // The program ends with this window: every other open window closes
    // first, as closing it does; one that keeps the program running keeps
    // this window open.
    bool Form_QueryUnload() override;
    void Form_Unload() override;

    // core::JanelaPrincipal
    void define_texto_painel(int painel, const QString& texto) override;
    void define_alerta_mensagens(bool ligado) override;
    void mostra_menu_fiscal(bool visivel) override;
    bool define_papel_parede(const QString& caminho) override;
    QString texto_painel(int painel) const;

    // Menu items by name: the action of an item (a submenu's holds its menu).
    QAction* item(const QString& nome) const;
    // Runs a menu item's command as a click does.
    void clica(const QString& nome);

    // The timer tick: the unread-message check.
    void Timer1_Timer();
    // The due-accounts follow-up's start-up check.
    void folloup_carrega();
    // "Papel de Parede" and "Remover Papel de Parede".
    void mnparede_Click();
    void mn_Click();

    AreaMdi* area() const { return m_area; }
    bool tem_papel_parede() const { return !m_area->papel().isNull(); }

    QMenuBar* menuPrincipal;
    QStatusBar* StatusBar1;
    QTimer* Timer1;

private:
    void monta_menu();
    void atualiza_relogio();

    AreaMdi* m_area;
    QLabel* m_paineis[6] = {};
    QTimer* m_relogio;
    std::map<QString, QAction*> m_itens;
    std::map<QString, QMenu*> m_submenus;
};

} // namespace orv::shell
