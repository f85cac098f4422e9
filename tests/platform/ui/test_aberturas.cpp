// The opening of a window on its argument's type: set once, loud when
// missing or set twice, and a test's stand-in taken back at its scope's end.
#include <gtest/gtest.h>
#include <QString>
#include <stdexcept>
#include <string>

#include "platform/ui/aberturas.h"

namespace {

struct PedidoSemJanela {
    QString texto;
};
struct PedidoDaJanela {
    int n = 0;
};

struct JanelaDoPedido {
    static int abre(const PedidoDaJanela& p) { return p.n * 10; }
};

ORV_REGISTER_OPENING(JanelaDoPedido, PedidoDaJanela);

} // namespace

namespace orv::ui {
namespace {

// An opening no window set fails aloud, naming the argument's type, and the
// stand-in of a scope answers only inside it.
TEST(Aberturas, SemJanelaFalhaComONomeDoTipoESubstitutaVoltaAoFim) {
    EXPECT_FALSE(AberturaPor<PedidoSemJanela>::definida());
    try {
        AberturaPor<PedidoSemJanela>::abre({QStringLiteral("x")});
        ADD_FAILURE() << "opened without a window";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("PedidoSemJanela"), std::string::npos) << e.what();
    }
    {
        QString recebido;
        const AberturaPor<PedidoSemJanela>::Substituta s([&recebido](const PedidoSemJanela& p) {
            recebido = p.texto;
            return 7;
        });
        EXPECT_EQ(AberturaPor<PedidoSemJanela>::abre({QStringLiteral("a")}), 7);
        EXPECT_EQ(recebido, QStringLiteral("a"));
    }
    EXPECT_FALSE(AberturaPor<PedidoSemJanela>::definida());
    EXPECT_THROW(AberturaPor<PedidoSemJanela>::abre({}), std::logic_error);
}

// The owner's opening, set when the program starts, answers; a second
// setting is refused and keeps the first; a stand-in hides it for its scope.
TEST(Aberturas, UmaSoAberturaPorTipo) {
    EXPECT_EQ(AberturaPor<PedidoDaJanela>::abre({4}), 40);
    EXPECT_THROW(AberturaPor<PedidoDaJanela>::define([](const PedidoDaJanela&) { return -1; }), std::logic_error);
    EXPECT_EQ(AberturaPor<PedidoDaJanela>::abre({4}), 40);
    {
        const AberturaPor<PedidoDaJanela>::Substituta s([](const PedidoDaJanela&) { return 1; });
        EXPECT_EQ(AberturaPor<PedidoDaJanela>::abre({4}), 1);
    }
    EXPECT_EQ(AberturaPor<PedidoDaJanela>::abre({4}), 40);
}

} // namespace
} // namespace orv::ui
