#include "finance/janela_contas.h"
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/clstdbgrid.h"
#include "core/contagem_lista.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/campos_contas.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "core/impressao.h"

namespace orv::finance {

JanelaContas::JanelaContas(const QString& nome, TipoConta tipo)
    : ui::Form(nome), m_tipo(tipo),
      m_chave(tipo == TipoConta::Pagar ? QStringLiteral("id_pagar") : QStringLiteral("id_receber")) {}

JanelaContas::~JanelaContas() = default;

QAction* JanelaContas::botao(QToolBar* barra, int indice) const { return ui::botao_barra(barra, indice); }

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
    core::acompanha_contagem(Adodc, Lfiltro);
    // The total and count under the list follow every reading of it, as
    // the count caption does: whatever reads the list again (a receipt or
    // payment, a cancellation, an inclusion, the filter, the search, the
    // marks, a sort) leaves them covering the rows it shows.
    const auto acompanha = [this] {
        if (!m_marcando) recalcula_totais();
    };
    connect(Adodc, &QAbstractItemModel::modelReset, this, acompanha);
    connect(Adodc, &QAbstractItemModel::rowsInserted, this, acompanha);
    connect(Adodc, &QAbstractItemModel::rowsRemoved, this, acompanha);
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

void JanelaContas::imprime(const QString& cliente_email) {
    core::PedidoRelatorio p;
    p.cliente_email = cliente_email;
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = objectName();
    p.sql = Adodc->recordSource();
    p.parametros = Adodc->params();
    core::imprime(p);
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
    RodapeValor->setText(campos_contas::texto_total(m_total));
    RodapeSelecionado->setText(QString::number(m_qtd));
}

void JanelaContas::recalcula_totais() {
    db::Recordset& rs = Adodc->recordset();
    const int posicao = rs.isOpen() ? rs.AbsolutePosition() : 0;
    const TotaisLista t = totais_lista(rs);
    if (posicao > 0) rs.setAbsolutePosition(posicao);   // the row in hand stays
    m_total = t.total;
    m_qtd = t.quantidade;
    mostra_totais();
}

void JanelaContas::primeira_linha() {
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
                // Read again to show the mark; the total and count move by
                // this row alone.
                {
                    const QScopedValueRollback<bool> marcando(m_marcando, true);
                    Adodc->Refresh();
                }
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

campos_contas::FrameFiltro JanelaContas::monta_filtro(const campos_contas::NomesFiltro& n,
                                                       QLabel** const (&rotulos)[6],
                                                       QRadioButton** const (&opcoes)[3]) {
    const campos_contas::FrameFiltro ff = campos_contas::monta_filtro(this, FrmFiltro, n);
    for (int k = 0; k < 6; ++k) *rotulos[k] = ff.rotulos[k];
    for (int k = 0; k < 3; ++k) *opcoes[k] = ff.opcoes[5 + k];
    m_filtro = ff.campos;
    const campos_contas::CamposFiltro& c = ff.campos;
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

void JanelaContas::Fcmbrazao_Click() { campos_contas::companhia_por_razao(Fcmbrazao, FCmbCompanhia, objectName()); }

bool JanelaContas::aplica_filtro(bool conta) {
    const ConsultaFiltrada q = filtra_contas(m_tipo, campos_contas::le_filtro(m_filtro));
    if (conta) ui::cursor_ocupado();
    try {
        Adodc->setRecordSource(q.sql, q.params);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
        return false;
    }
    if (conta)
        Lfiltro->setText(core::texto_registros(Adodc->recordset(), q.ativo));
    fecha_filtro();
    if (conta) {
        primeira_linha();
        ui::cursor_livre();
    }
    return true;
}

void JanelaContas::mostra_filtro() {
    tlb->hide();
    Tlb2->hide();
    Tlb3->show();
    FrameInclusao->hide();
    FrmFiltro->show();
    FrmFiltro->raise();
    MskVenci1->setFocus();
}

void JanelaContas::fecha_filtro() {
    FrmFiltro->hide();
    FrameInclusao->show();
    tlb->show();
    Tlb3->hide();
}

void JanelaContas::limpa_filtro() { campos_contas::limpa_filtro(m_filtro); }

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

// ---------------------------------------------------------------- toolbars and date labels

void JanelaContas::monta_barras(QBoxLayout* raiz, const QString& baixa) {
    using campos_contas::cria_barra;
    tlb = cria_barra(this, raiz, "tlb",
                     {QStringLiteral("Incluir"), baixa, QStringLiteral("Alterar"), QStringLiteral("Cancelar"),
                      QStringLiteral("Filtro"), QStringLiteral("Imprimir"), QStringLiteral("Detalhe"), QString(),
                      QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
                      QStringLiteral("Layout Padrão"), QString(), QStringLiteral("Selecionar"), QString(),
                      QStringLiteral("Sair")},
                     [this](int i) { tlb_ButtonClick(i); });
    for (int i : {int(BtDetalhe), int(BtSelecionar), 14}) botao(tlb, i)->setVisible(false);
    Tlb2 = cria_barra(this, raiz, "Tlb2", {QStringLiteral("Confirmar"), QStringLiteral("Cancelar")},
                      [this](int i) { Tlb2_ButtonClick(i); });
    Tlb3 = cria_barra(this, raiz, "Tlb3",
                      {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                      [this](int i) { Tlb3_ButtonClick(i); });
}

int JanelaContas::dispoe_dados(QGridLayout* grade, const QList<LinhaDados>& linhas) {
    int n = 0;
    for (const LinhaDados& l : linhas) {
        QWidget* rotulo = l.rotulo ? static_cast<QWidget*>(l.rotulo)
                                   : new QLabel(QString::fromUtf8(l.legenda), FrameInclusao);
        grade->addWidget(rotulo, n / 4, (n % 4) * 2);
        if (l.campo)
            grade->addWidget(l.campo, n / 4, (n % 4) * 2 + 1);
        else
            grade->addLayout(l.layout, n / 4, (n % 4) * 2 + 1);
        ++n;
    }
    return n;
}

ui::MaskEdBox* JanelaContas::cria_data(const char* nome) {
    return ui::cria<ui::MaskEdBox>(FrameInclusao, nome, QStringLiteral("##/##/####"));
}

ui::FlatCombo* JanelaContas::cria_combo(const char* nome) { return ui::cria<ui::FlatCombo>(FrameInclusao, nome); }

ui::FlatTextBox* JanelaContas::cria_texto(const char* nome) { return ui::cria<ui::FlatTextBox>(FrameInclusao, nome); }

void JanelaContas::liga_dados(bool enter_no_cartao) {
    using campos_contas::comportamento;
    const CamposDados& d = m_dados;
    for (ui::MaskEdBox* m : {d.vencimento, d.baixa, d.emissao}) campos_contas::comportamento_data(this, m);
    for (QWidget* c : std::initializer_list<QWidget*>{d.cnpj, d.companhia, d.origem, d.caixa, d.categoria,
                                                      d.subcategoria, d.num_cheque, d.documento, d.ndoc, d.pedido,
                                                      d.status, d.obs})
        comportamento(this, c, false, true);
    comportamento(this, d.cartao, false, enter_no_cartao);
    comportamento(this, d.valor, true, true);
    // The amount takes digits, one comma and a leading minus only.
    QLineEdit* valor = d.valor;
    connect(ui::Eventos::de(valor), &ui::Eventos::KeyPress, this,
            [valor](int& k) { core::filtra_tecla_decimal(valor, k); }, Qt::DirectConnection);
    connect(ui::Eventos::de(d.cheque), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
    connect(ui::Eventos::de(d.cnpj), &ui::Eventos::LostFocus, this, [this] { companhia_do_cnpj(); });
    connect(ui::Eventos::de(d.documento), &ui::Eventos::LostFocus, this, [this] { CmbDocumento_LostFocus(); });
    connect(ui::Eventos::de(d.categoria), &ui::Eventos::LostFocus, this, [this] { CmbCategoria_LostFocus(); });
}

void JanelaContas::limpa_comuns(const QString& status) {
    const CamposDados& d = m_dados;
    for (ui::MaskEdBox* m : {d.vencimento, d.baixa, d.emissao}) m->setText(QString());
    for (ui::FlatCombo* c : {d.caixa, d.companhia, d.categoria, d.subcategoria, d.documento, d.origem})
        c->setText(QString());
    d.valor->setText(QStringLiteral("0,00"));
    for (ui::FlatTextBox* t : {d.num_cheque, d.ndoc, d.obs, d.pedido}) t->setText(QString());
    d.cheque->setChecked(false);
    d.status->setText(status);
    habilita_baixaveis(true);
}

void JanelaContas::habilita_baixaveis(bool sim) {
    const CamposDados& d = m_dados;
    for (QWidget* w : std::initializer_list<QWidget*>{d.vencimento, d.baixa, d.caixa, d.valor, d.emissao, d.companhia})
        w->setEnabled(sim);
}

void JanelaContas::poe_se_tem(QWidget* campo, const char* coluna) const {
    const QString v = campo_atual(QString::fromLatin1(coluna)).toString();
    if (v.isEmpty()) return;
    if (auto* c = qobject_cast<ui::FlatCombo*>(campo))
        c->setText(v);
    else if (auto* l = qobject_cast<QLineEdit*>(campo))
        l->setText(v);
}

bool JanelaContas::mostra_linha() {
    if (FrameInclusao->isEnabled() || id_atual().isNull()) return false;
    limpa_dados();
    carrega_dados();
    m_id_conta = id_atual().toLongLong();
    m_modo = QStringLiteral("C");
    m_dados.status->setEnabled(true);
    m_dados.baixa->setEnabled(true);
    return true;
}

void JanelaContas::entra_edicao(const QString& modo) {
    tlb->hide();
    Tlb2->show();
    FrameInclusao->setEnabled(true);
    limpa_dados();
    FrameGrid->setEnabled(false);
    carrega_dados();
    m_id_conta = id_atual().toLongLong();
    m_modo = modo;
    m_dados.status->setEnabled(false);
    botao(Tlb2, 1)->setVisible(true);
}

void JanelaContas::liga_rotulos(const QList<std::pair<QLabel*, QWidget*>>& rotulos) {
    for (const auto& [rotulo, campo] : rotulos) {
        m_rotulos.insert(rotulo, campo);
        rotulo->installEventFilter(this);
    }
}

bool JanelaContas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove && (o == tlb || o == Tlb2 || o == Tlb3)) {
        core::mostra_painel_status(g().titulo_sistema);
    } else if (e->type() == QEvent::MouseButtonRelease && m_rotulos.contains(o) &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        rotulo_data_Click(static_cast<QLabel*>(o));
        return true;
    }
    return ui::Form::eventFilter(o, e);
}

void JanelaContas::rotulo_data_Click(QLabel* rotulo) {
    campos_contas::data_do_calendario(qobject_cast<ui::MaskEdBox*>(m_rotulos.value(rotulo)), FrameInclusao);
}

// ---------------------------------------------------------------- the data frame's lookups

void JanelaContas::companhia_do_cnpj() {
    campos_contas::companhia_por_cnpj(m_dados.cnpj, m_dados.companhia, objectName());
}

void JanelaContas::CmbCategoria_LostFocus() {
    campos_contas::subcategorias(m_dados.categoria, m_dados.subcategoria, objectName());
}

void JanelaContas::CmbDocumento_LostFocus() {
    campos_contas::mostra_cartao(m_dados.documento, m_dados.cartao, m_dados.rotulo_cartao, objectName());
}

// ---------------------------------------------------------------- opening the list

void JanelaContas::preenche_listas() {
    const CamposDados& d = m_dados;
    campos_contas::preenche_listas(m_tipo, {d.companhia, FCmbCompanhia, Fcmbrazao, d.cnpj, d.origem, FCmbOrigem,
                                            d.caixa, FCmbCaixa, d.cartao, fcmbcartao, d.categoria, FCmbCategoria,
                                            FCmbSubCategoria, d.documento, FCmbDocumento});
}

void JanelaContas::abre_lista(const QStringList& status) {
    Sessao& s = g();
    ui::cursor_ocupado();
    move(0, 0);
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    Adodc->setConnection(s.conexao);
    TDBGrid1->setDataSource(Adodc);
    try {
        // Every account of the kind is marked again when the window opens.
        marca_todas_contas(s.conexao_aux, m_tipo, true);
        const ConsultaContas q = lista_contas_abertas(m_tipo);
        Adodc->setRecordSource(q.sql, q.params);
        preenche_listas();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
    }
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    CmbStatus->addItems(status);
    CmbStatus->setCurrentIndex(-1);
    FrameGrid->show();
    FrameInclusao->setEnabled(false);
    Lfiltro->setText(QString::number(registros()) + QStringLiteral("  Registro(s) Selecionado(s)"));
}

void JanelaContas::conclui_lista(const QList<campos_contas::ColunaLista>& colunas,
                                 const QList<const char*>& ocultas, const QString& arquivo_layout) {
    // The designed look of the list, then the user's layout.
    TDBGrid1->aplicaColunas(campos_contas::colunas_lista(colunas, ocultas));
    TDBGrid1->mostraSimNao(QStringLiteral("cheque"));
    prepara_grade(arquivo_layout);
    primeira_linha();
    ui::cursor_livre();
    TDBGrid1_RowColChange();
}

// ---------------------------------------------------------------- checks

bool JanelaContas::avisa_lista_vazia() const {
    if (!lista_vazia()) return false;
    ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbOKOnly | ui::vbExclamation,
               g().titulo_sistema);
    return true;
}

bool JanelaContas::cancelada_na_base() {
    std::optional<int> guardado;
    try {
        guardado = status_conta(g().conexao, m_tipo, id_atual().toLongLong());
    } catch (const std::exception& e) {
        core::reporta_erro(e, objectName());
        return true;
    }
    // Another workstation may have cancelled it since the list was read.
    if (guardado != int(StatusCancelado)) return false;
    ui::MsgBox(QStringLiteral("Contas Canceladas não podem ser alteradas!"), ui::vbOKOnly | ui::vbExclamation,
               g().titulo_sistema);
    return true;
}

void JanelaContas::avisa_nao_pendente(const QString& acao) const {
    ui::MsgBox(QStringLiteral("A conta deve está Pendente para ser %1.").arg(acao), ui::vbOKOnly | ui::vbInformation,
               g().titulo_sistema);
    ui::cursor_livre();
}

bool JanelaContas::confere_dados(const RegrasConfere& r, ChavesConta& k) {
    const Sessao& s = g();
    const CamposDados& d = m_dados;
    auto aviso = [this, &r, &s](const char* texto, QWidget* foco) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
        if (!r.foco_se_visivel || (foco->isVisibleTo(this) && foco->isEnabled())) foco->setFocus();
        return false;
    };
    using campos_contas::data_da_caixa;
    if (!data_da_caixa(d.vencimento).isValid()) return aviso("Data de Vencimento deve ser informada!", d.vencimento);
    if (r.baixando) {
        if (!data_da_caixa(d.baixa).isValid()) return aviso(r.falta_baixa, d.baixa);
        if (ui::MsgBox(QString::fromUtf8(r.confirma_baixa), ui::vbYesNo | ui::vbQuestion, s.titulo_sistema) !=
            ui::vbYes)
            return false;
    }
    if (d.caixa->text().isEmpty()) return aviso("O Caixa deve ser informado!", d.caixa);
    if (r.com_cartao && d.cartao->text().isEmpty()) return aviso("O CARTAO deve ser informado!", d.cartao);
    if (d.valor->text().isEmpty()) return aviso("O Valor deve ser informado!", d.valor);
    if (d.companhia->text().isEmpty()) return aviso("A Companhia deve ser informada!", d.companhia);
    if (d.categoria->text().isEmpty()) return aviso("A Categoria deve ser informada!", d.categoria);
    if (d.cheque->isChecked() && d.num_cheque->text().isEmpty())
        return aviso("O número do cheque deve ser informado!", d.num_cheque);
    if (d.origem->text().isEmpty()) return aviso("A Origem deve ser informada!", d.origem);
    if (d.documento->text().isEmpty()) return aviso("O Documento deve ser informado!", d.documento);
    if (!data_da_caixa(d.emissao).isValid()) return aviso("Data da Emissão deve ser informada!", d.emissao);

    if (r.ocupa_cursor) ui::cursor_ocupado();
    bool cartao_ok = true;
    try {
        k = resolve_chaves_conta(s.conexao, {d.caixa->text(), d.companhia->text(), d.origem->text(),
                                             d.categoria->text(), d.subcategoria->text(), d.documento->text()});
        // The card is looked up right after the cash account.
        if (r.com_cartao && k.faltando != NomeFaltando::Caixa) cartao_ok = cartao_cadastrado(s.conexao, d.cartao->text());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, objectName(), r.linha_erro);
        return false;
    }
    if (k.faltando == NomeFaltando::Nenhum && cartao_ok) return true;
    ui::cursor_livre();
    if (k.faltando == NomeFaltando::Caixa) return aviso("Caixa não cadastrado!", d.caixa);
    if (!cartao_ok) return aviso("Cartão não cadastrado!", d.cartao);
    const std::pair<const char*, QWidget*> faltas[] = {{"", nullptr},
                                                       {"Caixa não cadastrado!", d.caixa},
                                                       {"Companhia não cadastrada!", d.companhia},
                                                       {"Origem não cadastrada!", d.origem},
                                                       {"Categoria não cadastrada!", d.categoria},
                                                       {"Documento não cadastrado!", d.documento}};
    const auto& [texto, foco] = faltas[int(k.faltando)];
    return aviso(texto, foco);
}

} // namespace orv::finance
