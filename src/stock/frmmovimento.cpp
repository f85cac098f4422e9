#include "stock/frmmovimento.h"
#include "finance/pedido_prestacao.h"

#include <QAction>
#include <QEvent>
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
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/janela_principal.h"
#include "core/paineis_lista.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/campos_janela.h"
#include "registers/regras/companhias.h"
#include "registers/regras/natureza.h"
#include "registers/regras/produtos.h"
#include "registers/regras/transp.h"
#include "reports/pedido_relatorio.h"
#include "stock/margem_relatorio.h"
#include "stock/regras/lancamento_movimento.h"
#include "stock/regras/movimento.h"
#include "stock/regras/trabalho_movimento.h"

namespace orv::stock {

namespace {

const QString kDataVazia = QStringLiteral("__/__/____");
const QString kArquivoLayout = QStringLiteral("mov.grx");

QString mov_formata(double v, const char* formato = "######0.00") {
    return ui::formata(v, QString::fromLatin1(formato));
}

bool mov_data_vazia(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return t.isEmpty();
}

CarimboMovimento mov_carimbo() {
    return {g().usuario_atual, g().data_hoje, QTime::currentTime()};
}

} // namespace

FRMMOVIMENTO::FRMMOVIMENTO() : ui::Form(QStringLiteral("FRMMOVIMENTO")) {
    setMdiChild(true);
    setCaption(QStringLiteral("Movimento"));
    resize(18315 / 15, 11100 / 15);

    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    registers::poe_botoes(tlb,
                          {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Cancelar"),
                           QStringLiteral("Filtro"), QStringLiteral("Imprimir"), QStringLiteral("Detalhe"), {},
                           QStringLiteral("Nota Fiscal"), {}, QStringLiteral("Contas"), {},
                           QStringLiteral("Margem Lucro"), {}, QStringLiteral("Salvar Layout"),
                           QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"), {},
                           QStringLiteral("Sair")},
                          [this](int i) { tlb_ButtonClick(i); });
    botao(tlb, 6)->setVisible(false);
    Lfiltro = ui::cria_rotulo(tlb, "Lfiltro", {});
    tlb->addWidget(Lfiltro);

    Tlb2 = ui::cria<QToolBar>(this, "Tlb2");
    Tlb2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    registers::poe_botoes(Tlb2,
                          {QStringLiteral("Adicionar"), {}, {}, {}, {}, {}, {}, QStringLiteral("Confirmar"), {},
                           QStringLiteral("Excluir Item"), {}, QStringLiteral("Voltar")},
                          [this](int i) { Tlb2_ButtonClick(i); });
    for (int i = 3; i <= 7; ++i) botao(Tlb2, i)->setVisible(false);
    lfiltro2 = ui::cria_rotulo(Tlb2, "lfiltro2", {});
    Tlb2->addWidget(lfiltro2);

    Tlb3 = ui::cria<QToolBar>(this, "Tlb3");
    Tlb3->setToolButtonStyle(Qt::ToolButtonTextOnly);
    registers::poe_botoes(Tlb3,
                          {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                          [this](int i) { Tlb3_ButtonClick(i); });

    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    (new QVBoxLayout(FrameGrid))->addWidget(TDBGrid1);
    Frame4 = ui::cria<QFrame>(this, "Frame4");
    TDBGrid2 = ui::cria<core::TDBGrid>(Frame4, "TDBGrid2");
    (new QVBoxLayout(Frame4))->addWidget(TDBGrid2);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));

    monta_entrada();
    monta_filtro();
    monta_margem();

    Frame5 = ui::cria<QFrame>(this, "Frame5");
    Frame5->setFrameShape(QFrame::Box);
    {
        auto* l = new QVBoxLayout(Frame5);
        l->addWidget(ui::cria_rotulo(Frame5, "Label20", QStringLiteral("Selecione o Tipo de Movimento")));
        Option1 = ui::cria<QRadioButton>(Frame5, "Option1", QStringLiteral("Inclusão ( Compra )"));
        Option2 = ui::cria<QRadioButton>(Frame5, "Option2", QStringLiteral("Retirada ( Venda  )"));
        Option1->setChecked(true);
        asFlatCommand1 = ui::cria_botao(Frame5, "asFlatCommand1", QStringLiteral("Avançar"));
        asFlatCommand2 = ui::cria_botao(Frame5, "asFlatCommand2", QStringLiteral("Voltar"));
        l->addWidget(Option1);
        l->addWidget(Option2);
        auto* b = new QHBoxLayout;
        b->addWidget(asFlatCommand1);
        b->addWidget(asFlatCommand2);
        l->addLayout(b);
        connect(asFlatCommand1, &QAbstractButton::clicked, this, [this] { asFlatCommand1_Click(); });
        connect(asFlatCommand2, &QAbstractButton::clicked, this, [this] { asFlatCommand2_Click(); });
        for (QRadioButton* o : {Option1, Option2})
            connect(ui::Eventos::de(o), &ui::Eventos::KeyPress, this, [this](int& k) {
                if (k == 13) asFlatCommand1_Click();
            });
    }

    monta_nota();

    monta_menu();
    core::liga_legenda_data(Label36, Mskdata);
    core::liga_legenda_data(Label37, MskVenci1);
    core::liga_legenda_data(Label38, MskVenci2);
    for (QWidget* w : {static_cast<QWidget*>(tlb), static_cast<QWidget*>(Tlb2), static_cast<QWidget*>(Tlb3),
                       static_cast<QWidget*>(cmdalterar), static_cast<QWidget*>(cmdretornar),
                       static_cast<QWidget*>(asFlatCommand1), static_cast<QWidget*>(asFlatCommand2),
                       static_cast<QWidget*>(asFlatCommand3), static_cast<QWidget*>(asFlatCommand4)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra_menu);
    layout->addWidget(tlb);
    layout->addWidget(Tlb2);
    layout->addWidget(Tlb3);
    layout->addWidget(FrameGrid, 3);
    layout->addWidget(Frame4, 3);
    layout->addWidget(Frame5);
    layout->addWidget(FrmFiltro, 3);
    layout->addWidget(Frame8);
    layout->addWidget(FrameInclusao, 1);
    layout->addWidget(asFlatFrame2);

    Tlb2->hide();
    Tlb3->hide();
    Frame4->hide();
    Frame5->hide();
    FrmFiltro->hide();
}

FRMMOVIMENTO::~FRMMOVIMENTO() = default;

core::PaineisLista FRMMOVIMENTO::paineis() const {
    return {tlb, Tlb2, Tlb3, FrameGrid, Frame4, FrameInclusao, FrmFiltro};
}

QAction* FRMMOVIMENTO::botao(QToolBar* barra, int indice) const {
    QList<QAction*> a;
    for (QAction* x : barra->actions())
        if (x->isSeparator() || !x->text().isEmpty()) a << x;   // the count label is no button
    return indice >= 1 && indice <= a.size() ? a[indice - 1] : nullptr;
}

void FRMMOVIMENTO::monta_entrada() {
    FrameInclusao = ui::cria<QFrame>(this, "FrameInclusao");
    auto* g = new QGridLayout(FrameInclusao);
    int col = 0;
    const auto poe = [&](QWidget* w, const QString& rotulo, int linha) {
        if (!rotulo.isNull()) g->addWidget(new QLabel(rotulo, FrameInclusao), linha * 2, col);
        g->addWidget(w, linha * 2 + 1, col++);
    };
    itxtmovimento = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtmovimento");
    Mskdata = ui::cria<ui::MaskEdBox>(FrameInclusao, "Mskdata", QStringLiteral("##/##/####"));
    icmbcompanhias = ui::cria<ui::FlatCombo>(FrameInclusao, "icmbcompanhias");
    iCmbOrigem = ui::cria<ui::FlatCombo>(FrameInclusao, "iCmbOrigem");
    TXTVENDEDOR = ui::cria<ui::FlatCombo>(FrameInclusao, "TXTVENDEDOR");
    txtcondicao = ui::cria<ui::FlatCombo>(FrameInclusao, "txtcondicao");
    itxtnota = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtnota");
    lmovimento = ui::cria_rotulo(FrameInclusao, "lmovimento", QStringLiteral("Movimento"));
    poe(itxtmovimento, QStringLiteral("Movimento"), 0);
    Label36 = ui::cria_rotulo(FrameInclusao, "Label36", QStringLiteral("Data"));
    g->addWidget(Label36, 0, col);
    g->addWidget(Mskdata, 1, col++);
    poe(icmbcompanhias, QStringLiteral("Companhia"), 0);
    poe(iCmbOrigem, QStringLiteral("Origem"), 0);
    poe(TXTVENDEDOR, QStringLiteral("Vendedor"), 0);
    poe(txtcondicao, QStringLiteral("Condição Pagamento"), 0);
    poe(itxtnota, QStringLiteral("NF"), 0);
    poe(lmovimento, {}, 0);

    col = 0;
    icmbproduto = ui::cria<ui::FlatCombo>(FrameInclusao, "icmbproduto");
    icmbdescricao = ui::cria<ui::FlatTextBox>(FrameInclusao, "icmbdescricao");
    itxtunidade = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtunidade");
    icmbdescricao->setEnabled(false);
    itxtunidade->setEnabled(false);
    itxtqtde = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtqtde");
    itxtpreco = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtpreco");
    itxtvalor = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtvalor");
    itxtipi = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtipi");
    itxticms = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxticms");
    itxtsaldo = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtsaldo");
    itxttotalmovimento = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxttotalmovimento");
    poe(icmbproduto, QStringLiteral("Produtos"), 1);
    poe(icmbdescricao, QStringLiteral("Descrição"), 1);
    poe(itxtunidade, QStringLiteral("Unidade"), 1);
    poe(itxtqtde, QStringLiteral("Qtde"), 1);
    poe(itxtpreco, QStringLiteral("Preço"), 1);
    poe(itxtvalor, QStringLiteral("Valor"), 1);
    poe(itxtipi, QStringLiteral("IPI"), 1);
    poe(itxticms, QStringLiteral("ICMS"), 1);
    LSALDO = ui::cria_rotulo(FrameInclusao, "LSALDO", QStringLiteral("Saldo"));
    g->addWidget(LSALDO, 2, col);
    g->addWidget(itxtsaldo, 3, col++);
    LTOT = ui::cria_rotulo(FrameInclusao, "LTOT", QStringLiteral("Total Mov."));
    g->addWidget(LTOT, 2, col);
    g->addWidget(itxttotalmovimento, 3, col++);
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms, itxtsaldo, itxttotalmovimento})
        t->setText(QStringLiteral("0,00"));

    col = 0;
    itxtobservacao = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtobservação");
    poe(itxtobservacao, QStringLiteral("Observação"), 2);
    cmdalterar = ui::cria_botao(FrameInclusao, "cmdalterar", QStringLiteral("Confirmar"));
    cmdretornar = ui::cria_botao(FrameInclusao, "cmdretornar", QStringLiteral("Voltar"));
    asImageCommand7 = ui::cria_botao(FrameInclusao, "asImageCommand7", QStringLiteral("Adicionar"));
    asImageCommand2 = ui::cria_botao(FrameInclusao, "asImageCommand2", QStringLiteral("Confirmar"));
    asImageCommand3 = ui::cria_botao(FrameInclusao, "asImageCommand3", QStringLiteral("Voltar"));
    for (QWidget* b : {static_cast<QWidget*>(cmdalterar), static_cast<QWidget*>(cmdretornar),
                       static_cast<QWidget*>(asImageCommand7), static_cast<QWidget*>(asImageCommand2),
                       static_cast<QWidget*>(asImageCommand3)}) {
        poe(b, {}, 2);
        b->hide();
    }
    connect(cmdalterar, &QAbstractButton::clicked, this, [this] { cmdalterar_Click(); });
    connect(cmdretornar, &QAbstractButton::clicked, this, [this] { cmdretornar_Click(); });
    connect(asImageCommand7, &QAbstractButton::clicked, this, [this] { Tlb2_ButtonClick(1); });
    connect(asImageCommand2, &QAbstractButton::clicked, this, [this] { Tlb2_ButtonClick(8); });
    connect(asImageCommand3, &QAbstractButton::clicked, this, [this] { Tlb2_ButtonClick(12); });

    // Field behaviour: focus colours, Enter to the next field; numbers
    // checked and formatted on leaving.
    for (QWidget* w : {static_cast<QWidget*>(itxtmovimento), static_cast<QWidget*>(icmbcompanhias),
                       static_cast<QWidget*>(iCmbOrigem), static_cast<QWidget*>(icmbdescricao),
                       static_cast<QWidget*>(itxtunidade), static_cast<QWidget*>(itxttotalmovimento),
                       static_cast<QWidget*>(Mskdata), static_cast<QWidget*>(itxtobservacao),
                       static_cast<QWidget*>(TXTVENDEDOR)})
        registers::liga_foco(this, w, false, registers::EnterCampo::EnviaTab);
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms})
        registers::liga_foco(this, t, true, registers::EnterCampo::EnviaTab);
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco})
        connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, this,
                [this] { calc_v(numero(itxtpreco), numero(itxtqtde)); });
    connect(ui::Eventos::de(icmbproduto), &ui::Eventos::GotFocus, this,
            [this] { core::campotext(icmbproduto, QStringLiteral("Sim"), {}); });
    connect(ui::Eventos::de(icmbproduto), &ui::Eventos::LostFocus, this, [this] { icmbproduto_LostFocus(); });
    connect(ui::Eventos::de(itxtnota), &ui::Eventos::LostFocus, this, [this] {
        if (!ui::numeroValido(itxtnota->text())) {
            ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, orv::g().titulo_sistema);
            itxtnota->setText(QStringLiteral("0"));
        }
    });
}

void FRMMOVIMENTO::monta_filtro() {
    FrmFiltro = ui::cria<QFrame>(this, "FrmFiltro");
    ui::LinhasDeCampos l(FrmFiltro);
    MskVenci1 = ui::cria<ui::MaskEdBox>(FrmFiltro, "MskVenci1", QStringLiteral("##/##/####"));
    MskVenci2 = ui::cria<ui::MaskEdBox>(FrmFiltro, "MskVenci2", QStringLiteral("##/##/####"));
    txtnota1 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtnota1");
    txtnota2 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtnota2");
    txtmovimento1 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtmovimento1");
    txtmovimento2 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtmovimento2");
    cmbmovimento = ui::cria<ui::FlatCombo>(FrmFiltro, "cmbmovimento");
    fcmbcompanhias = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbcompanhias");
    cmbvendedor = ui::cria<ui::FlatCombo>(FrmFiltro, "cmbvendedor");
    FCmbOrigem = ui::cria<ui::FlatCombo>(FrmFiltro, "FCmbOrigem");
    fcmbproduto = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbproduto");
    fcmbdescricao = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbdescricao");
    fcmbstatus = ui::cria<ui::FlatCombo>(FrmFiltro, "fcmbstatus");
    FCONDICAO = ui::cria<ui::FlatCombo>(FrmFiltro, "FCONDICAO");
    Label37 = ui::cria_rotulo(FrmFiltro, "Label37", QStringLiteral("Data"));
    Label38 = ui::cria_rotulo(FrmFiltro, "Label38", QStringLiteral("Até"));
    {
        auto* datas = new QWidget(FrmFiltro);
        auto* h = new QHBoxLayout(datas);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Label37);
        h->addWidget(MskVenci1);
        h->addWidget(Label38);
        h->addWidget(MskVenci2);
        l.inteira(datas);
    }
    l.linha(QStringLiteral("NF"), txtnota1, txtnota2);
    l.linha(QStringLiteral("ID"), txtmovimento1, txtmovimento2);
    l.linha(QStringLiteral("Movimento"), cmbmovimento);
    l.linha(QStringLiteral("Companhia"), fcmbcompanhias);
    l.linha(QStringLiteral("Vendedor"), cmbvendedor);
    l.linha(QStringLiteral("Origem"), FCmbOrigem);
    l.linha(QStringLiteral("Produto"), fcmbproduto);
    l.linha(QStringLiteral("Descrição"), fcmbdescricao);
    l.linha(QStringLiteral("Status"), fcmbstatus);
    l.linha(QStringLiteral("Condição de Pagamento"), FCONDICAO);
    for (QWidget* w : {static_cast<QWidget*>(MskVenci1), static_cast<QWidget*>(MskVenci2),
                       static_cast<QWidget*>(txtmovimento1), static_cast<QWidget*>(txtmovimento2),
                       static_cast<QWidget*>(cmbmovimento), static_cast<QWidget*>(fcmbcompanhias),
                       static_cast<QWidget*>(cmbvendedor), static_cast<QWidget*>(FCmbOrigem),
                       static_cast<QWidget*>(fcmbproduto), static_cast<QWidget*>(fcmbdescricao),
                       static_cast<QWidget*>(fcmbstatus)})
        registers::liga_foco(this, w, false, registers::EnterCampo::EnviaTab);
    // A date left in the filter is completed and checked.
    for (ui::MaskEdBox* d : {MskVenci1, MskVenci2})
        connect(ui::Eventos::de(d), &ui::Eventos::LostFocus, this, [d] {
            if (!mov_data_vazia(d->Text())) core::valida_data(d);
        });
    for (ui::FlatTextBox* t : {txtnota1, txtnota2})
        connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, this, [t] {
            if (!t->text().isEmpty() && !ui::numeroValido(t->text())) {
                ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, orv::g().titulo_sistema);
                t->clear();
            }
        });
}

void FRMMOVIMENTO::monta_margem() {
    asFlatFrame2 = ui::cria<QFrame>(this, "asFlatFrame2");
    auto* l = new QHBoxLayout(asFlatFrame2);
    const auto figura = [&](const char* nome, const char* nome_rotulo, const QString& rotulo) {
        l->addWidget(ui::cria_rotulo(asFlatFrame2, nome_rotulo, rotulo));
        QLabel* f = ui::cria_rotulo(asFlatFrame2, nome, QStringLiteral("0,00"));
        l->addWidget(f);
        return f;
    };
    lblicms = figura("licms", "Label51", QStringLiteral("ICMS"));
    lbliss = figura("LISS", "Label52", QStringLiteral("ISS"));
    lblipi = figura("LIPI", "Label53", QStringLiteral("IPI"));
    lblvalor = figura("LVALOR", "Label54", QStringLiteral("Valor"));
    lblcusto = figura("lcusto", "Label55", QStringLiteral("Custo"));
    lblresultado = figura("lresultado", "lresultadoSSS", QStringLiteral("Resultado"));
    lblmargem = figura("lmargem", "Label58", QStringLiteral("Margem"));
    asImageCommand1 = ui::cria_botao(asFlatFrame2, "asImageCommand1", QStringLiteral("Fechar"));
    asFlatCommand8 = ui::cria_botao(asFlatFrame2, "asFlatCommand8", QStringLiteral("Imprimir"));
    l->addWidget(asImageCommand1);
    l->addWidget(asFlatCommand8);
    connect(asImageCommand1, &QAbstractButton::clicked, this, [this] { asFlatFrame2->hide(); });
    connect(asFlatCommand8, &QAbstractButton::clicked, this, [this] {
        try {
            FiltroMargem f;
            f.data1 = MskVenci1->Text();
            f.data2 = MskVenci2->Text();
            f.nota1 = txtnota1->text();
            f.nota2 = txtnota2->text();
            f.movimento1 = txtmovimento1->text();
            f.movimento2 = txtmovimento2->text();
            f.movimento = cmbmovimento->text();
            f.companhia = fcmbcompanhias->text();
            f.vendedor = cmbvendedor->text();
            f.origem = FCmbOrigem->text();
            f.produto = fcmbproduto->text();
            f.descricao = fcmbdescricao->text();
            f.status = fcmbstatus->text();
            grava_dados_margem(orv::g().caminho_app, m_margem, f);
        } catch (const std::exception& e) {
            core::reporta_erro(e);
            return;
        }
        auto& p = reports::pedido_relatorio();
        p = {};
        p.flag_impressao = QStringLiteral("Nao");
        p.tela = QStringLiteral("FRMMOVIMENTORL");
        p.sql = QStringLiteral("SELECT * FROM familias");
        ui::Forms::show(QStringLiteral("Imprimir"), true);
    });
    asFlatFrame2->hide();
}

void FRMMOVIMENTO::monta_menu() {
    barra_menu = ui::cria<QMenuBar>(this, "barra_menu");
    mnmenu = barra_menu->addMenu(QStringLiteral("Menu"));
    mnmenu->setObjectName(QStringLiteral("mnmenu"));
    const auto item = [this](QMenu* m, const char* nome, const QString& legenda, const QKeySequence& atalho,
                             std::function<void()> faz) {
        QAction* a = m->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        if (!atalho.isEmpty()) a->setShortcut(atalho);
        connect(a, &QAction::triggered, this, faz);
        return a;
    };
    // Each item runs the action of the toolbar in view.
    mnnovo = item(mnmenu, "mnnovo", QStringLiteral("Novo"), QKeySequence(Qt::Key_F2), [this] {
        if (!tlb->isHidden()) tlb_ButtonClick(1);
        else if (!Tlb2->isHidden()) Tlb2_ButtonClick(1);
    });
    mnconfirmar = item(mnmenu, "mnconfirmar", QStringLiteral("Confirmar"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                       [this] { if (!Tlb2->isHidden()) Tlb2_ButtonClick(8); });
    mnalterar = item(mnmenu, "mnalterar", QStringLiteral("Alterar"), QKeySequence(Qt::Key_F3),
                     [this] { if (!tlb->isHidden()) tlb_ButtonClick(2); });
    mnexcluir = item(mnmenu, "mnexcluir", QStringLiteral("Excluir"), {}, [this] {
        if (!tlb->isHidden()) tlb_ButtonClick(3);
        else if (!Tlb2->isHidden()) Tlb2_ButtonClick(10);
    });
    mnfiltar = item(mnmenu, "mnfiltar", QStringLiteral("Filtrar"), QKeySequence(Qt::Key_F5), [this] {
        if (!tlb->isHidden()) tlb_ButtonClick(4);
        else if (!Tlb3->isHidden()) Tlb3_ButtonClick(1);
    });
    mnimprimir = item(mnmenu, "mnimprimir", QStringLiteral("Imprimir"), QKeySequence(Qt::Key_F6),
                      [this] { if (!tlb->isHidden()) tlb_ButtonClick(5); });
    mnnota = item(mnmenu, "mnnota", QStringLiteral("Nota Filcal"), QKeySequence(Qt::Key_F7),
                  [this] { if (!tlb->isHidden()) tlb_ButtonClick(8); });
    mngerarcontas = item(mnmenu, "mngerarcontas", QStringLiteral("Gerar Contas"), QKeySequence(Qt::Key_F8),
                         [this] { if (!tlb->isHidden()) tlb_ButtonClick(10); });
    mnmargem = item(mnmenu, "mnmargem", QStringLiteral("Margem"), QKeySequence(Qt::CTRL | Qt::Key_F3),
                    [this] { if (!tlb->isHidden()) tlb_ButtonClick(12); });
    mnmenu->addSeparator()->setObjectName(QStringLiteral("mnser"));
    mnvoltar = item(mnmenu, "mnvoltar", QStringLiteral("Voltar"), QKeySequence(Qt::Key_F12), [this] {
        if (!tlb->isHidden()) tlb_ButtonClick(18);
        else if (!Tlb2->isHidden()) Tlb2_ButtonClick(12);
        else if (!Tlb3->isHidden()) Tlb3_ButtonClick(3);
    });
    QMenu* layout = barra_menu->addMenu(QStringLiteral("Layout"));
    layout->setObjectName(QStringLiteral("layout"));
    mnpadrao = item(layout, "mnpadrao", QStringLiteral("Padrão"), {}, [this] { tlb_ButtonClick(16); });
    mnsalvar = item(layout, "mnsalvar", QStringLiteral("Salvar"), QKeySequence(Qt::Key_F9),
                    [this] { tlb_ButtonClick(14); });
    mncarregar = item(layout, "mncarregar", QStringLiteral("Carregar"), QKeySequence(Qt::Key_F11),
                      [this] { tlb_ButtonClick(15); });
    mnconfirmar->setVisible(false);
}

// ------------------------------------------------------------ load

bool FRMMOVIMENTO::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        // The status-bar hint: the title over the toolbars, the button's own
        // hint over the alteration's buttons.
        QString dica;
        if (o == tlb || o == Tlb2 || o == Tlb3) dica = g().titulo_sistema;
        else if (o == cmdalterar) dica = QStringLiteral("Confirmar.");
        else if (o == cmdretornar) dica = QStringLiteral("Sair.");
        else if (o == asFlatCommand1) dica = QStringLiteral("Confirmar Movimento.");
        else if (o == asFlatCommand2 || o == asFlatCommand3) dica = QStringLiteral("Voltar.");
        else if (o == asFlatCommand4) dica = QStringLiteral("Confirmar Nota.");
        if (!dica.isEmpty())
            if (core::JanelaPrincipal* j = core::janela_principal()) j->define_texto_painel(1, dica);
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        ui::MaskEdBox* campo = o == Label35 ? ntxtdada : o == Label33 ? ndatavencimento : nullptr;
        const QLabel* const rotulos_parcelas[6] = {Label26, Label39, Label28, Label27, Label44, Label56};
        for (size_t i = 0; i < 6; ++i)
            if (o == rotulos_parcelas[i]) campo = TXTDATA[i];
        core::data_na_caixa(campo);
    }
    return ui::Form::eventFilter(o, e);
}

void FRMMOVIMENTO::asFlatCommand3_Click() {
    ui::cursor_ocupado();
    Frame8->hide();
    carregarmenu();
    try {
        const ConsultaMovimentos q = consulta_nota_movimento(movimento_nota);
        Adodc->setRecordSource(q.sql, q.params);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    ui::cursor_livre();
}

void FRMMOVIMENTO::Form_Load() {
    Sessao& e = g();
    move(10 / 15, 0);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    core::aplica_cores(this);
    asFlatFrame2->hide();
    Frame8->hide();
    filtro_carregado = QStringLiteral("nao");
    Adodc->setConnection(e.conexao);
    Adodc1->setConnection(e.conexao);
    try {
        const ConsultaMovimentos q = consulta_movimentos();
        Adodc->setRecordSource(q.sql, q.params);
        Adodc1->setRecordSource(consulta_trabalho_movimento(usuario_tabelas()));
    } catch (const std::exception& err) {
        core::reporta_erro(err);
    }
    TDBGrid1->setDataSource(Adodc);
    TDBGrid2->setDataSource(Adodc1);
    TDBGrid1->setAllowUpdate(false);
    TDBGrid2->setAllowUpdate(false);
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    // A query run again stands on its first row, which the entry panel shows.
    connect(Adodc, &db::RecordsetModel::recordsetChanged, this, [this] { TDBGrid1_RowColChange(); });
    FrameGrid->show();
    FrameInclusao->setEnabled(false);
    try {
        carrega_listas();
    } catch (const std::exception& err) {
        core::reporta_erro(err);
    }
    Lfiltro->setText(QString::number(Adodc->recordset().RecordCount()) +
                     QStringLiteral("  Registro(s) Selecionado(s)"));
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, kArquivoLayout);
    core::carrega_layout(TDBGrid2, kArquivoLayout, QStringLiteral("lconF"));
    ui::cursor_livre();
    TDBGrid1_RowColChange();
    carregarmenu();
}

void FRMMOVIMENTO::carrega_listas() {
    db::Connection& c = g().conexao;
    registers::poe_itens(ncmbtransportadora, nomes_transportadora_movimento(c));
    {
        // Natures and their CFOPs, in the same order.
        const QStringList naturezas = registers::naturezas_com_cfop(c);
        QStringList cfops;
        for (const QString& n : naturezas) cfops << registers::cfop_da_natureza(c, n);
        registers::poe_itens(ncmbnatureza, naturezas);
        registers::poe_itens(ncmbcfop, cfops);
    }
    const QStringList vendedores = registers::vendedores(c);
    registers::poe_itens(TXTVENDEDOR, vendedores);
    registers::poe_itens(cmbvendedor, vendedores);
    const QStringList condicoes = {QStringLiteral("A Vista"), QStringLiteral("Carteira")};
    registers::poe_itens(txtcondicao, condicoes);
    registers::poe_itens(FCONDICAO, condicoes);
    const QStringList origens = registers::codigos_companhias(c, registers::PapelCompanhia::Origem);
    registers::poe_itens(FCmbOrigem, origens);
    registers::poe_itens(iCmbOrigem, origens);
    const QStringList companhias = registers::valores_companhia(c, QStringLiteral("Codigo"));
    registers::poe_itens(icmbcompanhias, companhias);
    registers::poe_itens(fcmbcompanhias, companhias);
    registers::poe_itens(fcmbstatus,
                         {QStringLiteral("INCLUSÃO"), QStringLiteral("RETIRADA"), QStringLiteral("CANCELADO"),
                          QStringLiteral("ACERTO")},
                         true);
}

void FRMMOVIMENTO::carregarmenu() {
    const auto poe = [](std::initializer_list<std::pair<QAction*, bool>> itens) {
        for (const auto& [a, v] : itens) a->setVisible(v);
    };
    if (!tlb->isHidden()) {
        poe({{mnnovo, true}, {mnconfirmar, false}, {mnalterar, true}, {mnexcluir, true}, {mnfiltar, true},
             {mnimprimir, true}, {mnnota, true}, {mngerarcontas, true}, {mnvoltar, true}});
    } else if (!Tlb2->isHidden()) {
        poe({{mnnovo, true}, {mnconfirmar, true}, {mnalterar, false}, {mnexcluir, true}, {mnfiltar, false},
             {mnimprimir, false}, {mnnota, false}, {mngerarcontas, false}, {mnvoltar, true}});
    } else if (!Tlb3->isHidden()) {
        poe({{mnnovo, false}, {mnconfirmar, false}, {mnalterar, false}, {mnexcluir, false}, {mnfiltar, true},
             {mnimprimir, false}, {mnnota, false}, {mngerarcontas, false}, {mnvoltar, true}});
    }
}

bool FRMMOVIMENTO::lista_tem_linha() const {
    const db::Recordset& rs = Adodc->recordset();
    return rs.isOpen() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof();
}

double FRMMOVIMENTO::numero(const ui::FlatTextBox* campo) const {
    return ui::parseNumeroBr(campo->text());
}

void FRMMOVIMENTO::erro(const std::exception& e) {
    core::reporta_erro(e, QStringLiteral("FRMMOVIMENTO"), 0);
}

// ------------------------------------------------------------ current line

void FRMMOVIMENTO::TDBGrid1_RowColChange() {
    if (!lista_tem_linha()) return;
    const db::Recordset& rs = Adodc->recordset();
    try {
        if (!FrameInclusao->isEnabled()) {
            const QVariant d = rs.value(QStringLiteral("data"));
            const QDate data = d.toDate();
            if (data.isValid()) Mskdata->setText(ui::formata_data(data));
            TXTVENDEDOR->setText(rs.text(QStringLiteral("VENDEDOR_VENDA")));
            txtcondicao->setText(rs.text(QStringLiteral("CONDICAO_PAGTO")));
            itxtmovimento->setText(rs.text(QStringLiteral("movimento")));
            icmbcompanhias->setText(rs.text(QStringLiteral("COMPANHIA")));
            icmbproduto->setText(rs.text(QStringLiteral("PRODUTO")));
            icmbdescricao->setText(rs.text(QStringLiteral("DESCRICAO")));
            itxtobservacao->setText(rs.text(QStringLiteral("observacao")));
            itxtqtde->setText(mov_formata(rs.number(QStringLiteral("QTDE"))));
            itxtpreco->setText(mov_formata(rs.number(QStringLiteral("preco"))));
            itxtvalor->setText(mov_formata(rs.number(QStringLiteral("valor"))));
            itxtipi->setText(mov_formata(rs.number(QStringLiteral("ipi"))));
            itxticms->setText(mov_formata(rs.number(QStringLiteral("icms"))));
            itxtnota->setText(QString::number(rs.number(QStringLiteral("NOTA"))));
            itxtunidade->setText(rs.text(QStringLiteral("UNIDADE")));
            peso_item = rs.number(QStringLiteral("pesol"));
            const QString legenda = legenda_movimento(rs.text(QStringLiteral("status")));
            if (!legenda.isEmpty()) lmovimento->setText(legenda);
        }
        iCmbOrigem->setText(rs.text(QStringLiteral("origem")));
    } catch (const std::exception&) {
        // The display of the current line ends silently; the fields keep
        // what they show.
    }
}

// ------------------------------------------------------------ list toolbar

void FRMMOVIMENTO::tlb_ButtonClick(int indice) {
    switch (indice) {
    case 1:
        cmdretornar->hide();
        cmdalterar->hide();
        if (!core::tem_permissao(QStringLiteral("INCLUIRMOVIMENTO"))) return;
        try {
            const QString texto = icmbproduto->text();
            registers::poe_itens(icmbproduto, registers::codigos_produtos(g().conexao));
            icmbproduto->setText(texto);
        } catch (const std::exception& e) {
            erro(e);
            return;
        }
        Frame5->show();
        Option1->setFocus();
        TXTVENDEDOR->setText({});
        txtcondicao->setText({});
        break;
    case 2:
        if (!inicia_alteracao()) return;
        break;
    case 3:
        cancela_linha();
        return;
    case 4:
        abre_filtro();
        break;
    case 5:
        imprime();
        break;
    case 8:
        if (!nota_fiscal()) return;
        break;
    case 10:
        contas();
        break;
    case 12:
        margemlucro();
        break;
    case 14: core::botao_layout(core::BotaoLayout::Salvar, m_grade, nullptr, {}); break;
    case 15: core::botao_layout(core::BotaoLayout::Carregar, m_grade, nullptr, {}); break;
    case 16: core::botao_layout(core::BotaoLayout::Padrao, m_grade, nullptr, {}); break;
    case 18:
        if (!FrameInclusao->isEnabled()) {
            Unload();
            return;
        }
        sair();
        break;
    default:
        break;
    }
    carregarmenu();
}

bool FRMMOVIMENTO::inicia_alteracao() {
    cmdretornar->show();
    cmdalterar->show();
    if (!lista_tem_linha()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation,
                   g().titulo_sistema);
        return false;
    }
    const db::Recordset& rs = Adodc->recordset();
    if (mesmo_tipo(rs.text(QStringLiteral("status")), kMovimentoCancelado)) {
        ui::MsgBox(QStringLiteral("O pedido está cancelado."), ui::vbExclamation, g().titulo_sistema);
        return false;
    }
    ui::cursor_ocupado();
    try {
        const QString texto = icmbproduto->text();
        registers::poe_itens(icmbproduto, registers::codigos_produtos(g().conexao));
        icmbproduto->setText(texto);
        Frame4->setEnabled(false);
        FrameGrid->setEnabled(false);
        FrameInclusao->setEnabled(true);
        produto_anterior = rs.text(QStringLiteral("PRODUTO"));
        qtde_anterior = rs.number(QStringLiteral("QTDE"));
        tipo_movimento = rs.text(QStringLiteral("status"));
        const std::optional<ProdutoLinha> p = produto_da_linha(g().conexao, icmbproduto->text());
        peso_item = ui::parseNumeroBr(mov_formata(p ? p->peso_l : 0, "#####0.00"));
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return false;
    }
    ui::cursor_livre();
    return true;
}

void FRMMOVIMENTO::cancela_linha() {
    if (!core::tem_permissao(QStringLiteral("EXCLUIRMOVIMENTO"))) return;
    if (!lista_tem_linha()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation,
                   g().titulo_sistema);
        return;
    }
    const db::Recordset& rs = Adodc->recordset();
    if (mesmo_tipo(rs.text(QStringLiteral("status")), kMovimentoCancelado)) {
        ui::MsgBox(QStringLiteral("Este movimento já está cancelada!"), ui::vbExclamation, g().titulo_sistema);
        return;
    }
    const qint64 id = rs.integer(QStringLiteral("ID_MOV"));
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar este movimenrto?"), ui::vbQuestion | ui::vbYesNo,
                   g().titulo_sistema) != ui::vbYes) {
        carregarmenu();
        return;
    }
    try {
        if (cancela_movimento(g().conexao, id) == SituacaoCancelamento::JaCancelado)
            ui::MsgBox(QStringLiteral("Este movimento já está cancelada!"), ui::vbExclamation, g().titulo_sistema);
        Adodc->Refresh();
    } catch (const std::exception& e) {
        erro(e);
    }
    carregarmenu();
}

void FRMMOVIMENTO::abre_filtro() {
    try {
        const QString texto = cmbmovimento->text();
        registers::poe_itens(cmbmovimento, numeros_movimento(g().conexao));
        cmbmovimento->setText(texto);
        if (filtro_carregado != QLatin1String("Sim")) {
            db::Connection& c = g().conexao;
            registers::poe_itens(fcmbdescricao, registers::valores_produtos(c, QStringLiteral("DESCRICAO")));
            registers::poe_itens(fcmbproduto, registers::codigos_produtos(c));
            filtro_carregado = QStringLiteral("Sim");
        }
    } catch (const std::exception& e) {
        erro(e);
        return;
    }
    core::abre_filtro(paineis(), MskVenci1, false);
}

void FRMMOVIMENTO::imprime() {
    auto& p = reports::pedido_relatorio();
    const QString email = p.cliente_email;
    p = {};
    p.cliente_email = email;
    if (lista_tem_linha()) p.cliente_email = Adodc->recordset().text(QStringLiteral("COMPANHIA"));
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = QStringLiteral("FRMMOVIMENTO");
    p.sql = Adodc->recordSource();
    p.parametros = Adodc->params();
    ui::Forms::show(QStringLiteral("Imprimir"), true);
}

bool FRMMOVIMENTO::nota_fiscal() {
    if (!lista_tem_linha()) return true;
    const db::Recordset& rs = Adodc->recordset();
    const QString tipo = rs.text(QStringLiteral("status"));
    // Entries and cancelled lines make no invoice.
    if (mesmo_tipo(tipo, kMovimentoInclusao) || mesmo_tipo(tipo, "INCLUSÃO PEDIDO") ||
        mesmo_tipo(tipo, kMovimentoCancelado)) {
        ui::MsgBox(QStringLiteral("Para a emissão da Nota Fiscal, o movimento deve ser de RETIRADA."),
                   ui::vbInformation, g().titulo_sistema);
        return false;
    }
    try {
        registers::poe_itens(ncmbtransportadora, registers::nomes_transportadoras(g().conexao));
    } catch (const std::exception& e) {
        erro(e);
        return false;
    }
    Frame8->show();
    Frame8->raise();
    Carrega_nota();
    return true;
}

void FRMMOVIMENTO::contas() {
    if (!lista_tem_linha()) return;
    const db::Recordset& rs = Adodc->recordset();
    const QString tipo = rs.text(QStringLiteral("status"));
    const bool pagar = mesmo_tipo(tipo, kMovimentoInclusao) || mesmo_tipo(tipo, "INCLUSÃO PEDIDO");
    const QString companhia = rs.text(QStringLiteral("COMPANHIA"));
    const QString origem = rs.text(QStringLiteral("origem"));
    const QString valor = mov_formata(rs.number(QStringLiteral("totalnota")), "#####0.00");
    const QString pedido = rs.text(QStringLiteral("NOTA"));
    const QString hoje = ui::formata_data(g().data_hoje);
    finance::CamposPrestacao c;
    c.companhia = companhia;
    c.origem = origem;
    c.valor = valor;
    c.pedido = pedido;
    c.emissao = hoje;
    c.vencimento = hoje;
    finance::mostra_prestacao(pagar ? QStringLiteral("PAGAR") : QStringLiteral("RECEBER"), c);
}

void FRMMOVIMENTO::sair() {
    // Leaves an entry or alteration for the list; the list frames come back
    // enabled so that the window stays usable.
    core::mostra_lista(paineis());
    FrameGrid->setEnabled(true);
    Frame4->setEnabled(true);
    cmdalterar->hide();
    cmdretornar->hide();
}

// ------------------------------------------------------------ new movement

void FRMMOVIMENTO::asFlatCommand1_Click() {
    const bool inclusao = Option1->isChecked();
    tipo_movimento = QString::fromUtf8(inclusao ? kMovimentoInclusao : kMovimentoRetirada);
    lmovimento->setText(inclusao ? QStringLiteral("Movimento de Inclusão - COMPRA")
                                 : QStringLiteral("Movimento de Retirada - VENDA"));
    modo_movimento = QStringLiteral("I");
    // The invoice texts a typed movement takes start empty, as when the
    // window opened: what was typed in another movement's invoice panel and
    // left with "Voltar" is not this movement's.
    for (QWidget* w : {static_cast<QWidget*>(ncmbnatureza), static_cast<QWidget*>(ncmbcfop),
                       static_cast<QWidget*>(ncmbtransportadora), static_cast<QWidget*>(ntxttipofrete),
                       static_cast<QWidget*>(ntxtmarca), static_cast<QWidget*>(ntxtespecie),
                       static_cast<QWidget*>(ntxtoutradespesa), static_cast<QWidget*>(ntxtfrete),
                       static_cast<QWidget*>(ntxtseguro), static_cast<QWidget*>(ntxtqtde)})
        ui::defineTexto(w, {});
    try {
        esvazia_trabalho_movimento(g().conexao, usuario_tabelas());
        const QString numero = proximo_numero_movimento(g().conexao);
        itxtmovimento->setText(numero);
        ntxtmovimento->setText(numero.trimmed());
        m_numero_digitado = false;
        Adodc1->Refresh();
    } catch (const std::exception& e) {
        erro(e);
        return;
    }
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms, itxttotalmovimento})
        t->setText(QStringLiteral("0,00"));
    // The unit and the invoice number keep their text.
    for (QWidget* w : {static_cast<QWidget*>(icmbcompanhias), static_cast<QWidget*>(iCmbOrigem),
                       static_cast<QWidget*>(icmbproduto), static_cast<QWidget*>(icmbdescricao),
                       static_cast<QWidget*>(itxtobservacao), static_cast<QWidget*>(itxtsaldo)})
        ui::defineTexto(w, {});
    cmdretornar->hide();
    cmdalterar->hide();
    Frame5->hide();
    tlb->hide();
    FrameGrid->hide();
    Tlb2->show();
    Frame4->show();
    for (QWidget* w : {static_cast<QWidget*>(asImageCommand7), static_cast<QWidget*>(asImageCommand2),
                       static_cast<QWidget*>(asImageCommand3), static_cast<QWidget*>(itxtsaldo),
                       static_cast<QWidget*>(LSALDO), static_cast<QWidget*>(LTOT),
                       static_cast<QWidget*>(itxttotalmovimento)})
        w->show();
    FrameInclusao->setEnabled(true);
    itxtmovimento->setEnabled(true);
    Mskdata->setText(ui::formata_data(g().data_hoje));
    Mskdata->setFocus();
    conta_linhas_trabalho();
    carregarmenu();
}

void FRMMOVIMENTO::asFlatCommand2_Click() {
    Frame5->hide();
    carregarmenu();
}

// ------------------------------------------------------------ line entry

void FRMMOVIMENTO::icmbproduto_LostFocus() {
    core::campotext(icmbproduto, {}, {});
    peso_item = 0;
    if (icmbproduto->text().isEmpty()) return;
    try {
        const std::optional<ProdutoLinha> p = produto_da_linha(g().conexao, icmbproduto->text());
        if (!p) return;
        icmbdescricao->setText(p->descricao);
        itxtsaldo->setText(mov_formata(p->saldo, "#####0.00"));
        itxtunidade->setText(p->unidade);
        // Exactly "INCLUSÃO", case and accent as written.
        const bool inclusao = tipo_movimento == QString::fromUtf8(kMovimentoInclusao);
        itxtpreco->setText(mov_formata(inclusao ? p->custo : p->preco1, "#####0.00"));
        itxticms->setText(mov_formata(p->aliquota_icms, "#####0.00"));
        itxtipi->setText(mov_formata(p->aliquota_ipi, "#####0.00"));
        peso_item = ui::parseNumeroBr(mov_formata(p->peso_l, "#####0.00"));
    } catch (const std::exception& e) {
        erro(e);
    }
}

void FRMMOVIMENTO::calc_v(double preco, double qtde) {
    itxtvalor->setText(mov_formata(preco * qtde));
}

void FRMMOVIMENTO::limpar_item() {
    icmbproduto->setText({});
    icmbdescricao->setText({});
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms})
        t->setText(QStringLiteral("0,00"));
    itxtsaldo->setText({});
}

bool FRMMOVIMENTO::confere_linha() {
    const QString& titulo = g().titulo_sistema;
    const auto recusa = [&](const char* texto, QWidget* campo) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbExclamation, titulo);
        campo->setFocus();
        return false;
    };
    if (mov_data_vazia(Mskdata->Text())) return recusa("A data do movimento  deve ser informada!", Mskdata);
    if (!ui::le_data(Mskdata->Text()).isValid()) return recusa("A data do movimento deve ser informada!", Mskdata);
    if (icmbcompanhias->text().isEmpty()) return recusa("A companhia deve ser informada!", icmbcompanhias);
    if (icmbproduto->text().isEmpty()) return recusa("O produto deve ser informado!", icmbproduto);
    if (numero(itxtqtde) == 0) return recusa("A quantidade deve ser informada!", itxtqtde);
    if (numero(itxtpreco) == 0 &&
        ui::MsgBox(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbYesNo | ui::vbInformation,
                   titulo) != ui::vbYes) {
        itxtpreco->setFocus();
        return false;
    }
    return true;
}

void FRMMOVIMENTO::Tlb2_ButtonClick(int indice) {
    try {
        switch (indice) {
        case 1: adiciona_linha(); return;
        case 8: confirma(); return;
        case 10: exclui_item(); return;
        case 12: voltar_entrada(); return;
        default: return;
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        carregarmenu();
    }
}

void FRMMOVIMENTO::adiciona_linha() {
    if (!confere_linha()) return;
    db::Connection& c = g().conexao;
    familia_item.clear();
    subfamilia_item.clear();
    const std::optional<ProdutoLinha> p = produto_da_linha(c, icmbproduto->text());
    if (!p) {
        ui::MsgBox(QStringLiteral("Poduto não cadastrado!"), ui::vbExclamation, g().titulo_sistema);
        icmbproduto->setFocus();
        return;
    }
    familia_item = p->familia;
    subfamilia_item = p->subfamilia;
    if (!registers::companhia_com_codigo(c, icmbcompanhias->text())) {
        ui::MsgBox(QStringLiteral("Companhia não cadastrada!"), ui::vbExclamation, g().titulo_sistema);
        icmbcompanhias->setFocus();
        return;
    }
    if (itxtmovimento->text().trimmed().isEmpty()) {
        itxtmovimento->setText(proximo_numero_movimento(c));
    } else if (itxtmovimento->isEnabled() && itxtmovimento->text().trimmed() != ntxtmovimento->text().trimmed()) {
        m_numero_digitado = true;   // the user typed a number of their own
    }
    grava_item();
    itxtmovimento->setEnabled(false);
    limpar_item();
    Adodc1->Refresh();
    conta_linhas_trabalho();
    if (icmbproduto->isEnabled()) icmbproduto->setFocus();
    carregarmenu();
}

void FRMMOVIMENTO::grava_item() {
    if (!ui::numeroValido(itxtnota->text())) itxtnota->setText(QStringLiteral("0"));
    CabecalhoMovimento cab = cabecalho();
    LinhaMovimento l;
    l.data = ui::le_data(Mskdata->Text());
    l.produto = icmbproduto->text();
    l.descricao = icmbdescricao->text();
    l.unidade = itxtunidade->text();
    l.familia = familia_item;
    l.subfamilia = subfamilia_item;
    l.qtde = numero(itxtqtde);
    l.preco = numero(itxtpreco);
    l.valor = numero(itxtvalor);
    l.pesol = peso_item;
    l.ipi = numero(itxtipi);
    l.icms = numero(itxticms);
    calcula_impostos_linha(l);
    inclui_linha_trabalho(g().conexao, usuario_tabelas(), cab, l, mov_carimbo());
    itxttotalmovimento->setText(mov_formata(numero(itxttotalmovimento) + l.valor_c_ipi));
    peso_item = 0;
}

CabecalhoMovimento FRMMOVIMENTO::cabecalho() const {
    CabecalhoMovimento cab;
    cab.numero = itxtmovimento->text();
    cab.numero_proposto = !m_numero_digitado;
    cab.tipo = tipo_movimento;
    cab.companhia = icmbcompanhias->text();
    cab.origem = iCmbOrigem->text();
    cab.vendedor = TXTVENDEDOR->text();
    cab.condicao = txtcondicao->text();
    cab.observacao = itxtobservacao->text();
    cab.data = ui::le_data(Mskdata->Text());
    cab.nota = numero(itxtnota);
    // The invoice panel keeps its texts while hidden; a typed movement
    // takes them into every line.
    cab.natureza = ncmbnatureza->text();
    cab.cfop = ncmbcfop->text();
    cab.transportadora = ncmbtransportadora->text();
    cab.tipofrete = ntxttipofrete->text();
    cab.marca = ntxtmarca->text();
    cab.especie = ntxtespecie->text();
    cab.outras_despesas = numero(ntxtoutradespesa);
    cab.frete = numero(ntxtfrete);
    cab.seguro = numero(ntxtseguro);
    cab.quantidade = numero(ntxtqtde);
    return cab;
}

void FRMMOVIMENTO::conta_linhas_trabalho() {
    lfiltro2->setText(QString::number(Adodc1->recordset().RecordCount()) + QStringLiteral("  Registro(s) "));
}

void FRMMOVIMENTO::confirma() {
    const QList<LinhaMovimento> linhas = linhas_trabalho(g().conexao, usuario_tabelas());
    if (linhas.isEmpty()) {
        ui::MsgBox(QStringLiteral("Não há movimento(s) à serem confirmados."), ui::vbInformation, g().titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar esse Movimento ?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    const ConfirmacaoMovimento r = confirma_movimento(g().conexao, cabecalho(), linhas, mov_carimbo());
    ui::cursor_livre();
    itxtmovimento->setText(r.numero);
    volta_lista(true, r.numero);
}

void FRMMOVIMENTO::volta_lista(bool confirmado, const QString& numero) {
    lmovimento->setText(QStringLiteral("Movimento"));
    for (QWidget* w : {static_cast<QWidget*>(asImageCommand7), static_cast<QWidget*>(asImageCommand2),
                       static_cast<QWidget*>(asImageCommand3), static_cast<QWidget*>(itxtsaldo),
                       static_cast<QWidget*>(LSALDO), static_cast<QWidget*>(LTOT),
                       static_cast<QWidget*>(itxttotalmovimento)})
        w->hide();
    core::mostra_lista(paineis());
    itxtmovimento->setEnabled(true);
    modo_movimento.clear();
    if (confirmado) {
        const ConsultaMovimentos q = consulta_movimento(numero);
        Adodc->setRecordSource(q.sql, q.params);
    } else {
        Adodc->Refresh();
    }
    Lfiltro->setText(QString::number(Adodc->recordset().RecordCount()) + QStringLiteral("  Registro(s) "));
    carregarmenu();
}

void FRMMOVIMENTO::exclui_item() {
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   g().titulo_sistema) != ui::vbYes)
        return;
    const db::Recordset& rs = Adodc1->recordset();
    if (rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    const double valor = exclui_linha_trabalho(g().conexao, usuario_tabelas(), rs.integer(QStringLiteral("ID_MOVS")));
    itxttotalmovimento->setText(mov_formata(numero(itxttotalmovimento) - valor));
    Adodc1->Refresh();
    conta_linhas_trabalho();
    carregarmenu();
}

void FRMMOVIMENTO::voltar_entrada() {
    if (Adodc1->recordset().RecordCount() > 0 &&
        ui::MsgBox(QStringLiteral("Movimento não concluido.\nDeseja cancelar esse movimento?"),
                   ui::vbYesNo | ui::vbInformation, g().titulo_sistema) != ui::vbYes)
        return;
    volta_lista(false);
}

// ------------------------------------------------------------ alteration

void FRMMOVIMENTO::cmdalterar_Click() {
    if (!confere_linha()) return;
    if (!lista_tem_linha()) return;
    AlteracaoMovimento a;
    a.id_mov = Adodc->recordset().integer(QStringLiteral("ID_MOV"));
    a.data = ui::le_data(Mskdata->Text());
    a.movimento = itxtmovimento->text();
    a.companhia = icmbcompanhias->text();
    a.origem = iCmbOrigem->text();
    a.produto = icmbproduto->text();
    a.descricao = icmbdescricao->text();
    a.observacao = itxtobservacao->text();
    a.unidade = itxtunidade->text();
    a.qtde = numero(itxtqtde);
    a.preco = numero(itxtpreco);
    a.valor = numero(itxtvalor);
    a.ipi = numero(itxtipi);
    a.icms = numero(itxticms);
    a.vendedor = TXTVENDEDOR->text();
    a.condicao = txtcondicao->text();
    if (!ui::numeroValido(itxtnota->text())) itxtnota->setText(QStringLiteral("0"));
    ui::cursor_ocupado();
    SituacaoAlteracao s;
    try {
        s = altera_movimento(g().conexao, a, mov_carimbo());
        Adodc->Refresh();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    ui::cursor_livre();
    if (s == SituacaoAlteracao::Cancelado) {
        ui::MsgBox(QStringLiteral("O pedido está cancelado."), ui::vbExclamation, g().titulo_sistema);
        return;
    }
    cmdretornar_Click();
    ui::MsgBox(QStringLiteral("Registro Alterado."), ui::vbInformation, g().titulo_sistema);
    Adodc->Refresh();
    TDBGrid1_RowColChange();
}

void FRMMOVIMENTO::cmdretornar_Click() {
    core::libera_paineis(paineis());
    cmdalterar->hide();
    cmdretornar->hide();
}

// ------------------------------------------------------------ filter

void FRMMOVIMENTO::Tlb3_ButtonClick(int indice) {
    try {
        switch (indice) {
        case 1: aplica_filtro(); break;
        case 2:
            limpar_filtro();
            MskVenci1->setFocus();
            break;
        case 3: core::fecha_filtro(paineis()); break;
        default: break;
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
    }
    carregarmenu();
}

void FRMMOVIMENTO::aplica_filtro() {
    FiltroMovimento f;
    const QString d1 = MskVenci1->Text(), d2 = MskVenci2->Text();
    if (!mov_data_vazia(d1) && !mov_data_vazia(d2)) {
        const QDate a = ui::le_data(d1), b = ui::le_data(d2);
        if (!a.isValid() || !b.isValid()) {
            ui::MsgBox(QStringLiteral("Verifique se alguma data não é válida!"), ui::vbExclamation,
                       g().titulo_sistema);
            return;
        }
        f.data1 = a;
        f.data2 = b;
    }
    f.nota1 = txtnota1->text();
    f.nota2 = txtnota2->text();
    f.id1 = txtmovimento1->text();
    f.id2 = txtmovimento2->text();
    f.movimento = cmbmovimento->text();
    f.companhia = fcmbcompanhias->text();
    f.vendedor = cmbvendedor->text();
    f.origem = FCmbOrigem->text();
    f.produto = fcmbproduto->text();
    f.descricao = fcmbdescricao->text();
    f.status = fcmbstatus->text();
    f.condicao = FCONDICAO->text();
    const ConsultaMovimentos q = consulta_filtro_movimentos(f);
    Adodc->setRecordSource(q.sql, q.params);
    ui::cursor_livre();
    Lfiltro->setText(core::texto_registros(Adodc->recordset(), q.filtro_ativo));
    core::fecha_filtro(paineis());
}

void FRMMOVIMENTO::limpar_filtro() {
    for (QWidget* w : {static_cast<QWidget*>(txtnota1), static_cast<QWidget*>(txtnota2),
                       static_cast<QWidget*>(txtmovimento1), static_cast<QWidget*>(txtmovimento2),
                       static_cast<QWidget*>(cmbmovimento), static_cast<QWidget*>(fcmbcompanhias),
                       static_cast<QWidget*>(cmbvendedor), static_cast<QWidget*>(FCmbOrigem),
                       static_cast<QWidget*>(fcmbproduto), static_cast<QWidget*>(fcmbdescricao)})
        ui::defineTexto(w, {});
    MskVenci1->setText(kDataVazia);
    MskVenci2->setText(kDataVazia);
    fcmbstatus->setCurrentIndex(-1);
}

// ------------------------------------------------------------ margin

void FRMMOVIMENTO::margemlucro() {
    ui::cursor_ocupado();
    try {
        Adodc->Refresh();
        m_margem = {};
        db::Recordset& rs = Adodc->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            soma_linha_margem(m_margem, rs.number(QStringLiteral("valor")), rs.number(QStringLiteral("custo_total")),
                              rs.number(QStringLiteral("icms")), rs.number(QStringLiteral("ipi")));
        fecha_margem(m_margem);
        const auto pinta = [this](double figura, const char* rotulo, QLabel* valor) {
            if (const std::optional<qint64> cor = cor_figura_margem(figura)) {
                ui::defineCorTexto(valor, ui::corVb(*cor));
                if (auto* l = asFlatFrame2->findChild<QLabel*>(QString::fromLatin1(rotulo)))
                    ui::defineCorTexto(l, ui::corVb(*cor));
            }
        };
        pinta(m_margem.margem, "Label58", lblmargem);
        pinta(m_margem.resultado, "lresultadoSSS", lblresultado);
        lblresultado->setText(ui::formata(m_margem.resultado, QStringLiteral("####0.00")));
        lblmargem->setText(ui::formata(m_margem.margem, QStringLiteral("####0.00")));
        lblcusto->setText(ui::formata(m_margem.custo, QStringLiteral("####0.00")));
        lblvalor->setText(ui::formata(m_margem.valor, QStringLiteral("####0.00")));
        lblipi->setText(ui::formata(m_margem.ipi, QStringLiteral("####0.00")));
        lblicms->setText(ui::formata(m_margem.icms, QStringLiteral("####0.00")));
        Adodc->Refresh();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    asFlatFrame2->show();
    ui::cursor_livre();
}

ORV_REGISTER_FORM(FRMMOVIMENTO);

} // namespace orv::stock
