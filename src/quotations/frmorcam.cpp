/*
 * Runs the quotation list window: it shows stored quotation lines in a grid and drives the panels
 * that filter, reject or cancel them and turn a quotation into a sales order. Queries arrive as
 * ConsultaOrcamentos values and go through carrega_lista into Adodc, and the panel handlers then
 * act on the row that is current there. Opening a panel and confirming it are separate clicks, so
 * the current row and the panel's boxes carry the state between them. Quotations are written and
 * changed in frmorccad, which reports back through the Orcamentos notice handled in the
 * constructor.
 */
#include "quotations/frmorcam.h"
#include "platform/ui/twips.h"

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
#include "core/tdbgrid.h"
#include "platform/db/contagem_mantida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "quotations/campos_orcamento.h"
#include "quotations/frmorccad.h"
#include "quotations/regras/conversao_pedido.h"
#include "quotations/regras/orcamento.h"
#include "core/banco.h"
#include "registers/campos_janela.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "core/impressao.h"
#include "settings/regras/preferencias.h"
#include "core/avisos.h"

namespace orv::quotations {

namespace orcam_janela {

// Besides naming the form, this text is the source given with several error reports and the tela
// of the print request, so a change here reaches all of them.
const QString kNomeOrcam = QStringLiteral("frmORCAM");
const QString kArquivoLayoutOrcam = QStringLiteral("PORCAMENTO.grx");
// 15360 x 11520 twips, at 15 twips a pixel.
constexpr int kLarguraOrcam = ui::twips(15360);
// The division gives a window of 1024 x 768 pixels (15360 / 15 and 11520 / 15).
constexpr int kAlturaOrcam = ui::twips(11520);

// The suffix brings its own leading spaces and is read as UTF-8: contagem(3, "  Registro(s) ")
// gives "3  Registro(s) ".
QString contagem(int n, const char* resto) { return QString::number(n) + QString::fromUtf8(resto); }

} // namespace orcam_janela

namespace oj = orcam_janela;
using campos::Entrada;
using campos::Saida;

// Builds the controls and leaves the window in list mode with its panels hidden; the data waits
// for Form_Load, which sets the connection.
frmORCAM::frmORCAM() : core::JanelaDocumentos(oj::kNomeOrcam, oj::kArquivoLayoutOrcam) {
    // The quotation editor tells of a confirmed quotation (its number) or a
    // change left unconfirmed (no number).
    core::ao_aviso(this, core::Assunto::Orcamentos, [this](const QString& numero) {
        // Without a number the current query is run again, so the user's filter survives; with one
        // the list is replaced by that quotation's pending lines.
        if (numero.isEmpty()) atualiza_lista();
        else mostra_confirmado(numero);
    });
    setMdiChild(true);
    setCaption(QStringLiteral("Orçamento"));
    resize(oj::kLarguraOrcam, oj::kAlturaOrcam);
    // The panels' layout is the form frmorcam.ui; the menu, the toolbars and
    // the list go in above and between them.
    setupUi(this);
    // The base's filter panel and count caption are the form's.
    usa_paineis(Ui::FormOrcam::Lfiltro, Ui::FormOrcam::FrmFiltro);

    // ------------------------------------------------------------ menu bar
    // Each item runs the action its caption names: the list toolbar's in
    // list mode, the filter toolbar's "Confirmar"/"Cancelar" in filter mode.
    // This window has no invoice or account action of its own.
    using K = QKeySequence;
    // The Bt constants tie an item to the toolbar button of the same index, so the two must be
    // renumbered together. Items listed without one, such as mnconfirmar and mnnota, have no
    // button of their own on this toolbar.
    barra_menu = cria_menu("barra_menu",
                           {{&mnnovo, "mnnovo", "Novo", K(QStringLiteral("Ctrl+N")), BtIncluir},
                            {&mnconfirmar, "mnconfirmar", "Confirmar", K(QStringLiteral("Ctrl+O"))},
                            {&mnalterar, "mnalterar", "Alterar", K(QStringLiteral("Ctrl+A")), BtAlterar},
                            {&mnexcluir, "mnexcluir", "Excluir", K(), BtCancelar},
                            {&mnfiltar, "mnfiltar", "Filtrar", K(QStringLiteral("Ctrl+F")), BtFiltro, 0, 1},
                            {&mnimprimir, "mnimprimir", "Imprimir", K(QStringLiteral("Ctrl+P")), BtImprimir},
                            {&mnnota, "mnnota", "Nota Filcal", K(QStringLiteral("Ctrl+T"))},
                            {&mngerarcontas, "mngerarcontas", "Gerar Contas", K(QStringLiteral("Ctrl+G"))},
                            {},
                            {&mnvoltar, "mnvoltar", "Voltar", K(QStringLiteral("Ctrl+V")), BtSair, 0, 3}},
                           {{&mnpadrao, "mnpadrao", "Padrão", K(), BtLayoutPadrao, 0, 0, true},
                            {&mnsalvar, "mnsalvar", "Salvar", K(QStringLiteral("Ctrl+S")), BtSalvarLayout, 0, 0, true},
                            {&mncarregar, "mncarregar", "Carregar", K(QStringLiteral("Ctrl+L")), BtCarregarLayout, 0,
                             0, true}},
                           &mnmenu, &layout);
    raiz->setMenuBar(barra_menu);
    // This is the list-mode state that carregarmenu restores whenever tlb is showing.
    mnconfirmar->setVisible(false);
    mnnota->setEnabled(false);
    mngerarcontas->setEnabled(false);

    // ------------------------------------------------------------ toolbars
    tlb = cria_barra("tlb",
                     {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Cópia"),
                      QStringLiteral("Cancelar"), QStringLiteral("Filtro"), QStringLiteral("Imprimir"),
                      QStringLiteral("Detalhe"), QStringLiteral("Não Aprovar"), QString(), QStringLiteral("Confirmar"),
                      QString(), QString(), QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
                      QStringLiteral("Layout Padrão"), QString(), QStringLiteral("Sair")},
                     [this](int indice) { tlb_ButtonClick(indice); });
    // Button indexes start at 1 and the empty captions count as separators, which is why
    // "Detalhe", seventh in the list above, is BtDetalhe = 7 and "Sair" is BtSair = 17. Hiding an
    // entry keeps its place; removing one would shift the indexes after it.
    botao(tlb, BtDetalhe)->setVisible(false);
    // Entries 11 and 12 are neighbouring separators, so one of them is hidden to leave a single
    // line before the layout buttons.
    botao(tlb, 12)->setVisible(false);
    Tlb3 = cria_barra("Tlb3", {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                      [this](int indice) { Tlb3_ButtonClick(indice); });
    cria_grades(false);
    // The order of the insertions matters, since each one pushes the later items down. After the
    // two toolbars the item the form had first stands at index 2, and index 3 puts the list right
    // behind it, with the stretch giving it the spare room.
    raiz->insertWidget(0, tlb);
    raiz->insertWidget(1, Tlb3);
    raiz->insertWidget(3, FrameGrid, 1);
    monta_paineis();

    // carregarmenu decides the mode from which toolbar is hidden, so the filter toolbar has to
    // start hidden together with its panel.
    Tlb3->hide();
    FrmFiltro->hide();
    asFlatFrame2->hide();
    asFlatFrame3->hide();
    asFlatFrame22->hide();
}

// The controls of the form's panels and their wiring.
void frmORCAM::monta_paineis() {
    connect(asFlatCommand13, &QPushButton::clicked, this, [this] { asFlatCommand13_Click(); });

    // The mask keeps its slashes in the box even when no digit is typed, so aplica_filtro tests
    // ClipText and not text to see whether a date was entered.
    for (ui::MaskEdBox* d : {MskVenci1, MskVenci2}) d->setMask(QStringLiteral("##/##/####"));
    for (ui::MaskEdBox* d : {MskVenci1, MskVenci2}) campos::liga(this, d, Entrada::Foco, Saida::Texto);
    // These two boxes form a from/to pair, read as nf_de and nf_ate in aplica_filtro, and are
    // bound with a leave rule of their own instead of the plain text one.
    for (QWidget* t : {static_cast<QWidget*>(txtnota1), static_cast<QWidget*>(txtnota2)})
        campos::liga(this, t, Entrada::Foco, Saida::FaixaNumerica);
    // The list's type is spelled out because the controls are of different classes and need a
    // common pointer type to share one loop.
    for (QWidget* c : std::initializer_list<QWidget*>{txtmovimento1, txtmovimento2, cmbvenda, fcmbcompanhias,
                                                      FCmbOrigem, fcmbproduto, fcmbdescricao, fcmbstatus})
        campos::liga(this, c, Entrada::Foco, Saida::Texto);
    core::liga_legenda_data(Label26, MskVenci1);
    core::liga_legenda_data(Label1, MskVenci2);
    connect(asImageCommand9, &QPushButton::clicked, this, [this] { asImageCommand9_Click(); });
    connect(asImageCommand8, &QPushButton::clicked, this, [this] { asImageCommand8_Click(); });

    // The cancel panel.
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { asImageCommand2_Click(); });

    // "Não Aprovar Orçamento".
    campos::liga(this, cmbmotivo, Entrada::Nada, Saida::Nada);
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });

    // "Confirmar Orçamento".
    MaskEdBox1->setMask(QStringLiteral("##/##/####"));
    campos::liga(this, MaskEdBox1, Entrada::Nada, Saida::Nada);
    campos::liga(this, Text7, Entrada::Nada, Saida::Nada);
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(ui::Eventos::de(asFlatCommand3), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Confirmar Orçamento.")); });
    connect(ui::Eventos::de(asFlatCommand4), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Voltar.")); });
}

frmORCAM::~frmORCAM() = default;

ORV_REGISTER_FORM(frmORCAM);

// ---------------------------------------------------------------- helpers


int frmORCAM::registros() const { return Adodc->totalRows(); }

// Tells whether there is no current row to act on: nothing open, no rows, or the position before
// the first or past the last row. The commands that read the selected row check it first.
bool frmORCAM::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof();
}

// A closed list, a position off the rows or an unknown field gives an invalid QVariant instead of
// an error. Callers then see an empty string or 0, so an answer of "" does not prove that the
// stored field is empty.
QVariant frmORCAM::campo_atual(const QString& nome) const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof() || !rs.hasField(nome)) return {};
    return rs.value(nome);
}

// Replaces the list's query and puts the selection on the first row, because the panels and
// campo_atual work on the current row. With no rows the selection is left alone. Errors are not
// caught here; each caller decides how to report them.
void frmORCAM::carrega_lista(const ConsultaOrcamentos& q) {
    Adodc->setRecordSource(q.sql, q.params);
    if (registros() > 0) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

// Runs the query already set once more, keeping the filter in force. The selection goes back to
// the first row, so a caller that still needs the old row must read it beforehand.
void frmORCAM::refresca_lista() {
    Adodc->Refresh();
    if (registros() > 0) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

// Matches the menu to the mode, taking the visible toolbar as the sign of it: tlb for the list,
// Tlb3 for the filter. It must therefore be called after the toolbars have been switched. With
// both hidden the menu stays as it is.
void frmORCAM::carregarmenu() {
    if (!tlb->isHidden()) {
        for (QAction* a : {mnnovo, mnalterar, mnexcluir, mnfiltar, mnimprimir, mnnota, mngerarcontas, mnvoltar})
            a->setVisible(true);
        mnconfirmar->setVisible(false);
    } else if (!Tlb3->isHidden()) {
        // In filter mode "Filtrar" and "Voltar" are what remains of the main menu; the layout
        // menu's items are not touched in either mode.
        for (QAction* a : {mnnovo, mnconfirmar, mnalterar, mnexcluir, mnimprimir, mnnota, mngerarcontas})
            a->setVisible(false);
        mnfiltar->setVisible(true);
        mnvoltar->setVisible(true);
    }
}

// ---------------------------------------------------------------- load

void frmORCAM::Form_Load() {
    Sessao& s = g();
    // Cleared so that the first opening of the filter after a load fills the prefix lists again.
    m_filtro_carregado = false;
    ui::cursor_ocupado();
    core::aplica_cores(this);
    move(ui::twips(10), 0);
    // The model needs its connection before carrega_lista gives it a query, and the grid needs the
    // model before a first row can be selected in it.
    Adodc->setConnection(s.conexao);
    TDBGrid1->setDataSource(Adodc);
    try {
        // The pending lines' count kept by the lines' triggers, read again
        // wherever the list is read again.
        const ConsultaOrcamentos pendentes = consulta_pendentes();
        db::conta_pelas_linhas_mantidas(*Adodc, pendentes.sql, pendentes.params, &linhas_pendentes);
        carrega_lista(pendentes);
    } catch (const std::exception& e) {
        // A failed query is reported and the load goes on, so the window still gets its status
        // choices, grid layout and menu.
        ui::cursor_livre();
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    // The blank first entry lets the user go back to no status after choosing one; index -1 starts
    // the box with nothing chosen.
    fcmbstatus->addItems({QString(), QStringLiteral("PENDENTE"), QStringLiteral("CANCELADO"),
                          QStringLiteral("NÃO APROVADO"), QStringLiteral("CONFIRMADO")});
    fcmbstatus->setCurrentIndex(-1);
    conta_registros(false);
    FrameGrid->show();
    FrmFiltro->hide();
    ui::defineCorFundo(txtpesquisa, ui::corVb(0x8000000F));
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, oj::kArquivoLayoutOrcam);
    ui::cursor_livre();
    carregarmenu();
}

// ---------------------------------------------------------------- list toolbar

void frmORCAM::tlb_ButtonClick(int indice) {
    // Layout buttons are offered to the base first, and a true answer means the click has been
    // dealt with. The other buttons run inside one try, so an error in any of them frees the
    // cursor and is reported in the same way.
    if (botao_de_layout(tlb, indice, false)) {
        carregarmenu();
        ui::cursor_livre();
        return;
    }
    try {
        switch (indice) {
        case BtIncluir:
        case BtAlterar:
        case BtCopia:
            abre_editor(indice);
            break;
        case BtCancelar:
            // The panel opens without looking at the list; asImageCommand1_Click checks for a
            // current row when the user confirms. The grid is disabled meanwhile so that the row
            // cannot be changed behind the panel.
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
        case BtSair:
            // Returns at once, since the menu and toolbars of a window being unloaded need no
            // updating.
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

// Prints the listed lines by collecting their ids and building a separate print query from them,
// so the report covers the rows of the list and not just the selected one.
void frmORCAM::imprime() {
    if (lista_vazia()) return;
    core::PedidoRelatorio p;
    // Taken before the refresh and the loop below, both of which move the list off the row the
    // user had selected.
    p.cliente_email = campo_atual(QStringLiteral("COMPANHIA")).toString();
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = oj::kNomeOrcam;
    // The refresh picks up changes made since the list was shown. The whole list is then read
    // because the loop relies on RecordCount to reach the last row.
    Adodc->Refresh();
    le_lista_toda();
    QList<qint64> ids;
    db::Recordset& rs = Adodc->recordset();
    // Absolute positions start at 1, so three rows are visited as 1, 2 and 3; starting at 0 would
    // be off the rows.
    for (int i = 1; i <= rs.RecordCount(); ++i) {
        rs.setAbsolutePosition(i);
        ids << rs.integer(QStringLiteral("ID_ORCAMENTO"));
    }
    // The order clause is taken from the list's own SQL, which keeps the printed lines in the
    // order seen on screen.
    const ConsultaOrcamentos q = consulta_impressao(ids, clausula_ordem(Adodc->recordSource()));
    p.sql = q.sql;
    p.parametros = q.params;
    // The loop left the recordset on its last row; the callback runs the list's query again and
    // returns to the first.
    entrega_impressao(p, [this] { refresca_lista(); });
}

// Fills the rejection panel from the current row and disables the grid, because
// asFlatCommand1_Click reads the quotation number from that row again. The busy cursor set here is
// released by tlb_ButtonClick.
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
    // The reasons are read at each opening, so newly stored ones appear, and none is chosen
    // beforehand.
    cmbmotivo->addItems(motivos_rejeicao(g().conexao));
    cmbmotivo->setCurrentIndex(-1);
}

// Prepares the sales-order panel: it proposes a delivery date, narrows the list to the chosen
// quotation, and reserves the order number last.
void frmORCAM::abre_pedido() {
    if (lista_vazia()) return;
    ui::cursor_ocupado();
    asFlatFrame22->show();
    asFlatFrame22->raise();
    const QVariant prazo = campo_atual(QStringLiteral("prazo"));
    bool ok = false;
    const double dias = prazo.toString().toDouble(&ok);
    // The proposed date is today plus the term in days. A term of 10 gives the tenth day from
    // today and 10.5 is cut to 10; an empty, zero or non-numeric term leaves the box blank.
    MaskEdBox1->setText(ok && dias != 0 ? texto::formata_data(g().data_hoje.addDays(qint64(dias))) : QString());
    // Kept in a variable because carrega_lista replaces the rows it was read from.
    const QString numero = campo_atual(QStringLiteral("ORCAMENTO")).toString();
    ui::processa_eventos();
    carrega_lista(consulta_pendentes_com_cliente(numero));
    // Stops before a number is reserved when the quotation has no pending line left.
    if (lista_vazia()) return;
    asFlatTextBox2->setText(campo_atual(QStringLiteral("COMPANHIA")).toString());
    Text6->setText(campo_atual(QStringLiteral("ORCAMENTO")).toString());
    Text4->setText(texto::formata(campo_atual(QStringLiteral("totalnota")).toDouble(),
                               QStringLiteral("######0.00")));
    // The order number is taken now and never given back.
    Text7->setText(QString::number(settings::reserva_numero(g().conexao, settings::Contador::Venda)));
}

// ---------------------------------------------------------------- quotation editor

void frmORCAM::abre_editor(int indice) {
    // Opens the editor for a new quotation, a change or a copy. The last two need a current row
    // whose status is pending, and they pass its number on to frmorccad.
    const QString editor = QStringLiteral("frmorccad");
    // An open editor is brought forward unchanged: opening it again would
    // empty its work table.
    if (ui::Form* aberto = ui::Forms::find(editor)) {
        aberto->Show();
        return;
    }
    // A new quotation needs no selected row, so this case comes before the empty-list check and
    // works on an empty list too.
    if (indice == BtIncluir) {
        ui::cursor_ocupado();
        frmorccad::abre(QString::fromLatin1(kModoNovo));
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
    // Past the checks above, indice is either BtAlterar or BtCopia, so whatever is not a change
    // opens as a copy.
    frmorccad::abre(QString::fromLatin1(indice == BtAlterar ? kModoAlterar : kModoCopia),
                    campo_atual(QStringLiteral("ORCAMENTO")).toString().trimmed());
    ui::cursor_livre();
}

void frmORCAM::mostra_confirmado(const QString& numero) {
    try {
        carrega_lista(consulta_pendentes_numero(numero));
    } catch (const std::exception& e) {
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    // Written after a failure as well, so the caption follows what the list holds at that point.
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
    // Prepares the choices and then switches to filter mode. The menu is updated last because
    // carregarmenu looks at which toolbar is showing.
    ui::cursor_ocupado();
    core::aplica_cores(this);
    // The pending numbers are listed afresh at every opening.
    cmbvenda->clear();
    cmbvenda->addItems(numeros_pendentes(g().conexao));
    cmbvenda->setCurrentIndex(-1);
    if (!m_filtro_carregado) {
        // The origins', customers' and products' codes and the products'
        // descriptions beginning with what is typed, a page at a time.
        const QString companhia = QStringLiteral("companhia");
        const QString codigo = QStringLiteral("Codigo");
        core::lista_por_prefixo(FCmbOrigem, companhia, codigo,
                                registers::condicao_papel(registers::PapelCompanhia::Origem), false);
        core::lista_por_prefixo(fcmbcompanhias, companhia, codigo,
                                registers::condicao_papel(registers::PapelCompanhia::Cliente), false);
        core::lista_por_prefixo(fcmbproduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QString(), false);
        core::lista_por_prefixo(fcmbdescricao, QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"), QString(),
                                false);
        // Set after the last list is bound: if one of the calls throws, the flag stays false and
        // the next opening tries them all again.
        m_filtro_carregado = true;
    }
    ui::cursor_livre();
    abre_painel_filtro(MskVenci1, true);
    carregarmenu();
}

// Gathers the panel's boxes, loads the matching lines and tells whether that worked. A failure
// returns false with the panel still open and the typed values in place, ready to be corrected.
bool frmORCAM::aplica_filtro() {
    FiltroOrcamentos f;
    // An untouched date is passed as an empty string, not as the bare slashes of the mask, which
    // could not be read as a date.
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
        conta_registros(q.filtro_ativo);
    } catch (const FiltroInvalido&) {
        // Handlers are tried in the order written, so the invalid-filter case stands before the
        // general one to get its own message.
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
    fecha_painel_filtro();
    return true;
}


void frmORCAM::Tlb3_ButtonClick(int indice) {
    // The lambda drops the result of aplica_filtro, which has already shown any error and closed
    // the panel on success.
    botao_filtro(indice, [this] { aplica_filtro(); }, nullptr, MskVenci1);
}

void frmORCAM::asImageCommand9_Click() {
    aplica_filtro();
    ui::cursor_livre();
}

void frmORCAM::asImageCommand8_Click() {
    fecha_painel_filtro();
    ui::cursor_livre();
}

// ---------------------------------------------------------------- reject and cancel

void frmORCAM::asFlatCommand1_Click() {
    // Anything but yes leaves the panel open with the chosen reason, and nothing is written.
    if (ui::MsgBox(QStringLiteral("Deseja confirmar esse orçamento como NÂO APROVADO?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    try {
        // The number comes from the current row, still the one shown in the panel because the grid
        // has been disabled since it opened.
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

// Cancels one line when Option1 is checked and otherwise the whole quotation, asking first in both
// cases. The line is identified by ID_ORCAMENTO and the quotation by ORCAMENTO, which its lines
// share.
void frmORCAM::asImageCommand1_Click() {
    const QString titulo = g().titulo_sistema;
    if (lista_vazia()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation, titulo);
        return;
    }
    try {
        if (Option1->isChecked()) {
            // This looks at the status as listed and spares the user a needless question.
            if (mesmo_estado(campo_atual(QStringLiteral("STATUS")).toString(), QString::fromUtf8(kCancelado))) {
                ui::MsgBox(QStringLiteral("Este Orçamento já está cancelada!"), ui::vbExclamation, titulo);
                return;
            }
            if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar este Item?"), ui::vbYesNo | ui::vbQuestion,
                           titulo) == ui::vbYes) {
                ui::cursor_ocupado();
                // The stored line may have been cancelled elsewhere after the list was read, so
                // the result is checked as well. The refresh below then shows the stored state in
                // either case.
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
    // Also reached when the user answers no, which closes the panel without a change; an empty
    // list, an already cancelled line or an error returns earlier and leaves it open.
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
    // Turns the quotation into a sales order from what abre_pedido put in the panel, reports the
    // outcome and reloads the list. An error in the conversion keeps the panel open, so its values
    // are not lost.
    if (lista_vazia()) return;
    const QString titulo = g().titulo_sistema;
    if (ui::MsgBox(QStringLiteral("Deseja confirmar esse orçamento?"), ui::vbYesNo | ui::vbInformation, titulo) !=
        ui::vbYes)
        return;
    ui::cursor_ocupado();
    PedidoDoOrcamento p;
    p.orcamento = campo_atual(QStringLiteral("ORCAMENTO")).toString();
    bool ok = false;
    // This is the number reserved by abre_pedido when the panel opened.
    p.venda = Text7->text().trimmed().toLongLong(&ok);
    // The delivery date is optional: a blank box or text that is no valid date leaves p.entrega
    // unset.
    if (!MaskEdBox1->vazio()) {
        const QDate d = texto::le_data(MaskEdBox1->text());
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
    // Zero lines is an ordinary outcome, not an exception: the quotation had no pending line that
    // could be converted, and the user is told so.
    if (r.linhas > 0)
        ui::MsgBox(QStringLiteral("Orçamento transformado em pedido."), ui::vbInformation, titulo);
    else
        ui::MsgBox(QStringLiteral("Nenhum item pendente deste orçamento pôde ser transformado em pedido."),
                   ui::vbInformation, titulo);
    ui::cursor_ocupado();
    asFlatFrame22->hide();
    try {
        // This has its own try because the conversion is already done; a failure to reload must
        // not look like a failed order. It uses the search strip's number query, not one of the
        // pending ones.
        carrega_lista(consulta_numero(p.orcamento));
    } catch (const std::exception& e) {
        core::reporta_erro(e, oj::kNomeOrcam);
    }
    Lfiltro->setText(oj::contagem(registros(), "  Registro(s) Selecionado(s)"));
    FrameGrid->setEnabled(true);
    ui::cursor_livre();
}

// Closing gives no number back and loads no list, so the grid still shows the quotation
// abre_pedido narrowed it to.
void frmORCAM::asFlatCommand4_Click() { asFlatFrame22->hide(); }

// ---------------------------------------------------------------- search

void frmORCAM::asFlatCommand13_Click() {
    // A blank search box leaves the present list and its filter as they are.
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
