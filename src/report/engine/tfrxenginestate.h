#pragma once
// TfrxEngineState: where a run stands, shared by the band engine (TfrxEngine)
// and the walk of its data bands (TfrxDataBandWalker).
//
// - Position on the output page: CurX and CurY, the offset of the band column
//   being filled, where the band shown last was placed, and how many output
//   pages the run has opened.
// - What is being output: the band and the name of the object, for
//   aggregates and for the prefix of error lines.
// - Line counters: every data band being walked counts its printed rows
//   twice, "Line" (back to 1 when a group changes) and "Line#"; CurLine and
//   CurLineThrough are the values a memo reads now.
// - Headers to repeat: the bands printed at the top of every new output page
//   (the page run's title and page header first, then the column header and
//   the reprinted headers of data bands and groups), each with its X
//   position and whether it was added while output was kept together.
// - Output kept together: from a remembered place (objects on the page, the
//   page, x, y and the outline's mark) on, the output moves to the next page
//   as a whole when a new page is needed. One keep at a time: a keep asked
//   for while one is active changes nothing, and only the band that started
//   it ends it.
// - Outline items of bands and pages, written to the output's outline.
//
// The state lives as long as its engine and refers to the engine's output
// and hooks; Reset starts a new run.
#include "report/engine/tfrxcustomoutline.h"

#include <QHash>
#include <QList>
#include <QString>

class TfrxBand;
class TfrxEngineOutput;
struct TfrxEngineHooks;

class TfrxEngineState
{
public:
    TfrxEngineState(TfrxEngineOutput &output, const TfrxEngineHooks &hooks);
    TfrxEngineState(const TfrxEngineState &) = delete;
    TfrxEngineState &operator=(const TfrxEngineState &) = delete;

    // A new run: no keep, no counters, no output page opened yet.
    void Reset();

    // --- position on the output page
    double CurX = 0, CurY = 0;
    // Offset of the band column being filled (a data band with Columns > 1).
    double BandColumnX = 0;
    // Where the band shown last was placed.
    double PlacedTop = 0;
    int OutputPage() const { return m_outputPage; }
    void PageOpened() { ++m_outputPage; }

    // --- what is being output
    TfrxBand *CurBand = nullptr;
    QString CurObject;

    // --- line counters
    int CurLine = 0, CurLineThrough = 0;
    // The band's walk starts: both of its counters are 1.
    void StartCounting(TfrxBand *band);
    // A group of the band changed: its "Line" starts again at 1.
    void RestartLine(TfrxBand *band);
    // CurLine and CurLineThrough take the band's counters; no change for a
    // band that is not walked.
    void ShowCountersOf(TfrxBand *band);
    // The band printed a row.
    void CountRow(TfrxBand *band);
    int Line(TfrxBand *band) const;
    // True until the band's walk has printed a row (and for a band that is
    // not walked).
    bool AtFirstRow(TfrxBand *band) const;

    // --- headers to repeat
    struct HeaderEntry {
        TfrxBand *band;
        double x;
        bool kept;
    };
    // A page run starts: the list holds its title and page header (either
    // may be none), the title first or not.
    void StartHeaders(TfrxBand *title, TfrxBand *pageHeader, bool titleFirst);
    TfrxBand *Title() const { return m_title; }
    TfrxBand *PageHeader() const { return m_pageHeader; }
    const QList<HeaderEntry> &Headers() const { return m_headers; }
    // Repeats the band from now on; none is ignored.
    void AddHeader(TfrxBand *band);
    // Ends the repeat of a band added by AddHeader.
    void RemoveHeader(TfrxBand *band);
    // The title's entry stays in the list but prints no more.
    void DropTitle();

    // --- output kept together
    // Where output stands: objects on the page written, the page, x, y and
    // the outline's mark.
    struct Position {
        int objects = 0;
        int page = 0;
        double x = 0, y = 0;
        TfrxCustomOutline::Mark outline;
    };
    Position Here() const;
    bool Keeping() const { return m_keep.active; }
    // Keeps the output from here on, for `band`.
    void StartKeep(TfrxBand *band);
    // Keeps the output from `at` on, when that is on the page written.
    void StartKeepAt(TfrxBand *band, const Position &at);
    void EndKeep(TfrxBand *band);
    // What CutKept took off the page, for PasteKept.
    struct Cut {
        bool moved = false;
        double height = 0;
    };
    // Before a new page: the kept output leaves the page written, unless it
    // starts the page's body (at or above `bodyTop`), where moving it would
    // only leave an empty page behind.
    Cut CutKept(double bodyTop);
    // On the new page: the cut output goes at CurY with its outline items,
    // CurY continues below it, and the keep ends.
    void PasteKept(const Cut &cut);

    // --- outline
    // An item for a band's outline text (an expression) at `top` of the page
    // written, made the current item; false when the text is empty or the
    // output keeps no outline.
    bool AddOutlineItem(const QString &outlineText, double top);
    // An item at the top level for a page's outline text, at the page top.
    void AddPageOutlineItem(const QString &outlineText);
    // Back to the parent item after what was nested under a band's item.
    void EndOutlineItem(const TfrxBand *band);

private:
    struct Counters {
        int line = 1, lineThrough = 1;
    };
    struct Keep {
        bool active = false;
        TfrxBand *band = nullptr;
        Position from;
    };

    TfrxEngineOutput &m_output;
    const TfrxEngineHooks &m_hooks;
    int m_outputPage = 0;
    QHash<TfrxBand *, Counters> m_counters;
    QList<HeaderEntry> m_headers;
    TfrxBand *m_title = nullptr, *m_pageHeader = nullptr;
    Keep m_keep;
};
