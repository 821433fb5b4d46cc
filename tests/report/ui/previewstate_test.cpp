// The preview's view state without a window: the current page and its
// bounds, the zoom of each mode for a page and a client size, the zoom's
// limits and steps, the refresh interval of a run, and the text search
// moving on through the runs of the pages. Expected zooms are worked out by
// hand from the mode formulas.
#include "report/ui/tfrxpreviewstate.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Page sizes in screen pixels fed to the mode formulas below; the landscape size is the same sheet
// with its sides swapped.
constexpr QSize A4(794, 1123);
constexpr QSize A4Landscape(1123, 794);

// ---- pages

TEST(PreviewStatePages, ClampsToThePagesAndZeroWithout)
{
    // Each row is the page asked for, the page count, and the page ClampPage should return.
    const struct {
        int n, count, expected;
    } rows[] = {
        {5, 0, 0}, {1, 0, 0}, {-1, 0, 0}, // no pages: always 0
        {0, 3, 1}, {-7, 3, 1},             // before the first
        {1, 3, 1}, {2, 3, 2}, {3, 3, 3},   // inside
        {4, 3, 3}, {1000, 3, 3},           // past the last
        {1, 1, 1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(TfrxPreviewState::ClampPage(r.n, r.count), r.expected) << r.n << " of " << r.count;
}

TEST(PreviewStatePages, NextAndPriorStopAtTheEnds)
{
    // Each row is the page set, the page count, and what NextPage and PriorPage should return from
    // it.
    const struct {
        const char *name;
        int pageNo, count, next, prior;
    } rows[] = {
        {"middle", 2, 3, 3, 1},
        {"first", 1, 3, 2, 1},
        {"last", 3, 3, 3, 2},
        {"only page", 1, 1, 1, 1},
        {"no pages", 0, 0, 0, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh state for each row, so one row's page cannot leak into the next.
        TfrxPreviewState state;
        state.SetPageNo(r.pageNo, r.count);
        // Asserted first, so that next and prior are checked from the row's own page and not from
        // a clamped one.
        ASSERT_EQ(state.PageNo(), r.pageNo);
        EXPECT_EQ(state.NextPage(r.count), r.next);
        EXPECT_EQ(state.PriorPage(r.count), r.prior);
    }
}

TEST(PreviewStatePages, FirstPageWithoutPagesAndThePageTheLayoutFinds)
{
    TfrxPreviewState state;
    EXPECT_EQ(state.PageNo(), 1) << "a new control starts on page 1";
    // With a count of 0, SetPageNo gives page 0 whatever page is asked for.
    state.SetPageNo(4, 0);
    EXPECT_EQ(state.PageNo(), 0);
    EXPECT_EQ(state.ZoomPageIndex(), 0) << "the zoom modes take the first page's size";
    state.StartAtFirstPage();
    EXPECT_EQ(state.PageNo(), 1);

    // SetPageFromLayout takes a zero-based index: index 4 makes PageNo 5 and ZoomPageIndex 4.
    state.SetPageFromLayout(4);
    EXPECT_EQ(state.PageNo(), 5);
    EXPECT_EQ(state.ZoomPageIndex(), 4);
    state.SetPageFromLayout(-1);
    EXPECT_EQ(state.PageNo(), 5) << "no page at the position: the page stays";
}

TEST(PreviewStatePages, TellsItsObserversOnlyOfARealChange)
{
    // QSignalSpy records every emission, so the counts below show that repeated or clamped-equal
    // values send nothing.
    TfrxPreviewState state;
    QSignalSpy pages(&state, &TfrxPreviewState::PageNoChanged);
    QSignalSpy zooms(&state, &TfrxPreviewState::ZoomChanged);
    QSignalSpy modes(&state, &TfrxPreviewState::ZoomModeChanged);
    QSignalSpy tools(&state, &TfrxPreviewState::ToolChanged);

    state.SetPageNo(3, 5);
    state.SetPageNo(3, 5);
    state.SetPageNo(9, 5); // clamped to 5
    state.SetPageNo(7, 5); // clamped to 5 again: no change
    // Two emissions: 3, then 5 from the 9. The 7 also clamps to 5, which equals the current page.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 3);
    EXPECT_EQ(pages.at(1).at(0).toInt(), 5);

    state.SetZoom(1.0); // as it starts
    EXPECT_EQ(zooms.size(), 0);
    state.SetZoom(0.1);
    // 0.1 clamps to 0.25 and signals once; 0.2 clamps to the same 0.25 and sends nothing.
    state.SetZoom(0.2); // both below the limit: 0.25 once
    ASSERT_EQ(zooms.size(), 1);
    EXPECT_DOUBLE_EQ(zooms.at(0).at(0).toDouble(), 0.25);

    state.SetZoomMode(TfrxZoomMode::zmPageWidth);
    state.SetZoomMode(TfrxZoomMode::zmPageWidth);
    state.SetZoom(0.25); // back to zmDefault, the zoom unchanged
    // One mode signal for the first zmPageWidth and one for SetZoom's return to zmDefault; the
    // repeated zmPageWidth adds none. The zoom stays 0.25, so no zoom signal is added.
    EXPECT_EQ(modes.size(), 2);
    EXPECT_EQ(zooms.size(), 1);

    state.SetTool(TfrxPreviewState::Tool::HandTool);
    state.SetTool(TfrxPreviewState::Tool::ZoomTool);
    // Only one emission means the state starts on HandTool, so only the switch to ZoomTool counts.
    EXPECT_EQ(tools.size(), 1);
}

// ---- zoom

struct ModeZoomCase
{
    const char *name;
    TfrxZoomMode mode;
    QSize page, client;
    // The zoom the mode should give for this page and client size.
    double expected;
};

class ModeZoomTest : public ::testing::TestWithParam<ModeZoomCase>
{
};

TEST_P(ModeZoomTest, GivesTheZoomOfTheModeForThePageAndTheClient)
{
    const ModeZoomCase &c = GetParam();
    // The 1.5 is the current zoom, which only zmDefault returns unchanged.
    EXPECT_NEAR(TfrxPreviewState::ModeZoom(c.mode, 1.5, c.page, c.client), c.expected, 1e-12);

    // The same through the state, which keeps the mode.
    TfrxPreviewState state;
    // SetZoom comes before SetZoomMode because SetZoom switches the mode back to zmDefault, as
    // tested below.
    state.SetZoom(1.5);
    state.SetZoomMode(c.mode);
    state.FitZoom(c.page, c.client);
    EXPECT_NEAR(state.Zoom(), c.expected, 1e-12);
    EXPECT_EQ(state.ZoomMode(), c.mode);
}

// From the rows: whole page gives (client height − 20) / page height, and the landscape row shows
// that the width is not used. Page width gives (client width − 20) / page width. Many pages gives
// (client width − 32) / (2 × page width). Any result below 0.25 becomes 0.25, and an empty page
// counts as 1 pixel.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeZoomTest,
    ::testing::Values(
        // (581 - 20) / 1123
        ModeZoomCase{"WholePage", TfrxZoomMode::zmWholePage, A4, {900, 581}, 561.0 / 1123},
        // (814 - 20) / 794: a lying page fills the height exactly
        ModeZoomCase{"WholePageLandscape", TfrxZoomMode::zmWholePage, A4Landscape, {300, 814}, 1.0},
        // (417 - 20) / 794 = 0.5
        ModeZoomCase{"PageWidth", TfrxZoomMode::zmPageWidth, A4, {417, 500}, 0.5},
        // (1608 - 20) / 794 = 2
        ModeZoomCase{"PageWidthWide", TfrxZoomMode::zmPageWidth, A4, {1608, 300}, 2.0},
        // (826 - 32) / (2 x 794) = 0.5
        ModeZoomCase{"ManyPages", TfrxZoomMode::zmManyPages, A4, {826, 500}, 0.5},
        // (1620 - 32) / 1588 = 1
        ModeZoomCase{"ManyPagesAtOne", TfrxZoomMode::zmManyPages, A4, {1620, 500}, 1.0},
        // the zoom as set, whatever the sizes
        ModeZoomCase{"Default", TfrxZoomMode::zmDefault, A4, {100, 100}, 1.5},
        // (100 - 20) / 794 = 0.1 is below the limit
        ModeZoomCase{"TooNarrowStopsAtAQuarter", TfrxZoomMode::zmPageWidth, A4, {100, 500}, 0.25},
        // (10 - 20) / 1123 would turn the page upside down
        ModeZoomCase{"ClientSmallerThanTheMargin", TfrxZoomMode::zmWholePage, A4, {10, 10}, 0.25},
        // (120 - 20) / 1: an empty page counts as one pixel
        ModeZoomCase{"EmptyPage", TfrxZoomMode::zmPageWidth, QSize(0, 0), {120, 120}, 100.0}),
    [](const auto &info) { return std::string(info.param.name); });

// Each row is the mode before, the zoom set, the zoom expected after clamping, and whether SetZoom
// reports that a new layout is needed.
TEST(PreviewStateZoom, ASetZoomLeavesTheModesAndTwoPagesARowBecomeOne)
{
    const struct {
        const char *name;
        TfrxZoomMode before;
        double z;
        double zoom;
        bool relayout;
    } rows[] = {
        {"from two pages", TfrxZoomMode::zmManyPages, 1.5, 1.5, true},
        {"from page width", TfrxZoomMode::zmPageWidth, 0.75, 0.75, false},
        {"from whole page", TfrxZoomMode::zmWholePage, 2, 2, false},
        {"default", TfrxZoomMode::zmDefault, 1, 1, false},
        {"below the limit", TfrxZoomMode::zmDefault, 0.1, 0.25, false},
        {"negative", TfrxZoomMode::zmManyPages, -3, 0.25, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        TfrxPreviewState state;
        state.SetZoomMode(r.before);
        // Two columns only in zmManyPages; every other mode lays out one.
        EXPECT_EQ(state.ColumnCount(), r.before == TfrxZoomMode::zmManyPages ? 2 : 1);
        // SetZoom returns true only when it leaves zmManyPages, because the layout drops from two
        // columns to one. A negative zoom still clamps to 0.25.
        EXPECT_EQ(state.SetZoom(r.z), r.relayout);
        EXPECT_DOUBLE_EQ(state.Zoom(), r.zoom);
        EXPECT_EQ(state.ZoomMode(), TfrxZoomMode::zmDefault);
        EXPECT_EQ(state.ColumnCount(), 1);
    }
}

TEST(PreviewStateZoom, TheZoomToolStepsByAQuarterAndStopsAtTheLimit)
{
    TfrxPreviewState state;
    state.SetZoom(0.25);
    // Stepping out from 0.25 gives 0, which clamps back to 0.25.
    state.SetZoom(state.ZoomedOut());
    EXPECT_DOUBLE_EQ(state.Zoom(), 0.25);
    state.SetZoom(state.ZoomedIn());
    EXPECT_DOUBLE_EQ(state.Zoom(), 0.5);
    state.SetZoom(state.ZoomedIn());
    // Two more steps: 0.5 to 0.75, then to 1.0.
    state.SetZoom(state.ZoomedIn());
    EXPECT_DOUBLE_EQ(state.Zoom(), 1.0);
    state.SetZoom(0.4);
    state.SetZoom(state.ZoomedOut()); // 0.15
    EXPECT_DOUBLE_EQ(state.Zoom(), 0.25);
}

TEST(PreviewStateRun, RefreshIntervalFromTheSecondPage)
{
    const struct {
        qint64 ms;
        int interval;
    } rows[] = {{0, 50}, {4, 50}, {5, 20}, {9, 20}, {10, 5}, {2000, 5}};
    for (const auto &r : rows)
        EXPECT_EQ(TfrxPreviewState::RefreshInterval(r.ms), r.interval) << r.ms << " ms";
}

// ---- search

// Three pages of runs; each run's box tells its page and place.
QList<TfrxTextRun> runsOf(int page)
{
    // Page texts indexed from 0. Only some runs contain "hasta" in some case, and one contains the
    // dotted capital İ.
    static const QStringList pages[] = {
        {QStringLiteral("Ali YILMAZ"), QStringLiteral("hasta sevki")},
        {QStringLiteral("Ayşe DEMİR"), QStringLiteral("HASTA SEVKİ"), QStringLiteral("Hasta")},
        {QStringLiteral("son sayfa")},
    };
    QList<TfrxTextRun> runs;
    for (int i = 0; i < pages[page].size(); ++i)
        runs.append({pages[page][i], QRect(100 * page, 20 * i, 50, 10)});
    return runs;
}

constexpr int kPages = 3;

// "page:run" of every match from the start, then where the search stands.
QString walk(TfrxSearchState &state)
{
    QStringList found;
    // Advance gets the page count and runsOf, and returns true once for each match, until the
    // pages run out.
    while (state.Advance(kPages, runsOf)) {
        const QRect r = state.FoundRect();
        EXPECT_EQ(r.left() / 100, state.FoundPage());
        // Checks that FoundPage and LastMatch agree with the box recorded for the match.
        EXPECT_EQ(r.top() / 20, state.LastMatch());
        found << QStringLiteral("%1:%2").arg(state.FoundPage()).arg(state.LastMatch());
    }
    EXPECT_FALSE(state.Found());
    // Matches as "page:run" joined by spaces, then where the search stands. With no match the
    // string begins with a space before the bar.
    return found.join(QLatin1Char(' ')) + QStringLiteral(" | page %1").arg(state.Page());
}

struct SearchCase
{
    const char *name;
    const char *text;
    bool matchCase;
    int startPage;
    const char *walk;
};

class SearchWalkTest : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(SearchWalkTest, FindNextGoesOnThroughTheRunsAndPages)
{
    const SearchCase &c = GetParam();
    TfrxSearchState state;
    // Made stays false until Start is called.
    EXPECT_FALSE(state.Made());
    state.Start(QString::fromUtf8(c.text), c.matchCase, c.startPage);
    EXPECT_TRUE(state.Made());
    EXPECT_EQ(walk(state).toStdString(), c.walk);
    // Past the end it stays there: find-next finds nothing more.
    EXPECT_FALSE(state.Advance(kPages, runsOf));
}

// "sevki" without case must match "HASTA SEVKİ", so the dotted capital İ folds to a match. A start
// page past the end leaves Page at that page, 5. Empty text finds nothing and runs on to page 3.
INSTANTIATE_TEST_SUITE_P(
    Walks, SearchWalkTest,
    ::testing::Values(SearchCase{"IgnoringCase", "hasta", false, 0, "0:1 1:1 1:2 | page 3"},
                      SearchCase{"MatchingCase", "HASTA", true, 0, "1:1 | page 3"},
                      SearchCase{"TurkishDottedCapital", "sevki", false, 0, "0:1 1:1 | page 3"},
                      SearchCase{"FromTheCurrentPage", "hasta", false, 1, "1:1 1:2 | page 3"},
                      SearchCase{"LastPageOnly", "son", false, 2, "2:0 | page 3"},
                      SearchCase{"NoMatch", "yok", false, 0, " | page 3"},
                      SearchCase{"EmptyTextRunsPastTheEnd", "", false, 1, " | page 3"},
                      SearchCase{"StartPastTheEnd", "hasta", false, 5, " | page 5"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PreviewStateSearch, ANewSearchStartsAtTheFirstRunOfItsPage)
{
    TfrxSearchState state;
    state.Start(QStringLiteral("hasta"), false, 0);
    ASSERT_TRUE(state.Advance(kPages, runsOf));
    ASSERT_TRUE(state.Advance(kPages, runsOf));
    EXPECT_EQ(state.FoundPage(), 1);
    EXPECT_EQ(state.LastMatch(), 1);
    // Started again on the same page: its earlier runs count again.
    state.Start(QStringLiteral("a"), false, 1);
    EXPECT_EQ(state.LastMatch(), -1);
    ASSERT_TRUE(state.Advance(kPages, runsOf));
    EXPECT_EQ(state.FoundPage(), 1);
    EXPECT_EQ(state.LastMatch(), 0);
    EXPECT_EQ(state.FoundRect(), QRect(100, 0, 50, 10));
}

TEST(PreviewStateSearch, StartsOnTheFirstPageOrTheCurrentOne)
{
    const struct {
        bool fromTop;
        int pageNo, page;
    } rows[] = {{true, 3, 0}, {false, 3, 2}, {false, 1, 0}, {false, 0, 0}, {true, 0, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(TfrxSearchState::StartPage(r.fromTop, r.pageNo), r.page) << r.fromTop << " " << r.pageNo;
}

} // namespace
