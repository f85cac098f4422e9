#pragma once
// frmfollowup: the open payables and receivables due up to a number of days
// ahead, each list with its total, and the balance between them; it also
// edits the two settings of fillow.TXT, written back when it closes.
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include "core/clstdbgrid.h"
#include "core/tdbgrid.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"

namespace orv::shell {

class frmfollowup : public ui::Form {
    Q_OBJECT
public:
    frmfollowup();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // Fills the three totals and colours the balance.
    void calc_totais();

    void asFlatCommand2_Click();
    void FlatToolButton1_Click();
    void FlatToolButton2_Click();
    void FlatToolButton3_Click();
    void FlatToolButton4_Click();

    db::RecordsetModel* Adodc;
    db::RecordsetModel* Adodc1;
    core::TDBGrid* TDBGrid1;
    core::TDBGrid* TDBGrid2;
    QToolButton* FlatToolButton1;
    QToolButton* FlatToolButton2;
    QToolButton* FlatToolButton3;
    QToolButton* FlatToolButton4;
    ui::FlatButton* asFlatCommand2;
    ui::FlatTextBox* txtdias;
    QCheckBox* Check4;
    QLabel* ldespesa;
    QLabel* lreceita;
    QLabel* lresultado;
    QLabel* Label7;

private:
    void prepara_grade(core::TDBGrid* grade, db::RecordsetModel* dados, core::clsTDBGrid* classe, int indice,
                       const QString& arquivo);
    core::clsTDBGrid* m_classe1 = nullptr;
    core::clsTDBGrid* m_classe2 = nullptr;
    double m_despesa = 0;
    double m_receita = 0;
};

} // namespace orv::shell
