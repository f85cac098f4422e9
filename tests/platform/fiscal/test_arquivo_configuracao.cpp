// The fiscal-printer library's settings file made from its template.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "platform/fiscal/arquivo_configuracao.h"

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
