#pragma once
// The content stream of one PDF page as it is drawn: operators appended to a
// buffer, with the graphics state the page has set so far remembered, so that
// a colour, a line width or a font is written only when it changes.
//
// Straight strokes are kept back until something other than text comes: the
// sides of the frames of a page of a list are then joined where they continue
// each other or overlap (the bottom of one row is the top of the next, a
// column's sides run down the whole table), the pieces left on one line
// become one dashed stroke, and all are painted as one path per colour, width
// and dash. Text does not cover a line or is covered by one, so text runs
// between the strokes share one text object and each run moves from the last
// with a short relative step. Strokes kept back are painted, and a text
// object is closed, before anything that needs a different state.
//
// Coordinates are device pixels with y growing downwards; the page's first
// operator maps them onto PDF's points.
#include <QColor>
#include <QPointF>
#include <QRect>

#include <string>
#include <vector>

class PdfContent
{
public:
    // Starts the stream of a new page of `heightPoints`, `pixelsPerInch`.
    void beginPage(double heightPoints, int pixelsPerInch);
    // The page's operators, handed over; the stream is ended first.
    std::string finish();

    // Line caps as PDF numbers them.
    enum Cap { ButtCap = 0, SquareCap = 2 };

    // Fills a rectangle with `color`.
    void fillRect(const QRect &rect, QColor color);
    // Adds a straight segment to the strokes of `color` and `width`.
    void strokeSegment(QPointF from, QPointF to, QColor color, double width, Cap cap = ButtCap);

    // A whole path given as operators ("m", "l", "c", "h"), painted with
    // `paint` ("f", "f*", "S", "B", "B*") in the state set before it.
    void paintPath(const std::string &path, const char *paint);
    void setFillColor(QColor color);
    void setStrokeColor(QColor color);
    void setLineWidth(double width);
    void setCap(Cap cap);
    // The dash array of a pattern in pixels; empty: solid.
    void setDash(const std::vector<double> &pattern);

    void save();
    void restore();
    // Limits what follows, up to restore(), to the rectangle.
    void clip(const QRect &rect);
    // The same for text alone, up to endTextClip(): nothing but text runs may
    // come between, so the strokes kept back stay kept back.
    void beginTextClip(const QRect &rect);
    void endTextClip();
    void transform(double a, double b, double c, double d, double e, double f);
    void drawImage(int index, const QRect &dest);

    // Text: starts a text object when none is open, then sets the font and
    // the text matrix. The caller appends the glyph strings to text().
    void beginRun(int fontIndex, double size, QColor color, double a, double b, double c, double d, double e, double f);
    std::string &text() { return m_out; }
    void flush();

private:
    struct Stroke
    {
        QPointF from, to;
        QRgb color;
        double width;
        int cap;
    };
    struct State
    {
        QRgb fill = 0; // black, as every page starts
        QRgb stroke = 0;
        double lineWidth = 1;
        int cap = ButtCap;
        std::vector<double> dash;
        int font = 0;
        double fontSize = 0;
    };
    void endText();
    void flushStrokes();
    void appendClip(const QRect &rect);
    void writeColor(QRgb rgb, bool stroke);
    void applyColor(QColor color, bool stroke);

    std::string m_out;
    State m_state;
    std::vector<State> m_saved;
    bool m_inText = false;
    // The text line's start in device pixels when the text matrix is upright.
    bool m_upright = false;
    double m_lineX = 0, m_lineY = 0;
    std::vector<Stroke> m_strokes;
};
