/*
 * Gives windows small helpers over Qt's global state: the focus widget, the override cursor and
 * the event queue. The database layer calls indica_espera_banco once cursor_nas_esperas_do_banco
 * has registered it, and a flag tells a pointer lit for a wait from one an action had already lit.
 * The two functions that run pending events check for an open transaction before they do.
 */
#include "platform/ui/basico.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QThread>
#include <QToolBar>
#include <QWidget>

#include "platform/db/connection.h"

namespace orv::ui {

QAction* botao_barra(const QToolBar* barra, int indice) {
    const QList<QAction*> a = barra->actions();
    return indice >= 1 && indice <= a.size() ? a[indice - 1] : nullptr;
}

void envia_tab(QWidget* janela) {
    QWidget* alvo = QApplication::focusWidget();
    // When the focus is in another window, the control that `janela` itself remembers as focused
    // is used instead.
    if (janela && (!alvo || alvo->window() != janela->window())) {
        QWidget* f = janela->focusWidget();
        alvo = f ? f : janela;
    }
    if (!alvo) return;
    // A key press only, as the key-down message it replaces.
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void cursor_ocupado() {
    // Replaced rather than stacked, so that one cursor_livre ends it.
    if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void cursor_livre() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

bool cursor_esta_ocupado() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

namespace {
bool s_cursor_da_espera_banco = false;   // the pointer was turned on by a database wait

void indica_espera_banco(bool esperando) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Cursors belong to the interface thread, so a wait on another thread changes nothing.
    if (!app || QThread::currentThread() != app->thread()) return;
    if (esperando) {
        if (cursor_esta_ocupado()) return;   // the action's own pointer stays the action's
        cursor_ocupado();
        s_cursor_da_espera_banco = true;
    } else if (s_cursor_da_espera_banco) {
        // Only a pointer this function lit is taken away; an action's own stays until its
        // cursor_livre.
        s_cursor_da_espera_banco = false;
        cursor_livre();
    }
}
} // namespace

void cursor_nas_esperas_do_banco() { db::Connection::setBusyIndicator(&indica_espera_banco); }

void confere_fora_de_transacao(const char* onde) {
    if (db::Connection::anyInTransaction())
        qCritical("Orvalta: laço de eventos dentro de uma transação aberta (%s)", onde);
}

void processa_eventos() {
    confere_fora_de_transacao("processa_eventos");
    QCoreApplication::processEvents();
}

void aguarda(double n) {
    confere_fora_de_transacao("aguarda");
    // A fraction rounds the count up: n = 3 and n = 2.5 both give two passes.
    for (double i = 1; i < n; i += 1) QCoreApplication::processEvents();
}

} // namespace orv::ui
