/*
 * Turns a caught exception or a plain failure text into one log line and one message box. Both
 * main overloads of reporta_erro choose the words and the number, then pass them to
 * mostra_erro_formado, which picks the framing. A fixed sentence in the form replaces what the
 * user sees, while the log line keeps the real description.
 */
#include "core/erros.h"

#include <QDebug>

#include "core/estado.h"
#include "core/procedimentos.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

namespace {

// Gives " 5" for 5, " 0" for 0 and "-3" for -3: the blank stands where the minus sign would.
QString numero_erro_vb(int n) {
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

// Declared ahead because the reporta_erro overloads call it before its definition below.
void mostra_erro_formado(const QString& descricao, int numero, const FormaErro& forma);

} // namespace

void reporta_erro(const std::exception& e, const FormaErro& forma) {
    // The data layer logs an engine error with its SQL text when it words it
    // for the user; every other error is logged here.
    const auto* d = dynamic_cast<const db::Error*>(&e);
    QString palavras = db::userMessage(e);
    // Errors of other types give a null d, so they keep the userMessage wording even with
    // texto_do_banco set.
    if (d && forma.texto_do_banco) palavras = d->message();
    if (!d || !d->fromEngine())
        qWarning().noquote() << QStringLiteral("Orvalta: erro%1: %2")
                                    .arg(forma.origem.isEmpty() ? QString() : QStringLiteral(" em ") + forma.origem,
                                         QString::fromUtf8(e.what()));
    mostra_erro_formado(forma.texto_fixo.isEmpty() ? palavras : forma.texto_fixo, d ? d->code() : forma.numero_outros,
                        forma);
}

void reporta_erro(const QString& descricao, const FormaErro& forma) {
    qWarning().noquote() << QStringLiteral("Orvalta: erro%1: %2")
                                .arg(forma.origem.isEmpty() ? QString() : QStringLiteral(" em ") + forma.origem, descricao);
    mostra_erro_formado(forma.texto_fixo.isEmpty() ? descricao : forma.texto_fixo, forma.numero_outros, forma);
}

namespace {

void mostra_erro_formado(const QString& descricao, int numero, const FormaErro& forma) {
    // The origin alone decides the framing. Without one, the number and the step are not shown;
    // with one, antes, depois, estilo and titulo are ignored.
    if (forma.origem.isEmpty()) {
        ui::MsgBox(forma.antes + descricao + forma.depois, forma.estilo,
                   forma.titulo.isEmpty() ? g().titulo_sistema : forma.titulo);
        return;
    }
    ui::MsgBox(texto_erro_numerado(numero, forma.linha, descricao, forma.origem, forma.numeros_vb), ui::vbOKOnly);
}

} // namespace

QString texto_erro_numerado(int numero, int linha, const QString& descricao, const QString& origem, bool numeros_vb) {
    if (!numeros_vb) return texto_erro(numero, linha, descricao, origem);
    // With numero 13 and linha 0 the text starts "Erro número # 13 na Linha  0 - ", the blank from
    // numero_erro_vb doubling the one after "Linha".
    return QStringLiteral("Erro número #") + numero_erro_vb(numero) + QStringLiteral(" na Linha ") +
           numero_erro_vb(linha) + QStringLiteral(" - ") + descricao + QStringLiteral(" - gerado por ") + origem;
}

void reporta_erro(const std::exception& e, const QString& origem, int linha) {
    FormaErro f;
    f.origem = origem;
    f.linha = linha;
    // Passing a FormaErro selects the overload above, so this does not call itself.
    reporta_erro(e, f);
}

} // namespace orv::core
