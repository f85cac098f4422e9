#pragma once
// The fiscal printer as the program sees it: the calls it makes, each
// answering the printer library's 16-bit return code, and the return check
// `analisa_retorno_ecf` run after every call.
//
// Until the emulated printer is built, the installed printer is the absent
// printer: every call answers 0, which the return check reports as
// "Erro de comunicação com a impressora.". Qt Core only: the check that
// shows the message lives with the fiscal windows (src/fiscal/retorno_ecf.h).
#include <QString>

namespace orv::fiscal {

class ImpressoraFiscal {
public:
    virtual ~ImpressoraFiscal() = default;
    virtual int LeituraX() = 0;
    virtual int CancelaCupom() = 0;
    // Z reduction; empty date and time take the printer's own.
    virtual int ReducaoZ(const QString& data, const QString& hora) = 0;
    virtual int ProgramaHorarioVerao() = 0;
    virtual int ProgramaArredondamento() = 0;
    virtual int ResetaImpressora() = 0;
    // The acknowledgement code and the two status bytes (0 to 255 each).
    virtual int RetornoImpressora(int& ack, int& st1, int& st2) = 0;
};

// No printer connected: every call fails with the communication error 0.
class ImpressoraAusente : public ImpressoraFiscal {
public:
    int LeituraX() override { return 0; }
    int CancelaCupom() override { return 0; }
    int ReducaoZ(const QString&, const QString&) override { return 0; }
    int ProgramaHorarioVerao() override { return 0; }
    int ProgramaArredondamento() override { return 0; }
    int ResetaImpressora() override { return 0; }
    int RetornoImpressora(int& ack, int& st1, int& st2) override {
        ack = st1 = st2 = 0;
        return 0;
    }
};

// The printer in use (the absent printer unless another was installed).
ImpressoraFiscal& impressora();
// Installs `p` (not owned); nullptr restores the absent printer.
void define_impressora(ImpressoraFiscal* p);

// What the return check tells the operator about code `codigo`: `ok` false
// when the command did not go through; `texto` empty when nothing is shown;
// `icone` the message-box icon (16 stop, 48 exclamation, 64 information).
// For codes 1 and -27 the printer's status is asked of `imp`.
struct AvisoEcf {
    bool ok = true;
    QString texto;
    int icone = 0;
};
AvisoEcf avalia_retorno_ecf(int codigo, const QString& rotulo, const QString& retorno, ImpressoraFiscal& imp);

} // namespace orv::fiscal
