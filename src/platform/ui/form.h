#pragma once
// The base of every window, and the registry that keeps one instance per
// window name: created on first use, reachable by name from any subsystem;
// touching a window that is not open loads it hidden.
//
// VB-style life cycle: Form_Load runs once when the window is
// created through the registry (before it is shown); Form_Activate whenever
// it is shown or becomes the active window; Form_QueryUnload may refuse a
// close; Form_Unload runs before the window is destroyed and removed from the
// registry. Child windows (mdiChild) open inside the main window's QMdiArea.
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QMdiArea;

namespace orv::ui {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    QString Tag;                 // a hand-over text any caller may set

    // Hooks for the subclasses.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual bool Form_QueryUnload() { return true; }   // false keeps it open
    virtual void Form_Unload() {}

    // Shows the window; modal windows go through dialogs().showModal and
    // this call returns when the window is hidden or unloaded.
    int Show(bool modal = false);
    void Hide();
    // Closes the window: asks Form_QueryUnload, runs Form_Unload, removes it
    // from the registry and deletes it later. Answers false when refused.
    bool Unload();

    // Work typed in the window and not stored (a sale with lines, an order
    // with lines not confirmed, a register form changed). None by default.
    virtual bool trabalho_por_gravar() { return false; }
    // Asked before the window closes at the user's asking: false keeps the
    // window open with what was typed. A window with a closing question of
    // its own ("Venda não concluido.") overrides it; by default a window
    // holding trabalho_por_gravar asks a plain question.
    virtual bool pode_fechar();
    // The closing a person asks for (Escape, the close box, Alt+F4, the
    // program's end): pode_fechar, then Unload. Answers false when the
    // window stays.
    bool fecha_a_pedido();

    // A panel inside the window that Escape takes back while it shows
    // (visible and enabled): `voltar` is the panel's own "Voltar" step. The
    // window names its panels, or a part it holds names its own.
    // With several shown, the innermost (one inside another) goes back
    // first, then the one named last.
    void volta_com_escape(QWidget* painel, std::function<void()> voltar);
    // The same with the panel's "Voltar" button, clicked when it is enabled
    // (while it is not, Escape does nothing).
    void volta_com_escape(QWidget* painel, QAbstractButton* voltar);

    bool isMdiChild() const { return m_mdiChild; }
    void setMdiChild(bool on) { m_mdiChild = on; }
    bool isLoaded() const { return m_loaded; }
    bool isModalShown() const { return m_modal; }
    QMdiSubWindow* subWindow() const { return m_sub; }
    // The top-level or sub-window frame that holds this form.
    QWidget* frame() const;
    void setCaption(const QString& c);
    QString caption() const;

    void runLoad();        // registry use: runs Form_Load once
    void runActivate();    // runs Form_Activate

    // While Form_Activate runs: whether the window is only brought back (a
    // title bar clicked, a message box or the window over it closed) rather
    // than activated for the first time since it was shown. Brought back, the
    // control that had the keyboard gets it back as it was: an activation
    // step that gives the keyboard to a box, or selects its text, leaves a
    // window brought back alone.
    bool de_volta() const { return m_de_volta; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Escape that no control of the window took acts on the innermost thing
    // the window shows: a panel named by volta_com_escape goes back as its
    // "Voltar" does; else the window closes as its close box does
    // (fecha_a_pedido: its question asked first). A screen without a window
    // manager draws no close box around a window of its own; the main
    // window, which holds the child windows' area, is ended otherwise. A
    // window that answers Escape itself overrides this and takes the key.
    void keyPressEvent(QKeyEvent* e) override;
    // Tab and Shift+Tab go round the window's own tab stops, in their
    // order. Inside the main window's area the frame that holds the window
    // took the keyboard past the last one and gave it back to the same box.
    bool focusNextPrevChild(bool next) override;

    // Whether a person changed a control of the window (typed into a box,
    // chose in a list, checked an option) since marca_digitacao; the
    // program's own filling of the controls does not count.
    bool digitado_desde_a_marca() const { return m_digitado; }
    // From now on, changes count (the controls the window holds now).
    void marca_digitacao();

private:
    bool m_mdiChild = false;
    bool m_loaded = false;
    bool m_modal = false;
    bool m_unloading = false;
    bool m_ativada = false;    // activated since it was last shown
    bool m_de_volta = false;   // see de_volta()
    bool m_active = false;
    bool m_digitado = false;   // see digitado_desde_a_marca()
    QPointer<QMdiSubWindow> m_sub;
    struct PainelComVolta {
        QPointer<QWidget> painel;
        std::function<void()> voltar;
    };
    std::vector<PainelComVolta> m_paineis;
    // The panel Escape takes back now (nullptr when none shows).
    const PainelComVolta* painel_do_escape() const;
};

// Keeps every toolbar laid out in `janela` as wide as all its buttons, now
// and when its buttons change (none hides behind the toolbar's "»"); Show
// does it for each window before it first shows.
void barras_inteiras(QWidget* janela);

using FormFactory = std::function<Form*()>;

class Forms {
public:
    static void registerFactory(const QString& name, FormFactory f);
    // The factory registered under `name` (empty when none).
    static FormFactory factory(const QString& name);
    static bool isRegistered(const QString& name);
    static QStringList registeredNames();
    // The open instance, loading it hidden when needed; nullptr when no window
    // of that name is registered. Names compare case-insensitively.
    static Form* get(const QString& name);
    template <class T> static T* get(const QString& name) { return qobject_cast<T*>(get(name)); }
    // The open instance or nullptr (never loads).
    static Form* find(const QString& name);
    static bool isOpen(const QString& name) { return find(name) != nullptr; }
    // Loads if needed and shows; answers showModal's result, -1 when the name
    // is unknown (a window of a part not yet built: nothing is shown).
    static int show(const QString& name, bool modal = false);
    // Loads `f`, a window its opener built with its arguments, under its
    // name (a window open under that name is unloaded first); answers it, or
    // nullptr when it unloaded itself while loading.
    static Form* loadForm(Form* f);
    template <class T> static T* load(T* f) { return qobject_cast<T*>(loadForm(f)); }
    static void unload(const QString& name);
    static void unloadAll();
    static QList<Form*> openForms();

    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();
    // The window a sub-window of the area shows (it lies in a scroll area
    // inside the sub-window); nullptr for another sub-window.
    static Form* daMoldura(const QMdiSubWindow* sub);
    // Lets an arrangement of the windows make `sub` smaller than its
    // window's layout: the window keeps its size inside and scrolls. A
    // window of a fixed size is left as it is.
    static void permiteMenor(QMdiSubWindow* sub);

    // used by Form
    static void forget(Form* f);
    static void adopt(Form* f);
};

struct FormRegistration {
    FormRegistration(const char* name, FormFactory f) { Forms::registerFactory(QString::fromLatin1(name), std::move(f)); }
};

} // namespace orv::ui

// Registers a window class under its own name: ORV_REGISTER_FORM(frmvenda)
#define ORV_REGISTER_FORM(Class) \
    static ::orv::ui::FormRegistration orv_form_registration_##Class(#Class, [] { return new Class(); })
