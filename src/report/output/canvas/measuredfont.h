#pragma once
// One font at one pixel size, measured the same way on every device.
//
// Text layout must not depend on the device it is drawn on: a memo laid out
// for a 96-dpi screen and for a 600-dpi printer has to break its lines at the
// same characters. So every canvas measures through this class, which reads
// the font's design metrics (no hinting, no device grid fitting) and rounds
// each character's advance on its own to whole pixels, halves to even. The
// result is the integer advance array a layout works with, identical for an
// image, a PDF writer and a printer at the same pixel height.
//
// Measuring is the hot path of text layout (every memo line is measured once
// per layout and once per drawn line), so advances and glyph indexes of the
// Latin range - which holds every Turkish letter - live in flat tables filled
// once; other characters are cached on first use. A missing character is
// measured and drawn with the font's missing-glyph box.
#include "report/output/canvas/canvastypes.h"

#include <QHash>
#include <QRect>
#include <QRectF>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <vector>

class MeasuredFont
{
public:
    // `base` is the family in the requested style at any size; `pixelSize` the
    // em height to measure at.
    MeasuredFont(const QRawFont &base, double pixelSize);

    double pixelSize() const { return m_raw.pixelSize(); }
    // Tells measured fonts apart for the life of the process: no two share it,
    // also when one was freed and another made at its address.
    quint64 serial() const { return m_serial; }
    const QRawFont &rawFont() const { return m_raw; }
    bool isValid() const { return m_raw.isValid(); }

    // Cell metrics in whole pixels, rounded up: ascent above the baseline,
    // descent below.
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }
    int cellHeight() const { return m_ascent + m_descent; }

    // Writes one integer advance per UTF-16 unit of `text` (a surrogate pair
    // puts the whole advance on its first unit and 0 on the second) and
    // returns their sum. `advances` must hold text.size() entries.
    int advances(QStringView text, int *advances) const;
    int textWidth(QStringView text) const;

    // Glyph index for each UTF-16 unit (0 for the second unit of a pair).
    void glyphIndexes(QStringView text, quint32 *glyphs) const;

    // The underline and the strike-out line of a run `width` pixels long, in
    // the coordinates of the run's cell (its top-left corner at 0, 0): whole
    // pixels, at least one thick. The underline keeps at least its design
    // distance below the baseline, the strike-out line lies a third of the
    // ascent above it.
    QRect underline(int width) const;
    QRect strikeOut(int width) const;

    // The bounds of a glyph's outline in pixels, relative to its origin on
    // the baseline; empty for a glyph without ink (a space).
    QRectF inkBounds(quint32 glyph) const;

private:
    struct Entry
    {
        quint32 glyph = 0;
        int advance = 0;
    };
    static constexpr char16_t TableEnd = 0x250; // Basic Latin to Latin Extended-B

    Entry lookup(char16_t c) const;
    Entry measure(QStringView chars) const;
    void fillTable();

    QRawFont m_raw;
    quint64 m_serial;
    int m_ascent = 0;
    int m_descent = 0;
    int m_lineThickness = 1;
    int m_underlineTop = 0;
    int m_strikeOutTop = 0;
    std::array<Entry, TableEnd> m_table{};
    mutable QHash<char16_t, Entry> m_other;
    struct Ink
    {
        QRectF bounds;
        bool known = false;
    };
    mutable std::vector<Ink> m_ink; // by glyph index, filled on first use
};
