// The settings row without a window: the delivered row, the row save, the
// posting defaults and their resolution, and the document counters.
#include "settings/settings_fixture.h"
#include "platform/db/recordset.h"
#include "settings/regras/preferencias.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::settings;

namespace {

class PreferenciasTest : public test::SettingsTest {
protected:
    db::Connection& c() { return g().conexao; }
    QVariant campo(const QString& coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM preferencia ORDER BY id_preferencia LIMIT 1")
                              .arg(db::quoteIdentifier(coluna)));
    }
    // A second workstation: another handle on the database file, writing
    // outside this window's transaction.
    void outra_estacao(const QString& sql) {
        const orv::db::EscopoDeTeste escopo_de_teste("outra estação: outra_estacao");
        db::Connection outra = db::Connection::open(g().caminho_banco, false);
        outra.execute(sql);
    }
};

TEST_F(PreferenciasTest, LinhaEntregue) {
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM preferencia").toInt(), 1);
    const ValoresContadores v = le_contadores(c());
    for (int i = 0; i < kNumContadores; ++i)
        EXPECT_EQ(v[i], static_cast<Contador>(i) == Contador::Nota ? 1 : 0) << coluna(static_cast<Contador>(i)).toStdString();
    EXPECT_EQ(campo("TIPO_BALCAO").toString(), "Detalhado");
    EXPECT_EQ(campo("BEMATECh").toInt(), 0);
    EXPECT_GE(c().scalar("SELECT COUNT(*) FROM EXEMPLO").toInt(), 1);
}

TEST_F(PreferenciasTest, GravaLinhaEditaAPrimeiraOuCriaUmaNaTabelaVazia) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: GravaLinhaEditaAPrimeiraOuCriaUmaNaTabelaVazia");
    c().execute("DELETE FROM preferencia");
    inicia_padroes(c(), {"Caixa Loja", "Vendas", "Balcão", "LOJA1", "Dinheiro"}, {});
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM preferencia").toInt(), 1);
    EXPECT_EQ(campo("CAIXAR").toString(), "Caixa Loja");
    EXPECT_EQ(campo("CAIXAP").toString(), "");   // an empty combo writes an empty text

    DadosEmpresa d;
    d.razao = "  " + QString(60, QLatin1Char('R')) + "  ";
    d.bairro = "  Centro";
    d.caminho_monitor = " /opt/monitor";
    d.cidade = " Itu ";
    d.credito_icms = 2.5;
    inicia_dados_empresa(c(), d);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM preferencia").toInt(), 1);   // the same row
    EXPECT_EQ(campo("CAIXAR").toString(), "Caixa Loja");                    // other group kept
    EXPECT_EQ(campo("RAZAO").toString(), QString(50, QLatin1Char('R')));
    EXPECT_EQ(campo("BAIRRO").toString(), "  Centro");
    EXPECT_EQ(campo("CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR").toString(), " /opt/monitor");
    EXPECT_EQ(campo("CIDADE").toString(), "Itu");
    EXPECT_DOUBLE_EQ(campo("credito_icms").toDouble(), 2.5);

    // With two rows only the first is edited.
    c().execute("INSERT INTO preferencia (CAIXAR) VALUES ('segunda')");
    inicia_padroes(c(), {"Banco Central", "", "", "", ""}, {});
    EXPECT_EQ(c().scalar("SELECT CAIXAR FROM preferencia ORDER BY id_preferencia DESC LIMIT 1").toString(), "segunda");
    EXPECT_EQ(le_padroes(c(), TipoConta::Receber).caixa, "Banco Central");
}

TEST_F(PreferenciasTest, ResolvePadroesNomeiaOQueFalta) {
    cadastros();
    struct Caso {
        PadroesLancamento nomes;
        ItemLancamento falta;
        bool vazio;
        QString mensagem;
    };
    const PadroesLancamento bom{"caixa loja", "VENDAS", "balcão", "loja1", "dinheiro"};   // case ignored
    const Caso casos[] = {
        {bom, ItemLancamento::Nenhum, false, {}},
        {{"", "Vendas", "Balcão", "LOJA1", "Dinheiro"}, ItemLancamento::Caixa, true, "O Caixa deve ser informado!"},
        {{"Cofre", "Vendas", "Balcão", "LOJA1", "Dinheiro"}, ItemLancamento::Caixa, false, "Caixa Cofre não cadastrado!"},
        {{"Caixa Loja", "Vendas", "Balcão", "", "Dinheiro"}, ItemLancamento::Origem, true, "A Origem deve ser informada!"},
        {{"Caixa Loja", "Vendas", "Balcão", "NADA", "Dinheiro"}, ItemLancamento::Origem, false, "Origem NADA não cadastrada!"},
        {{"Caixa Loja", "Vendas", "Matéria", "LOJA1", "Dinheiro"}, ItemLancamento::Categoria, false,
         "Categoria Vendas / Matéria não cadastrada!"},
        {{"Caixa Loja", "Geral", "", "LOJA1", "Dinheiro"}, ItemLancamento::Nenhum, false, {}},   // Null subcategory
        // Case is ignored for accented letters too; accents are kept.
        {{"CAIXA LOJA", "d'ÁVILA", "SUB DO APÓSTROFO", "LOJA1", "DINHEIRO"}, ItemLancamento::Nenhum, false, {}},
        {{"Caixa Loja", "Vendas", "Balcao", "LOJA1", "Dinheiro"}, ItemLancamento::Categoria, false,
         "Categoria Vendas / Balcao não cadastrada!"},
        {{"Caixa Loja", "D'Avila", "Sub do apóstrofo", "LOJA1", "Dinheiro"}, ItemLancamento::Categoria, false,
         "Categoria D'Avila / Sub do apóstrofo não cadastrada!"},
        {{"Caixa Loja", "Vendas", "Balcão", "LOJA1", ""}, ItemLancamento::Documento, true, "O Documento deve ser informado!"},
        {{"Caixa Loja", "Vendas", "Balcão", "LOJA1", "Pix"}, ItemLancamento::Documento, false, "Documento Pix não cadastrado!"},
    };
    for (const auto& caso : casos) {
        const auto r = resolve_padroes(c(), caso.nomes);
        SCOPED_TRACE(caso.nomes.caixa.toStdString() + "/" + caso.nomes.categoria.toStdString());
        EXPECT_EQ(r.ok, caso.falta == ItemLancamento::Nenhum);
        EXPECT_EQ(r.falta, caso.falta);
        EXPECT_EQ(r.vazio, caso.vazio);
        EXPECT_EQ(r.mensagem, caso.mensagem);
    }
    const auto r = resolve_padroes(c(), bom);
    EXPECT_EQ(r.chaves.cod_caixa, c().scalar("SELECT Cod_Caixa FROM caixa WHERE Caixa = 'Caixa Loja'").toLongLong());
    EXPECT_EQ(r.chaves.cod_origem, c().scalar("SELECT Cod_Comp FROM companhia WHERE Codigo = 'LOJA1'").toLongLong());
    EXPECT_GT(r.chaves.cod_categ, 0);
    EXPECT_GT(r.chaves.cod_documento, 0);
    EXPECT_TRUE(resolve_padroes(c(), {"Caixa Loja", "Vendas", "Balcão", "LOJA1", ""}, false).ok);
}

TEST_F(PreferenciasTest, ResolvePadroesComACompanhiaDaConta) {
    cadastros();
    PadroesLancamento nomes{"Caixa Loja", "Vendas", "Balcão", "NADA", "Dinheiro"};
    // Asked for, the company comes after the cash account and before the origin.
    nomes.companhia = QStringLiteral("NINGUEM");
    auto r = resolve_padroes(c(), nomes);
    EXPECT_EQ(r.falta, ItemLancamento::Companhia);
    EXPECT_EQ(r.mensagem, QStringLiteral("Companhia NINGUEM não cadastrada!"));
    nomes.companhia = QStringLiteral(" ");
    EXPECT_TRUE(resolve_padroes(c(), nomes).vazio);
    nomes.companhia = QStringLiteral("loja1");
    nomes.origem = QStringLiteral("LOJA1");
    r = resolve_padroes(c(), nomes);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.chaves.cod_comp, r.chaves.cod_origem);
}

TEST_F(PreferenciasTest, ReservaEDevolveNumeros) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ReservaEDevolveNumeros");
    EXPECT_EQ(reserva_numero(c(), Contador::Venda), 1);
    EXPECT_EQ(reserva_numero(c(), Contador::Venda), 2);
    EXPECT_EQ(reserva_numero(c(), Contador::Compra), 1);

    // Number 1 is abandoned after number 2 was issued: it cannot come back.
    EXPECT_FALSE(devolve_numero(c(), Contador::Venda, 1));
    EXPECT_EQ(le_contador(c(), Contador::Venda), 2);
    EXPECT_TRUE(devolve_numero(c(), Contador::Venda, 2));
    EXPECT_EQ(le_contador(c(), Contador::Venda), 1);

    // Inside the caller's transaction, rolled back with it.
    c().begin();
    EXPECT_EQ(reserva_numero(c(), Contador::Orcamento), 1);
    c().rollback();
    EXPECT_EQ(le_contador(c(), Contador::Orcamento), 0);

    // Another workstation's numbers are never lost: the update is relative.
    outra_estacao("UPDATE preferencia SET balcao = 40");
    EXPECT_EQ(reserva_numero(c(), Contador::Balcao), 41);

    // No row at all: one is made.
    c().execute("DELETE FROM preferencia");
    EXPECT_EQ(reserva_numero(c(), Contador::Abertura), 1);
    EXPECT_THROW(reserva_numero(c(), Contador::Nota), std::invalid_argument);
}

TEST_F(PreferenciasTest, AvancaNotaNuncaBaixa) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AvancaNotaNuncaBaixa");
    avanca_nota(c(), 10);
    EXPECT_EQ(le_contador(c(), Contador::Nota), 11);
    avanca_nota(c(), 5);                      // an older invoice: NOTA stays
    EXPECT_EQ(le_contador(c(), Contador::Nota), 11);
    c().execute("DELETE FROM preferencia");
    avanca_nota(c(), 3);
    EXPECT_EQ(le_contador(c(), Contador::Nota), 4);
}

TEST_F(PreferenciasTest, GravaGeraisComOutraEstacaoAlterandoUmContador) {
    const ValoresContadores lidos = le_contadores(c());   // what the window showed
    outra_estacao("UPDATE preferencia SET venda = 57");   // orders issued meanwhile

    Gerais g;
    g.contadores = lidos;
    g.n_produtos = 12;
    g.bematech = true;

    // venda left as shown: the group is saved and venda is not set back.
    EXPECT_TRUE(inicia_gerais(c(), g, lidos).empty());
    EXPECT_EQ(campo("venda").toInt(), 57);
    EXPECT_EQ(campo("N_PRODUTOS").toInt(), 12);
    EXPECT_EQ(campo("BEMATECh").toInt(), -1);
    EXPECT_EQ(campo("TIPO_BALCAO").toString(), "Detalhado");

    // venda changed on a stale reading: nothing of the group is written.
    outra_estacao("UPDATE preferencia SET venda = 60");
    g.contadores[static_cast<int>(Contador::Venda)] = 100;
    g.contadores[static_cast<int>(Contador::Compra)] = 7;
    g.n_produtos = 30;
    g.expresso = true;
    ValoresContadores lidos2 = lidos;
    lidos2[static_cast<int>(Contador::Venda)] = 57;
    const auto conflitos = inicia_gerais(c(), g, lidos2);
    ASSERT_EQ(conflitos.size(), 1u);
    EXPECT_EQ(conflitos[0].contador, Contador::Venda);
    EXPECT_EQ(conflitos[0].lido, 57);
    EXPECT_EQ(conflitos[0].atual, 60);
    EXPECT_EQ(campo("venda").toInt(), 60);
    EXPECT_EQ(campo("compra").toInt(), 0);
    EXPECT_EQ(campo("N_PRODUTOS").toInt(), 12);
    EXPECT_EQ(campo("TIPO_BALCAO").toString(), "Detalhado");
    EXPECT_FALSE(c().inTransaction());

    // With the current value as the reading, the change goes through.
    lidos2[static_cast<int>(Contador::Venda)] = 60;
    g.ocorrencia = 3;
    EXPECT_TRUE(inicia_gerais(c(), g, lidos2).empty());
    EXPECT_EQ(campo("venda").toInt(), 100);
    EXPECT_EQ(campo("compra").toInt(), 7);
    EXPECT_EQ(campo("TIPO_BALCAO").toString(), "Expresso");
    EXPECT_EQ(campo("OCORRENCIA").toInt(), 3);
}

// The preferences window writes of a group only what the user changed since
// it read the row: the company name another workstation saved meanwhile
// stays when the window left it, and refuses the save, naming it, when the
// window changed it too (nothing of the group written) until saved again.
TEST_F(PreferenciasTest, GrupoGravaSoOQueAJanelaMudou) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: GrupoGravaSoOQueAJanelaMudou");
    LeituraPreferencias lida;
    lida.linha = *le_linha_preferencias(c());
    lida.empresa.razao = campo("RAZAO").toString();
    lida.empresa.cidade = campo("CIDADE").toString();
    lida.receber = le_padroes(c(), TipoConta::Receber);
    lida.pagar = le_padroes(c(), TipoConta::Pagar);
    outra_estacao("UPDATE preferencia SET RAZAO = 'Loja da Outra', CAIXAR = 'Cofre'");

    DadosEmpresa d = lida.empresa;
    d.cidade = "Itu";
    grava_dados_empresa(c(), d, lida);
    EXPECT_EQ(campo("RAZAO").toString(), "Loja da Outra");
    EXPECT_EQ(campo("CIDADE").toString(), "Itu");

    d.razao = "Loja Nova";
    d.cidade = "Sorocaba";
    try {
        grava_dados_empresa(c(), d, lida);
        ADD_FAILURE() << "a name changed on both workstations was written";
    } catch (const db::CamposAlterados& e) {
        ASSERT_EQ(e.conflitos.size(), 1u);
        EXPECT_EQ(e.conflitos.front().coluna, "RAZAO");
        EXPECT_EQ(e.conflitos.front().gravado, "Loja da Outra");
    }
    EXPECT_EQ(campo("CIDADE").toString(), "Itu");
    EXPECT_FALSE(c().inTransaction());
    grava_dados_empresa(c(), d, lida);
    EXPECT_EQ(campo("RAZAO").toString(), "Loja Nova");

    // The posting defaults the window left keep the other workstation's.
    PadroesLancamento r = lida.receber, pg = lida.pagar;
    pg.documento = "Boleto";
    grava_padroes(c(), r, pg, lida);
    EXPECT_EQ(campo("CAIXAR").toString(), "Cofre");
    EXPECT_EQ(campo("DOCUMENTOP").toString(), "Boleto");
}

TEST_F(PreferenciasTest, GravaGeraisNaTabelaVaziaCriaALinhaComOsNumerosMostrados) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: GravaGeraisNaTabelaVaziaCriaALinhaComOsNumerosMostrados");
    c().execute("DELETE FROM preferencia");
    Gerais g;
    g.contadores[static_cast<int>(Contador::Nota)] = 5;
    g.contadores[static_cast<int>(Contador::Venda)] = 2;
    LeituraPreferencias lida;   // the window's read of the empty table
    EXPECT_TRUE(grava_gerais(c(), g, ValoresContadores{}, lida).empty());
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM preferencia").toInt(), 1);
    EXPECT_EQ(campo("NOTA").toInt(), 5);
    EXPECT_EQ(campo("venda").toInt(), 2);
}

TEST_F(PreferenciasTest, LePreferenciasLeAPrimeiraLinha) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: LePreferenciasLeAPrimeiraLinha");
    // A second row (written by another workstation) is never the one read,
    // whatever order the table gives back.
    const qint64 primeira = *id_linha(c());
    outra_estacao(QStringLiteral("INSERT INTO preferencia (TIPO_BALCAO, BEMATECh, CAIXAR) "
                                 "VALUES ('Expresso', -1, 'Outro')"));
    c().execute(QStringLiteral("UPDATE preferencia SET CAIXAR = 'Banco Central', venda = 7, RAZAO = 'Loja', "
                               "CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR = ' /opt/monitor ' WHERE id_preferencia = ?"),
                {primeira});
    Preferencias p = le_preferencias(c());
    EXPECT_EQ(p.id, primeira);
    EXPECT_EQ(p.tipo_balcao, "Detalhado");
    EXPECT_EQ(p.receber.caixa, "Banco Central");
    EXPECT_EQ(p.contadores[static_cast<int>(Contador::Venda)], 7);
    EXPECT_EQ(p.empresa.razao, "Loja");
    EXPECT_EQ(p.empresa.caminho_monitor, " /opt/monitor ");
    EXPECT_EQ(le_padroes(c(), TipoConta::Receber).caixa, "Banco Central");

    // Yes/no columns: only -1 is true; null and 1 are not.
    struct Caso { QVariant valor; bool sim; };
    for (const Caso& k : {Caso{-1, true}, Caso{1, false}, Caso{0, false}, Caso{QVariant(), false}}) {
        c().execute(QStringLiteral("UPDATE preferencia SET BEMATECh = ?, desconto = ? WHERE id_preferencia = ?"),
                    {k.valor, k.valor, primeira});
        p = le_preferencias(c());
        EXPECT_EQ(p.bematech, k.sim) << k.valor.toString().toStdString();
        EXPECT_EQ(p.desconto, k.sim) << k.valor.toString().toStdString();
    }

    // An empty table reads as all Null.
    c().execute(QStringLiteral("DELETE FROM preferencia"));
    p = le_preferencias(c());
    EXPECT_FALSE(p.id.has_value());
    EXPECT_FALSE(p.bematech);
    EXPECT_TRUE(p.receber.caixa.isEmpty());
}

} // namespace
