#pragma once
// The backup window `copia` and the restore window `Restaura`.
#include <QLabel>
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/pastas.h"

namespace orv::shell {

// What the backup and restore windows share: the caption `Label1` over the
// drive and folder lists, and the buttons "Confirmar" and the way back,
// each with its hint in the main window's status bar.
class JanelaPastaCopia : public ui::Form {
    Q_OBJECT
public:
    virtual void cmdConfirmar_Click() = 0;
    void cmdVoltar_Click();
    void Drive1_Change();

    QLabel* Label1;
    ui::ListaUnidades* Drive1;
    ui::ListaPastas* Dir1;
    ui::FlatButton* cmdConfirmar;
    ui::FlatButton* cmdVoltar;
    ui::FlatFrame* asFlatFrame1;
    ui::FlatFrame* asFlatFrame2;

protected:
    JanelaPastaCopia(const QString& nome, const QString& texto, const QString& voltar, const QString& dica_confirmar,
                     const QString& dica_voltar);
};

// copia: the backup window. The user picks a drive and a folder (the list
// starts in the home folder; the data folder and every folder inside it
// are refused); on
// confirmation the databases and the report layouts are zipped into that
// folder, contas.db is compacted and the program ends.
class copia : public JanelaPastaCopia {
    Q_OBJECT
public:
    copia();
    void cmdConfirmar_Click() override;
};

// Restaura: the restore window. The user picks the folder that holds
// Backup.zip; on confirmation its databases are written into those of the
// working folder through the open connections, and the open windows' grids
// read their rows again.
class Restaura : public JanelaPastaCopia {
    Q_OBJECT
public:
    Restaura();
    void cmdConfirmar_Click() override;
};

// Every open window's data controls read their rows again (after a restore).
void atualiza_dados_abertos();
// The working folder: where the databases lie.
QString pasta_de_trabalho();

} // namespace orv::shell
