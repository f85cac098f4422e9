#pragma once
// fLabelList ("Lista de Etiquetas"): choose a manufacturer and one of its
// labels; go on to the text design ("OK", "Somente Texto") or keep the
// catalogue ("Detalhes...", "Nova Etiqueta...", "Deletar").
#include "labels/catalogo/janela_etiquetas.h"
#include "labels/regras/etiquetas.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QLabel;
class QGroupBox;

namespace orv::labels {

class fLabelList : public JanelaEtiquetas {
    Q_OBJECT
public:
    fLabelList();

    // Inputs, set by the entry before the window is shown.
    rotulix::ConexaoPtr DBConnection;
    rotulix::RegistrosPtr rsInfo;
    QWidget* OwnerHwnd = nullptr;

    // The load handler (runs when the window is shown).
    void Form_Load();
    // Runs the load again; a failure is reported by the load itself.
    Q_INVOKABLE void RefreshLabelList();

    QComboBox* cboProductCategory;
    QListWidget* lstLabels;
    QGroupBox* Frame1;
    QLabel *lblType, *lblHeight, *lblWidth, *lblNumDown, *lblNumAcross, *lblPageSize;
    QPushButton *cmdOK, *cmdCancel, *cmdDetails, *cmdNewLabel, *cmdDelete, *cmdSomenteTexto;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar();
    void FillProductCategories();
    void FillLabelList();
    void ShowLabelInfo();
    void abrirTexto();
    qint32 etiquetaEscolhida(bool* escolhida) const;
    void cmdOK_Click();
    void cmdSomenteTexto_Click();
    void cmdDetails_Click();
    void cmdNewLabel_Click();
    void cmdDelete_Click();

    std::unique_ptr<Catalogo> objLabels;
    bool m_enchendo = false;
};

} // namespace orv::labels
