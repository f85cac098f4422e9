/*
 * Drives a document window whose state is told by the toolbar left showing: tlb for the list, Tlb2
 * for the entry, Tlb3 for the filter. A click is queued and then reaches the window's handler with
 * the button's position; menu items and the ways back made by cria_barra reach the same handler at
 * once, through m_cliques. The way back of Tlb2 is also kept for closing the window. The toolbars,
 * the grids and the filter panel must exist before the methods that switch between them run.
 */
#include "core/janela_documentos.h"
#include <QAbstractButton>
#include <QPointer>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <limits>
#include "core/botoes_barra.h"
#include "core/clstdbgrid.h"
#include "core/contagem_lista.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/impressao.h"
#include "core/medidas_tela.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"

namespace orv::core {

JanelaDocumentos::JanelaDocumentos(const QString& nome, const QString& arquivo_layout)
    : ui::Form(nome), m_arquivo_layout(arquivo_layout) {}

JanelaDocumentos::~JanelaDocumentos() = default;

// Separators count, so a position matches the caption list given to cria_barra: in "Novo", "",
// "Voltar" the last one is 3. A position past the end answers null.
QAction* JanelaDocumentos::botao(QToolBar* barra, int posicao) const {
    int n = 0;
    for (QAction* a : barra->actions()) {
        if (!a->isSeparator() && a->text().isEmpty()) continue;   // a widget on the bar
        if (++n == posicao) return a;
    }
    return nullptr;
}

QToolBar* JanelaDocumentos::cria_barra(const char* nome, const QStringList& legendas,
                                       std::function<void(int)> clique) {
    auto* t = ui::cria<QToolBar>(this, nome);
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    poe_botoes_barra(t, botoes_por_legenda(legendas), [this, clique](int posicao) {
        // Queued on this window, so a click still waiting when the window is destroyed is dropped.
        QMetaObject::invokeMethod(this, [clique, posicao] { clique(posicao); }, Qt::QueuedConnection);
    });
    t->setMouseTracking(true);
    t->installEventFilter(this);
    // The lambda above took its own copy, so this move has to come after it; aperta reads the one
    // stored here.
    m_cliques.insert(t, std::move(clique));
    // The entry's "Voltar" (Tlb2) and the filter's "Cancelar" (Tlb3). The
    // list's toolbar is left out: its "Cancelar" cancels a document.
    const QLatin1String barra(nome);
    const QLatin1String volta(barra == QLatin1String("Tlb2") ? "Voltar" : barra == QLatin1String("Tlb3") ? "Cancelar" : "");
    // Captions are indexed from 0 and buttons from 1: "Voltar" at index 1 is registered as
    // position 2.
    for (int i = 0; i < legendas.size() && !volta.isEmpty(); ++i)
        if (legendas.at(i) == volta) volta_pela_barra(t, i + 1, [this, t, p = i + 1] { aperta(t, p); });
    return t;
}

void JanelaDocumentos::volta_pela_barra(QToolBar* barra, int posicao, std::function<void()> voltar) {
    // Only the entry's way back is kept for pode_fechar; the filter gets Escape alone. It is
    // copied here because the next statement moves it.
    if (barra->objectName() == QLatin1String("Tlb2")) m_voltar = {barra, voltar};
    volta_com_escape(barra, [this, barra, posicao, voltar = std::move(voltar)] {
        // The button is looked up at each Escape, so its present state decides; hidden or
        // disabled, it makes the key do nothing.
        if (QAction* a = botao(barra, posicao); a && a->isVisible() && a->isEnabled()) voltar();
    });
}

bool JanelaDocumentos::entrada_aberta() const {
    // isHidden reads the toolbar's own state, so the entry still counts as open while the window
    // itself is off the screen.
    return m_voltar.first && !m_voltar.first->isHidden();
}

bool JanelaDocumentos::trabalho_por_gravar() {
    // An open entry without lines has nothing to lose and answers false.
    return entrada_aberta() && Adodc1 && Adodc1->rowCount() > 0;
}

bool JanelaDocumentos::pode_fechar() {
    // The entry open: its "Voltar" first, with the window's own question
    // when lines were added; the window closes once it is back on the list.
    if (!entrada_aberta()) return true;
    // Going back runs the window's own code, which may destroy the window. The pointer is then
    // null, and the answer is given without touching a member.
    QPointer<JanelaDocumentos> self(this);
    m_voltar.second();
    return !self || !entrada_aberta();
}

void JanelaDocumentos::aperta(QToolBar* barra, int posicao) {
    // Taken as a copy, so the handler stays alive even if its action changes m_cliques. A toolbar
    // that cria_barra did not make has no handler, and the press is ignored. Whether the button is
    // enabled is not looked at here; volta_pela_barra does that for Escape.
    const auto clique = m_cliques.value(barra);
    if (clique) clique(posicao);
}

void JanelaDocumentos::liga_botao(QAction* botao, std::function<void()> acao) {
    connect(botao, &QAction::triggered, this, std::move(acao), Qt::QueuedConnection);
}

void JanelaDocumentos::liga_botao(QAbstractButton* botao, std::function<void()> acao) {
    connect(botao, &QAbstractButton::clicked, this, std::move(acao), Qt::QueuedConnection);
}

QMenuBar* JanelaDocumentos::cria_menu(const char* nome, std::initializer_list<ItemMenu> itens,
                                      std::initializer_list<ItemMenu> layout, QMenu** menu_principal,
                                      QMenu** menu_layout) {
    auto* barra = ui::cria<QMenuBar>(this, nome);
    auto poe = [this](QMenu* m, const ItemMenu& i) {
        if (!i.legenda) {
            m->addSeparator()->setObjectName(QString::fromLatin1(i.nome));
            return;
        }
        QAction* a = m->addAction(QString::fromUtf8(i.legenda));
        a->setObjectName(QString::fromLatin1(i.nome));
        if (!i.atalho.isEmpty()) a->setShortcut(i.atalho);
        if (i.acao) *i.acao = a;
        // An item without a button gets no connection here; the window can still reach its action
        // through `acao`.
        if (!i.lista && !i.entrada && !i.filtro) return;
        // The item is copied because the initializer list lives only for the call. The toolbar is
        // chosen at the press: with lista 3 and entrada 2, the item presses button 3 while tlb
        // shows, and button 2 once Tlb2 has taken its place.
        connect(a, &QAction::triggered, this, [this, i] {
            if (i.sempre) aperta(tlb, i.lista);
            else if (i.lista && !tlb->isHidden()) aperta(tlb, i.lista);
            else if (i.entrada && Tlb2 && !Tlb2->isHidden()) aperta(Tlb2, i.entrada);
            else if (i.filtro && Tlb3 && !Tlb3->isHidden()) aperta(Tlb3, i.filtro);
        });
    };
    QMenu* m = barra->addMenu(QStringLiteral("Menu"));
    m->setObjectName(QStringLiteral("mnmenu"));
    for (const ItemMenu& i : itens) poe(m, i);
    QMenu* l = barra->addMenu(QStringLiteral("Layout"));
    l->setObjectName(QStringLiteral("layout"));
    for (const ItemMenu& i : layout) poe(l, i);
    if (menu_principal) *menu_principal = m;
    if (menu_layout) *menu_layout = l;
    return barra;
}

void JanelaDocumentos::botao_filtro(int posicao, const std::function<void()>& aplica,
                                    const std::function<void()>& limpa, QWidget* primeiro) {
    switch (posicao) {
    // The panel is not closed here after applying; that is left to `aplica`.
    case 1: aplica(); break;
    case 2:
        if (limpa) limpa();
        primeiro->setFocus();
        break;
    case 3: fecha_painel_filtro(); break;
    default: break;
    }
}

void JanelaDocumentos::navega(const std::function<std::optional<QString>()>& busca,
                              const std::function<void(const QString&)>& mostra) {
    std::optional<QString> n;
    ui::cursor_ocupado();
    try {
        n = busca();
    } catch (const std::exception& e) {
        // Freed before the failure is reported, so that the report does not run under the busy
        // pointer.
        ui::cursor_livre();
        reporta_erro(e, objectName());
    }
    ui::cursor_livre();
    // A search that finds nothing or fails leaves `n` empty, and the window stays on what it
    // shows. Errors of `mostra` are outside the try and go to the caller.
    if (n) mostra(*n);
}

void JanelaDocumentos::entrega_impressao(const PedidoRelatorio& pedido, const std::function<void()>& recarrega) {
    ui::processa_eventos();
    // Outside the try: the exception for an absent report manager goes to the caller and the list
    // is not read again. The result is not examined, so the list is reloaded however the print
    // window was left.
    imprime(pedido);
    ui::cursor_ocupado();
    try {
        recarrega();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        reporta_erro(e, objectName());
    }
    ui::cursor_livre();
}

void JanelaDocumentos::cria_grades(bool com_trabalho) {
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    auto* l = new QVBoxLayout(FrameGrid);
    l->setContentsMargins(0, 0, 0, 0);
    TDBGrid1 = ui::cria<TDBGrid>(FrameGrid, "TDBGrid1");
    l->addWidget(TDBGrid1, 1);
    altura_para_linhas(TDBGrid1);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    Adodc->setPageSize(kPaginaLista);
    if (!com_trabalho) {
        liga_contagens();
        return;
    }
    Frame4 = ui::cria<QFrame>(this, "Frame4");
    auto* l4 = new QVBoxLayout(Frame4);
    l4->setContentsMargins(0, 0, 0, 0);
    TDBGrid2 = ui::cria<TDBGrid>(Frame4, "TDBGrid2");
    l4->addWidget(TDBGrid2);
    altura_para_linhas(TDBGrid2);
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Frame4->hide();
    // Comes last because liga_contagens passes over a null Adodc1; called earlier, it would leave
    // the work table's caption without its count.
    liga_contagens();
}

void JanelaDocumentos::le_lista_toda() {
    // The largest int stands for no upper limit. A model that is not paged is left alone.
    if (Adodc->paged()) Adodc->fetchTo(std::numeric_limits<int>::max());
}

void JanelaDocumentos::liga_contagens() {
    // The caption is handed over as a function, not as a pointer, because Lfiltro may still be
    // null at this moment.
    acompanha_contagem(Adodc, this, [this] { return Lfiltro; });
    if (Adodc1) acompanha_contagem(Adodc1, this, [this] { return lfiltro2; });
}

void JanelaDocumentos::acompanha_barra(QWidget* faixa) {
    m_faixa_busca = faixa;
    if (!tlb) return;
    // Toolbars from cria_barra already have this filter; Qt keeps a filter once per object, so
    // installing it again does not deliver events twice.
    tlb->installEventFilter(this);
    faixa->setVisible(!tlb->isHidden());
}

void JanelaDocumentos::poe_dica(QWidget* controle, const QString& dica) {
    m_dicas.insert(controle, dica);
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would show
    // no hint.
    controle->setMouseTracking(true);
    controle->installEventFilter(this);
}

bool JanelaDocumentos::eventFilter(QObject* o, QEvent* e) {
    // These two events follow the toolbar's own show and hide, so hiding or minimising the whole
    // window leaves the strip as it is.
    if (o == tlb && m_faixa_busca && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)) {
        m_faixa_busca->setVisible(e->type() == QEvent::ShowToParent);
    } else if (e->type() == QEvent::MouseMove) {
        if (o == tlb || o == Tlb2 || o == Tlb3) mostra_painel_status(g().titulo_sistema);
        else if (m_dicas.contains(o)) mostra_painel_status(m_dicas.value(o));
    }
    return ui::Form::eventFilter(o, e);
}

void JanelaDocumentos::usa_paineis(QLabel* contagem, QWidget* filtro) {
    Lfiltro = contagem;
    FrmFiltro = filtro;
}

// The filter panel and Tlb3 are left alone; fecha_painel_filtro closes them.
void JanelaDocumentos::mostra_lista() {
    tlb->show();
    if (Tlb2) Tlb2->hide();
    if (FrameInclusao) FrameInclusao->setEnabled(false);
    FrameGrid->show();
    if (Frame4) Frame4->hide();
}

void JanelaDocumentos::abre_painel_filtro(QWidget* primeiro, bool a_frente) {
    tlb->hide();
    if (Tlb2) Tlb2->hide();
    Tlb3->show();
    FrmFiltro->show();
    if (a_frente) FrmFiltro->raise();
    primeiro->setFocus();
}

void JanelaDocumentos::fecha_painel_filtro() {
    FrmFiltro->hide();
    // The list's toolbar returns whatever showed before: a Tlb2 hidden by abre_painel_filtro is
    // not brought back.
    tlb->show();
    Tlb3->hide();
}

// Only enables and disables; which panels show is the work of mostra_lista.
void JanelaDocumentos::libera_paineis() {
    if (Frame4) Frame4->setEnabled(true);
    FrameGrid->setEnabled(true);
    for (QToolBar* t : {tlb, Tlb2, Tlb3})
        if (t) t->setEnabled(true);
    if (FrameInclusao) FrameInclusao->setEnabled(false);
}

void JanelaDocumentos::carrega_layout_trabalho(bool padrao) {
    if (!TDBGrid2) return;
    try {
        // File and layout name are set first, since LoadLayout takes no arguments.
        TDBGrid2->setLayoutFileName(m_arquivo_layout);
        TDBGrid2->setLayoutName(padrao ? QStringLiteral("lconP") : QStringLiteral("lconF"));
        TDBGrid2->LoadLayout();
    } catch (...) {
        // The grid keeps its look until such a layout is saved.
    }
}

bool JanelaDocumentos::botao_de_layout(QToolBar* barra, int posicao, bool com_trabalho) {
    // The button is known by its step, not its place, so each window may put the layout buttons
    // where it likes. False tells the caller to handle the button itself.
    switch (acao_do_botao(ui::botao_barra(barra, posicao))) {
    case AcaoBarra::SalvarLayout: botao_layout(BotaoLayout::Salvar, com_trabalho); return true;
    case AcaoBarra::CarregarLayout: botao_layout(BotaoLayout::Carregar, com_trabalho); return true;
    case AcaoBarra::LayoutPadrao: botao_layout(BotaoLayout::Padrao, com_trabalho); return true;
    default: return false;
    }
}

void JanelaDocumentos::botao_layout(BotaoLayout b, bool com_trabalho) {
    // The pressed value goes first, then the three it can match: Carregar is sent as 1, 0, 1, 2.
    clsTDBGrid::botao_layout(m_grade, int(b), int(BotaoLayout::Salvar), int(BotaoLayout::Carregar),
                             int(BotaoLayout::Padrao));
    // Salvar and Carregar both load "lconF" here; only Padrao loads "lconP".
    if (com_trabalho) carrega_layout_trabalho(b == BotaoLayout::Padrao);
}

void JanelaDocumentos::conta_registros(bool filtro_ativo) {
    Lfiltro->setText(texto_registros(*Adodc, filtro_ativo));
}

void JanelaDocumentos::mostra_situacao(QLabel* rotulo, const QString& status, const QString& concluido) {
    const QString s = status.toUpper();
    // These colours hold blue in the high byte and red in the low one: 0x800000 is blue 128, 0xC0
    // is red 192.
    constexpr int kAzulEscuro = 0x800000;
    constexpr int kVermelhoEscuro = 0xC0;
    if (s == QLatin1String("PENDENTE")) {
        rotulo->setText(QStringLiteral("Pendente"));
        ui::defineCorTexto(rotulo, ui::corVb(kAzulEscuro));
    } else if (s == QLatin1String("CANCELADO")) {
        rotulo->setText(QStringLiteral("Cancelado"));
        ui::defineCorTexto(rotulo, ui::corVb(kVermelhoEscuro));
    } else if (!concluido.isEmpty() && s == concluido.toUpper()) {
        rotulo->setText(concluido);
        ui::defineCorTexto(rotulo, ui::corVb(kVermelhoEscuro));
    }
}

} // namespace orv::core
