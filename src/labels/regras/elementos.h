#pragma once
// The drawing elements of a label print job: the eight element kinds with
// their attribute records, the collections that the job owns, the element
// queue that keeps the order of adding, and the repeats drawn on every page.
//
// Units, for the job side (as callers fill the records): positions and
// lengths in millimetres (single precision), x from the left margin, y from
// the top margin (absolute) or from the running flow position (flowing);
// line, border and dot widths in tenths of a millimetre; font sizes in
// points; colours as Windows colour numbers &H00BBGGRR (red in the low byte);
// text alignment as DrawText format flags (0 left, 1 centre, 2 right,
// 4 vertically centred, 8 bottom, 16 word break, 32 single line).
//
// Page entries (what pagination places, paginacao.h) are copies of the same
// records with their widths in device pixels.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace orv::labels {

// An error of the label library: a number and a fixed description (and a
// source, usually empty), passed to the caller unchanged.
class RotulixError : public std::runtime_error {
public:
    RotulixError(int number, const QString& description, const QString& source = {});
    int number() const { return m_number; }
    QString description() const { return m_description; }
    QString source() const { return m_source; }
private:
    int m_number;
    QString m_description;
    QString m_source;
};

// Error numbers used by the library.
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscript = 9;          // also the job's range errors
inline constexpr int kErrDivisionByZero = 11;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrNoJob = 18;
inline constexpr int kErrObjectNotSet = 91;
// "Subscript out of range", "Overflow", ...: the descriptions of those numbers.
QString rotulixErrorText(int number);
[[noreturn]] void raiseRotulix(int number);

// Element kind codes (the first number of a queue entry).
enum ElementKind : int {
    kPageBreak = 0, kPoints = 1, kLine = 2, kRectangle = 3, kImage = 4,
    kLabel = 5, kLabelEx = 6, kTable = 7
};

// A picture of an image element. Reports its size in hundredths of a
// millimetre; the renderer knows how to paint its own kind.
class Picture {
public:
    virtual ~Picture() = default;
    virtual int32_t Width() const = 0;    // hundredths of a millimetre
    virtual int32_t Height() const = 0;
};

struct clsLabelAttributes {
    QString Caption;
    int32_t ForeColor = 0;
    QString FontName = QStringLiteral("Arial");
    float FontSize = 8.25f;
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
    bool PositionIsAbsolute = false;
    float Left = 0, Top = 0, Bottom = 0, Right = 0;
    float CellSpacing = 0;
    bool WordWrap = false;
    int32_t FillStyle = 1;
    int32_t FillColor = 0;
    int32_t BorderColor = 0;
    int16_t BorderWidth = 0;
    int32_t Align = 0;
    QString Tag;
};

struct clsLabelExAttributes {
    QString Caption;
    int32_t ForeColor = 0;
    QString FontName = QStringLiteral("Arial");
    float CharHeight = 8.25f;
    float CharWidth = 0;
    int32_t Angle = 0;           // tenths of a degree, counter-clockwise
    int32_t CharWeight = 0;      // 0 to 1000; 0 the font's default
    bool FontItalic = false, FontUnderline = false, FontStrikeOut = false;
    bool PositionIsAbsolute = false;
    float Left = 0, Top = 0, Bottom = 0, Right = 0;
    float CellSpacing = 0;
    int32_t FillStyle = 1;
    int32_t FillColor = 0;
    int16_t BorderWidth = 0;
    int32_t BorderColor = 0;
    bool WordWrap = false;
    int32_t Align = 0;
    QString Tag;
};

struct clsLineAttributes {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int16_t Size = 1;
    int32_t Color = 0;
    bool PositionIsAbsolute = false;
    QString Tag;
};

struct clsRectangleAttributes {
    bool PositionIsAbsolute = false;
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t FillStyle = 1;
    int32_t FillColor = 0;
    int32_t BorderColor = 0;
    int16_t BorderWidth = 1;
    QString Tag;
};

// One dot of a point set: x and y in millimetres.
struct PointXY { float x = 0, y = 0; };

struct clsPointAttributes {
    std::vector<PointXY> PointArray;   // point k is PointArray[k - 1]
    int16_t Size = 1;
    int32_t Color = 0;
    bool PositionIsAbsolute = false;
    QString Tag;
};

struct clsImageAttributes {
    std::shared_ptr<const Picture> Image;   // shared, never copied
    bool PositionIsAbsolute = false;
    float Left = 0, Top = 0;
    std::optional<float> Width, Height;     // absent: the picture's own size
    QString Tag;
};

struct clsColumnAttributes {
    float ColumnWidth = 0;
    int32_t TitleAlign = 0;
    int32_t BodyAlign = 0;
    QString Tag;
};

class clsColumns {
public:
    clsColumnAttributes& Add(float ColumnWidth = 0, int32_t TitleAlign = 0, int32_t BodyAlign = 0);
    int16_t Count() const;
    void Clear() { m_items.clear(); }
    clsColumnAttributes& Item(int16_t Index);
    const clsColumnAttributes& Item(int16_t Index) const;
private:
    std::deque<clsColumnAttributes> m_items;
};

// A two-dimensional text array indexed (column, row), both from 1.
class TextArray2D {
public:
    TextArray2D() = default;
    TextArray2D(int columns, int rows) : m_cols(columns), m_rows(rows), m_cells(size_t(std::max(0, columns)) * size_t(std::max(0, rows))) {}
    int columns() const { return m_cols; }
    int rows() const { return m_rows; }
    // Throws RotulixError 9 outside the bounds.
    QString& operator()(int column, int row);
    const QString& operator()(int column, int row) const;
private:
    int m_cols = 0, m_rows = 0;
    std::vector<QString> m_cells;
};

struct clsTableAttributes {
    TextArray2D TextArray;
    bool FirstRowIsTitle = true;
    float Left = 0, Top = 0;
    bool PositionIsAbsolute = false;
    float TitleHeight = 7;
    int32_t TitleForeColor = 0;
    QString TitleFontName = QStringLiteral("Arial");
    float TitleFontSize = 8.25f;
    bool TitleFontBold = true;
    bool TitleFontItalic = false, TitleFontUnderline = false, TitleFontStrikethru = false;
    bool TitleWordWrap = false;
    float BodyHeight = 5.5f;
    int32_t BodyForeColor = 0;
    QString BodyFontName = QStringLiteral("Arial");
    float BodyFontSize = 8.25f;
    bool BodyFontBold = false, BodyFontItalic = false, BodyFontUnderline = false, BodyFontStrikethru = false;
    bool BodyWordWrap = false;
    int16_t TotalColumns = 1;
    float ColumnSpacing = 0;
    float CellSpacing = 0;
    int16_t BorderWidth = 0;
    int32_t BorderColor = 0;
    clsColumns Columns;
    QString Tag;
};

// One drawable record of any kind: a repeat or a page entry.
using ElementRecord = std::variant<clsPointAttributes, clsLineAttributes, clsRectangleAttributes,
                                   clsImageAttributes, clsLabelAttributes, clsLabelExAttributes,
                                   clsTableAttributes>;

// The element queue: "kind/position" texts in the order of adding. Its
// entries array grows in steps of 20.
class clsQueue {
public:
    void Add(int32_t objType, int32_t objIndex);
    int32_t Count() const { return m_count; }
    // Entry Index; an index below 1 or above the capacity raises error 9,
    // one above Count within the capacity answers an empty text.
    QString Item(int32_t Index) const;
    int32_t capacity() const { return int32_t(m_entries.size()); }
    void release() { m_entries.clear(); m_count = 0; }
private:
    std::vector<QString> m_entries;
    int32_t m_count = 0;
};

// A collection of one element kind, numbered from 1. Add writes one entry
// into the job's queue; records live as long as the job and stay where they
// are (references returned by Add and Item remain valid).
template <class T, int Kind>
class ElementCollection {
public:
    explicit ElementCollection(clsQueue* queue) : m_queue(queue) {}
    int16_t Count() const;
    T& Item(int16_t Index);
    const T& Item(int16_t Index) const;
protected:
    // Appends `r` and writes the queue entry; the 32768th raises error 6 with
    // the record appended and no queue entry written.
    T& append(T r);
private:
    std::deque<T> m_items;
    clsQueue* m_queue;
};

class clsLabels : public ElementCollection<clsLabelAttributes, kLabel> {
public:
    using ElementCollection::ElementCollection;
    clsLabelAttributes& Add(const QString& Caption, float Left = 0, float Top = 0, float Right = 0,
                            float Bottom = 0, bool PositionIsAbsolute = false);
};
class clsLabelsEx : public ElementCollection<clsLabelExAttributes, kLabelEx> {
public:
    using ElementCollection::ElementCollection;
    clsLabelExAttributes& Add(const QString& Caption, float Left = 0, float Top = 0, float Right = 0,
                              float Bottom = 0, bool PositionIsAbsolute = false);
};
class clsLines : public ElementCollection<clsLineAttributes, kLine> {
public:
    using ElementCollection::ElementCollection;
    clsLineAttributes& Add(float X1 = 0, float Y1 = 0, float X2 = 0, float Y2 = 0, bool PositionIsAbsolute = false);
};
class clsRectangles : public ElementCollection<clsRectangleAttributes, kRectangle> {
public:
    using ElementCollection::ElementCollection;
    clsRectangleAttributes& Add(float Left = 0, float Top = 0, float Right = 0, float Bottom = 0,
                                bool PositionIsAbsolute = false);
};
class clsPoints : public ElementCollection<clsPointAttributes, kPoints> {
public:
    using ElementCollection::ElementCollection;
    clsPointAttributes& Add(const std::vector<PointXY>& PointArray, bool PositionIsAbsolute = false);
};
class clsImages : public ElementCollection<clsImageAttributes, kImage> {
public:
    using ElementCollection::ElementCollection;
    clsImageAttributes& Add(std::shared_ptr<const Picture> Image, float Left = 0, float Top = 0,
                            std::optional<float> Width = {}, std::optional<float> Height = {},
                            bool PositionIsAbsolute = false);
};
class clsTables : public ElementCollection<clsTableAttributes, kTable> {
public:
    using ElementCollection::ElementCollection;
    clsTableAttributes& Add(const TextArray2D& TextArray, float Left = 0, float Top = 0, int16_t BorderWidth = 0,
                            float CellSpacing = 0, bool PositionIsAbsolute = false);
};

class clsPageBreaks {
public:
    explicit clsPageBreaks(clsQueue* queue) : m_queue(queue) {}
    void Add();
    int16_t Count() const;
private:
    QStringList m_items;   // "pbr" each
    clsQueue* m_queue;
};

// Optional arguments of clsRepeats::AddLabel (left out: 0, empty, false).
struct RepeatLabelArgs {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool WordWrap = false;
    int32_t Align = 0, ForeColor = 0;
    QString FontName;
    float FontSize = 0;
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
    int16_t BorderWidth = 0;
    float CellSpacing = 0;
    int32_t BorderColor = 0, FillColor = 0, FillStyle = 0;
};
// Optional arguments of clsRepeats::AddLabelEx.
struct RepeatLabelExArgs {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool WordWrap = false;
    int32_t Align = 0, ForeColor = 0, Angle = 0;
    QString FontName;
    int32_t CharHeight = 0, CharWidth = 0, CharWeight = 0;
    bool FontItalic = false, FontUnderline = false, FontStrikeOut = false;
    int16_t BorderWidth = 0;
    float CellSpacing = 0;
    int32_t BorderColor = 0, FillColor = 0, FillStyle = 0;
};
// Elements drawn on every page. No queue entry; x from the left margin, y from
// the top edge of the printable area; "&[Page]" in a caption becomes the page
// number. An omitted argument overwrites the record's default (a fill style
// left out is 0, solid).
class clsRepeats {
public:
    void AddPoint(const std::vector<PointXY>& PointArray, int16_t Size = 0, int32_t Color = 0);
    void AddLine(float X1 = 0, float Y1 = 0, float X2 = 0, float Y2 = 0, int16_t Size = 0, int32_t Color = 0);
    void AddLabel(const QString& Caption, const RepeatLabelArgs& a);
    void AddLabel(const QString& Caption) { AddLabel(Caption, RepeatLabelArgs()); }
    void AddLabelEx(const QString& Caption, const RepeatLabelExArgs& a);
    void AddLabelEx(const QString& Caption) { AddLabelEx(Caption, RepeatLabelExArgs()); }
    void AddImage(std::shared_ptr<const Picture> Image, float Left = 0, float Top = 0,
                  std::optional<float> Width = {}, std::optional<float> Height = {});
    void AddRectangle(int32_t BorderColor = 0, int16_t BorderWidth = 0, float Left = 0, float Top = 0,
                      float Right = 0, float Bottom = 0, int32_t FillColor = 0, int32_t FillStyle = 0);
    ElementRecord& Item(int16_t Index);
    const ElementRecord& Item(int16_t Index) const;
    int16_t Count() const;
private:
    std::deque<ElementRecord> m_items;
};

// Replaces every "&[Page]" (case-sensitive) by the page number.
QString replacePageField(const QString& caption, int page);

// The cell-fill group of drawn column `column` in a row's fill list
// ("col,style,colour,box,..."), when the list holds it in full and it names
// that column.
struct CellFill { int32_t FillStyle = 0, FillColor = 0, BoxColor = 0; };
std::optional<CellFill> cellFill(const QStringList& fillList, int column);

} // namespace orv::labels
