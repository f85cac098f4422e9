#include "core/mensagens.h"
#include <QDir>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace orv::core {

AvisoMensagens& aviso_mensagens() {
    static AvisoMensagens a;
    return a;
}

QString verifica_mensagens(const QString& usuario, AvisoMensagens& e) {
    // The message numbers are counters: the highest unread one is the newest
    // (the text dates do not sort).
    db::Connection c = db::Connection::openFile(QDir::current().filePath(QStringLiteral("MSNBD.db")));
    QString resposta = QStringLiteral("Não");
    {
        db::Recordset rs = c.open(QStringLiteral("SELECT MAX(IDMSN) AS ultima, COUNT(*) AS quantas FROM MSNINT "
                                                 "WHERE para = ? AND lido = ?"),
                                  {usuario.trimmed(), QStringLiteral("Não")});
        const qint64 quantas = rs.Eof() ? 0 : rs.integer(QStringLiteral("quantas"));
        if (quantas > 0) {
            const qint64 ultima = rs.integer(QStringLiteral("ultima"));
            if (ultima != e.ultima_mensagem) {
                e.ultima_mensagem = ultima;
                e.qtd_mensagens = int(quantas);
                resposta = QStringLiteral("Sim");
            }
        }
        rs.Close();
    }
    c.close();
    return resposta;
}

} // namespace orv::core
