#pragma once
// The cash-register closing `frmfechamento` ("Fechamento de Caixa"), shown
// modally by the menu item "Fechamento": the user's open cash register with
// its totals by payment kind and its balances, the print of the opening and
// of its sale movements, and the closing.
#include "platform/ui/form.h"

class QPushButton;

namespace orv::ui {
class FlatFrame;
class FlatTextBox;
class MaskEdBox;
}

namespace orv::finance {

enum class FormaCaixa;

class frmfechamento : public ui::Form {
    Q_OBJECT
public:
    frmfechamento();

    ui::FlatTextBox* txtabertura;
    ui::FlatTextBox* txtusuario;
    ui::MaskEdBox* txtdata;
    ui::FlatTextBox* txthora;
    ui::MaskEdBox* txtdatafechamento;
    ui::FlatTextBox* txthorafechamento;
    ui::FlatTextBox* txtdinheiro;
    ui::FlatTextBox* txtcheque;
    ui::FlatTextBox* txtCartao;
    ui::FlatTextBox* txtcartaoCREDITO;
    ui::FlatTextBox* txtduplicata;
    ui::FlatTextBox* txtoutro;
    ui::FlatTextBox* txtboleto;
    ui::FlatTextBox* txttotalvenda;
    ui::FlatTextBox* txtvalorinicial;
    ui::FlatTextBox* txtinclusao;
    ui::FlatTextBox* txtretirada;
    ui::FlatTextBox* txtvendas;
    ui::FlatTextBox* txtcaixa;
    ui::FlatTextBox* txttotalcaixa;
    QPushButton* asFlatCommand1;   // Sair
    QPushButton* asFlatCommand2;   // Confirmar
    QPushButton* asFlatCommand3;   // FECHAMENTO: the opening's report
    QPushButton* asImageCommand1;  // MOVIMENTO: its sale movements

    void Form_Load() override;
    void asFlatCommand1_Click();
    void asFlatCommand2_Click();
    void asFlatCommand3_Click();
    void asImageCommand1_Click();

private:
    // The constructor's steps.
    QWidget* monta_cabeca();
    void monta_botoes();
    void liga_botoes();
    // The "Vendas" box of a kind and its name (a switch over the kinds: a
    // kind without its box does not compile).
    ui::FlatTextBox*& caixa_venda(FormaCaixa f);
    static const char* nome_caixa_venda(FormaCaixa f);
    void imprime(const QString& tela, const QString& sql, const QVariantList& parametros);
};

} // namespace orv::finance
