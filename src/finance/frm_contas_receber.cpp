/*
 * Runs the receivables window on top of JanelaContas: the constructor builds the frames, Form_Load
 * opens the list, and the current row fills the data fields. tlb_ButtonClick takes a row up in
 * mode "R" or "A"; confirma then reads the fields through le_dados, has the rules write them and
 * goes back through volta_lista. m_modo steers that path, while m_lida and m_mostrado carry the
 * row as read and as shown, so that the write gets them beside the new values. A receipt below the
 * amount due can add a second row for the rest; if that fails, the form waits in mode "I".
 */
#include "finance/frm_contas_receber.h"
#include "platform/ui/twips.h"
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/extenso.h"
#include "core/frmcalenderdata.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/frmgeraprestacao.h"
#include "finance/abre_prestacao.h"
#include "finance/campos_contas.h"
#include "finance/regras/filtro_contas.h"
#include "finance/regras/receber.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/db/textcompare.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/regras/vendedor.h"
#include "registers/regras/companhias.h"
#include "core/impressao.h"

namespace orv::finance {

namespace contas_receber_janela {

using namespace campos_contas;

const QString kNomeContasReceber = QStringLiteral("Frm_Contas_Receber");
const QString kArquivoLayout = QStringLiteral("contasr.grx");

// An original amount that is no number, or zero, takes the amount.
bool sem_valor_original(const QString& texto_original) {
    // Zero is recognised by its text, in the two spellings "0,00" and "0". The numeroValido test
    // comes first, so an empty or garbled box that it rejects also counts as having no original
    // amount.
    return !texto::numeroValido(texto_original) || texto_original == QLatin1String("0,00") ||
           texto_original == QLatin1String("0");
}

// 11935 x 7400 twips, at 15 twips a pixel.
constexpr int kLargura = ui::twips(11935);
constexpr int kAltura = ui::twips(7400);

// The designed columns of the list; the other fields of the query (keys)
// are hidden.
const QList<ColunaLista> kColunas = {
    {"Vencimento", "Vencimento", ""},      {"Recebimento", "Recebimento", ""},
    {"Codigo", "Companhia", ""},           {"Valor", "Valor", "Currency"},
    {"Documento", "Documento", ""},        {"ndoc", "NDOC", ""},
    {"Emissao", "Emissão", ""},            {"CAIXA", "Caixa", ""},
    {"Descricao", "Status", ""},           {"Categoria", "Categoria", ""},
    {"SubCat", "Sub-Categoria", ""},       {"cheque", "Cheque", ""},
    {"OBS_CONTA", "OBS", ""},              {"valorcomissao", "Comissao $", "Currency"},
    {"comissao", "Comissão %", "Standard"}, {"Base_Comissao", "Base Comissao", "Standard"},
    {"VENDEDOR_VENDA", "Vendedor", ""},    {"Lote", "Lote", ""},
    {"CARTAO_REC", "Cartão", ""},          {"VALOR_ORIGINAL", "Valor Original", ""},
    {"RAZAO_COMP", "Razão", ""},           {"Extenso", "Extenso", ""},
    {"Pedido", "Pedido", ""},              {"Emitente", "Emitente", ""},
    {"DOCEMITENTE", "Doc. Emitente", ""},  {"Conciliar", "Conciliar", ""},
    {"Selecionado", "Selecionado", ""},    {"ORI", "Origem", ""},
};
// Hidden from the grid but still needed in the query: tlb_ButtonClick reads Cod_Status from the
// current row, and carrega_dados reads Num_Cheque.
const QList<const char*> kColunasOcultas = {"id_receber", "Num_Cheque", "Cod_Status", "Cod_Caixa",
                                            "Cod_Comp",   "Cod_Origem", "Cod_Categ",  "Cod_Documento"};

} // namespace contas_receber_janela

namespace crj = contas_receber_janela;


// Creation order matters here. FrameInclusao must exist before the field helpers run, since the
// amount boxes take it as parent, and m_dados copies pointers, so it has to be filled after the
// widgets are made and before liga_dados.
Frm_Contas_Receber::Frm_Contas_Receber() : JanelaContas(crj::kNomeContasReceber, TipoConta::Receber) {
    using campos_contas::comportamento;
    setMdiChild(true);
    setCaption(QStringLiteral("Contas à Receber"));
    resize(crj::kLargura, crj::kAltura);
    auto* raiz = new QVBoxLayout(this);

    monta_barras(raiz, QStringLiteral("Receber"));
    monta_lista(raiz);

    // ------------------------------------------------------------ data frame
    FrameInclusao = ui::cria<QFrame>(this, "FrameInclusao");
    auto* gi = new QGridLayout(FrameInclusao);
    auto data = [this](const char* nome) { return cria_data(nome); };
    auto combo = [this](const char* nome) { return cria_combo(nome); };
    auto texto = [this](const char* nome) { return cria_texto(nome); };
    auto valor = [this](const char* nome, const char* inicial) {
        auto* l = ui::cria<QLineEdit>(FrameInclusao, nome);
        l->setText(QString::fromLatin1(inicial));
        return l;
    };
    MskVencimento = data("MskVencimento");
    MskRecebimento = data("MskRecebimento");
    MskEmissao = data("MskEmissao");
    cmb_cnpj_cr = combo("cmb_cnpj_cr");
    cmbcompanhia = combo("cmbcompanhia");
    cmborigem = combo("cmborigem");
    txtValor = valor("txtValor", "0,00");
    CMBCAIXA = combo("CMBCAIXA");
    CmbCategoria = combo("CmbCategoria");
    CmbSubCategoria = combo("CmbSubCategoria");
    TxtNumCheque = texto("TxtNumCheque");
    txtvalororiginal = valor("txtvalororiginal", "0,00");
    CmbDocumento = combo("CmbDocumento");
    txtNDoc = texto("txtNDoc");
    TxtPedido = texto("TxtPedido");
    cvendedor = combo("cvendedor");
    TXTCOMISSAO = valor("TXTCOMISSAO", "0,00");
    Bcomissao = valor("Bcomissao", "100,00");
    cmbcartao = combo("cmbcartao");
    TxtStatus = texto("TxtStatus");
    TxtObs = texto("TxtObs");
    ChkCheque = ui::cria<QCheckBox>(FrameInclusao, "ChkCheque");
    ChkCheque->setText(QStringLiteral("Cheque"));
    LblNome = ui::cria_rotulo(FrameInclusao, "LblNome", QStringLiteral("Vencimento"));
    Label2 = ui::cria_rotulo(FrameInclusao, "Label2", QStringLiteral("Recebimento"));
    Label9 = ui::cria_rotulo(FrameInclusao, "Label9", QStringLiteral("Emissão"));
    Label33 = ui::cria_rotulo(FrameInclusao, "Label33", QStringLiteral("Cartão"));
    // The commission base travels with the row but is never shown.
    Bcomissao->hide();
    // The seller, commission, commission base and original amount boxes are not in this group;
    // they get their own comportamento calls after liga_dados. A new field needs one or the other.
    m_dados = {MskVencimento, MskRecebimento, MskEmissao, cmb_cnpj_cr, cmbcompanhia, cmborigem, CMBCAIXA, cmbcartao,
               CmbCategoria, CmbSubCategoria, CmbDocumento, txtValor, TxtNumCheque, txtNDoc, TxtPedido, TxtStatus,
               TxtObs, ChkCheque, Label33};
    const int n = dispoe_dados(gi, {{LblNome, nullptr, MskVencimento},
                                    {Label2, nullptr, MskRecebimento},
                                    {Label9, nullptr, MskEmissao},
                                    {nullptr, "CNPJ", cmb_cnpj_cr},
                                    {nullptr, "Companhia", cmbcompanhia},
                                    {nullptr, "Origem", cmborigem},
                                    {nullptr, "Valor", txtValor},
                                    {nullptr, "Caixa", CMBCAIXA},
                                    {nullptr, "Categoria", CmbCategoria},
                                    {nullptr, "Sub-Categoria", CmbSubCategoria},
                                    {nullptr, "N. Cheque", TxtNumCheque},
                                    {nullptr, "Valor Original", txtvalororiginal},
                                    {nullptr, "Documento", CmbDocumento},
                                    {nullptr, "N. Doc.", txtNDoc},
                                    {nullptr, "Pedido", TxtPedido},
                                    {nullptr, "Vendedor", cvendedor},
                                    {nullptr, "Comissão %", TXTCOMISSAO},
                                    {Label33, nullptr, cmbcartao},
                                    {nullptr, "Status", TxtStatus},
                                    {nullptr, "Observação", TxtObs}});
    // Integer division picks the grid row below the fields: an n of 20 gives 20 / 4 + 1 = row 6.
    // The hidden commission base shares that row with the cheque box.
    gi->addWidget(ChkCheque, n / 4 + 1, 0);
    gi->addWidget(Bcomissao, n / 4 + 1, 1);
    raiz->addWidget(FrameInclusao);
    // The card label and box start hidden; carrega_dados shows the box for a row that has a card.
    Label33->hide();
    cmbcartao->hide();

    liga_dados(false);
    campos_contas::comportamento(this, cvendedor, false, true);
    campos_contas::comportamento(this, TXTCOMISSAO, true, true);
    campos_contas::comportamento(this, Bcomissao, true, true);
    campos_contas::comportamento(this, txtvalororiginal, true, false);
    // Leaving the seller box fills in that seller's commission rate, unless a rate is already
    // there.
    connect(ui::Eventos::de(cvendedor), &ui::Eventos::LostFocus, this, [this] { cvendedor_LostFocus(); });

    // ------------------------------------------------------------ filter frame
    cmbvendedor = monta_filtro({{"Label45", "Label46", "Label47", "Label48", "Label49", "Label50"},
                                "Recebimento",
                                {"Option1", "Option2", "Option3"},
                                true},
                               {&Label45, &Label46, &Label47, &Label48, &Label49, &Label50}, {&Option1, &Option2, &Option3})
                      .campos.vendedor;
    // Has to follow monta_filtro, which receives the addresses of Label45 to Label50; before that
    // call these pointers are not set.
    conclui_montagem(raiz, {{LblNome, MskVencimento}, {Label2, MskRecebimento}, {Label9, MskEmissao},
                            {Label45, MskVenci1}, {Label46, MskVenci2}, {Label47, MskEmi1}, {Label48, MskEmi2},
                            {Label49, MskRecebi1}, {Label50, MskRecebi2}});
}

Frm_Contas_Receber::~Frm_Contas_Receber() = default;

ORV_REGISTER_FORM(Frm_Contas_Receber);

// ---------------------------------------------------------------- load

void Frm_Contas_Receber::preenche_listas() {
    // The base class fills the shared combos first. The seller codes are then read once and given
    // to both the filter's box and the data frame's box, so the two offer the same sellers.
    JanelaContas::preenche_listas();
    const QStringList vend = registers::codigos_vendedores(g().conexao);
    crj::lista_combo(cmbvendedor, vend);
    crj::lista_combo(cvendedor, vend);
}

void Frm_Contas_Receber::Form_Load() {
    abre_lista({QString(), QStringLiteral("RECEBIDO"), QStringLiteral("A RECEBER"), QStringLiteral("CANCELADO"),
                QStringLiteral("TRANSFERENCIA")});
    conclui_lista(crj::kColunas, crj::kColunasOcultas, crj::kArquivoLayout);
}

// ---------------------------------------------------------------- row display

void Frm_Contas_Receber::TDBGrid1_RowColChange() {
    // Setting the document box from code moves no focus, so its focus handler is called by hand
    // once a row has really been shown. Without this, whatever depends on the document would still
    // belong to the previous row.
    if (mostra_linha()) CmbDocumento_LostFocus();
}

// Copies the current row into the data frame. Dates and amounts are set whatever they hold, while
// the fields going through se_tem are left to poe_se_tem, which gets the widget and the column
// name.
void Frm_Contas_Receber::carrega_dados() {
    auto texto = [this](const char* nome) { return campo_atual(QString::fromLatin1(nome)).toString(); };
    auto se_tem = [this](QWidget* w, const char* nome) { poe_se_tem(w, nome); };
    MskVencimento->setText(crj::texto_data(campo_atual(QStringLiteral("Vencimento"))));
    MskRecebimento->setText(crj::texto_data(campo_atual(QStringLiteral("Recebimento"))));
    const QString cartao = texto("CARTAO_REC");
    cmbcartao->setText(cartao);
    if (!cartao.isEmpty()) {
        cmbcartao->show();
        cmbcartao->raise();
    }
    se_tem(CMBCAIXA, "CAIXA");
    txtValor->setText(crj::com_milhar(campo_atual(QStringLiteral("Valor"))));
    txtvalororiginal->setText(texto::formata(campo_atual(QStringLiteral("VALOR_ORIGINAL")).toDouble(),
                                          QStringLiteral("####0.00")));
    Bcomissao->setText(crj::com_milhar(campo_atual(QStringLiteral("Base_Comissao"))));
    se_tem(cmbcompanhia, "Codigo");
    se_tem(CmbCategoria, "Categoria");
    se_tem(CmbSubCategoria, "SubCat");
    TXTCOMISSAO->setText(crj::com_milhar(campo_atual(QStringLiteral("comissao"))));
    se_tem(cvendedor, "VENDEDOR_VENDA");
    se_tem(TxtNumCheque, "Num_Cheque");
    ChkCheque->setChecked(db::sim(campo_atual(QStringLiteral("cheque"))));
    se_tem(cmborigem, "ORI");
    se_tem(CmbDocumento, "Documento");
    se_tem(txtNDoc, "ndoc");
    se_tem(TxtPedido, "Pedido");
    MskEmissao->setText(crj::texto_data(campo_atual(QStringLiteral("Emissao"))));
    se_tem(TxtStatus, "Descricao");
    se_tem(TxtObs, "OBS_CONTA");
    // Decided by the status name in the row, not by Cod_Status, and after the fields are filled.
    // Renaming that status in the database would leave received rows without this lock.
    if (texto("Descricao") == QLatin1String("RECEBIDO")) habilita_baixaveis(false);
}

void Frm_Contas_Receber::limpa_dados() {
    // limpa_comuns gets the status text a cleared form shows; the seller and the three amounts
    // that belong to this window are reset here. volta_lista relies on this running before the
    // list is read again.
    limpa_comuns(QStringLiteral("A RECEBER"));
    cvendedor->setText(QString());
    for (QLineEdit* l : {txtvalororiginal, TXTCOMISSAO, Bcomissao}) l->setText(QStringLiteral("0,00"));
}

void Frm_Contas_Receber::limpa_filtro() {
    JanelaContas::limpa_filtro();
    Fcmbrazao->setText(QString());
}

// ---------------------------------------------------------------- main toolbar

void Frm_Contas_Receber::tlb_ButtonClick(int indice) {
    // The base class gets the click first and returns true when it has dealt with it, so the
    // switch below handles just the buttons with behaviour of their own.
    if (botao_comum(indice)) return;
    // Taken from the list row, which may be stale; the write reports a row that has meanwhile
    // changed, and confirma handles that. With no current row a null converts to 0, but both
    // branches that use pendente test for an empty list first.
    const int status = campo_atual(QStringLiteral("Cod_Status")).toInt();
    const bool pendente = status == StatusAReceber || status == StatusAPagar;
    switch (indice) {
    case BtIncluir: {
        // The installment dialog posts the new receivables itself; the
        // request tells it to generate receivables, not in order mode.
        if (!mostra_prestacao(QStringLiteral("RECEBER"), {})) return;
        // The dialog wrote the rows itself, so the list is read again to show them. When it
        // returns false the method has already left and the list stays as it was.
        try {
            Adodc->Refresh();
        } catch (const std::exception& e) {
            core::reporta_erro(e, crj::kNomeContasReceber);
        }
        return;
    }
    case BtReceber:
        if (avisa_lista_vazia()) return;
        if (!pendente) return avisa_nao_pendente(QStringLiteral("Recebida"));
        // Receiving keeps the listed amount in m_valor_anterior as a fallback for working out the
        // unpaid part. The receipt date is opened and emptied so that the user enters it; le_dados
        // passes the "R" mode along with the message that asks for this date.
        entra_edicao(QStringLiteral("R"));
        m_valor_anterior = campo_atual(QStringLiteral("Valor")).toDouble();
        MskRecebimento->setEnabled(true);
        MskRecebimento->setText(QString());
        MskVencimento->setFocus();
        return;
    case BtAlterar: {
        // The permission is tested before the row, so a user without it gets no message about the
        // row's state from here.
        if (!core::tem_permissao(QStringLiteral("ALTERARRECEBRE"))) return;
        if (avisa_lista_vazia() || cancelada_na_base()) return;
        if (!pendente) return avisa_nao_pendente(QStringLiteral("Alterada"));
        entra_edicao(QStringLiteral("A"));
        // Altering does not receive the account, so the receipt date is locked.
        MskRecebimento->setEnabled(false);
        return;
    }
    case BtFiltro:
        mostra_filtro();
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- edit toolbar

bool Frm_Contas_Receber::le_dados(DadosReceber& d) {
    ChavesConta k;
    // Checks the form, asks for confirmation and fills k with the keys behind the combos. On a
    // refusal d is not touched, and the caller must not use it.
    if (!confere_dados({"Data de Recebimento deve ser informada!", "Confirma o Recebimento dessa Conta?",
                        m_modo == QLatin1String("R"), false, true, 11, false},
                       k))
        return false;

    // A cheque number is kept just while the cheque box is ticked. This comes after the checks, so
    // a refused confirmation does not wipe a number already typed.
    if (!ChkCheque->isChecked()) TxtNumCheque->setText(QString());
    // Altering or receiving, the owner gives a row without an original
    // amount the amount stored (another workstation may have changed it
    // meanwhile).
    if (m_modo == QLatin1String("I") && crj::sem_valor_original(txtvalororiginal->text()))
        txtvalororiginal->setText(txtValor->text());
    d = dados_da_tela(k);
    return true;
}

// Used both for the values to save and for the snapshot in m_mostrado, so the two are built by the
// same conversions and differ just where the user changed something. A field added here is
// therefore part of both.
DadosReceber Frm_Contas_Receber::dados_da_tela(const ChavesConta& k) const {
    DadosReceber d;
    le_comuns(d, k);
    d.recebimento = crj::data_da_caixa(MskRecebimento);
    d.cartao_rec = cmbcartao->text();
    d.vendedor_venda = cvendedor->text();
    d.valor_original = crj::numero(txtvalororiginal->text());
    d.comissao = crj::numero(TXTCOMISSAO->text());
    d.base_comissao = crj::numero(Bcomissao->text());
    // The commission amount is computed, not read from a box. It needs d.valor, which le_comuns
    // fills, and the rate and base set just above, so it stays last.
    d.valorcomissao = valor_comissao(d.valor, d.comissao, d.base_comissao);
    return d;
}

// Takes the snapshot of the fields as shown. It must run before the user edits them, or his
// changes would look like the old values when confirma passes both to the write.
void Frm_Contas_Receber::guarda_mostrado() { m_mostrado = std::make_unique<DadosReceber>(dados_da_tela(chaves_mostradas())); }

QWidget* Frm_Contas_Receber::campo_da_coluna(const QString& coluna) const {
    // These columns belong to this window and are looked up first; the rest go to the base class.
    // Case is ignored, so "base_comissao" here matches the list's "Base_Comissao".
    const std::pair<const char*, QWidget*> proprias[] = {{"comissao", TXTCOMISSAO},
                                                         {"base_comissao", Bcomissao},
                                                         {"VENDEDOR_VENDA", cvendedor},
                                                         {"VALOR_ORIGINAL", txtvalororiginal}};
    for (const auto& [nome, campo] : proprias)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    return JanelaContas::campo_da_coluna(coluna);
}

void Frm_Contas_Receber::volta_lista() {
    // Clears the fields before the refresh, because the row shown by the refresh fills them again;
    // clearing afterwards would blank it. The focus moves to the due date just when that box is
    // enabled.
    FrameGrid->setEnabled(true);
    limpa_dados();
    if (MskVencimento->isEnabled()) MskVencimento->setFocus();
    tlb->show();
    Tlb2->hide();
    FrameInclusao->setEnabled(false);
    FrameGrid->show();
    // Read again with the form out of editing: the grid stands on the row
    // the list's buttons act on, and the fields show it.
    try {
        Adodc->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
    ui::cursor_livre();
}

// Saves the form according to m_modo, deals with a row that changed meanwhile, and after a receipt
// offers to book the unpaid part. The receipt is already written when that question comes, so a
// failure there must not repeat it; switching the mode to "I" ensures this.
void Frm_Contas_Receber::confirma() {
    Sessao& s = g();
    DadosReceber d;
    if (!le_dados(d)) return;
    // Taken once, so the receipt and the row for its unpaid part carry the same user, date and
    // time.
    const CarimboConta carimbo{s.usuario_atual, s.data_hoje, QTime::currentTime()};
    // The amount due, as the form was last shown it stored.
    const double devido = m_lida.lidos.value(db::text::fold(u"Valor"), m_valor_anterior).toDouble();
    // The lambda chooses the write: "R" receives, "A" alters, anything else inserts, and an insert
    // that does not throw counts as Feito. Without a snapshot the new values stand in for the
    // shown ones, so the two are then equal.
    const std::optional<ResultadoReceber> feito = grava_conta(
        [&] {
            if (m_modo == QLatin1String("R"))
                return recebe_receber(s.conexao, m_lida, m_mostrado ? *m_mostrado : d, d, carimbo);
            if (m_modo == QLatin1String("A"))
                return altera_receber(s.conexao, m_lida, m_mostrado ? *m_mostrado : d, d, carimbo);
            inclui_receber(s.conexao, d, carimbo);
            return ResultadoReceber::Feito;
        },
        13);
    // An empty optional means there is no result to act on. Leaving here skips volta_lista, so the
    // mode is kept for another try.
    if (!feito) return;
    const ResultadoReceber r = *feito;
    if (r != ResultadoReceber::Feito) {
        // Received, cancelled or deleted on another workstation meanwhile.
        ui::cursor_livre();
        const bool recebendo = m_modo == QLatin1String("R");
        QString texto;
        int estilo = ui::vbOKOnly | ui::vbInformation;
        if (r == ResultadoReceber::Cancelada) {
            texto = recebendo ? QStringLiteral("Esta conta já está cancelada!")
                              : QStringLiteral("Contas Canceladas não podem ser alteradas!");
            estilo = ui::vbOKOnly | ui::vbExclamation;
        } else if (r == ResultadoReceber::NaoPendente) {
            texto = recebendo ? QStringLiteral("A conta deve está Pendente para ser Recebida.")
                              : QStringLiteral("A conta deve está Pendente para ser Alterada.");
        } else {
            // This case shows its own error and leaves texto empty, which skips the message box
            // below.
            core::mostra_erro(0, 13, QStringLiteral("A conta não existe mais."), crj::kNomeContasReceber);
        }
        if (!texto.isEmpty()) ui::MsgBox(texto, estilo, s.titulo_sistema);
        // The list comes back first and the affected row is shown after it, because volta_lista
        // clears the fields and refreshes.
        volta_lista();
        mostra_linha_relida(m_id_conta);
        return;
    }
    if (m_modo == QLatin1String("R")) {
        // The unpaid part of the receipt, booked after its own question.
        // A receivable without an original amount took the amount received.
        if (crj::sem_valor_original(txtvalororiginal->text())) txtvalororiginal->setText(txtValor->text());
        // Both amounts are rounded to cents before the comparison, so binary fractions cannot
        // produce a false remainder. With 100,00 due and 80,00 received the question appears and
        // 20,00 goes into txtValor; receiving 100,00 or more asks nothing.
        const double recebido = texto::centavos(d.valor);
        m_valor_anterior = texto::centavos(devido);
        if (m_valor_anterior > recebido &&
            ui::MsgBox(QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?"),
                       ui::vbYesNo | ui::vbInformation, s.titulo_sistema) == ui::vbYes) {
            txtValor->setText(crj::dois_decimais(m_valor_anterior - recebido));
            // Set before the insert, so that if it throws, the next "Confirmar" takes the insert
            // path with the difference in txtValor instead of receiving the row again. The receipt
            // date is emptied because the new row is still open.
            m_modo = QStringLiteral("I");
            MskRecebimento->setText(QString());
            // The new open row takes the data of the row received as stored,
            // with what another workstation saved there meanwhile.
            const double resto = crj::numero(txtValor->text());
            try {
                // A return of 0 means the received row was not there to copy from. Throwing sends
                // it down the same path as a database error, with the mode left at "I".
                if (inclui_resto_receber(s.conexao, m_lida.id.toLongLong(), resto, crj::por_extenso(resto),
                                         carimbo) == 0)
                    throw std::runtime_error("A conta não existe mais.");
            } catch (const std::exception& e) {
                // The receipt stays; a second "Confirmar" appends the difference.
                ui::cursor_livre();
                core::reporta_erro(e, crj::kNomeContasReceber, 14);
                return;
            }
            // The remainder is booked, so the mode goes back to "R"; otherwise the branch below
            // would take this for the later retry and volta_lista would be skipped.
            m_modo = QStringLiteral("R");
        }
    }
    if (m_modo == QLatin1String("I")) {
        // The difference entry that had failed is now written.
        FrameGrid->setEnabled(true);
        limpa_dados();
        try {
            Adodc->Refresh();
        } catch (const std::exception& e) {
            core::reporta_erro(e, crj::kNomeContasReceber);
        }
        ui::cursor_livre();
        return;
    }
    volta_lista();
}

void Frm_Contas_Receber::Tlb2_ButtonClick(int indice) {
    if (indice == 1) {
        confirma();
    } else if (indice == 2) {
        // Cancelling writes nothing and does not read the list again; it swaps the toolbars back
        // and locks the data frame.
        FrameGrid->setEnabled(true);
        tlb->show();
        Tlb2->hide();
        FrameInclusao->setEnabled(false);
        FrameGrid->show();
    }
}

// ---------------------------------------------------------------- filter

void Frm_Contas_Receber::confirma_filtro() { aplica_filtro(true); }

void Frm_Contas_Receber::Tlb3_ButtonClick(int indice) {
    switch (indice) {
    case Bt3Confirmar: confirma_filtro(); return;
    case Bt3LimparFiltro:
        limpa_filtro();
        MskVenci1->setFocus();
        return;
    case Bt3Cancelar: fecha_filtro(); return;
    default: return;
    }
}

// ---------------------------------------------------------------- search and marks

void Frm_Contas_Receber::Text1_Enter() {
    // Trimmed first, so a search of blanks counts as empty.
    Text1->setText(Text1->text().trimmed());
    if (Text1->text().isEmpty()) return;   // an empty search leaves the list as it is
    // The box and the window are disabled while the query runs, so a second Enter or a click
    // cannot start another action on a half-loaded list.
    Text1->setEnabled(false);
    ui::cursor_ocupado();
    setEnabled(false);
    const ConsultaContas q = busca_contas(TipoConta::Receber, termos_busca(Text1->text()));
    limpa_dados();
    try {
        // The search terms travel as parameters beside the SQL. The count is read after the new
        // source is set, so it belongs to this search.
        Adodc->setRecordSource(q.sql, q.params);
        Lfiltro->setText(QString::number(registros()) + QStringLiteral("  Registro(s) Selecionado(s)"));
        primeira_linha();
    } catch (const std::exception& e) {
        // The window is enabled before the error is reported, so the user does not return to a
        // dead form. Control then falls into the common ending, which empties the search box after
        // a failure too.
        setEnabled(true);
        ui::cursor_livre();
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
    ui::cursor_livre();
    setEnabled(true);
    Text1->setText(QString());
    Text1->setEnabled(true);
}

// ---------------------------------------------------------------- field lookups

void Frm_Contas_Receber::cvendedor_LostFocus() {
    if (cvendedor->text().isEmpty()) return;
    bool ok = false;
    // Text that is no number is treated like zero, so the seller's rate replaces it: "0,00" is
    // overwritten, while "5,00" stays.
    const double atual = texto::parseNumeroBr(TXTCOMISSAO->text(), &ok);
    if (ok && atual != 0) return;   // a rate typed or loaded stays
    try {
        TXTCOMISSAO->setText(crj::dois_decimais(registers::comissao_do_vendedor(g().conexao, cvendedor->text())));
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
        // Zero counts as no rate, so the lookup is tried again the next time the seller box loses
        // focus.
        TXTCOMISSAO->setText(QStringLiteral("0,00"));
    }
}

} // namespace orv::finance
