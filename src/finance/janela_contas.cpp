/*
 * Runs the common part of the payable and receivable account windows: toolbars, list, footer
 * totals, filter, marking, cancelling and printing. The TipoConta given at construction picks the
 * key column, the permission and the queries. A derived window first builds the controls, then
 * calls abre_lista and last conclui_lista. The current row of the record set in Adodc is what the
 * buttons act on. Each new reading of it refreshes the totals and puts the grid back on that row,
 * except while m_marcando is set.
 */
#include "finance/janela_contas.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/clstdbgrid.h"
#include "core/contagem_lista.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/permissao.h"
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

// Must run before monta_filtro, which fills the FrmFiltro frame made here, and before abre_lista,
// which needs Adodc and the grid.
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
    // Years of accounts: the list reads a page at a time as the grid
    // scrolls, its count and total asked of SQL.
    Adodc->setPageSize(kPaginaLista);
    Adodc->setTotalColumn(QStringLiteral("Valor"));
    core::acompanha_contagem(Adodc, Lfiltro);
    // The total and count under the list follow every reading of it, as
    // the count caption does: whatever reads the list again (a receipt or
    // payment, a cancellation, an inclusion, the filter, the search, the
    // marks, a sort) leaves them covering the rows it shows.
    const auto acompanha = [this] {
        // While a mark is being inverted, TDBGrid1_DblClick moves the total and count itself, so
        // the whole list is not summed again for one row.
        if (!m_marcando) recalcula_totais();
    };
    connect(Adodc, &QAbstractItemModel::modelReset, this, acompanha);
    // The next page of a list read a page at a time changes no total.
    const auto acompanha_linhas = [this] {
        if (!m_marcando && !Adodc->paged()) recalcula_totais();
    };
    connect(Adodc, &QAbstractItemModel::rowsInserted, this, acompanha_linhas);
    connect(Adodc, &QAbstractItemModel::rowsRemoved, this, acompanha_linhas);
    connect(ui::Eventos::de(Text1), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) Text1_Enter();
    });
    connect(TDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { TDBGrid1_DblClick(); });
    // Created here but put in the layout only by conclui_montagem, so the derived window can add
    // its own panels before it.
    FrmFiltro = ui::cria<QFrame>(this, "FrmFiltro");
    FrmFiltro->setFrameShape(QFrame::StyledPanel);
}

// Closes the building of the window and leaves it in browsing state: of the three toolbars only
// tlb stays in view. All of them must exist by now.
void JanelaContas::conclui_montagem(QBoxLayout* raiz, const QList<std::pair<QLabel*, QWidget*>>& rotulos) {
    raiz->addWidget(FrmFiltro);
    liga_rotulos(rotulos);
    Tlb2->hide();
    Tlb3->hide();
    FrmFiltro->hide();
}

// The answer tells whether the button belongs to this class, not whether the action went through:
// a missing permission or an empty list also gives true. Only false leaves the button to the
// derived window.
bool JanelaContas::botao_comum(int indice) {
    switch (indice) {
    case BtCancelar:
        if (!core::tem_permissao(m_tipo == TipoConta::Pagar ? QStringLiteral("CANCELARPAGAR")
                                                            : QStringLiteral("CANCELARRECEBER")))
            return true;
        if (avisa_lista_vazia()) return true;
        cancela_atual();
        return true;
    case BtImprimir:
        imprime(lista_vazia() ? QString() : campo_atual(QStringLiteral("Codigo")).toString());
        return true;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao:
        core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao);
        return true;
    case BtSair: Unload(); return true;
    default: return false;
    }
}

// Runs a write given by the derived window and turns its exceptions into messages. No value means
// it failed and the user has been told; a value means it ran to its end, though the ResultadoConta
// may still tell of a refusal, such as an account already cancelled.
std::optional<ResultadoConta> JanelaContas::grava_conta(const std::function<ResultadoConta()>& grava, int linha_erro) {
    try {
        return grava();
    } catch (const db::CamposAlterados& k) {
        avisa_conflito(k);
    } catch (const std::exception& e) {
        // Nothing was written: the fields stay as typed for another try.
        ui::cursor_livre();
        core::reporta_erro(e, objectName(), linha_erro);
    }
    return std::nullopt;
}

void JanelaContas::prepara_grade(const QString& arquivo_layout) {
    try {
        // The names, the form and the data control are set before the layouts are prepared. If a
        // step fails, the window goes on with the columns already applied to the grid.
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
    // The report gets the list's own query and parameters, so it follows the filter in force and
    // not just the pages the grid has read so far.
    p.sql = Adodc->recordSource();
    p.parametros = Adodc->params();
    core::imprime(p);
}

bool JanelaContas::lista_vazia() const { return registros() == 0; }

// Counts the rows of the whole query, also those of pages not read yet, so lista_vazia() holds for
// a paged list too.
int JanelaContas::registros() const { return Adodc->totalRows(); }

// Gives a null QVariant when the list is closed or stands on no row. Callers rely on that:
// TDBGrid1_DblClick tests for null before it touches an account.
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

// Used after each new reading of the list. A list held whole is summed from its rows, a paged one
// by SQL, since its loaded rows would give only part of the total.
void JanelaContas::recalcula_totais() {
    db::Recordset& rs = Adodc->recordset();
    // Positions count from 1, so 0 stands for no row to go back to. Summing the rows may move the
    // record set, and the buttons act on its current row.
    const int posicao = rs.isOpen() ? rs.AbsolutePosition() : 0;
    TotaisLista t;
    if (!Adodc->holdsAll()) {
        // Pages not read yet: the list's count and sum asked of SQL.
        try {
            t = {registros(), Adodc->totalOf(QStringLiteral("Valor"))};
        } catch (const std::exception& e) {
            core::reporta_erro(e, objectName());
        }
    } else {
        t = totais_lista(rs);
    }
    if (posicao > 0) rs.setAbsolutePosition(posicao);   // the row in hand stays
    m_total = t.total;
    m_qtd = t.quantidade;
    mostra_totais();
}

void JanelaContas::primeira_linha() {
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

// Brings the grid to the record set's current row after a reading, so the row highlighted and the
// row acted on are the same.
void JanelaContas::acompanha_linha_atual() {
    if (FrameInclusao->isEnabled()) return;   // the form holds the row being edited
    db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || lista_vazia()) return;
    // A reading that left the record set off its rows (the row it looked
    // for is gone) stands on the first.
    if (rs.Eof() || rs.Bof()) rs.MoveFirst();
    if (rs.Eof()) return;
    // The record set counts from 1 and the grid from 0: position 3 is grid row 2.
    const int linha = rs.AbsolutePosition() - 1;
    const QModelIndex atual = TDBGrid1->currentIndex();
    // Moving to another row fires currentRowChanged, which calls TDBGrid1_RowColChange. On the
    // same row no signal comes although the data may be new, hence the direct call. An invalid
    // index has column -1, which qMax turns into 0.
    if (!atual.isValid() || atual.row() != linha)
        TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(linha, qMax(atual.column(), 0)));   // shows it
    else
        TDBGrid1_RowColChange();
}

// Inverts the mark of the current account. The totals cover marked rows only, so they move by this
// row's amount: with a total of 300 over 4 accounts, unmarking one of 50 leaves 250 over 3.
void JanelaContas::TDBGrid1_DblClick() {
    const QVariant id = id_atual();
    if (!id.isNull()) {
        const double valor = campo_atual(QStringLiteral("Valor")).toDouble();
        try {
            // No value means no mark was changed, and the totals and the list are left alone.
            if (const auto marcado = inverte_selecao_conta(g().conexao, m_tipo, id.toLongLong())) {
                m_total += *marcado ? valor : -valor;
                m_qtd += *marcado ? 1 : -1;
                const int linha = Adodc->recordset().AbsolutePosition();
                // Read again to show the mark; the total and count move by
                // this row alone.
                {
                    // The rollback puts the flag back even if Reread throws; left set, it would
                    // stop the totals and the grid from following later readings.
                    const QScopedValueRollback<bool> marcando(m_marcando, true);
                    Adodc->Reread();
                }
                const db::Recordset& rs = Adodc->recordset();
                // The row is looked for by its key first. If that fails, the grid goes to the same
                // place in the list, provided it still has that many rows: position 3 is row 2.
                if (!TDBGrid1->vaiPara(m_chave, id) && linha > 0 && linha <= rs.RecordCount())
                    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(linha - 1, 0));
            }
        } catch (const std::exception& e) {
            core::reporta_erro(e, objectName());
        }
    }
    mostra_totais();
}

// Builds the filter panel and hands its controls out to the members. The array references fix the
// sizes at 6 and 3, so a derived window that passes another number does not compile.
campos_contas::FrameFiltro JanelaContas::monta_filtro(const campos_contas::NomesFiltro& n,
                                                       QLabel** const (&rotulos)[6],
                                                       QRadioButton** const (&opcoes)[3]) {
    const campos_contas::FrameFiltro ff = campos_contas::monta_filtro(this, FrmFiltro, n);
    for (int k = 0; k < 6; ++k) *rotulos[k] = ff.rotulos[k];
    // The first five options go to this class's members below; numbers 5 to 7 go to the ones the
    // derived window passed in.
    for (int k = 0; k < 3; ++k) *opcoes[k] = ff.opcoes[5 + k];
    // Kept as a set, because aplica_filtro reads the fields and limpa_filtro empties them through
    // it.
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

// With conta true it also handles the busy cursor, the count caption and the move to the first
// row; with false those are left to the caller. A failed query returns false before fecha_filtro,
// so the panel stays open with what was typed.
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
        Lfiltro->setText(core::texto_registros(*Adodc, q.ativo));
    fecha_filtro();
    if (conta) {
        primeira_linha();
        ui::cursor_livre();
    }
    return true;
}

// Swaps the browsing bar and the data panel for the filter's own; fecha_filtro is its counterpart.
void JanelaContas::mostra_filtro() {
    tlb->hide();
    Tlb2->hide();
    Tlb3->show();
    FrameInclusao->hide();
    FrmFiltro->show();
    FrmFiltro->raise();
    MskVenci1->setFocus();
}

// Tlb2 is not brought back even if it was showing before: the window returns to the browsing bar.
void JanelaContas::fecha_filtro() {
    FrmFiltro->hide();
    FrameInclusao->show();
    tlb->show();
    Tlb3->hide();
}

// Only the fields are emptied. The list keeps its present query until aplica_filtro runs.
void JanelaContas::limpa_filtro() { campos_contas::limpa_filtro(m_filtro); }

void JanelaContas::cancela_atual() {
    const Sessao& s = g();
    // A quick answer from the row as last read, which spares the question. The row can be out of
    // date, so the result of cancela_conta is checked again further down.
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
    // The account was cancelled elsewhere after the list was read. The list is read again in this
    // case too, so that the row shows its real status.
    if (r == ResultadoConta::Cancelada)
        ui::MsgBox(QStringLiteral("Esta conta já está cancelada!"), ui::vbOKOnly | ui::vbExclamation, s.titulo_sistema);
    try {
        Adodc->Refresh();
    } catch (const std::exception& e) {
        core::reporta_erro(e, objectName());
    }
}

// ---------------------------------------------------------------- toolbars

void JanelaContas::monta_barras(QBoxLayout* raiz, const QString& baixa) {
    using campos_contas::cria_barra;
    // Buttons are found by their place in this list, and the empty texts take a place too. Adding
    // or removing an entry shifts the ones after it away from their Bt constants.
    tlb = cria_barra(this, raiz, "tlb",
                     {QStringLiteral("Incluir"), baixa, QStringLiteral("Alterar"), QStringLiteral("Cancelar"),
                      QStringLiteral("Filtro"), QStringLiteral("Imprimir"), QStringLiteral("Detalhe"), QString(),
                      QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
                      QStringLiteral("Layout Padrão"), QString(), QStringLiteral("Selecionar"), QString(),
                      QStringLiteral("Sair")},
                     [this](int i) { tlb_ButtonClick(i); });
    // Hidden rather than left out, so the other buttons keep their numbers and a derived window
    // can show these again.
    for (int i : {int(BtDetalhe), int(BtSelecionar), 14}) botao(tlb, i)->setVisible(false);
    Tlb2 = cria_barra(this, raiz, "Tlb2", {QStringLiteral("Confirmar"), QStringLiteral("Cancelar")},
                      [this](int i) { Tlb2_ButtonClick(i); });
    Tlb3 = cria_barra(this, raiz, "Tlb3",
                      {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                      [this](int i) { Tlb3_ButtonClick(i); });
}

// ---------------------------------------------------------------- opening the list

void JanelaContas::preenche_listas() {
    // Fills the data panel's combos and the filter's in one go, so m_dados must be set and
    // monta_filtro must have run before the list is opened.
    const CamposDados& d = m_dados;
    campos_contas::preenche_listas(m_tipo, {d.companhia, FCmbCompanhia, Fcmbrazao, d.cnpj, d.origem, FCmbOrigem,
                                            d.caixa, FCmbCaixa, d.cartao, fcmbcartao, d.categoria, FCmbCategoria,
                                            FCmbSubCategoria, d.documento, FCmbDocumento});
}

// Opens the list with the window already built. It leaves the cursor busy on success, and
// conclui_lista frees it.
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
        // Its count and total kept by the accounts' triggers, read again
        // wherever the list is read again (a receipt, a cancellation, ...).
        Adodc->setKeptCount(q.sql, q.params, [this]() -> std::optional<db::RecordsetModel::Contagem> {
            const std::optional<TotaisLista> t = totais_contas_abertas(g().conexao, m_tipo);
            if (!t) return std::nullopt;
            return db::RecordsetModel::Contagem{t->quantidade, t->total};
        });
        Adodc->setRecordSource(q.sql, q.params);
        preenche_listas();
    } catch (const std::exception& e) {
        // The opening goes on after an error: the signals and the status box are still set up, so
        // the window can be used and closed normally.
        ui::cursor_livre();
        core::reporta_erro(e, objectName());
    }
    // Connected after setDataSource, because a Qt view gets a new selection model with each model
    // it is given, and a connection to the old one would be lost. The first reading is over by
    // now; conclui_lista makes the first call to TDBGrid1_RowColChange itself.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    // Whatever reads the list again (a receipt, a cancellation, an
    // inclusion, another workstation's change) leaves the grid on the row
    // the buttons act on; connected to the grid's own model, so that the
    // grid has taken the new rows first.
    connect(TDBGrid1->model(), &QAbstractItemModel::modelReset, this, [this] {
        // During a marking TDBGrid1_DblClick finds the row again by its key, and a move from here
        // would get in its way.
        if (!m_marcando) acompanha_linha_atual();
    });
    CmbStatus->addItems(status);
    // An empty combo box selects its first entry when items are added, which would look like a
    // status chosen for the filter.
    CmbStatus->setCurrentIndex(-1);
    FrameGrid->show();
    // Disabled means browsing: acompanha_linha_atual tests this same state to know whether a row
    // is being edited.
    FrameInclusao->setEnabled(false);
    Lfiltro->setText(QString::number(registros()) + QStringLiteral("  Registro(s) Selecionado(s)"));
}

// Called after abre_lista, as the columns and the first row need the list already attached to the
// grid.
void JanelaContas::conclui_lista(const QList<campos_contas::ColunaLista>& colunas,
                                 const QList<const char*>& ocultas, const QString& arquivo_layout) {
    // The designed look of the list, then the user's layout.
    TDBGrid1->aplicaColunas(campos_contas::colunas_lista(colunas, ocultas));
    TDBGrid1->mostraSimNao(QStringLiteral("cheque"));
    prepara_grade(arquivo_layout);
    primeira_linha();
    ui::cursor_livre();
    // Called directly, since an empty list or a current row that has not changed gives no signal,
    // and the data panel would not be brought in line with the list.
    TDBGrid1_RowColChange();
}

} // namespace orv::finance
