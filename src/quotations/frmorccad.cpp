/*
 * Runs the quotation editor, where a quotation is created, changed or copied. Its lines live in a
 * work table kept per usuario_tabelas(): items are added to and removed from that table, Adodc1
 * shows it in the grid, and calc_total recomputes it and fills the total boxes. The mode in m_modo
 * decides whether a number is reserved, whether stored lines are loaded and how the window closes.
 * Most field logic hangs on loss of focus, so code that sets a field itself calls the matching
 * handler where its lookup is wanted.
 */
#include "quotations/frmorccad.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/contagem_lista.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/frmcalenderdata.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "quotations/campos_orcamento.h"
#include "quotations/regras/calculo_orcamento.h"
#include "quotations/regras/trabalho_orcamento.h"
#include "core/banco.h"
#include "registers/campos_janela.h"
#include "registers/frmorc2.h"
#include "registers/escolha_produto.h"
#include "registers/regras/companhias.h"
#include "registers/regras/transp.h"
#include "registers/regras/produtos.h"
#include "settings/regras/preferencias.h"
#include "core/avisos.h"

namespace orv::quotations {

namespace orccad_janela {

const QString kNomeOrccad = QStringLiteral("frmorccad");
const QString kArquivoLayoutOrccad = QStringLiteral("PORCAd.grx");
// The text of a cleared amount, written with a decimal comma.
const QString kZero = QStringLiteral("0,00");
// 14475 x 9660 twips, at 15 twips a pixel.
constexpr int kLarguraOrccad = ui::twips(14475);
// The division gives a window of 965 x 644 pixels (14475 / 15 and 9660 / 15).
constexpr int kAlturaOrccad = ui::twips(9660);

} // namespace orccad_janela

namespace oc = orccad_janela;
using campos::Entrada;
using campos::Saida;

// The form is created on the heap and handed to ui::Forms::load; the result may be null, which
// abre checks before showing it.
frmorccad* frmorccad::carrega(const QString& modo, const QString& orcamento) {
    return ui::Forms::load(new frmorccad(modo, orcamento));
}

// Returns what Show returns, or 0 when no form came out of the load.
int frmorccad::abre(const QString& modo, const QString& orcamento) {
    frmorccad* f = carrega(modo, orcamento);
    return f ? f->Show() : 0;
}

// Stores the mode and the quotation number and builds the controls. Nothing is read from the
// database until Form_Load, which relies on both values.
frmorccad::frmorccad(const QString& modo, const QString& orcamento)
    : ui::Form(oc::kNomeOrccad), m_modo(modo), m_orcamento(orcamento) {
    setMdiChild(true);
    setCaption(QStringLiteral("Incluir Orçamento"));
    resize(oc::kLarguraOrccad, oc::kAlturaOrccad);
    monta_tela();
}

frmorccad::~frmorccad() = default;

ORV_REGISTER_FORM(frmorccad);

// Builds the toolbar, the model and the wiring. setupUi comes first, since the rest works on the
// controls and the layout it creates.
void frmorccad::monta_tela() {
    // The layout is the form frmorccad.ui; the toolbar goes on top.
    setupUi(this);

    // ------------------------------------------------------------ toolbar
    Tlb2 = ui::cria<QToolBar>(this, "Tlb2");
    Tlb2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An entry's place in this table, counted from 1, is the index Tlb2_ButtonClick receives:
    // "Próximo" is 1, "Confirmar" 8 and "Voltar" 20. Hidden entries hold their places, so removing
    // one would shift every button after it.
    const struct {
        const char* legenda;   // nullptr: separator
        bool visivel;
    } botoes[] = {
        {"Próximo", true}, {nullptr, false}, {nullptr, false}, {nullptr, false}, {nullptr, false}, {nullptr, false},
        {nullptr, true}, {"Confirmar", true}, {nullptr, true}, {"Excluir Item", true}, {nullptr, true},
        {"Escopo", false}, {"Mais", true}, {nullptr, true}, {nullptr, false}, {"Carregrar Layout", true},
        {"Salvar Layout", true}, {"Layou Padrão", true}, {nullptr, true}, {"Voltar", true},
    };
    for (int i = 0; i < int(std::size(botoes)); ++i) {
        // Captured by value in the lambda below, so each button keeps its own index after the loop
        // has moved on.
        const int indice = i + 1;
        QAction* a = botoes[i].legenda ? Tlb2->addAction(QString::fromUtf8(botoes[i].legenda)) : Tlb2->addSeparator();
        a->setVisible(botoes[i].visivel);
        if (botoes[i].legenda) connect(a, &QAction::triggered, this, [this, indice] { Tlb2_ButtonClick(indice); });
    }
    lfiltro2 = ui::cria_rotulo(Tlb2, "lfiltro2", QString());
    Tlb2->addWidget(lfiltro2);
    raiz->insertWidget(0, Tlb2);
    connect(ui::Eventos::de(Tlb2), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(g().titulo_sistema); });

    // ------------------------------------------------------------ entry frame
    Mskdata->setMask(QStringLiteral("##/##/####"));
    fservico->hide();
    // Set after setupUi, which gives the control its name from the form; the run-time name has
    // accents that the C++ member lacks.
    itxtobservacao->setObjectName(QStringLiteral("itxtobservação"));
    core::altura_para_linhas(TDBGrid2);
    // The window is the model's parent, so Qt deletes the model along with it.
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    core::acompanha_contagem(Adodc1, lfiltro2);

    // ------------------------------------------------------------ "Mais" panel
    txtutilizacao->setObjectName(QStringLiteral("txtutilização"));
    asFlatFrame3->hide();

    // ------------------------------------------------------------ wiring
    campos::liga(this, Mskdata, Entrada::Foco, Saida::Texto);
    core::liga_legenda_data(Label1, Mskdata);
    // No general leave rule is applied here because itxtpedido_LostFocus checks the number itself.
    campos::liga(this, itxtpedido, Entrada::Foco, Saida::Nada);
    connect(ui::Eventos::de(itxtpedido), &ui::Eventos::LostFocus, this, [this] { itxtpedido_LostFocus(); });
    for (QWidget* c : std::initializer_list<QWidget*>{icmbcompanhias, TXTNOME, iCmbOrigem, cmbvendedor, icmbproduto,
                                                      icmbdescricao, cmbservico, cmbdescricaoservico, itxtunidade,
                                                      itxtobservacao, txttotalprodutos, txttotalservicos, txtprazo,
                                                      txtutilizacao, txttranspotadora, txtentrega})
        campos::liga(this, c, Entrada::Foco, Saida::Texto);
    for (QWidget* c : std::initializer_list<QWidget*>{itxtqtde, itxtpreco, itxtvalor, itxticms, txtiss, itxtipi,
                                                      itxtdescontoitem})
        campos::liga(this, c, Entrada::Foco, Saida::Numero);
    // Enter does not move on from the stock on hand.
    campos::liga(this, itxtsaldo, Entrada::Foco, Saida::Numero, false);
    for (QWidget* c : std::initializer_list<QWidget*>{txtmargem, itxttotalmovimento, Text4})
        campos::liga(this, c, Entrada::Foco, Saida::Texto);
    // The last argument keeps Enter from moving on as in other fields; itxtdesconto_KeyPress
    // chooses where the focus goes.
    campos::liga(this, itxtdesconto, Entrada::Foco, Saida::Nada, false);
    // Ties a field's loss of focus to a member function. This reacts to the user leaving the
    // field, not to setText, which is why Command1_Click has to call its handler by hand.
    const auto ao_sair = [this](QWidget* w, void (frmorccad::*f)()) {
        connect(ui::Eventos::de(w), &ui::Eventos::LostFocus, this, [this, f] { (this->*f)(); });
    };
    ao_sair(icmbcompanhias, &frmorccad::icmbcompanhias_LostFocus);
    ao_sair(TXTNOME, &frmorccad::TXTNOME_LostFocus);
    ao_sair(icmbproduto, &frmorccad::icmbproduto_LostFocus);
    ao_sair(cmbservico, &frmorccad::cmbservico_LostFocus);
    ao_sair(itxtdescontoitem, &frmorccad::itxtdescontoitem_LostFocus);
    ao_sair(itxtdesconto, &frmorccad::itxtdesconto_LostFocus);
    ao_sair(txtmargem, &frmorccad::txtmargem_LostFocus);
    ao_sair(itxttotalmovimento, &frmorccad::itxttotalmovimento_LostFocus);
    connect(ui::Eventos::de(itxtdesconto), &ui::Eventos::KeyPress, this, [this](int& k) { itxtdesconto_KeyPress(k); });
    // textChanged also fires when code sets the text, so a price filled in by a product, a service
    // or an item discount updates the line value without a further call.
    for (ui::FlatTextBox* c : {itxtpreco, itxtqtde})
        connect(c, &QLineEdit::textChanged, this, [this] { calc_v(numero(itxtpreco), numero(itxtqtde)); });
    // toggled fires both when Option1 is checked and when it is unchecked, so this single
    // connection covers a change in either direction.
    connect(Option1, &QRadioButton::toggled, this, [this] { Option_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    // The pickers beside the customer's name and the product's code are
    // reached by a click: Enter, which moves on as Tab does, goes from those
    // boxes to the next field rather than to the picker, where the next
    // Enter would open it.
    for (QWidget* seletor : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(asFlatCommand1)})
        seletor->setFocusPolicy(Qt::ClickFocus);
    // Enter on the item kind ("Produto", "Serviço") moves on to the item.
    for (QWidget* tipo : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option5)})
        campos::liga(this, tipo, Entrada::Nada, Saida::Nada);
    // The buttons inside the form go through the toolbar's handler with the toolbar's index, so
    // both ways of giving a command run the same code.
    connect(asImageCommand7, &QPushButton::clicked, this, [this] { Tlb2_ButtonClick(BtProximo); });
    connect(asFlatCommand8, &QPushButton::clicked, this, [this] { Tlb2_ButtonClick(BtConfirmar); });
    connect(cmdretornar, &QPushButton::clicked, this, [this] { Tlb2_ButtonClick(BtVoltar); });
    connect(Command7, &QPushButton::clicked, this, [this] { asFlatFrame3->hide(); });
    connect(ui::Eventos::de(Command7), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Voltar.")); });
}

// ---------------------------------------------------------------- helpers

QAction* frmorccad::botao(int indice) const {
    return ui::botao_barra(Tlb2, indice);
}

// A recordset that is not open counts as no lines, which lets conta and pode_fechar be called even
// after a failed load.
int frmorccad::linhas() const {
    const db::Recordset& rs = Adodc1->recordset();
    return rs.isOpen() ? rs.RecordCount() : 0;
}

void frmorccad::conta(const char* sufixo) {
    lfiltro2->setText(QString::number(linhas()) + QString::fromUtf8(sufixo));
}

// Reads an amount from any kind of control, trimming it first, so that the checks and calculations
// here agree on how a typed number is understood.
double frmorccad::numero(QWidget* campo) const {
    return texto::parseNumeroBr(ui::textoDe(campo).trimmed());
}

// ---------------------------------------------------------------- load and unload

void frmorccad::Form_Load() {
    // Prepares the work table, the number, the choices and, for a change or a copy, the stored
    // quotation, in that order. An error skips the remaining steps of the try block but still
    // leaves a window with its grid laid out.
    Sessao& s = g();
    const QString modo = m_modo;
    ui::cursor_ocupado();
    core::aplica_cores(this);
    txtutilizacao->addItems({QStringLiteral("Consumo"), QStringLiteral("Revenda")});
    txtutilizacao->setCurrentIndex(-1);
    Adodc1->setConnection(s.conexao);
    TDBGrid2->setDataSource(Adodc1);
    try {
        // A new quotation must not start with lines left in the work table by an earlier one. For
        // a change or a copy the table is dealt with later, in carrega_do_orcamento.
        if (modo != QLatin1String(kModoAlterar) && modo != QLatin1String(kModoCopia))
            esvazia_trabalho_orcamento(s.conexao, usuario_tabelas());
        // The query is set before the stored lines are loaded, so carrega_do_orcamento needs just
        // a Refresh to show them.
        Adodc1->setRecordSource(consulta_trabalho_orcamento(usuario_tabelas()));
        itxtpedido->setText(QStringLiteral("0"));
        Mskdata->setText(texto::formata_data(s.data_hoje));
        // A change keeps the number it already has, which arrives with the stored quotation, so
        // nothing is reserved and m_reservado is not set here.
        if (modo != QLatin1String(kModoAlterar)) {
            // A new quotation or a copy takes the next number at once.
            m_reservado = settings::reserva_numero(s.conexao, settings::Contador::Orcamento);
            itxtpedido->setText(QString::number(m_reservado));
        }
        // Has to run before the quotation is loaded: it blanks the customer's code and name and
        // puts in the default origin, which would otherwise wipe out the loaded values.
        carrega_listas();
        if (modo == QLatin1String(kModoAlterar) || modo == QLatin1String(kModoCopia))
            carrega_do_orcamento(modo == QLatin1String(kModoCopia));
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, oc::kNomeOrccad);
    }
    conta("  Registro(s) Selecionado(s)");
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid2, this, Adodc1, oc::kArquivoLayoutOrccad);
    ui::defineCorFundo(TDBGrid2, ui::corVb(0xE0E0E0));
    ui::cursor_livre();
}

void frmorccad::carrega_listas() {
    db::Connection& c = g().conexao;
    // The customers' (with a code) and origins' codes and names, the
    // origins', the products' and the services' codes: those beginning with
    // what is typed, a page at a time; the registers are never read whole.
    const QString companhia = QStringLiteral("companhia");
    const QString codigo = QStringLiteral("Codigo");
    const QString clientes = registers::condicao_clientes_e_origens();
    // Both boxes are emptied before their prefix lists are bound, so the window starts with no
    // customer.
    icmbcompanhias->setText(QString());
    TXTNOME->setText(QString());
    core::lista_por_prefixo(icmbcompanhias, companhia, codigo, clientes);
    core::lista_por_prefixo(TXTNOME, companhia, QStringLiteral("Razao"), clientes, false);
    core::lista_por_prefixo(iCmbOrigem, companhia, codigo, registers::condicao_origens(), false);
    // Sellers, like the carriers below, are put in the box as a complete list, unlike the
    // registers searched by prefix.
    registers::poe_itens(cmbvendedor, registers::vendedores(c));
    // The origin starts with the default stored for accounts receivable; loading a quotation
    // replaces it.
    iCmbOrigem->setText(settings::le_padroes(c, settings::TipoConta::Receber).origem);
    core::lista_por_prefixo(icmbproduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QString(), false);
    core::lista_por_prefixo(cmbservico, QStringLiteral("SERVICOS"), QStringLiteral("CD_SERVICO"), QString(), false);
    registers::poe_itens(txttranspotadora, registers::nomes_transportadoras(c));
}

// Brings a stored quotation into the work table and its header into the boxes. With copia the
// lines are taken over, but the number, and for an unknown customer the seller, are not.
void frmorccad::carrega_do_orcamento(bool copia) {
    Sessao& s = g();
    const auto h = carrega_orcamento(s.conexao, usuario_tabelas(), m_orcamento, copia, s.data_hoje);
    if (!h) {
        // Changed or cancelled elsewhere since it was selected: no stale
        // lines of an earlier quotation are left on show.
        esvazia_trabalho_orcamento(s.conexao, usuario_tabelas());
        Adodc1->Refresh();
        return;
    }
    // The lines are in the work table by now, and the grid has to read them again to show them.
    Adodc1->Refresh();
    // Kept for a change and not for a copy; m_tomado holds it as a member, so it lasts as long as
    // the window unless it is replaced.
    if (!copia) m_tomado = std::make_unique<OrcamentoTomado>(std::move(h->tomado));
    icmbcompanhias->setText(h->companhia);
    // A customer no longer found leaves the name blank, as carrega_listas set it, while the code
    // stays visible. The seller is still shown for a change, but for a copy only with a customer
    // that was found.
    if (h->cliente_encontrado) TXTNOME->setText(h->razao);
    if (!copia || h->cliente_encontrado) cmbvendedor->setText(h->vendedor);
    // A copy keeps the number reserved for it in Form_Load; writing the old one here would aim the
    // copy at the original.
    if (!copia) itxtpedido->setText(h->orcamento);
    itxtdesconto->setText(texto::formata(h->margem, QStringLiteral("######0.00")));
    iCmbOrigem->setText(h->origem);
    itxtobservacao->setText(h->observacao);
    itxttotalmovimento->setText(texto::formata(h->total, QStringLiteral("######0.00")));
    // A quotation stored without a date gets today's.
    Mskdata->setText(texto::formata_data(h->data.value_or(s.data_hoje)));
    txtprazo->setText(texto::formata(h->prazo, QStringLiteral("0")));
    txtutilizacao->setText(h->utilizacao);
    txttranspotadora->setText(h->transportadora);
    txtentrega->setText(h->entrega);
    // Comes last because it reads the margin from itxtdesconto, set above, and overwrites the
    // total box with the recomputed figure.
    calc_total();
}

// Gives back a number taken for a quotation that is being abandoned, so that it can be used again.
void frmorccad::Form_Unload() {
    // Only a number this window reserved, still in its box, goes back, and
    // only while the counter still equals it.
    const QString modo = m_modo;
    // Zero means nothing was reserved. The mode kModoFechando, which voltar sets just before
    // unloading, also ends here.
    if (m_reservado == 0 || modo == QLatin1String(kModoAlterar) || modo == QLatin1String(kModoFechando)) return;
    bool ok = false;
    // If 120 was reserved and the box still reads 120, the number goes back; if the box reads 125
    // or is no number, the reservation is left alone.
    if (itxtpedido->text().trimmed().toLongLong(&ok) != m_reservado || !ok) return;
    try {
        settings::devolve_numero(g().conexao, settings::Contador::Orcamento, m_reservado);
    } catch (const std::exception& e) {
        core::reporta_erro(e, oc::kNomeOrccad);
    }
    // Cleared after a failure too, so a second call does not try to return the same number again.
    m_reservado = 0;
}

// ---------------------------------------------------------------- totals

bool frmorccad::calc_total() {
    // Asked for while a recomputation runs: it runs once more afterwards.
    if (m_calculando) {
        // Message boxes and event processing can let another handler ask for totals in the middle
        // of a run. Such a call just leaves a mark for the running one and returns true, before
        // the new totals exist.
        m_recalcular = true;
        return true;
    }
    // Guards against overlapping runs on the same work table.
    m_calculando = true;
    bool ok = true;
    do {
        // Cleared at the start of each pass, so a request that arrives during the pass is still
        // seen by the loop condition.
        m_recalcular = false;
        // An emptied margin box is read as 0, and the box shows that value.
        if (itxtdesconto->text().trimmed().isEmpty()) itxtdesconto->setText(QStringLiteral("0"));
        try {
            // The recomputation is done on the work table from the margin text; the boxes below
            // just show the totals it returns.
            const TotaisOrcamento t =
                recalcula_trabalho(g().conexao, usuario_tabelas(), margem_do_texto(itxtdesconto->text()));
            const QString f = QStringLiteral("######0.00");
            itxttotalmovimento->setText(texto::formata(t.total, f));
            Text4->setText(texto::formata(t.subtotal, f));
            txttotalprodutos->setText(texto::formata(t.produtos, f));
            txttotalservicos->setText(texto::formata(t.servicos, f));
            txtmargem->setText(texto::formata(t.margem_percentual, QStringLiteral("######0.00000")));
        } catch (const std::exception& e) {
            core::reporta_erro(e, QStringLiteral("frmorccad.calc_total"));
            // Leaves the loop even if another run was asked for, so one failure is not reported
            // again and again.
            ok = false;
            break;
        }
    } while (m_recalcular);
    // Stands after the loop so that it is reached on success and on a caught error alike; left
    // set, it would make every later call return without computing.
    m_calculando = false;
    return ok;
}

// Empties the item fields for the next line and keeps the header, so several items can be entered
// for one customer. The item discount is not cleared here; icmbproduto_LostFocus resets it.
void frmorccad::limpa_item() {
    for (QWidget* w : std::initializer_list<QWidget*>{icmbproduto, icmbdescricao, itxtsaldo, cmbservico,
                                                      cmbdescricaoservico})
        ui::defineTexto(w, QString());
    // Clearing the quantity and the price also fires calc_v; itxtvalor comes after them in the
    // list, so it ends up with the plain zero text.
    for (ui::FlatTextBox* w : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms}) w->setText(oc::kZero);
}

void frmorccad::calc_v(double preco, double qtde) { itxtvalor->setText(texto_valor_linha(preco, qtde)); }

// ---------------------------------------------------------------- customer

void frmorccad::aviso_atrasadas(qint64 cod_comp) {
    // The cursor is freed first because a message box may follow. The notice is information only:
    // it does not stop the quotation.
    ui::cursor_livre();
    if (!tem_contas_atrasadas(g().conexao, cod_comp, g().data_hoje)) return;
    ui::MsgBox(QStringLiteral("O Cliente tem contas atrasadas há mais de 15 dias."), ui::vbInformation,
               g().titulo_sistema);
    ui::cursor_livre();
}

// Fills the name and the seller from the customer's code. An unknown code changes nothing here;
// adiciona_item refuses it when a line is added.
void frmorccad::icmbcompanhias_LostFocus() {
    try {
        const auto cli = cliente_por_codigo(g().conexao, icmbcompanhias->text());
        if (!cli) return;
        TXTNOME->setText(cli->razao);
        cmbvendedor->setText(cli->vendedor);
        aviso_atrasadas(cli->cod_comp);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, QStringLiteral("frmorccad.icmbcompanhias"));
    }
}

// The reverse lookup, from name to code. It sets the code box with setText, which causes no loss
// of focus, so the two handlers do not call each other in turn.
void frmorccad::TXTNOME_LostFocus() {
    if (TXTNOME->text().isEmpty()) return;
    ui::cursor_ocupado();
    try {
        const auto cli = cliente_por_nome(g().conexao, TXTNOME->text());
        ui::processa_eventos();
        if (!cli) {
            ui::cursor_livre();
            return;
        }
        icmbcompanhias->setText(cli->codigo);
        cmbvendedor->setText(cli->vendedor);
        aviso_atrasadas(cli->cod_comp);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, QStringLiteral("frmorccad.TXTNOME"));
    }
}

// Opens the customer picker, starting from the code already typed if there is one. An empty answer
// means that nothing was chosen, and the fields stay as they were.
void frmorccad::Command1_Click() {
    ui::processa_eventos();
    QString entrada;
    if (!icmbcompanhias->text().trimmed().isEmpty()) {
        ui::cursor_ocupado();
        entrada = icmbcompanhias->text();
    }
    const QString escolhida = registers::frmorc2::escolhe(entrada);
    if (escolhida.isEmpty()) {
        ui::cursor_livre();
        return;
    }
    icmbcompanhias->setText(escolhida);
    // Called directly because setting the text does not make the box lose focus, and the name, the
    // seller and the overdue notice would be left out.
    icmbcompanhias_LostFocus();
    ui::cursor_livre();
}

// ---------------------------------------------------------------- items

void frmorccad::asFlatCommand1_Click() {
    // The handler is passed on as a callback so that a product picked from the list is looked up
    // in the same way as a typed one.
    registers::escolhe_produto(QStringLiteral("ORCAMENTO"), icmbproduto, [this] { icmbproduto_LostFocus(); });
}

void frmorccad::icmbproduto_LostFocus() {
    // The discount and the base price are reset before any early return, so that those of the
    // previous item cannot carry over to another product.
    itxtdescontoitem->setText(oc::kZero);
    m_preco_base = 0;
    if (icmbproduto->text().isEmpty()) return;
    try {
        const auto p = registers::le_produto_por_codigo(g().conexao, icmbproduto->text());
        if (!p) return;
        const QString f = QStringLiteral("#####0.00");
        icmbdescricao->setText(p->descricao);
        itxtsaldo->setText(texto::formata(p->saldo, f));
        itxtunidade->setText(p->unidade);
        itxtpreco->setText(texto::formata(p->preco1, f));
        // Read back from the box and not from p->preco1, so the base is the two-decimal price the
        // user sees: 10.456 is shown, and later discounted, as 10.46.
        m_preco_base = numero(itxtpreco);
        itxticms->setText(texto::formata(p->aliquotaicms, f));
        itxtipi->setText(texto::formata(p->aliquotaipi, f));
    } catch (const std::exception& e) {
        core::reporta_erro(e, QStringLiteral("frmorccad.icmbproduto"));
    }
}

// Fills the same item boxes for a service. A service has no stock, so the balance is 0; its unit
// is fixed as "UN" and its tax rate goes to txtiss, not to the ICMS and IPI boxes.
void frmorccad::cmbservico_LostFocus() {
    if (cmbservico->text().isEmpty()) return;
    try {
        const auto s = servico_orcamento(g().conexao, cmbservico->text());
        if (!s) return;
        const QString f = QStringLiteral("#####0.00");
        cmbdescricaoservico->setText(s->descricao);
        itxtsaldo->setText(QStringLiteral("0"));
        itxtunidade->setText(QStringLiteral("UN"));
        itxtpreco->setText(texto::formata(s->valor, f));
        m_preco_base = numero(itxtpreco);
        txtiss->setText(texto::formata(s->iss, f));
    } catch (const std::exception& e) {
        core::reporta_erro(e, QStringLiteral("frmorccad.cmbservico"));
    }
}

// Applies the item discount to m_preco_base and not to the price on show, so repeated edits do not
// pile up. With a base of 100, a discount of 10 corrected to 20 starts again from 100.
void frmorccad::itxtdescontoitem_LostFocus() {
    const double d = numero(itxtdescontoitem);
    if (d == 0) return;
    // With no base from a product or service, the price typed by hand becomes the base the first
    // time a discount is given.
    if (m_preco_base == 0) m_preco_base = numero(itxtpreco);
    itxtpreco->setText(texto::formata(preco_com_desconto_item(m_preco_base, d), QStringLiteral("#####0.00")));
}

// Recomputes with the margin as typed, refreshes the grid to show the recomputed lines, and then
// tidies the text in the box.
void frmorccad::itxtdesconto_LostFocus() {
    calc_total();
    Adodc1->Refresh();
    core::campotext(itxtdesconto, {}, {});
    // Text that is not a number is replaced before formatting, so the box ends with a figure.
    if (!texto::numeroValido(itxtdesconto->text().trimmed())) itxtdesconto->setText(QStringLiteral("0"));
    itxtdesconto->setText(texto::formata(numero(itxtdesconto), QStringLiteral("#####0.00000")));
}

void frmorccad::itxtdesconto_KeyPress(int& KeyAscii) {
    // 13 is the Enter key; other keys pass through untouched.
    if (KeyAscii != 13) return;
    // Enter leads to the code box of the chosen item kind or, if that box cannot take the focus,
    // to the remarks.
    QWidget* codigo = Option5->isChecked() ? static_cast<QWidget*>(cmbservico) : static_cast<QWidget*>(icmbproduto);
    if (codigo->isEnabled() && codigo->isVisible()) codigo->setFocus();
    else if (itxtobservacao->isVisible() && itxtobservacao->isEnabled()) itxtobservacao->setFocus();
}

void frmorccad::txtmargem_LostFocus() {
    double m = numero(txtmargem);
    // Written as a negated test so that zero, negatives and a value that is not a number all fall
    // back to 1.
    if (!(m > 0)) m = 1;
    itxtdesconto->setText(texto::formata(m, QStringLiteral("####0.00000")));
    ui::processa_eventos();
    // The margin box is one way in; the value is copied to itxtdesconto because calc_total reads
    // it from there.
    calc_total();
}

// Lets the user type the wanted total: the margin that leads to it is worked out from the subtotal
// in Text4 and stored in itxtdesconto. calc_total then writes the recomputed total over the typed
// one.
void frmorccad::itxttotalmovimento_LostFocus() {
    const double m = margem_do_total(numero(Text4), numero(itxttotalmovimento));
    ui::processa_eventos();
    // Five decimals keep the margin fine enough for the recomputed total to come close to the
    // typed figure.
    itxtdesconto->setText(texto::formata(m, QStringLiteral("####0.00000")));
    ui::processa_eventos();
    calc_total();
}

void frmorccad::itxtpedido_LostFocus() {
    // A box that is hidden or disabled could not take the focus back, so it is not checked.
    if (!itxtpedido->isVisible() || !itxtpedido->isEnabled()) return;
    if (texto::numeroValido(itxtpedido->text().trimmed())) return;
    ui::MsgBox(QStringLiteral("O Orçamento deve ser numérico."), ui::vbExclamation, QStringLiteral("Orvaltado"));
    itxtpedido->selectAll();
    itxtpedido->setFocus();
    ui::cursor_livre();
}

// Shows the entry frame of the chosen item kind; the two frames exclude each other, with the
// product shown when Option1 is checked.
void frmorccad::Option_Click() {
    const bool produto = Option1->isChecked();
    fproduto->setVisible(produto);
    fservico->setVisible(!produto);
}

// ---------------------------------------------------------------- toolbar

void frmorccad::Tlb2_ButtonClick(int indice) {
    // Serves both the toolbar and the buttons within the form. Indexes without a case, such as
    // that of the hidden "Escopo", do nothing.
    switch (indice) {
    case BtProximo:
        adiciona_item();
        break;
    case BtConfirmar:
        confirma();
        break;
    case BtExcluirItem:
        exclui_item();
        break;
    case BtMais:
        // The button works as a switch: a second click closes the panel it opened.
        if (!asFlatFrame3->isHidden()) {
            asFlatFrame3->hide();
        } else {
            asFlatFrame3->show();
            asFlatFrame3->raise();
            asFlatFrame3->setFocus();
        }
        break;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao); break;
    case BtVoltar:
        voltar();
        break;
    default:
        break;
    }
}

// Checks the header and the item, writes the line to the work table, and gets the window ready for
// the next item. The checks stop at the first problem, before anything is written, so a refused
// line leaves the fields as typed.
void frmorccad::adiciona_item() {
    const QString titulo = g().titulo_sistema;
    // Returns nothing, so that "return recusa(...)" shows the message, moves the focus if asked
    // to, and leaves the function in one statement.
    const auto recusa = [&titulo](const char* texto, QWidget* foco = nullptr) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbExclamation, titulo);
        if (foco) foco->setFocus();
    };
    const bool servico = Option5->isChecked();
    // Two tests are needed: an untouched date box, and one holding digits that make no valid date,
    // such as 31/02.
    if (Mskdata->vazio()) return recusa("A data do Pedido  deve ser informada!", Mskdata);
    const QDate data = texto::le_data(Mskdata->text());
    if (!data.isValid()) return recusa("A data do Pedido deve ser informada!", Mskdata);
    if (icmbcompanhias->text().isEmpty()) return recusa("A companhia deve ser informada!");
    if (iCmbOrigem->text().isEmpty()) return recusa("A origem deve ser informada!");
    if (!servico && icmbproduto->text().isEmpty()) return recusa("O produto deve ser informado!");
    if (servico && cmbservico->text().isEmpty()) return recusa("O Serviço deve ser informado!");
    if (numero(itxtqtde) == 0) return recusa("A quantidade deve ser informada!");
    // A zero quantity is refused outright, but a zero price is accepted if the user agrees.
    if (numero(itxtpreco) == 0 &&
        ui::MsgBox(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbYesNo | ui::vbInformation,
                   titulo) != ui::vbYes)
        return;
    Sessao& s = g();
    try {
        ItemOrcamento i;
        if (servico) {
            // Services have no product record to take a family from, so both fields get the fixed
            // name.
            i.familia = i.subfamilia = QStringLiteral("Serviços");
        } else if (auto p = registers::le_produto_por_codigo(s.conexao, icmbproduto->text())) {
            i.familia = p->familia;
            i.subfamilia = p->subfamilia;
        }
        // The boxes accept free text, so the customer and the origin are checked against the
        // register before the line is written.
        if (!companhia_existe(s.conexao, icmbcompanhias->text()))
            return recusa("Companhia não cadastrada!", icmbcompanhias);
        if (!companhia_existe(s.conexao, iCmbOrigem->text()))
            return recusa("Origem não cadastrada não cadastrada!", iCmbOrigem);
        ui::processa_eventos();
        i.tipo = servico ? QStringLiteral("S") : QStringLiteral("P");
        i.produto = servico ? cmbservico->text() : icmbproduto->text();
        i.descricao = servico ? cmbdescricaoservico->text() : icmbdescricao->text();
        i.iss = numero(txtiss);
        i.data = data;
        // Every line carries the quotation number along with the customer, origin and date, so
        // these are read from the header boxes again for each item.
        i.orcamento = itxtpedido->text();
        i.companhia = icmbcompanhias->text();
        i.origem = iCmbOrigem->text();
        i.observacao = itxtobservacao->text();
        i.qtde = numero(itxtqtde);
        i.preco = numero(itxtpreco);
        i.valor = numero(itxtvalor);
        i.unidade = itxtunidade->text();
        i.ipi = numero(itxtipi);
        i.icms = numero(itxticms);
        i.usuario = s.usuario_atual;
        i.data_usu = s.data_hoje;
        i.hora_usu = QTime::currentTime();
        inclui_item_orcamento(s.conexao, usuario_tabelas(), i);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, QStringLiteral("frmorccad.Tlb2"), 14);
        return;
    }
    // The totals come before the grid's refresh, so the grid reads the lines as the recomputation
    // left them.
    calc_total();
    limpa_item();
    // The date serves as a fallback: the focus moves on to the item code below whenever that box
    // is enabled.
    if (Mskdata->isEnabled()) Mskdata->setFocus();
    Adodc1->Refresh();
    conta("  Registro(s) ");
    QWidget* codigo = servico ? static_cast<QWidget*>(cmbservico) : static_cast<QWidget*>(icmbproduto);
    if (codigo->isEnabled()) codigo->setFocus();
}

void frmorccad::exclui_item() {
    db::Recordset& rs = Adodc1->recordset();
    // Without a current line there is no id to read, so the command ends quietly.
    if (linhas() == 0 || rs.Eof() || rs.Bof()) {
        ui::cursor_livre();
        return;
    }
    // Taken before the question, so the answer applies to the line that was selected when the user
    // clicked.
    const qint64 id = rs.integer(QStringLiteral("ID_ORCAMENTO"));
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   g().titulo_sistema) != ui::vbYes)
        return;
    try {
        exclui_item_orcamento(g().conexao, usuario_tabelas(), id);
    } catch (const std::exception& e) {
        core::reporta_erro(e, QStringLiteral("frmorccad.Tlb2"), 4);
        return;
    }
    Adodc1->Refresh();
    calc_total();
}

bool frmorccad::pode_fechar() {
    // The question is for a new quotation or a copy that already has lines. A change, a window
    // already closing and an empty quotation may close without it.
    if (m_modo == QLatin1String(kModoAlterar) || m_modo == QLatin1String(kModoFechando) || linhas() == 0) return true;
    return ui::MsgBox(QStringLiteral("Orçamento não concluido.\nDeseja cancelar esse orçamento?"),
                      ui::vbYesNo | ui::vbInformation, g().titulo_sistema) == ui::vbYes;
}

// A change closes straight away here; new quotations and copies go through fecha_a_pedido instead.
void frmorccad::voltar() {
    if (m_modo != QLatin1String(kModoAlterar)) {
        fecha_a_pedido();
        return;
    }
    ui::cursor_ocupado();
    // Sent without a number, which the quotation list takes as a request to run its current query
    // again.
    core::avisa(core::Assunto::Orcamentos);
    // Set before Unload, so that pode_fechar asks nothing and Form_Unload returns early while the
    // window closes.
    m_modo = QString::fromLatin1(kModoFechando);
    Unload();
    ui::cursor_livre();
}

} // namespace orv::quotations
