// The payment cards' owner: unique names on creation and alteration.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/regras/cartoes.h"
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Takes the card rules through one sequence of creating, altering, listing, reading and deleting
// on a single connection. The keys returned by the two creations drive the later steps, so the
// order matters: the alteration needs both cards present, and the deletion comes last.
class Cartoes : public test::DataFolderTest {};

// Type and discount are fixed, so the cards in the test differ only in name and cash account.
Cartao cartao_de(const QString& nome, const QString& caixa) {
    Cartao k;
    k.cartao = nome;
    k.tipo = QStringLiteral("Débito");
    k.caixa = caixa;
    k.desconto = 2.5;
    return k;
}

TEST_F(Cartoes, NamesAreUniqueOnCreationAndAlteration) {
    db::Connection& c = g().conexao;
    qint64 visa = 0, master = 0;
    // A new card needs a cash account. The refusal stores nothing, otherwise the same name would
    // be a duplicate in the next call.
    EXPECT_EQ(inclui_cartao(c, cartao_de(QStringLiteral("VISA"), QString())), GravacaoCartao::FaltaCaixa);
    ASSERT_EQ(inclui_cartao(c, cartao_de(QStringLiteral("VISA"), QStringLiteral("BANCO")), &visa),
              GravacaoCartao::Gravado);
    ASSERT_EQ(inclui_cartao(c, cartao_de(QStringLiteral("MASTER"), QStringLiteral("BANCO")), &master),
              GravacaoCartao::Gravado);
    EXPECT_EQ(inclui_cartao(c, cartao_de(QStringLiteral("visa"), QStringLiteral("BANCO"))), GravacaoCartao::Duplicado);

    // Altered to another card's name: refused, nothing written.
    db::LinhaLida lida = *db::le_linha_lida(c, QStringLiteral("cartoes"), QStringLiteral("cod_cartao"), master);
    const Cartao mostrado = cartao_de(QStringLiteral("MASTER"), QStringLiteral("BANCO"));
    // The cash account is changed along with the name, so finding BANCO still stored shows that no
    // part of the refused alteration was written.
    EXPECT_EQ(altera_cartao(c, lida, mostrado, cartao_de(QStringLiteral("Visa"), QStringLiteral("CAIXA"))),
              GravacaoCartao::Duplicado);
    EXPECT_FALSE(db::Connection::anyInTransaction());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT caixa FROM cartoes WHERE cod_cartao = ?"), {master}).toString(),
              QStringLiteral("BANCO"));
    // Its own name, another letter case or an empty cash account: accepted.
    EXPECT_EQ(altera_cartao(c, lida, mostrado, cartao_de(QStringLiteral("Master"), QString())), GravacaoCartao::Gravado);
    // The list is ordered by name and not by creation, since VISA was stored first; it also shows
    // the new letter case of Master.
    EXPECT_EQ(nomes_cartoes(c), (QStringList{QStringLiteral("Master"), QStringLiteral("VISA")}));
    const auto d = le_cartao(c, QStringLiteral("visa"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->desconto, 2.5);
    EXPECT_EQ(d->caixa, QStringLiteral("BANCO"));
    // An empty name finds no card and gives an empty result.
    EXPECT_FALSE(le_cartao(c, QString()));

    exclui_cartao(c, visa);
    EXPECT_FALSE(le_cartao(c, QStringLiteral("VISA")));
}

} // namespace
