// The print loop on a printer that records its sheets: which pages go out in
// which order, with how many copies per sheet, on which paper, tray and
// duplex; cancelling; errors.
//
// Three template pages of 101, 102 and 103 mm paper width make three output
// pages, so every recorded sheet tells by its paper which page it carries.
#include "platform/loderaerror.h"
#include "report/model/tfrxmasterdata.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/output/print/econverterror.h"
#include "report/output/print/tfrxcustomprinter.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/output/print/tfrxprinters.h"
#include "report/output/print/tfrxprintloop.h"
#include "report/output/print/tfrxruncontrol.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One call to ApplyPrintLayout as the recording printer saw it.
struct Sheet
{
    int page; // paper width - 100
    int copies;
    int bin;
    int duplex;
    bool landscape;
    bool operator==(const Sheet &o) const
    {
        return page == o.page && copies == o.copies && bin == o.bin && duplex == o.duplex && landscape == o.landscape;
    }
};

std::ostream &operator<<(std::ostream &os, const Sheet &s)
{
    return os << "{page " << s.page << " x" << s.copies << " bin " << s.bin << " duplex " << s.duplex
              << (s.landscape ? " landscape}" : "}");
}

// A printer that sends nothing anywhere: it logs job starts, ends and aborts in events, stores
// each print layout in sheets, and can be told to fail on a chosen sheet.
class RecordingPrinter : public TfrxCustomPrinter
{
public:
    RecordingPrinter() : TfrxCustomPrinter(QStringLiteral("Kayıt"), QString()) { setResolution(600, 600); }

    bool IsVirtual() const override { return false; }
    void LoadCapabilities() override {}
    // Clearing m_jobOpen here is what makes JobOpen() report false after an aborted run.
    void AbortJob() override
    {
        events << "abort";
        m_jobOpen = false;
    }
    void StartJob() override
    {
        events << "job";
        m_jobOpen = true;
    }
    // Throws once the number of recorded layouts equals failOnSheet; the default -1 never matches.
    void StartSheet() override
    {
        if (failOnSheet == int(sheets.size()))
            throw LoderaError(QStringLiteral("Yazıcıya ulaşılamıyor"));
    }
    void StartRawJob() override {}
    void EndJob() override
    {
        events << "end";
        m_jobOpen = false;
    }
    void EndSheet() override {}
    void EndRawJob() override {}
    void WriteRaw(const QByteArray &) override {}
    void ApplyPageLayout(int, double, double, bool) override {}
    // Only the width is kept, truncated and less 100: a 102 mm sheet is recorded as page 2.
    void ApplyPrintLayout(int, double widthMM, double, bool landscape, int bin, int copies, int duplex) override
    {
        sheets.push_back({int(widthMM) - 100, copies, bin, duplex, landscape});
    }
    void ShowDriverDialog() override {}

    std::vector<Sheet> sheets;
    QStringList events;
    int failOnSheet = -1;
};

// A run control that records printing progress: Progress events add their page to steps, Start and
// Stop add words to events, and any other progress kind fails the test.
class Control : public TfrxRunControl
{
public:
    bool Terminated() const override { return terminated; }
    void SetTerminated(bool v) override { terminated = v; }
    void Progress(TfrxProgressEvent event, TfrxProgressType kind, int page) override
    {
        EXPECT_EQ(kind, TfrxProgressType::ptPrinting);
        if (event == TfrxProgressEvent::Progress)
            steps << page;
        else
            events << (event == TfrxProgressEvent::Start ? "start" : "stop");
    }
    // A hook that lets a test act between sheets, as the cancel test does.
    void ProcessMessages() override
    {
        if (onMessages)
            onMessages();
    }
    // Counts every dialog shown; with no answer set, the dialog is accepted unchanged.
    bool PrintDialog(TfrxPrintChoices &c) override
    {
        ++dialogs;
        if (answer)
            return answer(c);
        return true;
    }
    void PrintingStarted() override {}

    bool terminated = false;
    QList<int> steps;
    QStringList events;
    int dialogs = 0;
    std::function<void()> onMessages;
    std::function<bool(TfrxPrintChoices &)> answer;
};

// Members are built in declaration order, which matters here: store needs report, and loop is
// given store, control and the empty printer list declared above it.
struct PrintLoop : ::testing::Test
{
    TfrxReport report;
    TfrxPreviewPages store{&report};
    RecordingPrinter printer;
    Control control;
    TfrxPrinters noPrinters{{}, QString()};
    TfrxPrintLoop loop{store, control, noPrinters};

    // Builds three template pages 101, 102 and 103 mm wide, the third landscape, each with bin 1
    // for the first page, bin 2 for the others, vertical duplex and one master data band. It then
    // fills the store as a final pass would, with one output page per template holding that band.
    PrintLoop()
    {
        QList<TfrxReportPage *> pages;
        for (int i = 1; i <= 3; ++i) {
            auto *page = new TfrxReportPage(&report);
            page->SetName(QStringLiteral("Page%1").arg(i));
            if (i == 3)
                page->SetOrientation(TPrinterOrientation::poLandscape);
            page->SetPaperWidth(100 + i);
            page->SetBin(1);
            page->SetBinOtherPages(2);
            page->SetDuplex(TfrxDuplexMode::dmVertical);
            auto *band = new TfrxMasterData(page);
            band->SetName(QStringLiteral("MasterData%1").arg(i));
            band->SetBounds(0, 0, 300, 20);
            pages << page;
        }
        store.BeginRun();
        for (TfrxReportPage *p : pages)
            store.CopyTemplatePage(p);
        store.MarkPassStart(TfrxPass::Final);
        for (TfrxReportPage *p : pages) {
            store.StartOutputPage(p);
            store.RecordBand(p->Objects().first());
        }
        store.EndRun();
    }

    // The page numbers of the recorded sheets, in the order they were laid out.
    QList<int> printedPages() const
    {
        QList<int> out;
        for (const Sheet &s : printer.sheets)
            out << s.page;
        return out;
    }
};

// The print settings of one case, then the pages expected in order and the copy count each sheet
// must carry.
struct WalkRow
{
    const char *name;
    int copies;
    bool collate;
    const char *pageNumbers;
    TfrxPrintPages kind;
    bool reverse;
    QList<int> pages;
    int copiesPerSheet;
};

std::ostream &operator<<(std::ostream &os, const WalkRow &r) { return os << r.name; }

class PageWalks : public PrintLoop, public ::testing::WithParamInterface<WalkRow> {};

// Collated copies repeat the whole run, so 2 copies of 1-2 give 1, 2, 1, 2 with one copy each;
// uncollated copies print each page once and pass 2 to the printer instead. A page list picks
// pages but does not reorder them, "3,1" still prints 1 then 3. Zero or negative copies print
// once, and a list naming no existing page prints nothing.
const WalkRow kWalks[] = {
    {"EveryPage", 1, true, "", TfrxPrintPages::ppAll, false, {1, 2, 3}, 1},
    {"Reverse", 1, true, "", TfrxPrintPages::ppAll, true, {3, 2, 1}, 1},
    {"ListWithReverse", 1, true, "2", TfrxPrintPages::ppAll, true, {2}, 1},
    {"RangeEvenPages", 1, true, "1-3", TfrxPrintPages::ppEven, false, {2}, 1},
    {"OddPages", 1, true, "", TfrxPrintPages::ppOdd, false, {1, 3}, 1},
    {"ListOrderDoesNotReorder", 1, true, "3,1", TfrxPrintPages::ppAll, false, {1, 3}, 1},
    {"CollatedCopies", 2, true, "1-2", TfrxPrintPages::ppAll, false, {1, 2, 1, 2}, 1},
    {"CopiesPerSheet", 2, false, "1-2", TfrxPrintPages::ppAll, false, {1, 2}, 2},
    {"CollatedReverseCopies", 2, true, "", TfrxPrintPages::ppAll, true, {3, 2, 1, 3, 2, 1}, 1},
    {"NoCopiesCountsAsOne", 0, false, "", TfrxPrintPages::ppAll, false, {1, 2, 3}, 1},
    {"NegativeCopiesCountAsOne", -4, true, "", TfrxPrintPages::ppAll, false, {1, 2, 3}, 1},
    {"ListBeyondTheLastPage", 1, true, "7", TfrxPrintPages::ppAll, false, {}, 1},
};

TEST_P(PageWalks, PrintTheChosenPagesInOrder)
{
    const WalkRow &row = GetParam();
    TfrxPrintSettings settings;
    settings.copies = row.copies;
    settings.collate = row.collate;
    settings.pageNumbers = QString::fromLatin1(row.pageNumbers);
    settings.kind = row.kind;
    settings.reverse = row.reverse;
    loop.Print(printer, settings);
    EXPECT_EQ(printedPages(), row.pages);
    for (const Sheet &s : printer.sheets)
        EXPECT_EQ(s.copies, row.copiesPerSheet);
    // One progress step per sheet sent, so repeated copies count again.
    EXPECT_EQ(control.steps, row.pages);
    // One job for all sheets and copies, none when nothing matched.
    EXPECT_EQ(printer.events, row.pages.isEmpty() ? QStringList() : QStringList({"job", "end"}));
    EXPECT_EQ(control.events, QStringList({"start", "stop"}));
    // Every printed page is freed at once.
    EXPECT_EQ(store.CachedPageCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PageWalks, ::testing::ValuesIn(kWalks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrintLoop, EachSheetTakesPaperTrayAndDuplexFromItsPage)
{
    loop.Print(printer, {});
    // Bin on the report's first page, BinOtherPages after; duplex + 1.
    const std::vector<Sheet> expected = {{1, 1, 1, 2, false}, {2, 1, 2, 2, false}, {3, 1, 2, 2, true}};
    EXPECT_EQ(printer.sheets, expected);
}

TEST_F(PrintLoop, CancelBetweenSheetsAbortsTheJob)
{
    // Sets the flag after the first progress step, so three copies stop after one sheet and the
    // job is aborted instead of ended, while progress still gets both its start and stop.
    control.onMessages = [this] {
        if (control.steps.size() == 1)
            control.terminated = true;
    };
    TfrxPrintSettings settings;
    settings.copies = 3;
    loop.Print(printer, settings);
    EXPECT_EQ(printedPages(), QList<int>{1});
    EXPECT_EQ(printer.events, QStringList({"job", "abort"}));
    EXPECT_EQ(control.events, QStringList({"start", "stop"}));
}

TEST_F(PrintLoop, TerminatedFlagOfAnEarlierRunIsCleared)
{
    // A flag left set by an earlier run is reset when Print starts, so all three pages still
    // print.
    control.terminated = true;
    loop.Print(printer, {});
    EXPECT_EQ(printedPages(), QList<int>({1, 2, 3}));
}

TEST_F(PrintLoop, ErrorWhilePrintingAbortsAndIsPassedOn)
{
    // The printer throws from StartSheet; the loop must abort the job and stop progress, then let
    // the same LoderaError reach the caller.
    printer.failOnSheet = 1;
    EXPECT_THROW(loop.Print(printer, {}), LoderaError);
    EXPECT_EQ(printer.events, QStringList({"job", "abort"}));
    EXPECT_EQ(control.events, QStringList({"start", "stop"}));
    EXPECT_FALSE(printer.JobOpen());
}

TEST_F(PrintLoop, PageListThatIsNotANumberFailsBeforeAnyPrinting)
{
    TfrxPrintSettings settings;
    // The list is parsed before anything starts, so the EConvertError leaves no sheet, job or
    // progress event behind.
    settings.pageNumbers = QStringLiteral("1,x");
    EXPECT_THROW(loop.Print(printer, settings), EConvertError);
    EXPECT_TRUE(printer.sheets.empty());
    EXPECT_TRUE(printer.events.isEmpty());
    EXPECT_TRUE(control.events.isEmpty());
}

TEST_F(PrintLoop, DialogCancelPrintsNothing)
{
    report.PrintOptions()->SetShowDialog(true);
    // Refusing the dialog makes SendToPrinter return false before any progress begins.
    control.answer = [](TfrxPrintChoices &) { return false; };
    EXPECT_FALSE(loop.SendToPrinter());
    EXPECT_EQ(control.dialogs, 1);
    EXPECT_TRUE(control.events.isEmpty());
}

TEST_F(PrintLoop, DialogIsFilledFromThePrintOptionsAndItsAnswersPrint)
{
    // The virtual printer of a machine without printers is current: the
    // dialog's choices reach it, and starting its job says there is no printer.
    TfrxPrintOptions *o = report.PrintOptions();
    o->SetShowDialog(true);
    o->SetCopies(3);
    o->SetCollate(false);
    o->SetPageNumbers(QStringLiteral("2-3"));
    o->SetPrintPages(TfrxPrintPages::ppOdd);
    o->SetReverse(true);
    TfrxPrintChoices seen;
    // Records the choices the dialog was filled with, then answers with page 9 only: the range is
    // PageNumbers because the options hold a page list, and ppOdd arrives as Kind Odd.
    control.answer = [&seen](TfrxPrintChoices &c) {
        seen = c;
        c.range = TfrxPrintChoices::Range::PageNumbers;
        c.pageNumbers = QStringLiteral("9");
        return true;
    };
    EXPECT_TRUE(loop.SendToPrinter());
    EXPECT_EQ(seen.copies, 3);
    EXPECT_FALSE(seen.collate);
    EXPECT_EQ(seen.range, TfrxPrintChoices::Range::PageNumbers);
    EXPECT_EQ(seen.pageNumbers, QStringLiteral("2-3"));
    EXPECT_EQ(seen.kind, TfrxPrintChoices::Kind::Odd);
    EXPECT_TRUE(seen.reverse);
    // Page 9 matches nothing: no job was started on the virtual printer.
    EXPECT_EQ(control.events, QStringList({"start", "stop"}));
}

TEST_F(PrintLoop, VirtualPrinterRefusesToPrint)
{
    // Without a dialog the loop goes straight to the current virtual printer, whose job start
    // throws.
    report.PrintOptions()->SetShowDialog(false);
    EXPECT_THROW(loop.SendToPrinter(), LoderaError);
}

} // namespace
