#pragma once
// Openings of windows that take an argument, for openers in folders below the
// window's own (they cannot include its header). Each argument type has one
// opening, set once by the window that owns it, next to its registration:
//     ORV_REGISTER_OPENING(frmEmail, core::DestinatariosEmail);
// which sets `frmEmail::abre(const core::DestinatariosEmail&)`; the opener,
// which sees only the argument's struct (declared in a folder both reach),
// calls
//     ui::AberturaPor<core::DestinatariosEmail>::abre({enderecos});
// The argument's type is the key: a misspelt one does not compile. Opening
// on a type no window set, or setting one twice, throws
// std::logic_error naming the type. An opener whose window is in its own
// folder or below it includes the window's header and calls its `abre`.
//
// A test puts a stand-in in the opening's place for a scope:
//     const ui::AberturaPor<core::PedidoRelatorio>::Substituta s([](const auto& p) { ...; return 0; });
// and the window's own opening is back when `s` goes.
//
// A dialog that answers its opener (a picker's choice) tells it by a signal
// of its own; resposta_modal shows it and collects the answer.
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace orv::ui {

template <class Argumento>
class AberturaPor {
public:
    using Funcao = std::function<int(const Argumento&)>;

    // Sets the opening on this argument; a second setting throws.
    static void define(Funcao f) {
        if (!f) throw std::logic_error(falta("empty opening for "));
        if (funcao()) throw std::logic_error(falta("two openings for "));
        funcao() = std::move(f);
    }
    static bool definida() { return static_cast<bool>(funcao()); }
    // Opens the window on `a` and answers what its opening answers; throws
    // when no window set an opening on this argument.
    static int abre(const Argumento& a) {
        if (!funcao()) throw std::logic_error(falta("no opening for "));
        return funcao()(a);
    }

    // A stand-in for the opening while it lives (tests); the opening it
    // replaced, set or not, is back at its end.
    class Substituta {
    public:
        explicit Substituta(Funcao f) : anterior_(std::exchange(funcao(), std::move(f))) {}
        ~Substituta() { funcao() = std::move(anterior_); }
        Substituta(const Substituta&) = delete;
        Substituta& operator=(const Substituta&) = delete;

    private:
        Funcao anterior_;
    };

private:
    static Funcao& funcao() {
        static Funcao f;
        return f;
    }
    // The message, with the argument's type as the compiler names it.
    static std::string falta(const char* o_que) {
        std::string nome = __PRETTY_FUNCTION__;
        const std::size_t i = nome.find("Argumento = ");
        if (i != std::string::npos) {
            nome = nome.substr(i + 12);
            nome = nome.substr(0, nome.find_first_of(";]"));
        }
        return o_que + nome;
    }
};

template <class Argumento>
struct DefinicaoAbertura {
    explicit DefinicaoAbertura(typename AberturaPor<Argumento>::Funcao f) { AberturaPor<Argumento>::define(std::move(f)); }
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

// Sets `Class::abre(const Argumento&)` as the opening on that argument, when
// the program starts: ORV_REGISTER_OPENING(frmEmail, core::DestinatariosEmail)
#define ORV_REGISTER_OPENING(Class, Argumento)                                                      \
    static const ::orv::ui::DefinicaoAbertura<Argumento> orv_opening_definition_##Class(           \
        [](const Argumento& argumento) { return Class::abre(argumento); })
