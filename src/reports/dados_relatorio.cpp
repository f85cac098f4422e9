#include "reports/dados_relatorio.h"

#include <QCoreApplication>

#include "core/estado.h"
#include "platform/report/datafiles.h"
#include "platform/report/layout.h"
#include "platform/ui/basico.h"
#include "core/pedido_relatorio.h"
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

void gera_dados_relatorio() {
    const QString flag = core::pedido_relatorio().flag_impressao;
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

void gera_dados_relatorio_caixa(db::Recordset& rs) {
    const core::PedidoRelatorio& p = core::pedido_relatorio();
    report::writeCashReportData(rs, g().caminho_app, p.periodo_inicial, p.periodo_final, yieldOnce);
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

void Carrega_relatorio(bool vendas_opcionais) {
    ui::aguarda(2);
    db::Recordset& rs = relatorio_recordset();
    struct Closer {
        db::Recordset& rs;
        ~Closer() { if (rs.isOpen()) rs.Close(); }
    } closer{rs};
    const core::PedidoRelatorio& p = core::pedido_relatorio();
    if (p.sql.trimmed().isEmpty())
        throw report::ReportError(QStringLiteral("Não há consulta para o relatório."));
    rs = g().conexao_aux.open(p.sql, p.parametros);
    gera_dados_relatorio();
    ui::aguarda(2);
    fparam(vendas_opcionais);
    rs.Close();
    ui::aguarda(10);
    ui::cursor_livre();
}

QString caminho_arquivo_relatorio() {
    return report::layoutFileFromName(g().caminho_app, core::pedido_relatorio().arquivo);
}

} // namespace orv::reports
