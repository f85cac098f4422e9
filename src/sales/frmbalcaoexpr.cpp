// The express counter-sale window: its controls, the load, the toolbar by
// position, the menus, activation and unloading, and the two pictures. The
// entry strip, the customer panel and the payment area are in
// frmbalcaoexpr_itens.cpp.
#include "sales/frmbalcaoexpr.h"
#include "sales/regras/fechamento_balcao.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "sales/balcao_janela.h"
#include "sales/balcao_pagamento.h"
#include "sales/frmbalcaoexpr_comum.h"
#include "sales/balcao_nota_painel.h"
#include "sales/regras/balcao.h"

namespace orv::sales {

using namespace frmbalcaoexpr_detalhe;

namespace frmbalcaoexpr_detalhe {

// The file that names the picture of Picture1 (1) or Picture2 (2), in the
// program's folder.
QString expr_arquivo_figura(int figura) {
    return QDir(g().caminho_app).filePath(figura == 2 ? QStringLiteral("telavenda3.vlx")
                                                      : QStringLiteral("telavenda2.vlx"));
}

// The right button released over a picture box.
class ExprCliqueFigura : public QObject {
public:
    ExprCliqueFigura(frmbalcaoexpr* janela, int figura) : QObject(janela), m_janela(janela), m_figura(figura) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const int botao = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
            m_janela->Picture_MouseUp(m_figura, botao);
        }
        return QObject::eventFilter(o, e);
    }

private:
    frmbalcaoexpr* m_janela;
    int m_figura;
};

} // namespace frmbalcaoexpr_detalhe

frmbalcaoexpr::frmbalcaoexpr() : ui::Form(QStringLiteral("frmbalcaoexpr")), marcas_(std::make_unique<MarcasBalcao>()) {
    setCaption(QStringLiteral("Venda Expressa"));
    setMdiChild(true);
    auto* raiz = new QVBoxLayout(this);
    monta_menus();
    raiz->setMenuBar(barra_menu);

    // ------------------------------------------------------------ toolbar
    const BarraBalcao barra = monta_barra_balcao(this, [this](int posicao) { Tlb2_ButtonClick(posicao); });
    Tlb2 = barra.Tlb2;
    lcaixa = barra.lcaixa;
    lfiltro2 = barra.lfiltro2;
    raiz->addWidget(Tlb2);

    // ------------------------------------------------------------ customer panel
    painel_cliente = std::make_unique<PainelClienteBalcao>(
        monta_painel_cliente_balcao(this, QStringLiteral("Mais Informações.")));
    adota_painel_cliente_balcao(*this, *painel_cliente);
    raiz->addWidget(asFlatFrame6);

    // ------------------------------------------------------------ entry strip
    auto* faixa = new QWidget(this);
    auto* ge = new QGridLayout(faixa);
    auto texto = [faixa](const char* nome) { return ui::cria<ui::FlatTextBox>(faixa, nome); };
    icmbproduto = ui::cria<ui::FlatCombo>(faixa, "icmbproduto");
    icmbdescricao = texto("icmbdescricao");
    itxtqtde = texto("itxtqtde");
    itxtpreco = texto("itxtpreco");
    itxtdescontoitem = texto("itxtdescontoitem");
    itxtunidade = texto("itxtunidade");
    itxtipi = texto("itxtipi");
    itxticms = texto("itxticms");
    itxtvalor = texto("itxtvalor");
    itxtsaldo = texto("itxtsaldo");
    itxtpedido = texto("itxtpedido");
    itxtobservacao = texto("itxtobservação");
    cmbvendedor = ui::cria<ui::FlatCombo>(faixa, "cmbvendedor");
    itxtqtde->setText(QStringLiteral("1,00"));
    for (ui::FlatTextBox* t : {itxtpreco, itxtvalor, itxtsaldo, itxtdescontoitem, itxtipi, itxticms})
        t->setText(QStringLiteral("0,00"));
    itxtpedido->setText(QStringLiteral("0"));
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtsaldo, itxtdescontoitem, itxtipi, itxticms})
        t->setAlignment(Qt::AlignRight);
    Btipo = ui::cria<QPushButton>(faixa, "Btipo", QStringLiteral("P1"));
    Btipo->setAutoDefault(false);
    asFlatCommand1 = ui::cria_botao(faixa, "asFlatCommand1", QStringLiteral("Selecionar Produto"));
    asImageCommand2 = ui::cria_botao(faixa, "asImageCommand2", QStringLiteral("Próximo"));
    asImageCommand2->setToolTip(QStringLiteral("Incluir Item."));
    asImageCommand1 = ui::cria_botao(faixa, "asImageCommand1", QStringLiteral("Finalizar Venda"));
    asImageCommand3 = ui::cria_botao(faixa, "asImageCommand3", QStringLiteral("Nota"));
    const std::pair<const char*, QWidget*> campos[] = {
        {"Código", icmbproduto},  {"Descrição", icmbdescricao}, {"Qtde", itxtqtde},     {"Preço", itxtpreco},
        {"Desc. %", itxtdescontoitem}, {"Unid.", itxtunidade},  {"IPI", itxtipi},       {"ICMS", itxticms},
        {"Valor", itxtvalor},     {"Saldo", itxtsaldo},         {"Venda", itxtpedido},  {"Vendedor", cmbvendedor},
        {"Observação", itxtobservacao}};
    int col = 0;
    for (const auto& [r, w] : campos) {
        ge->addWidget(new QLabel(QString::fromUtf8(r), faixa), (col / 7) * 2, col % 7);
        ge->addWidget(w, (col / 7) * 2 + 1, col % 7);
        ++col;
    }
    ge->addWidget(Btipo, 1, 7);
    ge->addWidget(asFlatCommand1, 1, 8);
    ge->addWidget(asImageCommand2, 1, 9);
    ge->addWidget(asImageCommand1, 3, 8);
    ge->addWidget(asImageCommand3, 3, 9);
    raiz->addWidget(faixa);

    // ------------------------------------------------------------ lines, pictures, totals
    auto* meio = new QHBoxLayout;
    TDBGrid2 = ui::cria<core::TDBGrid>(this, "TDBGrid2");
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    auto* figuras = new QVBoxLayout;
    Picture1 = ui::cria<QLabel>(this, "Picture1");
    Picture2 = ui::cria<QLabel>(this, "Picture2");
    int n = 1;
    for (QLabel* p : {Picture1, Picture2}) {
        p->setFixedSize(expr_px(3000), expr_px(2000));
        p->setScaledContents(true);
        p->installEventFilter(new ExprCliqueFigura(this, n++));
        figuras->addWidget(p);
    }
    meio->addWidget(TDBGrid2, 1);
    meio->addLayout(figuras);
    raiz->addLayout(meio, 1);

    auto* totais = new QHBoxLayout;
    itxttotalmovimento = ui::cria<ui::FlatTextBox>(this, "itxttotalmovimento");
    itxttotalmovimento->setText(QStringLiteral("0,00"));
    itxttotalmovimento->setAlignment(Qt::AlignRight);
    Text4 = ui::cria_rotulo(this, "Text4", QStringLiteral("0,00"));
    QFont grande = Text4->font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    Text4->setFont(grande);
    totais->addWidget(new QLabel(QStringLiteral("Total"), this));
    totais->addWidget(itxttotalmovimento);
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("SubTotal"), this));
    totais->addWidget(Text4);
    raiz->addLayout(totais);

    // ------------------------------------------------------------ payment area
    asFlatFrame2 = ui::cria<ui::FlatFrame>(this, "asFlatFrame2");
    auto* gp = new QGridLayout(asFlatFrame2);
    asFlatFrame9 = ui::cria<ui::FlatFrame>(asFlatFrame2, "asFlatFrame9");
    asFlatFrame9->setTitle(QStringLiteral("Forma  de Pagamento"));
    auto* g9 = new QGridLayout(asFlatFrame9);
    auto opcao = [this](const char* nome, const char* texto) {
        return ui::cria<QRadioButton>(asFlatFrame9, nome, QString::fromUtf8(texto));
    };
    optdinheiro = opcao("optdinheiro", "Dinheiro (F1)");
    optcheque = opcao("optcheque", "Cheque (F2)");
    optboleto = opcao("optboleto", "Boleto (F3)");
    optcartao = opcao("optcartao", "Cartão Débito (F4)");
    Option1 = opcao("Option1", "Cartão Crédito (F5)");
    optoutros = opcao("optoutros", "Outros (F6)");
    optdinheiro->setChecked(true);
    int r = 0;
    for (QRadioButton* o : {optdinheiro, optcheque, optboleto, optcartao, Option1, optoutros}) g9->addWidget(o, r++, 0);
    Ldocumento = ui::cria_rotulo(asFlatFrame9, "Ldocumento", QStringLiteral(".........."));
    txtncheque = ui::cria<ui::FlatTextBox>(asFlatFrame9, "txtncheque");
    Label27 = ui::cria_rotulo(asFlatFrame9, "Label27", QStringLiteral("Cartão Débito"));
    cmbcartao = ui::cria<ui::FlatCombo>(asFlatFrame9, "cmbcartao");
    Label31 = ui::cria_rotulo(asFlatFrame9, "Label31", QStringLiteral("Cartão Crédito"));
    cmb_cartao_credito = ui::cria<ui::FlatCombo>(asFlatFrame9, "cmb_cartao_credito");
    g9->addWidget(Ldocumento, 0, 1);
    g9->addWidget(txtncheque, 1, 1);
    g9->addWidget(Label27, 2, 1);
    g9->addWidget(cmbcartao, 3, 1);
    g9->addWidget(Label31, 4, 1);
    g9->addWidget(cmb_cartao_credito, 5, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{Ldocumento, txtncheque, Label27, cmbcartao, Label31,
                                                      cmb_cartao_credito})
        w->hide();
    gp->addWidget(asFlatFrame9, 0, 0, 6, 1);

    TXTDATAA = ui::cria<ui::MaskEdBox>(asFlatFrame2, "TXTDATAA", QStringLiteral("##/##/####"));
    asFlatFrame1 = ui::cria<ui::FlatFrame>(asFlatFrame2, "asFlatFrame1");
    auto* l1 = new QGridLayout(asFlatFrame1);
    itxtdesconto = ui::cria<ui::FlatTextBox>(asFlatFrame1, "itxtdesconto");
    itxtdesconto->setText(QStringLiteral("0,0000"));
    txtdescontoreal = ui::cria<ui::FlatTextBox>(asFlatFrame1, "txtdescontoreal");
    txtdescontoreal->setText(QStringLiteral("0,000"));
    l1->addWidget(new QLabel(QStringLiteral("Desconto %"), asFlatFrame1), 0, 0);
    l1->addWidget(itxtdesconto, 0, 1);
    l1->addWidget(new QLabel(QStringLiteral("Desconto R$"), asFlatFrame1), 1, 0);
    l1->addWidget(txtdescontoreal, 1, 1);
    txtsubtotal = ui::cria_rotulo(asFlatFrame2, "txtsubtotal", QStringLiteral("0,00"));
    txttotal = ui::cria_rotulo(asFlatFrame2, "txttotal", QStringLiteral("0,00"));
    txtpago = ui::cria<ui::FlatTextBox>(asFlatFrame2, "txtpago");
    txtpago->setText(QStringLiteral("0,00"));
    txttroco = ui::cria_rotulo(asFlatFrame2, "txttroco", QStringLiteral("0,00"));
    for (QWidget* w : std::initializer_list<QWidget*>{itxtdesconto, txtdescontoreal, txtpago})
        static_cast<QLineEdit*>(w)->setAlignment(Qt::AlignRight);
    const std::pair<const char*, QWidget*> pagamento[] = {{"Vencimento", TXTDATAA}, {"SubTotal", txtsubtotal},
                                                         {"Total", txttotal},       {"Pago", txtpago},
                                                         {"Troco", txttroco}};
    r = 0;
    for (const auto& [t, w] : pagamento) {
        gp->addWidget(new QLabel(QString::fromUtf8(t), asFlatFrame2), r, 1);
        gp->addWidget(w, r++, 2);
    }
    gp->addWidget(asFlatFrame1, r++, 1, 1, 2);
    asFlatCommand6 = ui::cria_botao(asFlatFrame2, "asFlatCommand6", QStringLiteral("Confirmar"));
    asFlatCommand8 = ui::cria_botao(asFlatFrame2, "asFlatCommand8", QStringLiteral("Imprimir"));
    asFlatCommand5 = ui::cria_botao(asFlatFrame2, "asFlatCommand5", QStringLiteral("Gerar Prestações"));
    asFlatCommand7 = ui::cria_botao(asFlatFrame2, "asFlatCommand7", QStringLiteral("Voltar"));
    auto* lb = new QHBoxLayout;
    for (ui::FlatButton* b : {asFlatCommand6, asFlatCommand8, asFlatCommand5, asFlatCommand7}) lb->addWidget(b);
    gp->addLayout(lb, r, 0, 1, 3);
    asFlatFrame2->hide();
    raiz->addWidget(asFlatFrame2);

    const auto nota = BalcaoNotaPainel::coloca(this, raiz, kBalcaoNotaExpressa, Adodc1, [this] { return caixa_atual; },
                                               asImageCommand3);
    Frame8 = nota.Frame8;
    asFlatCommand3 = nota.asFlatCommand3;
    painel_nota = nota.painel;

    liga_eventos();
    liga_fechamento();
}

frmbalcaoexpr::~frmbalcaoexpr() = default;

void frmbalcaoexpr::monta_menus() {
    barra_menu = ui::cria<QMenuBar>(this, "barra_menu");
    auto menu = [this](const char* nome, const char* texto) {
        QMenu* m = barra_menu->addMenu(QString::fromUtf8(texto));
        m->setObjectName(QString::fromUtf8(nome));
        return m;
    };
    auto item = [this](QMenu* m, const char* nome, const char* texto, const QKeySequence& tecla,
                       std::function<void()> acao) {
        QAction* a = m->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromUtf8(nome));
        a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, [acao = std::move(acao)] { acao(); });
        return a;
    };
    auto botao = [this](int posicao) { return [this, posicao] { Tlb2_ButtonClick(posicao); }; };
    mnmenu = menu("mnmenu", "Menu");
    mndinheiro = item(mnmenu, "mndinheiro", "Dinheiro", Qt::Key_F1, [this] { menu_pagamento(optdinheiro); });
    mncheque = item(mnmenu, "mncheque", "Cheque", Qt::Key_F2, [this] { menu_pagamento(optcheque); });
    mnboleto = item(mnmenu, "mnboleto", "Boleto", Qt::Key_F3, [this] { menu_pagamento(optboleto); });
    mncartaodebito =
        item(mnmenu, "mncartaodebito", "Cartão Débito", Qt::Key_F4, [this] { menu_pagamento(optcartao); });
    mncartaocredito =
        item(mnmenu, "mncartaocredito", "Cartão Crédito ", Qt::Key_F5, [this] { menu_pagamento(Option1); });
    mnoutros = item(mnmenu, "mnoutros", "Outros", Qt::Key_F6, [this] { menu_pagamento(optoutros); });
    mnnovo = item(mnmenu, "mnnovo", "Próximo", Qt::Key_F7, botao(BtProximo));
    mnconfirmar = item(mnmenu, "mnconfirmar", "Confirmar", Qt::Key_F8, botao(BtConfirmar));
    mnconcluir = item(mnmenu, "mnconcluir", "Concluir", Qt::Key_F9, [this] {
        if (!asFlatFrame2->isHidden()) asFlatCommand6_Click();
    });
    mnexcluir = item(mnmenu, "mnexcluir", "Excluir", QKeySequence(), botao(BtExcluirItem));
    mnimprimir = item(mnmenu, "mnimprimir", "Imprimir", Qt::CTRL | Qt::Key_F5, [this] { asFlatCommand8_Click(); });
    mncx1 = item(mnmenu, "mncx1", "Caixa1", Qt::CTRL | Qt::Key_F6, botao(BtCaixa1));
    mncx2 = item(mnmenu, "mncx2", "Caixa2", Qt::CTRL | Qt::Key_F7, botao(BtCaixa2));
    mncx3 = item(mnmenu, "mncx3", "Caixa3", Qt::CTRL | Qt::Key_F8, botao(BtCaixa3));
    mnmenu->addSeparator()->setObjectName(QStringLiteral("mnser"));
    // F12 prints the sale's list (toolbar position 13); it does not leave.
    mnvoltar = item(mnmenu, "mnvoltar", "Voltar", Qt::Key_F12, botao(BtImprimir));
    mnprocurar = menu("mnprocurar", "Procurar");
    mnorcamento = item(mnprocurar, "mnorçamento", "Ferchar Orçamento", QKeySequence(), [this] { mnorcamento_Click(); });
    mnprosd = item(mnprocurar, "mnprosd", "Procurar Produto", QKeySequence(), [this] { asFlatCommand1_Click(); });
    mncliente = item(mnprocurar, "mncliente", "Procurar Cliente", QKeySequence(), [this] { asFlatCommand4_Click(); });
    layout = menu("layout", "Layout");
    mnpadrao = item(layout, "mnpadrao", "Padrão", QKeySequence(), botao(BtLayoutPadrao));
    mnsalvar = item(layout, "mnsalvar", "Salvar", QKeySequence(), botao(BtSalvarLayout));
    mncarregar = item(layout, "mncarregar", "Carregar", QKeySequence(), botao(BtCarregarLayout));
}

// ====================================================================== load

void frmbalcaoexpr::Form_Load() {
    if (core::JanelaPrincipal* j = core::janela_principal()) j->define_alerta_mensagens(false);
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(0xFDBC75));
    move(0, 0);
    resize(expr_px(12100), expr_px(7400));
    caixa_atual = QStringLiteral("CAIXA1");
    lcaixa->setText(QStringLiteral("Caixa 1"));
    cliente_caixa1 = kConsumidorExpr;
    itxttotalmovimento->setText(QStringLiteral("0,00"));
    Text4->setText(QStringLiteral("0,00"));
    CargaBalcao k;
    try {
        db::Connection& c = g().conexao;
        Adodc1->setConnection(c);
        TDBGrid2->setDataSource(Adodc1);
        connect(TDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { TDBGrid2_RowColChange(); });
        liga_grade();
        icmbcompanhias->setText(kConsumidorExpr);
        icmbrazao->setText(kConsumidorExpr);
        lfiltro2->setText(QString::number(Adodc1->recordset().RecordCount()) + QStringLiteral("  Registro(s)"));

        le_carga_balcao(k);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeExpr);
    }
    produtos_carregados = QStringLiteral("Nao");
    aplica_carga_balcao(*this, k);
    if (!confere_padroes_balcao(k)) return;
    // From here a failing step (layout file, pictures) ends the preparation
    // quietly; the window opens all the same.
    if (prepara_grade()) {
        limpa_item();
        ui::aguarda(2);
        carrega_figuras();
    }
    ui::cursor_livre();
}

// The grid's record source: the current sale's lines, newest first, in the
// six designed columns.
void frmbalcaoexpr::liga_grade() {
    Adodc1->setRecordSource(consulta_balcao(usuario_tabelas(), caixa_atual));
    const db::Recordset& rs = Adodc1->recordset();
    const struct {
        const char* campo;
        const char* titulo;
        const char* formato;
        int alinhamento;
    } desenhadas[] = {{"PRODUTO", "Produto", "", core::AlinhaGeral},
                      {"DESCRICAO", "Descrição", "", core::AlinhaGeral},
                      {"QTDE", "Qtde", "#####0.00", core::AlinhaDireita},
                      {"PRECO", "Preço", "#####0.00", core::AlinhaDireita},
                      {"VALOR", "Valor Total", "######0.00", core::AlinhaDireita},
                      {"UNIDADE", "Un.", "", core::AlinhaCentro}};
    QList<core::ColunaGrade> colunas;
    QStringList vistas;
    for (const auto& d : desenhadas) {
        core::ColunaGrade c;
        c.campo = QString::fromLatin1(d.campo);
        c.titulo = QString::fromUtf8(d.titulo);
        c.formato = QString::fromLatin1(d.formato);
        c.alinhamento = d.alinhamento;
        colunas.append(c);
        vistas << c.campo;
    }
    for (int i = 0; rs.isOpen() && i < rs.fieldCount(); ++i) {
        if (vistas.contains(rs.fieldInfo(i).name, Qt::CaseInsensitive)) continue;
        core::ColunaGrade oculta;
        oculta.campo = rs.fieldInfo(i).name;
        oculta.oculta = true;
        colunas.append(oculta);
    }
    TDBGrid2->aplicaColunas(colunas);
}

bool frmbalcaoexpr::prepara_grade() {
    try {
        for (QWidget* w : std::initializer_list<QWidget*>{icmbdescricao, icmbproduto, itxtqtde})
            ui::defineCorTexto(w, ui::corVb(0x800000));
        TDBGrid2->setAllowUpdate(false);
        core::VisualGrade v = TDBGrid2->visual();
        v.linhasAlternadas = true;
        v.corLinhaPar = v.corLinhaImpar = ui::corVb(0xF2FFF0);
        v.corFundoSelecao = ui::corVb(0xFD811C);
        v.corTextoSelecao = ui::corVb(0xFFFFFF);
        TDBGrid2->setVisual(v);
        ui::aguarda(2);
        // The designed layout is stored as "lconP" at every load; the user's
        // "lconF" is loaded only by "Carregar Layout".
        TDBGrid2->setLayoutFileName(kLayoutExpr);
        TDBGrid2->addLayout(QStringLiteral("lconP"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmbalcaoexpr::carrega_figuras() {
    int figura = 1;
    for (QLabel* caixa : {Picture1, Picture2}) {
        const QString caminho = figura_do_arquivo_balcao(expr_arquivo_figura(figura++));
        if (caminho.isEmpty()) continue;
        const QPixmap imagem(caminho);
        // A picture that cannot be loaded ends the preparation: the second
        // one is not tried either.
        if (imagem.isNull()) return;
        caixa->setPixmap(imagem);
    }
}

void frmbalcaoexpr::Picture_MouseUp(int figura, int botao) {
    if (botao != 2) return;
    QLabel* caixa = figura == 2 ? Picture2 : Picture1;
    const QString pasta = QDir::currentPath();
    const QString caminho = escolhe_figura_balcao();
    // An empty name (no choice) leaves the box without a picture and the file
    // empty; a file that is no picture changes nothing. Failures show no
    // message.
    bool carregada = true;
    if (caminho.isEmpty()) {
        caixa->clear();
    } else {
        const QPixmap imagem(caminho);
        carregada = !imagem.isNull();
        if (carregada) caixa->setPixmap(imagem);
    }
    if (carregada)
        ui::grava_linhas(expr_arquivo_figura(figura), caminho.isEmpty() ? QStringList() : QStringList{caminho});
    ui::aguarda(10);
    QDir::setCurrent(pasta);
    ui::aguarda(10);
}

void frmbalcaoexpr::Form_Activate() { calc_total(); }

void frmbalcaoexpr::Form_Unload() { fim_janela_balcao(); }

QString frmbalcaoexpr::tabela_atual() const { return tabela_balcao(usuario_tabelas(), caixa_atual); }

// ====================================================================== toolbar

void frmbalcaoexpr::Tlb2_ButtonClick(int posicao) {
    if (expr_visivel_habilitado(icmbproduto)) icmbproduto->setFocus();
    if (!ui::numeroValido(itxtqtde->text())) itxtqtde->setText(QStringLiteral("0"));
    if (!ui::numeroValido(itxtpreco->text())) itxtpreco->setText(QStringLiteral("0"));
    switch (posicao) {
    case BtProximo: proximo(); break;
    case BtConfirmar: confirmar(); break;
    case BtExcluirItem: excluir_item(); break;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: layout_grade_balcao(TDBGrid2, posicao, kNomeExpr); break;
    case BtCaixa1:
    case BtCaixa2:
    case BtCaixa3: troca_caixa(posicao - BtCaixa1 + 1); break;
    case BtImprimir: imprimir(); break;
    case BtSair: sair(); break;
    default: break;
    }
}

void frmbalcaoexpr::proximo() {
    const EntradaBalcao e = entrada_da_janela_balcao(*this);
    auto recusa = [this](const RecusaBalcao& r) {
        ui::MsgBox(r.mensagem, r.informacao ? ui::vbInformation : ui::vbExclamation, g().titulo_sistema);
        if (r.controle == QLatin1String("icmbcompanhias")) icmbcompanhias->setFocus();
        else if (r.controle == QLatin1String("itxtqtde")) itxtqtde->setFocus();
        else if (!r.informacao || expr_visivel_habilitado(icmbproduto)) icmbproduto->setFocus();
    };
    try {
        const InclusaoBalcao r = inclui_item_balcao(g().conexao, tabela_atual(), e, false, TelaBalcao::Expressa);
        if (r.recusa) return recusa(*r.recusa);
        peso_item = 0;
    } catch (const std::exception& x) {
        core::reporta_erro(x, kNomeExpr);
        return;
    }
    limpa_item();
    calc_total();
    if (expr_visivel_habilitado(icmbproduto)) icmbproduto->setFocus();
}

void frmbalcaoexpr::confirmar() {
    TXTDATAA->setText(ui::formata_data(g().data_hoje.isValid() ? g().data_hoje : QDate::currentDate()));
    itxtdesconto->setText(QStringLiteral("0,0000"));
    optdinheiro->setChecked(true);
    opcao_pagamento(optdinheiro);
    txtdescontoreal->setText(QStringLiteral("0,00"));
    txtsubtotal->setText(Text4->text());
    txttotal->setText(Text4->text());
    txtpago->setText(QStringLiteral("0,00"));
    txttroco->setText(QStringLiteral("0,00"));
    asFlatFrame2->show();
    asFlatFrame2->raise();
    if (expr_visivel_habilitado(txtpago)) {
        txtpago->selectAll();
        txtpago->setFocus();
    }
}

void frmbalcaoexpr::excluir_item() {
    QString tabela;
    try {
        tabela = tabela_atual();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
        return;
    }
    if (exclui_linha_balcao(Adodc1, tabela, kNomeExpr)) calc_total();
}

void frmbalcaoexpr::troca_caixa(int caixa) {
    ui::cursor_ocupado();
    caixa_atual = QStringLiteral("CAIXA%1").arg(caixa);
    lcaixa->setText(QStringLiteral("Caixa %1").arg(caixa));
    QString& cliente = cliente_atual();
    if (cliente.isEmpty()) cliente = kConsumidorExpr;
    icmbcompanhias->setText(cliente.trimmed());
    icmbcompanhias_Click();
    try {
        liga_grade();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
    }
    ui::aguarda(2);
    calc_total();
    ui::cursor_livre();
}

void frmbalcaoexpr::imprimir() {
    QString consulta;
    try {
        consulta = consulta_recibo_balcao(usuario_tabelas(), caixa_atual);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
        return;
    }
    imprime_linhas_balcao(kNomeExpr, consulta);
}

void frmbalcaoexpr::sair() {
    if (pode_sair_balcao(Adodc1, kNomeExpr)) Unload();
}

void frmbalcaoexpr::refresca() {
    try {
        Adodc1->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeExpr);
    }
}

ORV_REGISTER_FORM(frmbalcaoexpr);

} // namespace orv::sales
