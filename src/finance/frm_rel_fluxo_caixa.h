#pragma once
// The cash reports' windows: the cash flow `Frm_Rel_Fluxo_Caixa` ("Fluxo de
// Caixas") here, and the income/expense report (frm_rel_receitas_despesas.h)
// on the same frame: a toolbar "Relatório" / "Sair", the period boxes with
// their calendar links, and the cash-account box. Each report writes its
// report data files itself and hands the report manager its screen key
// followed by "D" with flag_impressao "Nao".
#include <QDate>
#include <functional>
#include <optional>
#include <utility>
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QToolBar;
class QVBoxLayout;

namespace orv::finance {

class FrmRelatorioCaixa : public ui::Form {
    Q_OBJECT
public:
    QToolBar* tlb;                  // 1 "Relatório", 2 separator, 3 "Sair"
    QLabel* LblNome;                // "Período:", opens the calendar for csdate1
    ui::FlatFrame* asFlatFrame1;
    ui::MaskEdBox* csdate1;
    QLabel* Label1;                 // "à", opens the calendar for csdate2
    ui::FlatFrame* asFlatFrame2;
    ui::MaskEdBox* csdate2;
    QLabel* Label3;                 // "Caixa:"
    ui::FlatCombo* CMBCAIXA;

    // A click on the toolbar button at `indice` (the separator counts).
    virtual void tlb_ButtonClick(int indice);
    void LblNome_Click();
    void Label1_Click();

protected:
    explicit FrmRelatorioCaixa(const QString& nome);
    // The report run of "Relatório".
    virtual void relatorio() = 0;
    // Whether both period boxes hold a date; otherwise "Período deve ser
    // informado!" and the focus in the first box.
    bool confere_periodo();
    // The period's dates, each box checked (a date typed but not yet
    // checked when the toolbar was pressed from its box); nullopt after
    // "Data inválida!".
    std::optional<std::pair<QDate, QDate>> periodo() const;
    // Input fields: focus colours, Enter moves on (a date box checks its
    // own date when left).
    void liga_campo_relatorio(QWidget* campo);
    // The load's common steps: colours, the place (twips from the left, at
    // the top) and the client size (twips, below the toolbar).
    void posiciona(int esquerda, int largura, int altura);
    // Hands the written report over: flag_impressao "Nao", the window's name
    // followed by "D", the query with its parameters; shows Imprimir.
    void entrega_relatorio(const QString& sql, const QVariantList& parametros);
    // Under the busy cursor, `abre` gives the query to hand over and opens
    // the rows the report data files are written from, with the report's
    // period ("dd/mm/yyyy", or empty). A failure is reported; success hands
    // the report over.
    void gera_e_entrega(const std::function<db::Recordset(QString& sql, QVariantList& parametros)>& abre,
                        const QString& periodo_inicial = QString(), const QString& periodo_final = QString());
    // The window's layout, top to bottom, for the controls a report adds.
    QVBoxLayout* corpo() const { return m_corpo; }

private:
    QVBoxLayout* m_corpo;
};

class Frm_Rel_Fluxo_Caixa : public FrmRelatorioCaixa {
    Q_OBJECT
public:
    Frm_Rel_Fluxo_Caixa();
    void Form_Load() override;

protected:
    // Checks the period and the account, then builds the report data
    // (prepara_extrato) and hands the report over.
    void relatorio() override;

private:
    void prepara_extrato();
};

} // namespace orv::finance
