// The label sheet layout's cells and boxes.
#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

#include "labels/regras/folha.h"

using namespace orv::labels;

// Checks the sheet arithmetic without a printer: SheetCursor deals out columns and rows, marking a
// cell that starts a new sheet, and labelBox turns a cell into millimetre edges.
TEST(RotulixSheet, CellsRunAcrossThenDownThenToANewSheet) {
    struct Case { int16_t across, down; int labels; const char* cells; };
    const Case cases[] = {
        {3, 2, 7, "1,1 2,1 3,1 1,2 2,2 3,2 |1,1"},
        {3, 2, 6, "1,1 2,1 3,1 1,2 2,2 3,2"},
        {0, 3, 4, "1,1 1,2 1,3 |1,1"},         // none across: one label per row
        {2, 0, 3, "|1,1 |2,1 |1,1"},           // none down: a break before every label
    };
    for (const Case& c : cases) {
        // The cursor remembers its place between calls, so each case starts with a fresh one.
        SheetCursor cur;
        QStringList got;
        for (int k = 0; k < c.labels; ++k) {
            const SheetCell cell = cur.next(c.across, c.down);
            got << QStringLiteral("%1%2,%3").arg(cell.newSheet ? "|" : "").arg(cell.column).arg(cell.row);
        }
        EXPECT_EQ(got.join(' '), QString::fromLatin1(c.cells)) << c.across << "x" << c.down;
    }
}

TEST(RotulixSheet, BoxesInMillimetresFromInchesAndTwips) {
    const LabelBox b = labelBox(2.625f, 1.0f, 2, 3, 1440, 720);
    // Column 2 starts one width in: 2.625 x 25.4 = 66.675, plus a margin of 1440 twips, or 25.4,
    // gives 92.075.
    EXPECT_FLOAT_EQ(b.left, 92.075f);
    EXPECT_FLOAT_EQ(b.right, 92.075f + 66.675f);
    // Row 3 has two rows above it, and 720 twips is half an inch, 12.7.
    EXPECT_FLOAT_EQ(b.top, 2 * 25.4f + 12.7f);
    EXPECT_FLOAT_EQ(b.bottom, 2 * 25.4f + 12.7f + 25.4f);
}
