#pragma once
// The program's application object and the one place that catches what no
// handler did. An exception that leaves the handlers of an event (a click, a
// key, a timer, a closing) is caught in QApplication::notify at whatever
// depth the event was delivered: by the program's event loop, by a modal
// window's or a message box's own loop, or sent by another handler. Qt does
// not let an exception pass through its frames (a nested event loop left
// that way keeps its modal window up without its loop), so it goes no
// further: the error is shown, the closing steps run and the program ends
// through encerra_programa (code 1) from there, without unwinding.
#include <QApplication>
#include <exception>

namespace orv::core {

class Aplicacao : public QApplication {
    Q_OBJECT
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// What is done with an exception nobody caught (the event loop's, the
// program start's): its description shown with the end announced, then
// encerra_programa(1). One that comes while another is being answered only
// ends.
void atende_excecao_sem_dono(std::exception_ptr erro);

// The answer's message, framing the error's description.
inline constexpr const char* kAntesExcecaoSemDono = "Ocorreu um erro que o sistema não esperava:\n";
inline constexpr const char* kDepoisExcecaoSemDono =
    "\n\nO que já estava gravado fica como estava; as janelas abertas serão fechadas e o sistema será encerrado.";

} // namespace orv::core
