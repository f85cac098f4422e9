#pragma once
// Reading a list page after page by its order's key: each page is the rows
// after the last one held, in the list's order made total by the key of its
// first table, so rows another workstation adds or removes between two pages
// are neither skipped nor shown twice, and a page far down costs what a page
// at the top costs (a search on the index that serves the order, not a walk
// of the rows before it).
#include <QString>
#include <optional>
#include <utility>
#include <vector>
#include "platform/db/connection.h"

namespace orv::db {

struct RecordsetData;

// The words of a statement's outer level (outside parentheses, quotes and
// comments) that say how it may be read page by page.
struct PalavrasDeFora {
    qsizetype ordem = -1;       // where its last ORDER BY begins
    qsizetype onde = -1;        // where its WHERE begins
    bool limite = false;        // a LIMIT of its own
    bool agrupa = false;        // GROUP BY, HAVING, WINDOW, or a compound (UNION, INTERSECT, EXCEPT)
    bool numerados = false;     // numbered or named parameters (?1, :nome, @nome, $nome)
};
PalavrasDeFora palavras_de_fora(const QString& sql);

// The statement without its closing semicolons and spaces.
QString sem_fecho(const QString& sql);

class LeituraPorChave {
public:
    // How the query `sql` is read by key, from the columns of `forma` (a
    // reading of the same query, rows or not): nullopt when it cannot be
    // (no ORDER BY; a term that is neither a column of the result nor a
    // result's number; a grouped or compound query; a first table whose key
    // the result does not hold).
    static std::optional<LeituraPorChave> de(const Connection& c, const QString& sql, RecordsetData& forma);

    // A condition on the rows of the query, with its parameters.
    struct Condicao {
        QString texto;
        Params params;
    };
    // The rows after the row `linha` of `d` (a physical row read by this
    // query) in the order; with `antes`, the rows before it.
    Condicao depois(const RecordsetData& d, int linha, bool antes = false) const;
    // Going down by a column that can hold nulls, the page after a row with
    // a value holds the values' range alone; once it ends, the rows whose
    // first column is null follow (every one of them): their condition, when
    // the row `linha` has a value there and the order (or, with `antes`, the
    // opposite one) goes down by a column that can hold nulls.
    std::optional<Condicao> nulos_depois(const RecordsetData& d, int linha, bool antes = false) const;
    // The rows whose first column of the order is at or past `valor` (the
    // system's text comparison, the text folded as it folds): empty when
    // that column goes down or compares otherwise.
    std::optional<Condicao> desde(const QVariant& valor) const;
    // The result column of the order's first column.
    int campo_inicial() const { return m_termos.front().campo; }
    // A page's text and its parameters after the query's own, the LIMIT
    // last (to be added): the rows under `condicoes`, in the order or, with
    // `invertida`, in the opposite one (from the end).
    std::pair<QString, Params> pagina(const QList<Condicao>& condicoes, bool invertida = false) const;

private:
    struct Termo {
        QString expressao;     // as the condition writes it
        bool desc = false;
        int campo = -1;        // the result column holding its value
        bool nao_nulo = false; // the column can hold no null
        bool sem_caixa = false; // compared by the system's text comparison
    };
    QString m_base;        // the query without its ORDER BY
    qsizetype m_onde = -1; // where its outer WHERE begins
    QString ordem(bool invertida) const;   // the ORDER BY list, the key's columns last
    std::vector<Termo> m_termos;
};

} // namespace orv::db
