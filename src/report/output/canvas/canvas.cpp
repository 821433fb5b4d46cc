/*
 * Canvas keeps the current tools and pen position, checks each drawing call and passes the ones
 * that can paint anything to the virtual do* methods a concrete canvas implements. Text is
 * measured through a MeasuredFont taken from FontMeasurer, fetched on first use and kept until the
 * face changes. textOut supplies the advances and their width before handing a TextRun to
 * doTextOut. needsClip lets a canvas skip clipping when the glyph ink stays inside the clip
 * rectangle.
 */
#include "report/output/canvas/canvas.h"

#include "report/output/canvas/fontmeasurer.h"

#include <cmath>

Canvas::Canvas(CanvasKind kind)
    : m_kind(kind)
{
}

Canvas::~Canvas() = default;

void Canvas::setFont(const CanvasFont &font)
{
    // Only name, height, bold and italic choose other glyph measurements; a change of colour,
    // rotation, underline or strike-out keeps the cached MeasuredFont.
    const bool sameFace = font.name == m_font.name && font.height == m_font.height
        && (font.style & (FontStyle::Bold | FontStyle::Italic)) == (m_font.style & (FontStyle::Bold | FontStyle::Italic));
    m_font = font;
    if (!sameFace)
        m_measured.reset();
}

const MeasuredFont &Canvas::measuredFont() const
{
    // Fetched lazily, so a run of setFont calls costs one lookup at the next measurement.
    if (!m_measured)
        m_measured = FontMeasurer::instance().font(m_font);
    return *m_measured;
}

int Canvas::textAdvances(QStringView text, int *advances) const
{
    return measuredFont().advances(text, advances);
}

QSize Canvas::textExtent(QStringView text) const
{
    const MeasuredFont &mf = measuredFont();
    return QSize(mf.textWidth(text), mf.cellHeight());
}

void Canvas::textOut(int x, int y, TextOutOptions options, const QRect &clip, QStringView text,
                     const int *advances)
{
    if (text.isEmpty())
        return;
    int width = 0;
    if (!advances) {
        // The buffer is a member reused by every call, so doTextOut must not keep the advances
        // pointer beyond its own call.
        m_advanceBuffer.resize(text.size());
        width = textAdvances(text, m_advanceBuffer.data());
        advances = m_advanceBuffer.constData();
    } else {
        // Given advances are only summed for the width: 7, 7 and 4 give 18.
        for (qsizetype i = 0; i < text.size(); ++i)
            width += advances[i];
    }
    doTextOut(TextRun{x, y, options, clip, text, advances, width});
}

bool Canvas::needsClip(const TextRun &run, const quint32 *glyphs, bool wholeCell, bool vectorDevice) const
{
    if (!run.options.testFlag(TextOutOption::Clipped))
        return false;
    // Turned text is always clipped; its ink is not measured.
    if (font().rotation % 360 != 0)
        return true;
    const MeasuredFont &mf = measuredFont();
    // Both forms use QRect's inclusive corners. Ink from 2.3 to 5.6 covers pixels 2..5 on a vector
    // device and 1..6 on a raster one.
    const auto pixelsOf = [vectorDevice](const QRectF &ink) {
        if (ink.isEmpty())
            return QRect();
        if (vectorDevice)
            return QRect(QPoint(qRound(ink.left()), qRound(ink.top())),
                         QPoint(qRound(ink.right()) - 1, qRound(ink.bottom()) - 1));
        return QRect(QPoint(int(std::floor(ink.left())) - 1, int(std::floor(ink.top())) - 1),
                     QPoint(int(std::ceil(ink.right())), int(std::ceil(ink.bottom()))));
    };
    const bool rtl = run.options.testFlag(TextOutOption::RtlReading);
    QRect covered = wholeCell ? QRect(0, 0, run.width, mf.cellHeight()) : QRect();
    int pen = 0;
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        const int adv = run.advances[i];
        // The low half of a surrogate pair adds its advance but no ink of its own.
        const bool lowHalf = i > 0 && run.text[i].isLowSurrogate() && run.text[i - 1].isHighSurrogate();
        if (!lowHalf) {
            // Right-to-left reading puts the first character at the right end.
            const int left = rtl ? run.width - pen - adv : pen;
            // Ink is relative to the baseline; adding the ascent places it in a cell whose top is
            // at 0.
            covered |= pixelsOf(mf.inkBounds(glyphs[i]).translated(left, mf.ascent()));
        }
        pen += adv;
    }
    // Runs with no ink, such as spaces alone without a whole cell, never need a clip.
    return !covered.isEmpty() && !run.clip.contains(covered.translated(run.x, run.y));
}

void Canvas::fillRect(const QRect &rect)
{
    if (!rect.isEmpty())
        doFillRect(rect);
}

void Canvas::rectangle(int left, int top, int right, int bottom)
{
    if (right > left && bottom > top)
        doRectangle(left, top, right, bottom);
}

void Canvas::roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    if (right > left && bottom > top)
        doRoundRect(left, top, right, bottom, cornerWidth, cornerHeight);
}

void Canvas::ellipse(int left, int top, int right, int bottom)
{
    if (right > left && bottom > top)
        doEllipse(left, top, right, bottom);
}

void Canvas::polygon(const QList<QPoint> &points)
{
    if (points.size() >= 2)
        doPolygon(points);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint to(x, y);
    // A zero-length line draws nothing, but the position is still updated.
    if (to != m_position)
        doLine(m_position, to);
    m_position = to;
}

void Canvas::stretchDraw(const QRect &dest, const QImage &image)
{
    if (!dest.isEmpty() && !image.isNull())
        doStretchDraw(dest, image);
}

bool Canvas::meetsClip(const QRect &) const
{
    return true;
}
