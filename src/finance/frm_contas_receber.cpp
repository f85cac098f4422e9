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
#include "finance/frmgeraprestacao.h"
#include "finance/pedido_prestacao.h"
#include "finance/contas_janela.h"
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

using namespace contas_janela;

const QString kNomeContasReceber = QStringLiteral("Frm_Contas_Receber");
const QString kArquivoLayout = QStringLiteral("contasr.grx");

// 11935 x 7400 twips, at 15 twips a pixel.
constexpr int kLargura = 11935 / 15;
constexpr int kAltura = 7400 / 15;

// The designed columns of the list; the other fields of the query (keys)
// are hidden.
const QList<ColunaLista> kColunas = {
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
const QList<const char*> kColunasOcultas = {"id_receber", "Num_Cheque", "Cod_Status", "Cod_Caixa", "Cod_Comp", "Cod_Origem"};

} // namespace contas_receber_janela

namespace crj = contas_receber_janela;


Frm_Contas_Receber::Frm_Contas_Receber() : JanelaContas(crj::kNomeContasReceber, TipoConta::Receber) {
    setMdiChild(true);
    setCaption(QStringLiteral("Contas à Receber"));
    resize(crj::kLargura, crj::kAltura);
    auto* raiz = new QVBoxLayout(this);

    // ------------------------------------------------------------ toolbars
    auto barra = [this, raiz](const char* nome, const QStringList& legendas, void (Frm_Contas_Receber::*clique)(int)) {
        return cria_barra(this, raiz, nome, legendas, [this, clique](int i) { (this->*clique)(i); });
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

    monta_lista(raiz);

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
    const FrameFiltro ff = monta_filtro(
        {{"Label45", "Label46", "Label47", "Label48", "Label49", "Label50"}, "Recebimento", {"Option1", "Option2", "Option3"}, true});
    cmbvendedor = ff.campos.vendedor;
    Label45 = ff.rotulos[0];
    Label46 = ff.rotulos[1];
    Label47 = ff.rotulos[2];
    Label48 = ff.rotulos[3];
    Label49 = ff.rotulos[4];
    Label50 = ff.rotulos[5];
    Option1 = ff.opcoes[5];
    Option2 = ff.opcoes[6];
    Option3 = ff.opcoes[7];
    raiz->addWidget(FrmFiltro);

    for (auto [rotulo, campo] : {std::pair<QLabel*, QWidget*>{LblNome, MskVencimento}, {Label2, MskRecebimento},
                                 {Label9, MskEmissao}, {Label45, MskVenci1}, {Label46, MskVenci2},
                                 {Label47, MskEmi1}, {Label48, MskEmi2}, {Label49, MskRecebi1},
                                 {Label50, MskRecebi2}}) {
        m_rotulos.insert(rotulo, campo);
        rotulo->installEventFilter(this);
    }

    Tlb2->hide();
    Tlb3->hide();
    FrmFiltro->hide();
}

Frm_Contas_Receber::~Frm_Contas_Receber() = default;

ORV_REGISTER_FORM(Frm_Contas_Receber);

// ---------------------------------------------------------------- helpers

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
    contas_janela::comportamento(this, campo, numerico, enter_avanca);
}

void Frm_Contas_Receber::comportamento_data(ui::MaskEdBox* campo) { contas_janela::comportamento_data(this, campo); }

// ---------------------------------------------------------------- load

void Frm_Contas_Receber::preenche_listas() {
    contas_janela::preenche_listas(TipoConta::Receber,
                                   {cmbcompanhia, FCmbCompanhia, Fcmbrazao, cmb_cnpj_cr, cmborigem, FCmbOrigem, CMBCAIXA,
                                    FCmbCaixa, cmbcartao, fcmbcartao, CmbCategoria, FCmbCategoria, FCmbSubCategoria,
                                    CmbDocumento, FCmbDocumento});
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
    const QList<core::ColunaGrade> colunas = colunas_lista(crj::kColunas, crj::kColunasOcultas);
    TDBGrid1->aplicaColunas(colunas);
    prepara_grade(crj::kArquivoLayout);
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
    JanelaContas::limpa_filtro();
    Fcmbrazao->setText(QString());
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
        auto* dialogo = abre_prestacao(QStringLiteral("RECEBER"));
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
        cancela_atual();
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
    case BtImprimir:
        if (!lista_vazia()) reports::pedido_relatorio().cliente_email = campo_atual(QStringLiteral("Codigo")).toString();
        imprime();
        return;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: botao_layout(indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao); return;
    case BtSair:
        Unload();
        return;
    default:
        return;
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

void Frm_Contas_Receber::confirma_filtro() { aplica_filtro(true); }

void Frm_Contas_Receber::Tlb3_ButtonClick(int indice) {
    switch (indice) {
    case 1: confirma_filtro(); return;
    case 2:
        limpa_filtro();
        MskVenci1->setFocus();
        return;
    case 3: fecha_filtro(); return;
    default: return;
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

// ---------------------------------------------------------------- field lookups

void Frm_Contas_Receber::rotulo_data_Click(QLabel* rotulo) {
    data_do_calendario(qobject_cast<ui::MaskEdBox*>(m_rotulos.value(rotulo)), FrameInclusao);
}

void Frm_Contas_Receber::cmb_cnpj_cr_LostFocus() {
    companhia_por_cnpj(cmb_cnpj_cr, cmbcompanhia, crj::kNomeContasReceber);
}

void Frm_Contas_Receber::CmbCategoria_LostFocus() {
    subcategorias(CmbCategoria, CmbSubCategoria, crj::kNomeContasReceber);
}

void Frm_Contas_Receber::CmbDocumento_LostFocus() {
    mostra_cartao(CmbDocumento, cmbcartao, Label33, crj::kNomeContasReceber);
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
