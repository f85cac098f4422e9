// Boxes sized for a realistic value show it whole once laid out in a
// squeezed row; a grid sized for three rows keeps them in view however
// little room its window has.
#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>
#include "core/medidas_tela.h"
#include "platform/ui/controles.h"

using namespace orv;

namespace {

// The width the text of `campo` gets once the layout is done.
int largura_do_texto(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->width() - 9;   // frame, margins and cursor
    auto* c = qobject_cast<QComboBox*>(campo);
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 4;
}

TEST(MedidasTela, CaixasMostramOValorInteiroNumaLinhaApertada) {
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    auto* texto = new ui::FlatTextBox(&janela);
    auto* lista = new ui::FlatCombo(&janela);
    auto* lista_fixa = new QComboBox(&janela);
    const struct {
        QWidget* campo;
        core::Campo tipo;
    } casos[] = {{texto, core::Campo::Preco}, {lista, core::Campo::Cnpj}, {lista_fixa, core::Campo::Codigo}};
    for (const auto& c : casos) {
        linha->addWidget(c.campo);
        core::largura_para(c.campo, c.tipo);
    }
    janela.resize(10, 10);   // the layout keeps the boxes at their minimum
    janela.show();
    QApplication::processEvents();
    for (const auto& c : casos)
        EXPECT_GE(largura_do_texto(c.campo), c.campo->fontMetrics().horizontalAdvance(core::amostra_de(c.tipo)))
            << c.campo->metaObject()->className() << " " << core::amostra_de(c.tipo).toStdString();
}

TEST(MedidasTela, NomeDoControleDizOCampo) {
    const struct {
        const char* nome;
        core::Campo tipo;
    } casos[] = {
        {"txtcnpj", core::Campo::Cnpj},        {"TxtFone2", core::Campo::Fone},
        {"txtfone1cobranca", core::Campo::Fone}, {"txtie", core::Campo::Inscricao},
        {"TxtCEP", core::Campo::Cep},          {"txtsiteentrega", core::Campo::Site},
        {"TxtEmail", core::Campo::Email},      {"Ftxtrazao", core::Campo::Nome},
        {"cmbfornecedor", core::Campo::Companhia},  {"itxtqtde", core::Campo::Quantidade},
        {"itxtpreco", core::Campo::Preco},     {"itxticms", core::Campo::Percentual},
        {"TxtLimite", core::Campo::Valor},     {"cmbestadoentrega", core::Campo::Uf},
        {"txtpasta_nfe", core::Campo::Caminho}, {"Vencimento", core::Campo::Data},
        {"txt_pedido_cliente", core::Campo::Codigo},
        // Names once read as another kind: a discount in reais is money,
        // what was paid too; a unit, the IBGE codes.
        {"txtdescontoreal", core::Campo::Valor}, {"txtpago", core::Campo::Valor},
        {"txttroco", core::Campo::Valor},      {"itxtunidade", core::Campo::Unidade},
        {"txt_cod_mun", core::Campo::Municipio}, {"txt_numero_ibge", core::Campo::Municipio},
        {"itxtdesconto", core::Campo::Percentual},
        {"Text1", core::Campo::Nenhum},        {"TxtObs", core::Campo::Nenhum},
    };
    for (const auto& c : casos) EXPECT_EQ(core::campo_por_nome(QString::fromUtf8(c.nome)), c.tipo) << c.nome;
}

// Long fields take their whole width where the window can give it, and give
// width back, down to what they had, where the window would not fit.
TEST(MedidasTela, CamposLongosCedemLarguraQuandoAJanelaNaoCabe) {
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    auto* nome = new ui::FlatTextBox(&janela);
    nome->setObjectName(QStringLiteral("txtrazao"));
    auto* email = new ui::FlatTextBox(&janela);
    email->setObjectName(QStringLiteral("txtemail"));
    auto* cnpj = new ui::FlatTextBox(&janela);
    cnpj->setObjectName(QStringLiteral("txtcnpj"));
    for (QWidget* w : {nome, email, cnpj}) linha->addWidget(w);

    core::larguras_da_janela(&janela, 2000);
    EXPECT_GE(nome->minimumWidth(), nome->fontMetrics().horizontalAdvance(core::amostra_de(core::Campo::Nome)));
    const int cheia = janela.minimumSizeHint().width();

    QWidget apertada;
    auto* l2 = new QHBoxLayout(&apertada);
    auto* nome2 = new ui::FlatTextBox(&apertada);
    nome2->setObjectName(QStringLiteral("txtrazao"));
    auto* cnpj2 = new ui::FlatTextBox(&apertada);
    cnpj2->setObjectName(QStringLiteral("txtcnpj"));
    l2->addWidget(nome2);
    l2->addWidget(cnpj2);
    const int limite = cnpj2->fontMetrics().horizontalAdvance(core::amostra_de(core::Campo::Cnpj)) + 120;
    core::larguras_da_janela(&apertada, limite);
    EXPECT_LE(apertada.minimumSizeHint().width(), limite);
    EXPECT_GT(cheia, limite);
    // The short field keeps its whole width; the long one grows with the row.
    EXPECT_GE(cnpj2->minimumWidth(), cnpj2->fontMetrics().horizontalAdvance(core::amostra_de(core::Campo::Cnpj)));
    EXPECT_EQ(nome2->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

// A shown window whose fields were fitted comes to rest: measuring it again
// on a layout request must not itself ask for another layout.
TEST(MedidasTela, JanelaMostradaFicaEmRepouso) {
    QWidget janela;
    auto* raiz = new QVBoxLayout(&janela);
    auto* painel = new QFrame(&janela);
    auto* linha = new QHBoxLayout(painel);
    for (const char* nome : {"txtrazao", "txtemail", "txtcnpj"}) {
        auto* caixa = new ui::FlatTextBox(painel);
        caixa->setObjectName(QString::fromLatin1(nome));
        linha->addWidget(caixa);
    }
    raiz->addWidget(painel);
    core::larguras_da_janela(&janela, 300);
    janela.show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();

    struct Conta : QObject {
        int pedidos = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::LayoutRequest) ++pedidos;
            return false;
        }
    } conta;
    janela.installEventFilter(&conta);
    painel->installEventFilter(&conta);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(conta.pedidos, 0);
}

// Before the window is laid out a panel's width is a guess: a panel that
// seems too narrow then takes width from its long fields only, and a short
// value (an amount) stays whole.
TEST(MedidasTela, PainelAindaSemLarguraNaoCortaValorCurto) {
    QWidget janela;
    auto* raiz = new QVBoxLayout(&janela);
    auto* corpo = new QVBoxLayout;
    raiz->addLayout(corpo);
    auto* painel = new QFrame(&janela);
    auto* linha = new QHBoxLayout(painel);
    auto* nome = new ui::FlatTextBox(painel);
    nome->setObjectName(QStringLiteral("txtrazao"));
    auto* total = new ui::FlatTextBox(painel);
    total->setObjectName(QStringLiteral("itxttotalmovimento"));
    linha->addWidget(nome);
    linha->addWidget(total);
    corpo->addWidget(painel);
    painel->resize(80, 20);

    core::larguras_da_janela(&janela, 5000);
    EXPECT_GE(total->minimumWidth(), core::largura_texto(total, core::amostra_de(core::Campo::Valor)));
    EXPECT_EQ(nome->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

// A field's width never lowers what a combo asks for itself: a state combo
// sized to its contents while still empty, and a list whose minimum Qt took
// before its items came, keep that minimum in a row squeezed to its least.
TEST(MedidasTela, ComboNuncaFicaAbaixoDoMinimoQuePede) {
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    auto* estado = new ui::FlatCombo(&janela);
    estado->setObjectName(QStringLiteral("CmbEstado"));
    estado->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* origem = new ui::FlatCombo(&janela);
    origem->setObjectName(QStringLiteral("iCmbOrigem"));
    const int pedido_vazio = origem->minimumSizeHint().width();   // taken while empty
    origem->addItem(QStringLiteral("LOJA"));
    auto* nome = new ui::FlatTextBox(&janela);
    nome->setObjectName(QStringLiteral("txtrazao"));
    for (QWidget* w : {static_cast<QWidget*>(estado), static_cast<QWidget*>(origem), static_cast<QWidget*>(nome)})
        linha->addWidget(w);
    core::largura_para(origem, QStringLiteral("LOJA"));
    core::larguras_da_janela(&janela, 2000);
    janela.resize(janela.minimumSizeHint());   // every control at its least
    janela.show();
    QApplication::processEvents();
    EXPECT_GE(estado->width(), estado->minimumSizeHint().width());
    EXPECT_GE(origem->width(), pedido_vazio);
    EXPECT_GE(origem->width(), origem->minimumSizeHint().width());
}

// Where the window cannot fit, a list still keeps its longest item: the long
// text box gives the width instead.
TEST(MedidasTela, ListaNaoCedeAbaixoDoItemMaisLongo) {
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    auto* lista = new ui::FlatCombo(&janela, ui::FlatCombo::Estilo::DropDownList);
    lista->setObjectName(QStringLiteral("icmbdescricao"));
    lista->addItems({QStringLiteral("CABO"), QStringLiteral("Kit estação de trabalho (mesa, cadeira e montagem)")});
    auto* nome = new ui::FlatTextBox(&janela);
    nome->setObjectName(QStringLiteral("txtrazao"));
    linha->addWidget(lista);
    linha->addWidget(nome);
    const int item = lista->minimumSizeHint().width();
    core::larguras_da_janela(&janela, item + 60);
    EXPECT_GE(lista->minimumWidth(), item);
    EXPECT_LE(janela.minimumSizeHint().width(), item + 60 + 40);   // the box gave what it had
}

TEST(MedidasTela, TextoDesabilitadoLegivelEmQualquerFundo) {
    for (const QColor fundo : {QColor(Qt::white), QColor(0xFF, 0xFF, 0xC0), QColor(0xFF, 0xFF, 0x80),
                               QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80), QColor(0x00, 0x00, 0x80)}) {
        const QColor texto = core::cor_texto_desabilitado(fundo);
        EXPECT_GE(core::contraste(texto, fundo), 4.5) << fundo.name().toStdString();
        EXPECT_NE(texto, QColor(Qt::black)) << "sem cinza para " << fundo.name().toStdString();
    }
}

TEST(MedidasTela, GradeGuardaTresLinhasSemModeloAindaEComEle) {
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    auto* grade = new QTableView(&janela);
    coluna->addWidget(grade);
    core::altura_para_linhas(grade);   // before any model, as windows build their grids
    QStandardItemModel dados(10, 12);
    grade->setModel(&dados);
    janela.resize(300, 10);
    janela.show();
    QApplication::processEvents();
    EXPECT_GE(grade->viewport()->height(), 3 * grade->verticalHeader()->defaultSectionSize());
}

} // namespace
