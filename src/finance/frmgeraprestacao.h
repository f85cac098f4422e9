#pragma once
// The installment dialog "Gerar Contas": the one dialog that turns an amount
// into receivable or payable accounts, either one account at once
// ("Confirmar") or a series of installments split on the installments
// panel, reviewed in the user's work table and posted together.
//
// Hand-over: finance::mostra_prestacao with the fields to show (company,
// origin, amount, order, dates; for orders also CNPJ, document number,
// seller and rate; for counter sales the payment kind); the dialog fills
// them itself at its load (abre_prestacao.h).
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include "finance/abre_prestacao.h"
#include "platform/ui/form.h"
#include "ui_frmgeraprestacao.h"
#include "core/janela_fwd.h"

namespace orv::finance {
struct Comissao;
}

namespace orv::finance {

// The controls are the form's (frmgeraprestacao.ui), reached by their names.
class FrmGeraprestacao : public ui::Form, public Ui::FormGeraprestacao {
    Q_OBJECT
public:
    explicit FrmGeraprestacao(const AberturaPrestacao& abertura = {});
    // What it was opened on; counter-sale mode ends with a posting.
    const AberturaPrestacao& abertura() const { return m_abertura; }

    void Form_Load() override;
    void Form_Activate() override;

    // Data panel buttons.
    void asFlatCommand7_Click();   // "Confirmar": one account at once
    void asFlatCommand8_Click();   // "Prestações": checks, keys, opens the installments panel
    void asFlatCommand6_Click();   // "Sair": closes the dialog
    // Installments panel buttons.
    void asFlatCommand5_Click();   // "Gerar Prestações": the split into the work table
    void asFlatCommand9_Click();   // "Confirmar": posts every row of the work table
    void asFlatCommand4_Click();   // "Sair": back to the data panel (closes in counter-sale mode)
    void asFlatCommand1_Click();   // "Salvar" layout
    void asFlatCommand2_Click();   // "Padrão" layout
    void asFlatCommand3_Click();   // "Carregar" layout

    // Field behaviour.
    void cmb_cnpj_gera_prestacao_LostFocus();   // CNPJ to company code
    void cmbcompanhia_LostFocus();              // company code to CNPJ or CPF
    void cmbvendedor_LostFocus();               // seller to commission rate
    void CmbCategoria_LostFocus();              // the category's subcategories
    void Option1_Click();                       // "Receber": seller panel shown
    void Option2_Click();                       // "Pagar": seller panel hidden
    void LblNome_Click();                       // date picker into MskVencimento
    void Label17_Click();                       // ... MskRecebimento
    void Label6_Click();                        // ... MskEmissao
    void Label7_Click();                        // ... ndatavencimento

    // Procedures kept by name.
    void limpar();
    // The fields the caller's request names, after the load's defaults.
    void preenche_pedido(const CamposPrestacao& c);
    void CARREGAR_CONTAS();
    QString verificar_contas();

    // The grid's rows (the user's work table).
    db::RecordsetModel* Adodc;

    // Dialog state (keys 0 while not resolved).
    qint64 codigo_caixa = 0, codigo_companhia = 0, codigo_origem = 0, codigo_categoria = 0, codigo_documento = 0;
    QString contas_verificadas;
    // The card column's list of the grid, rebuilt by "Prestações" (an empty
    // entry first), and the fixed list of the document column.
    QStringList lista_cartoes;
    static const QStringList& lista_documentos();

signals:
    // A counter sale's posting wrote accounts.
    void contas_geradas(bool geradas);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta_tela();
    void liga_campo(QWidget* campo, bool numerico = false);
    void liga_data(ui::MaskEdBox* campo);
    void dica(QWidget* botao, const QString& texto);
    void data_do_calendario(ui::MaskEdBox* campo);
    bool pagar() const;
    bool modo_balcao() const;
    bool confere_campos();
    bool resolve_chaves();
    void aviso(const QString& texto, QWidget* foco);
    void erro(const std::exception& e, const QString& origem);
    void atualiza_grade();
    // The seller's commission of the fields, when the seller panel shows and
    // a seller is chosen: a rate that is not a number gives rate 0 and base
    // `base_sem_taxa`; a base that is not a number (with a numeric rate) is
    // refused with a message (answer false).
    bool le_comissao(double base_sem_taxa, std::optional<Comissao>& comissao);

    core::clsTDBGrid* m_grade = nullptr;
    bool m_balcao_aberto = false;   // counter-sale mode opened the installments panel in this load
    bool m_lancando = false;        // a posting runs: a second click does nothing
    AberturaPrestacao m_abertura;
};

} // namespace orv::finance
