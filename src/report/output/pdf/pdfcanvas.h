#pragma once
// The canvas that writes a PDF page's content itself.
//
// A text run becomes one text operation: the run's glyphs in one string of
// glyph indexes, with a position adjustment only where the layout's advance
// of a character differs from the font's own, so every character sits on the
// device pixel the layout gave it and the file carries one operator per run
// instead of one per glyph. Axis-aligned frame sides and lines are stroked
// paths covering exactly the pixels the other canvases fill (see PixelLines),
// fills are rectangles, other shapes are paths, pictures are image objects
// shared by the whole document.
//
// The canvas draws on the page its document has begun (see PdfDocument).
#include "report/output/canvas/canvas.h"

#include <QList>
#include <QPointF>

#include <string>

class PdfContent;
class PdfFontTable;
class PdfImageTable;

class PdfCanvas : public Canvas
{
public:
    PdfCanvas(PdfContent &content, PdfFontTable &fonts, PdfImageTable &images, int pixelsPerInch);

    int pixelsPerInchX() const override { return m_ppi; }
    int pixelsPerInchY() const override { return m_ppi; }
    bool meetsClip(const QRect &rect) const override;

    // The page in device pixels, for meetsClip().
    void setPageRect(const QRect &page) { m_page = page; }

protected:
    void doTextOut(const TextRun &run) override;
    void doFillRect(const QRect &rect) override;
    void doRectangle(int left, int top, int right, int bottom) override;
    void doRoundRect(int left, int top, int right, int bottom, int cw, int ch) override;
    void doEllipse(int left, int top, int right, int bottom) override;
    void doPolygon(const QList<QPoint> &points) override;
    void doLine(QPoint from, QPoint to) override;
    void doStretchDraw(const QRect &dest, const QImage &image) override;

private:
    void strokeAxis(QPoint from, QPoint to);
    void fillWithBrush(const QRect &rect);
    void hatch(const QRect &rect);
    // Fills and outlines a path with the current brush and pen.
    void paintShape(const std::string &path, bool evenOdd);
    void writeGlyphs(const TextRun &run, double size);

    PdfContent &m_content;
    PdfFontTable &m_fonts;
    PdfImageTable &m_images;
    int m_ppi;
    QRect m_page;
    QList<quint32> m_glyphs;
};
