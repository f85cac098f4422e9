/*
 * Starts the agenda and owns the state its windows share. inicia_agenda must set today and load
 * the files before it builds the due list, since the choice of what to show rests on that list;
 * the first case that applies wins. The time of the last check is kept in the program's settings,
 * is handed to the load, and is rewritten here when the user chooses to quit. Saving goes through
 * salva_agenda_avisando, which tells the user about a failure and leaves the state in memory as it
 * was edited.
 */
#include "office/agenda.h"
#include <QDateTime>
#include "core/banco.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "office/regras/agenda_alertas.h"
#include "office/regras/agenda_dados.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/comandos_menu.h"

namespace orv::office {

namespace {

const QString kApp = QStringLiteral("Lunetra");
const QString kSecao = QStringLiteral("Options");
const QString kChave = QStringLiteral("LA");

} // namespace

// Built on the first call and kept until the program ends, so a reference to it can be held by a
// window for its whole life.
AgendaState& agenda() {
    static AgendaState s;
    return s;
}

QString le_ultima_verificacao() {
    // With nothing stored yet an old date is returned instead of an empty text, so the caller
    // still gets a date.
    return desktop::desktop().GetSetting(kApp, kSecao, kChave, QStringLiteral("1/1/2000"));
}

void grava_ultima_verificacao() {
    desktop::desktop().SaveSetting(kApp, kSecao, kChave, texto_data_hora(QDateTime::currentDateTime()));
}

bool salva_agenda_avisando(int codigo) {
    if (SaveAgenda(agenda(), orv::g().caminho_app, codigo)) return true;
    ui::MsgBox(QStringLiteral("Não foi possível gravar a agenda na pasta do programa (%1). "
                              "Verifique se a pasta permite gravação; a agenda continua aberta com as alterações.")
                   .arg(orv::g().caminho_app),
               ui::vbOKOnly | ui::vbCritical, orv::g().titulo_sistema);
    return false;
}

bool guarda_eventos_confirmados() {
    if (!salva_agenda_avisando(2)) return false;
    // Cleared after the write has succeeded; clearing it earlier would mark events as stored that
    // a failed write left only in memory.
    agenda().EventsChanged = false;
    return true;
}

void dica_status(const QString& texto) {
    if (core::JanelaPrincipal* m = core::janela_principal()) m->define_texto_painel(1, texto);
}

void inicia_agenda() {
    auto& e = orv::g();
    AgendaState& s = agenda();
    const QDateTime agora = QDateTime::currentDateTime();
    SetToday(s, agora);
    // The stored check time is read here, before any path below can replace it with the current
    // one.
    const CargaAgenda carga = LoadAgenda(s, e.caminho_app, 0, le_ultima_verificacao(), agora);
    if (carga.eventos_ausentes)
        ui::MsgBox(QStringLiteral("Não há nenhum evento nesse calendário."), ui::vbOKOnly | ui::vbCritical,
                   e.titulo_sistema);
    if (carga.falha_gravacao)
        ui::MsgBox(QStringLiteral("Não foi possível gravar a agenda na pasta do programa (%1). "
                                  "Verifique se a pasta permite gravação.")
                       .arg(e.caminho_app),
                   ui::vbOKOnly | ui::vbCritical, e.titulo_sistema);
    BuildDueList(s);

    // Due events come before the other cases, so they are shown even when agenda_inicio is "Sim".
    if (HasDue(s)) {
        ui::Forms::show(QStringLiteral("fAlert"));
        return;
    }
    if (e.agenda_inicio == QStringLiteral("Sim")) {
        ui::cursor_livre();
        return;
    }
    if (s.Options.AskQuit) {
        const QString pergunta = s.AlertsChecked ? QStringLiteral("Nenhum evento encontrado?")
                                                 : QStringLiteral("Para a verificação dos eventos?");
        if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, e.titulo_sistema) == ui::vbYes) {
            // Recorded before the shutdown begins, because closing the main window may end the
            // program.
            grava_ultima_verificacao();
            // Ends the program as the main window's close box does (each
            // window asked first); without it, through the one shut-down.
            if (ui::Form* m = ui::Forms::find(QStringLiteral("MDIForm1")))
                m->Unload();
            else
                core::encerra_programa(0);
            return;
        }
    }
    ui::Forms::show(QStringLiteral("frm"));
}

// "Agenda" of the menu: the agenda as a user opens it (the due alerts, the
// quit question or the month window).
ORV_REGISTER_COMMAND(agenda_menu, "mnagenda", {.executa = [] {
                         // Without this, a "Sim" left from the program's start would make
                         // inicia_agenda return without opening a window when nothing is due.
                         orv::g().agenda_inicio = QStringLiteral("Não");
                         inicia_agenda();
                     }});

} // namespace orv::office
