#pragma once
// The sale-invoice window "f_nota": opened modally by the sales-order
// window on one order (f_nota::abre(pedido)), it loads
// the order's invoice data, recomputes the totals and installments as the
// user fills the transport, volume and installment fields, and confirms the
// invoice into the order lines with its receivables.
#include <QList>
#include <QMap>
#include <array>
#include <optional>
#include "platform/ui/form.h"
#include "notas/janela_nota.h"
#include "notas/regras/calculo_nota.h"
#include "sales/regras/nota_venda.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace orv::ui {
class FlatCombo;
class FlatMemo;
class MaskEdBox;
}

namespace orv::sales {

struct EntradaDadosNota;

class f_nota : public orv::notas::JanelaNota {
    Q_OBJECT
public:
    explicit f_nota(const QString& pedido);

    // Opens the invoice of order `pedido` modally; returns when it closes.
    static int abre(const QString& pedido);
    // Loads the invoice of order `pedido` without showing it (abre shows
    // it); nullptr when it unloaded itself while loading.
    static f_nota* carrega(const QString& pedido);
    // The order the window was opened on.
    const QString& pedido() const { return m_pedido; }

    // Controls of this window only (the shared ones are JanelaNota's).
    QLineEdit* taliquota;
    orv::ui::FlatMemo* txt_iaif;
    QLabel *Label62, *Label63, *Label65;
    QPushButton* cmdConfirmar;
    QRadioButton* Option4;   // issue: normal (Option5: contingency)

    // The invoice computation values the confirmation and the invoice data read.
    orv::notas::ValoresNota valores;
    qint64 n_produtos = 0;

    void Carrega_nota() override;
    void LIMPAR_NOTA();
    // Recomputes every total from the order lines and the charges, then
    // splits the installments. Answers false (reported) on a failure.
    bool calc_tot_nota() override;
    void cmdConfirmar_Click();
    // Prints the invoice: receivables, work table, counter, order and register in one transaction.
    void asFlatCommand4_Click() override;

    // The NF-e panel (asFlatFrame2: the purpose Option1..3, the issue
    // Option4/Option5, the origin opt0..2 and the NF-e button; disabled while
    // the command runs) and the back button.
    // Builds the invoice data, checks them and writes the NF-e text file in
    // one transaction; the next invoice number only when the file is there.
    void asImageCommand2_Click() override;
    // Asks and checks before any write; answers the rows to post (nullopt:
    // nothing to post, the reason already shown).
    orv::notas::ContasJanelaNota prepara_contas_v(const QString& cliente, const QString& origem,
                                                  const QString& vendedor, double comissao);
    // Posts the receivables of the slots in a transaction of their own.
    void gerarcontas_v(const QString& cliente, const QString& origem, const QString& vendedor, double comissao);

protected:
    void encargo_LostFocus(QLineEdit* campo) override;

private:
    void monta_tela();
    void monta_campos(QVBoxLayout* raiz);
    void monta_adicionais(QVBoxLayout* raiz);
    void monta_prestacoes(QVBoxLayout* raiz);
    void monta_rodape(QVBoxLayout* raiz);
    void liga_tela();
    void monta_nfe();
    // The invoice builder's input from the boxes, the NF-e panel's options
    // and the kept values: the print and the NF-e fill it alike.
    orv::sales::EntradaDadosNota dados_nota() const;
    void mostra_valores(const orv::notas::ValoresNota& v);
    orv::sales::DadosNotaVenda dados_confirmacao() const;
    // The order the invoice is asked for, as the number rules name it.
    orv::notas::DonoNota dono_nota() const;
    void conta_gerada(int contas);
    QString m_pedido;
};

} // namespace orv::sales
