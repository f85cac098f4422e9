#pragma once
// The seller register `Frm_Cad_Vendedor` ("Vendedor"): code, name, identity
// numbers, sales target, commission rate, observation, address (with the
// postal-code lookup), contacts and two bank accounts. While the data frame
// is open the toolbar and the list are disabled: "Confirmar" saves the
// seller and returns to the list, read again from its first row; "Voltar"
// abandons the typing. A new seller whose code another seller has (letter
// case and surrounding blanks ignored) is refused.
#include <QList>
#include "core/janela_fwd.h"
#include "registers/frm_cadastro_base.h"
#include "registers/regras/vendedor.h"

class QGridLayout;
class QLineEdit;

namespace orv::registers {

class Frm_Cad_Vendedor : public FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_Vendedor();

    QLineEdit *TXTVENDEDOR, *TXTNOME, *txt_cpf, *txt_rg, *txtmeta, *TXTCOMISSAO;
    ui::FlatMemo* TXTOBSERVACAO;
    ui::FlatFrame* enderecoprincipal;
    QLineEdit* TxtCEP;
    ui::FlatButton* asFlatCommand1;   // the postal-code lookup
    ui::FlatTextBox *TxtEndereco, *txt_numero, *txt_complemento_principal;
    ui::FlatCombo *CmbBairro, *CmbCidade, *CmbEstado;
    ui::FlatTextBox* TxtDDD;
    QLineEdit *TxtFone1, *TxtFone2, *txt_celular;
    ui::FlatTextBox *TxtFAX, *TxtEmail, *txt_profile, *txtskype1, *TxtContato, *TxtCargo;
    QLineEdit *txt_nome_titular, *txt_banco, *txt_conta, *txt_agencia, *txt_dig;
    QLineEdit *txt_nome_titular2, *txt_banco2, *txt_conta2, *txt_agencia2, *txt_dig2;
    ui::FlatButton* asImageCommand9;   // "Confirmar"
    ui::FlatButton* asImageCommand8;   // "Voltar"

    // The seller typed in the fields (a target or commission that is no
    // number becomes "0" in its field and 0 in the seller).
    Vendedor vendedor();

    void alterar() override;
    // The seller save; "Confirmar" cannot be clicked again while it runs.
    void gravar() override;
    void asFlatCommand1_Click();
    void asImageCommand9_Click();
    void asImageCommand8_Click();
    void TxtCEP_LostFocus();
    void TxtEndereco_LostFocus();
    // The fields follow the list's current row while browsing.
    void TDBGrid1_RowColChange();

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;
    void carrega_listas() override;
    void aplica_estado(EstadoTela e) override;
    void guarda_mostrados() override { m_mostrado = vendedor(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    // A text field and the column it edits.
    struct CampoTexto {
        QWidget* campo;
        QString coluna;
    };
    QList<CampoTexto> m_textos;   // every text column but code, name and observation
    // The constructor's steps, in the order the fields take the focus.
    void monta_vendedor(QGridLayout* geral);
    void monta_endereco(QGridLayout* geral);
    void monta_banco(QGridLayout* geral);
    void monta_botoes(QGridLayout* geral);
    void define_colunas();   // m_textos
    void liga_teclas();
    void pergunta_localizar();
    Vendedor m_mostrado;
};

} // namespace orv::registers
