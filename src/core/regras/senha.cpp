/*
 * Hashes passwords with libsodium, checks typed ones against the stored form, and judges login
 * names. confere_senha asks senha_legada which form is stored: a plain text is compared directly,
 * a hash is verified by libsodium, which takes the salt and the cost from the string itself. Both
 * libsodium paths call inicia_sodium first.
 */
#include "core/regras/senha.h"
#include <sodium.h>
#include <QByteArray>
#include <stdexcept>
#include "platform/db/connection.h"

namespace orv::core {

namespace {

void inicia_sodium() {
    // The static runs sodium_init once; if the lambda throws, the static stays unset and the next
    // call tries again.
    static const bool pronto = [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium: falha ao iniciar");
        return true;
    }();
    (void)pronto;
}

} // namespace

QString gera_senha_armazenada(const QString& senha) {
    inicia_sodium();
    const QByteArray texto = senha.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(saida, texto.constData(), static_cast<unsigned long long>(texto.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("libsodium: memória insuficiente para gerar a senha");
    return QString::fromLatin1(saida);
}

bool senha_legada(const QString& armazenada) {
    return !armazenada.startsWith(QLatin1String(kPrefixoSenha));
}

bool confere_senha(const QString& digitada, const QString& armazenada) {
    if (senha_legada(armazenada)) return digitada == armazenada;
    inicia_sodium();
    const QByteArray hash = armazenada.toLatin1();
    // crypto_pwhash_STRBYTES counts the closing zero, so a text this long cannot be a hash made
    // here.
    if (hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES)) return false;
    const QByteArray texto = digitada.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), texto.constData(),
                                    static_cast<unsigned long long>(texto.size())) == 0;
}

bool nome_usuario_valido(const QString& nome) {
    if (nome.isEmpty()) return false;
    for (const QChar ch : nome) {
        if (!(ch.isLetter() || ch.isDigit() || ch == QLatin1Char('_'))) return false;
    }
    // The name becomes part of the user's work-table names: the longest of
    // them (<nome>_ORCAMENTO) must still be an identifier the data layer
    // quotes.
    return db::isSafeIdentifier(nome + QStringLiteral("_ORCAMENTO"));
}

} // namespace orv::core
