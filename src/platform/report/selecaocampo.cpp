/*
 * Lets the user pick one field from one of two data sets through modal list dialogs. The dialogs
 * return nothing themselves: escolheCampo puts the data sets into one shared state object, the
 * dialogs write the chosen set and row there, and escolheCampo turns these into a field name. A
 * resposta of -1 means that nothing was chosen.
 */
#include "platform/report/selecaocampo.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/construcao.h"

namespace orv::report {

ORV_REGISTER_FORM(FrmFile);
ORV_REGISTER_FORM(FrmField);

SelecaoCampo& selecaoCampo() {
    static SelecaoCampo s;
    return s;
}

// Returns the text up to its first NUL character, or the whole text if it has none.
QString corta_nulo(const QString& texto) {
    const int i = texto.indexOf(QChar(0));
    return i < 0 ? texto : texto.left(i);
}

std::optional<QString> escolheCampo(const DataSet& customer, const DataSet& sales, bool soCustomer) {
    SelecaoCampo& s = selecaoCampo();
    // Only the addresses are stored, so both data sets must live until the dialogs are done.
    s.conjuntos[0] = &customer;
    s.conjuntos[1] = &sales;
    // Set before any dialog opens, so closing a window without Ok counts as no choice.
    s.resposta = -1;
    if (soCustomer) {
        s.conjuntoAtual = 0;
        ui::Forms::show(QStringLiteral("FrmField"), true);
    } else {
        ui::Forms::show(QStringLiteral("FrmFile"), true);
    }
    ui::Forms::unload(QStringLiteral("FrmField"));
    ui::Forms::unload(QStringLiteral("FrmFile"));
    const DataSet* ds = s.conjuntos[s.conjuntoAtual];
    // Row 2 of set 1 gives sales.fields[2].fullName. An empty list also ends here with -1, since
    // it has no current row.
    if (s.resposta < 0 || !ds || s.resposta >= ds->fields.size()) return std::nullopt;
    return ds->fields[s.resposta].fullName;
}

// ---------------------------------------------------------------- the dialogs

DialogoSelecao::DialogoSelecao(const QString& nome, const QString& legenda) : ui::Form(nome) {
    setCaption(legenda);
    List1 = ui::cria<QListWidget>(this, "List1");
    cmdOk = ui::cria<QPushButton>(this, "cmdOk", QStringLiteral("Ok"));
    cmdOk->setDefault(true);
    cmdCancel = ui::cria<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(List1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdOk);
    b->addWidget(cmdCancel);
    lay->addLayout(b);
    resize(300, 360);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &DialogoSelecao::cmdCancel_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { cmdOk_Click(); });
}

void DialogoSelecao::cmdCancel_Click() {
    selecaoCampo().resposta = -1;
    Unload();
}

// ---------------------------------------------------------------- FrmFile

FrmFile::FrmFile() : DialogoSelecao(QStringLiteral("FrmFile"), QStringLiteral("Seleção da  Base")) {}

// The row number becomes the index into conjuntos, so this order must match the one escolheCampo
// stores: customer 0, sales 1.
void FrmFile::Form_Load() {
    List1->clear();
    List1->addItem(QStringLiteral("CUSTOMER"));
    List1->addItem(QStringLiteral("SALES"));
    List1->setCurrentRow(0);
}

void FrmFile::cmdOk_Click() {
    SelecaoCampo& s = selecaoCampo();
    // No current row is -1, which is taken as CUSTOMER.
    s.conjuntoAtual = std::max(0, List1->currentRow());
    s.resposta = -1;   // closing FrmField without a choice is a Cancel
    ui::Forms::show(QStringLiteral("FrmField"), true);
    ui::Forms::unload(QStringLiteral("FrmField"));
    // A field chosen closes this dialog; Cancel there leaves it open.
    if (s.resposta >= 0) Unload();
}

// ---------------------------------------------------------------- FrmField

FrmField::FrmField() : DialogoSelecao(QStringLiteral("FrmField"), QStringLiteral("Seleção do campo")) {}

// Lists the short names in the order of ds->fields, unsorted, because the row is later used as the
// index into that list.
void FrmField::Form_Load() {
    List1->clear();
    const SelecaoCampo& s = selecaoCampo();
    if (const DataSet* ds = s.conjuntos[std::clamp(s.conjuntoAtual, 0, 1)])
        for (const FieldDef& f : ds->fields) List1->addItem(f.name);
    List1->setCurrentRow(0);
}

void FrmField::cmdOk_Click() {
    selecaoCampo().resposta = List1->currentRow();
    Unload();
}

} // namespace orv::report
