// Stored form of passwords.
#include <gtest/gtest.h>
#include "core/regras/senha.h"

using namespace orv::core;

// Checks how a typed password is compared with its stored text. gera_senha_armazenada makes a
// salted value that starts with kPrefixoSenha, and confere_senha takes the typed text first and
// the stored text second. A stored value that senha_legada reports as legacy is plain text and has
// to match exactly, including case and spaces.
TEST(SenhaArmazenada, HashIsSaltedAndChecksOnlyTheSamePassword) {
    const QString a = gera_senha_armazenada(QStringLiteral("Segredo1"));
    const QString b = gera_senha_armazenada(QStringLiteral("Segredo1"));
    EXPECT_TRUE(a.startsWith(QLatin1String(kPrefixoSenha)));
    EXPECT_NE(a, b);                                   // a fresh salt every time
    EXPECT_FALSE(senha_legada(a));
    EXPECT_TRUE(confere_senha(QStringLiteral("Segredo1"), a));
    EXPECT_TRUE(confere_senha(QStringLiteral("Segredo1"), b));
    EXPECT_FALSE(confere_senha(QStringLiteral("segredo1"), a));
    EXPECT_FALSE(confere_senha(QStringLiteral("Segredo1 "), a));
    EXPECT_FALSE(confere_senha(a, a));                 // the stored text typed back
    EXPECT_FALSE(a.contains(QLatin1String("Segredo1")));
}

// A hashed empty password is a prefixed text, unlike an empty stored value, which counts as
// legacy.
TEST(SenhaArmazenada, EmptyPasswordIsHashedAndMatchesOnlyEmpty) {
    const QString vazia = gera_senha_armazenada(QString());
    EXPECT_TRUE(vazia.startsWith(QLatin1String(kPrefixoSenha)));
    EXPECT_TRUE(confere_senha(QString(), vazia));
    EXPECT_FALSE(confere_senha(QStringLiteral(" "), vazia));
}

// The second check differs only in its accents, so accented letters must not be folded before
// hashing.
TEST(SenhaArmazenada, AccentedPasswordsRoundTrip) {
    const QString s = gera_senha_armazenada(QStringLiteral("ação©"));
    EXPECT_TRUE(confere_senha(QStringLiteral("ação©"), s));
    EXPECT_FALSE(confere_senha(QStringLiteral("acao©"), s));
}

TEST(SenhaArmazenada, PlainLegacyValueComparesExactly) {
    EXPECT_TRUE(senha_legada(QStringLiteral("abc")));
    EXPECT_TRUE(senha_legada(QString()));
    EXPECT_TRUE(confere_senha(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_FALSE(confere_senha(QStringLiteral("ABC"), QStringLiteral("abc")));
    EXPECT_FALSE(confere_senha(QStringLiteral("abc "), QStringLiteral("abc")));
    // A damaged hash never matches (nor crashes).
    EXPECT_FALSE(confere_senha(QStringLiteral("x"), QStringLiteral("$argon2id$lixo")));
    // Here the fault is length: the 10-character prefix plus 300 letters gives 310 characters, and
    // the answer must still be a plain false.
    EXPECT_FALSE(confere_senha(QStringLiteral("x"), QStringLiteral("$argon2id$") + QString(300, QLatin1Char('a'))));
}
