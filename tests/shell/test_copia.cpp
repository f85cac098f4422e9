// Backup and restore through the backup library: a round trip, and restores
// that must fail without touching the data.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

#include "core/estado.h"
#include "platform/component/component.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "shell/compactacao.h"
#include "shell/copia.h"
#include "shell/copia_seguranca.h"
#include "shell_fixture.h"

using namespace orv;
using namespace orv::shell;

namespace {

class CopiaTest : public test::ShellTest {
protected:
    void SetUp() override {
        test::ShellTest::SetUp();
        if (!QFileInfo::exists(QDir(component::libraryFolder()).filePath(QStringLiteral("libkastrel.so"))))
            GTEST_SKIP() << "libkastrel.so não construída";
        destino = dataPath(QStringLiteral("copias"));
        ASSERT_TRUE(QDir().mkpath(destino));
    }
    void reabre() {
        g().conexao = db::Connection::open(g().caminho_banco, false);
        g().conexao_aux = g().conexao;
    }
    QStringList empresas() {
        QStringList r;
        db::Recordset rs = g().conexao.open(QStringLiteral("SELECT Codigo FROM companhia ORDER BY Codigo"));
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("Codigo"));
        return r;
    }
    // A zip archive in the destination holding the given entries.
    void monta_zip(const QList<QPair<QString, QByteArray>>& itens) {
        int erro = 0;
        const QByteArray caminho = QFile::encodeName(QDir(destino).filePath(QStringLiteral("Backup.zip")));
        zip_t* z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        ASSERT_NE(z, nullptr);
        for (const auto& [nome, dados] : itens) {
            auto* copia_dados = new QByteArray(dados);
            zip_source_t* s = zip_source_buffer(z, copia_dados->constData(), zip_uint64_t(copia_dados->size()), 0);
            ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_OVERWRITE), 0);
            m_buffers.emplace_back(copia_dados);
        }
        ASSERT_EQ(zip_close(z), 0);
    }
    void restaura() {
        auto* r = ui::Forms::get<Restaura>(QStringLiteral("Restaura"));
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->Dir1->setPath(destino));
        r->cmdConfirmar_Click();
    }
    QString destino;
    std::vector<std::unique_ptr<QByteArray>> m_buffers;
};

} // namespace

TEST(CopiaNomes, SoNomesSimplesDeBancos) {
    for (const char* n : {"contas.db", "MSNBD.DB", "b000009.db", "Transferencia.db"})
        EXPECT_TRUE(nome_banco_aceito(QString::fromLatin1(n))) << n;
    for (const char* n : {"../contas.db", "sub/contas.db", ".oculto.db", "contas.db.txt", "contas", "layout.fp"})
        EXPECT_FALSE(nome_banco_aceito(QString::fromLatin1(n))) << n;
}

TEST_F(CopiaTest, CopiaERestauracaoIdaEVolta) {
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('ANTES')"));
    QFile layout(appPath(QStringLiteral("recibo.fp")));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("layout");
    layout.close();

    auto* c = ui::Forms::get<copia>(QStringLiteral("copia"));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Dir1->setPath(destino));
    // Answered No: nothing happens and the window stays.
    test::dialogs().answers = {ui::vbNo};
    c->cmdConfirmar_Click();
    EXPECT_FALSE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("Backup.zip"))));
    EXPECT_TRUE(g().conexao.isOpen());

    test::dialogs().answers = {ui::vbYes};
    c->cmdConfirmar_Click();
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Cópia de Segurança efetuada com sucesso. O sistema será Finalizado "));
    EXPECT_EQ(encerramentos.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("Backup.zip"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("Backup1.zip"))));
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("temp.db"))));
    EXPECT_TRUE(banco_integro(dataPath(QStringLiteral("contas.db"))));
    EXPECT_EQ(QDir(destino).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    reabre();
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('DEPOIS')"));
    test::dialogs().clear();
    restaura();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Cópia Restaurada com sucesso."));
    EXPECT_EQ(test::dialogs().messages.back().title, QStringLiteral("Orvaltado"));
    ASSERT_TRUE(g().conexao.isOpen());
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("ANTES")});
    EXPECT_EQ(QDir(dataPath(QString())).entryList({QStringLiteral(".restauracao-*")}, QDir::Dirs | QDir::Hidden),
              QStringList());
}

TEST_F(CopiaTest, RestauracaoRecusadaNaoTocaOsDados) {
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('ATUAL')"));
    struct Caso {
        QList<QPair<QString, QByteArray>> itens;
        int codigo;
    } casos[] = {
        {{{QStringLiteral("MSNBD.db"), QByteArray()}}, 4},                                    // no contas.db
        {{{QStringLiteral("contas.db"), QByteArray("isto não é um banco de dados")}}, 5},     // damaged
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        monta_zip(c.itens);
        test::dialogs().clear();
        restaura();
        ASSERT_FALSE(test::dialogs().messages.empty());
        EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número %1 - ").arg(c.codigo)))
            << test::dialogs().lastMessage().toStdString();
        ASSERT_TRUE(g().conexao.isOpen());   // opened again on the data of before
        EXPECT_EQ(empresas(), QStringList{QStringLiteral("ATUAL")});
    }
    // No archive in the folder.
    QFile::remove(QDir(destino).filePath(QStringLiteral("Backup.zip")));
    test::dialogs().clear();
    restaura();
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número 1 - ")));
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("ATUAL")});
}
