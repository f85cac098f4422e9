/*
 * Prepares the data of a printed report: the request's query fills one shared record set, its rows
 * are written to the data files in the program's folder, and the shared engine then reads the
 * definitions from there. Carrega_relatorio keeps these steps in that order, since the engine
 * would otherwise read the files of an earlier run. Record set and engine live as long as the
 * program, so what one run leaves in them is seen by the next.
 */
#include "reports/dados_relatorio.h"

#include <QCoreApplication>

#include "core/estado.h"
#include "platform/report/datafiles.h"
#include "platform/report/layout.h"
#include "platform/ui/basico.h"
#include "settings/regras/preferencias.h"

namespace orv::reports {

db::Recordset& relatorio_recordset() {
    static db::Recordset rs;
    return rs;
}

report::Engine& motor() {
    static report::Engine e;
    return e;
}

namespace {
// Windows repaint while a long export runs.
void yieldOnce() { ui::processa_eventos(); }
} // namespace

// The flag is compared letter for letter, so a request with an empty flag or with NAO still gets
// its files written.
void gera_dados_relatorio(const core::PedidoRelatorio& pedido) {
    const QString flag = pedido.flag_impressao;
    if (flag == QLatin1String("Nao") || flag == QStringLiteral("Não")) return;
    ui::aguarda(5);
    ui::cursor_ocupado();
    try {
        report::writeReportData(relatorio_recordset(), g().caminho_app, yieldOnce);
    } catch (...) {
        ui::cursor_livre();
        throw;
    }
    ui::cursor_livre();
}

void gera_dados_relatorio_caixa(db::Recordset& rs, const QString& periodo_inicial, const QString& periodo_final) {
    report::writeCashReportData(rs, g().caminho_app, periodo_inicial, periodo_final, yieldOnce);
}

void fparam(bool vendas_opcionais) {
    motor().fparam(g().caminho_app, vendas_opcionais);
    // The company's name and CNPJ for every layout's texts ({empresa}, {cnpj}).
    // They only dress the page: a settings row that cannot be read leaves
    // them empty rather than stopping the print.
    settings::DadosEmpresa e;
    try {
        e = settings::le_preferencias(g().conexao).empresa;
    } catch (const std::exception&) {
    }
    motor().setTextos({{QStringLiteral("empresa"), e.razao}, {QStringLiteral("cnpj"), e.cnpj}});
}

void Carrega_relatorio(const core::PedidoRelatorio& pedido, bool vendas_opcionais) {
    ui::aguarda(2);
    db::Recordset& rs = relatorio_recordset();
    // Closes the shared record set when a step throws; after the normal Close below, isOpen is
    // false and it does nothing.
    struct Closer {
        db::Recordset& rs;
        ~Closer() { if (rs.isOpen()) rs.Close(); }
    } closer{rs};
    if (pedido.sql.trimmed().isEmpty())
        throw report::ReportError(QStringLiteral("Não há consulta para o relatório."));
    rs = g().conexao_aux.open(pedido.sql, pedido.parametros);
    gera_dados_relatorio(pedido);
    ui::aguarda(2);
    fparam(vendas_opcionais);
    rs.Close();
    ui::aguarda(10);
    ui::cursor_livre();
}

QString caminho_arquivo_relatorio(const core::PedidoRelatorio& pedido) {
    return report::layoutFileFromName(g().caminho_app, pedido.arquivo);
}

} // namespace orv::reports
