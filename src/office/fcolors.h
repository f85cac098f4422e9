#pragma once
// The agenda's colour windows: fColors, "Opções de Cores", edits a copy of
// the seven colour groups and applies it to the month window; fChooseColor,
// "Selecionar Cor", picks one colour from a palette (ChooseColor).
#include <QImage>
#include <QList>
#include <array>
#include "office/regras/agenda_dados.h"
#include "platform/ui/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orv::office {

// Runs the colour picker as a modal dialog and answers the colour picked
// with "&Ok", or `inicial` when it is left any other way.
int32_t ChooseColor(int32_t inicial);

class fColors : public ui::Form {
    Q_OBJECT
public:
    fColors();

    QList<QGroupBox*> Frame;
    QList<QCheckBox*> chkOnDef;
    QList<QLabel*> Label1;
    QList<QLabel*> Label2;
    QList<QPushButton*> cmdFont;
    QList<QPushButton*> cmdBackground;
    QCheckBox* chkUseSpecial;
    QPushButton* cmdOk;        // &Confirmar
    QPushButton* cmdCancel;    // &Cancelar
    QPushButton* cmdApply;     // &Aplicar

    // The working copy of the seven groups.
    std::array<GrupoCor, 7> copia{};

    void Form_Load() override;
    void EnableFrame(int k, bool habilitado);
    void SetBackToReal();
    void SetRealToBack();
    void SetFont(int k, int32_t cor);
    void SetBackground(int k, int32_t cor);
    void chkUseSpecial_Click();
    void chkOnDef_Click(int k);
    void cmdFont_Click(int k);
    void cmdBackground_Click(int k);
    void cmdApply_Click();
    void cmdOk_Click();
};

class fChooseColor : public ui::Form {
    Q_OBJECT
public:
    fChooseColor();

    QLabel* paleta;
    QLabel* lblSample;
    QPushButton* cmdOk;        // &Ok
    QPushButton* cmdCancel;    // &Voltar

    int32_t inicial = 0;
    int32_t escolhida = 0;
    bool ok = false;

    void Start(int32_t cor);
    // A press on the palette at pixel (x, y).
    void escolhe_ponto(int x, int y);

    // The palette picture: 175 x 204 pixels.
    static const QImage& imagem_paleta();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace orv::office
