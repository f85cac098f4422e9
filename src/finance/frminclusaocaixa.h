#pragma once
// Cash in `frminclusaocaixa` ("Inclusão de Caixa") and, built alike, cash
// out `Frmretiradacaixa` (frmretiradacaixa.h): an amount put into or taken
// out of the user's open cash register, shown modally by the menu items
// "Inlusão de Caixa" and "Retirada de Caixa". The observation box is offered
// but stored nowhere.
#include "finance/regras/fechamentos.h"
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QPushButton;

namespace orv::finance {

class FrmMovimentoCaixa : public ui::Form {
    Q_OBJECT
public:
    ui::FlatTextBox* txtValor;
    ui::FlatTextBox* TXTOBSERVACAO;   // objectName "TXTOBSERVAÇÃO"
    ui::FlatTextBox* txtusuario;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Qtdeddd;
    QPushButton* asFlatCommand1;      // confirms
    QPushButton* asFlatCommand2;      // leaves

    void Form_Load() override;
    void asFlatCommand1_Click();
    void asFlatCommand2_Click();

protected:
    // The window's name and caption, its movement, the word that opens the
    // success message ("Inclusão", "Retirada") and the confirm button's hint.
    FrmMovimentoCaixa(const QString& nome, const QString& legenda, MovimentoCaixa movimento, const QString& palavra,
                      const QString& dica);

private:
    MovimentoCaixa m_movimento;
    QString m_palavra;
};

class frminclusaocaixa : public FrmMovimentoCaixa {
    Q_OBJECT
public:
    frminclusaocaixa();
};

} // namespace orv::finance
