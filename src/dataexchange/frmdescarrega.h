#pragma once
// The transfer import window `frmdescarrega` ("Descarregar Arquivo de
// Transferência"): its confirm compacts Transferencia.db of the program's
// folder and writes its movement lines, products and companies into
// contas.db. On success it closes without a message; on failure it shows
// "Erro na geração do arquivo" and stays open.
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QProgressBar;

namespace orv::dataexchange {

class frmdescarrega : public ui::Form {
    Q_OBJECT
public:
    frmdescarrega();

    void Form_Load() override;
    void cmdConfirmar_Click();      // the import
    void cmdVoltar_Click();         // close

    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label1;                 // contas.db (destination)
    QLabel* Label3;
    QLabel* Label4;                 // the transfer database (origin)
    QLabel* Label6;                 // the section under way
    QProgressBar* ProgressBar1;
    ui::FlatButton* cmdConfirmar;
    ui::FlatButton* cmdVoltar;
};

} // namespace orv::dataexchange
