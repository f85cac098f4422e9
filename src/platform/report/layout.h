#pragma once
// A report layout: page set-up, bands, items and the sort list, kept in one
// self-contained, versioned text file `<nome>.fp` in the program's folder.
//
// The file is JSON with the keys in Portuguese, one item per line:
//   { "versao": 1, "titulo": "...",
//     "pagina": { "tamanho": "A4", "orientacao": "retrato",
//                 "margens": { "esquerda": 10, "topo": 10, "direita": 10, "base": 10 } },
//     "fonte": { "familia": "DejaVu Sans", "tamanho": 9 },
//     "duas_passagens": false,
//     "ordenacao": [ "CUSTOMER->Cidade", "CUSTOMER->Razao" ],
//     "faixas": [ { "tipo": "detalhe", "altura": 5, "itens": [ {...}, ... ] }, ... ] }
// Lengths are millimetres; item positions are relative to their band.
// See docs/reports.md for every key.
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orv::report {

inline constexpr int kLayoutVersion = 1;

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class ItemKind { Text, Field, PageNumber, Date, Count, Sum, Image, RichText, Line, Box };

struct FontSpec {
    QString family;          // empty: the layout's font
    double size = 0;         // points; 0: the layout's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct Item {
    ItemKind kind = ItemKind::Text;
    double x = 0, y = 0, w = 40, h = 5;     // mm, relative to the band
    QString text;      // Text: the text; PageNumber: template with {pagina} and {paginas};
                       // RichText: HTML (fields as {CUSTOMER->Campo})
    QString field;     // Field, Sum: full field name, CUSTOMER->Valor
    QString format;    // Field, Date, Count, Sum: display format (see docs)
    QString file;      // Image, RichText: a file of the program's folder
    int level = -1;    // Count, Sum: 0 the whole report, k group level k; -1 the band's own
    QString align;     // "esquerda" (default), "centro", "direita"
    FontSpec font;
    bool border = false;
    bool wrap = false;
    bool grow = false; // Text, Field with wrap, in a body band or the report
                       // header: the box (and its band) grows to hold the whole
                       // text; what lies below it in the band moves down with it
};

struct Band {
    BandKind kind = BandKind::Detail;
    int level = 0;            // group bands: 1 = first sort field
    double height = 5;        // mm
    bool newPage = false;     // group header: start on a new page
    bool repeat = false;      // group header: printed again at the top of every page its group goes on to
    QVector<Item> items;
};

struct Layout {
    int versao = kLayoutVersion;
    QString titulo;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};     // mm: left, top, right, bottom
    FontSpec font{QStringLiteral("DejaVu Sans"), 9};
    bool twoPass = false;                  // the preprocess pass
    QStringList sort;                      // full field names, at most 11
    QVector<Band> bands;

    const Band* band(BandKind k, int level = 0) const;
    Band* band(BandKind k, int level = 0);
    Band& ensureBand(BandKind k, int level = 0);   // adds it in the usual order
    int groupLevels() const;               // highest group band level
    QSizeF pageSizeMM() const;             // oriented
    double bodyWidth() const;              // page width less margins
    // Every field the layout names (fields, sums, sort list, rich text; the
    // rich-text files are read from `folder` when one is given).
    QStringList fieldNames(const QString& folder = {}) const;
};

// Band and item names of the file format.
QString bandKindName(BandKind k);
QString itemKindName(ItemKind k);
QString bandCaption(const Band& b);        // "Cabeçalho do grupo 1"...

// Reading and writing. Both throw ReportError.
Layout parseLayout(const QByteArray& text);
QByteArray layoutText(const Layout& l);
Layout loadLayout(const QString& path);
void saveLayout(const Layout& l, const QString& path);

// Layout names become file names only through this check: not blank, no
// path separators, drive letters, wildcards or control characters, not made
// of dots alone, and short enough for a file name with ".fp".
bool isSafeLayoutName(const QString& nome);
// The layout file of `nome` inside `appDir`: an existing file whose name
// matches without regard to case, else appDir/<nome>.fp. Throws ReportError
// for an unsafe name.
QString layoutFilePath(const QString& appDir, const QString& nome);
// The same from a file name such as arquivo_relatorio ("nome.fp").
QString layoutFileFromName(const QString& appDir, const QString& fileName);

} // namespace orv::report
