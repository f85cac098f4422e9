#pragma once
// The purchase-invoice window "f_nota_compra" ("Faturar Pedido Entrada"):
// opened modally by the purchase-order window on one purchase
// (f_nota_compra::abre(compra)), it shows the purchase's supplier,
// nature, transport and totals, splits the total into up to six
// installments, writes the purchase's NF-e text file (layout 1.04) with its
// payables and invoice data in one transaction, and prints the invoice.
#include "platform/ui/form.h"
#include "purchases/regras/nota_compra.h"
#include "notas/janela_nota.h"
#include "notas/regras/contas_nota.h"
#include <QMap>
#include <array>
#include <optional>
#include <utility>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace orv::ui {
class FlatCombo;
class MaskEdBox;
} // namespace orv::ui

namespace orv::purchases {

class f_nota_compra : public orv::notas::JanelaNota {
    Q_OBJECT
public:
    explicit f_nota_compra(const QString& pedido);

    // Opens the invoice of purchase `pedido` modally; returns when it closes.
    static int abre(const QString& pedido);
    // Loads the invoice of purchase `pedido` without showing it (abre shows
    // it); nullptr when it unloaded itself while loading.
    static f_nota_compra* carrega(const QString& pedido);
    // The purchase the window was opened on.
    const QString& pedido() const { return m_pedido; }

    // Controls of this window only (the shared ones are JanelaNota's;
    // asFlatFrame5 is the panel Command1 shows and hides, asFlatFrame2 the
    // frame of the bottom buttons).
    QFrame *Frame8, *asFlatFrame3, *asFlatFrame4, *asFlatFrame6, *asFlatFrame1, *Frame7, *Frame1, *Frame2;
    QLabel* Label45;
    QLineEdit* txt_iaif;
    QRadioButton* Option6;   // issue: normal (Option5: contingency)
    QPlainTextEdit* txtescopo;

    // The values kept while the window is open (loading and totals).
    orv::purchases::EstadoNotaCompra estado;
    // The NF-e command's last check ("Sim" refused, "Não" passed) and cleaned
    // number.
    QString erro_consistencia, nota_numero;

    void Carrega_nota() override;
    void LIMPAR_NOTA();
    // Recomputes the totals from the purchase's lines, freight and other
    // costs, then splits the installments. Answers false (reported) on a failure.
    bool calc_tot_nota() override;
    // The NF-e command: payables, invoice data and file in one transaction.
    void asImageCommand2_Click() override;
    // The print: payables and invoice data in one transaction, then the report
    // manager.
    void asFlatCommand4_Click() override;
    // Asks about the payables and resolves their keys before any write;
    // answers what to post (nullopt: nothing, the reason already shown).
    orv::notas::ContasJanelaNota prepara_contas_v(const QString& fornecedor, const QString& origem);
    // The purchase of supplier `fornecedor`, as the number rules name it.
    orv::notas::DonoNota dono_nota(const QString& fornecedor) const;

private:
    void monta_tela();
    // Answers the row of the carrier and the goods' origin, where the
    // purpose and issue frames go too.
    QHBoxLayout* monta_cabecalho(QVBoxLayout* l8);
    void monta_campos_nota(QVBoxLayout* l8);
    QHBoxLayout* monta_transporte(QVBoxLayout* l8);
    void monta_informacoes(QVBoxLayout* l8);
    void monta_parcelas(QVBoxLayout* l8, QHBoxLayout* meio);
    bool numero_nota_aceito();
    // The start the NF-e and the print share: the weights as the invoice
    // writes them, the purchase's invoice data checked, its installments
    // accepted and the payables to post asked for (into `contas`). Answers
    // false when the command stops there (the reason shown). Throws what the
    // reads throw.
    bool inicia_nota(orv::db::Connection& c, orv::notas::ContasJanelaNota& contas);
    orv::purchases::EntradaNotaCompra
    entrada(const orv::notas::ContasJanelaNota& contas);
    void abre_monitor();
    void avisa_parada(orv::notas::ParadaDadosNota parada, qint64 nota_livre);
    QString m_pedido; // the purchase loaded (its lines are recomputed from it)
};

} // namespace orv::purchases
