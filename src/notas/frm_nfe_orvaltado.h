#pragma once
// The NF-e management window: lists the sale-invoice work table
// SUPERVISOR_NOTA in an editable grid (cells of existing rows only, each
// change written back at once) and frames it with the electronic-invoice
// desk's controls. Only the list, the filter and export panels, the filter
// fields and their "Filtrar", the two confirmation questions and "Sair" act;
// the other buttons have no action yet.
#include <array>

#include "platform/ui/form.h"
#include "ui_frm_nfe_orvaltado.h"
#include "core/janela_fwd.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTabBar;

namespace orv::fiscal {

class frm_nfe_orvaltado : public ui::Form, public Ui::FormNfeOrvaltado {
    Q_OBJECT
public:
    frm_nfe_orvaltado();
    void Form_Load() override;

    // The form's controls (Ui::FormNfeOrvaltado): the menu frame asFlatFrame1
    // with cmdSair, the tab strip asFlatTabStrip1, the list FrameGrid with
    // TDBGrid1 and its lower rows (cmdFiltrar shows the filter panel,
    // cmdCancelarNfe, cmdEnviarEmail, cmdExportar), the details strip
    // asFlatFrame4, the settings panel asFlatFrame7 (never shown), the
    // filter panel asFlatFrame2 (lblEmissao/MaskEdBox1, lblAte/MaskEdBox2,
    // cmb_tipo_nfe_f, cmb_situacao_f, txt_serie_f, txt_numero1_f,
    // txt_numero2_f, txt_cnpj_cpf_f, cmb_estado_dest_f, txt_chave_f;
    // cmdFiltrarPainel applies them, cmdLimpar, cmdVoltar) and the export
    // panel asFlatFrame5 (optTxt "Arquivo TXT", optXml "Arquivo XML",
    // txtArquivo, cmdLocalizar, cmdFecharExportacao).
    db::RecordsetModel* Adodc;

    int opacidade = 230;

    void Filtrar_Click();
    void Limpar_Click();
    void Localizar_Click();
    // The filter panel's "Filtrar": the list shows the rows of the work table
    // that every filled field admits; a date that is no date stops it with
    // a message and leaves the list as it was.
    void FiltrarPainel_Click();
    // The one-line file of the export panel's chosen path.
    static QString arquivo_exportacao();

};

} // namespace orv::fiscal
