// The accounts' count and total in each state, kept by the accounts'
// triggers: after every way an account is written (the owners' inclusion,
// receipt, partial receipt or payment, cancellation and deletion; another
// workstation's plain statements; a failure rolled back) they equal a fresh
// count of the table, and the open ones equal what the list of open
// accounts shows, an account whose register row is missing included. Only
// the triggers write them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <functional>
#include <map>
#include "core/estado.h"
#include "finance/regras/contas.h"
#include "finance/regras/filtro_contas.h"
#include "finance/regras/pagar.h"
#include "finance/regras/receber.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::finance;

namespace {

const char* tabela_de(TipoConta t) { return t == TipoConta::Pagar ? "pagar" : "receber"; }

class TotaisContas : public test::DataFolderTest {
protected:
    void SetUp() override {
        const db::EscopoDeTeste escopo("fixture: cadastros e contas de cada estado");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.executeScript(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao) VALUES (1, 'ALFA', 'Alfa'), (2, 'ORIG', 'Origem');"
            "INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000);"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'GERAL', 'GERAL');"
            "INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO');"));
        // Open (one with a company that does not exist, one with no amount),
        // settled and cancelled ones of each kind.
        for (const char* t : {"receber", "pagar"}) {
            const int aberta = QLatin1String(t) == QLatin1String("pagar") ? StatusAPagar : StatusAReceber;
            const int baixada = QLatin1String(t) == QLatin1String("pagar") ? StatusPago : StatusRecebido;
            c.execute(QStringLiteral("INSERT INTO %1 (id_%1, Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa,"
                                     " Cod_Categ, Documento, Cod_Status, Valor, VALOR_ORIGINAL) VALUES"
                                     " (1, '2026-03-01', '2026-02-01', 1, 2, 1, 1, 1, ?1, 100, 100),"
                                     " (2, '2026-03-02', '2026-02-01', 1, 2, 1, 1, 1, ?1, 250.25, 250.25),"
                                     " (3, '2026-03-03', '2026-02-01', 77, 2, 1, 1, 1, ?1, 40, 40),"
                                     " (4, '2026-03-04', '2026-02-01', 1, 2, 1, 1, 1, ?1, NULL, NULL),"
                                     " (5, '2026-03-05', '2026-02-01', 1, 2, 1, 1, 1, ?2, 60, 60),"
                                     " (6, '2026-03-06', '2026-02-01', 1, 2, 1, 1, 1, 5, 70, 70)")
                          .arg(QLatin1String(t)),
                      {aberta, baixada});
        }
    }

    // The kept totals of every state beside a fresh count of the table, and
    // the open ones beside the list of open accounts.
    static void confere(TipoConta tipo) {
        const db::Connection& c = g().conexao;
        const QString t = QString::fromLatin1(tabela_de(tipo));
        std::map<qint64, std::pair<qint64, double>> contado, mantido;
        for (db::Recordset rs = c.open(QStringLiteral("SELECT Cod_Status, COUNT(*), TOTAL(Valor) FROM %1 "
                                                      "WHERE Cod_Status IS NOT NULL GROUP BY Cod_Status")
                                           .arg(t));
             !rs.Eof(); rs.MoveNext())
            contado[rs.value(0).toLongLong()] = {rs.value(1).toLongLong(), rs.value(2).toDouble()};
        for (db::Recordset rs = c.open(QStringLiteral("SELECT Cod_Status, Quantidade, Valor FROM %1_totais").arg(t));
             !rs.Eof(); rs.MoveNext())
            if (rs.value(1).toLongLong() != 0)
                mantido[rs.value(0).toLongLong()] = {rs.value(1).toLongLong(), rs.value(2).toDouble()};
        ASSERT_EQ(mantido.size(), contado.size());
        for (const auto& [status, k] : contado) {
            SCOPED_TRACE(status);
            EXPECT_EQ(mantido[status].first, k.first);
            EXPECT_NEAR(mantido[status].second, k.second, 1e-6);
        }
        const ConsultaContas q = lista_contas_abertas(tipo);
        db::Recordset lista = c.open(q.sql, q.params);
        const TotaisLista listado = totais_lista(lista);
        const std::optional<TotaisLista> aberto = totais_contas_abertas(c, tipo);
        ASSERT_TRUE(aberto.has_value());
        EXPECT_EQ(aberto->quantidade, listado.quantidade);
        EXPECT_NEAR(aberto->total, listado.total, 1e-6);
    }

    static DadosReceber recebido(double valor) {
        DadosReceber d;
        d.vencimento = QDate(2026, 3, 1);
        d.emissao = QDate(2026, 2, 1);
        d.recebimento = QDate(2026, 3, 12);
        d.cod_comp = 1;
        d.cod_origem = 2;
        d.cod_caixa = 1;
        d.cod_categ = 1;
        d.documento = 1;
        d.valor = valor;
        return d;
    }
    static DadosPagar pago(double valor) {
        DadosPagar d;
        static_cast<DadosConta&>(d) = recebido(valor);
        d.pagamento = QDate(2026, 3, 12);
        return d;
    }
    const CarimboConta carimbo{QStringLiteral("MARIA"), QDate(2026, 3, 12), QTime(9, 30)};
};

TEST_F(TotaisContas, UmArquivoAntigoTemOsTotaisPreenchidosPeloEsquema) {
    // A file of the version before the totals, its accounts already there.
    {
        test::ConexaoCrua antigo(g().caminho_banco, false);
        for (const char* t : {"receber", "pagar"}) {
            for (const char* g : {"inclui", "exclui", "altera"})
                antigo.executa(QStringLiteral("DROP TRIGGER %1_totais_%2").arg(QLatin1String(t), QLatin1String(g)));
            antigo.executa(QStringLiteral("DROP TABLE %1_totais").arg(QLatin1String(t)));
        }
        antigo.executa(QStringLiteral("UPDATE versao_esquema SET versao = 4 WHERE arquivo = '100-receber.sql';"
                                      "UPDATE versao_esquema SET versao = 2 WHERE arquivo = '110-pagar.sql'"));
    }
    EXPECT_FALSE(totais_contas_abertas(g().conexao, TipoConta::Receber).has_value());
    db::schema::apply(g().conexao, QStringLiteral("contas"));
    for (TipoConta tipo : {TipoConta::Receber, TipoConta::Pagar}) {
        SCOPED_TRACE(tabela_de(tipo));
        confere(tipo);
        const std::optional<TotaisLista> aberto = totais_contas_abertas(g().conexao, tipo);
        EXPECT_EQ(aberto->quantidade, 4);   // the one with a missing company too
        EXPECT_DOUBLE_EQ(aberto->total, 390.25);
    }
}

TEST_F(TotaisContas, AsAcoesDosDonosMantemOsTotais) {
    db::Connection& c = g().conexao;
    struct Caso {
        const char* nome;
        TipoConta tipo;
        std::function<void()> faz;
    };
    const std::vector<Caso> casos = {
        {"inclusão", TipoConta::Receber, [&] { inclui_receber(c, recebido(12.5), carimbo); }},
        {"recebimento por outro valor", TipoConta::Receber,
         [&] { ASSERT_EQ(recebe_receber(c, 1, recebido(95), carimbo), ResultadoConta::Feito); }},
        {"recebimento parcial", TipoConta::Receber,
         [&] {
             ASSERT_EQ(recebe_receber(c, 2, recebido(50), carimbo), ResultadoConta::Feito);
             ASSERT_GT(inclui_resto_receber(c, 2, 200.25, QString(), carimbo), 0);
         }},
        {"cancelamento", TipoConta::Receber,
         [&] { ASSERT_EQ(cancela_conta(c, TipoConta::Receber, 3), ResultadoConta::Feito); }},
        {"conta gerada", TipoConta::Receber,
         [&] {
             ReceberGerado r;
             r.vencimento = r.emissao = QDate(2026, 4, 1);
             r.cod_comp = r.cod_caixa = r.cod_categ = r.documento = 1;
             r.cod_origem = 2;
             r.valor = 33.33;
             inclui_receber_gerado(c, r);
         }},
        {"inclusão a pagar", TipoConta::Pagar, [&] { inclui_pagar(c, pago(18), carimbo); }},
        {"pagamento parcial", TipoConta::Pagar,
         [&] { ASSERT_EQ(paga_pagar(c, 1, pago(60), carimbo, 40, QString()).resultado, ResultadoConta::Feito); }},
        {"cancelamento a pagar", TipoConta::Pagar,
         [&] { ASSERT_EQ(cancela_conta(c, TipoConta::Pagar, 4), ResultadoConta::Feito); }},
        {"exclusão das canceladas", TipoConta::Pagar,
         [&] {
             db::Transaction t(c);
             EXPECT_GE(exclui_contas_canceladas(c), 2);
             t.commit();
             confere(TipoConta::Receber);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.faz();
        confere(k.tipo);
    }
}

TEST_F(TotaisContas, OutraEstacaoGravandoPorForaMantemOsTotais) {
    // Plain statements of another workstation's own connection: the
    // triggers live in the file, not in this program.
    const char* const casos[] = {
        "INSERT INTO %1 (Vencimento, Cod_Status, Valor) VALUES ('2026-05-01', 1, 10), ('2026-05-02', 2, 20.5)",
        "UPDATE %1 SET Valor = Valor * 2 WHERE id_%1 IN (1, 2)",
        "UPDATE %1 SET Cod_Status = CASE Cod_Status WHEN 1 THEN 3 WHEN 2 THEN 4 ELSE Cod_Status END "
        "WHERE id_%1 = 2",
        "UPDATE %1 SET Valor = 15 WHERE id_%1 = 4",                     // a null amount becomes one
        "UPDATE %1 SET Cod_Status = NULL WHERE id_%1 = 1",              // an account with no state
        "UPDATE %1 SET Cod_Status = 1, Valor = NULL WHERE id_%1 = 1",
        "UPDATE %1 SET Selecionado = -1, Cod_Status = Cod_Status, Valor = Valor",   // nothing counted moves
        "DELETE FROM %1 WHERE id_%1 IN (3, 6)",
        "DELETE FROM %1",
    };
    for (TipoConta tipo : {TipoConta::Receber, TipoConta::Pagar}) {
        for (const char* sql : casos) {
            SCOPED_TRACE(std::string(tabela_de(tipo)) + ": " + sql);
            test::ConexaoCrua(g().caminho_banco, false)
                .executa(QString::fromLatin1(sql).arg(QLatin1String(tabela_de(tipo))));
            confere(tipo);
        }
    }
}

TEST_F(TotaisContas, UmaFalhaDesfeitaDesfazOsTotais) {
    db::Connection& c = g().conexao;
    const db::EscopoDeTeste escopo("falhas no meio de uma gravação");
    // A statement that fails on its second row: its first row's change and
    // what the trigger wrote for it go back with it.
    EXPECT_THROW(c.execute(QStringLiteral("UPDATE receber SET Cod_Status = 3, id_receber = CASE id_receber "
                                          "WHEN 2 THEN 5 ELSE id_receber END WHERE id_receber IN (1, 2)")),
                 db::Error);
    confere(TipoConta::Receber);
    // A transaction rolled back after a receipt, an inclusion and a deletion.
    {
        db::Transaction t(c);
        ASSERT_EQ(recebe_receber(c, 1, recebido(100), carimbo), ResultadoConta::Feito);
        c.execute(QStringLiteral("INSERT INTO receber (Cod_Status, Valor) VALUES (1, 999)"));
        c.execute(QStringLiteral("DELETE FROM receber WHERE id_receber = 2"));
    }
    confere(TipoConta::Receber);
    EXPECT_EQ(totais_contas_abertas(c, TipoConta::Receber)->quantidade, 4);
    // A receipt refused half-way (a cash account that does not exist).
    EXPECT_THROW(recebe_receber(c, 1, [] {
                     DadosReceber d = recebido(100);
                     d.cod_caixa = 99;
                     return d;
                 }(), carimbo),
                 std::invalid_argument);
    confere(TipoConta::Receber);
}

TEST_F(TotaisContas, SoOsGatilhosGravamOsTotais) {
    db::Connection& c = g().conexao;
    const auto recusada = [&](const QString& sql, const char* escritor) {
        SCOPED_TRACE(sql.toStdString());
        try {
            c.execute(sql);
            ADD_FAILURE() << "a gravação passou";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), SQLITE_AUTH) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(escritor))) << e.message().toStdString();
        }
    };
    for (const char* t : {"receber_totais", "pagar_totais"}) {
        recusada(QStringLiteral("UPDATE %1 SET Quantidade = 0").arg(QLatin1String(t)), "db::schema");
        recusada(
            QStringLiteral("INSERT INTO %1 (Cod_Status, Quantidade, Valor) VALUES (9, 1, 1)").arg(QLatin1String(t)),
            "db::schema");
        recusada(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)), "db::schema");
    }
    // Past the data layer, on the program's own handle.
    EXPECT_NE(sqlite3_exec(c.handle(), "DELETE FROM receber_totais", nullptr, nullptr, nullptr), SQLITE_OK);
    // A trigger of another name, laid into the file from outside, writing
    // the totals when the owner writes an account: the owner's write is
    // refused, not the trigger's let through.
    test::ConexaoCrua(g().caminho_banco, false)
        .executa(QStringLiteral("CREATE TRIGGER estranho AFTER INSERT ON receber BEGIN "
                                "UPDATE receber_totais SET Quantidade = Quantidade + 100; END"));
    try {
        inclui_receber(c, recebido(1), carimbo);
        ADD_FAILURE() << "a gravação do gatilho estranho passou";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), SQLITE_AUTH) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("receber_totais"))) << e.message().toStdString();
    }
    test::ConexaoCrua(g().caminho_banco, false).executa(QStringLiteral("DROP TRIGGER estranho"));
    confere(TipoConta::Receber);
}

} // namespace
