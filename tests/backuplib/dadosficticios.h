#pragma once
// Made-up database files for the backup tests and benchmark: 4 KiB pages
// laid out as SQLite lays them out, holding text rows (names, addresses,
// amounts), binary runs (keys, blobs) and free space, so that they compress
// about as real data folders do.
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

namespace dados_ficticios {

inline QByteArray paginas(qint64 tamanho, quint32 semente) {
    static const char* const nomes[] = {"Ana", "Bruno", "Carla", "Diego", "Elaine", "Fábio", "Gisele", "Hugo",
                                        "Íris", "João", "Karina", "Luís", "Márcia", "Nélson", "Olga", "Paulo"};
    static const char* const ruas[] = {"Rua das Flores", "Av. Brasil", "Rua XV de Novembro", "Alameda Santos",
                                       "Rua da Consolação", "Av. Paulista", "Travessa do Comércio"};
    static const char* const cidades[] = {"São Paulo;SP", "Curitiba;PR", "Belo Horizonte;MG", "Recife;PE",
                                          "Porto Alegre;RS", "Salvador;BA"};
    constexpr int kPagina = 4096;
    QRandomGenerator rng(semente);
    QByteArray out;
    out.reserve(tamanho);
    int linha = 0;
    while (out.size() < tamanho) {
        QByteArray pagina(kPagina, '\0');
        if (out.isEmpty())
            pagina.replace(0, 16, QByteArray("SQLite format 3\0", 16));
        // Page header and cell pointers.
        pagina[16] = char(rng.bounded(0, 14));
        for (int i = 20; i < 64; ++i)
            pagina[i] = char(rng.bounded(256));
        const int tipo = rng.bounded(10);
        int pos = 64;
        const int texto = tipo < 6 ? rng.bounded(2000, 3600) : rng.bounded(0, 800);   // table rows
        const int binario = tipo >= 8 ? rng.bounded(1500, 3000) : rng.bounded(0, 300); // index keys, blobs
        while (pos < 64 + texto && pos < kPagina - 200) {
            const QByteArray row = QStringLiteral("%1;%2 %3;%4, %5;%6;%7;R$ %8,%9;%10\n")
                                       .arg(++linha)
                                       .arg(QString::fromUtf8(nomes[rng.bounded(16)]))
                                       .arg(QString::fromUtf8(nomes[rng.bounded(16)]))
                                       .arg(QString::fromUtf8(ruas[rng.bounded(7)]))
                                       .arg(rng.bounded(1, 3000))
                                       .arg(QString::fromUtf8(cidades[rng.bounded(6)]))
                                       .arg(rng.bounded(10000000, 99999999))
                                       .arg(rng.bounded(0, 50000))
                                       .arg(rng.bounded(0, 100), 2, 10, QLatin1Char('0'))
                                       .arg(QStringLiteral("2024-%1-%2")
                                                .arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0'))
                                                .arg(rng.bounded(1, 29), 2, 10, QLatin1Char('0')))
                                       .toUtf8();
            pagina.replace(pos, row.size(), row);
            pos += row.size();
        }
        for (int i = 0; i < binario && pos < kPagina; ++i, ++pos)
            pagina[pos] = char(rng.bounded(256));
        out += pagina; // what is left of the page is free space
    }
    out.truncate(tamanho);
    return out;
}

} // namespace dados_ficticios
