#pragma once
// The program's application object and the one place that catches what no
// handler did. An exception that leaves every handler of an event the event
// loop delivered (a click, a key, a timer, a closing) reaches the outermost
// QApplication::notify: instead of aborting the process past the closing
// steps, the error is shown, the closing steps run and the program ends
// through encerra_programa (code 1). An exception thrown inside a handler's
// own call (a modal window's loop, an event sent by the handler) still goes
// back to that handler first, which may catch it.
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
