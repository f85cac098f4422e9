/*
 * Builds and runs the invoice window of a sales order: the widgets are created in code, the
 * order's lines are loaded and totalled, and the invoice is then confirmed or printed.
 * Carrega_nota fills the boxes and keeps the computed figures in `valores`; calc_tot_nota works
 * them out again from the order's lines and the charges typed. The confirmation reads mostly the
 * texts of the boxes, so they carry the data between the steps. Confirming and printing check in
 * the same order: the order, its customer, the installments, then the accounts to post. The layout
 * must be built before the rest, since loading and totals write straight into its boxes.
 */
#include "sales/f_nota.h"
#include "platform/ui/twips.h"
#include "core/medidas_tela.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/extenso.h"
#include "core/frmcalenderdata.h"
#include "platform/db/connection.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/transp.h"
#include "core/impressao.h"
#include "notas/janela_nota.h"
#include "finance/regras/contas.h"
#include "notas/regras/numero_nota.h"
#include "sales/regras/impressao_nota.h"
#include "settings/regras/preferencias.h"

using namespace orv;
using sales::f_nota;


namespace orv::sales::fnota {

// The blank text of a date box masked "##/##/####". Loading writes it to MaskEdBox1, so that date
// starts empty while ntxtdada starts on today's.
const QString kVazia = QStringLiteral("__/__/____");
// Zero as the boxes show it, with a decimal comma; kZero3 carries the three decimals of the
// weights. They serve as opening values and as the replacement for a text that is no number.
const QString kZero = QStringLiteral("0,00");
const QString kZero3 = QStringLiteral("0,000");

QString fmt(double v, const char* formato) { return texto::formata(v, QString::fromLatin1(formato)); }

// A number of the window's fields: nullopt when the text is not one.
std::optional<double> numero(const QLineEdit* campo) {
    // Zero is a valid amount, so a failed parse is told by `ok` and leaves as nullopt, never as 0.
    bool ok = false;
    const double v = texto::parseNumeroBr(campo->text(), &ok);
    if (!ok) return std::nullopt;
    return v;
}

// For the charges that enter the totals: a text that is no number throws, so it stops the
// calculation before it starts instead of counting as zero.
double numero_ou_erro(const QLineEdit* campo) {
    const auto v = numero(campo);
    if (!v) throw std::invalid_argument("O campo deve ser numérico");
    return *v;
}

// The invoice's grids filled left to right and down: each field beside its
// caption ("lbl_" and the field's name unless given), `colunas` to a row.
struct GradeLegendas {
    QWidget* janela;
    QGridLayout* alvo;
    // The next free place, counted in fields and not in grid columns: a field takes two columns
    // (caption, box), so four to a row make a grid eight columns wide.
    int linha = 0, coluna = 0, colunas = 4;
    void poe(const char* legenda, QWidget* campo, QLabel* rotulo = nullptr) {
        // Without a ready caption one is created and named after the field, so `campo` must have
        // its object name before it gets here.
        if (!rotulo) rotulo = ui::cria_rotulo(janela, (QStringLiteral("lbl_") + campo->objectName()).toLatin1().constData(),
                                              QString::fromUtf8(legenda));
        // The third field of a row (coluna 2) puts its caption in grid column 4 and its box in
        // column 5.
        alvo->addWidget(rotulo, linha, coluna * 2);
        alvo->addWidget(campo, linha, coluna * 2 + 1);
        // A full row sends the next field to the start of the row below: with `colunas` 4, the
        // fifth field lands at row 1, column 0.
        if (++coluna == colunas) {
            coluna = 0;
            ++linha;
        }
    }
    // Goes on in grid `g` from its row `primeira_linha`, `n` fields to a row.
    void passa_para(QGridLayout* g, int primeira_linha, int n) {
        // Moves just the filling position. Fields already placed stay where they are, and a row
        // left half full in the former grid is not completed.
        alvo = g;
        linha = primeira_linha;
        coluna = 0;
        colunas = n;
    }
    // Creates the box, sets its text and width and places it at the next free position, so the
    // order of the calls is the order on the screen.
    QLineEdit* texto(const char* nome, const char* legenda, const QString& inicial = {}) {
        auto* t = ui::cria<ui::FlatTextBox>(janela, nome);
        t->setText(inicial);
        // Room for an amount, whatever column it falls in.
        core::largura_para(t, core::Campo::Valor);
        poe(legenda, t);
        return t;
    }
};

} // namespace orv::sales::fnota

namespace fn = orv::sales::fnota;

// Builds the window without reading the order: the number is kept in m_pedido until Carrega_nota
// uses it. monta_tela goes first because it creates the boxes that the later steps can rely on.
f_nota::f_nota(const QString& pedido) : notas::JanelaNota(QStringLiteral("f_nota")), m_pedido(pedido) {
    m_natureza_recalcula = true;
    setCaption(QStringLiteral("Nota Fiscal"));
    monta_tela();
    monta_nfe();
    liga_comum();
}

f_nota* f_nota::carrega(const QString& pedido) { return ui::Forms::load(new f_nota(pedido)); }

// Answers 0 when loading gives no window, otherwise what Show gives back.
int f_nota::abre(const QString& pedido) {
    f_nota* f = carrega(pedido);
    return f ? f->Show(true) : 0;
}

// ================================================================== layout

void f_nota::monta_tela() {
    // The size is given in twips, 1440 to the inch: 13545 by 8745 is about 9.4 by 6.1 inches.
    resize(ui::twips(13545), ui::twips(8745));
    auto* raiz = new QVBoxLayout(this);
    // The calls run from the top of the window to the bottom. monta_adicionais sets the state of
    // boxes made by monta_campos, and liga_tela connects controls from several parts, so it has to
    // come last.
    monta_campos(raiz);
    monta_adicionais(raiz);
    monta_prestacoes(raiz);
    monta_rodape(raiz);
    liga_tela();
}

// The invoice's fields: captions beside their fields, four to a row; the
// company, nature and carrier (long names) three to a row in a grid of
// their own.
void f_nota::monta_campos(QVBoxLayout* raiz) {
    auto* grade = new QGridLayout;
    raiz->addLayout(grade);
    auto* partes = new QGridLayout;
    // Of the three fields in a row, the first box gets one part of the spare width and the second
    // gets two; the third box stays at its own size.
    partes->setColumnStretch(1, 1);
    partes->setColumnStretch(3, 2);
    // The inner grid takes row 1 of the outer one across 8 columns, the width of four caption and
    // box pairs.
    grade->addLayout(partes, 1, 0, 1, 8);
    fn::GradeLegendas c{this, grade};
    // Makes a masked date box with its own caption. The caption is created here and not in poe
    // because it is also kept in a member, through the reference, and tied to the box by
    // liga_rotulo.
    const auto data = [&](const char* nome, QLabel*& rotulo, const char* nome_rotulo, const char* legenda) {
        auto* d = ui::cria<ui::MaskEdBox>(this, nome, QStringLiteral("##/##/####"));
        rotulo = ui::cria_rotulo(this, nome_rotulo, QString::fromUtf8(legenda));
        liga_rotulo(rotulo, d, QStringLiteral("blue"));
        c.poe(legenda, d, rotulo);
        return d;
    };
    // An editable list: a text that is not among its items can be typed, and the confirmation
    // reads currentText, not an index.
    const auto combo = [&](const char* nome, const char* legenda) {
        auto* cb = ui::cria<ui::FlatCombo>(this, nome);
        cb->setEditable(true);
        c.poe(legenda, cb);
        return cb;
    };

    ntxtpedido = c.texto("ntxtpedido", "Pedido");
    ntxtnota = c.texto("ntxtnota", "Nota");
    ntxtdada = data("ntxtdada", Label10, "Label10", "Data");
    MaskEdBox1 = data("MaskEdBox1", Label11, "Label11", "Saída");
    // The four fields above have just filled row 0 of the outer grid, so nothing is left open
    // there.
    c.passa_para(partes, 0, 3);
    ntxtcompanhia = c.texto("ntxtcompanhia", "Companhia");
    ncmbnatureza = combo("ncmbnatureza", "Natureza");
    ncmbcfop = combo("ncmbcfop", "CFOP");
    ncmbtransportadora = combo("ncmbtransportadora", "Transportadora");
    ntxttipofrete = c.texto("ntxttipofrete", "Tipo Frete", QStringLiteral("1"));
    txtplacaveiculo = c.texto("txtplacaveiculo", "Placa");
    // Back in the outer grid at row 2, as row 1 belongs to the inner grid.
    c.passa_para(grade, 2, 4);
    txtufveiculo = c.texto("txtufveiculo", "UF");
    ntxtfrete = c.texto("ntxtfrete", "Frete", fn::kZero);
    ntxtseguro = c.texto("ntxtseguro", "Seguro", fn::kZero);
    ntxtoutradespesa = c.texto("ntxtoutradespesa", "Outras Desp.", fn::kZero);
    ntxtqtde = c.texto("ntxtqtde", "Qtde.", fn::kZero);
    ntxtmarca = c.texto("ntxtmarca", "Volume");
    ntxtespecie = c.texto("ntxtespecie", "Especie");
    ntxtpesoliquido = c.texto("ntxtpesoliquido", "Peso Liq.", fn::kZero3);
    ntxtpesobruto = c.texto("ntxtpesobruto", "Peso Bruto", fn::kZero3);
    ntxtproduto = c.texto("ntxtproduto", " Produtos", fn::kZero);
    ntxtbasecalculo = c.texto("ntxtbasecalculo", "Base Calc.", fn::kZero);
    ntxticms = c.texto("ntxticms", "Icms", fn::kZero);
    ntxtipi = c.texto("ntxtipi", "IPI", fn::kZero);
    ntxttotalnota = c.texto("ntxttotalnota", "Total  Nota", fn::kZero);
    taliquota = c.texto("taliquota", "Alíquota Crédito", fn::kZero);
    taliquota->setStyleSheet(QStringLiteral("background: lightgray; color: red"));
}

// The additional information, long captions over the whole width; the
// services and their ISS kept outside the visible area; the state and
// alignment of the invoice's fields.
void f_nota::monta_adicionais(QVBoxLayout* raiz) {
    auto* adicionais = new QGridLayout;
    raiz->addLayout(adicionais);
    adicionais->setColumnStretch(1, 1);
    txt_iaic = ui::cria<ui::FlatTextBox>(this, "txt_iaic");
    adicionais->addWidget(ui::cria_rotulo(this, "lbl_txt_iaic",
                                          QStringLiteral("Informações adicionais interesse Contribuinte")), 0, 0);
    adicionais->addWidget(txt_iaic, 0, 1);
    txt_iaif = ui::cria<ui::FlatMemo>(this, "txt_iaif");
    // Three lines of text, and never under the memo's own minimum.
    txt_iaif->setFixedHeight(std::max(txt_iaif->fontMetrics().lineSpacing() * 3 + 8,
                                      txt_iaif->minimumSizeHint().height()));
    adicionais->addWidget(ui::cria_rotulo(this, "lbl_txt_iaif", QStringLiteral("Informações adicionais interesse Fisco")),
                          1, 0, Qt::AlignTop);
    adicionais->addWidget(txt_iaif, 1, 1);
    // Kept outside the visible area: the services and their ISS.
    txtservico = ui::cria<ui::FlatTextBox>(this, "txtservico");
    txtiss = ui::cria<ui::FlatTextBox>(this, "txtiss");
    // These boxes are in no layout but still carry data: mostra_valores writes both, and printing
    // reads the ISS from txtiss. Removing them would break that path.
    txtservico->hide();
    txtiss->hide();
    // The user cannot type in these: they show the order's data and calculated figures. setText
    // still works on a disabled box, and the confirmation reads several of them like the others.
    for (QLineEdit* t : {ntxtcompanhia, ntxtpedido, ntxtproduto, ntxtipi, ntxticms, ntxtbasecalculo, ntxttotalnota})
        t->setEnabled(false);
    for (QLineEdit* t : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtqtde, ntxtpesoliquido, ntxtpesobruto,
                         ntxtproduto, ntxtbasecalculo, ntxticms, ntxtipi, ntxttotalnota})
        t->setAlignment(Qt::AlignRight);
}

// The installments frame: the split's settings on one line, the six slots
// under it (A, B, C down the first column, D, E, F down the second).
void f_nota::monta_prestacoes(QVBoxLayout* raiz) {
    asFlatFrame5 = ui::cria<QFrame>(this, "asFlatFrame5");
    raiz->addWidget(asFlatFrame5);
    auto* lp = new QVBoxLayout(asFlatFrame5);
    auto* topo = new QHBoxLayout;
    lp->addLayout(topo);
    auto* gp = new QGridLayout;
    lp->addLayout(gp);
    txtprestacao = ui::cria<ui::FlatTextBox>(asFlatFrame5, "txtprestacao");
    txtprestacao->setText(QStringLiteral("1"));
    topo->addWidget(ui::cria_rotulo(asFlatFrame5, "Label33", QStringLiteral("Número de Prestações:")));
    topo->addWidget(txtprestacao);
    txtnperiodo = ui::cria<ui::FlatTextBox>(asFlatFrame5, "txtnperiodo");
    txtnperiodo->setText(QStringLiteral("0"));
    topo->addWidget(ui::cria_rotulo(asFlatFrame5, "Label35", QStringLiteral("Período de")));
    topo->addWidget(txtnperiodo);
    topo->addWidget(ui::cria_rotulo(asFlatFrame5, "Label36", QStringLiteral("dias")));
    chqfixo = ui::cria<QCheckBox>(asFlatFrame5, "chqfixo", QStringLiteral("Dia Fixo"));
    topo->addWidget(chqfixo);
    ndatavencimento = ui::cria<ui::MaskEdBox>(asFlatFrame5, "ndatavencimento", QStringLiteral("##/##/####"));
    Label34 = ui::cria_rotulo(asFlatFrame5, "Label34", QStringLiteral("Primeiro Vencimento:"));
    topo->addWidget(Label34);
    topo->addWidget(ndatavencimento);
    topo->addStretch();
    asFlatCommand5 = ui::cria_botao(asFlatFrame5, "asFlatCommand5", QStringLiteral("Gerar Prestações"));
    topo->addWidget(asFlatCommand5);
    asFlatCommand4 = ui::cria_botao(asFlatFrame5, "asFlatCommand4", QStringLiteral("Imprimir Nota"));
    topo->addWidget(asFlatCommand4);
    // cria_parcelas calls back for each slot with its caption, date and amount widgets; the
    // function given here only places them in the grid.
    cria_parcelas(asFlatFrame5, QStringLiteral("blue"),
                  [gp](int i, QLabel* rotulo, ui::MaskEdBox* data, QLabel* rotulo_valor, QLineEdit* valor) {
                      // Slots count from 0 and take four grid columns each. Slot 4 (E) gets row 4
                      // % 3 = 1 and column (4 / 3) * 4 = 4, the integer division choosing the
                      // column block.
                      const int linha = i % 3, coluna = (i / 3) * 4;
                      gp->addWidget(rotulo, linha, coluna);
                      gp->addWidget(data, linha, coluna + 1);
                      gp->addWidget(rotulo_valor, linha, coluna + 2);
                      gp->addWidget(valor, linha, coluna + 3);
                  });
    // The window's eventFilter sees this box's events before the box does.
    ndatavencimento->installEventFilter(this);

}

// The tax notes and the window's buttons.
void f_nota::monta_rodape(QVBoxLayout* raiz) {
    Label62 = ui::cria_rotulo(this, "Label62", QStringLiteral("* Suframa"));
    Label63 = ui::cria_rotulo(this, "Label63", QStringLiteral("* Desconto PIS"));
    Label65 = ui::cria_rotulo(this, "Label65", QStringLiteral("* Desconto COFINS"));
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    for (QLabel* l : {Label62, Label63, Label65}) botoes->addWidget(l);
    botoes->addStretch();
    Command1 = ui::cria<QPushButton>(this, "Command1", QStringLiteral("Command1"));
    cmdConfirmar = ui::cria_botao(this, "cmdConfirmar", QStringLiteral("Confirmar"));
    botoes->addWidget(Command1);
    botoes->addWidget(cmdConfirmar);

}

// Field behaviour: focus colours, Enter as Tab, the numeric checks and the
// buttons' hints.
void f_nota::liga_tela() {
    // The casts give the list one element type, since the pointers are of different classes. The
    // weights are connected here as plain fields; their number check waits until confirming or
    // printing.
    for (QWidget* w : {static_cast<QWidget*>(ntxtnota), static_cast<QWidget*>(ncmbtransportadora),
                       static_cast<QWidget*>(ntxttipofrete), static_cast<QWidget*>(txtplacaveiculo),
                       static_cast<QWidget*>(ntxtpesoliquido), static_cast<QWidget*>(ntxtpesobruto),
                       static_cast<QWidget*>(ntxtmarca), static_cast<QWidget*>(ntxtespecie),
                       static_cast<QWidget*>(txtprestacao), static_cast<QWidget*>(txtnperiodo)})
        liga_campo(w, false);
    for (QLineEdit* t : {ntxtqtde, TXTVALOR[0], TXTVALOR[1], TXTVALOR[2], TXTVALOR[3], TXTVALOR[4], TXTVALOR[5]})
        liga_campo(t, true);
    // The credit rate has its own handlers instead of liga_campo: leaving it with a text that is
    // no number puts back 0,00, and Enter (key 13) moves on as Tab does.
    connect(ui::Eventos::de(taliquota), &ui::Eventos::LostFocus, this, [this] {
        if (!texto::numeroValido(taliquota->text())) taliquota->setText(fn::kZero);
    });
    connect(ui::Eventos::de(taliquota), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { cmdConfirmar_Click(); });
    connect(ui::Eventos::de(asFlatCommand4), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Imprimir Nota.")); });
    connect(ui::Eventos::de(cmdConfirmar), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Confirmar.")); });
}

// ================================================================== loading

void f_nota::LIMPAR_NOTA() {
    // Empties the boxes and then clears two of the kept figures.
    // `valores.percentual_base_comissao` is not reset here, because Carrega_nota passes it on to
    // the next calculation.
    notas::limpa_nota(caixas_nota(), g().data_hoje);
    valores.frete_calculado = 0;
    valores.aliquota_pedido = 0;
}

// Writes the figures into the boxes, from which the confirmation later reads them. It runs on
// loading and after a recalculation, so a box added to the totals must be filled here to stay
// current.
void f_nota::mostra_valores(const notas::ValoresNota& v) {
    txtiss->setText(fn::fmt(v.iss, "####0.00"));
    txtservico->setText(fn::fmt(v.servicos, "####0.00"));
    ntxtbasecalculo->setText(fn::fmt(v.base_calculo, "######0.00"));
    ntxticms->setText(fn::fmt(v.icms, "######0.00"));
    ntxtipi->setText(fn::fmt(0, "######0.00"));
    ntxtproduto->setText(fn::fmt(v.produtos, "######0.00"));
    ntxttotalnota->setText(fn::fmt(v.total, "######0.00"));
    // Both dates are set to the system's current date on each call, not just on the first load.
    ntxtdada->setText(texto::formata_data(g().data_hoje));
    ndatavencimento->setText(texto::formata_data(g().data_hoje));
    for (QLabel* l : {Label62, Label63, Label65}) l->hide();
}

void f_nota::Carrega_nota() {
    LIMPAR_NOTA();
    for (QLabel* l : {Label62, Label63, Label65}) l->hide();
    const QString pedido = m_pedido;
    ntxtpedido->setText(pedido);
    db::Connection& c = g().conexao;
    const QList<sales::LinhaPedidoNota> linhas = sales::linhas_nota(c, pedido, true);
    // Cleared before the test for no lines, as that path returns early and would keep the figures
    // of an earlier load. With lines, the result of calc_carga_nota replaces the whole struct.
    valores.base_substituicao = valores.icms_substituicao = 0;
    valores.icms_frete = valores.aliquota_frete = valores.valor_frete = 0;
    if (linhas.isEmpty()) {
        // An order without lines leaves the boxes emptied, with just its number shown; no invoice
        // number is proposed and no installments are made.
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Não foi encontrado registros para emissão de NF."), ui::vbExclamation,
                   g().titulo_sistema);
        return;
    }
    QList<notas::LinhaNota> calculo;
    double quantidade = 0;
    for (const sales::LinhaPedidoNota& l : linhas) {
        calculo << l.calculo;
        notas::mostra_linha_nota(caixas_nota(), {l.natureza, l.cfop, l.companhia, l.transportadora, l.tipofrete,
                                                 l.frete, l.seguro, l.outras});
        // Not a sum: the saved number is overwritten by each line, so lines with 3 and 5 leave 5.
        // Brand and kind also end with the last line's value, blank if that line has none.
        quantidade = l.quantidade;
        ntxtmarca->setText(l.marca.trimmed().isEmpty() ? QString() : l.marca);
        ntxtespecie->setText(l.especie.trimmed().isEmpty() ? QString() : l.especie);
        // Unlike the boxes above, this one is left alone by a line without a customer order, so
        // the last line that has one decides the text.
        if (!l.pedido_cliente.isEmpty()) txt_iaic->setText(QStringLiteral("PEDIDO CLIENTE : ") + l.pedido_cliente);
    }
    // The order's saved number of volumes stays (the next confirmation stores it again).
    ntxtqtde->setText(fn::fmt(quantidade, "######0.000"));
    // The charges are read back from their boxes, so this must stay after the loop that hands over
    // each line's freight, insurance and other expenses.
    const notas::EncargosNota e{fn::numero_ou_erro(ntxtfrete), fn::numero_ou_erro(ntxtseguro),
                                fn::numero_ou_erro(ntxtoutradespesa)};
    // The former commission percentage is read as an argument before the assignment replaces
    // `valores`; clearing the struct first would lose it.
    valores = notas::calc_carga_nota(calculo, e, valores.percentual_base_comissao);
    mostra_valores(valores);
    txtiss->setText(fn::fmt(valores.iss, "######0.00"));
    txtservico->setText(fn::fmt(valores.servicos, "######0.00"));
    ntxtpesoliquido->setText(fn::fmt(valores.peso_liquido, "######0.000"));
    ntxtpesobruto->setText(fn::kZero3);
    MaskEdBox1->setText(fn::kVazia);
    // Zero stands until the settings are found; the proposed number then replaces it.
    ntxtnota->setText(QStringLiteral("0"));
    txtprestacao->setText(QStringLiteral("0"));
    const settings::Preferencias pref = settings::le_preferencias(c);
    // Without stored settings n_produtos keeps its value, the invoice number stays 0 and the
    // credit rate is not filled in.
    if (pref.id) {
        n_produtos = pref.n_produtos;
        ntxtnota->setText(QString::number(
            notas::proposta_numero_nota(c, {notas::DocumentoNota::Venda, pedido.trimmed(), {}, {}, {}})));
        taliquota->setText(fn::fmt(pref.empresa.credito_icms, "####0.00"));
    }
    // An invoiced order shows the installments it was issued with.
    if (!mostra_parcelas_emitidas(dono_nota())) asFlatCommand5_Click();
}

// Identifies the invoice by its kind and order. The order comes from the box and not from
// m_pedido, so it is usable only once Carrega_nota has filled ntxtpedido.
notas::DonoNota f_nota::dono_nota() const {
    return {notas::DocumentoNota::Venda, ntxtpedido->text().trimmed(), {}, {}, {}};
}

// ================================================================ totals

bool f_nota::calc_tot_nota() {
    // The total goes to zero first, so a recalculation that stops part way, for instance on a
    // charge that is no number, does not leave the old total on the screen.
    ntxttotalnota->setText(fn::kZero);
    for (QLabel* l : {Label62, Label63, Label65}) l->hide();
    return recalcula_nota([this] {
        // The lines are read from the database again, so changes saved to the order since loading
        // enter the totals; only the charges come from the boxes.
        const QList<sales::LinhaPedidoNota> linhas =
            sales::linhas_nota(g().conexao, ntxtpedido->text(), false);
        QList<notas::LinhaNota> calculo;
        for (const sales::LinhaPedidoNota& l : linhas) calculo << l.calculo;
        const notas::EncargosNota e{fn::numero_ou_erro(ntxtfrete), fn::numero_ou_erro(ntxtseguro),
                                    fn::numero_ou_erro(ntxtoutradespesa)};
        valores = notas::calc_tot_nota(calculo, e);
        mostra_valores(valores);
    });
}

// ================================================================= fields

void f_nota::encargo_LostFocus(QLineEdit* campo) {
    // Events still waiting are handled before the charges are read.
    ui::processa_eventos();
    if (campo != ntxtfrete) {
        calc_tot_nota();
        return;
    }
    ui::cursor_ocupado();
    if (calc_tot_nota()) {
        // The freight is worked out a second time after a short wait, but only when the first pass
        // answers true; the other charges take a single pass.
        ui::aguarda(10);
        calc_tot_nota();
    }
    ui::cursor_livre();
}

// ============================================================ receivables

notas::ContasJanelaNota f_nota::prepara_contas_v(const QString& cliente, const QString& origem,
                                                const QString& vendedor, double comissao) {
    // Gathers the accounts to post without writing them. The order's existing accounts and the
    // window's boxes go in; an empty result means there is nothing to post, and the callers test
    // for that.
    db::Connection& c = g().conexao;
    notas::ContasJanelaNota contas = notas::pergunta_contas_nota(
        notas::TipoContasJanela::Receber, finance::contas_pedido(c, finance::TipoConta::Receber, ntxtpedido->text()),
        caixas_nota(),
        [&] { return notas::prepara_contas_nota(c, cliente, origem); });
    // Seller and commission come from the order and are added afterwards, only when there is a
    // result to hold them.
    if (contas) {
        contas->second.vendedor = vendedor;
        contas->second.comissao = comissao;
    }
    return contas;
}

// The count chooses the message: 0 tells the user that no installment had a valid date, so call it
// only when accounts were meant to be posted.
void f_nota::conta_gerada(int contas) {
    if (contas > 0)
        ui::MsgBox(QStringLiteral("Conta gerada com sucesso."), ui::vbInformation, g().titulo_sistema);
    else
        ui::MsgBox(QStringLiteral("Nenhuma conta foi gerada: não há prestação com data válida."), ui::vbInformation,
                   g().titulo_sistema);
}

// Posts the order's accounts on their own, without recording an invoice. With nothing to post it
// ends without a message; an error while writing is reported and the success message is skipped.
void f_nota::gerarcontas_v(const QString& cliente, const QString& origem, const QString& vendedor, double comissao) {
    const auto contas = prepara_contas_v(cliente, origem, vendedor, comissao);
    if (!contas) return;
    int n = 0;
    try {
        n = notas::grava_contas_nota(g().conexao, contas->first, contas->second);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    ui::aguarda(0);
    conta_gerada(n);
    ui::cursor_livre();
}

// =========================================================== confirmation

sales::DadosNotaVenda f_nota::dados_confirmacao() const {
    // The amounts are handed over as typed text, not parsed here; only the order number is
    // trimmed.
    sales::DadosNotaVenda d;
    d.pedido = ntxtpedido->text().trimmed();
    d.placa = txtplacaveiculo->text();
    d.uf = txtufveiculo->text();
    d.natureza = ncmbnatureza->currentText();
    d.nota = ntxtnota->text();
    d.cfop = ncmbcfop->currentText();
    d.transportadora = ncmbtransportadora->currentText();
    d.base_calculo = ntxtbasecalculo->text();
    d.outras = ntxtoutradespesa->text();
    d.frete = ntxtfrete->text();
    d.seguro = ntxtseguro->text();
    d.tipofrete = ntxttipofrete->text();
    d.total = ntxttotalnota->text();
    d.produtos = ntxtproduto->text();
    d.quantidade = ntxtqtde->text();
    d.ipi = ntxtipi->text();
    d.icms = ntxticms->text();
    d.marca = ntxtmarca->text();
    d.especie = ntxtespecie->text();
    // This percentage is taken from the last calculation kept in `valores`, not from a box, so it
    // is only as recent as the last load or recalculation.
    d.percentual_base_comissao = valores.percentual_base_comissao;
    d.data_hoje = g().data_hoje;
    // The six slots go over by position, blank ones included, so a date and its amount keep the
    // same index.
    for (int i = 0; i < 6; ++i) {
        d.datas[size_t(i)] = TXTDATA[size_t(i)]->Text();
        d.valores[size_t(i)] = TXTVALOR[size_t(i)]->text();
    }
    return d;
}

void f_nota::cmdConfirmar_Click() {
    // A weight that is no number, such as "12a", becomes 0,000 instead of stopping the
    // confirmation.
    if (!texto::numeroValido(ntxtpesoliquido->text())) ntxtpesoliquido->setText(fn::kZero3);
    if (!texto::numeroValido(ntxtpesobruto->text())) ntxtpesobruto->setText(fn::kZero3);
    db::Connection& c = g().conexao;
    try {
        const std::optional<sales::PedidoContas> pedido = sales::pedido_contas(c, ntxtpedido->text());
        if (!pedido) {
            ui::cursor_livre();
            ui::MsgBox(QStringLiteral("Não foi encontrado registros para emissão da NF."), ui::vbExclamation,
                       g().titulo_sistema);
            return;
        }
        // From here on each way out has to free the cursor, the catch included.
        ui::cursor_ocupado();
        if (!notas::cliente_nota_existe(c, pedido->companhia)) {
            ui::cursor_livre();
            ui::MsgBox(QStringLiteral("Não foi encontrado o cliente para emissão da NF."), ui::vbExclamation,
                       g().titulo_sistema);
            return;
        }
        // Refused installments end the confirmation before anything is recorded, and the window
        // stays open.
        if (!aceita_parcelas(dono_nota(), notas::TipoContasJanela::Receber)) {
            ui::cursor_livre();
            return;
        }
        const auto contas = prepara_contas_v(pedido->companhia, pedido->origem, pedido->vendedor, pedido->comissao);
        ui::cursor_ocupado();
        const sales::DadosNotaVenda d = dados_confirmacao();
        // The invoice is recorded even when `contas` is empty; it then goes through without
        // accounts.
        const sales::ResultadoConfirmaNota r = sales::confirma_nota(c, d, contas);
        ui::aguarda(0);
        // A number not issued to this order is not recorded: say so.
        if (const std::optional<qint64> digitado = sales::numero_digitado_nota(d.nota); digitado && digitado != r.nota) {
            // With 120 typed and 118 recorded the two differ and the message is given both
            // numbers. A text that yields no number skips it.
            ui::cursor_livre();
            ui::MsgBox(sales::mensagem_nota_nao_gravada(*digitado, r.nota), ui::vbInformation, g().titulo_sistema);
        }
        // Without this test an invoice confirmed without accounts would show the message about
        // installments lacking a valid date.
        if (contas) conta_gerada(r.contas);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    ui::cursor_livre();
    // Reached only on success: the failures above return first and leave the window open with what
    // was typed. Keep it last, as the window closes here.
    Unload();
}

// ============================================================ invoice print

void f_nota::asFlatCommand4_Click() {
    // Held in a local object, so its hold on the button ends on each return below and also after
    // the report has been printed.
    const notas::TravaNota trava(asFlatCommand4, false);
    // Tested before any database access; the focus goes to the number so that it can be corrected
    // at once.
    if (!notas::numero_nota_impressao(ntxtnota->text())) {
        ui::MsgBox(notas::mensagem_numero_nota(), ui::vbExclamation, g().titulo_sistema);
        ntxtnota->setFocus();
        return;
    }
    if (!texto::numeroValido(ntxtpesoliquido->text())) ntxtpesoliquido->setText(fn::kZero3);
    if (!texto::numeroValido(ntxtpesobruto->text())) ntxtpesobruto->setText(fn::kZero3);
    db::Connection& c = g().conexao;
    sales::ResultadoImpressaoNota r;
    try {
        const std::optional<sales::PedidoContas> pedido = sales::pedido_contas(c, ntxtpedido->text());
        // The order is tested first, so the customer is looked up only when `pedido` holds a
        // value. The same test picks the message: no records without an order, no customer
        // otherwise.
        if (!pedido || !notas::cliente_nota_existe(c, pedido->companhia)) {
            ui::MsgBox(notas::mensagem_dados_nota(pedido ? notas::ParadaDadosNota::SemCliente
                                                         : notas::ParadaDadosNota::SemRegistros),
                       ui::vbExclamation, g().titulo_sistema);
            return;
        }
        if (!aceita_parcelas(dono_nota(), notas::TipoContasJanela::Receber)) return;
        sales::EntradaImpressaoNota e;
        e.dados = dados_nota();
        e.iss = txtiss->text();
        // The limit of lines comes from the settings read by Carrega_nota, so loading has to
        // precede printing.
        e.linhas_nota = double(n_produtos);
        e.contas = prepara_contas_v(pedido->companhia, pedido->origem, pedido->vendedor, pedido->comissao);
        e.pasta_relatorio = g().caminho_app;
        ui::cursor_ocupado();
        r = sales::imprime_nota(c, e);
        ui::cursor_livre();
        if (r.parada == notas::ParadaDadosNota::NumeroUsado) {
            // The free number goes into the box and printing stops, so the user has to start it
            // again. `e.dados` was filled earlier and still holds the refused number for the
            // message.
            ntxtnota->setText(QString::number(r.nota_livre));
            ui::MsgBox(notas::mensagem_numero_nota_usado(*notas::numero_nota_impressao(e.dados.venda.nota), r.nota_livre),
                       ui::vbExclamation, g().titulo_sistema);
            return;
        }
        // Only `Nenhuma` goes on to the report; the other reasons show their own message and end
        // here.
        if (r.parada != notas::ParadaDadosNota::Nenhuma) {
            ui::MsgBox(notas::mensagem_dados_nota(r.parada), ui::vbExclamation, g().titulo_sistema);
            return;
        }
        if (e.contas) conta_gerada(r.contas);
    } catch (const std::exception& ex) {
        ui::cursor_livre();
        core::reporta_erro(ex);
        return;
    }
    // The print wrote the data files from its own rows before the commit:
    // "Nao" keeps them, whatever another workstation rebuilds meanwhile.
    core::PedidoRelatorio p;
    // Reached only when imprime_nota neither stopped nor threw, so a refused invoice never gets to
    // the report. Unlike confirming, printing leaves the window open.
    p.flag_impressao = QStringLiteral("Nao");
    p.tela = QStringLiteral("frmvenda_nota");
    p.sql = QString::fromLatin1(sales::kSqlImpressaoNota);
    core::imprime(p);
}
