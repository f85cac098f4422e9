/*
 * Builds the record-count caption of a list and keeps its number in step with the model.
 * acompanha_contagem connects the model's signals to renumera_contagem. That swaps the leading
 * digits and leaves the wording after them alone.
 */
#include "core/contagem_lista.h"
#include <QLabel>
#include <QString>
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"

namespace orv::core {

namespace {

QString registros(int n, bool filtro_ativo) {
    return QString::number(n) +
           (filtro_ativo ? QStringLiteral("  Registro(s) - Filtro Ativo") : QStringLiteral("  Registro(s)"));
}

} // namespace

QString texto_registros(const db::Recordset& lista, bool filtro_ativo) {
    return registros(lista.isOpen() ? lista.RecordCount() : 0, filtro_ativo);
}

QString texto_registros(const db::RecordsetModel& lista, bool filtro_ativo) {
    return registros(lista.totalRows(), filtro_ativo);
}

void renumera_contagem(QLabel* contagem, const db::RecordsetModel* lista) {
    if (!contagem || !lista) return;
    const QString texto = contagem->text();
    // n ends as the count of leading digits. With "12  Registro(s)" and a total of 9, n is 2 and
    // the text from index 2 on is kept, giving "9  Registro(s)".
    qsizetype n = 0;
    while (n < texto.size() && texto.at(n).isDigit()) ++n;
    if (n == 0) return;
    const QString numero = QString::number(lista->totalRows());
    if (texto.left(n) != numero) contagem->setText(numero + texto.mid(n));
}

void acompanha_contagem(db::RecordsetModel* lista, QObject* contexto, std::function<QLabel*()> contagem) {
    if (!lista || !contexto) return;
    // The label is asked for anew at each signal; a null answer ends in renumera_contagem's early
    // return.
    auto renumera = [lista, contagem] { renumera_contagem(contagem(), lista); };
    QObject::connect(lista, &QAbstractItemModel::modelReset, contexto, renumera);
    QObject::connect(lista, &QAbstractItemModel::rowsInserted, contexto, renumera);
    QObject::connect(lista, &QAbstractItemModel::rowsRemoved, contexto, renumera);
}

void acompanha_contagem(db::RecordsetModel* lista, QLabel* contagem) {
    // The label is its own context, so the connections holding its pointer end with it; a null
    // label gets none.
    acompanha_contagem(lista, contagem, [contagem] { return contagem; });
}

} // namespace orv::core
