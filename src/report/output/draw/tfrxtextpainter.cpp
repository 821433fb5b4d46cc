/*
 * Draws the output lines of a TfrxTextLayout on a canvas so that each line takes the device width
 * that the 600-dpi layout gives it. PaintText builds the device font from the layout font, works
 * out the block height and the gap after each line, picks the start corner and vertical shift for
 * the rotation, then calls PaintLine for each line. PaintLine measures the line in the layout and
 * on the canvas, scales the layout width to the device, aligns the line and corrects the device
 * advances to that width. It then draws the line in one call or run by run through OutputRuns. The
 * advance and gap buffers are members reused from line to line, and the canvas font is set back to
 * the base font after every tagged measurement or output.
 */
#include "report/output/draw/tfrxtextpainter.h"

#include "report/base/frxunits.h"
#include "report/output/canvas/canvas.h"
#include "report/output/draw/frxdrawtools.h"
#include "report/output/draw/tfrxtextlayout.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int kMeasuringResolution = TfrxTextLayout::MeasuringResolution;
constexpr int kReportResolution = TfrxTextLayout::ReportResolution;

// Unit vector of the rotation. Along a line a point moves by (cos, -sin); from one line to the
// next it moves by (sin, cos), which is straight down at 0 degrees.
struct Direction
{
    double cos = 1, sin = 0;
};

// Right angles return exact values, because the cosine of 90 degrees in radians is not exactly 0
// and would leak into positions through frxRound. Any other angle is converted from degrees, so 45
// gives about 0.7071 for both.
Direction DirectionOf(int rotation)
{
    switch (rotation) {
    case 0:
        return {1, 0};
    case 90:
        return {0, 1};
    case 180:
        return {-1, 0};
    case 270:
        return {0, -1};
    default:
        break;
    }
    const double a = rotation * std::numbers::pi / 180;
    return {std::cos(a), std::sin(a)};
}

// The plain space and the no-break space U+00A0 are the characters that a block-aligned line
// stretches.
bool IsSpace(QChar c)
{
    return c == u' ' || c == QChar(0xA0);
}

} // namespace

TfrxTextPainter::TfrxTextPainter(const TfrxTextLayout &layout) : m_layout(layout) {}

void TfrxTextPainter::SetDevice(const TfrxTextRect &device, double scaleX, double scaleY)
{
    m_device = device;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

// Grows the buffer to at least n entries and never shrinks it. The pointer stays valid until a
// later call grows the same buffer.
int *TfrxTextPainter::Buffer(std::vector<int> &buffer, qsizetype n)
{
    if (qsizetype(buffer.size()) < n)
        buffer.resize(size_t(n));
    return buffer.data();
}

// Without tags, the whole line is measured in one call in the canvas's current font. With tags,
// each run of equal format is measured in its own font, and its advances are written at the run's
// offset. Spacing is then added to every character, so 5 characters with a spacing of 2 add 10 to
// the total.
int TfrxTextPainter::MeasureDevice(Canvas &canvas, QStringView text, const TfrxHTMLTag *tags,
                                   const CanvasFont &base, int spacing, int *advances) const
{
    int total = 0;
    if (!tags) {
        total = canvas.textAdvances(text, advances);
    } else {
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start + 1;
            // tags holds one entry per character, so a run ends at the first character whose
            // format differs from the run's first character.
            while (end < text.size() && tags[end].sameFormat(tags[start]))
                ++end;
            canvas.setFont(TfrxTextLayout::RunFont(base, tags[start]));
            total += canvas.textAdvances(text.mid(start, end - start), advances + start);
            start = end;
        }
        // Measuring switched fonts, so the base font is set again for the drawing that follows.
        canvas.setFont(base);
    }
    if (spacing != 0) {
        for (qsizetype i = 0; i < text.size(); ++i)
            advances[i] += spacing;
        total += int(spacing * text.size());
    }
    return total;
}

void TfrxTextPainter::PaintText(Canvas &canvas, TfrxHAlign hAlign, TfrxVAlign vAlign)
{
    const QList<TfrxTextLine> &lines = m_layout.Lines();
    const qsizetype n = lines.size();
    // An empty layout returns before the canvas font is touched.
    if (n == 0)
        return;
    const TfrxTextFont &font = m_layout.Font();
    const double lineSpacing = m_layout.LineSpacing();
    const bool printer = canvas.isPrinter();
    const int rotation = m_layout.Options().Rotation;
    // On a printer the height follows its vertical resolution: 10 pt at 600 dpi gives
    // -frxRound(83.3) = -83. On screen, 10 pt at scaleY 1 gives -frxRound(13.3) = -13.
    const int deviceHeight = printer ? -frxRound(canvas.pixelsPerInchY() * double(font.Size) / 72)
                                     : -frxRound(font.Size * m_scaleY * 96 / 72);
    CanvasFont base;
    base.name = font.Name;
    base.height = deviceHeight;
    base.style = FrxFontStyles(font.Style);
    base.charset = font.Charset;
    base.color = FrxColor(font.Color);
    base.rotation = rotation;
    canvas.setFont(base);

    const double measuring = std::abs(m_layout.MeasuringHeight());
    // The height of the block of n lines as the layout sees it, scaled to the device. On screen, 3
    // lines with spacing 2, a measuring height of 83 and scale 1 give frxRound(3 * (2 + 13.28)) =
    // 46.
    const int blockHeight = printer
        ? frxRound(n * lineSpacing * m_scaleY + n * measuring * canvas.pixelsPerInchY() / kMeasuringResolution)
        : frxRound(n * (lineSpacing + measuring * kReportResolution / kMeasuringResolution) * m_scaleY);

    // Line advances: the font height plus the spacing, with the rounding
    // difference spread over the gaps so the block is exactly blockHeight.
    const int advance = std::abs(deviceHeight) + frxRound(lineSpacing * m_scaleY);
    int *gaps = Buffer(m_gaps, n);
    for (qsizetype j = 0; j < n; ++j)
        gaps[j] = advance;
    // With an advance of 13 + 2 = 15, three lines take 45 against 46, and the 1 left over is
    // spread over the first two gaps, the ones between lines. A single line has no such gap.
    if (n > 1)
        SpreadDifference(gaps, int(n - 1), blockHeight - int(n) * advance);

    const Direction dir = DirectionOf(rotation);
    double x = m_device.Left, y = m_device.Top;
    int availWidth = m_device.width(), availHeight = m_device.height();
    // At 90 and 270 degrees the lines run along the rectangle's height, so the available width and
    // height swap.
    switch (rotation) {
    case 0:
        break;
    case 90:
        x = m_device.Left, y = m_device.Bottom;
        std::swap(availWidth, availHeight);
        break;
    case 180:
        x = m_device.Right, y = m_device.Bottom;
        break;
    case 270:
        x = m_device.Right, y = m_device.Top;
        std::swap(availWidth, availHeight);
        break;
    default:
        // Oblique text: the corner is chosen by quadrant so that the block's
        // start edge and its first cell stay inside the rectangle.
        if (rotation < 90) {
            x = m_device.Left;
            y = m_device.Bottom - frxRound(blockHeight * dir.cos);
        } else if (rotation < 180) {
            x = m_device.Right - frxRound(blockHeight * dir.sin);
            y = m_device.Bottom;
            std::swap(availWidth, availHeight);
        } else if (rotation < 270) {
            x = m_device.Right;
            y = m_device.Top - frxRound(blockHeight * dir.cos);
        } else {
            x = m_device.Left - frxRound(blockHeight * dir.sin);
            y = m_device.Top;
            std::swap(availWidth, availHeight);
        }
        break;
    }
    // Only right angles are shifted, across the lines in the (sin, cos) direction. With an
    // available height of 100 and a block of 46, vaBottom moves the block 54 and vaCenter moves it
    // 27.
    if (rotation % 90 == 0 && vAlign != TfrxVAlign::vaTop) {
        const double shift = vAlign == TfrxVAlign::vaBottom ? double(availHeight - blockHeight)
                                                            : frxRound((availHeight - blockHeight) / 2.0);
        y += frxRound(shift * dir.cos);
        x += frxRound(shift * dir.sin);
    }

    // A transparent background keeps the text output from filling its cells over what is already
    // drawn.
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    // The paragraph gap, in report pixels scaled to the device, indents only the first line of a
    // paragraph and only for left or block alignment. It narrows the width and is added to x.
    const int indentValue = frxRound(m_layout.ParagraphGap() * m_scaleX);
    for (qsizetype j = 0; j < n; ++j) {
        const TfrxTextLine &line = lines[j];
        const bool first = line.Flags & TfrxTextLine::FirstLine;
        const int indent = first && (hAlign == TfrxHAlign::haLeft || hAlign == TfrxHAlign::haBlock) ? indentValue : 0;
        TfrxHAlign align = hAlign;
        // The last line of a paragraph is not stretched in block alignment.
        if (hAlign == TfrxHAlign::haBlock && (line.Flags & TfrxTextLine::LastLine))
            align = m_layout.Options().RTLReading ? TfrxHAlign::haRight : TfrxHAlign::haLeft;
        PaintLine(canvas, int(j), align, availWidth - indent, int(x) + indent, int(y));
        // Moves to the next line by its gap: down by the gap at 0 degrees, right by the gap at 90.
        y += frxRound(gaps[j] * dir.cos);
        x += frxRound(gaps[j] * dir.sin);
    }
}

void TfrxTextPainter::PaintLine(Canvas &canvas, int lineIndex, TfrxHAlign align, int width, int x, int y)
{
    const QString &text = m_layout.Lines()[lineIndex].Text;
    const qsizetype count = text.size();
    // An empty line draws nothing.
    if (count == 0)
        return;
    const TfrxHTMLTag *tags = m_layout.LineTags(lineIndex);
    // The base font is the one PaintText set, already carrying the rotation.
    const CanvasFont base = canvas.font();
    const double charSpacing = m_layout.CharSpacing();

    int *advances = Buffer(m_advances, count);
    // Character spacing is converted from report pixels to measuring pixels (1 becomes
    // frxRound(6.25) = 6). Only the sum is kept, because MeasureDevice then overwrites the same
    // advances with device values.
    const int m600 = m_layout.Measure(text, tags, frxRound(charSpacing * kMeasuringResolution / kReportResolution), advances);
    const int f = MeasureDevice(canvas, text, tags, base, frxRound(charSpacing * m_scaleX), advances);
    // The layout width scaled to the device. An m600 of 1200 gives 1200 on a 600-dpi printer and
    // frxRound(1200 * 96 / 600) = 192 on screen at scale 1.
    const int m = canvas.isPrinter() ? frxRound(double(m600) * canvas.pixelsPerInchX() / kMeasuringResolution)
                                     : frxRound(double(m600) * kReportResolution / kMeasuringResolution * m_scaleX);

    const int rotation = m_layout.Options().Rotation;
    const Direction dir = DirectionOf(rotation);
    double shift = 0;
    // With a width of 200 and m of 192, right alignment shifts the line by 9 and centring shifts
    // it by 4.
    if (align == TfrxHAlign::haRight) {
        shift = width - m + 1;
        // A bold or italic font overhangs its last advance; without rotation
        // the line moves one pixel left so the overhang stays inside.
        if (rotation == 0 && (base.style & (FontStyle::Bold | FontStyle::Italic)))
            shift -= 1;
    } else if (align == TfrxHAlign::haCenter) {
        shift = (width - m) / 2.0;
    }
    // The shift runs along the line. y is reduced because a positive sine means the text runs
    // upward.
    if (shift != 0) {
        x += frxRound(shift * dir.cos);
        y -= frxRound(shift * dir.sin);
    }

    bool spread = true;
    // Block alignment spreads width minus the device width over the spaces. A difference of 7 over
    // 3 spaces gives quotient 2 and remainder 1, so the spaces grow by 3, 2 and 2. A difference of
    // -7 gives -3, -2 and -2, because unit follows the remainder's sign.
    if (align == TfrxHAlign::haBlock) {
        int spaces = 0;
        for (QChar c : text)
            spaces += IsSpace(c) ? 1 : 0;
        if (spaces > 0) {
            const int difference = std::abs(width) - f;
            const int quotient = difference / spaces;
            int remainder = difference - quotient * spaces;
            const int unit = remainder < 0 ? -1 : 1;
            for (qsizetype i = 0; i < count; ++i) {
                if (!IsSpace(text[i]))
                    continue;
                advances[i] += quotient;
                if (remainder != 0) {
                    advances[i] += unit;
                    remainder -= unit;
                }
            }
            spread = false;
        }
    }
    // Any other line, including a block-aligned line without spaces, has its device width f
    // corrected to the layout width m over all its characters.
    if (spread)
        SpreadDifference(advances, int(count), m - f);

    TextOutOptions options;
    if (m_layout.Options().Clipped)
        options |= TextOutOption::Clipped;
    if (m_layout.Options().RTLReading)
        options |= TextOutOption::RtlReading;
    // Output is clipped to the device rectangle when the layout's options ask for it.
    const QRect clip = m_device.toQRect();
    // Untagged text is drawn in one call with the base font and the corrected advances.
    if (!tags) {
        canvas.textOut(x, y, options, clip, text, advances);
        return;
    }
    OutputRuns(canvas, lineIndex, x, y, advances, options, clip, base);
}

// Walks the same runs as MeasureDevice. along is the sum of the advances of the characters already
// drawn, so each run starts where the previous one ended.
void TfrxTextPainter::OutputRuns(Canvas &canvas, int lineIndex, int x, int y, const int *advances,
                                 TextOutOptions options, const QRect &clip, const CanvasFont &base)
{
    const QString &text = m_layout.Lines()[lineIndex].Text;
    const TfrxHTMLTag *tags = m_layout.LineTags(lineIndex);
    const Direction dir = DirectionOf(m_layout.Options().Rotation);
    int along = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start + 1;
        while (end < text.size() && tags[end].sameFormat(tags[start]))
            ++end;
        const CanvasFont font = TfrxTextLayout::RunFont(base, tags[start]);
        int drop = 0; // across the baseline, towards the bottom of the cell
        if (tags[start].BaselineShift == TfrxHTMLTag::Shift::Sub)
            drop = std::abs(base.height) / 2;
        canvas.setFont(font);
        // At 0 degrees a run starts at (x + along, y + drop). At 90 degrees it starts at (x +
        // drop, y - along).
        const int rx = x + frxRound(along * dir.cos + drop * dir.sin);
        const int ry = y + frxRound(-along * dir.sin + drop * dir.cos);
        canvas.textOut(rx, ry, options, clip, QStringView(text).mid(start, end - start), advances + start);
        for (qsizetype i = start; i < end; ++i)
            along += advances[i];
        start = end;
    }
    canvas.setFont(base);
}
