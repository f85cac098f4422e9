#pragma once
// The fiscal printer as the program sees it: the calls it makes, each
// answering the printer library's 16-bit return code, and the return check
// run after every call.
//
// The program installs the emulated printer (emulador.h) with
// define_impressora; until then the installed printer is the absent printer:
// every call answers 0, which the return check reports as
// "Erro de comunicação com a impressora.". Qt Core only: the check that
// shows the message lives with the fiscal windows (src/fiscal/retorno_ecf.h).
//
// Amounts travel as texts: comma amounts ("1,500", "00,00") or, for the
// payment, the amount in hundredths as digits only ("1250" is 12,50).
#include <QString>

namespace orv::fiscal {

class ImpressoraFiscal {
public:
    virtual ~ImpressoraFiscal() = default;
    // Coupon.
    virtual int AbreCupom(const QString& cgc_cpf) = 0;
    // aliquota "II", "FF", "NN", a programmed rate's index "01".."16" or its
    // value "1800"; tipo_quantidade "I" or "F"; casas_decimais 2 or 3 (of the
    // unit value); tipo_desconto "$" or "%".
    virtual int VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                          const QString& tipo_quantidade, const QString& quantidade, int casas_decimais,
                          const QString& valor_unitario, const QString& tipo_desconto, const QString& desconto) = 0;
    // acrescimo_desconto "A" or "D"; tipo "$" or "%".
    virtual int IniciaFechamentoCupom(const QString& acrescimo_desconto, const QString& tipo, const QString& valor) = 0;
    virtual int EfetuaFormaPagamento(const QString& forma, const QString& valor) = 0;
    virtual int TerminaFechamentoCupom(const QString& mensagem) = 0;
    virtual int CancelaCupom() = 0;
    // The acknowledgement code and the two status bytes (0 to 255 each) of
    // the last command.
    virtual int RetornoImpressora(int& ack, int& st1, int& st2) = 0;
    // Readings.
    virtual int LeituraX() = 0;
    // Z reduction; empty date and time take the printer's own.
    virtual int ReducaoZ(const QString& data, const QString& hora) = 0;
    virtual int LeituraMemoriaFiscalData(const QString& inicial, const QString& final_) = 0;
    virtual int LeituraMemoriaFiscalSerialData(const QString& inicial, const QString& final_) = 0;
    virtual int LeituraMemoriaFiscalReducao(const QString& inicial, const QString& final_) = 0;
    virtual int LeituraMemoriaFiscalSerialReducao(const QString& inicial, const QString& final_) = 0;
    // tipo "S" (simplified) or "C" (complete).
    virtual int LeituraMemoriaFiscalDataMFD(const QString& inicial, const QString& final_, const QString& tipo) = 0;
    virtual int LeituraMemoriaFiscalSerialDataMFD(const QString& inicial, const QString& final_,
                                                  const QString& tipo) = 0;
    virtual int LeituraMemoriaFiscalReducaoMFD(const QString& inicial, const QString& final_, const QString& tipo) = 0;
    virtual int LeituraMemoriaFiscalSerialReducaoMFD(const QString& inicial, const QString& final_,
                                                     const QString& tipo) = 0;
    // Settings. vinculo 0 ICMS, 1 ISS; tef "1" allowed, "0" not.
    virtual int ProgramaAliquota(const QString& aliquota, int vinculo) = 0;
    virtual int ProgramaFormaPagamentoMFD(const QString& descricao, const QString& tef) = 0;
    virtual int LinhasEntreCupons(int linhas) = 0;
    virtual int EspacoEntreLinhas(int espacos) = 0;
    virtual int ForcaImpactoAgulhas(int forca) = 0;
    virtual int ProgramaHorarioVerao() = 0;
    virtual int ProgramaArredondamento() = 0;
    virtual int ResetaImpressora() = 0;
    // Serial port and the SINTEGRA file (written to `arquivo`).
    virtual int AbrePortaSerial() = 0;
    virtual int FechaPortaSerial() = 0;
    virtual int RelatorioSintegraMFD(int relatorios, const QString& arquivo, const QString& mes, const QString& ano,
                                     const QString& razao_social, const QString& endereco, const QString& numero,
                                     const QString& complemento, const QString& bairro, const QString& cidade,
                                     const QString& cep, const QString& telefone, const QString& fax,
                                     const QString& contato) = 0;

    // The reply file where the serial readings are written ("" when none).
    virtual QString arquivo_retorno() const { return {}; }
    // The settings file the printer reads ("" when it reads none): the
    // cash-register opening writes it there.
    virtual QString arquivo_configuracao() const { return {}; }
};

// No printer connected: every call fails with the communication error 0.
class ImpressoraAusente : public ImpressoraFiscal {
public:
    int AbreCupom(const QString&) override { return 0; }
    int VendeItem(const QString&, const QString&, const QString&, const QString&, const QString&, int,
                  const QString&, const QString&, const QString&) override {
        return 0;
    }
    int IniciaFechamentoCupom(const QString&, const QString&, const QString&) override { return 0; }
    int EfetuaFormaPagamento(const QString&, const QString&) override { return 0; }
    int TerminaFechamentoCupom(const QString&) override { return 0; }
    int CancelaCupom() override { return 0; }
    int RetornoImpressora(int& ack, int& st1, int& st2) override {
        ack = st1 = st2 = 0;
        return 0;
    }
    int LeituraX() override { return 0; }
    int ReducaoZ(const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalData(const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalSerialData(const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalReducao(const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalSerialReducao(const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalDataMFD(const QString&, const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalSerialDataMFD(const QString&, const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalReducaoMFD(const QString&, const QString&, const QString&) override { return 0; }
    int LeituraMemoriaFiscalSerialReducaoMFD(const QString&, const QString&, const QString&) override { return 0; }
    int ProgramaAliquota(const QString&, int) override { return 0; }
    int ProgramaFormaPagamentoMFD(const QString&, const QString&) override { return 0; }
    int LinhasEntreCupons(int) override { return 0; }
    int EspacoEntreLinhas(int) override { return 0; }
    int ForcaImpactoAgulhas(int) override { return 0; }
    int ProgramaHorarioVerao() override { return 0; }
    int ProgramaArredondamento() override { return 0; }
    int ResetaImpressora() override { return 0; }
    int AbrePortaSerial() override { return 0; }
    int FechaPortaSerial() override { return 0; }
    int RelatorioSintegraMFD(int, const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&) override {
        return 0;
    }
};

// The printer in use (the absent printer unless another was installed).
ImpressoraFiscal& impressora();
// Installs `p` (not owned); nullptr restores the absent printer.
void define_impressora(ImpressoraFiscal* p);

// The fiscal folder: <data folder>/ARQUIVOS_FISCAIS. The printer's settings
// file BemaFI32.INI, its state, tape, call log and reply file lie there.
QString pasta_fiscal(const QString& caminho_dados);
// The settings file BemaFI32.INI of fiscal folder `pasta` (an existing one
// in any letter case, otherwise the name to create).
QString arquivo_configuracao_ecf(const QString& pasta);

// The installed printer's reply file of the serial readings ("" when none).
QString arquivo_retorno_ecf();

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

// Whether the printer took the command just answered with `codigo`: code 1
// with no acknowledgement 21 and no "Comando não executado" bit (a paper
// warning does not count). Asks `imp` its status.
bool comando_aceito(int codigo, ImpressoraFiscal& imp);

} // namespace orv::fiscal
