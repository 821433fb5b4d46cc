/*
 * Walks data bands row by row for the engine. Run takes a list of sibling bands. RunBand moves one
 * band's dataset from First to Eof and shows its header, group bands, row and footer through the
 * engine's ShowBand; the nested bands of each row go through a recursive Run. HasPrintableRows
 * moves the same datasets beforehand, which is why RunBand starts each one with First.
 */
#include "report/engine/tfrxdatabandwalker.h"

#include "report/engine/tfrxdatasetadapter.h"
#include "report/engine/tfrxengine.h"
#include "report/engine/tfrxenginebands.h"
#include "report/engine/tfrxenginegroups.h"
#include "report/engine/tfrxenginestate.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxdataband.h"
#include "report/model/tfrxdataloader.h"
#include "report/model/tfrxreport.h"

#include <algorithm>

// Walks every row of each candidate's dataset and checks the nested bands with each band's own
// PrintIfDetailEmpty. A candidate without a walkable dataset counts as having no rows. The outer
// loop goes on after a hit, so the master-detail event of every candidate still runs.
bool TfrxDataBandWalker::HasPrintableRows(const QList<TfrxBand *> &candidates, bool flag, Candidates kind)
{
    if (flag)
        return true;
    if (candidates.isEmpty())
        return kind == Candidates::OfBand;
    bool result = false;
    for (TfrxBand *band : candidates) {
        TfrxDataSetAdapter *ds = adapter(m_bands.DataSetOf(band));
        if (!ds)
            continue;
        if (auto *data = qobject_cast<TfrxDataBand *>(band))
            m_engine.Hooks().CallScript(data->OnMasterDetail(), data);
        for (ds->First(); !ds->Eof(); ds->Next())
            if (HasPrintableRows(m_bands.Links(band).subBands, band->PrintIfDetailEmpty(), Candidates::OfBand)) {
                result = true;
                break;
            }
    }
    return result;
}

void TfrxDataBandWalker::Run(const QList<TfrxBand *> &bands)
{
    if (m_engine.Hooks().processMessages)
        m_engine.Hooks().processMessages();
    for (TfrxBand *band : bands) {
        if (m_engine.Terminated())
            return;
        RunBand(band);
    }
}

void TfrxDataBandWalker::RunBand(TfrxBand *band)
{
    TfrxEngine &e = m_engine;
    TfrxEngineState &st = m_state;
    TfrxDataSetAdapter *ds = adapter(m_bands.DataSetOf(band));
    if (!ds)
        return;
    const TfrxEngineBands::DataBandLinks links = m_bands.Links(band);
    auto *data = qobject_cast<TfrxDataBand *>(band);
    const int rowCount = data ? data->RowCount() : 0;
    const bool columns = TfrxEngineBands::IsColumnBand(band);
    // Groups keep whole: their rows are kept by the groups, not row by row.
    const bool keepRows = band->KeepTogether() && links.groups.isEmpty();
    TfrxEngineGroups groups(links.groups);
    TfrxEngineState::Position lastRow;
    BandColumns place{1, st.CurY, st.CurY};

    st.CurObject = band->Name();
    ds->First();
    st.StartCounting(band);
    // Every walk starts without repeated values: under each master row the
    // first detail row shows its texts, whatever the previous walk ended on.
    if (TfrxDataLoader *loader = e.Report()->DataLoader())
        for (TfrxComponent *c : band->Objects())
            if (auto *memo = qobject_cast<TfrxCustomMemoView *>(c))
                loader->ForgetMemo(*memo);
    bool first = true;
    while (!ds->Eof()) {
        if (HasPrintableRows(links.subBands, band->PrintIfDetailEmpty(), Candidates::OfBand)) {
            // The keep starts before the header, so the header and the first row move together to
            // a new page.
            const bool headerKeep = first && (band->KeepTogether() || (band->KeepHeader() && links.header));
            if (first) {
                if (headerKeep)
                    st.StartKeep(band);
                e.ShowBand(links.header);
                if (links.header && links.header->ReprintOnNewPage())
                    st.AddHeader(links.header);
                place.top = place.bottom = st.CurY;
            } else if (keepRows) {
                st.StartKeep(band);
            }
            if (!groups.IsEmpty()) {
                // Headers from index `changed` onward are closed and then opened again; a value
                // equal to the header count means nothing changed. With headers Country and City
                // and changed == 1, City's footer prints and City's header prints again, while
                // Country stays open.
                const int changed = groups.Update(e.Hooks().calc);
                if (changed < groups.Headers().size()) {
                    if (!first)
                        CloseGroups(groups, changed);
                    st.RestartLine(band);
                    OpenGroups(groups, changed);
                }
            }
            // Where the last row starts, for a footer kept with it.
            if (band->KeepFooter())
                lastRow = st.Here();
            st.ShowCountersOf(band);
            if (columns) {
                FindColumnRoom(data, place);
                // Columns lie side by side: column 3 with ColumnWidth 50 and ColumnGap 5 starts at
                // 2 × 55 = 110.
                st.BandColumnX = (place.column - 1) * (data->ColumnWidth() + data->ColumnGap());
                e.ShowBand(band);
                place.bottom = std::max(place.bottom, st.CurY);
            } else {
                e.ShowBand(band);
            }
            // A kept row stays kept with everything nested under it.
            if (headerKeep && !keepRows)
                st.EndKeep(band);
            st.CountRow(band);
            // What prints under the row nests under its outline item.
            st.AddOutlineItem(band->OutlineText(), st.PlacedTop);
            Run(links.subBands);
            st.EndOutlineItem(band);
            first = false;
        }
        if (band->FooterAfterEach())
            e.ShowBand(links.footer);
        if (keepRows)
            st.EndKeep(band);
        ds->Next();
        // A RowCount of 0 sets no limit; otherwise the walk ends once the band's line count
        // exceeds it.
        if ((rowCount != 0 && rowCount < st.Line(band)) || e.Terminated())
            break;
    }
    if (columns && !first)
        st.CurY = std::max(st.CurY, place.bottom);
    if (!first) {
        CloseGroups(groups, 0);
        if (!band->FooterAfterEach()) {
            // The keep reopens at the start of the last row, so a kept footer moves to a new page
            // together with that row.
            if (band->KeepFooter())
                st.StartKeepAt(band, lastRow);
            e.ShowBand(links.footer);
            st.EndKeep(band);
        }
        st.RemoveHeader(links.header);
    }
}

// Opens the groups from `from` inward, each with its header and an outline item nested under the
// one before. A KeepTogether group's keep lasts until CloseGroups ends it.
void TfrxDataBandWalker::OpenGroups(TfrxEngineGroups &groups, int from)
{
    for (int i = from; i < groups.Headers().size(); ++i) {
        TfrxBand *header = groups.Headers()[i];
        if (header->KeepTogether())
            m_state.StartKeep(header);
        m_engine.ShowBand(header);
        m_state.AddOutlineItem(header->OutlineText(), m_state.PlacedTop);
        if (header->ReprintOnNewPage())
            m_state.AddHeader(header);
    }
}

void TfrxDataBandWalker::CloseGroups(TfrxEngineGroups &groups, int downTo)
{
    // Closes from the innermost group outward, the reverse of OpenGroups, so each footer prints
    // before the footer of the group around it.
    for (int i = int(groups.Headers().size()) - 1; i >= downTo; --i) {
        TfrxBand *header = groups.Headers()[i];
        m_engine.ShowBand(m_bands.GroupFooter(header));
        m_state.EndOutlineItem(header);
        m_state.RemoveHeader(header);
        m_state.EndKeep(header);
    }
}

void TfrxDataBandWalker::FindColumnRoom(TfrxDataBand *band, BandColumns &place)
{
    // Stays in the current column while the band's height fits. Otherwise the band moves to the
    // next column at the shared top, and after the last column to column 1 of a new page.
    if (m_engine.FreeSpace() >= band->Height())
        return;
    if (place.column < band->Columns()) {
        ++place.column;
        m_state.CurY = place.top;
        return;
    }
    m_engine.NewPage();
    place = BandColumns{1, m_state.CurY, m_state.CurY};
}
