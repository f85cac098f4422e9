#pragma once
// Zip archives doctored for tests: the uncompressed size an entry declares
// (in its local header and in the central directory) replaced, so that its
// data inflates past it or ends short of it.
#include <QByteArray>
#include <QtGlobal>

namespace orv::test {

// The archive `z` with every entry named `nome` (every entry when `nome` is
// empty) declaring `tamanho` bytes.
inline QByteArray declara_tamanho(QByteArray z, quint32 tamanho, const QByteArray& nome = {}) {
    const auto u16 = [&](qsizetype pos) { return int(quint8(z[pos])) | (int(quint8(z[pos + 1])) << 8); };
    const auto poe = [&](qsizetype pos) {
        for (int b = 0; b < 4; ++b)
            z[pos + b] = char((tamanho >> (8 * b)) & 0xFF);
    };
    // Local header: size at 22, name length at 26, name at 30; central
    // directory entry: size at 24, name length at 28, name at 46.
    const struct { const char* assinatura; int tamanho, comprimento, nome; } cabecalhos[] = {
        {"PK\x03\x04", 22, 26, 30}, {"PK\x01\x02", 24, 28, 46}};
    for (const auto& c : cabecalhos) {
        for (qsizetype i = z.indexOf(c.assinatura); i >= 0; i = z.indexOf(c.assinatura, i + 4)) {
            if (nome.isEmpty() || z.mid(i + c.nome, u16(i + c.comprimento)) == nome) poe(i + c.tamanho);
        }
    }
    return z;
}

} // namespace orv::test
