#include "sales/frmbalcao.h"
#include "sales/balcao_janela.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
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
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/pedido_companhia.h"
#include "registers/pedido_produto.h"
#include "reports/pedido_relatorio.h"
#include "sales/balcao_nota_painel.h"
#include "sales/balcao_pagamento.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

namespace frmbalcao_detalhe {

const QString kNomeBalcao = QStringLiteral("frmbalcao");
const QString kArquivoLayoutBalcao = QStringLiteral("balcao.grx");
const QString kConsumidor = QStringLiteral("Consumidor");
constexpr int bt(int twips) { return twips / 15; }

QString fmt_balcao(double v, const char* formato) { return ui::formata(v, QString::fromLatin1(formato)); }
double num_balcao(const QString& t) {
    bool ok = false;
    const double v = ui::parseNumeroBr(t, &ok);
    return ok ? v : 0;
}
bool visivel_habilitado(const QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()); }
// The file that names the window's picture, in the program's folder.
QString arquivo_figura_balcao() { return QDir(g().caminho_app).filePath(QStringLiteral("telavenda1.vlx")); }

} // namespace frmbalcao_detalhe

using namespace frmbalcao_detalhe;

frmbalcao::frmbalcao() : ui::Form(QStringLiteral("frmbalcao")), marcas_(std::make_unique<MarcasBalcao>()) {
    setCaption(QStringLiteral("Venda Balcão"));
    setMdiChild(true);
    auto* raiz = new QVBoxLayout(this);

    // ------------------------------------------------------------ toolbar
    const BarraBalcao barra = monta_barra_balcao(this, [this](int posicao) { Tlb2_ButtonClick(posicao); });
    Tlb2 = barra.Tlb2;
    lcaixa = barra.lcaixa;
    lfiltro2 = barra.lfiltro2;
    lfiltro2->setText(QString());
    raiz->addWidget(Tlb2);

    // ------------------------------------------------------------ customer panel
    asFlatFrame15 = ui::cria<ui::FlatFrame>(this, "asFlatFrame15");
    auto* l15 = new QVBoxLayout(asFlatFrame15);
    painel_cliente = monta_painel_cliente_balcao(asFlatFrame15, QStringLiteral("Mais Informações"));
    adota_painel_cliente_balcao(*this, painel_cliente);
    l15->addWidget(asFlatFrame6);
    raiz->addWidget(asFlatFrame15);

    // ------------------------------------------------------------ entry line
    auto* entrada_w = new QWidget(this);
    auto* ge = new QGridLayout(entrada_w);
    auto texto = [entrada_w](const char* nome) { return ui::cria<ui::FlatTextBox>(entrada_w, nome); };
    icmbproduto = ui::cria<ui::FlatCombo>(entrada_w, "icmbproduto");
    itxtqtde = texto("itxtqtde");
    itxtpreco = texto("itxtpreco");
    asImageCommand2 = ui::cria_botao(entrada_w, "asImageCommand2", QStringLiteral("Incluir"));
    asImageCommand2->setToolTip(QStringLiteral("Incluir Item."));
    icmbdescricao = ui::cria<ui::FlatCombo>(entrada_w, "icmbdescricao");
    itxtunidade = texto("itxtunidade");
    itxtvalor = texto("itxtvalor");
    itxtsaldo = texto("itxtsaldo");
    itxtpedido = texto("itxtpedido");
    itxtobservacao = texto("itxtobservação");
    itxtdescontoitem = texto("itxtdescontoitem");
    itxticms = texto("itxticms");
    itxtipi = texto("itxtipi");
    itxticms->hide();
    itxtipi->hide();
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtsaldo, itxtdescontoitem})
        t->setAlignment(Qt::AlignRight);
    cmbvendedor = ui::cria<ui::FlatCombo>(entrada_w, "cmbvendedor");
    Btipo = ui::cria<QPushButton>(entrada_w, "Btipo", QStringLiteral("P1"));
    Check1 = ui::cria<QCheckBox>(entrada_w, "Check1", QStringLiteral("Pesquisa por descrição"));
    asFlatCommand1 = ui::cria_botao(entrada_w, "asFlatCommand1", QStringLiteral("..."));
    asFlatCommand1->setToolTip(QStringLiteral("Selecionar Produto"));
    asImageCommand1 = ui::cria_botao(entrada_w, "asImageCommand1", QStringLiteral("Finalizar Venda"));
    asImageCommand3 = ui::cria_botao(entrada_w, "asImageCommand3", QStringLiteral("Nota"));
    const std::pair<const char*, QWidget*> campos[] = {
        {"Código", icmbproduto}, {"Qtde", itxtqtde}, {"Preço", itxtpreco}, {"Desc. %", itxtdescontoitem},
        {"Descrição", icmbdescricao}, {"Unid.", itxtunidade}, {"Valor", itxtvalor}, {"Saldo", itxtsaldo},
        {"Cupom", itxtpedido}, {"Observação", itxtobservacao}, {"Vendedor", cmbvendedor}};
    int col = 0;
    for (const auto& [r, w] : campos) {
        ge->addWidget(new QLabel(QString::fromUtf8(r), entrada_w), (col / 6) * 2, col % 6);
        ge->addWidget(w, (col / 6) * 2 + 1, col % 6);
        ++col;
    }
    ge->addWidget(asFlatCommand1, 1, 6);
    ge->addWidget(Btipo, 1, 7);
    ge->addWidget(asImageCommand2, 1, 8);
    ge->addWidget(Check1, 3, 6, 1, 2);
    ge->addWidget(asImageCommand1, 3, 8);
    ge->addWidget(asImageCommand3, 3, 9);
    raiz->addWidget(entrada_w);

    // ------------------------------------------------------------ grid, picture, totals
    auto* meio = new QHBoxLayout;
    TDBGrid2 = ui::cria<core::TDBGrid>(this, "TDBGrid2");
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Picture2 = ui::cria<QLabel>(this, "Picture2");
    Picture2->setFixedWidth(bt(3000));
    Picture2->setScaledContents(true);
    Picture2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Picture2, &QWidget::customContextMenuRequested, this, [this] { Picture2_RightClick(); });
    meio->addWidget(TDBGrid2, 1);
    meio->addWidget(Picture2);
    raiz->addLayout(meio, 1);

    auto* totais = new QHBoxLayout;
    asFlatFrame1 = ui::cria<ui::FlatFrame>(this, "asFlatFrame1");
    auto* l1 = new QHBoxLayout(asFlatFrame1);
    itxtdesconto = ui::cria<ui::FlatTextBox>(asFlatFrame1, "itxtdesconto");
    itxtdesconto->setText(QStringLiteral("0,0000"));
    txtdescontoreal = ui::cria<ui::FlatTextBox>(asFlatFrame1, "txtdescontoreal");
    txtdescontoreal->setText(QStringLiteral("0,00"));
    l1->addWidget(new QLabel(QStringLiteral("Desconto %"), asFlatFrame1));
    l1->addWidget(itxtdesconto);
    l1->addWidget(new QLabel(QStringLiteral("Desconto R$"), asFlatFrame1));
    l1->addWidget(txtdescontoreal);
    Text4 = ui::cria_rotulo(this, "Text4", QStringLiteral("0,00"));
    itxttotalmovimento = ui::cria<ui::FlatTextBox>(this, "itxttotalmovimento");
    itxttotalmovimento->hide();
    totais->addWidget(asFlatFrame1);
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Total"), this));
    totais->addWidget(Text4);
    raiz->addLayout(totais);

    // ------------------------------------------------------------ payment panel and invoice frame
    monta_pagamento(this);
    raiz->addWidget(asFlatFrame2);
    monta_menus();
    raiz->setMenuBar(menu);
    const auto nota = BalcaoNotaPainel::coloca(this, raiz, kBalcaoNotaDetalhada, Adodc1, [this] { return caixa_atual; },
                                               asImageCommand3);
    Frame8 = nota.Frame8;
    asFlatCommand3 = nota.asFlatCommand3;
    painel_nota = nota.painel;

    // ------------------------------------------------------------ events
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    connect(asImageCommand2, &QPushButton::clicked, this, [this] {
        asImageCommand2->setEnabled(false);
        Tlb2_ButtonClick(BtProximo);
        asImageCommand2->setEnabled(true);
    });
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { Frame8->hide(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(Btipo, &QPushButton::clicked, this, [this] { Btipo_Click(); });

    connect(ev(icmbcompanhias), &ui::Eventos::GotFocus, this, [this] { icmbcompanhias_GotFocus(); });
    connect(ev(icmbcompanhias), &ui::Eventos::LostFocus, this, [this] { icmbcompanhias_LostFocus(); });
    connect(icmbcompanhias, qOverload<int>(&QComboBox::activated), this, [this] { icmbcompanhias_Click(); });
    connect(ev(icmbrazao), &ui::Eventos::GotFocus, this, [this] { icmbrazao_GotFocus(); });
    connect(ev(icmbrazao), &ui::Eventos::LostFocus, this, [this] { icmbrazao_LostFocus(); });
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
    for (ui::FlatTextBox* t : {TxtEndereco, CmbBairro, CmbCidade, txtestadoprincipal, TxtCEP, asFlatTextBox6,
                               asFlatTextBox7, TxtFone1, TxtFAX, TxtEmail, itxtunidade, itxtvalor, itxtpedido,
                               itxtobservacao, itxtsaldo}) {
        connect(ev(t), &ui::Eventos::GotFocus, this, [t] { core::campotext(t, QStringLiteral("SIM"), QString()); });
        connect(ev(t), &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k == 13) {
                k = 0;
                ui::envia_tab(this);
            }
        });
    }
    for (ui::FlatTextBox* t : {TxtEndereco, CmbBairro, CmbCidade, txtestadoprincipal, TxtCEP, asFlatTextBox6,
                               asFlatTextBox7, TxtFone1, TxtFAX, TxtEmail, itxtunidade, itxtobservacao, itxtsaldo})
        connect(ev(t), &ui::Eventos::LostFocus, this, [t] { core::campotext(t, QString(), QString()); });
    connect(ev(itxtvalor), &ui::Eventos::LostFocus, this,
            [this] { core::campotext(itxtvalor, QString(), QStringLiteral("Sim")); });
    connect(ev(itxtpedido), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(itxtpedido, QString(), QString());
        if (!ui::numeroValido(itxtpedido->text())) {
            ui::MsgBox(QStringLiteral("O pedido deve ser numérico."), ui::vbExclamation, g().titulo_sistema);
            itxtpedido->selectAll();
            itxtpedido->setFocus();
            ui::cursor_livre();
        }
    });

    connect(ev(icmbproduto), &ui::Eventos::GotFocus, this,
            [this] { core::campotext(icmbproduto, QStringLiteral("SIM"), QString()); });
    connect(ev(icmbproduto), &ui::Eventos::LostFocus, this, [this] { icmbproduto_LostFocus(); });
    connect(icmbproduto, qOverload<int>(&QComboBox::activated), this, [this] { icmbproduto_LostFocus(); });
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
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtdescontoitem})
        connect(ev(t), &ui::Eventos::GotFocus, this, [t] { core::campotext(t, QStringLiteral("SIM"), QString()); });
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
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco})
        connect(t, &QLineEdit::textChanged, this, [this](const QString& s) {
            if (ui::numeroValido(s)) calc_v(num_balcao(itxtpreco->text()), num_balcao(itxtqtde->text()));
        });
    // The item discount lowers the price from the tier's price.
    connect(ev(itxtdescontoitem), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(itxtdescontoitem, QString(), QStringLiteral("Sim"));
        const double d = num_balcao(itxtdescontoitem->text());
        if (preco_tabela > 0 && d >= 0 && d <= 100)
            itxtpreco->setText(fmt_balcao((1 - d / 100) * preco_tabela, "#####0.000"));
    });
    connect(ev(cmbvendedor), &ui::Eventos::GotFocus, this, [this] { cmbvendedor_GotFocus(); });
    connect(ev(cmbvendedor), &ui::Eventos::LostFocus, this,
            [this] { core::campotext(cmbvendedor, QString(), QString()); });
    connect(ev(cmbvendedor), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13 && visivel_habilitado(icmbproduto)) {
            k = 0;
            foco_produto();
        }
    });
}

frmbalcao::~frmbalcao() = default;

// ====================================================================== load

void frmbalcao::Form_Load() {
    if (core::JanelaPrincipal* j = core::janela_principal()) j->define_alerta_mensagens(false);
    core::aplica_cores(this);
    move(10 / 15, 0);
    resize(bt(11955), bt(7900));
    caixa_atual = QStringLiteral("CAIXA1");
    lcaixa->setText(QStringLiteral("Caixa 1"));
    cliente_caixa1 = kConsumidor;
    itxttotalmovimento->setText(QStringLiteral("0,00"));
    Text4->setText(QStringLiteral("0,00"));
    CargaBalcao k;
    try {
        db::Connection& c = g().conexao;
        Adodc1->setConnection(c);
        TDBGrid2->setDataSource(Adodc1);
        Adodc1->setRecordSource(consulta_balcao(usuario_tabelas(), caixa_atual));
        icmbcompanhias->setText(kConsumidor);
        icmbrazao->setText(kConsumidor);
        lfiltro2->setText(QString::number(Adodc1->recordset().RecordCount()) + QStringLiteral("  Registro(s)"));

        le_carga_balcao(k);
        if (k.com_preferencias) {
            core::preenche_combo(icmbproduto, QStringLiteral("produtos"), QStringLiteral("codigo"));
            core::preenche_combo(icmbdescricao, QStringLiteral("produtos"), QStringLiteral("descricao"));
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeBalcao);
    }
    aplica_carga_balcao(*this, k);
    if (!confere_padroes_balcao(k)) return;
    icmbproduto->setEnabled(true);
    icmbproduto->show();
    prepara_grade();
    limpa_item_balcao();
    carrega_figura();
    ui::cursor_livre();
}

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
    const QString arquivo = arquivo_figura_balcao();
    if (!QFileInfo::exists(arquivo)) return;
    QString caminho;
    for (const QString& v : ui::le_itens_arquivo(arquivo))
        if (!v.trimmed().isEmpty()) caminho = v.trimmed();
    if (!caminho.isEmpty()) Picture2->setPixmap(QPixmap(caminho));
}

void frmbalcao::Picture2_RightClick() {
    const QString caminho = escolhe_figura_balcao();
    // An empty name (the dialog cancelled) empties the picture box and the
    // file, which is how a picture is taken away.
    if (caminho.isEmpty()) Picture2->clear();
    else Picture2->setPixmap(QPixmap(caminho));
    const QStringList linhas = caminho.isEmpty() ? QStringList() : QStringList{caminho};
    if (!ui::grava_linhas(arquivo_figura_balcao(), linhas))
        ui::MsgBox(QStringLiteral("Não foi possível gravar ") + arquivo_figura_balcao() + QStringLiteral("."),
                   ui::vbOKOnly | ui::vbCritical, g().titulo_sistema);
}

void frmbalcao::Form_Activate() { calc_total(); }

void frmbalcao::Form_Unload() { fim_janela_balcao(); }

QString frmbalcao::tabela_atual() const { return tabela_balcao(usuario_tabelas(), caixa_atual); }

// ====================================================================== toolbar

void frmbalcao::Tlb2_ButtonClick(int posicao) {
    if (visivel_habilitado(icmbproduto)) foco_produto();
    if (!ui::numeroValido(itxtqtde->text())) itxtqtde->setText(QStringLiteral("0"));
    if (!ui::numeroValido(itxtpreco->text())) itxtpreco->setText(QStringLiteral("0"));
    switch (posicao) {
    case BtProximo: proximo(); break;
    case BtConfirmar: confirmar(); break;
    case BtExcluirItem: excluir_item(); break;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: layout(posicao); break;
    case BtCaixa1:
    case BtCaixa2:
    case BtCaixa3: troca_caixa(posicao - BtCaixa1 + 1); break;
    case BtImprimir: imprimir(); break;
    case BtSair: sair(); break;
    default: break;
    }
}

void frmbalcao::proximo() {
    const EntradaBalcao e = entrada_da_janela_balcao(*this);
    const bool por_descricao = Check1->isChecked();
    auto recusa = [this](const RecusaBalcao& r) {
        ui::MsgBox(r.mensagem, ui::vbExclamation, g().titulo_sistema);
        if (r.controle == QLatin1String("icmbcompanhias")) icmbcompanhias->setFocus();
        else if (r.controle == QLatin1String("itxtqtde")) itxtqtde->setFocus();
        else foco_produto();
    };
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

void frmbalcao::confirmar() {
    TXTDATAA->setText(ui::formata_data(g().data_hoje.isValid() ? g().data_hoje : QDate::currentDate()));
    itxtdesconto->setText(QStringLiteral("0,0000"));
    optdinheiro->setChecked(true);
    txtdescontoreal->setText(QStringLiteral("0,00"));
    txtsubtotal->setText(Text4->text());
    txttotal->setText(Text4->text());
    txtpago->setText(QStringLiteral("0,00"));
    txttroco->setText(QStringLiteral("0,00"));
    mostra_campos_forma();
    asFlatFrame2->show();
    asFlatFrame2->setFocus();
    if (visivel_habilitado(txtpago)) {
        txtpago->selectAll();
        txtpago->setFocus();
    }
}

void frmbalcao::excluir_item() {
    if (exclui_linha_balcao(Adodc1, tabela_atual(), kNomeBalcao)) calc_total();
}

void frmbalcao::layout(int posicao) { layout_grade_balcao(TDBGrid2, posicao, kNomeBalcao); }

void frmbalcao::troca_caixa(int caixa) {
    ui::cursor_ocupado();
    caixa_atual = QStringLiteral("CAIXA%1").arg(caixa);
    lcaixa->setText(QStringLiteral("Caixa %1").arg(caixa));
    QString& cliente = caixa == 3 ? cliente_caixa3 : caixa == 2 ? cliente_caixa2 : cliente_caixa1;
    if (cliente.isEmpty()) cliente = kConsumidor;
    icmbcompanhias->setText(cliente.trimmed());
    icmbcompanhias_Click();
    try {
        Adodc1->setRecordSource(consulta_balcao(usuario_tabelas(), caixa_atual));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeBalcao);
    }
    calc_total();
    ui::cursor_livre();
}

void frmbalcao::imprimir() {
    imprime_linhas_balcao(kNomeBalcao, consulta_recibo_balcao(usuario_tabelas(), caixa_atual));
}

void frmbalcao::sair() {
    if (pode_sair_balcao(Adodc1, kNomeBalcao)) Unload();
}

void frmbalcao::refresca() {
    try {
        Adodc1->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeBalcao);
    }
}

// ====================================================================== lines and totals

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

void frmbalcao::calc_total() {
    mostra_totais_balcao(tabela_atual(), num_balcao(itxtdesconto->text()), itxttotalmovimento, Text4, lfiltro2,
                         kNomeBalcao);
    refresca();
}

void frmbalcao::calc_v(double PRECO_V, double qtde_q) { itxtvalor->setText(valor_linha_balcao(PRECO_V, qtde_q)); }

// ====================================================================== customer

void frmbalcao::grava_cliente_caixa(const QString& codigo) {
    if (caixa_atual == QLatin1String("CAIXA3")) cliente_caixa3 = codigo;
    else if (caixa_atual == QLatin1String("CAIXA2")) cliente_caixa2 = codigo;
    else cliente_caixa1 = codigo;
}

void frmbalcao::mostra_cliente(const QString& codigo) {
    grava_cliente_caixa(codigo);
    icmbrazao->setText(consumidor_balcao(codigo) ? kConsumidor : QString());
    try {
        const auto cli = cliente_balcao(g().conexao, codigo);
        if (!cli) return;
        icmbrazao->setText(cli->razao);
        painel_cliente.mostra(*cli);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeBalcao);
    }
}

void frmbalcao::icmbcompanhias_GotFocus() {
    if (lista_clientes_carregada != QLatin1String("Sim")) {
        ui::cursor_ocupado();
        try {
            icmbcompanhias->addItems(codigos_clientes_balcao(g().conexao));
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeBalcao);
        }
        icmbcompanhias->setText(kConsumidor);
        lista_clientes_carregada = QStringLiteral("Sim");
        ui::cursor_livre();
    }
    core::campotext(icmbcompanhias, QStringLiteral("SIM"), QString());
}

void frmbalcao::icmbcompanhias_Click() {
    if (!icmbcompanhias->text().trimmed().isEmpty()) mostra_cliente(icmbcompanhias->text());
}

void frmbalcao::icmbcompanhias_LostFocus() {
    core::campotext(icmbcompanhias, QString(), QString());
    mostra_cliente(icmbcompanhias->text());
}

void frmbalcao::icmbrazao_GotFocus() {
    if (razoes_carregadas != QLatin1String("Sim")) {
        ui::cursor_ocupado();
        icmbrazao->clear();
        try {
            db::Recordset rs = g().conexao.open(
                QStringLiteral("select razao from Companhia where razao <> '' and CLIENTE  = -1 order by razao "));
            for (; !rs.Eof(); rs.MoveNext()) icmbrazao->addItem(rs.text(QStringLiteral("razao")));
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeBalcao);
        }
        razoes_carregadas = QStringLiteral("Sim");
        ui::cursor_livre();
    }
    core::campotext(icmbrazao, QStringLiteral("SIM"), QString());
}

void frmbalcao::icmbrazao_LostFocus() {
    core::campotext(icmbrazao, QString(), QString());
    try {
        const auto cli = cliente_balcao_por_razao(g().conexao, icmbrazao->text());
        if (!cli) return;
        // The code is recorded for the sale when the code box is next left.
        const QString guardado = caixa_atual == QLatin1String("CAIXA3")   ? cliente_caixa3
                                 : caixa_atual == QLatin1String("CAIXA2") ? cliente_caixa2
                                                                          : cliente_caixa1;
        icmbcompanhias->setText(cli->codigo);
        mostra_cliente(cli->codigo);
        grava_cliente_caixa(guardado);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeBalcao);
    }
}

void frmbalcao::asFlatCommand4_Click() {
    asFlatCommand4->setEnabled(false);
    auto& p = registers::pedido_companhia();
    p = {};
    const QString codigo = icmbcompanhias->text();
    bool mostra = true;
    if (!codigo.trimmed().isEmpty()) {
        p.cia_entrada = codigo;
        try {
            mostra = cliente_balcao(g().conexao, codigo).has_value();
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeBalcao);
            mostra = false;
        }
    }
    if (mostra) {
        ui::Forms::show(QStringLiteral("frmorc2"), true);
        if (!p.cia_escolhida.isEmpty()) {
            icmbcompanhias->setText(p.cia_escolhida);
            mostra_cliente(p.cia_escolhida);
            if (visivel_habilitado(icmbproduto)) foco_produto();
        }
    }
    ui::cursor_livre();
    asFlatCommand4->setEnabled(true);
}

// ====================================================================== product

void frmbalcao::foco_produto() {
    if (Check1->isChecked()) icmbdescricao->setFocus();
    else icmbproduto->setFocus();
}

void frmbalcao::icmbproduto_LostFocus() {
    peso_item = 0;
    core::campotext(icmbproduto, QString(), QString());
    if (icmbproduto->text().isEmpty()) return;
    try {
        const auto p = produto_balcao(g().conexao, icmbproduto->text());
        if (!p) return;
        icmbdescricao->setText(p->descricao);
        itxtsaldo->setText(fmt_balcao(p->saldo, "#####0.00"));
        itxtunidade->setText(p->unidade);
        itxtpreco->setText(fmt_balcao(p->preco(Btipo->text()), "#####0.000"));
        preco_tabela = num_balcao(itxtpreco->text());
        itxtdescontoitem->setText(QStringLiteral("0,00"));
        itxticms->setText(fmt_balcao(p->icms, "#####0.00"));
        itxtipi->setText(QStringLiteral("0"));
        peso_item = num_balcao(fmt_balcao(p->peso_l, "#####0.00"));
    } catch (const std::exception&) {
        // A failing lookup ends quietly; fields already filled stay.
    }
}

void frmbalcao::icmbdescricao_LostFocus() {
    if (icmbdescricao->text().isEmpty()) return;
    try {
        if (const auto p = produto_por_descricao_balcao(g().conexao, icmbdescricao->text())) {
            icmbproduto->setText(p->codigo);
            itxtunidade->setText(p->unidade);
            itxtsaldo->setText(fmt_balcao(p->saldo, "#####0.00"));
        }
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeBalcao);
    }
    icmbproduto_LostFocus();
}

void frmbalcao::itxtqtde_LostFocus() {
    core::campotext(itxtqtde, QString(), QStringLiteral("Sim"));
    itxtqtde->setText(regra_quantidade_balcao(itxtqtde->text()));
    calc_v(num_balcao(itxtpreco->text()), num_balcao(itxtqtde->text()));
}

void frmbalcao::itxtpreco_LostFocus() {
    core::campotext(itxtpreco, QString(), QStringLiteral("Sim"));
    calc_v(num_balcao(itxtpreco->text()), num_balcao(itxtqtde->text()));
}

void frmbalcao::Btipo_Click() {
    ui::cursor_ocupado();
    if (const auto preco = troca_tabela_preco_balcao(Btipo, icmbproduto->text(), kNomeBalcao)) {
        itxtpreco->setText(fmt_balcao(*preco, "#####0.000"));
        preco_tabela = num_balcao(itxtpreco->text());
    }
    ui::cursor_livre();
}

void frmbalcao::asFlatCommand1_Click() {
    asFlatCommand1->setEnabled(false);
    auto& p = registers::pedido_produto();
    p = {};
    p.origem_produto = QStringLiteral("BALCAO");
    ui::Forms::show(QStringLiteral("P_Produtos"), true);
    if (p.produto_escolhido) icmbproduto->setText(*p.produto_escolhido);
    if (visivel_habilitado(icmbproduto)) {
        icmbproduto_LostFocus();
        foco_produto();
    }
    asFlatCommand1->setEnabled(true);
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

// ====================================================================== fiscal coupon

std::vector<fiscal::LinhaCupom> frmbalcao::linhas_cupom() { return linhas_cupom_balcao(Adodc1); }
QString frmbalcao::desconto_cupom() const { return txtdescontoreal->text(); }
QString frmbalcao::subtotal_cupom() const { return txtsubtotal->text(); }
QString frmbalcao::pago_cupom() const { return txtpago->text(); }
bool frmbalcao::pago_em_dinheiro() const { return optdinheiro->isChecked(); }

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
