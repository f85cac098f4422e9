/*
 * Feeds Qt views with the rows of a query, read whole or in pages, and formats, edits and searches
 * them. While paging, the model holds a window of the list: m_topo and m_fim tell whether it
 * reaches the list's first and last row, and m_primeiraLida and m_ultimaLida are the physical rows
 * from which key reads go on upwards and downwards. le_primeira starts the window, lePagina
 * extends it down, and le_invertida extends it up or replaces it with the list's end. m_linhas is
 * the row count the views have been told of, and it has to change together with the model signals.
 */
#include "platform/db/recordsetmodel.h"
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include "platform/db/leitura_chave.h"
#include "platform/db/recordset_p.h"
#include "platform/db/escrita.h"
#include "platform/db/textcompare.h"

namespace orv::db {

namespace {

// One function shared by every model in the process. It is a local static, so it exists by the
// first call, whoever makes it.
std::function<QString(const QVariant&, const QString&)>& formatterHook() {
    static std::function<QString(const QVariant&, const QString&)> f;
    return f;
}

// Expects bare digits, without sign or decimals. A dot goes in wherever the digits still to come
// are a multiple of three: "1234567" gets one before the 2 (six left) and one before the 5 (three
// left), giving "1.234.567".
QString groupThousands(const QString& digits) {
    QString out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

// A number in a picture such as "#,##0.00" or "0.000", Brazilian style.
QString formatNumber(double v, const QString& fmt) {
    // The picture gives the number of decimals and whether to group; the digits come from
    // QString::number. For 1234.5 in "#,##0.00" the dot is at 5, so there are two decimals, the
    // comma before it asks for groups, and "1234.50" becomes "1.234,50".
    int dot = int(fmt.indexOf(QLatin1Char('.')));
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < fmt.size() && (fmt[i] == QLatin1Char('0') || fmt[i] == QLatin1Char('#')); ++i) ++decimals;
    bool group = fmt.left(dot < 0 ? fmt.size() : dot).contains(QLatin1Char(','));
    // The sign is taken off here and put back at the end, so that grouping counts digits alone.
    QString s = QString::number(std::fabs(v), 'f', decimals);
    QString intPart = s.section(QLatin1Char('.'), 0, 0);
    QString frac = s.section(QLatin1Char('.'), 1);
    // "#" as the last integer digit shows nothing for zero.
    int lastInt = dot < 0 ? int(fmt.size()) - 1 : dot - 1;
    // With "#.00", 0.5 gives ",50", where "0.00" gives "0,50".
    if (intPart == QLatin1String("0") && lastInt >= 0 && fmt.at(lastInt) == QLatin1Char('#')) intPart.clear();
    if (group) intPart = groupThousands(intPart);
    QString out = intPart;
    if (decimals) out += QLatin1Char(',') + frac;
    // The sign is decided on the rounded text: -0.001 in "0.00" leaves nothing but zeros and shows
    // "0,00", not "-0,00".
    bool negative = v < 0 && (QString(out).remove(QLatin1Char('0')).remove(QLatin1Char(',')).remove(QLatin1Char('.')).size() > 0);
    return negative ? QLatin1Char('-') + out : out;
}

// VB-style date pictures ("dd/mm/yyyy", "hh:mm"): "mm"
// after "hh" is minutes, otherwise the month.
QString qtDatePattern(const QString& fmt) {
    // Works run by run on equal letters, whatever their case. In "dd/mm/yyyy hh:mm" the first "mm"
    // becomes "MM" and the second stays "mm", because the hour came before it; a day or year run
    // turns the meaning back to month, while separators and seconds leave it alone.
    QString out;
    bool afterHour = false;
    for (int i = 0; i < fmt.size();) {
        QChar c = fmt.at(i).toLower();
        int j = i;
        while (j < fmt.size() && fmt.at(j).toLower() == c) ++j;
        int n = j - i;
        QString run(n, c);
        if (c == QLatin1Char('m')) {
            out += afterHour ? QString(n, QLatin1Char('m')) : QString(n, QLatin1Char('M'));
        } else if (c == QLatin1Char('h')) {
            out += QString(n, QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s')) {
            out += run;
            if (c != QLatin1Char('s')) afterHour = false;
        } else {
            out += fmt.mid(i, n);
        }
        i = j;
    }
    return out;
}

// The text of a value without a picture. Dates and times are tried first, then numbers by their
// stored type; a blob gives an empty text.
QString defaultText(const QVariant& v, int adoType) {
    if (!v.isValid()) return {};
    if (QString t; textoDataHora(v, t)) return t;
    switch (v.typeId()) {
    case QMetaType::Double: {
        double d = v.toDouble();
        if (adoType == adCurrency) return formatNumber(d, QStringLiteral("#,##0.00"));
        // Whole numbers lose their decimals. The 1e15 bound keeps the cast to qint64 within range.
        if (std::isfinite(d) && std::fabs(d) < 1e15 && d == std::floor(d)) return QString::number(qint64(d));
        // Ten decimals, then the trailing zeros and a bare point are cut: 2.5 goes through
        // "2.5000000000" and "2.5" to "2,5".
        QString s = QString::number(d, 'f', 10);
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QByteArray: return {};
    default: return v.toString();
    }
}

bool isNumber(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}

} // namespace

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

// The first read happens inside the constructor, so a page size set afterwards counts from the
// next first read on, and an error of the query leaves through the constructor.
RecordsetModel::RecordsetModel(const Connection& c, const QString& sql, const Params& params, QObject* parent)
    : QAbstractTableModel(parent), m_conn(c) {
    setRecordSource(sql, params);
}

// Nothing is read here: the rows held stay until the next first read.
void RecordsetModel::setConnection(const Connection& c) { m_conn = c; }
Connection RecordsetModel::connection() const { return m_conn; }

void RecordsetModel::setRecordSource(const QString& sql, const Params& params) {
    m_sql = sql;
    m_params = params;
    Refresh();
}

QString RecordsetModel::recordSource() const { return m_sql; }
Params RecordsetModel::params() const { return m_params; }

// Both this and Reread go back to the first page. This one asks for the count again; Reread may
// keep it, which suits a read after a changed value but not after rows came or went.
void RecordsetModel::Refresh() { le_primeira(false); }

void RecordsetModel::Reread() { le_primeira(true); }

void RecordsetModel::setTotalColumn(const QString& coluna) { m_colunaTotal = coluna; }

// Keeps a count obtained elsewhere for one query. The text is stored without its outer order, so
// the count still serves when the same rows are asked for in another order.
void RecordsetModel::setKeptCount(const QString& sql, const Params& params,
                                  std::function<std::optional<Contagem>()> contagem) {
    const QString s = sem_fecho(sql);
    const qsizetype ordem = palavras_de_fora(s).ordem;
    m_contagemDe = ordem < 0 ? s : s.left(ordem);
    m_contagemParams = params;
    m_contagem = std::move(contagem);
}

std::optional<RecordsetModel::Contagem> RecordsetModel::contagem_mantida() const {
    // Text and parameters must both match the current query. The function may still answer
    // nothing, and then the caller counts by SQL.
    if (!m_contagem || m_contagemDe != semOrdem() || m_contagemParams != m_params) return std::nullopt;
    return m_contagem();
}

RecordsetModel::Contagem RecordsetModel::conta_consulta(bool* soma_lida) const {
    // With a total column set, the kept sum is taken as the sum of that column, so the function
    // given to setKeptCount has to supply it.
    if (const std::optional<Contagem> k = contagem_mantida()) {
        *soma_lida = !m_colunaTotal.isEmpty();
        return {k->linhas, *soma_lida ? k->soma : 0};
    }
    const QString col = m_colunaTotal.isEmpty()
                            ? QString()
                            : QStringLiteral(", TOTAL(") + quoteIdentifier(m_colunaTotal) + QLatin1Char(')');
    // Count and sum come from one pass over the query. TOTAL gives 0.0 rather than null when there
    // are no rows, and an empty answer gives zero for both.
    const QVariantList r = m_conn.row(
        QStringLiteral("SELECT COUNT(*)") + col + QStringLiteral(" FROM (") + semOrdem() + QLatin1Char(')'), m_params);
    *soma_lida = r.size() > 1;
    return {r.value(0).toInt(), *soma_lida ? r.value(1).toDouble() : 0};
}

void RecordsetModel::le_primeira(bool mesma_contagem) {
    Recordset fresh;
    // A query that has its own outer limit is read whole, because a page text adds another LIMIT
    // to it.
    const bool paginas = m_pageSize > 0 && !palavras_de_fora(m_sql).limite;
    if (m_conn.isOpen() && !m_sql.trimmed().isEmpty()) {
        if (paginas) {
            // Has to run before m_chave is looked at, since the key may belong to the previous
            // text. In both page texts the parameters follow the order of the placeholders: the
            // query's own, then the key's, then the page size.
            prepara_chave();
            if (m_chave) {
                const auto [texto, ps] = m_chave->pagina({});
                fresh = m_conn.open(texto, m_params + ps + Params{m_pageSize});
            } else {
                fresh = m_conn.open(paginada(), m_params + Params{m_pageSize, 0});
            }
        } else {
            fresh = m_conn.open(m_sql, m_params);
        }
    }
    // A page that is not full is the last one. With 100 rows and pages of 100 the first page is
    // full, so the end is found when the next page brings no rows.
    const bool fim = !paginas || !fresh.isOpen() || fresh.RecordCount() < m_pageSize;
    // A full first page: the count of the rest (and the sum of the total
    // column) kept, or asked of SQL in one reading, with the page; the same rows in
    // another order, or read again for a value changed, keep what they had.
    int total = fresh.RecordCount();
    double soma = m_soma;
    bool soma_lida = false;
    if (!fim && mesma_contagem && m_paginando && !m_fim) {
        total = m_total;
        soma_lida = m_somaLida;
    } else if (!fim) {
        const Contagem k = conta_consulta(&soma_lida);
        total = k.linhas;
        soma = k.soma;
    }
    // Everything that can fail in reading is done by now, so a query that throws leaves the held
    // rows and the views as they were.
    beginResetModel();
    m_soma = soma;
    m_somaLida = soma_lida;
    m_rs = std::move(fresh);
    m_paginando = paginas;
    m_linhas = m_rs.RecordCount();
    m_total = total;
    m_fim = fim;
    m_topo = true;
    m_primeiraLida = 0;
    m_ultimaLida = m_linhas - 1;
    endResetModel();
}

// The count is kept when both texts are equal apart from their outer order. On failure the old
// text is put back before the exception goes on, so that m_sql still matches the rows held.
void RecordsetModel::setOrder(const QString& sql) {
    const QString antes = semOrdem();
    const QString sql_antes = m_sql;
    m_sql = sql;
    const bool mesmas = semOrdem() == antes;
    try {
        le_primeira(mesmas);
    } catch (...) {
        m_sql = sql_antes;
        throw;
    }
}

// Works once per query text. Without an outer order, or when no key can be made from it, m_chave
// stays empty and pages are read by LIMIT and OFFSET.
void RecordsetModel::prepara_chave() {
    if (m_chaveDe == m_sql && !m_chaveDe.isEmpty()) return;
    m_chave.reset();
    m_chaveDe.clear();
    const QString s = sem_fecho(m_sql);
    const qsizetype ordem = palavras_de_fora(s).ordem;
    if (ordem >= 0) {
        // The result's columns, without reading a row: the key's columns
        // come from them (a query that cannot be read throws, and is
        // looked at again at the next reading).
        Recordset forma = m_conn.open(s + QStringLiteral(" LIMIT 0"), m_params);
        m_chave = LeituraPorChave::de(m_conn, s, *forma.data());
    }
    m_chaveDe = m_sql;
}

// To be called after the set was changed directly, for instance by a filter or sort: while paging,
// rowCount answers m_linhas, which would otherwise keep the old number.
void RecordsetModel::recordsetChanged() {
    beginResetModel();
    m_linhas = m_rs.RecordCount();
    endResetModel();
}

// ---------------------------------------------------------------- pages

void RecordsetModel::setPageSize(int linhas) { m_pageSize = qMax(0, linhas); }

// Tells how the rows held were read, not what the page size is now.
bool RecordsetModel::paged() const { return m_paginando; }

bool RecordsetModel::holdsAll() const { return !m_paginando || (m_fim && m_topo); }

// The two placeholders come last, so the page size and the offset are bound after the query's own
// parameters, in that order.
QString RecordsetModel::paginada() const { return sem_fecho(m_sql) + QStringLiteral(" LIMIT ? OFFSET ?"); }

// Serves to wrap the query for counting and summing, where order does not matter, and to tell
// whether two texts ask for the same rows.
QString RecordsetModel::semOrdem() const {
    const QString s = sem_fecho(m_sql);
    const qsizetype ordem = palavras_de_fora(s).ordem;
    return ordem < 0 ? s : s.left(ordem);
}

int RecordsetModel::totalRows() const {
    if (!m_rs.isOpen()) return 0;
    if (holdsAll()) return m_rs.RecordCount();
    // Rows another workstation added since the count: what is held counts.
    return qMax(m_total, m_rs.RecordCount());
}

double RecordsetModel::totalOf(const QString& coluna) const {
    if (!m_conn.isOpen() || m_sql.trimmed().isEmpty()) return 0;
    // The sum read with the count is used while part of the list is held. Once all of it is held,
    // SQL is asked again. Either way the sum is the query's: a client-side filter does not change
    // it.
    if (m_somaLida && !holdsAll() && text::equals(coluna, m_colunaTotal)) return m_soma;
    return m_conn
        .scalar(QStringLiteral("SELECT TOTAL(") + quoteIdentifier(coluna) + QStringLiteral(") FROM (") + semOrdem() +
                    QLatin1Char(')'),
                m_params)
        .toDouble();
}

bool RecordsetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_fim && m_rs.isOpen();
}

void RecordsetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) lePagina(m_pageSize);
}

void RecordsetModel::conta_erro(const std::exception& e) {
    // Called from a view's scroll: nothing may leave through the event loop.
    const auto* erro = dynamic_cast<const Error*>(&e);
    m_lastError = erro ? userMessage(*erro) : QString::fromUtf8(e.what());
    m_lastErrorCode = erro ? erro->code() : -1;
    if (m_avisoPagina) m_avisoPagina(e);
}

void RecordsetModel::setPageErrorHandler(std::function<void(const std::exception&)> aviso) {
    m_avisoPagina = std::move(aviso);
}

bool RecordsetModel::lePagina(int linhas) {
    // Physical rows, not visible ones: rows hidden by a filter were read from the query too, and
    // the offset has to skip them.
    const int lidas = m_rs.data()->nrows;
    int n = 0;
    try {
        if (m_chave && lidas > 0) {
            // The rows after the last one read, by the order's key; then,
            // going down by a column with nulls, the rows null there.
            const int ultima = m_ultimaLida;
            const auto [texto, ps] = m_chave->pagina({m_chave->depois(*m_rs.data(), ultima)});
            n = m_rs.appendRows(texto, m_params + ps + Params{linhas});
            if (n > 0) m_ultimaLida = m_rs.data()->nrows - 1;
            // A short page may mean that just the rows with a value ran out. If 50 were asked and
            // 30 came, 20 are asked among the nulls. The starting point is the saved `ultima`,
            // because m_ultimaLida has moved on to the rows just added.
            if (n < linhas)
                if (const auto nulos = m_chave->nulos_depois(*m_rs.data(), ultima)) {
                    const auto [texto_nulos, ps_nulos] = m_chave->pagina({*nulos});
                    const int mais = m_rs.appendRows(texto_nulos, m_params + ps_nulos + Params{linhas - n});
                    if (mais > 0) m_ultimaLida = m_rs.data()->nrows - 1;
                    n += mais;
                }
        } else {
            n = m_rs.appendRows(paginada(), m_params + Params{linhas, lidas});
        }
    } catch (const std::exception& e) {
        conta_erro(e);
        return false;
    }
    // Judged by the rows read, not by those a filter lets through: a page with no visible row does
    // not end the list.
    if (n < linhas) m_fim = true;
    const int agora = m_rs.RecordCount();
    if (agora > m_linhas) {
        // The set already has the new rows here, but rowCount still answers the old m_linhas, so
        // the views see the insertion in the order Qt requires.
        beginInsertRows({}, m_linhas, agora - 1);
        m_linhas = agora;
        endInsertRows();
    }
    return true;
}

bool RecordsetModel::fetchTo(int linha) {
    // A row counted from the list's first.
    if (!m_topo) readTop();
    // Pages growing as they are asked, so that a far row costs few reads.
    int pagina = m_pageSize;
    // With pages of 100 and 100 rows held, row 1000 takes four reads: 100, 200, 400 and 800. The
    // lower bound of 1 keeps the loop moving when the page size is zero.
    while (linha >= m_linhas && canFetchMore()) {
        if (!lePagina(qMax(pagina, 1))) break;
        pagina = qMin(pagina * 2, 1 << 20);
    }
    return linha < m_linhas;
}

bool RecordsetModel::findFromStart(const QString& campo, const QVariant& valor, Recordset::FindMode modo) {
    if (!m_rs.isOpen()) return false;
    // Comes before the position is saved, because it replaces the set and a bookmark is good for
    // one set alone.
    if (!m_topo) readTop();
    // Where the set stood, to go back to when nothing matches.
    const bool tinha_linha = !m_rs.Eof() && !m_rs.Bof();
    const Recordset::Bookmark marca = tinha_linha ? m_rs.bookmark() : Recordset::Bookmark{};
    int de = 0;
    // `de` is the first visible row not searched yet, so each round looks just at the rows the
    // last page brought, the first round at those already held.
    for (int pagina = qMax(m_pageSize, 1);; pagina = qMin(pagina * 2, 1 << 20)) {
        if (de < m_rs.RecordCount()) {
            m_rs.setAbsolutePosition(de + 1);
            if (m_rs.Find(campo, valor, modo)) return true;
        }
        if (!canFetchMore()) break;
        de = m_rs.RecordCount();
        if (!lePagina(pagina)) break;
    }
    if (tinha_linha) m_rs.setBookmark(marca);
    return false;
}

// ------------------------------------------------- a window into the list

bool RecordsetModel::janela_possivel() const {
    // Reading upwards rearranges the view by hand and counts on its last entries being the rows
    // just appended. A client-side sort or filter would break that.
    const RecordsetData* d = m_rs.isOpen() ? m_rs.data() : nullptr;
    return m_chave && d && d->sortKeys.empty() && !d->filter;
}

bool RecordsetModel::canFetchBefore() const { return m_paginando && !m_topo && janela_possivel(); }

// Replaces the window by the first page: the rows held, the current row and the bookmarks go with
// the old set. A failed read throws here, unlike in lePagina.
void RecordsetModel::readTop() {
    if (m_topo) return;
    le_primeira(true);
}

// Reads `linhas` rows of the page text `pagina` (its parameters after the
// query's own) in the order opposite the list's, and puts them, in the
// list's order, before the rows held (`antes`) or in their place; false when
// the read failed (told).
int RecordsetModel::le_invertida(const std::pair<QString, Params>& pagina, int linhas, bool antes) {
    // Answers the number of rows read, or -1 after a failure. Fewer than `linhas` means that the
    // list's first row was reached.
    try {
        if (!antes) {
            Recordset fresh = m_conn.open(pagina.first, m_params + pagina.second + Params{linhas});
            RecordsetData* d = fresh.data();
            // The view is turned round and the cells stay where they are. For a list ending in X,
            // Y, Z the rows arrive as Z, Y, X, and view 0,1,2 becomes 2,1,0. Hence the first row
            // of the list is physical row n - 1 and the last is 0.
            std::reverse(d->view.begin(), d->view.end());
            d->viewPosValid = false;
            fresh.MoveFirst();
            const int n = fresh.RecordCount();
            beginResetModel();
            m_rs = std::move(fresh);
            m_linhas = n;
            m_primeiraLida = n - 1;
            m_ultimaLida = 0;
            m_fim = true;
            m_topo = n < linhas;
            endResetModel();
            return n;
        }
        RecordsetData* d = m_rs.data();
        const bool tinha_linha = !m_rs.Eof() && !m_rs.Bof();
        const Recordset::Bookmark marca = tinha_linha ? m_rs.bookmark() : Recordset::Bookmark{};
        const int n = m_rs.appendRows(pagina.first, m_params + pagina.second + Params{linhas});
        // Set before the return below, so that an empty read also marks the top as reached.
        if (n < linhas) m_topo = true;
        if (n == 0) return 0;
        // The rows read (the nearest first) go before the others, farthest first.
        std::rotate(d->view.begin(), d->view.end() - n, d->view.end());
        // With rows 0,1,2 held and 3,4 read, the view goes from 0,1,2,3,4 to 3,4,0,1,2 and then to
        // 4,3,0,1,2. The farthest row is the last one appended, which is where the next read
        // upwards starts.
        std::reverse(d->view.begin(), d->view.begin() + n);
        // This cache maps physical rows to view positions and is wrong after the move. It has to
        // be dropped before the bookmark is looked up.
        d->viewPosValid = false;
        m_primeiraLida = d->nrows - 1;
        // The current position is an index into the view, so the same row now stands n places
        // further down.
        if (tinha_linha) m_rs.setBookmark(marca);
        beginInsertRows({}, 0, n - 1);
        m_linhas = m_rs.RecordCount();
        endInsertRows();
        return n;
    } catch (const std::exception& e) {
        conta_erro(e);
        return -1;
    }
}

int RecordsetModel::fetchBefore() {
    if (!canFetchBefore()) return 0;
    if (m_rs.data()->nrows == 0) return 0;
    // Both are saved because the first read changes them: the reading among the nulls starts from
    // the same row.
    const int primeira = m_primeiraLida;
    const bool topo = m_topo;
    int n = le_invertida(m_chave->pagina({m_chave->depois(*m_rs.data(), primeira, true)}, true), m_pageSize, true);
    // The short read has marked the top as reached although null rows may stand above it, so the
    // mark is put back and the second read decides. If that one fails, the rows of the first still
    // count.
    if (n >= 0 && n < m_pageSize)
        if (const auto nulos = m_chave->nulos_depois(*m_rs.data(), primeira, true)) {
            // Going up by a column whose nulls come first: they are above.
            m_topo = topo;
            const int mais = le_invertida(m_chave->pagina({*nulos}, true), m_pageSize - n, true);
            n = mais < 0 ? n : n + mais;
        }
    return qMax(0, n);
}

// Without a usable key the pages are read on to the end, eight at a time. With one, the rows
// between are skipped and the last page replaces the window, so the top is no longer held unless
// that page was short.
bool RecordsetModel::fetchLast() {
    if (!m_paginando || !janela_possivel()) {
        while (canFetchMore())
            if (!lePagina(qMax(m_pageSize, 1) * 8)) return false;
        return true;
    }
    if (m_fim) return true;
    return le_invertida(m_chave->pagina({}, true), m_pageSize, false) >= 0;
}

bool RecordsetModel::findAfterHeld(const QString& campo, const QString& prefixo) {
    if (!canFetchMore()) return false;
    const RecordsetData* d = m_rs.data();
    // The direct jump needs the order's leading column to be the one searched; otherwise the key
    // cannot lead to the text.
    const bool busca = janela_possivel() && d->nrows > 0 && text::equals(d->fields[size_t(m_chave->campo_inicial())].name, campo);
    const auto desde = busca ? m_chave->desde(text::foldAccents(prefixo)) : std::nullopt;
    if (!desde) {
        // Pages read on, growing, until a row matches.
        for (int pagina = qMax(m_pageSize, 1); canFetchMore(); pagina = qMin(pagina * 2, 1 << 20)) {
            const int de = m_rs.RecordCount();
            if (!lePagina(pagina)) return false;
            if (de < m_rs.RecordCount()) {
                m_rs.setAbsolutePosition(de + 1);
                if (m_rs.Find(campo, prefixo, Recordset::Prefix)) return true;
            }
        }
        return false;
    }
    // The order begins with the column searched: the first row after those
    // held at or past the text, with its page, found by the order's index.
    try {
        // The text past the last row held: the rows from it on (one range of
        // the index); otherwise the rows after the last one held.
        const QVariant ultimo = d->stored(m_ultimaLida, m_chave->campo_inicial());
        // If the last row held is "Carlos", searching "Ma" starts at "Ma", while "Ca" starts right
        // after that row. A null in the last row also starts after it.
        const bool alem = ultimo.isValid() && text::compare(desde->params.value(0).toString(), ultimo.toString()) > 0;
        const auto [texto, ps] = m_chave->pagina({alem ? *desde : m_chave->depois(*d, m_ultimaLida)});
        Recordset fresh = m_conn.open(texto, m_params + ps + Params{m_pageSize});
        if (fresh.RecordCount() == 0) return false;
        fresh.MoveFirst();
        // In this order matching rows stand together, so the match has to be the first row of the
        // page. Otherwise the answer is false and the window held stays.
        if (!fresh.Find(campo, prefixo, Recordset::Prefix) || fresh.AbsolutePosition() != 1) return false;
        const int n = fresh.RecordCount();
        beginResetModel();
        m_rs = std::move(fresh);
        m_linhas = n;
        m_primeiraLida = 0;
        m_ultimaLida = n - 1;
        m_fim = n < m_pageSize;
        // The rows between the old window and this page were skipped, so the window now starts
        // inside the list and fetchBefore can read upwards from it.
        m_topo = false;
        endResetModel();
        m_rs.MoveFirst();
        return true;
    } catch (const std::exception& e) {
        conta_erro(e);
        return false;
    }
}

// The same object stays, but a first read or a jump replaces its contents, so bookmarks and field
// positions taken from it may not outlast one.
Recordset& RecordsetModel::recordset() { return m_rs; }
const Recordset& RecordsetModel::recordset() const { return m_rs; }

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : paged() ? m_linhas : m_rs.RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rs.fieldCount();
}

// Reads the cells through the view instead of moving the current row, so painting does not disturb
// navigation or a pending edit.
QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_rs.isOpen()) return {};
    RecordsetData* d = m_rs.data();
    int r = index.row(), c = index.column();
    if (r < 0 || r >= int(d->view.size()) || c < 0 || c >= d->ncols) return {};
    int row = d->view[size_t(r)];
    switch (role) {
    case Qt::DisplayRole: {
        QVariant v = d->typed(c, d->stored(row, c));
        return formatValue(v, m_formats.value(c), d->fields[size_t(c)].adoType);
    }
    case Qt::EditRole:
        return d->typed(c, d->stored(row, c));
    case Qt::TextAlignmentRole:
        return int((isNumericType(d->fields[size_t(c)].adoType) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    if (o == Qt::Horizontal) {
        if (section >= 0 && section < m_rs.fieldCount()) return m_rs.fieldInfo(section).name;
        return {};
    }
    // Numbers the rows of the window, not of the list: after fetchLast the first row held is 1.
    return section + 1;
}

void RecordsetModel::setEditable(bool on) {
    if (m_editable == on) return;
    m_editable = on;
    // Flags have no signal of their own, so the cells are announced as changed to make the views
    // look again.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A computed column has no base table, so there is nowhere to write its value.
    if (m_editable && index.isValid() && index.column() < m_rs.fieldCount()
        && !m_rs.fieldInfo(index.column()).table.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Cleared before the checks, so that false with code 0 means the cell was refused and any
    // other outcome of false carries an error.
    m_lastError.clear();
    m_lastErrorCode = 0;
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        // Declared before the transaction so that it is destroyed after it and covers the whole
        // write.
        std::optional<EscopoDono> dono;
        if (m_concessao) dono.emplace(m_conn, *m_concessao);
        Transaction tx(m_conn, Chave::nenhuma());
        // Model rows count from 0 and positions from 1: row 4 is position 5.
        if (m_rs.AbsolutePosition() != index.row() + 1) m_rs.setAbsolutePosition(index.row() + 1);
        m_rs.setValue(index.column(), value);
        m_rs.Update(Chave::nenhuma());
        tx.commit();
    } catch (const Error& e) {
        // Drops the pending value, which would otherwise stay in the edit buffer.
        m_rs.CancelUpdate();
        m_lastError = userMessage(e);
        m_lastErrorCode = e.code();
        return false;
    } catch (const std::exception& e) {
        m_rs.CancelUpdate();
        m_lastError = QString::fromUtf8(e.what());
        m_lastErrorCode = -1;
        return false;
    }
    // The write reads the row back: other columns of it may have changed too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

bool RecordsetModel::isNumericType(int t) {
    return t == adInteger || t == adDouble || t == adCurrency || t == adSingle || t == adNumeric
        || t == adSmallInt || t == adBigInt || t == adUnsignedTinyInt || t == adDecimal || t == adTinyInt;
}

bool RecordsetModel::isDateType(int t) {
    return t == adDate || t == adDBDate || t == adDBTimeStamp;
}

// Formats belong to the column's position and outlast a new query, so a query with other columns
// needs them set again.
void RecordsetModel::setColumnFormat(int column, const QString& format) {
    if (format.isEmpty()) m_formats.remove(column);
    else m_formats.insert(column, format);
    if (column >= 0 && column < columnCount() && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

QString RecordsetModel::columnFormat(int column) const { return m_formats.value(column); }

// An empty function brings the built-in pictures back. No signal is sent, so cells already painted
// keep their text until they are drawn again.
void RecordsetModel::setFormatter(std::function<QString(const QVariant&, const QString&)> f) {
    formatterHook() = std::move(f);
}

// Null gives an empty text before the hook is asked. The hook is asked just when there is a
// picture; without one, or for text with one and no hook, the default text is used.
QString RecordsetModel::formatValue(const QVariant& value, const QString& format, int adoType) {
    if (!value.isValid()) return {};
    if (!format.isEmpty()) {
        if (formatterHook()) return formatterHook()(value, format);
        switch (value.typeId()) {
        case QMetaType::QDate: return value.toDate().toString(qtDatePattern(format));
        case QMetaType::QTime: return value.toTime().toString(qtDatePattern(format));
        case QMetaType::QDateTime: return value.toDateTime().toString(qtDatePattern(format));
        default:
            if (isNumber(value)) return formatNumber(value.toDouble(), format);
        }
    }
    return defaultText(value, adoType);
}

} // namespace orv::db
