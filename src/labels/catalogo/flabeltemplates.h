#pragma once
// fLabelTemplates: save the label text under a typed name, open a saved
// template into the design, or delete templates (TemplateMode 3, 2, 1).
#include "labels/catalogo/janela_etiquetas.h"
#include "labels/regras/rotulix.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orv::labels {

class fLabelTemplates : public JanelaEtiquetas {
    Q_OBJECT
public:
    enum Modo { Deletar = 1, Abrir = 2, Salvar = 3 };
    fLabelTemplates();

    rotulix::ConexaoPtr DBConnection;
    qint32 TemplateMode = 0;
    QString TemplateText;
    rotulix::FontePtr TemplateFont;

    // The load; false when the mode is unknown (the window hides itself).
    bool Form_Load();

    QPushButton *cmdOK, *cmdCancel;
    QGroupBox *fraSave, *fraTemplates;
    QLineEdit* txtDescription;
    QTreeWidget* lvwTemplates;

protected:
    void cancelar() override;

private:
    void FillTemplateList();
    void cmdOK_Click();
    void ordenar(int coluna);
    OrdemLista m_ordemLista;
};

} // namespace orv::labels
