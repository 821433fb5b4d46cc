#include "report/output/pdf/pdfcontent.h"

#include "report/output/pdf/pdfsyntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

QRgb plain(QColor color)
{
    return color.rgb() & 0xFFFFFF;
}

} // namespace

void PdfContent::beginPage(double heightPoints, int pixelsPerInch)
{
    m_out.clear();
    m_out.reserve(32 * 1024);
    m_state = State();
    m_saved.clear();
    m_inText = false;
    m_strokes.clear();
    // The scale in full: three decimals of 72 / 254 would move the far
    // corner of a page by a point.
    char scale[32];
    const auto end = std::to_chars(scale, scale + sizeof scale, 72.0 / pixelsPerInch).ptr;
    m_out.append(scale, end);
    m_out.append(" 0 0 -");
    m_out.append(scale, end);
    m_out.append(" 0 ");
    pdf::appendReal(m_out, heightPoints);
    m_out.append(" cm\n");
}

std::string PdfContent::finish()
{
    flush();
    endText();
    while (!m_saved.empty())
        restore();
    return std::exchange(m_out, std::string());
}

void PdfContent::endText()
{
    if (m_inText) {
        m_out.append("ET\n");
        m_inText = false;
    }
}

void PdfContent::flush()
{
    flushStrokes();
}

void PdfContent::flushStrokes()
{
    if (m_strokes.empty())
        return;
    endText();
    // Axis-aligned strokes of one colour, width and cap lying on one line are
    // a track: its pieces are joined where they touch or overlap (butt ends
    // cover exactly [start, end), so touching pieces join without a seam),
    // and the pieces left with gaps between them become one stroke with a
    // dash array that leaves the gaps out. The rows of a table cross its
    // columns at the same places, so one array serves every row.
    struct Line
    {
        // Colour, cap, axis and width packed so that lines sort by one
        // integer first: colour in bits 40..63, cap 38..39, axis 36..37,
        // width in sixteenths 0..35. Positions in half pixels.
        quint64 key;
        qint32 fixed, start, end;
        quint32 order;
        int axis() const { return int(key >> 36) & 3; }
    };
    // Half pixels: where frame sides and hatch lines lie. A stroke elsewhere
    // is drawn as it is, not joined.
    const auto halves = [](double v, qint32 &out) {
        const double h = v * 2;
        if (h != std::floor(h) || std::abs(h) > 1e9)
            return false;
        out = qint32(h);
        return true;
    };
    std::vector<Line> lines;
    lines.reserve(m_strokes.size());
    for (size_t i = 0; i < m_strokes.size(); ++i) {
        const Stroke &s = m_strokes[i];
        Line line{0, 0, 0, 0, quint32(i)};
        qint32 a = 0, b = 0;
        int axis = 2;
        if (s.cap == ButtCap && s.from.y() == s.to.y() && halves(s.from.y(), line.fixed) && halves(s.from.x(), a)
            && halves(s.to.x(), b))
            axis = 0;
        else if (s.cap == ButtCap && s.from.x() == s.to.x() && halves(s.from.x(), line.fixed)
                 && halves(s.from.y(), a) && halves(s.to.y(), b))
            axis = 1;
        line.key = quint64(s.color) << 40 | quint64(s.cap) << 38 | quint64(axis) << 36
            | (quint64(std::llround(s.width * 16)) & 0xFFFFFFFFFull);
        if (axis != 2) {
            line.start = qMin(a, b);
            line.end = qMax(a, b);
        } else {
            line.fixed = 0;
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.fixed != b.fixed)
            return a.fixed < b.fixed;
        if (a.start != b.start)
            return a.start < b.start;
        return a.order < b.order;
    });

    struct Track
    {
        size_t first; // its first line, for the key and the position
        std::vector<double> dash; // on, off, on, ... in pixels; empty: one solid piece
        qint32 start, end;      // half pixels
    };
    std::vector<Track> tracks;
    for (size_t i = 0; i < lines.size();) {
        const Line &l = lines[i];
        if (l.axis() == 2) {
            tracks.push_back(Track{i, {}, 0, 0});
            ++i;
            continue;
        }
        Track track{i, {}, l.start, l.end};
        size_t k = i + 1;
        while (k < lines.size() && lines[k].key == l.key && lines[k].fixed == l.fixed) {
            if (lines[k].start <= track.end) {
                track.end = qMax(track.end, lines[k].end);
            } else {
                track.dash.push_back((track.end - track.start) / 2.0);
                track.dash.push_back((lines[k].start - track.end) / 2.0);
                track.start = lines[k].start;
                track.end = lines[k].end;
            }
            ++k;
        }
        if (!track.dash.empty()) {
            track.dash.push_back((track.end - track.start) / 2.0);
            track.start = lines[i].start;
        }
        tracks.push_back(std::move(track));
        i = k;
    }
    // The axis is left out of the order: tracks that share a dash array
    // share a stroke, whichever way they run.
    constexpr quint64 notAxis = ~(quint64(3) << 36);
    std::stable_sort(tracks.begin(), tracks.end(), [&lines](const Track &a, const Track &b) {
        const quint64 x = lines[a.first].key & notAxis, y = lines[b.first].key & notAxis;
        return x != y ? x < y : a.dash < b.dash;
    });

    const auto segment = [this](double x0, double y0, double x1, double y1) {
        pdf::appendOperands(m_out, {x0, y0});
        m_out.append("m ");
        pdf::appendOperands(m_out, {x1, y1});
        m_out.append("l\n");
    };
    bool open = false;
    const Track *previous = nullptr;
    for (const Track &t : tracks) {
        const Line &l = lines[t.first];
        const Stroke &s = m_strokes[l.order];
        const bool sameKey = previous && (lines[previous->first].key & notAxis) == (l.key & notAxis);
        if (!sameKey || previous->dash != t.dash) {
            if (open)
                m_out.append("S\n");
            applyColor(QColor::fromRgb(s.color), true);
            if (m_state.lineWidth != s.width) {
                pdf::appendReal(m_out, s.width);
                m_out.append(" w\n");
                m_state.lineWidth = s.width;
            }
            if (m_state.cap != s.cap) {
                pdf::appendInt(m_out, s.cap);
                m_out.append(" J\n");
                m_state.cap = s.cap;
            }
            if (m_state.dash != t.dash) {
                m_out.push_back('[');
                for (size_t i = 0; i < t.dash.size(); ++i) {
                    if (i)
                        m_out.push_back(' ');
                    pdf::appendReal(m_out, t.dash[i]);
                }
                m_out.append("]0 d\n");
                m_state.dash = t.dash;
            }
            open = true;
        }
        if (l.axis() == 2)
            segment(s.from.x(), s.from.y(), s.to.x(), s.to.y());
        else if (l.axis() == 0)
            segment(t.start / 2.0, l.fixed / 2.0, t.end / 2.0, l.fixed / 2.0);
        else
            segment(l.fixed / 2.0, t.start / 2.0, l.fixed / 2.0, t.end / 2.0);
        previous = &t;
    }
    if (open)
        m_out.append("S\n");
    m_strokes.clear();
}

void PdfContent::writeColor(QRgb rgb, bool stroke)
{
    const double r = qRed(rgb) / 255.0, g = qGreen(rgb) / 255.0, b = qBlue(rgb) / 255.0;
    if (r == g && g == b) {
        pdf::appendOperands(m_out, {r});
        m_out.append(stroke ? "G\n" : "g\n");
    } else {
        pdf::appendOperands(m_out, {r, g, b});
        m_out.append(stroke ? "RG\n" : "rg\n");
    }
}

void PdfContent::applyColor(QColor color, bool stroke)
{
    const QRgb rgb = plain(color);
    QRgb &known = stroke ? m_state.stroke : m_state.fill;
    if (known == rgb)
        return;
    writeColor(rgb, stroke);
    known = rgb;
}

void PdfContent::setFillColor(QColor color)
{
    flush();
    applyColor(color, false);
}

void PdfContent::setStrokeColor(QColor color)
{
    flush();
    applyColor(color, true);
}

void PdfContent::setLineWidth(double width)
{
    flush();
    if (m_state.lineWidth == width)
        return;
    endText();
    pdf::appendReal(m_out, width);
    m_out.append(" w\n");
    m_state.lineWidth = width;
}

void PdfContent::setCap(Cap cap)
{
    flush();
    if (m_state.cap == cap)
        return;
    endText();
    pdf::appendInt(m_out, cap);
    m_out.append(" J\n");
    m_state.cap = cap;
}

void PdfContent::setDash(const std::vector<double> &pattern)
{
    flush();
    if (m_state.dash == pattern)
        return;
    endText();
    m_out.push_back('[');
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (i)
            m_out.push_back(' ');
        pdf::appendReal(m_out, pattern[i]);
    }
    m_out.append("]0 d\n");
    m_state.dash = pattern;
}

void PdfContent::fillRect(const QRect &rect, QColor color)
{
    // Each rectangle is its own path: a rasteriser filling a path of several
    // without smoothing may widen each by a pixel where it keeps one alone.
    flush();
    endText();
    applyColor(color, false);
    pdf::appendOperands(m_out, {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())});
    m_out.append("re f\n");
}

void PdfContent::strokeSegment(QPointF from, QPointF to, QColor color, double width, Cap cap)
{
    m_strokes.push_back(Stroke{from, to, plain(color), width, cap});
}

void PdfContent::paintPath(const std::string &path, const char *paint)
{
    flush();
    endText();
    m_out.append(path);
    m_out.append(paint);
    m_out.push_back('\n');
}

void PdfContent::save()
{
    flush();
    endText();
    m_out.append("q\n");
    m_saved.push_back(m_state);
}

void PdfContent::restore()
{
    flush();
    endText();
    if (m_saved.empty())
        return;
    m_out.append("Q\n");
    m_state = m_saved.back();
    m_saved.pop_back();
}

void PdfContent::beginTextClip(const QRect &rect)
{
    endText();
    m_out.append("q\n");
    m_saved.push_back(m_state);
    appendClip(rect);
}

void PdfContent::endTextClip()
{
    endText();
    m_out.append("Q\n");
    m_state = m_saved.back();
    m_saved.pop_back();
}

void PdfContent::clip(const QRect &rect)
{
    flush();
    endText();
    appendClip(rect);
}

void PdfContent::appendClip(const QRect &rect)
{
    pdf::appendOperands(m_out, {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())});
    m_out.append("re W n\n");
}

void PdfContent::transform(double a, double b, double c, double d, double e, double f)
{
    flush();
    endText();
    pdf::appendOperands(m_out, {a, b, c, d, e, f});
    m_out.append("cm\n");
}

void PdfContent::drawImage(int index, const QRect &dest)
{
    save();
    // The image's unit square, its first row at the top of `dest`.
    transform(dest.width(), 0, 0, -dest.height(), dest.x(), dest.y() + dest.height());
    m_out.append("/Im");
    pdf::appendInt(m_out, index);
    m_out.append(" Do\n");
    restore();
}

void PdfContent::beginRun(int fontIndex, double size, QColor color, double a, double b, double c, double d, double e,
                          double f)
{
    if (!m_inText) {
        m_out.append("BT\n");
        m_inText = true;
        m_upright = false;
    }
    if (m_state.font != fontIndex || m_state.fontSize != size) {
        m_out.append("/F");
        pdf::appendInt(m_out, fontIndex);
        m_out.push_back(' ');
        pdf::appendReal(m_out, size);
        m_out.append(" Tf\n");
        m_state.font = fontIndex;
        m_state.fontSize = size;
    }
    applyColor(color, false);
    const bool upright = a == 1 && b == 0 && c == 0 && d == -1;
    if (upright && m_upright) {
        // From the last line's start; the text space's y runs upwards.
        pdf::appendOperands(m_out, {e - m_lineX, m_lineY - f});
        m_out.append("Td\n");
    } else {
        pdf::appendOperands(m_out, {a, b, c, d, e, f});
        m_out.append("Tm\n");
    }
    m_upright = upright;
    m_lineX = e;
    m_lineY = f;
}
