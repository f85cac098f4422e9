/*
 * Turns a recordset into a pair of text files, comma-separated rows in Customer.db and a field
 * list in Customer.df, and reads such files back as tokens and field definitions. Each writer
 * walks the recordset once, builds its rows in memory and writes the data file before the field
 * list. The two files are tied together by position alone, so whatever adds, skips or reorders a
 * value in the row loop must do the same in the field-list loop. Quoting and splitting are a pair
 * as well: what quoted() escapes, splitLine() undoes. A file that cannot be read or written ends
 * the call with a ReportError.
 */
#include "platform/report/datafiles.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>

#include "platform/db/recordset.h"
#include "platform/texto/arquivotexto.h"

namespace orv::report {

// The text is held twice: as UTF-8 for what(), and as a QString for callers that show it.
ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

// The match is exact and case-sensitive, so "n" or a letter with blanks around it gives ftUnknown;
// carrega_definicao trims the letter first.
int typeFromLetter(const QString& letter) {
    if (letter == QLatin1String("N")) return ftInteger;
    if (letter == QLatin1String("F")) return ftDecimal;
    if (letter == QLatin1String("T")) return ftText;
    if (letter == QLatin1String("L")) return ftLogical;
    if (letter == QLatin1String("D")) return ftDate;
    if (letter == QLatin1String("P")) return ftP;
    return ftUnknown;
}

// Accepts a bare field name or one qualified as "SET->FIELD". With "Customer->NOME" the arrow is
// at 8, so the first 8 characters must match this set's name in any case and the search goes on
// with "NOME". A prefix naming another set gives -1.
int DataSet::find(const QString& n) const {
    QString bare = n;
    const int arrow = n.indexOf(QLatin1String("->"));
    if (arrow >= 0) {
        if (n.left(arrow).compare(name, Qt::CaseInsensitive) != 0) return -1;
        bare = n.mid(arrow + 2);
    }
    // The exact spelling is tried over the whole list first, so of two fields that differ only in
    // case the one asked for wins. Among equal names the first is taken.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == bare) return i;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(bare, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// ---------------------------------------------------------------- files

QString findFileNoCase(const QString& folder, const QString& fileName) {
    // With no match the plain path is returned instead of an empty one, so a writer can create the
    // file and a reader's error message can name it.
    const QString found = texto::acha_arquivo(folder, fileName);
    return found.isEmpty() ? QDir(folder).filePath(fileName) : found;
}

QStringList readLines(const QString& path) {
    QStringList lines;
    if (!texto::le_linhas(path, lines))
        throw ReportError(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(QDir::toNativeSeparators(path)));
    return lines;
}

void writeLines(const QString& path, const QStringList& lines) {
    if (!texto::grava_linhas(path, lines))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
}

// ---------------------------------------------------------------- value forms

QString quoted(const QString& text) {
    QString r;
    r.reserve(text.size() + 2);
    r += QLatin1Char('"');
    // Text with nothing to escape is copied in one piece. Otherwise line breaks become \r and \n,
    // which keeps a record on one line, and a"b is written as "a\"b".
    bool plain = true;
    for (QChar c : text)
        if (c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) { plain = false; break; }
    if (plain) {
        r += text;
        r += QLatin1Char('"');
        return r;
    }
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '"': r += QLatin1String("\\\""); break;
        case '\r': r += QLatin1String("\\r"); break;
        case '\n': r += QLatin1String("\\n"); break;
        default: r += c;
        }
    }
    r += QLatin1Char('"');
    return r;
}

QString numberText(double v) {
    if (v == 0) return QStringLiteral("0");   // also -0
    // The 'f' format avoids exponents, and the shortest precision gives the fewest digits that
    // read back as the same double: 0.1 stays "0.1". The decimal sign is "." whatever the locale.
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString dateYYMMDD(int year, int month, int day) {
    // Written by hand: this runs once per date of every exported row.
    const auto put = [](QChar* out, int v) {
        if (v >= 0 && v < 100) {
            out[0] = QLatin1Char(char('0' + v / 10));
            out[1] = QLatin1Char(char('0' + v % 10));
            return true;
        }
        return false;
    };
    // The buffer starts uninitialized and is returned only when all three pairs were filled; a
    // failed put drops it for the slower form below.
    QString r(6, Qt::Uninitialized);
    QChar* d = r.data();
    // The double remainder keeps the year's part within 0 to 99 even for negative years, so
    // 2024-03-05 gives "240305". A month or day outside 0 to 99 does not fit two characters and
    // goes to the arg() form, where 2 is only the minimum width.
    if (put(d, ((year % 100) + 100) % 100) && put(d + 2, month) && put(d + 4, day)) return r;
    return QStringLiteral("%1%2%3")
        .arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// Splits one record into its values. An empty line gives no tokens at all, while 1,"A,B", gives
// three: 1, the quoted A,B and an empty one. At the top of the loop i is always below n, which
// makes the read of d[i] valid.
QVector<Token> splitLine(const QString& line) {
    QVector<Token> out;
    const int n = int(line.size());
    if (n == 0) return out;
    const QChar* d = line.constData();
    int i = 0;
    while (true) {
        Token t;
        // A quote counts only as the very first character of a value. With a blank before it the
        // value is taken as unquoted, its quotes stay in the text and a comma inside it splits.
        if (d[i] == QLatin1Char('"')) {
            // A quoted value runs to its closing quote (escapes undone);
            // anything up to the next comma after it is ignored.
            t.quoted = true;
            ++i;
            // run marks the start of the text not copied yet, so the stretches between escapes are
            // appended whole rather than character by character.
            int run = i;
            while (i < n && d[i] != QLatin1Char('"')) {
                if (d[i] == QLatin1Char('\\') && i + 1 < n) {
                    t.text.append(d + run, i - run);
                    const QChar e = d[i + 1];
                    // Only n and r have a meaning of their own after a backslash; any other
                    // character stands for itself, which covers \" and \\.
                    t.text += e == QLatin1Char('n') ? QChar(u'\n') : e == QLatin1Char('r') ? QChar(u'\r') : e;
                    i += 2;
                    run = i;
                    continue;
                }
                ++i;
            }
            // An escape adds at least one character, so an empty text here means none was met and
            // the value can be cut straight from the line.
            if (t.text.isEmpty()) t.text = line.mid(run, i - run);
            else t.text.append(d + run, i - run);
            // When the closing quote is missing, i is already n and passes it by one; the loops
            // and the end test compare with < and >=, so the value simply ends with the line.
            ++i;   // closing quote
            while (i < n && d[i] != QLatin1Char(',')) ++i;
        } else {
            const int start = i;
            while (i < n && d[i] != QLatin1Char(',')) ++i;
            t.text = line.mid(start, i - start).trimmed();
        }
        out.push_back(std::move(t));
        if (i >= n) break;
        ++i;   // the comma
        if (i >= n) { out.push_back(Token{}); break; }   // a trailing comma: one empty value
    }
    return out;
}

// ---------------------------------------------------------------- definitions

DataSet carrega_definicao(const QString& folder, const QString& name) {
    // Reads lines of the form name,width,letter,decimals, such as "NOME   ,40,T,0". The first line
    // that does not fit ends the list, and whatever follows it is ignored; the fields read until
    // then are kept.
    DataSet ds;
    ds.name = name;
    const QString path = findFileNoCase(folder, name + QStringLiteral(".DF"));
    const QStringList lines = readLines(path);
    for (const QString& line : lines) {
        if (ds.fields.size() >= kMaxFields) break;
        const QStringList items = line.split(QLatin1Char(','));
        if (items.size() < 4) break;
        bool okW = false, okD = false;
        FieldDef f;
        f.name = items[0].trimmed();
        f.width = items[1].trimmed().toInt(&okW);
        const QString letter = items[2].trimmed();
        f.decimals = items[3].trimmed().toInt(&okD);
        // An unknown letter does not stop the reading: the field stays in the list as ftUnknown,
        // so the fields after it keep their positions.
        if (f.name.isEmpty() || !okW || !okD) break;
        f.type = typeFromLetter(letter);
        f.fullName = name + QStringLiteral("->") + f.name;
        ds.fields.push_back(f);
    }
    return ds;
}

QString fieldListName(const QString& name) {
    QString r = name;
    // Only the last dot is replaced, and one at the very end is not looked at: "CLI.NOME" becomes
    // "CLI_NOME", "A.B.C" becomes "A.B_C". Names shorter than two characters skip the loop.
    for (int i = r.size() - 2; i >= 0; --i) {
        if (r[i] == QLatin1Char('.')) {
            r[i] = QLatin1Char('_');
            break;
        }
    }
    return r;
}

// ---------------------------------------------------------------- writers

namespace {

// Fixed-width 8-bit text (adChar); the data layer's list of codes starts at 200 for text.
constexpr int kAdChar = 129;

// A date/time value taken apart, whatever form the database gave it in.
struct DateTimeParts {
    // Three cases matter to the callers: null for no usable value, hasDate for a date with or
    // without a time, and neither null nor hasDate for a time alone.
    bool null = true;
    bool hasDate = false;
    QDate date;
    QTime time;
};

DateTimeParts dateTimeParts(const QVariant& v) {
    DateTimeParts p;
    if (!v.isValid() || v.isNull()) return p;
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        p.null = !v.toDate().isValid();
        p.hasDate = !p.null;
        p.date = v.toDate();
        return p;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        p.null = !dt.isValid();
        p.hasDate = !p.null;
        p.date = dt.date();
        p.time = dt.time();
        return p;
    }
    case QMetaType::QTime:
        p.null = !v.toTime().isValid();
        p.time = v.toTime();
        return p;
    default:
        break;
    }
    // Any other type is read through its text. The forms with date and time come first, then a
    // date, then a time; each must match the whole text, so a bare date falls through to the
    // second list. With slashes the day comes first: 05/03/2024 is 5 March.
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return p;
    static const char* dateTimeForms[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                                          "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"};
    for (const char* f : dateTimeForms) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid()) {
            p.null = false; p.hasDate = true; p.date = dt.date(); p.time = dt.time();
            return p;
        }
    }
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) { p.null = false; p.hasDate = true; p.date = d; return p; }
    }
    for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(f));
        if (t.isValid()) { p.null = false; p.time = t; return p; }
    }
    // Not a date at all: kept as unreadable.
    p.null = true;
    return p;
}

QString dateForm(const DateTimeParts& p) {
    if (p.null) return QStringLiteral("0");
    if (!p.hasDate) return QStringLiteral("991230");   // a time alone: the empty date part
    return dateYYMMDD(p.date.year(), p.date.month(), p.date.day());
}

bool isTimeOnly(const DateTimeParts& p) { return !p.null && !p.hasDate; }

// The value's text: a text as stored, a number with ".", dates in the short
// Brazilian form, a time as hh:mm:ss.
QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.metaType().id()) {
    case QMetaType::Double: case QMetaType::Float:
        return numberText(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at exactly midnight is written as a date alone, so its zero time does not
        // show in the report.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

// The number form: unquoted number text, 0 for Null or an empty text; a
// value that is no number is written quoted, so that it can never split a
// record.
QString numberForm(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("0");
    bool ok = false;
    double d = 0;
    switch (v.metaType().id()) {
    // True becomes -1, the same yes value the boolean columns use.
    case QMetaType::Bool: d = v.toBool() ? -1 : 0; ok = true; break;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return QStringLiteral("0");
        // The conversion takes "." as the decimal sign whatever the locale: "12.5" is written as
        // 12.5, while "12,5" fails and ends up quoted below.
        d = s.toDouble(&ok);
        break;
    }
    default: d = v.toDouble(&ok); break;
    }
    if (!ok) return quoted(valueText(v));
    return numberText(d);
}

// Each quote, single or double, becomes one blank, so the text keeps its length.
QString blankQuotes(QString s) {
    if (s.contains(QLatin1Char('\'')) || s.contains(QLatin1Char('"'))) {
        s.replace(QLatin1Char('\''), QLatin1Char(' '));
        s.replace(QLatin1Char('"'), QLatin1Char(' '));
    }
    return s;
}

// Decides the declared letter only. The writers choose a value's form in their own cases, so a new
// text code has to be considered there too.
bool isTextType(int t) {
    return t == db::adVarWChar || t == db::adLongVarWChar || t == kAdChar || t == db::adVarChar || t == db::adLongVarChar;
}

// Letter, width and decimals of a field-list line.
struct Declared { QString letter; int width; int decimals; };

Declared declared(const db::FieldInfo& fi) {
    const int t = fi.adoType;
    // Long text fields share one declared width: a size of 1000 stays 1000, 1001 becomes 5000.
    if (isTextType(t)) return {QStringLiteral("T"), fi.definedSize > 1000 ? 5000 : fi.definedSize, 0};
    if (t == db::adDate) {
        // The field list is made without looking at the values, so a time column is told from a
        // date column by its name: "hora_ini" is declared T, "data_ini" D. The width is the
        // defined size, or 8 when there is none, plus 2.
        const bool hora = fi.name.left(4).trimmed().toUpper() == QLatin1String("HORA");
        return {hora ? QStringLiteral("T") : QStringLiteral("D"), (fi.definedSize > 0 ? fi.definedSize : 8) + 2, 0};
    }
    if (t == db::adBoolean) return {QStringLiteral("L"), fi.definedSize, 0};
    return {QStringLiteral("F"), fi.definedSize, 2};
}

// Writes the order carrega_definicao reads; the blanks after the name are trimmed there.
QString dfLine(const QString& name, const Declared& d) {
    return name + QStringLiteral("   ,") + QString::number(d.width) + QLatin1Char(',') + d.letter +
           QLatin1Char(',') + QString::number(d.decimals);
}

// Removes blanks only, where QString::trimmed() would take tabs and other white space too.
QString trimBlanks(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// Calls back on rows 0, 256, 512 and so on, and skips an empty callback. The current row is read
// right after it, so the callback must not move the recordset.
void yieldEvery(const Yield& yield, int row) {
    if (yield && (row % 256) == 0) yield();
}

} // namespace

void writeReportData(db::Recordset& rs, const QString& folder, const Yield& yield) {
    const QString dbPath = findFileNoCase(folder, QStringLiteral("Customer.db"));
    const QString dfPath = findFileNoCase(folder, QStringLiteral("Customer.df"));
    const int n = rs.fieldCount();
    QVector<int> types(n);
    for (int i = 0; i < n; ++i) types[i] = rs.fieldInfo(i).adoType;

    QStringList lines;
    lines.reserve(rs.RecordCount());
    if (rs.RecordCount() > 0) rs.MoveFirst();
    int row = 0;
    QString line;
    while (!rs.Eof()) {
        yieldEvery(yield, row++);
        line.clear();
        // Marks the first value written, not column 0: if column 0 is skipped as binary, column 1
        // gets no comma before it. It also selects the form of numeric and time values below.
        bool first = true;
        for (int i = 0; i < n; ++i) {
            const int t = types[i];
            if (t == db::adLongVarBinary) continue;   // no field-list line, so no value either
            const QVariant v = rs.value(i);
            if (!first) line += QLatin1Char(',');
            switch (t) {
            case db::adVarWChar: case kAdChar: case db::adVarChar: case db::adLongVarChar:
                line += quoted(blankQuotes(valueText(v)));
                break;
            case db::adInteger: case db::adSingle: case db::adDouble: case db::adCurrency:
                line += numberForm(v);
                break;
            case db::adNumeric:
                // As the first value a numeric is plain and a Null is 0; in later places it is
                // quoted, so 12.50 becomes "12.5" and a Null becomes "".
                if (first) line += numberForm(v);
                else line += quoted(blankQuotes(valueText(v.isNull() ? QVariant() : QVariant(v.toDouble()))));
                break;
            case db::adDate: {
                const DateTimeParts p = dateTimeParts(v);
                // A time alone is written as quoted text except in the first place, where dateForm
                // gives it the empty date part.
                if (!first && isTimeOnly(p)) line += quoted(p.time.toString(QStringLiteral("HH:mm:ss")));
                else line += dateForm(p);
                break;
            }
            case db::adDBTimeStamp:
                // Only the date is kept from a timestamp; its time of day is dropped.
                line += dateForm(dateTimeParts(v));
                break;
            case db::adBoolean:
                line += db::sim(v) ? QLatin1Char('Y') : QLatin1Char('N');   // yes/no: -1 is yes
                break;
            default:
                line += quoted(blankQuotes(valueText(v)));
                break;
            }
            first = false;
        }
        lines.push_back(trimBlanks(line));
        rs.MoveNext();
    }
    // Written even with no rows, which leaves an empty data file beside a full field list. If this
    // throws, the field list is not touched.
    writeLines(dbPath, lines);
    // Leaves the recordset on its first row for whoever uses it next.
    if (rs.RecordCount() > 0) rs.MoveFirst();

    if (n > 0) {
        QStringList df;
        for (int i = 0; i < n; ++i) {
            const db::FieldInfo& fi = rs.fieldInfo(i);
            if (fi.adoType == db::adLongVarBinary) continue;
            df.push_back(dfLine(fieldListName(fi.name), declared(fi)));
        }
        writeLines(dfPath, df);
    }
}

void writeCashReportData(db::Recordset& rs, const QString& folder,
                         const QString& periodoInicial, const QString& periodoFinal, const Yield& yield) {
    const QString dbPath = findFileNoCase(folder, QStringLiteral("Customer.db"));
    const QString dfPath = findFileNoCase(folder, QStringLiteral("Customer.df"));
    const int n = rs.fieldCount();
    // The period columns need both dates; one alone is ignored. The same flag governs the rows and
    // the field list, which keeps them in step.
    const bool periodo = !periodoInicial.isEmpty() && !periodoFinal.isEmpty();

    QStringList lines;
    if (!rs.Eof()) rs.MoveFirst();
    int row = 0;
    while (!rs.Eof()) {
        yieldEvery(yield, row++);
        // The constant first value belongs to the ID_PARAM line of the field list. A row with COD
        // 2 and a value of 10.5 becomes 1,DESPESA,10.5 before any period.
        QString line = QStringLiteral("1");
        for (int i = 0; i < n; ++i) {
            const db::FieldInfo& fi = rs.fieldInfo(i);
            const int t = fi.adoType;
            if (t == db::adLongVarBinary) continue;   // no field-list line, so no value either
            const QVariant v = rs.value(i);
            line += QLatin1Char(',');
            const QString nameTrim = fi.name.trimmed();
            // Tested before the type, so the column becomes a word whether the database gives a
            // number or text. Only 2 is DESPESA; a Null counts as 0 and gives RECEITA.
            if (nameTrim.toUpper() == QLatin1String("COD")) {
                const QString s = v.isNull() ? QStringLiteral("0") : valueText(v).trimmed();
                line += (s == QLatin1String("2")) ? QStringLiteral("DESPESA") : QStringLiteral("RECEITA");
            } else if (t == db::adLongVarWChar || t == db::adVarWChar || t == db::adVarChar || t == db::adLongVarChar) {
                // An OBS column writes nothing after its comma. The empty value holds the place,
                // since the field list still has a line for the column.
                if (!nameTrim.startsWith(QLatin1String("OBS"), Qt::CaseInsensitive)) {
                    QString s = valueText(v).trimmed();
                    // Double quotes are removed here, not turned into blanks, and single quotes
                    // stay.
                    s.remove(QLatin1Char('"'));
                    line += quoted(s);
                }
            } else if (t == db::adDate) {
                const DateTimeParts p = dateTimeParts(v);
                if (p.null) line += QStringLiteral("0");
                else if (isTimeOnly(p)) line += quoted(p.time.toString(QStringLiteral("HH:mm")));
                else line += dateYYMMDD(p.date.year(), p.date.month(), p.date.day());
            } else if (t == db::adBoolean) {
                line += db::sim(v) ? QLatin1Char('Y') : QLatin1Char('N');   // yes/no: -1 is yes
            } else if (t == kAdChar) {
                // Fixed-width text is written untrimmed, with its padding and its quotes, which
                // quoted() escapes.
                line += quoted(valueText(v));
            } else {
                line += numberForm(v);
            }
        }
        if (periodo) line += QLatin1Char(',') + quoted(periodoInicial) + QLatin1Char(',') + quoted(periodoFinal);
        lines.push_back(line);
        rs.MoveNext();
    }
    writeLines(dbPath, lines);
    if (rs.RecordCount() > 0) rs.MoveFirst();

    if (n > 0) {
        QStringList df;
        df.push_back(QStringLiteral("ID_PARAM   ,8,F,0"));
        for (int i = 0; i < n; ++i) {
            const db::FieldInfo& fi = rs.fieldInfo(i);
            if (fi.adoType == db::adLongVarBinary) continue;
            if (fi.name.trimmed().toUpper() == QLatin1String("COD")) {
                // Replaces the COD column's own name and type, because its values were written as
                // words.
                df.push_back(dfLine(QStringLiteral("TIPO_CONTAS"), {QStringLiteral("T"), 12, 0}));
                continue;
            }
            // Names go out in capitals here, while writeReportData keeps the recordset's case;
            // DataSet::find falls back to ignoring case.
            df.push_back(dfLine(fieldListName(fi.name.toUpper()), declared(fi)));
        }
        if (periodo) {
            df.push_back(QStringLiteral("PERIODO1  ,30  ,T  , 0"));
            df.push_back(QStringLiteral("PERIODO2  ,30  ,T  , 0"));
        }
        writeLines(dfPath, df);
    }
}

QVector<QVector<Token>> readDataFile(const QString& path) {
    const QStringList lines = readLines(path);
    QVector<QVector<Token>> out;
    out.reserve(lines.size());
    // An empty line stays as a record without tokens, so record numbers match line numbers.
    // Records may differ in length, so check the size before indexing.
    for (const QString& l : lines) out.push_back(splitLine(l));
    return out;
}

} // namespace orv::report
