#include "shell/encerramento.h"

#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QString>

#include "core/banco.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"

namespace orv::shell {

namespace {

bool g_encerrando = false;

// The open windows but `fica`, the last opened first.
QList<QPointer<ui::Form>> janelas_a_fechar(ui::Form* fica) {
    QList<QPointer<ui::Form>> r;
    const QList<ui::Form*> abertas = ui::Forms::openForms();
    for (auto it = abertas.crbegin(); it != abertas.crend(); ++it)
        if (*it != fica) r << QPointer<ui::Form>(*it);
    return r;
}

bool ainda_aberta(const QPointer<ui::Form>& f) {
    return f && ui::Forms::openForms().contains(f.data());
}

} // namespace

bool fecha_janelas(ui::Form* fica, Fim fim) {
    // A window's closing steps that end the program again (the agenda's
    // quit question inside a closing) leave the end to the run under way.
    if (g_encerrando) return true;
    g_encerrando = true;
    const auto fim_da_volta = qScopeGuard([] { g_encerrando = false; });

    const QList<QPointer<ui::Form>> janelas = janelas_a_fechar(fica);
    if (fim == Fim::Cancelavel) {
        for (const QPointer<ui::Form>& f : janelas) {
            if (!ainda_aberta(f)) continue;
            if (auto* c = dynamic_cast<core::ConsultaEncerramento*>(f.data()); c && !c->pode_encerrar()) return false;
        }
    }
    for (const QPointer<ui::Form>& f : janelas) {
        if (!ainda_aberta(f)) continue;   // closed by another window's closing
        if (f->Unload()) continue;
        if (fim == Fim::Cancelavel) return false;
        // The program ends all the same: the window is taken away.
        ui::Forms::forget(f.data());
        f->hide();
        f->deleteLater();
    }
    return true;
}

void fecha_conexoes() {
    auto& e = g();
    try {
        e.conexao.close();
        e.conexao_aux.close();
        db::Connection::closeAll();
    } catch (...) {
        // Closing on the way out: a connection that fails to close is dropped with the process.
    }
}

bool encerra_sistema(Fim fim) {
    if (!fecha_janelas(ui::Forms::find(QStringLiteral("MDIForm1")), fim)) return false;
    fecha_conexoes();
    core::encerra_programa(0);
    return true;
}

} // namespace orv::shell
