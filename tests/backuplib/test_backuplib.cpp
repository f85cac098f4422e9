// The backup library, loaded as the program loads it: zip and restore runs,
// their settings, messages and prompts, and its windows.
#include "support/pessoa.h"
#include "backuplib/kastrel.h"
#include "dadosficticios.h"
#include "platform/component/component.h"
#include "platform/desktop/settingsfile.h"
#include "scriptedprompter.h"
#include "support/zipteste.h"

#include <stdexcept>
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <sys/stat.h>

namespace {

using P = kastrel::Prompter;

QByteArray ler(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void escreve(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

// Every file under a folder (relative name -> content).
std::map<QString, QByteArray> conteudo(const QString& pasta) {
    std::map<QString, QByteArray> r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        r[QDir(pasta).relativeFilePath(p)] = it.fileInfo().isDir() ? QByteArray("<pasta>") : ler(p);
    }
    return r;
}

struct Item {
    QString nome;
    zip_uint16_t metodo;
};
std::vector<Item> itens(const QString& arquivo) {
    std::vector<Item> r;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &err);
    if (!za)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        r.push_back({QString::fromUtf8(st.name), st.comp_method});
    }
    zip_discard(za);
    return r;
}
QStringList nomes(const QString& arquivo) {
    QStringList r;
    for (const Item& i : itens(arquivo))
        r << i.nome;
    r.sort();
    return r;
}

// An archive written directly, with whatever item names a test needs.
void arquivoCom(const QString& arquivo, const std::vector<std::pair<QString, QByteArray>>& entradas) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [nome, dados] : entradas) {
        zip_source_t* s = zip_source_buffer(za, dados.constData(), dados.size(), 0);
        ASSERT_GE(zip_file_add(za, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// The library's windows of the moment, by object name.
QWidget* janela(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(nome) && w->isVisible())
            return w;
    }
    return nullptr;
}
// The button `botao` of the library's window `janelaNome`, shown.
QPushButton* botao_de(const char* janelaNome, const char* botao) {
    QWidget* w = janela(janelaNome);
    if (!w) throw std::runtime_error(std::string("no window ") + janelaNome);
    auto* b = w->findChild<QPushButton*>(QLatin1String(botao));
    if (!b) throw std::runtime_error(std::string("no button ") + botao);
    return b;
}

class Kastrel : public ::testing::Test {
public: // the case tables reach the fixture
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        m_xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("config"))));
        dados = pasta("dados");
        destino = pasta("copias");
        alvo = pasta("app");
        zip = orv::component::create_object<kastrel::_Compactar>(QString::fromLatin1(kastrel::ClassId));
        zip->setPrompter(&prompter);
    }
    void TearDown() override {
        // Whatever a run left open is closed, as a user would.
        if (janela("frmcopia"))
            orv::test::clica(botao_de("frmcopia", "CmdCancela"));
        if (QWidget* w = janela("frmrest"))
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zip->setPrompter(nullptr);
        qputenv("XDG_CONFIG_HOME", m_xdg);
    }
    QString pasta(const char* nome) {
        const QString p = m_tmp.filePath(QLatin1String(nome));
        QDir().mkpath(p);
        return p;
    }
    // A key of the library's settings section, as a user writes it.
    void ajuste(const QString& linha) {
        m_ajustes << linha;
        escreve(orv::desktop::profileFile(), ("[DynaZIPVB5Atx]\n" + m_ajustes.join(u'\n') + u'\n').toUtf8());
    }
    // Starts a case of a table afresh: empty folders, no settings, no windows.
    void reinicia() {
        TearDown();
        for (const QString& p : {dados, destino, alvo, m_tmp.filePath(QStringLiteral("temp"))}) {
            QDir(p).removeRecursively();
        }
        QDir().mkpath(dados);
        QDir().mkpath(destino);
        QDir().mkpath(alvo);
        m_ajustes.clear();
        QFile::remove(orv::desktop::profileFile());
        prompter = ScriptedPrompter{};
        SetUp();
    }
    // An archive of three items written by a backup run; the second holds "MARCA-B".
    void arquivoDeTres() {
        escreve(dados + QStringLiteral("/a.db"), "MARCA-A" + QByteArray(4000, 'a'));
        escreve(dados + QStringLiteral("/b.db"), "MARCA-B" + QByteArray(4000, 'b'));
        escreve(dados + QStringLiteral("/c.db"), "MARCA-C" + QByteArray(4000, 'c'));
        ASSERT_TRUE(copia(QStringLiteral("*.db")));
    }
    bool copia(const QString& padrao, const QString& nome = QStringLiteral("Backup")) {
        return zip->Compactar(dados + u'/' + QChar(0) + padrao, destino + u'/', nome, false, false, {}, false);
    }
    bool restaura(const QString& arquivo = {}) {
        return zip->Restaurar(alvo + u'/', arquivo.isEmpty() ? destino + QStringLiteral("/Backup.Zip") : arquivo,
                              false, false, {}, false);
    }
    // Three database files and two others of the data folder.
    void pastaDeDados() {
        escreve(dados + QStringLiteral("/contas.db"), dados_ficticios::paginas(600 * 1024, 1));
        escreve(dados + QStringLiteral("/MSNBD.DB"), dados_ficticios::paginas(90 * 1024, 2));
        escreve(dados + QStringLiteral("/Transferencia.Db"), dados_ficticios::paginas(30 * 1024, 3));
        escreve(dados + QStringLiteral("/vendas.fp"), "layout\r\nlinha 2\r\n");
        escreve(dados + QStringLiteral("/notas.txt"), "texto");
    }

    QTemporaryDir m_tmp;
    QByteArray m_xdg;
    QStringList m_ajustes;
    QString dados, destino, alvo;
    ScriptedPrompter prompter;
    std::unique_ptr<kastrel::_Compactar> zip;
};

// ---- zip and restore ----------------------------------------------------------------

TEST_F(Kastrel, BackupAndRestoreRoundTripIsByteIdentical) {
    pastaDeDados();
    ASSERT_TRUE(copia(QStringLiteral("*.db")));
    ASSERT_TRUE(copia(QStringLiteral("*.FP*"), QStringLiteral("Backup1")));
    EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join(u'|').toStdString();

    // The name without extension is written as ".Zip"; patterns match any
    // letter case; names are stored without folders.
    const QString arquivo = destino + QStringLiteral("/Backup.Zip");
    EXPECT_EQ(nomes(arquivo), (QStringList{"MSNBD.DB", "Transferencia.Db", "contas.db"}));
    EXPECT_EQ(nomes(destino + QStringLiteral("/Backup1.Zip")), QStringList{"vendas.fp"});
    for (const Item& i : itens(arquivo))
        EXPECT_EQ(i.metodo, ZIP_CM_DEFLATE) << i.nome.toStdString();
    EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left behind

    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), arquivo});
        ASSERT_TRUE(unzip.waitForFinished(60000));
        EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    }

    // The restore replaces the file that is there, after asking.
    escreve(alvo + QStringLiteral("/contas.db"), "antigo");
    prompter.overwriteAnswers = {P::OverwriteYesToAll};
    ASSERT_TRUE(restaura());
    EXPECT_EQ(prompter.questions,
              std::vector<QString>{QDir::toNativeSeparators(alvo + QStringLiteral("/contas.db")) +
                                   QStringLiteral(" existe.\nVocê deseja substituí-lo? ")});
    const auto restaurado = conteudo(alvo);
    EXPECT_EQ(restaurado.size(), 3u);
    for (const auto& [nome, bytes] : restaurado)
        EXPECT_TRUE(bytes == ler(dados + u'/' + nome)) << nome.toStdString();
    EXPECT_EQ(janela("frmcopia"), nullptr);
}

TEST_F(Kastrel, WindowsReadQtTextsInPortuguese) {
    // Creating the library's object installed Qt's Portuguese texts.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Não"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST_F(Kastrel, BackupAddsToTheExistingArchiveAndReplacesChangedItems) {
    escreve(dados + QStringLiteral("/a.db"), "primeira versão");
    ASSERT_TRUE(copia(QStringLiteral("a.db")));
    escreve(dados + QStringLiteral("/a.db"), "segunda versão");
    escreve(dados + QStringLiteral("/b.db"), "outro");
    QFile::remove(dados + QStringLiteral("/c.db"));
    ASSERT_TRUE(copia(QStringLiteral("b.db") + QChar(0) + QStringLiteral("A.DB") + QChar(0)));
    EXPECT_EQ(nomes(destino + QStringLiteral("/Backup.Zip")), (QStringList{"a.db", "b.db"}));
    ASSERT_TRUE(restaura());
    EXPECT_EQ(ler(alvo + QStringLiteral("/a.db")), QByteArray("segunda versão"));
}

TEST_F(Kastrel, ProgressLinesOfTheRuns) {
    escreve(dados + QStringLiteral("/a.db"), QByteArray(1000, 'a'));
    escreve(dados + QStringLiteral("/b.db"), QByteArray(2000, 'b'));
    escreve(dados + QStringLiteral("/c.db"), QByteArray(500, 'c'));
    ASSERT_TRUE(copia(QStringLiteral("*.db")));
    std::vector<std::pair<int, QString>> vistos;
    for (const auto& s : prompter.statuses)
        vistos.emplace_back(s.line, s.text);
    prompter.statuses.clear();
    ASSERT_TRUE(restaura());
    std::vector<int> percentItens;
    for (const auto& s : prompter.statuses) {
        vistos.emplace_back(s.line, s.text);
        if (s.text.startsWith(QLatin1String("Item ")) && s.text.contains(QLatin1String(" de 3")) && s.line == 1)
            percentItens.push_back(s.percent);
    }
    auto viu = [&](int linha, const char* texto) {
        return std::find(vistos.begin(), vistos.end(), std::pair{linha, QString::fromUtf8(texto)}) != vistos.end();
    };
    EXPECT_TRUE(viu(2, "Adding 1Item(s)")); // one pattern
    EXPECT_TRUE(viu(2, "Total 3 Items, 3.500 Bytes Total"));
    EXPECT_TRUE(viu(2, "Extraindo 3 item(s)"));
    EXPECT_TRUE(viu(1, "Extraindo: b.db"));
    EXPECT_EQ(percentItens, (std::vector<int>{33, 67, 100}));
}

// ---- settings ---------------------------------------------------------------------

TEST_F(Kastrel, SettingsShapeTheRuns) {
    struct Caso {
        const char* nome;
        QStringList ajustes;
        std::function<void(Kastrel&)> confere;
    };
    const std::vector<Caso> casos = {
        {"folders kept, any nonzero flag is on", {"Save With Path=2"},
         [](Kastrel& t) {
             const QStringList n = nomes(t.destino + QStringLiteral("/Backup.Zip"));
             ASSERT_EQ(n.size(), 1);
             EXPECT_EQ(n[0], QDir::cleanPath(t.dados + QStringLiteral("/a.db")).mid(1));
         }},
        {"stored without compression", {"ZIP Compression Level=0"},
         [](Kastrel& t) { EXPECT_EQ(itens(t.destino + QStringLiteral("/Backup.Zip")).at(0).metodo, ZIP_CM_STORE); }},
        {"out-of-range level takes the default", {"ZIP Compression Level=70000"},
         [](Kastrel& t) { EXPECT_EQ(itens(t.destino + QStringLiteral("/Backup.Zip")).at(0).metodo, ZIP_CM_DEFLATE); }},
        {"no overwrite question", {"Overwrite Warn=0"},
         [](Kastrel& t) {
             escreve(t.alvo + QStringLiteral("/a.db"), "antigo");
             EXPECT_TRUE(t.restaura());
             EXPECT_TRUE(t.prompter.questions.empty());
             EXPECT_EQ(ler(t.alvo + QStringLiteral("/a.db")), QByteArray("dados\nlinha"));
         }},
        {"restore keeps folders, inside the destination", {"Save With Path=1", "Restore With Path=1"},
         [](Kastrel& t) {
             EXPECT_TRUE(t.restaura());
             EXPECT_EQ(ler(t.alvo + u'/' + QDir::cleanPath(t.dados + QStringLiteral("/a.db")).mid(1)),
                       QByteArray("dados\nlinha"));
         }},
        {"line feeds converted both ways", {"Line Feed to Carriage Return=1"},
         [](Kastrel& t) {
             EXPECT_TRUE(t.restaura());
             EXPECT_EQ(ler(t.alvo + QStringLiteral("/a.db")), QByteArray("dados\r\nlinha"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        for (const QString& a : c.ajustes)
            ajuste(a);
        escreve(dados + QStringLiteral("/a.db"), "dados\nlinha");
        ASSERT_TRUE(copia(QStringLiteral("*.db")));
        c.confere(*this);
        EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join(u'|').toStdString();
    }
}

// ---- zip run: early stops and messages ----------------------------------------------

TEST_F(Kastrel, ZipRunStopsAndMessages) {
    struct Caso {
        const char* nome;
        QStringList ajustes;
        std::deque<int> respostas;
        std::function<QString(Kastrel&)> arquivos; // ARQUIVOS of the run
        bool resultado;
        QString mensagem;   // expected message, with %D = the copies folder
        bool arquivoFeito;  // Backup.Zip written
        bool origemExiste;  // a.db still in the data folder
    };
    const auto padrao = [](const char* p) {
        return [p](Kastrel& t) { return t.dados + u'/' + QChar(0) + QLatin1String(p); };
    };
    const std::vector<Caso> casos = {
        {"empty file list", {}, {}, [](Kastrel&) { return QString(); }, false, {}, false, true},
        {"nothing matches", {}, {}, padrao("*.xyz"), false, QStringLiteral("ZIP error: Nothing to do!"), false, true},
        {"the archive itself is skipped", {}, {}, [](Kastrel& t) { return t.destino + QStringLiteral("/Backup"); },
         true, QStringLiteral("You are trying to add %D/Backup to itself, which is not permitted.  Skipping this item..."),
         false, true},
        {"delete after zip refused", {"Delete After ZIP=1"}, {P::AnswerCancel}, padrao("*.db"), false,
         QStringLiteral("You are about to delete the selected file<s> after zipping.  Is this what you want to do?"),
         false, true},
        {"delete after zip confirmed", {"Delete After ZIP=1"}, {P::AnswerOk}, padrao("*.db"), true,
         QStringLiteral("You are about to delete the selected file<s> after zipping.  Is this what you want to do?"),
         true, false},
        {"missing temporary folder not created", {"Use Temp Dir=1", "Temporary Directory=%T"}, {P::AnswerNo},
         padrao("*.db"), false,
         QStringLiteral("The currently set temporary directory <%T> does not exist.  Do you want to create it?"), false,
         true},
        {"missing temporary folder created", {"Use Temp Dir=1", "Temporary Directory=%T"}, {P::AnswerYes},
         padrao("*.db"), true,
         QStringLiteral("The currently set temporary directory <%T> does not exist.  Do you want to create it?"), true,
         true},
        {"empty temporary folder", {"Use Temp Dir=1", "Temporary Directory="}, {P::AnswerYes}, padrao("*.db"), false,
         QStringLiteral("Could not create Temporary Directory <>. Operation cancelled."), false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        const QString temp = m_tmp.filePath(QStringLiteral("temp/zip"));
        for (QString a : c.ajustes)
            ajuste(a.replace(QLatin1String("%T"), temp));
        escreve(dados + QStringLiteral("/a.db"), "dados");
        prompter.answers = c.respostas;
        EXPECT_EQ(zip->Compactar(c.arquivos(*this), destino + u'/', QStringLiteral("Backup"), false, false, {}, false),
                  c.resultado);
        QString esperada = c.mensagem;
        esperada.replace(QLatin1String("%D"), destino).replace(QLatin1String("%T"), temp);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join(u'|').toStdString();
        } else {
            ASSERT_FALSE(prompter.messages.empty());
            EXPECT_EQ(prompter.messages.back().text, esperada);
            EXPECT_EQ(prompter.messages.back().title, QStringLiteral("DynaZip VBX Shell Alert"));
        }
        EXPECT_EQ(QFileInfo::exists(destino + QStringLiteral("/Backup.Zip")), c.arquivoFeito);
        EXPECT_EQ(QFileInfo::exists(dados + QStringLiteral("/a.db")), c.origemExiste);
        if (QFileInfo::exists(temp)) {
            EXPECT_TRUE(QDir(temp).isEmpty());
        } // the archive built there was moved into place
    }
}

// ---- restore: refused archives, answers, cancel -------------------------------------

TEST_F(Kastrel, DamagedOrHostileArchivesAreRefusedAndNothingIsOverwritten) {
    escreve(alvo + QStringLiteral("/a.db"), "antigo a");
    escreve(alvo + QStringLiteral("/b.db"), "antigo b");
    // A folder of the target that is a link to a folder outside it.
    const QString fora = pasta("fora");
    ASSERT_TRUE(QFile::link(fora, alvo + QStringLiteral("/sub")));
    const auto antes = conteudo(alvo);

    struct Caso {
        const char* nome;
        std::function<void(Kastrel&, const QString&)> faz;
        QString mensagem; // %A = the archive
    };
    const QString invalido = QStringLiteral("%Ais an invalid Zip file, operation aborted!");
    const auto hostil = [](const char* nomeItem) {
        return [nomeItem](Kastrel&, const QString& arquivo) {
            arquivoCom(arquivo, {{QStringLiteral("a.db"), "novo a"}, {QString::fromUtf8(nomeItem), "fora"}});
        };
    };
    const std::vector<Caso> casos = {
        {"not a zip file", [](Kastrel&, const QString& a) { escreve(a, QByteArray(3000, 'x')); }, invalido},
        {"truncated", [](Kastrel& t, const QString& a) {
             t.arquivoDeTres();
             QFile f(a);
             ASSERT_TRUE(f.resize(f.size() - 30));
         }, invalido},
        {"bad data in the second item", [](Kastrel& t, const QString& a) {
             t.ajuste(QStringLiteral("ZIP Compression Level=0"));
             t.arquivoDeTres();
             QByteArray z = ler(a);
             const int i = z.indexOf("MARCA-B");
             ASSERT_GT(i, 0);
             z[i + 3] = 'X';
             escreve(a, z);
         }, QStringLiteral("UNZIP error: Bad CRC")},
        {"item climbing out", hostil("../evil.db"), invalido},
        {"item climbing out through a folder", hostil("sub/../../evil.db"), invalido},
        {"item with an absolute path", hostil("/tmp/kastrel-evil.db"), invalido},
        {"item with Windows separators", hostil("..\\evil.db"), invalido},
        {"item that is a link", [](Kastrel&, const QString& a) {
             int err = 0;
             zip_t* za = zip_open(QFile::encodeName(a).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
             ASSERT_NE(za, nullptr);
             static const char destinoLigacao[] = "/etc/passwd";
             zip_source_t* s = zip_source_buffer(za, destinoLigacao, sizeof destinoLigacao - 1, 0);
             const zip_int64_t i = zip_file_add(za, "a.db", s, 0);
             ASSERT_GE(i, 0);
             ASSERT_EQ(zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16), 0);
             ASSERT_EQ(zip_close(za), 0);
         }, invalido},
        {"names differing only in letter case", [](Kastrel&, const QString& a) {
             arquivoCom(a, {{QStringLiteral("a.db"), "novo a"}, {QStringLiteral("A.DB"), "outro a"}});
         }, invalido},
        {"item inflating past its declared size", [](Kastrel&, const QString& a) {
             arquivoCom(a, {{QStringLiteral("a.db"), QByteArray(4 << 20, '\0')}});
             escreve(a, orv::test::declara_tamanho(ler(a), 100));
         }, QStringLiteral("UNZIP error: Zip file structure invalid")},
        {"items declaring more than the free space", [](Kastrel&, const QString& a) {
             std::vector<std::pair<QString, QByteArray>> muitos;
             for (int i = 0; i < 2000; ++i)
                 muitos.push_back({QStringLiteral("item%1.db").arg(i), QByteArray("x")});
             arquivoCom(a, muitos);
             escreve(a, orv::test::declara_tamanho(ler(a), 0xFFFFFF00u));
         }, QStringLiteral("UNZIP error: Disk full")},
        {"with its folders, a folder that links out of the target", [](Kastrel& t, const QString& a) {
             t.ajuste(QStringLiteral("Restore With Path=1"));
             arquivoCom(a, {{QStringLiteral("sub/evil.db"), "fora"}});
         }, QStringLiteral("UNZIP error: Error creating output file")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prompter.messages.clear();
        m_ajustes.clear();
        QFile::remove(orv::desktop::profileFile());
        const QString arquivo = destino + QStringLiteral("/Backup.Zip");
        QFile::remove(arquivo);
        c.faz(*this, arquivo);
        prompter.overwriteAnswers = {P::OverwriteYesToAll};
        EXPECT_FALSE(restaura(arquivo));
        ASSERT_EQ(prompter.messages.size(), 1u) << prompter.texts().join(u'|').toStdString();
        EXPECT_EQ(prompter.messages[0].text, QString(c.mensagem).replace(QLatin1String("%A"), arquivo));
        EXPECT_EQ(prompter.messages[0].icon, P::Exclamation);
        EXPECT_TRUE(conteudo(alvo) == antes);
        EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath(QStringLiteral("evil.db"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/kastrel-evil.db")));
        EXPECT_TRUE(QDir(fora).isEmpty());
        if (janela("frmcopia"))
            orv::test::clica(botao_de("frmcopia", "CmdCancela"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With the items named after the archive, only those are read: a huge item
// of zeros and one whose data runs past its declared size are passed over
// unread, and an item asked for is read within its declared size.
TEST_F(Kastrel, RestoreReadsOnlyTheItemsAskedFor) {
    const QString arquivo = destino + QStringLiteral("/Backup.Zip");
    const QByteArray contas = "MARCA-C" + QByteArray(5000, 'c');
    const QString modelo = m_tmp.filePath(QStringLiteral("modelo.zip"));
    const QByteArray zeros(64 << 20, '\0');
    arquivoCom(modelo, {{QStringLiteral("contas.db"), contas},
                        {QStringLiteral("zeros.bin"), zeros},
                        {QStringLiteral("lixo.bin"), QByteArray(3000, 'l')}});
    struct Caso {
        const char* nome;
        QStringList pedidos;
        QByteArray encolhido; // the item declaring 100 bytes less than its data
        bool ok;
        std::map<QString, QByteArray> restaurados;
    } casos[] = {
        {"one name", {QStringLiteral("contas.db")}, "lixo.bin", true, {{QStringLiteral("contas.db"), contas}}},
        {"a pattern, any letter case", {QStringLiteral("*.DB")}, "lixo.bin", true,
         {{QStringLiteral("contas.db"), contas}}},
        {"an item asked for running past its size", {QStringLiteral("contas.db")}, "contas.db", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        escreve(arquivo, orv::test::declara_tamanho(ler(modelo), c.encolhido == "contas.db" ? contas.size() - 100 : 2900,
                                               c.encolhido));
        QString nome = arquivo;
        for (const QString& p : c.pedidos)
            nome += QChar(0) + p;
        EXPECT_EQ(zip->Restaurar(alvo + u'/', nome, false, false, {}, false), c.ok);
        EXPECT_TRUE(conteudo(alvo) == c.restaurados);
        for (const auto& s : prompter.statuses) {
            EXPECT_FALSE(s.text.contains(QLatin1String("zeros.bin"))) << s.text.toStdString();
            EXPECT_FALSE(s.text.contains(QLatin1String("lixo.bin"))) << s.text.toStdString();
        }
        if (!c.ok) {
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.messages[0].text, QStringLiteral("UNZIP error: Zip file structure invalid"));
        }
    }
}

TEST_F(Kastrel, OverwriteAnswers) {
    escreve(dados + QStringLiteral("/a.db"), "novo a");
    escreve(dados + QStringLiteral("/b.db"), "novo b");
    escreve(dados + QStringLiteral("/c.db"), "novo c");
    ASSERT_TRUE(copia(QStringLiteral("*.db")));
    struct Caso {
        const char* nome;
        std::deque<P::Overwrite> respostas;
        bool resultado;
        size_t perguntas;
        QByteArray a, b; // a.db and b.db afterwards (c.db is not there before)
    };
    const std::vector<Caso> casos = {
        {"yes, no", {P::OverwriteYes, P::OverwriteNo}, true, 2, "novo a", "antigo b"},
        {"no, yes", {P::OverwriteNo, P::OverwriteYes}, true, 2, "antigo a", "novo b"},
        {"yes to all asks once", {P::OverwriteYesToAll}, true, 1, "novo a", "novo b"},
        {"cancel at the second keeps everything", {P::OverwriteYes, P::OverwriteCancel}, false, 2, "antigo a",
         "antigo b"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(alvo).removeRecursively();
        escreve(alvo + QStringLiteral("/a.db"), "antigo a");
        escreve(alvo + QStringLiteral("/b.db"), "antigo b");
        prompter.questions.clear();
        prompter.messages.clear();
        prompter.overwriteAnswers = c.respostas;
        EXPECT_EQ(restaura(), c.resultado);
        EXPECT_EQ(prompter.questions.size(), c.perguntas);
        EXPECT_EQ(ler(alvo + QStringLiteral("/a.db")), c.a);
        EXPECT_EQ(ler(alvo + QStringLiteral("/b.db")), c.b);
        EXPECT_EQ(QFileInfo::exists(alvo + QStringLiteral("/c.db")), c.resultado);
        EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join(u'|').toStdString();
        EXPECT_EQ(QDir(alvo).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  c.resultado ? 3 : 2); // no staging folder left
    }
}

TEST_F(Kastrel, OverwriteWindowAnswersAndItsCloseBoxCancels) {
    escreve(dados + QStringLiteral("/a.db"), "novo a");
    escreve(dados + QStringLiteral("/b.db"), "novo b");
    ASSERT_TRUE(copia(QStringLiteral("*.db")));
    zip->setPrompter(nullptr); // the library's own windows
    struct Caso {
        const char* nome;
        std::function<void(QWidget*)> age;
        bool resultado;
        int janelas;
        QByteArray a;
    };
    const std::vector<Caso> casos = {
        {"close box", [](QWidget* w) { w->close(); }, false, 1, "antigo a"},
        {"Sim para Todos", [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Command3"))->click(); }, true,
         1, "novo a"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escreve(alvo + QStringLiteral("/a.db"), "antigo a");
        escreve(alvo + QStringLiteral("/b.db"), "antigo b");
        int janelas = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->objectName() == QLatin1String("frmOVERWRITE")) {
                ++janelas;
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Mensagem de Backup"));
                c.age(w);
            }
        });
        timer.start(10);
        EXPECT_EQ(restaura(), c.resultado);
        EXPECT_EQ(janelas, c.janelas);
        EXPECT_EQ(ler(alvo + QStringLiteral("/a.db")), c.a);
    }
}

TEST_F(Kastrel, CancelLeavesThePreviousFilesUntouched) {
    pastaDeDados();
    ASSERT_TRUE(copia(QStringLiteral("*.db")));
    const QString arquivo = destino + QStringLiteral("/Backup.Zip");
    const QByteArray anterior = ler(arquivo);

    // A backup cancelled while it writes keeps the previous archive.
    escreve(dados + QStringLiteral("/contas.db"), dados_ficticios::paginas(8 << 20, 9));
    prompter.onStatus = [](int linha, const QString& texto, int) {
        if (linha == 2 && texto == QStringLiteral("Adicionando arquivos ao arquivo ZIP") && janela("frmcopia"))
            orv::test::clica(botao_de("frmcopia", "CmdCancela"));
    };
    EXPECT_FALSE(copia(QStringLiteral("*.db")));
    EXPECT_EQ(prompter.texts(), QStringList{"ZIP error: Application cancelled operation"});
    EXPECT_TRUE(ler(arquivo) == anterior);
    EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden), QStringList{"Backup.Zip"});

    // A restore cancelled between items or during one replaces nothing.
    struct Caso {
        const char* nome;
        QString gatilho;
        QStringList mensagens;
    };
    const std::vector<Caso> casos = {
        {"between items", QStringLiteral("Item 2 de 3"), {QStringLiteral("UNZIP error: Operation cancelled")}},
        {"during an item", QStringLiteral("Extraindo: contas.db"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(alvo).removeRecursively();
        escreve(alvo + QStringLiteral("/contas.db"), "antigo");
        escreve(alvo + QStringLiteral("/MSNBD.DB"), "antigo");
        const auto antes = conteudo(alvo);
        prompter.messages.clear();
        prompter.overwriteAnswers = {P::OverwriteYesToAll};
        const QString gatilho = c.gatilho;
        prompter.onStatus = [gatilho](int, const QString& texto, int) {
            if (texto == gatilho && janela("frmcopia"))
                orv::test::clica(botao_de("frmcopia", "CmdCancela"));
        };
        EXPECT_FALSE(restaura());
        EXPECT_EQ(prompter.texts(), c.mensagens);
        EXPECT_TRUE(conteudo(alvo) == antes);
        EXPECT_EQ(janela("frmcopia"), nullptr);
    }
}

// ---- destination dialog ------------------------------------------------------------

TEST_F(Kastrel, DestinationDialogRunsTheRequest) {
    escreve(dados + QStringLiteral("/a.db"), "dados a");
    EXPECT_TRUE(zip->Form_Copia(dados + u'/' + QChar(0) + QStringLiteral("*.db"), {}, QStringLiteral("Backup"), true,
                                false, {}, false));
    QWidget* w = janela("frmrest");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cópia de Segurança"));

    orv::test::clica(botao_de("frmrest", "cmdconfirmar"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Caminho deve ser informado!"));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Backup"));

    w->findChild<QLineEdit*>(QStringLiteral("txtcaminho"))->setText(destino);
    orv::test::clica(botao_de("frmrest", "cmdconfirmar"));
    EXPECT_EQ(nomes(destino + QStringLiteral("/Backup.Zip")), QStringList{"a.db"});
    ASSERT_EQ(janela("frmrest"), w); // stays open for another run

    // A restore request switches the open window to restoring.
    EXPECT_TRUE(zip->Form_Restaura(alvo + u'/', QStringLiteral("Backup.Zip"), false, false, {}, false));
    orv::test::clica(botao_de("frmrest", "cmdconfirmar"));
    EXPECT_EQ(ler(alvo + QStringLiteral("/a.db")), QByteArray("dados a"));
    EXPECT_EQ(prompter.messages.size(), 1u);

    orv::test::clica(botao_de("frmrest", "cmdretornar"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela("frmrest"), nullptr);
}

} // namespace
