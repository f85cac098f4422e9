#include "purchases/frmcompra.h"
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/paineis_lista.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/pedido_prestacao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "purchases/pedido_nota_compra.h"
#include "purchases/regras/compra.h"
#include "purchases/regras/lista_documentos.h"
#include "registers/pedido_companhia.h"
#include "registers/pedido_produto.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "reports/pedido_relatorio.h"
#include "settings/regras/preferencias.h"

namespace orv::purchases {

namespace compra_janela {

const QString kNomeCompra = QStringLiteral("frmcompra");
const QString kArquivoLayout = QStringLiteral("PCOMPRA.grx");
const QString kRegistros = QStringLiteral("  Registro(s) ");
const QString kSelecionados = QStringLiteral("  Registro(s) Selecionado(s)");
constexpr int kAzul = 0x800000;       // &H800000

double numero_campo(const QString& t) {
    return ui::parseNumeroBr(t);
}

QString dois_decimais(double v) { return ui::formata(v, QStringLiteral("######0.00")); }

QDate data_da_caixa(const ui::MaskEdBox* m) { return m->vazio() ? QDate() : ui::le_data(m->text()); }

QString texto_data(const QVariant& v) {
    if (v.isNull()) return {};
    const QDate d = ui::le_data(v.toString());
    return d.isValid() ? ui::formata_data(d) : QString();
}

// The designed columns of both grids: field, caption, number format. The
// other fields of the row are hidden.
struct ColunaCompra {
    const char* campo;
    const char* titulo;
    const char* formato;
};
const ColunaCompra kColunas[] = {
    {"COMPRA", "Pedido", ""},          {"DATA", "Data", ""},
    {"COMPANHIA", "Companhia", ""},    {"PRODUTO", "Produto", ""},
    {"DESCRICAO", "Descrição", ""},    {"UNIDADE", "Unidade", ""},
    {"QTDE", "Qtde", "Standard"},      {"PRECO", "Custo", "Currency"},
    {"VALOR", "Valor", "Currency"},    {"IPI", "IPI", "Standard"},
    {"ICMS", "ICMS", "Standard"},      {"VALOR_C_IPI", "Valor c/ IPI", "Currency"},
    {"STATUS", "Status", ""},          {"DATA_ENTREGA", "Entrega", ""},
    {"QTDE_ENTREGUE", "Qtde Entr.", "Standard"}, {"NOTA", "Nota Fiscal", ""},
    {"VENDA", "Pedido de Venda", ""},  {"totalnota", "Total", "Currency"},
    {"OBSERVACAO", "Observação", ""},
};

void aplica_colunas(core::TDBGrid* grade, const db::Recordset& rs) {
    QList<core::ColunaGrade> colunas;
    QSet<QString> desenhadas;
    for (const ColunaCompra& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        if (!rs.isOpen() || !rs.hasField(campo)) continue;
        colunas.append({campo, QString::fromUtf8(c.titulo), QString::fromLatin1(c.formato)});
        desenhadas.insert(campo.toUpper());
    }
    for (int i = 0; rs.isOpen() && i < rs.fieldCount(); ++i) {
        if (desenhadas.contains(rs.fieldInfo(i).name.toUpper())) continue;
        core::ColunaGrade oculta;
        oculta.campo = rs.fieldInfo(i).name;
        oculta.oculta = true;
        colunas.append(oculta);
    }
    grade->aplicaColunas(colunas);
}

void lista_combo(ui::FlatCombo* c, const QStringList& itens) {
    const QString texto = c->text();
    c->clear();
    c->addItems(itens);
    c->setText(texto);
}

} // namespace compra_janela

using namespace compra_janela;

// ================================================================ building

frmcompra::frmcompra() : ui::Form(kNomeCompra) {
    setMdiChild(true);
    setCaption(QStringLiteral("Pedido Compra"));
    resize(11900 / 15, 7400 / 15);
    auto* raiz = new QVBoxLayout(this);
    monta_menu();
    raiz->setMenuBar(menu);

    auto barra = [this, raiz](const char* nome, const QStringList& textos, void (frmcompra::*clique)(int)) {
        auto* t = ui::cria<QToolBar>(this, nome);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (int i = 0; i < textos.size(); ++i) {
            const int posicao = i + 1;
            if (textos[i].isEmpty()) {
                t->addSeparator();
                continue;
            }
            QAction* a = t->addAction(textos[i]);
            a->setToolTip(textos[i]);
            connect(a, &QAction::triggered, this, [this, clique, posicao] { (this->*clique)(posicao); });
        }
        t->setMouseTracking(true);
        t->installEventFilter(this);
        raiz->addWidget(t);
        return t;
    };
    tlb = barra("tlb",
                {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Cancelar"),
                 QStringLiteral("Filtro"), QStringLiteral("Imprimir"), QStringLiteral("Detalhe"), QString(),
                 QStringLiteral("Receber"), QString(), QString(), QStringLiteral("Contas"), QString(),
                 QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"),
                 QString(), QStringLiteral("Selecionar Registro"), QString(), QStringLiteral("Faturar - Nota Fiscal"),
                 QString(), QStringLiteral("Sair")},
                &frmcompra::tlb_ButtonClick);
    for (int p : {int(BtDetalhe), 9, int(BtSelecionar), 18}) botao(tlb, p)->setVisible(false);
    // "Alterar" carries a drop-down with the two line entries.
    menu_alterar_item = new QMenu(this);
    menu_alterar_item->setObjectName(QStringLiteral("menu_alterar_item"));
    connect(menu_alterar_item->addAction(QStringLiteral("Alterar Item")), &QAction::triggered, this,
            [this] { menu_alterar_Click(1); });
    connect(menu_alterar_item->addAction(QStringLiteral("Incluir Item")), &QAction::triggered, this,
            [this] { menu_alterar_Click(2); });
    connect(menu_alterar_item, &QMenu::aboutToShow, this, [this] { tlb_ButtonDropDown(); });
    botao(tlb, BtAlterar)->setMenu(menu_alterar_item);
    if (auto* b = qobject_cast<QToolButton*>(tlb->widgetForAction(botao(tlb, BtAlterar))))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    // The search box, its button and the count label ride with the main
    // toolbar: shown and hidden with it.
    asFlatFrame9 = ui::cria<QFrame>(this, "asFlatFrame9");
    auto* busca = new QHBoxLayout(asFlatFrame9);
    busca->setContentsMargins(0, 0, 0, 0);
    Text2 = ui::cria<ui::FlatTextBox>(asFlatFrame9, "Text2");
    asFlatCommand13 = ui::cria_botao(asFlatFrame9, "asFlatCommand13", QStringLiteral(" P"));
    Lfiltro = ui::cria_rotulo(asFlatFrame9, "Lfiltro", QString());
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa:"), asFlatFrame9));
    busca->addWidget(Text2, 1);
    busca->addWidget(asFlatCommand13);
    busca->addWidget(Lfiltro, 1);
    raiz->addWidget(asFlatFrame9);
    connect(asFlatCommand13, &QPushButton::clicked, this, [this] { asFlatCommand13_Click(); });
    connect(ui::Eventos::de(Text2), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        Text2_Enter();
    });

    Tlb3 = barra("Tlb3", {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                 &frmcompra::Tlb3_ButtonClick);
    Tlb2 = barra("Tlb2",
                 {QStringLiteral("Próximo"), QString(), QString(), QString(), QString(), QString(), QString(),
                  QStringLiteral("Confirmar"), QString(), QStringLiteral("Excluir Item"), QString(),
                  QStringLiteral("Voltar")},
                 &frmcompra::Tlb2_ButtonClick);
    for (int p = 3; p <= 7; ++p) botao(Tlb2, p)->setVisible(false);
    lfiltro2 = ui::cria_rotulo(Tlb2, "lfiltro2", QString());
    Tlb2->addWidget(lfiltro2);

    monta_entrada();
    raiz->addWidget(FrameInclusao);
    monta_lista();
    raiz->addWidget(FrameGrid, 1);
    raiz->addWidget(Frame4, 1);
    monta_filtro();
    raiz->addWidget(FrmFiltro);
    monta_paineis();
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(asFlatFrame4);
    paineis->addWidget(asFlatFrame3);
    paineis->addWidget(asFlatFrame2);
    paineis->addStretch(1);
    raiz->addLayout(paineis);

    Tlb2->hide();
    Tlb3->hide();
    FrmFiltro->hide();
    Frame4->hide();
    asFlatFrame4->hide();
    asFlatFrame3->hide();
    asFlatFrame2->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{asImageCommand7, asImageCommand2, asImageCommand3, cmdalterar,
                                                      asFlatCommand9, cmdretornar, asFlatFrame13, LSALDO,
                                                      asFlatCommand8})
        w->hide();
}

frmcompra::~frmcompra() = default;

ORV_REGISTER_FORM(frmcompra);

void frmcompra::monta_menu() {
    menu = ui::cria<QMenuBar>(this, "menu");
    QMenu* mnmenu = menu->addMenu(QStringLiteral("Menu"));
    mnmenu->setObjectName(QStringLiteral("mnmenu"));
    QMenu* layout = menu->addMenu(QStringLiteral("Layout"));
    layout->setObjectName(QStringLiteral("layout"));
    auto item = [this](QMenu* m, const char* nome, const QString& texto, const QKeySequence& atalho,
                       std::function<void()> acao) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        connect(a, &QAction::triggered, this, std::move(acao));
        return a;
    };
    // Each item presses a toolbar button, the first visible toolbar
    // deciding; the items that have no button of their own press the one
    // whose action they name.
    auto visivel = [](QToolBar* t) { return !t->isHidden(); };
    mnnovo = item(mnmenu, "mnnovo", QStringLiteral("Novo"), Qt::Key_F2, [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtIncluir);
        else if (visivel(Tlb2)) Tlb2_ButtonClick(BtProximo);
    });
    mnconfirmar = item(mnmenu, "mnconfirmar", QStringLiteral("Confirmar"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                       [this, visivel] {
                           if (visivel(Tlb2)) Tlb2_ButtonClick(BtConfirmar);
                       });
    mnalterar = item(mnmenu, "mnalterar", QStringLiteral("Alterar"), Qt::Key_F3, [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtAlterar);
    });
    mnexcluir = item(mnmenu, "mnexcluir", QStringLiteral("Excluir"), QKeySequence(), [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtCancelar);
        else if (visivel(Tlb2)) Tlb2_ButtonClick(BtExcluirItem);
    });
    mnfiltar = item(mnmenu, "mnfiltar", QStringLiteral("Filtrar"), Qt::Key_F5, [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtFiltro);
        else if (visivel(Tlb3)) Tlb3_ButtonClick(1);
    });
    mnpedse = item(mnmenu, "mnpedse", QStringLiteral("Selecionar Pedido"), Qt::Key_F12,
                   [this] { tlb_ButtonClick(BtSelecionar); });
    mnimprimir = item(mnmenu, "mnimprimir", QStringLiteral("Imprimir"), Qt::Key_F6, [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtImprimir);
    });
    mnnota = item(mnmenu, "mnnota", QStringLiteral("Nota Filcal"), Qt::Key_F7, [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtFaturar);
    });
    mngerarcontas = item(mnmenu, "mngerarcontas", QStringLiteral("Gerar Contas"), Qt::Key_F8, [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtContas);
    });
    mnmenu->addSeparator()->setObjectName(QStringLiteral("mnser"));
    mnvoltar = item(mnmenu, "mnvoltar", QStringLiteral("Voltar"), QKeySequence(), [this, visivel] {
        if (visivel(tlb)) tlb_ButtonClick(BtSair);
        else if (visivel(Tlb2)) Tlb2_ButtonClick(BtVoltar);
        else if (visivel(Tlb3)) Tlb3_ButtonClick(3);
    });
    mnpadrao = item(layout, "mnpadrao", QStringLiteral("Padrão"), QKeySequence(),
                    [this] { tlb_ButtonClick(BtLayoutPadrao); });
    mnsalvar = item(layout, "mnsalvar", QStringLiteral("Salvar"), Qt::Key_F9, [this] { tlb_ButtonClick(BtSalvarLayout); });
    mncarregar = item(layout, "mncarregar", QStringLiteral("Carregar"), Qt::Key_F11,
                      [this] { tlb_ButtonClick(BtCarregarLayout); });
    mnconfirmar->setVisible(false);
}

void frmcompra::monta_entrada() {
    FrameInclusao = ui::cria<QFrame>(this, "FrameInclusao");
    auto* grade = new QGridLayout(FrameInclusao);
    auto texto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(FrameInclusao, nome); };
    auto combo = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrameInclusao, nome); };
    auto valor = [this](const char* nome) {
        auto* l = ui::cria<QLineEdit>(FrameInclusao, nome);
        l->setText(QStringLiteral("0,00"));
        return l;
    };
    auto data = [this](const char* nome) {
        return ui::cria<ui::MaskEdBox>(FrameInclusao, nome, QStringLiteral("##/##/####"));
    };
    lmovimento = ui::cria_rotulo(FrameInclusao, "lmovimento", QStringLiteral("Pedido de Compra"));
    Mskdata = data("Mskdata");
    txtentrega = data("txtentrega");
    itxtpedido = texto("itxtpedido");
    cmb_cnpj_compra = combo("cmb_cnpj_compra");
    icmbcompanhias = combo("icmbcompanhias");
    Command2 = ui::cria_botao(FrameInclusao, "Command2", QStringLiteral("+"));
    txtcondentrega = texto("txtcondentrega");
    txtcondpagto = texto("txtcondpagto");
    icmbproduto = combo("icmbproduto");
    Command1 = ui::cria_botao(FrameInclusao, "Command1", QStringLiteral("P"));
    icmbdescricao = combo("icmbdescricao");
    itxtunidade = texto("itxtunidade");
    itxtunidade->setEnabled(false);
    itxtqtde = valor("itxtqtde");
    itxtpreco = valor("itxtpreco");
    itxtvalor = valor("itxtvalor");
    itxticms = valor("itxticms");
    itxtipi = valor("itxtipi");
    txtutilizacao = combo("txtutilizacao");
    txtvenda = combo("txtvenda");
    itxtnota = texto("itxtnota");
    itxtobservacao = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtobservacao");
    itxtobservacao->setObjectName(QStringLiteral("itxtobservação"));
    asFlatFrame13 = ui::cria<ui::FlatFrame>(FrameInclusao, "asFlatFrame13");
    itxtsaldo = ui::cria<QLineEdit>(asFlatFrame13, "itxtsaldo");
    itxtsaldo->setText(QStringLiteral("0,00"));
    (new QHBoxLayout(asFlatFrame13))->addWidget(itxtsaldo);
    asFlatFrame13->setEnabled(false);
    LSALDO = ui::cria_rotulo(FrameInclusao, "LSALDO", QStringLiteral("Saldo"));
    Label26 = ui::cria_rotulo(FrameInclusao, "Label26", QStringLiteral("Data"));
    Label27 = ui::cria_rotulo(FrameInclusao, "Label27", QStringLiteral("Entrega"));
    asImageCommand7 = ui::cria_botao(FrameInclusao, "asImageCommand7", QStringLiteral("Adicionar"));
    asImageCommand2 = ui::cria_botao(FrameInclusao, "asImageCommand2", QStringLiteral("Confirmar"));
    asImageCommand3 = ui::cria_botao(FrameInclusao, "asImageCommand3", QStringLiteral("Incluir"));
    cmdalterar = ui::cria_botao(FrameInclusao, "cmdalterar", QStringLiteral("Alterar"));
    asFlatCommand9 = ui::cria_botao(FrameInclusao, "asFlatCommand9", QStringLiteral("Alterar"));
    cmdretornar = ui::cria_botao(FrameInclusao, "cmdretornar", QStringLiteral("Voltar"));
    asFlatFrame1 = ui::cria<ui::FlatFrame>(this, "asFlatFrame1");
    itxttotalmovimento = ui::cria<QLineEdit>(asFlatFrame1, "itxttotalmovimento");
    itxttotalmovimento->setText(QStringLiteral("0,00"));
    itxttotalmovimento->setFont(QFont(QStringLiteral("Arial")));
    LTOT = ui::cria_rotulo(asFlatFrame1, "LTOT", QStringLiteral("Total"));
    auto* lt = new QHBoxLayout(asFlatFrame1);
    lt->addWidget(LTOT);
    lt->addWidget(itxttotalmovimento);

    // A field with its button beside it.
    auto com_botao = [this](QWidget* campo, QWidget* botao) {
        auto* w = new QWidget(FrameInclusao);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(campo, 1);
        h->addWidget(botao);
        botao->setFixedWidth(28);
        return w;
    };
    const std::pair<QWidget*, QWidget*> campos[] = {
        {Label26, Mskdata},
        {Label27, txtentrega},
        {new QLabel(QStringLiteral("Pedido"), FrameInclusao), itxtpedido},
        {new QLabel(QStringLiteral("CNPJ"), FrameInclusao), cmb_cnpj_compra},
        {new QLabel(QStringLiteral("Companhia"), FrameInclusao), com_botao(icmbcompanhias, Command2)},
        {new QLabel(QStringLiteral("Cond. Entrega"), FrameInclusao), txtcondentrega},
        {new QLabel(QStringLiteral("Cond. Pgto."), FrameInclusao), txtcondpagto},
        {new QLabel(QStringLiteral("Produtos"), FrameInclusao), com_botao(icmbproduto, Command1)},
        {new QLabel(QStringLiteral("Descrição"), FrameInclusao), icmbdescricao},
        {new QLabel(QStringLiteral("Unidade"), FrameInclusao), itxtunidade},
        {new QLabel(QStringLiteral("Qtde"), FrameInclusao), itxtqtde},
        {new QLabel(QStringLiteral("Custo"), FrameInclusao), itxtpreco},
        {new QLabel(QStringLiteral("Valor"), FrameInclusao), itxtvalor},
        {new QLabel(QStringLiteral("ICMS"), FrameInclusao), itxticms},
        {new QLabel(QStringLiteral("IPI"), FrameInclusao), itxtipi},
        {new QLabel(QStringLiteral("Utilização"), FrameInclusao), txtutilizacao},
        {new QLabel(QStringLiteral("Pedido de Venda"), FrameInclusao), txtvenda},
        {new QLabel(QStringLiteral("Nota Fiscal"), FrameInclusao), itxtnota},
        {new QLabel(QStringLiteral("Observação"), FrameInclusao), itxtobservacao},
        {LSALDO, asFlatFrame13},
    };
    grade->addWidget(lmovimento, 0, 0, 1, 8);
    int n = 0;
    for (const auto& [rotulo, campo] : campos) {
        grade->addWidget(rotulo, 1 + n / 4, (n % 4) * 2);
        grade->addWidget(campo, 1 + n / 4, (n % 4) * 2 + 1);
        ++n;
    }
    const int linha = 2 + n / 4;
    int col = 0;
    for (QWidget* b : std::initializer_list<QWidget*>{asImageCommand7, asImageCommand3,
                                                      asImageCommand2, cmdalterar, asFlatCommand9, cmdretornar})
        grade->addWidget(b, linha, col++);
    grade->addWidget(asFlatFrame1, linha + 1, 6, 1, 2);

    // Tab order that Enter follows through the entry panel.
    QWidget* ordem[] = {Mskdata,   txtentrega,    itxtpedido, cmb_cnpj_compra, icmbcompanhias, txtcondentrega,
                        txtcondpagto, icmbproduto, icmbdescricao, itxtunidade,  itxtqtde,       itxtpreco,
                        itxtvalor, itxticms,      itxtipi,     txtutilizacao,   txtvenda,       itxtnota,
                        itxtobservacao};
    for (size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    comportamento_data(Mskdata);
    comportamento_data(txtentrega);
    for (QWidget* c : std::initializer_list<QWidget*>{txtcondentrega, txtcondpagto, txtutilizacao, txtvenda,
                                                      itxtunidade, itxtobservacao, itxttotalmovimento})
        comportamento(c, false);
    for (QWidget* c : std::initializer_list<QWidget*>{itxtvalor, itxticms, itxtipi}) comportamento(c, true);
    comportamento(itxtqtde, true);
    comportamento(itxtpreco, true);
    for (QLineEdit* c : {itxtqtde, itxtpreco}) {
        connect(ui::Eventos::de(c), &ui::Eventos::LostFocus, this, [this] { regra_valor(); });
        connect(c, &QLineEdit::textChanged, this, [this] { regra_valor(); });
    }
    // Fields whose leaving runs a lookup or a check of their own.
    auto proprio = [this](QWidget* c, void (frmcompra::*ao_sair)(), bool enter_avanca = true) {
        auto* ev = ui::Eventos::de(c);
        connect(ev, &ui::Eventos::GotFocus, this, [c] { core::campotext(c, QStringLiteral("Sim"), {}); });
        connect(ev, &ui::Eventos::LostFocus, this, [this, ao_sair] { (this->*ao_sair)(); });
        if (enter_avanca)
            connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
                if (k != 13) return;
                k = 0;
                ui::envia_tab(this);
            });
    };
    proprio(icmbproduto, &frmcompra::icmbproduto_LostFocus);
    proprio(icmbdescricao, &frmcompra::icmbdescricao_LostFocus, false);
    connect(ui::Eventos::de(icmbdescricao), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        if (itxtqtde->isVisible() && itxtqtde->isEnabled()) itxtqtde->setFocus();
    });
    proprio(icmbcompanhias, &frmcompra::icmbcompanhias_LostFocus);
    proprio(cmb_cnpj_compra, &frmcompra::cmb_cnpj_compra_LostFocus);
    proprio(itxtnota, &frmcompra::itxtnota_LostFocus);
    proprio(itxtpedido, &frmcompra::itxtpedido_LostFocus);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(asImageCommand7, &QPushButton::clicked, this, [this] { asImageCommand7_Click(); });
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { Tlb2_ButtonClick(BtConfirmar); });
    connect(asImageCommand3, &QPushButton::clicked, this, [this] { Tlb2_ButtonClick(BtProximo); });
    connect(cmdalterar, &QPushButton::clicked, this, [this] { cmdalterar_Click(); });
    connect(asFlatCommand9, &QPushButton::clicked, this, [this] { asFlatCommand9_Click(); });
    connect(cmdretornar, &QPushButton::clicked, this, [this] { cmdretornar_Click(); });
    const std::pair<QWidget*, const char*> dicas[] = {{asFlatCommand9, "Incluir Item no pedido."},
                                                      {cmdalterar, "Alterar Item do pedido."},
                                                      {cmdretornar, "Voltar."}};
    for (const auto& [b, dica] : dicas) {
        m_dicas.insert(b, QString::fromUtf8(dica));
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    core::liga_legenda_data(Label26, Mskdata);
    core::liga_legenda_data(Label27, txtentrega);
}

void frmcompra::monta_lista() {
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    auto* l = new QVBoxLayout(FrameGrid);
    l->setContentsMargins(0, 0, 0, 0);
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    l->addWidget(TDBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    asFlatCommand3 = ui::cria_botao(FrameGrid, "asFlatCommand3", QStringLiteral("<< Primeiro"));
    asFlatCommand4 = ui::cria_botao(FrameGrid, "asFlatCommand4", QStringLiteral("<"));
    asFlatCommand5 = ui::cria_botao(FrameGrid, "asFlatCommand5", QStringLiteral(">"));
    asFlatCommand10 = ui::cria_botao(FrameGrid, "asFlatCommand10", QStringLiteral("    Último >>"));
    asFlatCommand15 = ui::cria_botao(FrameGrid, "asFlatCommand15", QStringLiteral("Maximizar"));
    asImageCommand1 = ui::cria_botao(FrameGrid, "asImageCommand1", QStringLiteral("Restaurar"));
    for (ui::FlatButton* b : {asFlatCommand15, asImageCommand1}) b->setToolTip(QStringLiteral("Maximizar"));
    for (ui::FlatButton* b : {asFlatCommand3, asFlatCommand4, asFlatCommand5, asFlatCommand10}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(asFlatCommand15);
    botoes->addWidget(asImageCommand1);
    l->addLayout(botoes);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(asFlatCommand5, &QPushButton::clicked, this, [this] { asFlatCommand5_Click(); });
    connect(asFlatCommand10, &QPushButton::clicked, this, [this] { asFlatCommand10_Click(); });
    connect(asFlatCommand15, &QPushButton::clicked, this, [this] { asFlatCommand15_Click(); });
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });

    Frame4 = ui::cria<QFrame>(this, "Frame4");
    auto* l4 = new QVBoxLayout(Frame4);
    l4->setContentsMargins(0, 0, 0, 0);
    TDBGrid2 = ui::cria<core::TDBGrid>(Frame4, "TDBGrid2");
    l4->addWidget(TDBGrid2);
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
}

void frmcompra::monta_filtro() {
    FrmFiltro = ui::cria<QFrame>(this, "FrmFiltro");
    FrmFiltro->setFrameShape(QFrame::StyledPanel);
    auto* grade = new QGridLayout(FrmFiltro);
    auto data = [this](const char* nome) {
        return ui::cria<ui::MaskEdBox>(FrmFiltro, nome, QStringLiteral("##/##/####"));
    };
    auto texto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(FrmFiltro, nome); };
    auto combo = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrmFiltro, nome); };
    MskVenci1 = data("MskVenci1");
    MskVenci2 = data("MskVenci2");
    txtnota1 = texto("txtnota1");
    txtnota2 = texto("txtnota2");
    txtmovimento1 = texto("txtmovimento1");
    txtmovimento2 = texto("txtmovimento2");
    cmbpedidovenda = combo("cmbpedidovenda");
    cmbvenda = combo("cmbvenda");
    fcmbcompanhias = combo("fcmbcompanhias");
    FCmbOrigem = combo("FCmbOrigem");
    fcmbproduto = combo("fcmbproduto");
    fcmbstatus = combo("fcmbstatus");
    maskentrega1 = data("maskentrega1");
    maskentrega2 = data("maskentrega2");
    Label28 = ui::cria_rotulo(FrmFiltro, "Label28", QStringLiteral("Data"));
    Label30 = ui::cria_rotulo(FrmFiltro, "Label30", QStringLiteral("Até"));
    Label29 = ui::cria_rotulo(FrmFiltro, "Label29", QStringLiteral("Entrega"));
    Label33 = ui::cria_rotulo(FrmFiltro, "Label33", QStringLiteral("Até"));
    const std::pair<QWidget*, QWidget*> campos[] = {
        {Label28, MskVenci1},
        {Label30, MskVenci2},
        {new QLabel(QStringLiteral("NF"), FrmFiltro), txtnota1},
        {new QLabel(QStringLiteral("Até"), FrmFiltro), txtnota2},
        {new QLabel(QStringLiteral("ID"), FrmFiltro), txtmovimento1},
        {new QLabel(QStringLiteral("Até"), FrmFiltro), txtmovimento2},
        {new QLabel(QStringLiteral("Pedido de Venda"), FrmFiltro), cmbpedidovenda},
        {new QLabel(QStringLiteral("Compra"), FrmFiltro), cmbvenda},
        {new QLabel(QStringLiteral("Companhia"), FrmFiltro), fcmbcompanhias},
        {new QLabel(QStringLiteral("Origem"), FrmFiltro), FCmbOrigem},
        {new QLabel(QStringLiteral("Produto"), FrmFiltro), fcmbproduto},
        {new QLabel(QStringLiteral("Status"), FrmFiltro), fcmbstatus},
        {Label29, maskentrega1},
        {Label33, maskentrega2},
    };
    int n = 0;
    for (const auto& [rotulo, campo] : campos) {
        grade->addWidget(rotulo, n / 2, (n % 2) * 2);
        grade->addWidget(campo, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    for (ui::MaskEdBox* m : {MskVenci1, MskVenci2, maskentrega1, maskentrega2}) comportamento_data(m);
    for (QWidget* c : std::initializer_list<QWidget*>{txtmovimento1, txtmovimento2, cmbpedidovenda, cmbvenda,
                                                      fcmbcompanhias, FCmbOrigem, fcmbproduto, fcmbstatus})
        comportamento(c, false);
    for (ui::FlatTextBox* t : {txtnota1, txtnota2}) {
        auto* ev = ui::Eventos::de(t);
        connect(ev, &ui::Eventos::GotFocus, this, [t] { core::campotext(t, QStringLiteral("Sim"), {}); });
        connect(ev, &ui::Eventos::LostFocus, this, [this, t] {
            if (!t->text().isEmpty() && !valor_nota(t->text()).isValid()) {
                ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbOKOnly | ui::vbExclamation,
                           g().titulo_sistema);
                t->setText(QString());
                return;
            }
            core::campotext(t, {}, {});
        });
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(this);
        });
    }
    for (auto [rotulo, campo] : {std::pair<QLabel*, ui::MaskEdBox*>{Label28, MskVenci1}, {Label30, MskVenci2},
                                 {Label29, maskentrega1}, {Label33, maskentrega2}})
        core::liga_legenda_data(rotulo, campo, true);
}

void frmcompra::monta_paineis() {
    asFlatFrame4 = ui::cria<ui::FlatFrame>(this, "asFlatFrame4", QStringLiteral("Cancelar"));
    auto* l4 = new QVBoxLayout(asFlatFrame4);
    Option3 = ui::cria<QRadioButton>(asFlatFrame4, "Option3");
    Option3->setText(QStringLiteral("Item"));
    Option3->setChecked(true);
    Option4 = ui::cria<QRadioButton>(asFlatFrame4, "Option4");
    Option4->setText(QStringLiteral("Lote"));
    asImageCommand4 = ui::cria_botao(asFlatFrame4, "asImageCommand4", QStringLiteral("Cancelar"));
    asImageCommand5 = ui::cria_botao(asFlatFrame4, "asImageCommand5", QStringLiteral("Voltar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option3, Option4, asImageCommand4, asImageCommand5})
        l4->addWidget(w);
    connect(asImageCommand5, &QPushButton::clicked, this, [this] { asImageCommand5_Click(); });

    asFlatFrame3 = ui::cria<ui::FlatFrame>(this, "asFlatFrame3", QStringLiteral("   Receber"));
    auto* l3 = new QVBoxLayout(asFlatFrame3);
    Option1 = ui::cria<QRadioButton>(asFlatFrame3, "Option1");
    Option1->setText(QStringLiteral("Item"));
    Option1->setChecked(true);
    Option2 = ui::cria<QRadioButton>(asFlatFrame3, "Option2");
    Option2->setText(QStringLiteral("Lote"));
    asFlatCommand1 = ui::cria_botao(asFlatFrame3, "asFlatCommand1", QStringLiteral("Confirmar"));
    asFlatCommand2 = ui::cria_botao(asFlatFrame3, "asFlatCommand2", QStringLiteral("Voltar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, asFlatCommand1, asFlatCommand2})
        l3->addWidget(w);
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
    monta_recebimento();
}

// ================================================================ helpers

QAction* frmcompra::botao(QToolBar* barra, int posicao) const {
    return ui::botao_barra(barra, posicao);
}

bool frmcompra::eventFilter(QObject* o, QEvent* e) {
    if (o == tlb && asFlatFrame9 && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)) {
        asFlatFrame9->setVisible(e->type() == QEvent::ShowToParent);
    } else if (e->type() == QEvent::MouseMove) {
        if (o == tlb || o == Tlb2 || o == Tlb3) core::mostra_painel_status(g().titulo_sistema);
        else if (m_dicas.contains(o)) core::mostra_painel_status(m_dicas.value(o));
    }
    return ui::Form::eventFilter(o, e);
}

void frmcompra::comportamento(QWidget* campo, bool numerico) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    connect(ev, &ui::Eventos::LostFocus, this, [campo, flag] { core::campotext(campo, {}, flag); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

void frmcompra::comportamento_data(ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] {
        core::campotext(campo, QStringLiteral("Sim"), {});
        if (campo->isEnabled() && campo->isVisible()) campo->selectAll();
    });
    connect(ev, &ui::Eventos::LostFocus, this, [campo] {
        core::campotext(campo, {}, {});
        ui::aguarda(6);
        core::valida_data(campo);
    });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

bool frmcompra::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0;
}

QVariant frmcompra::campo_atual(const QString& nome) const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return {};
    return rs.value(nome);
}

void frmcompra::conta_lista(const QString& sufixo) {
    Lfiltro->setText(QString::number(lista_vazia() ? 0 : Adodc->recordset().RecordCount()) + sufixo);
}

// The grid on its first row after a reload, so that the detail panel follows.
void frmcompra::recarrega_lista() {
    Adodc->Refresh();
    if (!lista_vazia()) {
        Adodc->recordset().MoveFirst();
        TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
    }
}

void frmcompra::recarrega_itens() {
    Adodc1->Refresh();
    lfiltro2->setText(QString::number(Adodc1->recordset().isOpen() ? Adodc1->recordset().RecordCount() : 0) +
                      kRegistros);
}

void frmcompra::mostra_total_itens() {
    itxttotalmovimento->setText(dois_decimais(total_itens(g().conexao, m_dono_itens)));
}

void frmcompra::mostra_status(const QString& status) {
    core::mostra_situacao(lmovimento, status, QStringLiteral("Recebido"));
}

core::PaineisLista frmcompra::paineis() const {
    return {tlb, Tlb2, Tlb3, FrameGrid, Frame4, FrameInclusao, FrmFiltro};
}

// Lists the lines of purchase `numero` (the showing shared by browsing,
// the search button, the restore button and "Selecionar Registro").
void frmcompra::mostra_compra(const QString& numero, int ordem, const QString& titulo) {
    const ConsultaCompra q = linhas_da_compra(numero, OrdemLinhas(ordem));
    ui::cursor_ocupado();
    try {
        Adodc->setRecordSource(q.sql, q.params);
        recarrega_lista();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    lmovimento->setText(titulo);
    conta_lista(kRegistros);
    asFlatFrame13->hide();
    LSALDO->hide();
    if (!lista_vazia()) mostra_status(campo_atual(QStringLiteral("STATUS")).toString());
    ui::cursor_livre();
}


// ================================================================ load and states

void frmcompra::Form_Load() {
    Sessao& s = g();
    m_filtro_carregado = QStringLiteral("Nao");
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    ui::defineCorTexto(lmovimento, ui::corVb(kAzul));
    txtutilizacao->addItems({QStringLiteral("Consumo"), QStringLiteral("Revenda")});
    asFlatCommand15_Click();
    ui::defineCorFundo(Text2, ui::corVb(0x8000000F));
    Adodc->setConnection(s.conexao);
    TDBGrid1->setDataSource(Adodc);
    Adodc1->setConnection(s.conexao);
    TDBGrid2->setDataSource(Adodc1);
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    // The work table is named after the login name as stored.
    m_dono_itens = s.usuario_atual;
    try {
        m_dono_itens = usuario_tabelas();
        Adodc1->setRecordSource(consulta_itens(m_dono_itens));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    try {
        const ConsultaCompra q = compras_pendentes();
        Adodc->setRecordSource(q.sql, q.params);
        FrameGrid->show();
        FrameInclusao->setEnabled(false);
        for (const FornecedorCompra& f : fornecedores_compra(s.conexao)) {
            icmbcompanhias->addItem(f.codigo);
            fcmbcompanhias->addItem(f.codigo);
            if (!f.cnpj.isEmpty() && f.cnpj != QLatin1String("__.___.___/____-__")) cmb_cnpj_compra->addItem(f.cnpj);
        }
        const QStringList codigos = registers::codigos_produtos(s.conexao);
        icmbproduto->addItems(codigos);
        fcmbproduto->addItems(codigos);
        icmbdescricao->addItems(registers::valores_produtos(s.conexao, QStringLiteral("DESCRICAO")));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    conta_lista(kSelecionados);
    fcmbstatus->addItems({QString(), QStringLiteral("PENDENTE"), QStringLiteral("CANCELADO"), QStringLiteral("RECEBIDO")});
    fcmbstatus->setCurrentIndex(-1);
    for (ui::FlatCombo* c : {icmbcompanhias, cmb_cnpj_compra, icmbproduto, icmbdescricao, fcmbcompanhias, fcmbproduto,
                             txtutilizacao})
        c->setText(QString());
    aplica_colunas(TDBGrid1, Adodc->recordset());
    aplica_colunas(TDBGrid2, Adodc1->recordset());
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, kArquivoLayout);
    core::carrega_layout(TDBGrid2, kArquivoLayout, QStringLiteral("lconF"));
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
    ui::cursor_livre();
    carregarmenu();
}

void frmcompra::carregarmenu() {
    // Visible items by toolbar: Novo, Confirmar, Alterar, Excluir, Filtrar,
    // Imprimir, Nota Filcal, Gerar Contas, Voltar.
    QAction* itens[] = {mnnovo, mnconfirmar, mnalterar, mnexcluir, mnfiltar, mnimprimir, mnnota, mngerarcontas, mnvoltar};
    static const bool porBarra[3][9] = {{true, false, true, true, true, true, true, true, true},
                                        {true, true, false, true, false, false, false, false, true},
                                        {false, false, false, false, true, false, false, false, true}};
    int b = -1;
    if (!tlb->isHidden()) b = 0;
    else if (!Tlb2->isHidden()) b = 1;
    else if (!Tlb3->isHidden()) b = 2;
    if (b < 0) return;
    for (int i = 0; i < 9; ++i) itens[i]->setVisible(porBarra[b][i]);
}

void frmcompra::asFlatCommand15_Click() {
    FrameGrid->setFocus();
    asFlatCommand15->hide();
    asImageCommand1->show();
    FrameInclusao->hide();
    TDBGrid1->raise();
}

void frmcompra::asImageCommand1_Click() {
    FrameInclusao->show();
    FrameGrid->setFocus();
    asImageCommand1->hide();
    asFlatCommand15->show();
    ui::cursor_livre();
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    mostra_compra(campo_atual(QStringLiteral("COMPRA")).toString(), int(OrdemLinhas::Produto),
                  QStringLiteral("Pedido de compra"));
}

void frmcompra::asImageCommand5_Click() {
    asFlatFrame4->hide();
    FrameGrid->setEnabled(true);
    // The entry frame goes back to the read-only detail panel it was.
    FrameInclusao->setEnabled(false);
}

void frmcompra::asFlatCommand2_Click() {
    FrameGrid->setEnabled(true);
    for (QToolBar* t : {tlb, Tlb3, Tlb2}) t->setEnabled(true);
    asFlatFrame3->hide();
}

// ================================================================ detail panel

void frmcompra::TDBGrid1_RowColChange() {
    if (FrameInclusao->isEnabled() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    auto texto = [this](const char* c) { return campo_atual(QString::fromLatin1(c)).toString(); };
    auto numero = [this](const char* c) { return dois_decimais(campo_atual(QString::fromLatin1(c)).toDouble()); };
    Mskdata->setText(texto_data(campo_atual(QStringLiteral("DATA"))));
    itxtpedido->setText(texto("COMPRA"));
    itxttotalmovimento->setText(ui::formata(campo_atual(QStringLiteral("totalnota")).toDouble(), QStringLiteral("####0.00")));
    icmbcompanhias->setText(texto("COMPANHIA"));
    // A supplier that is not registered, like a line without a delivery
    // date, shows an empty box rather than the previous line's value.
    cmb_cnpj_compra->setText(QString());
    try {
        if (const auto doc = registers::documento_da_companhia(g().conexao, texto("COMPANHIA")))
            cmb_cnpj_compra->setText(*doc);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    icmbproduto->setText(texto("PRODUTO"));
    icmbdescricao->setText(texto("DESCRICAO"));
    itxtobservacao->setText(texto("OBSERVACAO"));
    itxtqtde->setText(numero("QTDE"));
    itxtpreco->setText(numero("PRECO"));
    itxtvalor->setText(numero("VALOR"));
    itxtipi->setText(numero("IPI"));
    itxticms->setText(numero("ICMS"));
    const QVariant nota = campo_atual(QStringLiteral("NOTA"));
    itxtnota->setText(nota.isNull() ? QStringLiteral("0") : nota.toString());
    itxtunidade->setText(texto("UNIDADE"));
    txtcondentrega->setText(texto("CONDENTREGA"));
    txtvenda->setText(texto("VENDA"));
    txtcondpagto->setText(texto("CONDPAGTO"));
    txtutilizacao->setText(texto("UTILIZACAO"));
    txtentrega->setText(texto_data(campo_atual(QStringLiteral("DATA_ENTREGA"))));
    m_peso_item = campo_atual(QStringLiteral("PESOL")).toDouble();
    mostra_status(texto("STATUS"));
    const double entregue = campo_atual(QStringLiteral("QTDE_ENTREGUE")).toDouble();
    if (entregue > 0) {
        asFlatFrame13->show();
        LSALDO->show();
        itxtsaldo->setText(dois_decimais(entregue));
    } else {
        LSALDO->setText(QStringLiteral("Saldo"));
        asFlatFrame13->hide();
        LSALDO->hide();
        itxtsaldo->setText(QStringLiteral("0,00"));
    }
}

// ================================================================ item fields

void frmcompra::calc_v(double PRECO_V, double qtde_q) { itxtvalor->setText(dois_decimais(PRECO_V * qtde_q)); }

void frmcompra::regra_valor() {
    if (ui::numeroValido(itxtpreco->text()) && ui::numeroValido(itxtqtde->text()))
        calc_v(ui::parseNumeroBr(itxtpreco->text()), ui::parseNumeroBr(itxtqtde->text()));
}

void frmcompra::limpar_item() {
    icmbproduto->setText(QString());
    icmbdescricao->setText(QString());
    for (QLineEdit* c : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms}) c->setText(QStringLiteral("0,00"));
    itxtsaldo->setText(QString());
    itxtunidade->setText(QString());
}

void frmcompra::icmbproduto_LostFocus() {
    m_peso_item = 0;
    core::campotext(icmbproduto, {}, {});
    const QString codigo = icmbproduto->text();
    if (codigo.isEmpty()) return;
    Sessao& s = g();
    try {
        std::optional<registers::Produto> p;
        if (const auto id = registers::produto_com_codigo(s.conexao, codigo)) p = registers::le_produto(s.conexao, *id);
        if (p) {
            icmbdescricao->setText(p->descricao);
            itxtsaldo->setText(dois_decimais(p->saldo));
            itxtunidade->setText(p->unidade);
            m_familia_item = p->familia;
            m_subfamilia_item = p->subfamilia;
            itxtpreco->setText(dois_decimais(p->custo));
            itxtipi->setText(dois_decimais(p->aliquotaipi));
            m_peso_item = std::round(p->peso_l * 100) / 100;
            itxtunidade->setEnabled(false);
        } else {
            itxtunidade->setEnabled(true);
            itxtunidade->setText(QString());
        }
        if (const auto id = registers::companhia_com_codigo(s.conexao, icmbcompanhias->text()))
            if (const auto cia = registers::le_companhia(s.conexao, *id)) itxticms->setText(dois_decimais(cia->icmsst));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
}

void frmcompra::icmbdescricao_LostFocus() {
    core::campotext(icmbdescricao, {}, {});
    if (icmbdescricao->text().isEmpty() || !icmbproduto->text().isEmpty()) return;
    try {
        icmbproduto->setText(registers::codigo_do_produto(g().conexao, icmbdescricao->text()));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    ui::processa_eventos();
    icmbproduto_LostFocus();
    core::campotext(icmbdescricao, {}, {});
}

void frmcompra::icmbcompanhias_LostFocus() {
    core::campotext(icmbcompanhias, {}, {});
    if (icmbcompanhias->text().isEmpty()) return;
    Sessao& s = g();
    ui::cursor_ocupado();
    try {
        if (const auto id = registers::companhia_com_codigo(s.conexao, icmbcompanhias->text())) {
            if (const auto doc = registers::documento_da_companhia(s.conexao, icmbcompanhias->text()))
                cmb_cnpj_compra->setText(*doc);
            if (const auto cia = registers::le_companhia(s.conexao, *id)) itxticms->setText(dois_decimais(cia->icmsst));
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    ui::cursor_livre();
}

void frmcompra::cmb_cnpj_compra_LostFocus() {
    core::campotext(cmb_cnpj_compra, {}, {});
    if (cmb_cnpj_compra->text().isEmpty()) return;
    try {
        if (const auto codigo = registers::codigo_por_cnpj(g().conexao_aux, cmb_cnpj_compra->text()))
            icmbcompanhias->setText(*codigo);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    ui::processa_eventos();
}

void frmcompra::itxtnota_LostFocus() {
    if (!valor_nota(itxtnota->text()).isValid()) {
        ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        itxtnota->setText(QStringLiteral("0"));
        return;
    }
    core::campotext(itxtnota, {}, {});
}

void frmcompra::itxtpedido_LostFocus() {
    core::campotext(itxtpedido, {}, {});
    if (!itxtpedido->isVisible() || !itxtpedido->isEnabled()) return;
    if (valor_nota(itxtpedido->text()).isValid()) return;
    ui::MsgBox(QStringLiteral("O pedido deve ser numérico."), ui::vbOKOnly | ui::vbExclamation,
               QStringLiteral("Orvaltado"));
    itxtpedido->selectAll();
    itxtpedido->setFocus();
    ui::cursor_livre();
}

void frmcompra::Command1_Click() {
    ui::cursor_ocupado();
    auto& p = registers::pedido_produto();
    p.origem_produto = QStringLiteral("COMPRAS");
    p.produto_escolhido.reset();
    ui::Forms::show(QStringLiteral("P_Produtos"), true);
    if (p.produto_escolhido) icmbproduto->setText(*p.produto_escolhido);
    ui::processa_eventos();
    icmbproduto_LostFocus();
    ui::cursor_livre();
}

void frmcompra::Command2_Click() {
    auto& p = registers::pedido_companhia();
    p.cia_escolhida.clear();
    p.cia_entrada.clear();
    if (!icmbcompanhias->text().trimmed().isEmpty()) {
        ui::cursor_ocupado();
        std::optional<qint64> id;
        try {
            id = registers::companhia_com_codigo(g().conexao, icmbcompanhias->text());
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kNomeCompra);
            return;
        }
        ui::cursor_livre();
        if (!id) return;
        // The picker opens on this company and shows its data itself.
        p.cia_entrada = icmbcompanhias->text();
    }
    ui::Forms::show(QStringLiteral("frmorc2"), true);
    if (p.cia_escolhida.isEmpty()) return;
    icmbcompanhias->setText(p.cia_escolhida);
    icmbcompanhias_LostFocus();
    ui::cursor_livre();
}

// ================================================================ main toolbar

void frmcompra::tlb_ButtonClick(int posicao) {
    Sessao& s = g();
    switch (posicao) {
    case BtIncluir: {
        asImageCommand1_Click();
        ui::cursor_ocupado();
        try {
            // The list is emptied first, so a second "Incluir" does not repeat it.
            lista_combo(txtvenda, vendas_pendentes(s.conexao));
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kNomeCompra);
            return;
        }
        for (QWidget* b : std::initializer_list<QWidget*>{asImageCommand2, asImageCommand3, cmdretornar}) b->show();
        txtentrega->setText(QString());
        for (ui::FlatTextBox* t : {txtcondentrega, txtcondpagto, itxtpedido}) t->setText(QString());
        for (ui::FlatCombo* c : {txtvenda, txtutilizacao, icmbcompanhias, cmb_cnpj_compra}) c->setText(QString());
        itxttotalmovimento->setText(QString());
        limpar_item();
        incluir_pedido();
        itxtnota->setText(QStringLiteral("0"));
        lmovimento->setText(QStringLiteral("Pedido de Compra"));
        ui::defineCorTexto(lmovimento, ui::corVb(kAzul));
        asImageCommand7->show();
        // The total box shows an empty text, not "0,00", until a line is added.
        for (ui::FlatTextBox* t : {txtcondentrega, txtcondpagto}) t->setText(QString());
        for (ui::FlatCombo* c : {txtutilizacao, icmbcompanhias, cmb_cnpj_compra}) c->setText(QString());
        itxttotalmovimento->setText(QString());
        ui::cursor_livre();
        break;
    }
    case BtCancelar:
        if (!core::tem_permissao(QStringLiteral("CANCELARCOMPRA"))) return;
        asFlatFrame4->show();
        asFlatFrame4->setFocus();
        FrameGrid->setEnabled(false);
        FrameInclusao->setEnabled(false);
        break;
    case BtFiltro: {
        ui::cursor_ocupado();
        try {
            lista_combo(cmbvenda, compras_com_pendencia(s.conexao));
            if (m_filtro_carregado != QLatin1String("Sim")) {
                lista_combo(FCmbOrigem, registers::codigos_companhias(s.conexao, registers::PapelCompanhia::Origem));
                lista_combo(cmbpedidovenda, QStringList{QString()} + vendas_das_compras(s.conexao));
                m_filtro_carregado = QStringLiteral("Sim");
            }
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kNomeCompra);
            return;
        }
        ui::cursor_livre();
        core::abre_filtro(paineis(), MskVenci1, true);
        break;
    }
    case BtImprimir: imprime(); return;
    case BtReceber:
        asFlatFrame3->show();
        asFlatFrame3->setFocus();
        if (Option1->isVisible() && Option1->isEnabled()) Option1->setFocus();
        FrameGrid->setEnabled(false);
        asImageCommand1_Click();
        break;
    case BtContas: gera_contas(); return;
    case BtSalvarLayout: core::botao_layout(core::BotaoLayout::Salvar, m_grade, TDBGrid2, kArquivoLayout); break;
    case BtCarregarLayout: core::botao_layout(core::BotaoLayout::Carregar, m_grade, TDBGrid2, kArquivoLayout); break;
    case BtLayoutPadrao: core::botao_layout(core::BotaoLayout::Padrao, m_grade, TDBGrid2, kArquivoLayout); break;
    case BtSelecionar: mostra_compra(itxtpedido->text(), int(OrdemLinhas::Produto), QStringLiteral("Pedido de compra")); break;
    case BtFaturar: fatura(); return;
    case BtSair:
        if (FrameInclusao->isEnabled()) {
            ui::processa_eventos();
            core::mostra_lista(paineis());
            asImageCommand7->hide();
            break;
        }
        Unload();
        return;
    default: break;
    }
    carregarmenu();
}

void frmcompra::tlb_ButtonDropDown() { m_menu_alterar = QStringLiteral("2"); }

// ================================================================ new purchase

void frmcompra::incluir_pedido() {
    Sessao& s = g();
    m_modo_pedido = QStringLiteral("I");
    asFlatFrame13->show();
    LSALDO->show();
    Mskdata->setText(QString());
    for (ui::FlatCombo* c : {icmbcompanhias, icmbproduto, icmbdescricao}) c->setText(QString());
    itxtobservacao->setText(QString());
    for (QLineEdit* c : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms}) c->setText(QStringLiteral("0,00"));
    itxtpedido->setText(QStringLiteral("0"));
    ui::processa_eventos();
    try {
        esvazia_itens(s.conexao_aux, m_dono_itens);
        ui::processa_eventos();
        Adodc1->setRecordSource(consulta_itens(m_dono_itens));
        recarrega_itens();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    itxttotalmovimento->setText(QStringLiteral("0,00"));
    tlb->hide();
    Tlb2->show();
    FrameInclusao->show();
    FrameInclusao->setEnabled(true);
    Frame4->show();
    FrameGrid->hide();
    limpar_item();
    botao(Tlb2, BtProximo)->setVisible(true);
    Mskdata->setFocus();
    Mskdata->setText(ui::formata_data(s.data_hoje));
    try {
        itxtpedido->setText(QString::number(settings::reserva_numero(s.conexao, settings::Contador::Compra)));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
}

// The checks of "Adicionar" and "Próximo", in their order; false after the
// first refusal (its message shown).
bool frmcompra::valida_item() {
    const QString titulo = g().titulo_sistema;
    auto recusa = [&titulo](const char* texto, QWidget* foco) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbExclamation, titulo);
        if (foco) foco->setFocus();
        return false;
    };
    if (Mskdata->vazio()) return recusa("A data do Pedido  deve ser informada!", Mskdata);
    if (!ui::le_data(Mskdata->text()).isValid()) return recusa("A data do Pedido deve ser informada!", Mskdata);
    if (icmbcompanhias->text().isEmpty()) return recusa("A companhia deve ser informada!", icmbcompanhias);
    if (icmbproduto->text().isEmpty()) return recusa("O produto deve ser informado!", nullptr);
    if (numero_campo(itxtqtde->text()) == 0) return recusa("A quantidade deve ser informada!", itxtqtde);
    if (numero_campo(itxtpreco->text()) == 0 &&
        ui::MsgBox(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbYesNo | ui::vbInformation,
                   titulo) == ui::vbNo) {
        itxtpreco->setFocus();
        return false;
    }
    try {
        const FamiliaItem f = familia_do_item(g().conexao, icmbproduto->text());
        m_familia_item = f.familia;
        m_subfamilia_item = f.subfamilia;
        if (!registers::companhia_com_codigo(g().conexao, icmbcompanhias->text()))
            return recusa("Companhia não cadastrada!", icmbcompanhias);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return false;
    }
    return true;
}

bool frmcompra::le_item(ItemCompra& i) {
    i.compra = itxtpedido->text();
    i.data = ui::le_data(Mskdata->text());
    i.data_entrega = data_da_caixa(txtentrega);
    i.companhia = icmbcompanhias->text();
    i.familia = m_familia_item;
    i.subfamilia = m_subfamilia_item;
    i.produto = icmbproduto->text();
    i.descricao = icmbdescricao->text();
    i.observacao = itxtobservacao->text();
    i.qtde = numero_campo(itxtqtde->text());
    i.preco = numero_campo(itxtpreco->text());
    i.valor = numero_campo(itxtvalor->text());
    i.pesol = m_peso_item;
    i.unidade = itxtunidade->text();
    i.condentrega = txtcondentrega->text();
    i.venda = txtvenda->text();
    i.condpagto = txtcondpagto->text();
    i.utilizacao = txtutilizacao->text();
    i.ipi = numero_campo(itxtipi->text());
    i.icms = numero_campo(itxticms->text());
    return true;
}

void frmcompra::adiciona_item() {
    Sessao& s = g();
    if (!valida_item()) return;
    if (m_modo_pedido != QLatin1String("I")) {
        core::reporta_erro(std::runtime_error("Nenhum pedido foi iniciado."), kNomeCompra);
        carregarmenu();
        return;
    }
    ItemCompra item;
    le_item(item);
    if (!valor_nota(itxtnota->text()).isValid()) itxtnota->setText(QStringLiteral("0"));
    try {
        inclui_item(s.conexao, m_dono_itens, item, {s.usuario_atual, s.data_hoje, QTime::currentTime()});
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        carregarmenu();
        return;
    }
    m_peso_item = 0;
    limpar_item();
    if (Mskdata->isEnabled()) Mskdata->setFocus();
    try {
        recarrega_itens();
        mostra_total_itens();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    if (icmbproduto->isEnabled() && icmbproduto->isVisible()) icmbproduto->setFocus();
    carregarmenu();
}

void frmcompra::asImageCommand7_Click() { adiciona_item(); }

// ================================================================ entry toolbar

void frmcompra::Tlb2_ButtonClick(int posicao) {
    if (itxtpedido->isVisible() && itxtpedido->isEnabled()) itxtpedido->setFocus();
    switch (posicao) {
    case BtProximo: adiciona_item(); return;
    case BtConfirmar: confirma(); return;
    case BtExcluirItem: exclui_item(); return;
    case BtVoltar: volta(); return;
    default: return;
    }
}

void frmcompra::exclui_item() {
    Sessao& s = g();
    db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) return;
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   s.titulo_sistema) != ui::vbYes) {
        carregarmenu();
        return;
    }
    const int linha = TDBGrid2->currentIndex().isValid() ? TDBGrid2->currentIndex().row() + 1 : 1;
    rs.setAbsolutePosition(linha);
    try {
        purchases::exclui_item(s.conexao, m_dono_itens, rs.integer(QStringLiteral("ID_COMPRA")));
        recarrega_itens();
        mostra_total_itens();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
}

void frmcompra::volta_para_lista() {
    lmovimento->setText(QStringLiteral("Pedido de Compra"));
    core::mostra_lista(paineis());
    asFlatFrame13->hide();
    LSALDO->hide();
    for (QWidget* b : std::initializer_list<QWidget*>{asImageCommand2, cmdretornar, asImageCommand3, asImageCommand7})
        b->hide();
}

void frmcompra::volta() {
    Sessao& s = g();
    const db::Recordset& rs = Adodc1->recordset();
    if (rs.isOpen() && rs.RecordCount() > 0 &&
        ui::MsgBox(QStringLiteral("Pedido não concluido.\nDeseja cancelar esse Pedido?"),
                   ui::vbYesNo | ui::vbInformation, s.titulo_sistema) != ui::vbYes)
        return;
    bool ok = false;
    const qint64 numero = itxtpedido->text().trimmed().toLongLong(&ok);
    try {
        if (ok) settings::devolve_numero(s.conexao, settings::Contador::Compra, numero);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
    volta_para_lista();
    try {
        recarrega_lista();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    conta_lista(kRegistros);
    asImageCommand1_Click();
    carregarmenu();
}

void frmcompra::confirma() {
    Sessao& s = g();
    const db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há pedido à ser confirmado."), ui::vbOKOnly | ui::vbInformation, s.titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar esse Pedido ?"), ui::vbYesNo | ui::vbInformation, s.titulo_sistema) !=
        ui::vbYes)
        return;
    ui::cursor_ocupado();
    CabecalhoCompra cab;
    cab.compra = itxtpedido->text();
    cab.companhia = icmbcompanhias->text();
    cab.nota = itxtnota->text();
    cab.observacao = itxtobservacao->text();
    cab.data = data_da_caixa(Mskdata);
    cab.data_entrega = data_da_caixa(txtentrega);
    ConfirmacaoCompra r;
    try {
        r = confirma_compra(s.conexao, m_dono_itens, cab, {s.usuario_atual, s.data_hoje, QTime::currentTime()});
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    if (r.linhas == 0) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Não há pedido à ser confirmado."), ui::vbOKOnly | ui::vbInformation, s.titulo_sistema);
        return;
    }
    ui::processa_eventos();
    volta_para_lista();
    const QString numero = itxtpedido->text();
    mostra_compra(numero, int(OrdemLinhas::NumeroProduto), QStringLiteral("Pedido de Compra"));
    asImageCommand1_Click();
    itxtpedido->setEnabled(true);
    txtentrega->setText(QString());
    ui::cursor_livre();
    for (ui::FlatTextBox* t : {txtcondentrega, txtcondpagto}) t->setText(QString());
    for (ui::FlatCombo* c : {txtvenda, txtutilizacao}) c->setText(QString());
    carregarmenu();
}

// ================================================================ pending lines

void frmcompra::menu_alterar_Click(int entrada) {
    Sessao& s = g();
    if (m_menu_alterar != QLatin1String("2")) return;
    if (entrada == 2) asImageCommand1_Click();
    if (lista_vazia()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    const QString status = campo_atual(QStringLiteral("STATUS")).toString().toUpper();
    if (status == QLatin1String("RECEBIDO")) {
        ui::MsgBox(QStringLiteral("O pedido já foi entregue não pode ser alterado."), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return;
    }
    if (status == QLatin1String("CANCELADO")) {
        ui::MsgBox(QStringLiteral("O pedido está cancelado."), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        return;
    }
    ui::cursor_ocupado();
    tlb->setEnabled(false);
    m_id_alterado = campo_atual(QStringLiteral("ID_COMPRA")).toLongLong();
    try {
        lista_combo(txtvenda, vendas_pendentes(s.conexao));
        if (const auto id = registers::produto_com_codigo(s.conexao, icmbproduto->text())) {
            if (const auto p = registers::le_produto(s.conexao, *id)) {
                m_peso_item = std::round(p->peso_l * 100) / 100;
                m_familia_item = p->familia;
                m_subfamilia_item = p->subfamilia;
            }
        }
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    ui::defineCorTexto(lmovimento, ui::corVb(kAzul));
    FrameGrid->setEnabled(false);
    FrameInclusao->show();
    FrameInclusao->setEnabled(true);
    (entrada == 1 ? cmdalterar : asFlatCommand9)->show();
    cmdretornar->show();
    if (entrada == 2) limpar_item();
    ui::cursor_livre();
    asImageCommand1->hide();
    asFlatCommand15->show();
}

void frmcompra::cmdalterar_Click() {
    m_alterar_item = QStringLiteral("Sim");
    salva_linha();
    m_alterar_item = QStringLiteral("Não");
}

void frmcompra::asFlatCommand9_Click() { salva_linha(); }

void frmcompra::salva_linha() {
    Sessao& s = g();
    const bool alterando = m_alterar_item == QLatin1String("Sim");
    if (ui::MsgBox(alterando ? QStringLiteral("Deseja Alterar esse Item?") : QStringLiteral("Deseja Incluir o Item?"),
                   ui::vbYesNo | ui::vbInformation, QStringLiteral("Orvaltado")) != ui::vbYes) {
        ui::cursor_livre();
        return;
    }
    ItemCompra item;
    le_item(item);
    GravacaoLinha r;
    try {
        r = grava_linha(s.conexao, item, itxtnota->text(),
                        alterando ? std::optional<qint64>(m_id_alterado) : std::nullopt,
                        {s.usuario_atual, s.data_hoje, QTime::currentTime()});
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    m_peso_item = 0;
    if (r.situacao != SituacaoLinha::Gravada) {
        // Received, cancelled or deleted on another workstation meanwhile.
        ui::MsgBox(r.situacao == SituacaoLinha::NaoPendente ? QStringLiteral("O pedido deve estar Pendente!")
                                                            : QStringLiteral("Deve existir pelo menos um registro selecionado!"),
                   ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
    } else {
        itxttotalmovimento->setText(dois_decimais(r.totalnota));
    }
    FrameGrid->setEnabled(true);
    for (QToolBar* t : {tlb, Tlb3, Tlb2}) t->setEnabled(true);
    FrameInclusao->setEnabled(false);
    for (QWidget* b : std::initializer_list<QWidget*>{cmdalterar, cmdretornar, asFlatCommand9}) b->hide();
    if (r.situacao == SituacaoLinha::Gravada)
        ui::MsgBox(alterando ? QStringLiteral("Registro Alterado.") : QStringLiteral("Registro Incluido."),
                   ui::vbOKOnly | ui::vbInformation, s.titulo_sistema);
    m_alterar_item = QStringLiteral("nao");
    try {
        recarrega_lista();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
}

void frmcompra::cmdretornar_Click() {
    if (!asImageCommand2->isHidden()) {
        Tlb2_ButtonClick(BtVoltar);
        return;
    }
    core::libera_paineis(paineis());
    for (QWidget* b : std::initializer_list<QWidget*>{cmdalterar, cmdretornar, asFlatCommand9, asImageCommand2,
                                                      asFlatFrame13, LSALDO, asFlatCommand8})
        b->hide();
    LSALDO->setText(QStringLiteral("Saldo"));
    LTOT->setText(QStringLiteral("Total"));
    for (QWidget* w : std::initializer_list<QWidget*>{icmbcompanhias, icmbproduto, icmbdescricao, itxtobservacao,
                                                      itxtpreco, itxtvalor, itxtipi, itxticms, itxtnota, itxtpedido})
        w->setEnabled(true);
}

// ================================================================ filter

void frmcompra::limpar_filtro() {
    for (ui::MaskEdBox* m : {MskVenci1, MskVenci2}) m->setText(QString());
    for (ui::FlatTextBox* t : {txtnota1, txtnota2, txtmovimento1, txtmovimento2}) t->setText(QString());
    for (ui::FlatCombo* c : {cmbpedidovenda, cmbvenda, fcmbcompanhias, FCmbOrigem, fcmbproduto}) c->setText(QString());
    fcmbstatus->setCurrentIndex(-1);
    fcmbstatus->setText(QString());
    // The delivery range is emptied with the rest of the panel.
    for (ui::MaskEdBox* m : {maskentrega1, maskentrega2}) m->setText(QString());
}

void frmcompra::confirma_filtro() {
    const QString titulo = g().titulo_sistema;
    FiltroCompra f;
    const std::pair<ui::MaskEdBox*, QDate*> datas[] = {{MskVenci1, &f.data_de},
                                                       {MskVenci2, &f.data_ate},
                                                       {maskentrega1, &f.entrega_de},
                                                       {maskentrega2, &f.entrega_ate}};
    for (const auto& [caixa, data] : datas) {
        if (caixa->vazio()) continue;
        *data = ui::le_data(caixa->text());
        if (!data->isValid()) {
            ui::MsgBox(QStringLiteral("Verifique se alguma data não é válida!"), ui::vbOKOnly | ui::vbExclamation, titulo);
            return;
        }
    }
    f.nota_de = txtnota1->text();
    f.nota_ate = txtnota2->text();
    f.id_de = txtmovimento1->text();
    f.id_ate = txtmovimento2->text();
    f.venda = cmbpedidovenda->text();
    f.compra = cmbvenda->text();
    f.companhia = fcmbcompanhias->text();
    f.origem = FCmbOrigem->text();
    f.produto = fcmbproduto->text();
    f.status = fcmbstatus->text();
    try {
        const ConsultaCompra q = filtra_compras(f);
        Adodc->setRecordSource(q.sql, q.params);
        recarrega_lista();
        Lfiltro->setText(core::texto_registros(Adodc->recordset(), q.ativo));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    core::fecha_filtro(paineis());
}

void frmcompra::Tlb3_ButtonClick(int posicao) {
    switch (posicao) {
    case 1: confirma_filtro(); break;
    case 2:
        limpar_filtro();
        MskVenci1->setFocus();
        break;
    case 3: core::fecha_filtro(paineis()); break;
    default: break;
    }
    carregarmenu();
}

// ================================================================ search and browsing

void frmcompra::Text2_Enter() {
    Text2->setText(Text2->text().trimmed());
    QString texto = Text2->text();
    if (texto.startsWith(QLatin1Char('*'))) {
        texto = texto.remove(QLatin1Char('*')).trimmed();
        Text2->setText(texto);
        const ConsultaCompra q = linhas_da_compra(texto, OrdemLinhas::Descricao);
        try {
            Adodc->setRecordSource(q.sql, q.params);
            recarrega_lista();
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeCompra);
        }
        Text2->setText(QString());
        return;
    }
    if (texto.isEmpty()) return;
    const ConsultaCompra q = busca_compras(termos_pesquisa(texto));
    try {
        Adodc->setRecordSource(q.sql, q.params);
        recarrega_lista();
        conta_lista(kSelecionados);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    Text2->setText(QString());
}

void frmcompra::asFlatCommand13_Click() {
    if (Text2->text().trimmed().isEmpty()) return;
    mostra_compra(Text2->text(), int(OrdemLinhas::Produto), QStringLiteral("Pedido de compra"));
}

// First, last, previous and next: the purchase `busca` finds, if any.
void frmcompra::navega(const std::function<std::optional<QString>(const db::Connection&)>& busca) {
    std::optional<QString> n;
    ui::cursor_ocupado();
    try {
        n = busca(g().conexao);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    ui::cursor_livre();
    if (n) mostra_compra(*n, int(OrdemLinhas::IdProduto), QStringLiteral("Pedido de Compra"));
}

void frmcompra::asFlatCommand3_Click() {
    navega([](const db::Connection& c) { return compra_extrema(c, false); });
}

void frmcompra::asFlatCommand10_Click() {
    navega([](const db::Connection& c) { return compra_extrema(c, true); });
}

void frmcompra::vizinha(int passo) {
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    const QString atual = campo_atual(QStringLiteral("COMPRA")).toString();
    navega([&atual, passo](const db::Connection& c) { return compra_vizinha(c, atual, passo); });
}

void frmcompra::asFlatCommand4_Click() { vizinha(-1); }

void frmcompra::asFlatCommand5_Click() { vizinha(1); }

// ================================================================ hand-overs

void frmcompra::imprime() {
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    auto& p = reports::pedido_relatorio();
    p.cliente_email = campo_atual(QStringLiteral("COMPANHIA")).toString();
    QList<qint64> ids;
    try {
        recarrega_lista();
        db::Recordset& rs = Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ids << rs.integer(QStringLiteral("ID_COMPRA"));
        rs.MoveFirst();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    const ConsultaCompra q = consulta_impressao(ids);
    ui::processa_eventos();
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = kNomeCompra;
    p.sql = q.sql;
    p.parametros = q.params;
    ui::Forms::show(QStringLiteral("Imprimir"), true);
    ui::cursor_ocupado();
    try {
        recarrega_lista();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    ui::cursor_livre();
    carregarmenu();
}

void frmcompra::gera_contas() {
    Sessao& s = g();
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) {
        ui::cursor_livre();
        return;
    }
    const QString hoje = ui::formata_data(s.data_hoje);
    finance::CamposPrestacao c;
    c.pedido = campo_atual(QStringLiteral("COMPRA")).toString().trimmed();
    c.companhia = campo_atual(QStringLiteral("COMPANHIA")).toString().trimmed();
    c.documento_da_companhia = true;
    c.origem = campo_atual(QStringLiteral("ORIGEM_compra")).toString().trimmed();
    c.valor = ui::formata(campo_atual(QStringLiteral("totalnota")).toDouble(), QStringLiteral("#####0.00"));
    const QVariant nota = campo_atual(QStringLiteral("NOTA"));
    if (!nota.isNull() && nota.toDouble() != 0) c.numero_documento = nota.toString().trimmed();
    c.emissao = hoje;
    c.vendedor = QString();
    c.comissao = QStringLiteral("0,00");
    c.vencimento = hoje;
    finance::mostra_prestacao(QStringLiteral("PAGAR"), c, true);
    carregarmenu();
}

void frmcompra::fatura() {
    Sessao& s = g();
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) {
        ui::cursor_livre();
        return;
    }
    std::optional<qint64> cia;
    try {
        cia = registers::companhia_com_codigo(s.conexao, campo_atual(QStringLiteral("COMPANHIA")).toString());
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    if (!cia) {
        ui::MsgBox(QStringLiteral("Cliente não cadastrado!"), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        return;
    }
    auto& p = pedido_nota_compra();
    p.pedido_nf = p.pedido_nf2 = campo_atual(QStringLiteral("COMPRA")).toString();
    ui::Forms::show(QStringLiteral("f_nota_compra"), true);
    ui::cursor_livre();
    try {
        recarrega_lista();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeCompra);
    }
    carregarmenu();
}

} // namespace orv::purchases
