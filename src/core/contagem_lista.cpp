#include "core/contagem_lista.h"
#include <QLabel>
#include <QString>
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"

namespace orv::core {

QString texto_registros(const db::Recordset& lista, bool filtro_ativo) {
    return QString::number(lista.isOpen() ? lista.RecordCount() : 0) +
           (filtro_ativo ? QStringLiteral("  Registro(s) - Filtro Ativo") : QStringLiteral("  Registro(s)"));
}

void renumera_contagem(QLabel* contagem, const db::RecordsetModel* lista) {
    if (!contagem || !lista) return;
    const QString texto = contagem->text();
    qsizetype n = 0;
    while (n < texto.size() && texto.at(n).isDigit()) ++n;
    if (n == 0) return;
    const db::Recordset& rs = lista->recordset();
    const QString numero = QString::number(rs.isOpen() ? rs.RecordCount() : 0);
    if (texto.left(n) != numero) contagem->setText(numero + texto.mid(n));
}

void acompanha_contagem(db::RecordsetModel* lista, QObject* contexto, std::function<QLabel*()> contagem) {
    if (!lista || !contexto) return;
    auto renumera = [lista, contagem] { renumera_contagem(contagem(), lista); };
    QObject::connect(lista, &QAbstractItemModel::modelReset, contexto, renumera);
    QObject::connect(lista, &QAbstractItemModel::rowsInserted, contexto, renumera);
    QObject::connect(lista, &QAbstractItemModel::rowsRemoved, contexto, renumera);
}

void acompanha_contagem(db::RecordsetModel* lista, QLabel* contagem) {
    acompanha_contagem(lista, contagem, [contagem] { return contagem; });
}

} // namespace orv::core
