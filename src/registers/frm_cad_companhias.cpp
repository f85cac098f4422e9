/*
 * Runs the company register: a paged list with search, order and filter, beside a data form with
 * main, delivery and billing address blocks. Form_Load opens the list and locks the form. incluir
 * and alterar unlock it through modo_edicao, gravar reads the fields and passes them to
 * grava_companhia, and retornar goes back to browsing. An edit is carried from alterar to gravar
 * in m_modo, m_cod_carregado and m_lida; the state of FrameGrid tells the closing steps whether an
 * edit is open.
 */
#include "registers/frm_cad_companhias.h"
#include "platform/ui/twips.h"
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QGridLayout>
#include <QTabBar>
#include <QTime>
#include <QUrl>
#include <iterator>
#include <stdexcept>
#include "core/banco.h"
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/regras/documentos.h"
#include "core/estado.h"
#include "platform/ui/tema.h"
#include "core/impressao.h"
#include "core/frmcalenderdata.h"
#include "core/mapa.h"
#include "core/medidas_tela.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "registers/campos_companhia.h"
#include "registers/campos_janela.h"
#include "registers/links_contato.h"
#include "registers/rotulos_link.h"
#include "reference/regras/cep.h"
#include "settings/regras/preferencias.h"
#include "core/erros.h"

namespace orv::registers {

namespace companhias_janela {

const QString kNome = QStringLiteral("Frm_Cad_Companhias");

FrmCadastroLista::Config config_companhias() {
    FrmCadastroLista::Config c;
    c.nome = kNome;
    c.legenda = QStringLiteral("Cadastro de Companhias");
    c.largura_twips = 11900;
    c.altura_twips = 7400;
    c.nome_dados = QStringLiteral("AdoDc");
    c.chave = QStringLiteral("Cod_Comp");
    c.coluna_codigo = QStringLiteral("Codigo");
    c.arquivo_layout = QStringLiteral("comh.grx");
    // Empty captions are separators and take up a position too: "Filtrar" is the 7th, "Impostos"
    // the 15th and "Sair" the 17th. The Bt indices used below have to follow this order, so a
    // button added in the middle shifts those after it.
    c.botoes = core::botoes_por_legenda({QStringLiteral("Incluir"),       QStringLiteral("Alterar"),         QStringLiteral("Gravar"),
                QStringLiteral("Excluir"),       QStringLiteral("Retornar"),        QString(),
                QStringLiteral("Filtrar"),       QStringLiteral("Relatório"),       QStringLiteral("Mala Direta"),
                QString(),                       QStringLiteral("Salvar Layout"),   QStringLiteral("Carregar Layout"),
                QStringLiteral("Layout Padrão"), QString(),                         QStringLiteral("Impostos"),
                QString(),                       QStringLiteral("Sair")});
    c.forma_erro = core::FormaErro::numerada(kNome);
    c.forma_erro_lista = core::FormaErro::exclamacao(QStringLiteral("Não foi possível ler a lista de companhias: "));
    // The list is read a page at a time as the grid scrolls (more rows than
    // a maximised grid shows), its count asked of SQL.
    c.pagina_lista = 100;
    return c;
}

// A list of the values the companies hold in `coluna` (an address, region
// or segment column): those beginning with what is typed, a page at a time
// from the column's index, never the whole register; a value typed that is
// not there is taken as typed. Given again, it reads its first page again
// (the value just saved is offered).
void lista_da_coluna(ui::FlatCombo* lista, const QString& coluna, bool linha_vazia = false) {
    core::lista_por_prefixo(lista, QStringLiteral("companhia"), coluna, QString(), linha_vazia);
}

} // namespace companhias_janela

using namespace companhias_janela;

Frm_Cad_Companhias::Frm_Cad_Companhias() : FrmCadastroLista(config_companhias()) {
    // This must come first: the other four steps connect controls and address blocks that exist
    // only once it has run.
    monta_tela();
    liga_menu();
    liga_rotulos();
    liga_paineis();
    liga_campos();
}

// The window's controls come from its form (frm_cad_companhias.ui); the
// menu, the tabs and what the controls do are set here.
void Frm_Cad_Companhias::monta_tela() {
    setupUi(this);
    usa_lista(Ui::FrmCadCompanhias::FrameGrid, Ui::FrmCadCompanhias::TDBGrid1, Ui::FrmCadCompanhias::Lfiltro);
    txtcnpj->setMask(QString::fromLatin1(kMascaraCpf));
    MaskEdBox1->setMask(QStringLiteral("##/##/####"));
    MskCompra->setMask(QStringLiteral("##/##/####"));
    // The tabs are added in the order of the blocks, because TabStrip1_Click uses the tab's index
    // directly as an index into blocos.
    TabStrip1->addTab(QStringLiteral("Princpal"));
    TabStrip1->addTab(QStringLiteral("Entrega"));
    TabStrip1->addTab(QStringLiteral("Cobrança"));

    // ------------------------------------------------------------ menu
    SSS = new QMenuBar(this);
    SSS->setObjectName(QStringLiteral("SSS"));
    layout()->setMenuBar(SSS);
    QMenu* menu = SSS->addMenu(QStringLiteral("Menu"));
    auto acao = [menu](const char* nome, const QString& texto) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    mnincluir = acao("mnincluir", QStringLiteral("Incluir"));
    mnconcluir = acao("mnconcluir", QStringLiteral("Concluir"));
    mnalterar = acao("mnalterar", QStringLiteral("Alterar"));
    mnimprimir = acao("mnimprimir", QStringLiteral("Imprimir"));
    mnemail = acao("mnemail", QStringLiteral("Enviar Email - Mala Direta"));
    menu->addSeparator();
    mnvoltar = acao("mnvoltar", QStringLiteral("Voltar"));

    // Fields whose names do not tell what they hold: the search by name or
    // code, and the delivery CEP.
    core::define_campo(Text1, core::Campo::Nome);
    core::define_campo(Text3, core::Campo::Cep);

    // The blocks' fields, in the order of BlocoEndereco.
    blocos[Principal] = {enderecoprincipal, TxtCEP, asFlatCommand1, TxtEndereco, txt_numero, CmbBairro, CmbCidade,
                         CmbEstado, TxtContato, TxtCargo, TxtDDD, TxtFone1, TxtFone2, TxtFAX, TxtEmail, txtsite,
                         txtskype1};
    // The members are filled by position. Two boxes of the same type swapped here would still
    // compile, and one field's text would then be read and saved as the other's.
    blocos[Entrega] = {fentrega, Text3, asFlatCommand2, txtenderecoentrega, txt_numero2, txtbairroentrega,
                       cmbcidadeentrega, cmbestadoentrega, txtcontatoentrega, txtcargoentrega, txtdddentrega,
                       txtfone1entrega, txtfone2entrega, txtfaxentrega, txtemailentrega, txtsiteentrega, txtskype2};
    blocos[Cobranca] = {fcobranca, txtcepcobranca, asFlatCommand3, txtenderecocobranca, txt_numero3,
                        cmbbairrocobranca, txtcidadecobranca, txtestadocobranca, txtcontatocobranca,
                        txtcargocobranca, txtdddcobranca, txtfone1cobranca, txtfone2cobranca, txtfaxcobranca,
                        txtemailcobranca, txtsitecobranca, txtskype3};
    // The postal code, e-mail and municipality code take their widths from
    // their names (core/medidas_tela); the look-up buttons take only their
    // "...".
    const QFontMetrics medida(font());
    auto largura = [&medida](const char* modelo) {
        return medida.horizontalAdvance(QString::fromLatin1(modelo)) + 24;
    };
    for (BlocoEndereco& b : blocos) {
        // The three blocks share one place: each keeps its room while
        // another is shown, so that the tab strip above them and the window
        // keep their place and size whichever tab is chosen.
        QSizePolicy politica = b.frame->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        b.frame->setSizePolicy(politica);
        // A shorter block keeps its rows together at the top.
        if (auto* grade = qobject_cast<QGridLayout*>(b.frame->layout())) grade->setRowStretch(grade->rowCount(), 1);
        b.botao_cep->setMaximumWidth(largura("..."));
    }
    listas_estreitas({FtxtCodigo, Ftxtrazao, Fcmbregiao, FcmbSegmento, FCmbTipo2, fcmbtipo, fcmbbairro, fcmbcidade,
                      fcmbestado});
    asFlatCommand13->setMaximumWidth(largura("..."));
}

// The menu, the quick search and the tabs.
void Frm_Cad_Companhias::liga_menu() {
    // The menu's items run the toolbar's buttons while those are enabled.
    const std::pair<QAction*, int> itens[] = {{mnincluir, BtIncluir}, {mnalterar, BtAlterar}, {mnconcluir, BtGravar},
                                              {mnimprimir, BtRelatorio}, {mnemail, BtMalaDireta}};
    for (const auto& [item, indice] : itens) {
        connect(item, &QAction::triggered, this, [this, indice] {
            // The button is looked up and tested at the moment of the click, not when connecting,
            // so a menu item follows the toolbar's current mode without being enabled or disabled
            // itself.
            if (botao(indice) && botao(indice)->isEnabled()) tlb_ButtonClick(indice);
        });
    }
    connect(mnvoltar, &QAction::triggered, this, [this] { mnvoltar_Click(); });
    connect(ui::Eventos::de(Text1), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) Text1_Enter();
    });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    // tabBarClicked gives -1 for a click beside the tabs. It also fires for the tab already
    // chosen, so clicking that one brings its block to the front again.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0) TabStrip1_Click(i);
    });
}

// The captions that act as links and the look-up buttons beside them.
void Frm_Cad_Companhias::liga_rotulos() {
    // The captions that act as links, per block: Fone 1, Fone 2, Fax/Outros,
    // Site, E-Mail, Skype, Endereço, CEP (nullptr: a plain caption).
    QLabel* const links[3][8] = {
        {Label13, Label14, Label44, Label26, Label16, Label27, Label9, Label71},
        {Label40, Label42, Label29, Label39, Label43, Label60, nullptr, nullptr},
        {Label46, Label47, Label49, Label48, Label45, Label61, nullptr, nullptr},
    };
    const QString descricoes[3][3] = {
        {QStringLiteral("Telefone Principal"), QStringLiteral("Telefone Principal "),
         QStringLiteral("Faz/Outros Principal")},
        {QStringLiteral("Telefone Entrega"), QStringLiteral("Telefone Entrega"), QStringLiteral("Fax/Outros Entrega")},
        {QStringLiteral("Telefone Cobrança"), QStringLiteral("Telefone Cobrança"),
         QStringLiteral("Fax/Outros Cobrança")},
    };
    liga_rotulo(Label59, [this] { escolhe_data(MaskEdBox1); });
    liga_rotulo(Label18, [this] { escolhe_data(MskCompra); });
    for (int k = 0; k < 3; ++k) {
        BlocoEndereco& b = blocos[k];
        connect(b.botao_cep, &QPushButton::clicked, this, [this, k] { localiza_endereco(k); });
        // The fax box is dialled like the two phones, so it takes the third place and pairs with
        // the third caption and description of its block.
        ui::FlatTextBox* fones[3] = {b.fone1, b.fone2, b.fax};
        for (int i = 0; i < 3; ++i) {
            ui::FlatTextBox* fone = fones[i];
            const QString descricao = descricoes[k][i];
            liga_rotulo(links[k][i], [this, k, fone, descricao] { disca(k, fone, descricao); });
        }
        // Capturing b by reference refers to the element of blocos, not to a local copy, so it
        // stays valid after the loop. The box is read at the click, which uses whatever it holds
        // then.
        liga_rotulo(links[k][4], [this, &b] { envia_email(b.email->text()); });
        liga_rotulo(links[k][3], [this, &b] { abre_site(b.site->text()); });
        liga_rotulo(links[k][5], [this, k, &b] {
            // Only the main block's caption does nothing while its Skype box is empty; the
            // captions of the other two blocks open the window regardless.
            if (k == Principal && b.skype->text().isEmpty()) return;
            ui::Forms::show(QStringLiteral("Frm_callskype"), true);
        });
        if (links[k][6]) liga_rotulo(links[k][6], [this] { abre_mapa_principal(); });
        if (links[k][7]) liga_rotulo(links[k][7], [this] { abre_mapa_principal(); });
    }
    connect(asFlatCommand13, &QPushButton::clicked, this, [this] { localiza_municipio(); });
}

// The filter, bulk tax and mailing panels.
void Frm_Cad_Companhias::liga_paineis() {
    for (ui::FlatCombo* campo : {FtxtCodigo, Ftxtrazao, Fcmbregiao, FcmbSegmento, FCmbTipo2, fcmbtipo, fcmbbairro,
                                 fcmbcidade, fcmbestado})
        comportamento(campo, false);
    connect(btfil, &QPushButton::clicked, this, [this] { btfil_Click(); });
    connect(btfilvolta, &QPushButton::clicked, this, [this] { btfilvolta_Click(); });
    connect(asImageCommand7, &QPushButton::clicked, this, [this] { asImageCommand7_Click(); });
    connect(asImageCommand5, &QPushButton::clicked, this, [this] { asImageCommand5_Click(); });
    connect(asImageCommand3, &QPushButton::clicked, this, [this] { asImageCommand3_Click(); });
    connect(asImageCommand4, &QPushButton::clicked, this, [this] { asImageCommand4_Click(); });
}

// What the data frame's fields do on entering, leaving and Enter.
void Frm_Cad_Companhias::liga_campos() {
    for (QWidget* w : std::initializer_list<QWidget*>{TXTCODIGO, TXTNOME, txtie, TxtIm, txtsuframa, CmbRegiao,
                                                      cmbsegmento, cmbvendedor, txt_cod_mun})
        comportamento(w, false);
    // True marks these as numeric, so leaving one of them passes the flag "Sim" to campotext; the
    // fields above are plain text.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtLimite, txtiva, ticmsst, txt_alt_iva, txt_alt_icms})
        comportamento(w, true);
    for (const BlocoEndereco& b : blocos) {
        for (QWidget* w : std::initializer_list<QWidget*>{b.endereco, b.bairro, b.contato, b.cargo, b.ddd, b.fone1,
                                                          b.fone2, b.fax, b.email, b.site, b.skype})
            comportamento(w, false);
    }
    // Fields that do more when they are left.
    auto ao_sair = [this](QWidget* w, std::function<void()> passo) {
        auto* ev = ui::Eventos::de(w);
        // Only entering gets its campotext call here. The given step replaces the one liga_foco
        // would connect for leaving, so the step has to look after the field's leaving state
        // itself, as confere_documento does.
        connect(ev, &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("Sim"), {}); });
        connect(ev, &ui::Eventos::LostFocus, this, std::move(passo));
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k != 13) return;
            // The Enter is dropped before the Tab is sent, so the control itself does not act on
            // it.
            k = 0;
            ui::envia_tab(this);
        });
    };
    ao_sair(txtcnpj, [this] { txtcnpj_LostFocus(); });
    ao_sair(MskCompra, [this] { data_LostFocus(MskCompra); });
    ao_sair(MaskEdBox1, [this] { data_LostFocus(MaskEdBox1); });
    for (int k = 0; k < 3; ++k) {
        BlocoEndereco& b = blocos[k];
        ao_sair(b.cep, [this, k] { cep_LostFocus(k); });
        // Number, city and state were left out of the loop over the blocks above because they
        // differ by block: in the main one leaving them runs municipio_LostFocus, in the others
        // they behave as plain text. Wiring them in both places would connect their events twice.
        if (k == Principal) {
            for (QWidget* w : std::initializer_list<QWidget*>{b.numero, b.cidade, b.estado})
                ao_sair(w, [this, w] { municipio_LostFocus(w); });
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{b.numero, b.cidade, b.estado}) comportamento(w, false);
        }
    }
    // The notes keep Enter as a new line.
    liga_foco(this, TxtObs, false, EnterCampo::Nada);
    // tbacen gets the Enter rule alone, without the campotext calls on entering and leaving.
    connect(ui::Eventos::de(tbacen), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
    // The plain boxes are reached with the mouse only.
    for (QWidget* w : std::initializer_list<QWidget*>{blocos[0].cep, blocos[1].cep, blocos[2].cep, txt_cod_mun,
                                                      TxtLimite, txtiva, ticmsst, TxtObs, txt_alt_iva, txt_alt_icms})
        w->setFocusPolicy(Qt::ClickFocus);

    // clicked comes from the user's click and not from setChecked, so code that sets the option
    // itself, as incluir and gravar do, must call opcao_pessoa afterwards.
    connect(OptFisica, &QRadioButton::clicked, this, [this] { opcao_pessoa(false); });
    connect(OptJuridica, &QRadioButton::clicked, this, [this] { opcao_pessoa(true); });
}

Frm_Cad_Companhias::~Frm_Cad_Companhias() = default;

// ---------------------------------------------------------------- helpers

void Frm_Cad_Companhias::liga_rotulo(QLabel* rotulo, std::function<void()> acao) {
    // Made when the first caption is linked and owned by the window as its parent, which deletes
    // it.
    if (!m_links) m_links = new RotulosLink(this);
    m_links->liga(rotulo, std::move(acao));
}

// False when no caption has been linked yet, since m_links is still null then.
bool Frm_Cad_Companhias::rotulo_Click(const QString& nome) { return m_links && m_links->clica(nome); }

void Frm_Cad_Companhias::comportamento(QWidget* campo, bool numerico) {
    liga_foco(this, campo, numerico, EnterCampo::Tab);
}

ConsultaCompanhias Frm_Cad_Companhias::consulta_lista() const {
    // Read from Adodc at the call, so it is the query and parameters the list holds at that
    // moment, not those it was opened with.
    return {Adodc->recordSource(), Adodc->params(), false};
}


// ---------------------------------------------------------------- load

void Frm_Cad_Companhias::Form_Load() {
    Sessao& e = g();
    FrameFiltro->hide();
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    asFlatFrame13->hide();
    move(0, 0);
    resize(ui::twips(config().largura_twips), ui::twips(config().altura_twips));

    // The list has to be open before its total is written to Lfiltro further down.
    abre_lista(consulta_todas().sql);
    botoes_companhia(QStringLiteral("I"));
    FrameGrid->show();
    habilita_dados(false);
    // The total comes from totalRows because the list loads 100 rows at a time; counting the
    // loaded rows would give too few for a longer register.
    Lfiltro->setText(QString::number(Adodc->totalRows()) + QStringLiteral("  Registro(s) Selecionado(s)"));
    // A failure to read the sellers is reported and the window still opens: the lists after this
    // block are filled all the same. If the first read fails, the second is not tried.
    try {
        poe_itens(cmbvendedor, vendedores(e.conexao), true);
        poe_itens(FCmbTipo2, vendedores(e.conexao), true);
    } catch (const db::Error& err) {
        core::reporta_erro(err);
    }
    lista_da_coluna(cmbsegmento, QStringLiteral("Segmento"), true);
    lista_da_coluna(CmbRegiao, QStringLiteral("Regiao"), true);
    fcmbtipo->addItems({QStringLiteral("Origem"), QStringLiteral("Fornecedor"), QStringLiteral("Cliente")});

    asFlatFrame9->setEnabled(true);
    prepara_grade();
    core::prepara_busca(this, Text1);
}

void Frm_Cad_Companhias::Form_Activate() {
    ui::cursor_livre();
    blocos[Principal].frame->raise();
    // When de_volta() holds, the search box is left as it is instead of being prepared again.
    if (!de_volta()) core::prepara_busca(this, Text1);
}

// ---------------------------------------------------------------- window state

void Frm_Cad_Companhias::botoes_companhia(const QString& modo) { estado_barra(modo == QLatin1String("I")); }

// The data frame and the address blocks are locked and unlocked together;
// the tab strip above the blocks stands outside both, so that the
// addresses can be looked through while browsing.
void Frm_Cad_Companhias::habilita_dados(bool editando) {
    FrameInclusao->setEnabled(editando);
    enderecos->setEnabled(editando);
}

void Frm_Cad_Companhias::TabStrip1_Click(int aba) {
    FrameInclusao->show();
    // The frames lie on top of each other, so just the one whose index equals the tab is left
    // visible.
    for (int k = 0; k < 3; ++k) blocos[k].frame->setVisible(k == aba);
    if (aba >= 0 && aba < 3) blocos[aba].frame->raise();
    if (TabStrip1->currentIndex() != aba) TabStrip1->setCurrentIndex(aba);
}

// Ties each address list to its own column, so a billing city is offered from the cities saved as
// Cidadecobranca and not from the main or delivery ones. It runs before each edit, which brings in
// values saved since the last one.
void Frm_Cad_Companhias::COMBOSEND() {
    const struct {
        ui::FlatCombo* lista;
        const char* coluna;
    } listas[] = {
        {blocos[Principal].estado, "Estado"},         {blocos[Principal].cidade, "Cidade"},
        {blocos[Principal].bairro, "Bairro"},         {blocos[Cobranca].estado, "Estadocobranca"},
        {blocos[Cobranca].cidade, "Cidadecobranca"},  {blocos[Cobranca].bairro, "Bairrocobranca"},
        {blocos[Entrega].estado, "EstadoENTREGA"},    {blocos[Entrega].cidade, "CidadeENTREGA"},
        {blocos[Entrega].bairro, "BairroENTREGA"},
    };
    for (const auto& l : listas) lista_da_coluna(l.lista, QString::fromLatin1(l.coluna));
}

// ---------------------------------------------------------------- toolbar

void Frm_Cad_Companhias::botao_proprio(int indice) {
    if (indice == BtMalaDireta) {
        asFlatFrame3->show();
        // Shown panels can still be covered by a sibling higher in the stacking order; raising
        // puts this one on top.
        asFlatFrame3->raise();
    } else if (indice == BtImpostos) {
        asFlatFrame13->show();
        asFlatFrame13->raise();
        txt_alt_iva->setFocus();
    }
}

void Frm_Cad_Companhias::modo_edicao() {
    // For the toolbar "I" means browsing and "A" editing, and a new company uses "A" as well.
    // m_modo uses the same letters differently: there "I" is a new company and "A" a change to an
    // existing one.
    botoes_companhia(QStringLiteral("A"));
    habilita_dados(true);
    // Disabling the grid keeps the current row from being changed by hand during an edit. It is
    // also the sign by which sair and mnvoltar_Click tell that an edit is open.
    FrameGrid->setEnabled(false);
    FrameFiltro->hide();
    asFlatFrame9->setEnabled(false);
    // retornar disables each frame on its own, and in Qt a child disabled explicitly stays so when
    // its parent is enabled. Without this loop the address fields would remain locked from the
    // second edit on.
    for (BlocoEndereco& b : blocos) b.frame->setEnabled(true);
}

void Frm_Cad_Companhias::carrega_listas_edicao() {
    COMBOSEND();
    // Set again without the empty first entry that Form_Load asked for.
    lista_da_coluna(CmbRegiao, QStringLiteral("Regiao"));
    lista_da_coluna(cmbsegmento, QStringLiteral("Segmento"));
}

void Frm_Cad_Companhias::incluir() {
    ui::cursor_ocupado();
    // The lists are given before the form is cleared, so whatever that does to the boxes' text
    // does not reach the new company.
    carrega_listas_edicao();
    modo_edicao();
    limpa_tudo();
    // With "I" gravar takes the company as new and ignores m_cod_carregado and m_lida, whatever an
    // earlier edit left in them.
    m_modo = QStringLiteral("I");
    TXTCODIGO->setEnabled(true);
    MaskEdBox1->setFocus();
    OptJuridica->setChecked(true);
    opcao_pessoa(true);
    ui::cursor_livre();
}

void Frm_Cad_Companhias::alterar() {
    if (!core::tem_permissao(QStringLiteral("ALTERARCOMPANHIA"))) return;
    const std::optional<qint64> cod = id_atual();
    if (!cod) return;
    std::optional<CompanhiaLida> lida;
    try {
        // The company is read from the database by its key, since the list's row may be out of
        // date: another station can have changed or deleted it after the list was loaded.
        lida = le_companhia_para_alterar(g().conexao, *cod);
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
        return;
    }
    if (!lida) {
        aviso(QStringLiteral("Companhia não cadastrada!"));
        recarrega_lista();
        return;
    }
    ui::cursor_ocupado();
    carrega_listas_edicao();
    modo_edicao();
    limpa_companhia();
    // Showing comes after the lists are given and the fields cleared; in the other order the
    // company's values could be lost.
    mostra_companhia();
    // What the form shows now is what a save compares the typed values with.
    int passo = 0;
    Companhia mostrada;
    // If a field cannot be read back, mostrada stays as le_companhia_para_alterar left it and the
    // edit still opens.
    if (le_campos(mostrada, passo)) lida->mostrada = mostrada;
    m_lida = std::move(lida);
    // gravar writes to this key rather than to the row that is current when it runs.
    m_cod_carregado = cod;
    // Taken from the list's row and not from TXTCODIGO, so typing another code does not alter it.
    codigo_carregado = Adodc->recordset().text(QStringLiteral("Codigo"));
    m_modo = QStringLiteral("A");
    ui::cursor_livre();
    MaskEdBox1->setFocus();
}

// Checks the required fields, reads the form, saves and then acts on the outcome. A duplicate, a
// company no longer there or a conflict with another station ends the method with edit mode still
// on and the typed values not cleared here. Success returns to browsing after a change, or opens a
// blank form after a new company.
void Frm_Cad_Companhias::gravar() {
    Sessao& e = g();
    asFlatFrame9->setEnabled(false);
    // The checks are joined by ||, so the first one that fails stops the rest and only its message
    // appears. The name's message depends on the caption, which reads "Nome" or names the razão.
    if (!exige(!TXTCODIGO->text().trimmed().isEmpty(), QStringLiteral("O Código deve ser informado!")) ||
        !exige(ChkCliente->isChecked() || ChkFornecedor->isChecked() || ChkOrigem->isChecked(),
               QStringLiteral("O tipo de ver informado."), nullptr, ui::vbInformation, titulo_fixo()) ||
        !exige(!TXTNOME->text().trimmed().isEmpty(),
               LblNome->text() == QLatin1String("Nome") ? QStringLiteral("O Nome deve ser informado!")
                                                        : QStringLiteral("A Razão deve ser informada!"),
               TXTNOME))
        return;
    const bool novo = m_modo != QLatin1String("A");
    // A change without a loaded key has no company to write to, and going on would pass an empty
    // key, which is how a new company is asked for.
    if (!novo && !m_cod_carregado) return;
    // Taken before the save because the reload below can move the current row; it is used to go
    // back there after a new company.
    const std::optional<qint64> posicao = id_atual();

    int passo = 0;
    Companhia d;
    if (!le_campos(d, passo)) return;
    GravacaoCompanhia r;
    ++passo;
    if (!executa_gravacao([&] {
            // No key asks for a new company. m_lida goes along only for a change: it holds the
            // values shown when the edit began, against which conflicts with another station are
            // found.
            r = grava_companhia(e.conexao, novo ? std::nullopt : m_cod_carregado, d,
                                {e.usuario_atual, e.data_hoje, QTime::currentTime()},
                                novo || !m_lida ? nullptr : &*m_lida);
        }, passo))
        return;
    if (r.situacao == SituacaoGravacao::CodigoDuplicado) {
        exige(false, novo ? QStringLiteral("Este Código já foi cadastrado!") : QStringLiteral("Esta razão já foi cadastrada!"),
              novo ? TXTCODIGO : TXTNOME);
        return;
    }
    if (r.situacao == SituacaoGravacao::NaoEncontrada) {
        aviso(QStringLiteral("Companhia não cadastrada!"));
        recarrega_lista();
        return;
    }
    if (r.situacao == SituacaoGravacao::AlteradaEmOutraEstacao) {
        // The lambda finds the box that belongs to a conflicting column. The return after it
        // leaves the form open, so the user can look at the values and decide.
        core::avisa_campos_alterados(r.conflitos, core::CampoColuna([this](const QString& coluna) {
                                         return campo_da_coluna(coluna);
                                     }));
        return;
    }
    aviso(QStringLiteral("Cliente cadastrado com sucesso."), ui::vbInformation);
    if (!novo) {
        retornar();
        recarrega_lista();
        // Called directly so that the row-change step runs even when the reload leaves the same
        // row current.
        TDBGrid1_RowColChange();
        asFlatFrame9->setEnabled(true);
        return;
    }
    // The next company starts as blank as one begun with "Incluir": nothing
    // of the company just saved (seller, SUFRAMA, taxes, dates) carries over.
    modo_edicao();
    limpa_tudo();
    // The form stays in edit mode after a new company, so several can be entered in a row without
    // pressing "Incluir" each time.
    m_modo = QStringLiteral("I");
    OptJuridica->setChecked(true);
    opcao_pessoa(true);
    recarrega_lista();
    TXTCODIGO->setEnabled(true);
    TXTCODIGO->setFocus();
    // The grid goes back to the row that was current before the save, not to the company just
    // added.
    if (posicao) reposiciona(*posicao);
}

void Frm_Cad_Companhias::excluir() {
    const std::optional<qint64> cod = confirma_exclusao(
        QStringLiteral("EXCLUIRCOMPANHIA"), QStringLiteral("Tem certeza que deseja excluir este registro?"), FrameFiltro);
    // Without a key nothing has been confirmed for deletion, and the list and toolbar are left
    // untouched.
    if (!cod) return;
    executa_exclusao([&] {
        const ExclusaoCompanhia r = exclui_companhia(g().conexao, *cod);
        // The lambda gives a message only when the company is still referenced; exclui_companhia
        // reports that as a result, not as an exception.
        return r.situacao == SituacaoExclusao::Referenciada
                   ? QStringLiteral("Esta companhia não pode ser excluída: há contas, pedidos, orçamentos, "
                                    "movimentos, notas ou produtos que a usam.")
                   : QString();
    });
    // The list is read again whether or not the deletion went through, so it also drops rows that
    // other stations removed.
    recarrega_lista();
    botoes_companhia(QStringLiteral("I"));
    TDBGrid1_RowColChange();
}

// Undoes what modo_edicao locked and unlocked, without saving or asking. The filter panel stays
// hidden, and m_modo keeps its value until the next incluir or alterar sets it.
void Frm_Cad_Companhias::retornar() {
    FrameGrid->show();
    FrameGrid->setEnabled(true);
    botoes_companhia(QStringLiteral("I"));
    habilita_dados(false);
    for (BlocoEndereco& b : blocos) b.frame->setEnabled(false);
    asFlatFrame9->setEnabled(true);
}

void Frm_Cad_Companhias::filtrar() {
    // fcmbtipo has no column in the first group because Form_Load gives it three fixed entries;
    // the others are offered values from their columns.
    abre_filtro(FrameFiltro,
                {{FtxtCodigo, QStringLiteral("Codigo")},
                 {Ftxtrazao, QStringLiteral("Razao")},
                 {fcmbbairro, QStringLiteral("Bairro")},
                 {fcmbcidade, QStringLiteral("Cidade")},
                 {fcmbestado, QStringLiteral("Estado")},
                 {Fcmbregiao, QStringLiteral("Regiao")},
                 {FcmbSegmento, QStringLiteral("Segmento")}},
                {FtxtCodigo, Ftxtrazao, fcmbtipo, fcmbbairro, fcmbcidade, fcmbestado, Fcmbregiao, FcmbSegmento},
                // The codes, names, addresses, regions and segments beginning
                // with what is typed, a page at a time.
                [](ui::FlatCombo* lista, const QString& coluna) { lista_da_coluna(lista, coluna); });
}

void Frm_Cad_Companhias::relatorio() {
    const db::Recordset& rs = Adodc->recordset();
    QString codigo;
    // The code is read only from a valid current row; with a closed or empty list, or a position
    // before the first or after the last row, it stays empty and the report is still asked for.
    if (rs.isOpen() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof()) codigo = rs.text(QStringLiteral("Codigo"));
    entrega_relatorio(config().nome, Adodc, codigo);
}

void Frm_Cad_Companhias::sair() {
    // "Sair" steps back before it closes: while "Retornar" is enabled it acts as that button, so
    // leaving from an edit takes a second click to close the window.
    if (botao(BtRetornar)->isEnabled()) {
        retornar();
        return;
    }
    // Reached with "Retornar" disabled but the grid still locked: the grid is unlocked and the
    // window stays open.
    if (!FrameGrid->isEnabled()) {
        FrameGrid->setEnabled(true);
        habilita_dados(false);
        asFlatFrame9->setEnabled(true);
        return;
    }
    Unload();
}

void Frm_Cad_Companhias::mnvoltar_Click() {
    // Closes the window only when the grid is enabled; otherwise this unlocks the grid, locks the
    // fields and leaves the window open.
    if (FrameGrid->isEnabled()) {
        Unload();
        return;
    }
    FrameGrid->setEnabled(true);
    habilita_dados(false);
}

// ---------------------------------------------------------------- search and filter

void Frm_Cad_Companhias::Text1_Enter() {
    // A search that fails is reported in a message and goes no further, so the window remains
    // usable.
    try {
        define_lista(consulta_busca(Text1->text()));
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
}

void Frm_Cad_Companhias::asFlatCommand4_Click() {
    // The lambda receives the order chosen by this click and replaces the list's query with the
    // one for it.
    alterna_ordem(asFlatCommand4, QStringLiteral("Raz."), Text1,
                  [this](bool por_razao) { define_lista(consulta_ordem(por_razao)); });
}

void Frm_Cad_Companhias::btfil_Click() {
    FiltroCompanhias f;
    f.codigo = FtxtCodigo->text();
    f.razao = Ftxtrazao->text();
    f.regiao = Fcmbregiao->text();
    f.segmento = FcmbSegmento->text();
    f.tipo = fcmbtipo->text();
    // Despite their similar names, fcmbtipo holds the role (Origem, Fornecedor or Cliente) and
    // FCmbTipo2 the seller.
    f.vendedor = FCmbTipo2->text();
    f.bairro = fcmbbairro->text();
    f.cidade = fcmbcidade->text();
    f.estado = fcmbestado->text();
    const ConsultaCompanhias q = consulta_filtro(f);
    // The values travel as parameters beside the SQL, so the two must come from the same
    // consulta_filtro result.
    aplica_filtro(FrameFiltro, q.sql, q.params, q.filtro_ativo, QStringLiteral("Não foi possível filtrar a lista: "));
}

void Frm_Cad_Companhias::btfilvolta_Click() { FrameFiltro->hide(); }

// ---------------------------------------------------------------- contact actions

void Frm_Cad_Companhias::disca(int bloco, ui::FlatTextBox* fone, const QString& descricao) {
    const BlocoEndereco& b = blocos[bloco];
    // The area code of the same block is put straight before the number, so "11" and "40001234"
    // are dialled as "1140001234". The contact name is the block's too, while the company name is
    // common to the three.
    core::disca_telefone(b.ddd->text() + fone->text(), TXTNOME->text(), b.contato->text(), descricao);
}

// The qualified name is needed: unqualified, the call would find this member itself and recurse
// without end. The same holds for envia_email below.
void Frm_Cad_Companhias::abre_site(const QString& site) { registers::abre_site(site); }

void Frm_Cad_Companhias::envia_email(const QString& email) { registers::envia_email(email); }

void Frm_Cad_Companhias::abre_mapa_principal() {
    ui::cursor_livre();
    // The main address is used whichever tab is shown, with the text now in its boxes, saved or
    // not.
    const BlocoEndereco& b = blocos[Principal];
    abre_mapa_endereco(b.cep->text(), b.endereco->text(), b.cidade->text(), b.estado->text());
}

void Frm_Cad_Companhias::escolhe_data(ui::MaskEdBox* campo) {
    // The calendar opens only while the data frame is unlocked, so clicking a date caption when
    // browsing changes nothing.
    if (FrameInclusao->isEnabled()) core::data_na_caixa(campo);
}

ORV_REGISTER_FORM(Frm_Cad_Companhias);

} // namespace orv::registers
