#include "platform/ui/atalhos.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "platform/ui/entrada.h"

namespace orv::ui {

namespace atalhos_detalhe {

// The dynamic property that keeps the context of a main-window action while
// it steps aside.
constexpr const char* kContextoGuardado = "orv_contexto_atalho";

bool liga_tecla(const QAction* a, const QKeySequence& tecla) {
    for (const QKeySequence& s : a->shortcuts())
        if (s.matches(tecla) == QKeySequence::ExactMatch) return true;
    return false;
}

// Whether `w` is `pai` or lies under it, menus popped up from it included
// (QWidget::isAncestorOf stops at such windows).
bool esta_sob(const QWidget* w, const QWidget* pai) {
    for (; w; w = w->parentWidget())
        if (w == pai) return true;
    return false;
}

// The actions shown by `w` and by every widget under it; `fora` (when given)
// is a subtree left out.
QList<QAction*> acoes_sob(QWidget* w, const QWidget* fora = nullptr) {
    QList<QAction*> r = w->actions();
    for (QWidget* c : w->findChildren<QWidget*>())
        if (!fora || !esta_sob(c, fora)) r += c->actions();
    return r;
}

class Arbitro : public QObject {
public:
    explicit Arbitro(QMdiArea* area) : QObject(area), m_area(area) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // Qt asks the focused control whether it overrides a key before it
        // looks the key up among the shortcuts: the moment to decide. The
        // question goes to the focused control (to the window when no control
        // has the focus) and on to its parents: decide once, at the first.
        if (e->type() == QEvent::ShortcutOverride && m_area && alvo->isWidgetType()) {
            QWidget* foco = QApplication::focusWidget();
            if (alvo == foco || (!foco && static_cast<QWidget*>(alvo)->isWindow()))
                decide(static_cast<QKeyEvent*>(e));
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    void decide(const QKeyEvent* ke) {
        QWidget* principal = m_area->window();
        if (!principal || principal == m_area) return;
        const QKeySequence tecla(ke->keyCombination());
        QList<QAction*> da_principal;
        for (QAction* a : acoes_sob(principal, m_area))
            if (liga_tecla(a, tecla) && !da_principal.contains(a)) da_principal << a;
        if (da_principal.isEmpty()) return;

        bool da_filha = false;
        if (QMdiSubWindow* sub = subjanela_de(QApplication::focusWidget()); sub && sub->mdiArea() == m_area) {
            for (QAction* a : acoes_sob(sub))
                if (liga_tecla(a, tecla)) {
                    da_filha = true;
                    break;
                }
        }
        for (QAction* a : da_principal) {
            const QVariant guardado = a->property(kContextoGuardado);
            if (da_filha && !guardado.isValid()) {
                // Only the main window's menu bar itself (which never keeps
                // the focus) would still match: the child's action is alone.
                a->setProperty(kContextoGuardado, static_cast<int>(a->shortcutContext()));
                a->setShortcutContext(Qt::WidgetShortcut);
            } else if (!da_filha && guardado.isValid()) {
                a->setShortcutContext(static_cast<Qt::ShortcutContext>(guardado.toInt()));
                a->setProperty(kContextoGuardado, QVariant());
            }
        }
    }

    QPointer<QMdiArea> m_area;
};

} // namespace atalhos_detalhe

void arbitra_atalhos(QMdiArea* area) {
    static QPointer<atalhos_detalhe::Arbitro> atual;
    delete atual.data();
    if (area) atual = new atalhos_detalhe::Arbitro(area);
}

} // namespace orv::ui
