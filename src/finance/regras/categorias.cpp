/*
 * Stores the category and subcategory pairs and holds each pair to a single row. Adding checks the
 * two texts and leaves the duplicate test to registers::inclui_linha, while altering makes its own
 * tests inside a transaction before it passes on the changed columns. Both build their row from a
 * column list and a value list matched by position, so the two must change together. cod_categoria
 * finds a pair's key and also serves garante_categoria, which adds the pair only when that lookup
 * finds nothing.
 */
#include "finance/regras/categorias.h"
#include "platform/db/donos.h"
#include <stdexcept>
#include "finance/regras/caixas.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "platform/db/insere.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

namespace {

const registers::TabelaCadastro& categorias_tabela() {
    static const registers::TabelaCadastro t{QStringLiteral("categoria"), QStringLiteral("Cod_Categ")};
    return t;
}

// The order is a contract: categorias_valores fills the same positions, importa_categoria replaces
// index 2, and altera_categoria takes the last three as the stamp. A new data column goes before
// Usuario, with its value at the same place.
const QStringList& categorias_colunas() {
    static const QStringList c = {QStringLiteral("Categoria"), QStringLiteral("SubCategoria"),
                                  QStringLiteral("descricao"), QStringLiteral("tipo"),
                                  QStringLiteral("Usuario"),   QStringLiteral("Data_Usu"),
                                  QStringLiteral("hora_usu")};
    return c;
}

// The time is bound as text with leading zeros, so five past eight is "08:05:00".
db::Params categorias_valores(const Categoria& d, const CarimboConta& k) {
    return {d.categoria, d.subcategoria, d.descricao, d.tipo, k.usuario, k.data,
            k.hora.toString(QStringLiteral("HH:mm:ss"))};
}

// Runs before any database work in the functions that call it. isEmpty is true for a null text as
// well as for "", and the category is tested first, so its message wins when both are missing.
void categorias_confere(const Categoria& d) {
    if (d.categoria.isEmpty()) throw std::invalid_argument("A Categoria deve ser informada!");
    if (d.subcategoria.isEmpty()) throw std::invalid_argument("A Sub-Categoria deve ser informada!");
}

} // namespace

std::optional<qint64> inclui_categoria(db::Connection& c, const Categoria& d, const CarimboConta& carimbo) {
    categorias_confere(d);
    return registers::inclui_linha(finance::chave_categorias,
                                   c, categorias_tabela(), categorias_colunas(), categorias_valores(d, carimbo),
                                   {QStringLiteral("Categoria"), QStringLiteral("SubCategoria")},
                                   {d.categoria, d.subcategoria});
}

std::optional<qint64> importa_categoria(db::Connection& c, const Categoria& d, const CarimboConta& carimbo) {
    categorias_confere(d);
    db::Params valores = categorias_valores(d, carimbo);
    // An invalid QVariant is bound as Null. Only a null text is replaced; an empty but non-null
    // one stays the empty text.
    if (d.descricao.isNull()) valores[2] = QVariant();   // descricao
    return registers::inclui_linha(finance::chave_categorias, c, categorias_tabela(), categorias_colunas(), valores,
                                   {QStringLiteral("Categoria"), QStringLiteral("SubCategoria")},
                                   {d.categoria, d.subcategoria});
}

ResultadoCategoria altera_categoria(db::Connection& c, db::LinhaLida& lida, const Categoria& mostrada, const Categoria& d,
                                    const CarimboConta& carimbo) {
    categorias_confere(d);
    const QVariant id = lida.id;
    db::Transaction t(c, finance::chave_categorias);
    // An invalid result means that no row came back. Nothing has been written at this point, so
    // leaving without the commit loses nothing.
    if (!c.scalar(QStringLiteral("SELECT 1 FROM categoria WHERE Cod_Categ = ?"), {id}).isValid())
        return ResultadoCategoria::NaoEncontrada;
    // The row's own key is left out, or saving row 7 with its pair unchanged would find itself and
    // answer Duplicada.
    if (c.scalar(QStringLiteral("SELECT 1 FROM categoria WHERE Categoria = ? AND SubCategoria = ? AND Cod_Categ <> ?"),
                 {d.categoria, d.subcategoria, id})
            .isValid())
        return ResultadoCategoria::Duplicada;
    // The last three columns are the audit stamp.
    const QStringList& cols = categorias_colunas();
    // Seven columns less three leaves n = 4: mid(0, 4) takes Categoria to tipo and mid(4) takes
    // Usuario to hora_usu.
    const qsizetype n = cols.size() - 3;
    const db::Params novos = categorias_valores(d, carimbo);
    // The shown values are built with the new stamp only to reuse the same function; mid(0, n)
    // cuts it off, so the stamp is not compared as a change of the form. A conflict thrown here
    // skips the commit.
    registers::altera_linha(finance::chave_categorias,
                            c, lida, cols.mid(0, n), categorias_valores(mostrada, carimbo).mid(0, n), novos.mid(0, n),
                            cols.mid(n), novos.mid(n));
    t.commit();
    return ResultadoCategoria::Gravada;
}

// The ownership object is a named local so that it lives until the shared delete has returned.
ResultadoExclusao exclui_categoria(db::Connection& c, qint64 id) {
    // The shared delete of the cash module writes this owner's table.
    const db::EscopoDono dono(c, finance::chave_categorias);
    return exclui_se_livre(c, QStringLiteral("categoria"), QStringLiteral("Cod_Categ"), QStringLiteral("Cod_Categ"), id);
}

// Should several rows match, the lowest key is answered, so repeated calls agree.
std::optional<qint64> cod_categoria(const db::Connection& c, const QString& categoria, const QString& subcategoria) {
    const QVariant v = c.scalar(
        QStringLiteral("SELECT Cod_Categ FROM categoria WHERE Categoria = ? AND SubCategoria = ? ORDER BY Cod_Categ"),
        {categoria, subcategoria});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// Lookup and insert share one transaction. A pair already there keeps its stored kind and
// description: `tipo` and the stamp count only for a new row.
qint64 garante_categoria(db::Connection& c, const QString& categoria, const QString& subcategoria,
                         const QString& tipo, const CarimboConta& carimbo) {
    db::Transaction t(c, finance::chave_categorias);
    qint64 id = 0;
    if (const auto achada = cod_categoria(c, categoria, subcategoria)) {
        id = *achada;
    } else {
        // A category met in a posting: described by its own name.
        id = db::insere_linha(finance::chave_categorias, c, QStringLiteral("categoria"),
                              {{QStringLiteral("Categoria"), categoria},
                               {QStringLiteral("SubCategoria"), subcategoria},
                               {QStringLiteral("descricao"), categoria},
                               {QStringLiteral("tipo"), tipo},
                               {QStringLiteral("Usuario"), carimbo.usuario},
                               {QStringLiteral("Data_Usu"), carimbo.data},
                               {QStringLiteral("hora_usu"), carimbo.hora.toString(QStringLiteral("HH:mm:ss"))}});
    }
    t.commit();
    return id;
}

QStringList nomes_categorias(const db::Connection& c) {
    return registers::valores_distintos(c, QStringLiteral("categoria"), QStringLiteral("Categoria"));
}

// The payable flag is tested first, so true and true gives "P"; "A" comes only from false and
// false.
QString tipo_categoria(bool pagar, bool receber) {
    if (pagar) return QStringLiteral("P");
    if (receber) return QStringLiteral("R");
    return QStringLiteral("A");
}

} // namespace orv::finance
