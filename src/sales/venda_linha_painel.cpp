/*
 * Holds the entry line of a sales order: the product, quantity, price, value and tax fields, the
 * buttons around them, and the steps that fill or read them. The constructor lays out the fields,
 * and monta_seletores and monta_botoes_linha then add the price, picker and line buttons. Those
 * calls must come before any lookup or button switch, since the lookups read the caption of
 * btnpreco. A code or description typed in goes through busca_produto to mostra_produto, which
 * fills the other fields, and a changed quantity or price recalculates the line value through
 * textChanged. The window takes the result from digitada and pendente.
 */
#include "sales/venda_linha_painel.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/dialogs.h"
#include "registers/escolha_produto.h"
#include "sales/frmvenda_comum.h"
#include "sales/regras/pedido_itens.h"
#include "sales/regras/pedido_linha.h"
#include "sales/regras/pedido_precos.h"

namespace orv::sales {


using namespace frmvenda_detalhe;

// The grid must already belong to a widget, because that widget becomes the parent of the fields.
// The later mounting steps find the same grid again through the parent's layout(), so it has to be
// that widget's own top-level layout and not one nested in another.
PainelLinhaVenda::PainelLinhaVenda(QWidget* janela, QGridLayout* grade, const ui::FlatCombo* companhia)
    : janela_(janela), companhia_(companhia) {
    QWidget* quadro = grade->parentWidget();
    auto texto = [quadro](const char* nome) { return ui::cria<ui::FlatTextBox>(quadro, nome); };
    auto lista = [quadro](const char* nome) { return ui::cria<ui::FlatCombo>(quadro, nome); };
    icmbproduto = lista("icmbproduto");
    icmbdescricao = lista("icmbdescricao");
    itxtunidade = texto("itxtunidade");
    itxtqtde = texto("itxtqtde");
    itxtpreco = texto("itxtpreco");
    itxtvalor = texto("itxtvalor");
    itxticms = texto("itxticms");
    itxtipi = texto("itxtipi");
    itxtsaldo = texto("itxtsaldo");
    // The product line with its whole description, and under it the line's
    // taxes and the stock.
    poe_campo(grade, icmbproduto, QStringLiteral("Código"), 3, 0);
    poe_campo(grade, icmbdescricao, QStringLiteral("Descrição"), 3, 1, 3);
    poe_campo(grade, itxtunidade, QStringLiteral("Unid."), 3, 4);
    poe_campo(grade, itxtqtde, QStringLiteral("Qtde"), 3, 5);
    poe_campo(grade, itxtpreco, QStringLiteral("Preço"), 3, 6);
    poe_campo(grade, itxtvalor, QStringLiteral("Valor"), 3, 7);
    poe_campo(grade, itxticms, QStringLiteral("ICMS"), 4, 0);
    poe_campo(grade, itxtipi, QStringLiteral("IPI"), 4, 1);
    LSALDO = poe_campo(grade, itxtsaldo, QStringLiteral("Saldo"), 4, 2);
    LSALDO->setObjectName(QStringLiteral("LSALDO"));
    // Wide enough for realistic values: a quantity of 1.000,000, a price of
    // 12.345,678 and their line value.
    core::largura_para(icmbproduto, core::Campo::Codigo);
    // The description lists long names: its width comes from the layout,
    // not from the longest entry.
    icmbdescricao->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The size policy set above takes its minimum width from this count of characters, so the two
    // calls work as a pair.
    icmbdescricao->setMinimumContentsLength(20);
    core::largura_para(itxtqtde, core::Campo::Quantidade);
    core::largura_para(itxtpreco, core::Campo::Preco);
    core::largura_para(itxtvalor, core::Campo::Valor);
    for (QWidget* w : {itxticms, itxtipi}) core::largura_para(w, core::Campo::Percentual);
    esconde_saldo();
    asImageCommand7 = ui::cria_botao(quadro, "asImageCommand7", QStringLiteral("Adicionar"));
    asImageCommand3 = ui::cria_botao(quadro, "asImageCommand3", QStringLiteral("Voltar"));
    asImageCommand2 = ui::cria_botao(quadro, "asImageCommand2", QStringLiteral("Confirmar"));
    // The line buttons in a row of their own at the right, under the
    // line's amounts.
    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(0, 0, 0, 0);
    // The stretch takes up the free width, which keeps the buttons at the right end of the row
    // whichever of them are shown.
    botoes->addStretch(1);
    for (QWidget* b : {asImageCommand7, asImageCommand3, asImageCommand2}) botoes->addWidget(b);
    grade->addLayout(botoes, kLinhaGradeBotoes, kColunaGradeBotoes, 1, kColunasGradeBotoes);
    mostra_botoes_entrada(false);
}

PainelLinhaVenda::~PainelLinhaVenda() = default;

void PainelLinhaVenda::monta_seletores() {
    QWidget* quadro = icmbproduto->parentWidget();
    // The cast gives null if the frame's layout is not a grid, and the cells are placed through
    // this pointer without a further check.
    auto* grade = qobject_cast<QGridLayout*>(quadro->layout());
    btnpreco = ui::cria_botao(quadro, "btnpreço", QStringLiteral("P1"));
    Command1 = ui::cria_botao(quadro, "Command1", QStringLiteral("P"));
    // The picker is as narrow as its one letter lets it: the width goes to
    // the description beside it.
    largura_de_seletor(Command1);
    // The picker beside the description, the price button at the head of
    // the line buttons.
    poe_na_celula(grade, kLinhaGradeProduto, kColunaGradeDescricao, Command1);
    poe_na_celula(grade, kLinhaGradeBotoes, kColunaGradeBotoes, btnpreco, 1);
    connect(Command1, &QPushButton::clicked, this, [this] { escolhe_produto(); });
    // The line fields: the lookups on leaving the code and the description,
    // the line value following the quantity and the price.
    liga_campo(this, janela_, icmbproduto, [this] { busca_produto(true); });
    liga_campo(this, janela_, icmbdescricao, [this] { busca_produto(false); });
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco}) {
        // Leaving the quantity or the price first runs campotext on the text, then works out the
        // line value from what the field holds after it.
        liga_campo(this, janela_, t, [this, t] {
            core::campotext(t, {}, QStringLiteral("Sim"));
            valor_linha();
        });
        // textChanged also fires when code calls setText, not just on typing. Each method here
        // that writes a new quantity or price therefore overwrites itxtvalor as a side effect, and
        // one that needs a given value there must write it afterwards.
        connect(t, &QLineEdit::textChanged, this, [this] { valor_linha(); });
    }
    // Leaving these fields does not recalculate the line, so a value typed by hand into itxtvalor
    // stays until the quantity or price changes or is left again.
    for (ui::FlatTextBox* t : {itxtvalor, itxticms, itxtipi})
        liga_campo(this, janela_, t, [t] { core::campotext(t, {}, QStringLiteral("Sim")); });
    liga_campo(this, janela_, itxtunidade, [this] { core::campotext(itxtunidade, {}, {}); });
}

void PainelLinhaVenda::monta_botoes_linha() {
    QWidget* quadro = icmbproduto->parentWidget();
    auto* grade = qobject_cast<QGridLayout*>(quadro->layout());
    cmdalterar = ui::cria_botao(quadro, "cmdalterar", QStringLiteral("Alterar"));
    asFlatCommand9 = ui::cria_botao(quadro, "asFlatCommand9", QStringLiteral("Incluir"));
    cmdretornar = ui::cria_botao(quadro, "cmdretornar", QStringLiteral("Voltar"));
    for (QWidget* b : {cmdalterar, asFlatCommand9, cmdretornar})
        poe_na_celula(grade, kLinhaGradeBotoes, kColunaGradeBotoes, b);
    mostra_botoes_linha(false);
    // Escape while the line panel shows goes back as its "Voltar" does.
    if (auto* janela = qobject_cast<ui::Form*>(janela_)) janela->volta_com_escape(cmdretornar, cmdretornar);
    const std::pair<QWidget*, QString> dicas[] = {{cmdalterar, QStringLiteral("Alterar Item do Pedido.")},
                                                  {asFlatCommand9, QStringLiteral("Incluir Item no Pedido.")},
                                                  {cmdretornar, QStringLiteral("Voltar.")},
                                                  {asImageCommand7, QStringLiteral("Incluir Item.")},
                                                  {asImageCommand2, QStringLiteral("Confirmar Pedido.")}};
    // Each handler keeps its own copy of the hint, since the dicas array is gone once this method
    // returns.
    for (const auto& [b, dica] : dicas)
        connect(ui::Eventos::de(b), &ui::Eventos::MouseMove, this, [dica] { core::mostra_painel_status(dica); });
}

// Hands over the texts exactly as the fields show them, with no parsing or checking, so numbers
// are still formatted strings here.
LinhaDigitada PainelLinhaVenda::digitada() const {
    LinhaDigitada l;
    l.produto = icmbproduto->text();
    l.descricao = icmbdescricao->text();
    l.unidade = itxtunidade->text();
    l.qtde = itxtqtde->text();
    l.preco = itxtpreco->text();
    l.valor = itxtvalor->text();
    l.ipi = itxtipi->text();
    l.icms = itxticms->text();
    return l;
}

void PainelLinhaVenda::limpa() {
    icmbproduto->setText(QString());
    icmbdescricao->setText(QString());
    itxtsaldo->setText(QString());
    // The order matters: clearing the quantity and the price can recalculate the value, so
    // itxtvalor is set after them and ends at "0,00". The unit text and the remembered family and
    // weights are left as they were.
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms}) t->setText(QStringLiteral("0,00"));
}

// The switch has no default, so a compiler can warn when a new Botao has no case. The nullptr at
// the end serves a value outside the enum.
ui::FlatButton* PainelLinhaVenda::botao(Botao b) const {
    switch (b) {
    case Botao::Adicionar: return asImageCommand7;
    case Botao::VoltarEntrada: return asImageCommand3;
    case Botao::Confirmar: return asImageCommand2;
    case Botao::Alterar: return cmdalterar;
    case Botao::Incluir: return asFlatCommand9;
    case Botao::Retornar: return cmdretornar;
    case Botao::Preco: return btnpreco;
    }
    return nullptr;
}

// Adds a handler and replaces none: two calls for the same button run both steps on a click. The
// button must have been created by then, as the connection is made to the widget held at the time
// of the call. The connection ends with the panel.
void PainelLinhaVenda::ao_clicar(Botao b, std::function<void()> passo) {
    if (ui::FlatButton* botao_clicado = botao(b))
        connect(botao_clicado, &QPushButton::clicked, this, [passo = std::move(passo)] { passo(); });
}

// Shows a stored order line. Quantity and price are written before the value because their change
// recalculates it; the stored value, written last, is the one that remains, even where it differs
// from quantity times price.
void PainelLinhaVenda::mostra_linha(const db::Recordset& rs) {
    auto t = [&rs](const char* c) { return coluna_texto(rs, c); };
    auto n = [&rs](const char* c) { return coluna_numero(rs, c); };
    auto f = [&n](const char* c) { return texto::formata(n(c), kFormatoValorVenda); };
    icmbproduto->setText(t("PRODUTO"));
    icmbdescricao->setText(t("DESCRICAO"));
    itxtqtde->setText(f("QTDE"));
    // The full price wins unless it is zero: with PRECO_CHEIO 0 and PRECO 12.5 the field shows
    // 12.5, with PRECO_CHEIO 15 it shows 15. The value on the next line follows the same rule on
    // its own columns, independently of this choice.
    itxtpreco->setText(n("PRECO_CHEIO") != 0 ? f("PRECO_CHEIO") : f("PRECO"));
    itxtvalor->setText(n("VALOR_CHEIO") != 0 ? f("VALOR_CHEIO") : f("VALOR"));
    itxtipi->setText(f("IPI"));
    itxticms->setText(f("ICMS"));
    itxtunidade->setText(t("UNIDADE"));
    peso_linha_ = n("PESOL");
}

// A delivered quantity above zero borrows the stock field and its caption to show itself. Zero or
// less gives the caption and the field back their defaults and hides both.
void PainelLinhaVenda::mostra_entregue(double entregue) {
    if (entregue > 0) {
        LSALDO->setText(QStringLiteral("Qtde Entr."));
        LSALDO->show();
        itxtsaldo->show();
        itxtsaldo->setText(texto::formata(entregue, kFormatoValorVenda));
    } else {
        LSALDO->setText(QStringLiteral("Saldo"));
        LSALDO->hide();
        itxtsaldo->hide();
        itxtsaldo->setText(QStringLiteral("0,00"));
    }
}

void PainelLinhaVenda::mostra_saldo() {
    itxtsaldo->show();
    LSALDO->show();
}

// Prepares the line for delivering what is left: with a quantity of 10 and 4 already delivered,
// the stock field shows 4 and the quantity field offers 6. Writing the quantity also recalculates
// the line value, for the remaining 6. The focus goes there so the amount can be changed at once.
void PainelLinhaVenda::mostra_entrega(double qtde, double entregue) {
    const QString formato = QStringLiteral("######0.00");
    LSALDO->setText(QStringLiteral("Qtde Entr."));
    mostra_saldo();
    itxtsaldo->setText(texto::formata(entregue, formato));
    itxtqtde->setText(texto::formata(qtde - entregue, formato));
    itxtqtde->setFocus();
}

// With legenda false the caption text survives the hiding, so a later mostra_saldo brings back the
// same words.
void PainelLinhaVenda::esconde_saldo(bool legenda) {
    if (legenda) LSALDO->setText(QStringLiteral("Saldo"));
    LSALDO->hide();
    itxtsaldo->hide();
}

// Fills the field the user did not type in: com_codigo true writes the code, false the
// description. Product and rate are tested apart, so a lookup may bring either alone; without a
// product, the fields and the remembered family, subfamily and weight keep their earlier contents.
// Writing the price recalculates the line value.
void PainelLinhaVenda::mostra_produto(const ConsultaLinha& r, bool com_codigo) {
    if (r.produto) {
        const ProdutoLinha& p = *r.produto;
        if (com_codigo) icmbproduto->setText(p.codigo);
        else icmbdescricao->setText(p.descricao);
        itxtunidade->setText(p.unidade);
        itxtsaldo->setText(p.saldo);
        itxtpreco->setText(p.preco);
        itxtipi->setText(p.ipi);
        familia_produto_ = p.familia;
        subfamilia_produto_ = p.subfamilia;
        peso_unitario_ = p.peso_unitario;
    }
    // A rate as its field shows it ("#####0.00").
    if (r.icms) itxticms->setText(calc_v(*r.icms, 1.0));
}

void PainelLinhaVenda::valor_linha() {
    // No result leaves the value field untouched instead of clearing it.
    if (const std::optional<QString> v = valor_da_linha(itxtqtde->text(), itxtpreco->text())) itxtvalor->setText(*v);
}

void PainelLinhaVenda::busca_produto(bool por_codigo) {
    ui::FlatCombo* caixa = por_codigo ? icmbproduto : icmbdescricao;
    core::campotext(caixa, {}, {});
    // Checked after campotext, which may have changed the text. An empty box ends the lookup and
    // leaves the rest of the line as it is.
    if (caixa->text().isEmpty()) return;
    protegido([&] {
        // Both lookups share one signature, which lets the choice be a plain function pointer. The
        // button's caption is passed along as the price level.
        const auto busca = por_codigo ? &produto_por_codigo : &produto_por_descricao;
        mostra_produto(busca(g().conexao, caixa->text(), btnpreco->text(), companhia_->text()), !por_codigo);
    });
}

void PainelLinhaVenda::escolhe_produto() {
    // The callback runs the same lookup as leaving the code field, so a picked product fills the
    // line as a typed one does. It holds this panel, which must still exist when the picker calls
    // back.
    registers::escolhe_produto(QStringLiteral("VENDAS"), icmbproduto, [this] { busca_produto(true); });
}

void PainelLinhaVenda::carrega_produtos() {
    core::lista_por_prefixo(icmbproduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QString(), false);
}

void PainelLinhaVenda::carrega_descricoes() {
    core::lista_por_prefixo(icmbdescricao, QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"), QString(), false);
}

void PainelLinhaVenda::define_icms(const QString& icms) { itxticms->setText(icms); }

LinhaPendente PainelLinhaVenda::pendente(ModoLinha modo) const {
    // The designated initialisers have to follow the order in which LinhaPendente declares its
    // fields. Family and subfamily are those of the latest lookup that found a product, whether
    // from mostra_produto or le_produto.
    return {.modo = modo,
            .id_venda_item = id_venda_item_,
            .venda_lista = venda_tomada_,
            .companhia_lista = companhia_tomada_,
            .familia = familia_produto_,
            .subfamilia = subfamilia_produto_};
}

// Opens a save that termina_gravacao must close, on failure too: until then salvando_ stays set
// and the three line buttons, "Voltar" included, stay disabled.
void PainelLinhaVenda::inicia_gravacao() {
    salvando_ = true;
    habilita_botoes_linha(false);
}

void PainelLinhaVenda::termina_gravacao() {
    salvando_ = false;
    habilita_botoes_linha(true);
}

// Refreshes only the remembered weight, family and subfamily from the code shown; no field is
// written, so a price or tax already on the line is kept. An unknown product changes nothing. The
// weight is rounded to two places here, while mostra_produto keeps it as looked up.
void PainelLinhaVenda::le_produto() {
    const ConsultaLinha r = produto_por_codigo(g().conexao, icmbproduto->text(), btnpreco->text(), QString());
    if (!r.produto) return;
    peso_unitario_ = texto::arredonda_casas(r.produto->peso_unitario, 2);
    familia_produto_ = r.produto->familia;
    subfamilia_produto_ = r.produto->subfamilia;
}

std::optional<QString> PainelLinhaVenda::troca_nivel() {
    // The sales:: prefix is needed because the method's own name hides the free function. The
    // current level lives solely in the button's caption, which is read here and replaced on the
    // next line, so later lookups use the new level.
    const NivelPreco n = sales::troca_nivel(g().conexao, btnpreco->text(), icmbproduto->text());
    btnpreco->setText(n.nivel);
    // Without a price for the new level the typed price stays; with one, the line value follows
    // through textChanged.
    if (n.preco) itxtpreco->setText(*n.preco);
    return n.comissao;
}

// The quantity is left out on purpose of the list, so it stays as it was and can still be typed
// while the others are locked.
void PainelLinhaVenda::habilita_campos(bool habilitados) {
    for (QWidget* c : std::initializer_list<QWidget*>{icmbproduto, icmbdescricao, itxtpreco, itxtvalor, itxtipi,
                                                      itxticms})
        c->setEnabled(habilitados);
}

// The result tells whether the name belongs to this panel, not whether the focus moved: a hidden
// or disabled field still gives true, and an unlisted name gives false.
bool PainelLinhaVenda::foca(const QString& nome) {
    const std::pair<const char*, QWidget*> campos[] = {
        {"icmbproduto", icmbproduto}, {"itxtqtde", itxtqtde}, {"itxtpreco", itxtpreco}};
    for (const auto& [n, w] : campos) {
        if (nome != QLatin1String(n)) continue;
        if (w->isVisible() && w->isEnabled()) w->setFocus();
        return true;
    }
    return false;
}

void PainelLinhaVenda::abre_painel(Painel p) {
    cmdretornar->show();
    // Leaves "Alterar" and "Incluir" as they were, so they must already be hidden when an item
    // delivery opens.
    if (p == Painel::Entrega) return;   // the item delivery shows its own "Confirmar"
    cmdalterar->setVisible(p == Painel::Alteracao);
    asFlatCommand9->setVisible(p == Painel::Inclusao);
}

void PainelLinhaVenda::mostra_botoes_linha(bool visiveis) {
    for (QWidget* b : {cmdalterar, cmdretornar, asFlatCommand9}) b->setVisible(visiveis);
}

void PainelLinhaVenda::habilita_botoes_linha(bool habilitados) {
    for (QWidget* b : {cmdalterar, cmdretornar, asFlatCommand9}) b->setEnabled(habilitados);
}

void PainelLinhaVenda::mostra_botoes_entrada(bool visiveis) {
    for (QWidget* b : {asImageCommand7, asImageCommand3, asImageCommand2}) b->setVisible(visiveis);
}

} // namespace orv::sales
