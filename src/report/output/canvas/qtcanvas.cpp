/*
 * Paints canvas operations through one QPainter. Axis-aligned strokes, rectangle sides and text
 * decorations become exact pixel fills, while curves, polygons and slanted lines go to the painter
 * with a pen and brush built from the canvas state. Each do*() method returns at once when the
 * painter is inactive, and each sets the background mode and the pen or brush it needs before
 * drawing, since fill() leaves a vector painter without a pen. Text goes out as a glyph run at the
 * advances the caller supplies, with its background, underline and strike-out filled inside the
 * run's cell.
 */
#include "report/output/canvas/qtcanvas.h"

#include "report/output/canvas/pixellines.h"

#include <QPaintDevice>
#include <QPaintEngine>

#include <cmath>

namespace {

Qt::BrushStyle qtBrushStyle(BrushStyle s)
{
    switch (s) {
    case BrushStyle::Solid: return Qt::SolidPattern;
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
    }
    // This fallback is reached only by a value outside the listed enumerators.
    return Qt::SolidPattern;
}

} // namespace

QtCanvas::QtCanvas(QImage &image, CanvasKind kind)
    : Canvas(kind)
{
    begin(&image);
}

QtCanvas::QtCanvas(CanvasKind kind)
    : Canvas(kind)
{
}

QtCanvas::~QtCanvas()
{
    end();
}

bool QtCanvas::begin(QPaintDevice *device)
{
    // Ending first lets begin() move an attached canvas to another device.
    end();
    if (!device || !m_painter.begin(device))
        return false;
    // An engine without the extended interface is treated as a vector one, which switches fill()
    // to its shared-state path.
    m_vector = !m_painter.paintEngine()->isExtended();
    m_ppiX = device->logicalDpiX();
    m_ppiY = device->logicalDpiY();
    // Without antialiasing, fills and strokes land on whole device pixels; only text keeps
    // smoothing.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // QPainter::begin() starts from an identity transform, so the stored origin has to be applied
    // again.
    setOrigin(m_origin);
    return true;
}

void QtCanvas::setOrigin(QPoint origin)
{
    m_origin = origin;
    if (m_painter.isActive()) {
        m_painter.resetTransform();
        m_painter.translate(origin);
    }
}

void QtCanvas::end()
{
    if (m_painter.isActive())
        m_painter.end();
}

void QtCanvas::setResolution(int x, int y)
{
    m_ppiX = x;
    m_ppiY = y;
}

bool QtCanvas::meetsClip(const QRect &rect) const
{
    if (!m_painter.isActive())
        return false;
    // The device area in canvas coordinates, shifted back by the origin translation.
    QRect area(-m_origin, QSize(m_painter.device()->width(), m_painter.device()->height()));
    if (m_painter.hasClipping())
        area &= m_painter.clipBoundingRect().toAlignedRect();
    return area.intersects(rect);
}

void QtCanvas::applyBackground()
{
    m_painter.setBackgroundMode(backgroundMode() == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(QBrush(backgroundColor()));
}

QBrush QtCanvas::qtBrush() const
{
    return QBrush(brush().color, qtBrushStyle(brush().style));
}

QPen QtCanvas::qtPen() const
{
    const PenStyle style = PixelLines::effectiveStyle(pen());
    if (style == PenStyle::Clear)
        return QPen(Qt::NoPen);
    QPen p(pen().color);
    p.setWidth(qMax(pen().width, 1));
    // Square caps let a wide pen reach half its width past both ends, and flat caps stop a 1-pixel
    // pen at its end point. This matches where PixelLines::stroke() puts the pixels of axis
    // strokes.
    p.setCapStyle(pen().width > 1 ? Qt::SquareCap : Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    // After effectiveStyle() only 1-pixel pens keep a pattern, so Qt's dash lengths, which count
    // in pen widths, here count in pixels.
    if (style != PenStyle::Solid) {
        QList<qreal> dashes;
        for (int len : PixelLines::pattern(style))
            dashes.append(len);
        p.setDashPattern(dashes);
    }
    return p;
}

void QtCanvas::fill(const QRect &rect, const QColor &color)
{
    if (!m_vector) {
        m_painter.fillRect(rect, color);
        return;
    }
    // A PDF or PostScript engine writes out every change of pen or brush, and
    // fillRect() changes both there and puts them back: consecutive fills
    // (the sides of a frame, the runs of a dotted line) share one state.
    if (m_painter.pen().style() != Qt::NoPen)
        m_painter.setPen(Qt::NoPen);
    if (m_painter.brush().style() != Qt::SolidPattern || m_painter.brush().color() != color)
        m_painter.setBrush(color);
    // Leaves the painter pen-less with this brush; every shape call sets its own pen and brush
    // again.
    m_painter.drawRect(rect);
}

void QtCanvas::fillWithBrush(const QRect &rect)
{
    if (brush().style == BrushStyle::Solid)
        fill(rect, brush().color);
    else
        m_painter.fillRect(rect, qtBrush());
}

void QtCanvas::doTextOut(const TextRun &run)
{
    if (!m_painter.isActive())
        return;
    const MeasuredFont &mf = measuredFont();
    if (!mf.isValid())
        return;
    const qsizetype n = run.text.size();
    // Holds one glyph index per UTF-16 unit, with 0 for the second unit of a pair. The buffer is
    // reused from run to run.
    m_glyphBuffer.resize(n);
    mf.glyphIndexes(run.text, m_glyphBuffer.data());
    m_glyphs.clear();
    m_positions.clear();
    const bool rtl = run.options.testFlag(TextOutOption::RtlReading);
    const int rotation = font().rotation % 360;
    const bool opaque = backgroundMode() == BackgroundMode::Opaque;
    const bool decorated = font().style & (FontStyle::Underline | FontStyle::StrikeOut);
    // Glyphs are placed relative to the run's cell.
    int pen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int adv = run.advances[i];
        // The second unit of a pair gets no glyph of its own, but its advance, 0 from the measured
        // font, still moves pen.
        const bool lowHalf = i > 0 && run.text[i].isLowSurrogate() && run.text[i - 1].isHighSurrogate();
        if (!lowHalf) {
            // Right-to-left reading puts the first character at the right end.
            const int left = rtl ? run.width - pen - adv : pen;
            m_glyphs.append(m_glyphBuffer[i]);
            // Every glyph sits on the baseline, ascent pixels below the top of the cell.
            m_positions.append(QPointF(left, mf.ascent()));
        }
        pen += adv;
    }
    const QRect cell(0, 0, run.width, mf.cellHeight());
    const bool clip = needsClip(run, m_glyphBuffer.constData(), opaque || decorated, m_vector);
    // When the run is rotated or clipped, drawing happens in a saved painter state translated to
    // the run's point, with glyphs placed at (0, 0). Otherwise the run's point is the glyph origin
    // and the transform is left alone.
    const bool transform = rotation != 0 || clip;
    const QPointF origin = transform ? QPointF(0, 0) : QPointF(run.x, run.y);

    QGlyphRun glyphs;
    glyphs.setRawFont(mf.rawFont());
    glyphs.setGlyphIndexes(m_glyphs);
    glyphs.setPositions(m_positions);

    if (transform) {
        m_painter.save();
        if (clip)
            m_painter.setClipRect(run.clip, Qt::IntersectClip);
        m_painter.translate(run.x, run.y);
        if (rotation != 0)
            m_painter.rotate(-rotation);
    }
    if (opaque)
        fill(cell.translated(origin.toPoint()), backgroundColor());
    // The cell's background is ours, filled above. The painter's background
    // mode is whatever the last shape left for its pattern gaps, and an image
    // or widget painter in opaque mode draws no glyph run at all.
    const Qt::BGMode mode = m_painter.backgroundMode();
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setPen(font().color);
    m_painter.drawGlyphRun(origin, glyphs);
    // The lines are drawn here rather than by Qt, whose raster engine puts
    // them off the text when the painter is turned.
    if (font().style.testFlag(FontStyle::Underline))
        fill(mf.underline(run.width).translated(origin.toPoint()), font().color);
    if (font().style.testFlag(FontStyle::StrikeOut))
        fill(mf.strikeOut(run.width).translated(origin.toPoint()), font().color);
    if (transform)
        m_painter.restore();
    else
        m_painter.setBackgroundMode(mode);
}

void QtCanvas::doFillRect(const QRect &rect)
{
    if (!m_painter.isActive() || brush().style == BrushStyle::Clear)
        return;
    // Sets the colour that a hatched brush shows in its gaps when the background mode is opaque.
    applyBackground();
    fillWithBrush(rect);
}

void QtCanvas::strokeAxis(QPoint from, QPoint to)
{
    const bool opaque = backgroundMode() == BackgroundMode::Opaque;
    for (const PixelLines::Run &run : PixelLines::stroke(from, to, pen())) {
        // Pattern gaps get the background colour only in opaque mode; in transparent mode they are
        // left untouched.
        if (run.on)
            fill(run.rect, pen().color);
        else if (opaque)
            fill(run.rect, backgroundColor());
    }
}

void QtCanvas::doRectangle(int left, int top, int right, int bottom)
{
    if (!m_painter.isActive())
        return;
    applyBackground();
    const PixelLines::Rectangle parts =
        PixelLines::rectangle(left, top, right, bottom, pen(), brush().style == BrushStyle::Clear);
    // The inside is filled first, then the sides and the solid box, so the outline lies over the
    // fill.
    if (!parts.inside.isEmpty())
        fillWithBrush(parts.inside);
    for (const auto &[from, to] : parts.sides)
        strokeAxis(from, to);
    if (!parts.solid.isEmpty())
        fill(parts.solid, pen().color);
}

void QtCanvas::doRoundRect(int left, int top, int right, int bottom, int cw, int ch)
{
    if (!m_painter.isActive())
        return;
    applyBackground();
    m_painter.setPen(qtPen());
    m_painter.setBrush(qtBrush());
    // The box is one pixel smaller on each axis because QPainter draws a QRect outline one pixel
    // past its width and height; this keeps the shape within left..right-1 and top..bottom-1. The
    // corner sizes are halved into radii.
    m_painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), cw / 2.0, ch / 2.0);
}

void QtCanvas::doEllipse(int left, int top, int right, int bottom)
{
    if (!m_painter.isActive())
        return;
    applyBackground();
    m_painter.setPen(qtPen());
    m_painter.setBrush(qtBrush());
    m_painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QtCanvas::doPolygon(const QList<QPoint> &points)
{
    if (!m_painter.isActive())
        return;
    applyBackground();
    m_painter.setPen(qtPen());
    m_painter.setBrush(qtBrush());
    m_painter.drawPolygon(points.constData(), int(points.size()));
}

void QtCanvas::doLine(QPoint from, QPoint to)
{
    if (!m_painter.isActive())
        return;
    // Axis-aligned lines use the same exact pixel runs as rectangle sides.
    if (PixelLines::isAxisAligned(from, to)) {
        strokeAxis(from, to);
        return;
    }
    applyBackground();
    m_painter.setPen(qtPen());
    // No brush here, because fill() may have left one set.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(from, to);
}

void QtCanvas::doStretchDraw(const QRect &dest, const QImage &image)
{
    if (!m_painter.isActive())
        return;
    m_painter.drawImage(dest, image);
}
