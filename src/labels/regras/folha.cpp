/*
 * Turns the running order of labels into sheet cells, and a cell with its text offsets into a box
 * in millimetres.
 */
#include "labels/regras/folha.h"

#include "labels/regras/elementos.h"

namespace orv::labels {

SheetCell SheetCursor::next(int16_t numberAcross, int16_t numberDown) {
    SheetCell cell;
    if (m_column == 32767) raiseRotulix(kErrOverflow);
    ++m_column;
    // With 3 across and 2 down, the seventh label reaches column 4, wraps to 1, makes row 3 and so
    // opens a new sheet at row 1.
    if (m_column > numberAcross) m_column = 1;
    if (m_column == 1) {
        if (m_row == 32767) raiseRotulix(kErrOverflow);
        ++m_row;
    }
    if (m_row > numberDown) {
        m_row = 1;
        cell.newSheet = true;
    }
    cell.column = m_column;
    cell.row = m_row;
    return cell;
}

LabelBox labelBox(float horizontalPitchIn, float verticalPitchIn, int column, int row, int32_t leftPosTwips,
                  int32_t topPosTwips) {
    const double hp = double(horizontalPitchIn) * kMMPerInch;
    const double vp = double(verticalPitchIn) * kMMPerInch;
    // A 2-inch pitch, column 2 and 720 twips give 50.8 + 12.7 = 63.5 mm.
    const double left = hp * (column - 1) + double(leftPosTwips) * kMMPerInch / 1440.0;
    const double top = (row - 1) * vp + double(topPosTwips) * kMMPerInch / 1440.0;
    LabelBox b;
    b.left = float(left);
    b.top = float(top);
    b.right = float(left + hp);
    b.bottom = float(top + vp);
    return b;
}

} // namespace orv::labels
