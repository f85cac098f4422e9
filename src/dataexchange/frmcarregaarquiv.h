#pragma once
// The transfer export window `frmcarregaarquiv` ("Carregar  Arquivo de
// Transferência"): a date page that takes the start date, then a progress
// page whose confirm fills Transferencia.db of the program's folder with the
// movement lines from that date on, every product and every company. On
// success it closes without a message; on failure it shows "Erro na geração
// do arquivo" and stays open.
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QProgressBar;
class QFrame;

namespace orv::dataexchange {

class frmcarregaarquiv : public ui::Form {
    Q_OBJECT
public:
    frmcarregaarquiv();

    void Form_Load() override;
    void asImageCommand1_Click();   // next
    void asImageCommand2_Click();   // close
    void cmdVoltar_Click();         // back to the date page
    void cmdConfirmar_Click();      // the export

    QFrame* asFlatFrame2;           // the date page
    ui::MaskEdBox* MskVenci1;
    QLabel* Label41;
    ui::FlatButton* asImageCommand1;
    ui::FlatButton* asImageCommand2;
    QFrame* asFlatFrame1;           // the progress page
    QLabel* Label1;                 // the transfer database (destination)
    QLabel* Label4;                 // contas.db (origin)
    QLabel* Label6;                 // the section under way
    QProgressBar* ProgressBar1;
    ui::FlatButton* cmdConfirmar;
    ui::FlatButton* cmdVoltar;
};

// The sending store's code written into a line with no store: the company's
// CNPJ from the preferences, else its trade or company name, else "LOJA".
QString codigo_loja_transferencia();

} // namespace orv::dataexchange
