/*
 * Holds where an engine run stands: per-band line counters in a hash, the list of header bands
 * repeated at page tops, one active keep, and outline items written through the output's outline.
 * A keep records a Position (objects written, page, x, y, outline mark); before a new page CutKept
 * takes the output written since that mark off the page, and after it PasteKept puts that output
 * back at CurY and ends the keep. CutKept must therefore come before the page change and PasteKept
 * after it, with the same Cut.
 */
#include "report/engine/tfrxenginestate.h"

#include "report/engine/tfrxenginehooks.h"
#include "report/engine/tfrxengineoutput.h"
#include "report/model/tfrxband.h"

#include <cmath>

TfrxEngineState::TfrxEngineState(TfrxEngineOutput &output, const TfrxEngineHooks &hooks)
    : m_output(output), m_hooks(hooks)
{
}

void TfrxEngineState::Reset()
{
    // Headers, title and page header are not touched here; StartHeaders replaces them when a page
    // run starts.
    m_keep = Keep();
    m_counters.clear();
    m_outputPage = 0;
}

// --- line counters

void TfrxEngineState::StartCounting(TfrxBand *band)
{
    // Both counters restart, overwriting any counts left from an earlier walk of the same band.
    m_counters[band] = Counters{1, 1};
}

void TfrxEngineState::RestartLine(TfrxBand *band)
{
    // operator[] inserts a default {1, 1} entry for a band not counted yet, so such a band's Line#
    // also reads 1.
    m_counters[band].line = 1;
}

void TfrxEngineState::ShowCountersOf(TfrxBand *band)
{
    const auto it = m_counters.constFind(band);
    if (it == m_counters.cend())
        return;
    CurLine = it->line;
    CurLineThrough = it->lineThrough;
}

void TfrxEngineState::CountRow(TfrxBand *band)
{
    // A band without an entry gets {1, 1} first, so its first counted row leaves {2, 2}.
    Counters &counters = m_counters[band];
    ++counters.line;
    ++counters.lineThrough;
}

int TfrxEngineState::Line(TfrxBand *band) const
{
    // value() gives the default Counters for a band not walked, so the answer is 1.
    return m_counters.value(band).line;
}

bool TfrxEngineState::AtFirstRow(TfrxBand *band) const
{
    // After StartCounting and one CountRow, lineThrough is 2 and this is false.
    return m_counters.value(band).lineThrough == 1;
}

// --- headers to repeat

void TfrxEngineState::StartHeaders(TfrxBand *title, TfrxBand *pageHeader, bool titleFirst)
{
    m_title = title;
    m_pageHeader = pageHeader;
    m_headers.clear();
    if (titleFirst)
        m_headers << HeaderEntry{title, 0, false} << HeaderEntry{pageHeader, 0, false};
    else
        m_headers << HeaderEntry{pageHeader, 0, false} << HeaderEntry{title, 0, false};
}

void TfrxEngineState::AddHeader(TfrxBand *band)
{
    // Records whether a keep is active now; EndKeep clears that flag on every entry.
    if (band)
        m_headers << HeaderEntry{band, 0, m_keep.active};
}

void TfrxEngineState::RemoveHeader(TfrxBand *band)
{
    // The title and page header stay in the list; DropTitle only nulls the title's entry.
    if (!band || band == m_title || band == m_pageHeader)
        return;
    m_headers.removeIf([band](const HeaderEntry &e) { return e.band == band; });
}

void TfrxEngineState::DropTitle()
{
    for (HeaderEntry &e : m_headers)
        if (e.band == m_title)
            e.band = nullptr;
}

// --- output kept together

TfrxEngineState::Position TfrxEngineState::Here() const
{
    TfrxCustomOutline *outline = m_output.Outline();
    // The object count lets CutTail take off exactly what was written after this point; with no
    // outline the mark is a default one.
    return Position{m_output.PageObjectCount(), m_outputPage, CurX, CurY,
                    outline ? outline->Position() : TfrxCustomOutline::Mark{}};
}

void TfrxEngineState::StartKeep(TfrxBand *band)
{
    if (m_keep.active || !band)
        return;
    m_keep = Keep{true, band, Here()};
}

void TfrxEngineState::StartKeepAt(TfrxBand *band, const Position &at)
{
    // A position on an earlier output page cannot start a keep.
    if (m_keep.active || !band || at.page != m_outputPage)
        return;
    m_keep = Keep{true, band, at};
}

void TfrxEngineState::EndKeep(TfrxBand *band)
{
    // A keep started by another band, or none, is left alone, so an inner band's EndKeep does not
    // end an outer keep.
    if (!m_keep.active || m_keep.band != band)
        return;
    m_keep.active = false;
    for (HeaderEntry &e : m_headers)
        e.kept = false;
}

TfrxEngineState::Cut TfrxEngineState::CutKept(double bodyTop)
{
    // With the keep at y 120 on this page, bodyTop 100 and CurY 300, the cut is 180 high; a keep
    // at y 100 or above moves nothing.
    const bool move = m_keep.active && m_keep.from.page == m_outputPage && m_keep.from.y > bodyTop;
    if (!move)
        return Cut{};
    const Cut cut{true, CurY - m_keep.from.y};
    m_output.CutTail(m_keep.from.objects);
    return cut;
}

void TfrxEngineState::PasteKept(const Cut &cut)
{
    if (cut.moved) {
        m_output.PasteTail(m_keep.from.x, CurY);
        // The outline items of the kept output go along.
        if (TfrxCustomOutline *outline = m_output.Outline())
            outline->ShiftFrom(m_keep.from.outline, int(std::lround(CurY - m_keep.from.y)));
        CurY += cut.height;
    }
    // Runs even when nothing moved, so every PasteKept ends the keep.
    EndKeep(m_keep.band);
}

// --- outline

bool TfrxEngineState::AddOutlineItem(const QString &outlineText, double top)
{
    TfrxCustomOutline *outline = m_output.Outline();
    if (outlineText.isEmpty() || !outline)
        return false;
    // Through the calc hook when one is set, otherwise the text itself; top is rounded to whole
    // units.
    const QString text = m_hooks.calc ? m_hooks.calc(outlineText).toString() : outlineText;
    outline->AddItem(text, int(std::lround(top)));
    return true;
}

void TfrxEngineState::AddPageOutlineItem(const QString &outlineText)
{
    if (outlineText.isEmpty() || !m_output.Outline())
        return;
    // Goes to the root level first so the page's item is not nested under a band's item.
    m_output.Outline()->LevelRoot();
    AddOutlineItem(outlineText, 0);
}

void TfrxEngineState::EndOutlineItem(const TfrxBand *band)
{
    // Only a band with outline text can have added an item, so only it steps back up a level.
    if (band && !band->OutlineText().isEmpty() && m_output.Outline())
        m_output.Outline()->LevelUp();
}
