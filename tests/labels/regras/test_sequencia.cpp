// The label number sequence: counter table with a unique key, data keys
// skipped, pruning, and a claim made meanwhile by another workstation.
#include "banco_etiquetas.h"

#include "labels/regras/etiquetas_conexaoqt.h"
#include "labels/regras/etiquetas_sequencia.h"

using namespace orv::labels;
using orv::test::BancoEtiquetas;

// Checks how GetNextSeqNo hands out numbers by inserting a candidate into LastLabelID and moving
// on when that number is taken. The fixture's helpers call it with a fixed counter table and key
// column, then read the counter back in order. ConexaoDisputada wraps a real connection and lets a
// second one insert the same number first, so the clash comes from the database's own unique key.
// The tests compare both the number returned and the rows left behind.
class SequenciaTest : public BancoEtiquetas {
protected:
    QList<int> contador() {
        QList<int> r;
        QSqlQuery q(QSqlDatabase::database(m_nome));
        q.exec(QStringLiteral("SELECT LastTransSeqNo FROM LastLabelID ORDER BY 1"));
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
    qint32 proximo(rotulix::Conexao& c, const QString& dados = QStringLiteral("Labels")) {
        return GetNextSeqNo(c, QStringLiteral("LastLabelID"), dados, QStringLiteral("ID"), 0);
    }
};

namespace {

// Another workstation claims the candidate number just before this one does.
class ConexaoDisputada : public rotulix::Conexao {
public:
    ConexaoDisputada(rotulix::ConexaoPtr base, std::function<void(const QVariant&)> outra)
        : m_base(std::move(base)), m_outra(std::move(outra)) {}
    void BeginTrans() override { m_base->BeginTrans(); }
    void CommitTrans() override { m_base->CommitTrans(); }
    void RollbackTrans() override { m_base->RollbackTrans(); }
    // The rival's insert runs to its end before the real one, so the base connection then meets a
    // key that already exists. The count drops first, and the retry after the last planned clash
    // goes through untouched.
    void Execute(const QString& sql, const QVariantList& params) override {
        if (m_disputas > 0 && sql.contains(QLatin1String("Insert Into"))) {
            --m_disputas;
            m_outra(params.value(0));
        }
        m_base->Execute(sql, params);
    }
    rotulix::RegistrosPtr Open(const QString& sql, const QVariantList& params) override {
        return m_base->Open(sql, params);
    }
    int m_disputas = 1;

private:
    rotulix::ConexaoPtr m_base;
    std::function<void(const QVariant&)> m_outra;
};

} // namespace

TEST_F(SequenciaTest, NumbersSkipDataKeysAndPruneTheCounter) {
    auto con = novaConexaoQt(m_nome);
    EXPECT_EQ(proximo(*con), 1);
    EXPECT_EQ(contador(), QList<int>{1});

    executar(QStringLiteral("DELETE FROM LastLabelID"));
    executar(QStringLiteral("INSERT INTO LastLabelID VALUES (41)"));
    inserirEtiqueta(42, QStringLiteral("A"), QStringLiteral("1"));
    inserirEtiqueta(43, QStringLiteral("A"), QStringLiteral("2"));
    // After 41 the candidates 42 and 43 are free in the counter but already key rows in Labels, so
    // 44 is the first number free in both. The skipped candidates stay claimed.
    EXPECT_EQ(proximo(*con), 44);
    EXPECT_EQ(contador(), (QList<int>{41, 42, 43, 44}));

    executar(QStringLiteral("DELETE FROM LastLabelID"));
    // A blank data table name means no key lookup: 250 calls end at 250 although Labels still
    // holds 42 and 43. Pruning leaves 150 to 250, which is 101 rows.
    for (int i = 1; i <= 250; ++i) proximo(*con, QStringLiteral("  "));
    const QList<int> resto = contador();
    EXPECT_EQ(resto.size(), 101);
    EXPECT_EQ(resto.first(), 150);
    EXPECT_EQ(resto.last(), 250);
}

TEST_F(SequenciaTest, ClaimOnAnotherWorkstationMovesToTheNextNumber) {
    abrir(QStringLiteral("outra_estacao"));
    ConexaoDisputada con(novaConexaoQt(m_nome), [this](const QVariant& n) {
        executar(QStringLiteral("INSERT INTO LastLabelID VALUES (?)"), {n}, QStringLiteral("outra_estacao"));
    });
    // The rival takes 1, this side's insert of 1 fails, and the retry gets 2.
    EXPECT_EQ(proximo(con), 2);
    EXPECT_EQ(contador(), (QList<int>{1, 2}));

    // Duplicates without end: the database's own error after the bounded retries.
    con.m_disputas = 100;
    try {
        GetNextSeqNo(con, QStringLiteral("LastLabelID"), QStringLiteral("Labels"), QStringLiteral("ID"), 0, 3);
        ADD_FAILURE() << "numbered";
    } catch (const rotulix::Erro& e) {
        EXPECT_TRUE(erroChaveDuplicada(e)) << e.descricao().toStdString();
    }
}

TEST_F(SequenciaTest, MissingDataTableFailsAfterTheClaim) {
    auto con = novaConexaoQt(m_nome);
    EXPECT_THROW(proximo(*con, QStringLiteral("Inexistente")), rotulix::Erro);
    // The claim is kept when the later lookup in the data table fails, so number 1 is used up.
    EXPECT_EQ(contador(), QList<int>{1});
    // Names outside the library's constants never reach the SQL text.
    EXPECT_THROW(proximo(*con, QStringLiteral("Labels; DROP TABLE Labels")), rotulix::Erro);
    EXPECT_EQ(contador(), QList<int>{1});
}
