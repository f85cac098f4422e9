#pragma once
// Choosing a data field for a layout: the dialogs `FrmFile` (the data set)
// and `FrmField` (the field), which share the data-set table of the engine
// and one pick answer: the index of the chosen entry, or -1 after Cancel.
#include <QString>
#include <optional>

#include "platform/report/datafiles.h"
#include "platform/ui/form.h"

class QListWidget;
class QPushButton;

namespace orv::report {

struct SelecaoCampo {
    const DataSet* conjuntos[2] = {nullptr, nullptr};   // 0 "CUSTOMER", 1 "SALES"
    int conjuntoAtual = 0;
    int resposta = 0;
};
SelecaoCampo& selecaoCampo();

// The field choice of the designer. With `soCustomer` false the user picks
// the data set first (FrmFile); with it true the fields of "CUSTOMER" are
// offered at once (FrmField). Answers the full name (CUSTOMER->Campo), or
// nullopt when the user cancelled.
std::optional<QString> escolheCampo(const DataSet& customer, const DataSet& sales, bool soCustomer);

// The part of a text before its first NUL character.
QString corta_nulo(const QString& texto);

// What both pick dialogs share: the list `List1`, "Ok" (also a double click
// on an entry) and "Cancel", which answers -1 and closes the dialog.
class DialogoSelecao : public ui::Form {
    Q_OBJECT
public:
    QListWidget* List1;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    virtual void cmdOk_Click() = 0;
    void cmdCancel_Click();

protected:
    DialogoSelecao(const QString& nome, const QString& legenda);
};

class FrmFile : public DialogoSelecao {
    Q_OBJECT
public:
    FrmFile();
    void Form_Load() override;
    void cmdOk_Click() override;
};

class FrmField : public DialogoSelecao {
    Q_OBJECT
public:
    FrmField();
    void Form_Load() override;
    void cmdOk_Click() override;
};

} // namespace orv::report
