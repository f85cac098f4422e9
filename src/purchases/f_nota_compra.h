#pragma once
// The purchase-invoice window "f_nota_compra" ("Faturar Pedido Entrada"):
// opened modally by the purchase-order window on one purchase
// (purchases::pedido_nota_compra()), it shows the purchase's supplier,
// nature, transport and totals, splits the total into up to six
// installments, writes the purchase's NF-e text file (layout 1.04) with its
// payables and invoice data in one transaction, and prints the invoice.
#include "platform/ui/form.h"
#include "purchases/regras/nota_compra.h"
#include "sales/janela_nota.h"
#include "sales/regras/nota_venda.h"
#include <QMap>
#include <array>
#include <optional>
#include <utility>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orv::ui {
class FlatCombo;
class MaskEdBox;
} // namespace orv::ui

class f_nota_compra : public orv::ui::Form {
    Q_OBJECT
public:
    f_nota_compra();

    // Controls, named as the system names them.
    QFrame *asFlatFrame2, *Frame8, *asFlatFrame3, *asFlatFrame4, *asFlatFrame6, *asFlatFrame1, *Frame7;
    QFrame *Frame1, *Frame2, *asFlatFrame5;
    QLabel* Label45;
    orv::ui::MaskEdBox *ntxtdada, *MaskEdBox1, *ndatavencimento;
    QLineEdit *ntxtpedido, *ntxtnota, *ntxtcompanhia, *ntxtbasecalculo, *ntxttotalnota;
    orv::ui::FlatCombo *ncmbnatureza, *ncmbcfop, *ncmbtransportadora;
    QLineEdit *ntxtqtde, *ntxtespecie, *ntxtmarca, *ntxtpesoliquido, *ntxtpesobruto;
    QLineEdit *ntxtfrete, *ntxtseguro, *ntxtoutradespesa, *ntxttipofrete, *ntxtproduto, *ntxtipi, *ntxticms;
    QLineEdit *txtplacaveiculo, *txtufveiculo, *txt_iaic, *txt_iaif;
    QRadioButton *opt0, *opt1, *opt2, *Option1, *Option2, *Option3, *Option5, *Option6;
    QCheckBox* chqfixo;
    QLineEdit *txtprestacao, *txtnperiodo, *txtservico, *txtiss;
    std::array<orv::ui::MaskEdBox*, 6> TXTDATA{}; // TXTDATAA..TXTDATAF
    std::array<QLineEdit*, 6> TXTVALOR{};         // TXTVALORA..TXTVALORF
    QLabel *Label10, *Label11, *Label34, *Label37, *Label39, *Label51, *Label38, *Label44, *Label56;
    QPlainTextEdit* txtescopo;
    QPushButton *asImageCommand2, *Command1, *asFlatCommand3, *asFlatCommand4, *asFlatCommand5;

    // The values kept while the window is open (loading and totals).
    orv::purchases::EstadoNotaCompra estado;
    // The NF-e command's last check ("Sim" refused, "Não" passed) and cleaned
    // number.
    QString erro_consistencia, nota_numero;

    void Carrega_nota();
    void LIMPAR_NOTA();
    // Recomputes the totals from the purchase's lines, freight and other
    // costs, then splits the installments. Answers false (reported) on a failure.
    bool calc_tot_nota();
    void asFlatCommand5_Click();
    void Command1_Click();
    void asFlatCommand3_Click();
    // The NF-e command: payables, invoice data and file in one transaction.
    void asImageCommand2_Click();
    // The print: payables and invoice data in one transaction, then the report
    // manager.
    void asFlatCommand4_Click();
    void rotulo_data_Click(QLabel* rotulo);
    // Asks about the payables and resolves their keys before any write;
    // answers what to post (nullopt: nothing, the reason already shown).
    orv::sales::ContasJanelaNota prepara_contas_v(const QString& fornecedor, const QString& origem);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta_tela();
    void liga_campo(QWidget* campo, bool numerico, bool enter = true);
    void liga_data(orv::ui::MaskEdBox* campo);
    orv::sales::CaixasParcelasNota caixas_parcelas() const;
    orv::sales::CaixasNota caixas_nota() const;
    void limpa_parcelas();
    void natureza_LostFocus();
    void cfop_LostFocus();
    void encargo_LostFocus();
    bool numero_nota_aceito();
    orv::purchases::EntradaNotaCompra
    entrada(const orv::sales::ContasJanelaNota& contas);
    void abre_monitor();
    QMap<QLabel*, orv::ui::MaskEdBox*> m_rotulos;
    QString m_pedido; // the purchase loaded (its lines are recomputed from it)
};
