/*
 * Drives the payables window on top of JanelaContas, which supplies the list, the filter frame and
 * the shared editing steps. A row goes from the list into the data frame through carrega_dados and
 * comes back through dados_da_tela as a DadosPagar, which confirma passes to the payable rules
 * according to m_modo. The visible bar (tlb, Tlb2 or Tlb3) tells the window menu whether the user
 * is browsing, editing or filtering, so the bars and the menu must be switched together.
 * m_mostrado keeps what the form showed when a row was taken up, so that a save can be set against
 * it.
 */
#include "finance/frm_contas_pagar.h"
#include "finance/frmgeraprestacao.h"
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/medidas_tela.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/campos_contas.h"
#include "finance/abre_prestacao.h"
#include "finance/regras/filtro_contas.h"
#include "finance/regras/pagar.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/db/textcompare.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/frmorc2.h"
#include "registers/regras/companhias.h"
#include "core/impressao.h"

namespace orv::finance {

namespace contas_pagar_janela {

using namespace campos_contas;

// Given to the base as the window's name and used again as the source whenever an error is
// reported from here.
const QString kNomeContasPagar = QStringLiteral("Frm_Contas_Pagar");
const QString kArquivoLayoutPagar = QStringLiteral("contas.grx");

// The designed columns of the list; the other fields of the query (keys)
// are hidden.
const QList<ColunaLista> kColunasPagar = {
    {"Vencimento", "Vencimento", ""},   {"Pagamento", "Pagamento", ""},
    {"Codigo", "Companhia", ""},        {"Valor", "Valor", "Currency"},
    {"Documento", "Documento", ""},     {"ndoc", "NDOC", ""},
    {"Emissao", "Emissão", ""},         {"CAIXA", "Caixa", ""},
    {"Descricao", "Status", ""},        {"Categoria", "Categoria", ""},
    {"SubCat", "Sub-Categoria", ""},    {"cheque", "Cheque", ""},
    {"OBS_CONTA", "OBS", ""},           {"Cartao", "Cartão", ""},
    {"Lote", "Lote", ""},               {"Base_Comissao", "Base Comissao", "Standard"},
    {"ORI", "Origem", ""},              {"Extenso", "Extenso", ""},
    {"Pedido", "Pedido", ""},           {"Selecionado", "Selecionado", ""},
    {"RAZAO_COMP", "Razão", ""},
};
// Hidden but still needed in the query: Cod_Status decides whether a row may be altered, id_pagar
// brings the list back to its row after a save, and Num_Cheque fills the cheque box.
const QList<const char*> kOcultasPagar = {"id_pagar",   "Num_Cheque",     "Cod_Status", "Cod_Caixa",     "Cod_Comp",
                                          "Cod_Origem", "VALOR_ORIGINAL", "Cod_Categ",  "Cod_Documento"};

// The whole number typed in a count box, rounded to the nearest (a half to
// the even neighbour), and the digits before any comma.
int inteiro_par(const QString& t) { return int(std::nearbyint(numero(t))); }
// Used for the "greater than zero" checks of the series, while inteiro_par gives the count really
// used. "0,6" yields 0 here and is refused, though it would round to 1; "3,7" passes as 3 and then
// counts as 4. Empty or non-numeric text yields 0, so it is refused too.
int digitos_antes_da_virgula(const QString& t) { return t.section(QLatin1Char(','), 0, 0).trimmed().toInt(); }

} // namespace contas_pagar_janela

using namespace contas_pagar_janela;


// The build order matters: the menu, bars and list exist before setupUi so that they come first in
// the Tab order, and the filter widgets exist before conclui_montagem receives them.
Frm_Contas_Pagar::Frm_Contas_Pagar() : JanelaContas(kNomeContasPagar, TipoConta::Pagar) {
    setMdiChild(true);
    setCaption(QStringLiteral("Contas à Pagar"));
    monta_menu();
    // The toolbars and the list first, so that Tab goes through them before
    // the panels of the form; they stand above the panels.
    auto* topo = new QVBoxLayout;
    topo->setContentsMargins(0, 0, 0, 0);
    monta_barras(topo, QStringLiteral("Pagar"));
    monta_lista(topo);
    setupUi(this);
    // The data frame the shared list code fills and locks is the form's.
    usa_inclusao(Ui::FormContasPagar::FrameInclusao);
    raiz->setMenuBar(Menu);
    // Index 0 puts the bars and the list above the panels the form has laid out; the stretch of 1
    // lets this block take the spare height ahead of items that have no stretch.
    raiz->insertLayout(0, topo, 1);

    // ------------------------------------------------------------ chooser, batch payment, marks
    for (QFrame* f : {asFlatFrame1, asFlatFrame2, asFlatFrame5, asFlatFrame4}) f->hide();
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
    comportamento_data(this, MaskEdBox1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Without mouse tracking a widget gets move events only while a button is held down, and
    // without the filter eventFilter would not see them; both are needed for the status texts.
    for (QPushButton* b : {asFlatCommand1, asFlatCommand2, Command1, Command2}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }

    // ------------------------------------------------------------ data frame
    m_dados = {MskVencimento, MskRecebimento, MskEmissao, cmb_cnpj_cp, CmbCompanhia, CmbOrigem, CmbCaixa, CmbCARTAO,
               CmbCategoria, CmbSubCategoria, CmbDocumento, txtValor, TxtNumCheque, txtNDoc, TxtPedido, TxtStatus,
               TxtObs, ChkCheque, Label37};
    Frame_Lote->hide();
    Label37->hide();
    CmbCARTAO->hide();
    // The company's code shows whole (the box may be disabled, where it
    // cannot scroll); its picker button takes only its "+".
    core::largura_para(CmbCompanhia, core::Campo::Companhia);
    // Room for one wide letter plus 16 pixels, but at least 28: a "W" of 10 pixels gives 26 and so
    // 28, one of 14 gives 30.
    asFlatCommand3->setFixedWidth(qMax(28, asFlatCommand3->fontMetrics().horizontalAdvance(QStringLiteral("W")) + 16));

    liga_dados(true);
    comportamento_data(this, MskVencimento_L);
    // The series' counts take digits, one comma and a leading minus only.
    for (QLineEdit* l : {TxtPrestacoes, TxtPeriodo}) {
        comportamento(this, l, false, true);
        // The key arrives by reference so that the filter can change it; the handler therefore has
        // to run inside the signal, before the box goes on with the key.
        connect(ui::Eventos::de(l), &ui::Eventos::KeyPress, this, [l](int& k) { core::filtra_tecla_decimal(l, k); },
                Qt::DirectConnection);
    }
    // clicked, unlike toggled, is not emitted by setChecked, so clearing the tick in code does not
    // run ChkLote_Click. That is why limpa_dados hides Frame_Lote itself.
    connect(ChkLote, &QCheckBox::clicked, this, [this] { ChkLote_Click(); });
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { asFlatCommand3_Click(); });

    // ------------------------------------------------------------ filter frame
    monta_filtro({{"Label9", "Label41", "Label42", "Label43", "Label44", "Label45"}, "Pagamento", {"Option3", "Option4", "Option5"}},
                 {&Label9, &Label41, &Label42, &Label43, &Label44, &Label45}, {&Option3, &Option4, &Option5});
    // The filter labels passed here are the pointers whose addresses monta_filtro was given just
    // above, so this call has to stay after it.
    conclui_montagem(raiz, {{LblNome, MskVencimento}, {Label40, MskRecebimento}, {Label2, MskEmissao},
                            {Label9, MskVenci1}, {Label41, MskVenci2}, {Label42, MskEmi1}, {Label43, MskEmi2},
                            {Label44, MskRecebi1}, {Label45, MskRecebi2}});
}

// Defined here because the header only forward-declares DadosPagar, and the unique_ptr member
// needs the complete type to destroy it.
Frm_Contas_Pagar::~Frm_Contas_Pagar() = default;

// The window menu, with its keys.
void Frm_Contas_Pagar::monta_menu() {
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    QMenu* menu = Menu->addMenu(QStringLiteral("Menu"));
    // Each entry is tied to a member function by pointer; the key is set on the action itself, so
    // the menu entry and its shortcut run the same handler.
    auto acao = [this, menu](const char* nome, const QString& texto, Qt::Key tecla, void (Frm_Contas_Pagar::*f)()) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(tecla));
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        return a;
    };
    mnincluir = acao("mnincluir", QStringLiteral("Incluir"), Qt::Key_F2, &Frm_Contas_Pagar::mnincluir_Click);
    mnalterar = acao("mnalterar", QStringLiteral("Alterar"), Qt::Key_F3, &Frm_Contas_Pagar::mnalterar_Click);
    Filtar = acao("Filtar", QStringLiteral("Filtar"), Qt::Key_F5, &Frm_Contas_Pagar::Filtar_Click);
    mnlote = acao("mnlote", QStringLiteral("Lote"), Qt::Key_F7, &Frm_Contas_Pagar::mnlote_Click);
    mnconfirmar = acao("mnconfirmar", QStringLiteral("Confirmar"), Qt::Key_F6, &Frm_Contas_Pagar::mnconfirmar_Click);
    mnimprimir = acao("mnimprimir", QStringLiteral("Imprimir"), Qt::Key_F11, &Frm_Contas_Pagar::mnimprimir_Click);
    menu->addSeparator()->setObjectName(QStringLiteral("mnseparar"));
    mnsair = acao("mnsair", QStringLiteral("Sair"), Qt::Key_F9, &Frm_Contas_Pagar::mnsair_Click);
    // The window starts in browsing state; menu_edicao shows this entry when an edit or the filter
    // begins.
    mnconfirmar->setVisible(false);
}

ORV_REGISTER_FORM(Frm_Contas_Pagar);

// ---------------------------------------------------------------- helpers

bool Frm_Contas_Pagar::eventFilter(QObject* o, QEvent* e) {
    // The payment panels' buttons say what they do; the rest: JanelaContas.
    if (e->type() == QEvent::MouseMove) {
        if (o == asFlatCommand1) core::mostra_painel_status(QStringLiteral("Confirmar o Pagamento da Conta."));
        else if (o == asFlatCommand2) core::mostra_painel_status(QStringLiteral("Sair."));
        else if (o == Command1) core::mostra_painel_status(QStringLiteral("Confirmar."));
        else if (o == Command2) core::mostra_painel_status(QStringLiteral("Voltar."));
    }
    // The status texts do not consume the move: it still goes on to the base, as do the other
    // events.
    return JanelaContas::eventFilter(o, e);
}

// Switches the menu between browsing and editing, the open filter counting as editing. Qt does not
// trigger the shortcut of an invisible action, so F2, F3 and F5 are dead while something is being
// edited, and F6 is dead while browsing.
void Frm_Contas_Pagar::menu_edicao(bool editando) {
    mnconfirmar->setVisible(editando);
    for (QAction* a : {mnincluir, mnalterar, Filtar}) a->setVisible(!editando);
}

// ---------------------------------------------------------------- load

void Frm_Contas_Pagar::Form_Load() {
    asFlatFrame5->hide();
    abre_lista({QString(), QStringLiteral("PAGO"), QStringLiteral("A PAGAR"), QStringLiteral("CANCELADO"),
                QStringLiteral("TRANSFERENCIA")});
    ui::defineCorFundo(Text1, ui::corVb(0x8000000F));
    ChkLote->hide();
    conclui_lista(kColunasPagar, kOcultasPagar, kArquivoLayoutPagar);
}

// ---------------------------------------------------------------- row display

void Frm_Contas_Pagar::TDBGrid1_RowColChange() {
    // When the base shows no row, as during an edit, the buttons and the document lookup must stay
    // as they are.
    if (!mostra_linha()) return;
    ChkLote->hide();
    // Button 1 is the save button of the editing bar; mnincluir_Click shows it again for a new
    // entry.
    botao(Tlb2, 1)->setVisible(false);
    // Filling the box from code causes no focus change, so the step that normally follows leaving
    // it is run by hand.
    CmbDocumento_LostFocus();
}

// Copies the current row into the data frame. Most boxes are skipped when the field is null or
// empty and keep what they held, so the frame has to be cleared beforehand or values of the
// previous row would show through.
void Frm_Contas_Pagar::carrega_dados() {
    auto texto = [this](const char* nome) { return campo_atual(QString::fromLatin1(nome)).toString(); };
    // A field takes the row's value only when it is neither null nor empty.
    auto se_tem = [this](QWidget* w, const char* nome) { poe_se_tem(w, nome); };
    auto data = [this](ui::MaskEdBox* m, const char* nome) {
        const QString v = texto_data(campo_atual(QString::fromLatin1(nome)));
        if (!v.isEmpty()) m->setText(v);
    };
    data(MskVencimento, "Vencimento");
    data(MskRecebimento, "Pagamento");
    data(MskEmissao, "Emissao");
    se_tem(CmbCaixa, "CAIXA");
    se_tem(CmbCARTAO, "Cartao");
    if (!campo_atual(QStringLiteral("Valor")).isNull()) txtValor->setText(texto("Valor"));
    se_tem(CmbCompanhia, "Codigo");
    se_tem(CmbCategoria, "Categoria");
    se_tem(CmbSubCategoria, "SubCat");
    // Set for each row, unlike the text boxes, so a tick left by the previous row cannot survive.
    ChkCheque->setChecked(db::sim(campo_atual(QStringLiteral("cheque"))));
    se_tem(TxtNumCheque, "Num_Cheque");
    se_tem(CmbOrigem, "ORI");
    se_tem(CmbDocumento, "Documento");
    se_tem(txtNDoc, "ndoc");
    se_tem(TxtPedido, "Pedido");
    se_tem(TxtStatus, "Descricao");
    se_tem(TxtObs, "OBS_CONTA");
    // A paid row has its settlement fields locked. The card box belongs to this window and is
    // locked separately; limpa_dados enables it again.
    if (texto("Descricao") == QLatin1String("PAGO")) {
        habilita_baixaveis(false);
        CmbCARTAO->setEnabled(false);
    }
    txtValor->setText(com_milhar(campo_atual(QStringLiteral("Valor"))));
}

// Brings the frame back to an empty open payable. The series counts go to "0", which grava_lote
// refuses, so a series cannot be written before the user has typed them.
void Frm_Contas_Pagar::limpa_dados() {
    limpa_comuns(QStringLiteral("A PAGAR"));
    CmbCARTAO->setText(QString());
    ChkLote->setChecked(false);
    Frame_Lote->hide();
    MskVencimento_L->setText(QString());
    TxtPrestacoes->setText(QStringLiteral("0"));
    TxtPeriodo->setText(QStringLiteral("0"));
    ChkDias->setChecked(true);
    // Also lifts the lock that the "Pagar" button puts on the list and the toolbar while the
    // payment-kind chooser is up.
    for (QWidget* w : std::initializer_list<QWidget*>{CmbCARTAO, FrameGrid}) w->setEnabled(true);
    tlb->setEnabled(true);
}

void Frm_Contas_Pagar::ChkLote_Click() {
    Frame_Lote->setVisible(ChkLote->isChecked());
    if (!ChkLote->isChecked()) return;
    // The due date already typed is proposed as the first one of the series and may be changed
    // there.
    MskVencimento_L->setText(MskVencimento->text());
    MskVencimento_L->setFocus();
}

// ---------------------------------------------------------------- list toolbar

void Frm_Contas_Pagar::entra_edicao(const QString& modo) {
    // Altering and paying deal with one existing row, so the series option is withdrawn; a new
    // entry does not pass through here and shows it itself.
    ChkLote->hide();
    JanelaContas::entra_edicao(modo);
    menu_edicao(true);
}

// Common path of the toolbar and the menu for altering. The empty list is tested first, so the
// look at the database for a cancelled payable happens only when there is a row.
void Frm_Contas_Pagar::inicia_alteracao() {
    if (avisa_lista_vazia() || cancelada_na_base()) return;
    entra_edicao(QStringLiteral("A"));
    // An alteration does not settle the payable; the payment date is left to the paying mode.
    MskRecebimento->setEnabled(false);
    if (MskVencimento->isEnabled()) MskVencimento->setFocus();
}

void Frm_Contas_Pagar::tlb_ButtonClick(int indice) {
    // The base answers the buttons shared by the account windows first; only those it does not
    // handle reach the switch.
    if (botao_comum(indice)) return;
    switch (indice) {
    case BtIncluir: {
        // The installment dialog posts the new payables itself.
        if (!mostra_prestacao(QStringLiteral("PAGAR"), {})) return;
        recarrega();
        ui::processa_eventos();
        recarrega();
        return;
    }
    case BtPagar:
        if (avisa_lista_vazia()) return;
        asFlatFrame1->show();
        asFlatFrame1->raise();
        // List and toolbar are locked while the chooser is up, so the row to be paid cannot change
        // under it.
        FrameGrid->setEnabled(false);
        tlb->setEnabled(false);
        asFlatCommand1->setFocus();
        return;
    case BtAlterar: {
        if (!core::tem_permissao(QStringLiteral("ALTERARPAGAR"))) return;
        const int status = campo_atual(QStringLiteral("Cod_Status")).toInt();
        // On an empty list the status says nothing, so the refusal is skipped and inicia_alteracao
        // gives the empty-list warning instead.
        if (!lista_vazia() && status != StatusAReceber && status != StatusAPagar)
            return avisa_nao_pendente(QStringLiteral("Alterada"));
        inicia_alteracao();
        return;
    }
    case BtFiltro: abre_filtro(); return;
    case BtSelecionar:
        asFlatFrame5->show();
        asFlatFrame4->show();
        asFlatFrame4->raise();
        return;
    default: return;
    }
}

// ---------------------------------------------------------------- the save

bool Frm_Contas_Pagar::le_dados(DadosPagar& d, bool do_menu) {
    ChavesConta k;
    if (!confere_dados({"Data de Pagamento deve ser informada!", "Confirma o Pagamento dessa Conta?",
                        m_modo == QLatin1String("R"), do_menu && !CmbCARTAO->isHidden(), !do_menu, 0, true},
                       k))
        return false;

    // A cheque number without the tick is dropped, and this must happen before dados_da_tela reads
    // the boxes, or the number would be saved.
    if (!ChkCheque->isChecked()) TxtNumCheque->setText(QString());
    d = dados_da_tela(k);
    return true;
}

// Serves both the save and the snapshot of guarda_mostrado. As both read the screen the same way,
// a difference between them comes from what was changed in the form.
DadosPagar Frm_Contas_Pagar::dados_da_tela(const ChavesConta& k) const {
    DadosPagar d;
    le_comuns(d, k);
    d.pagamento = data_da_caixa(MskRecebimento);
    d.cartao = CmbCARTAO->text();
    return d;
}

void Frm_Contas_Pagar::guarda_mostrado() { m_mostrado = std::make_unique<DadosPagar>(dados_da_tela(chaves_mostradas())); }

// The installment series: its question and checks, then all installments
// in one transaction. Answers whether they were written.
bool Frm_Contas_Pagar::grava_lote(const DadosPagar& d) {
    Sessao& s = g();
    ui::cursor_livre();
    // Returns false after showing the message and moving the focus, so that each check below can
    // warn and leave in one statement.
    auto aviso = [&s](const char* texto, QWidget* foco) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        foco->setFocus();
        return false;
    };
    if (ui::MsgBox(QStringLiteral("Atenção!\nConfirma a Inclusão das Contas a Pagar por Lote?"),
                   ui::vbYesNo | ui::vbQuestion, s.titulo_sistema) != ui::vbYes)
        return false;
    if (MskVencimento_L->vazio()) return aviso("Primeiro Vencimento deve ser informado!", MskVencimento_L);
    if (digitos_antes_da_virgula(TxtPrestacoes->text()) <= 0)
        return aviso("Número de Prestações deve ser informado!", TxtPrestacoes);
    // With ChkDias ticked no period is required, and 0 is passed for it below.
    if (!ChkDias->isChecked() && digitos_antes_da_virgula(TxtPeriodo->text()) <= 0)
        return aviso("Período deve ser informado!", TxtPeriodo);
    const QList<QDate> vencimentos =
        vencimentos_lote_pagar(data_da_caixa(MskVencimento_L), inteiro_par(TxtPrestacoes->text()),
                               ChkDias->isChecked() ? 0 : inteiro_par(TxtPeriodo->text()), ChkDias->isChecked());
    try {
        inclui_lote_pagar(s.conexao, d, vencimentos, {s.usuario_atual, s.data_hoje, QTime::currentTime()});
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeContasPagar);
        // A failed write answers false, and confirma then returns without clearing, so the typed
        // series stays on the screen.
        return false;
    }
    return true;
}

// Ends editing without writing. Hiding Tlb2 and showing tlb is what mnconfirmar_Click and
// mnsair_Click go by afterwards.
void Frm_Contas_Pagar::sai_edicao() {
    tlb->show();
    Tlb2->hide();
    FrameInclusao->setEnabled(false);
    FrameGrid->setEnabled(true);
    menu_edicao(false);
    acompanha_linha_atual();   // a reading made while editing showed no row
}

// Saves the data frame in the current mode, from the editing bar or, with do_menu, from the window
// menu. Failed checks and failed writes return early with the typed data kept; after success the
// frame is cleared, and altering or paying goes back to the list while entering goes on.
void Frm_Contas_Pagar::confirma(bool do_menu) {
    Sessao& s = g();
    DadosPagar d;
    if (!le_dados(d, do_menu)) return;
    const CarimboConta carimbo{s.usuario_atual, s.data_hoje, QTime::currentTime()};
    // The tick counts only for a new entry; in the other modes the single row is written even if
    // it is still set.
    const bool serie = m_modo == QLatin1String("I") && ChkLote->isChecked();
    if (serie) {
        if (!grava_lote(d)) return;
    } else {
        // The unpaid part is asked about before anything is written.
        double resto = 0;
        // Asked only from the toolbar; from the menu resto stays 0. With 150,00 due and 100,00
        // typed, "Yes" makes resto 50,00 and "No" leaves it 0; typing 150,00 or more asks nothing.
        // The stored amount that was read is preferred, with m_valor_devido used when it is
        // absent.
        if (m_modo == QLatin1String("R") && !do_menu) {
            // The amount due, as the form was last shown it stored.
            const double pago = texto::centavos(d.valor),
                         devido = texto::centavos(
                             m_lida.lidos.value(db::text::fold(u"Valor"), m_valor_devido).toDouble());
            if (devido > pago) {
                ui::cursor_livre();
                if (ui::MsgBox(QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?"),
                               ui::vbYesNo | ui::vbInformation, s.titulo_sistema) == ui::vbYes)
                    resto = texto::centavos(devido - pago);
                ui::cursor_ocupado();
            }
        }
        const std::optional<ResultadoPagar> feito = grava_conta(
            [&] {
                // Without a snapshot the typed data stand for both sides, so no change appears
                // between what was shown and what is saved.
                if (m_modo == QLatin1String("R"))
                    return paga_pagar(s.conexao, m_lida, m_mostrado ? *m_mostrado : d, d, carimbo, resto,
                                      por_extenso(resto))
                        .resultado;
                if (m_modo == QLatin1String("A"))
                    return altera_pagar(s.conexao, m_lida, m_mostrado ? *m_mostrado : d, d, carimbo);
                inclui_pagar(s.conexao, d, carimbo);
                return ResultadoPagar::Feito;
            },
            0);
        // No result means that grava_conta did not complete the write; the form stays in editing
        // with what was typed.
        if (!feito) return;
        const ResultadoPagar r = *feito;
        // m_mostrado is tested because avisa_dinheiro_de_paga dereferences it; without a snapshot
        // the case falls through to the general refusal below.
        if (r == ResultadoPagar::NaoPendente && m_modo == QLatin1String("A") && m_mostrado) {
            // Paid on another workstation while its amount was being altered
            // here: still editing, what was typed kept.
            avisa_dinheiro_de_paga(d);
            return;
        }
        if (r != ResultadoPagar::Feito) {
            // Paid, cancelled or deleted on another workstation meanwhile.
            ui::cursor_livre();
            if (r == ResultadoPagar::Cancelada)
                ui::MsgBox(m_modo == QLatin1String("R") ? QStringLiteral("Esta conta já está cancelada!")
                                                        : QStringLiteral("Contas Canceladas não podem ser alteradas!"),
                           ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
            else if (r == ResultadoPagar::NaoPendente)
                ui::MsgBox(QStringLiteral("Só podem ser pagas contas com o status a pagar!"),
                           ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
            else
                core::mostra_erro(0, 0, QStringLiteral("A conta não existe mais."), kNomeContasPagar);
            // The typed data no longer fit the row, so they are thrown away: the frame is cleared,
            // editing ends, the list is read again and the payable is shown as it now stands.
            limpa_dados();
            sai_edicao();
            recarrega();
            mostra_linha_relida(m_id_conta);
            return;
        }
    }
    // After a save: the frame cleared; entry stays in entry mode.
    limpa_dados();
    if (MskVencimento->isEnabled()) MskVencimento->setFocus();
    // Read before the reload, which replaces the rows and with them the current position.
    const qint64 posicionar = lista_vazia() ? 1 : campo_atual(QStringLiteral("id_pagar")).toLongLong();
    if (m_modo == QLatin1String("I")) {
        recarrega();
    } else {
        // The reload comes first because it shows no row while editing; sai_edicao then ends by
        // showing the row the list was placed on.
        recarrega(posicionar);
        sai_edicao();
    }
    ui::cursor_livre();
}

// An alteration refused because the payable was paid on another workstation
// after it was taken up and the form changed a money column: the message
// names the field and says why; the field gets the keyboard. Put back as it
// was, the next "Confirmar" writes the other fields.
void Frm_Contas_Pagar::avisa_dinheiro_de_paga(const DadosPagar& d) {
    ui::cursor_livre();
    // Comparing the snapshot with the typed data gives the altered money column, and from it the
    // control. The control may be null, in which case the message speaks of "Valor" and the focus
    // does not move.
    QWidget* campo = campo_da_coluna(dinheiro_alterado(*m_mostrado, d));
    const QString nome = campo ? core::rotulo_do_campo(campo) : QString();
    ui::MsgBox(QStringLiteral("Esta conta foi paga em outra estação depois que foi aberta para alteração: o campo "
                              "\"%1\" de uma conta paga não pode ser alterado, pois o pagamento já foi lançado no "
                              "caixa com ele. O que foi digitado continua na tela: volte o campo \"%1\" ao que era "
                              "para gravar os outros campos, ou cancele.")
                   .arg(nome.isEmpty() ? QStringLiteral("Valor") : nome),
               ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    if (campo && campo->isEnabled() && campo->isVisible()) campo->setFocus();
}

void Frm_Contas_Pagar::Tlb2_ButtonClick(int indice) {
    if (indice == 1) confirma(false);
    else if (indice == 2) sai_edicao();
}

// ---------------------------------------------------------------- window menu

void Frm_Contas_Pagar::mnincluir_Click() {
    // Enters one payable, or a series, directly in the data frame, unlike the toolbar's "Incluir",
    // which opens the installment dialog.
    FrameInclusao->setEnabled(true);
    ChkLote->show();
    tlb->hide();
    Tlb2->show();
    // Has to precede the assignments below, since it would wipe the issue date and the status set
    // there.
    limpa_dados();
    MskEmissao->setText(texto::formata_data(QDate::currentDate()));
    m_modo = QStringLiteral("I");
    TxtStatus->setText(QStringLiteral("A PAGAR"));
    TxtStatus->setEnabled(false);
    botao(Tlb2, 1)->setVisible(true);
    // A new payable starts unpaid, so its payment date cannot be typed.
    MskRecebimento->setEnabled(false);
    MskVencimento->setFocus();
    menu_edicao(true);
}

void Frm_Contas_Pagar::mnalterar_Click() {
    // Unlike the toolbar button, this path makes no status check of its own: a paid payable can be
    // taken up for altering, while a cancelled one is turned away in inicia_alteracao.
    if (!core::tem_permissao(QStringLiteral("ALTERARPAGAR"))) return;
    inicia_alteracao();
}

void Frm_Contas_Pagar::Filtar_Click() { abre_filtro(); }

void Frm_Contas_Pagar::mnconfirmar_Click() {
    // One entry and one key serve both the data frame and the filter; the visible bar decides
    // which. isHidden looks at the bar's own flag, not at whether its window is on the screen.
    if (!Tlb2->isHidden()) confirma(true);
    else if (!Tlb3->isHidden()) confirma_filtro(true);
}

void Frm_Contas_Pagar::mnimprimir_Click() { imprime(); }

void Frm_Contas_Pagar::mnsair_Click() {
    // While browsing, "Sair" closes the window; during an edit or with the filter open it only
    // steps back to the list.
    if (!tlb->isHidden()) {
        Unload();
        return;
    }
    if (!Tlb3->isHidden()) {
        fecha_filtro();
    } else if (!Tlb2->isHidden()) {
        sai_edicao();
    }
    // Needed after the filter is closed; after an edit sai_edicao has already done the same.
    menu_edicao(false);
}

// ---------------------------------------------------------------- filter

void Frm_Contas_Pagar::abre_filtro() {
    mostra_filtro();
    menu_edicao(true);
}

void Frm_Contas_Pagar::confirma_filtro(bool do_menu) {
    // The menu's "Confirmar" leaves the count label's words as they were
    // (its number and the totals follow the list whatever confirms it).
    aplica_filtro(!do_menu);
}

void Frm_Contas_Pagar::Tlb3_ButtonClick(int indice) {
    switch (indice) {
    case Bt3Confirmar: confirma_filtro(false); return;
    case Bt3LimparFiltro:
        // Empties the filter but leaves its frame open, ready for new dates.
        limpa_filtro();
        MskVenci1->setFocus();
        return;
    case Bt3Cancelar:
        fecha_filtro();
        menu_edicao(false);
        return;
    default: return;
    }
}

// ---------------------------------------------------------------- search

void Frm_Contas_Pagar::Text1_Enter() {
    Text1->setText(Text1->text().trimmed());
    if (Text1->text().isEmpty()) return;   // an empty search leaves the list as it is
    ui::cursor_ocupado();
    setEnabled(false);
    const ConsultaContas q = busca_contas(TipoConta::Pagar, termos_busca(Text1->text()));
    setEnabled(true);
    try {
        Adodc->setRecordSource(q.sql, q.params);
        // The box is emptied only once the query has been accepted; if it fails, the words stay
        // there to be corrected.
        Text1->setText(QString());
        primeira_linha();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeContasPagar);
        return;
    }
    ui::cursor_livre();
}

// ---------------------------------------------------------------- supplier card and field lookups

void Frm_Contas_Pagar::asFlatCommand3_Click() {
    QString entrada;
    const QString codigo = CmbCompanhia->text();
    if (!codigo.trimmed().isEmpty()) {
        // A code that no company has opens nothing.
        try {
            // Checked before the picker opens, so a mistyped code ends here without a message and
            // the box keeps its text.
            if (!registers::companhia_com_codigo(g().conexao, codigo)) return;
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeContasPagar);
            return;
        }
        // The picker opens on that company's card.
        entrada = codigo;
    }
    const QString escolhida = registers::frmorc2::escolhe(entrada);
    ui::cursor_livre();
    // Nothing was chosen, so the company in the data frame stays as it was.
    if (escolhida.isEmpty()) return;
    CmbCompanhia->setText(escolhida);
    core::campotext(CmbCompanhia, {}, {});
}

} // namespace orv::finance
