// Recording a run: the difference form, aliases, passes, the cut buffer and
// the engine's queries.
#include "previewpages_fixture.h"

#include "report/model/tfrxshapeview.h"
#include "report/output/pages/tfrxdictionary.h"
#include "report/output/pages/tfrxoutline.h"

#include <functional>

using namespace previewpagestest;

namespace {

// One parameter row: a change made to the fixture after the band is placed at 40 and before it is
// recorded, then the expected attribute text of the band record and of its first memo record.
struct DiffCase
{
    // Also the generated test name, so it must be a valid gtest name (letters, digits,
    // underscores).
    const char *name;
    std::function<void(ListReport &)> change;
    const char *bandAttrs;
    const char *nameAttrs; // the first memo's attribute text; nullptr: no element
};

// ListReport is a ::testing::Test, so TestBody must be defined before it can be built as a plain
// object inside a parameterized test; each case then gets its own fresh report and store.
struct DifferenceForm : ListReport
{
    void TestBody() override {}
};

struct DifferenceFormTest : ::testing::TestWithParam<DiffCase>
{
};

} // namespace

// The band's template top is 100, so its record holds only t="40"; the memo records hold what
// differs from their template objects plus the text x, which is written even when unchanged.
TEST_P(DifferenceFormTest, StoresOnlyWhatDiffersFromTheSource)
{
    const DiffCase &c = GetParam();
    DifferenceForm f;
    f.begin();
    f.store.StartOutputPage(f.page);
    f.band->SetTop(40);
    c.change(f);
    f.store.RecordBand(f.band);
    f.store.EndRun();

    // element's path {0} is the page's first child, the band record; {0, 0} is that band's first
    // child.
    EXPECT_EQ(f.element(0, {0}).first, QStringLiteral("b1"));
    EXPECT_EQ(f.element(0, {0}).second, QString::fromUtf8(c.bandAttrs));
    if (c.nameAttrs) {
        EXPECT_EQ(f.element(0, {0, 0}).first, QStringLiteral("m1"));
        EXPECT_EQ(f.element(0, {0, 0}).second, QString::fromUtf8(c.nameAttrs));
    } else {
        // The hidden memo left nothing; the second memo is now the first child.
        EXPECT_EQ(f.element(0, {0, 0}).first, QStringLiteral("m2"));
        // element returns an empty pair when a path index is past the end, so an empty name means
        // the band has no second child.
        EXPECT_EQ(f.element(0, {0, 1}).first, QString());
    }
}

// The last lambda turns each case's name into its test name, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceFormTest,
    ::testing::Values(
        DiffCase{"UnchangedMemoStillCarriesItsText", [](ListReport &) {}, "t=\"40\"", "x=\"[Adi]\""},
        DiffCase{"MovedMemo", [](ListReport &f) { f.name->SetBounds(12.5, 3, 200, 18); }, "t=\"40\"",
                 "l=\"12,5\" t=\"3\" x=\"[Adi]\""},
        DiffCase{"StretchedBandAndMemo",
                 [](ListReport &f) {
                     // 44 differs from the template's 20 and so appears as h="44"; the memo's 40
                     // likewise differs from 18.
                     f.band->SetHeight(44);
                     f.name->SetHeight(40);
                 },
                 "t=\"40\" h=\"44\"", "h=\"40\" x=\"[Adi]\""},
        DiffCase{"TwoLinesAndMarkup", [](ListReport &f) { f.name->SetText(QStringLiteral("a<b>\r\n\"ş\"")); },
                 "t=\"40\"", "x=\"a&#60;b&#62;&#13;&#10;&#34;ş&#34;\""},
        DiffCase{"HighlightedColourAndFont",
                 [](ListReport &f) {
                     // clRed is written as Color="255"; bold and italic together are written as
                     // Font.Style="3", and a changed font also writes ParentFont="0".
                     f.name->SetColor(clRed);
                     TfrxFont font;
                     font.Assign(*f.name->Font());
                     font.SetStyle(TFontStyles(TFontStyle::fsBold) | TFontStyle::fsItalic);
                     f.name->SetFont(font);
                 },
                 "t=\"40\"", "Font.Style=\"3\" ParentFont=\"0\" Color=\"255\" x=\"[Adi]\""},
        DiffCase{"FrameAndPrintable",
                 [](ListReport &f) {
                     // ftLeft and ftBottom together are written as Frame.Typ="9"; Printable false
                     // as "0".
                     f.name->Frame()->SetTyp(TfrxFrameTypes(TfrxFrameType::ftLeft) | TfrxFrameType::ftBottom);
                     f.name->SetPrintable(false);
                 },
                 "t=\"40\"", "Frame.Typ=\"9\" Printable=\"0\" x=\"[Adi]\""},
        DiffCase{"MemoAlignedLeavesOutLeft",
                 [](ListReport &f) {
                     // With right alignment the new left of 500 is not written, only Align="2".
                     f.name->SetAlign(TfrxAlign::baRight);
                     f.name->SetLeft(500);
                 },
                 "t=\"40\"", "Align=\"2\" x=\"[Adi]\""},
        DiffCase{"AutoWidthMemoLeavesOutWidth",
                 [](ListReport &f) {
                     // With AutoWidth set the width of 90 is not written.
                     f.name->SetAutoWidth(true);
                     f.name->SetWidth(90);
                 },
                 "t=\"40\"", "AutoWidth=\"1\" x=\"[Adi]\""},
        DiffCase{"InvisibleMemoLeavesNoElement", [](ListReport &f) { f.name->SetVisible(false); }, "t=\"40\"",
                 nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// The hidden band leaves no record, so the footer is the page's only child under its alias b2; the
// band is made visible again before the footer is recorded.
TEST_F(ListReport, InvisibleBandLeavesNothingWithItsObjects)
{
    begin();
    store.StartOutputPage(page);
    band->SetVisible(false);
    store.RecordBand(band);
    band->SetVisible(true);
    store.RecordBand(footer);
    store.EndRun();
    EXPECT_EQ(store.PageElement(0)->Count(), 1);
    EXPECT_EQ(element(0, {0}).first, QStringLiteral("b2"));
}

// The shape is added after CopyTemplatePage, so it has no alias; its record is the shape's class
// name and the full property text the serializer writes, at index 2 after the two memos.
TEST_F(ListReport, ObjectsWithoutSourceAreStoredInFullUnderTheirClassName)
{
    begin();
    store.StartOutputPage(page);
    auto *extra = make<TfrxShapeView>(band, "Shape1");
    extra->SetBounds(1, 2, 3, 4);
    store.RecordBand(band);
    store.EndRun();
    EXPECT_EQ(element(0, {0, 2}).first, QStringLiteral("TfrxShapeView"));
    EXPECT_EQ(element(0, {0, 2}).second, TfrxXMLSerializer().WriteProperties(extra).trimmed());
    // ... and rebuild to the same object.
    auto *rebuilt = qobject_cast<TfrxShapeView *>(store.BuildPage(0)->Objects()[0]->Objects()[2]);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->Height(), 4);
}

// In a first pass only the band's position is kept: the memo's red colour leaves an empty
// attribute text, though the memo element itself is still there.
TEST_F(ListReport, FirstPassOfADoublePassRunKeepsPositionsOnly)
{
    begin(TfrxPass::First);
    store.StartOutputPage(page);
    band->SetTop(60);
    name->SetColor(clRed);
    store.RecordBand(band);
    EXPECT_EQ(element(0, {0}).second, QStringLiteral("t=\"60\""));
    EXPECT_EQ(element(0, {0, 0}).second, QString());
}

// Each row fills a fresh dictionary with aliases of one letter, then asks for a new one: none
// gives m1, 1 to 100 gives m101, the gap at 4 gives m4, a lone 10000 gives m10001.
TEST(PreviewPagesDictionary, NewAliasesFillTheFirstGapFoundByHalving)
{
    struct Row
    {
        const char *name;
        QList<int> taken;
        const char *expected;
    };
    const Row rows[] = {
        {"first of a letter", {}, "m1"},
        {"after a hundred", [] { QList<int> l; for (int i = 1; i <= 100; ++i) l << i; return l; }(), "m101"},
        {"gap found below the probe", {1, 2, 3, 5}, "m4"},
        {"a high alias alone", {10000}, "m10001"},
    };
    for (const Row &r : rows) {
        TfrxDictionary d;
        for (int n : r.taken)
            d.Add(QStringLiteral("m%1").arg(n), QStringLiteral("Page0.Memo%1").arg(n), nullptr);
        EXPECT_EQ(d.AddNew(QStringLiteral("m"), QStringLiteral("Page0.X"), nullptr), QString::fromLatin1(r.expected))
            << r.name;
    }
    // Looking up "B1" finds the alias added as "b1": the lookup ignores case.
    TfrxDictionary d;
    d.Add(QStringLiteral("b1"), QStringLiteral("Page0.Band1"), nullptr);
    EXPECT_EQ(d.GetSourceName(QStringLiteral("B1")), QStringLiteral("Page0.Band1"));
}

// begin copies the template: bands take b1, b2 and memos m1 to m3 in tree order, each with a
// source name of the form Page0.<object name>.
TEST_F(ListReport, EveryTemplateObjectGetsAnAliasOfItsKind)
{
    begin();
    EXPECT_EQ(store.SourceObjectOf(QStringLiteral("b1"))->Name(), QStringLiteral("MasterData1"));
    EXPECT_EQ(store.SourceObjectOf(QStringLiteral("m1"))->Name(), QStringLiteral("MemoName"));
    EXPECT_EQ(store.SourceObjectOf(QStringLiteral("m2"))->Name(), QStringLiteral("MemoCount"));
    EXPECT_EQ(store.SourceObjectOf(QStringLiteral("b2"))->Name(), QStringLiteral("PageFooter1"));
    EXPECT_EQ(store.SourceObjectOf(QStringLiteral("m3"))->Name(), QStringLiteral("MemoPage"));
    // The source objects are copies, not the template's objects.
    EXPECT_NE(store.SourceObjectOf(QStringLiteral("m1")), name);
    EXPECT_EQ(store.SourcePages().Dictionary().GetSourceName(QStringLiteral("m3")), QStringLiteral("Page0.MemoPage"));
}

// run(2, 1) reports progress with page numbers from 1. The second run keeps the two pages: a write
// index of -1 makes the next page step onto page 0 instead of adding one.
TEST_F(ListReport, StepOntoAnExistingPageOrAppendANewOne)
{
    run(2, 1);
    EXPECT_EQ(progressPages, QList<int>({1, 2}));
    store.BeginRun();
    store.SetWritePageIndex(-1);
    store.StartOutputPage(page);
    EXPECT_EQ(store.PageCount(), 2);
    EXPECT_EQ(store.WritePageIndex(), 0);
    store.StartOutputPage(page, TfrxPageStepMode::AppendNew);
    EXPECT_EQ(store.PageCount(), 3);
    EXPECT_EQ(store.WritePageIndex(), 2);
    // Appending holds for that one page: the next page steps onto page 1.
    store.SetWritePageIndex(0);
    store.StartOutputPage(page);
    EXPECT_EQ(store.PageCount(), 3);
    EXPECT_EQ(store.WritePageIndex(), 1);
    store.EndRun();
    // After EndRun the previewpages item of page 1 may not be unloaded while that of the appended
    // page 2 may.
    EXPECT_FALSE(store.Document().Root()->FindItem(QStringLiteral("previewpages"))->Item(1)->MayUnload());
    EXPECT_TRUE(store.Document().Root()->FindItem(QStringLiteral("previewpages"))->Item(2)->MayUnload());
}

// CutTail(1) keeps the first object and moves b and c into the cut buffer; PasteTail(0, 300)
// places the first cut object's top at 300 and moves the rest by the same amount.
TEST_F(ListReport, CutTailMovesTheLastBandsToTheNextPage)
{
    begin();
    store.StartOutputPage(page);
    row(0, QStringLiteral("a"), QStringLiteral("1"));
    row(20, QStringLiteral("b"), QStringLiteral("2"));
    row(40, QStringLiteral("c"), QStringLiteral("3"));
    EXPECT_EQ(store.CutTail(1), 1);
    EXPECT_EQ(store.PageObjectCount(), 1);
    store.StartOutputPage(page);
    store.PasteTail(0, 300);
    store.EndRun();
    ASSERT_EQ(store.PageCount(), 2);
    EXPECT_EQ(store.PageObjectCount(), 2);
    // b moves from 20 to 300, c keeps its 20 pixels below it.
    EXPECT_EQ(element(1, {0}).second, QStringLiteral("t=\"300\" l=\"0\""));
    EXPECT_EQ(element(1, {1}).second, QStringLiteral("t=\"320\" l=\"0\""));
    EXPECT_EQ(element(1, {1, 0}).second, QStringLiteral("x=\"c\""));
    EXPECT_EQ(store.BuildPage(1)->Objects()[1]->Top(), 320);
    // The buffer is gone: a second paste adds nothing.
    store.PasteTail(0, 0);
    EXPECT_EQ(store.PageObjectCount(), 2);
}

// The preview asks the store which pass a new page belongs to: pages of a
// first pass are thrown away and must not be listed.
TEST_F(ListReport, ReadersSeeThePassOfEveryNewPage)
{
    QStringList seen;
    // The callback reads Pass() while the page is being started, so each progress step shows which
    // pass that page belongs to; numbering restarts at 1 after DiscardFirstPass.
    store.SetRunProgress([&](TfrxProgressEvent event, int number) {
        if (event == TfrxProgressEvent::Progress)
            seen << QStringLiteral("%1 %2").arg(number).arg(store.Pass() == TfrxPass::First ? "first" : "final");
    });
    begin(TfrxPass::First);
    store.StartOutputPage(page);
    store.StartOutputPage(page);
    store.DiscardFirstPass();
    store.StartOutputPage(page);
    store.EndRun();
    EXPECT_EQ(seen, QStringList({"1 first", "2 first", "1 final"}));
    // A run stopped in its first pass leaves nothing of it behind.
    begin(TfrxPass::First);
    store.EndRun();
    EXPECT_EQ(store.Pass(), TfrxPass::Final);
}

// Discarding a first pass begun on an empty store clears its pages, write index, memory counter
// and outline, but keeps its anchors for the final pass to read.
TEST_F(ListReport, DoublePassFromAnEmptyStoreKeepsOnlyTheAnchors)
{
    begin(TfrxPass::First);
    store.StartOutputPage(page);
    store.StartOutputPage(page);
    store.StoreAnchor(QStringLiteral("Toplam"), 123.6);
    store.Outline()->AddItem(QStringLiteral("Bölüm"), 10);
    row(0, QStringLiteral("a"), QStringLiteral("1"));
    store.DiscardFirstPass();
    EXPECT_EQ(store.PageCount(), 0);
    EXPECT_EQ(store.WritePageIndex(), -1);
    EXPECT_EQ(store.MemoryCounter(), 0);
    EXPECT_EQ(store.Outline()->Count(), 0);
    // Anchor names match without regard to case; the anchor was stored on the second page, so its
    // page is 2, and its top of 123.6 is kept rounded as "124". An unknown anchor gives page 1.
    EXPECT_EQ(store.AnchorPageOf(QStringLiteral("toplam")), 2);
    EXPECT_EQ(store.FindAnchorItem(QStringLiteral("Toplam"))->GetAttr(QStringLiteral("top")), QStringLiteral("124"));
    EXPECT_EQ(store.AnchorPageOf(QStringLiteral("yok")), 1);
    store.StartOutputPage(page);
    row(0, QStringLiteral("b"), QStringLiteral("2"));
    store.EndRun();
    EXPECT_EQ(store.PageCount(), 1);
    EXPECT_EQ(element(0, {0, 0}).second, QStringLiteral("x=\"b\""));
}

// MarkPassStart in mid-page marks where the first pass begins: discarding cuts back to that mark,
// removing c and the second page while a and b stay.
TEST_F(ListReport, DoublePassAfterEarlierPagesCutsBackToTheMark)
{
    begin();
    store.StartOutputPage(page);
    row(0, QStringLiteral("a"), QStringLiteral("1"));
    row(20, QStringLiteral("b"), QStringLiteral("2"));
    TfrxOutline *outline = store.Outline();
    outline->AddItem(QStringLiteral("önceki"), 0);
    outline->LevelUp();
    store.MarkPassStart(TfrxPass::First);
    row(40, QStringLiteral("c"), QStringLiteral("3"));
    outline->AddItem(QStringLiteral("ilk geçiş"), 40);
    store.StartOutputPage(page);
    row(0, QStringLiteral("d"), QStringLiteral("4"));
    store.DiscardFirstPass();
    EXPECT_EQ(store.PageCount(), 1);
    EXPECT_EQ(store.WritePageIndex(), 0);
    EXPECT_EQ(store.PageObjectCount(), 2);
    // The first pass's outline items go with its output, the earlier ones stay.
    ASSERT_EQ(outline->Count(), 1);
    EXPECT_EQ(outline->GetItem(0).Text, QStringLiteral("önceki"));
    store.EndRun();
}

// LowestBandBottom is 0 on an empty page; the second row sits at 20 with height 35, giving 55.
TEST_F(ListReport, EngineQueriesSeeTheCurrentPage)
{
    begin();
    store.StartOutputPage(page);
    EXPECT_FALSE(store.HasBandOutput(band));
    EXPECT_EQ(store.LowestBandBottom(), 0);
    row(0, QStringLiteral("a"), QStringLiteral("1"));
    band->SetHeight(35);
    row(20, QStringLiteral("b"), QStringLiteral("2"));
    band->SetHeight(20);
    footerAt(1000, 1);
    EXPECT_TRUE(store.HasBandOutput(band));
    EXPECT_TRUE(store.HasBandOutput(footer));
    // Any page footer counts: a page holds one.
    auto *otherFooter = make<TfrxPageFooter>(page, "PageFooter2");
    EXPECT_TRUE(store.HasBandOutput(otherFooter));
    auto *otherBand = make<TfrxMasterData>(page, "MasterData2");
    EXPECT_FALSE(store.HasBandOutput(otherBand));
    // 20 + 35 from the second row; the footer at 1000 does not count.
    EXPECT_EQ(store.LowestBandBottom(), 55);
    // Two rows and the footer.
    EXPECT_EQ(store.PageObjectCount(), 3);
    store.EndRun();
}

// AddItem makes the new item current, so A.1 goes under A; two LevelUp calls return to the root,
// where B is added next to A.
TEST_F(ListReport, OutlineLevels)
{
    begin();
    store.StartOutputPage(page);
    TfrxOutline *o = store.Outline();
    o->AddItem(QStringLiteral("A"), 10);
    o->AddItem(QStringLiteral("A.1"), 20);
    o->LevelUp();
    o->LevelUp();
    o->AddItem(QStringLiteral("B"), 30);
    o->LevelRoot();
    ASSERT_EQ(o->Count(), 2);
    EXPECT_EQ(o->GetItem(1).Text, QStringLiteral("B"));
    o->LevelDown(0);
    ASSERT_EQ(o->Count(), 1);
    EXPECT_EQ(o->GetItem(0).Top, 20);
    o->LevelRoot();
    // ShiftItems(1, 5) moves the items from index 1 on: B ends on page 1 at top 35, while A keeps
    // page 0.
    o->ShiftItems(1, 5);
    EXPECT_EQ(o->GetItem(1).Page, 1);
    EXPECT_EQ(o->GetItem(1).Top, 35);
    EXPECT_EQ(o->GetItem(0).Page, 0);
    // A mark taken under A before A.2 moves A.2 and what is under it, even
    // when a deeper item is current by then; A.1 stays.
    o->LevelDown(0);
    // The mark is taken under A with A.1 already there, so only items added after it move.
    const TfrxCustomOutline::Mark mark = o->Position();
    o->AddItem(QStringLiteral("A.2"), 40);
    o->AddItem(QStringLiteral("A.2.1"), 50);
    // A.2 at 40 shifted by -40 lands on page 1 at 0, and A.2.1 at 50 lands on page 1 at 10; A.1
    // keeps page 0 at 20.
    o->ShiftFrom(mark, -40);
    EXPECT_EQ(o->Count(), 0) << "the current item stays A.2.1";
    o->LevelRoot();
    o->LevelDown(0);
    ASSERT_EQ(o->Count(), 2);
    EXPECT_EQ(o->GetItem(0).Page, 0);
    EXPECT_EQ(o->GetItem(0).Top, 20);
    EXPECT_EQ(o->GetItem(1).Page, 1);
    EXPECT_EQ(o->GetItem(1).Top, 0);
    o->LevelDown(1);
    EXPECT_EQ(o->GetItem(0).Page, 1);
    EXPECT_EQ(o->GetItem(0).Top, 10);
    store.EndRun();
}
