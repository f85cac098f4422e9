#pragma once
// A grid's view of a record set: an ADO-style bound data control.
// Its SQL text can be set and the rows refreshed; the grid class re-sorts by
// rewriting that text's ORDER BY.
#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <optional>
#include "platform/db/donos.h"
#include "platform/db/leitura_chave.h"
#include "platform/db/recordset.h"

namespace orv::db {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    RecordsetModel(const Connection& c, const QString& sql, const Params& params = {}, QObject* parent = nullptr);

    void setConnection(const Connection& c);
    Connection connection() const;
    void setRecordSource(const QString& sql, const Params& params = {});
    QString recordSource() const;
    Params params() const;
    void Refresh();                 // runs the SQL again
    // Reads the rows again from the first page for a value changed in them
    // (a mark): a list read a page at a time keeps its count and total.
    void Reread();
    // The result column whose sum a list read a page at a time asks of SQL
    // with its count, in the same reading (totalOf answers it then).
    void setTotalColumn(const QString& coluna);
    // A count kept elsewhere (a table of totals its triggers keep) of the
    // rows of query `sql` (any order) with `params`, and the sum of its total
    // column: asked, when a reading of that query needs its count, in place
    // of COUNT and TOTAL over the query, so that the count costs what it
    // shows. `contagem` answers nullopt where it keeps none (the query is
    // counted then). Another query is counted as ever.
    struct Contagem {
        int linhas = 0;
        double soma = 0;
    };
    void setKeptCount(const QString& sql, const Params& params, std::function<std::optional<Contagem>()> contagem);
    // The same query in another order (its text with another ORDER BY, the
    // same parameters): the first page of that order; a list read a page at
    // a time keeps the count it had, the rows being the same. A new order
    // that cannot be read throws and leaves the query as it was.
    void setOrder(const QString& sql);

    // Reading a page at a time (off by default, 0). With a page size the
    // model reads its query's first `linhas` rows in the query's own order
    // and the next page when a view scrolls to the end of what it holds
    // (canFetchMore/fetchMore); the record set holds the rows read so far,
    // so its current row, bookmarks, Find and fields act on them. A query
    // ordered by columns of its result is read by key: its order made total
    // by the key of its first table (added to its ORDER BY), each page the
    // rows after the last one read (leitura_chave.h), so lines another
    // workstation adds or removes between two pages are neither skipped nor
    // shown twice, and a page far down costs what the first does. Any other
    // query (no order, an order by an expression, a grouped query) is read
    // by LIMIT and OFFSET, and such changes shift its next page. A query
    // with a LIMIT of its own is read whole. Set before the record source.
    void setPageSize(int linhas);
    int pageSize() const { return m_pageSize; }
    // This reading is paged (a page size, a query without a LIMIT).
    bool paged() const;
    // Every row of the query is held (not paged, or every page read).
    bool holdsAll() const;
    // Every row of the query: the record set's count, or, with paging, the
    // query's COUNT asked of SQL with its first page (once per reading).
    int totalRows() const;
    // The sum of the query's result column `coluna` over every row of the
    // query (nulls as 0), TOTAL asked of SQL: a paged list holds only the
    // pages read. Throws Error.
    double totalOf(const QString& coluna) const;
    // Reads pages until the row `linha` (0-based) is held or the query ends;
    // answers whether it is held.
    bool fetchTo(int linha);
    // From the first row, the first whose `campo` matches (Recordset::Find),
    // reading further pages while none of those held matches; the record set
    // then stands on it (true) or where it stood (false).
    bool findFromStart(const QString& campo, const QVariant& valor, Recordset::FindMode modo);
    // A list read by key holds a window of consecutive rows, not always from
    // the first: the last page read from the end (fetchLast), or the page of
    // a row sought past those held (findAfterHeld). The rows before it are
    // read a page at a time as the view reaches its top (fetchBefore,
    // answering the rows put before those held); readTop reads the first
    // page again (the count kept). Without a key (or with a local Sort or
    // Filter on the record set) the rows held always begin at the first.
    bool canFetchBefore() const;
    int fetchBefore();
    bool atTop() const { return m_topo; }
    void readTop();
    // The last page of the list (Ctrl+End): read from the end by key, in
    // the order opposite the list's, and held in the list's order; without
    // a key every page up to the end. False when a read failed (told).
    bool fetchLast();
    // The first row after those held whose `campo` begins with `prefixo`
    // (Recordset::Prefix): where the order begins with `campo` going up, a
    // search on its index for the text and that row's page held in place of
    // the rows held; otherwise pages read on until a row matches. The record
    // set then stands on it (true); false: no such row, the rows held kept.
    bool findAfterHeld(const QString& campo, const QString& prefixo);
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // A page that cannot be read (fetchMore, fetchTo, findFromStart): the
    // rows held stay, the error is kept in lastError()/lastErrorCode() and
    // handed to `aviso` (the window shows it); the next scroll tries again.
    void setPageErrorHandler(std::function<void(const std::exception&)> aviso);

    Recordset& recordset();         // the current row follows the grid's selection
    const Recordset& recordset() const;
    // Tells the views that the record set's rows changed in place (after a
    // Sort, Filter, Requery, AddNew or Delete made on recordset()).
    void recordsetChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Editing through the views (off by default). When on, the columns of a
    // base table are editable; computed columns never are. setData takes the
    // value already converted (the views read the user's pt-BR text), moves
    // the record set to the row, assigns the field and writes it back through
    // the row's key in one transaction on the model's connection. A failed
    // write answers false, leaves the row as it was and keeps the error, as
    // the user is to read it (userMessage), in lastError()/lastErrorCode().
    void setEditable(bool on);
    bool editable() const { return m_editable; }
    // The owner's concession under which the views' edits are written: a
    // table with an owner (donos.h) is written from the grid only when its
    // owner granted it.
    void concedeEscrita(const ConcessaoDono& c) { m_concessao = c; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }

    // Kinds of column by their ADO type code.
    static bool isNumericType(int adoType);
    static bool isDateType(int adoType);

    // Display format of a column (see platform/ui format helpers); empty = default.
    void setColumnFormat(int column, const QString& format);
    QString columnFormat(int column) const;

    // The display text of a value under a format. The window layer installs
    // its own formatter (VB-style format pictures); without one, number
    // pictures such as "#,##0.00" and date pictures such as "dd/mm/yyyy" are
    // understood, and values show dates as dd/mm/yyyy and numbers with a
    // decimal comma.
    static void setFormatter(std::function<QString(const QVariant&, const QString&)> f);
    static QString formatValue(const QVariant& value, const QString& format, int adoType = adEmpty);

private:
    // The query without its last ORDER BY, for COUNT and SUM.
    QString semOrdem() const;
    QString paginada() const;
    // Reads the next `linhas` rows; false when the read failed (told).
    bool lePagina(int linhas);
    // Reads the first page (or every row); `mesma_contagem`: the rows are
    // those of the reading before, whose count stands.
    void le_primeira(bool mesma_contagem);
    // The kept count of the current query, when one is kept for it.
    std::optional<Contagem> contagem_mantida() const;
    // The current query's count and the sum of its total column (whether
    // read in `soma_lida`): kept, or asked of SQL in one reading.
    Contagem conta_consulta(bool* soma_lida) const;
    // How the current query is read by key (m_chave; none when it cannot be).
    void prepara_chave();
    // The rows held can be a window (a key, no local sort or filter).
    bool janela_possivel() const;
    int le_invertida(const std::pair<QString, Params>& pagina, int linhas, bool antes);
    // A page that could not be read, kept and told.
    void conta_erro(const std::exception& e);

    Connection m_conn;
    std::optional<ConcessaoDono> m_concessao;
    QString m_sql;
    Params m_params;
    Recordset m_rs;
    int m_pageSize = 0;
    bool m_paginando = false;       // this reading is paged
    bool m_fim = true;              // paging: the last page has been read
    int m_linhas = 0;               // paging: the rows the views have been told of
    int m_total = 0;                // paging: the query's COUNT at the reading
    std::optional<LeituraPorChave> m_chave;   // paging by the order's key
    QString m_chaveDe;              // the query m_chave was made for
    QString m_colunaTotal;          // paging: the column summed with the count
    double m_soma = 0;
    bool m_somaLida = false;
    QString m_contagemDe;           // the query (without its order) whose count is kept
    Params m_contagemParams;
    std::function<std::optional<Contagem>()> m_contagem;
    bool m_topo = true;             // the rows held begin at the list's first
    int m_primeiraLida = 0;         // physical rows of the first and last held, in the order
    int m_ultimaLida = -1;
    std::function<void(const std::exception&)> m_avisoPagina;
    QHash<int, QString> m_formats;
    bool m_editable = false;
    QString m_lastError;
    int m_lastErrorCode = 0;
};

} // namespace orv::db
