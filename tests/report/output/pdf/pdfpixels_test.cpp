// The program's own PDF canvas read back through poppler at the document's
// resolution, without smoothing, beside the same drawing on an image canvas:
// frames, rules, dotted lines and fills must take exactly the image's pixels,
// however the PDF writes them (filled rectangles or stroked paths), and a text
// cell must fill the same pixels with its glyphs in the same place.
#include "report/output/canvas/qtcanvas.h"
#include "report/output/pdf/pdfdocument.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Dpi = 96;
constexpr QSize PageSize(160, 80); // device pixels

using Drawing = std::function<void(Canvas &)>;

// Draws through PdfDocument on a page of PageSize at Dpi and gives the page
// back as pdftoppm draws it at the same resolution, without smoothing.
QImage throughPdf(const Drawing &draw)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sayfa.pdf"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        PdfDocument doc(out, Dpi);
        draw(doc.beginPage(QSizeF(PageSize.width() * 72.0 / Dpi, PageSize.height() * 72.0 / Dpi)));
        doc.finish();
        if (!doc.ok())
            return {};
    }
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                                         QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"),
                                         QStringLiteral("-png"), file, dir.filePath(QStringLiteral("sayfa"))});
    p.waitForFinished(30000);
    return QImage(dir.filePath(QStringLiteral("sayfa.png"))).convertToFormat(QImage::Format_RGB32);
}

QImage onImage(const Drawing &draw)
{
    QImage img(PageSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QtCanvas c(img, CanvasKind::Printer);
    draw(c);
    return img;
}

// The rectangle of the pixels for which `is` holds.
QRect pixelsWhere(const QImage &img, const std::function<bool(QRgb)> &is)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (is(img.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

std::string describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Every pixel the same; the first few that are not are named.
void expectSamePixels(const char *name, const QImage &pdf, const QImage &image)
{
    ASSERT_EQ(pdf.size(), image.size()) << name << ": pdftoppm must have read the page";
    int different = 0;
    std::string first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pdf.pixel(x, y) != image.pixel(x, y)) {
                if (++different <= 5)
                    first += " " + std::to_string(x) + "," + std::to_string(y) + " ("
                             + QColor(pdf.pixel(x, y)).name().toStdString() + ", image "
                             + QColor(image.pixel(x, y)).name().toStdString() + ")";
            }
    EXPECT_EQ(different, 0) << name << ": pixels differ, first at" << first;
}

void pen(Canvas &c, QColor color, int width, PenStyle style = PenStyle::Solid)
{
    c.setPen(CanvasPen{color, width, style});
}

void line(Canvas &c, int x1, int y1, int x2, int y2)
{
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
}

TEST(PdfPixels, ShapesTakeTheImagesPixels)
{
    const struct
    {
        const char *name;
        Drawing draw;
    } cases[] = {
        {"frames of 1, 2 and 3 pixels, one a single row",
         [](Canvas &c) {
             c.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
             pen(c, Qt::black, 1);
             c.rectangle(2, 2, 50, 30);
             pen(c, Qt::red, 2);
             c.rectangle(60, 4, 100, 40);
             pen(c, Qt::blue, 3);
             c.setBrush(CanvasBrush{Qt::yellow, BrushStyle::Solid});
             c.rectangle(110, 6, 150, 50);
             pen(c, Qt::darkGreen, 1);
             c.rectangle(4, 60, 150, 61);
         }},
        {"1-pixel rules joined end to end",
         [](Canvas &c) {
             pen(c, Qt::black, 1);
             line(c, 5, 5, 150, 5);
             line(c, 5, 10, 5, 70);
             c.moveTo(20, 20);
             c.lineTo(140, 20);
             c.lineTo(140, 70);
             c.lineTo(20, 70);
             c.lineTo(20, 20);
             pen(c, Qt::magenta, 1);
             line(c, 150, 40, 30, 40); // drawn right to left
             line(c, 80, 75, 80, 25);  // drawn upwards
         }},
        {"dotted and dashed 1-pixel lines, gaps opaque and transparent",
         [](Canvas &c) {
             c.setBackgroundColor(Qt::cyan);
             c.setBackgroundMode(BackgroundMode::Opaque);
             pen(c, Qt::black, 1, PenStyle::Dot);
             line(c, 3, 4, 157, 4);
             line(c, 3, 10, 3, 76);
             pen(c, Qt::red, 1, PenStyle::Dash);
             line(c, 10, 14, 150, 14);
             c.setBackgroundMode(BackgroundMode::Transparent);
             pen(c, Qt::blue, 1, PenStyle::DashDot);
             line(c, 10, 24, 150, 24);
             pen(c, Qt::black, 1, PenStyle::DashDotDot);
             line(c, 10, 34, 150, 34);
             pen(c, Qt::darkGreen, 1, PenStyle::Dot);
             line(c, 60, 40, 60, 78);
             c.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
             c.rectangle(80, 44, 150, 76);
         }},
        {"wide rules cover their end points",
         [](Canvas &c) {
             pen(c, Qt::black, 2);
             line(c, 10, 10, 150, 10);
             pen(c, Qt::red, 5);
             line(c, 10, 25, 100, 25);
             line(c, 130, 20, 130, 70);
             pen(c, Qt::blue, 20, PenStyle::Dot); // draws solid
             line(c, 20, 55, 90, 55);
         }},
        {"fills side by side and a box with a clear pen",
         [](Canvas &c) {
             c.setBrush(CanvasBrush{Qt::blue, BrushStyle::Solid});
             c.fillRect(QRect(4, 4, 40, 30));
             c.setBrush(CanvasBrush{Qt::red, BrushStyle::Solid});
             c.fillRect(QRect(44, 4, 40, 30));
             c.setBrush(CanvasBrush{QColor(0x80, 0x80, 0x80), BrushStyle::Solid});
             c.fillRect(QRect(4, 34, 80, 1));
             // Two thin fills of one colour: each keeps its one row.
             c.fillRect(QRect(4, 40, 80, 1));
             c.fillRect(QRect(4, 44, 80, 1));
             pen(c, Qt::black, 1, PenStyle::Clear);
             c.setBrush(CanvasBrush{Qt::yellow, BrushStyle::Solid});
             c.rectangle(100, 10, 150, 70);
         }},
    };
    for (const auto &c : cases) {
        const QImage pdf = throughPdf(c.draw);
        const QImage image = onImage(c.draw);
        expectSamePixels(c.name, pdf, image);
    }
}

CanvasFont arial(int height, QColor color)
{
    CanvasFont f;
    f.name = QStringLiteral("Arial");
    f.height = height;
    f.color = color;
    return f;
}

// A memo's text: the cell filled with the background colour, the glyphs on
// it, clipped to the memo's rectangle. The cell and its clip are exact; the
// glyphs are drawn by two different rasterisers and may differ by a pixel at
// the edge of their ink.
TEST(PdfPixels, TextCellFillsTheSamePixels)
{
    const QColor paper(255, 255, 0), ink(0, 0, 160);
    const struct
    {
        const char *name;
        QRect clip; // empty: not clipped
        int rotation;
        FontStyles style;
        QPoint at;
    } cases[] = {
        {"whole cell", QRect(), 0, {}, QPoint(12, 8)},
        {"cut on the right and below", QRect(10, 10, 60, 14), 0, {}, QPoint(12, 8)},
        {"underlined and struck out", QRect(), 0, FontStyle::Underline | FontStyle::StrikeOut, QPoint(12, 8)},
        // Turned a quarter: the cell, the glyphs and the underline turn
        // about the cell's top-left corner.
        {"turned a quarter and underlined", QRect(), 90, FontStyle::Underline, QPoint(40, 75)},
    };
    for (const auto &c : cases) {
        const Drawing draw = [&](Canvas &canvas) {
            CanvasFont font = arial(-16, ink);
            font.rotation = c.rotation;
            font.style = c.style;
            canvas.setFont(font);
            canvas.setBackgroundMode(BackgroundMode::Opaque);
            canvas.setBackgroundColor(paper);
            canvas.textOut(c.at.x(), c.at.y(), c.clip.isEmpty() ? TextOutOptions() : TextOutOption::Clipped, c.clip,
                           QString::fromUtf8("Şef Güler"));
        };
        const QImage pdf = throughPdf(draw);
        const QImage image = onImage(draw);
        ASSERT_EQ(pdf.size(), PageSize) << c.name << ": pdftoppm must have read the page";
        // The cell is where the background colour shows; the image's smoothed
        // glyphs may touch a pixel beyond it.
        const auto background = [&](QRgb p) { return p == paper.rgb(); };
        EXPECT_EQ(describe(pixelsWhere(pdf, background)), describe(pixelsWhere(image, background))) << c.name << ": the cell";
        const auto inked = [&](QRgb p) { return p != qRgb(255, 255, 255) && p != paper.rgb(); };
        const QRect pdfInk = pixelsWhere(pdf, inked), imageInk = pixelsWhere(image, inked);
        ASSERT_FALSE(pdfInk.isEmpty()) << c.name << ": no glyphs in the PDF";
        const std::string shown = describe(pdfInk) + ", image " + describe(imageInk);
        EXPECT_LE(std::abs(pdfInk.left() - imageInk.left()), 1) << c.name << ": ink " << shown;
        EXPECT_LE(std::abs(pdfInk.top() - imageInk.top()), 1) << c.name << ": ink " << shown;
        EXPECT_LE(std::abs(pdfInk.right() - imageInk.right()), 1) << c.name << ": ink " << shown;
        EXPECT_LE(std::abs(pdfInk.bottom() - imageInk.bottom()), 1) << c.name << ": ink " << shown;
    }
}

} // namespace
