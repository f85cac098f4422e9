#pragma once
// What the stock-movement window's sources share: its layout file and its
// number, date and stamp helpers.
#include <QString>
#include <QTime>
#include "core/estado.h"
#include "platform/texto/formato.h"
#include "stock/regras/lancamento_movimento.h"

namespace orv::stock::movimento_janela {


inline const QString kDataVazia = QStringLiteral("__/__/____");
inline const QString kArquivoLayout = QStringLiteral("mov.grx");

inline QString mov_formata(double v, const char* formato = "######0.00") {
    return texto::formata(v, QString::fromLatin1(formato));
}

inline bool mov_data_vazia(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return t.isEmpty();
}

inline CarimboMovimento mov_carimbo() {
    return {g().usuario_atual, g().data_hoje, QTime::currentTime()};
}

} // namespace orv::stock::movimento_janela
