#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QWindow>
#include <map>

#include "platform/ui/atalhos.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entrada.h"
#include "platform/ui/preparo_janela.h"
#include "platform/ui/rolagem.h"

namespace orv::ui {

namespace {

struct Registry {
    // Keyed by the lower-case window name: the name as registered and its factory.
    std::map<QString, std::pair<QString, FormFactory>> factories;
    QHash<QString, QPointer<Form>> open;
    QList<QPointer<Form>> order;      // open windows in loading order
    QPointer<QMdiArea> area;
    QPointer<Form> active;            // the form that last ran Form_Activate
};

Registry& reg() {
    static Registry r;
    return r;
}

QString chave_do_nome(const QString& name) {
    return name.toLower();
}

// Gives the sub-window `sub` the frame around a window designed at
// `desenho` (its place counted only when `posicionada`), kept inside the
// area's visible part and never under the window's own minimum.
void dimensiona_moldura(QMdiSubWindow* sub, QMdiArea* area, const QRect& desenho, bool posicionada) {
    QWidget* w = sub->widget();
    if (!w) return;
    const QSize moldura = sub->size() - w->size();   // title bar and borders
    const QSize visivel = area->viewport()->size();
    QSize tamanho = (desenho.size() + moldura).expandedTo(sub->minimumSizeHint());
    tamanho = tamanho.boundedTo(visivel).expandedTo(sub->minimumSize());
    QPoint lugar = posicionada ? desenho.topLeft() : sub->pos();
    lugar.setX(qBound(0, lugar.x(), qMax(0, visivel.width() - tamanho.width())));
    lugar.setY(qBound(0, lugar.y(), qMax(0, visivel.height() - tamanho.height())));
    sub->setGeometry(QRect(lugar, tamanho));
}

// The width the visible tables of `janela` miss to show all their columns
// at its present size (0 when every column shows): their headings' length
// against the room their rows have.
int largura_que_falta_as_colunas(const QWidget* janela) {
    int falta = 0;
    for (const QTableView* t : janela->findChildren<QTableView*>()) {
        if (!t->isVisible() || t->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) continue;
        falta = qMax(falta, t->horizontalHeader()->length() - t->viewport()->width());
    }
    return falta;
}

// A child window opening at a size that cuts its tables' columns (they
// scroll sideways) opens wider by what they miss, never beyond the area's
// visible width, and is kept in view. A table that gets only part of the
// width its window gains is measured again; a window whose tables do not
// grow with it keeps its size.
void alarga_para_as_colunas(Form* f, QMdiSubWindow* sub, QMdiArea* area) {
    const int maxima = area->viewport()->width();
    const int antes = sub->width();
    auto falta_agora = [f] {
        if (QLayout* l = f->layout()) l->activate();
        return largura_que_falta_as_colunas(f);
    };
    int falta = falta_agora();
    for (int vez = 0; vez < 4 && falta > 0; ++vez) {
        const int anterior = sub->width();
        const int largura = qMin(anterior + falta, maxima);
        if (largura <= anterior) break;
        sub->resize(largura, sub->height());
        const int depois = falta_agora();
        if (depois >= falta) {
            sub->resize(anterior, sub->height());
            break;
        }
        falta = depois;
    }
    if (sub->width() == antes) return;
    const int x = qBound(0, sub->x(), qMax(0, maxima - sub->width()));
    if (x != sub->x()) sub->move(x, sub->y());
}

bool esta_no_layout(const QLayout* l, const QWidget* w) {
    if (!l) return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w || esta_no_layout(item->layout(), w)) return true;
    }
    return false;
}

// Keeps a toolbar laid out in its window as wide as all its buttons, so
// that none hides behind the toolbar's "»": the window's minimum width
// follows, and a child window already shown grows to it.
class BarraInteira : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)
            if (auto* t = qobject_cast<QToolBar*>(o)) ajusta(t);
        return false;
    }
    static void ajusta(QToolBar* t) {
        const int largura = t->sizeHint().width();
        if (t->minimumWidth() == largura) return;
        t->setMinimumWidth(largura);
    }
};

// A child window whose layout came to need more room than its frame gives
// (a toolbar or a panel shown after it opened) gets a frame that holds it,
// within the area. A window of its own has already grown to its layout's
// minimum (Qt does that); it is moved back inside the screen's available
// area when the growth took it past an edge.
void cresce_moldura(Form* f) {
    if (f->isWindow()) {
        if (!f->isVisible() || f->isMaximized() || f->isMinimized() || !f->screen()) return;
        const QRect tela = f->screen()->availableGeometry();
        const QRect r = f->frameGeometry();
        if (tela.contains(r)) return;
        const int x = qBound(tela.left(), r.left(), qMax(tela.left(), tela.right() + 1 - r.width()));
        const int y = qBound(tela.top(), r.top(), qMax(tela.top(), tela.bottom() + 1 - r.height()));
        if (x != r.left() || y != r.top()) f->move(x, y);
        return;
    }
    QMdiSubWindow* sub = f->subWindow();
    if (!sub || sub->isMaximized() || sub->isMinimized() || !f->layout() || !Forms::mdiArea()) return;
    // The window follows its new minimum inside its scroll area; one made
    // smaller by an arrangement scrolls what does not fit, others grow.
    Rolagem* rolagem = rolagem_de(sub);
    if (!rolagem) return;
    rolagem->updateGeometry();
    rolagem->ajusta();
    if (rolagem->livre()) return;
    const QSize necessario = (f->minimumSizeHint() + (sub->size() - rolagem->size()))
                                 .boundedTo(Forms::mdiArea()->viewport()->size());
    if (sub->width() < necessario.width() || sub->height() < necessario.height())
        sub->resize(sub->size().expandedTo(necessario));
    // Grown past the area's right or bottom edge: moved back into view.
    const QSize visivel = Forms::mdiArea()->viewport()->size();
    const QPoint lugar(qBound(0, sub->x(), qMax(0, visivel.width() - sub->width())),
                       qBound(0, sub->y(), qMax(0, visivel.height() - sub->height())));
    if (lugar != sub->pos()) sub->move(lugar);
}

// A window of its own (modal or not) that gave itself no place opens centred
// over the screen's available area (or at its top left when larger), as a
// window manager would place it; without one it would open at the screen's
// corner, over the main window's menu.
void centra_janela(Form* f) {
    if (f->testAttribute(Qt::WA_Moved) || f->isVisible() || (f->windowState() & Qt::WindowMaximized)) return;
    QScreen* tela = f->screen() ? f->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    QSize tamanho = f->testAttribute(Qt::WA_Resized) ? f->size() : f->sizeHint().expandedTo(f->minimumSizeHint());
    if (tamanho.isEmpty()) tamanho = f->size();   // no layout to ask: Qt's default size
    f->move(area.left() + qMax(0, (area.width() - tamanho.width()) / 2),
            area.top() + qMax(0, (area.height() - tamanho.height()) / 2));
}

// A window of its own that gave itself a place opens inside the work area,
// like the child windows: the place it asked for is its frame's (title bar
// included), kept inside the main window's area of child windows when the
// main window shows one, and the window is made no larger than that area
// (never under its layout's minimum). One that does not fit even so is
// kept inside the screen's available area. Without this, a window placed
// at the screen's top would open with its title bar above the screen, over
// the main window's menu, where it can be neither moved nor closed.
void abre_na_area_de_trabalho(Form* f) {
    if (!f->testAttribute(Qt::WA_Moved) || f->isVisible() ||
        (f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    QScreen* tela = f->screen() ? f->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect disponivel = tela->availableGeometry();
    QRect trabalho = disponivel;
    QMargins borda;   // the window manager's frame, as it draws the main window's
    if (QMdiArea* area = Forms::mdiArea(); area && area->isVisible()) {
        const QWidget* vista = area->viewport();
        trabalho = QRect(vista->mapToGlobal(QPoint(0, 0)), vista->size()).intersected(disponivel);
        if (const QWindow* principal = area->window()->windowHandle()) borda = principal->frameMargins();
    }
    if (trabalho.isEmpty()) trabalho = disponivel;
    const QSize minimo = f->minimumSizeHint().expandedTo(f->minimumSize());
    const QSize tamanho = f->size().boundedTo(trabalho.size().shrunkBy(borda)).expandedTo(minimo);
    if (tamanho != f->size()) f->resize(tamanho);
    const QSize externo = tamanho.grownBy(borda);
    const QRect dentro = (externo.width() <= trabalho.width() && externo.height() <= trabalho.height())
                             ? trabalho
                             : disponivel;
    const QPoint pedido = f->pos();
    f->move(qBound(dentro.left(), pedido.x(), qMax(dentro.left(), dentro.right() + 1 - externo.width())),
            qBound(dentro.top(), pedido.y(), qMax(dentro.top(), dentro.bottom() + 1 - externo.height())));
}

// Gives the keyboard of the work area back to `sub`: to its control that
// has the entry (entrada.h), as a coming back, when it can still take it,
// else to the sub-window itself (which hands it to its first field).
void devolve_foco_a(QMdiSubWindow* sub) {
    if (QWidget* c = controle_com_entrada(sub)) c->setFocus(Qt::ActiveWindowFocusReason);
    else sub->setFocus(Qt::ActiveWindowFocusReason);
}

// The topmost sub-window of `area` shown and not minimised; nullptr when none.
QMdiSubWindow* janela_de_cima(const QMdiArea* area) {
    const QList<QMdiSubWindow*> pilha = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = pilha.crbegin(); it != pilha.crend(); ++it)
        if ((*it)->isVisible() && !(*it)->isMinimized()) return *it;
    return nullptr;
}

// Whether the keyboard of the work area stands in one of `sub`'s controls.
bool foco_num_controle_de(const QMdiSubWindow* sub) {
    const QWidget* foco = QApplication::focusWidget();
    return foco && foco != sub && subjanela_de(foco) == sub && foco->focusPolicy() != Qt::NoFocus &&
           foco->isVisible() && foco->isEnabled();
}

// The window in use stays in front: a field that loses the focus while the
// main window is not the active one (a message box or a modal window of the
// program is up, and the window that raised it locks its panel as it
// works) leaves the main window with no focus widget; activated again, Qt
// would give the focus to the first field of the first child window, which
// would come in front. The focus goes back instead to the active
// sub-window: its control that has the entry (entrada.h), when it can still
// take it, or the sub-window itself (which hands it to its first field).
class FocoDaJanelaEmUso : public QObject {
public:
    explicit FocoDaJanelaEmUso(QMdiArea* area) : QObject(area), m_area(area) {
        area->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_area && e->type() == QEvent::WindowActivate) devolve_foco();
        return false;
    }

private:
    void devolve_foco() {
        QMdiSubWindow* sub = m_area->activeSubWindow();
        if (!sub || !sub->isVisible() || !sub->isEnabled()) return;
        // A focus that stands where the user can go on typing, in the
        // window in use (or in the main window's own controls), stays.
        // One left in a field hidden or disabled meanwhile, or moved by
        // Qt into another child window (the next field of the focus
        // chain, when the field that had it was hidden or disabled while
        // the box was up), would bring that window in front.
        if (QWidget* atual = m_area->window()->focusWidget();
            atual && atual->isVisible() && atual->isEnabled()) {
            QMdiSubWindow* dela = subjanela_de(atual);
            if (!dela || dela->mdiArea() != m_area || dela == sub) return;
        }
        devolve_foco_a(sub);
    }
    QMdiArea* m_area;
};

// The sub-window's close box (or its menu's "Fechar", Ctrl+F4) closes the
// window it shows as "Sair" does, its question first (`Form::fecha_a_pedido`),
// through `Form::Unload`, which hides the
// sub-window and hands the window in use on to the one under it; the
// sub-window's own closing would deactivate it and leave the area with no
// active window on a screen without a window manager, where the keys then
// reach nothing.
class FechaPelaMoldura : public QObject {
public:
    FechaPelaMoldura(QMdiSubWindow* sub, Form* janela) : QObject(sub), m_janela(janela) { sub->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Close || !m_janela) return false;
        e->ignore();
        m_janela->fecha_a_pedido();
        return true;
    }

private:
    QPointer<Form> m_janela;
};

PreparoJanela& preparo_janela() {
    static PreparoJanela p = nullptr;
    return p;
}

// Runs the program's preparation once per window, before its first show.
void prepara(Form* f, int largura_maxima) {
    if (!preparo_janela() || f->property("orv_preparada").toBool()) return;
    f->setProperty("orv_preparada", true);
    preparo_janela()(f, largura_maxima);
}

int largura_da_tela(const QWidget* f) {
    QScreen* tela = f->screen() ? f->screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry().width() : 0;
}

} // namespace

void define_preparo_janela(PreparoJanela preparo) {
    preparo_janela() = preparo;
}

void barras_inteiras(QWidget* janela) {
    for (QToolBar* t : janela->findChildren<QToolBar*>()) {
        if (t->property("orv_barra_inteira").toBool() || !t->parentWidget() ||
            !esta_no_layout(t->parentWidget()->layout(), t))
            continue;
        t->setProperty("orv_barra_inteira", true);
        t->ensurePolished();
        t->installEventFilter(new BarraInteira(t));
        BarraInteira::ajusta(t);
    }
}

// --------------------------------------------------------------------- Form

Form::Form(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
}

Form::~Form() {
    Forms::forget(this);
}

QWidget* Form::frame() const {
    if (m_sub) return m_sub.data();
    return const_cast<Form*>(this)->window();
}

void Form::setCaption(const QString& c) {
    setWindowTitle(c);
    if (m_sub) m_sub->setWindowTitle(c);
}

QString Form::caption() const {
    return windowTitle();
}

void Form::runLoad() {
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void Form::runActivate() {
    reg().active = this;
    QPointer<Form> self(this);
    m_de_volta = m_ativada;
    m_ativada = true;
    Form_Activate();
    if (self) m_de_volta = false;
}

int Form::Show(bool modal) {
    QPointer<Form> self(this);
    if (m_unloading) return 0;
    if (!isVisible() && !(m_sub && m_sub->isVisible())) m_ativada = false;   // a new showing
    if (!m_loaded) {
        Forms::adopt(this);
        runLoad();
        if (!self || m_unloading) return 0;
    }
    if (modal) {
        // A modal window is always a window of its own, over the one that
        // called it.
        if (m_sub) {
            QMdiSubWindow* sub = m_sub;
            m_sub = nullptr;
            if (Rolagem* r = rolagem_de(sub)) {
                r->takeWidget();
                r->deleteLater();
            }
            sub->setWidget(nullptr);
            if (Forms::mdiArea()) Forms::mdiArea()->removeSubWindow(sub);
            sub->deleteLater();
        }
        if (!isWindow()) setParent(nullptr, windowFlags() | Qt::Window);
        // A window of its own: the frame's borders come off the screen's width.
        prepara(this, largura_da_tela(this) - 16);
        barras_inteiras(this);
        m_modal = true;
        if (reg().active == this) reg().active = nullptr;
        confere_fora_de_transacao("Show");
        centra_janela(this);
        abre_na_area_de_trabalho(this);
        const int r = dialogs().showModal(this);
        if (self) {
            m_modal = false;
            if (reg().active == this) reg().active = nullptr;
        }
        return r;
    }

    QMdiArea* area = Forms::mdiArea();
    if (m_mdiChild && area) {
        if (!m_sub) {
            // The size, place and state the window gave itself before it is
            // first shown are those of its frame in the area.
            const bool dimensionada = testAttribute(Qt::WA_Resized);
            const bool posicionada = testAttribute(Qt::WA_Moved);
            QRect desenho = geometry();
            const Qt::WindowStates estado = windowState();
            // The state is the frame's: the frame first takes its normal
            // size, then the state asked for.
            setWindowState(Qt::WindowNoState);
            // The sub-window's borders come off the area's width.
            prepara(this, area->viewport()->width() - 12);
            barras_inteiras(this);
            QMdiSubWindow* sub = area->addSubWindow(new Rolagem(this));
            sub->setAttribute(Qt::WA_DeleteOnClose, true);
            new FechaPelaMoldura(sub, this);
            // Brought in front (the window over it closed, its title bar
            // clicked) with the keyboard elsewhere: the control that had it
            // gets it back, before Qt hands it to the first field.
            QObject::connect(sub, &QMdiSubWindow::aboutToActivate, sub, [sub] {
                if (sub->isVisible() && sub->isEnabled() && !foco_num_controle_de(sub)) devolve_foco_a(sub);
            });
            sub->setWindowTitle(windowTitle());
            sub->setWindowIcon(windowIcon());
            m_sub = sub;
            // Shown while the active window is maximised, it is maximised as
            // well, but only once it has its normal size.
            const QMdiSubWindow* ativa = area->activeSubWindow();
            const bool sem_maximizar = area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
            const bool maximizada_pela_area =
                ativa && ativa->isMaximized() && !sem_maximizar && !(estado & Qt::WindowMaximized);
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
            sub->show();
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, sem_maximizar);
            if (estado & Qt::WindowMaximized) {
                // Restored later, a window that opens maximised takes its own
                // size, else the size its layout asks for, or most of the area.
                if (!dimensionada) desenho.setSize(sizeHint().expandedTo(minimumSizeHint()));
                if (desenho.width() < 320 || desenho.height() < 200) desenho.setSize(area->viewport()->size() * 3 / 4);
            }
            if (dimensionada || (estado & Qt::WindowMaximized)) dimensiona_moldura(sub, area, desenho, posicionada);
            // A window that opens maximised keeps the normal size it asked for.
            if (!(estado & (Qt::WindowMaximized | Qt::WindowMinimized))) alarga_para_as_colunas(this, sub, area);
            if ((estado & Qt::WindowMaximized) || maximizada_pela_area) sub->showMaximized();
            else if (estado & Qt::WindowMinimized) sub->showMinimized();
        }
        m_sub->show();
        show();
        if (area->activeSubWindow() != m_sub) area->setActiveSubWindow(m_sub);
    } else {
        prepara(this, largura_da_tela(this) - 16);
        barras_inteiras(this);
        centra_janela(this);
        abre_na_area_de_trabalho(this);
        show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
        activateWindow();
    }
    if (self && reg().active != this) runActivate();
    return 0;
}

void Form::Hide() {
    if (m_sub) m_sub->hide();
    hide();
}

bool Form::Unload() {
    if (m_unloading) return true;
    QPointer<Form> self(this);
    if (!Form_QueryUnload()) return false;
    if (!self) return true;
    m_unloading = true;
    Form_Unload();
    if (!self) return true;
    Forms::forget(this);
    hide();   // ends a modal showing
    if (m_sub) {
        QMdiSubWindow* sub = m_sub;
        m_sub = nullptr;
        // The window in use closed: once it is gone, the one under it
        // becomes the window in use, with the keyboard in its control, also
        // when the area gave the activation to none (as on a screen without
        // a window manager, where the keyboard stayed with no window).
        if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() == sub)
            QObject::connect(sub, &QObject::destroyed, area, [area] {
                QMetaObject::invokeMethod(area, [area] {
                    if (area->activeSubWindow() || !area->window()->isActiveWindow()) return;
                    if (QMdiSubWindow* debaixo = janela_de_cima(area)) area->setActiveSubWindow(debaixo);
                }, Qt::QueuedConnection);
            });
        sub->hide();
        sub->deleteLater();   // deletes this form with it
    }
    deleteLater();
    return true;
}

bool Form::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Show:
        // Shown directly (show()) rather than through Show(): still the
        // window the user works in now.
        if (m_loaded && !m_unloading && isWindow() && reg().active != this) {
            QPointer<Form> self(this);
            const bool r = QWidget::event(e);
            if (self && isVisible() && reg().active != this) runActivate();
            return r;
        }
        break;
    case QEvent::WindowActivate:
        // A window of its own becoming the active window again; MDI children
        // follow the area's active sub-window instead.
        if (isWindow() && isVisible() && m_loaded && !m_unloading && reg().active != this) runActivate();
        break;
    case QEvent::LayoutRequest: {
        const bool r = QWidget::event(e);
        cresce_moldura(this);
        return r;
    }
    case QEvent::Hide:
        // Hidden by the program (not minimised): showing it again activates it.
        if (!e->spontaneous() && reg().active == this) reg().active = nullptr;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool Form::pode_fechar() {
    if (!trabalho_por_gravar()) return true;
    return MsgBox(QStringLiteral("Há dados digitados nesta janela que não foram gravados.\n"
                                 "Deseja fechar a janela e descartá-los?"),
                  vbYesNo | vbQuestion) == vbYes;
}

bool Form::fecha_a_pedido() {
    if (m_unloading) return true;
    QPointer<Form> self(this);
    if (!pode_fechar()) return false;
    if (!self) return true;
    return Unload();
}

void Form::volta_com_escape(QWidget* painel, std::function<void()> voltar) {
    m_paineis.push_back({painel, std::move(voltar)});
}

void Form::volta_com_escape(QWidget* painel, QAbstractButton* voltar) {
    volta_com_escape(painel, [b = QPointer<QAbstractButton>(voltar)] {
        if (b && b->isVisible() && b->isEnabled()) b->click();
    });
}

const Form::PainelComVolta* Form::painel_do_escape() const {
    const PainelComVolta* escolhido = nullptr;
    for (const PainelComVolta& p : m_paineis) {
        if (!p.painel || !p.painel->isVisible() || !p.painel->isEnabled()) continue;
        // One inside the panel chosen so far is more inner; one around it is not.
        if (escolhido && p.painel->isAncestorOf(escolhido->painel)) continue;
        escolhido = &p;
    }
    return escolhido;
}

void Form::marca_digitacao() {
    m_digitado = false;
    const auto digitou = [this] { m_digitado = true; };
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->property("orv_digitacao").toBool()) continue;
        if (auto* l = qobject_cast<QLineEdit*>(w)) {
            connect(l, &QLineEdit::textEdited, this, digitou);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::activated, this, digitou);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            connect(b, &QAbstractButton::clicked, this, digitou);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            connect(t, &QPlainTextEdit::textChanged, this, [this, t] { if (t->hasFocus()) m_digitado = true; });
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            connect(t, &QTextEdit::textChanged, this, [this, t] { if (t->hasFocus()) m_digitado = true; });
        } else {
            continue;
        }
        w->setProperty("orv_digitacao", true);
    }
}

bool Form::focusNextPrevChild(bool next) {
    // A window of its own: Qt goes round the window already. The main
    // window holds the area, whose windows go round themselves.
    if (isWindow() || (Forms::mdiArea() && isAncestorOf(Forms::mdiArea()))) return QWidget::focusNextPrevChild(next);
    // A tab stop: a box of this window, shown, enabled, taking Tab, and not
    // one that hands its keyboard to another (a combo's own line).
    const auto para = [this](QWidget* w) {
        return w != this && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
               w->isVisibleTo(this) && w->isEnabled();
    };
    QWidget* atual = focusWidget();
    if (!atual || !isAncestorOf(atual)) atual = this;
    QWidget* w = atual;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == atual) break;
        if (para(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void Form::keyPressEvent(QKeyEvent* e) {
    const bool principal = Forms::mdiArea() && isAncestorOf(Forms::mdiArea());
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !principal && !m_unloading) {
        e->accept();
        if (e->isAutoRepeat()) return;   // a key held down takes one step
        if (const PainelComVolta* p = painel_do_escape()) {
            const std::function<void()> voltar = p->voltar;
            voltar();
            return;
        }
        fecha_a_pedido();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    // The user closing the frame (Alt+F4, or close()) goes through the
    // closing a person asks for.
    if (m_unloading) {
        e->accept();
        return;
    }
    if (!fecha_a_pedido()) {
        e->ignore();
        return;
    }
    e->accept();
}

// -------------------------------------------------------------------- Forms

void Forms::registerFactory(const QString& name, FormFactory f) {
    reg().factories[chave_do_nome(name)] = {name, std::move(f)};
}

FormFactory Forms::factory(const QString& name) {
    const auto it = reg().factories.find(chave_do_nome(name));
    return it == reg().factories.end() ? FormFactory() : it->second.second;
}

bool Forms::isRegistered(const QString& name) {
    return reg().factories.count(chave_do_nome(name)) > 0;
}

QStringList Forms::registeredNames() {
    QStringList r;
    for (const auto& [k, v] : reg().factories) r << v.first;
    return r;
}

Form* Forms::find(const QString& name) {
    auto it = reg().open.constFind(chave_do_nome(name));
    if (it == reg().open.constEnd()) return nullptr;
    return it.value().data();
}

Form* Forms::get(const QString& name) {
    if (Form* f = find(name)) return f;
    auto it = reg().factories.find(chave_do_nome(name));
    if (it == reg().factories.end() || !it->second.second) return nullptr;
    Form* f = it->second.second();
    if (!f) return nullptr;
    if (f->objectName().isEmpty()) f->setObjectName(it->second.first);
    reg().open.insert(chave_do_nome(name), f);
    reg().order.append(f);
    QPointer<Form> guard(f);
    f->runLoad();
    // A window may unload itself while it loads (a right refused, say).
    if (!guard || find(name) != f) return nullptr;
    return f;
}

int Forms::show(const QString& name, bool modal) {
    if (!isRegistered(name)) return -1;
    Form* f = get(name);
    if (!f) return 0;
    return f->Show(modal);
}

Form* Forms::loadForm(Form* f) {
    if (!f) return nullptr;
    const QString name = f->objectName();
    if (Form* antiga = find(name); antiga && antiga != f) antiga->Unload();
    adopt(f);
    if (find(name) != f) {
        // The open one refused to close: it stays, the new one goes.
        delete f;
        return nullptr;
    }
    QPointer<Form> guard(f);
    f->runLoad();
    if (!guard || find(name) != f) return nullptr;
    return f;
}

void Forms::unload(const QString& name) {
    if (Form* f = find(name)) f->Unload();
}

void Forms::unloadAll() {
    // Later windows first, as they may depend on earlier ones.
    const QList<QPointer<Form>> all = reg().order;
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (Form* f = it->data()) {
            if (!f->Unload()) {
                // A window that refuses is still taken away at the end of a run.
                forget(f);
                f->hide();
                f->deleteLater();
            }
        }
    }
}

QList<Form*> Forms::openForms() {
    QList<Form*> r;
    for (const auto& p : reg().order)
        if (p) r << p.data();
    return r;
}

void Forms::setMdiArea(QMdiArea* area) {
    Registry& r = reg();
    if (r.area) QObject::disconnect(r.area, &QMdiArea::subWindowActivated, nullptr, nullptr);
    r.area = area;
    arbitra_atalhos(area);
    if (!area) return;
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* sub) {
        if (!sub) return;   // the whole main window lost the focus
        Form* f = Forms::daMoldura(sub);
        if (!f || !f->isLoaded() || !f->isVisible() || f->isModalShown()) return;
        if (reg().active == f) return;
        f->runActivate();
    });
    // A field of the active window that loses the focus by being disabled (a
    // window locked while it works or shows a message) leaves it on the
    // window's frame: the main window, active again, gives the focus back to
    // that window instead of the next one in the focus chain, which would
    // come in front of it.
    if (area->property("orv_foco_na_moldura").toBool()) return;
    area->setProperty("orv_foco_na_moldura", true);
    new FocoDaJanelaEmUso(area);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget* antes, QWidget* agora) {
        if (agora || !antes || antes->isEnabled()) return;
        QMdiSubWindow* sub = subjanela_de(antes);
        if (sub && sub->mdiArea() == area && area->activeSubWindow() == sub && sub->isVisible() && sub->isEnabled())
            sub->setFocus(Qt::OtherFocusReason);
    });
}

QMdiArea* Forms::mdiArea() {
    return reg().area.data();
}

Form* Forms::daMoldura(const QMdiSubWindow* sub) {
    const Rolagem* r = rolagem_de(sub);
    return qobject_cast<Form*>(r ? r->widget() : sub ? sub->widget() : nullptr);
}

void Forms::permiteMenor(QMdiSubWindow* sub) {
    Rolagem* r = rolagem_de(sub);
    if (!r || r->livre()) return;
    // A window of a fixed size (the side menu) keeps it: it never scrolls.
    const QWidget* f = r->widget();
    if (f && f->minimumSize() == f->maximumSize()) return;
    r->libera();
}

void Forms::forget(Form* f) {
    Registry& r = reg();
    for (auto it = r.open.begin(); it != r.open.end();) {
        if (it.value() == f || it.value().isNull()) it = r.open.erase(it);
        else ++it;
    }
    r.order.removeIf([f](const QPointer<Form>& p) { return p.isNull() || p.data() == f; });
    if (r.active == f) r.active = nullptr;
}

void Forms::adopt(Form* f) {
    if (!f) return;
    const QString k = chave_do_nome(f->objectName());
    if (k.isEmpty()) return;
    Registry& r = reg();
    auto it = r.open.find(k);
    if (it != r.open.end() && it.value() && it.value().data() != f) return;   // another instance holds the name
    r.open.insert(k, f);
    if (!r.order.contains(f)) r.order.append(f);
}

} // namespace orv::ui
