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
//
// A dialog that answers its opener (a picker's choice) tells it by a signal
// of its own; resposta_modal shows it and collects the answer.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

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

// Shows `janela` (a loaded window, or nullptr) modally and answers the last
// value its signal `sinal` carried while it was shown; nullopt when none.
template <class Janela, class Argumento>
std::optional<std::decay_t<Argumento>> resposta_modal(Janela* janela, void (Janela::*sinal)(Argumento)) {
    std::optional<std::decay_t<Argumento>> resposta;
    if (!janela) return resposta;
    QPointer<Janela> guarda(janela);
    const QMetaObject::Connection c =
        QObject::connect(janela, sinal, janela, [&resposta](Argumento v) { resposta = v; });
    janela->Show(true);
    // A window left loaded no longer answers here.
    if (guarda) QObject::disconnect(c);
    return resposta;
}

} // namespace orv::ui

// Registers `Class::abre(const Argumento&)` as the opening of window `Class`
// on that argument: ORV_REGISTER_OPENING(frmEmail, core::DestinatariosEmail)
#define ORV_REGISTER_OPENING(Class, Argumento)                                                      \
    static ::orv::ui::RegistroAbertura<Argumento> orv_opening_registration_##Class(                 \
        #Class, [](const Argumento& argumento) { return Class::abre(argumento); })
