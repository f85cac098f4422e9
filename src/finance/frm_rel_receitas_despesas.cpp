/*
 * Reports income and expenses over a period, optionally narrowed to one account and one origin. It
 * adds the kind buttons and the origin box to the shared cash report frame. relatorio checks that
 * the period is filled in, then the choices on the window become a filter, the filter becomes a
 * query, and gera_e_entrega writes the data and hands that query over.
 */
#include "finance/frm_rel_receitas_despesas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "core/banco.h"
#include "core/erros.h"
#include "core/estado.h"
#include "finance/regras/caixas.h"
#include "finance/regras/receitas_despesas.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/companhias.h"
#include "reports/dados_relatorio.h"

namespace orv::finance {

Frm_Rel_Receitas_Despesas::Frm_Rel_Receitas_Despesas() : FrmRelatorioCaixa(QStringLiteral("Frm_Rel_Receitas_Despesas")) {
    setCaption(QStringLiteral("Receitas e Despesas"));
    Frame2 = ui::cria<ui::FlatFrame>(this, "Frame2", QStringLiteral("Tipo"));
    optrealizado = ui::cria<QRadioButton>(Frame2, "optrealizado", QStringLiteral("Realizado"));
    optarealizar = ui::cria<QRadioButton>(Frame2, "optarealizar", QStringLiteral("A Realizar"));
    OptAmbos = ui::cria<QRadioButton>(Frame2, "OptAmbos", QStringLiteral("Ambos"));
    auto* tipos = new QHBoxLayout(Frame2);
    for (QRadioButton* o : {optrealizado, optarealizar, OptAmbos}) tipos->addWidget(o);
    optrealizado->setChecked(true);
    // The base constructor placed the toolbar at 0 and the period grid at 1, so inserting at 1
    // puts this frame between them. A change in the base's order moves it.
    corpo()->insertWidget(1, Frame2);

    Label5 = ui::cria_rotulo(this, "Label5", QStringLiteral("Origem:"));
    cmborigem = ui::cria<ui::FlatCombo>(this, "cmborigem");
    cmborigem->setEditable(true);
    auto* origem = new QHBoxLayout;
    origem->addWidget(Label5);
    origem->addWidget(cmborigem, 1);
    corpo()->addLayout(origem);
    liga_campo_relatorio(cmborigem);
}

void Frm_Rel_Receitas_Despesas::Form_Load() {
    posiciona(1785, 4905, 2385);
    try {
        // The origins' codes beginning with what is typed, a page at a time.
        core::lista_por_prefixo(cmborigem, QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                registers::condicao_origens(), false);
        CMBCAIXA->addItems(nomes_caixas(g().conexao));
    } catch (const std::exception& e) {
        core::reporta_erro(e);
    }
    // Both boxes start with nothing selected, also after a failed load, because an empty text
    // means no restriction on account or origin.
    cmborigem->setCurrentIndex(-1);
    CMBCAIXA->setCurrentIndex(-1);
}

void Frm_Rel_Receitas_Despesas::relatorio() {
    if (!confere_periodo()) return;
    imprime_receitas_despesas();
}

void Frm_Rel_Receitas_Despesas::imprime_receitas_despesas() {
    const auto datas = periodo();
    if (!datas) return;
    FiltroReceitasDespesas f;
    // Realizado is the fallback: it results when neither of the other two buttons is checked.
    f.tipo = optarealizar->isChecked() ? TipoReceitasDespesas::ARealizar
             : OptAmbos->isChecked()   ? TipoReceitasDespesas::Ambos
                                       : TipoReceitasDespesas::Realizado;
    std::tie(f.inicio, f.fim) = *datas;
    // The key lookups run inside the function so that gera_e_entrega reports their errors. A box
    // left empty skips its lookup, and that filter field keeps its initial value.
    gera_e_entrega([&](QString& sql, QVariantList& parametros) {
        if (!CMBCAIXA->currentText().isEmpty()) f.cod_caixa = chave_caixa_relatorio(g().conexao, CMBCAIXA->currentText());
        if (!cmborigem->currentText().isEmpty())
            f.cod_origem = chave_origem_relatorio(g().conexao, cmborigem->currentText());
        const ConsultaReceitasDespesas q = consulta_receitas_despesas(f);
        sql = q.sql;
        parametros = q.params;
        // The rows written to the report data come from the very query that is handed over, while
        // the cash flow opens a table of computed lines.
        return g().conexao.open(q.sql, q.params);
    }, csdate1->vazio() ? QString() : csdate1->Text(), csdate2->vazio() ? QString() : csdate2->Text());
}

ORV_REGISTER_FORM(Frm_Rel_Receitas_Despesas);

} // namespace orv::finance
