#pragma once
// TfrxTextPainter: draws the lines of a TfrxTextLayout on a device.
//
// The device font is the memo font at the device's own height; its advances
// differ from the layout's by rounding. Every line is therefore corrected to
// the width the layout gives it (its 600-dpi width scaled to the device) by
// spreading the difference over its characters (SpreadDifference), and the
// rounding of the line gaps is spread the same way so the block of lines is
// exactly as high as the layout's lines scaled to the device. A block-aligned
// line with spaces is instead stretched to the full width through its spaces;
// the last line of a paragraph is aligned left (right for right-to-left
// reading).
//
// Lines are placed from the device rectangle's corner where the text starts
// for the rotation: the top left at 0 degrees, the bottom left at 90, the
// bottom right at 180, the top right at 270; an oblique block starts from the
// corner that keeps its start edge and first cell inside the rectangle.
// Vertical alignment moves the block only at right angles.
//
// The device rectangle is the layout rectangle on the target canvas, at
// scaleX and scaleY; on a printer the heights come from its resolution.
#include "report/model/frxtypes.h"
#include "report/output/canvas/canvastypes.h"
#include "report/output/draw/frxviewrect.h"

#include <QRect>
#include <QStringView>
#include <vector>

class Canvas;
class TfrxTextLayout;
struct TfrxHTMLTag;

class TfrxTextPainter
{
public:
    // Draws the lines of `layout`, which outlives the painter.
    explicit TfrxTextPainter(const TfrxTextLayout &layout);

    void SetDevice(const TfrxTextRect &device, double scaleX, double scaleY);

    void PaintText(Canvas &canvas, TfrxHAlign hAlign, TfrxVAlign vAlign);
    // One output line at (x, y), the top of its cell, in `width` device pixels.
    void PaintLine(Canvas &canvas, int lineIndex, TfrxHAlign align, int width, int x, int y);

private:
    int MeasureDevice(Canvas &canvas, QStringView text, const TfrxHTMLTag *tags, const CanvasFont &base,
                      int spacing, int *advances) const;
    void OutputRuns(Canvas &canvas, int lineIndex, int x, int y, const int *advances, TextOutOptions opts,
                    const QRect &clip, const CanvasFont &base);
    static int *Buffer(std::vector<int> &buffer, qsizetype n);

    const TfrxTextLayout &m_layout;
    TfrxTextRect m_device;
    double m_scaleX = 1, m_scaleY = 1;
    std::vector<int> m_advances = std::vector<int>(4096);
    std::vector<int> m_gaps = std::vector<int>(4096);
};
