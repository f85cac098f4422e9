#pragma once
// The page renderer of the label print job: draws one page (the repeats, the
// page's entries, then the white margin bands) on a painter at a zoom factor.
// The painter's device is the target: a page picture, the printer or a PDF
// writer; lengths go through its own resolution. Errors of the page store
// (a page outside 1 to the page count) or of the data reach the caller.
#include <QImage>
#include <QString>

#include "labels/regras/elementos.h"

class QPainter;

namespace orv::labels {

class clsPrint;

// A picture of an image element, over a QImage. Its size in hundredths of a
// millimetre comes from the image's resolution unless given.
class QtPicture : public Picture {
public:
    explicit QtPicture(QImage image);
    QtPicture(QImage image, int32_t widthHmm, int32_t heightHmm);
    int32_t Width() const override { return m_width; }
    int32_t Height() const override { return m_height; }
    const QImage& image() const { return m_image; }
private:
    QImage m_image;
    int32_t m_width = 0, m_height = 0;
};

// Draws page `pageNo` (1-based) of `job` on `target`, whose origin is the
// top-left corner of the printable area. `zoom` 1 = 100 %; the offsets are
// millimetres at zoom 1. Raises RotulixError 9 for a page outside the store.
void RenderPage(QPainter& target, const clsPrint& job, int pageNo, float zoom, int offsetX, int offsetY);

// Draws `text` into the pixel rectangle with DrawText format flags (0 left,
// 1 centre, 2 right, 4 vertically centred, 8 bottom, 16 word break,
// 32 single line), clipped to the rectangle. An empty text draws nothing.
void DrawTextInRect(QPainter& target, const QString& text, int left, int top, int right, int bottom, int32_t format);

// The Qt alignment and text flags of DrawText format flags.
int qtTextFlags(int32_t format);
// A Windows colour number &H00BBGGRR as a colour.
QColor colorOfWin(int32_t c);

} // namespace orv::labels
