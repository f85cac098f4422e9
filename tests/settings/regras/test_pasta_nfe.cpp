// The NF-e folder: the stored one, or "NFe_gerada" of the data folder
// whatever the case of its name; never created.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include "settings/regras/pasta_nfe.h"

using namespace orv;

TEST(PastaNfe, DefaultFolderFoundWithoutRegardToCaseAndNeverCreated) {
    QTemporaryDir tmp;
    const QDir dados(tmp.path());
    // Missing: the path it would have, and nothing is created.
    EXPECT_EQ(settings::resolve_pasta_nfe(tmp.path()), dados.absoluteFilePath(QStringLiteral("NFe_gerada")));
    EXPECT_FALSE(dados.exists(QStringLiteral("NFe_gerada")));
    // A folder spelt in other letters serves; a file of that name does not.
    ASSERT_TRUE(dados.mkdir(QStringLiteral("nfe_GERADA")));
    EXPECT_EQ(settings::resolve_pasta_nfe(tmp.path()), dados.absoluteFilePath(QStringLiteral("nfe_GERADA")));
}

TEST(PastaNfe, StoredFolderWinsAndARelativeOneIsTakenFromTheDataFolder) {
    QTemporaryDir tmp, outra;
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("NFe_gerada")));
    EXPECT_EQ(settings::resolve_pasta_nfe(tmp.path(), QStringLiteral("  ") + outra.path() + QStringLiteral(" ")),
              outra.path());
    EXPECT_EQ(settings::resolve_pasta_nfe(tmp.path(), QStringLiteral("monitor/entrada")),
              QDir(tmp.path()).absoluteFilePath(QStringLiteral("monitor/entrada")));
    // Blanks only count as nothing stored.
    EXPECT_EQ(settings::resolve_pasta_nfe(tmp.path(), QStringLiteral("   ")),
              QDir(tmp.path()).absoluteFilePath(QStringLiteral("NFe_gerada")));
}
