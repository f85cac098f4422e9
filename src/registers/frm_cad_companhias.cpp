#include "registers/frm_cad_companhias.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QTabBar>
#include <QTime>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/documentos.h"
#include "core/estado.h"
#include "platform/ui/tema.h"
#include "office/pedido_email.h"
#include "reports/pedido_relatorio.h"
#include "core/frmcalenderdata.h"
#include "core/mapa.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "registers/campos_companhia.h"
#include "core/paineis_lista.h"
#include "registers/campos_janela.h"
#include "registers/links_contato.h"
#include "registers/rotulos_link.h"
#include "registers/regras/cep.h"
#include "settings/regras/preferencias.h"
#include "core/erros.h"

namespace orv::registers {

namespace companhias_janela {

const QString kNome = QStringLiteral("Frm_Cad_Companhias");
const QString kTituloFixo = QStringLiteral("Orvaltado");

// 11900 x 7400 twips, at 15 twips a pixel.
constexpr int kLargura = 11900 / 15;
constexpr int kAltura = 7400 / 15;

QLabel* legenda(QWidget* pai, const QString& texto, const char* nome = nullptr) {
    auto* l = new QLabel(texto, pai);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QString formata_valor(double v) { return ui::formata(v, QStringLiteral("#####0.00")); }

} // namespace companhias_janela

using namespace companhias_janela;

Frm_Cad_Companhias::Frm_Cad_Companhias() : ui::Form(kNome) {
    setMdiChild(true);
    setCaption(QStringLiteral("Cadastro de Companhias"));
    resize(kLargura, kAltura);

    // ------------------------------------------------------------ menu
    SSS = new QMenuBar(this);
    SSS->setObjectName(QStringLiteral("SSS"));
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
    // The menu's items run the toolbar's buttons while those are enabled.
    const std::pair<QAction*, int> itens[] = {{mnincluir, BtIncluir}, {mnalterar, BtAlterar}, {mnconcluir, BtGravar},
                                              {mnimprimir, BtRelatorio}, {mnemail, BtMalaDireta}};
    for (const auto& [item, indice] : itens) {
        connect(item, &QAction::triggered, this, [this, indice] {
            if (botao(indice) && botao(indice)->isEnabled()) tlb_ButtonClick(indice);
        });
    }
    connect(mnvoltar, &QAction::triggered, this, [this] { mnvoltar_Click(); });

    // ------------------------------------------------------------ toolbar
    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QStringList legendas = {
        QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Gravar"), QStringLiteral("Excluir"),
        QStringLiteral("Retornar"), QString(), QStringLiteral("Filtrar"), QStringLiteral("Relatório"),
        QStringLiteral("Mala Direta"), QString(), QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
        QStringLiteral("Layout Padrão"), QString(), QStringLiteral("Impostos"), QString(), QStringLiteral("Sair")};
    poe_botoes(tlb, legendas, [this](int indice) { tlb_ButtonClick(indice); });
    asFlatFrame9 = ui::cria<QFrame>(nullptr, "asFlatFrame9");
    auto* lb = new QHBoxLayout(asFlatFrame9);
    lb->setContentsMargins(4, 0, 0, 0);
    Text1 = ui::cria<ui::FlatTextBox>(asFlatFrame9, "Text1");
    asFlatCommand4 = ui::cria<ui::FlatButton>(asFlatFrame9, "asFlatCommand4");
    asFlatCommand4->setText(QStringLiteral("Cod."));
    Text1->setMinimumWidth(120);
    lb->addWidget(Text1, 1);
    lb->addWidget(asFlatCommand4);
    connect(ui::Eventos::de(Text1), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) Text1_Enter();
    });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });

    // ------------------------------------------------------------ list
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    // The quick search stands right above the list it searches.
    asFlatFrame9->setParent(FrameGrid);
    lg->addWidget(asFlatFrame9);
    Lfiltro = legenda(FrameGrid, QString(), "Lfiltro");
    lg->addWidget(Lfiltro);
    lg->addWidget(TDBGrid1);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("AdoDc"));

    // ------------------------------------------------------------ data frame
    FrameInclusao = ui::cria<QFrame>(this, "FrameInclusao");
    auto* gi = new QGridLayout(FrameInclusao);
    TXTCODIGO = ui::cria<ui::FlatTextBox>(FrameInclusao, "TXTCODIGO");
    TXTNOME = ui::cria<ui::FlatTextBox>(FrameInclusao, "TXTNOME");
    LblNome = legenda(FrameInclusao, QStringLiteral("Nome"), "LblNome");
    auto* pessoa = ui::cria<ui::FlatFrame>(FrameInclusao, "FramePessoa");
    pessoa->setTitle(QStringLiteral("Pessoa"));
    OptFisica = ui::cria<QRadioButton>(pessoa, "OptFisica");
    OptFisica->setText(QStringLiteral("Física"));
    OptJuridica = ui::cria<QRadioButton>(pessoa, "OptJuridica");
    OptJuridica->setText(QStringLiteral("Jurídica"));
    auto* lp = new QHBoxLayout(pessoa);
    lp->addWidget(OptFisica);
    lp->addWidget(OptJuridica);
    txtcnpj = ui::cria<ui::MaskEdBox>(FrameInclusao, "txtcnpj");
    txtcnpj->setMask(QString::fromLatin1(kMascaraCpf));
    LblCnpj = legenda(FrameInclusao, QStringLiteral("CPF"), "LblCnpj");
    txtie = ui::cria<ui::FlatTextBox>(FrameInclusao, "txtie");
    Lblie = legenda(FrameInclusao, QStringLiteral("RG"), "Lblie");
    TxtIm = ui::cria<ui::FlatTextBox>(FrameInclusao, "TxtIm");
    lblim = legenda(FrameInclusao, QStringLiteral("I.M"), "lblim");
    txtsuframa = ui::cria<ui::FlatTextBox>(FrameInclusao, "txtsuframa");
    CmbRegiao = ui::cria<ui::FlatCombo>(FrameInclusao, "CmbRegiao");
    cmbsegmento = ui::cria<ui::FlatCombo>(FrameInclusao, "cmbsegmento");
    cmbvendedor = ui::cria<ui::FlatCombo>(FrameInclusao, "cmbvendedor");
    TxtLimite = ui::cria<QLineEdit>(FrameInclusao, "TxtLimite");
    TxtLimite->setText(QStringLiteral("0,00"));
    ChkCliente = ui::cria<QCheckBox>(FrameInclusao, "ChkCliente");
    ChkCliente->setText(QStringLiteral("Cliente"));
    ChkFornecedor = ui::cria<QCheckBox>(FrameInclusao, "ChkFornecedor");
    ChkFornecedor->setText(QStringLiteral("Fornecedor"));
    ChkOrigem = ui::cria<QCheckBox>(FrameInclusao, "ChkOrigem");
    ChkOrigem->setText(QStringLiteral("Origem"));
    MaskEdBox1 = ui::cria<ui::MaskEdBox>(FrameInclusao, "MaskEdBox1");
    MaskEdBox1->setMask(QStringLiteral("##/##/####"));
    MskCompra = ui::cria<ui::MaskEdBox>(FrameInclusao, "MskCompra");
    MskCompra->setMask(QStringLiteral("##/##/####"));
    TxtObs = ui::cria<ui::FlatMemo>(FrameInclusao, "TxtObs");
    chqsubst = ui::cria<QCheckBox>(FrameInclusao, "chqsubst");
    chqsubst->setText(QStringLiteral("SubstituiçãoTributária"));
    txtiva = ui::cria<QLineEdit>(FrameInclusao, "txtiva");
    txtiva->setText(QStringLiteral("0,00"));
    ticmsst = ui::cria<QLineEdit>(FrameInclusao, "ticmsst");
    ticmsst->setText(QStringLiteral("0,00"));

    int l = 0;
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("Código")), l, 0);
    gi->addWidget(TXTCODIGO, l, 1);
    gi->addWidget(pessoa, l, 2, 1, 2);
    gi->addWidget(ChkCliente, l, 4);
    gi->addWidget(ChkFornecedor, l, 5);
    gi->addWidget(ChkOrigem, l, 6);
    ++l;
    gi->addWidget(LblNome, l, 0);
    gi->addWidget(TXTNOME, l, 1, 1, 6);
    ++l;
    gi->addWidget(LblCnpj, l, 0);
    gi->addWidget(txtcnpj, l, 1);
    gi->addWidget(Lblie, l, 2);
    gi->addWidget(txtie, l, 3);
    gi->addWidget(lblim, l, 4);
    gi->addWidget(TxtIm, l, 5, 1, 2);
    ++l;
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("Suframa")), l, 0);
    gi->addWidget(txtsuframa, l, 1);
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("Região")), l, 2);
    gi->addWidget(CmbRegiao, l, 3);
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("Segmento")), l, 4);
    gi->addWidget(cmbsegmento, l, 5, 1, 2);
    ++l;
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("Vendedor")), l, 0);
    gi->addWidget(cmbvendedor, l, 1);
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("Limite")), l, 2);
    gi->addWidget(TxtLimite, l, 3);
    gi->addWidget(rotulo("Label59", QStringLiteral("Cadastro"), [this] { escolhe_data(MaskEdBox1); }), l, 4);
    gi->addWidget(MaskEdBox1, l, 5);
    ++l;
    gi->addWidget(chqsubst, l, 0, 1, 2);
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("IVA")), l, 2);
    gi->addWidget(txtiva, l, 3);
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("ICMS ST")), l, 4);
    gi->addWidget(ticmsst, l, 5);
    ++l;
    gi->addWidget(rotulo("Label18", QStringLiteral("Compra"), [this] { escolhe_data(MskCompra); }), l, 0);
    gi->addWidget(MskCompra, l, 1);
    gi->addWidget(legenda(FrameInclusao, QStringLiteral("Observação")), l, 2);
    gi->addWidget(TxtObs, l, 3, 1, 4);
    ++l;

    // ------------------------------------------------------------ address blocks
    TabStrip1 = ui::cria<QTabBar>(FrameInclusao, "TabStrip1");
    TabStrip1->addTab(QStringLiteral("Princpal"));
    TabStrip1->addTab(QStringLiteral("Entrega"));
    TabStrip1->addTab(QStringLiteral("Cobrança"));
    gi->addWidget(TabStrip1, l++, 0, 1, 7);
    auto* enderecos = new QWidget(FrameInclusao);
    auto* pilha = new QGridLayout(enderecos);
    pilha->setContentsMargins(0, 0, 0, 0);
    gi->addWidget(enderecos, l++, 0, 1, 7);
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0) TabStrip1_Click(i);
    });

    // Control names of each block, in the order of BlocoEndereco.
    struct NomesBloco {
        const char *frame, *cep, *botao, *endereco, *numero, *bairro, *cidade, *estado, *contato, *cargo, *ddd,
            *fone1, *fone2, *fax, *email, *site, *skype;
    };
    const NomesBloco nomes[3] = {
        {"enderecoprincipal", "TxtCEP", "asFlatCommand1", "TxtEndereco", "txt_numero", "CmbBairro", "CmbCidade",
         "CmbEstado", "TxtContato", "TxtCargo", "TxtDDD", "TxtFone1", "TxtFone2", "TxtFAX", "TxtEmail", "txtsite",
         "txtskype1"},
        {"fentrega", "Text3", "asFlatCommand2", "txtenderecoentrega", "txt_numero2", "txtbairroentrega",
         "cmbcidadeentrega", "cmbestadoentrega", "txtcontatoentrega", "txtcargoentrega", "txtdddentrega",
         "txtfone1entrega", "txtfone2entrega", "txtfaxentrega", "txtemailentrega", "txtsiteentrega", "txtskype2"},
        {"fcobranca", "txtcepcobranca", "asFlatCommand3", "txtenderecocobranca", "txt_numero3",
         "cmbbairrocobranca", "txtcidadecobranca", "txtestadocobranca", "txtcontatocobranca", "txtcargocobranca",
         "txtdddcobranca", "txtfone1cobranca", "txtfone2cobranca", "txtfaxcobranca", "txtemailcobranca",
         "txtsitecobranca", "txtskype3"},
    };
    // The captions that act as links, per block: Fone 1, Fone 2, Fax/Outros,
    // Site, E-Mail, Skype, Endereço, CEP (nullptr: a plain caption).
    const char* links[3][8] = {
        {"Label13", "Label14", "Label44", "Label26", "Label16", "Label27", "Label9", "Label71"},
        {"Label40", "Label42", "Label29", "Label39", "Label43", "Label60", nullptr, nullptr},
        {"Label46", "Label47", "Label49", "Label48", "Label45", "Label61", nullptr, nullptr},
    };
    const QString descricoes[3][3] = {
        {QStringLiteral("Telefone Principal"), QStringLiteral("Telefone Principal "),
         QStringLiteral("Faz/Outros Principal")},
        {QStringLiteral("Telefone Entrega"), QStringLiteral("Telefone Entrega"), QStringLiteral("Fax/Outros Entrega")},
        {QStringLiteral("Telefone Cobrança"), QStringLiteral("Telefone Cobrança"),
         QStringLiteral("Fax/Outros Cobrança")},
    };
    for (int k = 0; k < 3; ++k) {
        BlocoEndereco& b = blocos[k];
        const NomesBloco& n = nomes[k];
        b.frame = ui::cria<ui::FlatFrame>(enderecos, n.frame);
        QWidget* f = b.frame;
        b.cep = ui::cria<QLineEdit>(f, n.cep);
        b.botao_cep = ui::cria<ui::FlatButton>(f, n.botao);
        b.botao_cep->setText(QStringLiteral("..."));
        b.endereco = ui::cria<ui::FlatTextBox>(f, n.endereco);
        b.numero = ui::cria<ui::FlatTextBox>(f, n.numero);
        b.bairro = ui::cria<ui::FlatCombo>(f, n.bairro);
        b.cidade = ui::cria<ui::FlatCombo>(f, n.cidade);
        b.estado = ui::cria<ui::FlatCombo>(f, n.estado);
        b.contato = ui::cria<ui::FlatTextBox>(f, n.contato);
        b.cargo = ui::cria<ui::FlatTextBox>(f, n.cargo);
        b.ddd = ui::cria<ui::FlatTextBox>(f, n.ddd);
        b.fone1 = ui::cria<ui::FlatTextBox>(f, n.fone1);
        b.fone2 = ui::cria<ui::FlatTextBox>(f, n.fone2);
        b.fax = ui::cria<ui::FlatTextBox>(f, n.fax);
        b.email = ui::cria<ui::FlatTextBox>(f, n.email);
        b.site = ui::cria<ui::FlatTextBox>(f, n.site);
        b.skype = ui::cria<ui::FlatTextBox>(f, n.skype);
        connect(b.botao_cep, &QPushButton::clicked, this, [this, k] { localiza_endereco(k); });

        auto link = [&](int i, const QString& texto, std::function<void()> acao) -> QWidget* {
            if (!links[k][i]) return legenda(f, texto);
            return rotulo(links[k][i], texto, std::move(acao));
        };
        auto* g = new QGridLayout(f);
        int r = 0;
        g->addWidget(link(7, QStringLiteral("CEP"), [this] { abre_mapa_principal(); }), r, 0);
        g->addWidget(b.cep, r, 1);
        g->addWidget(b.botao_cep, r, 2);
        g->addWidget(link(6, QStringLiteral("Endereço"), [this] { abre_mapa_principal(); }), r, 3);
        g->addWidget(b.endereco, r, 4, 1, 3);
        g->addWidget(legenda(f, QStringLiteral("Número")), r, 7);
        g->addWidget(b.numero, r, 8);
        ++r;
        g->addWidget(legenda(f, QStringLiteral("Bairro")), r, 0);
        g->addWidget(b.bairro, r, 1, 1, 2);
        g->addWidget(legenda(f, QStringLiteral("Cidade")), r, 3);
        g->addWidget(b.cidade, r, 4, 1, 3);
        g->addWidget(legenda(f, QStringLiteral("Estado")), r, 7);
        g->addWidget(b.estado, r, 8);
        ++r;
        g->addWidget(legenda(f, QStringLiteral("Contato")), r, 0);
        g->addWidget(b.contato, r, 1, 1, 2);
        g->addWidget(legenda(f, QStringLiteral("Cargo")), r, 3);
        g->addWidget(b.cargo, r, 4, 1, 3);
        g->addWidget(legenda(f, QStringLiteral("DDD")), r, 7);
        g->addWidget(b.ddd, r, 8);
        ++r;
        ui::FlatTextBox* fones[3] = {b.fone1, b.fone2, b.fax};
        const QString titulos[3] = {QStringLiteral("Fone 1"), QStringLiteral("Fone 2"), QStringLiteral("Fax/Outros")};
        for (int i = 0; i < 3; ++i) {
            ui::FlatTextBox* fone = fones[i];
            const QString descricao = descricoes[k][i];
            g->addWidget(link(i, titulos[i], [this, k, fone, descricao] { disca(k, fone, descricao); }), r, i * 3);
            g->addWidget(fone, r, i * 3 + 1, 1, 2);
        }
        ++r;
        g->addWidget(link(4, QStringLiteral("E-Mail"), [this, &b] { envia_email(b.email->text()); }), r, 0);
        g->addWidget(b.email, r, 1, 1, 2);
        g->addWidget(link(3, QStringLiteral("Site"), [this, &b] { abre_site(b.site->text()); }), r, 3);
        g->addWidget(b.site, r, 4, 1, 2);
        g->addWidget(link(5, QStringLiteral("Skype"), [this, k, &b] {
                         if (k == Principal && b.skype->text().isEmpty()) return;
                         ui::Forms::show(QStringLiteral("Frm_callskype"), true);
                     }), r, 6);
        g->addWidget(b.skype, r, 7, 1, 2);
        ++r;
        if (k == Principal) {
            txt_cod_mun = ui::cria<QLineEdit>(f, "txt_cod_mun");
            asFlatCommand13 = ui::cria<ui::FlatButton>(f, "asFlatCommand13");
            asFlatCommand13->setText(QStringLiteral("..."));
            txt_ddi = ui::cria<ui::FlatTextBox>(f, "txt_ddi");
            txt_pais = ui::cria<ui::FlatTextBox>(f, "txt_pais");
            tbacen = ui::cria<ui::FlatTextBox>(f, "tbacen");
            g->addWidget(legenda(f, QStringLiteral("IBGE Mun.")), r, 0);
            g->addWidget(txt_cod_mun, r, 1);
            g->addWidget(asFlatCommand13, r, 2);
            g->addWidget(legenda(f, QStringLiteral("DDI")), r, 3);
            g->addWidget(txt_ddi, r, 4);
            g->addWidget(legenda(f, QStringLiteral("País")), r, 5);
            g->addWidget(txt_pais, r, 6);
            g->addWidget(legenda(f, QStringLiteral("Bacen")), r, 7);
            g->addWidget(tbacen, r, 8);
            connect(asFlatCommand13, &QPushButton::clicked, this, [this] { localiza_municipio(); });
        }
        pilha->addWidget(b.frame, 0, 0);
        if (k != Principal) b.frame->hide();
    }

    // ------------------------------------------------------------ filter panel
    FrameFiltro = ui::cria<ui::FlatFrame>(this, "FrameFiltro");
    auto* gf = new QGridLayout(FrameFiltro);
    struct CampoFiltro {
        ui::FlatCombo** campo;
        const char* nome;
        const char* legenda;
    };
    const CampoFiltro filtros[] = {
        {&FtxtCodigo, "FtxtCodigo", "Código"}, {&Ftxtrazao, "Ftxtrazao", "Razão"},
        {&Fcmbregiao, "Fcmbregiao", "Região"}, {&FcmbSegmento, "FcmbSegmento", "Segmento"},
        {&FCmbTipo2, "FCmbTipo2", "Vendedor"}, {&fcmbtipo, "fcmbtipo", "Tipo Cia"},
        {&fcmbbairro, "fcmbbairro", "Bairro"}, {&fcmbcidade, "fcmbcidade", "Cidade"},
        {&fcmbestado, "fcmbestado", "Estado"},
    };
    int lf = 0;
    for (const CampoFiltro& c : filtros) {
        *c.campo = ui::cria<ui::FlatCombo>(FrameFiltro, c.nome);
        gf->addWidget(legenda(FrameFiltro, QString::fromUtf8(c.legenda)), lf, 0);
        gf->addWidget(*c.campo, lf++, 1);
        ui::FlatCombo* campo = *c.campo;
        auto* ev = ui::Eventos::de(campo);
        connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
        connect(ev, &ui::Eventos::LostFocus, this, [campo] { core::campotext(campo, {}, {}); });
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(this);
        });
    }
    btfil = ui::cria<ui::FlatButton>(FrameFiltro, "btfil");
    btfil->setText(QStringLiteral("Filtrar"));
    btfilvolta = ui::cria<ui::FlatButton>(FrameFiltro, "btfilvolta");
    btfilvolta->setText(QStringLiteral("Voltar"));
    gf->addWidget(btfil, lf, 0);
    gf->addWidget(btfilvolta, lf, 1);
    connect(btfil, &QPushButton::clicked, this, [this] { btfil_Click(); });
    connect(btfilvolta, &QPushButton::clicked, this, [this] { btfilvolta_Click(); });

    // ------------------------------------------------------------ tax panel
    asFlatFrame13 = ui::cria<ui::FlatFrame>(this, "asFlatFrame13");
    auto* gt = new QGridLayout(asFlatFrame13);
    Check_st_alt = ui::cria<QCheckBox>(asFlatFrame13, "Check_st_alt");
    Check_st_alt->setText(QStringLiteral("SubstituiçãoTributária"));
    txt_alt_iva = ui::cria<QLineEdit>(asFlatFrame13, "txt_alt_iva");
    txt_alt_iva->setText(QStringLiteral("0,00"));
    txt_alt_icms = ui::cria<QLineEdit>(asFlatFrame13, "txt_alt_icms");
    txt_alt_icms->setText(QStringLiteral("0,00"));
    asImageCommand7 = ui::cria<ui::FlatButton>(asFlatFrame13, "asImageCommand7");
    asImageCommand7->setText(QStringLiteral("Confirmar"));
    asImageCommand5 = ui::cria<ui::FlatButton>(asFlatFrame13, "asImageCommand5");
    asImageCommand5->setText(QStringLiteral("Voltar"));
    gt->addWidget(Check_st_alt, 0, 0, 1, 2);
    gt->addWidget(legenda(asFlatFrame13, QStringLiteral("IVA")), 1, 0);
    gt->addWidget(txt_alt_iva, 1, 1);
    gt->addWidget(legenda(asFlatFrame13, QStringLiteral("ICMS ST")), 2, 0);
    gt->addWidget(txt_alt_icms, 2, 1);
    gt->addWidget(asImageCommand7, 3, 0);
    gt->addWidget(asImageCommand5, 3, 1);
    connect(asImageCommand7, &QPushButton::clicked, this, [this] { asImageCommand7_Click(); });
    connect(asImageCommand5, &QPushButton::clicked, this, [this] { asImageCommand5_Click(); });

    // ------------------------------------------------------------ mailing panel
    asFlatFrame3 = ui::cria<ui::FlatFrame>(this, "asFlatFrame3");
    asFlatFrame3->setTitle(QStringLiteral("Enviar Para:"));
    auto* gm = new QHBoxLayout(asFlatFrame3);
    Check1 = ui::cria<QCheckBox>(asFlatFrame3, "Check1");
    Check1->setText(QStringLiteral("Principal"));
    Check2 = ui::cria<QCheckBox>(asFlatFrame3, "Check2");
    Check2->setText(QStringLiteral("Entrega"));
    Check3 = ui::cria<QCheckBox>(asFlatFrame3, "Check3");
    Check3->setText(QStringLiteral("Cobraça"));
    for (QCheckBox* c : {Check1, Check2, Check3}) {
        c->setChecked(true);
        gm->addWidget(c);
    }
    asImageCommand3 = ui::cria<ui::FlatButton>(asFlatFrame3, "asImageCommand3");
    asImageCommand3->setText(QStringLiteral("Enviar"));
    asImageCommand4 = ui::cria<ui::FlatButton>(asFlatFrame3, "asImageCommand4");
    asImageCommand4->setText(QStringLiteral("Voltar"));
    gm->addWidget(asImageCommand3);
    gm->addWidget(asImageCommand4);
    connect(asImageCommand3, &QPushButton::clicked, this, [this] { asImageCommand3_Click(); });
    connect(asImageCommand4, &QPushButton::clicked, this, [this] { asImageCommand4_Click(); });
    asFlatFrame3->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(SSS);
    layout->addWidget(tlb);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(FrameGrid, 2);
    corpo->addWidget(FrameInclusao, 3);
    auto* paineis = new QVBoxLayout;
    paineis->addWidget(FrameFiltro);
    paineis->addWidget(asFlatFrame13);
    paineis->addWidget(asFlatFrame3);
    paineis->addStretch(1);
    corpo->addLayout(paineis);
    layout->addLayout(corpo, 1);

    // ------------------------------------------------------------ field behaviour
    for (QWidget* w : std::initializer_list<QWidget*>{TXTCODIGO, TXTNOME, txtie, TxtIm, txtsuframa, CmbRegiao,
                                                      cmbsegmento, cmbvendedor, txt_cod_mun})
        comportamento(w, false);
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
        connect(ev, &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("Sim"), {}); });
        connect(ev, &ui::Eventos::LostFocus, this, std::move(passo));
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k != 13) return;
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
        if (k == Principal) {
            for (QWidget* w : std::initializer_list<QWidget*>{b.numero, b.cidade, b.estado})
                ao_sair(w, [this, w] { municipio_LostFocus(w); });
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{b.numero, b.cidade, b.estado}) comportamento(w, false);
        }
    }
    // The notes keep Enter as a new line.
    auto* evObs = ui::Eventos::de(TxtObs);
    connect(evObs, &ui::Eventos::GotFocus, this, [this] { core::campotext(TxtObs, QStringLiteral("Sim"), {}); });
    connect(evObs, &ui::Eventos::LostFocus, this, [this] { core::campotext(TxtObs, {}, {}); });
    connect(ui::Eventos::de(tbacen), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
    // The plain boxes are reached with the mouse only.
    for (QWidget* w : std::initializer_list<QWidget*>{blocos[0].cep, blocos[1].cep, blocos[2].cep, txt_cod_mun,
                                                      TxtLimite, txtiva, ticmsst, TxtObs, txt_alt_iva, txt_alt_icms})
        w->setFocusPolicy(Qt::ClickFocus);

    connect(OptFisica, &QRadioButton::clicked, this, [this] { opcao_pessoa(false); });
    connect(OptJuridica, &QRadioButton::clicked, this, [this] { opcao_pessoa(true); });
}

Frm_Cad_Companhias::~Frm_Cad_Companhias() = default;

// ---------------------------------------------------------------- helpers

QLabel* Frm_Cad_Companhias::rotulo(const char* nome, const QString& texto, std::function<void()> acao) {
    if (!m_links) m_links = new RotulosLink(this);
    return m_links->cria(this, nome, texto, std::move(acao));
}

bool Frm_Cad_Companhias::rotulo_Click(const QString& nome) { return m_links && m_links->clica(nome); }

void Frm_Cad_Companhias::comportamento(QWidget* campo, bool numerico) {
    liga_foco(this, campo, numerico, EnterCampo::Tab);
}

QAction* Frm_Cad_Companhias::botao(int indice) const {
    return ui::botao_barra(tlb, indice);
}

ConsultaCompanhias Frm_Cad_Companhias::consulta_lista() const {
    return {Adodc->recordSource(), Adodc->params(), false};
}

bool Frm_Cad_Companhias::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0;
}

std::optional<qint64> Frm_Cad_Companhias::cod_atual() const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return std::nullopt;
    return rs.value(QStringLiteral("Cod_Comp")).toLongLong();
}

void Frm_Cad_Companhias::reposiciona(qint64 cod) {
    db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) return;
    rs.MoveFirst();
    if (!rs.Find(QStringLiteral("Cod_Comp"), cod)) rs.MoveFirst();
    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
}

void Frm_Cad_Companhias::define_lista(const ConsultaCompanhias& q) {
    Adodc->setRecordSource(q.sql, q.params);
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
    TDBGrid1_RowColChange();
}

void Frm_Cad_Companhias::recarrega_lista() {
    try {
        Adodc->Refresh();
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao(QStringLiteral("Não foi possível ler a lista de companhias: ")));
        return;
    }
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

// ---------------------------------------------------------------- load

void Frm_Cad_Companhias::Form_Load() {
    Sessao& e = g();
    FrameFiltro->hide();
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    asFlatFrame13->hide();
    move(0, 0);
    resize(kLargura, kAltura);

    Adodc->setConnection(e.conexao);
    TDBGrid1->setDataSource(Adodc);
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    try {
        Adodc->setRecordSource(consulta_todas().sql);
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Não foi possível ler a lista de companhias: ")));
    }
    botoes_companhia(QStringLiteral("I"));
    FrameGrid->show();
    FrameInclusao->setEnabled(false);
    Lfiltro->setText(QString::number(Adodc->recordset().isOpen() ? Adodc->recordset().RecordCount() : 0) +
                     QStringLiteral("  Registro(s) Selecionado(s)"));
    try {
        poe_itens(cmbvendedor, vendedores(e.conexao), true);
        poe_itens(FCmbTipo2, vendedores(e.conexao), true);
        poe_itens(cmbsegmento, valores_companhia(e.conexao, QStringLiteral("Segmento")), true);
        poe_itens(CmbRegiao, valores_companhia(e.conexao, QStringLiteral("Regiao")), true);
    } catch (const db::Error& err) {
        core::reporta_erro(err);
    }
    fcmbtipo->addItems({QStringLiteral("Origem"), QStringLiteral("Fornecedor"), QStringLiteral("Cliente")});

    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, QStringLiteral("comh.grx"));
    ui::cursor_livre();
    asFlatFrame9->setEnabled(true);
    if (!lista_vazia()) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
    TDBGrid1_RowColChange();
}

void Frm_Cad_Companhias::Form_Activate() {
    ui::cursor_livre();
    blocos[Principal].frame->raise();
    if (Text1->isVisible() && Text1->isEnabled()) {
        Text1->selectAll();
        Text1->setFocus();
    }
}

// ---------------------------------------------------------------- window state

void Frm_Cad_Companhias::botoes_companhia(const QString& modo) {
    habilita_barra_cadastro(tlb, modo == QLatin1String("I"), lista_vazia());
}

void Frm_Cad_Companhias::TabStrip1_Click(int aba) {
    FrameInclusao->show();
    for (int k = 0; k < 3; ++k) blocos[k].frame->setVisible(k == aba);
    if (aba >= 0 && aba < 3) blocos[aba].frame->raise();
    if (TabStrip1->currentIndex() != aba) TabStrip1->setCurrentIndex(aba);
}

void Frm_Cad_Companhias::opcao_pessoa(bool clique_juridica) {
    if (clique_juridica) txtcnpj->setMask(QString());
    if (OptFisica->isChecked()) {
        LblNome->setText(QStringLiteral("Nome"));
        LblCnpj->setText(QStringLiteral("CPF"));
        Lblie->setText(QStringLiteral("RG"));
        lblim->hide();
        TxtIm->hide();
        txtcnpj->setMask(QString::fromLatin1(kMascaraCpf));
    } else {
        LblNome->setText(QStringLiteral("Razão"));
        LblCnpj->setText(QStringLiteral("C.N.P.J"));
        Lblie->setText(QStringLiteral("I.E"));
        lblim->show();
        TxtIm->show();
        txtcnpj->setMask(QString::fromLatin1(kMascaraCnpj));
    }
}

void Frm_Cad_Companhias::TDBGrid1_RowColChange() {
    if (!botao(BtIncluir)->isEnabled()) return;
    limpa_companhia();
    if (cod_atual()) {
        mostra_companhia();
        m_codigo_carregado = Adodc->recordset().text(QStringLiteral("Codigo"));
    }
}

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
    for (const auto& l : listas) poe_itens(l.lista, valores_companhia(g().conexao, QString::fromLatin1(l.coluna)));
}

// ---------------------------------------------------------------- data frame

void Frm_Cad_Companhias::limpa_companhia() {
    TXTCODIGO->clear();
    TXTNOME->clear();
    esvazia_mascara(txtcnpj);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_ddi, txt_pais, txtie, TxtIm, CmbRegiao, cmbsegmento})
        ui::defineTexto(w, QString());
    TxtObs->clear();
    ChkCliente->setChecked(false);
    ChkFornecedor->setChecked(false);
    ChkOrigem->setChecked(false);
    OptFisica->setChecked(true);
    opcao_pessoa(false);
    for (BlocoEndereco& b : blocos) mostra_bloco(b, EnderecoCompanhia{});
    txt_cod_mun->clear();
    MskCompra->setText(QString());
    TxtLimite->setText(QStringLiteral("0"));
}

// "Incluir" starts from an empty company: the fields the clear routine
// keeps for the next company typed are emptied too.
void Frm_Cad_Companhias::limpa_tudo() {
    limpa_companhia();
    cmbvendedor->setText(QString());
    txtsuframa->clear();
    MaskEdBox1->setText(QString());
    chqsubst->setChecked(false);
    txtiva->setText(QStringLiteral("0,00"));
    ticmsst->setText(QStringLiteral("0,00"));
    tbacen->clear();
}

void Frm_Cad_Companhias::mostra_bloco(BlocoEndereco& b, const EnderecoCompanhia& e) {
    b.cep->setText(e.cep);
    b.endereco->setText(e.endereco);
    b.numero->setText(e.numero);
    b.bairro->setText(e.bairro);
    b.cidade->setText(e.cidade);
    b.estado->setText(e.estado);
    b.contato->setText(e.contato);
    b.cargo->setText(e.cargo);
    b.ddd->setText(e.ddd);
    b.fone1->setText(e.fone1);
    b.fone2->setText(e.fone2);
    b.fax->setText(e.fax);
    b.email->setText(e.email);
    b.site->setText(e.site);
    b.skype->setText(e.skype);
}

void Frm_Cad_Companhias::mostra_companhia() {
    const std::optional<qint64> cod = cod_atual();
    if (!cod) return;
    std::optional<Companhia> d;
    try {
        d = le_companhia(g().conexao, *cod);
    } catch (const db::Error&) {
        return;
    }
    if (!d) return;
    TXTCODIGO->setText(d->codigo);
    if (d->pessoa == QLatin1String("1")) {
        OptFisica->setChecked(true);
        opcao_pessoa(false);
        txtcnpj->setText(d->cpf);
        txtie->setText(d->rg);
    } else {
        OptJuridica->setChecked(true);
        opcao_pessoa(true);
        if (d->pessoa == QLatin1String("2")) {
            txtcnpj->setText(d->cnpj);
            txtie->setText(d->ie);
            TxtIm->setText(d->im);
        }
    }
    TXTNOME->setText(d->razao);
    ChkCliente->setChecked(d->cliente);
    ChkFornecedor->setChecked(d->fornecedor);
    ChkOrigem->setChecked(d->origem);
    cmbvendedor->setText(d->vendedor);
    cmbsegmento->setText(d->segmento);
    CmbRegiao->setText(d->regiao);
    txtsuframa->setText(d->suframa);
    chqsubst->setChecked(d->substituicao == QLatin1String("Sim"));
    txtiva->setText(formata_valor(d->iva));
    ticmsst->setText(formata_valor(d->icmsst));
    TxtObs->setText(d->obs);
    for (int k = 0; k < 3; ++k)
        mostra_bloco(blocos[k], k == Principal ? d->principal : k == Entrega ? d->entrega : d->cobranca);
    txt_cod_mun->setText(d->ibge);
    txt_ddi->setText(d->ddi);
    txt_pais->setText(d->pais);
    tbacen->setText(d->bacen);
    MskCompra->setText(d->data_compra ? ui::formata_data(*d->data_compra) : QString());
    MaskEdBox1->setText(d->data_cadastro ? ui::formata_data(*d->data_cadastro) : QString());
    QString limite = QString::number(d->limite, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    TxtLimite->setText(core::formata_decimais(limite, 2));
}

// The fields as a row; false (after the error report) when an amount or a
// date cannot be read.
bool Frm_Cad_Companhias::le_campos(Companhia& d, int& passo) {
    d.codigo = TXTCODIGO->text();
    d.razao = TXTNOME->text();
    d.cliente = ChkCliente->isChecked();
    d.fornecedor = ChkFornecedor->isChecked();
    d.origem = ChkOrigem->isChecked();
    le_documentos(d, OptFisica->isChecked(), txtcnpj->Text(), txtie->text(), TxtIm->text());
    d.vendedor = cmbvendedor->text();
    d.segmento = cmbsegmento->text();
    d.regiao = CmbRegiao->text();
    d.suframa = txtsuframa->text();
    d.substituicao = chqsubst->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não");
    d.obs = TxtObs->text();
    d.principal = le_endereco(blocos[Principal]);
    d.entrega = le_endereco(blocos[Entrega]);
    d.cobranca = le_endereco(blocos[Cobranca]);
    d.ibge = txt_cod_mun->text();
    d.ddi = txt_ddi->text();
    d.pais = txt_pais->text();
    d.bacen = tbacen->text();

    const std::pair<QLineEdit*, double*> valores[] = {{TxtLimite, &d.limite}, {txtiva, &d.iva}, {ticmsst, &d.icmsst}};
    for (const auto& [campo, valor] : valores) {
        ++passo;
        bool ok = false;
        *valor = ui::parseNumeroBr(campo->text(), &ok);
        if (!ok) {
            core::mostra_erro(13, passo, QStringLiteral("Tipos incompatíveis"), kNome);
            return false;
        }
    }
    const std::pair<ui::MaskEdBox*, std::optional<QDate>*> datas[] = {{MskCompra, &d.data_compra},
                                                                       {MaskEdBox1, &d.data_cadastro}};
    for (const auto& [campo, data] : datas) {
        ++passo;
        if (campo->vazio()) continue;
        const QDate v = ui::le_data(campo->Text());
        if (!v.isValid()) {
            core::mostra_erro(13, passo, QStringLiteral("Tipos incompatíveis"), kNome);
            return false;
        }
        *data = v;
    }
    return true;
}

// ---------------------------------------------------------------- toolbar

void Frm_Cad_Companhias::tlb_ButtonClick(int indice) {
    switch (indice) {
    case BtIncluir: incluir(); break;
    case BtAlterar: alterar(); break;
    case BtGravar: gravar(); break;
    case BtExcluir: excluir(); break;
    case BtRetornar: retornar(); break;
    case BtFiltrar: filtrar(); break;
    case BtRelatorio: relatorio(); break;
    case BtMalaDireta:
        asFlatFrame3->show();
        asFlatFrame3->raise();
        break;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao); break;
    case BtImpostos:
        asFlatFrame13->show();
        asFlatFrame13->raise();
        txt_alt_iva->setFocus();
        break;
    case BtSair: sair(); break;
    default: break;
    }
}

void Frm_Cad_Companhias::modo_edicao() {
    botoes_companhia(QStringLiteral("A"));
    FrameInclusao->setEnabled(true);
    FrameGrid->setEnabled(false);
    FrameFiltro->hide();
    asFlatFrame9->setEnabled(false);
    for (BlocoEndereco& b : blocos) b.frame->setEnabled(true);
}

void Frm_Cad_Companhias::incluir() {
    ui::cursor_ocupado();
    try {
        COMBOSEND();
        poe_itens(CmbRegiao, valores_companhia(g().conexao, QStringLiteral("Regiao")));
        poe_itens(cmbsegmento, valores_companhia(g().conexao, QStringLiteral("Segmento")));
    } catch (const db::Error&) {
        // The lists only offer values already used.
    }
    modo_edicao();
    limpa_tudo();
    m_modo = QStringLiteral("I");
    TXTCODIGO->setEnabled(true);
    MaskEdBox1->setFocus();
    OptJuridica->setChecked(true);
    opcao_pessoa(true);
    ui::cursor_livre();
}

void Frm_Cad_Companhias::alterar() {
    if (!core::tem_permissao(QStringLiteral("ALTERARCOMPANHIA"))) return;
    const std::optional<qint64> cod = cod_atual();
    if (!cod) return;
    ui::cursor_ocupado();
    try {
        COMBOSEND();
        poe_itens(CmbRegiao, valores_companhia(g().conexao, QStringLiteral("Regiao")));
        poe_itens(cmbsegmento, valores_companhia(g().conexao, QStringLiteral("Segmento")));
    } catch (const db::Error&) {
    }
    modo_edicao();
    limpa_companhia();
    mostra_companhia();
    m_cod_carregado = cod;
    m_codigo_carregado = Adodc->recordset().text(QStringLiteral("Codigo"));
    m_modo = QStringLiteral("A");
    ui::cursor_livre();
    MaskEdBox1->setFocus();
}

void Frm_Cad_Companhias::gravar() {
    Sessao& e = g();
    asFlatFrame9->setEnabled(false);
    if (TXTCODIGO->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("O Código deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    if (!ChkCliente->isChecked() && !ChkFornecedor->isChecked() && !ChkOrigem->isChecked()) {
        ui::MsgBox(QStringLiteral("O tipo de ver informado."), ui::vbOKOnly | ui::vbInformation, kTituloFixo);
        ui::cursor_livre();
        return;
    }
    if (TXTNOME->text().trimmed().isEmpty()) {
        ui::MsgBox(LblNome->text() == QLatin1String("Nome") ? QStringLiteral("O Nome deve ser informado!")
                                                             : QStringLiteral("A Razão deve ser informada!"),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        TXTNOME->setFocus();
        return;
    }
    const bool novo = m_modo != QLatin1String("A");
    if (!novo && !m_cod_carregado) return;
    const std::optional<qint64> posicao = cod_atual();

    int passo = 0;
    Companhia d;
    if (!le_campos(d, passo)) return;
    GravacaoCompanhia r;
    try {
        ++passo;
        r = grava_companhia(e.conexao, novo ? std::nullopt : m_cod_carregado, d,
                            {e.usuario_atual, e.data_hoje, QTime::currentTime()});
    } catch (const std::exception& err) {
        core::reporta_erro(err, kNome, passo);
        recarrega_lista();
        return;
    }
    if (r.situacao == SituacaoGravacao::CodigoDuplicado) {
        if (novo) {
            ui::MsgBox(QStringLiteral("Este Código já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation,
                       e.titulo_sistema);
            TXTCODIGO->setFocus();
        } else {
            ui::MsgBox(QStringLiteral("Esta razão já foi cadastrada!"), ui::vbOKOnly | ui::vbExclamation,
                       e.titulo_sistema);
            TXTNOME->setFocus();
        }
        return;
    }
    if (r.situacao == SituacaoGravacao::NaoEncontrada) {
        ui::MsgBox(QStringLiteral("Companhia não cadastrada!"), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        recarrega_lista();
        return;
    }
    ui::MsgBox(QStringLiteral("Cliente cadastrado com sucesso."), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    if (!novo) {
        retornar();
        recarrega_lista();
        TDBGrid1_RowColChange();
        asFlatFrame9->setEnabled(true);
        return;
    }
    modo_edicao();
    limpa_companhia();
    m_modo = QStringLiteral("I");
    MskCompra->setText(QString());
    OptJuridica->setChecked(true);
    opcao_pessoa(true);
    recarrega_lista();
    TXTCODIGO->setEnabled(true);
    TXTCODIGO->setFocus();
    if (posicao) reposiciona(*posicao);
}

void Frm_Cad_Companhias::excluir() {
    Sessao& e = g();
    if (!core::tem_permissao(QStringLiteral("EXCLUIRCOMPANHIA"))) return;
    FrameGrid->show();
    FrameFiltro->hide();
    const std::optional<qint64> cod = cod_atual();
    if (!cod) return;
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   e.titulo_sistema) != ui::vbYes)
        return;
    try {
        const ExclusaoCompanhia r = exclui_companhia(e.conexao, *cod);
        if (r.situacao == SituacaoExclusao::Referenciada)
            ui::MsgBox(QStringLiteral("Esta companhia não pode ser excluída: há contas, pedidos, orçamentos, "
                                      "movimentos, notas ou produtos que a usam."),
                       ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
    } catch (const db::Error& err) {
        core::reporta_erro(err, kNome);
    }
    recarrega_lista();
    botoes_companhia(QStringLiteral("I"));
    TDBGrid1_RowColChange();
}

void Frm_Cad_Companhias::retornar() {
    FrameGrid->show();
    FrameGrid->setEnabled(true);
    botoes_companhia(QStringLiteral("I"));
    FrameInclusao->setEnabled(false);
    for (BlocoEndereco& b : blocos) b.frame->setEnabled(false);
    asFlatFrame9->setEnabled(true);
}

void Frm_Cad_Companhias::filtrar() {
    ui::cursor_ocupado();
    const std::pair<ui::FlatCombo*, const char*> listas[] = {
        {FtxtCodigo, "Codigo"}, {Ftxtrazao, "Razao"},   {fcmbbairro, "Bairro"},     {fcmbcidade, "Cidade"},
        {fcmbestado, "Estado"}, {Fcmbregiao, "Regiao"}, {FcmbSegmento, "Segmento"},
    };
    try {
        for (const auto& [campo, coluna] : listas) poe_itens(campo, valores_companhia(g().conexao, QString::fromLatin1(coluna)));
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    for (ui::FlatCombo* c : {FtxtCodigo, Ftxtrazao, fcmbtipo, fcmbbairro, fcmbcidade, fcmbestado, Fcmbregiao,
                             FcmbSegmento})
        c->setText(QString());
    FrameFiltro->show();
    FrameFiltro->raise();
    FtxtCodigo->setFocus();
    ui::cursor_livre();
}

void Frm_Cad_Companhias::relatorio() {
    Sessao& e = g();
    const db::Recordset& rs = Adodc->recordset();
    if (rs.isOpen() && rs.RecordCount() > 0) {
        const QString codigo = (rs.Eof() || rs.Bof()) ? QString() : rs.text(QStringLiteral("Codigo"));
        reports::pedido_relatorio().cliente_email = codigo;
    }
    reports::pedido_relatorio().flag_impressao = QStringLiteral("Sim");
    reports::pedido_relatorio().tela = kNome;
    reports::pedido_relatorio().sql = Adodc->recordSource();
    reports::pedido_relatorio().parametros = Adodc->params();
    ui::Forms::show(QStringLiteral("Imprimir"), true);
}

void Frm_Cad_Companhias::sair() {
    if (botao(BtRetornar)->isEnabled()) {
        retornar();
        return;
    }
    if (!FrameGrid->isEnabled()) {
        FrameGrid->setEnabled(true);
        FrameInclusao->setEnabled(false);
        asFlatFrame9->setEnabled(true);
        return;
    }
    Unload();
}

void Frm_Cad_Companhias::mnvoltar_Click() {
    if (FrameGrid->isEnabled()) {
        Unload();
        return;
    }
    FrameGrid->setEnabled(true);
    FrameInclusao->setEnabled(false);
}

// ---------------------------------------------------------------- fields

void Frm_Cad_Companhias::txtcnpj_LostFocus() { confere_documento(txtcnpj, OptFisica->isChecked()); }

void Frm_Cad_Companhias::cep_LostFocus(int bloco) {
    BlocoEndereco& b = blocos[bloco];
    core::campotext(b.cep, QString(), QString());
    if (b.cep->text().trimmed().isEmpty() || !b.endereco->text().trimmed().isEmpty()) return;
    const int r = ui::MsgBox(QStringLiteral("Deseja localizar o endereço?"), ui::vbYesNo | ui::vbQuestion,
                             g().titulo_sistema);
    if (r == ui::vbYes) localiza_endereco(bloco);
}

void Frm_Cad_Companhias::municipio_LostFocus(QWidget* campo) {
    core::campotext(campo, QString(), QString());
    localiza_municipio();
}

void Frm_Cad_Companhias::data_LostFocus(ui::MaskEdBox* campo) {
    core::campotext(campo, QString(), QString());
    core::valida_data(campo);
}

void Frm_Cad_Companhias::localiza_endereco(int bloco) {
    if (preenche_endereco_cep(blocos[bloco], bloco == Principal) && bloco == Principal) localiza_municipio();
}

void Frm_Cad_Companhias::localiza_municipio() {
    const BlocoEndereco& b = blocos[Principal];
    const QString cidade = b.cidade->text().trimmed(), estado = b.estado->text().trimmed();
    if (cidade.isEmpty() || estado.isEmpty()) return;
    ui::cursor_ocupado();
    try {
        if (auto cod = settings::busca_codigos_ibge(g().caminho_dados, cidade, estado))
            txt_cod_mun->setText(cod->numero_municipio);
    } catch (const std::exception& err) {
        ui::cursor_livre();
        const auto* e = dynamic_cast<const db::Error*>(&err);
        ui::MsgBox(QStringLiteral("Não foi possível ler o banco de códigos de municípios (CODIGOMUNICIPIO.db): ") +
                       (e ? e->message() : QString::fromUtf8(err.what())),
                   ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        return;
    }
    ui::cursor_livre();
}

// ---------------------------------------------------------------- search and filter

void Frm_Cad_Companhias::Text1_Enter() {
    try {
        define_lista(consulta_busca(Text1->text()));
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
}

void Frm_Cad_Companhias::asFlatCommand4_Click() {
    const bool por_razao = asFlatCommand4->text() == QLatin1String("Cod.");
    asFlatCommand4->setText(por_razao ? QStringLiteral("Raz.") : QStringLiteral("Cod."));
    ui::cursor_ocupado();
    try {
        define_lista(consulta_ordem(por_razao));
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    if (Text1->isVisible() && Text1->isEnabled()) {
        Text1->selectAll();
        Text1->setFocus();
    }
    ui::cursor_livre();
}

void Frm_Cad_Companhias::btfil_Click() {
    FiltroCompanhias f;
    f.codigo = FtxtCodigo->text();
    f.razao = Ftxtrazao->text();
    f.regiao = Fcmbregiao->text();
    f.segmento = FcmbSegmento->text();
    f.tipo = fcmbtipo->text();
    f.vendedor = FCmbTipo2->text();
    f.bairro = fcmbbairro->text();
    f.cidade = fcmbcidade->text();
    f.estado = fcmbestado->text();
    const ConsultaCompanhias q = consulta_filtro(f);
    try {
        define_lista(q);
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Não foi possível filtrar a lista: ")));
        return;
    }
    FrameFiltro->hide();
    Lfiltro->setText(core::texto_registros(Adodc->recordset(), q.filtro_ativo));
}

void Frm_Cad_Companhias::btfilvolta_Click() { FrameFiltro->hide(); }

// ---------------------------------------------------------------- tax panel

void Frm_Cad_Companhias::asImageCommand7_Click() {
    Sessao& e = g();
    if (!core::tem_permissao(QStringLiteral("ALTERARCOMPANHIA"))) return;
    bool ok_iva = false, ok_icms = false;
    const double iva = ui::parseNumeroBr(txt_alt_iva->text(), &ok_iva);
    const double icms = ui::parseNumeroBr(txt_alt_icms->text(), &ok_icms);
    if (!ok_iva || !ok_icms) {
        ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbOKOnly | ui::vbInformation, kTituloFixo);
        (ok_iva ? txt_alt_icms : txt_alt_iva)->setFocus();
        return;
    }
    try {
        aplica_impostos(e.conexao, consulta_lista(), Check_st_alt->isChecked(), iva, icms);
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Os impostos não foram gravados: ")));
        return;
    }
    recarrega_lista();
    TDBGrid1_RowColChange();
    asFlatFrame13->hide();
}

void Frm_Cad_Companhias::asImageCommand5_Click() { asFlatFrame13->hide(); }

// ---------------------------------------------------------------- contact actions

void Frm_Cad_Companhias::disca(int bloco, ui::FlatTextBox* fone, const QString& descricao) {
    const BlocoEndereco& b = blocos[bloco];
    core::disca_telefone(b.ddd->text() + fone->text(), TXTNOME->text(), b.contato->text(), descricao);
}

void Frm_Cad_Companhias::abre_site(const QString& site) { registers::abre_site(site); }

void Frm_Cad_Companhias::envia_email(const QString& email) { registers::envia_email(email); }

void Frm_Cad_Companhias::abre_mapa_principal() {
    ui::cursor_livre();
    const BlocoEndereco& b = blocos[Principal];
    abre_mapa_endereco(b.cep->text(), b.endereco->text(), b.cidade->text(), b.estado->text());
}

void Frm_Cad_Companhias::escolhe_data(ui::MaskEdBox* campo) {
    if (FrameInclusao->isEnabled()) core::data_na_caixa(campo);
}

// ---------------------------------------------------------------- mailing

void Frm_Cad_Companhias::asImageCommand3_Click() {
    Sessao& e = g();
    ui::cursor_ocupado();
    QString destinatarios;
    try {
        destinatarios = destinatarios_email(e.conexao, consulta_lista(), Check1->isChecked(), Check2->isChecked(),
                                            Check3->isChecked());
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    ui::cursor_livre();
    if (destinatarios.isEmpty()) return;
    office::pedido_email().destinatarios = destinatarios;
    if (ui::Forms::isRegistered(QStringLiteral("frmEmail"))) {
        ui::Forms::show(QStringLiteral("frmEmail"));
    } else {
        QStringList para;
        for (const QString& d : destinatarios.split(QStringLiteral("; ")))
            if (!d.trimmed().isEmpty()) para << d.trimmed();
        desktop::desktop().composeMail(para, QString(), QString());
    }
    QDir::setCurrent(e.caminho_dados);
}

void Frm_Cad_Companhias::asImageCommand4_Click() { asFlatFrame3->hide(); }

ORV_REGISTER_FORM(Frm_Cad_Companhias);

} // namespace orv::registers
