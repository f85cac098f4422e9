/*
 * Runs a register window from two sides: a toolbar click goes through tlb_ButtonClick to the
 * step's method, and a change of row in the grid goes through TDBGrid1_RowColChange to the
 * register's fields. The grid and the record set of Adodc each have a current row, and the
 * positioning methods keep the two together. Setting up has an order: the constructor makes the
 * toolbar and the model, usa_lista takes the grid, abre_lista connects and reads, and monta_grade
 * adds the layout handling. Saves and deletes pass through executa_gravacao, which refuses a
 * second start and turns exceptions into message boxes.
 */
#include "registers/frm_cadastro_lista.h"
#include "platform/ui/twips.h"
#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QSignalBlocker>
#include <QToolBar>
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/contagem_lista.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "core/permissao.h"
#include "core/tdbgrid.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_janela.h"
#include "core/impressao.h"

namespace orv::registers {

// The base class is initialised before m_cfg, so cfg.nome is read before cfg is moved from. The
// body must use m_cfg, not cfg.
FrmCadastroLista::FrmCadastroLista(Config cfg) : ui::Form(cfg.nome), m_cfg(std::move(cfg)) {
    setMdiChild(true);
    tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    core::poe_botoes_barra(tlb, m_cfg.botoes, [this](int indice) { tlb_ButtonClick(indice); });
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(m_cfg.nome_dados);
    if (m_cfg.pagina_lista > 0) Adodc->setPageSize(m_cfg.pagina_lista);
}

FrmCadastroLista::~FrmCadastroLista() = default;

void FrmCadastroLista::usa_lista(QFrame* frame_grid, core::TDBGrid* grade, QLabel* contagem) {
    FrameGrid = frame_grid;
    TDBGrid1 = grade;
    Lfiltro = contagem;
    core::acompanha_contagem(Adodc, Lfiltro);
    // The list keeps room for its header, three rows and the scroll bar.
    TDBGrid1->setMinimumHeight(TDBGrid1->fontMetrics().lineSpacing() + 8 +
                               3 * TDBGrid1->verticalHeader()->defaultSectionSize() +
                               TDBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                               2 * TDBGrid1->frameWidth() + 4);
    // Only a box layout receives the toolbar; with another kind of layout, or none, it is not
    // placed here.
    if (auto* caixa = qobject_cast<QBoxLayout*>(layout())) caixa->insertWidget(0, tlb);
    setCaption(m_cfg.legenda);
    if (m_cfg.largura_twips > 0) resize(ui::twips(m_cfg.largura_twips), ui::twips(m_cfg.altura_twips));
}

QAction* FrmCadastroLista::botao(int indice) const { return ui::botao_barra(tlb, indice); }

// The index only finds the button; the step comes from the button itself. A disabled button is
// ignored only when so_habilitados is set, so otherwise a step can be reached by a direct call
// while its button is grey.
void FrmCadastroLista::tlb_ButtonClick(int indice) {
    QAction* a = botao(indice);
    if (!a || a->isSeparator() || (m_cfg.so_habilitados && !a->isEnabled())) return;
    using core::AcaoBarra;
    switch (core::acao_do_botao(a)) {
    case AcaoBarra::Incluir: incluir(); break;
    case AcaoBarra::Alterar: alterar(); break;
    case AcaoBarra::Gravar:
        gravar();
        // gravar has several early ways out; the cursor is freed here whichever it took.
        ui::cursor_livre();
        break;
    case AcaoBarra::Excluir: excluir(); break;
    case AcaoBarra::Retornar: retornar(); break;
    case AcaoBarra::Filtrar: filtrar(); break;
    case AcaoBarra::Relatorio: relatorio(); break;
    case AcaoBarra::Sair: sair(); break;
    case AcaoBarra::SalvarLayout: if (m_grade) m_grade->salva_layout_lista(); break;
    case AcaoBarra::CarregarLayout: if (m_grade) m_grade->carrega_layout_lista(); break;
    case AcaoBarra::LayoutPadrao: if (m_grade) m_grade->layout_padrao_lista(); break;
    case AcaoBarra::Propria: botao_proprio(indice); break;
    }
}

// The first button being enabled is the sign that the list is being browsed. While it is disabled
// a row change leaves the fields alone, so typing is not overwritten. On a list without a current
// row the fields are just cleared.
void FrmCadastroLista::TDBGrid1_RowColChange() {
    // Registers without a code column show a row only when it is altered.
    if (m_cfg.coluna_codigo.isEmpty() || !botao(1)->isEnabled()) return;
    limpa_registro();
    if (id_atual()) {
        mostra_registro();
        codigo_carregado = Adodc->recordset().text(m_cfg.coluna_codigo);
    }
}

void FrmCadastroLista::relatorio() { entrega_relatorio(m_cfg.nome, Adodc); }

void FrmCadastroLista::entrega_relatorio(const QString& tela, const db::RecordsetModel* lista,
                                         const QString& cliente_email) {
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = tela;
    // The report gets the query and its parameters, not the rows, so it does not depend on how
    // many pages the list has read so far.
    p.sql = lista->recordSource();
    p.parametros = lista->params();
    p.cliente_email = cliente_email;
    core::imprime(p);
}

void FrmCadastroLista::abre_lista(const QString& sql) {
    Adodc->setConnection(g().conexao);
    TDBGrid1->setDataSource(Adodc);
    // A view gets a new selection model when it is given a model, so this connection has to follow
    // setDataSource.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    try {
        Adodc->setRecordSource(sql);
    } catch (const db::Error& err) {
        // The window opens with an empty list; the box says why.
        core::reporta_erro(err, m_cfg.forma_erro_lista);
    }
}

void FrmCadastroLista::monta_grade() {
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, m_cfg.arquivo_layout);
}

void FrmCadastroLista::prepara_grade() {
    monta_grade();
    ui::cursor_livre();
    // On an empty list there is no row to select, so the handler is called directly to clear the
    // fields.
    if (!lista_vazia()) poe_na_linha(0);
    else TDBGrid1_RowColChange();
}

bool FrmCadastroLista::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0;
}

// The order of the tests matters: the key column is looked at only once the record set is known to
// be open and on a row. A null key counts as no row.
std::optional<qint64> FrmCadastroLista::id_atual() const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof() || rs.isNull(m_cfg.chave)) return std::nullopt;
    return rs.integer(m_cfg.chave);
}

bool FrmCadastroLista::le_lista() {
    try {
        Adodc->Refresh();
    } catch (const db::Error& e) {
        core::reporta_erro(e, m_cfg.forma_erro_lista);
        return false;
    }
    return true;
}

// Used after a failed save: the list is refreshed while the data frame keeps what was typed. The
// key is taken before the reading, which may move the current row.
void FrmCadastroLista::le_lista_na_linha() {
    const std::optional<qint64> id = id_atual();
    if (!le_lista() || !id) return;
    db::Recordset& rs = Adodc->recordset();
    if (!acha_pela_chave(*id)) return;
    // The grid marks the row without showing it again in the data frame.
    const QSignalBlocker quieto(TDBGrid1->selectionModel());
    // AbsolutePosition counts from 1 and the grid from 0, so position 5 is grid row 4.
    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    // With the selection model's signals blocked the grid is not told of the new row, so it is
    // repainted by hand.
    TDBGrid1->viewport()->update();
}

bool FrmCadastroLista::recarrega_lista() {
    if (!le_lista()) return false;
    if (!lista_vazia()) poe_na_linha(0);
    return true;
}

// A db::Error is left to the caller, such as aplica_filtro, which shows it with its own text.
void FrmCadastroLista::define_lista(const QString& sql, const QList<QVariant>& params) {
    Adodc->setRecordSource(sql, params);
    if (!lista_vazia()) poe_na_linha(0);
    else TDBGrid1_RowColChange();
}

// Needs an existing row; the callers check for an empty list first.
void FrmCadastroLista::poe_na_linha(int linha) {
    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(linha, 0));
    // The grid's selection and the record set's row are one.
    db::Recordset& rs = Adodc->recordset();
    if (rs.AbsolutePosition() - 1 != linha) rs.setAbsolutePosition(linha + 1);
    // The selection signal comes only when the row really changes. After a new reading the grid
    // may already stand on this row, and the fields must be filled all the same.
    TDBGrid1_RowColChange();
}

void FrmCadastroLista::reposiciona(qint64 cod) {
    db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) return;
    if (!acha_pela_chave(cod)) return;
    poe_na_linha(rs.AbsolutePosition() - 1);
}

bool FrmCadastroLista::acha_pela_chave(qint64 chave) {
    // From the first row; a list read a page at a time reads on until the
    // row is held. Without it the list stands on its first row.
    if (Adodc->findFromStart(m_cfg.chave, chave, db::Recordset::Equal)) return true;
    Adodc->recordset().MoveFirst();
    return false;
}

void FrmCadastroLista::estado_barra(bool navegando) {
    habilita_barra_cadastro(tlb, navegando, lista_vazia());
    // A row taken up or stored: what is typed from now on is the change.
    marca_digitacao();
}

// Typing alone is not enough: a "Gravar" button must also be visible and enabled. Text typed in a
// search field while that button is disabled does not count.
bool FrmCadastroLista::trabalho_por_gravar() {
    if (!digitado_desde_a_marca()) return false;
    for (const QAction* a : tlb->actions())
        if (core::acao_do_botao(a) == core::AcaoBarra::Gravar && a->isVisible() && a->isEnabled()) return true;
    return false;
}

void FrmCadastroLista::alterna_ordem(QPushButton* bt, const QString& outra, QLineEdit* busca,
                                     const std::function<void(bool por_outra)>& lista,
                                     const std::function<void()>& depois) {
    // The caption holds the current order, so it is read before it is changed. With outra "Nome",
    // a click on "Cod." shows "Nome" and calls lista(true); the next click shows "Cod." and calls
    // lista(false).
    const bool por_outra = bt->text() == QLatin1String("Cod.");
    bt->setText(por_outra ? outra : QStringLiteral("Cod."));
    ui::cursor_ocupado();
    try {
        lista(por_outra);
    } catch (const db::Error& e) {
        ui::cursor_livre();
        core::reporta_erro(e, core::FormaErro::exclamacao());
        return;
    }
    if (depois) depois();
    if (busca->isVisible() && busca->isEnabled()) {
        busca->selectAll();
        busca->setFocus();
    }
    ui::cursor_livre();
}

bool FrmCadastroLista::abre_filtro(QWidget* painel, const ListasFiltro& listas, const QList<ui::FlatCombo*>& todas,
                                   const std::function<void(ui::FlatCombo* lista, const QString& coluna)>& enche) {
    ui::cursor_ocupado();
    // Clears the lists in todas, which may include some that listas does not fill. The first of
    // todas takes the focus, so its order matters.
    for (ui::FlatCombo* c : todas) c->setText(QString());
    try {
        for (const auto& [lista, coluna] : listas) enche(lista, coluna);
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return false;
    }
    painel->show();
    painel->raise();
    if (!todas.isEmpty()) todas.first()->setFocus();
    ui::cursor_livre();
    return true;
}

// Needs the count label given to usa_lista. If the query fails the panel stays open with the
// user's choices; the count is written last, when the new rows are in.
bool FrmCadastroLista::aplica_filtro(QWidget* painel, const QString& sql, const QList<QVariant>& params,
                                     bool filtro_ativo, const QString& antes) {
    try {
        define_lista(sql, params);
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao(antes));
        return false;
    }
    painel->hide();
    Lfiltro->setText(core::texto_registros(*Adodc, filtro_ativo));
    return true;
}

void FrmCadastroLista::aviso(const QString& texto, int estilo, const QString& titulo) const {
    ui::MsgBox(texto, ui::vbOKOnly | (estilo < 0 ? ui::vbExclamation : estilo),
               titulo.isEmpty() ? g().titulo_sistema : titulo);
}

// Answers whether the check passed, so checks can be joined with && and stop at the first message.
// The focus moves after the box is closed.
bool FrmCadastroLista::exige(bool preenchido, const QString& mensagem, QWidget* campo, int estilo,
                             const QString& titulo) {
    if (preenchido) return true;
    aviso(mensagem, estilo, titulo);
    if (campo) campo->setFocus();
    return false;
}

// True means only that grava ended without an exception. A step that can refuse must keep its own
// flag, as FrmCadastroBase::gravar does with gravou.
bool FrmCadastroLista::executa_gravacao(const std::function<void()>& grava, int linha) {
    // A save in progress is not started a second time (a box of the first
    // one runs events).
    if (m_gravando) return false;
    m_gravando = true;
    // The destructor clears the flag on every way out, and only after the error box is closed and
    // the list read again, so a click made meanwhile is still refused.
    struct Fim {
        FrmCadastroLista* w;
        ~Fim() {
            ui::cursor_livre();
            w->m_gravando = false;
        }
    } fim{this};
    try {
        grava();
    } catch (const db::CamposAlterados& k) {
        // Handlers are tried in order, so this one stands before the general one. A conflict names
        // the fields concerned and does not read the list again.
        ui::cursor_livre();
        core::avisa_campos_alterados(k.conflitos,
                                     core::CampoColuna([this](const QString& coluna) { return campo_da_coluna(coluna); }));
        return false;
    } catch (const std::exception& err) {
        ui::cursor_livre();
        // A copy, so that the line number of this failure does not stay in the settings.
        core::FormaErro forma = m_cfg.forma_erro;
        forma.linha = linha;
        core::reporta_erro(err, forma);
        le_lista_na_linha();
        return false;
    }
    return true;
}

std::optional<qint64> FrmCadastroLista::confirma_exclusao(const QString& permissao, const QString& pergunta,
                                                          QWidget* filtro) {
    if (!permissao.isEmpty() && !core::tem_permissao(permissao)) return std::nullopt;
    FrameGrid->show();
    if (filtro) filtro->hide();
    // The key is read before the question, so the row deleted is the one the user was asked about
    // even if the list moves while the box is open.
    const std::optional<qint64> cod = id_atual();
    if (!cod) return std::nullopt;
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, g().titulo_sistema) != ui::vbYes) return std::nullopt;
    return cod;
}

// Three answers: true when deleted, false when refused with a message, nullopt when the delete
// failed or another write was still running.
std::optional<bool> FrmCadastroLista::executa_exclusao(const std::function<QString()>& exclui) {
    QString recusa;
    const bool feito = executa_gravacao([&] {
        // A refusal is caught inside the guarded step, so it appears as a plain warning instead of
        // the numbered error box. Its text must not be empty, because an empty recusa is taken as
        // a completed delete.
        try {
            recusa = exclui();
        } catch (const RecusaCadastro& r) {
            recusa = QString::fromUtf8(r.what());
        }
    });
    if (!feito) return std::nullopt;
    if (recusa.isEmpty()) return true;
    aviso(recusa);
    return false;
}

} // namespace orv::registers
