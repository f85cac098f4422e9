/*
 * Saves an edited row without overwriting what someone else stored since it was read. A LinhaLida
 * carries the row's key, the values read (`lidos`) and the values the form has since been given
 * (`vistos`), both under folded column names. A save compares the typed value with the shown one
 * to find what changed, and the stored value with the read one to find conflicts; one conflict
 * stops the whole save. Saves and conflicts both update the LinhaLida, so the same object must be
 * passed to the next save. confere_cabecalho makes the same comparison for values repeated over
 * several rows, without writing.
 */
#include "platform/db/linha_lida.h"
#include "platform/db/escrita.h"
#include "platform/db/donos.h"
#include <QMetaType>
#include <sqlite3.h>
#include <utility>
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"

namespace orv::db {

namespace {

bool linha_lida_numero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Equal as stored: Null only equals Null, numbers by value whatever their
// type (31 and 31.0), dates and yes/no by their stored form.
bool linha_lida_iguais(const QVariant& a0, const QVariant& b0) {
    const QVariant a = toStorage(a0), b = toStorage(b0);
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na == nb;
    if (linha_lida_numero(a) && linha_lida_numero(b)) return a.toDouble() == b.toDouble();
    if (a.typeId() == b.typeId()) return a == b;
    // Values of different types that are not both numbers compare as text, so the number 12 equals
    // the text "12".
    return a.toString() == b.toString();
}

// The value of field `i` as the message shows it.
QString linha_lida_texto(const Recordset& rs, int i) {
    const FieldInfo& f = rs.fieldInfo(i);
    if (f.adoType == adBoolean) return sim(rs.value(i)) ? QStringLiteral("Sim") : QStringLiteral("Não");
    return rs.text(f.name);
}

Recordset linha_lida_abre(const Connection& c, const QString& tabela, const QString& chave, const QVariant& id) {
    return c.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoteIdentifier(tabela), quoteIdentifier(chave)),
                  {toStorage(id)});
}

void linha_lida_guarda(const Recordset& rs, const QString& tabela, QHash<QString, QVariant>& lidos) {
    lidos.clear();
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const FieldInfo& f = rs.fieldInfo(i);
        // A joined query also brings other tables' columns and computed ones, which have no table;
        // neither belongs to the row being saved. A column selected twice keeps its first value.
        if (f.table.isEmpty() || !text::equals(f.table, tabela)) continue;
        const QString k = text::fold(f.column);
        if (!lidos.contains(k)) lidos.insert(k, rs.value(i));
    }
}

// Null means the column is not listed, which differs from a listed column whose value is Null. The
// pointer leads into `v` and is good only while that list lives.
const QVariant* linha_lida_procura(const ValoresColunas& v, const QString& coluna) {
    for (const auto& [nome, valor] : v)
        if (text::equals(nome, coluna)) return &valor;
    return nullptr;
}

} // namespace

std::optional<LinhaLida> le_linha_lida(const Connection& c, const QString& tabela, const QString& chave,
                                       const QVariant& id) {
    const Recordset rs = linha_lida_abre(c, tabela, chave, id);
    if (rs.Eof()) return std::nullopt;
    LinhaLida l{tabela, chave, id, {}, {}};
    linha_lida_guarda(rs, tabela, l.lidos);
    return l;
}

QVariant LinhaLida::mostrado(const QString& coluna, const QVariant& mostrado) const {
    // A value recorded by a save or a conflict goes before the caller's, which may date from when
    // the form was first filled.
    return vistos.value(text::fold(coluna), mostrado);
}

LinhaLida linha_lida(const Recordset& rs, const QString& tabela, const QString& chave) {
    LinhaLida l{tabela, chave, {}, {}, {}};
    linha_lida_guarda(rs, tabela, l.lidos);
    const auto k = l.lidos.constFind(text::fold(chave));
    // The key must be among the columns read, since its value is what later finds the row to
    // update.
    if (k == l.lidos.cend())
        throw Error(SQLITE_RANGE, QStringLiteral("O campo '%1' não está na lista lida").arg(chave), rs.sql());
    l.id = *k;
    return l;
}

LinhaLida linha_lida(const Recordset& rs, const QString& chave) {
    const int i = rs.fieldIndex(chave);
    if (i < 0 || rs.fieldInfo(i).table.isEmpty())
        throw Error(SQLITE_RANGE, QStringLiteral("O campo '%1' não está na lista lida").arg(chave), rs.sql());
    // The field's base table and column are passed on, not the name asked for, because the read
    // values are kept by base column and an alias would not be found there.
    return linha_lida(rs, rs.fieldInfo(i).table, rs.fieldInfo(i).column);
}

GravacaoLinha Escrita::grava_linha_lida(const Chave& chave, Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                               const ValoresColunas& novos, const ValoresColunas& sempre, bool carimba,
                               std::source_location onde) {
    OrigemDaChamada origem(c, onde, &chave);
    GravacaoLinha r;
    // The read, the comparison and the UPDATE share this transaction. The returns before the
    // commit leave it uncommitted, and nothing has been written by then.
    Transaction t(c, chave);
    const Recordset atual = linha_lida_abre(c, lida.tabela, lida.chave, lida.id);
    if (atual.Eof()) {
        r.encontrada = false;
        return r;
    }
    QStringList sets;
    Params valores;
    std::vector<int> conflitos;   // fields of `atual`
    for (const auto& [coluna, novo] : novos) {
        const QString k = text::fold(coluna);
        const auto visto = lida.vistos.constFind(k);
        // What an earlier save recorded as seen takes precedence over `mostrados`. A column found
        // in neither counts as changed.
        const QVariant* mostrado = visto != lida.vistos.cend() ? &*visto : linha_lida_procura(mostrados, coluna);
        if (mostrado && linha_lida_iguais(*mostrado, novo)) continue;   // not changed on this form
        const int i = atual.fieldIndex(coluna);
        if (i < 0) throw Error(SQLITE_RANGE, QStringLiteral("O campo '%1' não existe").arg(coluna), lida.tabela);
        const QVariant gravado = atual.value(i);
        const auto lido = lida.lidos.constFind(k);
        // A conflict needs a stored value that differs from both the read and the typed one. With
        // 10 read and 12 typed, a stored 11 is a conflict, while a stored 10 is overwritten and a
        // stored 12 already agrees. A column that was not read cannot conflict.
        if (lido != lida.lidos.cend() && !linha_lida_iguais(*lido, gravado) && !linha_lida_iguais(gravado, novo)) {
            conflitos.push_back(i);
            continue;
        }
        sets << quoteIdentifier(coluna) + QStringLiteral(" = ?");
        valores << toStorage(novo);
        r.gravadas << coluna;
    }
    if (!conflitos.empty()) {
        // Nothing is written. The message shows the stored values: the next
        // save compares both what was read and what the form shows with them.
        QString usuario, quando;
        // The first column of `sempre` is taken as the user and the next two, joined by a space,
        // as the time. They are read from the stored row, so they tell of the last stamped save
        // and not of this one.
        for (qsizetype s = 0; s < qsizetype(sempre.size()) && s < 3; ++s) {
            const int i = atual.fieldIndex(sempre[size_t(s)].first);
            if (i < 0) continue;
            const QString texto = linha_lida_texto(atual, i).trimmed();
            if (s == 0) usuario = texto;
            else if (!texto.isEmpty()) quando += (quando.isEmpty() ? QString() : QStringLiteral(" ")) + texto;
        }
        for (int i : conflitos) {
            const FieldInfo& f = atual.fieldInfo(i);
            r.conflitos.push_back({f.column, linha_lida_texto(atual, i), usuario, quando});
            const QString k = text::fold(f.column);
            // With both maps at the stored value, the next save passes: if 11 was stored, leaving
            // 11 on the form counts as unchanged, and typing 12 again is written because the
            // stored value now equals the read one.
            lida.lidos.insert(k, atual.value(i));
            lida.vistos.insert(k, atual.value(i));
        }
        // Columns accepted before the conflict was found were not written either, so none may be
        // reported as saved.
        r.gravadas.clear();
        return r;
    }
    // With nothing changed the row is left alone, stamps included, unless `carimba` asks for the
    // stamps by themselves.
    if (sets.isEmpty() && (!carimba || sempre.empty())) return r;
    for (const auto& [coluna, valor] : sempre) {
        sets << quoteIdentifier(coluna) + QStringLiteral(" = ?");
        valores << toStorage(valor);
    }
    valores << toStorage(lida.id);
    c.execute(chave, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(quoteIdentifier(lida.tabela), sets.join(QStringLiteral(", ")), quoteIdentifier(lida.chave)),
              valores, onde);
    // The form has now seen what it wrote; the columns it left keep the
    // values it read.
    QHash<QString, QVariant> agora;
    // Read back inside the transaction, so these are the values as the database holds them after
    // this UPDATE, before another connection can change them. `lida` takes them only after the
    // commit and keeps its old values if that throws.
    linha_lida_guarda(linha_lida_abre(c, lida.tabela, lida.chave, lida.id), lida.tabela, agora);
    t.commit();
    for (const QString& coluna : std::as_const(r.gravadas)) {
        const QString k = text::fold(coluna);
        lida.lidos.insert(k, agora.value(k));
        lida.vistos.insert(k, agora.value(k));
    }
    return r;
}

GravacaoLinha Escrita::grava_e_conclui(const Chave& chave, Connection& c, Transaction& t, LinhaLida& lida, const ValoresColunas& mostrados,
                              const ValoresColunas& novos, const ValoresColunas& sempre, bool carimba,
                              std::source_location onde) {
    OrigemDaChamada origem(c, onde, &chave);
    // The save works on a copy because the caller's transaction `t` may still fail to commit;
    // `lida` then keeps what it had and the save can be tried again. After a conflict nothing is
    // committed here, yet the copy is taken over, so the stored values reach the next comparison.
    LinhaLida copia = lida;
    GravacaoLinha g = db::grava_linha_lida(chave, c, copia, mostrados, novos, sempre, carimba, onde);
    if (!g.encontrada) return g;
    if (g.gravou()) t.commit();
    lida = std::move(copia);
    return g;
}

// Turns the two refusals into exceptions for callers that have no use for the result. By the time
// CamposAlterados is thrown, `lida` already holds the stored values. The columns of `sempre` are
// written only along with a real change.
void Escrita::grava_ou_recusa(const Chave& chave, Connection& c, LinhaLida& lida, const ValoresColunas& mostrados, const ValoresColunas& novos,
                     const ValoresColunas& sempre, const QString& excluida, std::source_location onde) {
    OrigemDaChamada origem(c, onde, &chave);
    const GravacaoLinha g = db::grava_linha_lida(chave, c, lida, mostrados, novos, sempre, false, onde);
    if (!g.encontrada)
        throw Error(0, excluida.isEmpty() ? QStringLiteral("O registro não existe mais.") : excluida);
    if (!g.conflitos.empty()) throw CamposAlterados(g.conflitos);
}

QVariant CabecalhoConferido::atual(const QString& coluna) const {
    const QVariant* v = linha_lida_procura(atuais, coluna);
    return v ? *v : QVariant();
}

// Checks values that several rows with the same key repeat. It writes nothing: `alterados` tells
// the caller what to write, and `lida` changes only for columns in conflict.
CabecalhoConferido confere_cabecalho(const Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                                     const ValoresColunas& novos, const QString& ordem, const QStringList& carimbo) {
    CabecalhoConferido r;
    if (novos.empty()) return r;
    QStringList colunas;
    for (const auto& [coluna, novo] : novos) colunas << quoteIdentifier(coluna);
    // The stamp columns follow those of `novos` in the SELECT, so stamp `s` is field novos.size()
    // + s below.
    for (const QString& k : carimbo) colunas << quoteIdentifier(k);
    // What is known of each column: changed on the form, its read value, the
    // newest row's value, whether every row holds one value, and the newest
    // row that holds neither the read nor the typed value.
    struct Coluna {
        bool alterada = false;
        std::optional<QVariant> lido;
        QVariant ultimo;
        bool iguais = true;
        std::optional<CampoEmConflito> conflito;
        QVariant gravado;
    };
    std::vector<Coluna> estado(novos.size());
    for (size_t i = 0; i < novos.size(); ++i) {
        const auto& [coluna, novo] = novos[i];
        const QString k = text::fold(coluna);
        const auto visto = lida.vistos.constFind(k);
        const QVariant* mostrado = visto != lida.vistos.cend() ? &*visto : linha_lida_procura(mostrados, coluna);
        estado[i].alterada = !mostrado || !linha_lida_iguais(*mostrado, novo);
        if (const auto lido = lida.lidos.constFind(k); lido != lida.lidos.cend()) estado[i].lido = *lido;
    }
    bool linhas = false;
    Recordset rs = c.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                              .arg(colunas.join(QStringLiteral(", ")), quoteIdentifier(lida.tabela),
                                   quoteIdentifier(lida.chave), quoteIdentifier(ordem)),
                          {toStorage(lida.id)});
    for (; !rs.Eof(); rs.MoveNext()) {
        for (size_t i = 0; i < novos.size(); ++i) {
            Coluna& e = estado[i];
            const QVariant v = rs.value(int(i));
            // The first row has nothing before it to compare with, hence the test of `linhas`.
            if (linhas && !linha_lida_iguais(v, e.ultimo)) e.iguais = false;
            e.ultimo = v;
            if (!e.alterada || !e.lido || linha_lida_iguais(*e.lido, v) || linha_lida_iguais(v, novos[i].second))
                continue;
            CampoEmConflito k{novos[i].first, linha_lida_texto(rs, int(i)), {}, {}};
            for (qsizetype s = 0; s < carimbo.size(); ++s) {
                const QString texto = linha_lida_texto(rs, int(novos.size() + size_t(s))).trimmed();
                if (s == 0) k.usuario = texto;
                else if (!texto.isEmpty()) k.quando += (k.quando.isEmpty() ? QString() : QStringLiteral(" ")) + texto;
            }
            // A later row overwrites an earlier conflict, so the newest in the order of `ordem` is
            // reported. With 10 read, 12 typed and rows holding 10, 11 and 12, the conflict shows
            // 11.
            e.conflito = k;
            e.gravado = v;
        }
        linhas = true;
    }
    for (size_t i = 0; i < novos.size(); ++i) {
        const Coluna& e = estado[i];
        const auto& [coluna, novo] = novos[i];
        if (e.conflito) {
            r.conflitos.push_back(*e.conflito);
            const QString k = text::fold(coluna);
            lida.vistos.insert(k, e.gravado);
            if (e.iguais) lida.lidos.insert(k, e.gravado);
            else lida.lidos.remove(k);
        } else if (e.alterada) {
            r.alterados.emplace_back(coluna, novo);
        }
        // The value the column will have once the changes are written: the typed one if changed or
        // if there are no rows, otherwise the newest row's.
        r.atuais.emplace_back(coluna, e.alterada || !linhas ? novo : e.ultimo);
    }
    // One conflict holds back every change, as in the save of a single row.
    if (!r.conflitos.empty()) r.alterados.clear();
    return r;
}

} // namespace orv::db
