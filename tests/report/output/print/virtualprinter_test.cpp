// The printer list of a machine without printers, and the stand-in printer.
#include "report/base/tpaperinfo.h"
#include "report/output/print/tfrxprinters.h"
#include "report/output/print/tfrxvirtualprinter.h"

#include "platform/loderaerror.h"

#include <gtest/gtest.h>

namespace {

// With an empty queue list, the list holds exactly one virtual printer named "Sanal". It is
// current and already prepared, with 600 dpi, code 9 paper at 210 x 297 mm in portrait, no bin
// override (-1), and a single bin whose code is 7.
TEST(VirtualPrinter, StandsInWhenNoPrinterIsInstalled)
{
    TfrxPrinters list({}, QStringLiteral("HP LaserJet"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.HasRealPrinters());
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_EQ(list.PrinterNames(), QStringList{"Sanal"});
    TfrxCustomPrinter *p = list.Current();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsVirtual());
    EXPECT_EQ(p->DeviceName(), "Sanal");
    EXPECT_TRUE(p->Prepared());
    EXPECT_EQ(p->Resolution(), QPoint(600, 600));
    EXPECT_EQ(p->DefaultPaper(), 9);
    EXPECT_EQ(p->DefaultPaperWidth(), 210);
    EXPECT_EQ(p->DefaultPaperHeight(), 297);
    EXPECT_FALSE(p->DefaultLandscape());
    EXPECT_EQ(p->BinOverride(), -1);
    EXPECT_EQ(p->BinNames(), QStringList{"Varsayılan"});
    EXPECT_EQ(p->BinCodes(), QList<int>{7});
    // "Özel" first, then the whole paper table with its codes and empty names.
    ASSERT_EQ(p->PaperNames().size(), 67);
    EXPECT_EQ(p->PaperNames().first(), "Özel");
    EXPECT_EQ(p->PaperCodes().first(), 256);
    EXPECT_EQ(p->PaperCodes()[1], 1);
    // Index 0 holds "Özel", so code 9 sits at index 9. Code 48 is not in the table and gives -1.
    // Code 68 is the last entry at index 66, so some codes below 68, 48 among them, are absent.
    EXPECT_EQ(p->PaperIndexOf(9), 9);
    EXPECT_EQ(p->PaperIndexOf(48), -1);
    EXPECT_EQ(p->PaperIndexOf(68), 66);
    // A name lookup falls back to 256, the code of "Özel", when no name matches.
    EXPECT_EQ(p->PaperCodeOf("Özel"), 256);
    EXPECT_EQ(p->PaperCodeOf("A4"), 256) << "the table's names are empty";
    EXPECT_EQ(p->Canvas()->pixelsPerInchY(), 600);
    EXPECT_TRUE(p->Canvas()->isPrinter());
}

// Each case gives a requested paper code, size in millimetres and orientation, followed by the
// code and size the printer must end with.
struct LayoutCase
{
    const char *name;
    int code;
    double width, height;
    bool landscape;
    int expectedCode;
    double expectedWidth, expectedHeight;
};

// Lets gtest name each parameterised case by its name field in test names and failure output.
std::ostream &operator<<(std::ostream &os, const LayoutCase &c) { return os << c.name; }

class VirtualLayout : public ::testing::TestWithParam<LayoutCase> {};

// A known code takes its size from the table and ignores the given size, and landscape swaps width
// and height (A4: 297 x 210). Code 256 keeps the given size as is, even in landscape. An unknown
// code such as 48 becomes 256 with the given size. All four offsets end at 5.
TEST_P(VirtualLayout, ComesFromThePaperTableWithFiveMillimetreMargins)
{
    const LayoutCase &c = GetParam();
    TfrxVirtualPrinter p("Sanal", "");
    p.LoadCapabilities();
    p.ApplyPageLayout(c.code, c.width, c.height, c.landscape);
    EXPECT_EQ(p.PaperCode(), c.expectedCode);
    EXPECT_DOUBLE_EQ(p.PaperWidthMM(), c.expectedWidth);
    EXPECT_DOUBLE_EQ(p.PaperHeightMM(), c.expectedHeight);
    EXPECT_EQ(p.Landscape(), c.landscape);
    for (double m : {p.OffsetLeft(), p.OffsetTop(), p.OffsetRight(), p.OffsetBottom()})
        EXPECT_EQ(m, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Printing, VirtualLayout,
    ::testing::Values(
        LayoutCase{"A4Portrait", 9, 0, 0, false, 9, 210, 297},
        LayoutCase{"A4Landscape", 9, 0, 0, true, 9, 297, 210},
        LayoutCase{"A5GivenSizeIgnored", 11, 1, 2, false, 11, 148, 210},
        LayoutCase{"CustomKeepsTheGivenSize", 256, 100, 150, false, 256, 100, 150},
        LayoutCase{"CustomLandscapeIsNotExchanged", 256, 100, 150, true, 256, 100, 150},
        LayoutCase{"UnknownCodeBecomesCustom", 48, 120, 80, false, 256, 120, 80}));

TEST(VirtualPrinter, PrintLayoutTakesTheBinAsOverride)
{
    TfrxVirtualPrinter p("Sanal", "");
    p.LoadCapabilities();
    // A4 in landscape comes out 297 mm wide, and the fifth argument, 4, becomes the bin override.
    p.ApplyPrintLayout(9, 210, 297, true, 4, 2, 1);
    EXPECT_EQ(p.BinOverride(), 4);
    EXPECT_EQ(p.PaperWidthMM(), 297);
}

// StartJob throws LoderaError instead of opening a job, and JobOpen stays false after the throw.
TEST(VirtualPrinter, StartingAJobReportsThatNoPrinterIsInstalled)
{
    TfrxVirtualPrinter p("Sanal", "");
    p.LoadCapabilities();
    try {
        p.StartJob();
        FAIL() << "a job started without a printer";
    } catch (const LoderaError &e) {
        EXPECT_EQ(e.message(), "Bilgisayarınızda kurulu hiçbir yazıcı yok");
    }
    EXPECT_FALSE(p.JobOpen());
}

// Sizes are in millimetres and need not be whole (code 19: 98.4 x 225.4). Code 256 and code 49 are
// not in the table, so both calls return false.
TEST(PrinterPaperSizes, ComeFromTheBuiltInTable)
{
    double w = -1, h = -1;
    EXPECT_TRUE(TfrxCustomPrinter::PaperSizeOf(9, w, h));
    EXPECT_DOUBLE_EQ(w, 210);
    EXPECT_DOUBLE_EQ(h, 297);
    EXPECT_TRUE(TfrxCustomPrinter::PaperSizeOf(19, w, h));
    EXPECT_DOUBLE_EQ(w, 98.4);
    EXPECT_DOUBLE_EQ(h, 225.4);
    w = h = -1;
    EXPECT_FALSE(TfrxCustomPrinter::PaperSizeOf(256, w, h));
    EXPECT_FALSE(TfrxCustomPrinter::PaperSizeOf(49, w, h));
    EXPECT_EQ(w, -1) << "an unknown code leaves the size alone";
}

// The default "ikinci" matches "Ikinci" ignoring case, so index 1 becomes current. FindPrinter
// matches the same way and returns -1 when no name fits.
TEST(PrinterListChoice, DefaultNameMatchesIgnoringCase)
{
    // Queues the print system does not know load no capabilities; the list
    // still chooses among them.
    TfrxPrinters list({"Birinci", "Ikinci"}, "ikinci");
    EXPECT_TRUE(list.HasRealPrinters());
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.FindPrinter("BIRINCI"), 0);
    EXPECT_EQ(list.FindPrinter("Üçüncü"), -1);
    EXPECT_FALSE(list.Current()->Prepared());
    EXPECT_EQ(list.Current()->PaperNames(), QStringList{"Özel"});
    EXPECT_EQ(list.Current()->BinNames(), QStringList{"Varsayılan"});
}

TEST(PrinterListChoice, UnknownDefaultMakesTheFirstPrinterCurrent)
{
    // A default name that matches no queue, and an empty default name, both leave index 0 current.
    TfrxPrinters list({"Birinci", "Ikinci"}, "Kaldırılmış Yazıcı");
    EXPECT_EQ(list.CurrentIndex(), 0);
    TfrxPrinters none({"Birinci"}, "");
    EXPECT_EQ(none.CurrentIndex(), 0);
}

TEST(PrinterListChoice, OutOfRangeIndexKeepsTheCurrentPrinter)
{
    TfrxPrinters list({"Birinci", "Ikinci"}, "Ikinci");
    // With two printers, both 5 and -1 are out of range, so each call is ignored and index 1 stays
    // current. Items with an index past the end returns null.
    list.SetCurrentIndex(5);
    list.SetCurrentIndex(-1);
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.Items(2), nullptr);
}

} // namespace
