#pragma once
// copia: the backup window. The user picks a drive and a folder; on
// confirmation the databases and the report layouts are zipped into that
// folder, contas.db is compacted and the program ends.
#include <QLabel>
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/pastas.h"

namespace orv::shell {

class copia : public ui::Form {
    Q_OBJECT
public:
    copia();
    void cmdConfirmar_Click();
    void cmdVoltar_Click();
    void Drive1_Change();

    QLabel* Label1;
    ui::ListaUnidades* Drive1;
    ui::ListaPastas* Dir1;
    ui::FlatButton* cmdConfirmar;
    ui::FlatButton* cmdVoltar;
    ui::FlatFrame* asFlatFrame1;
    ui::FlatFrame* asFlatFrame2;
};

// Restaura: the restore window. The user picks the folder that holds
// Backup.zip; on confirmation its databases are written into those of the
// working folder through the open connections, and the open windows' grids
// read their rows again.
class Restaura : public ui::Form {
    Q_OBJECT
public:
    Restaura();
    void cmdConfirmar_Click();
    void cmdVoltar_Click();
    void Drive1_Change();

    QLabel* Label1;
    ui::ListaUnidades* Drive1;
    ui::ListaPastas* Dir1;
    ui::FlatButton* cmdConfirmar;
    ui::FlatButton* cmdVoltar;
    ui::FlatFrame* asFlatFrame1;
    ui::FlatFrame* asFlatFrame2;
};

// Closes every database connection of the process.
void fecha_conexoes();
// Every open window's data controls read their rows again (after a restore).
void atualiza_dados_abertos();
// The working folder: where the databases lie.
QString pasta_de_trabalho();

} // namespace orv::shell
