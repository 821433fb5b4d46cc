#pragma once
// TfrxDrawText: memo text layout and drawing, the front that the memo drawer,
// the page split and the tests use.
//
// Two classes do the work: TfrxTextLayout lays the text out once, at a
// measuring resolution with device-independent advances, so line breaks and
// positions never depend on the canvas; TfrxTextPainter draws those lines on
// a device, correcting the device's own advances so each line is exactly as
// wide, and the block exactly as high, as the layout says. This class owns
// one of each and passes the settings to whichever needs them.
//
// One object serves one drawing or calculation at a time (Busy); a caller
// that finds it busy lays out with an object of its own.
#include "report/model/frxtypes.h"
#include "report/output/draw/frxhtmltags.h"
#include "report/output/draw/frxviewrect.h"
#include "report/output/draw/tfrxtextlayout.h"
#include "report/output/draw/tfrxtextpainter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Canvas;
class TfrxFont;

class TfrxDrawText
{
public:
    static constexpr int MeasuringResolution = TfrxTextLayout::MeasuringResolution;
    static constexpr int ReportResolution = TfrxTextLayout::ReportResolution;

    enum LineFlag { FirstLine = TfrxTextLine::FirstLine, LastLine = TfrxTextLine::LastLine };
    using Line = TfrxTextLine;
    using Options = TfrxTextOptions;
    using Split = TfrxTextLayout::Split;

    TfrxDrawText();
    ~TfrxDrawText();
    TfrxDrawText(const TfrxDrawText &) = delete;
    TfrxDrawText &operator=(const TfrxDrawText &) = delete;

    // The one shared by memos that belong to no report.
    static TfrxDrawText &Shared();

    void SetFont(const TfrxFont &font) { m_layout.SetFont(font); }
    void SetOptions(const Options &options) { m_layout.SetOptions(options); }
    void SetGaps(double lineSpacing, double charSpacing, double paragraphGap)
    {
        m_layout.SetGaps(lineSpacing, charSpacing, paragraphGap);
    }
    // `layout`: the text rectangle at scale 1; `device`: the same rectangle on
    // the target canvas at the scales given.
    void SetDimensions(const TfrxTextRect &layout, const TfrxTextRect &device, double scaleX, double scaleY);
    // Lays the memo lines out in the layout rectangle.
    void SetText(const QStringList &lines) { m_layout.SetText(lines); }

    // See TfrxTextLayout::WrapLine.
    int WrapLine(const QString &line, const TfrxHTMLTags *tags, int sourceLine, int limit, int firstLimit,
                 int spacing)
    {
        return m_layout.WrapLine(line, tags, sourceLine, limit, firstLimit, spacing);
    }

    // Report pixels.
    double LineHeight() const { return m_layout.LineHeight(); }
    double TextHeight() const { return m_layout.TextHeight(); }
    double TextWidth() const { return m_layout.TextWidth(); }
    Split SplitText() const { return m_layout.SplitText(); }

    void PaintText(Canvas &canvas, TfrxHAlign hAlign, TfrxVAlign vAlign) { m_painter.PaintText(canvas, hAlign, vAlign); }
    // One output line at (x, y), the top of its cell, in `width` device pixels.
    void PaintLine(Canvas &canvas, int lineIndex, TfrxHAlign align, int width, int x, int y)
    {
        m_painter.PaintLine(canvas, lineIndex, align, width, x, y);
    }

    const QList<Line> &Lines() const { return m_layout.Lines(); }
    int MeasuringHeight() const { return m_layout.MeasuringHeight(); }
    const Options &options() const { return m_layout.Options(); }

    bool Busy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }

private:
    TfrxTextLayout m_layout;
    TfrxTextPainter m_painter{m_layout};
    bool m_busy = false;
};

// Marks a TfrxDrawText busy for one drawing or calculation and frees it again,
// also when the drawing throws. A busy one is not shared: the guard then gives
// a private object.
class TfrxDrawTextLock
{
public:
    explicit TfrxDrawTextLock(TfrxDrawText &shared);
    ~TfrxDrawTextLock();
    TfrxDrawTextLock(const TfrxDrawTextLock &) = delete;
    TfrxDrawTextLock &operator=(const TfrxDrawTextLock &) = delete;
    TfrxDrawText &get() { return *m_text; }

private:
    TfrxDrawText *m_text;
    std::unique_ptr<TfrxDrawText> m_own;
};
