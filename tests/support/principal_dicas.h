#pragma once
// A stand-in for the main window that keeps the text of its hint panel
// (panel 1 of the status bar), for the tests of the buttons' hints: put it
// in the place of "MDIForm1" with test::JanelaSubstituta.
#include <QString>
#include "core/janela_principal.h"
#include "platform/ui/form.h"

namespace orv::test {

class PrincipalDicas : public ui::Form, public core::JanelaPrincipal {
public:
    PrincipalDicas() : ui::Form(QStringLiteral("MDIForm1")) {}
    void define_texto_painel(int painel, const QString& texto) override {
        if (painel == 1) dica = texto;
    }
    void define_alerta_mensagens(bool) override {}
    void mostra_menu_fiscal(bool) override {}
    bool define_papel_parede(const QString&) override { return true; }
    QString dica;
};

} // namespace orv::test
