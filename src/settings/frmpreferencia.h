#pragma once
// The preferences window: the company's settings row `preferencia` in three
// groups (posting defaults on the main panel, saved by "Sair"; numbering,
// modes and switches on the general panel; company and NF-e data on the data
// panel), the colour theme on the colour panel, and the wallpaper pictures.
//
// Only SUPERVISOR and administrators open it: it sets the document counters,
// the fiscal-printer switch and the NF-e monitor program.
//
// Laid out in frmpreferencia_tela.cpp; the colour panel and the pictures are
// handled in frmpreferencia_aparencia.cpp, the rest in frmpreferencia.cpp.
#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include "core/configuracao.h"
#include "platform/ui/form.h"
#include "settings/regras/preferencias.h"
#include "core/janela_fwd.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace orv::settings {
// A whole number typed in the Brazilian form (texto::parseNumeroBr), or nullopt
// for a text that is not a number or has decimals.
std::optional<qint64> inteiro_br(const QString& texto);

class FRMpreferencia : public orv::ui::Form {
    Q_OBJECT
public:
    FRMpreferencia();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // Buttons.
    void asFlatCommand2_Click();   // "Sair": posting defaults, colour theme, close
    void asFlatCommand9_Click();   // "Inf. Gerais": switch files into the general panel
    void asFlatCommand8_Click();   // "Salvar - Voltar" of the general panel
    void asImageCommand4_Click();  // "Dados"
    void asImageCommand3_Click();  // "Salvar - Voltar" of the data panel
    void asFlatCommand13_Click();  // "P": IBGE codes of the city
    void asFlatCommand10_Click();  // "ICMS": the ICMS-rate register
    void asFlatCommand5_Click();   // "Cores de tela"
    void asFlatCommand7_Click();   // "Cor Padrão"
    void asImageCommand5_Click();  // "Voltar - Salvar" of the colour panel
    void asFlatCommand1_Click();   // "Imagem Tela Principal."
    void asFlatCommand11_Click();  // "Remover Img. Tela Pirnc."
    void asImageCommand1_Click();  // "Imagem Telas"
    void asImageCommand2_Click();  // "Remover Imagem Telas"
    void cmdmonitor_Click();       // "..." beside the NF-e monitor path
    void cmdpastanfe_Click();      // "..." beside the NF-e folder

    // Colour swatches: a click on swatch line n (1..14, the lines of
    // COLOR.TXT) or on its caption.
    void swatch_Click(int linha);
    void Label16_Click() { swatch_Click(1); }
    void Label17_Click() { swatch_Click(5); }
    void colore_grade_exemplo();
    void colore_campos_exemplo();

    // Field rules on leaving a field.
    void txtabertura_LostFocus();
    void txtnproduto_LostFocus();
    void txtnumeronota_LostFocus();
    void txt_pis_LostFocus();
    void txt_cofins_LostFocus();
    void txtcategoriaR_LostFocus();
    void txtcategoriaP_LostFocus();
    void txtcidade_LostFocus();
    void txt_estado_LostFocus();
    void recarrega_subcategorias(QComboBox* categoria, QComboBox* subcategoria);
    void campo_LostFocus(QWidget* campo);

    // The colour number a swatch holds.
    qint64 cor_swatch(int linha) const;
    QLabel* swatch(int linha) const { return m_swatches[linha - 1]; }

    // Panels.
    QFrame* asFlatFrame4 = nullptr;   // main panel
    QGroupBox* asFlatFrame11 = nullptr;   // "Receber"
    QGroupBox* asFlatFrame10 = nullptr;   // "Pagar"
    QFrame* asFlatFrame2 = nullptr;   // button bar
    QFrame* asFlatFrame3 = nullptr;   // general panel
    QFrame* asFlatFrame1 = nullptr;   // colour panel "Propriedades"
    QFrame* asFlatFrame15 = nullptr;  // data panel

    // Posting defaults.
    QComboBox *txtcaixaR, *txtcategoriaR, *txtsubcategoriaR, *txtorigemR, *txtdocumentoR;
    QComboBox *txtcaixaP, *txtcategoriaP, *txtsubcategoriaP, *txtorigemP, *txtdocumentoP;

    // Button bar.
    QPushButton *asFlatCommand2, *asFlatCommand9, *asFlatCommand5, *asFlatCommand10, *asImageCommand4;

    // General panel.
    QComboBox* cmb_crt_emitente;
    QLineEdit *txtnproduto, *txtnumeronota, *txtvenda, *txtcompra, *txtorcamento, *txtabertura, *txtbalcao,
        *txt_ocorrencia, *txtrodape, *TXTCOMM, *txtdias;
    QRadioButton *Option3, *Option4;
    QCheckBox *ckbematech, *ckdesconto, *ckconta, *Check1, *Check3, *Check4;
    QPushButton* asFlatCommand8;

    // Data panel.
    QLineEdit *txt_razao, *txt_fantasia, *txt_cnpj, *txt_inscricao_estadual, *txt_endereco, *txt_numero,
        *txt_complemento, *txt_bairro, *txtcidade, *txt_estado, *txt_cep, *txt_fone, *txt_codigo_ibge,
        *txt_numero_ibge, *txt_ambiente, *txt_pis, *txt_cofins, *ccredito, *txt_cnfem;
    QPushButton *asFlatCommand13, *asImageCommand3, *cmdmonitor;
    // This installation's NF-e settings (config_nfe), saved with the panel:
    // the folder of the NF-e files (empty: the data folder's "NFe_gerada")
    // and the extra recipient of the invoices' e-mail line.
    QLineEdit *txtpastanfe, *txtemailnfe;
    QPushButton* cmdpastanfe;

    // Colour panel.
    orv::ui::FlatTextBox *txt_exemplo, *txt_naoselecionado;
    orv::ui::FlatCombo* txt_exemplo2;
    orv::core::TDBGrid* TDBGrid1;
    QPushButton *asFlatCommand7, *asImageCommand5, *asFlatCommand1, *asFlatCommand11, *asImageCommand1,
        *asImageCommand2;

    // State of one opening.
    QString papel_alterado;
    QString cores_alteradas;
    // The counters as read from the row (at load and after a save): a save
    // writes a counter only while the stored value still equals this.
    orv::settings::ValoresContadores contadores_lidos{};
    // The row as read at load and each group as shown then: a group's save
    // writes only what the user changed in it.
    orv::settings::LeituraPreferencias leitura;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta_tela();
    // The groups as the fields hold them (no checks, a number that is no
    // number as 0): what was shown, and what the saves write.
    void padroes_dos_campos(orv::settings::PadroesLancamento& receber, orv::settings::PadroesLancamento& pagar) const;
    orv::settings::Gerais gerais_dos_campos() const;
    orv::settings::DadosEmpresa empresa_dos_campos() const;
    // The field of a column of `preferencia` (nullptr when none shows it).
    QWidget* campo_da_coluna(const QString& coluna) const;
    QFrame* monta_padroes();
    QFrame* monta_botoes();
    void monta_geral();
    void monta_dados();
    void monta_cores();
    void liga_eventos();
    void preenche_listas();
    void mostra_linha();
    // Shows a panel in the window's place; fecha_panel goes back to the main page.
    void mostra_panel(QFrame* panel);
    void fecha_panel();
    void define_cor_swatch(int linha, qint64 cor);
    void escolhe_cor(qint64 semente, int linha);
    void escolhe_figura(const char* arquivo);
    void remove_figura(const char* arquivo);
    bool relata_erro(const std::exception& e, const QString& origem);
    QLineEdit* contador_campo(orv::settings::Contador c) const;

    std::array<QLabel*, orv::core::kNumCores> m_swatches{};
    std::array<QLabel*, orv::core::kNumCores> m_legendas{};
    orv::db::RecordsetModel* m_exemplo = nullptr;   // the colour panel's example grid
    static QString consulta_exemplo() { return QStringLiteral("Select EXEMPLO.* from EXEMPLO  ORDER BY ID_EXEMPLO "); }
    orv::core::clsTDBGrid* m_classe_grade = nullptr;
    QStackedLayout* m_paginas = nullptr;
    QWidget* m_principal = nullptr;   // the posting defaults and the button bar
};

} // namespace orv::settings
