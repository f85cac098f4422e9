#include "shell/comandos.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <exception>

#include "core/regras/exclusoes.h"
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
#include "shell/arranjo_janelas.h"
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
        core::exclui_em_conjunto(e.conexao_aux, ex.exclusoes);
        ui::processa_eventos();
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err);
        return false;
    }
    ui::cursor_livre();
    return true;
}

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

} // namespace orv::shell
