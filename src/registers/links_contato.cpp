/*
 * Turns contact and address text into a CEP look-up, a web page, a mail message or a map. The
 * functions take plain strings and share no changing state. Site text is checked and mail and map
 * text percent-encoded before it is passed on, and an empty or unusable site or an empty mail
 * address ends without a message.
 */
#include "registers/links_contato.h"
#include <QRegularExpression>
#include <QUrl>
#include "core/estado.h"
#include "core/mapa.h"
#include "platform/ui/dialogs.h"
#include "platform/desktop/desktop.h"
#include "core/erros.h"

namespace orv::registers {

std::optional<reference::ResultadoCep> localiza_cep_bloco(const QString& cep, bool avisa_nao_encontrado) {
    reference::ResultadoCep r;
    try {
        r = reference::localiza_cep(g().caminho_dados, cep);
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao(QStringLiteral("Não foi possível ler o banco de CEP ") +
                                                            reference::arquivo_cep(reference::limpa_cep(cep)) + QStringLiteral(": ")));
        return std::nullopt;
    }
    // SemBusca ends silently even with avisa_nao_encontrado set; the message is for a CEP that was
    // looked for and missed.
    if (r.situacao == reference::ResultadoCep::SemBusca) return std::nullopt;
    if (r.situacao == reference::ResultadoCep::NaoEncontrado) {
        if (avisa_nao_encontrado)
            ui::MsgBox(QStringLiteral("CEP & ") + r.cep_limpo + QStringLiteral(" NÃO LOCALIZADO"),
                       ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        return std::nullopt;
    }
    return r;
}

QString url_site(const QString& site) {
    QString t = site.trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression web(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    if (!web.match(t).hasMatch()) {
        if (esquema.match(t).hasMatch()) return {};
        t.prepend(QStringLiteral("http://"));
    }
    const QUrl url = QUrl::fromUserInput(t);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

void abre_site(const QString& site) {
    const QString url = url_site(site);
    if (!url.isEmpty()) desktop::desktop().openUrl(url);
}

void envia_email(const QString& email) {
    if (email.isEmpty()) return;
    // "@" stays as typed but "?" is encoded, so "a?b@c" becomes "a%3Fb@c" and cannot start a query
    // part.
    desktop::desktop().openUrl(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(email, "@")));
}

void abre_mapa_endereco(const QString& cep, const QString& endereco, const QString& cidade, const QString& estado) {
    // Blanks stay unencoded: "São Paulo" becomes "S%C3%A3o Paulo".
    auto codifica = [](const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t, " -")); };
    core::abre_mapa(codifica(cep), codifica(endereco), codifica(cidade), codifica(estado), QStringLiteral(" "));
}

} // namespace orv::registers
