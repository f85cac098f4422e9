// The connection is the owners' door: a write to a register or a document
// table that does not come from inside its owner fails at once, whatever
// the statement's spelling, through the program's own connection. The
// roads below are the ones a window could take past its owner; each is
// tried against a register table (`companhia`) and a document table
// (`receber`), and each must be refused with the table and the owner named
// and nothing written. A test's named scope lets the test's own writes
// through and nothing else.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

class DonosDasTabelas : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }

    void SetUp() override {
        test::DataFolderTest::SetUp();
        db::EscopoDeTeste fixture("fixture: uma companhia, uma lista e uma conta a receber");
        c().execute(QStringLiteral("INSERT INTO companhia (cod_comp, Razao) VALUES (901, 'ACME')"));
        c().execute(QStringLiteral("INSERT INTO LISTA (ID_LISTA, COMPOSTO, SIMPLES) VALUES (901, 'KIT', 'PEÇA')"));
        c().execute(QStringLiteral("INSERT INTO receber (id_receber, Cod_Comp, Valor, OBS) VALUES (901, 901, 100, 'x')"));
    }

    QString estado() const {
        return g().conexao
            .scalar(QStringLiteral("SELECT (SELECT Razao FROM companhia WHERE cod_comp = 901) || '|' || (SELECT COMPOSTO FROM LISTA WHERE ID_LISTA = 901) || '|' || "
                                   "(SELECT Valor FROM receber WHERE id_receber = 901) || '|' || "
                                   "(SELECT count(*) FROM receber) || '|' || (SELECT count(*) FROM companhia)"))
            .toString();
    }
};

struct Via {
    const char* nome;
    // Writes to `tabela` (its key column `chave`, a text column `texto`)
    // the way a window could.
    std::function<void(db::Connection&, const QString& tabela, const QString& chave, const QString& texto)> grava;
};

// Called from a source of the program, not of the tests, these are the
// roads a window could take; the test plays them from outside the owners,
// with no scope of its own open.
const Via kVias[] = {
    {"UPDATE com a tabela por argumento",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         c.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 901").arg(t, x, k), {QStringLiteral("outra")});
     }},
    {"nome concatenado",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         const QString a = t.left(3), b = t.mid(3);
         c.execute(QStringLiteral("update ") + a + b + QStringLiteral(" set ") + x + QStringLiteral(" = 'outra' where ") +
                   k + QStringLiteral(" = 901"));
     }},
    {"nome entre aspas, colchetes e com o banco",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         c.execute(QStringLiteral("UPDATE main.[%1] SET \"%2\" = 'outra' WHERE %3 = 901").arg(t.toUpper(), x, k));
     }},
    {"INSERT OR REPLACE",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         c.execute(QStringLiteral("INSERT OR REPLACE INTO %1 (%2, %3) VALUES (901, 'outra')").arg(t, k, x));
     }},
    {"REPLACE INTO",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         c.execute(QStringLiteral("REPLACE INTO %1 (%2, %3) VALUES (902, 'nova')").arg(t, k, x));
     }},
    {"INSERT … ON CONFLICT DO UPDATE",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         c.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (901, 'outra') ON CONFLICT(%2) DO UPDATE SET %3 = "
                                  "excluded.%3")
                       .arg(t, k, x));
     }},
    {"DELETE numa expressão WITH",
     [](db::Connection& c, const QString& t, const QString& k, const QString&) {
         c.execute(QStringLiteral("WITH alvo(n) AS (SELECT 901) DELETE FROM %1 WHERE %2 IN (SELECT n FROM alvo)").arg(t, k));
     }},
    {"INSERT … SELECT numa tabela por variável",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         const QString tabela = t;
         c.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (%1, %2) SELECT 903, 'nova'").arg(k, x));
     }},
    {"scalar com RETURNING",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         c.scalar(QStringLiteral("UPDATE %1 SET %2 = 'outra' WHERE %3 = 901 RETURNING %3").arg(t, x, k));
     }},
    {"script de várias instruções",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         c.executeScript(QStringLiteral("SELECT 1; UPDATE %1 SET %2 = 'outra' WHERE %3 = 901;").arg(t, x, k));
     }},
    {"db::atualizaLinha",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         db::atualizaLinha(c, t, {x}, {QStringLiteral("outra")}, k, 901);
     }},
    {"db::insere_linha com nomes e valores",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         db::insere_linha(c, t, QStringList{k, x}, {904, QStringLiteral("nova")});
     }},
    {"db::insere_linha",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         db::insere_linha(c, t, {{k, 905}, {x, QStringLiteral("nova")}});
     }},
    {"db::Insercao feita uma vez",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         const db::Insercao insercao(t, QStringList{k, x});
         insercao.insere(c, {906, QStringLiteral("nova")});
     }},
    {"a gravação da linha lida",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         db::LinhaLida lida = *db::le_linha_lida(c, t, k, 901);
         db::grava_ou_recusa(c, lida, {{x, lida.lidos.value(x.toLower())}}, {{x, QStringLiteral("outra")}});
     }},
    {"o record set: setValue e Update",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         db::Recordset rs = c.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = 901").arg(k, x, t));
         rs.setValue(x, QStringLiteral("outra"));
         rs.Update();
     }},
    {"o record set: Delete",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         db::Recordset rs = c.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = 901").arg(k, x, t));
         rs.Delete();
     }},
    {"dentro de uma transação aberta fora do dono",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         db::Transaction tr(c);
         c.execute(QStringLiteral("UPDATE %1 SET %2 = 'outra' WHERE %3 = 901").arg(t, x, k));
         tr.commit();
     }},
    {"pelo handle do SQLite, por fora da camada de dados",
     [](db::Connection& c, const QString& t, const QString& k, const QString& x) {
         char* erro = nullptr;
         const QByteArray sql = QStringLiteral("UPDATE %1 SET %2 = 'outra' WHERE %3 = 901").arg(t, x, k).toUtf8();
         const int rc = sqlite3_exec(c.handle(), sql.constData(), nullptr, nullptr, &erro);
         const QString texto = QString::fromUtf8(erro ? erro : "");
         sqlite3_free(erro);
         if (rc != SQLITE_OK) throw db::Error(rc, texto, QString::fromUtf8(sql), true);
     }},
};

struct Alvo {
    const char* tabela;
    const char* chave;
    const char* texto;
    const char* dono;
};

const Alvo kAlvos[] = {
    {"companhia", "cod_comp", "Razao", "registers::companhias"},
    {"receber", "id_receber", "OBS", "finance::receber"},
    {"LISTA", "ID_LISTA", "COMPOSTO", "registers::lista"},
};

TEST_F(DonosDasTabelas, CadaViaForaDoDonoERecusadaENadaEGravado) {
    const QString antes = estado();
    for (const Alvo& a : kAlvos) {
        for (const Via& v : kVias) {
            SCOPED_TRACE(std::string(a.tabela) + ": " + v.nome);
            try {
                v.grava(c(), QString::fromLatin1(a.tabela), QString::fromLatin1(a.chave), QString::fromLatin1(a.texto));
                ADD_FAILURE() << "a gravação passou";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.code(), SQLITE_AUTH) << e.message().toStdString();
                // Past the data layer the engine only says it was not authorised.
                if (std::string(v.nome).find("handle") == std::string::npos) {
                    EXPECT_TRUE(e.message().contains(QString::fromLatin1(a.tabela))) << e.message().toStdString();
                    EXPECT_TRUE(e.message().contains(QString::fromLatin1(a.dono))) << e.message().toStdString();
                    EXPECT_TRUE(e.message().contains(QStringLiteral("test_donos_tabelas.cpp")))
                        << e.message().toStdString();
                }
            }
            EXPECT_EQ(c().transactionDepth(), 0);
            EXPECT_EQ(estado(), antes);
        }
    }
}

TEST_F(DonosDasTabelas, UmaInstrucaoPreparadaNoEscopoNaoPassaDepoisDele) {
    // The same text is taken from the statement cache: the call running it
    // decides, not the one that prepared it.
    const QString sql = QStringLiteral("UPDATE receber SET Valor = ? WHERE id_receber = 901");
    {
        db::EscopoDeTeste outra("outra estação muda o valor");
        EXPECT_EQ(c().execute(sql, {150}), 1);
    }
    EXPECT_THROW(c().execute(sql, {175}), db::Error);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Valor FROM receber WHERE id_receber = 901")).toDouble(), 150.0);
}

TEST_F(DonosDasTabelas, UmEscopoDeTesteSoSeAbreNosTestesEDizOQueGrava) {
    EXPECT_THROW(db::EscopoDeTeste(""), std::logic_error);
    // A scratch table of the connection's own is nobody's.
    EXPECT_NO_THROW(c().execute(QStringLiteral("CREATE TEMP TABLE rascunho (x)")));
    EXPECT_NO_THROW(c().execute(QStringLiteral("INSERT INTO rascunho VALUES (1)")));
}

TEST_F(DonosDasTabelas, CadaTabelaDaPastaTemDonoEOMapaNenhumaASobrar) {
    // The delivered tables and SUPERVISOR's work tables of a new folder.
    db::Recordset rs = c().open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList naPasta;
    for (; !rs.Eof(); rs.MoveNext()) naPasta << rs.text(QStringLiteral("name"));
    ASSERT_GT(naPasta.size(), 30);
    for (const QString& t : naPasta) EXPECT_FALSE(db::dono_da_tabela(t).dono.isEmpty()) << t.toStdString() << " não tem dono";
    for (const db::DonoDeTabela& d : db::donos_das_tabelas()) {
        QString t = d.tabela;
        t.replace(QStringLiteral("<usuário>"), QStringLiteral("SUPERVISOR"));
        EXPECT_TRUE(naPasta.contains(t, Qt::CaseInsensitive)) << d.tabela.toStdString() << " não existe na pasta";
    }
    // A work table is known by its suffix after any login.
    EXPECT_EQ(db::dono_da_tabela(QStringLiteral("JOÃO_VENDA")).dono, QStringLiteral("sales::pedido_itens"));
    EXPECT_TRUE(db::dono_da_tabela(QStringLiteral("_VENDA")).dono.isEmpty());
    // A register whose name ends like a work table is still the register.
    EXPECT_EQ(db::dono_da_tabela(QStringLiteral("DET_NOTA")).dono, QStringLiteral("notas::dados_nota"));
}

TEST_F(DonosDasTabelas, UmaGradeSoGravaATabelaDeTrabalhoComAConcessaoDoDono) {
    {
        db::EscopoDeTeste fixture("fixture: uma parcela na tabela de trabalho");
        c().execute(QStringLiteral("INSERT INTO SUPERVISOR_CONTAS (ID_CONTA, OBS) VALUES (1, 'antes')"));
    }
    const auto edita = [this](std::optional<db::ConcessaoDono> concessao, const char* texto) {
        db::RecordsetModel m(c(), QStringLiteral("SELECT ID_CONTA, OBS FROM SUPERVISOR_CONTAS"));
        if (concessao) m.concedeEscrita(*concessao);
        m.setEditable(true);
        const bool gravou = m.setData(m.index(0, 1), QString::fromUtf8(texto));
        return std::pair(gravou, m.lastErrorCode());
    };
    const auto obs = [this] { return c().scalar(QStringLiteral("SELECT OBS FROM SUPERVISOR_CONTAS")).toString(); };
    EXPECT_EQ(edita(std::nullopt, "sem concessão"), std::pair(false, SQLITE_AUTH));
    EXPECT_EQ(edita(db::ConcessaoDono(), "concessão feita fora do dono"), std::pair(false, SQLITE_AUTH));
    EXPECT_EQ(obs(), QStringLiteral("antes"));
    EXPECT_EQ(edita(core::edicao_em_grade_trabalho(), "depois").first, true);
    EXPECT_EQ(obs(), QStringLiteral("depois"));
}

// The map of docs/house-style.md, as the guard's table writes it.
QString mapa_dos_donos() {
    QString r = QStringLiteral("| Table | Owner | Written from | Also written by |\n|---|---|---|---|\n");
    const auto lista = [](const QStringList& l) {
        QStringList q;
        for (const QString& x : l) q << QLatin1Char('`') + x + QLatin1Char('`');
        return q.isEmpty() ? QStringLiteral("—") : q.join(QStringLiteral(", "));
    };
    for (const db::DonoDeTabela& d : db::donos_das_tabelas())
        r += QStringLiteral("| `%1` | `%2` | %3 | %4 |\n").arg(d.tabela, d.dono, lista(d.arquivosDono), lista(d.outrosEscritores));
    return r;
}

TEST(DonosDasTabelasLista, OMapaDoManualEOQueAConexaoImpoe) {
    QFile f(test::sourceDir() + QStringLiteral("/docs/house-style.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    const QString inicio = QStringLiteral("<!-- donos: início -->\n"), fim = QStringLiteral("<!-- donos: fim -->");
    const qsizetype a = texto.indexOf(inicio), b = texto.indexOf(fim);
    ASSERT_TRUE(a >= 0 && b > a) << "docs/house-style.md perdeu as marcas do mapa dos donos";
    const QString mapa = mapa_dos_donos();
    if (texto.mid(a + inicio.size(), b - a - inicio.size()) == mapa) return;
    // The map as the guard enforces it, to be put between the marks.
    QFile novo(QDir::temp().filePath(QStringLiteral("mapa-dos-donos.md")));
    ASSERT_TRUE(novo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    novo.write(mapa.toUtf8());
    ADD_FAILURE() << "docs/house-style.md: o mapa dos donos difere do que platform/db/donos.cpp impõe; o mapa "
                     "imposto está em "
                  << novo.fileName().toStdString();
}

TEST(DonosDasTabelasLista, CadaTabelaEditadaTemUmDonoNasRegras) {
    const QStringList esperadas = {QStringLiteral("companhia"), QStringLiteral("PRODUTOS"), QStringLiteral("SERVICOS"),
                                   QStringLiteral("vendedor"), QStringLiteral("transp"), QStringLiteral("ALIQUOTAICMS"),
                                   QStringLiteral("NATUREZA"), QStringLiteral("cartoes"), QStringLiteral("CARTOES_CREDITO"),
                                   QStringLiteral("caixa"), QStringLiteral("categoria"), QStringLiteral("documento"),
                                   QStringLiteral("familias"), QStringLiteral("USUARIO"), QStringLiteral("CONTATO"),
                                   QStringLiteral("preferencia"), QStringLiteral("LISTA"), QStringLiteral("receber"),
                                   QStringLiteral("pagar"), QStringLiteral("VENDA"), QStringLiteral("COMPRA"),
                                   QStringLiteral("ORCAMENTO"), QStringLiteral("MOVIMENTO"), QStringLiteral("notas"),
                                   QStringLiteral("DET_NOTA"), QStringLiteral("fechamentos")};
    for (const QString& t : esperadas) {
        const db::DonoDeTabela d = db::dono_da_tabela(t);
        EXPECT_FALSE(d.dono.isEmpty()) << t.toStdString();
        for (const QString& f : d.arquivosDono) {
            EXPECT_TRUE(f.contains(QStringLiteral("/regras/"))) << t.toStdString() << ": " << f.toStdString();
            EXPECT_TRUE(QFileInfo::exists(test::sourceDir() + QStringLiteral("/src/") + f)) << f.toStdString();
        }
    }
}

} // namespace
