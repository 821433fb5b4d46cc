/*
 * Draws a view's background, drop shadow and frame sides on its device rectangle. DrawFrame sets
 * the pen and brush once and then sends each flagged side through DrawFrameLine. DrawFrameLine
 * draws one stroke for solid frames, uses DrawDoubleSide for double frames, and uses rows of
 * one-pixel lines from DrawThickLine for the dashed and dotted styles. DrawBackground and
 * DrawFrame change the canvas pen and brush and do not restore them.
 */
#include "report/output/draw/frxframedrawer.h"

#include "report/base/frxunits.h"
#include "report/model/tfrxview.h"
#include "report/output/canvas/canvas.h"
#include "report/output/draw/frxdrawtools.h"

#include <cstdlib>

PenStyle FramePenStyle(int frameStyle)
{
    // fsSolid, fsDouble and any value outside the listed cases all fall through to a solid pen.
    switch (TfrxFrameStyle(frameStyle)) {
    case TfrxFrameStyle::fsDash:
        return PenStyle::Dash;
    case TfrxFrameStyle::fsDot:
        return PenStyle::Dot;
    case TfrxFrameStyle::fsDashDot:
        return PenStyle::DashDot;
    case TfrxFrameStyle::fsDashDotDot:
        return PenStyle::DashDotDot;
    case TfrxFrameStyle::fsSolid:
    case TfrxFrameStyle::fsDouble:
        break;
    }
    return PenStyle::Solid;
}

void DrawBackground(Canvas &canvas, const TfrxView &view, const TfrxViewRect &r)
{
    const TColor color = view.Color();
    if (color != clNone) {
        canvas.setBrush(CanvasBrush{FrxColor(color), BrushStyle::Solid});
        canvas.fillRect(Canvas::box(r.x, r.y, r.x1, r.y1));
    }
    // For a pattern style, rectangle() lays the hatch in the frame colour over the fill; its pen
    // takes the fill colour, or white when there is none.
    if (view.BrushStyle() != TBrushStyle::bsSolid) {
        canvas.setBrush(CanvasBrush{FrxColor(view.Frame()->Color()), BrushStyle(int(view.BrushStyle()))});
        canvas.setPen(CanvasPen{color == clNone ? QColor(Qt::white) : FrxColor(color), 1, PenStyle::Solid});
        canvas.rectangle(r.x, r.y, r.x1 + 1, r.y1 + 1);
        // Only the brush style is reset to solid and the frame colour stays as the brush colour,
        // so later fills are not patterned.
        CanvasBrush solid = canvas.brush();
        solid.style = BrushStyle::Solid;
        canvas.setBrush(solid);
    }
}

void DrawThickLine(Canvas &canvas, int x1, int y1, int x2, int y2, int w)
{
    // A width of 0 still draws one line.
    if (w == 0)
        w = 1;
    // A width of 3 gives offsets -1, 0 and 1; a width of 4 gives -2 to 1, so even widths lean
    // toward the top or left.
    const int first = -(w / 2);
    // A line wider than it is tall is thickened with vertical shifts; any other line, an exact
    // 45-degree diagonal included, gets horizontal shifts.
    const bool mostlyHorizontal = std::abs(x2 - x1) > std::abs(y2 - y1);
    for (int k = first; k < first + w; ++k) {
        if (mostlyHorizontal) {
            canvas.moveTo(x1, y1 + k);
            canvas.lineTo(x2, y2 + k);
        } else {
            canvas.moveTo(x1 + k, y1);
            canvas.lineTo(x2 + k, y2);
        }
    }
}

namespace {

enum class Side { Left, Right, Top, Bottom };

// A double frame: the outer line on the edge, the inner one two pen widths
// inside it, shortened at the corners where the neighbouring side is drawn too,
// and the view's colour between them.
void DrawDoubleSide(Canvas &canvas, const TfrxView &view, const TfrxViewRect &r, Side side,
                    int fx, int fy, int tx, int ty)
{
    // The gap is the distance from the outer stroke to the inner one: with a frame width of 2 the
    // inner line sits 4 pixels in from the edge.
    const int fw = qMax(r.frameWidth, 1);
    const int gap = 2 * fw;
    const TfrxFrameTypes typ = view.Frame()->Typ();
    canvas.moveTo(fx, fy);
    canvas.lineTo(tx, ty);
    int ix1 = fx, iy1 = fy, ix2 = tx, iy2 = ty;
    // Each inner line moves toward the centre of the box and is pulled back by the gap only at an
    // end whose neighbouring side is also in Typ, so the inner strokes meet at the corner instead
    // of crossing.
    switch (side) {
    case Side::Left:
        ix1 = ix2 = fx + gap;
        iy1 += typ.testFlag(TfrxFrameType::ftTop) ? gap : 0;
        iy2 -= typ.testFlag(TfrxFrameType::ftBottom) ? gap : 0;
        break;
    case Side::Right:
        ix1 = ix2 = fx - gap;
        iy1 += typ.testFlag(TfrxFrameType::ftTop) ? gap : 0;
        iy2 -= typ.testFlag(TfrxFrameType::ftBottom) ? gap : 0;
        break;
    case Side::Top:
        iy1 = iy2 = fy + gap;
        ix1 += typ.testFlag(TfrxFrameType::ftLeft) ? gap : 0;
        ix2 -= typ.testFlag(TfrxFrameType::ftRight) ? gap : 0;
        break;
    case Side::Bottom:
        iy1 = iy2 = fy - gap;
        ix1 += typ.testFlag(TfrxFrameType::ftLeft) ? gap : 0;
        ix2 -= typ.testFlag(TfrxFrameType::ftRight) ? gap : 0;
        break;
    }
    // The gap is twice fw and fw is at least 1, so gap > fw always holds and the band is filled
    // whenever the view has a colour.
    if (view.Color() != clNone && gap > fw) {
        const CanvasBrush saved = canvas.brush();
        canvas.setBrush(CanvasBrush{FrxColor(view.Color()), BrushStyle::Solid});
        // The pen is centred on its line, so the band runs from just inside the outer stroke to
        // just before the inner one: fw 3 gives lo 2 and hi 5. The right and bottom cases mirror
        // these offsets and add one.
        const int lo = fw - fw / 2, hi = gap - fw / 2; // between the two strokes
        if (side == Side::Left)
            canvas.fillRect(Canvas::box(fx + lo, iy1, fx + hi, iy2));
        else if (side == Side::Right)
            canvas.fillRect(Canvas::box(fx - hi + 1, iy1, fx - lo + 1, iy2));
        else if (side == Side::Top)
            canvas.fillRect(Canvas::box(ix1, fy + lo, ix2, fy + hi));
        else
            canvas.fillRect(Canvas::box(ix1, fy - hi + 1, ix2, fy - lo + 1));
        // Puts back the brush that DrawFrame set before drawing the sides.
        canvas.setBrush(saved);
    }
    canvas.moveTo(ix1, iy1);
    canvas.lineTo(ix2, iy2);
}

void DrawFrameLine(Canvas &canvas, const TfrxView &view, const TfrxViewRect &r, Side side,
                   int fx, int fy, int tx, int ty)
{
    // Dash, dot and their mixes are drawn as DrawThickLine rows with the 1-pixel dashed pen that
    // DrawFrame gives those styles.
    switch (view.Frame()->Style()) {
    case TfrxFrameStyle::fsSolid:
        canvas.moveTo(fx, fy);
        canvas.lineTo(tx, ty);
        break;
    case TfrxFrameStyle::fsDouble:
        DrawDoubleSide(canvas, view, r, side, fx, fy, tx, ty);
        break;
    default:
        DrawThickLine(canvas, fx, fy, tx, ty, r.frameWidth);
        break;
    }
}

} // namespace

void DrawFrame(Canvas &canvas, const TfrxView &view, const TfrxViewRect &r)
{
    const TfrxFrame &frame = *view.Frame();
    // The shadow lies along the right and bottom edges, swx or swy pixels thick, and is centred so
    // each band sits just outside x1 or y1. It starts one shadow width in from the top or the
    // left.
    if (frame.DropShadow()) {
        canvas.setPen(CanvasPen{FrxColor(frame.ShadowColor()), 1, PenStyle::Solid});
        const int swx = frxRound(r.scaleX * frame.ShadowWidth());
        DrawThickLine(canvas, r.x1 + swx / 2, r.y + swx, r.x1 + swx / 2, r.y1, swx);
        const int swy = frxRound(r.scaleY * frame.ShadowWidth());
        DrawThickLine(canvas, r.x + swy, r.y1 + swy / 2, r.x1 + swy, r.y1 + swy / 2, swy);
    }
    const TfrxFrameTypes typ = frame.Typ();
    // With no sides, no frame colour or a zero width nothing more is drawn; the shadow above is
    // drawn even then.
    if (!typ || frame.Color() == clNone || frame.Width() == 0)
        return;

    const TfrxFrameStyle style = frame.Style();
    // Only solid and double frames use the device frame width as the pen width; the other styles
    // get a 1-pixel pen and take their thickness from DrawThickLine.
    const bool wide = style == TfrxFrameStyle::fsSolid || style == TfrxFrameStyle::fsDouble;
    canvas.setPen(CanvasPen{FrxColor(frame.Color()), wide ? r.frameWidth : 1, FramePenStyle(int(style))});
    // The brush keeps its current colour for solid frames; other styles take the view colour, or a
    // clear brush when the view has none.
    CanvasBrush brush{canvas.brush().color, BrushStyle::Solid};
    if (style != TfrxFrameStyle::fsSolid) {
        if (view.Color() == clNone)
            brush.style = BrushStyle::Clear;
        else
            brush.color = FrxColor(view.Color());
    }
    canvas.setBrush(brush);

    if (typ.testFlag(TfrxFrameType::ftLeft))
        DrawFrameLine(canvas, view, r, Side::Left, r.x, r.y, r.x, r.y1);
    if (typ.testFlag(TfrxFrameType::ftRight))
        DrawFrameLine(canvas, view, r, Side::Right, r.x1, r.y, r.x1, r.y1);
    if (typ.testFlag(TfrxFrameType::ftTop))
        DrawFrameLine(canvas, view, r, Side::Top, r.x, r.y, r.x1, r.y);
    if (typ.testFlag(TfrxFrameType::ftBottom)) {
        const int e = r.frameWidth == 1 ? 1 : 0;
        DrawFrameLine(canvas, view, r, Side::Bottom, r.x, r.y1, r.x1 + e, r.y1);
    }
}
