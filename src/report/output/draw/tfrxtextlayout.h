#pragma once
// TfrxTextLayout: the lines of a memo's text, laid out independently of any
// device.
//
// The text is measured at a measuring resolution of 600 pixels per inch, with
// font advances that are the same on every device (MeasuredFont), so line
// breaks, line widths and line positions never depend on the canvas: a form
// shows the same lines at any zoom, on a 600- or 1200-dpi printer and in a
// PDF. TfrxTextPainter then draws the lines on a device.
//
// The layout rectangle is the memo's text rectangle at scale 1 (report
// pixels). A rotation by 90 or 270 degrees (and the oblique angles of those
// quadrants) wraps at the rectangle's height instead of its width.
//
// Breaking follows the office's rule (WrapLine): a line breaks at the last
// space that still fits, the space dropped; a word without a space is cut
// where it stops fitting; a lone character too wide for the line takes a line
// of its own. The first line of a paragraph is shorter by the paragraph gap.
// Empty memo lines are one space, so they keep their height.
//
// Output lines remember where in the memo text they came from, so the text
// that does not fit a height can be handed on when a memo is split across
// pages.
//
// Lines of any length are laid out: the advance buffers start at 4096 entries
// and grow for a longer line (kept for the next one), so no character is cut
// and nothing is written past a buffer.
#include "report/model/frxtypes.h"
#include "report/output/canvas/canvastypes.h"
#include "report/output/draw/frxhtmltags.h"
#include "report/output/draw/frxviewrect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

class MeasuredFont;
class TfrxFont;

// One output line.
struct TfrxTextLine
{
    enum Flag { FirstLine = 1, LastLine = 2 };

    QString Text;
    int Flags = 0;       // FirstLine, LastLine of its memo line
    int SourceLine = 0;  // memo line it comes from
    int SourceStart = 0; // its first character in that line (tags removed)
};

struct TfrxTextOptions
{
    bool WordWrap = true;
    bool AllowHTMLTags = false;
    int Rotation = 0;
    bool Clipped = true;
    bool WordBreak = false;
    bool RTLReading = false;
};

// The memo font as a layout and its painter use it.
struct TfrxTextFont
{
    QString Name = QStringLiteral("Arial");
    TFontStyles Style;
    int Charset = 1;
    TColor Color = 0;
    int Size = 10;
};

class TfrxTextLayout
{
public:
    static constexpr int MeasuringResolution = 600;
    static constexpr int ReportResolution = 96;

    TfrxTextLayout();
    ~TfrxTextLayout();
    TfrxTextLayout(const TfrxTextLayout &) = delete;
    TfrxTextLayout &operator=(const TfrxTextLayout &) = delete;

    void SetFont(const TfrxFont &font);
    // The rotation is taken into 0..359.
    void SetOptions(const TfrxTextOptions &options);
    // Report pixels: added between lines, to every character, before the
    // first line of each paragraph.
    void SetGaps(double lineSpacing, double charSpacing, double paragraphGap);
    void SetRect(const TfrxTextRect &layout) { m_layout = layout; }
    // Lays the memo lines out in the layout rectangle.
    void SetText(const QStringList &lines);

    // Breaks one memo line (tags already removed) into output lines: `limit`,
    // `firstLimit` and `spacing` are measuring pixels. Returns the number of
    // lines added.
    int WrapLine(const QString &line, const TfrxHTMLTags *tags, int sourceLine, int limit, int firstLimit,
                 int spacing);

    // Report pixels.
    double LineHeight() const;
    double TextHeight() const;
    double TextWidth() const;
    // The memo lines split where the layout rectangle's height ends: the
    // lines that fit, and the rest. A memo line broken by wrapping is cut
    // where its first output line that does not fit begins.
    struct Split
    {
        QStringList fits, rest;
    };
    Split SplitText() const;

    const QList<TfrxTextLine> &Lines() const { return m_lines; }
    // The character formats of an output line; null without tags.
    const TfrxHTMLTag *LineTags(qsizetype index) const;
    const TfrxTextOptions &Options() const { return m_options; }
    const TfrxTextFont &Font() const { return m_font; }
    // The font's height at the measuring resolution (negative, as a canvas
    // font height).
    int MeasuringHeight() const { return m_measuringHeight; }
    double LineSpacing() const { return m_lineSpacing; }
    double CharSpacing() const { return m_charSpacing; }
    double ParagraphGap() const { return m_paragraphGap; }

    // Fills `advances` with the measuring-resolution advances of `text`
    // (each run of equal format in its own font), `spacing` added to each,
    // and returns their sum.
    int Measure(QStringView text, const TfrxHTMLTag *tags, int spacing, int *advances) const;
    // The font of a run of characters with that format.
    static CanvasFont RunFont(const CanvasFont &base, const TfrxHTMLTag &tag);

private:
    int *Buffer(qsizetype n, int which) const;
    void AddLine(const QString &text, qsizetype start, qsizetype count, const TfrxHTMLTags *tags,
                 int sourceLine);
    bool WrapWidthIsHeight() const;

    TfrxTextFont m_font;
    int m_measuringHeight = -83;
    std::shared_ptr<const MeasuredFont> m_measuring;

    TfrxTextOptions m_options;
    double m_lineSpacing = 2, m_charSpacing = 0, m_paragraphGap = 0;
    TfrxTextRect m_layout;

    QStringList m_sourceLines; // memo lines with tags removed
    QList<TfrxTextLine> m_lines;
    TfrxHTMLTagsList m_tags;   // per output line, empty without tags
    mutable std::vector<int> m_advances[2];
};
