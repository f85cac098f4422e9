/*
 * Runs a modal window in which a company is looked up or newly entered, and hands the chosen
 * company's code back to the caller. The constructor builds the menu, the record panel and the
 * list; data arrives later, in Form_Load, which fills the page tree, connects the list and
 * positions the record on the code the caller passed in. The record panel stacks four pages in one
 * grid cell, and a click in the tree decides which one shows. The three address pages come from
 * one routine driven by parallel tables, so a block number k selects the same block in the names,
 * the captions, the call titles and `blocos`. Choosing emits `escolheu` before unloading, while
 * returning only unloads.
 */
#include "registers/frmorc2.h"
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTime>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QValidator>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/regras/documentos.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/mapa.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "platform/ui/twips.h"
#include "registers/campos_companhia.h"
#include "registers/links_contato.h"
#include "registers/regras/cadastro_rapido_companhia.h"
#include "reference/regras/cep.h"
#include "registers/rotulos_link.h"

namespace orv::registers {

namespace frmorc2_detalhe {

const QString kNomeSeletorCia = QStringLiteral("frmorc2");

// A typing limit that binds only what the user types: a longer text written
// by the program (a stored value, a postal-code lookup) is shown in full and
// may be shortened, never lengthened.
class LimiteDigitado : public QValidator {
public:
    // The field is the validator's parent, so both are destroyed together. textChanged also fires
    // for text set by the program, which is how m_anterior learns the length of a stored value
    // that exceeds the limit.
    LimiteDigitado(QLineEdit* campo, int limite) : QValidator(campo), m_limite(limite) {
        QObject::connect(campo, &QLineEdit::textChanged, this, [this](const QString& t) { m_anterior = t.size(); });
    }
    // The bound is the larger of the limit and the previous length. With a limit of 70 and a
    // stored text of 90 characters, 89 is Acceptable and 91 is Invalid; with a previous text of
    // 10, the bound is 70 again. A pasted text over the bound is judged as a whole, not cut to
    // fit.
    State validate(QString& texto, int&) const override {
        return texto.size() <= std::max<qsizetype>(m_limite, m_anterior) ? Acceptable : Invalid;
    }

private:
    int m_limite;
    qsizetype m_anterior = 0;   // the length of the text before the edit
};

// A limit of 0 installs no validator at all, so the field takes text of any length; the district
// of the main address is built that way.
void limita(QLineEdit* campo, int limite) {
    if (limite > 0) campo->setValidator(new LimiteDigitado(campo, limite));
}

// The field names of each block, in the order of BlocoSeletor, and the
// typing limits (0: none).
struct NomesBlocoSeletor {
    // These become the object names of the block's widgets. They are positional, so a name left
    // out of a row shifts every later one onto the wrong widget.
    const char *frame, *cep, *endereco, *bairro, *cidade, *estado, *contato, *cargo, *ddd, *fone1, *fone2, *fax,
        *email, *site, *botao, *mapa, *por_cep, *por_endereco;
    // Just these three limits differ between blocks; monta_bloco gives the other fields the same
    // limit in each block.
    int lim_bairro, lim_cidade, lim_estado;
    const char* titulo;
};
// Indexed by the block number k, in the order main, delivery, billing. kRotulos, kChamadas and
// `blocos` follow the same order, so a row moved here must be moved there too. The names starting
// with "Cmb" or "cmb" belong to plain text boxes, as monta_bloco creates them.
const NomesBlocoSeletor kBlocos[3] = {
    {"asFlatFrame5", "TxtCEP", "TxtEndereco", "CmbBairro", "CmbCidade", "txtestadoprincipal", "TxtContato",
     "TxtCargo", "TxtDDD", "TxtFone1", "TxtFone2", "TxtFAX", "TxtEmail", "txtsite", "asFlatCommand3",
     "asImageCommand6", "asFlatCommand6", "asFlatCommand7", 0, 9, 9, "Endereço Principal"},
    {"fentrega", "Text5", "txtenderecoentrega", "txtbairroentrega", "cmbcidadeentrega", "cmbestadoentrega",
     "txtcontatoentrega", "txtcargoentrega", "txtdddentrega", "txtfone1entrega", "txtfone2entrega", "txtfaxentrega",
     "txtemailentrega", "txtsiteentrega", "asFlatCommand4", "asImageCommand7", "asFlatCommand8", "asFlatCommand9",
     20, 20, 20, "Endereço Entrega"},
    {"fcobranca", "txtcepcobranca", "txtenderecocobranca", "cmbbairrocobranca", "txtcidadecobranca",
     "txtestadocobranca", "txtcontatocobranca", "txtcargocobranca", "txtdddcobranca", "txtfone1cobranca",
     "txtfone2cobranca", "txtfaxcobranca", "txtemailcobranca", "txtsitecobranca", "asFlatCommand5",
     "asImageCommand8", "asFlatCommand10", "asFlatCommand11", 20, 20, 20, "Endereço Cobrança"},
};

// The contact labels of each block: Fone 1, Fone 2, Fax/Outros, E-Mail, Site.
const char* const kRotulos[3][5] = {
    {"Label43", "Label45", "Label44", "Label47", "Label34"},
    {"Label50", "Label49", "Label52", "Label48", "Label51"},
    {"Label73", "Label74", "Label71", "Label75", "Label72"},
};
// Passed to core::disca_telefone as the description of the call, chosen by block number.
const char* const kChamadas[3] = {"Telefone Principal", "Telefone Entrega", "Telefone Cobrança"};

// The tree's nodes: key, text, parent key.
const char* const kNos[7][3] = {
    {"N_Principal", "Principal", nullptr}, {"NC_Cadastro", "Cadastro", "N_Principal"},
    {"N_Endereço", "Endereço", nullptr},    {"NC_Principal", "Principal", "N_Endereço"},
    {"NC_Entrega", "Entrega", "N_Endereço"}, {"NC_Cobranca", "Cobrança", "N_Endereço"},
    {"N_Voltar", "Voltar", nullptr},
};

} // namespace frmorc2_detalhe

using namespace frmorc2_detalhe;

// Opens the window and waits for its `escolheu` signal. Without an answer the result is an empty
// string, so a caller cannot tell that case from a record chosen with an empty code.
QString frmorc2::escolhe(const QString& entrada) {
    return ui::resposta_modal(ui::Forms::load(new frmorc2(entrada)), &frmorc2::escolheu).value_or(QString());
}

// Only sends the answer; closing the window is a separate step left to the caller.
void frmorc2::entrega(const QString& codigo) { emit escolheu(codigo); }

// The three build steps must run before the layout, which places the menu and panels they create.
// The code received is just stored at this point and is used by Form_Load.
frmorc2::frmorc2(const QString& entrada) : ui::Form(kNomeSeletorCia), m_entrada(entrada) {
    setCaption(QStringLiteral("Dados Cliente"));
    monta_menu();
    monta_registro();
    monta_lista();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(asFlatFrame6);
    // The stretch of 1 gives the spare height to the list panel, so the record panel keeps its own
    // size when the window grows.
    layout->addWidget(asFlatFrame3, 1);
    resize(760, 620);
}

frmorc2::~frmorc2() = default;

// ---------------------------------------------------------------- building

void frmorc2::monta_menu() {
    menu = ui::cria<QMenuBar>(this, "menu");
    QMenu* mnmenu = menu->addMenu(QStringLiteral("Menu"));
    mnmenu->setObjectName(QStringLiteral("mnmenu"));
    // Adds one entry, names it and gives it its shortcut, which works without opening the menu.
    // The action is optional.
    auto item = [this, mnmenu](const char* nome, const QString& texto, const QKeySequence& atalho,
                               std::function<void()> acao) {
        QAction* a = mnmenu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        // An empty action is not connected, because calling an empty std::function throws an
        // exception.
        if (acao) connect(a, &QAction::triggered, this, std::move(acao));
        return a;
    };
    mnnovo = item("mnnovo", QStringLiteral("Novo"), Qt::Key_F2, [this] { asImageCommand2_Click(); });
    mnconfirmarcadastro = item("mnconfirmarcadastro", QStringLiteral("Confirmar Cadastro"), Qt::Key_F3,
                               [this] { asFlatCommand1_Click(); });
    mnselecionar = item("mnselecionar", QStringLiteral("Selecionar"), Qt::Key_F4, [this] { asImageCommand1_Click(); });
    mnsel = item("mnsel", QStringLiteral("Selecinar Registro"), Qt::Key_F6, {});
    mnprocurarr = item("mnprocurarr", QStringLiteral("Procurar Razão"), QKeySequence(Qt::CTRL | Qt::Key_F7),
                       [this] { opcao_busca(PorRazao); });
    mnprocuracia = item("mnprocuracia", QStringLiteral("Procurar Cia"), QKeySequence(Qt::CTRL | Qt::Key_F8),
                        [this] { opcao_busca(PorCia); });
    mnprocuarcnj = item("mnprocuarcnj", QStringLiteral("Procurar CNPJ"), QKeySequence(Qt::CTRL | Qt::Key_F9),
                        [this] { opcao_busca(PorCnpj); });
    mnprocurarcpf = item("mnprocurarcpf", QStringLiteral("Procurar CPF"), QKeySequence(Qt::CTRL | Qt::Key_F11),
                         [this] { opcao_busca(PorCpf); });
    mnmenu->addSeparator()->setObjectName(QStringLiteral("mnsepqarar"));
    mnvoltar = item("mnvoltar", QStringLiteral("Voltar"), QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { voltar(); });
}

void frmorc2::monta_registro() {
    asFlatFrame6 = ui::cria<QFrame>(this, "asFlatFrame6");
    auto* lr = new QGridLayout(asFlatFrame6);
    TreeView1 = ui::cria<QTreeWidget>(asFlatFrame6, "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setMaximumWidth(ui::twips(2250));
    // Pages are told apart by the key stored in the item's data, not by its text: "Principal" is
    // the text of two different nodes.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { TreeView1_NodeClick(it->data(0, Qt::UserRole).toString()); });
    // The tree spans both rows: the pages sit beside it in row 0 and the buttons in row 1.
    lr->addWidget(TreeView1, 0, 0, 2, 1);
    auto* paginas = new QWidget(asFlatFrame6);
    // This grid must exist before the page routines run, since they fetch it through
    // paginas->layout() and add their page to its cell (0, 0).
    auto* pilha = new QGridLayout(paginas);
    pilha->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(paginas, 0, 1, 1, 2);

    monta_pagina_cadastro(paginas);
    for (int k = 0; k < 3; ++k) monta_bloco(k, paginas);
    monta_botoes_registro();
    // Comes last because it attaches events and tab order to fields that monta_pagina_cadastro has
    // created.
    liga_campos_cadastro();
}

// The identity page (asFlatFrame7): person kind, register kinds, code,
// name, tax numbers, region, segment and dates, each under its caption.
void frmorc2::monta_pagina_cadastro(QWidget* paginas) {
    asFlatFrame7 = ui::cria<QFrame>(paginas, "asFlatFrame7");
    auto* gc = new QGridLayout(asFlatFrame7);
    auto* pessoa = ui::cria<ui::FlatFrame>(asFlatFrame7, "FramePessoa", QStringLiteral("Pessoa"));
    OptFisica = ui::cria<QRadioButton>(pessoa, "OptFisica", QStringLiteral("Física"));
    OptJuridica = ui::cria<QRadioButton>(pessoa, "OptJuridica", QStringLiteral("Jurídica"));
    // The company choice is the starting state, so the captions and the tax number mask set
    // further down are those of a company.
    OptJuridica->setChecked(true);
    auto* lp = new QHBoxLayout(pessoa);
    lp->addWidget(OptFisica);
    lp->addWidget(OptJuridica);
    auto* tipo = ui::cria<ui::FlatFrame>(asFlatFrame7, "FrameTipo", QStringLiteral("Tipo"));
    ChkCliente = ui::cria<QCheckBox>(tipo, "ChkCliente", QStringLiteral("Cliente"));
    ChkFornecedor = ui::cria<QCheckBox>(tipo, "ChkFornecedor", QStringLiteral("Fornecedor"));
    ChkOrigem = ui::cria<QCheckBox>(tipo, "ChkOrigem", QStringLiteral("Origem"));
    ChkCliente->setChecked(true);
    ChkFornecedor->setChecked(true);
    auto* lt = new QHBoxLayout(tipo);
    for (QCheckBox* c : {ChkCliente, ChkFornecedor, ChkOrigem}) lt->addWidget(c);
    txtciat = ui::cria<ui::FlatTextBox>(asFlatFrame7, "txtciat");
    txtrazaot = ui::cria<ui::FlatTextBox>(asFlatFrame7, "txtrazaot");
    txtcnpj = ui::cria<ui::MaskEdBox>(asFlatFrame7, "txtcnpj");
    // Starts with the company mask; opcao_pessoa swaps it for the CPF mask when a natural person
    // is chosen.
    txtcnpj->setMask(QString::fromLatin1(kMascaraCnpj));
    txtie = ui::cria<ui::FlatTextBox>(asFlatFrame7, "txtie");
    TxtIm = ui::cria<ui::FlatTextBox>(asFlatFrame7, "TxtIm");
    CmbRegiao = ui::cria<ui::FlatTextBox>(asFlatFrame7, "CmbRegiao");
    cmbsegmento = ui::cria<ui::FlatTextBox>(asFlatFrame7, "cmbsegmento");
    MaskEdBox3 = ui::cria<ui::MaskEdBox>(asFlatFrame7, "MaskEdBox3", QStringLiteral("##/##/####"));
    MaskEdBox4 = ui::cria<ui::MaskEdBox>(asFlatFrame7, "MaskEdBox4", QStringLiteral("##/##/####"));
    Label1 = ui::cria_rotulo(asFlatFrame7, "Label1", QStringLiteral("Cia"));
    Label2 = ui::cria_rotulo(asFlatFrame7, "Label2", QStringLiteral("Razão"));
    Label79 = ui::cria_rotulo(asFlatFrame7, "Label79", QStringLiteral("C.N.P.J"));
    Label80 = ui::cria_rotulo(asFlatFrame7, "Label80", QStringLiteral("I.E"));
    Label81 = ui::cria_rotulo(asFlatFrame7, "Label81", QStringLiteral("I.M"));
    // The captions name their fields (a refused save's message uses them).
    Label1->setBuddy(txtciat);
    Label2->setBuddy(txtrazaot);
    Label79->setBuddy(txtcnpj);
    Label80->setBuddy(txtie);
    Label81->setBuddy(TxtIm);
    // The tax number and the two dates are absent because their masks already bound what can be
    // typed. Naming the pair type in the first element lets the compiler deduce the type of the
    // whole list.
    for (auto [campo, limite] : {std::pair<QLineEdit*, int>{txtciat, 70}, {txtrazaot, 70}, {txtie, 20}, {TxtIm, 20},
                                 {CmbRegiao, 20}, {cmbsegmento, 20}})
        limita(campo, limite);
    // These captions need no member since their text stays fixed, unlike Label2, Label79 and
    // Label80, which opcao_pessoa rewrites.
    auto legenda = [this](const char* nome, const QString& texto, QWidget* campo) {
        QLabel* l = ui::cria_rotulo(asFlatFrame7, nome, texto);
        l->setBuddy(campo);
        return l;
    };
    gc->addWidget(pessoa, 0, 0, 1, 2);
    gc->addWidget(tipo, 0, 2, 1, 3);
    gc->addWidget(Label1, 1, 0);
    gc->addWidget(txtciat, 1, 1, 1, 4);
    gc->addWidget(Label2, 2, 0);
    gc->addWidget(txtrazaot, 2, 1, 1, 4);
    gc->addWidget(Label79, 3, 0);
    gc->addWidget(txtcnpj, 3, 1);
    gc->addWidget(Label80, 3, 2);
    gc->addWidget(txtie, 3, 3);
    gc->addWidget(Label81, 4, 2);
    gc->addWidget(TxtIm, 4, 3);
    gc->addWidget(legenda("Label82", QStringLiteral("Região"), CmbRegiao), 5, 0);
    gc->addWidget(CmbRegiao, 5, 1);
    gc->addWidget(legenda("Label83", QStringLiteral("Segmento"), cmbsegmento), 5, 2);
    gc->addWidget(cmbsegmento, 5, 3);
    gc->addWidget(legenda("Label84", QStringLiteral("Compra"), MaskEdBox3), 6, 0);
    gc->addWidget(MaskEdBox3, 6, 1);
    gc->addWidget(legenda("Label85", QStringLiteral("Cadastro"), MaskEdBox4), 6, 2);
    gc->addWidget(MaskEdBox4, 6, 3);
    // Shares cell (0, 0) with the three address blocks. Those are hidden as they are built, which
    // leaves this page showing first.
    qobject_cast<QGridLayout*>(paginas->layout())->addWidget(asFlatFrame7, 0, 0);
}

// The record panel's New / Confirm / Return buttons under the pages.
void frmorc2::monta_botoes_registro() {
    asImageCommand2 = ui::cria_botao(asFlatFrame6, "asImageCommand2", QStringLiteral("Incluir nova Companhia."));
    asFlatCommand1 = ui::cria_botao(asFlatFrame6, "asFlatCommand1", QStringLiteral("Confirmar"));
    asFlatCommand2 = ui::cria_botao(asFlatFrame6, "asFlatCommand2", QStringLiteral("Retornar"));
    asFlatCommand2->setToolTip(QStringLiteral("Retornar."));
    // Confirm stays hidden until a new company is begun. Its hidden state also serves as a flag:
    // trabalho_por_gravar reads it to know whether an entry is under way.
    asFlatCommand1->hide();
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(asImageCommand2);
    lb->addWidget(asFlatCommand1);
    lb->addWidget(asFlatCommand2);
    qobject_cast<QGridLayout*>(asFlatFrame6->layout())->addLayout(lb, 1, 1, 1, 2);
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { asImageCommand2_Click(); });
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { voltar(); });
    const std::pair<QWidget*, QString> dicas[] = {{asImageCommand2, QStringLiteral("Incluir nova Companhia.")},
                                                  {asFlatCommand1, QStringLiteral("Confirmar.")},
                                                  {asFlatCommand2, QStringLiteral("Retornar.")}};
    // The text is captured by copy because the array is gone by the time the mouse moves over a
    // button.
    for (const auto& [w, texto] : dicas)
        connect(ui::Eventos::de(w), &ui::Eventos::MouseMove, this, [this, t = texto] { dica(t); });
}

// The identity page's field rules, its tab order and the person kind.
void frmorc2::liga_campos_cadastro() {
    for (QWidget* w : std::initializer_list<QWidget*>{txtie, TxtIm, CmbRegiao, cmbsegmento, txtciat, txtrazaot,
                                                      MaskEdBox3, MaskEdBox4})
        regra_campo(w);
    // The tax number has its own leave step, which runs in place of the plain colour change and is
    // therefore kept out of the loop above.
    regra_campo(txtcnpj, [this] { txtcnpj_LostFocus(); });
    // Tab goes from I.E. to I.M., region and segment, and only then to code and name, which
    // differs from the order on screen. Each call links one pair, so the calls must stay in this
    // sequence.
    QWidget::setTabOrder(txtie, TxtIm);
    QWidget::setTabOrder(TxtIm, CmbRegiao);
    QWidget::setTabOrder(CmbRegiao, cmbsegmento);
    QWidget::setTabOrder(cmbsegmento, txtciat);
    QWidget::setTabOrder(txtciat, txtrazaot);
    // `clicked` answers the user's click and not setChecked, so code that changes the option has
    // to call opcao_pessoa itself to update captions and mask.
    connect(OptFisica, &QRadioButton::clicked, this, [this] { opcao_pessoa(); });
    connect(OptJuridica, &QRadioButton::clicked, this, [this] { opcao_pessoa(); });
}

void frmorc2::monta_bloco(int k, QWidget* paginas) {
    const NomesBlocoSeletor& n = kBlocos[k];
    // A reference to the window's own member, not to a local, so the lambdas below may keep it and
    // still find the block's fields when a click comes later.
    BlocoSeletor& b = blocos[k];
    b.frame = ui::cria<ui::FlatFrame>(paginas, n.frame, QString::fromUtf8(n.titulo));
    QWidget* f = b.frame;
    auto texto = [f](const char* nome, int limite) {
        auto* t = ui::cria<ui::FlatTextBox>(f, nome);
        limita(t, limite);
        return t;
    };
    b.cep = texto(n.cep, 9);
    b.endereco = texto(n.endereco, 70);
    b.bairro = texto(n.bairro, n.lim_bairro);
    b.cidade = texto(n.cidade, n.lim_cidade);
    b.estado = texto(n.estado, n.lim_estado);
    b.contato = texto(n.contato, 20);
    b.cargo = texto(n.cargo, 20);
    b.ddd = texto(n.ddd, 4);
    b.fone1 = texto(n.fone1, 10);
    b.fone2 = texto(n.fone2, 10);
    b.fax = texto(n.fax, 10);
    b.email = texto(n.email, 70);
    b.site = texto(n.site, 70);
    b.botao_cep = ui::cria_botao(f, n.botao, QStringLiteral("P"));
    b.mapa = ui::cria_botao(f, n.mapa, QStringLiteral("Mapa"));
    b.mapa->setToolTip(QStringLiteral("Procurar Mapa(Google maps)."));
    b.por_cep = ui::cria_botao(f, n.por_cep, QStringLiteral("Por Cep"));
    b.por_cep->setToolTip(QStringLiteral("Localizar Mapa por Cep"));
    b.por_endereco = ui::cria_botao(f, n.por_endereco, QStringLiteral("Por Endereço"));
    b.por_endereco->setToolTip(QStringLiteral("Localizar Mapa por Endereço"));
    // The two map choices start hidden. Clicking the map button or moving over it calls
    // mostra_mapa(k, true); moving over the block's frame calls it with false.
    b.por_cep->hide();
    b.por_endereco->hide();
    connect(b.botao_cep, &QPushButton::clicked, this, [this, k] { localiza_endereco(k); });
    connect(b.mapa, &QPushButton::clicked, this, [this, k] { mostra_mapa(k, true); });
    connect(ui::Eventos::de(b.mapa), &ui::Eventos::MouseMove, this, [this, k] {
        mostra_mapa(k, true);
        dica(QStringLiteral("Procurar Mapa(Google maps)."));
    });
    connect(ui::Eventos::de(b.frame), &ui::Eventos::MouseMove, this, [this, k] { mostra_mapa(k, false); });
    // The flag tells mapa_Click which search to make: true by postal code, false by address.
    connect(b.por_cep, &QPushButton::clicked, this, [this, k] { mapa_Click(k, true); });
    connect(b.por_endereco, &QPushButton::clicked, this, [this, k] { mapa_Click(k, false); });

    const char* const* r = kRotulos[k];
    const QString chamada = QString::fromUtf8(kChamadas[k]);
    // Builds the click action for one phone field. The texts are read at the click, not now, so
    // the current values are dialled: area code "11" and phone "12345678" give "1112345678". The
    // title is copied because it is a local of this routine.
    auto disca = [this, &b, chamada](ui::FlatTextBox* fone) {
        return [this, &b, fone, chamada] {
            core::disca_telefone(b.ddd->text() + fone->text(), txtrazaot->text(), b.contato->text(), chamada);
        };
    };
    // The long values (street, district, city, contact, site, e-mail) each
    // take two columns or more; the narrow last column holds the state, the
    // fax and the map button.
    auto* g = new QGridLayout(f);
    // A caption over its field, in line `linha` of captioned fields.
    auto poe = [g](QLabel* rotulo, QWidget* campo, int linha, int coluna, int largura = 1) {
        rotulo->setBuddy(campo);
        g->addWidget(rotulo, linha * 2, coluna);
        g->addWidget(campo, linha * 2 + 1, coluna, 1, largura);
    };
    auto legenda = [f](const char* t) { return new QLabel(QString::fromUtf8(t), f); };
    poe(legenda("CEP"), b.cep, 0, 0);
    g->addWidget(b.botao_cep, 1, 1);
    poe(legenda("Endereço"), b.endereco, 0, 2, 3);
    poe(legenda("Bairro"), b.bairro, 1, 0, 2);
    poe(legenda("Cidade"), b.cidade, 1, 2, 2);
    poe(legenda("Estado"), b.estado, 1, 4);
    poe(legenda("Contato"), b.contato, 2, 0, 2);
    poe(legenda("Cargo"), b.cargo, 2, 2, 2);
    poe(legenda("DDD"), b.ddd, 3, 0, 2);
    poe(rotulo(f, r[0], QStringLiteral("Fone 1"), disca(b.fone1)), b.fone1, 3, 2);
    poe(rotulo(f, r[1], QStringLiteral("Fone 2"), disca(b.fone2)), b.fone2, 3, 3);
    poe(rotulo(f, r[2], QStringLiteral("Fax/Outros"), disca(b.fax)), b.fax, 3, 4);
    // Index 4 is Site and 3 is E-Mail, following kRotulos; on screen Site comes first, so the
    // indexes look swapped.
    poe(rotulo(f, r[4], QStringLiteral("Site"), [this, &b] { abre_site(b.site->text()); }), b.site, 4, 0, 2);
    poe(rotulo(f, r[3], QStringLiteral("E-Mail"), [this, &b] { envia_email(b.email->text()); }), b.email, 4, 2, 2);
    g->addWidget(b.mapa, 9, 4);
    g->addWidget(b.por_cep, 10, 3);
    g->addWidget(b.por_endereco, 10, 4);
    qobject_cast<QGridLayout*>(paginas->layout())->addWidget(b.frame, 0, 0);
    // Hidden until its tree node is clicked; otherwise the stacked pages would show on top of one
    // another.
    b.frame->hide();

    // Field rules, the focus order of the block ending on its "P" button.
    for (QWidget* w : std::initializer_list<QWidget*>{b.endereco, b.bairro, b.cidade, b.estado, b.contato, b.cargo,
                                                      b.ddd, b.fone1, b.fone2, b.fax, b.email, b.site})
        regra_campo(w);
    // Leaving the postal code runs cep_LostFocus for this block instead of the plain leave step.
    regra_campo(b.cep, [this, k] { cep_LostFocus(k); });
    // The focus order varies by block. Delivery goes state, city, district, site, street and on to
    // the contact fields. The main block starts with city then state, billing with state then
    // city, and both then visit the contact fields from e-mail back to contact.
    QList<QWidget*> ordem;
    if (k == Entrega)
        ordem = {b.estado, b.cidade, b.bairro, b.site, b.endereco, b.cep, b.contato,
                 b.cargo, b.ddd, b.fone1, b.fone2, b.fax, b.email, b.botao_cep};
    else
        ordem = {k == Principal ? b.cidade : b.estado, k == Principal ? b.estado : b.cidade,
                 b.bairro, b.email, b.fax, b.fone2, b.fone1, b.ddd, b.cargo, b.contato, b.cep, b.endereco, b.site,
                 b.botao_cep};
    // Starts at 1 because each step links a field to the one before it.
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

// The enter and leave colours and Enter as Tab; `ao_sair` replaces the plain
// leave step.
void frmorc2::regra_campo(QWidget* campo, std::function<void()> ao_sair) {
    // One event source per field supplies entering, leaving and key presses, so the fields of all
    // pages behave alike.
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    if (ao_sair)
        connect(ev, &ui::Eventos::LostFocus, this, std::move(ao_sair));
    else
        connect(ev, &ui::Eventos::LostFocus, this, [campo] { core::campotext(campo, {}, {}); });
    // The key code arrives by reference. Enter (13) is set to 0 to consume it, and a Tab is sent
    // instead; other keys pass unchanged.
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

// The link holder is created with the first caption and then shared by all blocks, which lets
// rotulo_Click find a caption by name alone.
QLabel* frmorc2::rotulo(QWidget* pai, const char* nome, const QString& texto, std::function<void()> acao) {
    if (!m_links) m_links = new RotulosLink(this);
    return m_links->cria(pai, nome, texto, std::move(acao));
}

// Gives false when no link caption has been created yet; otherwise the answer is the holder's.
bool frmorc2::rotulo_Click(const QString& nome) { return m_links && m_links->clica(nome); }

// Writes to panel 1 of the main window, and does nothing when there is no main window.
void frmorc2::dica(const QString& texto) {
    if (core::JanelaPrincipal* j = core::janela_principal()) j->define_texto_painel(1, texto);
}

// ---------------------------------------------------------------- load

void frmorc2::Form_Load() {
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    asFlatFrame6->raise();
    asFlatFrame6->show();

    // Emptied first so that loading again does not add the nodes a second time.
    TreeView1->clear();
    QHash<QString, QTreeWidgetItem*> nos;
    // A parent has to come before its children in kNos, because it is looked up among the nodes
    // already made. "NC_Entrega" finds "N_Endereço" this way; a child listed too early would get a
    // null parent and end up outside the tree.
    for (const auto& no : kNos) {
        const QString chave = QString::fromUtf8(no[0]);
        auto* it = no[2] ? new QTreeWidgetItem(nos.value(QString::fromUtf8(no[2])))
                         : new QTreeWidgetItem(TreeView1);
        it->setText(0, QString::fromUtf8(no[1]));
        it->setData(0, Qt::UserRole, chave);
        nos.insert(chave, it);
    }
    // The pages' names whole, however narrow the window's other columns are.
    int arvore = 0;
    // Finds the widest node, collapsed ones included. A node's level counts from 1 and each level
    // costs one indentation: at level 2, with an indentation of 20 and a text 60 wide, the need is
    // 2 * 20 + 60 + 12 = 112.
    for (QTreeWidgetItemIterator i(TreeView1); *i; ++i) {
        int nivel = 1;
        for (QTreeWidgetItem* p = (*i)->parent(); p; p = p->parent()) ++nivel;
        arvore = qMax(arvore, nivel * TreeView1->indentation() +
                                  TreeView1->fontMetrics().horizontalAdvance((*i)->text(0)) + 12);
    }
    // Adds the frame on both sides and caps the result at the maximum set in monta_registro, so
    // the minimum cannot exceed it.
    TreeView1->setMinimumWidth(qMin(TreeView1->maximumWidth(), arvore + 2 * TreeView1->frameWidth()));

    liga_lista();
    const QString entrada = m_entrada;
    if (!entrada.isEmpty())
        posiciona_codigo(entrada);
    else
        limpa_campos();

    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, QStringLiteral("FILTCO.grx"));
    ui::cursor_livre();
    // Positions again once the grid is set up, with one exception: "CONSUMIDOR", in any letter
    // case and with spaces around it, ends with cleared fields. An entry of " Consumidor " is thus
    // looked up by the first pass and cleared by this one.
    if (!entrada.isEmpty() && entrada.trimmed().compare(QLatin1String("CONSUMIDOR"), Qt::CaseInsensitive) != 0)
        posiciona_codigo(entrada);
    else
        limpa_campos();
}

void frmorc2::Form_Activate() {
    ui::cursor_livre();
    // Every activation puts the window back at this position, even if the user has moved it.
    move(1, 0);
    // The search box gets the focus unless de_volta() is true, and only when it is visible and
    // enabled.
    if (!de_volta() && Text1->isVisible() && Text1->isEnabled()) Text1->setFocus();
}

// ---------------------------------------------------------------- record panel

void frmorc2::TreeView1_NodeClick(const QString& chave) {
    const QString k = chave.trimmed();
    // Returns at once, so that no page is switched in a window that is being unloaded.
    if (k == QLatin1String("N_Voltar")) {
        voltar();
        return;
    }
    // This array and the next are parallel: the position of the key found is the position of the
    // page to show.
    QWidget* paginas[] = {asFlatFrame7, blocos[Principal].frame, blocos[Entrega].frame, blocos[Cobranca].frame};
    const char* chaves[] = {"NC_Cadastro", "NC_Principal", "NC_Entrega", "NC_Cobranca"};
    int escolhida = -1;
    for (int i = 0; i < 4; ++i)
        if (k == QLatin1String(chaves[i])) escolhida = i;
    // The group nodes "N_Principal" and "N_Endereço" match no page, so clicking them leaves the
    // current page in place.
    if (escolhida < 0) return;
    // One pass shows the chosen page and hides the other three, which keeps a single page visible
    // in the shared cell.
    for (int i = 0; i < 4; ++i) paginas[i]->setVisible(i == escolhida);
    paginas[escolhida]->raise();
}

// Adapts the identity page to the person kind. Reading OptFisica is enough because the two options
// exclude each other. I.M. is merely hidden for a natural person: text already in TxtIm stays
// there.
void frmorc2::opcao_pessoa() {
    const bool fisica = OptFisica->isChecked();
    Label2->setText(fisica ? QStringLiteral("Nome") : QStringLiteral("Razão"));
    Label79->setText(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    Label80->setText(fisica ? QStringLiteral("RG") : QStringLiteral("IE."));
    Label81->setVisible(!fisica);
    TxtIm->setVisible(!fisica);
    txtcnpj->setMask(QString::fromLatin1(fisica ? kMascaraCpf : kMascaraCnpj));
}

// ---------------------------------------------------------------- actions

void frmorc2::asImageCommand1_Click() {
    // The code comes from the record panel's field, not from the list, and is sent as it stands,
    // even when empty. It must go out before Unload, while the window can still answer.
    entrega(txtciat->text());
    Unload();
}

// Closes without emitting `escolheu`, so no code is delivered.
void frmorc2::voltar() { Unload(); }

// Starts a new company. The fields are cleared before marca_digitacao sets the mark, otherwise the
// clearing itself could count as typing.
void frmorc2::asImageCommand2_Click() {
    limpa_campos();
    if (txtciat->isVisible() && txtciat->isEnabled()) txtciat->setFocus();
    // Confirm takes the place of New while the entry is under way.
    asFlatCommand1->show();
    asImageCommand2->hide();
    marca_digitacao();   // what is typed from now on is the new company
}

// Work is pending when an entry was begun and something was typed after the mark. isHidden looks
// at the button's own state; isVisible would also turn false whenever the window or a parent panel
// is not showing.
bool frmorc2::trabalho_por_gravar() { return !asFlatCommand1->isHidden() && digitado_desde_a_marca(); }

ORV_REGISTER_FORM(frmorc2);

} // namespace orv::registers
