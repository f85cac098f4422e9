// The postal-code lookup: cleaning the typed code, choosing the database by
// its first two digits, and reading the address.
#include <gtest/gtest.h>
#include <QFile>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "reference/regras/cep.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::reference;

namespace {

// Each row runs through both functions: limpa_cep cleans the typed text, and arquivo_cep gets that
// result and names the database. Rows sit on both sides of each range limit. For example,
// "34999999" begins with 34 and gives b019034.db, while "35000000" begins with 35 and gives
// b034055.db.
TEST(Cep, LimpezaEEscolhaDoBanco) {
    const struct {
        const char* digitado;
        const char* limpo;
        const char* arquivo;
    } casos[] = {
        {"01310-100", "01310100", "b000009.db"},
        {"01.310-100", "01310100", "b000009.db"},
        {"01310 100", "01310100", "b000009.db"},
        {"_*\\/,5", "5", "b000009.db"},
        {"09999-999", "09999999", "b000009.db"},
        {"10000-000", "10000000", "b009019.db"},
        {"19999-999", "19999999", "b009019.db"},
        {"20000-000", "20000000", "b019034.db"},
        {"34999-999", "34999999", "b019034.db"},
        {"35000-000", "35000000", "b034055.db"},
        {"55999-999", "55999999", "b034055.db"},
        {"56000-000", "56000000", "b055074.db"},
        {"74999-999", "74999999", "b055074.db"},
        {"75000-000", "75000000", "b074140.db"},
        {"99999-999", "99999999", "b074140.db"},
        {"CEP 01310-100", "CEP01310100", ""},
        {"  ", "", ""},
    };
    // EXPECT lets the loop go on after a failing row, and the typed code in the message tells
    // which row failed. A lone "5" goes to the lowest range. Letters survive the cleaning and give
    // an empty file name, as does a code with nothing left.
    for (const auto& k : casos) {
        const QString limpo = limpa_cep(QString::fromLatin1(k.digitado));
        EXPECT_EQ(limpo, QString::fromLatin1(k.limpo)) << k.digitado;
        EXPECT_EQ(arquivo_cep(limpo), QString::fromLatin1(k.arquivo)) << k.digitado;
    }
}

class CepTest : public test::DataFolderTest {
protected:
    void banco(const QString& arquivo, const QString& cep, const QVariant& bairro) {
        db::Connection b = db::Connection::open(dataPath(arquivo), true);
        b.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS endERECO (CEP TEXT, ENDERECO TEXT, BAIRRO TEXT, "
                                 "CIDADE TEXT, ESTADO TEXT)"));
        // Only the code and the district vary. The district is bound as a QVariant, so a null one
        // is stored as Null, which is what the empty-text check needs.
        b.execute(QStringLiteral("INSERT INTO endERECO VALUES (?, 'Av. Paulista', ?, 'São Paulo', 'SP')"),
                  {cep, bairro});
        b.close();
    }
};

TEST_F(CepTest, LocalizaNoBancoDaFaixa) {
    banco(QStringLiteral("b000009.db"), QStringLiteral("01310100"), QStringLiteral("Bela Vista"));
    // This row exists only in the database for 75 to 99, so finding 80000-000 proves that the
    // lookup opened that file.
    banco(QStringLiteral("b074140.db"), QStringLiteral("80000000"), QVariant());

    ResultadoCep r = localiza_cep(g().caminho_dados, QStringLiteral("01.310-100"));
    EXPECT_EQ(r.situacao, ResultadoCep::Encontrado);
    EXPECT_EQ(r.endereco, QStringLiteral("Av. Paulista"));
    EXPECT_EQ(r.bairro, QStringLiteral("Bela Vista"));
    EXPECT_EQ(r.cidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(r.estado, QStringLiteral("SP"));

    r = localiza_cep(g().caminho_dados, QStringLiteral("80000-000"));
    EXPECT_EQ(r.situacao, ResultadoCep::Encontrado);
    EXPECT_EQ(r.bairro, QString());   // a Null district gives an empty text

    r = localiza_cep(g().caminho_dados, QStringLiteral("5"));
    // The "5" leads to b000009.db, which exists but has no such row. The cleaned code still comes
    // back with the result.
    EXPECT_EQ(r.situacao, ResultadoCep::NaoEncontrado);
    EXPECT_EQ(r.cep_limpo, QStringLiteral("5"));

    // Nothing is opened for a code with letters: no failure although the
    // database of that range is missing.
    r = localiza_cep(g().caminho_dados, QStringLiteral("CEP 20000-000"));
    EXPECT_EQ(r.situacao, ResultadoCep::SemBusca);
    // The same digits without letters do lead to a file, b019034.db, and its absence is an error
    // rather than "not found".
    EXPECT_THROW(localiza_cep(g().caminho_dados, QStringLiteral("20000-000")), db::Error);
    // The failed lookup must not leave a new, empty database behind.
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("b019034.db"))));
}

} // namespace
