#include "office/regras/contatos.h"
#include <algorithm>
#include <stdexcept>
#include "platform/db/recordset.h"

namespace orv::office {

namespace {

const char* const kColunasContato[] = {"NOMECONTATO", "FANSTASIACONTATO", "GRUPOCONTATO", "TEL1", "TEL2", "TEL3",
                                       "CEL", "SKYPECONTATO", "MSNCONTATO", "EMAILCONTATO", "OBSCONTATO"};

db::Params contato_valores(const Contato& k) {
    return {k.nome, k.fantasia, k.grupo, k.tel1, k.tel2, k.tel3, k.cel, k.skype, k.msn, k.email, k.obs};
}

} // namespace

QString consulta_contatos_todos() {
    return QStringLiteral("SELECT CONTATO.* FROM CONTATO ORDER BY NOMECONTATO");
}

ConsultaContatos consulta_contatos(const FiltroContatos& f) {
    ConsultaContatos r;
    QStringList condicoes;
    const std::pair<const char*, const QString*> filtros[] = {
        {"NOMECONTATO", &f.nome}, {"FANSTASIACONTATO", &f.fantasia}, {"GRUPOCONTATO", &f.grupo},
        {"MSNCONTATO", &f.msn},   {"SKYPECONTATO", &f.skype},        {"EMAILCONTATO", &f.email}};
    for (const auto& [coluna, valor] : filtros) {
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
    QStringList colunas;
    for (const char* col : kColunasContato) colunas << QLatin1String(col);
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO CONTATO (") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              contato_valores(k));
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

void altera_contato(db::Connection& c, qint64 id, const Contato& k) {
    QStringList sets;
    for (const char* col : kColunasContato) sets << QLatin1String(col) + QStringLiteral(" = ?");
    db::Params p = contato_valores(k);
    p << id;
    db::Transaction t(c);
    const int n = c.execute(QStringLiteral("UPDATE CONTATO SET ") + sets.join(QStringLiteral(", ")) +
                                QStringLiteral(" WHERE ID_CONTATO = ?"),
                            p);
    if (n != 1) throw db::Error(0, QStringLiteral("O contato não existe mais (excluído em outra estação)."));
    t.commit();
}

void exclui_contato(db::Connection& c, qint64 id) {
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM CONTATO WHERE ID_CONTATO = ?"), {id});
    t.commit();
}

QStringList valores_contato(const db::Connection& c, const QString& coluna) {
    QString col;
    for (const char* k : kColunasContato)
        if (coluna.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) col = QLatin1String(k);
    if (col.isEmpty()) throw std::invalid_argument("coluna de contato desconhecida");
    QStringList r;
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT ") + col + QStringLiteral(" AS valor FROM CONTATO WHERE ") +
                              col + QStringLiteral(" <> '' ORDER BY ") + col);
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("valor"));
    rs.Close();
    return r;
}

std::optional<int> procura_contato(const QStringList& nomes, int inicio, const QString& texto) {
    if (texto.trimmed().isEmpty() || nomes.isEmpty()) return std::nullopt;
    const int de = std::clamp(inicio, 0, int(nomes.size()));
    for (int i = de; i < nomes.size(); ++i)
        if (nomes[i].startsWith(texto, Qt::CaseInsensitive)) return i;
    const QString primeira = texto.left(1);
    for (int i = de; i < nomes.size(); ++i)
        if (nomes[i].startsWith(primeira, Qt::CaseInsensitive)) return i;
    return 0;
}

} // namespace orv::office
