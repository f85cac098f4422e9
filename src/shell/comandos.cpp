#include "shell/comandos.h"
#include "shell/copia.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>
#include <exception>

#include "core/banco.h"
#include "core/estado.h"
#include "core/erros.h"
#include "core/permissao.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"
#include "settings/regras/preferencias.h"
#include "platform/ui/basico.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/db/compactacao.h"
#include "shell/followup.h"
#include "shell/mdiform1.h"

namespace orv::shell {

namespace {

QString texto(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// The default command: the registered window the table names, after the
// registered preparation when there is one.
void abre_janela_do_item(const ComandoMenu& c, const ui::Comando* registrado, bool ocupado) {
    if (ocupado) ui::cursor_ocupado();
    if (registrado && registrado->prepara) registrado->prepara();
    ui::abre_janela(texto(c.janela), c.abertura);
    if (ocupado || c.abertura == ui::Abertura::Modal) ui::cursor_livre();
}

// The precondition of the cash-register commands: the user's cash register
// open (`quer_aberto`) or not; otherwise says so and answers false.
bool confere_caixa(bool quer_aberto) {
    bool aberto = false;
    try {
        aberto = caixa_aberto();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return false;
    }
    if (aberto != quer_aberto) {
        ui::MsgBox(quer_aberto ? QStringLiteral("O Caixa não está aberto.") : QStringLiteral("O Caixa já está aberto."),
                   ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        ui::cursor_livre();
        return false;
    }
    return true;
}

// The restore's precondition: the user confirms that the data will be replaced.
bool confirma_restauracao() {
    const int r = ui::MsgBox(QStringLiteral("Essa operação irá restaurar o Backup anterior, todas as informações que "
                                            "não estiverem no Backup serão perdidas.\nContinuar a operação?"),
                             ui::vbYesNo | ui::vbQuestion, g().titulo_sistema);
    return r != ui::vbNo;
}

MDIForm1* principal() {
    return qobject_cast<MDIForm1*>(ui::Forms::find(QStringLiteral("MDIForm1")));
}

void executa(const ComandoMenu& c, bool ocupado) {
    if (c.direito && !core::tem_permissao(texto(c.direito))) return;
    const ui::Comando* r = ui::Comandos::procura(texto(c.item));
    if (r && r->condicao && !r->condicao()) return;
    if (r && r->executa) {
        r->executa();
        return;
    }
    abre_janela_do_item(c, r, ocupado);
}

// The commands of the main window, and stand-ins (registra_padrao) for the
// subsystems not built yet: the cash register and the cash reports replace
// them by registering next to their windows.
const bool g_comandos_shell_registrados = [] {
    using ui::Comandos;
    auto item = [](const char* s) { return QString::fromUtf8(s); };
    Comandos::registra_padrao(item("mnabertura"), {.condicao = [] { return confere_caixa(false); }});
    for (const char* i : {"mnfechamento", "mnretirada", "mninclusao"})
        Comandos::registra_padrao(item(i), {.condicao = [] { return confere_caixa(true); }});
    for (const Exclusao& e : tabela_exclusoes())
        Comandos::registra(item(e.item), {.executa = [&e] { apaga_cancelados(e); }});
    Comandos::registra(item("mnfrmfollowupsd"), {.executa = [] { folloup_carrega(true); }});
    Comandos::registra(item("MNRESTAURACAO"), {.condicao = [] { return confirma_restauracao(); }});
    for (const ComandoArranjo& a : comandos_arranjo())
        Comandos::registra(item(a.item), {.executa = [&a] { arranja(a.arranjo, principal()); }});
    Comandos::registra(item("mnparede"), {.executa = [] {
                           if (MDIForm1* m = principal()) m->mnparede_Click();
                       }});
    Comandos::registra(item("mn"), {.executa = [] {
                           if (MDIForm1* m = principal()) m->mn_Click();
                       }});
    Comandos::registra(item("mncomp"), {.executa = [] { compacta_transferencia(); }});
    Comandos::registra(item("mnnfem"), {.executa = [] { inicia_monitor_nfe(); }});
    return true;
}();

} // namespace

void executa_comando(const QString& item, std::optional<bool> ocupado) {
    const ComandoMenu* c = comando(item);
    if (!c) return;
    try {
        executa(*c, ocupado.value_or(c->ocupado));
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
    } catch (...) {
        // Nothing the program throws lands here (its errors are
        // std::exception); whatever else comes must not leave through the
        // event loop, so it only gives the cursor back.
        ui::cursor_livre();
    }
}

bool caixa_aberto() {
    return finance::caixa_aberto(g().conexao, g().usuario_atual);
}

bool apaga_cancelados(const Exclusao& ex) {
    auto& e = g();
    if (ui::MsgBox(texto(ex.pergunta), ui::vbYesNo | ui::vbQuestion, e.titulo_sistema) != ui::vbYes) return false;
    ui::cursor_ocupado();
    try {
        db::Transaction t(e.conexao_aux);
        for (auto* exclui : ex.exclusoes) exclui(e.conexao_aux);
        t.commit();
        ui::processa_eventos();
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err);
        return false;
    }
    ui::cursor_livre();
    return true;
}

// ------------------------------------------------------------- arrangement

namespace {

// A window of a fixed size (the side menu) keeps its place in every
// arrangement; the others are arranged beside it.
bool tamanho_fixo(const QMdiSubWindow* s) { return s->minimumSize() == s->maximumSize(); }

bool mostrada(const QMdiSubWindow* s) { return s->isVisible() && !s->isMinimized(); }

QList<QMdiSubWindow*> janelas_arranjaveis(QMdiArea* area) {
    QList<QMdiSubWindow*> r;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (mostrada(s) && !tamanho_fixo(s)) r << s;
    return r;
}

// The part of the area the arranged windows share: the visible area less
// the strip a window of a fixed size holds at its left edge.
QRect lugar_do_arranjo(QMdiArea* area) {
    QRect r = area->viewport()->rect();
    for (QMdiSubWindow* s : area->subWindowList())
        if (mostrada(s) && tamanho_fixo(s) && s->x() <= r.left() && s->geometry().right() < r.center().x())
            r.setLeft(s->geometry().right() + 1);
    return r;
}

// The windows in a cascade, the active one last (on top), each a title bar
// lower and to the right of the one under it, at its own size no larger
// than their part of the area. A window that would pass the area's right or bottom edge
// at its step is made smaller, down to its layout's minimum, and moved back
// so that it shows whole.
void cascata(QMdiArea* area) {
    const QList<QMdiSubWindow*> js = janelas_arranjaveis(area);
    if (js.isEmpty()) return;
    QMdiSubWindow* ativa = area->activeSubWindow();
    QList<QMdiSubWindow*> ordem;
    for (QMdiSubWindow* s : js)
        if (s != ativa) ordem << s;
    if (js.contains(ativa)) ordem << ativa;
    const QRect lugar_livre = lugar_do_arranjo(area);
    const QSize visivel = lugar_livre.size();
    for (int i = 0; i < ordem.size(); ++i) {
        QMdiSubWindow* s = ordem[i];
        if (s->isMaximized()) s->showNormal();
        const int passo = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
        const QPoint degrau(i * passo, i * passo);
        const QSize minimo = s->minimumSizeHint().expandedTo(s->minimumSize()).boundedTo(visivel);
        // A window a tiling made smaller gets back the size it asks for.
        QSize tamanho = s->size().expandedTo(s->sizeHint()).boundedTo(visivel);
        tamanho = tamanho.boundedTo(visivel - QSize(degrau.x(), degrau.y())).expandedTo(minimo);
        const QPoint lugar(qBound(0, degrau.x(), qMax(0, visivel.width() - tamanho.width())),
                           qBound(0, degrau.y(), qMax(0, visivel.height() - tamanho.height())));
        s->setGeometry(QRect(lugar + lugar_livre.topLeft(), tamanho));
        s->raise();
    }
    if (ativa && js.contains(ativa)) area->setActiveSubWindow(ativa);
}

// Tiles the child windows side by side (columns) or one above the other
// (rows), each taking an equal share of their part of the area. A window whose layout
// does not fit its share is shown at the share's size and scrolls.
void lado_a_lado(QMdiArea* area, bool colunas) {
    const QList<QMdiSubWindow*> js = janelas_arranjaveis(area);
    if (js.isEmpty()) return;
    QMdiSubWindow* ativa = area->activeSubWindow();
    const QRect r = lugar_do_arranjo(area);
    const int n = int(js.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = js[i];
        if (s->isMaximized()) s->showNormal();
        ui::Forms::permiteMenor(s);
        if (colunas) {
            const int x0 = r.width() * i / n, x1 = r.width() * (i + 1) / n;
            s->setGeometry(r.left() + x0, r.top(), x1 - x0, r.height());
        } else {
            const int y0 = r.height() * i / n, y1 = r.height() * (i + 1) / n;
            s->setGeometry(r.left(), r.top() + y0, r.width(), y1 - y0);
        }
    }
    if (ativa && js.contains(ativa)) area->setActiveSubWindow(ativa);
}

} // namespace

void define_estado_janelas(Qt::WindowState estado, ui::Form* excluida) {
    for (ui::Form* f : ui::Forms::openForms()) {
        if (!f || f == excluida) continue;
        QWidget* moldura = f->frame();
        if (!moldura) continue;
        if (moldura->isVisible()) {
            if (estado == Qt::WindowMinimized) moldura->showMinimized();
            else moldura->showNormal();
        } else {
            // Hidden windows stay hidden; only their state changes.
            moldura->setWindowState(estado);
        }
    }
}

void arranja(Arranjo a, ui::Form* excluida) {
    QMdiArea* area = ui::Forms::mdiArea();
    switch (a) {
    case Arranjo::Cascata:
        if (area) cascata(area);
        break;
    case Arranjo::LadoALado:
        if (area) lado_a_lado(area, true);
        break;
    case Arranjo::Horizontal:
        if (area) lado_a_lado(area, false);
        break;
    case Arranjo::RestaurarTudo:
        define_estado_janelas(Qt::WindowNoState, excluida);
        break;
    case Arranjo::MinimizarTudo:
        define_estado_janelas(Qt::WindowMinimized, excluida);
        break;
    }
}

// ------------------------------------------------------------------ agenda

// ------------------------------------------------------------- maintenance

void compacta_transferencia() {
    auto& e = g();
    ui::cursor_ocupado();
    ui::processa_eventos();
    const QString arquivo = QDir(e.caminho_app).filePath(QStringLiteral("Transferencia.db"));
    const QString temporario = QDir(e.caminho_app).filePath(QStringLiteral("temtrans.db"));
    try {
        db::compacta_banco(arquivo, temporario);
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err);
        return;
    }
    ui::MsgBox(QStringLiteral("Arquivo compactado com sucesso."), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    ui::cursor_livre();
}

void inicia_monitor_nfe() {
    QString caminho;
    try {
        caminho = settings::le_preferencias(g().conexao).empresa.caminho_monitor.trimmed();
    } catch (const std::exception& err) {
        core::reporta_erro(err);
        return;
    }
    if (caminho.isEmpty()) return;
    // The path names a program: it is started as it is, with no shell in
    // between and no arguments, so nothing in the text is interpreted.
    if (!desktop::desktop().startProgram(caminho))
        core::reporta_erro(QStringLiteral("Não foi possível iniciar o programa ") + QDir::toNativeSeparators(caminho),
                           core::FormaErro{});
}

void encerra_sistema() {
    fecha_conexoes();
    core::encerra_programa(0);
}

} // namespace orv::shell
