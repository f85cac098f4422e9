#pragma once
// What both window probes share: the small shop they open windows in, how
// a window is opened as the program opens it, and the pictures.
#include <QString>
#include <QStringList>

class QWidget;
namespace orv::shell { struct ComandoMenu; class MDIForm1; }
namespace orv::ui { class Form; }

namespace orv::test {

struct Achados;

// A small shop in the test's data folder: the receivable defaults the
// counter sale asks for, the user's cash register open, a customer, a
// supplier and a product, an order and a purchase order, which the two
// invoice windows open on (carrega_janela).
void semeia_loja();

// The demo company (what `orvalta-initdata --demo` lays down) in the
// test's data folder `pasta`, the user's cash register open for today; the
// invoice windows open on the first sales order (customer MERCADO) and the
// first purchase order.
void semeia_demo(const QString& pasta);

// The main window as the headless probes open windows in it: Qt's texts in
// Portuguese, the small shop seeded, shown at 1280 x 800 with nothing else
// open (what it opened at start, the side menu and the agenda, unloaded)
// and no message left.
shell::MDIForm1* principal_da_sonda();

// Loads window `nome` as its opener does: the invoice windows on the order
// and purchase the seeding chose, the open receivables of a customer on none,
// any other through the registry.
ui::Form* carrega_janela(const QString& nome);
// The windows that open only on their argument (not in the registry), which
// carrega_janela opens.
QStringList janelas_com_argumento();

// The menu command that opens `nome`, if any.
const shell::ComandoMenu* comando_de(const QString& nome);

// Lets the events of a show, a click or a resize run.
void assenta();

// Saves a picture of `w` as <nome>.png in the folder ORVALTA_CAPTURAS names
// (nothing when it is not set).
void fotografa(QWidget* w, const QString& nome);

// Drops from `a` the texts window `janela` gives itself that read like Qt's
// English ones (the report designer's field pick dialogs name their button
// "Cancel").
void tira_textos_proprios(const QString& janela, Achados& a);

} // namespace orv::test
