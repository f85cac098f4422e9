#pragma once
// frmimportar: the import of an older database of this system. The browse
// panel picks the Jet file; the import panel shows source and target and
// runs the import (one transaction on contas.db) with a frame, bar and
// marker per step.
#include <QList>
#include "platform/ui/controles.h"
#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QVBoxLayout;

namespace orv::ui {
class ListaUnidades;
class ListaPastas;
}

namespace orv::dataexchange {

struct Progresso;

class frmimportar : public ui::Form {
    Q_OBJECT
public:
    frmimportar();
    void asFlatCommand1_Click();   // Sair
    void asFlatCommand2_Click();   // Importar
    void asFlatCommand6_Click();   // Continuar: the run
    void asFlatCommand7_Click();   // Voltar
    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();

    QLabel* Label1;
    ui::FlatFrame* asFlatFrame11;
    ui::ListaUnidades* Drive1;
    ui::ListaPastas* Dir1;
    QListWidget* File1;
    QLabel* Label29;
    ui::FlatTextBox* Text1;
    ui::FlatButton* asFlatCommand1;
    ui::FlatButton* asFlatCommand2;

    ui::FlatFrame* asFlatFrame2;
    QLabel* Label23;
    QLabel* Label32;
    QLabel* Label24;
    ui::FlatButton* asFlatCommand6;
    ui::FlatButton* asFlatCommand7;

    // One frame with its bar and marker per step that shows them (index:
    // step - 1; nullptr for the steps without).
    QList<ui::FlatFrame*> quadros;
    QList<QProgressBar*> barras;
    QList<QLabel*> marcadores;

private:
    void monta_procura();
    void monta_importacao();
    void monta_passos(QVBoxLayout* lp);
    void mostra(const Progresso& p);
    void preenche_arquivos();
};

} // namespace orv::dataexchange
