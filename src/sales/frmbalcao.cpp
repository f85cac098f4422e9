#include "sales/frmbalcao.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>
#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/tdbgrid.h"
#include "finance/fechamentos_janelas.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/escolha_produto.h"
#include "sales/balcao_nota_painel.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/regras/balcao.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

namespace frmbalcao_detalhe {

const QString kNomeBalcao = QStringLiteral("frmbalcao");
const QString kArquivoLayoutBalcao = QStringLiteral("balcao.grx");
const QString kConsumidor = QStringLiteral("Consumidor");

QString fmt_balcao(double v, const char* formato) { return texto::formata(v, QString::fromLatin1(formato)); }
// The file that names the window's picture, in the program's folder.
QString arquivo_figura_balcao() { return QDir(g().caminho_app).filePath(QStringLiteral("telavenda1.vlx")); }

} // namespace frmbalcao_detalhe

using namespace frmbalcao_detalhe;

frmbalcao::frmbalcao() : JanelaBalcao(kNomeBalcao, QStringLiteral("Venda Balcão")) {
    Ui::FormBalcao::setupUi(this);
    monta_partes({asFlatFrame6, linhaEntrada, asFlatFrame2, TDBGrid2, Text4, itxttotalmovimento, paginaVenda}, icmbdescricao,
                 TXTDATAA, false);
    raiz->removeWidget(Check1);
    lugarPesquisa->addWidget(Check1);
    // The discount stays in the payment panel, beside the total it changes,
    // as in the express window: a discount is given on the sale being paid,
    // and "Finalizar Venda" opens the panel with none. This window shows no
    // IPI or ICMS.
    for (QWidget* w : std::initializer_list<QWidget*>{rotIcms, itxticms, rotIpi, itxtipi}) w->hide();
    // This window's texts in the shared forms: the invoice panel opens from
    // "Alterar", the product picker says what it does in its tooltip.
    asImageCommand3->setText(QStringLiteral("Alterar"));
    asFlatCommand1->setToolTip(QStringLiteral("Selecionar Produto"));
    // Product, quantity, price, then the add button: Enter and Tab reach it
    // straight from the price.
    ordem_tab({icmbproduto, itxtqtde, itxtpreco, asImageCommand2, itxtdescontoitem, icmbdescricao, itxtunidade,
               itxtvalor, itxtsaldo, itxtpedido, itxtobservacao, cmbvendedor, asFlatCommand1, Btipo, Check1,
               asImageCommand1, asImageCommand3, itxticms, itxtipi, TDBGrid2});
    pagamento().ordem_tab(TDBGrid2);
    formato_preco = "#####0.000";
    // F1 to F6 confirm the sale on the payment panel.
    forma_confirma = true;
    monta_barra_e_menus(raiz, {"menu", "Cartão débito", "Cartão crédito", true});
    lfiltro2->setText(QString());
    asFlatCommand4->setToolTip(QStringLiteral("Mais Informações"));
    coloca_nota(raiz, kBalcaoNotaDetalhada);
    connect(Picture2, &QWidget::customContextMenuRequested, this, [this] { Picture2_RightClick(); });
    lugar_das_figuras({Picture2});
    liga_comum();
    liga_eventos();
    liga_pagamento();
    liga_menus();
}

frmbalcao::~frmbalcao() = default;

void frmbalcao::liga_eventos() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    for (ui::FlatCombo* cb : {icmbcompanhias, icmbrazao})
        connect(ev(cb), &ui::Eventos::KeyPress, this, [this, cb](int& k) {
            if (k != 13) return;
            k = 0;
            if (!cb->text().trimmed().isEmpty() && visivel_habilitado(icmbproduto)) foco_produto();
            else ui::envia_tab(this);
            // The name box queues one Tab more: the focus ends one field
            // further on from where the rule put it.
            if (cb == icmbrazao) ui::envia_tab(this);
        });
    for (ui::FlatTextBox* t : {itxtunidade, itxtvalor, itxtpedido, itxtobservacao, itxtsaldo}) {
        ao_entrar(t);
        enter_avanca(t);
    }
    for (ui::FlatTextBox* t : {itxtunidade, itxtobservacao, itxtsaldo}) ao_sair(t);
    ao_sair(itxtvalor, true);
    connect(ev(itxtpedido), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(itxtpedido, QString(), QString());
        if (!texto::numeroValido(itxtpedido->text())) {
            ui::MsgBox(QStringLiteral("O pedido deve ser numérico."), ui::vbExclamation, g().titulo_sistema);
            itxtpedido->selectAll();
            itxtpedido->setFocus();
            ui::cursor_livre();
        }
    });

    ao_entrar(icmbproduto);
    connect(ev(icmbproduto), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(icmbproduto, QString(), QString());
        icmbproduto_LostFocus();
    });
    connect(icmbproduto, qOverload<int>(&QComboBox::activated), this, [this] { busca_produto(true); });
    connect(ev(icmbproduto), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        if (icmbproduto->text().trimmed().isEmpty()) ui::envia_tab(this);
        else asImageCommand2->click();
    });
    connect(ev(icmbdescricao), &ui::Eventos::LostFocus, this, [this] { icmbdescricao_LostFocus(); });
    connect(icmbdescricao, qOverload<int>(&QComboBox::activated), this, [this] { icmbdescricao_LostFocus(); });
    connect(ev(icmbdescricao), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        const QString p = itxtpreco->text();
        if (!icmbdescricao->text().isEmpty() && !icmbproduto->text().isEmpty() && p != QLatin1String("0,000") &&
            p != QLatin1String("0,00") && p != QLatin1String("0"))
            asImageCommand2->click();
        else if (visivel_habilitado(itxtqtde))
            itxtqtde->setFocus();
        else
            ui::envia_tab(this);
    });
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtdescontoitem}) ao_entrar(t);
    connect(ev(itxtqtde), &ui::Eventos::LostFocus, this, [this] { itxtqtde_LostFocus(); });
    connect(ev(itxtpreco), &ui::Eventos::LostFocus, this, [this] { itxtpreco_LostFocus(); });
    connect(ev(itxtqtde), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) {
            k = 0;
            itxtpreco->setFocus();
        }
    });
    connect(ev(itxtpreco), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) {
            k = 0;
            asImageCommand2->setFocus();
        }
    });
    // The item discount typed lowers the price from the tier's price; the
    // box only passed through (the focus leaving the add button as it is
    // pressed goes through it) leaves a price typed as it is.
    connect(ev(itxtdescontoitem), &ui::Eventos::LostFocus, this, [this] {
        const bool digitado = itxtdescontoitem->isModified();
        core::campotext(itxtdescontoitem, QString(), QStringLiteral("Sim"));
        const double d = numero(itxtdescontoitem->text());
        if (digitado && preco_base > 0 && d >= 0 && d <= 100)
            itxtpreco->setText(fmt_balcao((1 - d / 100) * preco_base, "#####0.000"));
    });
    connect(ev(cmbvendedor), &ui::Eventos::GotFocus, this, [this] { cmbvendedor_GotFocus(); });
    ao_sair(cmbvendedor);
    connect(ev(cmbvendedor), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13 && visivel_habilitado(icmbproduto)) {
            k = 0;
            foco_produto();
        }
    });
}

// ====================================================================== load

void frmbalcao::Form_Load() {
    if (core::JanelaPrincipal* j = core::janela_principal()) j->define_alerta_mensagens(false);
    core::aplica_cores(this);
    move(ui::twips(10), 0);
    resize(ui::twips(11955), ui::twips(7900));
    const bool carregada = carga_comum([this](bool com_preferencias) {
        if (!com_preferencias) return;
        // The codes and descriptions beginning with what is typed, a page
        // at a time: the register is never read whole.
        core::lista_por_prefixo(icmbproduto, QStringLiteral("produtos"), QStringLiteral("codigo"));
        core::lista_por_prefixo(icmbdescricao, QStringLiteral("produtos"), QStringLiteral("descricao"));
    });
    if (!carregada) return;
    icmbproduto->setEnabled(true);
    icmbproduto->show();
    prepara_grade();
    limpa_item_balcao();
    carrega_figura();
    ui::cursor_livre();
}

void frmbalcao::liga_linhas() { Adodc1->setRecordSource(consulta_balcao(usuario_tabelas(), caixa_atual)); }

bool frmbalcao::prepara_grade() {
    // The grid object, its saved look and the alternating rows; the designed
    // layout is stored as "lconP", while the user's "lconF" is loaded only by
    // "Carregar Layout". A failing step leaves the grid as it is.
    try {
        if (!grade_balcao) grade_balcao = new core::clsTDBGrid(this);
        grade_balcao->SetGridName(TDBGrid2);
        grade_balcao->setFormName(this);
        grade_balcao->setDataControl(Adodc1);
        grade_balcao->cores_linhas_tema();
    } catch (const std::exception&) {
        ui::cursor_livre();
    }
    try {
        core::VisualGrade v = TDBGrid2->visual();
        v.corFundoCabecalho = ui::corVb(0xFD811C);
        v.corTextoCabecalho = ui::corVb(0xFFFFFF);
        v.corLinhaPar = v.corLinhaImpar = ui::corVb(0xF2FFF0);
        v.linhasAlternadas = true;
        TDBGrid2->setVisual(v);
        TDBGrid2->setLayoutFileName(kArquivoLayoutBalcao);
        TDBGrid2->addLayout(QStringLiteral("lconP"));
        return true;
    } catch (const std::exception&) {
        ui::cursor_livre();
        return false;
    }
}

void frmbalcao::carrega_figura() {
    const QString caminho = figura_do_arquivo(arquivo_figura_balcao());
    if (!caminho.isEmpty()) Picture2->setPixmap(QPixmap(caminho));
    lugar_das_figuras({Picture2});
}

void frmbalcao::Picture2_RightClick() {
    const QString caminho = escolhe_figura();
    // An empty name (the dialog cancelled) empties the picture box and the
    // file, which is how a picture is taken away.
    if (caminho.isEmpty()) Picture2->clear();
    else Picture2->setPixmap(QPixmap(caminho));
    lugar_das_figuras({Picture2});
    const QStringList linhas = caminho.isEmpty() ? QStringList() : QStringList{caminho};
    if (!texto::grava_linhas(arquivo_figura_balcao(), linhas))
        ui::MsgBox(QStringLiteral("Não foi possível gravar ") + arquivo_figura_balcao() + QStringLiteral("."),
                   ui::vbOKOnly | ui::vbCritical, g().titulo_sistema);
}

QString frmbalcao::descricao_digitada() const { return icmbdescricao->text(); }
QString frmbalcao::vencimento_digitado() const { return TXTDATAA->text(); }
void frmbalcao::define_vencimento(const QString& data) { TXTDATAA->setText(data); }

// ====================================================================== toolbar

void frmbalcao::proximo() {
    const EntradaBalcao e = entrada();
    const bool por_descricao = Check1->isChecked();
    auto recusa = [this](const RecusaBalcao& r) { recusa_linha(r); };
    if (const auto r = confere_entrada_balcao(e, por_descricao)) return recusa(*r);
    if (preco_zero_balcao(e) &&
        ui::MsgBox(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) != ui::vbYes) {
        itxtpreco->setFocus();
        return;
    }
    try {
        const InclusaoBalcao r = inclui_item_balcao(g().conexao, tabela_atual(), e, por_descricao);
        if (r.recusa) return recusa(*r.recusa);
        peso_item = 0;
    } catch (const std::exception& x) {
        core::reporta_erro(x, kNomeBalcao);
        return;
    }
    limpa_item_balcao();
    calc_total();
    if (visivel_habilitado(icmbproduto)) foco_produto();
}

// ====================================================================== lines

void frmbalcao::limpa_item_balcao() {
    icmbproduto->setText(QString());
    icmbdescricao->setText(QString());
    itxtqtde->setText(QStringLiteral("1,000"));
    itxtpreco->setText(QStringLiteral("0,000"));
    itxtvalor->setText(QStringLiteral("0,00"));
    itxtipi->setText(QStringLiteral("0,00"));
    itxticms->setText(QStringLiteral("0,00"));
    itxtsaldo->setText(QString());
    itxtdescontoitem->setText(QStringLiteral("0,00"));
}

// ====================================================================== customer

void frmbalcao::procura_cliente_pela_razao() {
    core::campotext(icmbrazao, QString(), QString());
    try {
        const auto cli = cliente_balcao_por_razao(g().conexao, icmbrazao->text());
        if (!cli) return;
        // The code is recorded for the sale when the code box is next left.
        const QString guardado = cliente_atual();
        icmbcompanhias->setText(cli->codigo);
        codigo_cliente(cli->codigo);
        cliente_atual() = guardado;
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeBalcao);
    }
}

// ====================================================================== product

void frmbalcao::foco_produto() {
    if (Check1->isChecked()) icmbdescricao->setFocus();
    else icmbproduto->setFocus();
}

void frmbalcao::procura_produto() {
    peso_item = 0;
    if (icmbproduto->text().isEmpty()) return;
    try {
        const auto p = produto_balcao(g().conexao, icmbproduto->text());
        if (!p) return;
        icmbdescricao->setText(p->descricao);
        mostra_produto(*p);
        itxtdescontoitem->setText(QStringLiteral("0,00"));
        itxtipi->setText(QStringLiteral("0"));
    } catch (const std::exception&) {
        // A failing lookup ends quietly; fields already filled stay.
    }
}

// A description typed names the line's product (its code then looked up);
// the one the look-up put there leaves the line as it is, so that a price
// or an item discount typed since stays.
void frmbalcao::icmbdescricao_LostFocus() {
    if (icmbdescricao->text().isEmpty()) return;
    if (!descricao_da_busca()) {
        try {
            if (const auto p = produto_por_descricao_balcao(g().conexao, icmbdescricao->text())) {
                icmbproduto->setText(p->codigo);
                itxtunidade->setText(p->unidade);
                itxtsaldo->setText(fmt_balcao(p->saldo, "#####0.00"));
            }
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeBalcao);
        }
    }
    busca_produto();
}

void frmbalcao::itxtqtde_LostFocus() {
    core::campotext(itxtqtde, QString(), QStringLiteral("Sim"));
    itxtqtde->setText(regra_quantidade_balcao(itxtqtde->text()));
    calc_v(numero(itxtpreco->text()), numero(itxtqtde->text()));
}

void frmbalcao::TDBGrid2_RowColChange() {
    const db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    try {
        if (const auto p = produto_balcao(g().conexao, rs.text(QStringLiteral("PRODUTO")))) {
            itxtsaldo->setText(fmt_balcao(p->saldo, "#####0.00"));
            itxtunidade->setText(p->unidade);
        }
    } catch (const std::exception&) {
        // Stock and unit are hints beside the line: unreadable, they keep their last values.
    }
}

void frmbalcao::cmbvendedor_GotFocus() {
    if (vendedores_carregados != QLatin1String("Sim")) {
        core::preenche_combo(cmbvendedor, QStringLiteral("vendedor"), QStringLiteral("vendedor"));
        vendedores_carregados = QStringLiteral("Sim");
    }
    core::campotext(cmbvendedor, QStringLiteral("SIM"), QString());
}

ORV_REGISTER_FORM(frmbalcao);

namespace frmbalcao_detalhe {

// The counter-sale menu item: the user's cash register must be open (the
// command's condition) and the four receivable defaults of the preferences
// filled, otherwise the preferences open; TIPO_BALCAO "Detalhado" (exactly)
// shows this window, anything else the express window.
void comando_venda_balcao() {
    settings::Preferencias p;
    try {
        p = settings::le_preferencias(g().conexao);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    if (!settings::padroes_receber_completos(p)) {
        ui::MsgBox(QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."),
                   ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        ui::cursor_livre();
        ui::abre_janela(QStringLiteral("FRMpreferencia"), ui::Abertura::Modal);
        return;
    }
    ui::cursor_ocupado();
    ui::abre_janela(p.tipo_balcao == QLatin1String("Detalhado") ? kNomeBalcao : QStringLiteral("frmbalcaoexpr"),
                    ui::Abertura::Filha);
    ui::cursor_livre();
}

} // namespace frmbalcao_detalhe

ORV_REGISTER_COMMAND(venda_balcao, "mnvendabalcao",
                     {.condicao = [] { return finance::confere_caixa_usuario(true); },
                      .executa = frmbalcao_detalhe::comando_venda_balcao});

} // namespace orv::sales
