#pragma once
// The label sheet layout's arithmetic: which cell of the sheet each report
// label takes (across, then down, a new sheet after the last row) and the box
// of its text in millimetres. Sheet measures in inches, text offsets in twips.
#include <cstdint>

namespace orv::labels {

struct SheetCell {
    int16_t column = 0;
    int16_t row = 0;
    bool newSheet = false;   // a page break comes before this label
};

// Walks the cells: column 1..across, each return to column 1 starts a row,
// a row past `down` starts a new sheet at row 1. The first label takes
// column 1, row 1 of the first sheet. Counters past 32767 raise error 6.
class SheetCursor {
public:
    SheetCell next(int16_t numberAcross, int16_t numberDown);
private:
    int16_t m_column = 0;
    int16_t m_row = 0;
};

struct LabelBox { float left = 0, top = 0, right = 0, bottom = 0; };

// The box of a label's text in millimetres: one pitch wide and high, from the
// text's offset inside its cell.
LabelBox labelBox(float horizontalPitchIn, float verticalPitchIn, int column, int row,
                  int32_t leftPosTwips, int32_t topPosTwips);

inline constexpr double kMMPerInch = 25.4;

} // namespace orv::labels
