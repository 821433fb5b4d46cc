// Documents of random pages and random drawing, written by the program's own
// PDF writer, must come out as sound PDF files: qpdf's check finds nothing to
// warn about, poppler reads the text of every page without a complaint, and
// the pages are there in the sizes asked for. The drawing goes where reports
// never go - empty and very long texts, characters a PDF string must escape,
// control characters, negative advances, pens up to 20 pixels, fonts the
// machine does not have - because a writer that is sound only for the
// templates breaks on the first unusual fill text. Each document comes from a
// fixed seed; a failing one is kept and named with its seed.
#include "report/output/canvas/canvas.h"
#include "report/output/pdf/pdfdocument.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Outcome
{
    // Stays -1 when the tool did not start, did not finish in time or ended abnormally, so every
    // EXPECT_EQ(exitCode, 0) fails in those cases.
    int exitCode = -1;
    QString out, err;
};

// Waits up to 10 seconds for the program to start and two minutes for it to finish. On either
// timeout only err is set and out stays empty, so pageSizes then finds no pages.
Outcome run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    Outcome o;
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
        o.err = QStringLiteral("%1 did not run").arg(program);
        return o;
    }
    // A crash is not a NormalExit, so it gives -1 rather than whatever exitCode() would report.
    o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = QString::fromUtf8(p.readAllStandardOutput());
    o.err = QString::fromUtf8(p.readAllStandardError());
    return o;
}

// Random drawing from one seed.
class RandomDrawing
{
public:
    // The pictures are made first, so they take the first values of the generator. Changing their
    // count or order shifts every later draw for a seed and so changes every document.
    explicit RandomDrawing(quint32 seed)
        : m_rng(seed)
    {
        // A few pictures per document, each drawn several times: the writer
        // keeps one copy of a picture however often a document shows it.
        for (int i = 0; i < 3; ++i)
            m_pictures.push_back(picture());
    }

    // Both ends are included: between(1, 4) has hi - lo + 1 = 4 outcomes, 1 to 4. hi must not be
    // below lo.
    int between(int lo, int hi) { return lo + int(m_rng.bounded(quint32(hi - lo + 1))); }
    // Holds for `percent` of the 100 equally likely draws 1..100, so chance(10) is true one time
    // in ten.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template<typename T, size_t N>
    const T &oneOf(const std::array<T, N> &items)
    {
        // Any index from 0 to N-1, each equally likely.
        return items[size_t(between(0, int(N) - 1))];
    }

    QColor color()
    {
        QColor c(between(0, 255), between(0, 255), between(0, 255));
        // In one colour of ten the alpha is 0..254, so that colour is always translucent and may
        // be fully transparent.
        if (chance(10))
            c.setAlpha(between(0, 254));
        return c;
    }

    // Turkish letters, ASCII, what a PDF string escapes, control characters,
    // a letter with a combining dot, a character outside the basic plane and a
    // lone half of one: empty, short, or thousands of characters.
    QString text()
    {
        static const QString turkish = QString::fromUtf8("ÇĞİÖŞÜçğıöşü");
        static const QString special = QStringLiteral("()\\%<>[]{}/#");
        // One text in ten is empty, about one in eleven is 1000..4000 long, and the rest are
        // 1..40. Cases 3 and 4 add two UTF-16 units each, so a text can end one unit longer than
        // `length`.
        const int length = chance(10) ? 0 : chance(10) ? between(1000, 4000) : between(1, 40);
        QString t;
        while (t.size() < length) {
            switch (between(0, 7)) {
            case 0: t += turkish[between(0, int(turkish.size()) - 1)]; break;
            case 1: t += special[between(0, int(special.size()) - 1)]; break;
            // Eight times in ten a character from 0 to 31, NUL included, otherwise 127.
            case 2: t += QChar(char16_t(chance(80) ? between(0, 31) : 127)); break;
            case 3: t += QStringLiteral("i\u0307"); break;
            case 4: t += QString::fromUcs4(U"\U0001F600"); break;
            // A high or a low surrogate on its own, which leaves the string as invalid UTF-16.
            case 5: t += QChar(char16_t(chance(50) ? 0xD800 : 0xDC00)); break;
            // Either a zero-width no-break space (byte order mark) or a soft hyphen.
            case 6: t += QChar(char16_t(chance(50) ? 0xFEFF : 0x00AD)); break;
            default: t += QChar(char16_t(between(32, 126))); break;
            }
        }
        return t;
    }

    CanvasFont font()
    {
        static const std::array<const char *, 4> families{"Arial", "Times New Roman", "Courier New", "Yok Böyle Yazı"};
        CanvasFont f;
        f.name = QString::fromUtf8(oneOf(families));
        // Both signs occur, seven times in ten negative, with a magnitude of 1..400.
        f.height = chance(70) ? -between(1, 400) : between(1, 400);
        f.style = FontStyles::fromInt(between(0, 15));
        f.charset = chance(50) ? TURKISH_CHARSET : DEFAULT_CHARSET;
        f.color = color();
        // Six fonts in ten are not turned. Of the rest, half take a quarter turn of 90, 180 or 270
        // and half any whole degree from 1 to 359.
        f.rotation = chance(60) ? 0 : chance(50) ? 90 * between(1, 3) : between(1, 359);
        return f;
    }

    QImage picture()
    {
        static const std::array<QImage::Format, 6> formats{QImage::Format_RGB32, QImage::Format_ARGB32,
                                                           QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8,
                                                           QImage::Format_Indexed8, QImage::Format_Mono};
        const QImage::Format format = oneOf(formats);
        // Each side is 1..40 pixels, so single-pixel pictures occur.
        QImage img(between(1, 40), between(1, 40), format);
        if (format == QImage::Format_Indexed8) {
            // The palette has 1..256 entries. The pixel loop below picks indices only below
            // colorCount(), so every pixel names a defined entry.
            img.setColorCount(between(1, 256));
            for (int i = 0; i < img.colorCount(); ++i)
                img.setColor(i, color().rgba());
        } else if (format == QImage::Format_Mono) {
            // Mono images get both palette entries, and the loop then sets each pixel to 0 or 1.
            img.setColor(0, color().rgba());
            img.setColor(1, color().rgba());
        }
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono)
                    img.setPixel(x, y, uint(between(0, img.colorCount() - 1)));
                else
                    img.setPixelColor(x, y, color());
            }
        return img;
    }

    QRect rect(QSize page)
    {
        // The top-left corner lies from 50 before the page to 20 past its far edge, and width and
        // height run from -20 up to the page size. Rectangles can therefore start off the page, be
        // empty or have negative sides.
        return QRect(between(-50, page.width() + 20), between(-50, page.height() + 20), between(-20, page.width()),
                     between(-20, page.height()));
    }

    void drawText(Canvas &c, QSize page)
    {
        c.setFont(font());
        c.setBackgroundMode(chance(50) ? BackgroundMode::Opaque : BackgroundMode::Transparent);
        c.setBackgroundColor(color());
        const QString t = text();
        std::vector<int> advances;
        if (chance(50)) {
            for (qsizetype i = 0; i < t.size(); ++i)
                advances.push_back(chance(10) ? 0 : chance(10) ? -between(1, 60) : between(1, chance(5) ? 900 : 60));
        }
        TextOutOptions options;
        if (chance(50))
            options |= TextOutOption::Clipped;
        if (chance(10))
            options |= TextOutOption::RtlReading;
        // When no advances were drawn, or the text is empty, nullptr is passed instead of an empty
        // array.
        c.textOut(between(-100, page.width()), between(-100, page.height()), options, rect(page), t,
                  advances.empty() ? nullptr : advances.data());
    }

    void drawShape(Canvas &c, QSize page)
    {
        static const std::array<PenStyle, 6> pens{PenStyle::Solid, PenStyle::Dash, PenStyle::Dot,
                                                  PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::Clear};
        static const std::array<BrushStyle, 8> brushes{BrushStyle::Solid, BrushStyle::Clear, BrushStyle::Horizontal,
                                                       BrushStyle::Vertical, BrushStyle::FDiagonal, BrushStyle::BDiagonal,
                                                       BrushStyle::Cross, BrushStyle::DiagCross};
        // Pen widths run from 0 to 20.
        c.setPen(CanvasPen{color(), between(0, 20), oneOf(pens)});
        c.setBrush(CanvasBrush{color(), oneOf(brushes)});
        c.setBackgroundMode(chance(50) ? BackgroundMode::Opaque : BackgroundMode::Transparent);
        c.setBackgroundColor(color());
        const QRect r = rect(page);
        switch (between(0, 5)) {
        case 0: c.fillRect(r); break;
        // rectangle, roundRect and ellipse take two corners, so the far corner is left + width. A
        // negative width puts it left of the first corner.
        case 1: c.rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); break;
        case 2:
            c.roundRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), between(0, 100), between(0, 100));
            break;
        case 3: c.ellipse(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); break;
        case 4: {
            QList<QPoint> points;
            // From 0 to 12 points, so empty, one-point and two-point polygons occur.
            for (int i = between(0, 12); i > 0; --i)
                points.append(QPoint(between(-20, page.width() + 20), between(-20, page.height() + 20)));
            c.polygon(points);
            break;
        }
        default:
            c.moveTo(between(-20, page.width() + 20), between(-20, page.height() + 20));
            for (int i = between(1, 6); i > 0; --i) {
                // Mostly along the axes, as frames and rules are.
                const QPoint at = c.position();
                const int x = between(-20, page.width() + 20), y = between(-20, page.height() + 20);
                switch (between(0, 2)) {
                case 0: c.lineTo(x, at.y()); break;
                case 1: c.lineTo(at.x(), y); break;
                default: c.lineTo(x, y); break;
                }
            }
            break;
        }
    }

    void drawPicture(Canvas &c, QSize page)
    {
        // One of the three pictures made in the constructor, so pictures repeat within a document.
        const QImage &img = m_pictures[size_t(between(0, int(m_pictures.size()) - 1))];
        // Sometimes an equal copy rather than the same image.
        c.stretchDraw(rect(page), chance(20) ? img.copy() : img);
    }

    void drawPage(Canvas &c, QSize page)
    {
        // From 0 to 60 operations per page. Values 0-3 draw text, 4-8 shapes and 9 a picture,
        // which is 40%, 50% and 10%.
        for (int i = between(0, 60); i > 0; --i) {
            const int what = between(0, 9);
            if (what < 4)
                drawText(c, page);
            else if (what < 9)
                drawShape(c, page);
            else
                drawPicture(c, page);
        }
    }

private:
    // The only source of randomness: for a seed, every value follows from the order of calls.
    QRandomGenerator m_rng;
    std::vector<QImage> m_pictures;
};

// Each page's size as pdfinfo shows it, turned as it is seen.
std::vector<QSizeF> pageSizes(const QString &file, int pages)
{
    // With -f and -l, pdfinfo prints a size line and a rot line for each page in the range.
    const Outcome info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QString::number(pages), file});
    static const QRegularExpression size(QStringLiteral(R"(^Page +(\d+) size: +([0-9.]+) x ([0-9.]+) pts)"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression rot(QStringLiteral(R"(^Page +(\d+) rot: +(\d+))"), QRegularExpression::MultilineOption);
    std::vector<QSizeF> sizes;
    for (auto it = size.globalMatch(info.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Sizes are kept in the order pdfinfo prints them, so page n is at index n-1.
        sizes.emplace_back(m.captured(2).toDouble(), m.captured(3).toDouble());
    }
    for (auto it = rot.globalMatch(info.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Page numbers in pdfinfo's output start at 1. A rot line whose page has no size line is
        // skipped by the bound check below.
        const size_t page = m.captured(1).toUInt() - 1;
        // 90 and 270 swap width and height (270 % 180 == 90); 0 and 180 leave them as they are.
        if (page < sizes.size() && m.captured(2).toInt() % 180 == 90)
            sizes[page].transpose();
    }
    return sizes;
}

// 25 fixed seeds, the Fibonacci numbers from 1, so every run draws the same documents.
constexpr quint32 Seeds[] = {1,   2,    3,    5,    8,    13,    21,    34,    55,    89,    144,   233,   377,
                             610, 987, 1597, 2584, 4181, 6765, 10946, 17711, 28657, 46368, 75025, 121393};

TEST(PdfFuzz, RandomDocumentsAreSoundFiles)
{
    const ::testing::TestResult &result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (const quint32 seed : Seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // total_part_count() rises whenever a failure is recorded. Comparing it after the checks
        // tells whether this seed failed.
        const int failuresBefore = result.total_part_count();
        RandomDrawing random(seed);
        QTemporaryDir dir;
        // ASSERT returns from the whole test, so the remaining seeds do not run.
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("belge-%1.pdf").arg(seed));
        static const std::array<int, 5> resolutions{72, 96, 150, 300, 600};
        // The resolution is drawn after the pictures and before the title, so it too is fixed by
        // the seed.
        const int dpi = random.oneOf(resolutions);
        std::vector<QSizeF> asked;
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            PdfDocument doc(out, dpi);
            doc.setTitle(random.text().left(200));
            doc.setCreator(random.text().left(200));
            for (int i = random.between(1, 4); i > 0; --i) {
                // Whole and half points, from a label to a poster.
                const QSizeF size(random.between(40, 6000) / 2.0, random.between(40, 6000) / 2.0);
                asked.push_back(size);
                Canvas &c = doc.beginPage(size);
                EXPECT_EQ(c.pixelsPerInchX(), dpi);
                // Page pixels are points * dpi / 72, truncated: 20.5 pt at 150 dpi is 42.7, which
                // becomes 42.
                random.drawPage(c, QSize(int(size.width() * dpi / 72), int(size.height() * dpi / 72)));
            }
            doc.finish();
            EXPECT_TRUE(doc.ok());
            EXPECT_EQ(doc.pageCount(), int(asked.size()));
        }
        const Outcome check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        // A zero exit code is not enough: a WARNING on either stream also fails the seed.
        EXPECT_FALSE(check.out.contains(QLatin1String("WARNING")) || check.err.contains(QLatin1String("WARNING")))
            << check.out.toStdString() << check.err.toStdString();
        const Outcome text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
        // Any text on pdftotext's stderr counts as a complaint, even when the exit code is 0.
        EXPECT_EQ(text.err, QString()) << "poppler complains";
        const std::vector<QSizeF> sizes = pageSizes(file, int(asked.size()));
        // Stops the test before the loop below could index past the end of `sizes`.
        ASSERT_EQ(sizes.size(), asked.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            EXPECT_NEAR(sizes[i].width(), asked[i].width(), 0.01) << "page " << i + 1;
            EXPECT_NEAR(sizes[i].height(), asked[i].height(), 0.01) << "page " << i + 1;
        }
        if (result.total_part_count() != failuresBefore) {
            // With auto-removal off, the directory and the PDF stay on disk after `dir` goes out
            // of scope. The seed is in both the file name and the trace.
            dir.setAutoRemove(false);
            ADD_FAILURE() << "the document is kept: " << file.toStdString();
        }
    }
}

} // namespace
