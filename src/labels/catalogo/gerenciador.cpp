/*
 * Opens the label library's three windows: the label list, the properties of one label and the
 * text setup. Each entry builds its window on the heap, hands it the connection and the other
 * inputs, runs Form_Load and then shows it modally; the unique_ptr destroys the window once the
 * modal show has returned. The inputs must be set before Form_Load.
 */
#include "labels/catalogo/gerenciador.h"

#include "labels/catalogo/flabellist.h"
#include "labels/catalogo/flabelproperties.h"
#include "labels/catalogo/flabeltextsetup.h"

#include <QObject>

namespace orv::labels {

qint32 numeroEtiqueta(const QVariant& LabelID) {
    if (!LabelID.isValid() || LabelID.isNull()) return 0;
    bool ok = false;
    // Text is trimmed and read in the C locale, so " 12.6 " gives 12.6 and, after the rounding
    // below, label 13.
    const double v = LabelID.typeId() == QMetaType::QString ? LabelID.toString().trimmed().toDouble(&ok)
                                                             : LabelID.toDouble(&ok);
    if (!ok) throw rotulix::Erro::padrao(rotulix::ErroTipo);
    // The limit is tested before rounding: 2147483647.4 still rounds to 2147483647 and passes,
    // while 2147483647.5 would round past 32 bits and raises the overflow error.
    if (v < -2147483648.5 || v >= 2147483647.5) throw rotulix::Erro::padrao(rotulix::ErroEstouro);
    return qint32(qRound64(v));
}

void Gerenciador::ShowLabelList(const rotulix::ConexaoPtr& DBConnection, QWidget* OwnerHwnd,
                                const rotulix::RegistrosPtr& rsInfo) {
    auto janela = std::make_unique<fLabelList>();
    janela->DBConnection = DBConnection;
    janela->rsInfo = rsInfo;
    janela->OwnerHwnd = OwnerHwnd;
    janela->Form_Load();
    janela->mostrarModal();
}

void Gerenciador::ShowLabelProperties(const rotulix::ConexaoPtr& DBConnection, QObject* ParentObject,
                                      const QVariant& LabelID) {
    // The number is converted before the window exists, so a bad LabelID raises its error with
    // nothing built or shown.
    const qint32 id = numeroEtiqueta(LabelID);
    auto janela = std::make_unique<fLabelProperties>();
    janela->DBConnection = DBConnection;
    janela->ParentObject = ParentObject;
    janela->LabelID = id;
    janela->Form_Load();
    janela->mostrarModal();
}

void Gerenciador::ShowLabelTextSetup(const rotulix::ConexaoPtr& DBConnection, qint32 LabelID,
                                     const rotulix::RegistrosPtr& rsInfo, QWidget* OwnerHwnd) {
    try {
        auto janela = std::make_unique<fLabelTextSetup>();
        janela->DBConnection = DBConnection;
        janela->LabelID = LabelID;
        janela->rsInfo = rsInfo;
        janela->OwnerHwnd = OwnerHwnd;
        // A false result means the window has already unloaded itself, so it must not be shown.
        if (janela->Form_Load()) janela->mostrarModal();
    } catch (...) {
        // The caller sees nothing of the text setup window's failures.
    }
}

} // namespace orv::labels
