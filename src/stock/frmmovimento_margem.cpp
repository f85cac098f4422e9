// The stock-movement window's profit-margin panel: its figures of the
// listed lines, "Fechar" and "Imprimir" (the report over the filter as it
// stands).
#include "stock/frmmovimento.h"
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <optional>
#include "core/erros.h"
#include "core/estado.h"
#include "core/impressao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/tema.h"
#include "stock/frmmovimento_comum.h"
#include "stock/margem_relatorio.h"

namespace orv::stock {

using namespace movimento_janela;

// Totals the listed movement lines into m_margem, shows the result in a panel and prints it.
// margemlucro does the sums and then reveals the panel, which starts hidden, so its print button
// is reached only after a calculation. Printing reuses those stored totals with the filter fields
// read at the click, and closing merely hides the panel.
void FRMMOVIMENTO::monta_margem() {
    asFlatFrame2 = ui::cria<QFrame>(this, "asFlatFrame2");
    auto* l = new QHBoxLayout(asFlatFrame2);
    // Adds a caption and its value label side by side and returns the value label. The caption is
    // handed back only through legenda, which the two coloured figures need because margemlucro
    // tints both parts.
    const auto figura = [&](const char* nome, const char* nome_rotulo, const QString& rotulo,
                            QLabel** legenda = nullptr) {
        QLabel* r = ui::cria_rotulo(asFlatFrame2, nome_rotulo, rotulo);
        l->addWidget(r);
        if (legenda) *legenda = r;
        QLabel* f = ui::cria_rotulo(asFlatFrame2, nome, QStringLiteral("0,00"));
        l->addWidget(f);
        return f;
    };
    lblicms = figura("licms", "Label51", QStringLiteral("ICMS"));
    lbliss = figura("LISS", "Label52", QStringLiteral("ISS"));
    lblipi = figura("LIPI", "Label53", QStringLiteral("IPI"));
    lblvalor = figura("LVALOR", "Label54", QStringLiteral("Valor"));
    lblcusto = figura("lcusto", "Label55", QStringLiteral("Custo"));
    lblresultado = figura("lresultado", "lresultadoSSS", QStringLiteral("Resultado"), &rotulo_resultado);
    lblmargem = figura("lmargem", "Label58", QStringLiteral("Margem"), &rotulo_margem);
    asImageCommand1 = ui::cria_botao(asFlatFrame2, "asImageCommand1", QStringLiteral("Fechar"));
    asFlatCommand8 = ui::cria_botao(asFlatFrame2, "asFlatCommand8", QStringLiteral("Imprimir"));
    l->addWidget(asImageCommand1);
    l->addWidget(asFlatCommand8);
    connect(asImageCommand1, &QAbstractButton::clicked, this, [this] { asFlatFrame2->hide(); });
    connect(asFlatCommand8, &QAbstractButton::clicked, this, [this] {
        try {
            FiltroMargem f;
            f.data1 = MskVenci1->Text();
            f.data2 = MskVenci2->Text();
            le_filtro_movimento(*this, f);
            f.movimento1 = txtmovimento1->text();
            f.movimento2 = txtmovimento2->text();
            // The totals and filter must be written before the report is requested, since the
            // request below carries neither. If writing fails, the return above the request keeps
            // the report from being launched.
            grava_dados_margem(orv::g().caminho_app, m_margem, f);
        } catch (const std::exception& e) {
            core::reporta_erro(e);
            return;
        }
        core::PedidoRelatorio p;
        p.flag_impressao = QStringLiteral("Nao");
        p.tela = QStringLiteral("FRMMOVIMENTORL");
        p.sql = QStringLiteral("SELECT * FROM familias");
        core::imprime(p);
    });
    asFlatFrame2->hide();
}

void FRMMOVIMENTO::margemlucro() {
    ui::cursor_ocupado();
    try {
        Adodc->Refresh();
        le_lista_toda();
        // Starts from zero on each run. Without this, reopening the panel over lines worth 100
        // would show 200.
        m_margem = {};
        db::Recordset& rs = Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            soma_linha_margem(m_margem, rs.number(QStringLiteral("valor")), rs.number(QStringLiteral("custo_total")),
                              rs.number(QStringLiteral("icms")), rs.number(QStringLiteral("ipi")));
        // Runs once after the loop because the closing step needs the complete sums; margem and
        // resultado are read only after it.
        fecha_margem(m_margem);
        const auto pinta = [](double figura, QLabel* rotulo, QLabel* valor) {
            // The colour is optional: when none comes back, caption and value both keep the one
            // they had.
            if (const std::optional<qint64> cor = cor_figura_margem(figura)) {
                ui::defineCorTexto(valor, ui::corVb(*cor));
                ui::defineCorTexto(rotulo, ui::corVb(*cor));
            }
        };
        pinta(m_margem.margem, rotulo_margem, lblmargem);
        pinta(m_margem.resultado, rotulo_resultado, lblresultado);
        // The pattern asks for at least one whole digit, two decimals and no thousands grouping,
        // so 1234.5 shows as 1234 followed by the decimal mark and 50.
        lblresultado->setText(texto::formata(m_margem.resultado, QStringLiteral("####0.00")));
        lblmargem->setText(texto::formata(m_margem.margem, QStringLiteral("####0.00")));
        lblcusto->setText(texto::formata(m_margem.custo, QStringLiteral("####0.00")));
        lblvalor->setText(texto::formata(m_margem.valor, QStringLiteral("####0.00")));
        lblipi->setText(texto::formata(m_margem.ipi, QStringLiteral("####0.00")));
        lblicms->setText(texto::formata(m_margem.icms, QStringLiteral("####0.00")));
        // The loop above leaves the recordset past its last row, so the list is refreshed before
        // the user returns to it.
        Adodc->Refresh();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        // Returns before show(), so a failed calculation does not open the panel over partial
        // sums.
        return;
    }
    asFlatFrame2->show();
    ui::cursor_livre();
}

} // namespace orv::stock
