/*
 * Draws shape views and line views. DrawShape sets the pen and brush and calls Outline once or
 * twice. A patterned shape with a fill colour gets a solid fill pass first and then a pattern pass
 * in the frame colour. DrawLineView draws a straight line as a frame with one side, and a diagonal
 * as rows of 1-pixel lines.
 */
#include "report/output/draw/frxshapedrawer.h"

#include "report/model/tfrxcustomlineview.h"
#include "report/model/tfrxshapeview.h"
#include "report/output/canvas/canvas.h"
#include "report/output/draw/frxdrawtools.h"
#include "report/output/draw/frxframedrawer.h"

namespace {

void Outline(Canvas &canvas, const TfrxShapeView &shape, const TfrxViewRect &r)
{
    switch (shape.Shape()) {
    case TfrxShapeKind::skRectangle:
        canvas.rectangle(r.x, r.y, r.x1 + 1, r.y1 + 1);
        break;
    case TfrxShapeKind::skRoundRectangle: {
        // The corner size is a quarter of the shorter side, so an 80x48 box gets 12.
        const int corner = qMin(r.dx, r.dy) / 4;
        canvas.roundRect(r.x, r.y, r.x1 + 1, r.y1 + 1, corner, corner);
        break;
    }
    case TfrxShapeKind::skEllipse:
        canvas.ellipse(r.x, r.y, r.x1 + 1, r.y1 + 1);
        break;
    case TfrxShapeKind::skTriangle:
        canvas.polygon({QPoint(r.x + r.dx / 2, r.y), QPoint(r.x1, r.y1), QPoint(r.x, r.y1)});
        break;
    case TfrxShapeKind::skDiamond:
        canvas.polygon({QPoint(r.x + r.dx / 2, r.y), QPoint(r.x1, r.y + r.dy / 2), QPoint(r.x + r.dx / 2, r.y1),
                        QPoint(r.x, r.y + r.dy / 2)});
        break;
    case TfrxShapeKind::skDiagonal1: // "/": lower left to upper right
        DrawThickLine(canvas, r.x, r.y1, r.x1, r.y, r.frameWidth);
        break;
    case TfrxShapeKind::skDiagonal2: // "\": upper left to lower right
        DrawThickLine(canvas, r.x, r.y, r.x1, r.y1, r.frameWidth);
        break;
    }
}

} // namespace

void DrawShape(Canvas &canvas, const TfrxShapeView &shape, double scaleX, double scaleY, double offsetX,
               double offsetY)
{
    const TfrxViewRect r = PrepareDrawing(shape, scaleX, scaleY, offsetX, offsetY);
    const TfrxFrame &frame = *shape.Frame();
    const bool diagonal = shape.Shape() == TfrxShapeKind::skDiagonal1 || shape.Shape() == TfrxShapeKind::skDiagonal2;
    // Diagonals are drawn as rows of 1-pixel lines, so their pen stays thin.
    canvas.setPen(CanvasPen{FrxColor(frame.Color()), diagonal ? 1 : r.frameWidth, FramePenStyle(int(frame.Style()))});
    // With no frame colour the pen is clear, so the shape is filled with no outline.
    if (frame.Color() == clNone)
        canvas.setPen(CanvasPen{QColor(), 0, PenStyle::Clear});
    // Opaque background mode is set here and stays set on the canvas afterwards.
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    const TColor color = shape.Color();
    if (shape.BrushStyle() == TBrushStyle::bsSolid) {
        // Without a fill colour the brush is clear and only the outline shows.
        canvas.setBrush(color == clNone ? CanvasBrush{QColor(Qt::white), BrushStyle::Clear}
                                        : CanvasBrush{FrxColor(color), BrushStyle::Solid});
        Outline(canvas, shape, r);
        return;
    }
    if (color != clNone) {
        canvas.setBrush(CanvasBrush{FrxColor(color), BrushStyle::Solid});
        Outline(canvas, shape, r);
    }
    // The pattern pass draws its hatch in the frame colour, as DrawBackground does.
    canvas.setBrush(CanvasBrush{FrxColor(frame.Color()), BrushStyle(int(shape.BrushStyle()))});
    Outline(canvas, shape, r);
}

void DrawLineView(Canvas &canvas, TfrxCustomLineView &line, double scaleX, double scaleY, double offsetX,
                  double offsetY)
{
    if (!line.Diagonal()) {
        // A straight line is collapsed onto its longer axis: width 0 with a left side when it is
        // at least as tall as it is wide, otherwise height 0 with a top side. The change is made
        // to the view itself and stays after drawing.
        if (line.Width() <= line.Height()) {
            line.SetWidth(0);
            line.Frame()->SetTyp(TfrxFrameType::ftLeft);
        } else {
            line.SetHeight(0);
            line.Frame()->SetTyp(TfrxFrameType::ftTop);
        }
        const TfrxViewRect r = PrepareDrawing(line, scaleX, scaleY, offsetX, offsetY);
        DrawFrame(canvas, line, r);
        return;
    }
    const TfrxFrame &frame = *line.Frame();
    // A diagonal with no frame colour or a zero width draws nothing.
    if (frame.Color() == clNone || frame.Width() == 0)
        return;
    const TfrxViewRect r = PrepareDrawing(line, scaleX, scaleY, offsetX, offsetY);
    canvas.setPen(CanvasPen{FrxColor(frame.Color()), 1, FramePenStyle(int(frame.Style()))});
    // Runs from the top-left to the bottom-right corner of the device box.
    DrawThickLine(canvas, r.x, r.y, r.x1, r.y1, r.frameWidth);
}
