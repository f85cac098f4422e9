#pragma once
// What the stock-movement window's sources share: its layout file, its
// number, date and stamp helpers and the filter panel's reading.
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

// The filter panel's fields both the list filter and the margin report read.
template <class Janela, class Filtro>
void le_filtro_movimento(const Janela& j, Filtro& f) {
    f.nota1 = j.txtnota1->text();
    f.nota2 = j.txtnota2->text();
    f.movimento = j.cmbmovimento->text();
    f.companhia = j.fcmbcompanhias->text();
    f.vendedor = j.cmbvendedor->text();
    f.origem = j.FCmbOrigem->text();
    f.produto = j.fcmbproduto->text();
    f.descricao = j.fcmbdescricao->text();
    f.status = j.fcmbstatus->text();
}

} // namespace orv::stock::movimento_janela
