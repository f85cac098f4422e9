// Pagination of the label print job. Figures: top and bottom margins 10 mm,
// printable height 277 mm, so the usable height is 257 and the page bottom 267.
#include <gtest/gtest.h>

#include "labels/regras/trabalho_impressao.h"
#include "rotulix_fakes.h"

using namespace orv::labels;
using orv::labels::test::FakePrinter;

namespace {

// Keeps one fake printer and one job set up alike for each test: a 10 mm top margin puts the first
// flowing item at 10, and a 5 mm left margin is added to x. The job is built on the printer, so
// the printer is declared first and outlives it.
class RotulixPaginate : public ::testing::Test {
protected:
    void SetUp() override {
        printer.insetMM = 10;   // printable 190 x 277
        job = std::make_unique<clsPrint>(printer);
        job->setTopMargin(10);
        job->setBottomMargin(10);
        job->setLeftMargin(5);
        // Fixes the scale at 96 dpi, since line and border widths come out in whole device pixels
        // and their expected values depend on it.
        job->SetDeviceScale(96, 96);
        // The page figures below rest on this height, so a mismatch ends the test before its body
        // runs.
        ASSERT_FLOAT_EQ(job->PrintableHeight(), 277);
    }
    // A flowing filler that leaves the running position at `y`.
    void flowTo(float y) { job->Labels.Add(QString(), 0, y - 10, 0, y - 10, false); }
    // The page counts from 1 and the entry from 0. A page or entry out of range throws from at(),
    // and an entry of another kind throws from std::get. The reference points into PageList, so
    // fetch it again after another Paginate.
    template <class T>
    const T& entry(int page, int i) { return std::get<T>(job->PageList.at(size_t(page - 1)).at(size_t(i))); }
    size_t entries(int page) { return job->PageList.at(size_t(page - 1)).size(); }

    FakePrinter printer;
    std::unique_ptr<clsPrint> job;
};

// A table of `rows` texts (row 1 the title) with one drawn column.
TextArray2D rotulixTableText(int rows) {
    // Indexed column first, then row, both from 1. Each row carries its own number as text, so a
    // test can tell which source row landed where.
    TextArray2D a(2, rows);
    for (int r = 1; r <= rows; ++r) {
        a(1, r) = QString::number(r);
        a(2, r) = QStringLiteral("1,0,255,0");
    }
    return a;
}

TEST_F(RotulixPaginate, EmptyJobRaises18AndKeepsThePreviousPages) {
    try {
        job->Paginate();
        FAIL() << "no error";
    } catch (const RotulixError& e) {
        EXPECT_EQ(e.number(), 18);
        EXPECT_EQ(e.description(), "There is no job for print, before you must create a job.");
    }
    // A page break alone is enough to make a job, so this Paginate raises nothing.
    job->PageBreaks.Add();
    job->Paginate();
    EXPECT_EQ(job->PageCount(), 1);   // page breaks only: one empty page
    EXPECT_EQ(entries(1), 0u);
}

// The seven pages are: 1 filler, 2 "whole", 3 filler, 4 "carried", 5 left empty, 6 the rectangle,
// 7 the line and the absolute label.
TEST_F(RotulixPaginate, FlowingBoxesMoveOrCarryOver) {
    flowTo(262);
    // From 262 it would span 262 to 272 and cross the page bottom at 267. Its top still fits on
    // the page, so it moves as a whole to the next top margin.
    job->Labels.Add(QStringLiteral("whole"), 0, 0, 50, 10);        // moves whole: 10..20
    job->PageBreaks.Add();
    job->PageBreaks.Add();                                          // a second break adds no page
    flowTo(262);
    // Its top falls at 262 + 8 = 270, already 3 mm below the page bottom, so that excess is kept:
    // 10 + 3 = 13 on the next page.
    job->Labels.Add(QStringLiteral("carried"), 0, 8, 50, 12);      // carried over: 13..17
    job->PageBreaks.Add();
    // At 300 mm it is taller than the usable 257, so a fresh page does not help either. It moves
    // once and then stays there, running past the page bottom, instead of moving on forever.
    job->Rectangles.Add(0, 0, 10, 300);                             // empty page left, 10..310 on the next
    job->PageBreaks.Add();
    job->Lines.Add(0, 30, 20, 20);                                  // Y1 below Y2 keeps Y1 first
    job->Labels.Add(QStringLiteral("abs"), 0, 5, 10, 15, true);     // absolute: 15..25
    job->Paginate();

    ASSERT_EQ(job->PageCount(), 7);
    const auto& whole = entry<clsLabelAttributes>(2, 0);
    EXPECT_FLOAT_EQ(whole.Top, 10);
    EXPECT_FLOAT_EQ(whole.Bottom, 20);
    EXPECT_FLOAT_EQ(whole.Left, 5);       // left margin added
    EXPECT_FLOAT_EQ(whole.Right, 55);
    const auto& carried = entry<clsLabelAttributes>(4, 0);
    EXPECT_FLOAT_EQ(carried.Top, 13);
    EXPECT_FLOAT_EQ(carried.Bottom, 17);
    EXPECT_EQ(entries(5), 0u);
    const auto& rect = entry<clsRectangleAttributes>(6, 0);
    EXPECT_FLOAT_EQ(rect.Top, 10);
    EXPECT_FLOAT_EQ(rect.Bottom, 310);
    EXPECT_EQ(rect.BorderWidth, 1);       // 0.1 mm at 96 dpi
    const auto& line = entry<clsLineAttributes>(7, 0);
    EXPECT_FLOAT_EQ(line.Y1, 40);
    EXPECT_FLOAT_EQ(line.Y2, 30);
    const auto& abs = entry<clsLabelAttributes>(7, 1);
    EXPECT_FLOAT_EQ(abs.Top, 15);
    EXPECT_FLOAT_EQ(abs.Bottom, 25);
    EXPECT_FLOAT_EQ(job->runningY(), 25);   // moved up by the absolute label
}

// The filler is entry 0, so the points, image, line and label follow as entries 1 to 4 in the
// order they were added.
TEST_F(RotulixPaginate, PointsImagesAndWidthsInDevicePixels) {
    flowTo(100);
    // The second point lands at 100 + 200 = 300, below the page bottom, yet the set stays together
    // on page 1.
    job->Points.Add({{1, 5}, {2, 200}});
    struct Pic : Picture {
        int32_t Width() const override { return 5000; }
        int32_t Height() const override { return 2540; }
    };
    auto pic = std::make_shared<Pic>();
    job->Images.Add(pic, 0, 0);
    clsLineAttributes& thick = job->Lines.Add(0, 0, 10, 0, true);
    // Size counts tenths of a millimetre: 0.5 x 96 / 25.4 = 1.89, which rounds to 2 pixels.
    thick.Size = 5;
    clsLabelAttributes& wrap = job->Labels.Add(QStringLiteral("w"), 0, 0, 10, 10, true);
    wrap.WordWrap = true;
    wrap.Align = 1;
    wrap.Tag = QStringLiteral("mine");
    job->Paginate();

    const auto& pts = entry<clsPointAttributes>(1, 1);
    EXPECT_FLOAT_EQ(pts.PointArray[0].y, 105);
    EXPECT_FLOAT_EQ(pts.PointArray[1].y, 300);
    EXPECT_FLOAT_EQ(pts.PointArray[1].x, 7);
    const auto& img = entry<clsImageAttributes>(1, 2);
    EXPECT_FLOAT_EQ(img.Top, 105);       // the points leave the flow at their first y
    EXPECT_FALSE(img.Height.has_value());
    // The page entry refers to the same picture object rather than a copy of it.
    EXPECT_EQ(img.Image.get(), pic.get());
    EXPECT_EQ(entry<clsLineAttributes>(1, 3).Size, 2);   // 0.5 mm at 96 dpi
    const auto& w = entry<clsLabelAttributes>(1, 4);
    // Wrapping is folded into the alignment as 16, so 1 becomes 17, and the page entry's own
    // WordWrap is off. The Tag is not carried over to the entry.
    EXPECT_EQ(w.Align, 17);
    EXPECT_FALSE(w.WordWrap);
    EXPECT_TRUE(w.Tag.isEmpty());

    // 96 / 25.4 pixels per millimetre and 96 / 72 pixels per point.
    EXPECT_FLOAT_EQ(job->PixelsPerMM, 3.7795277f);
    EXPECT_FLOAT_EQ(job->PixelsPerPoint, 1.3333334f);
    // Pixel widths are worked out during Paginate, so a new scale needs another run: 0.5 x 600 /
    // 25.4 = 11.8, giving 12.
    job->SetDeviceScale(600, 600);
    job->Paginate();
    EXPECT_EQ(entry<clsLineAttributes>(1, 3).Size, 12);
}

TEST_F(RotulixPaginate, ImageWithoutHeightCountsItsPictureHeight) {
    struct Pic : Picture {
        int32_t Width() const override { return 100; }
        int32_t Height() const override { return 2540; }
    };
    // The picture height is in hundredths of a millimetre, so 2540 moves the running position down
    // by 25.4 mm.
    job->Images.Add(std::make_shared<Pic>(), 0, 0);
    job->Paginate();
    EXPECT_FLOAT_EQ(job->runningY(), 10 + 25.4f);
}

TEST_F(RotulixPaginate, TablesAreCutIntoChunksHeadedByTheTitle) {
    clsTableAttributes& t = job->Tables.Add(rotulixTableText(101));   // title + 100 rows
    t.Columns.Add(30);
    t.Columns.Add();
    job->Paginate();
    ASSERT_EQ(job->PageCount(), 3);
    // A page has 257 mm, the title takes 7 and a body row 5.5: 250 / 5.5 leaves room for 45 whole
    // rows, so 100 rows split into 45, 45 and 10.
    const int expected[] = {45, 45, 10};
    // Row 1 is the title, so the chunks begin at source rows 2, 47 and 92.
    int firstRow = 2;
    for (int p = 1; p <= 3; ++p) {
        const auto& e = entry<clsTableAttributes>(p, 0);
        ASSERT_EQ(e.TextArray.rows(), expected[p - 1] + 1);
        EXPECT_EQ(e.TextArray(1, 1), "1");
        EXPECT_EQ(e.TextArray(1, 2), QString::number(firstRow));
        EXPECT_EQ(e.TextArray(2, 2), "1,0,255,0");   // the fill list travels with its row
        EXPECT_EQ(e.Columns.Count(), 2);
        EXPECT_FLOAT_EQ(e.Columns.Item(2).ColumnWidth, 0);
        EXPECT_FLOAT_EQ(e.Top, 10);
        EXPECT_FLOAT_EQ(e.Left, 5);
        firstRow += expected[p - 1];
    }
    EXPECT_FLOAT_EQ(job->runningY(), 72);   // 10 + 10 x 5.5 + 7
}

TEST_F(RotulixPaginate, LastChunkTakesOnlyTheBlocksItNeeds) {
    clsTableAttributes& t = job->Tables.Add(rotulixTableText(5));   // title + 4 rows
    // TotalColumns is the number of blocks laid side by side. Four rows over three blocks need two
    // lines, and two lines of two blocks already hold them, so the entry's count drops to 2.
    t.TotalColumns = 3;
    t.Columns.Add(30);
    t.Columns.Add();
    clsTableAttributes& single = job->Tables.Add(TextArray2D(2, 1));
    single.FirstRowIsTitle = false;
    single.Columns.Add(30);
    single.Columns.Add();
    clsTableAttributes& titleOnly = job->Tables.Add(rotulixTableText(1));
    titleOnly.Columns.Add(30);
    titleOnly.Columns.Add();
    job->Paginate();
    ASSERT_EQ(entries(1), 2u);   // the title-only table makes no entry
    const auto& e = entry<clsTableAttributes>(1, 0);
    EXPECT_EQ(e.TotalColumns, 2);
    EXPECT_EQ(e.TextArray.rows(), 5);
    EXPECT_EQ(entry<clsTableAttributes>(1, 1).TextArray.rows(), 1);
    // running position: 10 + 2 x 5.5 + 7 = 28, then the one-row table 33.5,
    // then the title-only table 7 below its top
    EXPECT_FLOAT_EQ(job->runningY(), 33.5f + 7);
}

TEST_F(RotulixPaginate, TablesThatCannotBeCutRaiseInsteadOfLooping) {
    // One bad setting per row, with the error number it must raise.
    struct Case { int totalColumns; float bodyHeight; float titleHeight; int number; };
    const Case cases[] = {
        {0, 5.5f, 7, 9},
        {1, -1, 7, 9},
        {1, 0, 7, 11},
        {1, 5.5f, 300, 9},   // the title leaves no room on a fresh page
    };
    for (const Case& c : cases) {
        // A new printer and job for each case keep a refused table out of the next one.
        FakePrinter p;
        p.insetMM = 10;
        clsPrint j(p);
        j.setTopMargin(10);
        j.setBottomMargin(10);
        clsTableAttributes& t = j.Tables.Add(rotulixTableText(3));
        t.TotalColumns = int16_t(c.totalColumns);
        t.BodyHeight = c.bodyHeight;
        t.TitleHeight = c.titleHeight;
        t.Columns.Add(30);
        t.Columns.Add();
        try {
            j.Paginate();
            // ADD_FAILURE records the failure and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "no error for case " << c.totalColumns << "/" << c.bodyHeight;
        } catch (const RotulixError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

TEST_F(RotulixPaginate, StatusToldAtEveryPageStart) {
    std::vector<int> told;
    job->paginateStatus = [&](int page) { told.push_back(page); };
    for (int k = 1; k <= 3; ++k) {
        if (k > 1) job->PageBreaks.Add();
        job->Labels.Add(QString::number(k), 0, 0, 10, 5);
    }
    job->Paginate();
    EXPECT_TRUE(told.empty());   // only with ViewPaginateStatus
    job->ViewPaginateStatus = true;
    job->Paginate();
    // Each page number is told as its page starts, and a closing 0 marks the end of the run.
    EXPECT_EQ(told, std::vector<int>({1, 2, 3, 0}));
    // The second run replaces the pages of the first instead of adding to them.
    EXPECT_EQ(job->PageList.size(), 3u);
}

} // namespace
