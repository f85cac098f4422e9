#pragma once
// The carrier register `Frm_Cad_transp` ("Cadastro de Transportadoras"):
// name, CNPJ, state registration, CPF, three regions, address (with the
// postal-code lookup), contact, telephones, site and e-mail. The name is
// the carrier's business key: a new carrier of a name already registered is
// refused. Five captions of the contact block dial the telephones, write to
// the e-mail address and open the site.
#include "registers/frm_cadastro_base.h"
#include "registers/regras/transp.h"
#include "core/janela_fwd.h"

class QLabel;
class QLineEdit;

namespace orv::registers {

class Frm_Cad_transp : public FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_transp();

    ui::FlatTextBox* txttransportadora;
    ui::MaskEdBox* tctcnpj;
    ui::FlatTextBox* txtie;
    ui::FlatTextBox *txt_regiao1, *txt_regiao2, *txt_regiao3;
    QLineEdit* TxtCEP;
    ui::FlatButton* asFlatCommand1;   // the postal-code lookup
    ui::FlatTextBox* TxtEndereco;
    ui::FlatCombo *CmbBairro, *CmbCidade, *CmbEstado;
    ui::FlatTextBox *TxtContato, *TxtCargo;
    ui::FlatTextBox *TxtDDD, *TxtFone1, *TxtFone2, *TxtFAX, *txt_cpf;
    ui::FlatTextBox *txtsite, *TxtEmail;
    QLabel *Label13, *Label14, *Label44, *Label16, *Label26;

    // The carrier typed in the fields.
    Transportadora transportadora() const;

    void asFlatCommand1_Click();
    void TxtCEP_LostFocus();
    void Label13_Click();   // dial area code + Fone 1
    void Label14_Click();   // dial area code + Fone 2
    void Label44_Click();   // dial area code + Fax
    void Label16_Click();   // write to the e-mail address
    void Label26_Click();   // open the site

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;
    void carrega_listas() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void guarda_mostrados() override { m_mostrada = transportadora(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    // The fields in the order of colunas_transportadora().
    QList<QWidget*> campos_na_ordem() const;
    Transportadora m_mostrada;
};

// The address a stored web site opens: the text with "http://" put before
// it when it names no scheme; empty (nothing is opened) when it names a
// scheme other than http or https, or is blank.
QString endereco_site(const QString& site);
// The "mailto:" address of an e-mail address, percent-encoded; empty for a
// blank address.
QString endereco_email(const QString& email);

} // namespace orv::registers
