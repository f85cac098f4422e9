// The menu command registry: a subsystem's own command wins over the main
// window's stand-in whatever the order of the static initialisers.
#include <gtest/gtest.h>

#include "platform/ui/comandos_menu.h"

using namespace orv::ui;

namespace {

TEST(ComandosMenu, OProprioDoSubsistemaVenceOSubstitutoEmQualquerOrdem) {
    QString rodou;
    const Comando substituto{.executa = [&] { rodou = QStringLiteral("substituto"); }};
    const Comando proprio{.executa = [&] { rodou = QStringLiteral("proprio"); }};
    Comandos::registra_padrao(QStringLiteral("teste_a"), substituto);
    Comandos::registra(QStringLiteral("teste_a"), proprio);
    Comandos::registra(QStringLiteral("teste_b"), proprio);
    Comandos::registra_padrao(QStringLiteral("teste_b"), substituto);
    for (const char* item : {"teste_a", "teste_b"}) {
        rodou.clear();
        const Comando* c = Comandos::procura(QString::fromLatin1(item));
        ASSERT_NE(c, nullptr) << item;
        c->executa();
        EXPECT_EQ(rodou, QStringLiteral("proprio")) << item;
    }
    EXPECT_EQ(Comandos::procura(QStringLiteral("teste_nenhum")), nullptr);
}

} // namespace
