/*
 * Builds a report document from a layout and the CUSTOMER and SALES data files. The calls go in
 * order: fparam loads the field definitions, RvbInit loads the layout and ties its fields to them,
 * and run sorts and joins the records into a work file, reads it back as typed values and lays
 * them out. When totals or the page count are needed ahead of time, run sends the same rows
 * through a measuring Layouter first and hands what it learned to the one that draws. The sort
 * fields also define the groups: group level k breaks on the k-th sort field, so records must
 * arrive in that order.
 */
#include "platform/report/engine.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>

#include "platform/db/textcompare.h"
#include "platform/report/pdfsimples.h"
#include "platform/texto/formato.h"

namespace orv::report {

// ---------------------------------------------------------------- values

QDate dateFromYYMMDD(const QString& digits) {
    // Two-digit years up to 50 belong to 2000 and the rest to 1900: "500101" is 2050 and "510101"
    // is 1951. An impossible month or day gives an invalid QDate, which callers must test.
    if (digits.size() != 6) return {};
    const QChar* p = digits.constData();
    if (std::all_of(p, p + 6, [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; })) {
        const auto two = [](const QChar* q) { return (q[0].unicode() - '0') * 10 + (q[1].unicode() - '0'); };
        const int yy = two(p), mm = two(p + 2), dd = two(p + 4);
        if (yy == 0 && mm == 0 && dd == 0) return {};
        return QDate(yy <= 50 ? 2000 + yy : 1900 + yy, mm, dd);
    }
    // Reached by six characters that are not all digits but may still be a number: "+90115" reads
    // as 90115, that is year 09, month 01, day 15. Zero and negative numbers give no date.
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok || n <= 0) return {};
    const int yy = n / 10000, mm = (n / 100) % 100, dd = n % 100;
    return QDate(yy <= 50 ? 2000 + yy : 1900 + yy, mm, dd);
}

namespace {

// A number of the data files ("." separator); nullopt when the text is none.
std::optional<double> parseNumber(const QString& s) {
    // The data files' own form ("-123.45": no sign but '-', no exponent, no
    // leading zeros) is read directly; from_chars rounds as Qt does.
    const qsizetype n = s.size();
    // The length limit keeps the copy inside buf. "-12.5" passes as plain: a sign, two integer
    // digits, a point and one decimal, with nothing left over. Forms such as "007" or "1e3" fail
    // the test and go to Qt's parser below.
    if (n > 0 && n < 40) {
        char buf[40];
        const QChar* p = s.constData();
        qsizetype i = 0;
        if (p[0] == QLatin1Char('-')) buf[i++] = '-';
        const qsizetype intStart = i;
        while (i < n && p[i].unicode() >= '0' && p[i].unicode() <= '9') { buf[i] = char(p[i].unicode()); ++i; }
        const qsizetype intDigits = i - intStart;
        bool plain = intDigits > 0 && !(intDigits > 1 && buf[intStart] == '0');
        if (plain && i < n) {
            plain = p[i] == QLatin1Char('.');
            buf[i++] = '.';
            const qsizetype fracStart = i;
            while (i < n && p[i].unicode() >= '0' && p[i].unicode() <= '9') { buf[i] = char(p[i].unicode()); ++i; }
            plain = plain && i > fracStart && i == n;
        }
        if (plain) {
            double d = 0;
            const auto r = std::from_chars(buf, buf + n, d);
            if (r.ec == std::errc() && r.ptr == buf + n) return d;
        }
    }
    bool ok = false;
    const double d = s.toDouble(&ok);   // QString::toDouble is locale-independent ("." only)
    if (!ok) return std::nullopt;
    return d;
}

// Gives a token the type its field declares. A number, date or time that cannot be read comes back
// as its text, so the report shows what the file holds and the sort and group code must accept
// strings in any such field. An empty number or date gives an invalid variant, which prints as
// nothing.
QVariant typedValue(const Token& t, int type) {
    switch (type) {
    case ftInteger: case ftP: {
        if (t.text.isEmpty()) return {};   // a value the record does not have (a short line, no join match)
        const auto d = parseNumber(t.text.trimmed());
        if (!d) return t.text;
        // Integer fields round to the nearest whole number, halves away from zero: "2.5" gives 3
        // and "-2.5" gives -3.
        return qlonglong(std::llround(*d));
    }
    case ftDecimal: {
        if (t.text.isEmpty()) return {};
        const auto d = parseNumber(t.text.trimmed());
        if (!d) return t.text;
        return *d;
    }
    case ftLogical:
        // Whatever is not Y or y counts as no, an empty value included, so a yes/no field has no
        // missing state.
        return t.text == QLatin1String("Y") || t.text == QLatin1String("y");
    case ftDate: {
        const QString s = t.text.trimmed();
        if (s.isEmpty() || s == QLatin1String("0")) return {};
        // A date field may also hold a time, told apart by the colon. More than five characters
        // means seconds are present: "08:30" is read as HH:mm and "08:30:15" as HH:mm:ss.
        if (s.contains(QLatin1Char(':'))) {
            const QTime tm = QTime::fromString(s, s.size() > 5 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
            if (tm.isValid()) return tm;
            return s;
        }
        const QDate d = dateFromYYMMDD(s);
        if (d.isValid()) return d;
        return s;
    }
    default:
        return t.text;
    }
}

} // namespace

QString formatValue(const QVariant& v, int type, int decimals, const QString& format) {
    // Yes/no values come first because their format is a pair of words and not a number or date
    // pattern: "Ativo;Inativo" prints the first for yes and the second for no. A format without a
    // semicolon is ignored here.
    if (type == ftLogical && v.typeId() == QMetaType::Bool) {
        const QStringList parts = format.split(QLatin1Char(';'));
        if (parts.size() >= 2) return v.toBool() ? parts[0] : parts[1];
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    }
    if (!v.isValid() || v.isNull()) return {};
    if (!format.isEmpty()) return texto::formata(v, format);
    switch (v.typeId()) {
    case QMetaType::Double:
        // Two decimals build the pattern "#,##0.00"; none gives "#,##0". Whole numbers, in the
        // next case, get no thousands separator, which suits codes.
        return texto::formata(v, decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("#,##0"));
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        const int y = d.year();
        // The hand-written form below has room for exactly four year digits.
        if (y < 1000 || y > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
        // dd/MM/yyyy by hand: one per date cell of every detail line.
        QString r(10, Qt::Uninitialized);
        QChar* o = r.data();
        const auto two = [](QChar* at, int x) {
            at[0] = QLatin1Char(char('0' + x / 10));
            at[1] = QLatin1Char(char('0' + x % 10));
        };
        two(o, d.day());
        o[2] = QLatin1Char('/');
        two(o + 3, d.month());
        o[5] = QLatin1Char('/');
        // The year is written as two pairs: 2024 gives 20 and 24.
        two(o + 6, y / 100);
        two(o + 8, y % 100);
        return r;
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        Q_UNUSED(type);
        return v.toString();
    }
}

// ---------------------------------------------------------------- sorting

namespace {

// The sort key of one value: numbers (dates as yyyymmdd*100000 + seconds,
// yes/no as 0/1) sort before texts; texts compare as everywhere in the
// system (case ignored, accents kept, accented letters beside their base).
struct SortKey {
    bool isText = false;
    double num = 0;
    QString text;
    int rank = -1;     // texts: place among the column's distinct texts (see rankTexts)

    // Ranks are compared when both sides have one, which is the case after rankTexts; otherwise
    // the texts themselves are. Both ways must give the same order.
    int compare(const SortKey& o) const {
        if (isText != o.isText) return isText ? 1 : -1;
        if (isText) {
            if (rank >= 0 && o.rank >= 0) return rank < o.rank ? -1 : (rank > o.rank ? 1 : 0);
            return db::text::compare(text, o.text);
        }
        return num < o.num ? -1 : (num > o.num ? 1 : 0);
    }
};

// A value that stayed text in a number or date column takes a text key and so sorts after the real
// values. A missing number also ends there, as an empty text, while a missing date keeps the
// number 0 and sorts first.
SortKey sortKey(const QVariant& v, int type) {
    SortKey k;
    switch (type) {
    case ftInteger: case ftDecimal: case ftP:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) { k.num = v.toDouble(); return k; }
        break;
    case ftLogical:
        k.num = v.toBool() ? 1 : 0;
        return k;
    case ftDate:
        if (!v.isValid()) return k;
        if (v.typeId() == QMetaType::QDate) {
            const QDate d = v.toDate();
            // 15 March 2024 becomes 20240315 times 100000. A time alone is its seconds of the day,
            // at most 86399, so in a mixed column times come before dates.
            k.num = (d.year() * 10000.0 + d.month() * 100 + d.day()) * 100000.0;
            return k;
        }
        if (v.typeId() == QMetaType::QTime) { k.num = v.toTime().msecsSinceStartOfDay() / 1000; return k; }
        break;
    default:
        break;
    }
    k.isText = true;
    k.text = v.toString();
    return k;
}

// Gives the text keys of sort column `s` their rank among the column's
// distinct texts, so that the sort compares numbers: report columns repeat
// few texts (sellers, cities), and the text comparison is the costly part.
void rankTexts(std::vector<std::vector<SortKey>>& keys, int s) {
    // Works in two steps. The first loop numbers the distinct texts by first appearance and parks
    // that index in `rank`; the last loop replaces it with the sorted place. Between the two,
    // `rank` says nothing about order.
    QHash<QString, int> distinct;
    std::vector<QString> texts;
    for (auto& row : keys) {
        SortKey& k = row[size_t(s)];
        if (!k.isText) continue;
        auto it = distinct.constFind(k.text);
        if (it == distinct.constEnd()) {
            it = distinct.insert(k.text, int(texts.size()));
            texts.push_back(k.text);
        }
        k.rank = it.value();
    }
    if (texts.empty()) return;
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return db::text::compare(texts[size_t(a)], texts[size_t(b)]) < 0; });
    // Texts that compare equal share a rank.
    std::vector<int> rankOf(texts.size());
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The rank rises when the text differs from its neighbour in sorted order. If the
        // comparison treats "A" and "a" as equal, then "b", "A", "a" get ranks 1, 0, 0, and later
        // sort columns can still decide between the last two.
        if (i > 0 && db::text::compare(texts[size_t(order[i - 1])], texts[size_t(order[i])]) != 0) ++rank;
        rankOf[size_t(order[i])] = rank;
    }
    for (auto& row : keys) {
        SortKey& k = row[size_t(s)];
        if (k.isText) k.rank = rankOf[size_t(k.rank)];
    }
}

// Whether two values of a group field are the same group.
bool sameGroup(const QVariant& a, const QVariant& b, int type) {
    // Text goes through the system's own text equality, not QVariant's, so that group breaks
    // follow the text rules and not exact spelling. A value that stayed text in a number or date
    // column is compared the same way.
    if (type == ftText || type == ftUnknown || a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return db::text::equals(a.toString(), b.toString());
    return a == b;
}

// A token that was quoted in its source file is quoted again in the work file, which is read back
// by the same reader.
QString tokenText(const Token& t) { return t.quoted ? quoted(t.text) : t.text; }

} // namespace

// ---------------------------------------------------------------- engine

Engine::Engine() {
    // Index 0 is CUSTOMER and 1 is SALES throughout; DataField::set holds this index.
    m_sets[0].name = QStringLiteral("CUSTOMER");
    m_sets[1].name = QStringLiteral("SALES");
    // The company's texts print empty until the caller gives them.
    m_textos = {{QStringLiteral("empresa"), QString()}, {QStringLiteral("cnpj"), QString()}};
}

// Starts a new report: drops the layout and its field bindings, then loads the definitions, so
// RvbInit must be called again afterwards. With optional sales and no SALES.DF, the SALES set
// keeps its name but has no fields.
void Engine::fparam(const QString& appDir, bool vendas_opcionais) {
    m_appDir = appDir;
    m_vendasOpcionais = vendas_opcionais;
    m_layout = Layout();
    m_fields.clear();
    m_sortFields.clear();
    m_joinSales = false;
    m_sets[0] = carrega_definicao(appDir, QStringLiteral("CUSTOMER"));
    if (vendas_opcionais && !QFileInfo::exists(findFileNoCase(appDir, QStringLiteral("SALES.DF")))) {
        m_sets[1] = DataSet();
        m_sets[1].name = QStringLiteral("SALES");
    } else {
        m_sets[1] = carrega_definicao(appDir, QStringLiteral("SALES"));
    }
}

// A prefix such as "SALES->" limits the search to that set, in any letter case. A name without a
// prefix is looked up in CUSTOMER first, so a field that both sets have resolves there. `out` is
// left untouched when the answer is false.
bool Engine::resolve(const QString& name, DataField& out) const {
    const int arrow = name.indexOf(QLatin1String("->"));
    for (int s = 0; s < 2; ++s) {
        if (arrow >= 0 && name.left(arrow).compare(m_sets[s].name, Qt::CaseInsensitive) != 0) continue;
        const int pos = m_sets[s].find(name);
        if (pos < 0) continue;
        const FieldDef& f = m_sets[s].fields[pos];
        out.fullName = name;
        out.set = s;
        out.pos = pos;
        out.type = f.type;
        out.decimals = f.decimals;
        return true;
    }
    return false;
}

static int s_lastHandle = 0;

// Answers 1 when the layout file is missing or empty, and 0 when it is ready to run. A field
// absent from the definitions throws. The old bindings are cleared before any of these checks, so
// a failed call does not leave them behind.
int Engine::RvbInit(const QString& layoutPath) {
    m_fields.clear();
    m_sortFields.clear();
    m_joinSales = false;
    const QFileInfo fi(layoutPath);
    if (!fi.exists() || fi.size() == 0) return 1;
    m_layout = loadLayout(layoutPath);

    QHash<QString, int> index;
    for (const QString& n : m_layout.fieldNames(m_appDir)) {
        DataField df;
        if (!resolve(n, df))
            throw ReportError(QStringLiteral("O campo %1 do leiaute não existe nos dados do relatório.").arg(n));
        index.insert(n, int(m_fields.size()));
        // A single SALES field in the layout is enough to turn the join on, and with it one output
        // record per match.
        if (df.set == 1) m_joinSales = true;
        m_fields.push_back(df);
    }
    for (const QString& s : m_layout.sort) {
        const int i = index.value(s);
        // Sorting happens on the CUSTOMER records before the join, so a SALES field has no value
        // to sort by at that point.
        if (m_fields[i].set != 0)
            throw ReportError(QStringLiteral("O campo de ordenação %1 não é do conjunto CUSTOMER.").arg(s));
        m_sortFields.push_back(i);
    }
    // A number per loaded layout gives engines in the same process different work file names, such
    // as "temp 1.srt" and "temp 2.srt".
    m_handle = ++s_lastHandle;
    return 0;
}

QString Engine::workFile() const {
    return QDir(m_appDir).filePath(QStringLiteral("temp %1.srt").arg(m_handle));
}

void Engine::ordenar_relatorio() {
    // Reads CUSTOMER, sorts it, joins SALES when the layout uses it, and writes the result to the
    // work file. A line there holds the CUSTOMER columns followed, in a join, by the SALES
    // columns, the arrangement that feed relies on.
    const int nCust = int(m_sets[0].fields.size());
    auto records = readDataFile(findFileNoCase(m_appDir, QStringLiteral("CUSTOMER.DB")));
    // Short lines are padded and long ones cut to the defined columns, so that the SALES columns
    // start at the same place in each joined line.
    for (auto& r : records) r.resize(nCust);

    // Type-aware keys of the sort fields, then a stable sort.
    const int nSort = int(m_sortFields.size());
    std::vector<std::vector<SortKey>> keys(size_t(records.size()));
    if (nSort > 0) {
        for (int r = 0; r < records.size(); ++r) {
            keys[size_t(r)].reserve(size_t(nSort));
            for (int s = 0; s < nSort; ++s) {
                const DataField& f = m_fields[m_sortFields[s]];
                keys[size_t(r)].push_back(sortKey(typedValue(records[r][f.pos], f.type), f.type));
            }
        }
        for (int s = 0; s < nSort; ++s) rankTexts(keys, s);
    }
    // Positions are sorted and not the records, so the keys stay beside their records and no token
    // is moved.
    std::vector<int> order(size_t(records.size()));
    std::iota(order.begin(), order.end(), 0);
    if (nSort > 0)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& ka = keys[size_t(a)];
            const auto& kb = keys[size_t(b)];
            // The first column that differs decides. Records equal in all of them keep their order
            // in the file, because the sort is stable.
            for (int s = 0; s < nSort; ++s) {
                const int c = ka[size_t(s)].compare(kb[size_t(s)]);
                if (c != 0) return c < 0;
            }
            return false;
        });

    // The join with "SALES" on the first column: every match gives a record;
    // a record without a match keeps its place with empty "SALES" values.
    QMultiHash<QString, int> sales;
    QVector<QVector<Token>> salesRecords;
    const int nSales = int(m_sets[1].fields.size());
    const QString salesFile = findFileNoCase(m_appDir, QStringLiteral("SALES.DB"));
    // When sales are optional and the file is absent, the index stays empty and the loop below
    // gives each customer a record with empty SALES values.
    if (m_joinSales && !(m_vendasOpcionais && !QFileInfo::exists(salesFile))) {
        salesRecords = readDataFile(salesFile);
        for (int i = 0; i < salesRecords.size(); ++i) {
            salesRecords[i].resize(nSales);
            if (nSales > 0) sales.insert(salesRecords[i][0].text.trimmed(), i);
        }
    }

    QStringList lines;
    lines.reserve(records.size());
    QStringList parts;
    for (int idx : order) {
        const auto& rec = records[idx];
        parts.clear();
        for (const Token& t : rec) parts << tokenText(t);
        const QString base = parts.join(QLatin1Char(','));
        if (!m_joinSales) {
            lines << base;
            continue;
        }
        QList<int> matches = nCust > 0 ? sales.values(rec[0].text.trimmed()) : QList<int>();
        // QMultiHash returns the values of one key in no useful file order, so the line numbers
        // are sorted.
        std::sort(matches.begin(), matches.end());   // the order of the "SALES" file
        if (matches.isEmpty()) {
            // One comma per SALES column: with three CUSTOMER columns and two of SALES, "a,b,c"
            // becomes "a,b,c,,", five columns with the last two empty.
            lines << base + QString(nSales, QLatin1Char(','));
            continue;
        }
        for (int m : matches) {
            QStringList sp;
            for (const Token& t : salesRecords[m]) sp << tokenText(t);
            lines << base + QLatin1Char(',') + sp.join(QLatin1Char(','));
        }
    }
    writeLines(workFile(), lines);
}

namespace {

// Gives each record of the work file to `sink` as the values of the data fields.
int feed(const QVector<QVector<Token>>& records, const QVector<DataField>& fields, int nCust,
         const std::function<void(const QVector<QVariant>&)>& sink) {
    // One vector is refilled for each record, so a sink that needs the values later must copy
    // them.
    QVector<QVariant> values(fields.size());
    static const Token empty;
    for (const auto& rec : records) {
        for (int i = 0; i < fields.size(); ++i) {
            const DataField& f = fields[i];
            // SALES columns follow the CUSTOMER ones: with nCust 3, position 1 of SALES is column
            // 4. A column beyond the end of the record reads as an empty token.
            const int at = f.set == 0 ? f.pos : nCust + f.pos;
            values[i] = typedValue(at < rec.size() ? rec[at] : empty, f.type);
        }
        sink(values);
    }
    return int(records.size());
}

} // namespace

// ---------------------------------------------------------------- layouter

namespace {

// Running count and sums of the report or of one group. The places in `sums` are handed out per
// summed field, in the order the layouter meets them.
struct Totals {
    qint64 count = 0;
    QVector<double> sums;
};

// What the preprocess pass learns: the page count and the final totals of
// the report and of every group occurrence.
struct Prepass {
    int pages = 0;
    Totals report;
    QVector<QVector<Totals>> groups;   // [level][occurrence]
};

// A layout item with its font, field and level worked out once, since it may be placed for
// thousands of records. `item` points into the layout, which must outlive it and not change
// meanwhile.
struct PreparedItem {
    const Item* item = nullptr;
    QFont font;
    int align = Qt::AlignLeft;
    int field = -1;      // data field (Field, Sum)
    int sum = -1;        // place in Totals::sums
    int level = 0;       // Count, Sum: 0 report, k group
    QString html;        // RichText
    QString image;       // Image: full path
    // Field: texts of numbers already formatted in this run (quantities,
    // prices and codes repeat), keyed by the value's bits; bounded.
    mutable QHash<quint64, QString> numberTexts;
};

struct PreparedBand {
    const Band* band = nullptr;
    QVector<PreparedItem> items;
    bool grows = false;   // has an item that grows with its text
};

// How a band with growing items is placed this time: the grown height of
// each growing item (0: as designed), the grown items' designed bottoms with
// how far what lies below each moves down, and the band's extra height.
struct Growth {
    double extra = 0;
    QVector<double> heights;
    QVector<QPair<double, double>> below;   // (designed bottom, move of what lies below it)

    // How far an item whose designed top is `y` moves down: as far as the
    // lowest-reaching grown item above it pushes it.
    double shift(double y) const {
        // With grown items whose bottoms are 10 and 20 and whose moves are 4 and 6, an item at 12
        // moves 4 and one at 25 moves 6. The largest move is taken, not the sum, since a move
        // already includes the push from above. The tolerance lets an item that starts exactly at
        // a grown one's bottom move too.
        double s = 0;
        for (const auto& [bottom, move] : below)
            if (bottom <= y + 1e-6) s = std::max(s, move);
        return s;
    }
};

// The height a word-wrapped text needs: the larger of the PDF writer's
// (standard font widths) and Qt's own (the preview and printers), so that
// the whole text shows on every device.
double wrappedHeight(const Element& e) {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_Mono);
        img.setDotsPerMeterX(23622);   // 600 dpi
        img.setDotsPerMeterY(23622);
        return img;
    }();
    const QFontMetricsF fm(e.font, &device);
    // At 600 dpi a millimetre is about 23.62 pixels, so a box 50 mm wide wraps at about 1146
    // pixels after the narrowing. The height given is far beyond any text, which leaves the width
    // as the limit.
    constexpr double pxPerMM = 600 / 25.4;
    // A little narrower than the box: devices round glyph advances differently.
    const QRectF r = fm.boundingRect(QRectF(0, 0, e.rect.width() * pxPerMM * 0.97, 1e7),
                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, e.text);
    return std::max(simplePdfWrappedHeight(e), r.height() / pxPerMM);
}

// Places bands on pages as records arrive. Call record once per row in sorted order, then finish
// once, and prepass after that. The layout, fields and sort fields are held by reference and must
// outlive the object. In measuring mode the same breaks and totals are worked out, but no elements
// are stored.
class Layouter {
public:
    Layouter(const Layout& l, const QVector<DataField>& fields, const QVector<int>& sortFields,
             const QString& appDir, const RunOptions& opt, const Prepass* pre, bool measureOnly)
        : m_l(l), m_fields(fields), m_sortFields(sortFields), m_appDir(appDir), m_opt(opt), m_pre(pre),
          m_measureOnly(measureOnly) {
        m_levels = l.groupLevels();
        QHash<QString, int> fieldIndex;
        for (int i = 0; i < fields.size(); ++i) fieldIndex.insert(fields[i].fullName, i);
        QHash<int, int> sumIndex;
        // Resolves a band's items ahead of the run. A band the layout does not have gives a
        // PreparedBand with a null `band`, which the placing code tests for.
        auto prepare = [&](BandKind k, int level) -> PreparedBand {
            PreparedBand pb;
            pb.band = l.band(k, level);
            if (!pb.band) return pb;
            for (const Item& it : pb.band->items) {
                PreparedItem pi;
                pi.item = &it;
                QFont f(it.font.family.isEmpty() ? l.font.family : it.font.family);
                f.setPointSizeF(it.font.size > 0 ? it.font.size : (l.font.size > 0 ? l.font.size : 9));
                // Bold and italic add up: an item can switch them on but cannot switch off those
                // of the layout's font. Underline comes from the item alone.
                f.setBold(it.font.bold || l.font.bold);
                f.setItalic(it.font.italic || l.font.italic);
                f.setUnderline(it.font.underline);
                pi.font = f;
                if (it.align == QLatin1String("centro")) pi.align = Qt::AlignHCenter;
                else if (it.align == QLatin1String("direita")) pi.align = Qt::AlignRight;
                if (it.kind == ItemKind::Field || it.kind == ItemKind::Sum) pi.field = fieldIndex.value(it.field, -1);
                if (it.kind == ItemKind::Count || it.kind == ItemKind::Sum) {
                    // A level given on the item wins; without one, a total in a group band belongs
                    // to that group and elsewhere to the whole report. The clamp keeps it a valid
                    // index into m_acc when the layout has fewer groups.
                    pi.level = it.level >= 0 ? it.level
                             : ((k == BandKind::GroupHeader || k == BandKind::GroupFooter) ? level : 0);
                    pi.level = std::clamp(pi.level, 0, m_levels);
                }
                if (it.kind == ItemKind::Sum && pi.field >= 0) {
                    auto s = sumIndex.find(pi.field);
                    // Items that sum the same field share one place, so the field is added once
                    // per record however many items print it.
                    if (s == sumIndex.end()) s = sumIndex.insert(pi.field, int(sumIndex.size()));
                    pi.sum = s.value();
                }
                if (it.kind == ItemKind::RichText) {
                    pi.html = it.text;
                    if (!it.file.isEmpty()) {
                        QFile hf(QDir(appDir).filePath(it.file));
                        // A file that can be read replaces the item's own text; otherwise that
                        // text stays.
                        if (hf.open(QIODevice::ReadOnly)) pi.html = QString::fromUtf8(hf.readAll());
                    }
                }
                if (it.kind == ItemKind::Image && !it.file.isEmpty()) pi.image = QDir(appDir).filePath(it.file);
                // Growth needs word wrap, and applies to fixed texts and fields. growth() repeats
                // this test per item, so the two conditions must change together.
                if (it.grow && it.wrap && (it.kind == ItemKind::Text || it.kind == ItemKind::Field)) pb.grows = true;
                pb.items.push_back(pi);
            }
            return pb;
        };
        m_rh = prepare(BandKind::ReportHeader, 0);
        m_ph = prepare(BandKind::PageHeader, 0);
        m_detail = prepare(BandKind::Detail, 0);
        m_pf = prepare(BandKind::PageFooter, 0);
        m_rf = prepare(BandKind::ReportFooter, 0);
        for (int lv = 1; lv <= m_levels; ++lv) {
            m_gh.push_back(prepare(BandKind::GroupHeader, lv));
            m_gf.push_back(prepare(BandKind::GroupFooter, lv));
        }
        m_nSums = int(sumIndex.size());
        m_acc.resize(m_levels + 1);
        for (Totals& t : m_acc) t.sums.resize(m_nSums);
        m_occ.resize(m_levels + 1);
        m_out.groups.resize(m_levels + 1);
        m_pageSize = l.pageSizeMM();
        // The body ends where the page footer begins: a page of 297 with a bottom margin of 10 and
        // a footer of 12 gives 275. The footer's room is reserved on each page.
        m_bottom = m_pageSize.height() - l.margins.bottom() - (m_pf.band ? m_pf.band->height : 0);
        m_doc.title = l.titulo;
        m_doc.pageSize = l.pageSize;
        m_doc.landscape = l.landscape;
        // Empty values stand ready so that headers can be filled even when no record arrives.
        m_values.resize(fields.size());
        // Page 1 starts with the first record (record()), so that its report
        // and page headers show that record's values.
    }

    void record(const QVector<QVariant>& v) {
        // k is the outermost group level that changes. With groups on city and seller, a new
        // seller gives 2 and a new city gives 1, which also restarts the seller group even if the
        // seller is the same. The first record opens all levels and closes none.
        int k = 1;
        if (m_haveRecord) {
            k = m_levels + 1;
            for (int lv = 1; lv <= m_levels; ++lv) {
                const int f = m_sortFields[lv - 1];
                if (!sameGroup(m_values[f], v[f], m_fields[f].type)) { k = lv; break; }
            }
            // Groups close from the inside out, before m_values takes the new record, so that
            // their footers show the last record of the group that ends.
            for (int lv = m_levels; lv >= k; --lv) closeGroup(lv);
        }
        m_values = v;
        if (!m_haveRecord) startPage();
        m_haveRecord = true;
        for (int lv = k; lv <= m_levels; ++lv) openGroup(lv);
        // Counting comes after the groups open, because openGroup clears their totals, and before
        // the detail band, so a count there includes the current record and can serve as a line
        // number. Group headers are therefore placed before their first record is counted.
        for (int lv = 0; lv <= m_levels; ++lv) ++m_acc[lv].count;
        addSums();
        place(m_detail, 0);
    }

    Document finish() {
        if (m_haveRecord)
            for (int lv = m_levels; lv >= 1; --lv) closeGroup(lv);
        else
            startPage();   // no records: the headers with empty fields
        // The report totals are saved once all records are in. The page count is taken after the
        // last page ends, and the document is then moved out, which is why finish can be called
        // just once.
        m_out.report = m_acc[0];
        if (m_rf.band) place(m_rf, 0);
        endPage();
        m_out.pages = int(m_doc.pages.size());
        return std::move(m_doc);
    }

    Prepass prepass() const { return m_out; }

private:
    void addSums() {
        if (m_nSums == 0) return;
        // Each sum place is tied to one data field; find them once.
        if (m_sumFields.isEmpty()) {
            m_sumFields.resize(m_nSums);
            auto collect = [&](const PreparedBand& pb) {
                for (const PreparedItem& pi : pb.items)
                    if (pi.sum >= 0) m_sumFields[pi.sum] = pi.field;
            };
            collect(m_rh); collect(m_ph); collect(m_detail); collect(m_pf); collect(m_rf);
            for (const auto& b : m_gh) collect(b);
            for (const auto& b : m_gf) collect(b);
        }
        for (int s = 0; s < m_nSums; ++s) {
            const QVariant& v = m_values[m_sumFields[s]];
            bool ok = false;
            const double d = v.toDouble(&ok);
            // A missing value, or text that is no number, adds nothing to the sum, though its
            // record still counts.
            if (!ok) continue;
            // The value goes to the report and to all group levels at once, so an outer total does
            // not depend on its inner groups closing.
            for (int lv = 0; lv <= m_levels; ++lv) m_acc[lv].sums[s] += d;
        }
    }

    void openGroup(int lv) {
        m_open = lv;
        // Level 0 is not reset here, as groups start at 1. m_occ counts the openings, and its
        // value minus one is the group's place in the list the measuring pass recorded.
        m_acc[lv] = Totals();
        m_acc[lv].sums.resize(m_nSums);
        ++m_occ[lv];
        const PreparedBand& gh = m_gh[lv - 1];
        if (gh.band) {
            // The test of m_bodyPlaced prevents an empty page when the group already starts at the
            // top. Just the headers above this level are repeated, since this group's own header
            // is placed next.
            if (gh.band->newPage && m_bodyPlaced) {
                endPage();
                startPage();
                repeatHeaders(lv);
            }
            place(gh, lv);
        }
    }

    // The headers of the open groups above level `below` marked to repeat,
    // at the top of the page just started, with the current record's values.
    void repeatHeaders(int below) {
        if (!m_haveRecord) return;
        for (int lv = 1; lv < below && lv <= m_open; ++lv) {
            const PreparedBand& gh = m_gh[lv - 1];
            if (!gh.band || !gh.band->repeat) continue;
            const Growth g = growth(gh);
            // Goes straight to placeAt: place() could start another page and call this method
            // again. Repeated headers also do not count as body, so the band that caused the break
            // is placed on this page even if little room is left.
            placeAt(gh, m_y, g.extra > 0 ? &g : nullptr);
            m_y += gh.band->height + g.extra;
        }
    }

    void closeGroup(int lv) {
        // The footer is placed while the group is still open, so if it moves to a new page the
        // group's own repeating header comes with it. Totals are stored at closing, which within
        // one level gives the same order as the openings.
        if (m_gf[lv - 1].band) place(m_gf[lv - 1], lv);
        m_open = lv - 1;
        m_out.groups[lv].push_back(m_acc[lv]);
    }

    void startPage() {
        m_page = Page();
        ++m_pageNo;
        m_y = m_l.margins.top();
        // The report header stands above the page header, on the first page alone. Its growth
        // pushes the page header down, while the page header itself takes its designed height.
        if (m_pageNo == 1 && m_rh.band) {
            const Growth g = growth(m_rh);
            placeAt(m_rh, m_y, g.extra > 0 ? &g : nullptr);
            m_y += m_rh.band->height + g.extra;
        }
        if (m_ph.band) {
            placeAt(m_ph, m_y);
            m_y += m_ph.band->height;
        }
        m_bodyPlaced = false;
    }

    void endPage() {
        // The footer has a fixed place at the bottom, however far the body reached, and is filled
        // with the values current when the page ends.
        if (m_pf.band) placeAt(m_pf, m_pageSize.height() - m_l.margins.bottom() - m_pf.band->height);
        m_doc.pages.push_back(std::move(m_page));
        m_page = Page();
    }

    // A body band: on a new page when it does not fit (unless nothing of the
    // body is on this page yet: a band taller than the page is cut there).
    // The new page first repeats the headers of the open groups that ask for
    // it (those above the group header being placed).
    void place(const PreparedBand& pb, int level) {
        if (!pb.band) return;
        const Growth g = growth(pb);
        // The height with growth decides the break: at 270 on a page whose body ends at 275, a
        // band of 4 fits, but grown to 8 it goes to the next page.
        const double height = pb.band->height + g.extra;
        if (m_y + height > m_bottom + 1e-6 && m_bodyPlaced) {
            endPage();
            startPage();
            // A group header names its own level, so that it is not repeated and then placed a
            // second time. Other bands ask for all open groups.
            repeatHeaders(pb.band->kind == BandKind::GroupHeader ? level : m_levels + 1);
        }
        placeAt(pb, m_y, g.extra > 0 ? &g : nullptr);
        m_y += height;
        m_bodyPlaced = true;
    }

    // Works out how a band stretches for the current record's texts. It also runs in the measuring
    // pass, because page breaks depend on it.
    Growth growth(const PreparedBand& pb) const {
        Growth g;
        if (!pb.grows) return g;
        g.heights.resize(pb.items.size());
        // Top to bottom, so that a grown item below another one moves first.
        QVector<int> order(pb.items.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return pb.items[a].item->y < pb.items[b].item->y; });
        for (int i : order) {
            const Item& it = *pb.items[i].item;
            if (!(it.grow && it.wrap && (it.kind == ItemKind::Text || it.kind == ItemKind::Field))) continue;
            Element e;
            e.rect = QRectF(0, 0, it.w, it.h);
            e.font = pb.items[i].font;
            e.text = it.kind == ItemKind::Text ? fixedText(it.text) : fieldTextCached(pb.items[i]);
            const double need = wrappedHeight(e);
            if (need <= it.h + 1e-6) continue;
            g.heights[i] = need;
            // An item at 0, 5 high and needing 12, moves what lies below 5 by 7. Another at 6, 5
            // high and needing 8, is itself pushed 7 and adds 3, so what lies below 11 moves 10,
            // and the band grows by 10.
            const double move = g.shift(it.y) + need - it.h;
            g.below.push_back({it.y + it.h, move});
            g.extra = std::max(g.extra, move);
        }
        return g;
    }

    const Totals& totalsFor(const PreparedBand& pb, int level) const {
        const BandKind k = pb.band->kind;
        // Headers are placed before their records have been counted, so they take final totals
        // from the measuring pass. Footers can use the running totals, complete by then; detail
        // and page bands show the totals reached so far. Without a measuring pass, headers fall
        // back to running totals too.
        if (m_pre && (k == BandKind::GroupHeader || k == BandKind::ReportHeader)) {
            if (level == 0) return m_pre->report;
            const int occ = m_occ[level] - 1;
            if (level < m_pre->groups.size() && occ >= 0 && occ < m_pre->groups[level].size())
                return m_pre->groups[level][occ];
        }
        return m_acc[level];
    }

    QString pageText(const QString& tpl) const {
        QString t = tpl;
        t.replace(QLatin1String("{pagina}"), QString::number(m_pageNo));
        // The total page count is known from the measuring pass; without one the marker prints as
        // nothing. The closing brace keeps the replacement above from touching "{paginas}".
        t.replace(QLatin1String("{paginas}"), m_pre ? QString::number(m_pre->pages) : QString());
        return t;
    }

    QString fixedText(const QString& text) const {
        if (!text.contains(QLatin1Char('{'))) return text;
        // Markers are replaced one after another, so a later one also works inside text put in
        // earlier: a title that contains {data} gets the date.
        QString t = pageText(text);
        t.replace(QLatin1String("{titulo}"), m_l.titulo);
        t.replace(QLatin1String("{data}"), m_opt.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        t.replace(QLatin1String("{hora}"), m_opt.agora.time().toString(QStringLiteral("HH:mm")));
        for (auto it = m_opt.textos.constBegin(); it != m_opt.textos.constEnd(); ++it)
            t.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
        return t;
    }

    QString fieldText(int f, const QString& format) const {
        if (f < 0) return {};
        const DataField& df = m_fields[f];
        return formatValue(m_values[f], df.type, df.decimals, format);
    }

    QString fieldTextCached(const PreparedItem& pi) const {
        if (pi.field < 0) return {};
        const QVariant& v = m_values[pi.field];
        // The cache belongs to one item, with one field and one format, so the value alone can be
        // the key. A number field yields either doubles or whole numbers, not both, so their bit
        // patterns cannot be confused. Dates and texts skip the cache.
        quint64 key = 0;
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            std::memcpy(&key, &d, sizeof key);
        } else if (v.typeId() == QMetaType::LongLong) {
            key = quint64(v.toLongLong());
        } else {
            return fieldText(pi.field, pi.item->format);
        }
        auto it = pi.numberTexts.constFind(key);
        if (it != pi.numberTexts.constEnd()) return it.value();
        QString t = fieldText(pi.field, pi.item->format);
        // Once 4096 texts are held, new values are formatted each time and no longer stored, which
        // bounds the memory for columns with few repeats.
        if (pi.numberTexts.size() < 4096) pi.numberTexts.insert(key, t);
        return t;
    }

    QString richText(const QString& html) const {
        // Fixed markers go first, then names in braces are matched exactly against the full field
        // names. An unknown name stays as written, so braces that belong to a style sheet survive.
        QString out = fixedText(html);
        int p = 0;
        while ((p = out.indexOf(QLatin1Char('{'), p)) >= 0) {
            const int e = out.indexOf(QLatin1Char('}'), p);
            if (e < 0) break;
            const QString name = out.mid(p + 1, e - p - 1);
            int f = -1;
            for (int i = 0; i < m_fields.size(); ++i)
                if (m_fields[i].fullName == name) { f = i; break; }
            if (f < 0) { p = e + 1; continue; }
            const QString value = fieldText(f, {}).toHtmlEscaped();
            out.replace(p, e - p + 1, value);
            // The search resumes after the inserted value, so braces inside the data are not taken
            // for field names. The escaping above keeps characters such as < in the data from
            // acting as HTML.
            p += value.size();
        }
        return out;
    }

    void placeAt(const PreparedBand& pb, double y, const Growth* g = nullptr) {
        if (m_measureOnly) return;   // the preprocess pass needs the pages and totals only
        const double x0 = m_l.margins.left();
        for (int i = 0; i < pb.items.size(); ++i) {
            const PreparedItem& pi = pb.items[i];
            const Item& it = *pi.item;
            Element e;
            e.rect = QRectF(x0 + it.x, y + it.y, it.w, it.h);
            // `g` is passed when the band has really grown, and then `heights` has one entry per
            // item. The move is looked up by the designed top, the same measure that growth()
            // recorded.
            if (g) {
                if (g->heights[i] > 0) e.rect.setHeight(g->heights[i]);
                e.rect.translate(0, g->shift(it.y));
            }
            e.font = pi.font;
            e.align = pi.align;
            e.wrap = it.wrap;
            e.border = it.border;
            switch (it.kind) {
            case ItemKind::Text: e.text = fixedText(it.text); break;
            case ItemKind::Field: e.text = fieldTextCached(pi); break;
            case ItemKind::PageNumber:
                e.text = pageText(it.text.isEmpty() ? QStringLiteral("{pagina}") : it.text);
                break;
            case ItemKind::Date:
                e.text = texto::formata(m_opt.agora.date(), it.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : it.format);
                break;
            case ItemKind::Count: {
                const qint64 c = totalsFor(pb, pi.level).count;
                e.text = it.format.isEmpty() ? QString::number(c) : texto::formata(c, it.format);
                break;
            }
            case ItemKind::Sum: {
                const Totals& t = totalsFor(pb, pi.level);
                // A sum whose field is not among the data fields has no place and prints as zero.
                const double s = pi.sum >= 0 && pi.sum < t.sums.size() ? t.sums[pi.sum] : 0.0;
                e.text = texto::formata(s, it.format.isEmpty() ? QStringLiteral("#,##0.00") : it.format);
                break;
            }
            case ItemKind::Image:
                e.kind = Element::Image;
                e.text = pi.image;
                break;
            case ItemKind::RichText:
                e.kind = Element::RichText;
                e.text = richText(pi.html);
                break;
            case ItemKind::Line:
                e.kind = Element::Line;
                break;
            case ItemKind::Box:
                e.kind = Element::Box;
                break;
            }
            m_page.elements.push_back(std::move(e));
        }
    }

    const Layout& m_l;
    const QVector<DataField>& m_fields;
    const QVector<int>& m_sortFields;
    QString m_appDir;
    RunOptions m_opt;
    // Null in the measuring pass and when no measuring was needed.
    const Prepass* m_pre;
    bool m_measureOnly = false;
    int m_levels = 0;
    PreparedBand m_rh, m_ph, m_detail, m_pf, m_rf;
    QVector<PreparedBand> m_gh, m_gf;
    int m_nSums = 0;
    QVector<int> m_sumFields;
    QVector<Totals> m_acc;      // [0] report, [k] group k
    QVector<int> m_occ;         // occurrences opened per level
    Prepass m_out;
    QSizeF m_pageSize;
    double m_bottom = 0;
    Document m_doc;
    Page m_page;
    int m_pageNo = 0;
    // Top of the next band, in millimetres from the page's top.
    double m_y = 0;
    // Tells whether the current page holds a body band yet; headers do not count. It stops a band
    // taller than the page from starting new pages without end.
    bool m_bodyPlaced = false;
    bool m_haveRecord = false;
    int m_open = 0;   // the group levels open (1..m_open)
    QVector<QVariant> m_values;
};

} // namespace

// Does the whole run: work file, typed rows, an optional measuring pass, then the real one.
// RvbInit must have succeeded before, as the fields and the work file's name come from it.
Document Engine::run(const RunOptions& given) {
    RunOptions options = given;
    // Texts given for this run win over the engine's own; the engine's fill the keys left out.
    for (auto it = m_textos.constBegin(); it != m_textos.constEnd(); ++it)
        if (!options.textos.contains(it.key())) options.textos.insert(it.key(), it.value());
    ordenar_relatorio();
    // The work file is read once; both passes take its records from the start.
    const auto records = readDataFile(workFile());
    const int nCust = int(m_sets[0].fields.size());
    // The typed values are taken once for both passes.
    QVector<QVector<QVariant>> rows;
    rows.reserve(records.size());
    feed(records, m_fields, nCust, [&](const QVector<QVariant>& v) { rows.push_back(v); });
    Prepass pre;
    const Prepass* prePtr = nullptr;
    // Both passes must see the same rows and options, since group totals are matched by order of
    // occurrence and the page count is assumed to hold for the second pass.
    if (preprocess()) {
        Layouter first(m_layout, m_fields, m_sortFields, m_appDir, options, nullptr, true);
        for (const auto& v : rows) first.record(v);
        first.finish();
        pre = first.prepass();
        // The second layouter keeps this pointer, so `pre` is declared outside the block to live
        // until finish returns.
        prePtr = &pre;
    }
    Layouter real(m_layout, m_fields, m_sortFields, m_appDir, options, prePtr, false);
    for (const auto& v : rows) real.record(v);
    return real.finish();
}

} // namespace orv::report
