/*
 * Converts report colours, font styles and fonts into canvas tools, and spreads whole correction
 * units over an array of cells. SpreadDifference gives every cell an equal share of a total and
 * hands what is left to SpreadUnits. SpreadUnits halves the range again and again, so the leftover
 * units end up spread out rather than bunched at one end.
 */
#include "report/output/draw/frxdrawtools.h"

#include "report/model/tfrxfont.h"

#include <cstdlib>

QColor FrxColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clWindow)
        return QColor(Qt::white);
    if (color == clWindowText)
        return QColor(Qt::black);
    if (color == clBtnFace)
        return QColor(0xF0, 0xF0, 0xF0);
    // Any other value is read as 0x00BBGGRR with red in the low byte, so 0x0000FF gives pure red;
    // the high byte is dropped.
    const quint32 c = quint32(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

FontStyles FrxFontStyles(TFontStyles styles)
{
    // Both sets use the same bits: bold 1, italic 2, underline 4, strike-out 8.
    return FontStyles::fromInt(int(styles.toInt()) & 0xF);
}

CanvasFont FrxCanvasFont(const TfrxFont &font, int height, int rotation)
{
    CanvasFont f;
    f.name = font.Name();
    f.height = height;
    f.style = FrxFontStyles(font.Style());
    f.charset = font.Charset();
    f.color = FrxColor(font.Color());
    f.rotation = rotation;
    return f;
}

void SpreadUnits(int *cells, int first, int last, int unit, int count)
{
    // Iterative over an explicit stack would save little: the depth is the
    // logarithm of the range.
    if (count <= 0 || first > last)
        return;
    if (first == last) {
        cells[first] += unit * count;
        return;
    }
    // For cells 0..3 and a count of 2, half is 2, so 0..1 and 2..3 each get one unit, and each
    // puts it on its first cell (half 1): cells 0 and 2.
    const int half = qMax((last - first + 1) / 2, 1);
    if (count == 1) {
        cells[first + half - 1] += unit;
        return;
    }
    SpreadUnits(cells, first, first + half - 1, unit, count / 2);
    SpreadUnits(cells, first + half, last, unit, count - count / 2);
}

void SpreadDifference(int *cells, int n, int difference)
{
    if (n <= 0 || difference == 0)
        return;
    // Division truncates toward zero, so the remainder has the sign of the difference: -7 over 3
    // cells gives a quotient of -2 and a remainder of -1, placed as one -1 unit.
    const int quotient = difference / n;
    const int remainder = difference - quotient * n;
    if (quotient != 0)
        for (int i = 0; i < n; ++i)
            cells[i] += quotient;
    SpreadUnits(cells, 0, n - 1, remainder < 0 ? -1 : 1, std::abs(remainder));
}
