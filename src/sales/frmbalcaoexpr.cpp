// The express counter-sale window: its controls (frmbalcaoexpr.ui), the
// menus, the load, the grid and the two pictures. The entry strip, the
// customer panel and the payment kind are in frmbalcaoexpr_itens.cpp, the
// end of a sale in frmbalcaoexpr_fechamento.cpp.
#include "sales/frmbalcaoexpr.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "sales/balcao_nota_painel.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/frmbalcaoexpr_comum.h"
#include "sales/regras/balcao.h"

namespace orv::sales {

using namespace frmbalcaoexpr_detalhe;

namespace frmbalcaoexpr_detalhe {

// The file that names the picture of Picture1 (1) or Picture2 (2), in the
// program's folder.
QString expr_arquivo_figura(int figura) {
    return QDir(g().caminho_app).filePath(figura == 2 ? QStringLiteral("telavenda3.vlx")
                                                      : QStringLiteral("telavenda2.vlx"));
}

// The right button released over a picture box.
class ExprCliqueFigura : public QObject {
public:
    ExprCliqueFigura(frmbalcaoexpr* janela, int figura) : QObject(janela), m_janela(janela), m_figura(figura) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const int botao = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
            m_janela->Picture_MouseUp(m_figura, botao);
        }
        return QObject::eventFilter(o, e);
    }

private:
    frmbalcaoexpr* m_janela;
    int m_figura;
};

} // namespace frmbalcaoexpr_detalhe

frmbalcaoexpr::frmbalcaoexpr() : JanelaBalcao(kNomeExpr, QStringLiteral("Venda Expressa")) {
    Ui::FormBalcaoExpr::setupUi(this);
    monta_partes({asFlatFrame6, linhaEntrada, asFlatFrame2, TDBGrid2, Text4, itxttotalmovimento, paginaVenda}, icmbdescricao,
                 TXTDATAA, true);
    // This window's texts in the shared forms.
    const std::pair<QWidget*, const char*> textos[] = {
        {rotPedido, "Venda"},          {asFlatCommand1, "Selecionar Produto"},
        {itxtqtde, "1,00"},            {itxtpreco, "0,00"},  {itxtdescontoitem, "0,00"}, {itxtipi, "0,00"},
        {itxticms, "0,00"},            {itxtvalor, "0,00"},  {itxtsaldo, "0,00"},        {itxtpedido, "0"}};
    for (const auto& [w, t] : textos) w->setProperty("text", QString::fromUtf8(t));
    // From the code straight to the quantity, as on the detailed window: the
    // description (filled by the look-up) comes after the item discount.
    ordem_tab({icmbproduto, itxtqtde, itxtpreco, itxtdescontoitem, icmbdescricao, itxtunidade, itxtipi, itxticms,
               itxtvalor, itxtsaldo, itxtpedido, cmbvendedor, itxtobservacao, Btipo, asFlatCommand1, asImageCommand2,
               asImageCommand1, asImageCommand3, TDBGrid2});
    pagamento().ordem_tab(TDBGrid2);
    recibo_reabilita_sempre = true;
    destaca_razao = false;
    monta_barra_e_menus(raiz, {"barra_menu", "Cartão Débito", "Cartão Crédito ", false});
    asFlatCommand4->setToolTip(QStringLiteral("Mais Informações."));
    QFont grande = Text4->font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    Text4->setFont(grande);
    int n = 1;
    for (QLabel* p : {Picture1, Picture2}) p->installEventFilter(new ExprCliqueFigura(this, n++));
    lugar_das_figuras({Picture1, Picture2});
    coloca_nota(raiz, kBalcaoNotaExpressa);
    liga_comum();
    liga_eventos();
    liga_fechamento();
    liga_menus();
}

frmbalcaoexpr::~frmbalcaoexpr() = default;

void frmbalcaoexpr::liga_menus() {
    connect(mnnovo, &QAction::triggered, this, [this] { Tlb2_ButtonClick(BtProximo); });
    connect(mnconfirmar, &QAction::triggered, this, [this] { Tlb2_ButtonClick(BtConfirmar); });
    connect(mnconcluir, &QAction::triggered, this, [this] {
        if (!asFlatFrame2->isHidden()) asFlatCommand6_Click();
    });
    // F12 prints the sale's list (toolbar position 13); it does not leave.
    connect(mnvoltar, &QAction::triggered, this, [this] { Tlb2_ButtonClick(BtImprimir); });
}

// ====================================================================== load

void frmbalcaoexpr::Form_Load() {
    if (core::JanelaPrincipal* j = core::janela_principal()) j->define_alerta_mensagens(false);
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(0xFDBC75));
    move(0, 0);
    resize(ui::twips(12100), ui::twips(7400));
    produtos_carregados = QStringLiteral("Nao");
    if (!carga_comum({})) return;
    // From here a failing step (layout file, pictures) ends the preparation
    // quietly; the window opens all the same.
    if (prepara_grade()) {
        limpa_item();
        ui::aguarda(2);
        carrega_figuras();
    }
    ui::cursor_livre();
}

// The grid's record source: the current sale's lines, newest first, in the
// six designed columns. The row change is wired once the grid has its lines.
void frmbalcaoexpr::liga_linhas() {
    connect(TDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmbalcaoexpr::TDBGrid2_RowColChange, Qt::UniqueConnection);
    Adodc1->setRecordSource(consulta_balcao(usuario_tabelas(), caixa_atual));
    const db::Recordset& rs = Adodc1->recordset();
    const struct {
        const char* campo;
        const char* titulo;
        const char* formato;
        int alinhamento;
    } desenhadas[] = {{"PRODUTO", "Produto", "", core::AlinhaGeral},
                      {"DESCRICAO", "Descrição", "", core::AlinhaGeral},
                      {"QTDE", "Qtde", "#####0.00", core::AlinhaDireita},
                      {"PRECO", "Preço", "#####0.00", core::AlinhaDireita},
                      {"VALOR", "Valor Total", "######0.00", core::AlinhaDireita},
                      {"UNIDADE", "Un.", "", core::AlinhaCentro}};
    QList<core::ColunaGrade> colunas;
    QStringList vistas;
    for (const auto& d : desenhadas) {
        core::ColunaGrade c;
        c.campo = QString::fromLatin1(d.campo);
        c.titulo = QString::fromUtf8(d.titulo);
        c.formato = QString::fromLatin1(d.formato);
        c.alinhamento = d.alinhamento;
        colunas.append(c);
        vistas << c.campo;
    }
    for (int i = 0; rs.isOpen() && i < rs.fieldCount(); ++i) {
        if (vistas.contains(rs.fieldInfo(i).name, Qt::CaseInsensitive)) continue;
        core::ColunaGrade oculta;
        oculta.campo = rs.fieldInfo(i).name;
        oculta.oculta = true;
        colunas.append(oculta);
    }
    TDBGrid2->aplicaColunas(colunas);
}

bool frmbalcaoexpr::prepara_grade() {
    try {
        for (QWidget* w : std::initializer_list<QWidget*>{icmbdescricao, icmbproduto, itxtqtde})
            ui::defineCorTexto(w, ui::corVb(0x800000));
        TDBGrid2->setAllowUpdate(false);
        core::VisualGrade v = TDBGrid2->visual();
        v.linhasAlternadas = true;
        v.corLinhaPar = v.corLinhaImpar = ui::corVb(0xF2FFF0);
        v.corFundoSelecao = ui::corVb(0xFD811C);
        v.corTextoSelecao = ui::corVb(0xFFFFFF);
        TDBGrid2->setVisual(v);
        ui::aguarda(2);
        // The designed layout is stored as "lconP" at every load; the user's
        // "lconF" is loaded only by "Carregar Layout".
        TDBGrid2->setLayoutFileName(kLayoutExpr);
        TDBGrid2->addLayout(QStringLiteral("lconP"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmbalcaoexpr::carrega_figuras() {
    int figura = 1;
    for (QLabel* caixa : {Picture1, Picture2}) {
        const QString caminho = figura_do_arquivo(expr_arquivo_figura(figura++));
        if (caminho.isEmpty()) continue;
        const QPixmap imagem(caminho);
        // A picture that cannot be loaded ends the preparation: the second
        // one is not tried either.
        if (imagem.isNull()) break;
        caixa->setPixmap(imagem);
    }
    lugar_das_figuras({Picture1, Picture2});
}

void frmbalcaoexpr::Picture_MouseUp(int figura, int botao) {
    if (botao != 2) return;
    QLabel* caixa = figura == 2 ? Picture2 : Picture1;
    const QString pasta = QDir::currentPath();
    const QString caminho = escolhe_figura();
    // An empty name (no choice) leaves the box without a picture and the file
    // empty; a file that is no picture changes nothing. Failures show no
    // message.
    bool carregada = true;
    if (caminho.isEmpty()) {
        caixa->clear();
    } else {
        const QPixmap imagem(caminho);
        carregada = !imagem.isNull();
        if (carregada) caixa->setPixmap(imagem);
    }
    lugar_das_figuras({Picture1, Picture2});
    if (carregada)
        texto::grava_linhas(expr_arquivo_figura(figura), caminho.isEmpty() ? QStringList() : QStringList{caminho});
    ui::aguarda(10);
    QDir::setCurrent(pasta);
    ui::aguarda(10);
}

QString frmbalcaoexpr::descricao_digitada() const { return icmbdescricao->text(); }
QString frmbalcaoexpr::vencimento_digitado() const { return TXTDATAA->text(); }
void frmbalcaoexpr::define_vencimento(const QString& data) { TXTDATAA->setText(data); }
void frmbalcaoexpr::foco_produto() { icmbproduto->setFocus(); }

void frmbalcaoexpr::mostra_painel_pagamento() {
    asFlatFrame2->show();
    asFlatFrame2->raise();
}

// ====================================================================== toolbar

void frmbalcaoexpr::proximo() {
    const EntradaBalcao e = entrada();
    auto recusa = [this](const RecusaBalcao& r) { recusa_linha(r); };
    try {
        const InclusaoBalcao r = inclui_item_balcao(g().conexao, tabela_atual(), e, false, TelaBalcao::Expressa);
        if (r.recusa) return recusa(*r.recusa);
        peso_item = 0;
    } catch (const std::exception& x) {
        core::reporta_erro(x, kNomeExpr);
        return;
    }
    limpa_item();
    calc_total();
    if (visivel_habilitado(icmbproduto)) icmbproduto->setFocus();
}

ORV_REGISTER_FORM(frmbalcaoexpr);

} // namespace orv::sales
