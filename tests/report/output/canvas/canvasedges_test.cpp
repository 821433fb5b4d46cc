// Pixel results of the canvas primitives on an image, drawn as small pictures:
// '#' pen colour, 'o' brush colour, '-' background colour, '.' untouched.
// The views' frames and backgrounds rely on exactly these pixels.
#include "report/output/canvas/qtcanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The four colours differ, so each pixel maps to exactly one character in picture(); any other
// colour, such as a blended or smoothed pixel, becomes '?', which no expected picture contains, so
// it always fails the comparison.
const QColor Paper(Qt::white);
const QColor Ink(255, 0, 0);
const QColor Fill(0, 0, 255);
const QColor Back(0, 255, 0);

// Turns the image into one string per row, top to bottom, one character per pixel. The result is
// compared with EdgeCase::expected and also printed when a case fails.
std::vector<std::string> picture(const QImage &img)
{
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); ++y) {
        std::string row;
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            row += c == Ink ? '#' : c == Fill ? 'o' : c == Back ? '-' : c == Paper ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct EdgeCase
{
    const char *name;
    std::function<void(Canvas &)> draw;
    // Every row must have the same length: the test takes the width from the first row and the
    // height from the number of rows.
    std::vector<std::string> expected; // also gives the image size
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
std::ostream &operator<<(std::ostream &os, const EdgeCase &c) { return os << c.name; }

class CanvasEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CanvasEdges, PaintsExactlyThesePixels)
{
    const EdgeCase &c = GetParam();
    // For "FillRectExcludesRightAndBottom" this gives a 6x5 image: six characters per row and five
    // rows.
    QImage img(int(c.expected[0].size()), int(c.expected.size()), QImage::Format_RGB32);
    // Untouched pixels must read as Paper, so the fill happens before any canvas exists.
    img.fill(Paper);
    {
        // The inner scope ends the canvas's lifetime before picture() reads the image back.
        QtCanvas canvas(img);
        // Every case starts from these tools, and a case's draw may replace them. The background
        // colour only shows where a patterned pen draws in opaque mode.
        canvas.setPen(CanvasPen{Ink, 1, PenStyle::Solid});
        canvas.setBrush(CanvasBrush{Fill, BrushStyle::Solid});
        canvas.setBackgroundColor(Back);
        c.draw(canvas);
    }
    const std::vector<std::string> got = picture(img);
    // The actual picture, one row per line, so a failure shows the drawing and not just a mismatch
    // of vectors.
    std::string shown;
    for (const std::string &r : got)
        shown += r + "\n";
    EXPECT_EQ(got, c.expected) << shown;
}

void line(Canvas &c, int x0, int y0, int x1, int y1)
{
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
}

void pen(Canvas &c, int width, PenStyle style = PenStyle::Solid)
{
    c.setPen(CanvasPen{Ink, width, style});
}

// The rules shown here: filled boxes leave out their right column and bottom row, so box(1,1,5,4)
// fills columns 1..4 and rows 1..3. A rectangle's outline lies on its first and last pixels,
// (1,1,6,5) giving columns 1..5 and rows 1..4. Lines leave out their end point whichever way they
// run. Wide pens draw solid, and each dashed side of a rectangle starts its own pattern.
INSTANTIATE_TEST_SUITE_P(
    Gdi, CanvasEdges,
    ::testing::Values(
        EdgeCase{"FillRectExcludesRightAndBottom",
                 [](Canvas &c) { c.fillRect(Canvas::box(1, 1, 5, 4)); },
                 {"......",
                  ".oooo.",
                  ".oooo.",
                  ".oooo.",
                  "......"}},
        EdgeCase{"RectangleOutlineOnFirstAndLastPixel",
                 [](Canvas &c) { c.rectangle(1, 1, 6, 5); },
                 {".......",
                  ".#####.",
                  ".#ooo#.",
                  ".#ooo#.",
                  ".#####.",
                  "......."}},
        EdgeCase{"RectangleWithClearPenIsOnePixelSmaller",
                 [](Canvas &c) { c.setPen(CanvasPen{Ink, 1, PenStyle::Clear}); c.rectangle(1, 1, 6, 5); },
                 {".......",
                  ".oooo..",
                  ".oooo..",
                  ".oooo..",
                  ".......",
                  "......."}},
        EdgeCase{"RectangleWithClearBrushKeepsInside",
                 [](Canvas &c) { c.setBrush(CanvasBrush{Fill, BrushStyle::Clear}); c.rectangle(0, 0, 4, 3); },
                 {"####.",
                  "#..#.",
                  "####.",
                  "....."}},
        EdgeCase{"LineLeavesEndPointOut",
                 [](Canvas &c) { line(c, 1, 1, 5, 1); line(c, 6, 0, 6, 3); },
                 {"......#.",
                  ".####.#.",
                  "......#.",
                  "........"}},
        EdgeCase{"LineDrawnBackwardsCoversTheSameKindOfSpan",
                 [](Canvas &c) { line(c, 5, 1, 1, 1); },
                 {".......",
                  "..####.",
                  "......."}},
        EdgeCase{"TwoPixelPenCentredAndCoveringItsEnds",
                 // Column 3 with offsets -1..0, rows 1..4 and one above the start.
                 [](Canvas &c) { pen(c, 2); line(c, 3, 1, 3, 4); },
                 {"..##..",
                  "..##..",
                  "..##..",
                  "..##..",
                  "..##..",
                  "......"}},
        EdgeCase{"ThreePixelPenCentred",
                 [](Canvas &c) { pen(c, 3); line(c, 2, 2, 5, 2); },
                 {"........",
                  ".######.",
                  ".######.",
                  ".######.",
                  "........"}},
        EdgeCase{"WideFrameClosesItsCorners",
                 [](Canvas &c) {
                     // Four 2-pixel segments share their end points. Rows 1..2 and 4..5 and
                     // columns 1..2 and 5..6 come out fully inked, so no corner has a notch, and
                     // only columns 3..4 of row 3 stay untouched.
                     pen(c, 2);
                     line(c, 2, 2, 6, 2); line(c, 6, 2, 6, 5);
                     line(c, 2, 5, 6, 5); line(c, 2, 2, 2, 5);
                 },
                 {"........",
                  ".######.",
                  ".######.",
                  ".##..##.",
                  ".######.",
                  ".######.",
                  "........"}},
        EdgeCase{"DotPenOpaqueFillsGapsWithBackground",
                 [](Canvas &c) { pen(c, 1, PenStyle::Dot); line(c, 0, 0, 11, 0); },
                 {"###---###--."}},
        EdgeCase{"DotPenTransparentLeavesGaps",
                 [](Canvas &c) {
                     // From 0 to 11 with the end point left out gives 11 pixels: 3 on, 3 off, 3
                     // on, 2 off, with column 11 untouched.
                     pen(c, 1, PenStyle::Dot);
                     // In transparent mode the pattern's gaps stay '.', where the opaque case
                     // above paints them '-'.
                     c.setBackgroundMode(BackgroundMode::Transparent);
                     line(c, 0, 0, 11, 0);
                 },
                 {"###...###..."}},
        EdgeCase{"DashPatternRunsEighteenOnSixOff",
                 [](Canvas &c) { pen(c, 1, PenStyle::Dash); c.setBackgroundMode(BackgroundMode::Transparent); line(c, 0, 0, 26, 0); },
                 {"##################......##.."}},
        EdgeCase{"PatternOnWidePenDrawsSolid",
                 // Rows 0..1 across, columns 0..6 along (cut by the image).
                 [](Canvas &c) { pen(c, 2, PenStyle::Dot); line(c, 1, 1, 6, 1); },
                 {"######",
                  "######",
                  "......"}},
        EdgeCase{"DashedRectangleOutlineWithOpaqueGaps",
                 [](Canvas &c) { pen(c, 1, PenStyle::DashDot); c.setBrush(CanvasBrush{Fill, BrushStyle::Clear}); c.rectangle(0, 0, 12, 2); },
                 // Each side starts its own pattern: 9 on, 6 off, cut by the corner.
                 {"#########--#",
                  "#--#########"}}));

// Each of the 2 source pixels covers 3 of the 6 destination columns: Ink at 1..3 and Fill at 4..6.
// A blended pixel would show as '?'.
TEST(CanvasImage, StretchDrawUsesNearestPixelsIntoTheDestination)
{
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixelColor(0, 0, Ink);
    src.setPixelColor(1, 0, Fill);
    QImage img(8, 3, QImage::Format_RGB32);
    img.fill(Paper);
    {
        QtCanvas canvas(img);
        canvas.stretchDraw(QRect(1, 1, 6, 1), src);
    }
    EXPECT_EQ(picture(img), (std::vector<std::string>{"........", ".###ooo.", "........"}));
}

// The canvas reads pixels per inch from the image's dots-per-metre. The axes differ so that a
// canvas reading one axis for both would fail.
TEST(CanvasImage, ResolutionComesFromTheDevice)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.setDotsPerMeterX(23622); // 600 per inch
    img.setDotsPerMeterY(11811); // 300 per inch
    // Built from an image with no kind given, so the canvas is not a printer.
    QtCanvas canvas(img);
    EXPECT_EQ(canvas.pixelsPerInchX(), 600);
    EXPECT_EQ(canvas.pixelsPerInchY(), 300);
    EXPECT_FALSE(canvas.isPrinter());
}

// Built with only a kind and no device, so setResolution supplies the resolution. fillRect and
// textOut paint nothing, meetsClip answers false even for a rectangle it would contain, and
// textExtent still measures from the font.
TEST(CanvasImage, DetachedCanvasDrawsNothingButMeasures)
{
    QtCanvas canvas(CanvasKind::Printer);
    canvas.setResolution(600, 600);
    canvas.fillRect(QRect(0, 0, 10, 10));
    canvas.textOut(0, 0, {}, QRect(), u"Sanal");
    EXPECT_TRUE(canvas.isPrinter());
    EXPECT_FALSE(canvas.meetsClip(QRect(0, 0, 10, 10)));
    EXPECT_GT(canvas.textExtent(u"Sanal").width(), 0);
}

} // namespace
