#pragma once
// fLabelTextSetup: the designer of the text printed on every label of one
// label-sheet definition.
#include "labels/catalogo/janela_etiquetas.h"
#include "labels/rotulix.h"

namespace orv::labels {

class fLabelTextSetup : public JanelaEtiquetas {
    Q_OBJECT
public:
    fLabelTextSetup();

    rotulix::ConexaoPtr DBConnection;
    qint32 LabelID = 0;
    rotulix::RegistrosPtr rsInfo;
    QWidget* OwnerHwnd = nullptr;

    // The load; false when the window unloaded itself (never shown).
    bool Form_Load();
};

} // namespace orv::labels
