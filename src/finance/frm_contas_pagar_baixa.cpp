// "Contas à Pagar" (Frm_Contas_Pagar): the payment-kind chooser ("Lote"
// or "Simples"), the batch payment of the listed rows, the batch flag of a
// row and the marking of all rows.
#include "finance/frm_contas_pagar.h"
#include <QDate>
#include <QFrame>
#include <QList>
#include <QRadioButton>
#include <QToolBar>
#include <optional>
#include "core/erros.h"
#include "core/estado.h"
#include "finance/campos_contas.h"
#include "finance/regras/pagar.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::finance {

// Option1 leads to the batch: the date box opens on the session's date and Command1_Click does the
// paying. Otherwise the row in hand goes into edit mode "R", after its status is read again from
// the database, since the list may be older than the stored row.
void Frm_Contas_Pagar::asFlatCommand1_Click() {
    Sessao& s = g();
    if (Option1->isChecked()) {
        MaskEdBox1->setText(texto::formata_data(s.data_hoje));
        asFlatFrame1->hide();
        asFlatFrame2->show();
        asFlatFrame2->raise();
        MaskEdBox1->setFocus();
        return;
    }
    std::optional<int> guardado;
    try {
        guardado = status_pagar(s.conexao, campo_atual(QStringLiteral("id_pagar")).toLongLong());
    } catch (const std::exception& e) {
        core::reporta_erro(e, objectName());
        return;
    }
    // An empty optional compares unequal to any int, so a row for which status_pagar returns no
    // value is refused here along with the wrong statuses.
    if (guardado != int(StatusAPagar)) {
        ui::MsgBox(QStringLiteral("Só podem ser pagas contas com o status a pagar!"), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    entra_edicao(QStringLiteral("R"));
    m_valor_devido = campo_atual(QStringLiteral("Valor")).toDouble();
    asFlatFrame1->hide();
    MskRecebimento->setEnabled(true);
    MskRecebimento->setText(QString());
    MskVencimento->setFocus();
}

void Frm_Contas_Pagar::asFlatCommand2_Click() {
    asFlatFrame1->hide();
    FrameGrid->setEnabled(true);
    tlb->setEnabled(true);
}

// Checks the date and asks before anything is written. When the payment fails, the method leaves
// before the frames are hidden, so the date stays on screen and the user can confirm again or
// cancel.
void Frm_Contas_Pagar::Command1_Click() {
    Sessao& s = g();
    const QDate data = campos_contas::data_da_caixa(MaskEdBox1);
    if (!data.isValid()) {
        ui::MsgBox(QStringLiteral("Data de Pagamento deve ser informada!"), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirma o Pagamento por Lote?"), ui::vbYesNo | ui::vbQuestion, s.titulo_sistema) !=
        ui::vbYes)
        return;
    ui::cursor_ocupado();
    // The rows of the current list, whatever a search or filter left in it.
    QList<qint64> ids;
    // An empty list skips the walk and leaves ids empty; the payment is still called with it. The
    // walk moves the recordset's current row up to Eof.
    if (!lista_vazia()) {
        db::Recordset& rs = Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ids << rs.integer(QStringLiteral("id_pagar"));
    }
    try {
        paga_lote_pagar(s.conexao, ids, data);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
        return;
    }
    recarrega();
    asFlatFrame1->hide();
    asFlatFrame2->hide();
    FrameGrid->setEnabled(true);
    tlb->setEnabled(true);
    ui::cursor_livre();
}

void Frm_Contas_Pagar::Command2_Click() {
    asFlatFrame2->hide();
    FrameGrid->setEnabled(true);
    tlb->setEnabled(true);
}

// Writes through conexao_aux, where the payments and mnlote_Click use conexao. The flag goes to
// the database first and the list is reloaded afterwards; on failure the method leaves with the
// totals untouched.
void Frm_Contas_Pagar::marca_todos(bool marcado) {
    ui::cursor_ocupado();
    asFlatFrame4->hide();
    asFlatFrame5->hide();
    try {
        marca_todos_pagar(g().conexao_aux, marcado);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
        return;
    }
    recarrega();
    if (!marcado) {
        // Nothing is marked any more.
        m_total = 0;
        m_qtd = 0;
        mostra_totais();
    }
    ui::cursor_livre();
}

void Frm_Contas_Pagar::Command6_Click() { marca_todos(true); }
void Frm_Contas_Pagar::Command3_Click() { marca_todos(false); }

// The id is taken before the write and handed to recarrega, because the current row may change
// with the reload. A null id means there is no row to flip.
void Frm_Contas_Pagar::mnlote_Click() {
    const QVariant id = campo_atual(QStringLiteral("id_pagar"));
    if (id.isNull()) return;
    ui::cursor_ocupado();
    try {
        alterna_lote_pagar(g().conexao, id.toLongLong());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
        return;
    }
    recarrega(id.toLongLong());
    ui::cursor_livre();
}

} // namespace orv::finance
