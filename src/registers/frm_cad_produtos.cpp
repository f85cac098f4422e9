#include "registers/frm_cad_produtos.h"
#include "platform/ui/tema.h"
#include "reports/pedido_relatorio.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/clstdbgrid.h"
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
#include "core/paineis_lista.h"
#include "registers/campos_janela.h"
#include "registers/frm_cadastro_base.h"
#include "registers/regras/cadastro_tabela.h"
#include "registers/regras/exporta_etiquetas.h"
#include "registers/regras/familias.h"
#include "core/erros.h"

namespace orv::registers {

namespace produtos_janela {

const QString kNomeProdutos = QStringLiteral("Frm_Cad_Produtos");

QString dois_p(double v) { return ui::formata(v, QStringLiteral("####0.00")); }
QString tres_p(double v) { return ui::formata(v, QStringLiteral("#######0.000")); }

// A number field of the panel: its text read under the Brazilian form; a
// text that is no number stops the save (error 13).
double valor_p(const QLineEdit* campo) { return numero_do_campo(campo->text()); }
double zero_p(const QLineEdit* campo) { return ui::parseNumeroBr(campo->text()); }

std::optional<QDate> data_p(const QLineEdit* campo) {
    const QDate d = ui::le_data(campo->text().trimmed());
    if (!d.isValid() || campo->text().trimmed().isEmpty()) return std::nullopt;
    return d;
}

// The file name of the label program in the program's folder: a setting
// names it.
QString programa_etiquetas_p() {
#ifdef Q_OS_WIN
    const QString padrao = QStringLiteral("ETIQUETA.exe");
#else
    const QString padrao = QStringLiteral("ETIQUETA");
#endif
    const QString nome =
        desktop::desktop().GetSetting(QStringLiteral("Orvalta"), QStringLiteral("Etiquetas"), QStringLiteral("Programa"),
                                      padrao);
    return QDir(g().caminho_app).filePath(QFileInfo(nome.isEmpty() ? padrao : nome).fileName());
}

} // namespace produtos_janela

using namespace produtos_janela;

Frm_Cad_Produtos::Frm_Cad_Produtos() : ui::Form(kNomeProdutos) {
    setMdiChild(true);
    setCaption(QStringLiteral("Cadastro de Produtos"));
    resize(13695 / 15, 9300 / 15);

    // ------------------------------------------------------------ toolbar
    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QStringList legendas = {
        QStringLiteral("Incluir"),       QStringLiteral("Alterar"),         QStringLiteral("Gravar"),
        QStringLiteral("Excluir"),       QStringLiteral("Retornar"),        QString(),
        QStringLiteral("Filtrar"),       QStringLiteral("Relatório"),       QString(),
        QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"),
        QString(),                       QStringLiteral("Imprimir Etiquetas"), QString(),
        QStringLiteral("Sair")};
    poe_botoes(tlb, legendas, [this](int indice) { tlb_ButtonClick(indice); });
    ltipo = ui::cria<QLabel>(this, "ltipo");
    QFont negrito = ltipo->font();
    negrito.setBold(true);
    ltipo->setFont(negrito);

    // ------------------------------------------------------------ list
    asFlatFrame9 = ui::cria<QFrame>(this, "asFlatFrame9");
    Text1 = ui::cria<QLineEdit>(asFlatFrame9, "Text1");
    asFlatCommand1 = ui::cria<ui::FlatButton>(asFlatFrame9, "asFlatCommand1");
    asFlatCommand1->setText(QStringLiteral("Cod."));
    Lfiltro = ui::cria<QLabel>(asFlatFrame9, "Lfiltro");
    auto* lb = new QHBoxLayout(asFlatFrame9);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(Text1, 1);
    lb->addWidget(asFlatCommand1);
    lb->addWidget(Lfiltro);

    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(TDBGrid1);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));

    // ------------------------------------------------------------ data panel
    FrameInclusao = ui::cria<ui::FlatFrame>(this, "FrameInclusao");
    auto* gi = new QGridLayout(FrameInclusao);
    int linha = 0, coluna = 0;
    auto poe = [&](QWidget* w, const QString& rotulo, int largura = 1) {
        if (coluna + largura > 6) {
            linha += 2;
            coluna = 0;
        }
        auto* l = new QLabel(rotulo, FrameInclusao);
        l->setBuddy(w);
        gi->addWidget(l, linha, coluna, 1, largura);
        gi->addWidget(w, linha + 1, coluna, 1, largura);
        coluna += largura;
    };
    auto texto = [&](const char* nome, const QString& rotulo, int largura = 1) {
        auto* w = ui::cria<ui::FlatTextBox>(FrameInclusao, nome);
        poe(w, rotulo, largura);
        return w;
    };
    auto numero = [&](const char* nome, const QString& rotulo, QWidget* pai = nullptr) {
        auto* w = ui::cria<QLineEdit>(pai ? pai : FrameInclusao, nome);
        w->setText(QStringLiteral("0,00"));
        w->setAlignment(Qt::AlignRight);
        w->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
        if (!pai) poe(w, rotulo);
        return w;
    };
    auto lista = [&](const char* nome, const QString& rotulo, int largura = 1) {
        auto* w = new ui::FlatCombo(FrameInclusao, ui::FlatCombo::Estilo::DropDownCombo);
        w->setObjectName(QString::fromLatin1(nome));
        poe(w, rotulo, largura);
        return w;
    };
    TXTCODIGO = texto("TXTCODIGO", QStringLiteral("Código"));
    txtdescRicao = texto("txtdescRicao", QStringLiteral("Descrição"), 4);
    TXTUNIDADE = texto("TXTUNIDADE", QStringLiteral("Unidade"));
    TXTCODIGOFABRICANTE = texto("TXTCODIGOFABRICANTE", QStringLiteral("Cod. Fab."));
    TXTMARCA = texto("TXTMARCA", QStringLiteral("Marca"));
    CMBFORNECEDOR = lista("CMBFORNECEDOR", QStringLiteral("Fornecedor"));
    CMBFAMILIA = lista("CMBFAMILIA", QStringLiteral("Família"));
    CMBSUBFAMILIA = lista("CMBSUBFAMILIA", QStringLiteral("Sub-Família"));
    TXTLOCALIZACAO = texto("TXTLOCALIZACAO", QStringLiteral("Local Estoque"));
    TXTPRECO1 = numero("TXTPRECO1", QStringLiteral("Preço1"));
    TXTFATOR1 = numero("TXTFATOR1", QStringLiteral("Fator1"));
    TXTCOMISSAO1 = numero("TXTCOMISSAO1", QStringLiteral("Comissão1"));
    txtcusto = numero("txtcusto", QStringLiteral("Custo"));
    TXTPRECOCUSTOMEDIO = numero("TXTPRECOCUSTOMEDIO", QStringLiteral("C. Médio"));
    txtpeso = numero("txtpeso", QStringLiteral("Peso"));
    TXTPRECO2 = numero("TXTPRECO2", QStringLiteral("Preço2"));
    TXTFATOR2 = numero("TXTFATOR2", QStringLiteral("Fator2"));
    TXTCOMISSAO2 = numero("TXTCOMISSAO2", QStringLiteral("Comissão2"));
    TXTALIQUOTAICMS = numero("TXTALIQUOTAICMS", QStringLiteral("ICMS %"));
    TXTALIQUOTAIPI = numero("TXTALIQUOTAIPI", QStringLiteral("IPI %"));
    txt_stc = numero("txt_stc", QStringLiteral("Subs.T.C"));
    TXTPRECO3 = numero("TXTPRECO3", QStringLiteral("Preço3"));
    TXTFATOR3 = numero("TXTFATOR3", QStringLiteral("Fator3"));
    TXTCOMISSAO3 = numero("TXTCOMISSAO3", QStringLiteral("Comissão3"));
    TXTCLASSFISCAL = texto("TXTCLASSFISCAL", QStringLiteral("Class. Fiscal"));
    TXTCLASSTRIBUTARIA = texto("TXTCLASSTRIBUTARIA", QStringLiteral("Class. Tributaria"));
    TXTSALDOTOTAL = numero("TXTSALDOTOTAL", QStringLiteral("Saldo"));
    TXTSALDODISPONIVEL = numero("TXTSALDODISPONIVEL", QStringLiteral("Disponível"));
    txtpendentevenda = numero("txtpendentevenda", QStringLiteral("Prev. Venda"));
    txtpendentecompra = numero("txtpendentecompra", QStringLiteral("Prev. Compra"));
    CHECKREDUCAOBASECALC = ui::cria<QCheckBox>(FrameInclusao, "CHECKREDUCAOBASECALC");
    CHECKREDUCAOBASECALC->setText(QStringLiteral("Redução de Base de Cálculo"));
    Option1 = ui::cria<QRadioButton>(FrameInclusao, "Option1");
    Option1->setText(QStringLiteral("Composto"));
    Option2 = ui::cria<QRadioButton>(FrameInclusao, "Option2");
    Option2->setText(QStringLiteral("Simples"));
    Option2->setChecked(true);
    linha += 2;
    gi->addWidget(CHECKREDUCAOBASECALC, linha, 0, 1, 3);
    gi->addWidget(Option1, linha, 3);
    gi->addWidget(Option2, linha, 4);

    Command1 = ui::cria<ui::FlatButton>(this, "Command1");
    Command1->setText(QStringLiteral("Mais"));

    // ------------------------------------------------------------ details panel
    asFlatFrame3 = ui::cria<ui::FlatFrame>(this, "asFlatFrame3");
    auto* gd = new QGridLayout(asFlatFrame3);
    Picture1 = ui::cria<QLabel>(asFlatFrame3, "Picture1");
    Picture1->setMinimumSize(160, 120);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFrameShape(QFrame::Box);
    txtcaminho = ui::cria<ui::FlatTextBox>(asFlatFrame3, "txtcaminho");
    Command3 = ui::cria<ui::FlatButton>(asFlatFrame3, "Command3");
    Command3->setToolTip(QStringLiteral("Escolher figura"));
    Command3->setText(QStringLiteral("..."));
    Command4 = ui::cria<ui::FlatButton>(asFlatFrame3, "Command4");
    Command4->setToolTip(QStringLiteral("Remover figura"));
    Command4->setText(QStringLiteral("X"));
    gd->addWidget(Picture1, 0, 0, 6, 2);
    gd->addWidget(txtcaminho, 6, 0);
    auto* bts = new QHBoxLayout;
    bts->addWidget(Command3);
    bts->addWidget(Command4);
    gd->addLayout(bts, 6, 1);
    int ld = 0;
    auto detalhe = [&](QLineEdit* w, const QString& rotulo) {
        auto* l = new QLabel(rotulo, asFlatFrame3);
        l->setBuddy(w);
        gd->addWidget(l, ld, 2 + (ld >= 6 ? 2 : 0) - (ld >= 6 ? 0 : 0));
        gd->addWidget(w, ld, 3);
        ++ld;
    };
    TXTQTDEMIN = numero("TXTQTDEMIN", {}, asFlatFrame3);
    TXTQTDESEG = numero("TXTQTDESEG", {}, asFlatFrame3);
    TXTPESOL = numero("TXTPESOL", {}, asFlatFrame3);
    TXTPESOB = numero("TXTPESOB", {}, asFlatFrame3);
    TXTPESOL->setText(QStringLiteral("0,000"));
    TXTPESOB->setText(QStringLiteral("0,000"));
    MASKDATAULTIMAVENDA = ui::cria<QLineEdit>(asFlatFrame3, "MASKDATAULTIMAVENDA");
    TXTVALORULTIMAVENDA = numero("TXTVALORULTIMAVENDA", {}, asFlatFrame3);
    MASKDATAULTIMACOMPRA = ui::cria<QLineEdit>(asFlatFrame3, "MASKDATAULTIMACOMPRA");
    TXTVALORULTIMACOMPRA = numero("TXTVALORULTIMACOMPRA", {}, asFlatFrame3);
    TXTNUMPEDVENDA = numero("TXTNUMPEDVENDA", {}, asFlatFrame3);
    TXTQTDPEDVENDA = numero("TXTQTDPEDVENDA", {}, asFlatFrame3);
    TXTNUMPEDCOMPRA = numero("TXTNUMPEDCOMPRA", {}, asFlatFrame3);
    TXTQTDPEDCOMPRA = numero("TXTQTDPEDCOMPRA", {}, asFlatFrame3);
    TXTNUMPEDVENDA->setText(QStringLiteral("0"));
    TXTNUMPEDCOMPRA->setText(QStringLiteral("0"));
    detalhe(TXTQTDEMIN, QStringLiteral("Qtde Mínima"));
    detalhe(TXTQTDESEG, QStringLiteral("Qtde Segurança"));
    detalhe(TXTPESOL, QStringLiteral("Peso Líquido"));
    detalhe(TXTPESOB, QStringLiteral("Peso Bruto"));
    detalhe(MASKDATAULTIMAVENDA, QStringLiteral("Última  Venda - Data"));
    detalhe(TXTVALORULTIMAVENDA, QStringLiteral("Última  Venda - Valor"));
    detalhe(MASKDATAULTIMACOMPRA, QStringLiteral("Última Compra - Data"));
    detalhe(TXTVALORULTIMACOMPRA, QStringLiteral("Última Compra - Valor"));
    detalhe(TXTNUMPEDVENDA, QStringLiteral("Total Pedidos - Venda"));
    detalhe(TXTQTDPEDVENDA, QStringLiteral("Venda - Quantidade"));
    detalhe(TXTNUMPEDCOMPRA, QStringLiteral("Total Pedidos - Compra"));
    detalhe(TXTQTDPEDCOMPRA, QStringLiteral("Compra - Quantidade"));
    asFlatFrame3->hide();

    // ------------------------------------------------------------ filter panel
    Framefiltro = ui::cria<ui::FlatFrame>(this, "Framefiltro");
    Framefiltro->setTitle(QStringLiteral("Filtro"));
    auto* gf = new QGridLayout(Framefiltro);
    int lf = 0;
    auto filtro = [&](const char* nome, const QString& rotulo) {
        auto* w = new ui::FlatCombo(Framefiltro, ui::FlatCombo::Estilo::DropDownList);
        w->setObjectName(QString::fromLatin1(nome));
        auto* l = new QLabel(rotulo, Framefiltro);
        l->setBuddy(w);
        gf->addWidget(l, lf / 4 * 2, lf % 4);
        gf->addWidget(w, lf / 4 * 2 + 1, lf % 4);
        ++lf;
        return w;
    };
    fcmbcodigo = filtro("fcmbcodigo", QStringLiteral("Código"));
    ccmbfabricante = filtro("ccmbfabricante", QStringLiteral("Cód. Fab."));
    fcmbdescricao = filtro("fcmbdescricao", QStringLiteral("Descrição"));
    fcmbmarca = filtro("fcmbmarca", QStringLiteral("Marca"));
    fcmbfamilia = filtro("fcmbfamilia", QStringLiteral("Familia"));
    fcmbsubfamilia = filtro("fcmbsubfamilia", QStringLiteral("Subfamilia"));
    fcmbfornecedor = filtro("fcmbfornecedor", QStringLiteral("Fornecedor"));
    fcmbsaldo = filtro("fcmbsaldo", QStringLiteral("Saldo"));
    asImageCommand1 = ui::cria<ui::FlatButton>(Framefiltro, "asImageCommand1");
    asImageCommand1->setText(QStringLiteral("Filtrar"));
    btfilvolta = ui::cria<ui::FlatButton>(Framefiltro, "btfilvolta");
    btfilvolta->setText(QStringLiteral("Voltar"));
    gf->addWidget(asImageCommand1, 4, 2);
    gf->addWidget(btfilvolta, 4, 3);
    Framefiltro->hide();

    // ------------------------------------------------------------ window
    auto* corpo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(asFlatFrame9);
    esquerda->addWidget(FrameGrid, 1);
    esquerda->addWidget(Framefiltro);
    corpo->addLayout(esquerda, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(FrameInclusao);
    direita->addWidget(Command1, 0, Qt::AlignLeft);
    direita->addWidget(asFlatFrame3);
    direita->addStretch(1);
    corpo->addLayout(direita, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tlb);
    layout->addWidget(ltipo);
    layout->addLayout(corpo, 1);

    // The panel's tab order. Only the text boxes and lists are tab stops;
    // Enter in a number field moves to the next tab stop after its place.
    const QList<QWidget*> ordem = {
        TXTNUMPEDVENDA, TXTQTDPEDVENDA, TXTVALORULTIMAVENDA, TXTVALORULTIMACOMPRA, TXTNUMPEDCOMPRA,
        TXTQTDPEDCOMPRA, TXTQTDEMIN, TXTQTDESEG, TXTPESOB, TXTPESOL, TXTCODIGO, txtdescRicao, TXTUNIDADE,
        TXTCODIGOFABRICANTE, TXTMARCA, CMBFORNECEDOR, CMBFAMILIA, CMBSUBFAMILIA, TXTPRECO1, TXTFATOR1, TXTPRECO2,
        TXTCOMISSAO1, TXTFATOR2, TXTPRECO3, TXTFATOR3, txtcusto, TXTPRECOCUSTOMEDIO, txtpeso, TXTALIQUOTAICMS,
        TXTALIQUOTAIPI, txt_stc, TXTCLASSFISCAL, TXTCLASSTRIBUTARIA, TXTSALDOTOTAL, TXTSALDODISPONIVEL,
        txtpendentevenda, txtpendentecompra, TXTLOCALIZACAO, TXTCOMISSAO2};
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
    for (QLineEdit* w : {TXTPRECO1, TXTPRECO2, TXTPRECO3, TXTFATOR1, TXTFATOR2, TXTFATOR3, TXTCOMISSAO1,
                         TXTCOMISSAO2, TXTCOMISSAO3, txtcusto, TXTPRECOCUSTOMEDIO, txtpeso, TXTALIQUOTAICMS,
                         TXTALIQUOTAIPI, txt_stc, TXTSALDOTOTAL, TXTSALDODISPONIVEL, txtpendentevenda,
                         txtpendentecompra, TXTQTDEMIN, TXTQTDESEG, TXTVALORULTIMAVENDA, TXTVALORULTIMACOMPRA,
                         TXTNUMPEDVENDA, TXTQTDPEDVENDA, TXTNUMPEDCOMPRA, TXTQTDPEDCOMPRA})
        liga_foco(this, w, true, EnterCampo::EnviaTab);
    campo_peso(TXTPESOL);
    campo_peso(TXTPESOB);
    for (QLineEdit* w : {TXTFATOR1, TXTFATOR2, TXTFATOR3, txtcusto})
        connect(ui::Eventos::de(w), &ui::Eventos::LostFocus, this, [this] { fatorcalc(); });
    for (QLineEdit* w : {txtpendentevenda, txtpendentecompra})
        connect(ui::Eventos::de(w), &ui::Eventos::LostFocus, this, [this] { calc_tot_saldo(); });
    connect(TXTSALDOTOTAL, &QLineEdit::textChanged, this, [this] { calc_tot_saldo(); });
    connect(ui::Eventos::de(CMBFAMILIA), &ui::Eventos::LostFocus, this, [this] { poe_itens(CMBSUBFAMILIA, {}); });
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
    connect(ui::Eventos::de(fcmbfamilia), &ui::Eventos::LostFocus, this, [this] { poe_itens(fcmbsubfamilia, {}); });
    connect(ui::Eventos::de(fcmbsubfamilia), &ui::Eventos::GotFocus, this, [this] {
        try {
            const QStringList itens =
                fcmbfamilia->text().isEmpty()
                    ? valores_distintos(g().conexao, QStringLiteral("FAMILIAS"), QStringLiteral("SUBFAMILIA"))
                    : lista_subfamilias(g().conexao, fcmbfamilia->text());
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

void Frm_Cad_Produtos::campo_peso(QLineEdit* campo) {
    liga_foco(this, campo, false, EnterCampo::EnviaTab);
    connect(ui::Eventos::de(campo), &ui::Eventos::LostFocus, this, [campo] {
        bool ok = false;
        const double v = ui::parseNumeroBr(campo->text(), &ok);
        if (ok) campo->setText(ui::formata(v, QStringLiteral("####0.000")));
    });
}

QAction* Frm_Cad_Produtos::botao(int indice) const {
    return ui::botao_barra(tlb, indice);
}

ConsultaProdutos Frm_Cad_Produtos::consulta_lista() const { return {Adodc->recordSource(), Adodc->params(), false}; }

bool Frm_Cad_Produtos::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0;
}

std::optional<qint64> Frm_Cad_Produtos::cod_atual() const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return std::nullopt;
    return rs.value(QStringLiteral("COD_PROD")).toLongLong();
}

void Frm_Cad_Produtos::poe_na_linha(int linha) {
    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(linha, 0));
    db::Recordset& rs = Adodc->recordset();
    if (rs.AbsolutePosition() - 1 != linha) rs.setAbsolutePosition(linha + 1);
    TDBGrid1_RowColChange();
}

void Frm_Cad_Produtos::reposiciona(qint64 cod) {
    db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) return;
    rs.MoveFirst();
    if (!rs.Find(QStringLiteral("COD_PROD"), cod)) rs.MoveFirst();
    poe_na_linha(rs.AbsolutePosition() - 1);
}

void Frm_Cad_Produtos::define_lista(const ConsultaProdutos& q) {
    Adodc->setRecordSource(q.sql, q.params);
    if (!lista_vazia()) poe_na_linha(0);
    else TDBGrid1_RowColChange();
}

void Frm_Cad_Produtos::recarrega_lista() {
    try {
        Adodc->Refresh();
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
    }
}

// ---------------------------------------------------------------- load

void Frm_Cad_Produtos::Form_Load() {
    Sessao& e = g();
    ltipo->clear();
    asFlatFrame3->setEnabled(false);
    FrameInclusao->setEnabled(false);
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(0xE0E0E0));
    move(10 / 15, 0);
    resize(13695 / 15, 9300 / 15);

    Adodc->setConnection(e.conexao);
    TDBGrid1->setDataSource(Adodc);
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    try {
        Adodc->setRecordSource(consulta_produtos(false).sql);
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Não foi possível ler a lista de produtos: ")));
    }
    estado_toolbar(QStringLiteral("I"));
    FrameGrid->show();
    Lfiltro->setText(core::texto_registros(Adodc->recordset(), false));
    Framefiltro->hide();
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, QStringLiteral("produ.grx"));
    ui::cursor_livre();
    if (!lista_vazia()) poe_na_linha(0);
    else TDBGrid1_RowColChange();
}

void Frm_Cad_Produtos::Form_Activate() {
    ui::cursor_livre();
    if (Text1->isVisible() && Text1->isEnabled()) {
        Text1->selectAll();
        Text1->setFocus();
        ui::defineCorFundo(Text1, ui::corVb(ui::Theme::kFaceBotao));
        ui::defineCorTexto(Text1, ui::corVb(0x80000012));
    }
    Command1->raise();
}

// ---------------------------------------------------------------- state

void Frm_Cad_Produtos::estado_toolbar(const QString& modo) {
    habilita_barra_cadastro(tlb, modo == QLatin1String("I"), lista_vazia());
}

void Frm_Cad_Produtos::TDBGrid1_RowColChange() {
    if (!botao(BtIncluir)->isEnabled()) return;
    limpa_produto();
    if (cod_atual()) {
        mostra_produto(Adodc->recordset());
        codigo_carregado = Adodc->recordset().text(QStringLiteral("CODIGO"));
    }
}

void Frm_Cad_Produtos::limpa_produto() {
    for (QLineEdit* w : {txtpendentevenda, txtpendentecompra, TXTFATOR1, TXTFATOR2, TXTFATOR3, txtpeso, TXTPRECO1,
                         TXTPRECO2, TXTPRECO3, TXTCOMISSAO1, TXTCOMISSAO2, TXTCOMISSAO3, txtcusto, TXTALIQUOTAICMS,
                         txt_stc, TXTALIQUOTAIPI, TXTVALORULTIMAVENDA, TXTVALORULTIMACOMPRA, TXTQTDPEDVENDA,
                         TXTQTDPEDCOMPRA, TXTSALDOTOTAL, TXTSALDODISPONIVEL, TXTPRECOCUSTOMEDIO})
        w->setText(QStringLiteral("0,00"));
    TXTNUMPEDVENDA->setText(QStringLiteral("0"));
    TXTNUMPEDCOMPRA->setText(QStringLiteral("0"));
    for (QLineEdit* w : {static_cast<QLineEdit*>(TXTCODIGO), static_cast<QLineEdit*>(txtdescRicao),
                         static_cast<QLineEdit*>(TXTUNIDADE), static_cast<QLineEdit*>(TXTCODIGOFABRICANTE),
                         static_cast<QLineEdit*>(TXTMARCA), static_cast<QLineEdit*>(TXTLOCALIZACAO),
                         static_cast<QLineEdit*>(TXTCLASSFISCAL), static_cast<QLineEdit*>(TXTCLASSTRIBUTARIA),
                         MASKDATAULTIMAVENDA, MASKDATAULTIMACOMPRA})
        w->clear();
    for (ui::FlatCombo* c : {CMBFAMILIA, CMBSUBFAMILIA, CMBFORNECEDOR}) c->setText(QString());
}

void Frm_Cad_Produtos::limpa_tudo() {
    limpa_produto();
    TXTPESOL->setText(QStringLiteral("0,000"));
    TXTPESOB->setText(QStringLiteral("0,000"));
    TXTQTDEMIN->setText(QStringLiteral("0,00"));
    TXTQTDESEG->setText(QStringLiteral("0,00"));
    Command4_Click();
    CHECKREDUCAOBASECALC->setChecked(false);
    Option2->setChecked(true);
}

void Frm_Cad_Produtos::mostra_produto(const db::Recordset& rs) {
    auto t = [&rs](const char* n) { return rs.text(QString::fromLatin1(n)); };
    auto n = [&rs](const char* n) { return rs.number(QString::fromLatin1(n)); };
    TXTCODIGO->setText(t("CODIGO"));
    txtdescRicao->setText(t("DESCRICAO"));
    TXTPESOL->setText(tres_p(n("PESO_L")));
    TXTPESOB->setText(tres_p(n("PESO_B")));
    TXTUNIDADE->setText(t("UNIDADE"));
    TXTCODIGOFABRICANTE->setText(t("CODIGOFABRICANTE"));
    TXTMARCA->setText(t("MARCA"));
    TXTLOCALIZACAO->setText(t("LOCALIZACAO"));
    CMBFAMILIA->setText(t("FAMILIA"));
    CMBSUBFAMILIA->setText(t("SUBFAMILIA"));
    TXTSALDOTOTAL->setText(dois_p(n("SALDO")));
    TXTSALDODISPONIVEL->setText(dois_p(n("DISPONIVEL")));
    CMBFORNECEDOR->setText(t("FORNECEDOR"));
    const std::pair<QLineEdit*, const char*> numeros[] = {
        {TXTPRECO1, "PRECO1"},         {TXTPRECO2, "PRECO2"},
        {TXTPRECO3, "PRECO3"},         {TXTCOMISSAO1, "COMISSAO1"},
        {TXTCOMISSAO2, "COMISSAO2"},   {TXTCOMISSAO3, "COMISSAO3"},
        {TXTFATOR1, "FATOR1"},         {TXTFATOR2, "FATOR2"},
        {TXTFATOR3, "FATOR3"},         {TXTPRECOCUSTOMEDIO, "CUSTOMEDIO"},
        {txtcusto, "CUSTO"},           {TXTALIQUOTAICMS, "ALIQUOTAICMS"},
        {TXTALIQUOTAIPI, "ALIQUOTAIPI"}, {TXTVALORULTIMAVENDA, "VALORULTIMAVENDA"},
        {TXTVALORULTIMACOMPRA, "VALORULTIMACOMPRA"}, {TXTQTDPEDVENDA, "QTDPEDVENDA"},
        {TXTQTDPEDCOMPRA, "QTDPEDCOMPRA"}, {TXTQTDEMIN, "QTDEMINIMA"},
        {TXTQTDESEG, "QTDESEGURANCA"}, {txtpendentevenda, "PENDENTE_VENDA"},
        {txtpendentecompra, "PENDENTE_compra"}, {txt_stc, "SUBSTITUICAO_TRIBUTARIA_COMPRA"},
    };
    for (const auto& [campo, coluna] : numeros) campo->setText(dois_p(n(coluna)));
    TXTCLASSFISCAL->setText(t("CLASSFISCAL"));
    TXTCLASSTRIBUTARIA->setText(t("CLASSTRIBUTARIA"));
    auto data = [&rs](const char* nome) {
        const QVariant v = rs.value(QString::fromLatin1(nome));
        return v.isNull() ? QString() : ui::formata_data(v.toDate());
    };
    MASKDATAULTIMAVENDA->setText(data("DATAULTIMAVENDA"));
    MASKDATAULTIMACOMPRA->setText(data("DATAULTIMACOMPRA"));
    auto conta = [&rs](const char* nome) {
        const QVariant v = rs.value(QString::fromLatin1(nome));
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    };
    TXTNUMPEDVENDA->setText(conta("NUMPEDVENDA"));
    TXTNUMPEDCOMPRA->setText(conta("NUMPEDCOMPRA"));
    const bool composto = rs.integer(QStringLiteral("composto")) != 0;
    Option1->setChecked(composto);
    Option2->setChecked(!composto);
    CHECKREDUCAOBASECALC->setChecked(rs.integer(QStringLiteral("REDUCAOBASECALC")) != 0);
    txtpeso->setText(ui::formata(n("PESO_L"), QStringLiteral("######0.00")));
    mostra_figura(t("caminhoimagem"));
    txtcaminho->setText(t("caminhoimagem"));
}

void Frm_Cad_Produtos::mostra_figura(const QString& caminho) {
    Picture1->clear();
    if (caminho.trimmed().isEmpty()) return;
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (img.isNull()) return;
    Picture1->setPixmap(QPixmap::fromImage(img).scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- field arithmetic

void Frm_Cad_Produtos::fatorcalc() {
    const std::pair<QLineEdit*, QLineEdit*> tiers[] = {
        {TXTFATOR1, TXTPRECO1}, {TXTFATOR2, TXTPRECO2}, {TXTFATOR3, TXTPRECO3}};
    for (const auto& [fator, preco] : tiers) {
        const std::optional<double> p = preco_por_fator(zero_p(txtcusto), zero_p(fator));
        if (p) preco->setText(dois_p(*p));
    }
}

void Frm_Cad_Produtos::calc_tot_saldo() {
    bool ok = false;
    const double saldo = ui::parseNumeroBr(TXTSALDOTOTAL->text(), &ok);
    if (!ok) {
        ui::cursor_livre();
        return;
    }
    TXTSALDODISPONIVEL->setText(ui::formata(
        disponivel_de(saldo, zero_p(txtpendentecompra), zero_p(txtpendentevenda)),
        QStringLiteral("#######0.00")));
}

// ---------------------------------------------------------------- toolbar

void Frm_Cad_Produtos::tlb_ButtonClick(int indice) {
    QAction* a = botao(indice);
    if (!a || a->isSeparator() || !a->isEnabled()) return;
    switch (indice) {
    case BtIncluir: incluir(); break;
    case BtAlterar: alterar(); break;
    case BtGravar: gravar(); break;
    case BtExcluir: excluir(); break;
    case BtRetornar: retornar(); break;
    case BtFiltrar: filtrar(); break;
    case BtRelatorio: relatorio(); break;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao); break;
    case BtEtiquetas: exporta_etiquetas(); break;
    case BtSair: sair(); break;
    default: break;
    }
}

void Frm_Cad_Produtos::preenche_listas_edicao() {
    const db::Connection& c = g().conexao;
    try {
        poe_itens(CMBFAMILIA, valores_distintos(c, QStringLiteral("FAMILIAS"), QStringLiteral("FAMILIA")), true);
        poe_itens(CMBSUBFAMILIA, valores_distintos(c, QStringLiteral("FAMILIAS"), QStringLiteral("SUBFAMILIA")), true);
        poe_itens(CMBFORNECEDOR, codigos_fornecedores(c));
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
    }
}

void Frm_Cad_Produtos::incluir() {
    ltipo->setText(QStringLiteral("Incluir Produto"));
    asFlatFrame3->setEnabled(true);
    FrameInclusao->setEnabled(true);
    estado_toolbar(QStringLiteral("A"));
    FrameGrid->setEnabled(false);
    Framefiltro->hide();
    asFlatFrame9->setEnabled(false);
    ui::cursor_ocupado();
    preenche_listas_edicao();
    limpa_tudo();
    modo_cadastro = QStringLiteral("I");
    TXTCODIGO->setEnabled(true);
    TXTCODIGO->setFocus();
    ui::cursor_livre();
}

void Frm_Cad_Produtos::alterar() {
    if (!core::tem_permissao(QStringLiteral("ALETERARPRODUTO"))) return;
    if (!cod_atual()) return;
    asFlatFrame9->setEnabled(false);
    ltipo->setText(QStringLiteral("Alterar Produto"));
    asFlatFrame3->setEnabled(true);
    FrameInclusao->setEnabled(true);
    estado_toolbar(QStringLiteral("A"));
    FrameGrid->setEnabled(false);
    Framefiltro->hide();
    ui::cursor_ocupado();
    preenche_listas_edicao();
    limpa_produto();
    mostra_produto(Adodc->recordset());
    codigo_carregado = Adodc->recordset().text(QStringLiteral("CODIGO"));
    // What the panel shows now is what the save compares the typed values
    // with: each counter moves by what the user changed.
    m_carregado.saldo = zero_p(TXTSALDOTOTAL);
    m_carregado.disponivel = zero_p(TXTSALDODISPONIVEL);
    m_carregado.pendente_venda = zero_p(txtpendentevenda);
    m_carregado.pendente_compra = zero_p(txtpendentecompra);
    m_carregado.custo = zero_p(txtcusto);
    m_carregado.preco1 = zero_p(TXTPRECO1);
    ui::cursor_livre();
    modo_cadastro = QStringLiteral("A");
    txtdescRicao->setFocus();
}

Produto Frm_Cad_Produtos::le_campos() const {
    Produto p;
    p.codigo = TXTCODIGO->text();
    p.descricao = txtdescRicao->text();
    p.codigofabricante = TXTCODIGOFABRICANTE->text();
    p.marca = TXTMARCA->text();
    p.localizacao = TXTLOCALIZACAO->text();
    p.familia = CMBFAMILIA->text();
    p.subfamilia = CMBSUBFAMILIA->text();
    p.fornecedor = CMBFORNECEDOR->text();
    p.preco1 = valor_p(TXTPRECO1);
    p.preco2 = valor_p(TXTPRECO2);
    p.preco3 = valor_p(TXTPRECO3);
    p.comissao1 = valor_p(TXTCOMISSAO1);
    p.comissao2 = valor_p(TXTCOMISSAO2);
    p.comissao3 = valor_p(TXTCOMISSAO3);
    p.fator1 = valor_p(TXTFATOR1);
    p.fator2 = valor_p(TXTFATOR2);
    p.fator3 = valor_p(TXTFATOR3);
    p.customedio = valor_p(TXTPRECOCUSTOMEDIO);
    p.custo = valor_p(txtcusto);
    p.classfiscal = TXTCLASSFISCAL->text();
    p.classtributaria = TXTCLASSTRIBUTARIA->text();
    p.aliquotaicms = valor_p(TXTALIQUOTAICMS);
    p.aliquotaipi = valor_p(TXTALIQUOTAIPI);
    p.unidade = TXTUNIDADE->text();
    p.valorultimacompra = valor_p(TXTVALORULTIMACOMPRA);
    p.valorultimavenda = valor_p(TXTVALORULTIMAVENDA);
    // An empty count is stored as 0.
    p.numpedvenda = TXTNUMPEDVENDA->text().trimmed().isEmpty() ? 0 : valor_p(TXTNUMPEDVENDA);
    p.qtdpedvenda = valor_p(TXTQTDPEDVENDA);
    p.numpedcompra = TXTNUMPEDCOMPRA->text().trimmed().isEmpty() ? 0 : valor_p(TXTNUMPEDCOMPRA);
    p.qtdpedcompra = valor_p(TXTQTDPEDCOMPRA);
    p.substituicao_tributaria_compra = valor_p(txt_stc);
    p.saldo = valor_p(TXTSALDOTOTAL);
    p.peso_l = valor_p(TXTPESOL);
    p.peso_b = valor_p(TXTPESOB);
    p.disponivel = valor_p(TXTSALDODISPONIVEL);
    p.qtdeminima = valor_p(TXTQTDEMIN);
    p.qtdeseguranca = valor_p(TXTQTDESEG);
    p.pendente_venda = valor_p(txtpendentevenda);
    p.pendente_compra = valor_p(txtpendentecompra);
    p.caminhoimagem = txtcaminho->text();
    p.reducaobasecalc = CHECKREDUCAOBASECALC->isChecked();
    p.composto = Option1->isChecked();
    p.dataultimavenda = data_p(MASKDATAULTIMAVENDA);
    p.dataultimacompra = data_p(MASKDATAULTIMACOMPRA);
    return p;
}

void Frm_Cad_Produtos::gravar() {
    if (m_gravando) return;
    struct Fim {
        Frm_Cad_Produtos* w;
        ~Fim() {
            ui::cursor_livre();
            w->m_gravando = false;
        }
    } fim{this};
    m_gravando = true;
    const Sessao& e = g();
    if (TXTCODIGO->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("O Código deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        TXTCODIGO->setFocus();
        return;
    }
    if (txtdescRicao->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("A Descrição deve ser informada!"), ui::vbOKOnly | ui::vbExclamation,
                   e.titulo_sistema);
        txtdescRicao->setFocus();
        return;
    }
    const bool novo = modo_cadastro == QLatin1String("I");
    bool inclui_familia = false;
    if (novo) {
        try {
            if (produto_com_codigo(e.conexao, TXTCODIGO->text().trimmed())) {
                ui::MsgBox(QStringLiteral("Este Código já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation,
                           e.titulo_sistema);
                TXTCODIGO->setFocus();
                return;
            }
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
    const std::optional<qint64> atual = cod_atual();
    if (!novo && !atual) return;
    GravacaoProduto r;
    try {
        const Produto p = le_campos();
        CarimboProduto carimbo{e.usuario_atual, e.data_hoje, QTime::currentTime()};
        r = grava_produto(g().conexao, novo ? std::nullopt : atual, p, novo ? ContadoresCarregados{} : m_carregado,
                          carimbo, inclui_familia);
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeProdutos));
        recarrega_lista();
        return;
    }
    ui::cursor_livre();
    switch (r.situacao) {
    case SituacaoProduto::Gravado: break;
    case SituacaoProduto::CodigoDuplicado:
        ui::MsgBox(novo ? QStringLiteral("Este Código já foi cadastrado!") : QStringLiteral("Este código já foi cadastrado!"),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        TXTCODIGO->setFocus();
        return;
    case SituacaoProduto::CodigoReferenciado:
        ui::MsgBox(QStringLiteral("O código deste produto não pode ser alterado: ele já é usado em ") + r.referencia +
                       QStringLiteral("."),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        TXTCODIGO->setFocus();
        return;
    case SituacaoProduto::NaoEncontrado:
        ui::MsgBox(QStringLiteral("Este produto não existe mais: foi excluído em outra estação."),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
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
    reposiciona(r.cod_prod);
}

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
    const Sessao& e = g();
    if (!core::tem_permissao(QStringLiteral("EXCLUIRPRODUTO"))) return;
    FrameGrid->show();
    Framefiltro->hide();
    const std::optional<qint64> cod = cod_atual();
    if (!cod) return;
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este produto?"), ui::vbYesNo | ui::vbQuestion,
                   e.titulo_sistema) != ui::vbYes)
        return;
    ExclusaoProduto r;
    try {
        r = exclui_produto(g().conexao, *cod);
    } catch (const std::exception& err) {
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeProdutos));
        recarrega_lista();
        return;
    }
    if (r.situacao == SituacaoExclusaoProduto::Referenciado) {
        ui::MsgBox(QStringLiteral("Este produto não pode ser excluído: ele é usado em ") + r.referencia +
                       QStringLiteral("."),
                   ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    recarrega_lista();
    estado_toolbar(QStringLiteral("I"));
    limpa_produto();
    ltipo->clear();
    if (!lista_vazia()) poe_na_linha(0);
}

void Frm_Cad_Produtos::retornar() {
    if (asFlatFrame3->isVisibleTo(this)) {
        asFlatFrame3->hide();
        return;
    }
    volta_navegacao();
}

void Frm_Cad_Produtos::filtrar() {
    ui::cursor_ocupado();
    for (ui::FlatCombo* c : {fcmbcodigo, ccmbfabricante, fcmbdescricao, fcmbfamilia, fcmbsubfamilia, fcmbmarca,
                             fcmbfornecedor, fcmbsaldo})
        c->clear();
    fcmbsaldo->addItems(opcoes_saldo());
    const std::pair<ui::FlatCombo*, const char*> listas[] = {
        {fcmbcodigo, "codigo"},         {ccmbfabricante, "CODIGOFABRICANTE"}, {fcmbdescricao, "descricao"},
        {fcmbfamilia, "familia"},       {fcmbsubfamilia, "subfamilia"},       {fcmbmarca, "MARCA"},
        {fcmbfornecedor, "FORNECEDOR"},
    };
    try {
        for (const auto& [lista, coluna] : listas)
            lista->addItems(valores_produtos(g().conexao, QString::fromLatin1(coluna)));
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
    }
    for (ui::FlatCombo* c : {fcmbcodigo, ccmbfabricante, fcmbdescricao, fcmbfamilia, fcmbsubfamilia, fcmbmarca,
                             fcmbfornecedor, fcmbsaldo})
        c->setText(QString());
    Framefiltro->show();
    ltipo->clear();
    asFlatFrame3->setEnabled(false);
    FrameInclusao->setEnabled(false);
    fcmbcodigo->setFocus();
    ui::cursor_livre();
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
    const ConsultaProdutos q = consulta_filtro_produtos(f);
    try {
        define_lista(q);
    } catch (const db::Error& e) {
        core::reporta_erro(e, core::FormaErro::exclamacao());
        return;
    }
    Lfiltro->setText(core::texto_registros(Adodc->recordset(), q.filtro_ativo));
    Framefiltro->hide();
}

void Frm_Cad_Produtos::btfilvolta_Click() { Framefiltro->hide(); }

void Frm_Cad_Produtos::relatorio() {
    Sessao& e = g();
    reports::pedido_relatorio().flag_impressao = QStringLiteral("Sim");
    reports::pedido_relatorio().tela = kNomeProdutos;
    reports::pedido_relatorio().sql = Adodc->recordSource();
    reports::pedido_relatorio().parametros = Adodc->params();
    ui::Forms::show(QStringLiteral("Imprimir"), true);
}

void Frm_Cad_Produtos::exporta_etiquetas() {
    const Sessao& e = g();
    ui::cursor_ocupado();
    try {
        db::Connection etiquetas =
            db::schema::createOrUpgrade(e.caminho_dados.isEmpty() ? QDir::currentPath() : e.caminho_dados,
                                        QStringLiteral("ORVALTA"));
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
    if (!FrameGrid->isEnabled()) {
        volta_navegacao();
        return;
    }
    Unload();
}

// ---------------------------------------------------------------- list

void Frm_Cad_Produtos::asFlatCommand1_Click() {
    asFlatCommand1->setText(asFlatCommand1->text() == QLatin1String("Cod.") ? QStringLiteral("Desc.")
                                                                            : QStringLiteral("Cod."));
    ui::cursor_ocupado();
    try {
        define_lista(consulta_produtos(asFlatCommand1->text() != QLatin1String("Cod.")));
        Lfiltro->setText(core::texto_registros(Adodc->recordset(), false));
    } catch (const db::Error& e) {
        ui::cursor_livre();
        core::reporta_erro(e, core::FormaErro::exclamacao());
        return;
    }
    Text1_Change();
    if (Text1->isVisible() && Text1->isEnabled()) {
        Text1->selectAll();
        Text1->setFocus();
    }
    ui::cursor_livre();
}

void Frm_Cad_Produtos::Text1_Change() {
    if (Text1->text().trimmed().isEmpty() || lista_vazia()) return;
    const QString coluna =
        asFlatCommand1->text() == QLatin1String("Desc.") ? QStringLiteral("descricao") : QStringLiteral("codigo");
    db::Recordset& rs = Adodc->recordset();
    if (rs.Eof() || rs.Bof()) rs.MoveFirst();
    if (!rs.Find(coluna, Text1->text(), db::Recordset::Prefix)) rs.MoveFirst();
    poe_na_linha(rs.AbsolutePosition() - 1);
}

// ---------------------------------------------------------------- picture

void Frm_Cad_Produtos::Command1_Click() {
    asFlatFrame3->raise();
    Command1->raise();
    asFlatFrame3->setVisible(!asFlatFrame3->isVisibleTo(this));
}

void Frm_Cad_Produtos::Command3_Click() {
    const QString pasta = QDir::currentPath();
    const QString arquivo = ui::dialogs().openFileName(
        QStringLiteral("Escolha um Diretório"), {},
        QStringLiteral("Figuras *.bmp (*.bmp);;Figuras *.ico (*.ico);;Figuras *.gif (*.gif);;Figuras *.jpg (*.jpg);;"
                       "Figuras *.jpeg (*.jpeg)"));
    QDir::setCurrent(pasta);
    if (arquivo.isEmpty()) return;   // cancelled: the picture and path stay
    if (!QFileInfo(arquivo).isFile()) {
        ui::MsgBox(QStringLiteral("Figura não encontrada"), ui::vbOKOnly | ui::vbCritical, QStringLiteral("Figura inválida"));
        return;
    }
    QImageReader leitor(arquivo);
    const QImage img = leitor.read();
    if (img.isNull()) return;
    Picture1->setPixmap(QPixmap::fromImage(img).scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    txtcaminho->setText(QFileInfo(arquivo).absoluteFilePath());
}

void Frm_Cad_Produtos::Command4_Click() {
    txtcaminho->clear();
    Picture1->clear();
}

ORV_REGISTER_FORM(Frm_Cad_Produtos);

} // namespace orv::registers
