/*
 * Works out, for one report page and one orientation, which data bands the engine walks and what
 * hangs off each. Prepare sorts the page's bands by position, then consumes that list in stages:
 * group headers and footers, then headers and footers, then master and nested data bands. Each
 * stage removes the bands it places, so whatever is left at the end gets an error line. The
 * results live in hashes keyed by band pointer and are rebuilt from scratch on every Prepare.
 */
#include "report/engine/tfrxenginebands.h"

#include "report/model/tfrxband.h"
#include "report/model/tfrxdataband.h"
#include "report/model/tfrxreportpage.h"

#include <map>

namespace {
// Relies on the data band kinds being contiguous in TfrxBandKind, from MasterData up to DataBand6.
bool isDataBand(TfrxBandKind k) { return k >= TfrxBandKind::MasterData && k <= TfrxBandKind::DataBand6; }

// The data band kind one level of nesting below `k`.
TfrxBandKind nestedKind(TfrxBandKind k) { return TfrxBandKind(int(k) + 1); }
} // namespace

bool TfrxEngineBands::IsColumnBand(const TfrxBand *band)
{
    auto *data = qobject_cast<const TfrxDataBand *>(band);
    return data && data->Columns() > 1;
}

TfrxDataSet *TfrxEngineBands::DataSetOf(TfrxBand *band) const
{
    // A band's own dataset wins; a row counter exists only for data bands that have no dataset.
    if (auto *data = qobject_cast<TfrxDataBand *>(band); data && data->DataSet())
        return data->DataSet();
    return m_counters.value(band);
}

// Scans every data band's links; a group footer is found through the group header it was paired
// with.
TfrxBand *TfrxEngineBands::OwnerOf(TfrxBand *band) const
{
    if (!band)
        return nullptr;
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it) {
        const DataBandLinks &l = it.value();
        if (l.header == band || l.footer == band || l.groups.contains(band))
            return it.key();
        for (TfrxBand *g : l.groups)
            if (m_groupFooters.value(g) == band)
                return it.key();
    }
    return nullptr;
}

void TfrxEngineBands::Prepare(TfrxReportPage *page, Orientation orientation)
{
    // Clears every structure, so a page prepared earlier leaves no links or counters behind.
    m_masters.clear();
    m_links.clear();
    m_groupFooters.clear();
    m_counters.clear();
    m_counterStore.clear();
    m_errors.clear();

    page->ArrangeAlignedChildren();
    const bool vertical = orientation == Orientation::Vertical;

    std::map<QString, TfrxBand *> sorted;
    for (TfrxComponent *c : page->Objects()) {
        auto *band = qobject_cast<TfrxBand *>(c);
        if (!band || band->Vertical() != vertical)
            continue;
        auto *data = qobject_cast<TfrxDataBand *>(band);
        // Any band that is not a data band takes no part from here on.
        if (data && !data->DataSet() && data->RowCount() > 0) {
            auto counter = std::make_unique<TfrxUserDataSet>();
            counter->SetRangeEnd(TfrxRangeEnd::reCount);
            counter->SetRangeEndCount(data->RowCount());
            counter->BeginReportRun();
            m_counters.insert(band, counter.get());
            m_counterStore.push_back(std::move(counter));
        }
        // Headers, footers, the data bands and the group bands take part.
        const TfrxBandKind k = band->Kind();
        if (k < TfrxBandKind::Header || k > TfrxBandKind::GroupFooter)
            continue;
        const double pos = vertical ? band->Left() : band->Top();
        // The padded key makes string order follow numeric order for non-negative positions: Top
        // 12.5 gives "    12.50", which sorts before "   100.00". Tops of 12.499 and 12.504 share
        // one key.
        sorted.emplace(QString::asprintf("%9.2f", pos), band); // a second band at a key is ignored
    }
    QList<TfrxBand *> list;
    for (const auto &entry : sorted)
        list.append(entry.second);

    // Group headers and their footers.
    QList<TfrxBand *> pendingGroups;
    QList<TfrxBand *> openGroups; // headers above, nearest last
    // Group headers wait in pendingGroups until the next data band. A footer pairs with the
    // nearest open header: for GH1, GH2, Data, GF2, GF1, GF2 goes to GH2 and GF1 to GH1.
    for (qsizetype i = 0; i < list.size();) {
        TfrxBand *band = list[i];
        const TfrxBandKind k = band->Kind();
        if (k == TfrxBandKind::GroupHeader) {
            pendingGroups.append(band);
            openGroups.append(band);
            list.removeAt(i);
            continue;
        }
        if (k == TfrxBandKind::GroupFooter) {
            if (openGroups.isEmpty())
                m_errors << QStringLiteral("Grup başlığı olmayan ") + band->Name();
            else
                m_groupFooters.insert(openGroups.takeLast(), band);
            list.removeAt(i);
            continue;
        }
        if (isDataBand(k) && !pendingGroups.isEmpty()) {
            m_links[band].groups = pendingGroups;
            pendingGroups.clear();
        }
        ++i;
    }
    for (TfrxBand *g : pendingGroups)
        m_errors << QStringLiteral("Grup için veri bandı yok ") + g->Name();

    // Headers go to the data band below, footers to the data band above.
    for (qsizetype i = 0; i < list.size(); ++i) {
        TfrxBand *band = list[i];
        if (!isDataBand(band->Kind()))
            continue;
        // Only an adjacent header or footer attaches. removeAt(--i) leaves i on the data band
        // again.
        if (i > 0 && list[i - 1]->Kind() == TfrxBandKind::Header) {
            m_links[band].header = list[i - 1];
            list.removeAt(--i);
        }
        if (i + 1 < list.size() && list[i + 1]->Kind() == TfrxBandKind::Footer) {
            m_links[band].footer = list[i + 1];
            list.removeAt(i + 1);
        }
    }
    for (qsizetype i = 0; i < list.size();) {
        const TfrxBandKind k = list[i]->Kind();
        if (k == TfrxBandKind::Header || k == TfrxBandKind::Footer) {
            m_errors << QStringLiteral("Bağlantısız Rapor Başlığı/Sonu ") + list[i]->Name();
            list.removeAt(i);
        } else {
            ++i;
        }
    }

    // Master and detail.
    for (qsizetype i = 0; i < list.size();) {
        TfrxBand *band = list[i];
        if (band->Kind() != TfrxBandKind::MasterData) {
            ++i;
            continue;
        }
        list.removeAt(i);
        // A master with neither a dataset nor a counter is not walked, but its nested bands are
        // still taken out of the list.
        if (DataSetOf(band))
            m_masters.append(band);
        CollectNested(band, list, int(i));
    }
    for (TfrxBand *band : list)
        m_errors << QStringLiteral("Geçersiz band pozisyonu: ") + band->Name();
}

// Stops at the first band of the parent's level or above, the next sibling or master. Bands one
// level deeper are collected, and each recurses for its own children.
void TfrxEngineBands::CollectNested(TfrxBand *parent, QList<TfrxBand *> &list, int from)
{
    const TfrxBandKind level = parent->Kind();
    qsizetype i = from;
    while (i < list.size()) {
        TfrxBand *band = list[i];
        const TfrxBandKind k = band->Kind();
        if (k <= level)
            return;
        if (k != nestedKind(level)) {
            ++i; // a deeper level that skips one stays where it is
            continue;
        }
        list.removeAt(i);
        // A nested band without a dataset leaves the list without being linked and gets no error
        // line.
        if (DataSetOf(band))
            m_links[parent].subBands.append(band);
        if (k != TfrxBandKind::DataBand6)
            CollectNested(band, list, int(i));
    }
}
