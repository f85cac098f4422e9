// The owners' door. A window holds the read face of the data layer and does
// not compile when it writes (the compile checks of CMakeLists.txt beside
// this file, and the scan of src/ below). Every write carries a key
// (db::Chave): a value only an owner's rules library makes, through its
// header of keys, which compiles in that library alone. Under that, the
// connection refuses a write to a register or a document table whose key
// does not name its owner, whatever the statement's spelling, and every
// change of the schema but the program's own scripts. The roads a window,
// or code a window hands in, could take past an owner, and where each is
// stopped:
//   1 any spelling of a write (kVias)               run time, and build time for a window
//   2 ATTACH of the data file under another name    run time: detached and refused
//   3 a trigger created before the statement        run time: no trigger but the schema's
//   4 a view (with its trigger) created before      run time: no view but the schema's
//   5 an owner's SQL text run elsewhere             run time: the key of the call decides
//   6 an owner's insert (db::Insercao) run elsewhere run time, and build time for a window
//   7 the engine's raw handle                       build time (a template of the write face;
//                                                   sqlite3.h only in platform/db) and run time
//   8 a test's scope opened in src/                 build time: the scope and the keyless
//                                                   writes are in tests/support only (the scan)
//   9 a second physical connection on contas.db     run time: another name of the file, or a
//                                                   copy of it, is guarded as the file is;
//                                                   sqlite3 only in platform/db (scan)
//  10 a trigger created after the statement was kept run time: judged again inside the step
//  11 a view created after the statement was kept   run time: judged again inside the step
//  12 #line naming an owner's file                  nothing to gain: no file name grants
//                                                   anything (and no #line in src/, the scan)
//  13 an owner's std::source_location passed        nothing to gain: the place only names a
//                                                   refusal
//  14 a transaction an owner opened and handed back build time (a window cannot write, commit
//                                                   or roll back)
//  15 a window's callback run inside an owner's     run time: the owner suspends its grant
//     transaction (the purchase NF-e)               around it (SuspendeConcessoes)
//  16 the grids' work-table concession              run time: only the owner's key concedes
//                                                   its table, that table only
//  17 ALTER TABLE ... RENAME                        run time: only the schema's scripts
//  18 PRAGMA writable_schema                        run time: never
//  19 the schema runner given another folder        run time: a foreign folder's scripts are
//                                                   nobody's
//  20 a checkout under a folder named tests/bench   nothing to judge: no path says who writes
//  21 an owner's key made outside its library       build time: its header of keys stops the
//                                                   compile; the scan: no key maker elsewhere,
//                                                   no owner's or tests' mark defined by hand
//  22 the tests' keyless writes in the program      build time: their type is complete only in
//                                                   tests/support (the scan: not included)
// A test's named scope lets the tests' keyless writes through; without one
// they carry no key.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include "core/estado.h"
#include "finance/regras/lancamento_parcelas.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/donos_p.h"
#include "support/escrita_de_teste.h"
#include "platform/db/schema.h"
#include "purchases/regras/nfe_compra.h"
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "support/escrita_de_teste.h"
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

TEST_F(DonosDasTabelas, UmEscopoDeTesteDizOQueGrava) {
    EXPECT_THROW(db::EscopoDeTeste(""), std::logic_error);
    EXPECT_THROW(db::EscopoDeTeste(nullptr), std::logic_error);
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
    const auto edita = [this](const QString& sql, std::optional<db::ConcessaoDono> concessao, const char* texto) {
        db::RecordsetModel m(c(), sql);
        if (concessao) m.concedeEscrita(*concessao);
        m.setEditable(true);
        const bool gravou = m.setData(m.index(0, 1), QString::fromUtf8(texto));
        return std::pair(gravou, m.lastErrorCode());
    };
    const QString parcelas = QStringLiteral("SELECT ID_CONTA, OBS FROM SUPERVISOR_CONTAS");
    const auto obs = [this] { return c().scalar(QStringLiteral("SELECT OBS FROM SUPERVISOR_CONTAS")).toString(); };
    const std::pair recusada(false, SQLITE_AUTH);
    EXPECT_EQ(edita(parcelas, std::nullopt, "sem concessão"), recusada);
    // Made outside the table's owner, a concession carries nothing.
    EXPECT_EQ(edita(parcelas, db::ConcessaoDono(QStringLiteral("SUPERVISOR_CONTAS"), db::Chave::nenhuma()), "fora do dono"), recusada);
    // The owner's concession is for its one table: not a register beside it.
    EXPECT_EQ(edita(QStringLiteral("SELECT id_receber, OBS FROM receber WHERE id_receber = 901"),
                    finance::edicao_parcelas_em_grade(QStringLiteral("SUPERVISOR")), "outra tabela"),
              recusada);
    EXPECT_EQ(obs(), QStringLiteral("antes"));
    EXPECT_EQ(edita(parcelas, finance::edicao_parcelas_em_grade(QStringLiteral("SUPERVISOR")), "depois").first, true);
    EXPECT_EQ(obs(), QStringLiteral("depois"));
}

// Refused as a test of the owners: db::Error SQLITE_AUTH, and nothing of
// the fixture changed.
#define ESPERA_RECUSA(instrucao)                                                              \
    do {                                                                                      \
        const QString antes_ = estado();                                                      \
        try {                                                                                 \
            instrucao;                                                                        \
            ADD_FAILURE() << "passou: " #instrucao;                                           \
        } catch (const db::Error& e) {                                                        \
            EXPECT_EQ(e.code(), SQLITE_AUTH) << e.message().toStdString();                    \
        }                                                                                     \
        EXPECT_EQ(estado(), antes_);                                                          \
        EXPECT_EQ(c().transactionDepth(), 0);                                                 \
    } while (0)

TEST_F(DonosDasTabelas, OProgramaNaoMudaAEstruturaForaDosSeusScripts) {
    const std::pair<const char*, const char*> casos[] = {
        {"gatilho", "CREATE TEMP TRIGGER grava AFTER INSERT ON companhia BEGIN "
                    "UPDATE receber SET OBS = 'outra' WHERE id_receber = 901; END"},
        {"visão", "CREATE TEMP VIEW janela AS SELECT * FROM receber"},
        {"renomeia", "ALTER TABLE receber RENAME TO receber_velho"},
        {"coluna nova", "ALTER TABLE companhia ADD COLUMN atalho TEXT"},
        {"apaga a tabela", "DROP TABLE LISTA"},
        {"tabela nova", "CREATE TABLE atalho (x)"},
        {"índice", "CREATE INDEX atalho_i ON receber (OBS)"},
        {"esquema gravável", "PRAGMA writable_schema = ON"},
        {"versão do esquema", "PRAGMA schema_version = 1"},
    };
    for (const auto& [nome, sql] : casos) {
        SCOPED_TRACE(nome);
        ESPERA_RECUSA(c().execute(QString::fromUtf8(sql)));
    }
    EXPECT_FALSE(c().tableExists(QStringLiteral("receber_velho")));
    EXPECT_FALSE(c().columnExists(QStringLiteral("companhia"), QStringLiteral("atalho")));
    // A scratch table of the connection's own stays free.
    EXPECT_NO_THROW(c().execute(QStringLiteral("CREATE TEMP TABLE rascunho (x)")));
}

TEST_F(DonosDasTabelas, OArquivoDeDadosNaoSeAnexaASiMesmo) {
    ESPERA_RECUSA(c().execute(QStringLiteral("ATTACH DATABASE ? AS outra"), {c().path()}));
    EXPECT_TRUE(c().row(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = 'outra'")).isEmpty());
    // Any other file may be attached (the messages' file is).
    const QString outro = dataPath(QStringLiteral("rascunho.db"));
    db::Connection::openFile(outro, true).close();
    EXPECT_NO_THROW(c().execute(QStringLiteral("ATTACH DATABASE ? AS rascunho"), {outro}));
    c().execute(QStringLiteral("DETACH DATABASE rascunho"));
}

TEST_F(DonosDasTabelas, OutroNomeOuUmaCopiaDoArquivoSaoGuardadosComoEle) {
    // Another physical connection on the file (a link, as a workstation
    // played in a test), or on a copy of it under another name, is guarded
    // as the program's own connection is.
    const QString ligacao = dataPath(QStringLiteral("outro_nome.db"));
    std::filesystem::create_hard_link(c().path().toStdString(), ligacao.toStdString());
    const QString copia = dataPath(QStringLiteral("copia.db"));
    ASSERT_TRUE(QFile::copy(c().path(), copia));
    for (const QString& arquivo : {ligacao, copia}) {
        SCOPED_TRACE(arquivo.toStdString());
        db::Connection outra = db::Connection::openFile(arquivo);
        try {
            outra.execute(QStringLiteral("UPDATE receber SET OBS = 'outra' WHERE id_receber = 901"));
            ADD_FAILURE() << "a gravação passou";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), SQLITE_AUTH) << e.message().toStdString();
        }
        EXPECT_EQ(outra.scalar(QStringLiteral("SELECT OBS FROM receber WHERE id_receber = 901")).toString(),
                  QStringLiteral("x"));
    }
}

TEST_F(DonosDasTabelas, UmaInstrucaoGuardadaEJulgadaDeNovoQuandoOEsquemaMuda) {
    // The statement writes a scratch table when it is kept; then a trigger
    // (or a view in the table's place) makes the same text write a register:
    // the engine prepares it again inside the step, where it is judged again.
    {
        db::EscopoDeTeste fixture("fixture: uma tabela de rascunho");
        c().execute(QStringLiteral("CREATE TEMP TABLE rascunho (x)"));
    }
    const QString grava = QStringLiteral("INSERT INTO rascunho VALUES (?)");
    c().execute(grava, {1});
    const std::pair<const char*, const char*> mudancas[] = {
        {"gatilho", "CREATE TEMP TRIGGER depois AFTER INSERT ON rascunho BEGIN "
                    "UPDATE receber SET OBS = 'outra' WHERE id_receber = 901; END"},
        {"visão", "DROP TRIGGER depois; DROP TABLE rascunho; CREATE TEMP VIEW rascunho AS SELECT 1 AS x; "
                  "CREATE TEMP TRIGGER em_vez INSTEAD OF INSERT ON rascunho BEGIN "
                  "UPDATE companhia SET Razao = 'outra' WHERE cod_comp = 901; END"},
    };
    for (const auto& [nome, script] : mudancas) {
        SCOPED_TRACE(nome);
        {
            db::EscopoDeTeste outra("outra parte muda o esquema depois");
            c().executeScript(QString::fromUtf8(script));
        }
        const QString antes = estado();
        try {
            c().execute(grava, {2});
            ADD_FAILURE() << "a instrução guardada gravou";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), SQLITE_AUTH);
            EXPECT_TRUE(e.message().contains(QStringLiteral("test_donos_tabelas.cpp"))) << e.message().toStdString();
        }
        EXPECT_EQ(estado(), antes);
    }
}

TEST_F(DonosDasTabelas, OsScriptsDeOutraPastaNaoSaoDoPrograma) {
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("contas")));
    QFile f(pasta.path() + QStringLiteral("/contas/900-atalho.sql"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-- versao 1\nUPDATE receber SET OBS = 'outra' WHERE id_receber = 901;\n");
    f.close();
    ESPERA_RECUSA(db::schema::apply(c(), QStringLiteral("contas"), pasta.path()));
    // The program's own scripts still run.
    EXPECT_NO_THROW(db::schema::apply(c(), QStringLiteral("contas")));
}

TEST_F(DonosDasTabelas, AFuncaoDeQuemChamaNaoHerdaATransacaoDoDono) {
    // The purchase NF-e runs the window's builder inside its transaction:
    // the builder writes only what its own code owns.
    const auto constroi = [](db::Connection& cx) -> purchases::ResultadoNotaCompra {
        cx.execute(QStringLiteral("INSERT INTO COMPRA (COMPRA, STATUS) VALUES (901, 'atalho')"));
        return {};
    };
    ESPERA_RECUSA(purchases::gera_arquivo_nfe_compra(c(), QStringLiteral("SUPERVISOR"), constroi, {}, QString(),
                                                      dataPath(QString())));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM COMPRA WHERE COMPRA = 901")).toInt(), 0);
}

} // namespace

// The owners' own key makers, made here as their libraries make them, to
// show that the guard judges the key a call carries and nothing else.
namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eCompanhias);
ORVALTA_CHAVE_DO_DONO(eReceber);
} // namespace orv::db

namespace {

TEST_F(DonosDasTabelas, UmaChaveSoAbreAsTabelasDoSeuDono) {
    const db::Chave companhias = db::ChaveDoDono<db::dono::eCompanhias>::chave();
    const db::Chave receber = db::ChaveDoDono<db::dono::eReceber>::chave();
    const QString razao = QStringLiteral("UPDATE companhia SET Razao = ? WHERE cod_comp = 901");
    const QString valor = QStringLiteral("UPDATE receber SET Valor = ? WHERE id_receber = 901");
    // A key opens its owner's tables, from any file of any folder.
    EXPECT_EQ(c().execute(companhias, razao, {QStringLiteral("ACME 2")}), 1);
    EXPECT_EQ(c().execute(receber, valor, {120}), 1);
    // Another owner's key, or none, opens nothing of it.
    ESPERA_RECUSA(c().execute(companhias, valor, {130}));
    ESPERA_RECUSA(c().execute(db::Chave::nenhuma(), razao, {QStringLiteral("ACME 3")}));
    // Two owners' keys together open both.
    EXPECT_EQ(c().execute(companhias | receber, valor, {140}), 1);
    // An owner's transaction lends its tables to the calls inside it, and a
    // suspension of its grant lends nothing.
    {
        db::Transaction t(c(), receber);
        EXPECT_EQ(c().execute(db::Chave::nenhuma(), valor, {150}), 1);
        {
            const db::SuspendeConcessoes alheio(c());
            EXPECT_THROW(c().execute(db::Chave::nenhuma(), valor, {160}), db::Error);
        }
        t.commit();
    }
    // Outside it, nothing is lent.
    ESPERA_RECUSA(c().execute(db::Chave::nenhuma(), valor, {170}));
    // What the keys wrote.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Razao || '|' || (SELECT Valor FROM receber WHERE id_receber = 901) "
                                        "FROM companhia WHERE cod_comp = 901"))
                  .toString(),
              QStringLiteral("ACME 2|150"));
}

TEST(DonosDasTabelasLugar, ARecusaNomeiaOLugarSobARaiz) {
    // A refusal names the place of the write from the checkout's root; the
    // folders the checkout lies in say nothing (a checkout under tests/ or
    // bench/, or beside a folder src/), and the place grants nothing.
    const struct {
        const char* arquivo;
        const char* raiz;
        const char* relativa;
        const char* lugar;
    } casos[] = {
        {"/tmp/x/tests/orvalta/src/finance/regras/receber.cpp", "/tmp/x/tests/orvalta", "../",
         "src/finance/regras/receber.cpp"},
        {"/home/t/bench/orvalta/src/stock_ledger/regras/movimento.cpp", "/home/t/bench/orvalta/", "../",
         "src/stock_ledger/regras/movimento.cpp"},
        {"../src/finance/regras/receber.cpp", "/tmp/x/tests/orvalta", "../", "src/finance/regras/receber.cpp"},
        {"../../orvalta/tests/finance/test_receber.cpp", "/w/src/orvalta", "../../orvalta/",
         "tests/finance/test_receber.cpp"},
        {"/tmp/x/tests/orvalta/bench/bench_receber.cpp", "/tmp/x/tests/orvalta", "../", "bench/bench_receber.cpp"},
        // Outside the checkout (a #line of another tree): named whole.
        {"/outra/src/finance/regras/receber.cpp", "/tmp/x/tests/orvalta", "../", nullptr},
        {"src/finance/regras/receber.cpp", "/tmp/x/tests/orvalta", "../", nullptr},
        {"/tmp/x/tests/orvaltax/src/finance/regras/receber.cpp", "/tmp/x/tests/orvalta", "../", nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.arquivo);
        const char* lugar = db::lugar_na_raiz(k.arquivo, k.raiz, k.relativa);
        EXPECT_EQ(lugar ? std::string(lugar) : std::string("(nenhum)"), k.lugar ? std::string(k.lugar) : "(nenhum)");
    }
    // This build: the place a refusal names for this very file.
    const char* aqui = db::lugar_na_raiz(std::source_location::current().file_name());
    ASSERT_NE(aqui, nullptr) << std::source_location::current().file_name();
    EXPECT_STREQ(aqui, "tests/registers/regras/test_donos_tabelas.cpp");
}

// The sources of src/ whose text matches `re`, outside the files `livres`
// (root-relative prefixes) allows.
QStringList fontes_com(const QRegularExpression& re, const QStringList& livres,
                       const QStringList& tipos = {QStringLiteral("*.cpp"), QStringLiteral("*.h")}) {
    QStringList achados;
    const QString raiz = test::sourceDir() + QStringLiteral("/");
    QDirIterator it(raiz + QStringLiteral("src"), tipos, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = f.mid(raiz.size());
        if (std::any_of(livres.begin(), livres.end(), [&](const QString& l) { return rel.startsWith(l); })) continue;
        QFile arq(f);
        if (!arq.open(QIODevice::ReadOnly)) continue;
        if (re.match(QString::fromUtf8(arq.readAll())).hasMatch()) achados << rel;
    }
    return achados;
}

// The folders whose own sources build a library of windows (WIDGETS), with
// the sub-folders that have no build file of their own.
QStringList pastas_de_janelas() {
    QStringList r;
    const QString raiz = test::sourceDir() + QStringLiteral("/");
    QDirIterator it(raiz + QStringLiteral("src"), {QStringLiteral("CMakeLists.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile arq(f);
        if (!arq.open(QIODevice::ReadOnly)) continue;
        if (QString::fromUtf8(arq.readAll()).contains(QRegularExpression(QStringLiteral("orvalta_library\\([^)]*WIDGETS"))))
            r << QFileInfo(f).path().mid(raiz.size()) + QLatin1Char('/');
    }
    return r;
}

// Each rules library's header of keys (src/<grupo>/regras/chaves.h).
QStringList cabecalhos_de_chaves() {
    QStringList r;
    const QString raiz = test::sourceDir() + QStringLiteral("/");
    QDirIterator it(raiz + QStringLiteral("src"), {QStringLiteral("chaves.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << it.next().mid(raiz.size());
    return r;
}

TEST(DonosDasTabelasFontes, NenhumaFonteDoProgramaAbreUmCaminhoEmVoltaDoDono) {
    const QRegularExpression::PatternOption m = QRegularExpression::MultilineOption;
    const struct {
        const char* via;
        const char* padrao;
        QStringList livres;
        QStringList tipos = {QStringLiteral("*.cpp"), QStringLiteral("*.h")};
    } casos[] = {
        {"#line (um arquivo dizendo-se outro)", R"(^\s*#\s*line\b)", {}},
        {"std::source_location dado à mão", R"(source_location)",
         {QStringLiteral("src/platform/db/"), QStringLiteral("src/registers/regras/cadastro_tabela.cpp"),
          QStringLiteral("src/registers/regras/cadastro_tabela_grava.h")}},
        {"o motor por fora da camada de dados", R"(sqlite3)", {QStringLiteral("src/platform/db/")}},
        {"a face de escrita nomeada fora dela", R"(db::Escrita\b|\bEscrita\s*>|\bEscrita::)",
         {QStringLiteral("src/platform/db/")}},
        {"a face de escrita definida fora dela", R"(namespace (orv::)?db\s*\{[^}]*\b(struct|class)\s+Escrita\b)",
         {QStringLiteral("src/platform/db/")}},
        {"a marca das janelas desfeita", R"(ORVALTA_JANELAS)",
         {QStringLiteral("src/platform/db/escrita.h"), QStringLiteral("src/registers/regras/cadastro_tabela_grava.h")}},
        {"a escrita dos testes no programa", R"(EscopoDeTeste|EscritaDeTeste|escrita_de_teste\.h|#\s*include\s*"support/)",
         {QStringLiteral("src/platform/db/")}},
        {"a marca de um dono ou dos testes posta à mão", R"(^\s*#\s*(define|undef)\s+ORVALTA_(DONO_|TESTES\b))", {}},
        {"uma chave de dono feita fora do seu cabeçalho", R"(ORVALTA_CHAVE_DO_DONO|ChaveDoDono\s*<|AcessoAChave)",
         cabecalhos_de_chaves() << QStringLiteral("src/platform/db/")},
        // A header that took it in would stop every window including it.
        {"um cabeçalho que traz a face de escrita", R"(#include "platform/db/escrita\.h")",
         {QStringLiteral("src/platform/db/")}, {QStringLiteral("*.h")}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.via);
        const QStringList achados = fontes_com(QRegularExpression(QString::fromUtf8(k.padrao), m), k.livres, k.tipos);
        EXPECT_TRUE(achados.isEmpty()) << achados.join(QStringLiteral(", ")).toStdString();
    }
    // No source of a library of windows takes the write face in.
    const QStringList janelas = pastas_de_janelas();
    ASSERT_GT(janelas.size(), 10);
    QStringList escrevem;
    for (const QString& f : fontes_com(QRegularExpression(QStringLiteral(R"(#include "platform/db/escrita\.h")")), {})) {
        const QString pasta = QFileInfo(f).path() + QLatin1Char('/');
        for (const QString& j : janelas)
            if (pasta == j || (pasta.startsWith(j) && !QFileInfo::exists(test::sourceDir() + QLatin1Char('/') + pasta +
                                                                         QStringLiteral("CMakeLists.txt"))))
                escrevem << f;
    }
    EXPECT_TRUE(escrevem.isEmpty()) << escrevem.join(QStringLiteral(", ")).toStdString();
}

// Each owner's key is used only in the files its entry of the table names
// (the header of keys compiles in the whole library: this keeps each key
// to its owner's files within it).
TEST(DonosDasTabelasFontes, CadaChaveSoNosArquivosDoSeuDono) {
    const QString raiz = test::sourceDir() + QStringLiteral("/");
    const auto le = [&](const QString& rel) {
        QFile f(raiz + rel);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The owners' enumerators in their order.
    const QString donos = le(QStringLiteral("src/platform/db/donos.h"));
    const qsizetype ini = donos.indexOf(QStringLiteral("enum Escritor : int {"));
    ASSERT_GE(ini, 0);
    const QString corpo = donos.mid(ini, donos.indexOf(QStringLiteral("kEscritores"), ini) - ini);
    QStringList enumeradores;
    for (auto m = QRegularExpression(QStringLiteral(R"(\b(e[A-Z]\w*),)")).globalMatch(corpo); m.hasNext();)
        enumeradores << m.next().captured(1);
    ASSERT_EQ(enumeradores.size(), int(db::dono::kEscritores));
    const auto do_dono = [&](const QString& arquivo, const QString& e) {
        for (const QString& f : db::arquivos_do_escritor(db::dono::Escritor(enumeradores.indexOf(e))))
            if (f.endsWith(QLatin1Char('/')) ? arquivo.startsWith(f) : arquivo == f) return true;
        return false;
    };
    const QRegularExpression chave(QStringLiteral(R"(inline constexpr db::Chave (\w+) =\s*([^;]*);)"));
    const QRegularExpression enumerador(QStringLiteral(R"(dono::(e\w+))"));
    int usos = 0;
    QStringList fora;
    for (const QString& cab : cabecalhos_de_chaves()) {
        const QString pasta = QFileInfo(cab).path() + QLatin1Char('/');
        QHash<QString, QStringList> chaves;   // a key and the owners it names
        for (auto m = chave.globalMatch(le(cab)); m.hasNext();) {
            const QRegularExpressionMatch k = m.next();
            QStringList es;
            for (auto n = enumerador.globalMatch(k.captured(2)); n.hasNext();) es << n.next().captured(1);
            for (auto it = chaves.cbegin(); it != chaves.cend(); ++it)
                if (k.captured(2).contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.key())))) es << it.value();
            chaves.insert(k.captured(1), es);
        }
        ASSERT_FALSE(chaves.isEmpty()) << cab.toStdString();
        QDirIterator it(raiz + pasta, {QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            const QString rel = it.next().mid(raiz.size());
            const QString texto = le(rel);
            for (auto k = chaves.cbegin(); k != chaves.cend(); ++k) {
                if (!texto.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(k.key())))) continue;
                ++usos;
                for (const QString& e : k.value())
                    if (!do_dono(rel.mid(4), e)) fora << QStringLiteral("%1: %2 (%3)").arg(rel, k.key(), e);
            }
        }
    }
    EXPECT_GT(usos, 50);
    EXPECT_TRUE(fora.isEmpty()) << "a key used outside its owner's files (platform/db/donos.cpp):\n"
                                << fora.join(QLatin1Char('\n')).toStdString();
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
