#pragma once
// fLabelTextSetup: the designer of the text printed on every label of one
// label-sheet definition: the label at its real size, the caller's fields as
// "{field}" tokens, the font, the templates, the start cell and the repeat
// count; "Tela" and "Imprimir" build the job and hand it to cReport.Show.
#include "labels/catalogo/janela_etiquetas.h"
#include "labels/regras/etiquetas.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTreeWidget;

namespace orv::labels {

class fLabelTextSetup : public JanelaEtiquetas {
    Q_OBJECT
public:
    fLabelTextSetup();

    // Inputs, set by the entry before the window is shown.
    rotulix::ConexaoPtr DBConnection;
    qint32 LabelID = 0;
    rotulix::RegistrosPtr rsInfo;
    QWidget* OwnerHwnd = nullptr;

    // The load; false when the window unloaded itself (it is never shown).
    bool Form_Load();

    QMenuBar* menu;
    QAction *mnuDeleteTemplate, *mnuLoadTemplate, *mnuSaveTemplate, *mnuEditFont;
    QLabel* lblFontInfo;
    QWidget *picMaster, *picLabel;
    QPlainTextEdit* txtLine;   // the one element of the text box array
    QScrollBar *vsbScroll, *hsbScroll;
    QTreeWidget* lvwFields;
    QLabel *lblRow, *lblCol, *lblNumLabels, *lblNumPages;
    QSpinBox *updRow, *updCol;
    QLineEdit* mebRepeatNumber;
    QPushButton *cmdPreview, *cmdPrint, *cmdCancel;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LoadLabelDefinition();
    void SizeLabelCanvas();
    void LayoutLabelText();
    void ShowFontInfo();
    void FillFieldList();
    QGroupBox* montaInformacoes(QWidget* corpo);
    void ligaSinais();
    void UpdateLabelCounts();
    void inserirCampo();
    void ordenarCampos(int coluna);
    void escolherFonte();
    void aplicarFonte();
    void modelos(int modo);
    void BuildLabelJob(bool preview);
    // The label text with its lines separated by CR LF, and back.
    QString textoEtiqueta() const;
    void definirTextoEtiqueta(const QString& texto);
    void saida(bool preview);

    std::unique_ptr<Catalogo> objLabels;
    rotulix::LabelPtr objLabelDef;
    rotulix::FontePtr objTextFont;
    qint32 lTopMargin = 100, lLeftMargin = 100;
    qint16 iCurrentLine = 0;
    double m_larguraTela = 0, m_alturaTela = 0;   // the canvas, twips
    OrdemLista m_ordemLista;
};

} // namespace orv::labels
