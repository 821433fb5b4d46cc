/*
 * Feeds a TfrxSearchState with the text runs read from pages painted onto a recording canvas,
 * caching the runs of the page painted last. Setting new pages drops that cache and clears the
 * state's found mark and made flag.
 */
#include "report/ui/tfrxtextsearch.h"

#include "report/output/canvas/recordingcanvas.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/output/view/tfrxpagepainter.h"

TfrxTextSearch::TfrxTextSearch()
    : m_ownState(std::make_unique<TfrxSearchState>()), m_state(m_ownState.get())
{
}

TfrxTextSearch::TfrxTextSearch(TfrxSearchState &state)
    : m_state(&state)
{
}

TfrxTextSearch::~TfrxTextSearch() = default;

void TfrxTextSearch::SetPages(TfrxPreviewPages *pages)
{
    m_pages = pages;
    DropRecording();
    m_state->ClearFound();
    m_state->SetMade(false);
}

void TfrxTextSearch::DropRecording()
{
    m_runs.clear();
    m_recordedPage = -1;
}

QList<TfrxTextRun> TfrxTextSearch::runsOf(int page)
{
    // The page is painted again only when another page is asked for; the same page returns the
    // cached runs.
    if (m_recordedPage != page) {
        RecordingCanvas recording;
        TfrxPagePainter(*m_pages).PaintPage(page, recording, 1, 1, 0, 0);
        m_runs.clear();
        for (const CanvasOp &op : recording.operations())
            if (op.kind == CanvasOp::Kind::TextOut)
                m_runs.append({op.text, op.rect});
        m_recordedPage = page;
    }
    return m_runs;
}

bool TfrxTextSearch::Run()
{
    // Without pages the found mark is cleared and nothing matches.
    if (!m_pages) {
        m_state->ClearFound();
        return false;
    }
    return m_state->Advance(m_pages->PageCount(), [this](int page) { return runsOf(page); });
}
