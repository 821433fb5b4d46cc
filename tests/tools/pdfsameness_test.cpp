// The program's own PDF writer beside Qt's, through `lodera-tool render
// --pdf-engine own|qt` over one demo register: for each of the four templates
// every page of the own file must carry the same words as Qt's at the same
// places, show the same pixels, embed only subsets of its fonts that map back
// to Unicode, and give Turkish letters back as they were written. The files are
// read with poppler's tools, as a reader of the PDF sees them.
#include "toolrun.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// How far a word's box may lie from Qt's: 0.02 mm, in points.
constexpr double MaxShiftPt = 0.02 / 25.4 * 72.0;
// Qt's engine gives a page its size in whole points (595 x 842 for A4), the
// own writer the paper's size as it is (595.28 x 841.89): the sizes may differ
// by Qt's rounding. Both draw from the page's top-left corner.
constexpr double QtPageRoundingPt = 0.5;

// Both files are drawn by pdftoppm at 150 dpi with its smoothing, the same
// options for both. 0.02 mm is 0.12 pixel there; an edge moved by that changes
// the pixels it crosses by about 12 % of full ink, 30 of 255. A channel further
// off than 32 is taken as a different pixel: a glyph or rule missing, doubled,
// in another colour or a pixel away differs by far more than that. The 0.5 %
// of pixels allowed covers slanted edges and the places where the two files'
// outlines are rounded differently.
constexpr int RasterDpi = 150;
constexpr int ChannelTolerance = 32;
constexpr double MaxDifferentShare = 0.005;

// The Turkish letters a fill text carries into a form.
const char *const TurkishLetters = "ÇĞİÖŞÜçğıöşü";

struct TemplateCase
{
    const char *name;
    std::vector<const char *> more; // after --db and --out
    const char *shows;              // a line pdftotext must give back exactly; nullptr: none asked
};

// RpHasta and RpDis for staff member 1 with a fill text in Turkish letters;
// the full list over all 30 staff members (several pages); the personal list.
const TemplateCase Templates[] = {
    {"RpHasta", {"--staff", "1", "--set", "MKurum=ÇĞİÖŞÜçğıöşü"}, TurkishLetters},
    {"RpDis", {"--staff", "1", "--set", "MKurum=ÇĞİÖŞÜçğıöşü"}, TurkishLetters},
    {"RpDetay", {}, nullptr},
    {"RpKisisel", {"--staff", "1"}, nullptr},
};

struct Word
{
    QString text;
    double box[4]; // xMin, yMin, xMax, yMax in points
};

struct PageWords
{
    double width = 0, height = 0;
    std::vector<Word> words;
};

const char *const BoxSide[4] = {"xMin", "yMin", "xMax", "yMax"};

// The pages of `pdf` with their words, as `pdftotext -bbox` gives them.
std::vector<PageWords> wordsOf(const QString &pdf, const QString &dir)
{
    const ToolOutcome r = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, dir);
    if (r.exitCode != 0) {
        ADD_FAILURE() << "pdftotext -bbox " << pdf.toStdString() << ": " << r.err.toStdString();
        return {};
    }
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([-0-9.]+)" height="([-0-9.]+)">|)re"
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    std::vector<PageWords> pages;
    for (auto it = item.globalMatch(r.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.hasCaptured(1)) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back(
                {m.captured(7),
                 {m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble()}});
        }
    }
    return pages;
}

// The same page size, the same words in the same order, and every side of
// every word's box within MaxShiftPt of Qt's.
void expectSameWords(const std::string &where, const PageWords &own, const PageWords &qt)
{
    EXPECT_NEAR(own.width, qt.width, QtPageRoundingPt) << where << ": page width in points";
    EXPECT_NEAR(own.height, qt.height, QtPageRoundingPt) << where << ": page height in points";
    const size_t common = std::min(own.words.size(), qt.words.size());
    for (size_t i = 0; i < common; ++i) {
        if (own.words[i].text != qt.words[i].text) {
            ADD_FAILURE() << where << ": word #" << i << " is '" << own.words[i].text.toStdString() << "', Qt's '"
                          << qt.words[i].text.toStdString() << "' (" << own.words.size() << " words, Qt "
                          << qt.words.size() << ")";
            return;
        }
    }
    if (own.words.size() != qt.words.size()) {
        ADD_FAILURE() << where << ": " << own.words.size() << " words, Qt " << qt.words.size() << "; first extra: '"
                      << (own.words.size() > common ? own.words[common] : qt.words[common]).text.toStdString() << "'";
        return;
    }
    int off = 0;
    double worst = 0;
    std::string first, worstAt;
    for (size_t i = 0; i < common; ++i) {
        bool counted = false;
        for (int k = 0; k < 4; ++k) {
            const double d = std::abs(own.words[i].box[k] - qt.words[i].box[k]);
            if (d <= MaxShiftPt)
                continue;
            const std::string at = "#" + std::to_string(i) + " '" + own.words[i].text.toStdString() + "' "
                                   + BoxSide[k] + " " + std::to_string(own.words[i].box[k]) + " (Qt "
                                   + std::to_string(qt.words[i].box[k]) + ")";
            if (!counted && off == 0)
                first = at;
            if (d > worst) {
                worst = d;
                worstAt = at;
            }
            if (!counted)
                ++off;
            counted = true;
        }
    }
    EXPECT_EQ(off, 0) << where << ": " << off << " of " << common << " words lie more than " << MaxShiftPt
                      << " pt from Qt's; first " << first << "; furthest " << worst << " pt: " << worstAt;
}

// Every font of the file embedded, as a subset (a name with a six-letter tag)
// and with a map back to Unicode, as `pdffonts` lists them.
void expectEmbeddedSubsets(const std::string &where, const QString &pdf, const QString &dir)
{
    const ToolOutcome r = runProgram(QStringLiteral("pdffonts"), {pdf}, dir);
    ASSERT_EQ(r.exitCode, 0) << where << ": pdffonts: " << r.err.toStdString();
    // name, type (may hold spaces), encoding, emb, sub, uni, object number
    // and generation: the flags are read from the right.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << where << ": " << r.out.toStdString();
    static const QRegularExpression subsetName(QStringLiteral("^[A-Z]{6}\\+"));
    int fonts = 0;
    for (const QString &line : lines.mid(2)) {
        const QStringList t = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ++fonts;
        if (t.size() < 7) {
            ADD_FAILURE() << where << ": pdffonts line not understood: " << line.toStdString();
            continue;
        }
        const QString &emb = t[t.size() - 5], &sub = t[t.size() - 4], &uni = t[t.size() - 3];
        EXPECT_TRUE(emb == QLatin1String("yes") && sub == QLatin1String("yes") && uni == QLatin1String("yes")
                    && subsetName.match(t[0]).hasMatch())
            << where << ": a font not embedded as a subset with a Unicode map (emb sub uni): " << line.toStdString();
    }
    EXPECT_GT(fonts, 0) << where << ": no fonts at all: " << r.out.toStdString();
}

// Page `page` (from 1) of `pdf` as pdftoppm draws it at RasterDpi.
QImage pageImage(const QString &pdf, int page, const QString &dir)
{
    const QString prefix = pdf + QStringLiteral("-%1").arg(page);
    const ToolOutcome r = runProgram(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-r"), QString::number(RasterDpi), QStringLiteral("-f"),
                                      QString::number(page), QStringLiteral("-l"), QString::number(page),
                                      QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix},
                                     dir);
    EXPECT_EQ(r.exitCode, 0) << "pdftoppm " << pdf.toStdString() << " page " << page << ": " << r.err.toStdString();
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// At most MaxDifferentShare of the pixels with a channel more than
// ChannelTolerance away from Qt's, over the area both pages cover (the page
// sizes may differ by Qt's rounding, a pixel or two at the right and bottom).
void expectSamePixels(const std::string &where, const QImage &own, const QImage &qt)
{
    ASSERT_FALSE(qt.isNull()) << where << ": Qt's page was not drawn";
    const int roundingPx = int(std::ceil(QtPageRoundingPt * RasterDpi / 72.0));
    ASSERT_TRUE(std::abs(own.width() - qt.width()) <= roundingPx && std::abs(own.height() - qt.height()) <= roundingPx)
        << where << ": page of " << own.width() << "x" << own.height() << " pixels, Qt's " << qt.width() << "x"
        << qt.height();
    const int width = std::min(own.width(), qt.width()), height = std::min(own.height(), qt.height());
    qint64 different = 0;
    QRect spread;
    for (int y = 0; y < height; ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(own.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(qt.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (std::abs(qRed(a[x]) - qRed(b[x])) > ChannelTolerance
                || std::abs(qGreen(a[x]) - qGreen(b[x])) > ChannelTolerance
                || std::abs(qBlue(a[x]) - qBlue(b[x])) > ChannelTolerance) {
                ++different;
                spread |= QRect(x, y, 1, 1);
            }
        }
    }
    const qint64 total = qint64(width) * height;
    EXPECT_LE(different, qint64(total * MaxDifferentShare))
        << where << ": " << different << " of " << total << " pixels differ (" << 100.0 * different / total
        << " %, at most " << 100 * MaxDifferentShare << " %), within x " << spread.left() << ".." << spread.right()
        << ", y " << spread.top() << ".." << spread.bottom() << " at " << RasterDpi << " dpi";
}

// `text` comes back from pdftotext as a line of its own.
void expectCopiesOut(const std::string &where, const QString &pdf, const QString &text, const QString &dir)
{
    const ToolOutcome r = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, dir);
    ASSERT_EQ(r.exitCode, 0) << where << ": pdftotext: " << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(text)) << where << ": '" << text.toStdString() << "' does not come out; the text is:\n"
                                      << r.out.toStdString();
}

class PdfSameness : public ToolFolderTest, public ::testing::WithParamInterface<TemplateCase>
{
protected:
    void SetUp() override
    {
        ToolFolderTest::SetUp();
        const ToolOutcome made = tool({"demo-db", "{dir}/reg", "--staff", "30", "--stats", "3", "--today", "2026-12-14"});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }

    // The template painted by `engine` into a file of its own.
    QString render(const TemplateCase &c, const char *engine)
    {
        const QString out = path(QStringLiteral("%1-%2.pdf").arg(QLatin1String(c.name), QLatin1String(engine)));
        QStringList args{QStringLiteral("render"), QLatin1String(c.name), QStringLiteral("--db"), QStringLiteral("{dir}/reg/Data.ssd"),
                         QStringLiteral("--out"), out, QStringLiteral("--pdf-engine"), QLatin1String(engine)};
        for (const char *a : c.more)
            args << s(a);
        const ToolOutcome r = tool(args);
        EXPECT_EQ(r.exitCode, 0) << c.name << " " << engine << ": " << r.err.toStdString();
        return out;
    }
};

TEST_P(PdfSameness, EveryPageMatchesQtsWriter)
{
    const TemplateCase &c = GetParam();
    const QString own = render(c, "own");
    const QString qt = render(c, "qt");
    const std::vector<PageWords> ownPages = wordsOf(own, m_dir.path());
    const std::vector<PageWords> qtPages = wordsOf(qt, m_dir.path());
    ASSERT_FALSE(qtPages.empty()) << c.name << ": Qt's file has no pages";
    ASSERT_EQ(ownPages.size(), qtPages.size()) << c.name << ": pages";

    expectEmbeddedSubsets(c.name, own, m_dir.path());
    if (c.shows)
        expectCopiesOut(c.name, own, s(c.shows), m_dir.path());
    for (size_t i = 0; i < ownPages.size(); ++i) {
        const int page = int(i) + 1;
        const std::string where = std::string(c.name) + " page " + std::to_string(page);
        expectSameWords(where, ownPages[i], qtPages[i]);
        expectSamePixels(where, pageImage(own, page, m_dir.path()), pageImage(qt, page, m_dir.path()));
    }
}

void PrintTo(const TemplateCase &c, std::ostream *os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Templates, PdfSameness, ::testing::ValuesIn(Templates),
                         [](const auto &info) { return std::string(info.param.name); });

// The option reaches the writer: Qt's engine signs the file it writes as
// its producer, the program's own writer does not, and own is the default.
class PdfEngineOption : public ToolFolderTest
{
};

TEST_F(PdfEngineOption, PicksTheWriter)
{
    ASSERT_EQ(tool({"demo-db", "{dir}/reg", "--staff", "2", "--stats", "1", "--today", "2026-12-14"}).exitCode, 0);
    const struct
    {
        const char *file;
        std::vector<const char *> engine;
        bool byQt;
    } cases[] = {
        {"qt.pdf", {"--pdf-engine", "qt"}, true},
        {"own.pdf", {"--pdf-engine", "own"}, false},
        {"default.pdf", {}, false},
    };
    static const QRegularExpression producer(QStringLiteral("^Producer: +Qt\\b"), QRegularExpression::MultilineOption);
    for (const auto &c : cases) {
        QStringList args{QStringLiteral("render"), QStringLiteral("RpHasta"), QStringLiteral("--db"),
                         QStringLiteral("{dir}/reg/Data.ssd"), QStringLiteral("--out"), path(QLatin1String(c.file))};
        for (const char *a : c.engine)
            args << QLatin1String(a);
        const ToolOutcome r = tool(args);
        ASSERT_EQ(r.exitCode, 0) << c.file << ": " << r.err.toStdString();
        const ToolOutcome info = runProgram(QStringLiteral("pdfinfo"), {path(QLatin1String(c.file))}, m_dir.path());
        ASSERT_EQ(info.exitCode, 0) << c.file << ": " << info.err.toStdString();
        EXPECT_EQ(producer.match(info.out).hasMatch(), c.byQt) << c.file << ":\n" << info.out.toStdString();
    }
}

} // namespace
