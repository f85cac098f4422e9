#pragma once
// The NF-e management window: lists the sale-invoice work table
// SUPERVISOR_NOTA in an editable grid (cells of existing rows only, each
// change written back at once) and frames it with the electronic-invoice
// desk's controls. Only the list, the filter and export panels, the filter
// fields and their "Filtrar", the two confirmation questions and "Sair" act;
// the other buttons have no action yet.
#include <array>

#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTabBar;
namespace Ui {
class FormNfeOrvaltado;
}

namespace orv::db {
class RecordsetModel;
}
namespace orv::core {
class TDBGrid;
}
namespace orv::ui {
class FlatButton;
class FlatFrame;
class FlatTextBox;
class MaskEdBox;
}

namespace orv::fiscal {

class frm_nfe_orvaltado : public ui::Form {
    Q_OBJECT
public:
    frm_nfe_orvaltado();
    void Form_Load() override;

    ui::FlatFrame* asFlatFrame1;          // "Menu"
    ui::FlatButton* cmdSair;
    QTabBar* asFlatTabStrip1;
    ui::FlatFrame* FrameGrid;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;
    ui::FlatButton* cmdFiltrar;           // lower row: shows the filter panel
    ui::FlatButton* cmdCancelarNfe;
    ui::FlatButton* cmdEnviarEmail;
    ui::FlatButton* cmdExportar;
    ui::FlatFrame* asFlatFrame4;          // details strip
    ui::FlatFrame* asFlatFrame7;          // settings panel (never shown)

    // Filter panel.
    ui::FlatFrame* asFlatFrame2;
    QLabel* lblEmissao;
    QLabel* lblAte;
    ui::MaskEdBox* MaskEdBox1;
    ui::MaskEdBox* MaskEdBox2;
    QComboBox* cmb_tipo_nfe_f;
    QComboBox* cmb_situacao_f;
    ui::FlatTextBox* txt_serie_f;
    ui::FlatTextBox* txt_numero1_f;
    ui::FlatTextBox* txt_numero2_f;
    ui::FlatTextBox* txt_cnpj_cpf_f;
    QComboBox* cmb_estado_dest_f;
    ui::FlatTextBox* txt_chave_f;
    ui::FlatButton* cmdFiltrarPainel;     // applies the filter fields to the list
    ui::FlatButton* cmdLimpar;
    ui::FlatButton* cmdVoltar;

    // Export panel.
    ui::FlatFrame* asFlatFrame5;
    QRadioButton* optTxt;                 // "Arquivo TXT"
    QRadioButton* optXml;                 // "Arquivo XML"
    ui::FlatTextBox* txtArquivo;
    ui::FlatButton* cmdLocalizar;
    ui::FlatButton* cmdFecharExportacao;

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

private:
    void adota(const Ui::FormNfeOrvaltado& u);
};

} // namespace orv::fiscal
