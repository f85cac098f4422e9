// The label print job: set-up limits, page set-up over the printer, the
// element collections and queue, repeats and cell fills.
#include <gtest/gtest.h>
#include <functional>

#include "labels/regras/trabalho_impressao.h"
#include "rotulix_fakes.h"

using namespace orv::labels;
using orv::labels::test::FakePrinter;

namespace {

// The error text `f` raises (number 9 expected), or "" when it raises none.
QString rotulixRangeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const RotulixError& e) {
        EXPECT_EQ(e.number(), 9);
        return e.description();
    }
    return {};
}

} // namespace

TEST(RotulixJob, SettersRefuseOutOfRangeAndKeepTheValue) {
    FakePrinter printer;
    clsPrint job(printer);
    job.setWidth(210);
    job.setHeight(297);
    job.setPageSize(256);
    ASSERT_FLOAT_EQ(job.MaxMargin(), 84.0f);   // 0.4 x 210
    struct Case { std::function<void()> set; QString error; };
    const Case cases[] = {
        {[&] { job.setCopies(0); }, "Valid range is from 1 to 999"},
        {[&] { job.setCopies(1000); }, "Valid range is from 1 to 999"},
        {[&] { job.setCopies(999); }, ""},
        {[&] { job.setFromPage(-1); }, "Valid range is from 0 to 999"},
        {[&] { job.setToPage(1000); }, "Valid range is from 0 to 999"},
        {[&] { job.setToPage(0); }, ""},
        {[&] { job.setRange(3); }, "Valid range is from 0 to 2"},
        {[&] { job.setOrientation(0); }, "Valid value is 1 or 2"},
        {[&] { job.setOrientation(3); }, "Valid value is 1 or 2"},
        {[&] { job.setWidth(0); }, "Width should be greater than 0."},
        {[&] { job.setHeight(-1); }, "Height should be greater than 0."},
        {[&] { job.setLeftMargin(84); }, ""},
        {[&] { job.setTopMargin(84.5f); }, "Valid range is from 0 to 84"},
        {[&] { job.setBottomMargin(-0.1f); }, "Valid range is from 0 to 84"},
    };
    for (const Case& c : cases) EXPECT_EQ(rotulixRangeError(c.set), c.error);
    EXPECT_EQ(job.Copies(), 999);
    EXPECT_FLOAT_EQ(job.LeftMargin(), 84);
    EXPECT_FLOAT_EQ(job.TopMargin(), 0);
    EXPECT_EQ(job.Orientation(), 1);
    EXPECT_FLOAT_EQ(job.Width(), 210);
}

TEST(RotulixJob, PaperSizeFollowsThePrinter) {
    FakePrinter printer;
    clsPrint job(printer);
    job.setLeftMargin(80);
    job.setRightMargin(50);

    // A smaller paper lowers the margins above the new largest margin.
    job.setPageSize(11);
    EXPECT_EQ(job.PageSize(), 11);
    EXPECT_NEAR(job.Width(), 148, 0.01);
    EXPECT_NEAR(job.MaxMargin(), 59.2, 0.01);
    EXPECT_NEAR(job.LeftMargin(), 59.2, 0.01);
    EXPECT_FLOAT_EQ(job.RightMargin(), 50);

    // A user-defined size keeps exactly what was set and reaches the printer.
    job.setWidth(215.9f);
    job.setHeight(279.4f);
    EXPECT_NEAR(job.MaxMargin(), 59.2, 0.01);   // only the next set-up changes it
    job.setPageSize(256);
    EXPECT_EQ(job.PageSize(), 256);
    EXPECT_FLOAT_EQ(job.Width(), 215.9f);
    EXPECT_FLOAT_EQ(job.Height(), 279.4f);
    EXPECT_NEAR(job.MaxMargin(), 86.36, 0.001);
    EXPECT_NEAR(printer.wMM, 215.9, 0.01);

    // A printer that refuses a user size: the code stays, width and height as set.
    printer.refuseUser = true;
    job.setPageSize(9);
    job.setWidth(100);
    job.setPageSize(256);
    EXPECT_EQ(job.PageSize(), 9);
    EXPECT_FLOAT_EQ(job.Width(), 100);

    // A refused code is not stored; the job takes the paper the printer still has.
    job.setWidth(50);
    job.setPageSize(70);
    EXPECT_EQ(job.PageSize(), 9);
    EXPECT_NEAR(job.Width(), 210, 0.01);
}

TEST(RotulixJob, QueueKeepsTheOrderOfAddingAcrossKinds) {
    FakePrinter printer;
    clsPrint job(printer);
    job.Lines.Add();
    job.Lines.Add();
    job.Lines.Add();
    clsLabelAttributes& label = job.Labels.Add(QStringLiteral("a"));
    job.Lines.Add();
    job.PageBreaks.Add();
    clsTableAttributes& table = job.Tables.Add(TextArray2D(2, 1));
    table.Columns.Add(10);   // columns write no queue entry
    QStringList entries;
    for (int i = 1; i <= job.ElementQueue.Count(); ++i) entries << job.ElementQueue.Item(i);
    EXPECT_EQ(entries, QStringList({"2/1", "2/2", "2/3", "5/1", "2/4", "0/1", "7/1"}));
    EXPECT_EQ(job.ElementQueue.Item(20), QString());   // within the capacity
    EXPECT_THROW(job.ElementQueue.Item(21), RotulixError);
    EXPECT_THROW(job.Labels.Item(0), RotulixError);
    EXPECT_THROW(job.Labels.Item(2), RotulixError);

    // Defaults of a label added with only its caption, and of a table.
    EXPECT_EQ(label.FontName, "Arial");
    EXPECT_FLOAT_EQ(label.FontSize, 8.25f);
    EXPECT_EQ(label.FillStyle, 1);
    EXPECT_EQ(label.BorderWidth, 0);
    EXPECT_FALSE(label.PositionIsAbsolute);
    EXPECT_TRUE(table.FirstRowIsTitle);
    EXPECT_TRUE(table.TitleFontBold);
    EXPECT_EQ(table.TotalColumns, 1);
    EXPECT_FLOAT_EQ(table.TitleHeight, 7);
    EXPECT_FLOAT_EQ(table.BodyHeight, 5.5f);

    // The record returned is the element itself.
    label.Caption = QStringLiteral("b");
    EXPECT_EQ(job.Labels.Item(1).Caption, "b");
}

TEST(RotulixJob, QueueGrowsInStepsOfTwenty) {
    clsQueue q;
    for (int i = 1; i <= 20; ++i) q.Add(5, i);
    EXPECT_EQ(q.capacity(), 20);
    q.Add(5, 21);
    EXPECT_EQ(q.capacity(), 40);
    EXPECT_EQ(q.Item(1), "5/1");
    EXPECT_EQ(q.Item(21), "5/21");
    for (int i = 22; i <= 41; ++i) q.Add(0, i);
    EXPECT_EQ(q.capacity(), 60);
}

TEST(RotulixJob, RepeatsTakeTheirSubstitutesAndWriteNoQueueEntry) {
    FakePrinter printer;
    clsPrint job(printer);
    job.Repeats.AddLine(0, 0, 10, 0, 0);
    job.Repeats.AddRectangle();
    RepeatLabelArgs a;
    a.FontSize = -2;
    job.Repeats.AddLabel(QStringLiteral("Page &[Page]"), a);
    job.Repeats.AddPoint({{1, 1}});
    EXPECT_EQ(job.ElementQueue.Count(), 0);
    EXPECT_EQ(std::get<clsLineAttributes>(job.Repeats.Item(1)).Size, 1);
    const auto& r = std::get<clsRectangleAttributes>(job.Repeats.Item(2));
    EXPECT_EQ(r.BorderWidth, 1);
    EXPECT_EQ(r.FillStyle, 0);   // left out: solid
    const auto& l = std::get<clsLabelAttributes>(job.Repeats.Item(3));
    EXPECT_EQ(l.FontName, "Arial");
    EXPECT_FLOAT_EQ(l.FontSize, 8.25f);
    EXPECT_EQ(std::get<clsPointAttributes>(job.Repeats.Item(4)).Size, 1);
    EXPECT_THROW(job.Repeats.Item(5), RotulixError);

    EXPECT_EQ(replacePageField(QStringLiteral("&[Page] of &[Page] &[page]"), 12), "12 of 12 &[page]");
}

TEST(RotulixJob, CellFillGroupsMustNameTheirColumn) {
    struct Case { const char* list; int column; bool filled; int style, colour, box; };
    const Case cases[] = {
        {"1,0,255,0,2,1,0,0", 1, true, 0, 255, 0},
        {"1,0,255,0,2,1,0,0", 2, true, 1, 0, 0},
        {"2,0,255,0", 1, false, 0, 0, 0},
        {"2,0,255,0", 2, false, 0, 0, 0},      // the group of column 2 sits at places 5 to 8
        {"0,0,0,0,2,0,255,0", 1, false, 0, 0, 0},
        {"0,0,0,0,2,0,255,0", 2, true, 0, 255, 0},
        {"1,0,65280", 1, false, 0, 0, 0},      // not there in full
        {"", 1, false, 0, 0, 0},
        {"1,x,12abc,0", 1, true, 0, 12, 0},    // values read as the number they start with
    };
    for (const Case& c : cases) {
        const auto f = cellFill(QString::fromLatin1(c.list).split(QLatin1Char(',')), c.column);
        EXPECT_EQ(f.has_value(), c.filled) << c.list << " column " << c.column;
        if (f && c.filled) {
            EXPECT_EQ(f->FillStyle, c.style);
            EXPECT_EQ(f->FillColor, c.colour);
            EXPECT_EQ(f->BoxColor, c.box);
        }
    }
}
