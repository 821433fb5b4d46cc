// Records as values: an object of every kind rebuilt equal to the object that
// was recorded, texts that recur kept once and still rebuilt right on every
// path a page takes, a tail with objects of both record forms moved, and
// attribute text from a file that the values cannot stand for.
#include "previewpages_fixture.h"

#include "report/model/tfrxlineview.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxshapeview.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>

using namespace previewpagestest;

namespace {

std::string properties(TfrxComponent *c)
{
    return TfrxXMLSerializer().WriteProperties(c).toStdString();
}

void readInto(TfrxPreviewPages &store, const QByteArray &bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    store.ReadPrepared(&in);
}

// --- every kind of object

struct KindCase
{
    const char *name;
    std::function<TfrxComponent *(TfrxComponent *band)> make; // the template object
    std::function<void(TfrxComponent *)> run;                 // what the run does to it
};

TfrxMemoView *memoOn(TfrxComponent *band)
{
    auto *m = make<TfrxMemoView>(band, "Memo1");
    m->SetBounds(10, 2, 200, 18);
    m->SetText(QStringLiteral("[Adi]"));
    return m;
}

template <typename T> T *as(TfrxComponent *c)
{
    return static_cast<T *>(c);
}

const KindCase kKinds[] = {
    {"MemoMovedToAThird", memoOn,
     [](TfrxComponent *c) {
         // 1/3 keeps 15 significant digits, in memory as in a file.
         c->SetBounds(1.0 / 3, 4.25, 180.5, 30);
         as<TfrxMemoView>(c)->SetText(QStringLiteral("Ayşe Öztürk"));
     }},
    {"MemoFontAndTag", memoOn,
     [](TfrxComponent *c) {
         TfrxFont font;
         font.Assign(*c->Font());
         font.SetName(QStringLiteral("Tahoma"));
         font.SetSize(12);
         font.SetColor(255);
         font.SetStyle(TFontStyles(TFontStyle::fsBold) | TFontStyle::fsUnderline);
         font.SetCharset(162);
         c->SetFont(font);
         c->SetTag(7);
     }},
    {"MemoViewMembers", memoOn,
     [](TfrxComponent *c) {
         auto *m = as<TfrxMemoView>(c);
         m->SetBrushStyle(TBrushStyle::bsCross);
         m->SetColor(0x00FF00);
         m->Frame()->SetColor(0x0000FF);
         m->Frame()->SetDropShadow(true);
         m->Frame()->SetShadowColor(0x808080);
         m->Frame()->SetShadowWidth(2.5);
         m->Frame()->SetStyle(TfrxFrameStyle::fsDashDot);
         m->Frame()->SetTyp(TfrxFrameTypes(TfrxFrameType::ftTop) | TfrxFrameType::ftBottom);
         m->Frame()->SetWidth(1.5);
         m->SetCursor(3);
         m->SetPrintable(false);
         m->SetTagStr(QStringLiteral("a\"<b>&c"));
         m->SetURL(QStringLiteral("https://örnek.gov.tr/?a=1&b=2"));
     }},
    {"MemoTextLayout", memoOn,
     [](TfrxComponent *c) {
         auto *m = as<TfrxMemoView>(c);
         m->SetCharSpacing(1.5);
         m->SetGapX(3);
         m->SetGapY(4);
         m->SetHAlign(TfrxHAlign::haRight);
         m->Highlight()->SetActive(true);
         m->SetLineSpacing(5);
         // Three lines, the last one empty.
         m->SetMemo({QStringLiteral("ilk"), QStringLiteral("ikinci"), QString()});
         m->SetParagraphGap(2);
         m->SetRotation(90);
         m->SetRTLReading(true);
         m->SetUnderlines(true);
         m->SetVAlign(TfrxVAlign::vaBottom);
         m->SetWordWrap(false);
     }},
    {"MemoWithoutText", memoOn, [](TfrxComponent *c) { as<TfrxMemoView>(c)->SetMemo({}); }},
    {"MemoAutoWidth", memoOn, [](TfrxComponent *c) { as<TfrxMemoView>(c)->SetAutoWidth(true); }},
    {"Shape",
     [](TfrxComponent *band) -> TfrxComponent * {
         auto *s = make<TfrxShapeView>(band, "Shape1");
         s->SetBounds(0, 0, 50, 20);
         return s;
     },
     [](TfrxComponent *c) {
         auto *s = as<TfrxShapeView>(c);
         s->SetShape(TfrxShapeKind::skEllipse);
         s->SetColor(0x123456);
         s->SetBrushStyle(TBrushStyle::bsBDiagonal);
         s->Frame()->SetWidth(3);
         s->SetHeight(25.75);
     }},
    {"Line",
     [](TfrxComponent *band) -> TfrxComponent * {
         auto *l = make<TfrxLineView>(band, "Line1");
         l->SetBounds(0, 0, 100, 0);
         return l;
     },
     [](TfrxComponent *c) {
         auto *l = as<TfrxLineView>(c);
         l->Frame()->SetColor(0xFF);
         l->Frame()->SetStyle(TfrxFrameStyle::fsDot);
         l->SetTop(12);
         l->SetWidth(0);
         l->SetHeight(40);
     }},
    {"PictureLoadedByTheRun",
     [](TfrxComponent *band) -> TfrxComponent * {
         auto *p = make<TfrxPictureView>(band, "Picture1");
         p->SetBounds(5, 5, 40, 40);
         return p;
     },
     [](TfrxComponent *c) {
         QImage image(3, 2, QImage::Format_RGB32);
         image.fill(Qt::red);
         as<TfrxPictureView>(c)->Picture()->SetImage(image);
         c->SetLeft(9);
     }},
};

class RecordedKind : public ::testing::TestWithParam<KindCase>
{
};

} // namespace

TEST_P(RecordedKind, RebuildsAsRecordedFromMemoryAndFromAFile)
{
    const KindCase &c = GetParam();
    TfrxReport report;
    auto *page = make<TfrxReportPage>(&report, "Page1");
    auto *band = make<TfrxMasterData>(page, "MasterData1");
    band->SetBounds(0, 100, 718, 40);
    TfrxComponent *obj = c.make(band);
    TfrxPreviewPages store(&report);
    store.BeginRun();
    store.CopyTemplatePage(page);
    store.MarkPassStart(TfrxPass::Final);
    store.StartOutputPage(page);
    band->SetTop(33.25);
    band->SetHeight(41.5);
    c.run(obj);
    const std::string expected = properties(obj);
    store.RecordBand(band);
    store.EndRun();

    TfrxReportPage *fromMemory = store.BuildPage(0);
    ASSERT_EQ(fromMemory->Objects().size(), 1);
    TfrxComponent *rebuiltBand = fromMemory->Objects()[0];
    ASSERT_EQ(rebuiltBand->Objects().size(), 1);
    TfrxComponent *rebuilt = rebuiltBand->Objects()[0];
    EXPECT_EQ(rebuilt->metaObject(), obj->metaObject());
    EXPECT_EQ(rebuilt->Name(), obj->Name());
    EXPECT_EQ(properties(rebuilt), expected);
    // A band takes the page's width where it is placed.
    EXPECT_EQ(rebuiltBand->Top(), 33.25);
    EXPECT_EQ(rebuiltBand->Height(), 41.5);

    TfrxReport other;
    TfrxPreviewPages copy(&other);
    readInto(copy, written(store));
    TfrxComponent *fromFile = copy.BuildPage(0)->Objects()[0]->Objects()[0];
    EXPECT_EQ(properties(fromFile), expected);
    // To the last bit, not only to the digits a file shows.
    EXPECT_EQ(fromFile->Left(), rebuilt->Left());
    EXPECT_EQ(fromFile->Top(), rebuilt->Top());
    EXPECT_EQ(fromFile->Width(), rebuilt->Width());
    EXPECT_EQ(fromFile->Height(), rebuilt->Height());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordedKind, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

// --- texts that recur

namespace {

// How a page gets from the run to the object that is drawn.
enum class Path { Memory, FileCache, PreparedFile, CutAndPasted };

struct PathCase
{
    const char *name;
    Path path;
};

class RecurringTexts : public ::testing::TestWithParam<PathCase>
{
};

const PathCase kPaths[] = {
    {"RebuiltFromMemory", Path::Memory},
    {"UnloadedToTheFileCacheAndBack", Path::FileCache},
    {"WrittenAndReadAsAFile", Path::PreparedFile},
    {"CutAndPastedOntoTheNextPage", Path::CutAndPasted},
};

struct RecurringRun : ListReport
{
    void TestBody() override {}
};

} // namespace

TEST_P(RecurringTexts, EveryRowKeepsItsText)
{
    // Five pages of eight rows: the first memo alternates between two texts
    // that recur forty times, the second counts up and never repeats.
    constexpr int Pages = 5;
    constexpr int Rows = 8;
    const auto adi = [](int p, int r) { return (p * Rows + r) % 2 ? QStringLiteral("Kendisi") : QStringLiteral("Eşi"); };
    const auto sayi = [](int p, int r) { return QStringLiteral("Sıra %1").arg(p * Rows + r); };
    QTemporaryDir dir;
    RecurringRun f;
    if (GetParam().path == Path::FileCache) {
        f.report.EngineOptions()->SetUseFileCache(true);
        f.report.EngineOptions()->SetMaxMemSize(0);
        f.report.EngineOptions()->SetTempDir(dir.path());
    }
    f.begin();
    for (int p = 0; p < Pages; ++p) {
        f.store.StartOutputPage(f.page);
        for (int r = 0; r < Rows; ++r)
            f.row(r * 20.0, adi(p, r), sayi(p, r));
    }
    int lastPageRows = Rows;
    if (GetParam().path == Path::CutAndPasted) {
        // The last three rows move to a new page.
        f.store.CutTail(Rows - 3);
        f.store.StartOutputPage(f.page);
        f.store.PasteTail(0, 500);
        lastPageRows = 3;
    }
    f.store.EndRun();
    TfrxPreviewPages *pages = &f.store;
    TfrxReport other;
    TfrxPreviewPages copy(&other);
    if (GetParam().path == Path::PreparedFile) {
        readInto(copy, written(f.store));
        pages = &copy;
    }
    if (GetParam().path == Path::FileCache) {
        EXPECT_FALSE(f.store.PageInMemory(2)) << "the file cache is not in use";
    }

    int row = 0;
    for (int p = 0; p < pages->PageCount(); ++p) {
        TfrxReportPage *built = pages->BuildPage(p);
        const int rows = p == pages->PageCount() - 1 ? lastPageRows : (p == Pages - 1 ? Rows - 3 : Rows);
        ASSERT_EQ(built->Objects().size(), rows) << "page " << p;
        for (int r = 0; r < rows; ++r, ++row) {
            const QList<TfrxComponent *> &memos = built->Objects()[r]->Objects();
            EXPECT_EQ(qobject_cast<TfrxMemoView *>(memos[0])->Memo(), QStringList{adi(0, row)}) << "row " << row;
            EXPECT_EQ(qobject_cast<TfrxMemoView *>(memos[1])->Memo(), QStringList{sayi(0, row)}) << "row " << row;
        }
    }
    EXPECT_EQ(row, Pages * Rows);
    // Every row's text is in the file, whichever way it was kept.
    EXPECT_EQ(written(*pages).count("x=\"Kendisi\""), Pages * Rows / 2);
}

INSTANTIATE_TEST_SUITE_P(Paths, RecurringTexts, ::testing::ValuesIn(kPaths),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListReport, ATextThatRecursCostsLessThanItsCopies)
{
    const QString text = QStringLiteral("Ankara Şehir Hastanesi Başhekimliği");
    begin();
    store.StartOutputPage(page);
    for (int r = 0; r < 200; ++r)
        row(r, text, QString());
    store.EndRun();
    // 200 copies of a 40-byte text alone would take 8000 bytes.
    EXPECT_LT(store.PackedBytes(), 200 * 40);
    EXPECT_EQ(qobject_cast<TfrxMemoView *>(store.BuildPage(0)->Objects()[199]->Objects()[0])->Memo(),
              QStringList{text});
}

// --- a tail of both record forms

TEST_F(ListReport, CutTailMovesRecordsOfBothForms)
{
    // A band kept as values, then a shape the template does not have, kept as
    // its class and all its attributes. Both move by their l and t, which the
    // shape's text does not have (it says Left and Top): 0 stands in for them.
    begin();
    store.StartOutputPage(page);
    row(0, QStringLiteral("a"), QStringLiteral("1"));
    band->SetLeft(2.5);
    row(20.125, QStringLiteral("b"), QStringLiteral("2"));
    band->SetLeft(0);
    auto *loose = make<TfrxShapeView>(nullptr, "Loose");
    loose->SetBounds(4.75, 60.5, 10, 10);
    store.RecordBand(loose);
    delete loose;
    EXPECT_EQ(store.CutTail(1), 1);
    store.StartOutputPage(page);
    store.PasteTail(10, 300);
    store.EndRun();

    // The first cut object goes to (10, 300): 7.5 across and 279.875 down.
    TfrxReportPage *built = store.BuildPage(1);
    ASSERT_EQ(built->Objects().size(), 2);
    EXPECT_EQ(built->Objects()[0]->Left(), 10);
    EXPECT_EQ(built->Objects()[0]->Top(), 300);
    EXPECT_EQ(qobject_cast<TfrxMemoView *>(built->Objects()[0]->Objects()[0])->Memo(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(element(1, {0}).second, QStringLiteral("l=\"10\" t=\"300\""));
    ASSERT_EQ(built->Objects()[1]->metaObject(), &TfrxShapeView::staticMetaObject);
    EXPECT_EQ(built->Objects()[1]->Left(), 7.5);
    EXPECT_EQ(built->Objects()[1]->Top(), 279.875);
    EXPECT_EQ(built->Objects()[1]->Width(), 10);
}

// --- attribute text from a file

namespace {

struct FileAttrs
{
    const char *name;
    const char *alias;  // m1 the memo, l1 the line
    const char *attrs;  // the record's attributes in the file
};

// Values the fields could hold are held as values; anything else stays the
// file's text. Either way the file is written back as it came, and the object
// is rebuilt as its template text followed by the record's text reads.
const FileAttrs kFileAttrs[] = {
    {"CanonicalValues", "m1", "l=\"12\" t=\"7\" x=\"a&#13;&#10;b\""},
    {"FloatWithATrailingZero", "m1", "t=\"40,0\" x=\"a\""},
    {"FlagAsAWord", "m1", "Visible=\"True\" WordWrap=\"False\" x=\"a\""},
    {"OrdinalOutsideTheEnumeration", "m1", "HAlign=\"9\" VAlign=\"1\" x=\"a\""},
    {"NumberBeyondAnInt", "m1", "Font.Size=\"99999999999\" ParentFont=\"0\" x=\"a\""},
    {"NoNumber", "m1", "l=\"NAN\" h=\"abc\" x=\"a\""},
    {"UnknownAttribute", "m1", "x=\"a\" Kaydeden=\"Ali\""},
    {"LowerCaseHexPicture", "m1", "x=\"a\" Picture.PropData=\"0a\""},
    {"ColourOnALineThatHasNone", "l1", "Color=\"255\" Frame.Typ=\"5\""},
};

class FileRecord : public ::testing::TestWithParam<FileAttrs>
{
};

const char kSource[] = "<sourcepages><TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"MasterData1\" Height=\"20\">"
                       "<TfrxMemoView Name=\"Memo1\" Left=\"3\" Top=\"4\" Width=\"50\" Height=\"18\" HAlign=\"haCenter\""
                       " Memo.Text=\"[Adi]\"/><TfrxLineView Name=\"Line1\" Width=\"100\"/></TfrxMasterData>"
                       "</TfrxReportPage></sourcepages><dictionary><b1 name=\"Page0.MasterData1\"/>"
                       "<l1 name=\"Page0.Line1\"/><m1 name=\"Page0.Memo1\"/></dictionary>";

} // namespace

TEST_P(FileRecord, IsWrittenBackAsItCameAndRebuiltAsItsTextReads)
{
    const FileAttrs &c = GetParam();
    const QByteArray record = QByteArray("<") + c.alias + " " + c.attrs + "/>";
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\"?><preparedreport><previewpages><page0><b1 t=\"0\">"
                            + record + "</b1></page0></previewpages>" + kSource + "</preparedreport>";
    TfrxReport report;
    TfrxPreviewPages store(&report);
    readInto(store, file);
    const QByteArray once = written(store);
    EXPECT_TRUE(once.contains("<b1 t=\"0\">" + record + "</b1>")) << once.constData();

    // The serializer reading the source object's template text, then the record's.
    const TfrxSourceObject *source = store.SourcePages().OfCopy(store.SourceObjectOf(QString::fromLatin1(c.alias)));
    ASSERT_NE(source, nullptr);
    TfrxXMLSerializer serializer;
    std::unique_ptr<QObject> expected(serializer.ObjectFromText(
        nullptr, source->TemplateText + QLatin1Char(' ') + QString::fromUtf8(c.attrs)));
    ASSERT_NE(expected, nullptr);
    TfrxComponent *rebuilt = store.BuildPage(0)->Objects()[0]->Objects()[0];
    EXPECT_EQ(properties(rebuilt), properties(qobject_cast<TfrxComponent *>(expected.get())));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileRecord, ::testing::ValuesIn(kFileAttrs),
                         [](const auto &info) { return std::string(info.param.name); });
