#include "finance/janela_contas.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/contas_janela.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "reports/pedido_relatorio.h"

namespace orv::finance {

JanelaContas::JanelaContas(const QString& nome, TipoConta tipo)
    : ui::Form(nome), m_tipo(tipo),
      m_chave(tipo == TipoConta::Pagar ? QStringLiteral("id_pagar") : QStringLiteral("id_receber")) {}

JanelaContas::~JanelaContas() = default;

QAction* JanelaContas::botao(QToolBar* barra, int indice) const { return contas_janela::botao(barra, indice); }

void JanelaContas::monta_lista(QBoxLayout* raiz) {
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    auto* busca = new QHBoxLayout;
    asFlatFrame16 = ui::cria<QFrame>(FrameGrid, "asFlatFrame16");
    auto* lb = new QHBoxLayout(asFlatFrame16);
    lb->setContentsMargins(0, 0, 0, 0);
    Text1 = ui::cria<ui::FlatTextBox>(asFlatFrame16, "Text1");
    lb->addWidget(new QLabel(QStringLiteral("Pesquisa:"), asFlatFrame16));
    lb->addWidget(Text1, 1);
    Frame3 = ui::cria<QFrame>(FrameGrid, "Frame3");
    auto* l3 = new QHBoxLayout(Frame3);
    l3->setContentsMargins(0, 0, 0, 0);
    Lfiltro = ui::cria_rotulo(Frame3, "Lfiltro", QString());
    l3->addWidget(Lfiltro);
    busca->addWidget(asFlatFrame16, 1);
    busca->addWidget(Frame3);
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
    connect(TDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { TDBGrid1_DblClick(); });
    FrmFiltro = ui::cria<QFrame>(this, "FrmFiltro");
    FrmFiltro->setFrameShape(QFrame::StyledPanel);
}

void JanelaContas::prepara_grade(const QString& arquivo_layout) {
    try {
        m_grade = new core::clsTDBGrid(this);
        m_grade->SetGridName(TDBGrid1);
        m_grade->setFormName(this);
        m_grade->setDataControl(Adodc);
        m_grade->cores_linhas_tema();
        m_grade->prepara_layouts_lista(arquivo_layout);
    } catch (...) {
        // The grid's layout is optional.
    }
}

bool JanelaContas::botao_layout(int indice, int salvar, int carregar, int padrao) {
    if (indice != salvar && indice != carregar && indice != padrao) return false;
    if (!m_grade) return true;
    if (indice == salvar)
        m_grade->salva_layout_lista();
    else if (indice == carregar)
        m_grade->carrega_layout_lista();
    else
        m_grade->layout_padrao_lista();
    return true;
}

void JanelaContas::imprime() {
    auto& p = reports::pedido_relatorio();
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = objectName();
    p.sql = Adodc->recordSource();
    p.parametros = Adodc->params();
    ui::Forms::show(QStringLiteral("Imprimir"), true);
}

bool JanelaContas::lista_vazia() const { return registros() == 0; }

int JanelaContas::registros() const {
    const db::Recordset& rs = Adodc->recordset();
    return rs.isOpen() ? rs.RecordCount() : 0;
}

QVariant JanelaContas::campo_atual(const QString& nome) const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return {};
    return rs.value(nome);
}

QVariant JanelaContas::id_atual() const { return campo_atual(m_chave); }

void JanelaContas::mostra_totais() {
    RodapeValor->setText(contas_janela::texto_total(m_total));
    RodapeSelecionado->setText(QString::number(m_qtd));
}

void JanelaContas::recalcula_totais() {
    const TotaisLista t = totais_lista(Adodc->recordset());
    m_total = t.total;
    m_qtd = t.quantidade;
    mostra_totais();
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

void JanelaContas::TDBGrid1_DblClick() {
    const QVariant id = id_atual();
    if (!id.isNull()) {
        const double valor = campo_atual(QStringLiteral("Valor")).toDouble();
        try {
            if (const auto marcado = inverte_selecao_conta(g().conexao, m_tipo, id.toLongLong())) {
                m_total += *marcado ? valor : -valor;
                m_qtd += *marcado ? 1 : -1;
                const int linha = Adodc->recordset().AbsolutePosition();
                Adodc->Refresh();
                db::Recordset& rs = Adodc->recordset();
                if (rs.Find(m_chave, id, db::Recordset::Equal, true))
                    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
                else if (linha > 0 && linha <= rs.RecordCount())
                    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(linha - 1, 0));
            }
        } catch (const std::exception& e) {
            core::reporta_erro(e, objectName());
        }
    }
    mostra_totais();
}

contas_janela::FrameFiltro JanelaContas::monta_filtro(const contas_janela::NomesFiltro& n) {
    const contas_janela::FrameFiltro ff = contas_janela::monta_filtro(this, FrmFiltro, n);
    m_filtro = ff.campos;
    const contas_janela::CamposFiltro& c = ff.campos;
    FCmbCompanhia = c.companhia;
    Fcmbrazao = ff.razao;
    FCmbOrigem = c.origem;
    FCmbCaixa = c.caixa;
    fcmbcartao = c.cartao;
    FCmbDocumento = c.documento;
    FCmbCategoria = c.categoria;
    FCmbSubCategoria = c.subcategoria;
    CmbStatus = c.status;
    CmbCheque = c.cheque;
    Ftxtndoc = c.ndoc;
    FtxtPEdido = c.pedido;
    FtxtNumCheque = c.num_cheque;
    MskVenci1 = c.vencimento_de;
    MskVenci2 = c.vencimento_ate;
    MskEmi1 = c.emissao_de;
    MskEmi2 = c.emissao_ate;
    MskRecebi1 = c.baixa_de;
    MskRecebi2 = c.baixa_ate;
    OptVencimento = ff.opcoes[0];
    optCompanhias = ff.opcoes[1];
    OptRecebimento = ff.opcoes[2];
    OptDocumento = ff.opcoes[3];
    OptStatus = ff.opcoes[4];
    // The company name: its code first, then the normal colours.
    connect(Fcmbrazao, &QComboBox::activated, this, [this] { Fcmbrazao_Click(); });
    connect(ui::Eventos::de(Fcmbrazao), &ui::Eventos::LostFocus, this, [this] {
        Fcmbrazao_Click();
        core::campotext(Fcmbrazao, {}, {});
    });
    return ff;
}

void JanelaContas::Fcmbrazao_Click() { contas_janela::companhia_por_razao(Fcmbrazao, FCmbCompanhia, objectName()); }

bool JanelaContas::aplica_filtro(bool conta) {
    const ConsultaFiltrada q = filtra_contas(m_tipo, contas_janela::le_filtro(m_filtro));
    if (conta) ui::cursor_ocupado();
    try {
        Adodc->setRecordSource(q.sql, q.params);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
        return false;
    }
    if (conta)
        Lfiltro->setText(QString::number(registros()) +
                         (q.ativo ? QStringLiteral("  Registro(s) - Filtro Ativo") : QStringLiteral("  Registro(s)")));
    fecha_filtro();
    if (conta) {
        recalcula_totais();
        ui::cursor_livre();
    }
    return true;
}

void JanelaContas::fecha_filtro() {
    FrmFiltro->hide();
    tlb->show();
    Tlb3->hide();
}

void JanelaContas::limpa_filtro() { contas_janela::limpa_filtro(m_filtro); }

void JanelaContas::cancela_atual() {
    const Sessao& s = g();
    if (campo_atual(QStringLiteral("Cod_Status")).toInt() == StatusCancelado) {
        ui::MsgBox(QStringLiteral("Esta conta já está cancelada!"), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar esta conta?"), ui::vbYesNo | ui::vbQuestion,
                   s.titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    ResultadoConta r = ResultadoConta::Feito;
    try {
        r = cancela_conta(g().conexao, m_tipo, id_atual().toLongLong());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
        return;
    }
    ui::cursor_livre();
    if (r == ResultadoConta::Cancelada)
        ui::MsgBox(QStringLiteral("Esta conta já está cancelada!"), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
    try {
        Adodc->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, objectName());
    }
}

} // namespace orv::finance
