#include "shell/encerramento.h"

#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QString>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "core/banco.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"

namespace orv::shell {

namespace {

bool g_encerrando = false;

// The open windows but those of `ficam`, the last opened first.
QList<QPointer<ui::Form>> janelas_a_fechar(const QList<ui::Form*>& ficam) {
    QList<QPointer<ui::Form>> r;
    const QList<ui::Form*> abertas = ui::Forms::openForms();
    for (auto it = abertas.crbegin(); it != abertas.crend(); ++it)
        if (!ficam.contains(*it)) r << QPointer<ui::Form>(*it);
    return r;
}

bool ainda_aberta(const QPointer<ui::Form>& f) {
    return f && ui::Forms::openForms().contains(f.data());
}

ui::Form* janela_principal_aberta() {
    return ui::Forms::find(QStringLiteral("MDIForm1"));
}

// The closing steps of an end that nothing may stop.
void fecha_tudo() {
    try {
        fecha_janelas(janela_principal_aberta(), Fim::Inevitavel);
    } catch (...) {
        // A window that fails while closing on the way out goes with the process.
    }
    fecha_conexoes();
}

// ---- signals: the handler only writes the signal's number into the pair;
// the end runs on the event loop, which reads it.

constexpr std::array<int, 3> kSinaisDeFim{SIGTERM, SIGHUP, SIGINT};
int g_par_sinais[2] = {-1, -1};

void anota_sinal_de_fim(int sinal) {
    const int erro = errno;
    const unsigned char numero = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t escrito = ::write(g_par_sinais[1], &numero, 1);
    errno = erro;
}

void atende_sinais() {
    unsigned char lidos[16];
    int sinal = 0;
    for (ssize_t n; (n = ::read(g_par_sinais[0], lidos, sizeof lidos)) > 0;) sinal = lidos[0];
    if (sinal == 0) return;
    // A second signal while the end closes the windows adds nothing.
    static bool atendendo = false;
    if (atendendo) return;
    atendendo = true;
    const auto fim = qScopeGuard([] { atendendo = false; });
    encerra_sistema(Fim::Inevitavel, 128 + sinal);
}

#if QT_CONFIG(sessionmanager)
// The desktop session ends (a log-out, a shutdown): the windows close as the
// close box closes them, while the session lets the user answer their
// questions; a window that keeps the program running cancels the log-out.
void fim_da_sessao(QSessionManager& sessao) {
    if (sessao.allowsInteraction()) {
        const bool fechou = fecha_janelas(janela_principal_aberta(), Fim::Cancelavel);
        sessao.release();
        if (!fechou) sessao.cancel();
        return;
    }
    fecha_janelas(janela_principal_aberta(), Fim::Inevitavel);
}
#endif

} // namespace

bool fecha_janelas(const QList<ui::Form*>& ficam, Fim fim) {
    // A window's closing steps that end the program again (the agenda's
    // quit question inside a closing) leave the end to the run under way.
    if (g_encerrando) return true;
    g_encerrando = true;
    const auto fim_da_volta = qScopeGuard([] { g_encerrando = false; });

    const QList<QPointer<ui::Form>> janelas = janelas_a_fechar(ficam);
    if (fim == Fim::Cancelavel) {
        for (const QPointer<ui::Form>& f : janelas) {
            if (!ainda_aberta(f)) continue;
            if (!f->pode_fechar()) return false;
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

bool fecha_janelas(ui::Form* fica, Fim fim) {
    return fecha_janelas(QList<ui::Form*>{fica}, fim);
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

bool encerra_sistema(Fim fim, int codigo) {
    if (!fecha_janelas(janela_principal_aberta(), fim)) return false;
    fecha_conexoes();
    core::encerra_programa(codigo);
    return true;
}

// ------------------------------------------------------------ Encerramento

struct Encerramento::Dados {
    std::unique_ptr<QSocketNotifier> notificador;
    std::array<struct sigaction, kSinaisDeFim.size()> anteriores{};
    bool sinais = false;
    QList<QMetaObject::Connection> ligacoes;
};

Encerramento::Encerramento() : m(std::make_unique<Dados>()) {
    core::define_passos_encerramento(&fecha_tudo);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_par_sinais) == 0) {
        m->notificador = std::make_unique<QSocketNotifier>(g_par_sinais[0], QSocketNotifier::Read);
        QObject::connect(m->notificador.get(), &QSocketNotifier::activated, m->notificador.get(), &atende_sinais);
        struct sigaction acao {};
        acao.sa_handler = &anota_sinal_de_fim;
        sigemptyset(&acao.sa_mask);
        acao.sa_flags = SA_RESTART;
        for (size_t i = 0; i < kSinaisDeFim.size(); ++i) ::sigaction(kSinaisDeFim[i], &acao, &m->anteriores[i]);
        m->sinais = true;
    }

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
#if QT_CONFIG(sessionmanager)
        m->ligacoes << QObject::connect(app, &QGuiApplication::commitDataRequest, app, &fim_da_sessao);
#endif
    }
}

Encerramento::~Encerramento() {
    for (const QMetaObject::Connection& l : std::as_const(m->ligacoes)) QObject::disconnect(l);
    if (m->sinais) {
        for (size_t i = 0; i < kSinaisDeFim.size(); ++i) ::sigaction(kSinaisDeFim[i], &m->anteriores[i], nullptr);
        m->notificador.reset();
        ::close(g_par_sinais[0]);
        ::close(g_par_sinais[1]);
        g_par_sinais[0] = g_par_sinais[1] = -1;
    }
    core::define_passos_encerramento({});
}

} // namespace orv::shell
