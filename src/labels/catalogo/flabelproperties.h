#pragma once
// fLabelProperties: create a label-sheet definition or look at and edit one,
// in millimetres or inches; a system definition is shown read-only.
#include "labels/catalogo/janela_etiquetas.h"
#include "labels/regras/etiquetas.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv::labels {

class fLabelProperties : public JanelaEtiquetas {
    Q_OBJECT
public:
    fLabelProperties();

    // Inputs, set by the entry before the window is shown.
    rotulix::ConexaoPtr DBConnection;
    QPointer<QObject> ParentObject;
    qint32 LabelID = 0;

    void Form_Load();

    QLabel* Image1;
    QComboBox* cboProductCategory;
    QPushButton* cmdNovoFabricante;
    QGroupBox* fraUnidade;
    QRadioButton *optMilimetro, *optPolegada;
    QLabel* lblProductNumber;
    QLineEdit *txtProductNumber, *txtTopMargin, *txtSideMargin, *txtVerticalPitch, *txtHorizontalPitch;
    QLineEdit *txtHeight, *txtWidth, *txtNumberAcross, *txtNumberDown;
    QComboBox* txtPageSize;
    QPushButton *cmdOK, *cmdCancel;
    QGroupBox* fraNovoFabricante;
    QLineEdit* txtNovoFabricante;
    QPushButton *cmdConfirma, *cmdCancela;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LoadLabel();
    void FillProductCategories();
    void FillLabelFields();
    void LockLabelFields();
    void milimetro();
    void polegada();
    void converter(double fator, bool dividir);
    void cmdOK_Click();
    void fechaNovoFabricante();

    std::unique_ptr<Catalogo> objLabels;
    rotulix::LabelPtr objLabelDef;
    bool blnLoading = false;
    int alturaSemPainel = 0;   // the window's height before the new maker's panel opened
};

} // namespace orv::labels
