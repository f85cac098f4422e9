#pragma once
// "Consultar Contas": the open receivables of one customer with their total,
// read-only and modal. The sales-order window opens it on the customer
// (Frm_ConsultaReceita::abre(companhia)).
#include <QString>
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QAction;
class QFrame;
class QLabel;
class QToolBar;

namespace orv::finance {

class Frm_ConsultaReceita : public ui::Form {
    Q_OBJECT
public:
    explicit Frm_ConsultaReceita(const QString& companhia);

    // Opens the open receivables of customer `companhia` (its business
    // code) modally; returns when the window closes.
    static int abre(const QString& companhia);
    // Loads the window on `companhia` without showing it (abre shows it);
    // nullptr when it unloaded itself while loading.
    static Frm_ConsultaReceita* carrega(const QString& companhia);
    // The customer the window was opened on.
    const QString& companhia() const { return m_companhia; }
    ~Frm_ConsultaReceita() override;

    // Toolbar buttons by index (the separator counts).
    enum Botao { BtSalvarLayout = 1, BtCarregarLayout = 2, BtLayoutPadrao = 3, BtSair = 5 };

    QToolBar* tlb;
    QFrame* FrameGrid;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;
    QFrame* asFlatFrame2;
    QLabel* txtreceita;
    ui::FlatButton* asFlatCommand2;

    void Form_Load() override;
    void tlb_ButtonClick(int indice);

private:
    core::clsTDBGrid* m_grade = nullptr;
    QString m_companhia;
};

} // namespace orv::finance
