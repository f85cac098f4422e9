#include "finance/frm_contas_receber.h"
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/extenso.h"
#include "core/frmcalenderdata.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/pedido_prestacao.h"
#include "finance/regras/filtro_contas.h"
#include "finance/regras/receber.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/regras/vendedor.h"
#include "registers/regras/companhias.h"
#include "reports/pedido_relatorio.h"

namespace orv::finance {

namespace contas_receber_janela {

const QString kNomeContasReceber = QStringLiteral("Frm_Contas_Receber");
const QString kArquivoLayout = QStringLiteral("contasr.grx");

// 11935 x 7400 twips, at 15 twips a pixel.
constexpr int kLargura = 11935 / 15;
constexpr int kAltura = 7400 / 15;

// The designed columns of the list: field, caption, number format. The
// other fields of the query (keys) are hidden.
struct ColunaLista {
    const char* campo;
    const char* titulo;
    const char* formato;
};
const ColunaLista kColunas[] = {
    {"Vencimento", "Vencimento", ""},      {"Recebimento", "Recebimento", ""},
    {"Codigo", "Companhia", ""},           {"Valor", "Valor", "Currency"},
    {"Documento", "Documento", ""},        {"ndoc", "NDOC", ""},
    {"Emissao", "Emissão", ""},            {"CAIXA", "Caixa", ""},
    {"Descricao", "Status", ""},           {"Categoria", "Categoria", ""},
    {"SubCat", "Sub-Categoria", ""},       {"cheque", "Cheque", ""},
    {"OBS_CONTA", "OBS", ""},              {"valorcomissao", "Comissao $", "Currency"},
    {"comissao", "Comissão %", "Standard"}, {"Base_Comissao", "Base Comissao", "Standard"},
    {"VENDEDOR_VENDA", "Vendedor", ""},    {"Lote", "Lote", ""},
    {"CARTAO_REC", "Cartão", ""},          {"VALOR_ORIGINAL", "Valor Original", ""},
    {"RAZAO_COMP", "Razão", ""},           {"Extenso", "Extenso", ""},
    {"Pedido", "Pedido", ""},              {"Emitente", "Emitente", ""},
    {"DOCEMITENTE", "Doc. Emitente", ""},  {"Conciliar", "Conciliar", ""},
    {"Selecionado", "Selecionado", ""},    {"ORI", "Origem", ""},
};
const char* const kColunasOcultas[] = {"id_receber", "Num_Cheque", "Cod_Status", "Cod_Caixa", "Cod_Comp", "Cod_Origem"};

QString texto_data(const QVariant& v) {
    if (v.isNull()) return {};
    return ui::formata_data(ui::le_data(v.toString()));
}

// The date of a date box, invalid when the box holds none.
QDate data_da_caixa(const ui::MaskEdBox* m) { return m->vazio() ? QDate() : ui::le_data(m->text()); }

double numero(const QString& t) {
    bool ok = false;
    const double v = ui::parseNumeroBr(t, &ok);
    return ok ? v : 0;
}

double centavos(double v) { return std::round(v * 100) / 100; }

QString dois_decimais(double v) { return ui::formata(v, QStringLiteral("#####0.00")); }

QString com_milhar(const QVariant& v) {
    QString t = v.isNull() ? QString() : ui::formata(v.toDouble(), QStringLiteral("0.00"));
    try {
        return core::formata_decimais(t, 2);
    } catch (const std::invalid_argument&) {
        return QStringLiteral("0,00");
    }
}

// The amount in words stored with a receivable, at most 149 characters.
QString por_extenso(double valor) {
    try {
        return core::texto_extenso(ui::formata(valor, QStringLiteral("#,###.00")), QStringLiteral("real"),
                                   QStringLiteral("reais"))
            .left(149);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

void lista_combo(ui::FlatCombo* c, const QStringList& itens) {
    const QString texto = c->text();
    c->clear();
    c->addItems(itens);
    c->setText(texto);
}

} // namespace contas_receber_janela

namespace crj = contas_receber_janela;

Frm_Contas_Receber::Frm_Contas_Receber() : ui::Form(crj::kNomeContasReceber) {
    setMdiChild(true);
    setCaption(QStringLiteral("Contas à Receber"));
    resize(crj::kLargura, crj::kAltura);
    auto* raiz = new QVBoxLayout(this);

    // ------------------------------------------------------------ toolbars
    auto barra = [this, raiz](const char* nome, const QStringList& legendas, void (Frm_Contas_Receber::*clique)(int)) {
        auto* t = ui::cria<QToolBar>(this, nome);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (int i = 0; i < legendas.size(); ++i) {
            const int indice = i + 1;
            if (legendas[i].isEmpty()) {
                t->addSeparator();
                continue;
            }
            QAction* a = t->addAction(legendas[i]);
            connect(a, &QAction::triggered, this, [this, clique, indice] { (this->*clique)(indice); });
        }
        // Moving over a toolbar puts the system's title in the status bar.
        t->setMouseTracking(true);
        t->installEventFilter(this);
        raiz->addWidget(t);
        return t;
    };
    tlb = barra("tlb",
                {QStringLiteral("Incluir"), QStringLiteral("Receber"), QStringLiteral("Alterar"),
                 QStringLiteral("Cancelar"), QStringLiteral("Filtro"), QStringLiteral("Imprimir"),
                 QStringLiteral("Detalhe"), QString(), QStringLiteral("Salvar Layout"),
                 QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"), QString(),
                 QStringLiteral("Selecionar"), QString(), QStringLiteral("Sair")},
                &Frm_Contas_Receber::tlb_ButtonClick);
    for (int i : {int(BtDetalhe), int(BtSelecionar), 14}) botao(tlb, i)->setVisible(false);
    Tlb2 = barra("Tlb2", {QStringLiteral("Confirmar"), QStringLiteral("Cancelar")}, &Frm_Contas_Receber::Tlb2_ButtonClick);
    Tlb3 = barra("Tlb3", {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                 &Frm_Contas_Receber::Tlb3_ButtonClick);

    // ------------------------------------------------------------ list
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    auto* busca = new QHBoxLayout;
    Text1 = ui::cria<ui::FlatTextBox>(FrameGrid, "Text1");
    Lfiltro = ui::cria_rotulo(FrameGrid, "Lfiltro", QString());
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa:"), FrameGrid));
    busca->addWidget(Text1, 1);
    busca->addWidget(Lfiltro);
    lg->addLayout(busca);
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    lg->addWidget(TDBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    RodapeValor = ui::cria_rotulo(FrameGrid, "RodapeValor", QString());
    RodapeSelecionado = ui::cria_rotulo(FrameGrid, "RodapeSelecionado", QString());
    rodape->addWidget(new QLabel(QStringLiteral("Valor:"), FrameGrid));
    rodape->addWidget(RodapeValor);
    rodape->addSpacing(20);
    rodape->addWidget(new QLabel(QStringLiteral("Selecionado:"), FrameGrid));
    rodape->addWidget(RodapeSelecionado);
    rodape->addStretch(1);
    lg->addLayout(rodape);
    raiz->addWidget(FrameGrid, 1);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    connect(ui::Eventos::de(Text1), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) Text1_Enter();
    });

    // ------------------------------------------------------------ data frame
    FrameInclusao = ui::cria<QFrame>(this, "FrameInclusao");
    auto* gi = new QGridLayout(FrameInclusao);
    auto data = [this](const char* nome) {
        return ui::cria<ui::MaskEdBox>(FrameInclusao, nome, QStringLiteral("##/##/####"));
    };
    auto combo = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrameInclusao, nome); };
    auto texto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(FrameInclusao, nome); };
    auto valor = [this](const char* nome, const char* inicial) {
        auto* l = ui::cria<QLineEdit>(FrameInclusao, nome);
        l->setText(QString::fromLatin1(inicial));
        return l;
    };
    MskVencimento = data("MskVencimento");
    MskRecebimento = data("MskRecebimento");
    MskEmissao = data("MskEmissao");
    cmb_cnpj_cr = combo("cmb_cnpj_cr");
    cmbcompanhia = combo("cmbcompanhia");
    cmborigem = combo("cmborigem");
    txtValor = valor("txtValor", "0,00");
    CMBCAIXA = combo("CMBCAIXA");
    CmbCategoria = combo("CmbCategoria");
    CmbSubCategoria = combo("CmbSubCategoria");
    TxtNumCheque = texto("TxtNumCheque");
    txtvalororiginal = valor("txtvalororiginal", "0,00");
    CmbDocumento = combo("CmbDocumento");
    txtNDoc = texto("txtNDoc");
    TxtPedido = texto("TxtPedido");
    cvendedor = combo("cvendedor");
    TXTCOMISSAO = valor("TXTCOMISSAO", "0,00");
    Bcomissao = valor("Bcomissao", "100,00");
    cmbcartao = combo("cmbcartao");
    TxtStatus = texto("TxtStatus");
    TxtObs = texto("TxtObs");
    ChkCheque = ui::cria<QCheckBox>(FrameInclusao, "ChkCheque");
    ChkCheque->setText(QStringLiteral("Cheque"));
    LblNome = ui::cria_rotulo(FrameInclusao, "LblNome", QStringLiteral("Vencimento"));
    Label2 = ui::cria_rotulo(FrameInclusao, "Label2", QStringLiteral("Recebimento"));
    Label9 = ui::cria_rotulo(FrameInclusao, "Label9", QStringLiteral("Emissão"));
    Label33 = ui::cria_rotulo(FrameInclusao, "Label33", QStringLiteral("Cartão"));
    // The commission base travels with the row but is never shown.
    Bcomissao->hide();
    const std::pair<QWidget*, QWidget*> campos[] = {
        {LblNome, MskVencimento},
        {Label2, MskRecebimento},
        {Label9, MskEmissao},
        {new QLabel(QStringLiteral("CNPJ"), FrameInclusao), cmb_cnpj_cr},
        {new QLabel(QStringLiteral("Companhia"), FrameInclusao), cmbcompanhia},
        {new QLabel(QStringLiteral("Origem"), FrameInclusao), cmborigem},
        {new QLabel(QStringLiteral("Valor"), FrameInclusao), txtValor},
        {new QLabel(QStringLiteral("Caixa"), FrameInclusao), CMBCAIXA},
        {new QLabel(QStringLiteral("Categoria"), FrameInclusao), CmbCategoria},
        {new QLabel(QStringLiteral("Sub-Categoria"), FrameInclusao), CmbSubCategoria},
        {new QLabel(QStringLiteral("N. Cheque"), FrameInclusao), TxtNumCheque},
        {new QLabel(QStringLiteral("Valor Original"), FrameInclusao), txtvalororiginal},
        {new QLabel(QStringLiteral("Documento"), FrameInclusao), CmbDocumento},
        {new QLabel(QStringLiteral("N. Doc."), FrameInclusao), txtNDoc},
        {new QLabel(QStringLiteral("Pedido"), FrameInclusao), TxtPedido},
        {new QLabel(QStringLiteral("Vendedor"), FrameInclusao), cvendedor},
        {new QLabel(QStringLiteral("Comissão %"), FrameInclusao), TXTCOMISSAO},
        {Label33, cmbcartao},
        {new QLabel(QStringLiteral("Status"), FrameInclusao), TxtStatus},
        {new QLabel(QStringLiteral("Observação"), FrameInclusao), TxtObs},
    };
    int n = 0;
    for (const auto& [rotulo, campo] : campos) {
        gi->addWidget(rotulo, n / 4, (n % 4) * 2);
        gi->addWidget(campo, n / 4, (n % 4) * 2 + 1);
        ++n;
    }
    gi->addWidget(ChkCheque, n / 4 + 1, 0);
    gi->addWidget(Bcomissao, n / 4 + 1, 1);
    raiz->addWidget(FrameInclusao);
    Label33->hide();
    cmbcartao->hide();

    for (ui::MaskEdBox* d : {MskVencimento, MskRecebimento, MskEmissao}) comportamento_data(d);
    for (QWidget* c : std::initializer_list<QWidget*>{cmb_cnpj_cr, cmbcompanhia, cmborigem, CMBCAIXA, CmbCategoria,
                                                      CmbSubCategoria, TxtNumCheque, CmbDocumento, txtNDoc,
                                                      TxtPedido, cvendedor, TxtStatus, TxtObs})
        comportamento(c, false, true);
    comportamento(txtValor, true, true);
    comportamento(TXTCOMISSAO, true, true);
    comportamento(Bcomissao, true, true);
    comportamento(txtvalororiginal, true, false);
    comportamento(cmbcartao, false, false);
    // The amount takes digits, one comma and a leading minus only.
    connect(ui::Eventos::de(txtValor), &ui::Eventos::KeyPress, this,
            [this](int& k) { core::filtra_tecla_decimal(txtValor, k); }, Qt::DirectConnection);
    connect(ui::Eventos::de(ChkCheque), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
    connect(ui::Eventos::de(cmb_cnpj_cr), &ui::Eventos::LostFocus, this, [this] { cmb_cnpj_cr_LostFocus(); });
    connect(ui::Eventos::de(CmbDocumento), &ui::Eventos::LostFocus, this, [this] { CmbDocumento_LostFocus(); });
    connect(ui::Eventos::de(CmbCategoria), &ui::Eventos::LostFocus, this, [this] { CmbCategoria_LostFocus(); });
    connect(ui::Eventos::de(cvendedor), &ui::Eventos::LostFocus, this, [this] { cvendedor_LostFocus(); });

    // ------------------------------------------------------------ filter frame
    FrmFiltro = ui::cria<QFrame>(this, "FrmFiltro");
    FrmFiltro->setFrameShape(QFrame::StyledPanel);
    auto* gf = new QGridLayout(FrmFiltro);
    auto fcombo = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrmFiltro, nome); };
    auto ftexto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(FrmFiltro, nome); };
    auto fdata = [this](const char* nome) {
        return ui::cria<ui::MaskEdBox>(FrmFiltro, nome, QStringLiteral("##/##/####"));
    };
    FCmbCompanhia = fcombo("FCmbCompanhia");
    Fcmbrazao = fcombo("Fcmbrazao");
    FCmbOrigem = fcombo("FCmbOrigem");
    FCmbCaixa = fcombo("FCmbCaixa");
    FCmbCategoria = fcombo("FCmbCategoria");
    FCmbSubCategoria = fcombo("FCmbSubCategoria");
    FCmbDocumento = fcombo("FCmbDocumento");
    fcmbcartao = fcombo("fcmbcartao");
    cmbvendedor = fcombo("cmbvendedor");
    CmbStatus = fcombo("CmbStatus");
    CmbCheque = fcombo("CmbCheque");
    Ftxtndoc = ftexto("Ftxtndoc");
    FtxtPEdido = ftexto("FtxtPEdido");
    FtxtNumCheque = ftexto("FtxtNumCheque");
    MskVenci1 = fdata("MskVenci1");
    MskVenci2 = fdata("MskVenci2");
    MskEmi1 = fdata("MskEmi1");
    MskEmi2 = fdata("MskEmi2");
    MskRecebi1 = fdata("MskRecebi1");
    MskRecebi2 = fdata("MskRecebi2");
    Label45 = ui::cria_rotulo(FrmFiltro, "Label45", QStringLiteral("Vencimento"));
    Label46 = ui::cria_rotulo(FrmFiltro, "Label46", QStringLiteral("Até"));
    Label47 = ui::cria_rotulo(FrmFiltro, "Label47", QStringLiteral("Emissão"));
    Label48 = ui::cria_rotulo(FrmFiltro, "Label48", QStringLiteral("Até"));
    Label49 = ui::cria_rotulo(FrmFiltro, "Label49", QStringLiteral("Pagamento"));
    Label50 = ui::cria_rotulo(FrmFiltro, "Label50", QStringLiteral("Até"));
    const std::pair<const char*, QWidget*> filtros[] = {
        {"Companhia", FCmbCompanhia}, {"Razão", Fcmbrazao},       {"Origem", FCmbOrigem},
        {"Caixa", FCmbCaixa},         {"Categoria", FCmbCategoria}, {"Subcategoria", FCmbSubCategoria},
        {"Documento", FCmbDocumento}, {"Cartão", fcmbcartao},     {"Vendedor", cmbvendedor},
        {"Status", CmbStatus},        {"Cheque", CmbCheque},      {"N. Doc.", Ftxtndoc},
        {"Pedido", FtxtPEdido},       {"N. Cheque", FtxtNumCheque},
    };
    n = 0;
    for (const auto& [rotulo, campo] : filtros) {
        gf->addWidget(new QLabel(QString::fromUtf8(rotulo), FrmFiltro), n / 3, (n % 3) * 2);
        gf->addWidget(campo, n / 3, (n % 3) * 2 + 1);
        ++n;
        comportamento(campo, false, true);
    }
    int linha = n / 3 + 1;
    const std::pair<QLabel*, ui::MaskEdBox*> datas[] = {{Label45, MskVenci1}, {Label46, MskVenci2},
                                                        {Label47, MskEmi1},   {Label48, MskEmi2},
                                                        {Label49, MskRecebi1}, {Label50, MskRecebi2}};
    n = 0;
    for (const auto& [rotulo, campo] : datas) {
        gf->addWidget(rotulo, linha + n / 2, (n % 2) * 2);
        gf->addWidget(campo, linha + n / 2, (n % 2) * 2 + 1);
        comportamento_data(campo);
        ++n;
    }
    auto* ordem = ui::cria<QFrame>(FrmFiltro, "FrameOrdenacao");
    auto* lo = new QVBoxLayout(ordem);
    lo->addWidget(new QLabel(QStringLiteral("Ordenação"), ordem));
    auto opcao = [ordem, lo](const char* nome, const char* texto) {
        auto* r = ui::cria<QRadioButton>(ordem, nome);
        r->setText(QString::fromUtf8(texto));
        lo->addWidget(r);
        return r;
    };
    OptVencimento = opcao("OptVencimento", "Vencimento");
    OptRecebimento = opcao("OptRecebimento", "Recebimento");
    optCompanhias = opcao("optCompanhias", "Companhias");
    OptDocumento = opcao("OptDocumento", "Documento");
    OptStatus = opcao("OptStatus", "Status");
    Option1 = opcao("Option1", "Origem");
    Option2 = opcao("Option2", "Categoria");
    Option3 = opcao("Option3", "SubCategoria");
    OptVencimento->setChecked(true);
    gf->addWidget(ordem, 0, 6, linha + 3, 1);
    raiz->addWidget(FrmFiltro);
    connect(Fcmbrazao, &QComboBox::activated, this, [this] { Fcmbrazao_Click(); });
    connect(ui::Eventos::de(Fcmbrazao), &ui::Eventos::LostFocus, this, [this] { Fcmbrazao_Click(); });

    for (auto [rotulo, campo] : {std::pair<QLabel*, QWidget*>{LblNome, MskVencimento}, {Label2, MskRecebimento},
                                 {Label9, MskEmissao}, {Label45, MskVenci1}, {Label46, MskVenci2},
                                 {Label47, MskEmi1}, {Label48, MskEmi2}, {Label49, MskRecebi1},
                                 {Label50, MskRecebi2}}) {
        m_rotulos.insert(rotulo, campo);
        rotulo->installEventFilter(this);
    }

    connect(TDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { TDBGrid1_DblClick(); });
    Tlb2->hide();
    Tlb3->hide();
    FrmFiltro->hide();
}

Frm_Contas_Receber::~Frm_Contas_Receber() = default;

ORV_REGISTER_FORM(Frm_Contas_Receber);

// ---------------------------------------------------------------- helpers

QAction* Frm_Contas_Receber::botao(QToolBar* barra, int indice) const {
    const QList<QAction*> a = barra->actions();
    return indice >= 1 && indice <= a.size() ? a[indice - 1] : nullptr;
}

bool Frm_Contas_Receber::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove && (o == tlb || o == Tlb2 || o == Tlb3)) {
        core::mostra_painel_status(g().titulo_sistema);
    } else if (e->type() == QEvent::MouseButtonRelease && m_rotulos.contains(o) &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        rotulo_data_Click(static_cast<QLabel*>(o));
        return true;
    }
    return ui::Form::eventFilter(o, e);
}

void Frm_Contas_Receber::comportamento(QWidget* campo, bool numerico, bool enter_avanca) {
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    connect(ev, &ui::Eventos::LostFocus, this, [campo, flag] { core::campotext(campo, {}, flag); });
    if (!enter_avanca) return;
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

void Frm_Contas_Receber::comportamento_data(ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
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

bool Frm_Contas_Receber::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0;
}

QVariant Frm_Contas_Receber::campo_atual(const QString& nome) const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return {};
    return rs.value(nome);
}

void Frm_Contas_Receber::mostra_totais() {
    RodapeValor->setText(QStringLiteral("R$ ") + ui::formata(m_total_lista, QStringLiteral("####,###,##0.00")));
    RodapeSelecionado->setText(QString::number(m_qtd_registros));
}

void Frm_Contas_Receber::recalcula_totais() {
    const TotaisLista t = totais_lista(Adodc->recordset());
    m_total_lista = t.total;
    m_qtd_registros = t.quantidade;
    mostra_totais();
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

// ---------------------------------------------------------------- load

void Frm_Contas_Receber::preenche_listas() {
    const ListasContas l = listas_contas(g().conexao, TipoConta::Receber);
    QStringList codigos, razoes, cnpjs, origens;
    for (const CompanhiaConta& c : l.companhias) {
        codigos << c.codigo;
        razoes << c.razao;
        cnpjs << c.cnpj;
        if (c.origem) origens << c.codigo;
    }
    crj::lista_combo(FCmbCompanhia, codigos);
    crj::lista_combo(cmbcompanhia, codigos);
    crj::lista_combo(Fcmbrazao, razoes);
    crj::lista_combo(cmb_cnpj_cr, cnpjs);
    crj::lista_combo(FCmbOrigem, origens);
    crj::lista_combo(cmborigem, origens);
    crj::lista_combo(FCmbCaixa, l.caixas);
    crj::lista_combo(CMBCAIXA, l.caixas);
    crj::lista_combo(CmbCategoria, l.categorias);
    crj::lista_combo(FCmbCategoria, l.categorias);
    crj::lista_combo(FCmbSubCategoria, l.subcategorias);
    crj::lista_combo(CmbDocumento, l.documentos);
    crj::lista_combo(FCmbDocumento, l.documentos);
    crj::lista_combo(cmbcartao, l.cartoes);
    crj::lista_combo(fcmbcartao, l.cartoes);
    const QStringList vend = registers::codigos_vendedores(g().conexao);
    crj::lista_combo(cmbvendedor, vend);
    crj::lista_combo(cvendedor, vend);
}

void Frm_Contas_Receber::Form_Load() {
    Sessao& s = g();
    ui::cursor_ocupado();
    move(0, 10 / 15);
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    Adodc->setConnection(s.conexao);
    TDBGrid1->setDataSource(Adodc);
    try {
        // Every receivable is marked again when the window opens.
        marca_todos_receber(s.conexao_aux);
        const ConsultaContas q = lista_contas_abertas(TipoConta::Receber);
        Adodc->setRecordSource(q.sql, q.params);
        preenche_listas();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    CmbStatus->addItems({QString(), QStringLiteral("RECEBIDO"), QStringLiteral("A RECEBER"),
                         QStringLiteral("CANCELADO"), QStringLiteral("TRANSFERENCIA")});
    CmbStatus->setCurrentIndex(-1);
    FrameGrid->show();
    FrameInclusao->setEnabled(false);
    Lfiltro->setText(QString::number(lista_vazia() ? 0 : Adodc->recordset().RecordCount()) +
                     QStringLiteral("  Registro(s) Selecionado(s)"));

    // The designed look of the list, then the user's layout.
    QList<core::ColunaGrade> colunas;
    for (const crj::ColunaLista& c : crj::kColunas)
        colunas.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), QString::fromLatin1(c.formato)});
    for (const char* c : crj::kColunasOcultas) {
        core::ColunaGrade oculta;
        oculta.campo = QString::fromLatin1(c);
        oculta.oculta = true;
        colunas.append(oculta);
    }
    TDBGrid1->aplicaColunas(colunas);
    try {
        m_grade = new core::clsTDBGrid(this);
        m_grade->SetGridName(TDBGrid1);
        m_grade->setFormName(this);
        m_grade->setDataControl(Adodc);
        m_grade->cores_linhas_tema();
        m_grade->prepara_layouts_lista(crj::kArquivoLayout);
    } catch (...) {
        // The grid's layout is optional.
    }
    recalcula_totais();
    ui::cursor_livre();
    TDBGrid1_RowColChange();
}

// ---------------------------------------------------------------- row display

void Frm_Contas_Receber::TDBGrid1_RowColChange() {
    if (FrameInclusao->isEnabled() || campo_atual(QStringLiteral("id_receber")).isNull()) return;
    limpa_conta();
    carrega_conta();
    m_id_conta = campo_atual(QStringLiteral("id_receber")).toLongLong();
    m_modo = QStringLiteral("C");
    TxtStatus->setEnabled(true);
    MskRecebimento->setEnabled(true);
    CmbDocumento_LostFocus();
}

void Frm_Contas_Receber::carrega_conta() {
    auto texto = [this](const char* nome) { return campo_atual(QString::fromLatin1(nome)).toString(); };
    auto se_tem = [&texto](QWidget* w, const char* nome) {
        const QString v = texto(nome);
        if (v.isEmpty()) return;
        if (auto* c = qobject_cast<ui::FlatCombo*>(w))
            c->setText(v);
        else if (auto* l = qobject_cast<QLineEdit*>(w))
            l->setText(v);
    };
    MskVencimento->setText(crj::texto_data(campo_atual(QStringLiteral("Vencimento"))));
    MskRecebimento->setText(crj::texto_data(campo_atual(QStringLiteral("Recebimento"))));
    const QString cartao = texto("CARTAO_REC");
    cmbcartao->setText(cartao);
    if (!cartao.isEmpty()) {
        cmbcartao->show();
        cmbcartao->raise();
    }
    se_tem(CMBCAIXA, "CAIXA");
    txtValor->setText(crj::com_milhar(campo_atual(QStringLiteral("Valor"))));
    txtvalororiginal->setText(ui::formata(campo_atual(QStringLiteral("VALOR_ORIGINAL")).toDouble(),
                                          QStringLiteral("####0.00")));
    Bcomissao->setText(crj::com_milhar(campo_atual(QStringLiteral("Base_Comissao"))));
    se_tem(cmbcompanhia, "Codigo");
    se_tem(CmbCategoria, "Categoria");
    se_tem(CmbSubCategoria, "SubCat");
    TXTCOMISSAO->setText(crj::com_milhar(campo_atual(QStringLiteral("comissao"))));
    se_tem(cvendedor, "VENDEDOR_VENDA");
    se_tem(TxtNumCheque, "Num_Cheque");
    ChkCheque->setChecked(db::sim(campo_atual(QStringLiteral("cheque"))));
    se_tem(cmborigem, "ORI");
    se_tem(CmbDocumento, "Documento");
    se_tem(txtNDoc, "ndoc");
    se_tem(TxtPedido, "Pedido");
    MskEmissao->setText(crj::texto_data(campo_atual(QStringLiteral("Emissao"))));
    se_tem(TxtStatus, "Descricao");
    se_tem(TxtObs, "OBS_CONTA");
    if (texto("Descricao") == QLatin1String("RECEBIDO")) {
        for (QWidget* w : std::initializer_list<QWidget*>{MskVencimento, MskRecebimento, CMBCAIXA, txtValor, MskEmissao,
                                                          cmbcompanhia})
            w->setEnabled(false);
    }
}

void Frm_Contas_Receber::limpa_conta() {
    for (ui::MaskEdBox* m : {MskRecebimento, MskVencimento, MskEmissao}) m->setText(QString());
    for (ui::FlatCombo* c : {CMBCAIXA, cmbcompanhia, CmbCategoria, CmbSubCategoria, CmbDocumento, cmborigem, cvendedor})
        c->setText(QString());
    txtValor->setText(QStringLiteral("0,00"));
    txtvalororiginal->setText(QStringLiteral("0,00"));
    for (ui::FlatTextBox* t : {TxtNumCheque, txtNDoc, TxtObs, TxtPedido}) t->setText(QString());
    ChkCheque->setChecked(false);
    TxtStatus->setText(QStringLiteral("A RECEBER"));
    for (QWidget* w : std::initializer_list<QWidget*>{MskVencimento, MskRecebimento, CMBCAIXA, txtValor, MskEmissao,
                                                      cmbcompanhia})
        w->setEnabled(true);
    TXTCOMISSAO->setText(QStringLiteral("0,00"));
    Bcomissao->setText(QStringLiteral("0,00"));
}

void Frm_Contas_Receber::limpa_filtro() {
    for (ui::FlatCombo* c : {fcmbcartao, Fcmbrazao, FCmbCaixa, FCmbCompanhia, FCmbCategoria, FCmbSubCategoria,
                             FCmbDocumento, FCmbOrigem})
        c->setText(QString());
    for (ui::FlatTextBox* t : {Ftxtndoc, FtxtPEdido, FtxtNumCheque}) t->setText(QString());
    for (ui::MaskEdBox* m : {MskRecebi1, MskRecebi2, MskVenci1, MskVenci2, MskEmi1, MskEmi2}) m->setText(QString());
    CmbStatus->setCurrentIndex(-1);
    CmbStatus->setText(QString());
    CmbCheque->setCurrentIndex(-1);
    CmbCheque->setText(QString());
}

// ---------------------------------------------------------------- main toolbar

void Frm_Contas_Receber::entra_edicao(const QString& modo) {
    tlb->hide();
    Tlb2->show();
    FrameInclusao->setEnabled(true);
    FrameGrid->setEnabled(false);
    limpa_conta();
    carrega_conta();
    m_id_conta = campo_atual(QStringLiteral("id_receber")).toLongLong();
    m_modo = modo;
    TxtStatus->setEnabled(false);
    botao(Tlb2, 1)->setVisible(true);
}

void Frm_Contas_Receber::tlb_ButtonClick(int indice) {
    Sessao& s = g();
    const auto vazia = [this, &s] {
        if (!lista_vazia()) return false;
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbOKOnly | ui::vbExclamation,
                   s.titulo_sistema);
        return true;
    };
    const int status = campo_atual(QStringLiteral("Cod_Status")).toInt();
    const bool pendente = status == StatusAReceber || status == StatusAPagar;
    switch (indice) {
    case BtIncluir: {
        // The installment dialog posts the new receivables itself; the
        // request tells it to generate receivables, not in order mode.
        auto& pedido = finance::pedido_prestacao();
        pedido.tipo_conta = QStringLiteral("RECEBER");
        pedido.prestacao_pedido = QStringLiteral("Não");
        ui::Form* dialogo = ui::Forms::get(QStringLiteral("FrmGeraprestacao"));
        if (!dialogo) return;
        dialogo->Show(true);
        try {
            Adodc->Refresh();
        } catch (const std::exception& e) {
            core::reporta_erro(e, crj::kNomeContasReceber);
        }
        return;
    }
    case BtReceber:
        if (vazia()) return;
        if (!pendente) {
            ui::MsgBox(QStringLiteral("A conta deve está Pendente para ser Recebida."), ui::vbOKOnly | ui::vbInformation,
                       s.titulo_sistema);
            ui::cursor_livre();
            return;
        }
        entra_edicao(QStringLiteral("R"));
        m_valor_anterior = campo_atual(QStringLiteral("Valor")).toDouble();
        MskRecebimento->setEnabled(true);
        MskRecebimento->setText(QString());
        MskVencimento->setFocus();
        return;
    case BtAlterar: {
        if (!core::tem_permissao(QStringLiteral("ALTERARRECEBRE"))) return;
        if (vazia()) return;
        std::optional<int> guardado;
        try {
            guardado = status_receber(s.conexao, campo_atual(QStringLiteral("id_receber")).toLongLong());
        } catch (const std::exception& e) {
            core::reporta_erro(e, crj::kNomeContasReceber);
            return;
        }
        // Another workstation may have cancelled it since the list was read.
        if (guardado == int(StatusCancelado)) {
            ui::MsgBox(QStringLiteral("Contas Canceladas não podem ser alteradas!"), ui::vbOKOnly | ui::vbExclamation,
                       s.titulo_sistema);
            return;
        }
        if (!pendente) {
            ui::MsgBox(QStringLiteral("A conta deve está Pendente para ser Alterada."), ui::vbOKOnly | ui::vbInformation,
                       s.titulo_sistema);
            ui::cursor_livre();
            return;
        }
        entra_edicao(QStringLiteral("A"));
        MskRecebimento->setEnabled(false);
        return;
    }
    case BtCancelar:
        if (!core::tem_permissao(QStringLiteral("CANCELARRECEBER"))) return;
        if (vazia()) return;
        cancela_conta();
        return;
    case BtFiltro:
        tlb->hide();
        Tlb2->hide();
        Tlb3->show();
        // The filter frame stands where the data frame was.
        FrameInclusao->hide();
        FrmFiltro->show();
        FrmFiltro->raise();
        MskVenci1->setFocus();
        return;
    case BtImprimir: {
        auto& p = reports::pedido_relatorio();
        if (!lista_vazia()) p.cliente_email = campo_atual(QStringLiteral("Codigo")).toString();
        p.flag_impressao = QStringLiteral("Sim");
        p.tela = crj::kNomeContasReceber;
        p.sql = Adodc->recordSource();
        p.parametros = Adodc->params();
        ui::Forms::show(QStringLiteral("Imprimir"), true);
        return;
    }
    case BtSalvarLayout:
        if (m_grade) m_grade->salva_layout_lista();
        return;
    case BtCarregarLayout:
        if (m_grade) m_grade->carrega_layout_lista();
        return;
    case BtLayoutPadrao:
        if (m_grade) m_grade->layout_padrao_lista();
        return;
    case BtSair:
        Unload();
        return;
    default:
        return;
    }
}

void Frm_Contas_Receber::cancela_conta() {
    Sessao& s = g();
    if (campo_atual(QStringLiteral("Cod_Status")).toInt() == StatusCancelado) {
        ui::MsgBox(QStringLiteral("Esta conta já está cancelada!"), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar esta conta?"), ui::vbYesNo | ui::vbQuestion,
                   s.titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    ResultadoReceber r = ResultadoReceber::Feito;
    try {
        r = cancela_receber(s.conexao, campo_atual(QStringLiteral("id_receber")).toLongLong());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, crj::kNomeContasReceber);
        return;
    }
    ui::cursor_livre();
    if (r == ResultadoReceber::Cancelada)
        ui::MsgBox(QStringLiteral("Esta conta já está cancelada!"), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
    try {
        Adodc->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
}

// ---------------------------------------------------------------- edit toolbar

bool Frm_Contas_Receber::le_dados(DadosReceber& d) {
    Sessao& s = g();
    auto aviso = [&s](const char* texto, QWidget* foco) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        foco->setFocus();
        return false;
    };
    if (!crj::data_da_caixa(MskVencimento).isValid()) return aviso("Data de Vencimento deve ser informada!", MskVencimento);
    if (m_modo == QLatin1String("R")) {
        if (!crj::data_da_caixa(MskRecebimento).isValid())
            return aviso("Data de Recebimento deve ser informada!", MskRecebimento);
        if (ui::MsgBox(QStringLiteral("Confirma o Recebimento dessa Conta?"), ui::vbYesNo | ui::vbQuestion,
                       s.titulo_sistema) != ui::vbYes)
            return false;
    }
    if (CMBCAIXA->text().isEmpty()) return aviso("O Caixa deve ser informado!", CMBCAIXA);
    if (txtValor->text().isEmpty()) return aviso("O Valor deve ser informado!", txtValor);
    if (cmbcompanhia->text().isEmpty()) return aviso("A Companhia deve ser informada!", cmbcompanhia);
    if (CmbCategoria->text().isEmpty()) return aviso("A Categoria deve ser informada!", CmbCategoria);
    if (ChkCheque->isChecked() && TxtNumCheque->text().isEmpty())
        return aviso("O número do cheque deve ser informado!", TxtNumCheque);
    if (cmborigem->text().isEmpty()) return aviso("A Origem deve ser informada!", cmborigem);
    if (CmbDocumento->text().isEmpty()) return aviso("O Documento deve ser informado!", CmbDocumento);
    if (!crj::data_da_caixa(MskEmissao).isValid()) return aviso("Data da Emissão deve ser informada!", MskEmissao);

    ui::cursor_ocupado();
    ChavesConta k;
    try {
        k = resolve_chaves_conta(s.conexao, {CMBCAIXA->text(), cmbcompanhia->text(), cmborigem->text(),
                                             CmbCategoria->text(), CmbSubCategoria->text(), CmbDocumento->text()});
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, crj::kNomeContasReceber, 11);
        return false;
    }
    const std::pair<const char*, QWidget*> faltas[] = {{"", nullptr},
                                                       {"Caixa não cadastrado!", CMBCAIXA},
                                                       {"Companhia não cadastrada!", cmbcompanhia},
                                                       {"Origem não cadastrada!", cmborigem},
                                                       {"Categoria não cadastrada!", CmbCategoria},
                                                       {"Documento não cadastrado!", CmbDocumento}};
    if (k.faltando != NomeFaltando::Nenhum) {
        ui::cursor_livre();
        const auto& [texto, foco] = faltas[int(k.faltando)];
        return aviso(texto, foco);
    }

    const double v = crj::numero(txtValor->text());
    if (!ChkCheque->isChecked()) TxtNumCheque->setText(QString());
    const QString orig = txtvalororiginal->text();
    if (!ui::numeroValido(orig) || orig == QLatin1String("0,00") || orig == QLatin1String("0"))
        txtvalororiginal->setText(txtValor->text());
    double base = crj::numero(Bcomissao->text());
    d.vencimento = crj::data_da_caixa(MskVencimento);
    d.emissao = crj::data_da_caixa(MskEmissao);
    d.recebimento = crj::data_da_caixa(MskRecebimento);
    d.cod_caixa = k.caixa;
    d.cod_comp = k.companhia;
    d.cod_origem = k.origem;
    d.cod_categ = k.categoria;
    d.documento = k.documento;
    d.cartao_rec = cmbcartao->text();
    d.vendedor_venda = cvendedor->text();
    d.ndoc = txtNDoc->text();
    d.num_cheque = TxtNumCheque->text();
    d.pedido = TxtPedido->text();
    d.obs_conta = TxtObs->text();
    d.valor = v;
    d.valor_original = crj::numero(txtvalororiginal->text());
    d.comissao = crj::numero(TXTCOMISSAO->text());
    d.base_comissao = base;
    d.valorcomissao = valor_comissao(v, d.comissao, base);
    d.extenso = crj::por_extenso(v);
    d.cheque = ChkCheque->isChecked();
    return true;
}

void Frm_Contas_Receber::volta_lista() {
    FrameGrid->setEnabled(true);
    limpa_conta();
    if (MskVencimento->isEnabled()) MskVencimento->setFocus();
    try {
        Adodc->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
    tlb->show();
    Tlb2->hide();
    FrameInclusao->setEnabled(false);
    FrameGrid->show();
    ui::cursor_livre();
}

void Frm_Contas_Receber::confirma() {
    Sessao& s = g();
    DadosReceber d;
    if (!le_dados(d)) return;
    const CarimboConta carimbo{s.usuario_atual, s.data_hoje, QTime::currentTime()};
    ResultadoReceber r = ResultadoReceber::Feito;
    try {
        if (m_modo == QLatin1String("R"))
            r = recebe_receber(s.conexao, m_id_conta, d, carimbo);
        else if (m_modo == QLatin1String("A"))
            r = altera_receber(s.conexao, m_id_conta, d, carimbo);
        else
            inclui_receber(s.conexao, d, carimbo);
    } catch (const db::Error& e) {
        ui::cursor_livre();
        core::mostra_erro(e.code(), 13, db::userMessage(e), crj::kNomeContasReceber);
        return;
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::mostra_erro(0, 13, db::userMessage(e), crj::kNomeContasReceber);
        return;
    }
    if (r != ResultadoReceber::Feito) {
        // Received, cancelled or deleted on another workstation meanwhile.
        ui::cursor_livre();
        const bool recebendo = m_modo == QLatin1String("R");
        QString texto;
        int estilo = ui::vbOKOnly | ui::vbInformation;
        if (r == ResultadoReceber::Cancelada) {
            texto = recebendo ? QStringLiteral("Esta conta já está cancelada!")
                              : QStringLiteral("Contas Canceladas não podem ser alteradas!");
            estilo = ui::vbOKOnly | ui::vbExclamation;
        } else if (r == ResultadoReceber::NaoPendente) {
            texto = recebendo ? QStringLiteral("A conta deve está Pendente para ser Recebida.")
                              : QStringLiteral("A conta deve está Pendente para ser Alterada.");
        } else {
            core::mostra_erro(0, 13, QStringLiteral("A conta não existe mais."), crj::kNomeContasReceber);
        }
        if (!texto.isEmpty()) ui::MsgBox(texto, estilo, s.titulo_sistema);
        volta_lista();
        return;
    }
    if (m_modo == QLatin1String("R")) {
        // The unpaid part of the receipt, booked after its own question.
        const double recebido = crj::centavos(d.valor);
        m_valor_anterior = crj::centavos(m_valor_anterior);
        if (m_valor_anterior > recebido &&
            ui::MsgBox(QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?"),
                       ui::vbYesNo | ui::vbInformation, s.titulo_sistema) == ui::vbYes) {
            txtValor->setText(crj::dois_decimais(m_valor_anterior - recebido));
            m_modo = QStringLiteral("I");
            MskRecebimento->setText(QString());
            DadosReceber resto = d;
            resto.valor = crj::numero(txtValor->text());
            resto.recebimento = QDate();
            resto.valorcomissao = valor_comissao(resto.valor, resto.comissao, resto.base_comissao);
            resto.extenso = crj::por_extenso(resto.valor);
            try {
                inclui_receber(s.conexao, resto, carimbo);
            } catch (const std::exception& e) {
                // The receipt stays; a second "Confirmar" appends the difference.
                ui::cursor_livre();
                core::mostra_erro(dynamic_cast<const db::Error*>(&e) ? static_cast<const db::Error&>(e).code() : 0, 14,
                                  db::userMessage(e), crj::kNomeContasReceber);
                return;
            }
            m_modo = QStringLiteral("R");
        }
    }
    if (m_modo == QLatin1String("I")) {
        // The difference entry that had failed is now written.
        FrameGrid->setEnabled(true);
        limpa_conta();
        try {
            Adodc->Refresh();
        } catch (const std::exception& e) {
            core::reporta_erro(e, crj::kNomeContasReceber);
        }
        ui::cursor_livre();
        return;
    }
    volta_lista();
}

void Frm_Contas_Receber::Tlb2_ButtonClick(int indice) {
    if (indice == 1) {
        confirma();
    } else if (indice == 2) {
        FrameGrid->setEnabled(true);
        tlb->show();
        Tlb2->hide();
        FrameInclusao->setEnabled(false);
        FrameGrid->show();
    }
}

// ---------------------------------------------------------------- filter

void Frm_Contas_Receber::confirma_filtro() {
    for (ui::MaskEdBox* m : {MskVenci1, MskVenci2, MskEmi1, MskEmi2, MskRecebi1, MskRecebi2}) core::valida_data(m);
    FiltroContas f;
    f.companhia = FCmbCompanhia->text();
    f.caixa = FCmbCaixa->text();
    f.origem = FCmbOrigem->text();
    f.documento = FCmbDocumento->text();
    f.categoria = FCmbCategoria->text();
    f.subcategoria = FCmbSubCategoria->text();
    f.ndoc = Ftxtndoc->text();
    f.pedido = FtxtPEdido->text();
    f.status = CmbStatus->text();
    f.cartao = fcmbcartao->text();
    f.cheque = CmbCheque->text();
    f.num_cheque = FtxtNumCheque->text();
    f.vendedor = cmbvendedor->text();
    f.vencimento_de = crj::data_da_caixa(MskVenci1);
    f.vencimento_ate = crj::data_da_caixa(MskVenci2);
    f.baixa_de = crj::data_da_caixa(MskRecebi1);
    f.baixa_ate = crj::data_da_caixa(MskRecebi2);
    f.emissao_de = crj::data_da_caixa(MskEmi1);
    f.emissao_ate = crj::data_da_caixa(MskEmi2);
    const std::pair<QRadioButton*, OrdemContas> ordens[] = {
        {OptVencimento, OrdemContas::Vencimento}, {optCompanhias, OrdemContas::Companhias},
        {OptRecebimento, OrdemContas::Baixa},     {OptDocumento, OrdemContas::Documento},
        {OptStatus, OrdemContas::Status},         {Option1, OrdemContas::Origem},
        {Option2, OrdemContas::Categoria},        {Option3, OrdemContas::SubCategoria}};
    for (const auto& [opcao, ordem] : ordens) {
        if (opcao->isChecked()) {
            f.ordem = ordem;
            break;
        }
    }
    const ConsultaFiltrada q = filtra_contas(TipoConta::Receber, f);
    ui::cursor_ocupado();
    try {
        Adodc->setRecordSource(q.sql, q.params);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, crj::kNomeContasReceber);
        return;
    }
    Lfiltro->setText(QString::number(Adodc->recordset().RecordCount()) +
                     (q.ativo ? QStringLiteral("  Registro(s) - Filtro Ativo") : QStringLiteral("  Registro(s)")));
    recalcula_totais();
    ui::cursor_livre();
    FrmFiltro->hide();
    FrameInclusao->show();
    tlb->show();
    Tlb3->hide();
}

void Frm_Contas_Receber::Tlb3_ButtonClick(int indice) {
    switch (indice) {
    case 1: confirma_filtro(); return;
    case 2:
        limpa_filtro();
        MskVenci1->setFocus();
        return;
    case 3:
        FrmFiltro->hide();
        FrameInclusao->show();
        tlb->show();
        Tlb3->hide();
        return;
    default: return;
    }
}

void Frm_Contas_Receber::Fcmbrazao_Click() {
    try {
        if (const auto codigo = codigo_por_razao(g().conexao, Fcmbrazao->text())) FCmbCompanhia->setText(*codigo);
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
}

// ---------------------------------------------------------------- search and marks

void Frm_Contas_Receber::Text1_Enter() {
    Text1->setText(Text1->text().trimmed());
    if (Text1->text().isEmpty()) return;   // an empty search leaves the list as it is
    Text1->setEnabled(false);
    ui::cursor_ocupado();
    setEnabled(false);
    const ConsultaContas q = busca_contas(TipoConta::Receber, termos_busca(Text1->text()));
    limpa_conta();
    try {
        Adodc->setRecordSource(q.sql, q.params);
        Lfiltro->setText(QString::number(Adodc->recordset().RecordCount()) +
                         QStringLiteral("  Registro(s) Selecionado(s)"));
        recalcula_totais();
    } catch (const std::exception& e) {
        setEnabled(true);
        ui::cursor_livre();
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
    ui::cursor_livre();
    setEnabled(true);
    Text1->setText(QString());
    Text1->setEnabled(true);
}

void Frm_Contas_Receber::TDBGrid1_DblClick() {
    const QVariant id = campo_atual(QStringLiteral("id_receber"));
    if (!id.isNull()) {
        const double valor = campo_atual(QStringLiteral("Valor")).toDouble();
        try {
            if (const auto marcado = inverte_selecao_receber(g().conexao, id.toLongLong())) {
                m_total_lista += *marcado ? valor : -valor;
                m_qtd_registros += *marcado ? 1 : -1;
                const int linha = Adodc->recordset().AbsolutePosition();
                Adodc->Refresh();
                db::Recordset& rs = Adodc->recordset();
                if (rs.Find(QStringLiteral("id_receber"), id, db::Recordset::Equal, true))
                    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
                else if (linha > 0 && linha <= rs.RecordCount())
                    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(linha - 1, 0));
            }
        } catch (const std::exception& e) {
            core::reporta_erro(e, crj::kNomeContasReceber);
        }
    }
    mostra_totais();
}

// ---------------------------------------------------------------- field lookups

void Frm_Contas_Receber::rotulo_data_Click(QLabel* rotulo) {
    auto* campo = qobject_cast<ui::MaskEdBox*>(m_rotulos.value(rotulo));
    if (!campo) return;
    const bool do_filtro = campo->parentWidget() == FrmFiltro;
    if (!do_filtro && (!campo->isEnabled() || !FrameInclusao->isEnabled())) return;
    campo->setText(core::seleciona_data());
}

void Frm_Contas_Receber::cmb_cnpj_cr_LostFocus() {
    if (cmb_cnpj_cr->text().isEmpty()) return;
    try {
        if (const auto codigo = codigo_por_cnpj(g().conexao_aux, cmb_cnpj_cr->text())) cmbcompanhia->setText(*codigo);
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
}

void Frm_Contas_Receber::CmbCategoria_LostFocus() {
    try {
        crj::lista_combo(CmbSubCategoria, subcategorias_da_categoria(g().conexao, CmbCategoria->text()));
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
}

void Frm_Contas_Receber::CmbDocumento_LostFocus() {
    bool cartao = false;
    try {
        cartao = documento_de_cartao(g().conexao, CmbDocumento->text());
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
    }
    cmbcartao->setVisible(cartao);
    Label33->setVisible(cartao);
    if (cartao) {
        cmbcartao->raise();
        Label33->raise();
    } else {
        cmbcartao->setText(QString());
    }
}

void Frm_Contas_Receber::cvendedor_LostFocus() {
    if (cvendedor->text().isEmpty()) return;
    bool ok = false;
    const double atual = ui::parseNumeroBr(TXTCOMISSAO->text(), &ok);
    if (ok && atual != 0) return;   // a rate typed or loaded stays
    try {
        TXTCOMISSAO->setText(crj::dois_decimais(registers::comissao_do_vendedor(g().conexao, cvendedor->text())));
    } catch (const std::exception& e) {
        core::reporta_erro(e, crj::kNomeContasReceber);
        TXTCOMISSAO->setText(QStringLiteral("0,00"));
    }
}

} // namespace orv::finance
