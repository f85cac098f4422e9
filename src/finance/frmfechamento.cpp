/*
 * Shows the totals of the user's open cash register, closes it on confirmation and prints its
 * reports. The sales rows come from one table of payment kinds, and caixa_venda links a kind to
 * its box both when the window is built and when Form_Load fills it. The opening number shown in
 * txtabertura is the key of what follows: the closing and both printouts read it back from that
 * box. Confirming first requires complete defaults in the preferences, then the user's yes, and
 * only then calls fecha_caixa. The window closes after that call whether or not a register was
 * closed, but stays open if it throws.
 */
#include "finance/frmfechamento.h"
#include "core/medidas_tela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QVBoxLayout>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/erros.h"
#include "core/estado.h"
#include "finance/fechamentos_janelas.h"
#include "finance/regras/fechamentos.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "core/impressao.h"
#include "settings/regras/preferencias.h"

namespace orv::finance {

namespace {

// Shared by the amounts Form_Load writes, so the sales and the totals show the same number of
// decimals.
const QString kFormatoValorFechamento = QStringLiteral("######0.00");

// The rows of the "Vendas" frame in the window's order: each payment kind
// once (checked below against kFormasCaixa) and the sales on duplicata,
// which no kind adds to (none).
constexpr std::optional<FormaCaixa> kLinhasVendasFechamento[] = {
    FormaCaixa::Dinheiro, FormaCaixa::Cheque, FormaCaixa::CartaoDebito, FormaCaixa::CartaoCredito,
    std::nullopt,         FormaCaixa::Outros, FormaCaixa::Boleto};

// Evaluated by the compiler for the static_assert below. A kind added to kFormasCaixa without a
// row gives a count of 0, and a kind listed twice gives 2; both return false and stop the build,
// instead of leaving sales out of the window or showing them twice.
constexpr bool fechamento_mostra_cada_forma() {
    for (FormaCaixa f : kFormasCaixa) {
        int vezes = 0;
        // The comparison adds 1 for a match and 0 otherwise. The empty duplicata entry equals no
        // kind, so it never disturbs a count.
        for (const std::optional<FormaCaixa>& l : kLinhasVendasFechamento) vezes += l == f;
        if (vezes != 1) return false;
    }
    return true;
}
static_assert(fechamento_mostra_cada_forma(), "each payment kind has one row in the closing's sales");

// A frame of a date and a time.
ui::FlatFrame* fechamento_data_hora(QWidget* pai, const char* nome, const QString& titulo, ui::MaskEdBox*& data,
                                    const char* nome_data, ui::FlatTextBox*& hora, const char* nome_hora) {
    // The new boxes are stored through the reference parameters, so the caller's own fields point
    // to them once this returns.
    auto* quadro = ui::cria<ui::FlatFrame>(pai, nome, titulo);
    data = ui::cria<ui::MaskEdBox>(quadro, nome_data, QStringLiteral("##/##/####"));
    hora = ui::cria<ui::FlatTextBox>(quadro, nome_hora);
    ui::LinhasDeCampos linhas(quadro);
    linhas.linha(QStringLiteral("Data"), data);
    linhas.linha(QStringLiteral("Hora"), hora);
    return quadro;
}

// An amount box of the closing, right-aligned, "0,00" until read.
ui::FlatTextBox* fechamento_valor(QWidget* pai, const char* nome) {
    auto* t = ui::cria<ui::FlatTextBox>(pai, nome);
    t->setText(QStringLiteral("0,00"));
    t->setAlignment(Qt::AlignRight);
    // Room for the day's amounts, not only their end.
    core::largura_para(t, core::Campo::Valor);
    return t;
}

// A row of an amounts frame: its box, the box's name and its caption.
struct LinhaValorFechamento {
    // The address of the window's field, not the box itself: the table of rows is written before
    // the boxes exist, and fechamento_valores creates each box and stores it through this pointer.
    ui::FlatTextBox** campo;
    const char* nome;
    const char* legenda;
};

// A frame of amount boxes, one captioned row each, read-only.
ui::FlatFrame* fechamento_valores(QWidget* pai, const char* nome, const QString& titulo,
                                  const std::vector<LinhaValorFechamento>& linhas) {
    auto* f = ui::cria<ui::FlatFrame>(pai, nome, titulo);
    ui::LinhasDeCampos l(f);
    for (const LinhaValorFechamento& v : linhas) {
        *v.campo = fechamento_valor(f, v.nome);
        // The captions are plain char literals with accents, such as "Inclusão", so they are
        // decoded as UTF-8 to keep those letters.
        l.linha(QString::fromUtf8(v.legenda), *v.campo);
    }
    // Disabling the frame covers all its boxes at once; the program can still set their texts, as
    // Form_Load does.
    f->setEnabled(false);
    return f;
}

} // namespace

// Returns a reference to the field rather than the box, so that the constructor can take its
// address while the pointer is still unset. Calling setText through it is valid only after the
// frames are built. The throw is reached by a value outside the listed kinds, for instance a new
// one not yet given a case.
ui::FlatTextBox*& frmfechamento::caixa_venda(FormaCaixa f) {
    switch (f) {
    case FormaCaixa::Dinheiro: return txtdinheiro;
    case FormaCaixa::Cheque: return txtcheque;
    case FormaCaixa::Boleto: return txtboleto;
    case FormaCaixa::CartaoDebito: return txtCartao;
    case FormaCaixa::CartaoCredito: return txtcartaoCREDITO;
    case FormaCaixa::Outros: return txtoutro;
    }
    throw std::invalid_argument("forma de pagamento desconhecida");
}

// Has to stay in step with caixa_venda: the constructor pairs the two for the same kind, and a
// mismatch would give a box the object name of another field.
const char* frmfechamento::nome_caixa_venda(FormaCaixa f) {
    switch (f) {
    case FormaCaixa::Dinheiro: return "txtdinheiro";
    case FormaCaixa::Cheque: return "txtcheque";
    case FormaCaixa::Boleto: return "txtboleto";
    case FormaCaixa::CartaoDebito: return "txtCartao";
    case FormaCaixa::CartaoCredito: return "txtcartaoCREDITO";
    case FormaCaixa::Outros: return "txtoutro";
    }
    throw std::invalid_argument("forma de pagamento desconhecida");
}

frmfechamento::frmfechamento() : ui::Form(QStringLiteral("frmfechamento")) {
    setCaption(QStringLiteral("Fechamento de Caixa"));
    QWidget* cabeca = monta_cabeca();
    auto* fabertura =
        fechamento_data_hora(this, "Frame1", QStringLiteral("Abertura"), txtdata, "txtdata", txthora, "txthora");
    auto* ffechamento = fechamento_data_hora(this, "Frame2", QStringLiteral("Fechamento"), txtdatafechamento,
                                             "txtdatafechamento", txthorafechamento, "txthorafechamento");
    // The closing's date and time are set by Form_Load and cannot be edited, so confirming uses
    // the moment the window was loaded, not the moment of the click.
    ffechamento->setEnabled(false);
    // The sales by kind, in the window's order (kLinhasVendasFechamento),
    // duplicata among them; then their total.
    std::vector<LinhaValorFechamento> linhas_vendas;
    // A row with a kind takes its box, name and caption from that kind; the empty entry, fifth in
    // the table, becomes the duplicata row.
    for (const std::optional<FormaCaixa>& f : kLinhasVendasFechamento)
        linhas_vendas.push_back(
            f ? LinhaValorFechamento{&caixa_venda(*f), nome_caixa_venda(*f), fatos_forma(*f).fechamento}
              : LinhaValorFechamento{&txtduplicata, "txtduplicata", "Duplicata"});
    linhas_vendas.push_back({&txttotalvenda, "txttotalvenda", "Total Vendas"});
    // The sales boxes come into being in this call, and the fields named in linhas_vendas are
    // unset until then.
    auto* vendas = fechamento_valores(this, "Frame4", QStringLiteral("Vendas"), linhas_vendas);
    auto* totais = fechamento_valores(this, "Frame5", QStringLiteral("Totais"),
                                      {{&txtvalorinicial, "txtvalorinicial", "Valor Inicial"},
                                       {&txtinclusao, "txtinclusao", "Inclusão"},
                                       {&txtretirada, "txtretirada", "Retirada"},
                                       {&txtvendas, "txtvendas", "Vendas"},
                                       {&txtcaixa, "txtcaixa", "Valor Caixa"},
                                       {&txttotalcaixa, "txttotalcaixa", "Total Caixa"}});
    // The buttons must exist before the layout below takes them and before liga_botoes connects
    // them.
    monta_botoes();

    auto* grade = new QGridLayout(this);
    grade->addWidget(cabeca, 0, 0);
    grade->addWidget(fabertura, 1, 0);
    grade->addWidget(ffechamento, 2, 0);
    // Sales and totals span the three rows that the heading, opening and closing frames fill on
    // the left.
    grade->addWidget(vendas, 0, 1, 3, 1);
    grade->addWidget(totais, 0, 2, 3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(asFlatCommand3);
    botoes->addWidget(asImageCommand1);
    botoes->addStretch();
    botoes->addWidget(asFlatCommand2);
    botoes->addWidget(asFlatCommand1);
    grade->addLayout(botoes, 3, 0, 1, 3);
    liga_botoes();
}

// The opening's number and its user, read-only.
QWidget* frmfechamento::monta_cabeca() {
    auto* cabeca = ui::cria<QWidget>(this, "Frame3");
    txtabertura = ui::cria<ui::FlatTextBox>(cabeca, "txtabertura");
    txtabertura->setText(QStringLiteral("0"));
    txtusuario = ui::cria<ui::FlatTextBox>(cabeca, "txtusuario");
    // Room for a whole user name, not only its end.
    core::largura_para(txtusuario, core::Campo::Usuario);
    ui::LinhasDeCampos lc(cabeca);
    lc.linha(QStringLiteral("Abertura"), txtabertura);
    lc.linha(QStringLiteral("Usuário"), txtusuario);
    cabeca->setEnabled(false);
    return cabeca;
}

void frmfechamento::monta_botoes() {
    asFlatCommand1 = ui::cria_botao(this, "asFlatCommand1", QStringLiteral("Sair"));
    asFlatCommand1->setToolTip(QStringLiteral("Sair"));
    asFlatCommand2 = ui::cria_botao(this, "asFlatCommand2", QStringLiteral("Confirmar"));
    asFlatCommand2->setToolTip(QStringLiteral("Confirmar Fechamento de Caixa"));
    asFlatCommand3 = ui::cria_botao(this, "asFlatCommand3", QStringLiteral("FECHAMENTO"));
    asFlatCommand3->setToolTip(QStringLiteral("Imprimir Relatórios"));
    asImageCommand1 = ui::cria_botao(this, "asImageCommand1", QStringLiteral("MOVIMENTO"));
}

void frmfechamento::liga_botoes() {
    liga_dica(asFlatCommand1, QStringLiteral("Voltar."));
    liga_dica(asFlatCommand2, QStringLiteral("Confirmar Fechamento do Caixa."));
    liga_dica(asFlatCommand3, QStringLiteral("Imprimir Relatórios do Fechamento."));
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
}

void frmfechamento::Form_Load() {
    ui::cursor_ocupado();
    // Read once, so that the closing time and the substitute for a missing opening time agree to
    // the second.
    const QString agora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    txtdatafechamento->setText(g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    txthorafechamento->setText(agora);
    // A first value for when no open register is found; otherwise the user stored with the opening
    // replaces it below.
    txtusuario->setText(g().usuario_atual);
    std::optional<Abertura> a;
    try {
        a = le_caixa_aberto(g().conexao, g().usuario_atual);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        // There is no return here: a stays empty, the block below is skipped, and the window opens
        // with number 0 and amounts of "0,00", the same as when no register is open.
        core::reporta_erro(e);
    }
    if (a) {
        txtabertura->setText(QString::number(a->abertura));
        // An opening stored without a valid date is shown with the system's current date instead.
        txtdata->setText((a->data_abertura.isValid() ? a->data_abertura : g().data_hoje)
                             .toString(QStringLiteral("dd/MM/yyyy")));
        txthora->setText(a->hora_abertura.isEmpty() ? agora : a->hora_abertura);
        txtusuario->setText(a->usuario);
        // Pairs the boxes that belong to no payment kind with their amounts. The sales total
        // appears twice, in the "Vendas" frame and again among the totals.
        const std::pair<ui::FlatTextBox*, double> valores[] = {
            {txtvalorinicial, a->valor_abertura}, {txttotalvenda, a->total_venda}, {txtinclusao, a->inclusao},
            {txtretirada, a->retirada},           {txtvendas, a->total_venda},    {txtcaixa, a->saldo_dinheiro},
            {txttotalcaixa, a->saldo_caixa},      {txtduplicata, a->duplicata}};
        for (const auto& [caixa, v] : valores) caixa->setText(texto::formata(v, kFormatoValorFechamento));
        // Walks the kinds instead of naming the boxes, so a kind given its box in caixa_venda is
        // filled without a change here.
        for (FormaCaixa f : kFormasCaixa) caixa_venda(f)->setText(texto::formata(a->venda(f), kFormatoValorFechamento));
    }
    ui::cursor_livre();
}

void frmfechamento::asFlatCommand1_Click() {
    Unload();
}

void frmfechamento::asFlatCommand2_Click() {
    ui::cursor_ocupado();
    settings::Preferencias p;
    try {
        p = settings::le_preferencias(g().conexao);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    // The closing is refused while these defaults are incomplete, before the user is asked
    // anything. The window stays open, so the closing can be tried again once they are set.
    if (!settings::padroes_receber_completos(p)) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."),
                   ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        return;
    }
    // Freed for the question, then set again only after a yes, so the user does not answer under
    // the busy cursor.
    ui::cursor_livre();
    const QString pergunta = QStringLiteral("Confirmar o fechamento da abertura número ") + txtabertura->text() +
                             QStringLiteral(" do caixa, para o usuário ") + txtusuario->text() + QStringLiteral("?");
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, g().titulo_sistema) != ui::vbYes) return;
    ui::cursor_ocupado();
    QDate data = texto::le_data(txtdatafechamento->Text());
    // A date that cannot be read falls back to the system's current date, so fecha_caixa is not
    // given an invalid one.
    if (!data.isValid()) data = g().data_hoje;
    bool fechado = false;
    try {
        // Runs on conexao_aux, whereas the loading and the preferences use conexao. A false result
        // means that no register was closed and is told to the user; an exception keeps the window
        // open with its data.
        fechado = fecha_caixa(g().conexao_aux, g().usuario_atual, txtabertura->text().trimmed().toLongLong(), data,
                              txthorafechamento->text());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    ui::cursor_livre();
    if (!fechado)
        ui::MsgBox(QStringLiteral("O Caixa não está aberto."), ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
    // Both results end here, because after a refusal the figures shown no longer belong to an open
    // register.
    Unload();
}

void frmfechamento::imprime(const QString& tela, const QString& sql, const QVariantList& parametros) {
    core::PedidoRelatorio p;
    // The closing's printouts pass "Sim", where the cash report windows pass "Nao".
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = tela;
    p.sql = sql;
    p.parametros = parametros;
    core::imprime(p);
}

void frmfechamento::asFlatCommand3_Click() {
    // The number comes from the box, so with no open register the query is made for opening 0.
    const ConsultaFechamento q = consulta_abertura(g().usuario_atual, txtabertura->text().trimmed().toLongLong());
    imprime(QStringLiteral("frmfechamento"), q.sql, q.params);
}

void frmfechamento::asImageCommand1_Click() {
    // Selects by the opening number alone, without the user, and goes out under its own screen key
    // so that it is told apart from the closing report.
    const ConsultaFechamento q = consulta_movimentos_abertura(txtabertura->text().trimmed().toLongLong());
    imprime(QStringLiteral("frmfechamentoMND"), q.sql, q.params);
}

ORV_REGISTER_FORM(frmfechamento);
// The counterpart of the opening's command: the same check, called with true.
ORV_REGISTER_COMMAND(fechamento_caixa, "mnfechamento", {.condicao = [] { return confere_caixa_usuario(true); }});

} // namespace orv::finance
