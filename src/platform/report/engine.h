#pragma once
// The report engine: lays a layout out over the report data files.
//
// A run goes as the report manager drives it:
//   fparam(appDir)        reads the definitions of the data sets "CUSTOMER"
//                         (Customer.df) and "SALES" (SALES.DF)
//   RvbInit(layoutFile)   opens the run on a layout: 0 started, 1 the layout
//                         has no file yet and must be edited
//   ordenar_relatorio()   sorts the "CUSTOMER" records by the layout's sort
//                         fields (type-aware and stable) and, when the layout
//                         uses a field of "SALES", joins every record with the
//                         "SALES" records of the same first column; the result
//                         is the work file "temp <n>.srt" of the program's folder
//   run()                 reads the work file once, takes the typed values of
//                         its records and feeds them to the layouter: a
//                         preprocess pass first when the layout asks for two
//                         passes (page count, totals in headers), then the
//                         real pass, which answers the laid-out document.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

#include "platform/report/datafiles.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"

namespace orv::report {

// A field the layout names, resolved in a data set.
struct DataField {
    QString fullName;     // as the layout names it
    int set = 0;          // 0 "CUSTOMER", 1 "SALES"
    int pos = 0;          // place in its data set
    int type = ftText;
    int decimals = 0;
};

struct RunOptions {
    QDateTime agora = QDateTime::currentDateTime();   // the date items
    // The report's own texts: "{chave}" in a text item (or rich text) prints
    // the value of "chave" (the report manager gives "empresa" and "cnpj",
    // the company's name and CNPJ from the settings).
    QHash<QString, QString> textos;
};

// Two-digit years of the data files: 00 to 50 are 20xx, 51 to 99 are 19xx.
QDate dateFromYYMMDD(const QString& digits);

// Display text of a value of a data field, by its format or, without one, by
// its type: numbers "#,##0.00" (with the field's decimals), whole numbers "0",
// dates "dd/mm/yyyy", yes/no "Sim"/"Não", texts as they are.
QString formatValue(const QVariant& v, int type, int decimals, const QString& format);

class Engine {
public:
    Engine();

    // Reads the definitions of both data sets from the program's folder.
    // Throws ReportError when a definition file cannot be opened; with
    // `vendas_opcionais` (the counter sales' receipts) a missing SALES.DF
    // leaves "SALES" without fields and a missing SALES.DB joins nothing.
    void fparam(const QString& appDir, bool vendas_opcionais = false);
    QString appDir() const { return m_appDir; }
    const DataSet& dataSet(int i) const { return m_sets[i]; }
    DataSet& dataSet(int i) { return m_sets[i]; }

    // Opens a run on the layout file (full path). Answers 1 when the file does
    // not exist or is empty (the layout must be edited first), 0 otherwise.
    // Throws ReportError for an unreadable layout or a field that the data
    // sets do not have.
    int RvbInit(const QString& layoutPath);
    const Layout& layout() const { return m_layout; }
    bool preprocess() const { return m_layout.twoPass; }
    QString workFile() const;

    void ordenar_relatorio();

    // ordenar_relatorio, the passes, and the document of the real pass.
    // The texts set here stand in for those the options do not give
    // ("empresa" and "cnpj" are empty until set).
    Document run(const RunOptions& options = {});
    void setTextos(const QHash<QString, QString>& textos) { m_textos = textos; }
    const QHash<QString, QString>& textos() const { return m_textos; }

    // Resolves a field name in the data sets; false when unknown.
    bool resolve(const QString& name, DataField& out) const;

private:
    QString m_appDir;
    DataSet m_sets[3];
    Layout m_layout;
    QVector<DataField> m_fields;
    QVector<int> m_sortFields;   // data-field index of each sort field
    int m_handle = 0;
    bool m_joinSales = false;
    bool m_vendasOpcionais = false;
    QHash<QString, QString> m_textos;
};

} // namespace orv::report
