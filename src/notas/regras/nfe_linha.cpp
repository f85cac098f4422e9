/*
 * Reads the rows of a query into LinhaNfe and gives their cells as text, number or date.
 * le_linhas_nfe matches the answer's fields to ColunaNfe by name once, then fills each row by
 * position; a cell keeps its stored QVariant and is converted when a caller asks for it.
 */
#include "notas/regras/nfe_linha.h"

#include <QHash>
#include "notas/regras/nfe_campos.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"

namespace orv::notas::nfe {

namespace {

const char* const kNomesColunasNfe[] = {
#define ORV_NFE_NOME(n) #n,
    ORV_COLUNAS_NFE(ORV_NFE_NOME)
#undef ORV_NFE_NOME
};
// The names and ColunaNfe expand the same list, so a column's enum value is also its index here.
static_assert(std::size(kNomesColunasNfe) == LinhaNfe::N);

// Each column by its name in capitals.
const QHash<QString, int>& nfel_por_nome() {
    static const QHash<QString, int> por_nome = [] {
        QHash<QString, int> h;
        for (size_t k = 0; k < LinhaNfe::N; ++k) h.insert(QString::fromLatin1(kNomesColunasNfe[k]), int(k));
        return h;
    }();
    return por_nome;
}

}  // namespace

const char* nome_coluna(ColunaNfe c) { return kNomesColunasNfe[size_t(c)]; }

QString LinhaNfe::texto(ColunaNfe c, const QString& nulo) const {
    const QVariant& x = (*this)[c];
    return x.isNull() ? nulo : limpa_campo(x.toString());
}

double LinhaNfe::numero(ColunaNfe c) const {
    const QVariant& x = (*this)[c];
    if (x.isNull()) return 0;
    if (x.typeId() == QMetaType::QString) return texto::parseNumeroBr(x.toString());
    return x.toDouble();
}

QDate LinhaNfe::data(ColunaNfe c) const {
    const QVariant& x = (*this)[c];
    if (x.isNull()) return {};
    if (x.typeId() == QMetaType::QDate) return x.toDate();
    if (x.typeId() == QMetaType::QDateTime) return x.toDateTime().date();
    return texto::le_data(x.toString());
}

bool LinhaNfe::servico() const { return texto(ColunaNfe::TIPO_PROD).trimmed().toUpper() == QLatin1String("S"); }

QList<LinhaNfe> le_linhas_nfe(const db::Connection& c, const QString& sql) {
    db::Recordset rs = c.open(sql);
    // The column of each field of the answer (-1: none of the list).
    QList<int> coluna(rs.fieldCount(), -1);
    std::bitset<LinhaNfe::N> presentes;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        // A field outside the list stays -1 and is not copied. If two fields share a name, the
        // later one wins.
        coluna[i] = nfel_por_nome().value(rs.fieldInfo(i).name.toUpper(), -1);
        if (coluna[i] >= 0) presentes.set(size_t(coluna[i]));
    }
    QList<LinhaNfe> r;
    r.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaNfe l;
        // The cells are filled through v, which marks nothing, so the presence bits are copied
        // here; a Null column still counts as present.
        l.presentes = presentes;
        for (int i = 0; i < coluna.size(); ++i)
            if (coluna[i] >= 0) l.v[size_t(coluna[i])] = rs.value(i);
        r << l;
    }
    return r;
}

}  // namespace orv::notas::nfe
