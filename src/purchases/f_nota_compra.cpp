/*
 * Builds and runs the window that invoices a purchase order. The constructor lays out the
 * controls, Carrega_nota fills them from the order's rows and calc_tot_nota recomputes the
 * figures. The two issuing commands, one for the NF-e file and one for the printed invoice, take
 * the same path: number check, frame lock, inicia_nota, then entrada, which copies the controls
 * into a plain structure for the purchase rules. Figures that have no box of their own travel in
 * `estado` from the loading and the recomputation to the issue. A stop reported by the rules comes
 * back to avisa_parada.
 */
#include "purchases/f_nota_compra.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/extenso.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "purchases/regras/contas_nota_compra.h"
#include "purchases/regras/linhas_nota_compra.h"
#include "purchases/regras/nfe_compra.h"
#include "registers/regras/transp.h"
#include "notas/janela_nota.h"
#include "finance/regras/contas.h"
#include "notas/regras/numero_nota.h"
#include "core/impressao.h"
#include "settings/config_nfe.h"
#include "settings/regras/preferencias.h"

using namespace orv;
using purchases::f_nota_compra;


namespace orv::purchases::fnotacompra {

// Starting texts of the number boxes, written with the decimal comma that numero reads back; the
// weights get three decimals.
const QString kZero = QStringLiteral("0,00");
const QString kZero3 = QStringLiteral("0,000");

QString fmt(double v, const char* formato) { return texto::formata(v, QString::fromLatin1(formato)); }

// A number of the window's fields (0 for a text that is not one: the amount
// boxes hold formatted numbers once left).
double numero(const QLineEdit* campo) { return texto::parseNumeroBr(campo->text()); }

using Contas = notas::ContasJanelaNota;

// A grid of the invoice header on `pai`: each field with its caption above
// it ("lbl_" and the field's name), in a grid row.
struct GradeCabecalho {
    QWidget* pai;
    QGridLayout* g;
    // Each row of the header takes two rows of the grid, the caption above and the control right
    // below it: header row 3 lies in grid rows 6 and 7.
    void poe(int linha, int coluna, QWidget* campo, QLabel* rotulo) const {
        g->addWidget(rotulo, linha * 2, coluna);
        g->addWidget(campo, linha * 2 + 1, coluna);
    }
    // The caption's name is derived from the field's, so the field must have its object name
    // before this runs: "ntxtnota" gives "lbl_ntxtnota". The temporary byte array lives until the
    // whole call has ended, which keeps the pointer passed to cria_rotulo valid.
    QLabel* rotulo(QWidget* campo, const char* legenda) const {
        return ui::cria_rotulo(pai, (QStringLiteral("lbl_") + campo->objectName()).toLatin1().constData(),
                               QString::fromUtf8(legenda));
    }
    QLineEdit* texto(int linha, int coluna, const char* nome, const char* legenda, const QString& inicial = {},
                     int maximo = 0) const {
        auto* t = ui::cria<ui::FlatTextBox>(pai, nome);
        t->setText(inicial);
        // A `maximo` of 0 means that no limit is set here and the box keeps its default one.
        if (maximo) t->setMaxLength(maximo);
        poe(linha, coluna, t, rotulo(t, legenda));
        return t;
    }
    ui::FlatCombo* combo(int linha, int coluna, const char* nome, const char* legenda) const {
        auto* cb = ui::cria<ui::FlatCombo>(pai, nome);
        // Editable, so that the box can hold a text that is not in its list; entrada reads it back
        // with currentText().
        cb->setEditable(true);
        poe(linha, coluna, cb, rotulo(cb, legenda));
        return cb;
    }
};

} // namespace orv::purchases::fnotacompra

namespace fnc = orv::purchases::fnotacompra;

f_nota_compra* f_nota_compra::carrega(const QString& pedido) { return ui::Forms::load(new f_nota_compra(pedido)); }

// Answers 0 without showing anything when the loading gives no window; otherwise the answer is
// that of Show(true).
int f_nota_compra::abre(const QString& pedido) {
    f_nota_compra* f = carrega(pedido);
    return f ? f->Show(true) : 0;
}

// `m_pedido` is the key by which Carrega_nota, calc_tot_nota and inicia_nota read the order. The
// ntxtpedido box receives a copy of it during the loading, and that copy is what entrada and
// prepara_contas_v use.
f_nota_compra::f_nota_compra(const QString& pedido)
    : notas::JanelaNota(QStringLiteral("f_nota_compra")), m_pedido(pedido) {
    setCaption(QStringLiteral("Faturar Pedido Entrada"));
    monta_tela();
}

// ================================================================== layout

void f_nota_compra::monta_tela() {
    // At 15 twips a pixel, 13545 by 8745 twips come to 903 by 583 pixels.
    resize(ui::twips(13545), ui::twips(8745));
    auto* raiz = new QVBoxLayout(this);
    asFlatFrame2 = ui::cria<QFrame>(this, "asFlatFrame2");
    raiz->addWidget(asFlatFrame2);
    auto* l2 = new QVBoxLayout(asFlatFrame2);
    Frame8 = ui::cria<QFrame>(asFlatFrame2, "Frame8");
    l2->addWidget(Frame8);
    auto* l8 = new QVBoxLayout(Frame8);
    Label45 = ui::cria_rotulo(Frame8, "Label45", QStringLiteral("Nota Fiscal"));
    Label45->setStyleSheet(QStringLiteral("color: darkblue; font-weight: bold"));
    l8->addWidget(Label45);

    // The inner call runs first, so the header's rows enter `l8` above the installments. It
    // answers the row with the carrier and the goods' origin, to which monta_parcelas adds its two
    // option frames.
    monta_parcelas(l8, monta_cabecalho(l8));

    // Kept outside the visible area: the services total and their ISS,
    // which nothing fills.
    txtservico = ui::cria<ui::FlatTextBox>(this, "txtservico");
    // Though hidden, both boxes take part in the data: Carrega_nota and calc_tot_nota write the
    // services total into txtservico, and entrada passes both texts on. In this window txtiss
    // keeps the zero it gets here.
    txtservico->setText(fnc::kZero);
    txtiss = ui::cria<ui::FlatTextBox>(this, "txtiss");
    txtiss->setText(fnc::kZero);
    for (QLineEdit* t : {txtservico, txtiss}) {
        t->setEnabled(false);
        t->setAlignment(Qt::AlignRight);
        t->hide();
    }

    // The panel Command1 shows and hides.
    asFlatFrame5 = ui::cria<QFrame>(asFlatFrame2, "asFlatFrame5");
    auto* l5 = new QVBoxLayout(asFlatFrame5);
    txtescopo = ui::cria<QPlainTextEdit>(asFlatFrame5, "txtescopo");
    txtescopo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtescopo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l5->addWidget(txtescopo);
    asFlatFrame5->hide();
    l2->addWidget(asFlatFrame5);

    // The bottom row.
    auto* botoes = new QHBoxLayout;
    l2->addLayout(botoes);
    asImageCommand2 = ui::cria_botao(asFlatFrame2, "asImageCommand2", QStringLiteral("Gerar NF-e"));
    asFlatCommand4 = ui::cria_botao(asFlatFrame2, "asFlatCommand4", QStringLiteral("Imprimir Nota"));
    Command1 = ui::cria<QPushButton>(asFlatFrame2, "Command1", QStringLiteral("Command1"));
    asFlatCommand3 = ui::cria_botao(asFlatFrame2, "asFlatCommand3", QStringLiteral("Voltar"));
    botoes->addWidget(asImageCommand2);
    botoes->addWidget(asFlatCommand4);
    botoes->addStretch();
    botoes->addWidget(Command1);
    botoes->addStretch();
    botoes->addWidget(asFlatCommand3);

    // The tab order of the focusable controls.
    const std::initializer_list<QWidget*> ordem = {
        ntxtdada,       MaskEdBox1,       ntxtnota,        ntxtbasecalculo,    ntxttotalnota, ncmbnatureza,
        ncmbcfop,       ntxtqtde,         ntxtespecie,     ntxtmarca,          ntxtpesoliquido, ntxtpesobruto,
        ntxtfrete,      ntxtseguro,       ntxtoutradespesa, ntxttipofrete,     ntxtproduto,   ntxtipi,
        ntxticms,       txtplacaveiculo,  txtufveiculo,    ncmbtransportadora, txt_iaic,      txt_iaif,
        ndatavencimento, txtprestacao,    txtnperiodo,     TXTDATA[0],         TXTVALOR[0],   TXTDATA[1],
        TXTVALOR[1],    TXTDATA[2],       TXTVALOR[2],     TXTDATA[3],         TXTVALOR[3],   TXTDATA[4],
        TXTVALOR[4],    TXTDATA[5],       TXTVALOR[5],     asFlatCommand3,     chqfixo,       asFlatCommand5,
        txtescopo,      Command1,         Option6,         Option5,            Option1,       Option2,
        Option3,        asImageCommand2,  asFlatCommand4,  opt0,               opt1,          opt2};
    // setTabOrder links two controls at a time, so each control is chained to the one before it in
    // the list. The list copies the member pointers when it is built, so every control in it, the
    // installment boxes included, must have been created by then; a control made later would enter
    // as a stale pointer.
    const QWidget* anterior = nullptr;
    for (QWidget* w : ordem) {
        if (anterior) QWidget::setTabOrder(const_cast<QWidget*>(anterior), w);
        anterior = w;
    }

    // Field behaviour.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ntxtnota, ntxtespecie, ntxtmarca, ntxtpesoliquido, ntxtpesobruto,
                                         ntxttipofrete, txtplacaveiculo, ncmbtransportadora, txtprestacao, txtnperiodo})
        liga_campo(w, false);
    for (QLineEdit* t : {ntxtbasecalculo, ntxtqtde, ntxtproduto, ntxtipi, ntxticms, TXTVALOR[0], TXTVALOR[1],
                         TXTVALOR[2], TXTVALOR[3], TXTVALOR[4], TXTVALOR[5]})
        liga_campo(t, true);
    liga_campo(ntxttotalnota, true, false);
    liga_comum();
}

// The invoice header's rows, the carrier and origin of the goods, and
// the additional information, in the invoice frame's layout `l8`.
QHBoxLayout* f_nota_compra::monta_cabecalho(QVBoxLayout* l8) {
    // The order of these calls is the order on the screen from top to bottom: the fields, the
    // carrier and origin row, the additional information.
    monta_campos_nota(l8);
    QHBoxLayout* meio = monta_transporte(l8);
    monta_informacoes(l8);
    return meio;
}

// The invoice header, four rows of at most seven fields.
void f_nota_compra::monta_campos_nota(QVBoxLayout* l8) {
    asFlatFrame3 = ui::cria<QFrame>(Frame8, "asFlatFrame3");
    l8->addWidget(asFlatFrame3);
    const fnc::GradeCabecalho c{asFlatFrame3, new QGridLayout(asFlatFrame3)};
    // The two date boxes of the header are built here and not by GradeCabecalho::texto because
    // they need a mask and a label that stays reachable. `r` is a reference to the member pointer,
    // so the label made here ends up in Label10 or Label11.
    const auto data = [&](int linha, int coluna, const char* nome, QLabel*& r, const char* nome_rotulo,
                          const char* legenda) {
        auto* d = ui::cria<ui::MaskEdBox>(c.pai, nome, QStringLiteral("##/##/####"));
        r = ui::cria_rotulo(c.pai, nome_rotulo, QString::fromUtf8(legenda));
        // The Windows number holds blue, green and red from its highest byte down, while a style
        // sheet writes red first. C0 in the blue place therefore moves to the end: C00000 becomes
        // #0000C0.
        liga_rotulo(r, d, QStringLiteral("#0000C0")); // Windows colour number &H00C00000
        c.poe(linha, coluna, d, r);
        return d;
    };
    ntxtdada = data(0, 0, "ntxtdada", Label10, "Label10", "Data");
    MaskEdBox1 = data(0, 1, "MaskEdBox1", Label11, "Label11", "Saída");
    ntxtpedido = c.texto(0, 2, "ntxtpedido", "Pedido", {}, 20);
    ntxtnota = c.texto(0, 3, "ntxtnota", "Nota", {}, 20);
    ntxtcompanhia = c.texto(0, 4, "ntxtcompanhia", "Companhia", {}, 250);
    ntxtbasecalculo = c.texto(0, 5, "ntxtbasecalculo", "Base Calc.", fnc::kZero);
    ntxttotalnota = c.texto(0, 6, "ntxttotalnota", "Total  Nota", fnc::kZero);
    ncmbnatureza = c.combo(1, 0, "ncmbnatureza", "Natureza");
    ncmbcfop = c.combo(1, 1, "ncmbcfop", "CFOP");
    ntxtqtde = c.texto(1, 2, "ntxtqtde", "Qtde.", fnc::kZero);
    ntxtespecie = c.texto(1, 3, "ntxtespecie", "Especie", {}, 35);
    ntxtmarca = c.texto(1, 4, "ntxtmarca", "Marca", {}, 35);
    ntxtpesoliquido = c.texto(1, 5, "ntxtpesoliquido", "Peso Liq.", fnc::kZero3);
    ntxtpesobruto = c.texto(1, 6, "ntxtpesobruto", "Peso Bruto", fnc::kZero3);
    ntxtfrete = c.texto(2, 0, "ntxtfrete", "Frete", fnc::kZero);
    ntxtseguro = c.texto(2, 1, "ntxtseguro", "Seguro", fnc::kZero);
    ntxtoutradespesa = c.texto(2, 2, "ntxtoutradespesa", "Outras Desp.", fnc::kZero);
    ntxttipofrete = c.texto(2, 3, "ntxttipofrete", "Tipo Frete", {}, 20);
    ntxtproduto = c.texto(2, 4, "ntxtproduto", " Produtos", fnc::kZero);
    ntxtipi = c.texto(2, 5, "ntxtipi", "IPI", fnc::kZero);
    ntxticms = c.texto(2, 6, "ntxticms", "Icms", fnc::kZero);
    txtplacaveiculo = c.texto(3, 0, "txtplacaveiculo", "Placa Veículo");
    txtufveiculo = c.texto(3, 1, "txtufveiculo", "UF Veículo");
    // The user cannot type in these two. prepara_contas_v looks up the order's payables by the
    // text of ntxtpedido, and entrada sends both texts on as the invoice's order and company.
    ntxtpedido->setEnabled(false);
    ntxtcompanhia->setEnabled(false);
    for (QLineEdit* t : {ntxtpedido, ntxtbasecalculo, ntxttotalnota, ntxtqtde, ntxtpesoliquido, ntxtpesobruto,
                         ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtproduto, ntxtipi, ntxticms})
        t->setAlignment(Qt::AlignRight);
    ntxttipofrete->setAlignment(Qt::AlignCenter);
}

// Carrier and origin of the goods; answers their row.
QHBoxLayout* f_nota_compra::monta_transporte(QVBoxLayout* l8) {
    auto* meio = new QHBoxLayout;
    l8->addLayout(meio);
    asFlatFrame4 = ui::cria<QFrame>(Frame8, "asFlatFrame4");
    meio->addWidget(asFlatFrame4);
    auto* g4 = new QGridLayout(asFlatFrame4);
    // The helper holds only pointers, so it can be a temporary made for a single field: the grid
    // and the combo outlive it.
    ncmbtransportadora = fnc::GradeCabecalho{asFlatFrame4, g4}.combo(0, 0, "ncmbtransportadora", "Transportadora");
    // The caption and the combo take grid rows 0 and 1; the empty row 2 takes the spare height and
    // keeps them at the top of the frame.
    g4->setRowStretch(2, 1);
    asFlatFrame6 = ui::cria<QFrame>(Frame8, "asFlatFrame6");
    meio->addWidget(asFlatFrame6);
    auto* l6 = new QVBoxLayout(asFlatFrame6);
    // Qt makes radio buttons with the same parent exclude one another, so each group needs a frame
    // of its own: the goods' origin here, the purpose in Frame1 and the form of issue in Frame2.
    // Moving a button to another frame would change which choices cancel each other.
    opt0 = ui::cria<QRadioButton>(asFlatFrame6, "opt0", QStringLiteral("0- Nacional"));
    opt1 = ui::cria<QRadioButton>(asFlatFrame6, "opt1", QStringLiteral("1- Estrangeira - Importação Direta"));
    opt2 =
        ui::cria<QRadioButton>(asFlatFrame6, "opt2", QStringLiteral("2- Estrangeira - Adquirida no mercado nacional"));
    for (QRadioButton* o : {opt0, opt1, opt2}) l6->addWidget(o);
    // The window issues import entry invoices.
    opt1->setChecked(true);
    return meio;
}

// Additional information.
void f_nota_compra::monta_informacoes(QVBoxLayout* l8) {
    auto* gi = new QGridLayout;
    l8->addLayout(gi);
    txt_iaic = ui::cria<ui::FlatTextBox>(Frame8, "txt_iaic");
    // Only the boxes' column stretches, so the captions keep their natural width when the window
    // grows.
    gi->setColumnStretch(1, 1);
    gi->addWidget(
        ui::cria_rotulo(Frame8, "lbl_txt_iaic", QStringLiteral("Informações adicionais interesse Contribuinte")), 0, 0);
    gi->addWidget(txt_iaic, 0, 1);
    txt_iaif = ui::cria<ui::FlatTextBox>(Frame8, "txt_iaif");
    txt_iaif->setMaxLength(250);
    gi->addWidget(ui::cria_rotulo(Frame8, "lbl_txt_iaif", QStringLiteral("Informações adicionais interesse fisco")), 1,
                  0);
    gi->addWidget(txt_iaif, 1, 1);
}

// The installments; the "Finalidade" and "Forma de Emissão" frames beside
// the goods' origin in `meio`.
void f_nota_compra::monta_parcelas(QVBoxLayout* l8, QHBoxLayout* meio) {
    auto* baixo = new QHBoxLayout;
    l8->addLayout(baixo);
    asFlatFrame1 = ui::cria<QFrame>(Frame8, "asFlatFrame1");
    baixo->addWidget(asFlatFrame1);
    auto* l1 = new QVBoxLayout(asFlatFrame1);
    Frame7 = ui::cria<QFrame>(asFlatFrame1, "Frame7");
    l1->addWidget(Frame7);
    auto* f7 = new QHBoxLayout(Frame7);
    ndatavencimento = ui::cria<ui::MaskEdBox>(Frame7, "ndatavencimento", QStringLiteral("##/##/####"));
    Label34 = ui::cria_rotulo(Frame7, "Label34", QStringLiteral("Primeiro Vencimento:"));
    liga_rotulo(Label34, ndatavencimento, QStringLiteral("#0000C0")); // Windows colour number &H00C00000
    chqfixo = ui::cria<QCheckBox>(Frame7, "chqfixo", QStringLiteral("Dia Fixo"));
    txtprestacao = ui::cria<ui::FlatTextBox>(Frame7, "txtprestacao");
    // A starting value only: for an order that has rows, Carrega_nota sets the number of
    // installments to 0 before it shows or generates them.
    txtprestacao->setText(QStringLiteral("1"));
    txtnperiodo = ui::cria<ui::FlatTextBox>(Frame7, "txtnperiodo");
    txtnperiodo->setText(QStringLiteral("0"));
    txtprestacao->setAlignment(Qt::AlignCenter);
    txtnperiodo->setAlignment(Qt::AlignCenter);
    asFlatCommand5 = ui::cria_botao(Frame7, "asFlatCommand5", QStringLiteral("Gerar Prestações"));
    f7->addWidget(Label34);
    f7->addWidget(ndatavencimento);
    f7->addWidget(chqfixo);
    f7->addWidget(ui::cria_rotulo(Frame7, "Label33", QStringLiteral("Número de Prestações:")));
    f7->addWidget(txtprestacao);
    f7->addWidget(ui::cria_rotulo(Frame7, "Label35", QStringLiteral("Período de")));
    f7->addWidget(txtnperiodo);
    f7->addWidget(ui::cria_rotulo(Frame7, "Label36", QStringLiteral("dias")));
    f7->addWidget(asFlatCommand5);
    auto* gp = new QGridLayout;
    l1->addLayout(gp);
    // Windows colour number &H00C00000.
    cria_parcelas(asFlatFrame1, QStringLiteral("#0000C0"),
                  [gp](int i, QLabel* rotulo, ui::MaskEdBox* data, QLabel* rotulo_valor, QLineEdit* valor) {
                      // Three installments lie side by side, each two columns wide (date, value)
                      // and two rows high (caption, box). For i = 4, `linha` and `coluna` are both
                      // 2: the date's caption goes to row 2, column 2, its box to row 3, column 2,
                      // and the value's pair to column 3 beside them.
                      const int linha = (i / 3) * 2, coluna = (i % 3) * 2;
                      gp->addWidget(rotulo, linha, coluna);
                      gp->addWidget(data, linha + 1, coluna);
                      gp->addWidget(rotulo_valor, linha, coluna + 1);
                      gp->addWidget(valor, linha + 1, coluna + 1);
                  });
    Frame1 = ui::cria<QFrame>(Frame8, "Frame1");
    auto* lf1 = new QVBoxLayout(Frame1);
    lf1->addWidget(ui::cria_rotulo(Frame1, "lbl_Frame1", QStringLiteral("Finalidade")));
    Option1 = ui::cria<QRadioButton>(Frame1, "Option1", QStringLiteral("Normal"));
    Option2 = ui::cria<QRadioButton>(Frame1, "Option2", QStringLiteral("Complementar"));
    Option3 = ui::cria<QRadioButton>(Frame1, "Option3", QStringLiteral("Ajuste"));
    for (QRadioButton* o : {Option1, Option2, Option3}) lf1->addWidget(o);
    // The default choices, Option1 here and Option6 below, make entrada send "1" for both the
    // purpose and the form of issue.
    Option1->setChecked(true);
    Frame2 = ui::cria<QFrame>(Frame8, "Frame2");
    auto* lf2 = new QVBoxLayout(Frame2);
    lf2->addWidget(ui::cria_rotulo(Frame2, "lbl_Frame2", QStringLiteral("Forma de Emissão")));
    Option6 = ui::cria<QRadioButton>(Frame2, "Option6", QStringLiteral("Normal"));
    Option5 = ui::cria<QRadioButton>(Frame2, "Option5", QStringLiteral("Contingência"));
    lf2->addWidget(Option6);
    lf2->addWidget(Option5);
    Option6->setChecked(true);
    meio->addWidget(Frame1);
    meio->addWidget(Frame2);

}

// ================================================================== loading

void f_nota_compra::LIMPAR_NOTA() {
    notas::limpa_nota(caixas_nota(), g().data_hoje);
    // The loading passes `aliquota_icms` on to calc_tot_nota through `estado`, so a value from an
    // earlier load must not survive. Carrega_nota clears the substitution and freight figures
    // itself; the two additions (`acrescimo_base`, `acrescimo_icms`) stay until guarda replaces
    // them.
    estado.frete_nota = 0;
    estado.aliquota_icms = 0;
}

namespace orv::purchases::fnotacompra {

// The figures of the loading and the recomputation into the kept values.
void guarda(EstadoNotaCompra& e, const notas::ValoresNotaCompra& v, bool com_comissao) {
    e.acrescimo_base = v.acrescimo_base;
    e.acrescimo_icms = v.acrescimo_icms;
    e.aliquota_icms = v.aliquota_icms;
    e.frete_nota = v.frete_nota;
    e.base_substituicao = v.base_substituicao;
    e.icms_substituicao = v.icms_substituicao;
    e.valor_frete = v.valor_frete;
    e.aliquota_frete = v.aliquota_frete;
    e.icms_frete = v.icms_frete;
    // The loading passes false: it gives `base_comissao_nota` to carga_nota_compra as an input and
    // keeps it unchanged. The recomputation passes true and takes the new value.
    if (com_comissao) e.base_comissao_nota = v.base_comissao_nota;
}

} // namespace orv::purchases::fnotacompra

// Loads the order into the window. The clearing comes before the rows are read, so an order
// without rows ends at the warning with the order number shown and the freight and substitution
// figures at zero, while the installments are left as they were.
void f_nota_compra::Carrega_nota() {
    LIMPAR_NOTA();
    const QString pedido = m_pedido;
    ntxtpedido->setText(pedido);
    db::Connection& c = g().conexao;
    estado.base_substituicao = estado.icms_substituicao = 0;
    estado.valor_frete = estado.aliquota_frete = estado.icms_frete = 0;
    const QList<purchases::LinhaCargaNotaCompra> linhas = purchases::linhas_carga_nota_compra(c, pedido);
    if (linhas.isEmpty()) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Não foi encontrado registros para emissão de NF."), ui::vbExclamation,
                   g().titulo_sistema);
        return;
    }
    ui::cursor_ocupado();
    limpa_parcelas();
    QList<notas::LinhaNotaCompra> calculo;
    // `marca` and `especie` are written anew for each row, so the last row's texts are the ones
    // that stay. The rows for the calculation are only collected here and handed over together
    // after the loop.
    for (const purchases::LinhaCargaNotaCompra& l : linhas) {
        calculo << l.calculo;
        notas::mostra_linha_nota(caixas_nota(), {l.natureza, l.cfop, l.companhia, l.transportadora, l.tipofrete,
                                                 l.frete, l.seguro, l.outras});
        ntxtmarca->setText(l.marca);
        ntxtespecie->setText(l.especie);
    }
    // Freight and other expenses are taken from the boxes, not from the rows, so this call has to
    // follow the loop that hands those values to mostra_linha_nota. A box whose text is no number
    // counts as 0.
    const notas::ValoresNotaCompra v = notas::carga_nota_compra(
        calculo, fnc::numero(ntxtfrete), fnc::numero(ntxtoutradespesa), estado.base_comissao_nota);
    fnc::guarda(estado, v, false);
    ntxtqtde->setText(fnc::fmt(0, "######0.000"));
    if (ntxtmarca->text().trimmed().isEmpty()) ntxtmarca->clear();
    if (ntxtespecie->text().trimmed().isEmpty()) ntxtespecie->clear();
    txtservico->setText(fnc::fmt(v.servicos, "######0.00"));
    ntxtnota->setText(QStringLiteral("0"));
    ntxtdada->setText(texto::formata_data(g().data_hoje));
    MaskEdBox1->setText(QString());
    ndatavencimento->setText(texto::formata_data(g().data_hoje));
    ntxticms->setText(fnc::fmt(v.icms_mostrado, "######0.00"));
    ntxtbasecalculo->setText(fnc::fmt(v.base_mostrada, "######0.00"));
    ntxtipi->setText(fnc::fmt(0, "######0.00"));
    ntxtproduto->setText(fnc::fmt(v.produtos, "######0.00"));
    ntxtpesoliquido->setText(fnc::fmt(v.peso, "######0.000"));
    // The gross weight starts at zero here; calc_tot_nota later puts the computed weight into this
    // box as well as into the net weight.
    ntxtpesobruto->setText(fnc::fmt(0, "######0.000"));
    ntxttotalnota->setText(fnc::fmt(v.total, "######0.00"));
    txtprestacao->setText(QStringLiteral("0"));
    const settings::Preferencias pref = settings::le_preferencias(c);
    // Without a preferences id the number box keeps the 0 set above and `n_produtos_nota` its
    // former value. With one, the box shows the number proposed for this order and the company of
    // its first row.
    if (pref.id) {
        ntxtnota->setText(QString::number(notas::proposta_numero_nota(
            c, {notas::DocumentoNota::Compra, pedido.trimmed(), linhas.first().companhia, {}, {}})));
        estado.n_produtos_nota = double(pref.n_produtos);
    }
    // An invoiced purchase shows the installments it was issued with.
    if (!mostra_parcelas_emitidas(dono_nota(linhas.first().companhia))) asFlatCommand5_Click();
    ui::cursor_livre();
}

// Tells the installments of this invoice from those of others by document type, order and
// supplier. Showing them (mostra_parcelas_emitidas) and accepting them (aceita_parcelas) both use
// this key, so the order must be trimmed the same way for both, which is done here.
notas::DonoNota f_nota_compra::dono_nota(const QString& fornecedor) const {
    return {notas::DocumentoNota::Compra, m_pedido.trimmed(), fornecedor, {}, {}};
}

// ================================================================ totals

bool f_nota_compra::calc_tot_nota() {
    // The total goes to zero before the work starts, so that the former total does not stand in
    // the box while the rows are read again; the function below writes the new one as its last
    // step. The answer is that of recalcula_nota.
    ntxttotalnota->setText(fnc::fmt(0, "######0.00"));
    return recalcula_nota([this] {
        const QList<notas::LinhaNotaCompra> linhas = purchases::linhas_calculo_nota_compra(g().conexao, m_pedido);
        // The ICMS rate kept in `estado` goes in, and guarda stores the one that comes out, so
        // each run starts from the rate the loading or the run before it left.
        const notas::ValoresNotaCompra v = notas::calc_tot_nota_compra(
            linhas, fnc::numero(ntxtfrete), fnc::numero(ntxtoutradespesa), estado.aliquota_icms);
        fnc::guarda(estado, v, true);
        txtservico->setText(fnc::fmt(v.servicos, "####0.00"));
        // A recomputation also puts the invoice date and the first due date back to today, over
        // whatever was typed in them; the exit date in MaskEdBox1 is left alone.
        ntxtdada->setText(texto::formata_data(g().data_hoje));
        ndatavencimento->setText(texto::formata_data(g().data_hoje));
        ntxtbasecalculo->setText(fnc::fmt(v.base_mostrada, "######0.00"));
        ntxticms->setText(fnc::fmt(v.icms_mostrado, "######0.00"));
        ntxtipi->setText(fnc::fmt(0, "######0.00"));
        ntxtproduto->setText(fnc::fmt(v.produtos, "######0.00"));
        ntxtpesoliquido->setText(fnc::fmt(v.peso, "######0.000"));
        ntxtpesobruto->setText(fnc::fmt(v.peso, "######0.000"));
        ntxttotalnota->setText(fnc::fmt(v.total, "######0.00"));
    });
}

// =============================================================== payables

fnc::Contas f_nota_compra::prepara_contas_v(const QString& fornecedor, const QString& origem) {
    db::Connection& c = g().conexao;
    // Nothing is written here: the result is carried to entrada, whose callback records the
    // accounts, and an empty result means that there are none to record. The preparation is passed
    // as a function, so it costs nothing unless pergunta_contas_nota calls it. It captures locals
    // by reference and is valid only during this call.
    return notas::pergunta_contas_nota(notas::TipoContasJanela::Pagar,
                                       finance::contas_pedido(c, finance::TipoConta::Pagar, ntxtpedido->text()),
                                       caixas_nota(),
                                       [&] { return purchases::prepara_contas_compra(c, fornecedor, origem); });
}

// ================================================ NF-e file and printing

bool f_nota_compra::numero_nota_aceito() {
    // Both commands ask this before they lock the frame. The order matters for the refusal: Qt
    // gives no focus to a disabled control, so the number box has to be still enabled when
    // setFocus is called.
    if (purchases::nota_numero_valido(ntxtnota->text())) return true;
    ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, g().titulo_sistema);
    ntxtnota->setFocus();
    return false;
}

// Copies the window into a structure, so that the purchase rules work without touching a control.
// Amounts and weights go as the texts shown. Call it after inicia_nota, which rewrites the weight
// boxes and fills `contas`; called earlier, it would carry the old weights and no accounts.
purchases::EntradaNotaCompra f_nota_compra::entrada(const fnc::Contas& contas) {
    purchases::EntradaNotaCompra e;
    e.usuario = usuario_tabelas();
    e.data_hoje = g().data_hoje;
    e.estado = estado;
    purchases::CamposNotaCompra& k = e.campos;
    k.pedido = ntxtpedido->text();
    // The builder takes the number as the file names it (digits only).
    k.nota = purchases::notanumero_c(ntxtnota->text());
    k.natureza = ncmbnatureza->currentText();
    k.cfop = ncmbcfop->currentText();
    k.companhia = ntxtcompanhia->text();
    k.ipi = ntxtipi->text();
    k.icms = ntxticms->text();
    k.base_calculo = ntxtbasecalculo->text();
    k.produtos = ntxtproduto->text();
    k.total = ntxttotalnota->text();
    k.servicos = txtservico->text();
    k.iss = txtiss->text();
    k.frete = ntxtfrete->text();
    k.seguro = ntxtseguro->text();
    k.outras = ntxtoutradespesa->text();
    k.tipofrete = ntxttipofrete->text();
    k.quantidade = ntxtqtde->text();
    k.marca = ntxtmarca->text();
    k.especie = ntxtespecie->text();
    k.peso_liquido = ntxtpesoliquido->text();
    k.peso_bruto = ntxtpesobruto->text();
    k.transportadora = ncmbtransportadora->currentText();
    k.placa = txtplacaveiculo->text();
    k.uf_placa = txtufveiculo->text();
    for (int i = 0; i < 6; ++i) {
        k.datas[size_t(i)] = TXTDATA[size_t(i)]->Text();
        k.valores[size_t(i)] = TXTVALOR[size_t(i)]->text();
    }
    k.data_emissao = ntxtdada->Text();
    k.adicionais_fisco = txt_iaif->text();
    k.adicionais_contribuinte = txt_iaic->text();
    // The number is the digit that begins each button's caption; with none of them chosen the
    // goods count as 0, national.
    k.origem_mercadoria = opt2->isChecked() ? 2 : opt1->isChecked() ? 1 : 0;
    // Normal goes out as 1, Complementar as 2 and Ajuste as 3. The form of issue below is 1 for
    // Normal and 2 for Contingência.
    k.finalidade = Option3->isChecked()   ? QStringLiteral("3")
                   : Option2->isChecked() ? QStringLiteral("2")
                                          : QStringLiteral("1");
    k.forma_emissao = Option5->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    // The accounts are captured by value, so the function stays usable after the caller's variable
    // has gone. They are written through the connection passed to it, not through the window's
    // own, which lets the caller of the function choose where the writing belongs. Without
    // accounts the function stays empty.
    if (contas)
        e.gerarcontas_v = [contas](db::Connection& c, const QString&, const QString&, const QString&, double) {
            purchases::grava_contas_compra(c, contas->first, contas->second);
        };
    return e;
}

// The start that both commands share. On false the user has been answered and the cursor is free,
// so the caller just returns; on true the cursor is busy, the installments are accepted and
// `contas` holds what the user is to have recorded, or nothing.
bool f_nota_compra::inicia_nota(db::Connection& c, fnc::Contas& contas) {
    // The weights are rewritten in the boxes themselves because entrada reads them from there
    // afterwards.
    for (QLineEdit* t : {ntxtpesoliquido, ntxtpesobruto}) t->setText(purchases::peso_nota_compra(t->text()));
    const purchases::InicioNotaCompra ini = purchases::inicio_nota_compra(c, m_pedido);
    if (ini.parada != notas::ParadaDadosNota::Nenhuma) {
        ui::cursor_livre();
        ui::MsgBox(notas::mensagem_dados_nota(ini.parada), ui::vbExclamation, g().titulo_sistema);
        return false;
    }
    if (!aceita_parcelas(dono_nota(ini.companhia), notas::TipoContasJanela::Pagar)) {
        ui::cursor_livre();
        return false;
    }
    contas = prepara_contas_v(ini.companhia, ini.origem);
    // Set here for both commands: asFlatCommand4_Click sets no busy cursor of its own and only
    // frees it at the end.
    ui::cursor_ocupado();
    return true;
}

// Generates the NF-e file. The work runs inside the try, while its outcome `r` is judged after it,
// once the cursor is free, so that no message opens under a busy cursor. `trava` lives until the
// method returns, which covers the early returns and the closing question too.
void f_nota_compra::asImageCommand2_Click() {
    if (!asFlatFrame2->isEnabled()) return;
    if (!numero_nota_aceito()) return;
    // The frame keeps a second start out until the command has ended.
    ui::cursor_ocupado();
    const notas::TravaNota trava(asFlatFrame2, true);
    db::Connection& c = g().conexao;
    fnc::Contas contas;
    purchases::ResultadoNfeCompra r;
    try {
        if (!inicia_nota(c, contas)) return;
        const purchases::EntradaNotaCompra e = entrada(contas);
        purchases::EntradaNfeCompra en;
        nota_numero = purchases::notanumero_c(ntxtnota->text());
        en.nota_numero = nota_numero;
        en.data_a = TXTDATA[0]->Text();
        en.data_b = TXTDATA[1]->Text();
        en.saida = MaskEdBox1->Text();
        en.hoje = g().data_hoje;
        // Stays at "Sim" when the generation throws, is stopped or is refused; only the outcomes
        // SemLinhas and Gerada turn it to "Não" further down.
        erro_consistencia = QStringLiteral("Sim");
        // The invoice's own recording is passed as a function, so gera_arquivo_nfe_compra decides
        // when it runs and on which connection. The function refers to `e`, which therefore has to
        // outlive this call.
        r = purchases::gera_arquivo_nfe_compra(
            c, usuario_tabelas(), [&e](db::Connection& cx) { return purchases::carregarnf(cx, e); }, en,
            ncmbtransportadora->currentText(), settings::pasta_nfe());
    } catch (const purchases::ErroArquivoNfeCompra&) {
        // A failure of the file gets its own fixed message instead of core::reporta_erro, so this
        // handler has to stay ahead of the general one.
        ui::cursor_livre();
        ui::MsgBox(purchases::mensagem_erro_nfe_compra(), ui::vbInformation, g().titulo_sistema);
        return;
    } catch (const std::exception& ex) {
        ui::cursor_livre();
        core::reporta_erro(ex);
        return;
    }
    ui::cursor_livre();
    switch (r.situacao) {
    case purchases::SituacaoNfeCompra::Parada:
        avisa_parada(r.parada, r.nota_livre);
        return;
    case purchases::SituacaoNfeCompra::Recusada:
        ui::MsgBox(r.mensagem, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Programa"));
        return;
    case purchases::SituacaoNfeCompra::SemLinhas:
        // This outcome ends the command without a message.
        erro_consistencia = QStringLiteral("Não");
        return;
    case purchases::SituacaoNfeCompra::Gerada:
        break;
    }
    erro_consistencia = QStringLiteral("Não");
    estado.fone_emitente = r.fone_emitente;
    if (contas) ui::MsgBox(QStringLiteral("Conta gerada com sucesso."), ui::vbInformation, g().titulo_sistema);
    const int resposta = ui::MsgBox(QStringLiteral("Nota Gerada com Sucesso.\nAbrir NFe Monitor?"),
                                    ui::vbYesNo + ui::vbQuestion, g().titulo_sistema);
    if (resposta == ui::vbYes) abre_monitor();
}

// A course's stop: its message; a number another document took puts the
// next free one into the number box and names both.
void f_nota_compra::avisa_parada(notas::ParadaDadosNota parada, qint64 nota_livre) {
    if (parada == notas::ParadaDadosNota::NumeroUsado) {
        // The number has to be read before the next line replaces it, as the message names both.
        // With 120 in the box and 123 free, `usado` is 120 and the box then shows 123. A text that
        // gives no number counts as 0. The command is not repeated: the user starts it again with
        // the new number.
        const qint64 usado = notas::numero_nota_impressao(ntxtnota->text()).value_or(0);
        ntxtnota->setText(QString::number(nota_livre));
        ui::MsgBox(notas::mensagem_numero_nota_usado(usado, nota_livre), ui::vbExclamation, g().titulo_sistema);
        return;
    }
    ui::MsgBox(notas::mensagem_dados_nota(parada), ui::vbExclamation, g().titulo_sistema);
}

void f_nota_compra::abre_monitor() {
    QString caminho;
    try {
        // The path is read at each call, so a changed setting counts at once. The reading has a
        // try of its own because the one in asImageCommand2_Click has ended by then; a failure is
        // reported and the generated invoice is not affected.
        caminho = settings::le_preferencias(g().conexao).empresa.caminho_monitor.trimmed();
    } catch (const std::exception& e) {
        core::reporta_erro(e);
        return;
    }
    // Without a path set, the user's "yes" has no effect and no message follows.
    if (caminho.isEmpty()) return;
    // Started as it is, with no shell in between and no arguments; an
    // outcome the program cannot start is not reported.
    desktop::desktop().startProgram(caminho);
}

// Prints the invoice on the same path as asImageCommand2_Click, but gives entrada's structure
// straight to imprime_nota_compra. It touches neither `nota_numero` nor `erro_consistencia`. The
// report is started only after the try has ended without a stop, so an error in the data never
// leads to a printout.
void f_nota_compra::asFlatCommand4_Click() {
    if (!asFlatFrame2->isEnabled()) return;
    if (!numero_nota_aceito()) return;
    const notas::TravaNota trava(asFlatFrame2, false);
    db::Connection& c = g().conexao;
    fnc::Contas contas;
    try {
        if (!inicia_nota(c, contas)) return;
        purchases::EntradaNotaCompra e = entrada(contas);
        // Only the print fills in this folder; for the NF-e file it stays as entrada returned it.
        e.pasta_relatorio = g().caminho_app;
        const purchases::ResultadoNotaCompra r = purchases::imprime_nota_compra(c, e);
        ui::cursor_livre();
        if (r.parada != notas::ParadaDadosNota::Nenhuma) {
            avisa_parada(r.parada, r.nota_livre);
            return;
        }
    } catch (const std::exception& ex) {
        ui::cursor_livre();
        core::reporta_erro(ex);
        return;
    }
    if (contas) ui::MsgBox(QStringLiteral("Conta gerada com sucesso."), ui::vbInformation, g().titulo_sistema);
    // The print wrote the report data files from its own rows before the
    // commit: "Nao" keeps them, whatever another workstation rebuilds meanwhile.
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Nao");
    p.tela = QString::fromLatin1(purchases::kTelaNotaCompra);
    // entrada put the same usuario_tabelas() into the structure that was just printed from, so the
    // report's query and the rows prepared for it go by one user name.
    p.sql = purchases::sql_impressao_nota_compra(usuario_tabelas());
    core::imprime(p);
}
