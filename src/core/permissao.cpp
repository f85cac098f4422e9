#include "core/permissao.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

namespace {

bool consulta_direito(const QString& chave) {
    const auto& e = g();
    db::Recordset rs = e.conexao.open(
        QStringLiteral("SELECT * FROM USUARIO WHERE USUARIO = ? COLLATE NOCASE"),
        {e.usuario_atual.trimmed()});
    bool tem = false;
    // The key is looked up among the columns the query returned (names
    // compared without regard to case); it never becomes part of the SQL.
    if (!rs.Eof()) {
        const int i = rs.fieldIndex(chave);
        if (i >= 0) {
            const QVariant v = rs.value(i);
            bool numero = false;
            tem = !v.isNull() && v.toLongLong(&numero) == -1 && numero;
        }
    }
    rs.Close();
    return tem;
}

} // namespace

bool tem_permissao(const QString& chave) {
    if (g().usuario_atual.toUpper() == QLatin1String("SUPERVISOR")) return true;
    bool tem = false;
    try {
        tem = consulta_direito(chave);
    } catch (...) {
        tem = false;
    }
    if (!tem)
        ui::MsgBox(QStringLiteral("Usuário sem permissão."), ui::vbOKOnly | ui::vbExclamation,
                   g().titulo_sistema);
    return tem;
}

} // namespace orv::core
