// Device rectangles, backgrounds, frames, shapes, lines and pictures, checked
// on the recording canvas and, where the pixels matter, on an image.
#include "report/model/tfrxlineview.h"
#include "report/model/tfrxmemoview.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxshapeview.h"
#include "report/output/draw/frxframedrawer.h"
#include "report/output/draw/frxviewrenderer.h"
#include "report/output/canvas/qtcanvas.h"
#include "report/output/canvas/recordingcanvas.h"

#include <gtest/gtest.h>

namespace {

// Collects the recorded operations of one kind in the order they were drawn, so a test can name
// each line by its index; the pointers refer to the canvas's own entries, so the canvas must stay
// alive while they are used.
QList<const CanvasOp *> OpsOf(const RecordingCanvas &c, CanvasOp::Kind kind)
{
    QList<const CanvasOp *> out;
    for (const CanvasOp &op : c.operations())
        if (op.kind == kind)
            out.append(&op);
    return out;
}

// Starts every pixel white, so any pixel a test finds in another colour was painted by the draw
// call under test.
QImage WhiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The memo spans x 10 to 110 and y 20 to 50; with all four sides set, the frame lines come out
// left, right, top, bottom, and only the bottom one is stretched one pixel past the right edge.
TEST(RenderFrame, OnePixelFrameClosesTheLowerRightCorner)
{
    TfrxMemoView memo;
    memo.SetBounds(10, 20, 100, 30);
    memo.Frame()->SetTyp(TfrxFrameType::ftLeft | TfrxFrameType::ftRight | TfrxFrameType::ftTop
                         | TfrxFrameType::ftBottom);
    RecordingCanvas rec;
    // Scale 1 and no offset, so the device coordinates are the memo's own bounds.
    DrawView(memo, rec, 1, 1, 0, 0);
    const auto lines = OpsOf(rec, CanvasOp::Kind::Line);
    ASSERT_EQ(lines.size(), 4);
    // Left, right, top, bottom; the bottom one runs to x1 + 1.
    EXPECT_EQ(lines[0]->from, QPoint(10, 20));
    EXPECT_EQ(lines[0]->to, QPoint(10, 50));
    EXPECT_EQ(lines[1]->from, QPoint(110, 20));
    // lines[2] is the top side, which ends at the right edge x1 = 110.
    EXPECT_EQ(lines[2]->to, QPoint(110, 20));
    EXPECT_EQ(lines[3]->from, QPoint(10, 50));
    EXPECT_EQ(lines[3]->to, QPoint(111, 50));

    QImage img = WhiteImage(130, 60);
    {
        QtCanvas canvas(img);
        DrawView(memo, canvas, 1, 1, 0, 0);
    }
    // (110, 50) is covered only because the bottom line goes one pixel past x1; the check at x 111
    // shows that the last point of a line is not painted.
    EXPECT_EQ(img.pixelColor(110, 50), QColor(Qt::black)) << "corner pixel";
    EXPECT_EQ(img.pixelColor(10, 20), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(111, 50), QColor(Qt::white));
}

// A line view of width 0 and height 163.3 starting at (20, 5) becomes a vertical line; its frame
// width 1.5 gives a 2-pixel pen on the recording canvas, and the end y is R(5 + 163.3).
TEST(RenderFrame, VerticalLineOfWidthOneAndAHalfIsTwoPixels)
{
    TfrxLineView line;
    line.SetBounds(20, 5, 0, 163.3);
    line.Frame()->SetWidth(1.5);
    RecordingCanvas rec;
    DrawView(line, rec, 1, 1, 0, 0);
    const auto lines = OpsOf(rec, CanvasOp::Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0]->pen.width, 2);
    EXPECT_EQ(lines[0]->from, QPoint(20, 5));
    EXPECT_EQ(lines[0]->to, QPoint(20, 168)); // R(168.3)

    QImage img = WhiteImage(40, 180);
    {
        QtCanvas canvas(img);
        DrawView(line, canvas, 1, 1, 0, 0);
    }
    // A 2-pixel pen covers offsets -1 and 0 across the line.
    EXPECT_EQ(img.pixelColor(18, 50), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(19, 50), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(20, 50), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(21, 50), QColor(Qt::white));
}

// Drawing changes the view itself: a 50 by 3 line is wider than high, so its height is set to 0
// and its frame becomes top only, giving a horizontal line along y = 10.
TEST(RenderFrame, LineNormalisesToVerticalOrHorizontal)
{
    TfrxLineView wide;
    wide.SetBounds(0, 10, 50, 3);
    RecordingCanvas rec;
    DrawView(wide, rec, 1, 1, 0, 0);
    EXPECT_EQ(wide.Height(), 0);
    EXPECT_EQ(wide.Frame()->Typ(), TfrxFrameTypes(TfrxFrameType::ftTop));
    const auto lines = OpsOf(rec, CanvasOp::Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0]->from, QPoint(0, 10));
    EXPECT_EQ(lines[0]->to, QPoint(50, 10));
}

// One DrawThickLine case: the end points, the width in pixels and the one-pixel lines expected, in
// drawing order.
struct ThickCase
{
    const char *name;
    QPoint from, to;
    int width;
    QList<QPair<QPoint, QPoint>> expected;
};

class ThickLine : public testing::TestWithParam<ThickCase>
{
};

// In the shown cases the one-pixel lines run from offset -(width div 2) upwards, one per pixel:
// width 3 shifts y by -1, 0, +1, width 2 shifts x by -1, 0, and width 0 draws one unshifted line.
// Equal dx and dy are shifted in x, as for a vertical line.
TEST_P(ThickLine, DrawsOnePixelLinesCentredOnTheLine)
{
    const ThickCase &c = GetParam();
    RecordingCanvas rec;
    DrawThickLine(rec, c.from.x(), c.from.y(), c.to.x(), c.to.y(), c.width);
    const auto lines = OpsOf(rec, CanvasOp::Kind::Line);
    ASSERT_EQ(lines.size(), c.expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->from, c.expected[i].first) << i;
        EXPECT_EQ(lines[i]->to, c.expected[i].second) << i;
    }
}

// The lambda names each instance after the case's name field, so every name must be a valid test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThickLine,
    testing::Values(
        ThickCase{"ZeroIsOne", {0, 5}, {10, 5}, 0, {{{0, 5}, {10, 5}}}},
        ThickCase{"HorizontalThree", {0, 5}, {10, 6}, 3, {{{0, 4}, {10, 5}}, {{0, 5}, {10, 6}}, {{0, 6}, {10, 7}}}},
        ThickCase{"VerticalTwo", {7, 0}, {7, 9}, 2, {{{6, 0}, {6, 9}}, {{7, 0}, {7, 9}}}},
        ThickCase{"DiagonalCountsAsVertical", {0, 0}, {4, 4}, 2, {{{-1, 0}, {3, 4}}, {{0, 0}, {4, 4}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RenderFrame, DropShadowShrinksTheBoxAndDrawsTwoBands)
{
    TfrxMemoView memo;
    memo.SetBounds(10, 10, 100, 50);
    memo.Frame()->SetDropShadow(true); // ShadowWidth 4
    RecordingCanvas rec;
    DrawView(memo, rec, 1, 1, 0, 0);
    const auto lines = OpsOf(rec, CanvasOp::Kind::Line);
    // x1 = 110 - 4 = 106, y1 = 60 - 4 = 56; 4 lines down x1 + 2, 4 along y1 + 2.
    ASSERT_EQ(lines.size(), 8);
    // The shadow bands follow the thick-line rule: width 4 centred on x1 + 2 = 108 gives offsets
    // -2 to +1, that is x 106 to 109, each starting 4 pixels below the top at y 14.
    EXPECT_EQ(lines[0]->from, QPoint(106, 14)); // x1 + 2 - 2
    EXPECT_EQ(lines[0]->to, QPoint(106, 56));
    EXPECT_EQ(lines[3]->from, QPoint(109, 14));
    EXPECT_EQ(lines[4]->from, QPoint(14, 56));
    // The horizontal band, centred on y1 + 2 = 58, covers y 56 to 59 and ends at x1 + 4 = 110, the
    // memo's original right edge.
    EXPECT_EQ(lines[7]->to, QPoint(110, 59));
}

// A dashed frame keeps a one-pixel pen whatever its width: width 3 becomes three dashed lines, the
// first at y -1, that is offsets -1, 0, +1 around the top edge y = 0.
TEST(RenderFrame, DashedFrameUsesThinPatternedPen)
{
    TfrxMemoView memo;
    memo.SetBounds(0, 0, 20, 10);
    memo.Frame()->SetTyp(TfrxFrameType::ftTop);
    memo.Frame()->SetStyle(TfrxFrameStyle::fsDash);
    memo.Frame()->SetWidth(3);
    RecordingCanvas rec;
    DrawView(memo, rec, 1, 1, 0, 0);
    const auto lines = OpsOf(rec, CanvasOp::Kind::Line);
    ASSERT_EQ(lines.size(), 3);
    for (const CanvasOp *op : lines) {
        EXPECT_EQ(op->pen.width, 1);
        EXPECT_EQ(op->pen.style, PenStyle::Dash);
    }
    EXPECT_EQ(lines[0]->from, QPoint(0, -1));
}

// R rounds halves to even here, as 10.5 to 10 and 50.5 to 50 show. The rectangle's right and
// bottom are one past x1 = 50 and y1 = 50, so the frame covers the last column and row.
TEST(RenderShape, RectangleIncludesItsRightAndBottomEdge)
{
    TfrxShapeView shape;
    shape.SetBounds(10.5, 20, 40, 30); // x = R(10.5) = 10
    shape.Frame()->SetWidth(2);
    RecordingCanvas rec;
    DrawView(shape, rec, 1, 1, 0, 0);
    const auto rects = OpsOf(rec, CanvasOp::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0]->rect, Canvas::box(10, 20, 51, 51)); // x1 = R(50.5) = 50
    EXPECT_EQ(rects[0]->pen.width, 2);
    // A clear brush draws only the outline and leaves the inside as it was.
    EXPECT_EQ(rects[0]->brush.style, BrushStyle::Clear);
}

// Unstretched, the picture keeps its own 127 by 145 pixels from the top-left corner, after the
// whole box, x 10 to 138 and y 20 to 167, is filled white.
TEST(RenderPicture, NaturalSizeFromTheTopLeftOverWhite)
{
    TfrxPictureView view;
    view.SetBounds(10, 20, 128.5, 147.4);
    view.SetStretched(false);
    // An indexed image whose every pixel is palette entry 1, red; the check on the drawn image's
    // first pixel shows the palette colour arrives intact.
    QImage image(127, 145, QImage::Format_Indexed8);
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 0, 0));
    image.fill(1);
    view.Picture()->SetImage(image);
    RecordingCanvas rec;
    DrawView(view, rec, 1, 1, 0, 0);
    const auto fills = OpsOf(rec, CanvasOp::Kind::FillRect);
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills[0]->rect, Canvas::box(10, 20, 138, 167)); // R(138.5) = 138, R(167.4) = 167
    EXPECT_EQ(fills[0]->brush.color, QColor(Qt::white));
    const auto pictures = OpsOf(rec, CanvasOp::Kind::StretchDraw);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0]->rect, QRect(10, 20, 127, 145));
    EXPECT_EQ(pictures[0]->image.pixelColor(0, 0), QColor(255, 0, 0));
}

// SetStretched is not called, yet the picture is stretched. The smaller of the two scales, 2, is
// applied to both sides, so the 50 by 50 image becomes 100 by 100, and SetCenter moves it right by
// 50.
TEST(RenderPicture, StretchedKeepsTheAspectRatioAndCentres)
{
    TfrxPictureView view;
    view.SetBounds(0, 0, 200, 100);
    view.SetCenter(true);
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::blue);
    view.Picture()->SetImage(image);
    RecordingCanvas rec;
    DrawView(view, rec, 1, 1, 0, 0);
    const auto pictures = OpsOf(rec, CanvasOp::Kind::StretchDraw);
    ASSERT_EQ(pictures.size(), 1);
    // kx = 4, ky = 2: right = 0 + R(50 * 2) = 100, moved by (200 - 100) div 2.
    EXPECT_EQ(pictures[0]->rect, Canvas::box(50, 0, 150, 100));
}

// With no image set, only the background fill is drawn.
TEST(RenderPicture, EmptyPictureDrawsOnlyBackground)
{
    TfrxPictureView view;
    view.SetBounds(0, 0, 20, 20);
    RecordingCanvas rec;
    DrawView(view, rec, 1, 1, 0, 0);
    EXPECT_TRUE(OpsOf(rec, CanvasOp::Kind::StretchDraw).isEmpty());
    EXPECT_EQ(OpsOf(rec, CanvasOp::Kind::FillRect).size(), 1);
}

} // namespace
