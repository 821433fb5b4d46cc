/*
 * Holds a search's text, case rule and position, and moves that position forward over runs that
 * the caller supplies page by page. Start puts the position at a page's first run; each Advance
 * resumes after the last matching run and stops on the first run that matches.
 */
#include "report/ui/tfrxsearchstate.h"

#include "platform/turkishcase.h"

#include <algorithm>

void TfrxSearchState::Start(const QString &text, bool matchCase, int page)
{
    m_text = text;
    m_matchCase = matchCase;
    // Folded once per search, so Advance folds only the runs.
    m_foldedText = matchCase ? text : platform::turkishFold(text);
    m_page = page;
    m_lastMatch = -1;
    m_made = true;
}

int TfrxSearchState::StartPage(bool fromTop, int pageNo)
{
    // E.g. pageNo 5 gives page 4, and pageNo 0 is taken as 1 and gives page 0.
    return fromTop ? 0 : std::max(pageNo, 1) - 1;
}

bool TfrxSearchState::Contains(const QString &haystack, const QString &needle, bool matchCase)
{
    if (needle.isEmpty())
        return false;
    if (matchCase)
        return haystack.contains(needle);
    return platform::turkishFold(haystack).contains(platform::turkishFold(needle));
}

bool TfrxSearchState::Advance(int pageCount, const PageRuns &runsOf)
{
    m_found = false;
    if (m_text.isEmpty()) {
        // Nothing can match: run past the last page like a search that found
        // nothing, so find-next stays quiet.
        m_page = pageCount;
        return false;
    }
    while (m_page >= 0 && m_page < pageCount) {
        const QList<TfrxTextRun> runs = runsOf(m_page);
        // Starting after m_lastMatch skips the run found last time, so find-next never returns the
        // same run twice.
        for (int i = m_lastMatch + 1; i < runs.size(); ++i) {
            const TfrxTextRun &run = runs[i];
            const bool hit = m_matchCase ? run.text.contains(m_text)
                                         : platform::turkishFold(run.text).contains(m_foldedText);
            if (hit) {
                m_foundRect = run.rect;
                m_lastMatch = i;
                m_found = true;
                return true;
            }
        }
        // The next page is searched from its first run.
        m_lastMatch = -1;
        ++m_page;
    }
    return false;
}
