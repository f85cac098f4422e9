/*
 * Checks the reading and writing of text files in the Windows-1252 code page: conversion of
 * characters, splitting into lines and items, replacing a file whole, and finding one by name. The
 * tests with files work in a temporary folder of their own, so they share no state and can run in
 * any order. Where the encoding or the line ends matter, raw bytes are written or read beside the
 * functions under test, so that a mistake made alike in reading and writing can't cancel itself
 * out.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/texto/arquivotexto.h"

using namespace orv::texto;

namespace {

// Opens without text mode, so CR and LF arrive as stored. A file that can't be opened gives the
// same empty array as an empty file, so compare the result with bytes that aren't empty.
QByteArray bytesDe(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here leaves only this helper: the test is marked as failed but its body runs on.
// The file is flushed and closed when f goes out of scope.
void gravaBytes(const QString& caminho, const QByteArray& b) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

TEST(Windows1252, EncodesTheWesternCharactersAndTheEuroRange) {
    EXPECT_EQ(paraWindows1252(QStringLiteral("ção")), QByteArray("\xE7\xE3o"));
    EXPECT_EQ(paraWindows1252(QStringLiteral("€")), QByteArray("\x80"));
    EXPECT_EQ(paraWindows1252(QStringLiteral("“Olá” – ™")), QByteArray("\x93Ol\xE1\x94 \x96 \x99"));
    EXPECT_EQ(paraWindows1252(QStringLiteral("日")), QByteArray("?"));   // not in the code page
    // Every byte reads as one character and writes back as itself.
    QByteArray todos;
    // The counter is an int because a char could never reach 256 and the loop wouldn't end.
    for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
    // This includes the bytes to which the code page assigns no character, such as 0x81: they too
    // must give one character each and survive the way back.
    const QString lido = deWindows1252(todos);
    EXPECT_EQ(lido.size(), 256);
    EXPECT_EQ(lido.at(0x80), QChar(0x20AC));
    EXPECT_EQ(lido.at(0x9F), QChar(0x0178));
    EXPECT_EQ(lido.at(0xE7), QChar(0xE7));
    EXPECT_EQ(paraWindows1252(lido), todos);
}

// A letter typed or pasted as base + combining accent is written as the
// accented letter of the code page, in a text and in a file of lines alike;
// a mark no letter takes stays "?".
TEST(Windows1252, ComposesBaseAndCombiningAccentFirst) {
    const QString cafe = QStringLiteral(u"Cafe\u0301 ac\u0327u\u0301car");
    // The literal is split before "car" because a hex escape takes every hex digit that follows:
    // "\xFAcar" would be read as \xFAca and then r.
    EXPECT_EQ(paraWindows1252(cafe), QByteArray("Caf\xE9 a\xE7\xFA" "car"));
    EXPECT_EQ(paraWindows1252(QStringLiteral(u"x\u0301")), QByteArray("x?"));
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("DADOS.TXT"));
    ASSERT_TRUE(grava_linhas(p, {cafe, QStringLiteral(u"Sa\u0303o Paulo")}));
    EXPECT_EQ(bytesDe(p), QByteArray("Caf\xE9 a\xE7\xFA" "car\r\nS\xE3o Paulo\r\n"));
}

TEST(ArquivoTexto, LinesRoundTripWithCrLf) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("COLOR.TXT"));
    // The empty string in the middle must come back as a line of its own, and the euro sign must
    // take the single byte 0x80.
    const QStringList linhas{QStringLiteral("Não"), QStringLiteral("ação € 10,00"), QString(), QStringLiteral("fim")};
    ASSERT_TRUE(grava_linhas(p, linhas));
    // Each line is closed by CR LF, the last one included, so four lines give four line ends.
    EXPECT_EQ(bytesDe(p), QByteArray("N\xE3o\r\na\xE7\xE3o \x80 10,00\r\n\r\nfim\r\n"));
    QStringList lidas;
    ASSERT_TRUE(le_linhas(p, lidas));
    EXPECT_EQ(lidas, linhas);
    // Rewriting replaces the file whole.
    ASSERT_TRUE(grava_linhas(p, {QStringLiteral("Sim")}));
    EXPECT_EQ(bytesDe(p), QByteArray("Sim\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("COLOR.TXT")});   // no temporary left
}

TEST(ArquivoTexto, ALinkInThePlaceOfTheFileIsReplacedNeverWrittenThrough) {
    QTemporaryDir dir;
    const QString alheio = dir.filePath(QStringLiteral("alheio.txt"));
    gravaBytes(alheio, "de outro");
    const QString ausente = dir.filePath(QStringLiteral("ausente.txt"));
    for (const QString& alvo : {alheio, ausente}) {   // a link to a file, and a dangling one
        SCOPED_TRACE(alvo.toStdString());
        const QString p = dir.filePath(QStringLiteral("vendas.grx"));
        // The second round finds the plain file left by the first, and QFile::link fails on a name
        // already in use. Removing a link takes away the link, not its target.
        QFile::remove(p);
        ASSERT_TRUE(QFile::link(alvo, p));
        ASSERT_TRUE(grava_arquivo(p, "novo"));
        EXPECT_FALSE(QFileInfo(p).isSymLink());
        EXPECT_EQ(bytesDe(p), QByteArray("novo"));
        // Both targets are checked in both rounds: the existing one keeps its bytes and the absent
        // one isn't created through the dangling link.
        EXPECT_EQ(bytesDe(alheio), QByteArray("de outro"));
        EXPECT_FALSE(QFileInfo::exists(ausente));
    }
    // A plain file keeps its permissions; nothing temporary is left.
    const QString p = dir.filePath(QStringLiteral("vendas.grx"));
    ASSERT_TRUE(QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
    // The permissions are read back rather than compared with the flags just set, since the
    // platform may report them in another combination.
    const auto permissoes = QFile::permissions(p);
    ASSERT_TRUE(grava_arquivo(p, "outra vez"));
    EXPECT_EQ(QFile::permissions(p), permissoes);
    // Hidden and System widen the listing to dot files and broken links, which a plain listing of
    // files would leave out.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("alheio.txt"), QStringLiteral("vendas.grx")}));
}

TEST(ArquivoTexto, ReadsLfAloneAndALastLineWithoutEnd) {
    EXPECT_EQ(separaLinhas(QStringLiteral("a\nb\r\nc")), (QStringList{"a", "b", "c"}));
    // A line end closes a line and doesn't open another: "a\n\nb\n" has three ends and gives three
    // lines, the second empty.
    EXPECT_EQ(separaLinhas(QStringLiteral("a\n\nb\n")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(separaLinhas(QString()), QStringList());
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("msn.TXT"));
    gravaBytes(p, QByteArray("N\xE3o\n"));
    QStringList lidas;
    ASSERT_TRUE(le_linhas(p, lidas));
    EXPECT_EQ(lidas, QStringList{QStringLiteral("Não")});
}

TEST(ArquivoTexto, MissingOrUnwritableFilesAnswerFalse) {
    QTemporaryDir dir;
    QStringList l;
    QString t;
    EXPECT_FALSE(le_linhas(dir.filePath(QStringLiteral("nada.txt")), l));
    EXPECT_FALSE(le_itens(dir.filePath(QStringLiteral("nada.txt")), l));
    EXPECT_FALSE(le_texto(dir.filePath(QStringLiteral("nada.txt")), t));
    // The parent folders don't exist, and the write must fail rather than create them.
    EXPECT_FALSE(grava_linhas(dir.filePath(QStringLiteral("sem/pasta/arq.txt")), {QStringLiteral("x")}));
}

// One row of the table: a text in UTF-8 and the items it must split into, in order.
struct CasoItens {
    const char* texto;
    QStringList itens;
};

class Itens : public ::testing::TestWithParam<CasoItens> {};

TEST_P(Itens, EndAtCommaOrLineEnd) {
    EXPECT_EQ(separaItens(QString::fromUtf8(GetParam().texto)), GetParam().itens);
}

// Quotes protect a comma and are dropped, so "um, dois",tres gives two items, while an unquoted
// path is cut at its comma. Spaces around an unquoted item are trimmed. A comma directly before a
// line end counts with it as one end, so "a,\r\nb" gives two items, but "a,,b" keeps the empty one
// between.
INSTANTIATE_TEST_SUITE_P(Tabela, Itens, ::testing::Values(
    CasoItens{"12345678senha\r\n", {"12345678senha"}},
    CasoItens{"a,b\r\nc\r\n", {"a", "b", "c"}},
    CasoItens{"\"C:\\Imagens\\fundo.jpg\"\r\n", {"C:\\Imagens\\fundo.jpg"}},
    CasoItens{"\"um, dois\",tres\n", {"um, dois", "tres"}},
    CasoItens{"  -2147483633  \r\n 0 \r\n", {"-2147483633", "0"}},
    CasoItens{"1\r\n\r\n3\r\n", {"1", "", "3"}},                 // a blank line keeps its place
    CasoItens{"a,\r\nb", {"a", "b"}},                              // a comma before the line end
    CasoItens{"a,,b", {"a", "", "b"}},
    CasoItens{"C:\\pasta,com virgula\\x.jpg", {"C:\\pasta", "com virgula\\x.jpg"}},
    CasoItens{"", {}}
));

TEST(ArquivoTexto, ItemsOfAFile) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("nconf.vlz"));
    // The byte E9 must come back as é, which shows that items are decoded from the code page, and
    // the closing CR LF must add no third item.
    gravaBytes(p, QByteArray("\"abc\",\"12345678s\xE9nha\"\r\n"));
    QStringList itens;
    ASSERT_TRUE(le_itens(p, itens));
    EXPECT_EQ(itens, (QStringList{QStringLiteral("abc"), QStringLiteral("12345678sénha")}));
}

TEST(ArquivoTexto, FindsAFileWhateverTheCaseOfItsName) {
    QTemporaryDir dir;
    gravaBytes(dir.filePath(QStringLiteral("color.txt")), "1\r\n");
    gravaBytes(dir.filePath(QStringLiteral("Exato.TXT")), "1\r\n");
    // The answer carries the name as it is on disk, not as it was asked for.
    EXPECT_EQ(acha_arquivo(dir.path(), QStringLiteral("COLOR.TXT")), dir.filePath(QStringLiteral("color.txt")));
    EXPECT_EQ(acha_arquivo(dir.path(), QStringLiteral("Exato.TXT")), dir.filePath(QStringLiteral("Exato.TXT")));
    EXPECT_EQ(acha_arquivo(dir.path(), QStringLiteral("msn.TXT")), QString());
    // An empty name must not answer with the folder itself.
    EXPECT_EQ(acha_arquivo(dir.path(), QString()), QString());
    QDir(dir.path()).mkdir(QStringLiteral("Pasta.TXT"));
    EXPECT_EQ(acha_arquivo(dir.path(), QStringLiteral("pasta.txt")), QString());   // folders are not files
}

} // namespace
