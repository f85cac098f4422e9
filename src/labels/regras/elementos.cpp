/*
 * Builds the drawing records of a label print job and keeps them in collections numbered from 1.
 * An element collection's Add fills a record and passes it to append, which stores it and then
 * writes its kind and position to the queue shared by the collections; that queue is what keeps
 * the order between different kinds. Repeats go into a list of their own, and columns belong to
 * their table, so neither touches the queue. A bad index or a count too large for 16 bits leaves
 * through raiseRotulix as a RotulixError. The helpers at the end fill in page numbers and read
 * cell fills from text lists.
 */
#include "labels/regras/elementos.h"

#include <algorithm>
#include <cmath>

namespace orv::labels {

// The base class receives the description as UTF-8, so a handler that knows only std::exception
// still reads it through what().
RotulixError::RotulixError(int number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description), m_source(source) {}

// A number without a case here, kErrNoJob among them, gets the general text of the default branch.
QString rotulixErrorText(int number) {
    switch (number) {
    case kErrOverflow: return QStringLiteral("Overflow");
    case kErrSubscript: return QStringLiteral("Subscript out of range");
    case kErrDivisionByZero: return QStringLiteral("Division by zero");
    case kErrTypeMismatch: return QStringLiteral("Type mismatch");
    case kErrObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void raiseRotulix(int number) { throw RotulixError(number, rotulixErrorText(number)); }

namespace {
// Positions are 16-bit because Item takes an int16_t. A size of 32767 passes; 32768 raises error 6
// instead of wrapping to a negative count.
int16_t rotulixCount16(size_t n) {
    if (n > 32767) raiseRotulix(kErrOverflow);
    return int16_t(n);
}
// What a repeated label and an extended one take alike from their
// arguments: caption, box, wrapping, alignment, colour and font name
// (Arial when none is given).
template <class Atributos, class Argumentos>
void rotulixCopiaTexto(Atributos& r, const QString& Caption, const Argumentos& a) {
    // Works for both label kinds because their members share these names. Size, weight and
    // strike-out members differ between the kinds, so the callers copy those themselves.
    r.Caption = Caption;
    r.Left = a.Left; r.Top = a.Top; r.Right = a.Right; r.Bottom = a.Bottom;
    r.WordWrap = a.WordWrap;
    r.Align = a.Align;
    r.ForeColor = a.ForeColor;
    // The argument structs leave FontName empty by default, and a plain copy would wipe out the
    // record's own "Arial".
    r.FontName = a.FontName.isEmpty() ? QStringLiteral("Arial") : a.FontName;
}

// Their border, cell spacing and fill.
template <class Atributos, class Argumentos>
void rotulixCopiaMoldura(Atributos& r, const Argumentos& a) {
    // Copied without substitution: a border width of 0 stays 0 here, while AddLine and
    // AddRectangle turn a 0 width into 1.
    r.BorderWidth = a.BorderWidth;
    r.CellSpacing = a.CellSpacing;
    r.BorderColor = a.BorderColor; r.FillColor = a.FillColor; r.FillStyle = a.FillStyle;
}

} // namespace

// -- columns and text arrays --------------------------------------------------

clsColumnAttributes& clsColumns::Add(float ColumnWidth, int32_t TitleAlign, int32_t BodyAlign) {
    clsColumnAttributes c;
    c.ColumnWidth = ColumnWidth;
    c.TitleAlign = TitleAlign;
    c.BodyAlign = BodyAlign;
    m_items.push_back(c);
    // Points into the deque, where adding at the end does not move existing elements, so the
    // reference outlives later Adds. Clear ends it.
    return m_items.back();
}
int16_t clsColumns::Count() const { return rotulixCount16(m_items.size()); }
clsColumnAttributes& clsColumns::Item(int16_t Index) {
    // The lower bound is tested first, because a negative index cast to size_t would become a huge
    // number. Index 1 reads m_items[0]; index 0 or Count + 1 raises error 9.
    if (Index < 1 || size_t(Index) > m_items.size()) raiseRotulix(kErrSubscript);
    return m_items[size_t(Index - 1)];
}
const clsColumnAttributes& clsColumns::Item(int16_t Index) const {
    // The other overload changes nothing, so casting const away alters no state and keeps the
    // bounds check in one place.
    return const_cast<clsColumns*>(this)->Item(Index);
}

QString& TextArray2D::operator()(int column, int row) {
    // An array built without sizes has 0 columns and 0 rows, so any index raises here before the
    // cells are touched.
    if (column < 1 || column > m_cols || row < 1 || row > m_rows) raiseRotulix(kErrSubscript);
    // Cells lie row after row. With 3 columns, column 2 of row 3 is cell 2 * 3 + 1 = 7.
    return m_cells[size_t(row - 1) * size_t(m_cols) + size_t(column - 1)];
}
const QString& TextArray2D::operator()(int column, int row) const {
    return const_cast<TextArray2D*>(this)->operator()(column, row);
}

// -- queue -------------------------------------------------------------------

void clsQueue::Add(int32_t objType, int32_t objIndex) {
    // The count goes up first, so it is both the size needed and the new entry's position. The
    // 21st Add finds 20 slots and grows them to 40; the unused slots hold empty texts.
    ++m_count;
    if (size_t(m_count) > m_entries.size()) m_entries.resize(m_entries.size() + 20);
    // The third label (kind 5) is written as "5/3". A reader splits at the slash to get the
    // collection and the index in it.
    m_entries[size_t(m_count - 1)] = QString::number(objType) + QLatin1Char('/') + QString::number(objIndex);
}

QString clsQueue::Item(int32_t Index) const {
    // Tested against the slots, not against Count: after three Adds, Item(20) gives an empty text
    // and Item(21) raises.
    if (Index < 1 || size_t(Index) > m_entries.size()) raiseRotulix(kErrSubscript);
    return m_entries[size_t(Index - 1)];
}

// -- collections -------------------------------------------------------------

template <class T, int Kind>
int16_t ElementCollection<T, Kind>::Count() const { return rotulixCount16(m_items.size()); }

template <class T, int Kind>
T& ElementCollection<T, Kind>::Item(int16_t Index) {
    // The same limits as the positions written to the queue: entry "5/3" is read back with Item(3)
    // of the label collection.
    if (Index < 1 || size_t(Index) > m_items.size()) raiseRotulix(kErrSubscript);
    return m_items[size_t(Index - 1)];
}
template <class T, int Kind>
const T& ElementCollection<T, Kind>::Item(int16_t Index) const {
    return const_cast<ElementCollection*>(this)->Item(Index);
}

template <class T, int Kind>
T& ElementCollection<T, Kind>::append(T r) {
    // The record must be stored before Count is asked, since the new count is the position that
    // goes into the queue. Once the limit is passed, Count raises on each later call too, while
    // Item still reaches records 1 to 32767.
    m_items.push_back(std::move(r));
    const int16_t n = Count();   // the 32768th raises here, record appended
    m_queue->Add(Kind, n);
    return m_items.back();
}

// The member templates are defined in this source file, so other sources can link only to the
// kinds instantiated here. A new element kind needs its own line.
template class ElementCollection<clsLabelAttributes, kLabel>;
template class ElementCollection<clsLabelExAttributes, kLabelEx>;
template class ElementCollection<clsLineAttributes, kLine>;
template class ElementCollection<clsRectangleAttributes, kRectangle>;
template class ElementCollection<clsPointAttributes, kPoints>;
template class ElementCollection<clsImageAttributes, kImage>;
template class ElementCollection<clsTableAttributes, kTable>;

clsLabelAttributes& clsLabels::Add(const QString& Caption, float Left, float Top, float Right, float Bottom,
                                   bool PositionIsAbsolute) {
    // Only caption, box and positioning are set; font, colours and border keep the record's
    // defaults until the caller changes them through the returned reference. The queue holds just
    // kind and position, so such changes need no new entry.
    clsLabelAttributes r;
    r.Caption = Caption;
    r.Left = Left; r.Top = Top; r.Right = Right; r.Bottom = Bottom;
    r.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(r));
}

clsLabelExAttributes& clsLabelsEx::Add(const QString& Caption, float Left, float Top, float Right, float Bottom,
                                       bool PositionIsAbsolute) {
    clsLabelExAttributes r;
    r.Caption = Caption;
    r.Left = Left; r.Top = Top; r.Right = Right; r.Bottom = Bottom;
    r.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(r));
}

clsLineAttributes& clsLines::Add(float X1, float Y1, float X2, float Y2, bool PositionIsAbsolute) {
    clsLineAttributes r;
    r.X1 = X1; r.Y1 = Y1; r.X2 = X2; r.Y2 = Y2;
    r.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(r));
}

clsRectangleAttributes& clsRectangles::Add(float Left, float Top, float Right, float Bottom, bool PositionIsAbsolute) {
    clsRectangleAttributes r;
    r.Left = Left; r.Top = Top; r.Right = Right; r.Bottom = Bottom;
    r.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(r));
}

clsPointAttributes& clsPoints::Add(const std::vector<PointXY>& PointArray, bool PositionIsAbsolute) {
    clsPointAttributes r;
    r.PointArray = PointArray;
    r.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(r));
}

clsImageAttributes& clsImages::Add(std::shared_ptr<const Picture> Image, float Left, float Top,
                                   std::optional<float> Width, std::optional<float> Height, bool PositionIsAbsolute) {
    clsImageAttributes r;
    // Takes over the caller's shared pointer, so the record keeps the picture alive without
    // duplicating its data.
    r.Image = std::move(Image);
    r.Left = Left; r.Top = Top;
    r.Width = Width; r.Height = Height;
    r.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(r));
}

clsTableAttributes& clsTables::Add(const TextArray2D& TextArray, float Left, float Top, int16_t BorderWidth,
                                   float CellSpacing, bool PositionIsAbsolute) {
    clsTableAttributes r;
    // The texts are copied, so later changes to the caller's array do not reach the table. Columns
    // starts empty and is filled through the returned reference.
    r.TextArray = TextArray;
    r.Left = Left; r.Top = Top;
    r.BorderWidth = BorderWidth;
    r.CellSpacing = CellSpacing;
    r.PositionIsAbsolute = PositionIsAbsolute;
    return append(std::move(r));
}

void clsPageBreaks::Add() {
    // The text is only a marker; what matters is the list's length, which numbers the break. As in
    // append, it is stored before Count is called, so an overflow raises before the queue entry is
    // written.
    m_items.append(QStringLiteral("pbr"));
    m_queue->Add(kPageBreak, Count());
}
int16_t clsPageBreaks::Count() const { return rotulixCount16(size_t(m_items.size())); }

// -- repeats -------------------------------------------------------------------

void clsRepeats::AddPoint(const std::vector<PointXY>& PointArray, int16_t Size, int32_t Color) {
    clsPointAttributes r;
    r.PointArray = PointArray;
    // The argument's default is 0, so leaving the size out gives 1, the same as the record's own
    // default. Negative sizes pass unchanged.
    r.Size = Size == 0 ? 1 : Size;
    r.Color = Color;
    m_items.emplace_back(std::move(r));
}

void clsRepeats::AddLine(float X1, float Y1, float X2, float Y2, int16_t Size, int32_t Color) {
    clsLineAttributes r;
    r.X1 = X1; r.Y1 = Y1; r.X2 = X2; r.Y2 = Y2;
    r.Size = Size == 0 ? 1 : Size;
    r.Color = Color;
    m_items.emplace_back(std::move(r));
}

void clsRepeats::AddLabel(const QString& Caption, const RepeatLabelArgs& a) {
    clsLabelAttributes r;
    rotulixCopiaTexto(r, Caption, a);
    // Zero, which is what an omitted size arrives as, and negative sizes fall back to the record's
    // default of 8.25 points.
    r.FontSize = a.FontSize > 0 ? a.FontSize : 8.25f;
    r.FontBold = a.FontBold; r.FontItalic = a.FontItalic;
    r.FontUnderline = a.FontUnderline; r.FontStrikethru = a.FontStrikethru;
    rotulixCopiaMoldura(r, a);
    m_items.emplace_back(std::move(r));
}

void clsRepeats::AddLabelEx(const QString& Caption, const RepeatLabelExArgs& a) {
    clsLabelExAttributes r;
    rotulixCopiaTexto(r, Caption, a);
    r.Angle = a.Angle;
    // Unlike AddLabel's font size, a height of 0 is kept: leaving it out replaces the record's
    // 8.25 with 0.
    r.CharHeight = float(a.CharHeight);
    r.CharWidth = float(a.CharWidth);
    r.CharWeight = a.CharWeight;
    r.FontItalic = a.FontItalic; r.FontUnderline = a.FontUnderline; r.FontStrikeOut = a.FontStrikeOut;
    rotulixCopiaMoldura(r, a);
    m_items.emplace_back(std::move(r));
}

void clsRepeats::AddImage(std::shared_ptr<const Picture> Image, float Left, float Top, std::optional<float> Width,
                          std::optional<float> Height) {
    clsImageAttributes r;
    r.Image = std::move(Image);
    r.Left = Left; r.Top = Top;
    r.Width = Width; r.Height = Height;
    m_items.emplace_back(std::move(r));
}

void clsRepeats::AddRectangle(int32_t BorderColor, int16_t BorderWidth, float Left, float Top, float Right,
                              float Bottom, int32_t FillColor, int32_t FillStyle) {
    clsRectangleAttributes r;
    r.BorderColor = BorderColor;
    // An omitted border width becomes 1, but an omitted fill style is stored as 0 in place of the
    // record's default 1.
    r.BorderWidth = BorderWidth == 0 ? 1 : BorderWidth;
    r.Left = Left; r.Top = Top; r.Right = Right; r.Bottom = Bottom;
    r.FillColor = FillColor;
    r.FillStyle = FillStyle;
    m_items.emplace_back(std::move(r));
}

ElementRecord& clsRepeats::Item(int16_t Index) {
    // The index counts repeats of all kinds together in the order of adding; the caller finds out
    // from the variant which kind it got.
    if (Index < 1 || size_t(Index) > m_items.size()) raiseRotulix(kErrSubscript);
    return m_items[size_t(Index - 1)];
}
const ElementRecord& clsRepeats::Item(int16_t Index) const { return const_cast<clsRepeats*>(this)->Item(Index); }
int16_t clsRepeats::Count() const { return rotulixCount16(m_items.size()); }

QString replacePageField(const QString& caption, int page) {
    // QString::replace works in place, so it runs on a copy and the stored caption keeps its field
    // for the next page. "Folha &[Page]" with page 3 gives "Folha 3"; "&[page]" stays as it is.
    QString s = caption;
    return s.replace(QStringLiteral("&[Page]"), QString::number(page), Qt::CaseSensitive);
}

namespace {
// The number a text starts with (blanks skipped), 0 when there is none.
double rotulixLeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    // Takes an optional sign, then digits and points, and stops at the first other character: "
    // 12,5" gives 12 and "-3x" gives -3.
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.'))) ++i;
    // The collected prefix may still be no number, as with "-" alone or "1.2.3"; the conversion
    // then fails and the answer is 0.
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}
int32_t rotulixToLong(double v) {
    // Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4. The range is tested after rounding, so 2147483647.4 still fits and 2147483647.5
    // raises error 6.
    const double r = std::nearbyint(v);
    if (r > 2147483647.0 || r < -2147483648.0) raiseRotulix(kErrOverflow);
    return int32_t(r);
}
} // namespace

std::optional<CellFill> cellFill(const QStringList& fillList, int column) {
    if (column < 1) return std::nullopt;
    // Each column owns four entries. Column 3 starts at entry 8 and needs a list of at least 12; a
    // shorter list means no fill.
    const qsizetype base = qsizetype(column - 1) * 4;
    if (fillList.size() < base + 4) return std::nullopt;
    // The position alone is not enough. In the list "2,0,255,1" the first group names column 2, so
    // column 1 gets no fill, and column 2 gets none either because the list ends before its place.
    if (rotulixLeadingNumber(fillList[base]) != column) return std::nullopt;
    CellFill f;
    // Text without a leading number counts as 0, but a number too large for 32 bits raises error 6
    // rather than giving an empty answer.
    f.FillStyle = rotulixToLong(rotulixLeadingNumber(fillList[base + 1]));
    f.FillColor = rotulixToLong(rotulixLeadingNumber(fillList[base + 2]));
    f.BoxColor = rotulixToLong(rotulixLeadingNumber(fillList[base + 3]));
    return f;
}

} // namespace orv::labels
