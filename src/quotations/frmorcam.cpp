#include "quotations/frmorcam.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/frmcalenderdata.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/paineis_lista.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "quotations/campos_orcamento.h"
#include "quotations/pedido_orcamento.h"
#include "quotations/regras/conversao_pedido.h"
#include "quotations/regras/orcamento.h"
#include "registers/campos_janela.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "reports/pedido_relatorio.h"
#include "settings/regras/preferencias.h"
#include "core/avisos.h"

namespace orv::quotations {

namespace orcam_janela {

const QString kNomeOrcam = QStringLiteral("frmORCAM");
const QString kArquivoLayoutOrcam = QStringLiteral("PORCAMENTO.grx");
// 15360 x 11520 twips, at 15 twips a pixel.
constexpr int kLarguraOrcam = 15360 / 15;
constexpr int kAlturaOrcam = 11520 / 15;

QString contagem(int n, const char* resto) { return QString::number(n) + QString::fromUtf8(resto); }

void enche_combo(ui::FlatCombo* c, const QStringList& itens) {
    const QString t = c->text();
    c->clear();
    c->addItems(itens);
    c->setText(t);
}

} // namespace orcam_janela

namespace oj = orcam_janela;
using campos::Entrada;
using campos::Saida;

frmORCAM::frmORCAM() : ui::Form(oj::kNomeOrcam) {
    // The quotation editor tells of a confirmed quotation (its number) or a
    // change left unconfirmed (no number).
    core::ao_aviso(this, core::Assunto::Orcamentos, [this](const QString& numero) {
        if (numero.isEmpty()) atualiza_lista();
        else mostra_confirmado(numero);
    });
    setMdiChild(true);
    setCaption(QStringLiteral("Orçamento"));
    resize(oj::kLarguraOrcam, oj::kAlturaOrcam);
    auto* raiz = new QVBoxLayout(this);

    // ------------------------------------------------------------ menu bar
    barra_menu = new QMenuBar(this);
    barra_menu->setObjectName(QStringLiteral("barra_menu"));
    raiz->setMenuBar(barra_menu);
    mnmenu = barra_menu->addMenu(QStringLiteral("Menu"));
    mnmenu->setObjectName(QStringLiteral("mnmenu"));
    layout = barra_menu->addMenu(QStringLiteral("Layout"));
    layout->setObjectName(QStringLiteral("layout"));
    auto item = [](QMenu* m, const char* nome, const QString& texto, const QKeySequence& atalho = {}) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        return a;
    };
    mnnovo = item(mnmenu, "mnnovo", QStringLiteral("Novo"), QKeySequence(QStringLiteral("Ctrl+N")));
    mnconfirmar = item(mnmenu, "mnconfirmar", QStringLiteral("Confirmar"), QKeySequence(QStringLiteral("Ctrl+O")));
    mnalterar = item(mnmenu, "mnalterar", QStringLiteral("Alterar"), QKeySequence(QStringLiteral("Ctrl+A")));
    mnexcluir = item(mnmenu, "mnexcluir", QStringLiteral("Excluir"));
    mnfiltar = item(mnmenu, "mnfiltar", QStringLiteral("Filtrar"), QKeySequence(QStringLiteral("Ctrl+F")));
    mnimprimir = item(mnmenu, "mnimprimir", QStringLiteral("Imprimir"), QKeySequence(QStringLiteral("Ctrl+P")));
    mnnota = item(mnmenu, "mnnota", QStringLiteral("Nota Filcal"), QKeySequence(QStringLiteral("Ctrl+T")));
    mngerarcontas = item(mnmenu, "mngerarcontas", QStringLiteral("Gerar Contas"), QKeySequence(QStringLiteral("Ctrl+G")));
    mnmenu->addSeparator()->setObjectName(QStringLiteral("mnser"));
    mnvoltar = item(mnmenu, "mnvoltar", QStringLiteral("Voltar"), QKeySequence(QStringLiteral("Ctrl+V")));
    mnpadrao = item(layout, "mnpadrao", QStringLiteral("Padrão"));
    mnsalvar = item(layout, "mnsalvar", QStringLiteral("Salvar"), QKeySequence(QStringLiteral("Ctrl+S")));
    mncarregar = item(layout, "mncarregar", QStringLiteral("Carregar"), QKeySequence(QStringLiteral("Ctrl+L")));
    mnconfirmar->setVisible(false);
    // This window has no invoice or account action of its own.
    mnnota->setEnabled(false);
    mngerarcontas->setEnabled(false);
    // Each item runs the action its caption names: the list toolbar's in
    // list mode, the filter toolbar's "Confirmar"/"Cancelar" in filter mode.
    auto na_lista = [this](QAction* a, int indice) {
        connect(a, &QAction::triggered, this, [this, indice] {
            if (!tlb->isHidden()) tlb_ButtonClick(indice);
        });
    };
    na_lista(mnnovo, BtIncluir);
    na_lista(mnalterar, BtAlterar);
    na_lista(mnexcluir, BtCancelar);
    na_lista(mnimprimir, BtImprimir);
    connect(mnfiltar, &QAction::triggered, this, [this] {
        if (!Tlb3->isHidden()) Tlb3_ButtonClick(1);
        else if (!tlb->isHidden()) tlb_ButtonClick(BtFiltro);
    });
    connect(mnvoltar, &QAction::triggered, this, [this] {
        if (!Tlb3->isHidden()) Tlb3_ButtonClick(3);
        else if (!tlb->isHidden()) tlb_ButtonClick(BtSair);
    });
    connect(mnpadrao, &QAction::triggered, this, [this] { tlb_ButtonClick(BtLayoutPadrao); });
    connect(mnsalvar, &QAction::triggered, this, [this] { tlb_ButtonClick(BtSalvarLayout); });
    connect(mncarregar, &QAction::triggered, this, [this] { tlb_ButtonClick(BtCarregarLayout); });

    // ------------------------------------------------------------ toolbars
    auto barra = [this, raiz](const char* nome, const QStringList& legendas, void (frmORCAM::*clique)(int)) {
        auto* t = ui::cria<QToolBar>(this, nome);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        registers::poe_botoes(t, legendas, [this, clique](int indice) { (this->*clique)(indice); });
        raiz->addWidget(t);
        return t;
    };
    tlb = barra("tlb",
                {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Cópia"),
                 QStringLiteral("Cancelar"), QStringLiteral("Filtro"), QStringLiteral("Imprimir"),
                 QStringLiteral("Detalhe"), QStringLiteral("Não Aprovar"), QString(), QStringLiteral("Confirmar"),
                 QString(), QString(), QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
                 QStringLiteral("Layout Padrão"), QString(), QStringLiteral("Sair")},
                &frmORCAM::tlb_ButtonClick);
    botao(tlb, BtDetalhe)->setVisible(false);
    botao(tlb, 12)->setVisible(false);
    Tlb3 = barra("Tlb3", {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                 &frmORCAM::Tlb3_ButtonClick);

    // ------------------------------------------------------------ search strip
    asFlatFrame1 = ui::cria<QFrame>(this, "asFlatFrame1");
    auto* lb = new QHBoxLayout(asFlatFrame1);
    lb->setContentsMargins(0, 0, 0, 0);
    txtpesquisa = ui::cria<ui::FlatTextBox>(asFlatFrame1, "txtpesquisa");
    asFlatCommand13 = ui::cria_botao(asFlatFrame1, "asFlatCommand13", QStringLiteral(" "));
    Lfiltro = ui::cria_rotulo(asFlatFrame1, "Lfiltro", QString());
    lb->addWidget(new QLabel(QStringLiteral("Orçamento:"), asFlatFrame1));
    lb->addWidget(txtpesquisa);
    lb->addWidget(asFlatCommand13);
    lb->addStretch(1);
    lb->addWidget(Lfiltro);
    raiz->addWidget(asFlatFrame1);
    connect(asFlatCommand13, &QPushButton::clicked, this, [this] { asFlatCommand13_Click(); });

    // ------------------------------------------------------------ list
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    lg->addWidget(TDBGrid1);
    raiz->addWidget(FrameGrid, 1);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));

    // ------------------------------------------------------------ filter panel
    FrmFiltro = ui::cria<QFrame>(this, "FrmFiltro");
    FrmFiltro->setFrameShape(QFrame::StyledPanel);
    auto* gf = new QGridLayout(FrmFiltro);
    auto fdata = [this](const char* nome) { return ui::cria<ui::MaskEdBox>(FrmFiltro, nome, QStringLiteral("##/##/####")); };
    auto ftexto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(FrmFiltro, nome); };
    auto fcombo = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrmFiltro, nome); };
    MskVenci1 = fdata("MskVenci1");
    MskVenci2 = fdata("MskVenci2");
    Label26 = ui::cria_rotulo(FrmFiltro, "Label26", QStringLiteral("Data"));
    Label1 = ui::cria_rotulo(FrmFiltro, "Label1", QStringLiteral("Até"));
    txtnota1 = ftexto("txtnota1");
    txtnota2 = ftexto("txtnota2");
    txtmovimento1 = ftexto("txtmovimento1");
    txtmovimento2 = ftexto("txtmovimento2");
    cmbvenda = fcombo("cmbvenda");
    fcmbcompanhias = fcombo("fcmbcompanhias");
    FCmbOrigem = fcombo("FCmbOrigem");
    fcmbproduto = fcombo("fcmbproduto");
    fcmbdescricao = fcombo("fcmbdescricao");
    fcmbstatus = fcombo("fcmbstatus");
    asImageCommand9 = ui::cria_botao(FrmFiltro, "asImageCommand9", QStringLiteral("Filtrar"));
    asImageCommand8 = ui::cria_botao(FrmFiltro, "asImageCommand8", QStringLiteral("Voltar"));
    const std::pair<QWidget*, QWidget*> pares[] = {
        {Label26, MskVenci1},
        {Label1, MskVenci2},
        {new QLabel(QStringLiteral("NF"), FrmFiltro), txtnota1},
        {new QLabel(QStringLiteral("Até"), FrmFiltro), txtnota2},
        {new QLabel(QStringLiteral("ID"), FrmFiltro), txtmovimento1},
        {new QLabel(QStringLiteral("Até"), FrmFiltro), txtmovimento2},
        {new QLabel(QStringLiteral("Orçamento"), FrmFiltro), cmbvenda},
        {new QLabel(QStringLiteral("Companhia"), FrmFiltro), fcmbcompanhias},
        {new QLabel(QStringLiteral("Origem"), FrmFiltro), FCmbOrigem},
        {new QLabel(QStringLiteral("Produto"), FrmFiltro), fcmbproduto},
        {new QLabel(QStringLiteral("Descrição"), FrmFiltro), fcmbdescricao},
        {new QLabel(QStringLiteral("Status"), FrmFiltro), fcmbstatus},
    };
    int n = 0;
    for (const auto& [rotulo, campo] : pares) {
        gf->addWidget(rotulo, n / 2, (n % 2) * 2);
        gf->addWidget(campo, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    gf->addWidget(asImageCommand9, n / 2, 1);
    gf->addWidget(asImageCommand8, n / 2, 3);
    raiz->addWidget(FrmFiltro);
    for (ui::MaskEdBox* d : {MskVenci1, MskVenci2}) campos::liga(this, d, Entrada::Foco, Saida::DataFiltro);
    for (QWidget* t : {static_cast<QWidget*>(txtnota1), static_cast<QWidget*>(txtnota2)})
        campos::liga(this, t, Entrada::Foco, Saida::FaixaNumerica);
    for (QWidget* c : std::initializer_list<QWidget*>{txtmovimento1, txtmovimento2, cmbvenda, fcmbcompanhias,
                                                      FCmbOrigem, fcmbproduto, fcmbdescricao, fcmbstatus})
        campos::liga(this, c, Entrada::Foco, Saida::Texto);
    core::liga_legenda_data(Label26, MskVenci1);
    core::liga_legenda_data(Label1, MskVenci2);
    connect(asImageCommand9, &QPushButton::clicked, this, [this] { asImageCommand9_Click(); });
    connect(asImageCommand8, &QPushButton::clicked, this, [this] { asImageCommand8_Click(); });

    // ------------------------------------------------------------ cancel panel
    asFlatFrame2 = ui::cria<QFrame>(this, "asFlatFrame2");
    asFlatFrame2->setFrameShape(QFrame::StyledPanel);
    auto* lc = new QHBoxLayout(asFlatFrame2);
    lc->addWidget(new QLabel(QStringLiteral("Cancelar"), asFlatFrame2));
    Option1 = ui::cria<QRadioButton>(asFlatFrame2, "Option1");
    Option1->setText(QStringLiteral("Item"));
    Option2 = ui::cria<QRadioButton>(asFlatFrame2, "Option2");
    Option2->setText(QStringLiteral("Lote"));
    Option1->setChecked(true);
    asImageCommand1 = ui::cria_botao(asFlatFrame2, "asImageCommand1", QStringLiteral("Confirmar"));
    asImageCommand2 = ui::cria_botao(asFlatFrame2, "asImageCommand2", QStringLiteral("Voltar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, asImageCommand1, asImageCommand2})
        lc->addWidget(w);
    raiz->addWidget(asFlatFrame2);
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { asImageCommand2_Click(); });

    // ------------------------------------------------------------ panels with display boxes
    auto painel = [this, raiz](const char* nome, const QString& titulo) {
        auto* f = ui::cria<QFrame>(this, nome);
        f->setFrameShape(QFrame::StyledPanel);
        auto* g = new QGridLayout(f);
        g->addWidget(new QLabel(titulo, f), 0, 0, 1, 4);
        raiz->addWidget(f);
        return f;
    };
    auto exibe = [](QFrame* f, const char* nome) {
        auto* t = ui::cria<ui::FlatTextBox>(f, nome);
        t->setReadOnly(true);
        return t;
    };
    auto poe = [](QFrame* f, int linha, const QString& rotulo, QWidget* campo) {
        auto* g = static_cast<QGridLayout*>(f->layout());
        g->addWidget(new QLabel(rotulo, f), linha, 0);
        g->addWidget(campo, linha, 1);
    };

    asFlatFrame3 = painel("asFlatFrame3", QStringLiteral("Não Aprovar Orçamento"));
    asFlatTextBox1 = exibe(asFlatFrame3, "asFlatTextBox1");
    Text3 = exibe(asFlatFrame3, "Text3");
    Text1 = exibe(asFlatFrame3, "Text1");
    cmbmotivo = ui::cria<ui::FlatCombo>(asFlatFrame3, "cmbmotivo");
    asFlatCommand1 = ui::cria_botao(asFlatFrame3, "asFlatCommand1", QStringLiteral("Confirmar"));
    asFlatCommand2 = ui::cria_botao(asFlatFrame3, "asFlatCommand2", QStringLiteral("Voltar"));
    poe(asFlatFrame3, 1, QStringLiteral("Cliente"), asFlatTextBox1);
    poe(asFlatFrame3, 2, QStringLiteral("Orçamento"), Text3);
    poe(asFlatFrame3, 3, QStringLiteral("Total:"), Text1);
    poe(asFlatFrame3, 4, QStringLiteral("Motivo"), cmbmotivo);
    static_cast<QGridLayout*>(asFlatFrame3->layout())->addWidget(asFlatCommand1, 5, 0);
    static_cast<QGridLayout*>(asFlatFrame3->layout())->addWidget(asFlatCommand2, 5, 1);
    campos::liga(this, cmbmotivo, Entrada::Nada, Saida::Nada);
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });

    asFlatFrame22 = painel("asFlatFrame22", QStringLiteral("Confirmar Orçamento"));
    asFlatTextBox2 = exibe(asFlatFrame22, "asFlatTextBox2");
    Text6 = exibe(asFlatFrame22, "Text6");
    Text4 = exibe(asFlatFrame22, "Text4");
    Text7 = ui::cria<ui::FlatTextBox>(asFlatFrame22, "Text7");
    Text7->setText(QStringLiteral("0"));
    MaskEdBox1 = ui::cria<ui::MaskEdBox>(asFlatFrame22, "MaskEdBox1", QStringLiteral("##/##/####"));
    asFlatCommand3 = ui::cria_botao(asFlatFrame22, "asFlatCommand3", QStringLiteral("Confirmar"));
    asFlatCommand4 = ui::cria_botao(asFlatFrame22, "asFlatCommand4", QStringLiteral("Voltar"));
    poe(asFlatFrame22, 1, QStringLiteral("Cliente"), asFlatTextBox2);
    poe(asFlatFrame22, 2, QStringLiteral("Orçamento"), Text6);
    poe(asFlatFrame22, 3, QStringLiteral("Total:"), Text4);
    poe(asFlatFrame22, 4, QStringLiteral("Pedido Número"), Text7);
    poe(asFlatFrame22, 5, QStringLiteral("Previsão Entrega"), MaskEdBox1);
    static_cast<QGridLayout*>(asFlatFrame22->layout())->addWidget(asFlatCommand3, 6, 0);
    static_cast<QGridLayout*>(asFlatFrame22->layout())->addWidget(asFlatCommand4, 6, 1);
    campos::liga(this, MaskEdBox1, Entrada::Nada, Saida::SoData);
    campos::liga(this, Text7, Entrada::Nada, Saida::Nada);
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(ui::Eventos::de(asFlatCommand3), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Confirmar Orçamento.")); });
    connect(ui::Eventos::de(asFlatCommand4), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Voltar.")); });

    Tlb3->hide();
    FrmFiltro->hide();
    asFlatFrame2->hide();
    asFlatFrame3->hide();
    asFlatFrame22->hide();
}

frmORCAM::~frmORCAM() = default;

ORV_REGISTER_FORM(frmORCAM);

// ---------------------------------------------------------------- helpers

QAction* frmORCAM::botao(QToolBar* barra, int indice) const {
    return ui::botao_barra(barra, indice);
}

int frmORCAM::registros() const {
    const db::Recordset& rs = Adodc->recordset();
    return rs.isOpen() ? rs.RecordCount() : 0;
}

bool frmORCAM::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof();
}

QVariant frmORCAM::campo_atual(const QString& nome) const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof() || !rs.hasField(nome)) return {};
    return rs.value(nome);
}

void frmORCAM::carrega_lista(const ConsultaOrcamentos& q) {
    Adodc->setRecordSource(q.sql, q.params);
    if (registros() > 0) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

void frmORCAM::refresca_lista() {
    Adodc->Refresh();
    if (registros() > 0) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

void frmORCAM::carregarmenu() {
    if (!tlb->isHidden()) {
        for (QAction* a : {mnnovo, mnalterar, mnexcluir, mnfiltar, mnimprimir, mnnota, mngerarcontas, mnvoltar})
            a->setVisible(true);
        mnconfirmar->setVisible(false);
    } else if (!Tlb3->isHidden()) {
        for (QAction* a : {mnnovo, mnconfirmar, mnalterar, mnexcluir, mnimprimir, mnnota, mngerarcontas})
            a->setVisible(false);
        mnfiltar->setVisible(true);
        mnvoltar->setVisible(true);
    }
}

// ---------------------------------------------------------------- load

void frmORCAM::Form_Load() {
    Sessao& s = g();
    m_filtro_carregado = false;
    ui::cursor_ocupado();
    core::aplica_cores(this);
    move(10 / 15, 0);
    Adodc->setConnection(s.conexao);
    TDBGrid1->setDataSource(Adodc);
    try {
        carrega_lista(consulta_pendentes());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    fcmbstatus->addItems({QString(), QStringLiteral("PENDENTE"), QStringLiteral("CANCELADO"),
                          QStringLiteral("NÃO APROVADO"), QStringLiteral("CONFIRMADO")});
    fcmbstatus->setCurrentIndex(-1);
    Lfiltro->setText(core::texto_registros(Adodc->recordset(), false));
    FrameGrid->show();
    FrmFiltro->hide();
    ui::defineCorFundo(txtpesquisa, ui::corVb(0x8000000F));
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, oj::kArquivoLayoutOrcam);
    ui::cursor_livre();
    carregarmenu();
}

// ---------------------------------------------------------------- list toolbar

void frmORCAM::tlb_ButtonClick(int indice) {
    try {
        switch (indice) {
        case BtIncluir:
        case BtAlterar:
        case BtCopia:
            abre_editor(indice);
            break;
        case BtCancelar:
            asFlatFrame2->show();
            asFlatFrame2->raise();
            FrameGrid->setEnabled(false);
            break;
        case BtFiltro:
            abre_filtro();
            break;
        case BtImprimir:
            imprime();
            break;
        case BtNaoAprovar:
            abre_nao_aprovar();
            break;
        case BtConfirmar:
            abre_pedido();
            break;
        case BtSalvarLayout:
        case BtCarregarLayout:
        case BtLayoutPadrao:
            core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao);
            break;
        case BtSair:
            Unload();
            return;
        default:
            // "Detalhe" is hidden.
            return;
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    carregarmenu();
    ui::cursor_livre();
}

void frmORCAM::imprime() {
    if (lista_vazia()) return;
    auto& p = reports::pedido_relatorio();
    p = {};
    p.cliente_email = campo_atual(QStringLiteral("COMPANHIA")).toString();
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = oj::kNomeOrcam;
    Adodc->Refresh();
    QList<qint64> ids;
    db::Recordset& rs = Adodc->recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i) {
        rs.setAbsolutePosition(i);
        ids << rs.integer(QStringLiteral("ID_ORCAMENTO"));
    }
    const ConsultaOrcamentos q = consulta_impressao(ids, clausula_ordem(Adodc->recordSource()));
    p.sql = q.sql;
    p.parametros = q.params;
    ui::processa_eventos();
    ui::Forms::show(QStringLiteral("Imprimir"), true);
    ui::cursor_ocupado();
    refresca_lista();
}

void frmORCAM::abre_nao_aprovar() {
    if (lista_vazia()) return;
    ui::cursor_ocupado();
    asFlatTextBox1->setText(campo_atual(QStringLiteral("COMPANHIA")).toString());
    Text3->setText(campo_atual(QStringLiteral("ORCAMENTO")).toString());
    Text1->setText(campo_atual(QStringLiteral("totalnota")).toString());
    asFlatFrame3->show();
    asFlatFrame3->raise();
    FrameGrid->setEnabled(false);
    cmbmotivo->clear();
    cmbmotivo->addItems(motivos_rejeicao(g().conexao));
    cmbmotivo->setCurrentIndex(-1);
}

void frmORCAM::abre_pedido() {
    if (lista_vazia()) return;
    ui::cursor_ocupado();
    asFlatFrame22->show();
    asFlatFrame22->raise();
    const QVariant prazo = campo_atual(QStringLiteral("prazo"));
    bool ok = false;
    const double dias = prazo.toString().toDouble(&ok);
    MaskEdBox1->setText(ok && dias != 0 ? ui::formata_data(g().data_hoje.addDays(qint64(dias))) : QString());
    const QString numero = campo_atual(QStringLiteral("ORCAMENTO")).toString();
    ui::processa_eventos();
    carrega_lista(consulta_pendentes_com_cliente(numero));
    if (lista_vazia()) return;
    asFlatTextBox2->setText(campo_atual(QStringLiteral("COMPANHIA")).toString());
    Text6->setText(campo_atual(QStringLiteral("ORCAMENTO")).toString());
    Text4->setText(ui::formata(campo_atual(QStringLiteral("totalnota")).toDouble(),
                               QStringLiteral("######0.00")));
    // The order number is taken now and never given back.
    Text7->setText(QString::number(settings::reserva_numero(g().conexao, settings::Contador::Venda)));
}

// ---------------------------------------------------------------- quotation editor

void frmORCAM::abre_editor(int indice) {
    const QString editor = QStringLiteral("frmorccad");
    // An open editor is brought forward unchanged: opening it again would
    // empty its work table.
    if (ui::Form* aberto = ui::Forms::find(editor)) {
        aberto->Show();
        return;
    }
    auto& p = pedido_orcamento();
    if (indice == BtIncluir) {
        ui::cursor_ocupado();
        p.modo_orcamento = QString::fromLatin1(kModoNovo);
        p.orcamento_atual.clear();
        ui::Forms::show(editor);
        Lfiltro->setText(oj::contagem(registros(), "  Registro(s) "));
        ui::cursor_livre();
        return;
    }
    const QString titulo = g().titulo_sistema;
    if (lista_vazia()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation, titulo);
        return;
    }
    if (!mesmo_estado(campo_atual(QStringLiteral("STATUS")).toString(), QString::fromUtf8(kPendente))) {
        ui::MsgBox(indice == BtAlterar ? QStringLiteral("O pedido já foi entregue/cancelado não pode ser alterado.")
                                       : QStringLiteral("O pedido já foi entregue não pode ser alterado."),
                   ui::vbExclamation, titulo);
        return;
    }
    ui::cursor_ocupado();
    p.modo_orcamento = QString::fromLatin1(indice == BtAlterar ? kModoAlterar : kModoCopia);
    p.orcamento_atual = campo_atual(QStringLiteral("ORCAMENTO")).toString().trimmed();
    ui::Forms::show(editor);
    ui::cursor_livre();
}

void frmORCAM::mostra_confirmado(const QString& numero) {
    try {
        carrega_lista(consulta_pendentes_numero(numero));
    } catch (const std::exception& e) {
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    Lfiltro->setText(oj::contagem(registros(), "  Registro(s) "));
}

void frmORCAM::atualiza_lista() {
    try {
        refresca_lista();
    } catch (const std::exception& e) {
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    Lfiltro->setText(oj::contagem(registros(), "  Registro(s) "));
}

// ---------------------------------------------------------------- filter

void frmORCAM::abre_filtro() {
    ui::cursor_ocupado();
    core::aplica_cores(this);
    // The pending numbers are listed afresh at every opening.
    cmbvenda->clear();
    cmbvenda->addItems(numeros_pendentes(g().conexao));
    cmbvenda->setCurrentIndex(-1);
    if (!m_filtro_carregado) {
        db::Connection& c = g().conexao;
        oj::enche_combo(FCmbOrigem, registers::codigos_companhias(c, registers::PapelCompanhia::Origem));
        oj::enche_combo(fcmbcompanhias, registers::codigos_companhias(c, registers::PapelCompanhia::Cliente));
        // Codes and descriptions from one list in code order, so both run
        // side by side.
        QStringList codigos, descricoes;
        const registers::ConsultaProdutos q = registers::consulta_produtos();
        db::Recordset rs = c.open(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codigo = rs.text(QStringLiteral("CODIGO"));
            if (codigo.isEmpty()) continue;
            codigos << codigo;
            descricoes << rs.text(QStringLiteral("DESCRICAO"));
        }
        oj::enche_combo(fcmbproduto, codigos);
        oj::enche_combo(fcmbdescricao, descricoes);
        m_filtro_carregado = true;
    }
    ui::cursor_livre();
    tlb->hide();
    Tlb3->show();
    FrmFiltro->show();
    FrmFiltro->raise();
    MskVenci1->setFocus();
    carregarmenu();
}

bool frmORCAM::aplica_filtro() {
    FiltroOrcamentos f;
    f.data_de = MskVenci1->ClipText().isEmpty() ? QString() : MskVenci1->text();
    f.data_ate = MskVenci2->ClipText().isEmpty() ? QString() : MskVenci2->text();
    f.nf_de = txtnota1->text();
    f.nf_ate = txtnota2->text();
    f.id_de = txtmovimento1->text();
    f.id_ate = txtmovimento2->text();
    f.orcamento = cmbvenda->text();
    f.companhia = fcmbcompanhias->text();
    f.origem = FCmbOrigem->text();
    f.produto = fcmbproduto->text();
    f.descricao = fcmbdescricao->text();
    f.status = fcmbstatus->text();
    try {
        const ConsultaOrcamentos q = filtra_orcamentos(f);
        carrega_lista(q);
        Lfiltro->setText(core::texto_registros(Adodc->recordset(), q.filtro_ativo));
    } catch (const FiltroInvalido&) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Verifique se alguma data não é válida!"), ui::vbExclamation, g().titulo_sistema);
        carregarmenu();
        return false;
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, oj::kNomeOrcam);
        carregarmenu();
        return false;
    }
    fecha_filtro();
    return true;
}

void frmORCAM::fecha_filtro() {
    FrmFiltro->hide();
    tlb->show();
    Tlb3->hide();
}

void frmORCAM::Tlb3_ButtonClick(int indice) {
    switch (indice) {
    case 1:
        aplica_filtro();
        break;
    case 2:
        MskVenci1->setFocus();
        break;
    case 3:
        fecha_filtro();
        break;
    default:
        break;
    }
}

void frmORCAM::asImageCommand9_Click() {
    aplica_filtro();
    ui::cursor_livre();
}

void frmORCAM::asImageCommand8_Click() {
    fecha_filtro();
    ui::cursor_livre();
}

// ---------------------------------------------------------------- reject and cancel

void frmORCAM::asFlatCommand1_Click() {
    if (ui::MsgBox(QStringLiteral("Deseja confirmar esse orçamento como NÂO APROVADO?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    try {
        rejeita_orcamento(g().conexao_aux, campo_atual(QStringLiteral("ORCAMENTO")).toString(), cmbmotivo->text());
        refresca_lista();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, QStringLiteral("frmORCAM.NaoAprovar"));
        return;
    }
    ui::cursor_livre();
    asFlatFrame3->hide();
    FrameGrid->setEnabled(true);
}

void frmORCAM::asFlatCommand2_Click() {
    asFlatFrame3->hide();
    FrameGrid->setEnabled(true);
}

void frmORCAM::asImageCommand1_Click() {
    const QString titulo = g().titulo_sistema;
    if (lista_vazia()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation, titulo);
        return;
    }
    try {
        if (Option1->isChecked()) {
            if (mesmo_estado(campo_atual(QStringLiteral("STATUS")).toString(), QString::fromUtf8(kCancelado))) {
                ui::MsgBox(QStringLiteral("Este Orçamento já está cancelada!"), ui::vbExclamation, titulo);
                return;
            }
            if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar este Item?"), ui::vbYesNo | ui::vbQuestion,
                           titulo) == ui::vbYes) {
                ui::cursor_ocupado();
                if (cancela_item(g().conexao_aux, campo_atual(QStringLiteral("ID_ORCAMENTO")).toLongLong()) ==
                    CancelamentoItem::JaCancelado)
                    ui::MsgBox(QStringLiteral("Este Orçamento já está cancelada!"), ui::vbExclamation, titulo);
                refresca_lista();
            }
        } else if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar este Orçamento?"),
                              ui::vbYesNo | ui::vbQuestion, titulo) == ui::vbYes) {
            ui::cursor_ocupado();
            cancela_orcamento(g().conexao_aux, campo_atual(QStringLiteral("ORCAMENTO")).toString());
            refresca_lista();
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, QStringLiteral("frmORCAM.Cancelar"));
        return;
    }
    asFlatFrame2->hide();
    FrameGrid->setEnabled(true);
    ui::cursor_livre();
}

void frmORCAM::asImageCommand2_Click() {
    asFlatFrame2->hide();
    FrameGrid->setEnabled(true);
}

// ---------------------------------------------------------------- sales order

void frmORCAM::asFlatCommand3_Click() {
    if (lista_vazia()) return;
    const QString titulo = g().titulo_sistema;
    if (ui::MsgBox(QStringLiteral("Deseja confirmar esse orçamento?"), ui::vbYesNo | ui::vbInformation, titulo) !=
        ui::vbYes)
        return;
    ui::cursor_ocupado();
    PedidoDoOrcamento p;
    p.orcamento = campo_atual(QStringLiteral("ORCAMENTO")).toString();
    bool ok = false;
    p.venda = Text7->text().trimmed().toLongLong(&ok);
    if (!MaskEdBox1->vazio()) {
        const QDate d = ui::le_data(MaskEdBox1->text());
        if (d.isValid()) p.entrega = d;
    }
    p.data = g().data_hoje;
    p.usuario = g().usuario_atual;
    p.hora = QTime::currentTime();
    ResultadoConversao r;
    try {
        r = converte_em_pedido(g().conexao, p);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, QStringLiteral("frmORCAM.ConfirmarPedido"));
        return;
    }
    ui::cursor_livre();
    if (r.linhas > 0)
        ui::MsgBox(QStringLiteral("Orçamento transformado em pedido."), ui::vbInformation, titulo);
    else
        ui::MsgBox(QStringLiteral("Nenhum item pendente deste orçamento pôde ser transformado em pedido."),
                   ui::vbInformation, titulo);
    ui::cursor_ocupado();
    asFlatFrame22->hide();
    try {
        carrega_lista(consulta_numero(p.orcamento));
    } catch (const std::exception& e) {
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    Lfiltro->setText(oj::contagem(registros(), "  Registro(s) Selecionado(s)"));
    FrameGrid->setEnabled(true);
    ui::cursor_livre();
}

void frmORCAM::asFlatCommand4_Click() { asFlatFrame22->hide(); }

// ---------------------------------------------------------------- search

void frmORCAM::asFlatCommand13_Click() {
    if (txtpesquisa->text().trimmed().isEmpty()) return;
    ui::cursor_ocupado();
    try {
        carrega_lista(consulta_numero(txtpesquisa->text()));
        Lfiltro->setText(oj::contagem(registros(), "  Registro(s) "));
    } catch (const std::exception& e) {
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    ui::cursor_livre();
}

} // namespace orv::quotations
