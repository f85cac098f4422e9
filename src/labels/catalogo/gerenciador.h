#pragma once
// cMgr: the entry through which a caller, and the label list window, open
// the library's windows.  It holds no state.
#include "labels/regras/rotulix.h"

namespace orv::labels {

class Gerenciador : public rotulix::_cMgr {
public:
    void ShowLabelList(const rotulix::ConexaoPtr& DBConnection, QWidget* OwnerHwnd,
                       const rotulix::RegistrosPtr& rsInfo = nullptr) override;
    void ShowLabelProperties(const rotulix::ConexaoPtr& DBConnection, QObject* ParentObject,
                             const QVariant& LabelID = QVariant(qint16(0))) override;
    void ShowLabelTextSetup(const rotulix::ConexaoPtr& DBConnection, qint32 LabelID,
                            const rotulix::RegistrosPtr& rsInfo, QWidget* OwnerHwnd) override;
};

// LabelID as a 32-bit number: 13 for a text that is not a number, 6 out of range.
qint32 numeroEtiqueta(const QVariant& LabelID);

} // namespace orv::labels
