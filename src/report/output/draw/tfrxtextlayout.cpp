/*
 * Lays memo text out at the measuring resolution, independent of any device. SetFont builds the
 * measuring font, and SetOptions and SetGaps store settings. SetText then splits each source line
 * into output lines by greedy word wrap, after tag parsing when tags are allowed. Because the
 * limits and advances are computed in SetText from the current font, rectangle, gaps and rotation,
 * those settings must come first. TextHeight, TextWidth and SplitText report in report pixels. The
 * scratch buffers are reused, so a pointer from Buffer holds only until that buffer grows.
 */
#include "report/output/draw/tfrxtextlayout.h"

#include "report/base/frxunits.h"
#include "report/model/tfrxfont.h"
#include "report/output/canvas/fontmeasurer.h"
#include "report/output/canvas/measuredfont.h"

#include <cstdlib>

namespace {
// kToMeasuring converts report pixels to measuring units and kToReport converts back. The first
// operand is cast to double, so the ratio is not cut by integer division.
constexpr double kToMeasuring = double(TfrxTextLayout::MeasuringResolution) / TfrxTextLayout::ReportResolution;
constexpr double kToReport = double(TfrxTextLayout::ReportResolution) / TfrxTextLayout::MeasuringResolution;
} // namespace

TfrxTextLayout::TfrxTextLayout()
{
    // The two scratch buffers start with 4096 entries, so most lines need no resize. The measuring
    // font starts from the initial m_font name and m_measuringHeight until SetFont replaces it.
    for (auto &buffer : m_advances)
        buffer.resize(4096);
    m_measuring = FontMeasurer::instance().font(m_font.Name, {}, std::abs(m_measuringHeight));
}

TfrxTextLayout::~TfrxTextLayout() = default;

void TfrxTextLayout::SetFont(const TfrxFont &font)
{
    m_font.Name = font.Name();
    m_font.Style = font.Style();
    m_font.Charset = font.Charset();
    m_font.Color = font.Color();
    m_font.Size = font.Size();
    // Converts points to measuring pixels and stores them as a negative height. Example: 10 pt at
    // a MeasuringResolution of 600 gives -R(10 * 600 / 72) = -83.
    m_measuringHeight = -frxRound(m_font.Size * double(MeasuringResolution) / 72);
    CanvasFont f;
    f.name = m_font.Name;
    f.height = m_measuringHeight;
    // Only the low four style bits reach the measuring font.
    f.style = FontStyles::fromInt(int(m_font.Style.toInt()) & 0xF);
    m_measuring = FontMeasurer::instance().font(f);
}

void TfrxTextLayout::SetOptions(const TfrxTextOptions &options)
{
    m_options = options;
    // Brings any rotation into 0 to 359, negative ones included. Example: -90 becomes ((-90 % 360)
    // + 360) % 360 = 270.
    m_options.Rotation = ((options.Rotation % 360) + 360) % 360;
}

void TfrxTextLayout::SetGaps(double lineSpacing, double charSpacing, double paragraphGap)
{
    m_lineSpacing = lineSpacing;
    m_charSpacing = charSpacing;
    m_paragraphGap = paragraphGap;
}

// True for rotations 90 to 179 and 270 to 359, the same ranges in which PaintText swaps width and
// height. For these the text runs along the rectangle's height.
bool TfrxTextLayout::WrapWidthIsHeight() const
{
    const int r = m_options.Rotation;
    return (r >= 90 && r < 180) || (r >= 270 && r < 360);
}

// Returns scratch buffer `which`, grown to at least n entries and never shrunk.
int *TfrxTextLayout::Buffer(qsizetype n, int which) const
{
    std::vector<int> &buffer = m_advances[which];
    if (qsizetype(buffer.size()) < n)
        buffer.resize(size_t(n));
    return buffer.data();
}

const TfrxHTMLTag *TfrxTextLayout::LineTags(qsizetype index) const
{
    return m_options.AllowHTMLTags && !m_tags[index].isEmpty() ? m_tags[index].constData() : nullptr;
}

// The tag's style is added to the base style, and a valid tag colour replaces the base colour. A
// Small tag takes two thirds of the height, at least 1. Example: height -83 becomes -R(55.33) =
// -55.
CanvasFont TfrxTextLayout::RunFont(const CanvasFont &base, const TfrxHTMLTag &tag)
{
    CanvasFont f = base;
    f.style |= tag.Style;
    if (tag.Small)
        f.height = -qMax(1, frxRound(std::abs(base.height) * 2.0 / 3));
    if (tag.Color.isValid())
        f.color = tag.Color;
    return f;
}

// Works like MeasureDevice, but the fonts come from FontMeasurer, so the advances do not depend on
// any canvas. Each tagged run fetches its own run font.
int TfrxTextLayout::Measure(QStringView text, const TfrxHTMLTag *tags, int spacing, int *advances) const
{
    int total = 0;
    if (!tags) {
        total = m_measuring->advances(text, advances);
    } else {
        CanvasFont base;
        base.name = m_font.Name;
        base.height = m_measuringHeight;
        base.style = FontStyles::fromInt(int(m_font.Style.toInt()) & 0xF);
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start + 1;
            while (end < text.size() && tags[end].sameFormat(tags[start]))
                ++end;
            const auto font = FontMeasurer::instance().font(RunFont(base, tags[start]));
            total += font->advances(text.mid(start, end - start), advances + start);
            start = end;
        }
    }
    if (spacing != 0) {
        for (qsizetype i = 0; i < text.size(); ++i)
            advances[i] += spacing;
        total += int(spacing * text.size());
    }
    return total;
}

// SourceStart records where the slice begins in its source line, so SplitText can cut the source
// there. When tags are allowed, m_tags gets a matching slice, which keeps it index for index with
// m_lines.
void TfrxTextLayout::AddLine(const QString &text, qsizetype start, qsizetype count, const TfrxHTMLTags *tags,
                             int sourceLine)
{
    TfrxTextLine line;
    line.Text = text.mid(start, count);
    line.SourceLine = sourceLine;
    line.SourceStart = int(start);
    m_lines.append(line);
    if (m_options.AllowHTMLTags)
        m_tags.append(tags ? tags->mid(start, count) : TfrxHTMLTags());
}

// Rebuilds every line from scratch. Each source line is wrapped on its own; its first output line
// gets FirstLine and its last gets LastLine. The first line's limit is reduced by the paragraph
// gap.
void TfrxTextLayout::SetText(const QStringList &lines)
{
    m_lines.clear();
    m_tags.clear();
    m_sourceLines.clear();
    if (lines.isEmpty())
        return;
    const int w = WrapWidthIsHeight() ? m_layout.height() : m_layout.width();
    const int limit = frxRound(w * kToMeasuring);
    const int firstLimit = frxRound((w - m_paragraphGap) * kToMeasuring);
    const int spacing = frxRound(m_charSpacing * kToMeasuring);
    QString plain;
    TfrxHTMLTags tags;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // An empty source line is laid out as one space, so it still takes a line of height.
        // m_sourceLines records it as empty, so a split returns it unchanged.
        const QString &source = lines[n].isEmpty() ? QStringLiteral(" ") : lines[n];
        const TfrxHTMLTags *lineTags = nullptr;
        if (m_options.AllowHTMLTags) {
            ParseHTMLTags(source, plain, tags);
            // A line made only of tags also becomes one space with a default tag, so the text and
            // its tags keep the same length.
            if (plain.isEmpty()) {
                plain = QStringLiteral(" ");
                tags = {TfrxHTMLTag{}};
            }
            lineTags = &tags;
        } else {
            plain = source;
        }
        // m_sourceLines holds the tag-free text, so SplitText returns plain text even for tagged
        // source lines.
        m_sourceLines.append(lines[n].isEmpty() ? QString() : plain);
        const qsizetype before = m_lines.size();
        if (WrapLine(plain, lineTags, int(n), limit, firstLimit, spacing) > 0) {
            m_lines[before].Flags |= TfrxTextLine::FirstLine;
            m_lines.last().Flags |= TfrxTextLine::LastLine;
        }
    }
}

// Wraps greedily in measuring units. c holds cumulative right edges and e is the edge where the
// current output line starts, so c[i] - e is the width from s to i. The first output line uses
// firstLimit and later ones use limit. Returns the number of lines added.
int TfrxTextLayout::WrapLine(const QString &line, const TfrxHTMLTags *tags, int sourceLine, int limit,
                             int firstLimit, int spacing)
{
    const qsizetype n = line.size();
    if (n == 0)
        return 0;
    const qsizetype before = m_lines.size();
    int *c = Buffer(n + 1, 0);
    int *advances = Buffer(n, 1);
    Measure(line, tags ? tags->constData() : nullptr, spacing, advances);
    // c[i]: right edge of character i (1-based) from the line start.
    c[0] = 0;
    for (qsizetype i = 1; i <= n; ++i)
        c[i] = c[i - 1] + advances[i - 1];

    // The whole line goes out at once when word wrap is off, when it is a single character, or
    // when it is narrower than firstLimit.
    if (!m_options.WordWrap || n == 1 || c[n] < firstLimit) {
        AddLine(line, 0, n, tags, sourceLine);
        return 1;
    }

    // 1-based positions, as the break rule is stated: s line start, b last
    // break candidate (a space), e the origin of the current line.
    qsizetype s = 1, b = 1;
    int e = 0;
    int L = firstLimit;
    for (qsizetype i = 1; i <= n; ++i) {
        if (line[i - 1] == u' ')
            b = i;
        if (c[i] - e <= L)
            continue;
        // Example: for "abcdef" where only four characters fit, i = 5 overflows with no space, so
        // "abcd" is added and the next line starts at "e".
        if (b == s) {
            // No space since the line start: the word is cut where it stops
            // fitting (a lone character too wide for the line goes alone).
            if (i == s) {
                AddLine(line, s - 1, 1, tags, sourceLine);
                b = i;
            } else {
                AddLine(line, s - 1, i - s, tags, sourceLine);
                b = i - 1;
            }
        } else {
            // Break at the last space; that space is dropped.
            AddLine(line, s - 1, b - s, tags, sourceLine);
        }
        // The loop resumes after b. e moves to b's right edge, so a dropped space adds no width to
        // the next line.
        i = b;
        e = c[b];
        s = b + 1;
        b = b + 1;
        L = limit;
    }
    // A break on the very last character (a dropped trailing space, a lone
    // last character) leaves nothing for a last line; no empty line is made.
    if (s <= n)
        AddLine(line, s - 1, n - s + 1, tags, sourceLine);
    return int(m_lines.size() - before);
}

double TfrxTextLayout::LineHeight() const
{
    // LineHeight is the converted measuring height plus line spacing, with no rounding. TextHeight
    // is exactly the line count times it, the height that PaintText scales to the device.
    return std::abs(m_measuringHeight) * kToReport + m_lineSpacing;
}

double TfrxTextLayout::TextHeight() const
{
    if (m_lines.isEmpty())
        return 0;
    return LineHeight() * m_lines.size();
}

double TfrxTextLayout::TextWidth() const
{
    // Finds the widest output line in measuring units and converts it at the end. Character
    // spacing is added as one rounded total per line, and first lines also count the paragraph
    // gap.
    int widest = 0;
    const int paragraph = frxRound(m_paragraphGap * kToMeasuring);
    for (qsizetype j = 0; j < m_lines.size(); ++j) {
        const TfrxTextLine &line = m_lines[j];
        int *advances = Buffer(line.Text.size(), 1);
        int width = Measure(line.Text, LineTags(j), 0, advances)
            + frxRound(line.Text.size() * m_charSpacing * kToMeasuring);
        if (line.Flags & TfrxTextLine::FirstLine)
            width += paragraph;
        widest = qMax(widest, width);
    }
    return widest * kToReport;
}

TfrxTextLayout::Split TfrxTextLayout::SplitText() const
{
    // Whole lines are counted against the extent along the line-step direction, which is the width
    // for near-vertical text. The 1e-9 absorbs floating error in exact fits. Example: lineHeight
    // 18 in 40 fits 2 lines.
    const double available = WrapWidthIsHeight() ? m_layout.width() : m_layout.height();
    const double lineHeight = LineHeight();
    qsizetype fit = 0;
    while (fit < m_lines.size() && (fit + 1) * lineHeight <= available + 1e-9)
        ++fit;
    Split split;
    if (fit >= m_lines.size()) {
        split.fits = m_sourceLines;
        return split;
    }
    // The first line that does not fit decides the cut. Source lines before its own fit whole, and
    // its source line is split at its SourceStart. The tail of that line, followed by every later
    // source line, becomes the rest.
    const TfrxTextLine &first = m_lines[fit];
    split.fits = m_sourceLines.mid(0, first.SourceLine);
    const QString &cut = m_sourceLines[first.SourceLine];
    if (first.SourceStart > 0)
        split.fits.append(cut.left(first.SourceStart));
    split.rest.append(cut.mid(first.SourceStart));
    split.rest.append(m_sourceLines.mid(first.SourceLine + 1));
    return split;
}
