// The painter canvas on a PDF writer, read back through poppler at the
// writer's own resolution. A PDF engine writes out every change of pen and
// brush, so the canvas keeps the fill state between fills and clips a text
// only where its glyphs reach out of the clip rectangle; what comes out on
// paper must be what an image canvas paints.
#include "report/output/canvas/qtcanvas.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Dpi = 96;
constexpr QSize PageSize(160, 80); // device pixels

CanvasFont arial(int height, QColor color = Qt::black)
{
    CanvasFont f;
    f.name = "Arial";
    f.height = height;
    f.color = color;
    return f;
}

// Draws on a PDF page of PageSize at Dpi and gives the page back as an image
// of the same pixels, without smoothing.
QImage throughPdf(const std::function<void(Canvas &)> &draw)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sayfa.pdf");
    {
        QPdfWriter writer(file);
        writer.setResolution(Dpi);
        writer.setPageSize(QPageSize(QSizeF(PageSize.width() * 72.0 / Dpi, PageSize.height() * 72.0 / Dpi),
                                     QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QtCanvas c(CanvasKind::Printer);
        if (!c.begin(&writer))
            return {};
        draw(c);
        c.end();
    }
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(Dpi), "-aa", "no", "-aaVector", "no", "-singlefile", "-png", file,
                         dir.filePath("sayfa")});
    p.waitForFinished(30000);
    return QImage(dir.filePath("sayfa.png")).convertToFormat(QImage::Format_RGB32);
}

QImage onImage(const std::function<void(Canvas &)> &draw)
{
    QImage img(PageSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QtCanvas c(img, CanvasKind::Printer);
    draw(c);
    return img;
}

// The rectangle holding every pixel that is not white.
QRect inkOf(const QImage &img, const QRect &within)
{
    QRect r;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                r |= QRect(x, y, 1, 1);
    return r;
}

QString describe(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST(PdfCanvas, ShapesAroundTextLandOnTheImagePixels)
{
    // Fills of several colours with text of another colour between them:
    // each fill must take its own colour and no pen outline.
    const auto draw = [](Canvas &c) {
        c.setPen(CanvasPen{Qt::red, 1, PenStyle::Solid});
        c.setBrush(CanvasBrush{Qt::blue, BrushStyle::Solid});
        c.rectangle(4, 4, 40, 30);
        c.setFont(arial(-16, Qt::darkGreen));
        c.setBackgroundMode(BackgroundMode::Transparent);
        c.textOut(50, 4, {}, QRect(), u"Sevk");
        c.setPen(CanvasPen{Qt::black, 3, PenStyle::Solid});
        c.setBrush(CanvasBrush{Qt::yellow, BrushStyle::Solid});
        c.rectangle(4, 40, 60, 76);
        c.setPen(CanvasPen{Qt::magenta, 1, PenStyle::Dot});
        c.setBackgroundMode(BackgroundMode::Opaque);
        c.setBackgroundColor(Qt::cyan);
        c.moveTo(70, 60);
        c.lineTo(150, 60);
        c.setBrush(CanvasBrush{Qt::gray, BrushStyle::Solid});
        c.fillRect(QRect(100, 66, 50, 10));
    };
    const QImage pdf = throughPdf(draw);
    ASSERT_EQ(pdf.size(), PageSize) << "pdftoppm must have read the page";
    const QImage image = onImage(draw);
    // The shapes, text left out: glyph outlines are smoothed differently.
    for (const QRect &area : {QRect(0, 0, 48, 80), QRect(64, 40, 96, 40)}) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_EQ(QColor(pdf.pixel(x, y)), QColor(image.pixel(x, y))) << "at " << x << "," << y;
    }
    EXPECT_FALSE(inkOf(pdf, QRect(50, 4, 60, 30)).isEmpty()) << "the text is there";
}

using Render = QImage (*)(const std::function<void(Canvas &)> &);

// "jÖg" at 40 pixels: the j's tail reaches below the baseline and to the
// left, the dots of the Ö above its cap height. Each clip cuts one side of the
// ink, or none.
void expectClippedText(Render render, const char *device)
{
    const QString text = QStringLiteral("jÖg");
    const QRect whole(0, 0, PageSize.width(), PageSize.height());
    const auto drawIn = [&](const QRect &clip) {
        return [&, clip](Canvas &c) {
            c.setFont(arial(-40));
            c.setBackgroundMode(BackgroundMode::Transparent);
            c.textOut(40, 20, TextOutOption::Clipped, clip, text);
        };
    };
    const QRect free = inkOf(render(drawIn(whole)), whole);
    ASSERT_FALSE(free.isEmpty()) << device;
    // Each row: the clip, and the side of the ink that must end at the clip's
    // edge (none when nothing is to be cut).
    enum Side { None, Left, Top, Right, Bottom };
    const struct { const char *name; QRect clip; Side cut; } rows[] = {
        {"all inside", free.adjusted(-2, -2, 2, 2), None},
        {"left cut", free.adjusted(4, -2, 2, 2), Left},
        {"top cut", free.adjusted(-2, 4, 2, 2), Top},
        {"right cut", free.adjusted(-2, -2, -4, 2), Right},
        {"bottom cut", free.adjusted(-2, -2, 2, -4), Bottom},
    };
    for (const auto &row : rows) {
        const QRect ink = inkOf(render(drawIn(row.clip)), whole);
        const std::string shown = device + (": " + describe(ink) + " in " + describe(row.clip)).toStdString();
        ASSERT_FALSE(ink.isEmpty()) << row.name << " " << shown;
        EXPECT_TRUE(row.clip.contains(ink)) << row.name << " " << shown;
        switch (row.cut) {
        case None: EXPECT_EQ(ink, free) << row.name << ", nothing of the text is cut: " << shown; break;
        case Left: EXPECT_EQ(ink.left(), row.clip.left()) << row.name << " " << shown; break;
        case Top: EXPECT_EQ(ink.top(), row.clip.top()) << row.name << " " << shown; break;
        case Right: EXPECT_EQ(ink.right(), row.clip.right()) << row.name << " " << shown; break;
        case Bottom: EXPECT_EQ(ink.bottom(), row.clip.bottom()) << row.name << " " << shown; break;
        }
    }
}

TEST(PdfCanvas, ClippedTextKeepsItsGlyphsInsideTheClip)
{
    expectClippedText(&throughPdf, "pdf");
    // On an image too, where smoothing may touch a pixel beyond the outline.
    expectClippedText(&onImage, "image");
}

} // namespace
