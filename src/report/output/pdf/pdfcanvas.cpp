/*
 * Turns the canvas's drawing calls into PDF page operators, written through PdfContent, with
 * PdfFontTable supplying font resources and glyph codes and PdfImageTable supplying image numbers.
 * A text run is drawn in three layers: the background and the underline and strike-out lines are
 * filled in the run's own rotated cell, and the glyphs go in between as one positioned TJ array.
 * Axis-aligned lines and hatching are queued as segments through strokeSegment, which PdfContent
 * merges when it flushes. Other shapes are built as path strings and painted by paintShape, and a
 * hatched brush is drawn inside a clip set to the shape.
 */
#include "report/output/pdf/pdfcanvas.h"

#include "report/output/canvas/pixellines.h"
#include "report/output/pdf/pdfcontent.h"
#include "report/output/pdf/pdffonttable.h"
#include "report/output/pdf/pdfimagetable.h"
#include "report/output/pdf/pdfsyntax.h"

#include <cmath>
#include <numbers>

namespace {

// Sine and cosine of whole degrees, exact at the right angles.
void turn(int degrees, double &sine, double &cosine)
{
    // Negative angles are brought into 0..359 first: -90 becomes ((-90 % 360) + 360) % 360 = 270,
    // so it also gets exact values instead of a sine off by rounding error.
    switch (((degrees % 360) + 360) % 360) {
    case 0: sine = 0; cosine = 1; return;
    case 90: sine = 1; cosine = 0; return;
    case 180: sine = 0; cosine = -1; return;
    case 270: sine = -1; cosine = 0; return;
    default: break;
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    sine = std::sin(radians);
    cosine = std::cos(radians);
}

// An empty op leaves the operands waiting, so the three calls before a "c " build one curve's six
// numbers.
void appendPoint(std::string &path, double x, double y, const char *op)
{
    pdf::appendOperands(path, {x, y});
    path.append(op);
}

// A rectangle with elliptic corners of radii rx, ry, as Bézier curves; with
// both radii 0 a plain rectangle, with half the sides an ellipse.
std::string roundedPath(double x0, double y0, double x1, double y1, double rx, double ry)
{
    // Radii are clamped to half the sides so that opposite corners never overlap; at exactly half,
    // the straight edges have zero length and the path is an ellipse.
    rx = qMin(rx, (x1 - x0) / 2);
    ry = qMin(ry, (y1 - y0) / 2);
    // Example: with rx = 10 the first corner's control point lies at x1 - 10 + 5.52, 4.48 short of
    // the corner.
    const double k = 0.5522847498; // the control distance of a quarter circle
    const double cx = rx * k, cy = ry * k;
    std::string p;
    appendPoint(p, x0 + rx, y0, "m ");
    appendPoint(p, x1 - rx, y0, "l ");
    // With both radii 0 the curves are left out and the lines meet at the corners.
    if (rx > 0 || ry > 0) {
        appendPoint(p, x1 - rx + cx, y0, "");
        appendPoint(p, x1, y0 + ry - cy, "");
        appendPoint(p, x1, y0 + ry, "c ");
    }
    appendPoint(p, x1, y1 - ry, "l ");
    if (rx > 0 || ry > 0) {
        appendPoint(p, x1, y1 - ry + cy, "");
        appendPoint(p, x1 - rx + cx, y1, "");
        appendPoint(p, x1 - rx, y1, "c ");
    }
    appendPoint(p, x0 + rx, y1, "l ");
    if (rx > 0 || ry > 0) {
        appendPoint(p, x0 + rx - cx, y1, "");
        appendPoint(p, x0, y1 - ry + cy, "");
        appendPoint(p, x0, y1 - ry, "c ");
    }
    appendPoint(p, x0, y0 + ry, "l ");
    if (rx > 0 || ry > 0) {
        appendPoint(p, x0, y0 + ry - cy, "");
        appendPoint(p, x0 + rx - cx, y0, "");
        appendPoint(p, x0 + rx, y0, "c ");
    }
    // Only the subpath is closed here; paintShape appends the fill or stroke operator.
    p.append("h ");
    return p;
}

} // namespace

PdfCanvas::PdfCanvas(PdfContent &content, PdfFontTable &fonts, PdfImageTable &images, int pixelsPerInch)
    : Canvas(CanvasKind::Printer)
    , m_content(content)
    , m_fonts(fonts)
    , m_images(images)
    , m_ppi(pixelsPerInch)
{
}

// m_page stays empty until setPageRect is called, and an empty QRect intersects nothing, so until
// then every rectangle is reported as outside.
bool PdfCanvas::meetsClip(const QRect &rect) const
{
    return m_page.intersects(rect);
}

void PdfCanvas::doTextOut(const TextRun &run)
{
    const MeasuredFont &mf = measuredFont();
    // Without a measured font nothing of the run is drawn, not even its background.
    if (!mf.isValid())
        return;
    const qsizetype n = run.text.size();
    // One glyph index per UTF-16 unit; writeGlyphs reads m_glyphs by the same index as run.text.
    m_glyphs.resize(n);
    mf.glyphIndexes(run.text, m_glyphs.data());
    const int rotation = font().rotation % 360;
    const bool opaque = backgroundMode() == BackgroundMode::Opaque;
    const bool underline = font().style.testFlag(FontStyle::Underline);
    const bool strikeOut = font().style.testFlag(FontStyle::StrikeOut);
    const QRect cell(0, 0, run.width, mf.cellHeight());

    const bool clip = needsClip(run, m_glyphs.constData(), opaque || underline || strikeOut, true);
    const bool textOnly = !opaque && !underline && !strikeOut;
    // Plain text is clipped through beginTextClip, which opens the saved state without flushing
    // queued strokes. Fills need save() and clip(), which flush first.
    if (clip && textOnly) {
        m_content.beginTextClip(run.clip);
    } else if (clip) {
        m_content.save();
        m_content.clip(run.clip);
    }
    double sine, cosine;
    turn(rotation, sine, cosine);
    // What is filled in the cell's own coordinates: the background, the
    // underline and the strike-out line.
    QList<QRect> cellFills;
    if (underline)
        cellFills << mf.underline(run.width);
    if (strikeOut)
        cellFills << mf.strikeOut(run.width);
    // Rectangles of the cell, in the cell's own coordinates, turned with it.
    const bool turned = rotation != 0;
    // When the run is turned, the cell's rectangles are drawn under a rotation about (run.x,
    // run.y) inside save/restore, so the transform does not reach later drawing. Otherwise they
    // are only translated.
    const auto fillInCell = [&](const QList<QRect> &rects, const QColor &color) {
        if (turned) {
            m_content.save();
            m_content.transform(cosine, -sine, sine, cosine, run.x, run.y);
        }
        for (const QRect &r : rects)
            m_content.fillRect(turned ? r : r.translated(run.x, run.y), color);
        if (turned)
            m_content.restore();
    };
    if (opaque)
        fillInCell({cell}, backgroundColor());

    // The baseline's start: the cell's top-left corner moved down by the
    // ascent, turned with the font.
    const double ascent = mf.ascent();
    // Example: at rotation 90 the sine is 1 and the cosine is 0, so the baseline starts at (run.x
    // + ascent, run.y).
    const double originX = run.x + ascent * sine, originY = run.y + ascent * cosine;
    // Rounded to thousandths so that the size written with Tf and the one writeGlyphs converts
    // with are the same. A size that rounds to 0 draws no glyphs, but its fills are still drawn.
    const double size = std::round(mf.pixelSize() * 1000) / 1000;
    if (size > 0) {
        const PdfFont &pdfFont = m_fonts.fontFor(mf);
        // The second column is negated because the page matrix runs y downwards. At rotation 0 the
        // matrix is 1 0 0 -1, which beginRun treats as upright and reaches with a relative Td.
        m_content.beginRun(pdfFont.index(), size, font().color, cosine, -sine, -sine, -cosine, originX, originY);
        writeGlyphs(run, size);
    }
    if (!cellFills.isEmpty())
        fillInCell(cellFills, font().color);
    // Closes the clip the same way it was opened, popping the state that beginTextClip or save
    // pushed.
    if (clip && textOnly)
        m_content.endTextClip();
    else if (clip)
        m_content.restore();
}

void PdfCanvas::writeGlyphs(const TextRun &run, double size)
{
    PdfFont &pdfFont = m_fonts.fontFor(measuredFont());
    std::string &out = m_content.text();
    const bool rtl = run.options.testFlag(TextOutOption::RtlReading);
    const qsizetype n = run.text.size();
    out.reserve(out.size() + n * 8 + 16);
    out.push_back('[');
    bool open = false;
    // Sizes are in device pixels, so at size 12 one TJ unit is 0.012 pixel and toUnits is 83.33.
    const double toUnits = 1000.0 / size, toPixels = size / 1000.0;
    // Where the viewer's pen stands after what was written, in pixels along
    // the baseline; each glyph is moved to its place from there.
    double at = 0;
    int pen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int adv = run.advances[i];
        const char16_t c = run.text[i].unicode();
        const bool lowHalf = i > 0 && QChar::isLowSurrogate(c) && QChar::isHighSurrogate(run.text[i - 1].unicode());
        if (!lowHalf) {
            char32_t unicode = c;
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(run.text[i + 1].unicode()))
                unicode = QChar::surrogateToUcs4(c, run.text[i + 1].unicode());
            // Right-to-left positions count from the run's right end: width 100, pen 0, adv 10
            // gives left 90.
            const int left = rtl ? run.width - pen - adv : pen;
            // Rounded so that the glyph never stands left of its pixel: a
            // rasteriser places glyphs at fractions of a pixel, and one a hair
            // short of its pixel falls into the fraction below.
            const long long adjust = std::llround(std::floor((at - left) * toUnits + 1e-6));
            if (adjust != 0) {
                // A TJ number stands between strings, so an open hex string is closed first.
                if (open)
                    out.push_back('>');
                pdf::appendInt(out, adjust);
                open = false;
                at -= adjust * toPixels;
            }
            if (!open) {
                out.push_back('<');
                open = true;
            }
            const quint32 glyph = pdfFont.glyphFor(m_glyphs[i], unicode);
            pdf::appendHex4(out, glyph);
            // The value use() returns is taken here in thousandths of the size, so the pen moves
            // by the font's own advance.
            at += pdfFont.use(glyph, unicode, m_glyphs[i]) * toPixels;
        }
        pen += adv;
    }
    if (open)
        out.push_back('>');
    out.append("]TJ\n");
}

void PdfCanvas::fillWithBrush(const QRect &rect)
{
    if (brush().style == BrushStyle::Solid) {
        m_content.fillRect(rect, brush().color);
        return;
    }
    m_content.save();
    // The clip cuts off the diagonal hatch lines, which run past the rectangle.
    m_content.clip(rect);
    hatch(rect);
    m_content.restore();
}

void PdfCanvas::hatch(const QRect &rect)
{
    if (backgroundMode() == BackgroundMode::Opaque)
        m_content.fillRect(rect, backgroundColor());
    const BrushStyle style = brush().style;
    const QColor color = brush().color;
    constexpr int Step = 8; // the hatch patterns repeat every 8 device pixels
    const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    if (style == BrushStyle::Horizontal || style == BrushStyle::Cross)
        for (int y = t + Step / 2; y < b; y += Step)
            m_content.strokeSegment(QPointF(l, y + 0.5), QPointF(r, y + 0.5), color, 1);
    if (style == BrushStyle::Vertical || style == BrushStyle::Cross)
        for (int x = l + Step / 2; x < r; x += Step)
            m_content.strokeSegment(QPointF(x + 0.5, t), QPointF(x + 0.5, b), color, 1);
    // Diagonals start at offsets 0..width+height so they cross the whole rectangle; a 16 by 8
    // rectangle gets lines at d = 0, 8, 16.
    const int span = rect.width() + rect.height();
    if (style == BrushStyle::FDiagonal || style == BrushStyle::DiagCross)
        for (int d = 0; d < span; d += Step)
            m_content.strokeSegment(QPointF(l + d - rect.height(), t), QPointF(l + d, b), color, 1);
    if (style == BrushStyle::BDiagonal || style == BrushStyle::DiagCross)
        for (int d = 0; d < span; d += Step)
            m_content.strokeSegment(QPointF(l + d, t), QPointF(l + d - rect.height(), b), color, 1);
    m_content.flush();
}

void PdfCanvas::doFillRect(const QRect &rect)
{
    if (brush().style != BrushStyle::Clear)
        fillWithBrush(rect);
}

void PdfCanvas::strokeAxis(QPoint from, QPoint to)
{
    const bool opaque = backgroundMode() == BackgroundMode::Opaque;
    const bool horizontal = from.y() == to.y();
    for (const PixelLines::Run &run : PixelLines::stroke(from, to, pen())) {
        // Gaps in a dashed pen are painted in the background colour, and only in opaque mode.
        if (!run.on && !opaque)
            continue;
        const QColor color = run.on ? pen().color : backgroundColor();
        const QRect &r = run.rect;
        // The run's pixels as a stroke along its middle, as wide as the run.
        if (horizontal) {
            // A run's rectangle becomes a stroke along its middle as wide as the run: top 5,
            // height 2 gives y 6 with width 2.
            const double y = r.top() + r.height() / 2.0;
            m_content.strokeSegment(QPointF(r.left(), y), QPointF(r.left() + r.width(), y), color, r.height());
        } else {
            const double x = r.left() + r.width() / 2.0;
            m_content.strokeSegment(QPointF(x, r.top()), QPointF(x, r.top() + r.height()), color, r.width());
        }
    }
}

void PdfCanvas::doRectangle(int left, int top, int right, int bottom)
{
    const PixelLines::Rectangle parts =
        PixelLines::rectangle(left, top, right, bottom, pen(), brush().style == BrushStyle::Clear);
    // The interior is painted first so the frame sides lie over it.
    if (!parts.inside.isEmpty())
        fillWithBrush(parts.inside);
    for (const auto &[from, to] : parts.sides)
        strokeAxis(from, to);
    if (!parts.solid.isEmpty())
        m_content.fillRect(parts.solid, pen().color);
}

void PdfCanvas::paintShape(const std::string &path, bool evenOdd)
{
    const PenStyle style = PixelLines::effectiveStyle(pen());
    const bool stroke = style != PenStyle::Clear;
    const bool solid = brush().style == BrushStyle::Solid;
    if (brush().style != BrushStyle::Clear && !solid) {
        m_content.save();
        // The path is used as a clip, and the whole page is hatched through it.
        m_content.paintPath(path, evenOdd ? "W* n" : "W n");
        hatch(m_page);
        m_content.restore();
    }
    if (!stroke && !solid)
        return;
    if (stroke) {
        m_content.setStrokeColor(pen().color);
        m_content.setLineWidth(qMax(pen().width, 1));
        // A zero-width pen still draws 1 wide. Wider pens get square caps, which reach half the
        // width past each end.
        m_content.setCap(pen().width > 1 ? PdfContent::SquareCap : PdfContent::ButtCap);
        std::vector<double> dash;
        if (style != PenStyle::Solid)
            for (int len : PixelLines::pattern(style))
                dash.push_back(len);
        m_content.setDash(dash);
    }
    if (solid)
        m_content.setFillColor(brush().color);
    // B fills and strokes, f only fills, and S only strokes.
    const char *paint = solid && stroke ? (evenOdd ? "B*" : "B") : solid ? (evenOdd ? "f*" : "f") : "S";
    m_content.paintPath(path, paint);
}

void PdfCanvas::doRoundRect(int left, int top, int right, int bottom, int cw, int ch)
{
    // right and bottom are exclusive, hence the -1. cw and ch are corner diameters, so they are
    // halved into radii.
    paintShape(roundedPath(left, top, right - 1, bottom - 1, cw / 2.0, ch / 2.0), false);
}

void PdfCanvas::doEllipse(int left, int top, int right, int bottom)
{
    // Example: 0,0,11,21 spans 0..10 by 0..20 with radii 5 and 10, an ellipse.
    paintShape(roundedPath(left, top, right - 1, bottom - 1, (right - 1 - left) / 2.0, (bottom - 1 - top) / 2.0), false);
}

void PdfCanvas::doPolygon(const QList<QPoint> &points)
{
    std::string path;
    for (qsizetype i = 0; i < points.size(); ++i)
        appendPoint(path, points[i].x(), points[i].y(), i == 0 ? "m " : "l ");
    path.append("h ");
    // Polygons fill by the even-odd rule, so areas a self-crossing outline covers twice stay
    // empty.
    paintShape(path, true);
}

void PdfCanvas::doLine(QPoint from, QPoint to)
{
    // Axis-aligned lines take the pixel-run path, covering the same pixels as the other canvases.
    if (PixelLines::isAxisAligned(from, to)) {
        strokeAxis(from, to);
        return;
    }
    if (PixelLines::effectiveStyle(pen()) == PenStyle::Clear)
        return;
    std::string path;
    appendPoint(path, from.x(), from.y(), "m ");
    appendPoint(path, to.x(), to.y(), "l ");
    const CanvasBrush keep = brush();
    // The brush is cleared so paintShape only strokes the open path. It is put back afterwards.
    setBrush(CanvasBrush{keep.color, BrushStyle::Clear});
    paintShape(path, false);
    setBrush(keep);
}

void PdfCanvas::doStretchDraw(const QRect &dest, const QImage &image)
{
    // use() gives the number the image is named by, as /Im plus that number.
    m_content.drawImage(m_images.use(image), dest);
}
