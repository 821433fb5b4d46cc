// Page geometry: paper numbers, custom sizes, orientation with its rotation of
// the margins, pixel sizes at 3.77953 px per millimetre, page columns, and the
// paper of one page given to another.
#include "platform/loderaerror.h"
#include "report/model/tfrxpageheader.h"
#include "report/model/tfrxreportpage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Margins
{
    double left, right, top, bottom;
};

void setMargins(TfrxReportPage &p, Margins m)
{
    p.SetLeftMargin(m.left);
    p.SetRightMargin(m.right);
    p.SetTopMargin(m.top);
    p.SetBottomMargin(m.bottom);
}

void expectMargins(const TfrxReportPage &p, Margins m)
{
    EXPECT_DOUBLE_EQ(p.LeftMargin(), m.left);
    EXPECT_DOUBLE_EQ(p.RightMargin(), m.right);
    EXPECT_DOUBLE_EQ(p.TopMargin(), m.top);
    EXPECT_DOUBLE_EQ(p.BottomMargin(), m.bottom);
}

} // namespace

TEST(PageGeometry, NewPageIsPortraitA4)
{
    TfrxReportPage page;
    EXPECT_EQ(page.PaperSize(), 9);
    EXPECT_EQ(page.Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 297);
    EXPECT_DOUBLE_EQ(page.Width(), 794);   // 793.7013
    EXPECT_DOUBLE_EQ(page.Height(), 1123); // 1122.52041
    EXPECT_EQ(page.Bin(), 7);
    EXPECT_EQ(page.BinOtherPages(), 7);
}

TEST(PageGeometry, LandscapeExchangesPaperSides)
{
    TfrxReportPage page;
    page.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 297);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 210);
    EXPECT_DOUBLE_EQ(page.Width(), 1123);
    EXPECT_DOUBLE_EQ(page.Height(), 794);
    EXPECT_EQ(page.PaperSize(), 9);
}

TEST(PageGeometry, PaperWidthMakesTheSizeCustom)
{
    TfrxReportPage page;
    page.SetPaperWidth(200);
    EXPECT_EQ(page.PaperSize(), 256);
    EXPECT_DOUBLE_EQ(page.Width(), 756); // 755.906
    page.SetPaperHeight(100.5);
    EXPECT_DOUBLE_EQ(page.Height(), 380); // 379.842765
}

TEST(PageGeometry, PaperNumbersComeFromTheTableOrientedAsThePage)
{
    TfrxReportPage page;
    page.SetPaperSize(1); // Letter, 2159 x 2794 tenths of a millimetre
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 215.9);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 279.4);
    EXPECT_DOUBLE_EQ(page.Width(), 816);   // 816.0005
    EXPECT_DOUBLE_EQ(page.Height(), 1056); // 1056.00068

    page.SetOrientation(TPrinterOrientation::poLandscape);
    page.SetPaperSize(9);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 297);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 210);
}

TEST(PageGeometry, UnknownPaperNumberKeepsTheSize)
{
    for (int code : {48, 0, -3, 300}) {
        TfrxReportPage page;
        page.SetPaperWidth(123);
        page.SetPaperSize(code);
        EXPECT_EQ(page.PaperSize(), code);
        EXPECT_DOUBLE_EQ(page.PaperWidth(), 123) << code;
        EXPECT_DOUBLE_EQ(page.PaperHeight(), 297) << code;
    }
}

TEST(PageGeometry, TurningThePageRotatesTheMargins)
{
    TfrxReportPage page;
    page.SetOrientation(TPrinterOrientation::poLandscape);
    setMargins(page, {14, 14, 13, 17});
    page.SetOrientation(TPrinterOrientation::poPortrait);
    expectMargins(page, {17, 13, 14, 14});

    setMargins(page, {1, 2, 3, 4});
    page.SetOrientation(TPrinterOrientation::poLandscape);
    expectMargins(page, {3, 4, 2, 1});

    // The same orientation again changes nothing.
    page.SetOrientation(TPrinterOrientation::poLandscape);
    expectMargins(page, {3, 4, 2, 1});
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 297);
}

TEST(PageColumns, ColumnsDivideThePrintableWidth)
{
    TfrxReportPage page;
    setMargins(page, {10, 10, 0, 0});
    page.SetColumns(2);
    EXPECT_DOUBLE_EQ(page.ColumnWidth(), 95);
    EXPECT_EQ(page.ColumnPositions(), QStringList({"0", "95"}));

    // General format, 15 significant digits, the Turkish decimal comma.
    page.SetColumns(3);
    EXPECT_EQ(page.ColumnPositions(), QStringList({"0", "63,3333333333333", "126,666666666667"}));

    page.SetColumns(0);
    EXPECT_TRUE(page.ColumnPositions().isEmpty());

    // A damaged template cannot ask for millions of column lines.
    EXPECT_THROW(page.SetColumns(2000000000), LoderaError);
    EXPECT_EQ(page.Columns(), 0);
}

TEST(PageBackground, ColourFrameAndPictureBelongToThePrivatePicture)
{
    TfrxReportPage page;
    EXPECT_EQ(page.Color(), clNone);
    EXPECT_FALSE(page.Background()->KeepAspectRatio());
    page.SetColor(clWhite);
    page.Frame()->SetTyp(TfrxFrameType::ftLeft);
    EXPECT_EQ(page.Background()->Color(), clWhite);
    EXPECT_EQ(page.Background()->Frame()->Typ(), TfrxFrameTypes(TfrxFrameType::ftLeft));
    EXPECT_TRUE(page.Objects().isEmpty());
}

// The paper of one page given to another, as the page settings dialog does
// for every page of a report. Every target starts turned to landscape with
// margins that differ on every side, so a member set in the wrong order
// (margins before turning the page, a paper number after the sides) shows.
TEST(PageLayout, GivenToAnotherPageEveryMemberEndsAsTheSourceHasIt)
{
    using O = TPrinterOrientation;
    const struct {
        const char *name;
        TfrxPageLayout from;
        double width, height; // page pixels: round(mm x 3.77953)
        double bandWidth;     // printable width in pixels less the band's left of 10
    } rows[] = {
        {"landscape A4", {O::poLandscape, 297, 210, 9, 5, 15, 20, 25}, 1123, 794, 277 * 3.77953 - 10},
        {"portrait custom", {O::poPortrait, 200, 100.5, 256, 10, 10, 5, 5}, 756, 380, 680.3154 - 10},
        {"portrait Letter", {O::poPortrait, 215.9, 279.4, 1, 0, 0, 0, 0}, 816, 1056, 816.000527 - 10},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TfrxReportPage source;
        source.SetLayout(row.from);

        TfrxReportPage target;
        target.SetOrientation(O::poLandscape);
        setMargins(target, {1, 2, 3, 4});
        auto *band = new TfrxPageHeader(&target);
        band->SetBounds(10, 0, 100, 20);

        target.SetLayout(source.Layout());
        EXPECT_EQ(target.Orientation(), row.from.orientation);
        EXPECT_DOUBLE_EQ(target.PaperWidth(), row.from.paperWidth);
        EXPECT_DOUBLE_EQ(target.PaperHeight(), row.from.paperHeight);
        EXPECT_EQ(target.PaperSize(), row.from.paperSize);
        expectMargins(target, {row.from.leftMargin, row.from.rightMargin, row.from.topMargin, row.from.bottomMargin});
        EXPECT_DOUBLE_EQ(target.Width(), row.width);
        EXPECT_DOUBLE_EQ(target.Height(), row.height);
        EXPECT_NEAR(band->Width(), row.bandWidth, 1e-9);
    }
}

TEST(PageCopy, IsAnOwnedPageWithTheMembersNameAndChildrenThatChangesAlone)
{
    TfrxReportPage page;
    page.SetName(QStringLiteral("Page1"));
    page.SetOrientation(TPrinterOrientation::poLandscape);
    setMargins(page, {5, 6, 7, 8});
    page.SetPrintIfEmpty(false);
    auto *band = new TfrxPageHeader(&page);
    band->SetName(QStringLiteral("PageHeader1"));
    band->SetBounds(0, 10, 300, 40);

    const std::unique_ptr<TfrxReportPage> copy = page.Copy();
    EXPECT_EQ(copy->Name(), "Page1");
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Orientation(), TPrinterOrientation::poLandscape);
    expectMargins(*copy, {5, 6, 7, 8});
    EXPECT_FALSE(copy->PrintIfEmpty());
    ASSERT_EQ(copy->Objects().size(), 1);
    TfrxComponent *copied = copy->Objects().first();
    EXPECT_NE(copied, band);
    EXPECT_EQ(copied->Name(), "PageHeader1");
    EXPECT_DOUBLE_EQ(copied->Top(), 10);
    EXPECT_DOUBLE_EQ(copied->Height(), 40);

    // What the dialog changes on the copy leaves the page shown alone.
    copy->SetLeftMargin(30);
    copied->SetHeight(80);
    EXPECT_DOUBLE_EQ(page.LeftMargin(), 5);
    EXPECT_DOUBLE_EQ(band->Height(), 40);
}
