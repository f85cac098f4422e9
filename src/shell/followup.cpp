/*
 * Decides whether the due-accounts window opens and gives it the queries to run. folloup_carrega
 * reads the settings, turns the days into an end date, checks the user's rights and leaves both
 * queries in the static pair behind sql_followup. The window's load takes them from there, so they
 * must be stored before it is shown. cor_resultado and cor_qt later colour the balance that the
 * window computes.
 */
#include "shell/followup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <exception>

#include "core/configuracao.h"
#include "core/estado.h"
#include "core/regras/usuarios.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "platform/ui/form.h"
#include "core/erros.h"

namespace orv::shell {

std::array<finance::ConsultaContas, 2>& sql_followup() {
    static std::array<finance::ConsultaContas, 2> s;
    return s;
}

std::array<finance::ConsultaContas, 2> monta_sql_followup(const QDate& inicio, const QDate& fim) {
    return {finance::contas_a_vencer(finance::TipoConta::Pagar, inicio, fim),
            finance::contas_a_vencer(finance::TipoConta::Receber, inicio, fim)};
}

QDate fim_followup(const QString& texto_dias, const QDate& hoje) {
    bool ok = false;
    // The conversion to qint64 drops any fraction, so 2.9 days count as 2, and a negative number
    // puts the end before `hoje`.
    const double dias = texto::parseNumeroBr(texto_dias, &ok);
    if (!ok) return hoje;
    return hoje.addDays(qint64(dias));
}

bool usuario_ve_contas() {
    auto& e = g();
    return core::tem_direito(e.conexao, e.usuario_atual, QStringLiteral("RECEBER")) &&
           core::tem_direito(e.conexao, e.usuario_atual, QStringLiteral("PAGAR"));
}

void folloup_carrega(bool pelo_menu) {
    try {
        ui::cursor_ocupado();
        ui::processa_eventos();
        // A missing fillow.TXT holds the defaults: no days ahead, not at start.
        const core::FollowUp f = core::le_followup(core::arquivo_app(QString::fromLatin1(core::kArquivoFollowUp)));
        const QDate fim = fim_followup(f.texto_dias, QDate::currentDate());
        if (!pelo_menu && !f.iniciar) {
            ui::cursor_livre();
            return;
        }
        // Lacking either right ends the check without a message, even when it came from the menu.
        if (!usuario_ve_contas()) {
            ui::cursor_livre();
            return;
        }
        ui::cursor_ocupado();
        sql_followup() = monta_sql_followup(inicio_followup(), fim);
        ui::Forms::show(QStringLiteral("frmfollowup"), true);
        ui::cursor_livre();
    } catch (const std::exception& err) {
        ui::cursor_livre();
        if (!pelo_menu) {
            core::FormaErro f;
            f.estilo = ui::vbOKOnly;
            core::reporta_erro(err, f);
        }
    }
}

CorResultado cor_resultado(double despesa, double receita) {
    const double saldo = receita - despesa;
    CorResultado c = CorResultado::Sistema;
    if (saldo < 0) c = CorResultado::Vermelho;
    else if (saldo > 0) c = CorResultado::Verde;
    // Tested last so that it overrides green: payables 100 and receipts 250 leave 150, above 100,
    // so blue; receipts of 180 leave 80, which stays green.
    if (saldo > despesa) c = CorResultado::Azul;
    return c;
}

QColor cor_qt(CorResultado c) {
    switch (c) {
    case CorResultado::Vermelho: return QColor(255, 0, 0);
    case CorResultado::Verde: return QColor(0, 128, 0);
    case CorResultado::Azul: return QColor(0, 0, 255);
    case CorResultado::Sistema: break;
    }
    return QApplication::palette().color(QPalette::ButtonText);
}

} // namespace orv::shell
