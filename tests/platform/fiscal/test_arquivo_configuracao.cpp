// The fiscal-printer library's settings file made from its template.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "platform/fiscal/arquivo_configuracao.h"
#include "platform/fiscal/emulador.h"

using namespace orv;

TEST(ArquivoConfiguracaoFiscal, OnlyTheLongerPathLinesNameTheFolderOfTheDay) {
    const QString dia = QStringLiteral("/dados/ARQUIVOS_FISCAIS/05_03_2026");
    const QString novo = QStringLiteral("Path = ") + QDir::toNativeSeparators(dia);
    const QStringList modelo = {QStringLiteral("[Sistema]"),
                                QStringLiteral("Path=C:\\ANTIGO"),
                                QString(),
                                QStringLiteral("   path = x"),
                                QStringLiteral("PATH"),
                                QStringLiteral("Porta=COM1"),
                                QStringLiteral("PathFiscal=1")};
    const QStringList esperado = {QStringLiteral("[Sistema]"), novo, QString(), novo, QStringLiteral("PATH"),
                                  QStringLiteral("Porta=COM1"), novo};
    EXPECT_EQ(fiscal::linhas_configuracao_fiscal(modelo, dia), esperado);
    EXPECT_TRUE(fiscal::linhas_configuracao_fiscal({}, dia).isEmpty());
    EXPECT_EQ(fiscal::pasta_fiscal_do_dia(QStringLiteral("/dados"), QDate(2026, 3, 5)), dia);
}

TEST(ArquivoConfiguracaoFiscal, WrittenInTheFiscalFolderOfTheDataFolder) {
    QTemporaryDir app, dados;
    {
        QFile f(app.filePath(QStringLiteral("BemaPadrao.INI")));   // found in any letter case
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sistema]\nPath=C:\\\nPorta=COM1\n");
    }
    const QString ini = fiscal::prepara_configuracao_fiscal(app.path(), dados.path(), QDate(2026, 3, 5));
    EXPECT_EQ(ini, dados.filePath(QStringLiteral("ARQUIVOS_FISCAIS/BemaFI32.INI")));
    EXPECT_TRUE(QDir(dados.filePath(QStringLiteral("ARQUIVOS_FISCAIS/05_03_2026"))).exists());
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString dia = QDir::toNativeSeparators(dados.filePath(QStringLiteral("ARQUIVOS_FISCAIS/05_03_2026")));
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("[Sistema]\r\nPath = ") + dia + QStringLiteral("\r\nPorta=COM1\r\n"));
    // Made again the next day over the same file.
    fiscal::prepara_configuracao_fiscal(app.path(), dados.path(), QDate(2026, 3, 6));
    EXPECT_TRUE(QDir(dados.filePath(QStringLiteral("ARQUIVOS_FISCAIS/06_03_2026"))).exists());

    // No template: refused with its name, the folders are still made.
    QTemporaryDir vazio;
    EXPECT_THROW(fiscal::prepara_configuracao_fiscal(vazio.path(), dados.path(), QDate(2026, 3, 7)),
                 fiscal::ErroConfiguracaoFiscal);
}

// The file is written where the installed printer reads it, so that the X
// reading right after the opening finds it: a printer of a folder of its own,
// and one of the data folder whose settings file exists in another letter
// case (written over, never beside it).
TEST(ArquivoConfiguracaoFiscal, WrittenWhereTheInstalledPrinterReadsIt) {
    QTemporaryDir app, dados, outra;
    {
        QFile f(app.filePath(QStringLiteral("bemapadrao.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sistema]\nPath=C:\\\n");
    }
    struct Caso {
        QString pasta;         // the printer's fiscal folder
        QString existente;     // a settings file already there ("" none)
    };
    const Caso casos[] = {
        {QDir(outra.path()).filePath(QStringLiteral("ECF")), {}},
        {fiscal::pasta_fiscal(dados.path()), QStringLiteral("bemafi32.ini")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.pasta.toStdString());
        if (!k.existente.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(k.pasta));
            QFile f(QDir(k.pasta).filePath(k.existente));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Sistema]\nPath=C:\\ANTIGO\n");
        }
        fiscal::EmuladorEcf ecf(k.pasta);
        fiscal::define_impressora(&ecf);
        const QString ini = fiscal::prepara_configuracao_fiscal(app.path(), dados.path(), QDate(2026, 3, 5));
        const int leitura = ecf.LeituraX();
        fiscal::define_impressora(nullptr);
        EXPECT_EQ(QFileInfo(ini).absoluteFilePath(), QFileInfo(ecf.arquivo_configuracao()).absoluteFilePath());
        EXPECT_EQ(QDir(k.pasta).entryList({QStringLiteral("*.ini")}, QDir::Files).size(), 1);
        QFile f(ecf.arquivo_configuracao());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("05_03_2026")));
        EXPECT_EQ(leitura, 1);
    }
}
