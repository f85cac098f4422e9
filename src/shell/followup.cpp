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
#include "platform/ui/formato.h"
#include "platform/ui/form.h"

namespace orv::shell {

std::array<ConsultaFollowup, 2>& sql_followup() {
    static std::array<ConsultaFollowup, 2> s;
    return s;
}

namespace {

// The columns the follow-up's grids show, named as the grids bind them. The
// inner joins leave out an account whose cash account, state, category,
// company, origin or document type row is missing.
const char* const kPagar =
    "SELECT T1.Vencimento AS Vencimento, T1.pagamento AS Pagamento, T5.Codigo AS Codigo, T1.Valor AS Valor, "
    "T7.Documento AS Documento, T1.NDoc AS ndoc, T1.emissao AS Emissao, T2.Caixa AS Caixa, "
    "T3.Descricao AS Descricao, T4.Categoria AS Categoria, T4.SubCategoria AS SubCat, "
    "CASE T1.Cheque WHEN -1 THEN 'Sim' WHEN 0 THEN 'Não' END AS cheque, T1.Num_Cheque AS NUM_CHEQUE, "
    "T1.OBS AS OBS, T1.Cartao AS Cartao, T1.lote AS Lote, T1.Base_Comissao AS Base_Comissao, T6.Codigo AS ori "
    "FROM pagar AS T1 "
    "INNER JOIN caixa AS T2 ON T1.Cod_Caixa = T2.Cod_Caixa "
    "INNER JOIN Status_Contas AS T3 ON T1.Cod_Status = T3.Cod_Status "
    "INNER JOIN categoria AS T4 ON T1.Cod_Categ = T4.Cod_Categ "
    "INNER JOIN companhia AS T5 ON T1.Cod_Comp = T5.Cod_Comp "
    "INNER JOIN documento AS T7 ON T1.Documento = T7.Cod_Documento "
    "INNER JOIN companhia AS T6 ON T1.Cod_Origem = T6.Cod_Comp "
    "WHERE T1.Cod_Status = 2 AND T1.Vencimento >= ? AND T1.Vencimento < ? "
    "ORDER BY T1.Vencimento, T5.Codigo";

const char* const kReceber =
    "SELECT T1.Vencimento AS Vencimento, T1.Recebimento AS Recebimento, T5.Codigo AS Codigo, T1.Valor AS Valor, "
    "T7.Documento AS Documento, T1.NDoc AS ndoc, T1.emissao AS Emissao, T2.Caixa AS Caixa, "
    "T3.Descricao AS Descricao, T4.Categoria AS Categoria, T4.SubCategoria AS SubCat, "
    "CASE T1.Cheque WHEN -1 THEN 'Sim' WHEN 0 THEN 'Não' END AS cheque, T1.Num_Cheque AS NUM_CHEQUE, "
    "T1.OBS AS OBS, T1.VALORCOMISSAO AS valorcomissao, T1.comissao AS comissao, "
    "T1.base_comissao AS Base_Comissao, T1.VENDEDOR_VENDA AS Vendedor_venda, T1.lote AS Lote, T6.Codigo AS ori "
    "FROM receber AS T1 "
    "INNER JOIN caixa AS T2 ON T1.Cod_Caixa = T2.Cod_Caixa "
    "INNER JOIN Status_Contas AS T3 ON T1.Cod_Status = T3.Cod_Status "
    "INNER JOIN categoria AS T4 ON T1.Cod_Categ = T4.Cod_Categ "
    "INNER JOIN companhia AS T5 ON T1.Cod_Comp = T5.Cod_Comp "
    "INNER JOIN documento AS T7 ON T1.Documento = T7.Cod_Documento "
    "INNER JOIN companhia AS T6 ON T1.Cod_Origem = T6.Cod_Comp "
    "WHERE T1.Cod_Status = 1 AND T1.Vencimento >= ? AND T1.Vencimento < ? "
    "ORDER BY T1.Vencimento, T5.Codigo";


} // namespace

std::array<ConsultaFollowup, 2> monta_sql_followup(const QDate& inicio, const QDate& fim) {
    // The last day is included whatever time of day a due date carries.
    const db::Params p = {inicio, fim.addDays(1)};
    return {ConsultaFollowup{QString::fromUtf8(kPagar), p}, ConsultaFollowup{QString::fromUtf8(kReceber), p}};
}

QDate fim_followup(const QString& texto_dias, const QDate& hoje) {
    bool ok = false;
    const double dias = ui::parseNumeroBr(texto_dias, &ok);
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
        QCoreApplication::processEvents();
        // A missing fillow.TXT holds the defaults: no days ahead, not at start.
        const core::FollowUp f = core::le_followup(core::arquivo_app(QString::fromLatin1(core::kArquivoFollowUp)));
        const QDate fim = fim_followup(f.texto_dias, QDate::currentDate());
        if (!pelo_menu && !f.iniciar) {
            ui::cursor_livre();
            return;
        }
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
        if (!pelo_menu) ui::MsgBox(QString::fromUtf8(err.what()), ui::vbOKOnly);
    } catch (...) {
        ui::cursor_livre();
    }
}

CorResultado cor_resultado(double despesa, double receita) {
    const double saldo = receita - despesa;
    CorResultado c = CorResultado::Sistema;
    if (saldo < 0) c = CorResultado::Vermelho;
    else if (saldo > 0) c = CorResultado::Verde;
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
