#pragma once
// A laid-out report: pages of placed elements in millimetres, ready for any
// device: the preview, a printer, a PDF file, or the plain-text dump that
// tests read.
#include <QFont>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;
class QPaintDevice;
class QWidget;

namespace orv::report {

struct Element {
    enum Kind { Text, Line, Box, Image, RichText };
    Kind kind = Text;
    QRectF rect;             // mm from the page's top-left corner
    QString text;            // Text: the text; RichText: HTML; Image: the file
    QFont font;              // point size as designed
    int align = 0;           // Qt::Alignment flags (horizontal)
    bool wrap = false;
    bool border = false;
};

struct Page {
    QVector<Element> elements;
};

// The receipt printers' roll: 80 mm wide, laid out in pages 297 mm long
// ("Bobina 80 mm" in the layout files); the size id Custom stands for it.
inline constexpr QPageSize::PageSizeId kBobina80 = QPageSize::Custom;
QPageSize pageSizeOf(QPageSize::PageSizeId id);

struct Document {
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    bool landscape = false;
    QVector<Page> pages;

    QSizeF pageSizeMM() const;
};

// Whether a one-line text is a figure (digits with their signs and
// separators, "R$", "%"): a figure is never cut, since a cut one reads as
// another ("100.000.000,…"); wider than its box it is drawn narrowed to it.
bool texto_numerico(const QString& texto);

// How a one-line text element stands in its box on `dev`: the text drawn
// (a text that is no figure and is too wide cut with "…") and its
// horizontal scale (below 1 for a figure narrowed to fit its box).
struct TextoNaCaixa {
    QString texto;
    qreal escala = 1;
};
TextoNaCaixa texto_na_caixa(const Element& e, QPaintDevice* dev);

// Paints one page on a painter whose device has its own resolution (PDF
// writer, printer, image): millimetres are converted with the device's dpi,
// fonts keep their point sizes. `origin` offsets the page (device pixels).
void paintPage(QPainter& p, const Document& d, int page, QPointF origin = {});

// The pages as text: "--- Página n ---", then one line per row of text on
// the page (texts of the same height joined by " | ", left to right).
QString textDump(const Document& d);

// Writes the document to a PDF file; throws ReportError on failure.
void writePdf(const Document& d, const QString& path);

// Asks for a printer through the dialog service and prints the chosen pages.
// Answers false when the user cancelled.
bool printDocument(const Document& d, QWidget* parent = nullptr);

} // namespace orv::report
