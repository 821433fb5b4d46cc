#pragma once
// TfrxPageRecorder: a run's bands recorded onto the output pages.
//
// A band handed over by the engine is recorded with everything on it, depth
// first: an invisible object is left out with all it holds, a sub-report is
// not kept itself but its objects are, and every other object becomes one
// record on the page (see tfrxpreviewpagedata.h): an object copied from the
// template is recorded against its source object as fields, in full or (the
// first pass of a double-pass run) geometry and font only; an object of a
// class always stored in full, and one that has no source, as attribute text.
//
// Besides recording, the recorder keeps what the engine asks of the page
// being written (its objects, whether a band is on it, its lowest band), the
// mark where a pass began, and the cut buffer that moves the objects kept
// together to the next page. The page being written is the caller's: every
// operation takes it as an argument.
#include "report/output/pages/tfrxdifferencerecord.h"

#include <QByteArray>

class TfrxComponent;
class TfrxPageTable;
class TfrxPreviewPageData;
class TfrxSourcePages;
class TfrxTextTable;

class TfrxPageRecorder
{
public:
    TfrxPageRecorder(TfrxPageTable &pages, TfrxSourcePages &sources, TfrxTextTable &texts);

    void Reset();

    void RecordBand(int page, TfrxComponent *band, TfrxRecordDetail detail);

    // --- passes
    // Remembers the last page and its object count; -1 when there is no page.
    void MarkPassStart();
    int MarkPage() const { return m_markPage; }
    // Removes what was recorded after the mark: the pages after the marked
    // one and the objects the marked page got since.
    void DiscardToMark();

    // --- keeping objects together
    // Moves the page's objects from position `from` on into the cut buffer;
    // returns the objects left on the page.
    int CutTail(int page, int from);
    // Appends the cut objects to the page, the first one's Left and Top moved
    // to (x, y) and the others by as much.
    void PasteTail(int page, double x, double y);
    void DropCut() { m_cut.clear(); }

    // --- queries about a page
    bool HasBandOutput(int page, const TfrxComponent *templateBand);
    double LowestBandBottom(int page);

    // Estimated bytes recorded since the last reset of the counter.
    qint64 MemoryCounter() const { return m_memoryCounter; }
    void ResetMemoryCounter() { m_memoryCounter = 0; }
    qint64 RecordedObjects() const { return m_recorded; }

private:
    void recordObject(TfrxComponent *obj, int depth, TfrxRecordDetail detail, TfrxPreviewPageData &data);

    TfrxPageTable &m_pages;
    TfrxSourcePages &m_sources;
    TfrxTextTable &m_texts;
    QByteArray m_body; // reused for every record
    QByteArray m_cut;
    int m_markPage = -1;
    int m_markCount = 0;
    qint64 m_memoryCounter = 0;
    qint64 m_recorded = 0;
};
