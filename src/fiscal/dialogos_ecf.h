#pragma once
// The fiscal-printer readings and settings dialogs. Each sends one printer
// command with its fields exactly as typed and runs the return check with
// its title. The readings (by date, by Z reduction, MFD) take their variant
// and caption from what they open on (DialogoEcf::leitura) and close only
// after a code 1; the rate
// and payment-form dialogs stay open for further entries; the line-spacing
// and needle-impact dialogs close after one command.
#include "fiscal/dialogo_ecf.h"
#include "core/janela_fwd.h"

class QLabel;
class QRadioButton;

namespace orv::fiscal {

class frmLeituraMemoriaData : public DialogoEcf {
    Q_OBJECT
public:
    frmLeituraMemoriaData();
    void Form_Load() override;
    ui::FlatTextBox* txtDataInicial;
    ui::FlatTextBox* txtDataFinal;

protected:
    void cmdOK_Click() override;
};

class frmLeituraMemoriaReducao : public DialogoEcf {
    Q_OBJECT
public:
    frmLeituraMemoriaReducao();
    void Form_Load() override;
    ui::FlatTextBox* txtReducaoInicial;
    ui::FlatTextBox* txtReducaoFinal;

protected:
    void cmdOK_Click() override;
};

// Tag "DATA", "DATA SERIAL", "REDUCAO" or "REDUCAO SERIAL" (taken from
// what it opened on when shown): the date variants ask dates in fields of 10
// characters, the others reduction numbers in fields of 4.
class frmLeituraMemoriaFiscalMFD : public DialogoEcf {
    Q_OBJECT
public:
    frmLeituraMemoriaFiscalMFD();
    void Form_Activate() override;
    QLabel* Label1;
    QLabel* Label2;
    ui::FlatTextBox* Text1_0;   // Text1(0)
    ui::FlatTextBox* Text1_1;   // Text1(1)
    QRadioButton* Option1_0;    // "Simplificada"
    QRadioButton* Option1_1;    // "Completa"

protected:
    void cmdOK_Click() override;
};

class frmAliquota : public DialogoEcf {
    Q_OBJECT
public:
    frmAliquota();
    ui::FlatTextBox* txtAliquota;
    QRadioButton* Option1;   // "ICMS"
    QRadioButton* Option2;   // "ISS"

protected:
    void cmdOK_Click() override;
};

class frmProgramaFormaPagamentoMFD : public DialogoEcf {
    Q_OBJECT
public:
    frmProgramaFormaPagamentoMFD();
    ui::FlatTextBox* Text1;
    QRadioButton* Option1_0;   // "Permite operação TEF"
    QRadioButton* Option1_1;   // "Não permite operação TEF"

protected:
    void cmdOK_Click() override;
};

// tipo 1: lines between coupons; tipo 2: spacing between lines.
class frmEspacoLinhaCupom : public DialogoEcf {
    Q_OBJECT
public:
    frmEspacoLinhaCupom();
    void Form_Load() override;
    QLabel* lblTexto;
    ui::FlatTextBox* txtNumero;

protected:
    void cmdOK_Click() override;
};

class frmImpactoAgulhas : public DialogoEcf {
    Q_OBJECT
public:
    frmImpactoAgulhas();
    QRadioButton* optFraco;
    QRadioButton* optMedio;
    QRadioButton* optForte;

protected:
    void cmdOK_Click() override;
};

} // namespace orv::fiscal
