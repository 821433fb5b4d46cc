// Band placement on hand-built reports, recorded by a store that keeps the
// page, the band and its position: page objects, title, page header repeated
// on every page, the page footer at the page bottom, master and detail rows,
// the footer's line count, and page breaks when a band does not fit.
#include "report/engine/tfrxengine.h"
#include "report/engine/tfrxengineoutput.h"
#include "report/engine/tfrxuserdataset.h"
#include "report/model/tfrxdetaildata.h"
#include "report/model/tfrxfooter.h"
#include "report/model/tfrxheader.h"
#include "report/model/tfrxmasterdata.h"
#include "report/model/tfrxmemoview.h"
#include "report/model/tfrxpagefooter.h"
#include "report/model/tfrxpageheader.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportdatasets.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxreporttitle.h"

#include <gtest/gtest.h>

namespace {

// An engine output that keeps "page:name@top" for each band it is given. A band with no name is
// shown by its first object's name in brackets. It tracks which bands went on the current page, so
// HasBandOutput can answer; the tail, anchor and outline calls do nothing, and Outline returns
// nullptr.
class RecordingStore : public TfrxEngineOutput
{
public:
    // "page:name@top" per recorded band; for a band also the line counter.
    QStringList records;
    std::function<QString()> extra;
    int pages = 0;
    QList<QSet<TfrxComponent *>> onPage;

    int PageCount() const override { return pages; }
    // Only the page count is reset, not records, so a test that runs twice clears records itself.
    void BeginRun() override { pages = 0; }
    void RecordBand(TfrxComponent *band) override
    {
        QString name = band->Name();
        if (name.isEmpty() && !band->Objects().isEmpty())
            name = "[" + band->Objects().first()->Name() + "]";
        // pages is already the current page's number, because StartOutputPage counts it before the
        // page's bands are recorded.
        records << QStringLiteral("%1:%2@%3").arg(pages).arg(name).arg(band->Top()) + (extra ? extra() : QString());
        onPage.last().insert(band);
    }
    void StartOutputPage(TfrxReportPage *) override
    {
        ++pages;
        onPage.append(QSet<TfrxComponent *>());
    }
    void ContinueLastPage() override {}
    void MarkPartStart() override {}
    void CopyTemplatePage(TfrxReportPage *) override {}
    void MarkPassStart(TfrxPass) override {}
    void DiscardFirstPass() override {}
    int CutTail(int) override { return 0; }
    void EndRun() override {}
    void PasteTail(double, double) override {}
    // Answers for the current page only: a band recorded on an earlier page counts as not output.
    bool HasBandOutput(TfrxComponent *band) override { return !onPage.isEmpty() && onPage.last().contains(band); }
    int PageObjectCount() const override { return 0; }
    double LowestBandBottom() override { return 0; }
    void StoreAnchor(const QString &, double) override {}
    TfrxCustomOutline *Outline() const override { return nullptr; }
};

// A page of exactly 100 pixels of printable height: paper and margins in
// millimetres chosen so that the height is 100 / 3.77953 mm.
class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new TfrxReportPage(&report);
        page->SetName("Page1");
        // With no margins, the whole 100 pixels of paper height are printable.
        page->SetTopMargin(0);
        page->SetBottomMargin(0);
        page->SetPaperHeight(100 / 3.77953);
    }
    template <class T> T *add(const char *name, double top, double height)
    {
        auto *b = new T(page);
        b->SetName(name);
        b->SetTop(top);
        b->SetHeight(height);
        return b;
    }
    // A new engine is made for each run, but the store is shared, so its records add up across
    // runs.
    QStringList run()
    {
        TfrxEngine engine(&report, &store);
        EXPECT_TRUE(engine.Run()) << report.Errors().join("\n").toStdString();
        return store.records;
    }

    TfrxReport report;
    TfrxReportPage *page = nullptr;
    RecordingStore store;
};

TEST_F(LayoutTest, TitleHeaderRowsAndFooterAtTheBottom)
{
    // The design tops only order the bands. Title takes 0 to 10, so PHeader goes to 10 and the
    // rows start at 15. Each row of 20 follows the last, and PFooter sits at 100 minus 15 = 85.
    add<TfrxReportTitle>("Title", 0, 10);
    add<TfrxPageHeader>("PHeader", 20, 5);
    auto *master = add<TfrxMasterData>("Rows", 40, 20);
    master->SetRowCount(2);
    add<TfrxPageFooter>("PFooter", 80, 15);
    // A memo lying on the page outside any band is handed over as an unnamed band holding it,
    // hence [Logo], at its own top of 0.
    auto *memo = new TfrxMemoView(page);
    memo->SetName("Logo");
    EXPECT_EQ(run(), QStringList({"1:Title@0", "1:PHeader@10", "1:[Logo]@0", "1:Rows@15", "1:Rows@35",
                                  "1:PFooter@85"}));
}

TEST_F(LayoutTest, BandExactlyAsTallAsTheFreeSpaceFitsOneMoreDoesNot)
{
    // 100 high, footer 20: 80 free. Four rows of 20 fit, the fifth goes on.
    auto *master = add<TfrxMasterData>("Rows", 0, 20);
    master->SetRowCount(5);
    // A page header of zero height, designed at -10, is still placed at 0 on each page and takes
    // no room.
    add<TfrxPageHeader>("PHeader", -10, 0);
    add<TfrxPageFooter>("PFooter", 90, 20);
    EXPECT_EQ(run(), QStringList({"1:PHeader@0", "1:Rows@0", "1:Rows@20", "1:Rows@40", "1:Rows@60", "1:PFooter@80",
                                  "2:PHeader@0", "2:Rows@0", "2:PFooter@80"}));
}

TEST_F(LayoutTest, ThreeStaffMembersOneWithoutRowsAndTheLineCountInTheFooter)
{
    // Staff 1 has two statistics rows, staff 2 none, staff 3 one.
    const QList<int> rowsOf{2, 0, 1};
    TfrxUserDataSet staff, stats;
    staff.SetUserName("frxDBDataset1");
    stats.SetUserName("frxDBDataset2");
    staff.SetRangeEnd(TfrxRangeEnd::reCount);
    staff.SetRangeEndCount(3);
    stats.SetRangeEnd(TfrxRangeEnd::reCount);
    // Each time the detail dataset is opened for a staff row, its count is set from that row:
    // record 0 gives 2 rows, 1 gives none, 2 gives 1.
    stats.OnFirst = [&](TfrxDataSet *) { stats.SetRangeEndCount(rowsOf.value(staff.RecNo())); };
    report.Datasets()->Add(&staff);
    report.Datasets()->Add(&stats);
    auto *master = add<TfrxMasterData>("MasterData1", 0, 10);
    master->SetDataSet(&staff);
    add<TfrxHeader>("Header1", 20, 5);
    auto *detail = add<TfrxDetailData>("DetailData1", 30, 5);
    detail->SetDataSet(&stats);
    add<TfrxFooter>("Footer1", 40, 5);

    TfrxEngine engine(&report, &store);
    store.extra = [&engine] { return QStringLiteral(" L%1").arg(engine.CurLine()); };
    ASSERT_TRUE(engine.Run()) << report.Errors().join("\n").toStdString();
    // The master line counter skips the staff member with no rows, so the third staff member is
    // L2. The detail lines start again at L1 under each master row.
    EXPECT_EQ(store.records, QStringList({"1:MasterData1@0 L1", "1:Header1@10 L1", "1:DetailData1@15 L1",
                                          "1:DetailData1@20 L2", "1:Footer1@25 L2",
                                          // the second staff member has no rows, prints nothing and is not counted
                                          "1:MasterData1@30 L2", "1:Header1@40 L2", "1:DetailData1@45 L1",
                                          "1:Footer1@50 L1"}));
}

TEST_F(LayoutTest, TitleAndHeaderOnlyPageStillPrintsWhenEmptyIsAllowed)
{
    add<TfrxReportTitle>("Title", 0, 10);
    add<TfrxPageHeader>("PHeader", 20, 5);
    auto *master = add<TfrxMasterData>("Rows", 40, 20);
    TfrxUserDataSet none;
    none.SetRangeEnd(TfrxRangeEnd::reCount);
    master->SetDataSet(&none);
    // With nothing to print and printing when empty turned off, the run yields no page at all.
    report.EngineOptions()->SetPrintIfEmpty(false);
    EXPECT_EQ(run(), QStringList()) << "no printable rows: no page";
    store.records.clear();
    report.EngineOptions()->SetPrintIfEmpty(true);
    EXPECT_EQ(run(), QStringList({"1:Title@0", "1:PHeader@10"}));
}

TEST_F(LayoutTest, MisplacedBandEndsTheRunWithItsErrorLine)
{
    // A header that belongs to no data band makes Run return false. The report's errors then hold
    // one line naming the band.
    add<TfrxHeader>("Header9", 0, 10);
    TfrxEngine engine(&report, &store);
    EXPECT_FALSE(engine.Run());
    EXPECT_EQ(report.Errors(), QStringList({"Bağlantısız Rapor Başlığı/Sonu Header9"}));
}

} // namespace
