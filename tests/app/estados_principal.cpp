// Working states of the main window, the login and the preferences.
#include <gtest/gtest.h>

#include "estados_janelas.h"
#include "platform/ui/form.h"

namespace {

using orv::test::EstadoJanela;

// A panel of the preferences, reached through its button (or its tab,
// where the panels are laid out as tabs).
EstadoJanela painel_preferencias(const char* botao) {
    const QString texto = QString::fromUtf8(botao);
    return {texto, [texto](orv::ui::Form* f) {
                EXPECT_TRUE(orv::test::clica_botao(f, texto) || orv::test::escolhe_aba(f, texto))
                    << "sem o botão nem a aba " << texto.toStdString();
            }};
}

const bool kEstadosPreferencias = orv::test::registra_estados(
    "FRMpreferencia", {painel_preferencias("Inf. Gerais"), painel_preferencias("Dados"), painel_preferencias("Cores de tela")});

const bool kEstadosLogin = orv::test::registra_estados(
    "frmsenha", {{QStringLiteral("versão"), [](orv::ui::Form* f) {
                      EXPECT_TRUE(orv::test::clica_botao(f, QStringLiteral("Versão")));
                  }}});

} // namespace
