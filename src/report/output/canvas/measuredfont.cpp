/*
 * Builds a font at one pixel size whose cell metrics, line positions and per-character advances
 * come from the design outlines rather than hinting, so every device gets the same integers. The
 * constructor fixes the metrics and fills the table for the first TableEnd code units. lookup()
 * serves those units from the table and caches any other unit in m_other on first use, while
 * surrogate pairs go through measure() every time. advances(), textWidth() and glyphIndexes() walk
 * text the same way, so their results stay in step unit by unit.
 */
#include "report/output/canvas/measuredfont.h"

#include "report/base/frxunits.h"

#include <QList>
#include <QPointF>

#include <atomic>
#include <cmath>

namespace {
// Starts at 1 and is bumped atomically, so fonts built on different threads still get distinct
// serials.
std::atomic<quint64> nextSerial{1};
}

MeasuredFont::MeasuredFont(const QRawFont &base, double pixelSize)
    : m_raw(base)
    , m_serial(nextSerial++)
{
    m_raw.setPixelSize(pixelSize);
    // An invalid font keeps zero metrics and an all-zero table, so every character measures as
    // glyph 0 with no width.
    if (!m_raw.isValid())
        return;
    // Converts design units to pixels at the requested size. A raw font sized at unitsPerEm pixels
    // reports its metrics in design units. Example: an ascent of 1854 in a 2048-unit em at 16 px
    // is 14.48, which is rounded up to 15.
    const double unitsToPixels = pixelSize / m_raw.unitsPerEm();
    // Ascent and descent from the design units too, so that the cell does not
    // follow the hinted metrics of the rasteriser; rounded up, so that every
    // glyph's pixels - descenders and accents included - lie inside the cell.
    QRawFont design(m_raw);
    design.setPixelSize(m_raw.unitsPerEm());
    // The 1e-9 keeps floating-point noise on an exact whole value, such as 12.0000000001, from
    // rounding up a whole pixel.
    m_ascent = int(std::ceil(design.ascent() * unitsToPixels - 1e-9));
    m_descent = int(std::ceil(design.descent() * unitsToPixels - 1e-9));
    m_lineThickness = qMax(1, int(std::lround(m_raw.lineThickness())));
    // The baseline is row m_ascent of the cell. The design offset is rounded up, so the line never
    // comes nearer the baseline, and the 0.5 moves to a pixel's middle. Example: ascent 12,
    // position 1.3 and thickness 1 give centre 14.5 and top row 14; thickness 2 also starts at row
    // 14 and covers rows 14 and 15.
    const double underlineCentre = m_ascent + std::ceil(m_raw.underlinePosition()) + 0.5;
    m_underlineTop = int(std::floor(underlineCentre - m_lineThickness / 2.0 + 0.5));
    // With ascent 12 and a font ascent of 11.4, the centre is 8.2 and a 1-pixel line lands on row
    // 8.
    const double strikeOutCentre = m_ascent - m_raw.ascent() / 3.0;
    m_strikeOutTop = int(std::floor(strikeOutCentre - m_lineThickness / 2.0 + 0.5));
    fillTable();
}

void MeasuredFont::fillTable()
{
    QString chars;
    chars.resize(TableEnd);
    for (char16_t c = 0; c < TableEnd; ++c)
        chars[c] = QChar(c);
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(chars);
    // If the font does not return one glyph per unit, the table stays zeroed rather than half
    // filled.
    if (glyphs.size() != int(TableEnd))
        return;
    const QList<QPointF> adv = m_raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (int i = 0; i < int(TableEnd); ++i)
        m_table[i] = Entry{glyphs[i], frxRound(adv.value(i).x())};
}

MeasuredFont::Entry MeasuredFont::measure(QStringView chars) const
{
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(chars.toString());
    if (glyphs.isEmpty())
        return {};
    // Only the first glyph's index and advance are kept, so a surrogate pair yields a single
    // entry.
    const QList<QPointF> adv = m_raw.advancesForGlyphIndexes(glyphs.mid(0, 1), QRawFont::UseDesignMetrics);
    return Entry{glyphs.first(), frxRound(adv.value(0).x())};
}

MeasuredFont::Entry MeasuredFont::lookup(char16_t c) const
{
    if (c < TableEnd)
        return m_table[c];
    auto it = m_other.constFind(c);
    if (it != m_other.constEnd())
        return *it;
    const QChar ch(c);
    const Entry e = measure(QStringView(&ch, 1));
    // Misses are cached too, so a character the font lacks is asked of the font only once.
    m_other.insert(c, e);
    return e;
}

int MeasuredFont::advances(QStringView text, int *advances) const
{
    int total = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int a;
        // A well-formed pair is measured whole and never cached. A lone surrogate falls through to
        // lookup() as a single unit.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            a = measure(text.mid(i, 2)).advance;
            advances[i] = a;
            advances[++i] = 0;
        } else {
            a = lookup(c).advance;
            advances[i] = a;
        }
        total += a;
    }
    return total;
}

int MeasuredFont::textWidth(QStringView text) const
{
    int total = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            total += measure(text.mid(i, 2)).advance;
            ++i;
        } else {
            total += lookup(c).advance;
        }
    }
    return total;
}

void MeasuredFont::glyphIndexes(QStringView text, quint32 *glyphs) const
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            glyphs[i] = measure(text.mid(i, 2)).glyph;
            glyphs[++i] = 0;
        } else {
            glyphs[i] = lookup(c).glyph;
        }
    }
}

QRect MeasuredFont::underline(int width) const
{
    return QRect(0, m_underlineTop, width, m_lineThickness);
}

QRect MeasuredFont::strikeOut(int width) const
{
    return QRect(0, m_strikeOutTop, width, m_lineThickness);
}

QRectF MeasuredFont::inkBounds(quint32 glyph) const
{
    // Glyph indexes are 16-bit in every font format we read.
    if (glyph > 0xFFFF)
        return {};
    if (glyph >= m_ink.size())
        m_ink.resize(glyph + 1);
    Ink &ink = m_ink[glyph];
    if (!ink.known) {
        ink.bounds = m_raw.boundingRect(glyph);
        ink.known = true;
    }
    return ink.bounds;
}
