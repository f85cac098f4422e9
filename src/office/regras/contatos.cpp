/*
 * Builds the contact book's queries and carries contacts between Contato values and CONTATO rows.
 * Inserting, reading, altering and the column check of valores_contato all loop over the table in
 * colunas_contato, so a column added there reaches all of them, while the filter keeps its own
 * shorter list. Writes pass chave_contatos. The name search works on a list the caller already
 * holds and touches no database.
 */
#include "office/regras/contatos.h"
#include <algorithm>
#include <stdexcept>
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "office/regras/chaves.h"

namespace orv::office {

namespace {

} // namespace

QString consulta_contatos_todos() {
    return QStringLiteral("SELECT CONTATO.* FROM CONTATO ORDER BY NOMECONTATO");
}

ConsultaContatos consulta_contatos(const FiltroContatos& f) {
    ConsultaContatos r;
    QStringList condicoes;
    // The order here fixes both the order of the conditions and that of the bound values, which
    // must stay in step.
    const std::pair<const char*, const QString*> filtros[] = {
        {"NOMECONTATO", &f.nome}, {"FANSTASIACONTATO", &f.fantasia}, {"GRUPOCONTATO", &f.grupo},
        {"MSNCONTATO", &f.msn},   {"SKYPECONTATO", &f.skype},        {"EMAILCONTATO", &f.email}};
    for (const auto& [coluna, valor] : filtros) {
        // Only an empty text is skipped; blanks alone still make a condition. With just grupo and
        // email filled, the clause is GRUPOCONTATO = ? AND EMAILCONTATO = ?, with two parameters.
        if (valor->isEmpty()) continue;
        condicoes << QLatin1String(coluna) + QStringLiteral(" = ?");
        r.parametros << *valor;
    }
    r.sql = QStringLiteral("SELECT CONTATO.* FROM CONTATO");
    if (!condicoes.isEmpty()) r.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    r.sql += QStringLiteral(" ORDER BY NOMECONTATO");
    r.filtro_ativo = !condicoes.isEmpty();
    return r;
}

qint64 insere_contato(db::Connection& c, const Contato& k) {
    db::Colunas colunas;
    for (const ColunaContato& col : colunas_contato()) colunas.append({QLatin1String(col.coluna), k.*col.campo});
    return db::insere_linha(office::chave_contatos, c, QStringLiteral("CONTATO"), colunas);
}

const std::vector<ColunaContato>& colunas_contato() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ColunaContato> r = {
        {"NOMECONTATO", &Contato::nome},   {"FANSTASIACONTATO", &Contato::fantasia},
        {"GRUPOCONTATO", &Contato::grupo}, {"TEL1", &Contato::tel1},
        {"TEL2", &Contato::tel2},          {"TEL3", &Contato::tel3},
        {"CEL", &Contato::cel},            {"SKYPECONTATO", &Contato::skype},
        {"MSNCONTATO", &Contato::msn},     {"EMAILCONTATO", &Contato::email},
        {"OBSCONTATO", &Contato::obs}};
    return r;
}

Contato contato_do_registro(const db::Recordset& rs) {
    Contato k;
    for (const ColunaContato& col : colunas_contato()) k.*col.campo = rs.text(QLatin1String(col.coluna));
    return k;
}

void altera_contato(db::Connection& c, db::LinhaLida& lida, const Contato& mostrado, const Contato& k) {
    const auto valores = [](const Contato& d) {
        db::ValoresColunas v;
        for (const ColunaContato& col : colunas_contato()) v.emplace_back(QLatin1String(col.coluna), d.*col.campo);
        return v;
    };
    db::grava_ou_recusa(office::chave_contatos, c, lida, valores(mostrado), valores(k), {},
                        QStringLiteral("O contato não existe mais (excluído em outra estação)."));
}

void exclui_contato(db::Connection& c, qint64 id) {
    db::Transaction t(c, office::chave_contatos);
    c.execute(office::chave_contatos, QStringLiteral("DELETE FROM CONTATO WHERE ID_CONTATO = ?"), {id});
    t.commit();
}

QStringList valores_contato(const db::Connection& c, const QString& coluna) {
    // A column name cannot be bound as a parameter, so it is joined into the SQL. What gets joined
    // is the table's own spelling, not the caller's text.
    QString col;
    for (const ColunaContato& k : colunas_contato())
        if (coluna.compare(QLatin1String(k.coluna), Qt::CaseInsensitive) == 0) col = QLatin1String(k.coluna);
    if (col.isEmpty()) throw std::invalid_argument("coluna de contato desconhecida");
    QStringList r;
    // The comparison <> '' drops Null rows as well, since a comparison with Null is not true.
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT ") + col + QStringLiteral(" AS valor FROM CONTATO WHERE ") +
                              col + QStringLiteral(" <> '' ORDER BY ") + col);
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("valor"));
    rs.Close();
    return r;
}

bool nome_comeca_com(const QString& nome, const QString& texto) {
    return nome.startsWith(texto, Qt::CaseInsensitive);
}

std::optional<int> procura_contato(const QStringList& nomes, int inicio, const QString& texto) {
    if (texto.trimmed().isEmpty() || nomes.isEmpty()) return std::nullopt;
    // A start past the end becomes the list's size: both loops are then skipped and the answer is
    // row 0.
    const int de = std::clamp(inicio, 0, int(nomes.size()));
    // With Ana, Bruno, Bia from row 0, "Bi" gives 2; "Bix" matches no name and falls back to the
    // first B, row 1. Rows before the start are not searched.
    for (int i = de; i < nomes.size(); ++i)
        if (nome_comeca_com(nomes[i], texto)) return i;
    const QString primeira = texto.left(1);
    for (int i = de; i < nomes.size(); ++i)
        if (nomes[i].startsWith(primeira, Qt::CaseInsensitive)) return i;
    return 0;
}

} // namespace orv::office
