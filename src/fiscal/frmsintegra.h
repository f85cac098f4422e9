#pragma once
// The SINTEGRA report request: the operator chooses month, year and record
// kinds and types the establishment's data; "&Gerar" opens the printer's
// serial port, deletes SINTEGRA.TXT in the program's folder, asks the MFD
// printer to write the month's file there, opens it in the text viewer and
// closes the port. Nothing is read from or written to the database.
#include <array>

#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QCheckBox;

namespace orv::fiscal {

class frmSintegra : public ui::Form {
    Q_OBJECT
public:
    frmSintegra();
    void Form_Load() override;

    // MaskEdBox1(0) CEP, (1)/(2) telephone area code and number, (3)/(4) fax,
    // (5) month, (6) year.
    std::array<ui::MaskEdBox*, 7> MaskEdBox1{};
    // Check1(i): record kind worth 2 to the power i.
    std::array<QCheckBox*, 6> Check1{};
    // Text1(0) razão social, (1) address, (2) number, (3) complement,
    // (4) district, (5) city, (6) contact.
    std::array<ui::FlatTextBox*, 7> Text1{};
    ui::FlatButton* cmdGerarRelSintegra;
    ui::FlatButton* Sair;

    // The sum of the ticked record kinds' values (0 to 63).
    int mascara_relatorio() const;
    // The establishment's required fields, in order; on the first missing one
    // shows its message, puts the focus on it and answers false.
    bool valida_estabelecimento();
    void cmdGerarRelSintegra_Click();
    // The file's full path in the program's folder.
    static QString arquivo_sintegra();
};

} // namespace orv::fiscal
