#pragma once
// What the invoice windows (sale "f_nota", purchase "f_nota_compra") share:
// the field behaviour of their boxes, the installment panel's split into its
// six date and amount boxes, the date captions that open the calendar, the
// loading and clearing of their boxes, the receivables' or payables'
// question and the lock of a command while it runs.
#include <QDate>
#include <QMap>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include "platform/ui/form.h"
#include "finance/regras/contas.h"
#include "notas/regras/contas_nota.h"
#include "notas/regras/numero_nota.h"
#include "core/janela_fwd.h"

class QCheckBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orv::db {
class Connection;
}

namespace orv::ui {
class Form;
}

namespace orv::notas {

// Entering `campo` selects its text in the focus colours; leaving restores
// the colours and, for an amount box (`numerico`), refuses a text that is no
// number and formats it (core::campotext); Enter moves to the next box when
// `enter`.
void liga_campo_nota(ui::Form* janela, QWidget* campo, bool numerico, bool enter = true);
// The same for a masked date box, which also selects its whole mask text.
void liga_data_nota(ui::Form* janela, ui::MaskEdBox* campo);

// The installment panel's boxes.
struct CaixasParcelasNota {
    QLineEdit* prestacoes = nullptr;      // txtprestacao
    QLineEdit* periodo = nullptr;         // txtnperiodo
    QLineEdit* total = nullptr;           // ntxttotalnota
    ui::MaskEdBox* primeiro = nullptr;    // ndatavencimento
    QCheckBox* dia_fixo = nullptr;        // chqfixo
    std::array<ui::MaskEdBox*, 6> datas{};   // TXTDATAA..F
    std::array<QLineEdit*, 6> valores{};     // TXTVALORA..F
};
// Every slot back to "__/__/____" and "0,00".
void limpa_parcelas_nota(const CaixasParcelasNota& k);
// The split button: the total into the count of installments (0 counts as
// 1 and is written back), every period of days or on the fixed day, from the
// first due date. A count or period that is not a 16-bit whole number, a
// total that is not a number, more than six or fewer than one installment,
// or a first due date that is no date: its message, the slots unchanged.
void divide_parcelas_nota(const CaixasParcelasNota& k, const QString& titulo);

// The boxes both windows clear and load.
struct CaixasNota {
    QLineEdit *nota = nullptr, *pedido = nullptr, *companhia = nullptr, *tipofrete = nullptr;
    QLineEdit *frete = nullptr, *seguro = nullptr, *outras = nullptr, *quantidade = nullptr;
    QLineEdit *produtos = nullptr, *icms = nullptr, *ipi = nullptr, *base_calculo = nullptr;
    QLineEdit *peso_liquido = nullptr, *peso_bruto = nullptr, *especie = nullptr, *marca = nullptr;
    ui::FlatCombo *natureza = nullptr, *cfop = nullptr, *transportadora = nullptr;
    ui::MaskEdBox* data = nullptr;   // ntxtdada
    CaixasParcelasNota parcelas;     // its `total` is the invoice total box
};
// Every box back to its blank: texts empty, freight type "1", amounts
// "0,00", weights "0,000", slots blank, the invoice and first due dates
// today (`hoje`).
void limpa_nota(const CaixasNota& k, const QDate& hoje);
// The columns a loaded line shows (the last line read wins).
struct LinhaCaixasNota {
    QString natureza, cfop, companhia, transportadora, tipofrete;
    double frete = 0, seguro = 0, outras = 0;
};
void mostra_linha_nota(const CaixasNota& k, const LinhaCaixasNota& l);

// The window's load: busy pointer, today's date into the session, the
// lists (preenche_listas_nota) and then `carrega`; a failure is reported.
void carrega_janela_nota(const CaixasNota& k, const std::function<void()>& carrega);

// Keeps `w` disabled while a command runs and enables it again on every
// road out (with the pointer freed when `libera_cursor`).
class TravaNota {
public:
    TravaNota(QWidget* w, bool libera_cursor);
    ~TravaNota();
    TravaNota(const TravaNota&) = delete;
    TravaNota& operator=(const TravaNota&) = delete;

private:
    QWidget* m_w;
    bool m_cursor;
};

// Which accounts a window posts: the sale's receivables or the purchase's
// payables (their question and the message of missing posting defaults).
enum class TipoContasJanela { Receber, Pagar };
using ContasJanelaNota = std::optional<std::pair<ChavesContasNota, ContasNota>>;
// Asks whether to post (differently when the order already has accounts
// `existentes`: the question names them and what posting adds), then resolves the keys through `prepara` and
// takes the slots, order, invoice number and total of `k` with the session's
// user and date. nullopt when declined or a key is missing (its message
// shown). Throws what `prepara` throws.
ContasJanelaNota pergunta_contas_nota(TipoContasJanela tipo, const QList<finance::ContaPedido>& existentes,
                                      const CaixasNota& k, const std::function<PreparoContasNota()>& prepara);

// The window's lists: the carriers' codes and the parallel natures and
// CFOPs of the natures register. Throws db::Error.
void preenche_listas_nota(const db::Connection& c, ui::FlatCombo* transportadora, ui::FlatCombo* natureza,
                          ui::FlatCombo* cfop);

// Leaving the nature box: the CFOP box takes the nature's CFOP from the
// register (unchanged when the register has no such nature); leaving the
// CFOP box, the other way round. A failure is reported; answers false then.
bool natureza_para_cfop(const db::Connection& c, ui::FlatCombo* natureza, ui::FlatCombo* cfop);
bool cfop_para_natureza(const db::Connection& c, ui::FlatCombo* cfop, ui::FlatCombo* natureza);

// The window both invoice windows are: the controls they share, named as
// the system names them, and what they do alike. Each window builds its own
// layout, then calls liga_comum().
class JanelaNota : public ui::Form {
    Q_OBJECT
public:
    using ui::Form::Form;

    QLineEdit *ntxtpedido = nullptr, *ntxtnota = nullptr, *ntxtcompanhia = nullptr, *ntxttipofrete = nullptr;
    QLineEdit *txtplacaveiculo = nullptr, *txtufveiculo = nullptr, *ntxtfrete = nullptr, *ntxtseguro = nullptr;
    QLineEdit *ntxtoutradespesa = nullptr, *ntxtqtde = nullptr, *ntxtmarca = nullptr, *ntxtespecie = nullptr;
    QLineEdit *ntxtpesoliquido = nullptr, *ntxtpesobruto = nullptr, *ntxtproduto = nullptr, *txtservico = nullptr;
    QLineEdit *txtiss = nullptr, *ntxtbasecalculo = nullptr, *ntxticms = nullptr, *ntxtipi = nullptr;
    QLineEdit *ntxttotalnota = nullptr, *txt_iaic = nullptr, *txtprestacao = nullptr, *txtnperiodo = nullptr;
    ui::FlatCombo *ncmbnatureza = nullptr, *ncmbcfop = nullptr, *ncmbtransportadora = nullptr;
    ui::MaskEdBox *ntxtdada = nullptr, *MaskEdBox1 = nullptr, *ndatavencimento = nullptr;
    std::array<ui::MaskEdBox*, 6> TXTDATA{};   // TXTDATAA..TXTDATAF
    std::array<QLineEdit*, 6> TXTVALOR{};      // TXTVALORA..TXTVALORF
    QCheckBox* chqfixo = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr, *Label34 = nullptr, *Label37 = nullptr, *Label39 = nullptr;
    QLabel *Label51 = nullptr, *Label38 = nullptr, *Label44 = nullptr, *Label56 = nullptr;
    QFrame *asFlatFrame2 = nullptr, *asFlatFrame5 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option5 = nullptr;
    QRadioButton *opt0 = nullptr, *opt1 = nullptr, *opt2 = nullptr;
    QPushButton *Command1 = nullptr, *asImageCommand2 = nullptr, *asFlatCommand3 = nullptr;
    QPushButton *asFlatCommand4 = nullptr, *asFlatCommand5 = nullptr;

    virtual void Carrega_nota() = 0;
    // Recomputes the totals, then splits the installments. Answers false
    // (reported) on a failure.
    virtual bool calc_tot_nota() = 0;
    // The NF-e and print commands.
    virtual void asImageCommand2_Click() = 0;
    virtual void asFlatCommand4_Click() = 0;
    void asFlatCommand5_Click();
    // Shows or hides asFlatFrame5.
    void Command1_Click();
    void rotulo_data_Click(QLabel* rotulo);
    // Back: closes the window.
    void asFlatCommand3_Click();

protected:
    // Loads the document, then counts from there what a person types: a
    // window with something typed (a freight, the additional information,
    // an installment) asks before Escape, its close box or Alt+F4 close it.
    void Form_Load() override;
    bool trabalho_por_gravar() override;
    void liga_campo(QWidget* campo, bool numerico, bool enter = true);
    void liga_data(ui::MaskEdBox* campo);
    // A date caption: blue, a pointing hand, opening the calendar into `campo`.
    void liga_rotulo(QLabel* rotulo, ui::MaskEdBox* campo, const QString& cor);
    // The six installment slots in `pai`, blank: TXTDATAA..F under their
    // date captions Label37, Label39, Label51, Label38, Label44, Label56
    // ("Data A".., colour `cor`) and TXTVALORA..F under LblValorA..F
    // ("Valor A"..); `poe` lays slot i out (caption, date, amount caption,
    // amount).
    void cria_parcelas(QWidget* pai, const QString& cor,
                       const std::function<void(int, QLabel*, ui::MaskEdBox*, QLabel*, QLineEdit*)>& poe);
    // The wiring both windows share: the date boxes, the nature and CFOP
    // lookups, the plate's state in capitals, the charges (encargo_LostFocus)
    // and the panel, split, NF-e, print and back buttons.
    void liga_comum();
    CaixasParcelasNota caixas_parcelas() const;
    CaixasNota caixas_nota() const;
    void limpa_parcelas();
    void natureza_LostFocus();
    void cfop_LostFocus();
    // Runs a recomputation under the busy pointer, splitting the
    // installments after it; a failure is reported and answers false.
    bool recalcula_nota(const std::function<void()>& calculo);
    // Leaving freight, insurance or other costs: the totals again.
    virtual void encargo_LostFocus(QLineEdit* campo);
    // Reopening a document with an issued invoice: the installments stored
    // with it (notas::parcelas_nota_emitida) into the slots, with their
    // count; false, the slots untouched, when none is stored.
    // Throws db::Error.
    bool mostra_parcelas_emitidas(const DonoNota& dono);
    // Before the invoice of `dono` is issued or confirmed again: true when
    // the slots hold the installments stored with it, or none is stored, or
    // the person accepts the new ones (the question names the stored ones);
    // false, the stored ones put back into the slots, when declined. Throws
    // db::Error.
    bool aceita_parcelas(const DonoNota& dono, TipoContasJanela tipo);
    // Whether a nature that found its CFOP recomputes the totals (the sale).
    bool m_natureza_recalcula = false;
    QMap<QLabel*, ui::MaskEdBox*> m_rotulos;
};

} // namespace orv::notas
