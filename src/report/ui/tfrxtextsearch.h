#pragma once
// TfrxTextSearch: finding a text in the drawn pages of a prepared report.
//
// A page is searched as it is drawn, not as it is stored: the page is painted
// at scale 1 onto a recording canvas and the text runs are read in drawing
// order, so what is found is exactly a run the user sees (a memo line or the
// part of it the renderer drew in one go); text spanning two runs is not
// found. Only the runs of the page searched last are kept.
//
// Where the search stands and how it moves on is a TfrxSearchState: the
// preview's own (part of its view state), or one the search keeps for
// itself. This class only reads the pages for it.
#include "report/ui/tfrxsearchstate.h"

#include <memory>

class TfrxPreviewPages;

class TfrxTextSearch
{
public:
    // A search with a state of its own.
    TfrxTextSearch();
    // A search moving `state`, which outlives it.
    explicit TfrxTextSearch(TfrxSearchState &state);
    ~TfrxTextSearch();

    // The pages to search (not owned); a new store forgets the found mark
    // and that a search was made.
    void SetPages(TfrxPreviewPages *pages);

    // Starts a search on `page` (0-based) from its first run.
    void Start(const QString &text, bool matchCase, int page) { m_state->Start(text, matchCase, page); }
    // Searches on from the last match; true when a run matched. On a match
    // FoundPage() and FoundRect() tell where (report pixels on the page).
    bool Run();

    TfrxSearchState &State() { return *m_state; }
    const TfrxSearchState &State() const { return *m_state; }
    bool Made() const { return m_state->Made(); }
    void SetMade(bool made) { m_state->SetMade(made); }
    bool Found() const { return m_state->Found(); }
    int FoundPage() const { return m_state->FoundPage(); }
    QRect FoundRect() const { return m_state->FoundRect(); }
    int Page() const { return m_state->Page(); }
    int LastMatch() const { return m_state->LastMatch(); }
    const QString &Text() const { return m_state->Text(); }
    bool MatchCase() const { return m_state->MatchCase(); }
    void ClearFound() { m_state->ClearFound(); }

    // Forgets the runs read from a page (the pages changed).
    void DropRecording();

    static bool Contains(const QString &haystack, const QString &needle, bool matchCase)
    {
        return TfrxSearchState::Contains(haystack, needle, matchCase);
    }

private:
    QList<TfrxTextRun> runsOf(int page);

    std::unique_ptr<TfrxSearchState> m_ownState;
    TfrxSearchState *m_state;
    TfrxPreviewPages *m_pages = nullptr;
    QList<TfrxTextRun> m_runs;
    int m_recordedPage = -1;
};
