/*
 * Records each drawing call as a CanvasOp that carries a copy of the font, pen, brush and
 * background in effect, then plays the list back on another canvas. Each op also keeps a rectangle
 * in recorded coordinates, and frame() unions these into the recording's extent. replay() either
 * shifts every coordinate by an offset or maps the frame onto a destination rectangle through a
 * Mapping that scales positions, font heights, pen widths and text advances. play() puts back the
 * target's font, pen, brush, background and current position once the last op is drawn.
 */
#include "report/output/canvas/recordingcanvas.h"

#include "report/base/frxunits.h"

#include <QPolygon>
#include <QTransform>

#include <cmath>

RecordingCanvas::RecordingCanvas(int ppiX, int ppiY, CanvasKind kind)
    : Canvas(kind), m_ppiX(ppiX), m_ppiY(ppiY)
{
}

QList<const CanvasOp *> RecordingCanvas::textOperations() const
{
    // Returns pointers into the recording, in the order the calls were made.
    QList<const CanvasOp *> result;
    for (const CanvasOp &op : m_ops)
        if (op.kind == CanvasOp::Kind::TextOut)
            result.append(&op);
    return result;
}

CanvasOp &RecordingCanvas::record(CanvasOp::Kind kind)
{
    // Every op carries the full state snapshot, so replay sets each op's state outright instead of
    // tracking changes between ops.
    CanvasOp &op = m_ops.emplace_back();
    op.kind = kind;
    op.font = font();
    op.pen = pen();
    op.brush = brush();
    op.backgroundMode = backgroundMode();
    op.backgroundColor = backgroundColor();
    return op;
}

QRect RecordingCanvas::textBounds(int x, int y, int width, int cellHeight, int rotation)
{
    const QRect cell(x, y, width, cellHeight);
    if (rotation % 360 == 0)
        return cell;
    QTransform t;
    t.translate(x, y);
    // The cell is turned about the run's point. Width 100, cell height 20 and rotation 90 map to a
    // box from (x, y - 100) to (x + 20, y), so the run reads upward from its point.
    t.rotate(-(rotation % 360));
    const QRectF turned = t.mapRect(QRectF(0, 0, width, cellHeight));
    // The 1e-9 keeps rounding noise from sine and cosine, such as -100.0000000001, from widening
    // the box by a pixel.
    const int left = int(std::floor(turned.left() + 1e-9)), top = int(std::floor(turned.top() + 1e-9));
    const int right = int(std::ceil(turned.right() - 1e-9)), bottom = int(std::ceil(turned.bottom() - 1e-9));
    return Canvas::box(left, top, right, bottom);
}

void RecordingCanvas::doTextOut(const TextRun &run)
{
    CanvasOp &op = record(CanvasOp::Kind::TextOut);
    op.from = QPoint(run.x, run.y);
    op.text = run.text.toString();
    op.advances = QList<int>(run.advances, run.advances + run.text.size());
    op.clip = run.clip;
    op.options = run.options;
    op.rect = textBounds(run.x, run.y, run.width, measuredFont().cellHeight(), font().rotation);
    // Clipped text marks nothing outside its clip, so its bounds are cut down to the clip.
    if (run.options.testFlag(TextOutOption::Clipped))
        op.rect &= run.clip;
}

void RecordingCanvas::doFillRect(const QRect &rect)
{
    record(CanvasOp::Kind::FillRect).rect = rect;
}

void RecordingCanvas::doRectangle(int left, int top, int right, int bottom)
{
    record(CanvasOp::Kind::Rectangle).rect = Canvas::box(left, top, right, bottom);
}

void RecordingCanvas::doRoundRect(int left, int top, int right, int bottom, int cw, int ch)
{
    CanvasOp &op = record(CanvasOp::Kind::RoundRect);
    op.rect = Canvas::box(left, top, right, bottom);
    op.corner = QSize(cw, ch);
}

void RecordingCanvas::doEllipse(int left, int top, int right, int bottom)
{
    record(CanvasOp::Kind::Ellipse).rect = Canvas::box(left, top, right, bottom);
}

void RecordingCanvas::doPolygon(const QList<QPoint> &points)
{
    CanvasOp &op = record(CanvasOp::Kind::Polygon);
    op.points = points;
    op.rect = QPolygon(points).boundingRect();
}

void RecordingCanvas::doLine(QPoint from, QPoint to)
{
    CanvasOp &op = record(CanvasOp::Kind::Line);
    op.from = from;
    op.to = to;
}

void RecordingCanvas::doStretchDraw(const QRect &dest, const QImage &image)
{
    CanvasOp &op = record(CanvasOp::Kind::StretchDraw);
    op.rect = dest;
    op.image = image;
}

QRect RecordingCanvas::frame() const
{
    if (m_frame.isValid())
        return m_frame;
    // Starts as a null rectangle, so an empty recording gives an empty frame.
    QRect bounds;
    for (const CanvasOp &op : m_ops) {
        // Lines leave op.rect unset, so their end points are used instead.
        if (op.kind == CanvasOp::Kind::Line)
            bounds |= QRect(op.from, op.to).normalized(); // both end points, inclusive
        else
            bounds |= op.rect;
    }
    return bounds;
}

// Recorded coordinates to target coordinates: target = origin + R((v - from) * scale).
struct RecordingCanvas::Mapping
{
    QPoint from;
    QPoint origin;
    double sx = 1, sy = 1;

    // Example: with from.x 0, origin.x 10 and sx 1.5, the value 2 maps to 13 and 6 maps to 19.
    int x(int v) const { return origin.x() + frxRound((v - from.x()) * sx); }
    int y(int v) const { return origin.y() + frxRound((v - from.y()) * sy); }
    QPoint point(QPoint p) const { return QPoint(x(p.x()), y(p.y())); }
    QRect rect(const QRect &r) const
    {
        // The right and bottom edges are mapped as points instead of scaling the width, so
        // rectangles that share an edge still share it after scaling. Left 2 with width 4 at sx
        // 1.5 becomes 13 to 19, a width of 6.
        return Canvas::box(x(r.left()), y(r.top()), x(r.left() + r.width()), y(r.top() + r.height()));
    }
    bool identity() const { return sx == 1 && sy == 1; }
};

void RecordingCanvas::replay(Canvas &target, QPoint offset) const
{
    // Scale 1 with from at (0, 0), so every point simply moves by offset.
    play(target, Mapping{QPoint(), offset, 1, 1});
}

void RecordingCanvas::replay(Canvas &target, const QRect &dest) const
{
    const QRect f = frame();
    // Nothing is drawn when either box is empty, which also keeps the scale below from dividing by
    // a zero width or height.
    if (f.isEmpty() || dest.isEmpty())
        return;
    // Example: a 200 by 100 frame at (50, 20) onto a 100 by 50 box at (0, 0) gives scale 0.5, so
    // (250, 120) lands at (100, 50).
    play(target, Mapping{f.topLeft(), dest.topLeft(), double(dest.width()) / f.width(), double(dest.height()) / f.height()});
}

void RecordingCanvas::play(Canvas &target, const Mapping &map) const
{
    const CanvasFont savedFont = target.font();
    const CanvasPen savedPen = target.pen();
    const CanvasBrush savedBrush = target.brush();
    const BackgroundMode savedMode = target.backgroundMode();
    const QColor savedColor = target.backgroundColor();
    const QPoint savedPosition = target.position();
    QList<int> advances;

    for (const CanvasOp &op : m_ops) {
        CanvasFont font = op.font;
        CanvasPen pen = op.pen;
        // An identity replay keeps sizes exactly; a scaled one rounds the font height by sy and
        // the pen width by sx.
        if (!map.identity()) {
            font.height = frxRound(font.height * map.sy);
            if (font.height == 0)
                font.height = op.font.height < 0 ? -1 : 1;
            pen.width = qMax(1, frxRound(pen.width * map.sx));
        }
        target.setFont(font);
        target.setPen(pen);
        target.setBrush(op.brush);
        target.setBackgroundMode(op.backgroundMode);
        target.setBackgroundColor(op.backgroundColor);
        const QRect r = map.rect(op.rect);
        switch (op.kind) {
        case CanvasOp::Kind::TextOut: {
            advances.resize(op.advances.size());
            // Scales the running edge rather than each advance, so rounding never accumulates.
            // Advances 3, 3, 3 at sx 0.4 give edges 1, 2, 4 and advances 1, 1, 2, which sum to the
            // scaled width 4; rounding each advance alone would give 1, 1, 1.
            int edge = 0, mapped = 0;
            for (qsizetype i = 0; i < op.advances.size(); ++i) {
                edge += op.advances[i];
                const int next = frxRound(edge * map.sx);
                advances[i] = next - mapped;
                mapped = next;
            }
            target.textOut(map.x(op.from.x()), map.y(op.from.y()), op.options, map.rect(op.clip), op.text,
                           advances.constData());
            break;
        }
        case CanvasOp::Kind::FillRect: target.fillRect(r); break;
        // Shapes get back the mapped box's right and bottom edges as left plus width and top plus
        // height.
        case CanvasOp::Kind::Rectangle: target.rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); break;
        case CanvasOp::Kind::RoundRect:
            target.roundRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(),
                             frxRound(op.corner.width() * map.sx), frxRound(op.corner.height() * map.sy));
            break;
        case CanvasOp::Kind::Ellipse: target.ellipse(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); break;
        case CanvasOp::Kind::Polygon: {
            QList<QPoint> pts;
            for (const QPoint &p : op.points)
                pts.append(map.point(p));
            target.polygon(pts);
            break;
        }
        case CanvasOp::Kind::Line: {
            const QPoint a = map.point(op.from), b = map.point(op.to);
            // moveTo() and lineTo() change the target's current position, which is why that
            // position is saved and restored around the loop.
            target.moveTo(a.x(), a.y());
            target.lineTo(b.x(), b.y());
            break;
        }
        case CanvasOp::Kind::StretchDraw: target.stretchDraw(r, op.image); break;
        }
    }

    target.setFont(savedFont);
    target.setPen(savedPen);
    target.setBrush(savedBrush);
    target.setBackgroundMode(savedMode);
    target.setBackgroundColor(savedColor);
    target.moveTo(savedPosition.x(), savedPosition.y());
}
