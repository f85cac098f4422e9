#pragma once
// The emulated fiscal printer: the 28 calls of ImpressoraFiscal answered as
// a printer would, with its state kept in files of the fiscal folder, so a
// sale can be checked afterwards and survives a restart:
//   BemaFI32.INI   the settings file (made at the cash-register opening
//                  from bemapadrao.ini); without it every call answers -4
//   ESTADO.JSON    open coupon, items, totals, counters, fiscal memory,
//                  programmed rates and payment forms
//   BOBINA.TXT     the printed tape (coupons, X and Z readings, readings)
//   CHAMADAS.TXT   every call with its arguments and its code
//   RETORNO.TXT    the reply file of the serial readings
//
// Every call answers 1 with acknowledgement 6 and status 0,0 when it went
// through. A command the printer refuses answers 1 with the status bit
// "Comando não executado" and, where there is one, the reason's bit ("Cupom
// fiscal aberto" on a second open, "Cancelamento não permitido" with nothing
// to cancel); a malformed argument answers -2, an unknown rate -3, an
// unknown payment form -24, a reading with nothing in its range -28, a file
// that cannot be written -8.
//
// Forcing answers (for the error paths): in the settings file's section
// [Emulador], a key named after a call (AbreCupom, VendeItem, ...) or
// "Todas" whose value is "code" or "code,ack,st1,st2" makes that call answer
// the code and leave the status bytes given (6,0,0 when not given). A forced
// code 1 with acknowledgement 6 and without the "Comando não executado" bit
// still runs the command (a paper warning, say); any other forced answer
// leaves the printer's state as it was. Qt Core only.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/fiscal/ecf.h"

namespace orv::fiscal {

// The printer's state, as kept in ESTADO.JSON. Amounts in cents,
// quantities in thousandths.
struct EstadoEcf {
    struct Item {
        QString codigo, descricao, aliquota;
        qint64 quantidade = 0;  // thousandths
        qint64 total = 0;       // cents, after the item's discount
    };
    struct ItemVendido {        // the detail memory of closed coupons
        QDate data;
        int coo = 0;
        Item item;
    };
    struct Reducao {
        int crz = 0, coo = 0;
        QDate data;
        qint64 venda_bruta = 0, cancelamentos = 0, descontos = 0, acrescimos = 0, gt = 0;
        qint64 liquida() const { return venda_bruta - cancelamentos - descontos + acrescimos; }
    };
    struct Forma {
        QString descricao;
        bool tef = false;
        qint64 total_dia = 0;
    };
    // 0 no coupon; 1 selling items; 2 closing started (payments); 3 paid.
    int fase = 0;
    int coo = 0;                // last coupon number used
    QString cgc_cpf;
    std::vector<Item> itens;
    qint64 ajuste = 0;          // closing's discount (negative) or surcharge
    qint64 pago = 0;
    int ultimo_cancelavel = 0;  // number of the last closed coupon while it may be cancelled
    qint64 ultimo_total = 0;
    // The day's totals since the last Z reduction.
    qint64 venda_bruta = 0, cancelamentos = 0, descontos = 0, acrescimos = 0;
    int cupons_dia = 0;
    qint64 gt = 0;              // grand total
    int crz = 0;                // Z reductions made
    std::vector<Reducao> memoria;
    std::vector<ItemVendido> vendidos;
    QStringList aliquotas;      // "1800", with "T" or "S" before for ICMS or ISS: "T1800"
    std::vector<Forma> formas;
    int linhas_entre_cupons = 0, espaco_entre_linhas = 0, forca_agulhas = 1;
    bool horario_verao = false, arredonda = false, porta_aberta = false;

    bool cupom_aberto() const { return fase != 0; }
    qint64 subtotal() const;
    qint64 total_cupom() const { return subtotal() + ajuste; }
};

class EmuladorEcf : public ImpressoraFiscal {
public:
    // `pasta` the fiscal folder; `relogio` the printer's clock (the
    // computer's when empty).
    explicit EmuladorEcf(QString pasta, std::function<QDateTime()> relogio = {});

    QString pasta() const { return m_pasta; }
    QString arquivo_configuracao() const override;
    QString arquivo_estado() const;
    QString arquivo_bobina() const;
    QString arquivo_chamadas() const;
    QString arquivo_retorno() const override;

    // The state as stored (a fresh printer when there is no state file).
    EstadoEcf estado() const;

    struct Chamada {
        QString funcao;
        QStringList argumentos;
        int codigo = 0;
    };
    // The calls made through this instance, in order (RetornoImpressora included).
    const std::vector<Chamada>& chamadas() const { return m_chamadas; }

    int AbreCupom(const QString& cgc_cpf) override;
    int VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                  const QString& tipo_quantidade, const QString& quantidade, int casas_decimais,
                  const QString& valor_unitario, const QString& tipo_desconto, const QString& desconto) override;
    int IniciaFechamentoCupom(const QString& acrescimo_desconto, const QString& tipo, const QString& valor) override;
    int EfetuaFormaPagamento(const QString& forma, const QString& valor) override;
    int TerminaFechamentoCupom(const QString& mensagem) override;
    int CancelaCupom() override;
    int RetornoImpressora(int& ack, int& st1, int& st2) override;
    int LeituraX() override;
    int ReducaoZ(const QString& data, const QString& hora) override;
    int LeituraMemoriaFiscalData(const QString& inicial, const QString& final_) override;
    int LeituraMemoriaFiscalSerialData(const QString& inicial, const QString& final_) override;
    int LeituraMemoriaFiscalReducao(const QString& inicial, const QString& final_) override;
    int LeituraMemoriaFiscalSerialReducao(const QString& inicial, const QString& final_) override;
    int LeituraMemoriaFiscalDataMFD(const QString& inicial, const QString& final_, const QString& tipo) override;
    int LeituraMemoriaFiscalSerialDataMFD(const QString& inicial, const QString& final_, const QString& tipo) override;
    int LeituraMemoriaFiscalReducaoMFD(const QString& inicial, const QString& final_, const QString& tipo) override;
    int LeituraMemoriaFiscalSerialReducaoMFD(const QString& inicial, const QString& final_,
                                             const QString& tipo) override;
    int ProgramaAliquota(const QString& aliquota, int vinculo) override;
    int ProgramaFormaPagamentoMFD(const QString& descricao, const QString& tef) override;
    int LinhasEntreCupons(int linhas) override;
    int EspacoEntreLinhas(int espacos) override;
    int ForcaImpactoAgulhas(int forca) override;
    int ProgramaHorarioVerao() override;
    int ProgramaArredondamento() override;
    int ResetaImpressora() override;
    int AbrePortaSerial() override;
    int FechaPortaSerial() override;
    int RelatorioSintegraMFD(int relatorios, const QString& arquivo, const QString& mes, const QString& ano,
                             const QString& razao_social, const QString& endereco, const QString& numero,
                             const QString& complemento, const QString& bairro, const QString& cidade,
                             const QString& cep, const QString& telefone, const QString& fax,
                             const QString& contato) override;

private:
    // Runs one call: settings check, forced answer, state load and save,
    // tape and log. `f` answers the code and may call recusa().
    int executa(const char* funcao, const QStringList& args, const std::function<int(EstadoEcf&)>& f);
    // A refused command: "Comando não executado" plus the reason's bits.
    int recusa(int st1 = 0, int st2 = 0);
    int leitura_memoria(EstadoEcf& e, bool por_data, bool serial, bool completa, const QString& inicial,
                        const QString& final_);
    QDateTime agora() const;
    void imprime(const QString& linha) { m_bobina << linha; }

    QString m_pasta;
    std::function<QDateTime()> m_relogio;
    int m_ack = 6, m_st1 = 0, m_st2 = 0;
    QStringList m_bobina;
    std::vector<Chamada> m_chamadas;
};

} // namespace orv::fiscal
