// The owner of `SERVICOS`: the code no two services share (on adding and on
// altering), and the delete that refuses a service a bill names.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "registers/regras/servicos.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Exercises the functions that write, read and delete a service straight on the global connection,
// with no window involved. A save returns both a situation and the row's id, and later steps pass
// that id back to alter, read or delete the same row. An alteration also takes the row as it was
// read beforehand, so the tests read the rows first and change them afterwards.
class ServicosTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
};

TEST_F(ServicosTest, CodigoUnicoAoIncluirEAoAlterar) {
    const GravacaoServico a = grava_servico(c(), std::nullopt, {QStringLiteral("MO"), QStringLiteral("Mão de obra"), QStringLiteral("7.02"), 5, 100, 40});
    ASSERT_EQ(a.situacao, SituacaoServico::Gravado);
    const GravacaoServico b = grava_servico(c(), std::nullopt, {QStringLiteral("  "), {}, {}, 0, 0, 0});
    ASSERT_EQ(b.situacao, SituacaoServico::Gravado) << "a code of blanks is a code";
    // "mo" meets the stored "MO": codes that differ in case alone count as the same.
    EXPECT_EQ(grava_servico(c(), std::nullopt, {QStringLiteral("mo"), {}, {}, 0, 0, 0}).situacao,
              SituacaoServico::CodigoDuplicado);
    db::LinhaLida lida_b = *db::le_linha_lida(c(), QStringLiteral("SERVICOS"), QStringLiteral("id_SERVICO"), b.id);
    db::LinhaLida lida_a = *db::le_linha_lida(c(), QStringLiteral("SERVICOS"), QStringLiteral("id_SERVICO"), a.id);
    // Row b would take the code of row a, so the duplicate rule holds on altering too.
    EXPECT_EQ(grava_servico(c(), b.id, {QStringLiteral("MO"), {}, {}, 0, 0, 0}, &lida_b, *le_servico(c(), b.id)).situacao,
              SituacaoServico::CodigoDuplicado);
    // Row a may change its own "MO" to "mo", because the check does not count the row being
    // altered as a duplicate of itself.
    EXPECT_EQ(grava_servico(c(), a.id, {QStringLiteral("mo"), QStringLiteral("x"), {}, 1, 2, 3}, &lida_a,
                            *le_servico(c(), a.id))
                  .situacao,
              SituacaoServico::Gravado);
    const Servico l = *le_servico(c(), a.id);
    EXPECT_EQ(l.cd_servico, QStringLiteral("mo"));
    EXPECT_DOUBLE_EQ(l.custo, 3);
    // A default-constructed service raises an exception instead of returning a situation, unlike
    // the code of blanks stored above.
    EXPECT_THROW(grava_servico(c(), std::nullopt, {}), std::invalid_argument);
    // The row read and the id argument both say 999, so they agree and the answer is about the row
    // that does not exist.
    lida_a.id = 999;
    EXPECT_EQ(grava_servico(c(), 999, {QStringLiteral("Z"), {}, {}, 0, 0, 0}, &lida_a).situacao,
              SituacaoServico::NaoEncontrado);
}

TEST_F(ServicosTest, ExclusaoRecusaServicoDaLista) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ExclusaoRecusaServicoDaLista");
    const qint64 id = grava_servico(c(), std::nullopt, {QStringLiteral("MO"), {}, {}, 0, 0, 0}).id;
    // LISTA names the service by its code 'MO', not by its id, so the delete has to look the code
    // up; the refusal reports the place as table and column.
    c().execute(QStringLiteral("INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES, Tipo) VALUES ('K', 'MO', 1, 'SERVIÇO')"));
    const ExclusaoServico r = exclui_servico(c(), id);
    EXPECT_EQ(r.situacao, SituacaoExclusaoServico::Referenciado);
    EXPECT_EQ(r.referencia, QStringLiteral("LISTA.SIMPLES"));
    c().execute(QStringLiteral("DELETE FROM LISTA"));
    // With the reference gone, the same call on the same id succeeds.
    EXPECT_EQ(exclui_servico(c(), id).situacao, SituacaoExclusaoServico::Excluido);
    EXPECT_FALSE(le_servico(c(), id));
}

} // namespace
