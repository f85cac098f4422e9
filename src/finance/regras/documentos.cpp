/*
 * Adds, changes, deletes and looks up document types, handing finance::chave_documentos along with
 * the writes. The add, change and delete functions leave the work to shared helpers and mostly
 * shape their arguments and results. garante_documento instead runs its own transaction and uses
 * cod_documento to choose between an existing row and a new one.
 */
#include "finance/regras/documentos.h"
#include "platform/db/donos.h"
#include <stdexcept>
#include "finance/regras/caixas.h"
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"
#include "platform/db/escrita.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

std::optional<qint64> inclui_documento(db::Connection& c, const QString& nome, bool cartao, const QString& usuario) {
    // A null QString counts as empty here too, while a name of blanks passes.
    if (nome.isEmpty()) throw std::invalid_argument("O Documento deve ser informado!");
    static const registers::TabelaCadastro t{QStringLiteral("documento"), QStringLiteral("Cod_Documento")};
    return registers::inclui_linha(finance::chave_documentos,
        c, t, {QStringLiteral("Documento"), QStringLiteral("CARTAO"), QStringLiteral("usuario")},
                                   {nome, cartao, usuario.toUpper()}, {QStringLiteral("Documento")}, {nome});
}

bool altera_documento(db::Connection& c, db::LinhaLida& lida, bool cartao_mostrado, bool cartao, const QString& usuario) {
    // CARTAO goes in twice, as the form showed it and as it is now wanted, so that a change made
    // elsewhere can be told from the user's own.
    const db::GravacaoLinha g = db::grava_linha_lida(finance::chave_documentos,
                                                     c, lida, {{QStringLiteral("CARTAO"), cartao_mostrado}},
                                                     {{QStringLiteral("CARTAO"), cartao}},
                                                     {{QStringLiteral("usuario"), usuario.toUpper()}});
    // Conflicts are tested before `encontrada`, which leaves false to mean only that the row is
    // gone.
    if (!g.conflitos.empty()) throw db::CamposAlterados(g.conflitos);
    return g.encontrada;
}

ResultadoExclusao exclui_documento(db::Connection& c, qint64 id) {
    // The shared delete of the cash module writes this owner's table.
    const db::EscopoDono dono(c, finance::chave_documentos);
    return exclui_se_livre(c, QStringLiteral("documento"), QStringLiteral("Cod_Documento"), QStringLiteral("Documento"),
                           id);
}

std::optional<qint64> cod_documento(const db::Connection& c, const QString& nome) {
    // The sort puts the lowest key first: if a name were stored under keys 4 and 9, the answer
    // would be 4.
    const QVariant v = c.scalar(
        QStringLiteral("SELECT Cod_Documento FROM documento WHERE Documento = ? ORDER BY Cod_Documento"), {nome});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

qint64 garante_documento(db::Connection& c, const QString& nome, const CarimboConta& carimbo) {
    db::Transaction t(c, finance::chave_documentos);
    qint64 id = 0;
    if (const auto achado = cod_documento(c, nome)) {
        // A type that already exists is left as it is, and `carimbo` is used only for a new row.
        id = *achado;
    } else {
        c.execute(finance::chave_documentos,
                  QStringLiteral("INSERT INTO documento (Documento, CARTAO, usuario, Data_Usu, hora_usu) "
                                 "VALUES (?, 0, ?, ?, ?)"),
                  {nome, carimbo.usuario, carimbo.data, carimbo.hora.toString(QStringLiteral("HH:mm:ss"))});
        // The key is read straight after the insert, because another insert on the connection
        // would replace it.
        id = c.lastInsertId();
    }
    t.commit();
    return id;
}

} // namespace orv::finance
