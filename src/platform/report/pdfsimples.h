#pragma once
// A small PDF writer for the documents most reports make: texts in the
// standard PDF fonts (Helvetica, Times, Courier and their bold and italic
// forms, WinAnsiEncoding), lines, boxes and images. Every text is one string
// drawn at once, which makes files many times smaller and faster to write
// than painting through QPdfWriter, which places every glyph by itself.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "platform/report/document.h"

namespace orv::report {

// Gives the picture of an image element's file (a null image draws nothing).
using ImageSource = std::function<QImage(const QString& path)>;

// The PDF 1.4 file of the document, or nothing when the document holds what
// this writer cannot draw: a rich-text block, or a character outside
// Windows-1252. Layout fonts map to the standard fonts by their family
// (Courier/monospace, Times/serif, otherwise Helvetica), weight and style;
// texts are aligned, cut ("…") and wrapped with the standard fonts' widths.
std::optional<QByteArray> simplePdf(const Document& d, const ImageSource& image);

// The height (mm) that this writer needs for the whole of a word-wrapped
// text element at the width of its rect.
double simplePdfWrappedHeight(const Element& e);

} // namespace orv::report
