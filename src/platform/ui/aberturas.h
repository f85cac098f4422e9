#pragma once
// Openings of windows that take an argument, for openers in folders below the
// window's own (they cannot include its header). The window registers its
// opening under its name, next to its registration:
//     ORV_REGISTER_OPENING(frmEmail, core::DestinatariosEmail);
// which calls `frmEmail::abre(const core::DestinatariosEmail&)`; the opener,
// which sees only the argument's struct (declared in a folder both reach),
// calls
//     ui::Aberturas<core::DestinatariosEmail>::abre(QStringLiteral("frmEmail"), {enderecos});
// Names compare case-insensitively. An opener whose window is in its own
// folder or below it includes the window's header and calls its `abre`.
#include <QHash>
#include <QString>
#include <functional>

namespace orv::ui {

template <class Argumento>
class Aberturas {
public:
    using Abertura = std::function<int(const Argumento&)>;

    static void registra(const QString& nome, Abertura f) { tabela().insert(nome.toLower(), std::move(f)); }
    static bool registrada(const QString& nome) { return tabela().contains(nome.toLower()); }
    // Opens window `nome` on `a`: answers what its opening answers, -1 when
    // no window of that name registered an opening on this argument (a
    // window of a part not built: nothing is shown).
    static int abre(const QString& nome, const Argumento& a) {
        const auto it = tabela().constFind(nome.toLower());
        return it == tabela().constEnd() ? -1 : (*it)(a);
    }

private:
    static QHash<QString, Abertura>& tabela() {
        static QHash<QString, Abertura> t;
        return t;
    }
};

template <class Argumento>
struct RegistroAbertura {
    RegistroAbertura(const char* nome, typename Aberturas<Argumento>::Abertura f) {
        Aberturas<Argumento>::registra(QString::fromLatin1(nome), std::move(f));
    }
};

} // namespace orv::ui

// Registers `Class::abre(const Argumento&)` as the opening of window `Class`
// on that argument: ORV_REGISTER_OPENING(frmEmail, core::DestinatariosEmail)
#define ORV_REGISTER_OPENING(Class, Argumento)                                                      \
    static ::orv::ui::RegistroAbertura<Argumento> orv_opening_registration_##Class(                 \
        #Class, [](const Argumento& argumento) { return Class::abre(argumento); })
