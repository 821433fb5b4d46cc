#pragma once
// TfrxSearchState: where a text search of the preview stands, and how it
// moves on.
//
// A search looks for its text in the text runs of the drawn pages, page by
// page and on a page in drawing order. The state is what find-next continues
// from: the page being searched (0-based) and the index of the last matching
// run on it (-1: none yet on this page). Each step goes on after the last
// match, through the rest of the page and then the pages after it; a search
// that ran past the last page stays there, so find-next finds nothing until a
// new search starts. A search without text runs past the last page at once.
//
// Without MatchCase both texts are compared folded under the Turkish rules
// ("istanbul" finds "İSTANBUL", "ılık" finds "ILIK", "i" never finds "I").
//
// The state draws nothing: the runs of a page come from whoever drives the
// search (TfrxTextSearch paints the page to read them).
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

// A piece of text drawn in one go, with its box in report pixels on the page.
struct TfrxTextRun
{
    QString text;
    QRect rect;
};

class TfrxSearchState
{
public:
    // The runs of page `page` (0-based) in drawing order.
    using PageRuns = std::function<QList<TfrxTextRun>(int page)>;

    // Starts a search for `text` on `page` (0-based) from its first run; a
    // search has been made from now on.
    void Start(const QString &text, bool matchCase, int page);
    // The page (0-based) a new search starts on: the first page, or the
    // current one (`pageNo`, 1-based; 0 without pages).
    static int StartPage(bool fromTop, int pageNo);

    // One step of find-next over `pageCount` pages; true when a run matched,
    // and then FoundPage() and FoundRect() tell where.
    bool Advance(int pageCount, const PageRuns &runsOf);

    // Whether `haystack` contains `needle` under the case rule. An empty
    // needle matches nothing.
    static bool Contains(const QString &haystack, const QString &needle, bool matchCase);

    // Whether a search has been made since the layout was last rebuilt
    // (find-next is available).
    bool Made() const { return m_made; }
    void SetMade(bool made) { m_made = made; }
    bool Found() const { return m_found; }
    int FoundPage() const { return m_page; }
    QRect FoundRect() const { return m_foundRect; }
    int Page() const { return m_page; }
    int LastMatch() const { return m_lastMatch; }
    const QString &Text() const { return m_text; }
    bool MatchCase() const { return m_matchCase; }
    // Forgets the found mark (the pages changed or went away).
    void ClearFound() { m_found = false; }

private:
    QString m_text;
    QString m_foldedText;
    bool m_matchCase = false;
    int m_page = 0;
    int m_lastMatch = -1;
    bool m_found = false;
    bool m_made = false;
    QRect m_foundRect;
};
