// Drawing a laid-out text on a device.
//
// The device font is the memo font at the device's own height; its advances
// differ from the layout's by rounding, so every line is corrected to the
// width the layout gives (its 600-dpi width scaled to the device), and the
// line gaps are corrected so the whole block is exactly the layout's height.
#include "report/output/draw/tfrxdrawtext.h"

#include "report/base/frxunits.h"
#include "report/output/canvas/canvas.h"
#include "report/output/draw/frxdrawtools.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// This is the unit vector of the text direction. A step along the text moves by (cos, -sin) in
// device coordinates, and a step to the next line moves by (sin, cos).
struct Direction
{
    double cos = 1, sin = 0;
};

// Quarter turns return exact values, so they move pixels without trigonometric residue. Other
// angles use cos and sin of the angle in radians.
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

// Only these two characters count as spaces when block alignment stretches a line: the plain space
// and the no-break space U+00A0.
bool IsSpace(QChar c)
{
    return c == u' ' || c == QChar(0xA0);
}

} // namespace

// Fills advances with the canvas's own per-character advances and returns their sum. With tags,
// each run of equally formatted characters is measured in its run font and written at its offset.
// The base font is then set again, so later output starts from it. Spacing is added to every
// advance and to the total.
int TfrxDrawText::MeasureDevice(Canvas &canvas, QStringView text, const TfrxHTMLTag *tags,
                                const CanvasFont &base, int spacing, int *advances) const
{
    int total = 0;
    if (!tags) {
        total = canvas.textAdvances(text, advances);
    } else {
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start + 1;
            while (end < text.size() && tags[end].sameFormat(tags[start]))
                ++end;
            canvas.setFont(RunCanvasFont(base, tags[start]));
            total += canvas.textAdvances(text.mid(start, end - start), advances + start);
            start = end;
        }
        canvas.setFont(base);
    }
    if (spacing != 0) {
        for (qsizetype i = 0; i < text.size(); ++i)
            advances[i] += spacing;
        total += int(spacing * text.size());
    }
    return total;
}

void TfrxDrawText::PaintText(Canvas &canvas, TfrxHAlign hAlign, TfrxVAlign vAlign)
{
    const qsizetype n = m_lines.size();
    if (n == 0)
        return;
    const bool printer = canvas.isPrinter();
    const int rotation = m_options.Rotation;
    // The font height is kept negative, like the measuring height. A printer sizes it from its own
    // dpi, a screen from 96 dpi times the zoom. Example: 10 pt at zoom 1.5 gives -R(10 * 1.5 * 96
    // / 72) = -20.
    const int deviceHeight = printer ? -frxRound(canvas.pixelsPerInchY() * double(m_fontSize) / 72)
                                     : -frxRound(m_fontSize * m_scaleY * 96 / 72);
    CanvasFont base;
    base.name = m_fontName;
    base.height = deviceHeight;
    base.style = FrxFontStyles(m_fontStyle);
    base.charset = m_fontCharset;
    base.color = FrxColor(m_fontColor);
    base.rotation = rotation;
    canvas.setFont(base);

    const double measuring = std::abs(m_measuringHeight);
    // The block height is what the layout gives for n lines, scaled to the device. Example on a
    // screen at zoom 1: with a measuring height that converts to 16 report pixels, 2 lines and
    // spacing 2, it is R(2 * 18) = 36.
    const int blockHeight = printer
        ? frxRound(n * m_lineSpacing * m_scaleY + n * measuring * canvas.pixelsPerInchY() / MeasuringResolution)
        : frxRound(n * (m_lineSpacing + measuring * ReportResolution / MeasuringResolution) * m_scaleY);

    // Line advances: the font height plus the spacing, with the rounding
    // difference spread over the gaps so the block is exactly blockHeight.
    const int advance = std::abs(deviceHeight) + frxRound(m_lineSpacing * m_scaleY);
    // Buffer 2 holds the line steps and is separate from buffer 1, which PaintLine fills for each
    // line. Only the n - 1 steps between lines absorb the rounding difference, so the last line's
    // cell ends exactly at blockHeight. Example: advance 19, blockHeight 59 and n = 3 give a
    // difference of 2 for two steps.
    int *gaps = Buffer(n, 2);
    for (qsizetype j = 0; j < n; ++j)
        gaps[j] = advance;
    if (n > 1)
        SpreadDifference(gaps, int(n - 1), blockHeight - int(n) * advance);

    // Picks the corner where the first line's cell starts for each rotation. availWidth and
    // availHeight are swapped when the text runs vertically, so width is always measured along the
    // text.
    const Direction dir = DirectionOf(rotation);
    double x = m_device.Left, y = m_device.Top;
    int availWidth = m_device.width(), availHeight = m_device.height();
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
            // Example: at rotation 30 with blockHeight 40, the start sits R(40 * cos 30°) =
            // R(34.64) = 35 pixels above the bottom.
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
    // Vertical alignment moves the start along the line-step direction, and only for quarter
    // turns; oblique text stays at its corner. Centering rounds half the spare height before
    // projecting it. A block taller than the area gives a negative shift, which moves the start
    // back past the area's start edge.
    if (rotation % 90 == 0 && vAlign != TfrxVAlign::vaTop) {
        const double shift = vAlign == TfrxVAlign::vaBottom ? double(availHeight - blockHeight)
                                                            : frxRound((availHeight - blockHeight) / 2.0);
        y += frxRound(shift * dir.cos);
        x += frxRound(shift * dir.sin);
    }

    // Text output here draws glyphs only, with no background fill behind them.
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    const int indentValue = frxRound(m_paragraphGap * m_scaleX);
    for (qsizetype j = 0; j < n; ++j) {
        const Line &line = m_lines[j];
        const bool first = line.Flags & FirstLine;
        // The paragraph indent applies only to the first output line of each source line, and only
        // for left and block alignment. It is added to x and taken off the width.
        const int indent = first && (hAlign == TfrxHAlign::haLeft || hAlign == TfrxHAlign::haBlock) ? indentValue : 0;
        TfrxHAlign align = hAlign;
        // The last line of a justified paragraph is not stretched. It is aligned left, or right
        // when reading right to left.
        if (hAlign == TfrxHAlign::haBlock && (line.Flags & LastLine))
            align = m_options.RTLReading ? TfrxHAlign::haRight : TfrxHAlign::haLeft;
        PaintLine(canvas, int(j), align, availWidth - indent, int(x) + indent, int(y));
        y += frxRound(gaps[j] * dir.cos);
        x += frxRound(gaps[j] * dir.sin);
    }
}

// Draws one line exactly as wide as the layout measured it. The line is measured at the measuring
// resolution and on the device, the first width is converted to device pixels, and the device
// advances are corrected to match before output.
void TfrxDrawText::PaintLine(Canvas &canvas, int lineIndex, TfrxHAlign align, int width, int x, int y)
{
    const Line &line = m_lines[lineIndex];
    const QString &text = line.Text;
    const qsizetype count = text.size();
    // An empty line draws nothing, but PaintText still steps past its cell.
    if (count == 0)
        return;
    const TfrxHTMLTag *tags =
        m_options.AllowHTMLTags && !m_tags[lineIndex].isEmpty() ? m_tags[lineIndex].constData() : nullptr;
    const CanvasFont base = canvas.font();

    int *advances = Buffer(count, 1);
    // Both measures write the same advances array. The device measure comes second, so its
    // advances are the ones corrected below. m600 includes character spacing in measuring units, f
    // includes it in device pixels.
    const int m600 = Measure600(text, tags, frxRound(m_charSpacing * MeasuringResolution / ReportResolution), advances);
    const int f = MeasureDevice(canvas, text, tags, base, frxRound(m_charSpacing * m_scaleX), advances);
    // m is the layout width in device pixels. Example: at a MeasuringResolution of 600, 1200 units
    // on a 300-dpi printer give R(1200 * 300 / 600) = 600.
    const int m = canvas.isPrinter() ? frxRound(double(m600) * canvas.pixelsPerInchX() / MeasuringResolution)
                                     : frxRound(double(m600) * ReportResolution / MeasuringResolution * m_scaleX);

    const int rotation = m_options.Rotation;
    const Direction dir = DirectionOf(rotation);
    double shift = 0;
    if (align == TfrxHAlign::haRight) {
        shift = width - m + 1;
        // A bold or italic font overhangs its last advance; without rotation
        // the line moves one pixel left so the overhang stays inside.
        if (rotation == 0 && (base.style & (FontStyle::Bold | FontStyle::Italic)))
            shift -= 1;
    } else if (align == TfrxHAlign::haCenter) {
        // The half pixel is kept here and rounded only after the shift is projected onto the text
        // direction.
        shift = (width - m) / 2.0;
    }
    // The shift runs along the text direction, so at rotation 90 it moves y up instead of moving
    // x.
    if (shift != 0) {
        x += frxRound(shift * dir.cos);
        y -= frxRound(shift * dir.sin);
    }

    bool spread = true;
    // Block alignment puts the whole difference between the width and f into the spaces. Each
    // space gets the quotient, and the first |remainder| spaces get one more pixel in the
    // remainder's sign. Example: difference 7 over 3 spaces adds 3, 2 and 2. A difference of -7
    // subtracts 3, 2 and 2.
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
    // Any other alignment, and a justified line with no spaces, spreads m - f over the characters,
    // so the line ends where the layout says.
    if (spread)
        SpreadDifference(advances, int(count), m - f);

    TextOutOptions options;
    if (m_options.Clipped)
        options |= TextOutOption::Clipped;
    if (m_options.RTLReading)
        options |= TextOutOption::RtlReading;
    // Every output of the line gets the whole device text rectangle as its clip rectangle; the
    // Clipped option decides whether it is applied.
    const QRect clip = m_device.toQRect();
    if (!tags) {
        canvas.textOut(x, y, options, clip, text, advances);
        return;
    }
    // Tagged lines are written run by run, each in its own font.
    OutputRuns(canvas, lineIndex, x, y, advances, options, clip, base);
}

// Writes a tagged line one equally formatted run at a time. Each run starts at the sum of the
// corrected advances before it, measured along the text direction, so the runs join where the
// advances place them. Subscript runs drop half the base height across the baseline, and the base
// font is set again at the end.
void TfrxDrawText::OutputRuns(Canvas &canvas, int lineIndex, int x, int y, const int *advances,
                              TextOutOptions options, const QRect &clip, const CanvasFont &base)
{
    const QString &text = m_lines[lineIndex].Text;
    const TfrxHTMLTag *tags = m_tags[lineIndex].constData();
    const Direction dir = DirectionOf(m_options.Rotation);
    int along = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start + 1;
        while (end < text.size() && tags[end].sameFormat(tags[start]))
            ++end;
        const CanvasFont font = RunCanvasFont(base, tags[start]);
        int drop = 0; // across the baseline, towards the bottom of the cell
        if (tags[start].BaselineShift == TfrxHTMLTag::Shift::Sub)
            drop = std::abs(base.height) / 2;
        canvas.setFont(font);
        // The offset along the text is projected as (cos, -sin) and the drop across it as (sin,
        // cos), matching the shifts in PaintLine and the line steps in PaintText.
        const int rx = x + frxRound(along * dir.cos + drop * dir.sin);
        const int ry = y + frxRound(-along * dir.sin + drop * dir.cos);
        canvas.textOut(rx, ry, options, clip, QStringView(text).mid(start, end - start), advances + start);
        for (qsizetype i = start; i < end; ++i)
            along += advances[i];
        start = end;
    }
    canvas.setFont(base);
}
