#pragma once
// The sale-invoice window "f_nota": opened modally by the sales-order
// window on one order (sales::pedido_nota()), it loads the order's invoice
// data, recomputes the totals and installments as the user fills the
// transport, volume and installment fields, and confirms the invoice into
// the order lines with its receivables.
#include <QList>
#include <QMap>
#include <array>
#include <optional>
#include "platform/ui/form.h"
#include "sales/janela_nota.h"
#include "sales/regras/calculo_nota.h"
#include "sales/regras/nota_venda.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orv::sales {
struct EntradaDadosNota;
}

namespace orv::ui {
class FlatCombo;
class FlatMemo;
class MaskEdBox;
}

class f_nota : public orv::ui::Form {
    Q_OBJECT
public:
    f_nota();

    // Controls, named as the system names them.
    QLineEdit *ntxtpedido, *ntxtnota, *ntxtcompanhia, *ntxttipofrete, *txtplacaveiculo, *txtufveiculo;
    QLineEdit *ntxtfrete, *ntxtseguro, *ntxtoutradespesa, *ntxtqtde, *ntxtmarca, *ntxtespecie;
    QLineEdit *ntxtpesoliquido, *ntxtpesobruto, *ntxtproduto, *txtservico, *txtiss, *ntxtbasecalculo;
    QLineEdit *ntxticms, *ntxtipi, *ntxttotalnota, *taliquota, *txt_iaic, *txtprestacao, *txtnperiodo;
    orv::ui::FlatMemo* txt_iaif;
    orv::ui::FlatCombo *ncmbnatureza, *ncmbcfop, *ncmbtransportadora;
    orv::ui::MaskEdBox *ntxtdada, *MaskEdBox1, *ndatavencimento;
    std::array<orv::ui::MaskEdBox*, 6> TXTDATA{};    // TXTDATAA..TXTDATAF
    std::array<QLineEdit*, 6> TXTVALOR{};            // TXTVALORA..TXTVALORF
    QCheckBox* chqfixo;
    QLabel *Label10, *Label11, *Label34, *Label37, *Label39, *Label51, *Label38, *Label44, *Label56;
    QLabel *Label62, *Label63, *Label65;
    QFrame* asFlatFrame5;
    QPushButton *Command1, *asFlatCommand4, *asFlatCommand5, *cmdConfirmar;

    // The invoice computation values the confirmation and the invoice data read.
    orv::sales::ValoresNota valores;
    qint64 n_produtos = 0;

    void Carrega_nota();
    void LIMPAR_NOTA();
    // Recomputes every total from the order lines and the charges, then
    // splits the installments. Answers false (reported) on a failure.
    bool calc_tot_nota();
    void asFlatCommand5_Click();
    void Command1_Click();
    void cmdConfirmar_Click();
    // Prints the invoice: receivables, work table, counter, order and register in one transaction.
    void asFlatCommand4_Click();
    void rotulo_data_Click(QLabel* rotulo);

    // The NF-e panel (its options and the NF-e button; disabled while the
    // command runs) and the back button.
    QFrame* asFlatFrame2;
    QRadioButton *Option1, *Option2, *Option3;   // purpose: normal, complementary, adjustment
    QRadioButton *Option4, *Option5;             // issue: normal, contingency
    QRadioButton *opt0, *opt1, *opt2;            // origin of the goods
    QPushButton *asImageCommand2, *asFlatCommand3;
    // Builds the invoice data, checks them and writes the NF-e text file in
    // one transaction; the next invoice number only when the file is there.
    void asImageCommand2_Click();
    void asFlatCommand3_Click();
    // Asks and checks before any write; answers the rows to post (nullopt:
    // nothing to post, the reason already shown).
    orv::sales::ContasJanelaNota prepara_contas_v(const QString& cliente, const QString& origem,
                                                  const QString& vendedor, double comissao);
    // Posts the receivables of the slots in a transaction of their own.
    void gerarcontas_v(const QString& cliente, const QString& origem, const QString& vendedor, double comissao);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta_tela();
    void monta_nfe();
    void liga_campo(QWidget* campo, bool numerico);
    void liga_data(orv::ui::MaskEdBox* campo);
    orv::sales::CaixasParcelasNota caixas_parcelas() const;
    orv::sales::CaixasNota caixas_nota() const;
    // The invoice builder's input from the boxes, the NF-e panel's options
    // and the kept values: the print and the NF-e fill it alike.
    orv::sales::EntradaDadosNota dados_nota() const;
    void limpa_parcelas();
    void mostra_valores(const orv::sales::ValoresNota& v);
    void natureza_LostFocus();
    void cfop_LostFocus();
    void encargo_LostFocus(QLineEdit* campo);
    orv::sales::DadosNotaVenda dados_confirmacao() const;
    void conta_gerada(int contas);
    QMap<QLabel*, orv::ui::MaskEdBox*> m_rotulos;
};
