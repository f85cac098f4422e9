#pragma once
// The report data files: `Customer.df` (the field list, one line per field:
// name followed by three blanks, width, type letter, decimals) and
// `Customer.db` (one line per record, values separated by commas), both in
// the program's folder, Windows-1252 text with CR LF line ends.
//
// Value forms on a data line:
//   quoted   "text"  — inside the quotes a backslash is written \\, a double
//                       quote \", a carriage return \r and a line feed \n,
//                       so that neither a comma nor a line break inside a
//                       text can split a record; the reader undoes them.
//   number   -1234.5 — always with "." as the decimal separator, whatever
//                       the user's regional settings; no thousands separator.
//   date     240315  — YYMMDD; 0 for no date.
//   yes/no   Y or N
// A record is exactly one line: a line with fewer values than the field list
// leaves the remaining fields empty, extra values are ignored.
//
// The definition file of the second data set "SALES" (SALES.DF and SALES.DB)
// is delivered with the program and never written.
//
// Qt Core only (library orv_platform_report_dados): the writers run no event
// loop unless the caller hands them a Yield, so a business action may write
// the files inside its open transaction.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace orv::db { class Recordset; }

namespace orv::report {

// An error of a report preparation or run; its text is shown to the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    QString message() const { return m_message; }
private:
    QString m_message;
};

// Type codes of the definition letters: "N" 1, "F" 2, "T" 3, "L" 4, "D" 5,
// "P" 6; any other letter gives 0 (the field still counts).
enum FieldType { ftUnknown = 0, ftInteger = 1, ftDecimal = 2, ftText = 3, ftLogical = 4, ftDate = 5, ftP = 6 };
int typeFromLetter(const QString& letter);

inline constexpr int kMaxFields = 501;      // field places 0 to 500 per data set
inline constexpr int kMaxSortFields = 11;

struct FieldDef {
    QString name;       // as in the definition file
    QString fullName;   // data set, "->", name: CUSTOMER->Razao
    int width = 0;
    int type = ftUnknown;
    int decimals = 0;
};

struct DataSet {
    QString name;                 // "CUSTOMER", "SALES"
    QVector<FieldDef> fields;
    // Position of a field by its full name or bare name: the exact spelling
    // first, then without regard to case; -1 when unknown.
    int find(const QString& name) const;
};

// One token of a data line: its text (unescaped) and whether it was quoted.
struct Token {
    QString text;
    bool quoted = false;
};

// ---- file helpers --------------------------------------------------------

// The entry of `folder` whose name equals `fileName` without regard to case,
// as a full path; when none exists, folder + "/" + fileName.
QString findFileNoCase(const QString& folder, const QString& fileName);
// Windows-1252 text with CR LF line ends (LF alone accepted when reading).
QStringList readLines(const QString& path);       // throws ReportError when it cannot be opened
void writeLines(const QString& path, const QStringList& lines);   // throws ReportError

// ---- value forms ---------------------------------------------------------

QString quoted(const QString& text);               // "…" with the escapes above
QString numberText(double v);                      // shortest, "." separator
QString dateYYMMDD(int year, int month, int day);  // 240315
// Splits one data line into tokens (quote- and escape-aware).
QVector<Token> splitLine(const QString& line);

// ---- definition files ----------------------------------------------------

// Reads "<folder>/<name>.DF" (name matched without regard to case) into a
// data set: at most 501 fields; reading stops at the end of the file or at a
// line that cannot be read. Throws ReportError when the file cannot be opened.
DataSet carrega_definicao(const QString& folder, const QString& name);

// The field-list name of a column: its last "." (searched from the
// second-to-last character back) becomes "_": T1.Valor -> T1_Valor.
QString fieldListName(const QString& name);

// ---- writers -------------------------------------------------------------

// Called between records so that windows repaint during a long export.
using Yield = std::function<void()>;

// The general writer: `Customer.db` and `Customer.df` of `folder` from every
// record of `rs` (left on its first record). A record set without records
// writes an empty `Customer.db` and the full field list, so that an earlier
// report's data is never printed again.
void writeReportData(db::Recordset& rs, const QString& folder, const Yield& yield = {});

// The finance writer: a constant first column ID_PARAM (1), the field "COD"
// as TIPO_CONTAS ("DESPESA" for 2, else "RECEITA"), remarks ("OBS…") empty,
// names in capitals, and the period texts appended when both are given.
void writeCashReportData(db::Recordset& rs, const QString& folder,
                         const QString& periodoInicial, const QString& periodoFinal,
                         const Yield& yield = {});

// ---- reader --------------------------------------------------------------

// Reads the records of a data file: one vector of tokens per line.
QVector<QVector<Token>> readDataFile(const QString& path);

} // namespace orv::report
