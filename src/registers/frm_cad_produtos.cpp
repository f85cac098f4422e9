/*
 * Runs the product window: a list read a page at a time, a panel to insert or alter a product, a
 * filter and the export of labels. Form_Load opens the list with the panel locked; incluir and
 * alterar unlock it and set modo_cadastro, by which gravar chooses between insert and update;
 * volta_navegacao returns to browsing. An update also needs m_lido, which alterar fills, so
 * alterar must come before gravar. The list's query and parameters live in Adodc, where the
 * search, the order button and the label export find them.
 */
#include "registers/frm_cad_produtos.h"
#include "platform/ui/twips.h"
#include "core/medidas_tela.h"
#include "platform/ui/tema.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <stdexcept>
#include "core/banco.h"
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/contagem_lista.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/permissao.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/db/schema.h"
#include "platform/desktop/desktop.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "core/procedimentos.h"
#include "registers/campos_janela.h"
#include "registers/frm_cadastro_base.h"
#include "registers/regras/companhias.h"
#include "registers/regras/cadastro_tabela.h"
#include "registers/regras/exporta_etiquetas.h"
#include "registers/regras/familias.h"
#include "core/erros.h"

namespace orv::registers {

namespace produtos_janela {

const QString kNomeProdutos = QStringLiteral("Frm_Cad_Produtos");
// The rows of the list read at a time (more than a maximised grid shows).
constexpr int kPaginaListaProdutos = 100;

// The label program a setting names, where programa_etiquetas finds it.
QString programa_etiquetas_p() {
#ifdef Q_OS_WIN
    const QString padrao = QStringLiteral("ETIQUETA.exe");
#else
    const QString padrao = QStringLiteral("ETIQUETA");
#endif
    const QString nome =
        desktop::desktop().GetSetting(QStringLiteral("Orvalta"), QStringLiteral("Etiquetas"), QStringLiteral("Programa"),
                                      padrao);
    // A setting stored as an empty name also falls back to the default, so there is always a
    // program name to look for.
    return registers::programa_etiquetas(g().caminho_app, QCoreApplication::applicationDirPath(),
                                         nome.isEmpty() ? padrao : nome);
}

FrmCadastroLista::Config config_produtos() {
    FrmCadastroLista::Config c;
    c.nome = kNomeProdutos;
    c.legenda = QStringLiteral("Cadastro de Produtos");
    c.largura_twips = 13695;
    c.altura_twips = 9300;
    c.nome_dados = QStringLiteral("Adodc");
    c.chave = QStringLiteral("COD_PROD");
    c.coluna_codigo = QStringLiteral("CODIGO");
    c.arquivo_layout = QStringLiteral("produ.grx");
    c.botoes = core::botoes_por_legenda({QStringLiteral("Incluir"),       QStringLiteral("Alterar"),            QStringLiteral("Gravar"),
                QStringLiteral("Excluir"),       QStringLiteral("Retornar"),           QString(),
                QStringLiteral("Filtrar"),       QStringLiteral("Relatório"),          QString(),
                QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),    QStringLiteral("Layout Padrão"),
                QString(),                       QStringLiteral("Imprimir Etiquetas"), QString(),
                QStringLiteral("Sair")});
    // Failed saves use the registers' common error form, while a failed reading of the list has
    // its own wording below.
    c.forma_erro = FrmCadastroBase::forma_erro_cadastro(kNomeProdutos);
    c.forma_erro_lista = core::FormaErro::exclamacao(QStringLiteral("Não foi possível ler a lista de produtos: "));
    c.so_habilitados = true;
    c.pagina_lista = kPaginaListaProdutos;
    return c;
}

} // namespace produtos_janela

using namespace produtos_janela;

// The order matters: monta_tela creates the controls that liga_campos then connects.
Frm_Cad_Produtos::Frm_Cad_Produtos() : FrmCadastroLista(config_produtos()) {
    monta_tela();
    liga_campos();
}

// The window's controls come from its form (frm_cad_produtos.ui).
void Frm_Cad_Produtos::monta_tela() {
    setupUi(this);
    // The base class drives the list, so it is given the form's frame, grid and filter label. The
    // qualified names pick the form's own members even if the base has others of the same name.
    usa_lista(Ui::FrmCadProdutos::FrameGrid, Ui::FrmCadProdutos::TDBGrid1, Ui::FrmCadProdutos::Lfiltro);
    QFont negrito = ltipo->font();
    negrito.setBold(true);
    ltipo->setFont(negrito);
    // The filter's lists take only their entries.
    // They size to a few characters, not to the longest entry, so that the
    // panel fits under the list.
    for (ui::FlatCombo* c : {fcmbcodigo, ccmbfabricante, fcmbdescricao, fcmbfamilia, fcmbsubfamilia, fcmbmarca,
                             fcmbfornecedor, fcmbsaldo})
        c->setEstilo(ui::FlatCombo::Estilo::DropDownList);
    listas_estreitas({fcmbcodigo, ccmbfabricante, fcmbdescricao, fcmbfamilia, fcmbsubfamilia, fcmbmarca,
                      fcmbfornecedor, fcmbsaldo});
    // The details panel's boxes hold quantities and weights, amounts,
    // order numbers and dates.
    using core::Campo;
    const std::pair<QLineEdit*, Campo> detalhes[] = {
        {TXTQTDEMIN, Campo::Quantidade},         {TXTQTDESEG, Campo::Quantidade},
        {TXTPESOL, Campo::Quantidade},           {TXTPESOB, Campo::Quantidade},
        {TXTVALORULTIMAVENDA, Campo::Valor},     {TXTVALORULTIMACOMPRA, Campo::Valor},
        {TXTNUMPEDVENDA, Campo::Numero},         {TXTQTDPEDVENDA, Campo::Quantidade},
        {TXTNUMPEDCOMPRA, Campo::Numero},        {TXTQTDPEDCOMPRA, Campo::Quantidade},
        {MASKDATAULTIMAVENDA, Campo::Data},      {MASKDATAULTIMACOMPRA, Campo::Data}};
    for (const auto& [e, c] : detalhes) core::largura_para(e, c);
}

// Wires the window once, in three steps: the tab order, then what each box does on focus, Enter
// and leaving, and last the buttons. The handlers are tied to this window, so they go away with
// it.
void Frm_Cad_Produtos::liga_campos() {
    // The panel's tab order. Only the text boxes and lists are tab stops;
    // Enter in a number field moves to the next tab stop after its place.
    const QList<QWidget*> ordem = {
        TXTNUMPEDVENDA, TXTQTDPEDVENDA, TXTVALORULTIMAVENDA, TXTVALORULTIMACOMPRA, TXTNUMPEDCOMPRA,
        TXTQTDPEDCOMPRA, TXTQTDEMIN, TXTQTDESEG, TXTPESOB, TXTPESOL, TXTCODIGO, txtdescRicao, TXTUNIDADE,
        TXTCODIGOFABRICANTE, TXTMARCA, CMBFORNECEDOR, CMBFAMILIA, CMBSUBFAMILIA, TXTPRECO1, TXTFATOR1, TXTPRECO2,
        TXTCOMISSAO1, TXTFATOR2, TXTPRECO3, TXTFATOR3, txtcusto, TXTPRECOCUSTOMEDIO, txtpeso, TXTALIQUOTAICMS,
        TXTALIQUOTAIPI, txt_stc, TXTCLASSFISCAL, TXTCLASSTRIBUTARIA, TXTSALDOTOTAL, TXTSALDODISPONIVEL,
        txtpendentevenda, txtpendentecompra, TXTLOCALIZACAO, TXTCOMISSAO2};
    // setTabOrder links two widgets at a time, so the list is chained in pairs: item 0 to 1, then
    // 1 to 2, up to the last. Starting at 1 keeps ordem[i - 1] inside the list. A new box must be
    // put in the list at its place or the chain skips it.
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // ------------------------------------------------------------ field behaviour
    for (QWidget* w : {static_cast<QWidget*>(TXTCODIGO), static_cast<QWidget*>(txtdescRicao),
                       static_cast<QWidget*>(TXTUNIDADE), static_cast<QWidget*>(TXTCODIGOFABRICANTE),
                       static_cast<QWidget*>(TXTMARCA), static_cast<QWidget*>(CMBFORNECEDOR),
                       static_cast<QWidget*>(CMBFAMILIA), static_cast<QWidget*>(CMBSUBFAMILIA),
                       static_cast<QWidget*>(TXTCLASSFISCAL), static_cast<QWidget*>(TXTCLASSTRIBUTARIA),
                       static_cast<QWidget*>(TXTLOCALIZACAO), static_cast<QWidget*>(MASKDATAULTIMAVENDA),
                       static_cast<QWidget*>(MASKDATAULTIMACOMPRA), static_cast<QWidget*>(txtcaminho)})
        liga_foco(this, w, false, EnterCampo::EnviaTab);
    // These are the number boxes, marked by the true flag that the text boxes above pass as false.
    for (QLineEdit* w : {TXTPRECO1, TXTPRECO2, TXTPRECO3, TXTFATOR1, TXTFATOR2, TXTFATOR3, TXTCOMISSAO1,
                         TXTCOMISSAO2, TXTCOMISSAO3, txtcusto, TXTPRECOCUSTOMEDIO, txtpeso, TXTALIQUOTAICMS,
                         TXTALIQUOTAIPI, txt_stc, TXTSALDOTOTAL, TXTSALDODISPONIVEL, txtpendentevenda,
                         txtpendentecompra, TXTQTDEMIN, TXTQTDESEG, TXTVALORULTIMAVENDA, TXTVALORULTIMACOMPRA,
                         TXTNUMPEDVENDA, TXTQTDPEDVENDA, TXTNUMPEDCOMPRA, TXTQTDPEDCOMPRA})
        liga_foco(this, w, true, EnterCampo::EnviaTab);
    // TXTPESOL and TXTPESOB are wired by campo_peso and for that reason are missing from the
    // number list above.
    campo_peso(TXTPESOL);
    campo_peso(TXTPESOB);
    // The calculation waits until the user leaves the box, so a half-typed factor or cost does not
    // enter it.
    for (QLineEdit* w : {TXTFATOR1, TXTFATOR2, TXTFATOR3, txtcusto})
        connect(ui::Eventos::de(w), &ui::Eventos::LostFocus, this, [this] { fatorcalc(); });
    for (QLineEdit* w : {txtpendentevenda, txtpendentecompra})
        connect(ui::Eventos::de(w), &ui::Eventos::LostFocus, this, [this] { calc_tot_saldo(); });
    // Unlike the two pending boxes, the total reacts to every change of its text. Qt sends
    // textChanged for text set by code too, so filling the panel with a product also runs
    // calc_tot_saldo.
    connect(TXTSALDOTOTAL, &QLineEdit::textChanged, this, [this] { calc_tot_saldo(); });
    // The subfamilies on offer belong to the family chosen before, so leaving the family drops
    // them; the next focus on the subfamily reads them again.
    connect(ui::Eventos::de(CMBFAMILIA), &ui::Eventos::LostFocus, this, [this] { poe_itens(CMBSUBFAMILIA, {}); });
    // The items are read when the box gains the focus and so follow the family as it stands then:
    // with a family typed, only its subfamilies; with none, all the distinct subfamilies in the
    // table.
    connect(ui::Eventos::de(CMBSUBFAMILIA), &ui::Eventos::GotFocus, this, [this] {
        try {
            poe_itens(CMBSUBFAMILIA, CMBFAMILIA->text().isEmpty()
                                         ? valores_distintos(g().conexao, QStringLiteral("FAMILIAS"),
                                                             QStringLiteral("SUBFAMILIA"))
                                         : lista_subfamilias(g().conexao, CMBFAMILIA->text()));
        } catch (const db::Error& e) {
            core::reporta_erro(e, core::FormaErro::exclamacao());
        }
    });
    for (ui::FlatCombo* w : {fcmbcodigo, ccmbfabricante, fcmbdescricao, fcmbfamilia, fcmbsubfamilia, fcmbmarca,
                             fcmbfornecedor, fcmbsaldo})
        liga_foco(this, w, false, EnterCampo::EnviaTab);
    // The filter's family and subfamily work as the panel's pair does: leaving one empties the
    // other's list, and focus refills it.
    connect(ui::Eventos::de(fcmbfamilia), &ui::Eventos::LostFocus, this, [this] { poe_itens(fcmbsubfamilia, {}); });
    connect(ui::Eventos::de(fcmbsubfamilia), &ui::Eventos::GotFocus, this, [this] {
        try {
            const QStringList itens =
                fcmbfamilia->text().isEmpty()
                    ? valores_distintos(g().conexao, QStringLiteral("FAMILIAS"), QStringLiteral("SUBFAMILIA"))
                    : lista_subfamilias(g().conexao, fcmbfamilia->text());
            // clear() takes the chosen text away with the items, so it is kept aside and put back
            // once the new items are in.
            const QString texto = fcmbsubfamilia->text();
            fcmbsubfamilia->clear();
            fcmbsubfamilia->addItems(itens);
            fcmbsubfamilia->setText(texto);
        } catch (const db::Error& e) {
            core::reporta_erro(e, core::FormaErro::exclamacao());
        }
    });

    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
    connect(btfilvolta, &QPushButton::clicked, this, [this] { btfilvolta_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

Frm_Cad_Produtos::~Frm_Cad_Produtos() = default;

// The SQL goes out with its parameters because a filtered query cannot be run again without them.
ConsultaProdutos Frm_Cad_Produtos::consulta_lista() const { return {Adodc->recordSource(), Adodc->params(), false}; }

// ---------------------------------------------------------------- load

void Frm_Cad_Produtos::Form_Load() {
    ltipo->clear();
    // The panel starts locked; only incluir and alterar open it for typing.
    asFlatFrame3->setEnabled(false);
    FrameInclusao->setEnabled(false);
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(0xE0E0E0));
    move(ui::twips(10), 0);
    // A twip is 1/1440 of an inch, so at 96 dots per inch 13695 by 9300 twips make 913 by 620
    // pixels.
    resize(ui::twips(config().largura_twips), ui::twips(config().altura_twips));
    // The argument is the same choice that the order button passes later; false opens the list in
    // the order that is not by description.
    abre_lista(consulta_produtos(false).sql);
    estado_toolbar(QStringLiteral("I"));
    FrameGrid->show();
    // The count is read from Adodc, so this has to come after abre_lista.
    Lfiltro->setText(core::texto_registros(*Adodc, false));
    Framefiltro->hide();
    prepara_grade();
}

void Frm_Cad_Produtos::Form_Activate() {
    ui::cursor_livre();
    // The search box is prepared only when the window is not being returned to.
    if (!de_volta()) core::prepara_busca(this, Text1);
    Command1->raise();
}

// ---------------------------------------------------------------- state

void Frm_Cad_Produtos::estado_toolbar(const QString& modo) { estado_barra(modo == QLatin1String("I")); }

// Moving through the list stays quiet about a product that has gone: false turns the warning off,
// and the panel keeps what it was showing.
void Frm_Cad_Produtos::mostra_registro() {
    if (const std::optional<Produto> p = le_produto_atual(false)) mostra_produto(*p);
}

// An empty result has three causes: no current row, a failed read, which is reported here, or a
// product deleted meanwhile. The last is announced only when avisa_excluido asks for it, so
// callers need no message of their own for a database error.
std::optional<Produto> Frm_Cad_Produtos::le_produto_atual(bool avisa_excluido) {
    const std::optional<qint64> id = id_atual();
    if (!id) return std::nullopt;
    std::optional<Produto> p;
    try {
        p = le_produto(g().conexao, *id);
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
        return std::nullopt;
    }
    if (!p && avisa_excluido) aviso(QStringLiteral("Este produto não existe mais: foi excluído em outra estação."));
    return p;
}

// ---------------------------------------------------------------- toolbar

void Frm_Cad_Produtos::botao_proprio(int indice) {
    if (indice == BtEtiquetas) exporta_etiquetas();
}

// Fills the panel's lists before an edit. An error is reported and the edit goes on: lists filled
// before the failing query keep their new items, and the later ones are not reached.
void Frm_Cad_Produtos::preenche_listas_edicao() {
    const db::Connection& c = g().conexao;
    try {
        poe_itens(CMBFAMILIA, valores_distintos(c, QStringLiteral("FAMILIAS"), QStringLiteral("FAMILIA")), true);
        poe_itens(CMBSUBFAMILIA, valores_distintos(c, QStringLiteral("FAMILIAS"), QStringLiteral("SUBFAMILIA")), true);
        // The suppliers' codes beginning with what is typed, a page at a time.
        core::lista_por_prefixo(CMBFORNECEDOR, QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                condicao_papel(PapelCompanhia::Fornecedor), false);
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
    }
}

void Frm_Cad_Produtos::incluir() {
    ltipo->setText(QStringLiteral("Incluir Produto"));
    asFlatFrame3->setEnabled(true);
    FrameInclusao->setEnabled(true);
    estado_toolbar(QStringLiteral("A"));
    // The locked grid is also the mark of an open edit: sair tests it to decide between giving up
    // the edit and closing the window. Every way into an edit must lock it and volta_navegacao
    // must unlock it.
    FrameGrid->setEnabled(false);
    Framefiltro->hide();
    asFlatFrame9->setEnabled(false);
    ui::cursor_ocupado();
    preenche_listas_edicao();
    limpa_tudo();
    // With this mode gravar checks the code for a duplicate, passes no id and ignores any m_lido
    // left by an earlier alteration.
    modo_cadastro = QStringLiteral("I");
    TXTCODIGO->setEnabled(true);
    TXTCODIGO->setFocus();
    ui::cursor_livre();
}

// Opens the current product for editing. Permission, current row and a fresh read from the
// database all come before the first change to the window, so each early return leaves the user
// browsing as before.
void Frm_Cad_Produtos::alterar() {
    if (!core::tem_permissao(QStringLiteral("ALETERARPRODUTO"))) return;
    const std::optional<qint64> id = id_atual();
    if (!id) return;
    std::optional<ProdutoLido> lido;
    try {
        lido = le_produto_para_alterar(g().conexao, *id);
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
        return;
    }
    if (!lido) {
        aviso(QStringLiteral("Este produto não existe mais: foi excluído em outra estação."));
        return;
    }
    asFlatFrame9->setEnabled(false);
    ltipo->setText(QStringLiteral("Alterar Produto"));
    asFlatFrame3->setEnabled(true);
    FrameInclusao->setEnabled(true);
    estado_toolbar(QStringLiteral("A"));
    FrameGrid->setEnabled(false);
    Framefiltro->hide();
    ui::cursor_ocupado();
    preenche_listas_edicao();
    // The panel is emptied first, so nothing of the row shown while browsing can pass for a value
    // of this product when the boxes are read back below.
    limpa_produto();
    mostra_produto(lido->mostrado);
    // Taken before lido->mostrado is replaced below, so it holds the code as read from the
    // database and not as the box gives it back.
    codigo_carregado = lido->mostrado.codigo;
    // What the panel shows now is what the save compares the typed values
    // with: only the fields the user changed are written, and each counter
    // moves by what the user changed.
    lido->mostrado = le_campos();
    m_lido = std::move(lido);
    ui::cursor_livre();
    modo_cadastro = QStringLiteral("A");
    txtdescRicao->setFocus();
}

// Saves the panel as a new product or as a change to the current one. The checks come first, then
// one call to grava_produto, whose result decides what follows. On each refusal the method returns
// with the panel open and the typed values in place, so the user can correct them and save again.
void Frm_Cad_Produtos::gravar() {
    const Sessao& e = g();
    // exige shows the message and moves to the box when its condition is false, and the || stops
    // at the first failure, so only one message appears.
    if (!exige(!TXTCODIGO->text().isEmpty(), QStringLiteral("O Código deve ser informado!"), TXTCODIGO) ||
        !exige(!txtdescRicao->text().isEmpty(), QStringLiteral("A Descrição deve ser informada!"), txtdescRicao))
        return;
    const bool novo = modo_cadastro == QLatin1String("I");
    bool inclui_familia = false;
    if (novo) {
        try {
            // This check answers early, before any question about the family. It does not replace
            // the CodigoDuplicado case below, since another station may register the same code
            // between the two.
            if (!exige(!produto_com_codigo(e.conexao, TXTCODIGO->text().trimmed()),
                       QStringLiteral("Este Código já foi cadastrado!"), TXTCODIGO))
                return;
            // Asked for insertions only. A yes does not write the family here: it sets
            // inclui_familia, and grava_produto receives that consent with the product.
            if (!familia_existe(e.conexao, {CMBFAMILIA->text(), CMBSUBFAMILIA->text()})) {
                if (ui::MsgBox(QStringLiteral("Família ou SubFamilia não cadastrado, Confirmar a inclusão da Família."),
                               ui::vbYesNo | ui::vbQuestion, e.titulo_sistema) != ui::vbYes) {
                    if (CMBFAMILIA->isEnabled() && CMBFAMILIA->isVisible()) CMBFAMILIA->setFocus();
                    return;
                }
                inclui_familia = true;
            }
        } catch (const std::exception& err) {
            core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeProdutos));
            return;
        }
    }
    ui::cursor_ocupado();
    const std::optional<qint64> atual = id_atual();
    if (!novo && !atual) return;
    GravacaoProduto r;
    // The result r is meaningful only when the lambda has run to its end, so a false answer leaves
    // before the switch looks at it.
    if (!executa_gravacao([&] {
            const Produto p = le_campos();
            // The stamp takes its date from the session (data_hoje) but its time from this
            // machine's clock at the moment of saving.
            CarimboProduto carimbo{e.usuario_atual, e.data_hoje, QTime::currentTime()};
            // An empty id asks for an insertion. For an alteration the id goes with m_lido, whose
            // values were read back from the panel in alterar and are the base for telling what
            // the user changed.
            r = grava_produto(g().conexao, novo ? std::nullopt : atual, p, novo || !m_lido ? nullptr : &*m_lido,
                              carimbo, inclui_familia);
        }))
        return;
    ui::cursor_livre();
    switch (r.situacao) {
    case SituacaoProduto::Gravado: break;
    case SituacaoProduto::CodigoDuplicado:
        // With a condition of false, exige serves only to show the message and put the focus on
        // the code.
        exige(false, novo ? QStringLiteral("Este Código já foi cadastrado!") : QStringLiteral("Este código já foi cadastrado!"),
              TXTCODIGO);
        return;
    case SituacaoProduto::CodigoReferenciado:
        exige(false,
              QStringLiteral("O código deste produto não pode ser alterado: ele já é usado em ") + r.referencia +
                  QStringLiteral("."),
              TXTCODIGO);
        return;
    case SituacaoProduto::NaoEncontrado:
        aviso(QStringLiteral("Este produto não existe mais: foi excluído em outra estação."));
        return;
    case SituacaoProduto::AlteradoEmOutraEstacao:
        // Each conflicting column is turned into its box by campo_da_coluna, so the notice can
        // refer to the field on the screen.
        core::avisa_campos_alterados(r.conflitos, core::CampoColuna([this](const QString& coluna) {
                                         return campo_da_coluna(coluna);
                                     }));
        return;
    }
    // After an insertion the window stays in insertion mode with an empty panel, ready for the
    // next product; the user leaves through the toolbar.
    if (novo) {
        recarrega_lista();
        estado_toolbar(QStringLiteral("A"));
        limpa_tudo();
        preenche_listas_edicao();
        modo_cadastro = QStringLiteral("I");
        TXTCODIGO->setEnabled(true);
        TXTCODIGO->setFocus();
        return;
    }
    volta_navegacao();
    recarrega_lista();
    estado_toolbar(QStringLiteral("I"));
    // Comes after the reload, which replaces the rows: the saved product is found again by its key
    // and not by its old position.
    reposiciona(r.cod_prod);
}

// Ends an edit without saving and unlocks the list. modo_cadastro and m_lido keep their old
// values, which is harmless to the next edit because incluir and alterar set the mode and alterar
// reads m_lido afresh.
void Frm_Cad_Produtos::volta_navegacao() {
    FrameGrid->show();
    estado_toolbar(QStringLiteral("I"));
    FrameInclusao->setEnabled(false);
    asFlatFrame3->setEnabled(false);
    FrameGrid->setEnabled(true);
    asFlatFrame9->setEnabled(true);
    ltipo->clear();
}

void Frm_Cad_Produtos::excluir() {
    const std::optional<qint64> cod = confirma_exclusao(
        QStringLiteral("EXCLUIRPRODUTO"), QStringLiteral("Tem certeza que deseja excluir este produto?"), Framefiltro);
    if (!cod) return;
    // The lambda's text is the reason for a refusal, and empty text means that there is none. A
    // product still in use gives "Este produto não pode ser excluído: ele é usado em ", the place
    // of use and a full stop; every other outcome gives empty text.
    const std::optional<bool> excluido = executa_exclusao([&] {
        const ExclusaoProduto r = exclui_produto(g().conexao, *cod);
        return r.situacao == SituacaoExclusaoProduto::Referenciado
                   ? QStringLiteral("Este produto não pode ser excluído: ele é usado em ") + r.referencia +
                         QStringLiteral(".")
                   : QString();
    });
    // No answer and an answer of false are treated alike: the list and the panel stay as they are.
    if (!excluido.value_or(false)) return;
    recarrega_lista();
    estado_toolbar(QStringLiteral("I"));
    limpa_produto();
    ltipo->clear();
    // The deleted row is gone, so the list goes to its first line, unless that was the last
    // product.
    if (!lista_vazia()) poe_na_linha(0);
}

// Each press goes back one step: a details frame on show is only hidden, and the next press
// returns to browsing. isVisibleTo looks at the frame's state within this window, so it does not
// depend on the window itself being on the screen.
void Frm_Cad_Produtos::retornar() {
    if (asFlatFrame3->isVisibleTo(this)) {
        asFlatFrame3->hide();
        return;
    }
    volta_navegacao();
}

void Frm_Cad_Produtos::filtrar() {
    // The balance choices come from opcoes_saldo and not from a column of the table, so they are
    // filled here and fcmbsaldo has no column among the pairs below.
    poe_itens(fcmbsaldo, opcoes_saldo());
    if (!abre_filtro(Framefiltro,
                     {{fcmbcodigo, QStringLiteral("codigo")},
                      {ccmbfabricante, QStringLiteral("CODIGOFABRICANTE")},
                      {fcmbdescricao, QStringLiteral("descricao")},
                      {fcmbfamilia, QStringLiteral("familia")},
                      {fcmbsubfamilia, QStringLiteral("subfamilia")},
                      {fcmbmarca, QStringLiteral("MARCA")},
                      {fcmbfornecedor, QStringLiteral("FORNECEDOR")}},
                     {fcmbcodigo, ccmbfabricante, fcmbdescricao, fcmbfamilia, fcmbsubfamilia, fcmbmarca,
                      fcmbfornecedor, fcmbsaldo},
                     // The products' values beginning with what is typed,
                     // a page at a time: the register is never read whole.
                     [](ui::FlatCombo* lista, const QString& coluna) {
                         core::lista_por_prefixo(lista, QStringLiteral("PRODUTOS"), coluna, QString(), false);
                     }))
        return;
    // Descriptions and balance choices are longer than the few characters the boxes were sized to,
    // so these two have their width fitted to the items.
    largura_dos_itens(fcmbdescricao);
    largura_dos_itens(fcmbsaldo);
    ltipo->clear();
    asFlatFrame3->setEnabled(false);
    FrameInclusao->setEnabled(false);
}

void Frm_Cad_Produtos::asImageCommand1_Click() {
    FiltroProdutos f;
    f.codigo = fcmbcodigo->text();
    f.descricao = fcmbdescricao->text();
    f.familia = fcmbfamilia->text();
    f.subfamilia = fcmbsubfamilia->text();
    f.fornecedor = fcmbfornecedor->text();
    f.saldo = fcmbsaldo->text();
    f.fabricante = ccmbfabricante->text();
    f.marca = fcmbmarca->text();
    // The chosen texts become one query with its parameters; the three parts must reach
    // aplica_filtro together, since the SQL depends on the parameters and the flag tells whether a
    // filter is in force.
    const ConsultaProdutos q = consulta_filtro_produtos(f);
    aplica_filtro(Framefiltro, q.sql, q.params, q.filtro_ativo);
}

void Frm_Cad_Produtos::btfilvolta_Click() { Framefiltro->hide(); }

// Writes the listed products to the label database and then starts the label program. Both steps
// can fail on their own: an export error stops before the program is looked for, while a missing
// program is reported after the labels have been written.
void Frm_Cad_Produtos::exporta_etiquetas() {
    const Sessao& e = g();
    ui::cursor_ocupado();
    try {
        // The label database sits in the data folder, or in the current folder when no data folder
        // is set. The connection lives only inside the try block, so it is gone before the label
        // program starts.
        db::Connection etiquetas =
            db::schema::createOrUpgrade(e.caminho_dados.isEmpty() ? QDir::currentPath() : e.caminho_dados,
                                        QStringLiteral("ORVALTA"));
        // Uses the list's own query and parameters, so the labels cover the products of the filter
        // in force and not the whole register.
        registers::exporta_etiquetas(e.conexao, etiquetas, Adodc->recordSource(), Adodc->params());
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeProdutos));
        return;
    }
    const QString programa = programa_etiquetas_p();
    ui::cursor_livre();
    if (!QFileInfo(programa).isFile()) {
        ui::MsgBox(QStringLiteral("O programa de etiquetas não foi encontrado: ") + QDir::toNativeSeparators(programa),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    if (!desktop::desktop().startProgram(programa, {}, e.caminho_dados))
        ui::MsgBox(QStringLiteral("Não foi possível iniciar o programa de etiquetas: ") +
                       QDir::toNativeSeparators(programa),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
}

void Frm_Cad_Produtos::sair() {
    // A locked grid means an open edit: the first press gives it up without saving, and a second
    // one closes the window.
    if (!FrameGrid->isEnabled()) {
        volta_navegacao();
        return;
    }
    Unload();
}

// ---------------------------------------------------------------- list

void Frm_Cad_Produtos::asFlatCommand1_Click() {
    // Two callbacks do the work: the first opens the list in the order chosen, the second repeats
    // the search for the text still in the box.
    alterna_ordem(
        asFlatCommand1, QStringLiteral("Desc."), Text1,
        [this](bool por_descricao) {
            // This is the plain query for the order, so a filter in force is replaced by it; the
            // count beside the list is then written anew.
            define_lista(consulta_produtos(por_descricao));
            Lfiltro->setText(core::texto_registros(*Adodc, false));
        },
        [this] { Text1_Change(); });
}

void Frm_Cad_Produtos::Text1_Change() {
    // Blank text leaves the list where it is, and an empty list has no first row for the moves
    // below.
    if (Text1->text().trimmed().isEmpty() || lista_vazia()) return;
    // The button's caption is the record of the current order: with "Desc." the text is sought in
    // the descriptions, otherwise in the codes.
    const QString coluna =
        asFlatCommand1->text() == QLatin1String("Desc.") ? QStringLiteral("descricao") : QStringLiteral("codigo");
    db::Recordset& rs = Adodc->recordset();
    // The search starts from the current row, so a position before the first or past the last row
    // is brought back to the first.
    if (rs.Eof() || rs.Bof()) rs.MoveFirst();
    // Forward from the row in hand, that row included; a list read a page at
    // a time then seeks the text past the rows held, in the order of the
    // column searched. A text found only above the current row, or nowhere,
    // leaves the list on its first row.
    if (!rs.Find(coluna, Text1->text(), db::Recordset::Prefix) &&
        !Adodc->findAfterHeld(coluna, Text1->text())) {
        Adodc->readTop();
        Adodc->recordset().MoveFirst();
    }
    poe_na_linha(Adodc->recordset().AbsolutePosition() - 1);
}

ORV_REGISTER_FORM(Frm_Cad_Produtos);

} // namespace orv::registers
