/*
 * Keeps the process-wide fiscal printer and turns its return codes into a yes or no, or into a
 * message with an icon. impressora() answers the installed object or a stand-by ImpressoraAusente,
 * so callers need no null test. Judging a command takes two stages: the return code first, then,
 * for the codes that pass it, the acknowledgement and two status bytes fetched with
 * RetornoImpressora. That query must go to the same printer that ran the command, which is why
 * both judging functions take the printer as a parameter.
 */
#include "platform/fiscal/ecf.h"

#include <QDir>
#include <map>

#include "platform/texto/arquivotexto.h"


namespace orv::fiscal {

namespace {

// Not owned: define_impressora only swaps the pointer, so the object must outlive its use, and
// nullptr brings back ausente().
ImpressoraFiscal* g_impressora = nullptr;

ImpressoraAusente& ausente() {
    static ImpressoraAusente a;
    return a;
}

// Message-box icons, in the numbers of the Dialogs service.
constexpr int kPare = 16;
constexpr int kAtencao = 48;
constexpr int kInforma = 64;

struct Mensagem {
    const char* texto;
    int icone;
};

// Codes whose text is fixed. One found here ends avalia_retorno_ecf before the printer is asked
// for its status, so -27 must stay out of the map: it is judged by the status bytes. The texts are
// UTF-8 and need fromUtf8 when used.
const std::map<int, Mensagem>& mensagens() {
    static const std::map<int, Mensagem> m = {
        {-1, {"Erro de execução da função.", kPare}},
        {-2, {"Parâmetro inválido na função.", kAtencao}},
        {-3, {"Alíquota não programada.", kAtencao}},
        {-4, {"O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório default. \r"
              "Por favor, copie esse arquivo para o diretório de sistema do Windows.\r"
              "Se for o Windows 95 ou 98 é o diretório 'System' se for o Windows NT é o diretório 'System32'.",
              kAtencao}},
        {-5, {"Erro ao abrir a porta de comunicação.", kAtencao}},
        {-6, {"Impressora desligada ou cabo de comunicação desconectado.", kAtencao}},
        {-7, {"Banco não encontrado no arquivo BemaFI32.ini.", kAtencao}},
        {-8, {"Erro ao criar ou gravar no arquivo status.txt ou retorno.txt.", kAtencao}},
        {-18, {"Não foi possível abrir arquivo INTPOS.001 !", kAtencao}},
        {-19, {"Parâmetro diferentes !", kAtencao}},
        {-20, {"Transação cancelada pelo Operador !", kAtencao}},
        {-21, {"A Transação não foi aprovada !", kAtencao}},
        {-22, {"Não foi possível terminal a Impressão !", kAtencao}},
        {-23, {"Não foi possível terminal a Operação !", kAtencao}},
        {-24, {"Forma de pagamento não programada.", kAtencao}},
        {-25, {"Totalizador não fiscal não programado.", kAtencao}},
        {-26, {"Transação já realizada.", kAtencao}},
        {-28, {"Não há dados para serem impressos.", kAtencao}},
    };
    return m;
}

// The conditions of the status bits, first byte then second, bit 7 first.
const char* const kBits[2][8] = {
    {"Fim de Papel", "Pouco Papel", "Erro no relógio", "Impressora em erro",
     "Primeiro dado do comando não foi Esc", "Comando inexistente", "Cupom fiscal aberto",
     "Número de parâmetros inválido no comando"},
    {"Tipo de Parâmetro de comando inválido", "Memória fiscal lotada", "Erro na CMOS", "Alíquota não programada",
     "Capacidade de alíquota programáveis lotada", "Cancelamento não permitido",
     "CGC/IE do proprietário não programados", "Comando não executado"},
};

} // namespace

ImpressoraFiscal& impressora() {
    return g_impressora ? *g_impressora : ausente();
}

void define_impressora(ImpressoraFiscal* p) {
    g_impressora = p;
}

QString pasta_fiscal(const QString& caminho_dados) {
    return QDir(caminho_dados).filePath(QStringLiteral("ARQUIVOS_FISCAIS"));
}

QString arquivo_configuracao_ecf(const QString& pasta) {
    const QString nome = QStringLiteral("BemaFI32.INI");
    const QString achado = texto::acha_arquivo(pasta, nome);
    // When no file is found, the answer is the path where it would lie; nothing is created here.
    return achado.isEmpty() ? QDir(pasta).filePath(nome) : achado;
}

QString arquivo_retorno_ecf() {
    return impressora().arquivo_retorno();
}

bool comando_aceito(int codigo, ImpressoraFiscal& imp) {
    if (codigo != 1) return false;
    int ack = 0, st1 = 0, st2 = 0;
    imp.RetornoImpressora(ack, st1, st2);
    // Bit 0 of the second byte is "Comando não executado" in kBits and refuses the command just as
    // 21 does. Other conditions, such as "Pouco Papel", do not count here, though
    // avalia_retorno_ecf reports them.
    return ack != 21 && (st2 & 1) == 0;
}

AvisoEcf avalia_retorno_ecf(int codigo, const QString& rotulo, const QString& retorno, ImpressoraFiscal& imp) {
    if (codigo == 0) return {false, QStringLiteral("Erro de comunicação com a impressora."), kPare};
    auto it = mensagens().find(codigo);
    if (it != mensagens().end()) return {false, QString::fromUtf8(it->second.texto), it->second.icone};
    // Only 1 and -27 go on to the status query; other codes without a text give a default
    // AvisoEcf.
    if (codigo != 1 && codigo != -27) return {};

    int ack = 0, st1 = 0, st2 = 0;
    imp.RetornoImpressora(ack, st1, st2);
    const QString status = QString::number(ack) + QLatin1Char(',') + QString::number(st1) + QLatin1Char(',') +
                           QString::number(st2);
    if (ack == 21)
        return {false, QStringLiteral("Status da Impressora: 21\r\nComando não executado"), kInforma};
    // The label and the returned value are shown only as a pair; if either is empty, both are left
    // out.
    const bool com_rotulo = !rotulo.isEmpty() && !retorno.isEmpty();
    if (st1 != 0 || st2 != 0) {
        QString bits;
        const int bytes[2] = {st1, st2};
        // kBits lists bit 7 first, hence the column 7 - bit: st1 = 64 has bit 6 set and gives
        // column 1, "Pouco Papel"; st2 = 1 gives column 7, "Comando não executado". Each set bit
        // adds its own text, ended by a carriage return.
        for (int b = 0; b < 2; ++b)
            for (int bit = 7; bit >= 0; --bit)
                if (bytes[b] & (1 << bit)) bits += QString::fromUtf8(kBits[b][7 - bit]) + QLatin1Char('\r');
        QString texto = QStringLiteral("Status da Impressora: ") + status + QStringLiteral("\r\n") + bits;
        if (com_rotulo) texto += QStringLiteral("\r\n") + rotulo + retorno;
        return {false, texto, kInforma};
    }
    if (com_rotulo) return {true, rotulo + retorno, kInforma};
    return {};
}

} // namespace orv::fiscal
