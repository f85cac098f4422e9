// Working states of the registers: the data frame of a new row and of the
// shop's rows taken up for altering, the filter panels and the side panels
// their own buttons open.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTreeWidget>

#include "estados_janelas.h"
#include "platform/ui/form.h"

namespace {

using orv::test::EstadoJanela;

// A state reached by clicking the buttons `botoes` in turn.
EstadoJanela cadastro_por_botoes(const char* nome, std::initializer_list<const char*> botoes) {
    QStringList textos;
    for (const char* b : botoes) textos << QString::fromUtf8(b);
    return {QString::fromUtf8(nome), [textos](orv::ui::Form* f) {
                for (const QString& t : textos)
                    EXPECT_TRUE(orv::test::clica_botao(f, t)) << "sem o botão " << t.toStdString();
            }};
}

const EstadoJanela kInclusao = cadastro_por_botoes("inclusão", {"Incluir"});
const EstadoJanela kAlteracao = cadastro_por_botoes("alteração", {"Alterar"});
const EstadoJanela kFiltro = cadastro_por_botoes("filtro", {"Filtrar"});

// A company taken up for altering, on the address tab `aba`, chosen as a click does.
EstadoJanela aba_companhia(const char* nome, int aba) {
    return {QString::fromUtf8(nome), [aba](orv::ui::Form* f) {
                EXPECT_TRUE(orv::test::clica_botao(f, QStringLiteral("Alterar")));
                auto* abas = f->findChild<QTabBar*>(QStringLiteral("TabStrip1"));
                ASSERT_NE(abas, nullptr);
                abas->setCurrentIndex(aba);
                emit abas->tabBarClicked(aba);
            }};
}

const bool kEstadosCompanhias = orv::test::registra_estados(
    "Frm_Cad_Companhias", {kInclusao, kAlteracao, aba_companhia("alteração entrega", 1),
                           aba_companhia("alteração cobrança", 2), kFiltro,
                           cadastro_por_botoes("impostos", {"Impostos"}),
                           cadastro_por_botoes("mala direta", {"Mala Direta"})});
const bool kEstadosProdutos = orv::test::registra_estados(
    "Frm_Cad_Produtos", {kInclusao, kAlteracao, kFiltro, cadastro_por_botoes("mais", {"Alterar", "Mais"})});
const bool kEstadosCaixas = orv::test::registra_estados(
    "Frm_Cad_Caixas", {kInclusao, kAlteracao, cadastro_por_botoes("transferência", {"TransferÊncia entre caixas"})});

const bool kEstadosUsuario = orv::test::registra_estados("Frm_Cad_usuario", {kAlteracao});
// The bill of materials: a product's components, and a component typed.
const bool kEstadosComposto = orv::test::registra_estados(
    "Frmcomposto", {cadastro_por_botoes("componentes", {"Alterar"}),
                    cadastro_por_botoes("entrada", {"Alterar", "Incluir"})});

// The company picker's address pages, chosen in its page tree as a click does.
EstadoJanela pagina_seletor(const char* nome, const char* ramo, const char* pagina) {
    const QString r = QString::fromUtf8(ramo), p = QString::fromUtf8(pagina);
    return {QString::fromUtf8(nome), [r, p](orv::ui::Form* f) {
                auto* arvore = f->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
                ASSERT_NE(arvore, nullptr);
                for (QTreeWidgetItem* it : arvore->findItems(p, Qt::MatchExactly | Qt::MatchRecursive)) {
                    if (!it->parent() || it->parent()->text(0) != r) continue;
                    arvore->setCurrentItem(it);
                    emit arvore->itemClicked(it, 0);
                    return;
                }
                ADD_FAILURE() << "sem a página " << p.toStdString();
            }};
}

const bool kEstadosSeletorCompanhia = orv::test::registra_estados(
    "frmorc2", {cadastro_por_botoes("nova companhia", {"Incluir nova Companhia."}),
                pagina_seletor("endereço principal", "Endereço", "Principal"),
                pagina_seletor("entrega", "Endereço", "Entrega"), pagina_seletor("cobrança", "Endereço", "Cobrança")});
const bool kEstadosSeletorProduto = orv::test::registra_estados("P_Produtos", {kFiltro});

// The registers whose tables the shop leaves empty: the data frame of a new row.
const bool kEstadosSimples = [] {
    for (const char* janela : {"Frm_Cad_natureza", "Frm_Cad_familia", "Frm_Cad_icms", "Frm_Cad_servicos",
                               "Frm_Cad_transp", "Frm_Cad_Vendedor", "frm_cartao_credito", "Frm_Cad_Cartoes",
                               "Frm_Cad_Categorias", "Frm_Cad_Documento", "Frm_Cad_usuario"})
        orv::test::registra_estados(janela, {kInclusao});
    return true;
}();

} // namespace
