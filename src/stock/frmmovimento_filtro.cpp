// The stock-movement window's list filter (the panel FrmFiltro and its
// toolbar Tlb3): the filter fields with their checks, the filter applied to
// the list and the fields cleared.
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include "core/estado.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_janela.h"
#include "stock/frmmovimento.h"
#include "stock/frmmovimento_comum.h"
#include "stock/regras/movimento.h"

namespace orv::stock {

using namespace movimento_janela;

// Turns what the user types in the filter panel into the query behind the movement list. The
// widgets themselves hold the filter between calls, so this builder has to run before the other
// methods here, and before the margin report, which reads the same fields. Tlb3_ButtonClick hands
// aplica_filtro and limpar_filtro to botao_filtro as callbacks. Applying copies the fields into a
// FiltroMovimento, gets SQL and parameters for it and loads them into Adodc, while clearing
// touches only widgets.
void FRMMOVIMENTO::monta_filtro() {
    FrmFiltro = ui::cria<QFrame>(this, "FrmFiltro");
    ui::LinhasDeCampos l(FrmFiltro);
    MskVenci1 = ui::cria<ui::MaskEdBox>(FrmFiltro, "MskVenci1", QStringLiteral("##/##/####"));
    MskVenci2 = ui::cria<ui::MaskEdBox>(FrmFiltro, "MskVenci2", QStringLiteral("##/##/####"));
    txtnota1 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtnota1");
    txtnota2 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtnota2");
    txtmovimento1 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtmovimento1");
    txtmovimento2 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtmovimento2");
    cmbmovimento = ui::cria<ui::FlatCombo>(FrmFiltro, "cmbmovimento");
    fcmbcompanhias = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbcompanhias");
    cmbvendedor = ui::cria<ui::FlatCombo>(FrmFiltro, "cmbvendedor");
    FCmbOrigem = ui::cria<ui::FlatCombo>(FrmFiltro, "FCmbOrigem");
    fcmbproduto = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbproduto");
    fcmbdescricao = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbdescricao");
    fcmbstatus = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbstatus");
    FCONDICAO = ui::cria<ui::FlatCombo>(FrmFiltro, "FCONDICAO");
    Label37 = ui::cria_rotulo(FrmFiltro, "Label37", QStringLiteral("Data"));
    Label38 = ui::cria_rotulo(FrmFiltro, "Label38", QStringLiteral("Até"));
    {
        // The date row carries its own labels between the two masks, so it is laid out by hand in
        // one container. Adding the widgets to this layout makes them children of datas instead of
        // FrmFiltro.
        auto* datas = new QWidget(FrmFiltro);
        auto* h = new QHBoxLayout(datas);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Label37);
        h->addWidget(MskVenci1);
        h->addWidget(Label38);
        h->addWidget(MskVenci2);
        l.inteira(datas);
    }
    l.linha(QStringLiteral("NF"), txtnota1, txtnota2);
    l.linha(QStringLiteral("ID"), txtmovimento1, txtmovimento2);
    l.linha(QStringLiteral("Movimento"), cmbmovimento);
    l.linha(QStringLiteral("Companhia"), fcmbcompanhias);
    l.linha(QStringLiteral("Vendedor"), cmbvendedor);
    l.linha(QStringLiteral("Origem"), FCmbOrigem);
    l.linha(QStringLiteral("Produto"), fcmbproduto);
    l.linha(QStringLiteral("Descrição"), fcmbdescricao);
    l.linha(QStringLiteral("Status"), fcmbstatus);
    l.linha(QStringLiteral("Condição de Pagamento"), FCONDICAO);
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The two NF fields are absent because they get their own handler below.
    for (QWidget* w : {static_cast<QWidget*>(MskVenci1), static_cast<QWidget*>(MskVenci2),
                       static_cast<QWidget*>(txtmovimento1), static_cast<QWidget*>(txtmovimento2),
                       static_cast<QWidget*>(cmbmovimento), static_cast<QWidget*>(fcmbcompanhias),
                       static_cast<QWidget*>(cmbvendedor), static_cast<QWidget*>(FCmbOrigem),
                       static_cast<QWidget*>(fcmbproduto), static_cast<QWidget*>(fcmbdescricao),
                       static_cast<QWidget*>(fcmbstatus)})
        registers::liga_foco(this, w, false, registers::EnterCampo::EnviaTab);
    for (ui::FlatTextBox* t : {txtnota1, txtnota2})
        connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, this, [t] {
            // Checked on leaving the field: "12a" brings the message and is wiped, while an empty
            // field passes silently.
            if (!t->text().isEmpty() && !texto::numeroValido(t->text())) {
                ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, orv::g().titulo_sistema);
                t->clear();
            }
        });
}

void FRMMOVIMENTO::Tlb3_ButtonClick(int indice) {
    try {
        botao_filtro(indice, [this] { aplica_filtro(); }, [this] { limpar_filtro(); }, MskVenci1);
    } catch (const std::exception& e) {
        // An exception skips the cursor_livre call inside aplica_filtro, so the cursor is released
        // here before the error is reported.
        ui::cursor_livre();
        erro(e);
    }
    // The catch block does not return, so the menu is reloaded after a failure as well.
    carregarmenu();
}

void FRMMOVIMENTO::aplica_filtro() {
    FiltroMovimento f;
    const QString d1 = MskVenci1->Text(), d2 = MskVenci2->Text();
    // The period counts only when both masks are filled. With 01/02/2024 in the first and the
    // second blank, data1 and data2 keep their initial state and no message appears.
    if (!mov_data_vazia(d1) && !mov_data_vazia(d2)) {
        const QDate a = texto::le_data(d1), b = texto::le_data(d2);
        if (!a.isValid() || !b.isValid()) {
            ui::MsgBox(QStringLiteral("Verifique se alguma data não é válida!"), ui::vbExclamation,
                       g().titulo_sistema);
            // Leaving here, for instance on 31/02/2024, keeps the current list and skips closing
            // the panel, so the date can be corrected.
            return;
        }
        f.data1 = a;
        f.data2 = b;
    }
    // Reads the fields shared with the margin report, which passes its own filter type. The ID
    // range is named differently in the two types, so each caller fills it in itself.
    le_filtro_movimento(*this, f);
    f.id1 = txtmovimento1->text();
    f.id2 = txtmovimento2->text();
    f.condicao = FCONDICAO->text();
    const ConsultaMovimentos q = consulta_filtro_movimentos(f);
    // The SQL and its parameters come from the same ConsultaMovimentos and must be replaced
    // together.
    Adodc->setRecordSource(q.sql, q.params);
    ui::cursor_livre();
    conta_registros(q.filtro_ativo);
    fecha_painel_filtro();
}

void FRMMOVIMENTO::limpar_filtro() {
    for (QWidget* w : {static_cast<QWidget*>(txtnota1), static_cast<QWidget*>(txtnota2),
                       static_cast<QWidget*>(txtmovimento1), static_cast<QWidget*>(txtmovimento2),
                       static_cast<QWidget*>(cmbmovimento), static_cast<QWidget*>(fcmbcompanhias),
                       static_cast<QWidget*>(cmbvendedor), static_cast<QWidget*>(FCmbOrigem),
                       static_cast<QWidget*>(fcmbproduto), static_cast<QWidget*>(fcmbdescricao)})
        ui::defineTexto(w, {});
    // The masks take the blank-date constant, not the empty text given to the fields above.
    MskVenci1->setText(kDataVazia);
    MskVenci2->setText(kDataVazia);
    // Index -1 leaves the combo with no item selected.
    fcmbstatus->setCurrentIndex(-1);
}

} // namespace orv::stock
