#include "report/engine/tfrxengine.h"

#include "report/base/frxunits.h"
#include "report/engine/tfrxdatabandwalker.h"
#include "report/engine/tfrxdatasetadapter.h"
#include "report/engine/tfrxengineoutput.h"
#include "report/model/tfrxchild.h"
#include "report/model/tfrxcolumnfooter.h"
#include "report/model/tfrxcolumnheader.h"
#include "report/model/tfrxdataband.h"
#include "report/model/tfrxengineoptions.h"
#include "report/model/tfrxnullband.h"
#include "report/model/tfrxoverlay.h"
#include "report/model/tfrxpagefooter.h"
#include "report/model/tfrxpageheader.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportdatasets.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxreportsummary.h"
#include "report/model/tfrxreporttitle.h"

namespace {
template <class T> TfrxBand *firstBandOf(TfrxReportPage *page)
{
    for (TfrxComponent *c : page->Objects())
        if (auto *b = qobject_cast<T *>(c))
            return b;
    return nullptr;
}

// Every dataset of the report's list, for the start and the end of a run.
QList<TfrxDataSetAdapter *> reportDatasets(TfrxReport *report)
{
    QList<TfrxDataSetAdapter *> out;
    TfrxReportDataSets *list = report->Datasets();
    for (int i = 0; i < list->Count(); ++i)
        if (TfrxDataSetAdapter *ds = adapter(list->ItemAt(i)->DataSet()))
            out << ds;
    return out;
}

// The data band an aggregate of `container` collects over when its call
// names none: the band itself, the data band of a footer or group footer,
// else the first master band of the page.
TfrxBand *defaultAggregateBand(const TfrxEngineBands &bands, TfrxBand *container)
{
    if (qobject_cast<TfrxDataBand *>(container))
        return container;
    if (TfrxBand *owner = bands.OwnerOf(container))
        return owner;
    return bands.MasterBands().value(0);
}
} // namespace

TfrxEngine::TfrxEngine(TfrxReport *report, TfrxEngineOutput *output)
    : m_report(report), m_output(output), m_state(*output, m_hooks), m_bandOutput(report, m_hooks, m_state)
{
}

bool TfrxEngine::DoublePass() const { return m_report->EngineOptions()->DoublePass(); }

bool TfrxEngine::Run()
{
    m_terminated = false;
    m_output->BeginRun();
    StartDate = QDate::currentDate();
    StartTime = QTime::currentTime();
    Running = true;
    m_state.Reset();
    CurVColumn = 0;
    m_aggregates.Clear();
    const QList<TfrxDataSetAdapter *> datasets = reportDatasets(m_report);
    struct RunEnd {
        TfrxEngine *engine;
        const QList<TfrxDataSetAdapter *> &datasets;
        ~RunEnd()
        {
            for (TfrxDataSetAdapter *ds : datasets)
                ds->EndReportRun();
            engine->m_output->EndRun();
            engine->Running = false;
        }
    } runEnd{this, datasets};

    QList<TfrxReportPage *> pages;
    if (!Initialize(pages))
        return false;
    for (TfrxDataSetAdapter *ds : datasets) {
        ds->SetRunReport(m_report, [this] { return m_state.CurObject; });
        ds->BeginReportRun();
    }
    FinalPass = !DoublePass();
    TotalPages = 0;
    m_output->MarkPassStart(FinalPass ? TfrxPass::Final : TfrxPass::First);
    RunReportPages(pages);
    if (DoublePass() && !m_terminated) {
        TotalPages = m_output->PageCount();
        m_output->DiscardFirstPass();
        m_aggregates.ResetAll();
        FinalPass = true;
        RunReportPages(pages);
    }
    return true;
}

bool TfrxEngine::Initialize(QList<TfrxReportPage *> &pages)
{
    // The master bands of each page, parallel to `pages`, for the dataset check.
    QList<QList<TfrxBand *>> masters;
    for (int i = 0; i < m_report->PagesCount(); ++i) {
        auto *page = qobject_cast<TfrxReportPage *>(m_report->Pages(i));
        if (!page)
            continue;
        m_output->CopyTemplatePage(page);
        TfrxEngineBands check;
        check.Prepare(page, TfrxEngineBands::Orientation::Horizontal);
        m_report->AddErrors(check.Errors());
        for (TfrxComponent *c : page->Objects())
            if (auto *band = qobject_cast<TfrxBand *>(c))
                m_aggregates.CollectFrom(
                    band, [&check](TfrxBand *container) { return defaultAggregateBand(check, container); },
                    [this](const QString &name) { return qobject_cast<TfrxBand *>(m_report->FindObject(name)); });
        pages << page;
        masters << check.MasterBands();
    }
    // A dataset walked at two levels at once would lose its place.
    TfrxDataSet *reportSet = m_report->DataSet();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        TfrxReportPage *page = pages[p];
        if (reportSet && reportSet == page->DataSet()) {
            m_report->AddError(QStringLiteral("Cannot use the same dataset for Report.DataSet and Page.DataSet"));
            break;
        }
        // Every checked page is arranged twice before its first run. Nothing
        // since the preparation above moves a band, so its band structure
        // stands, but arranging again can still move an aligned view that
        // overlaps another one.
        page->ArrangeAlignedChildren();
        for (TfrxBand *master : std::as_const(masters[p])) {
            // A band's private row counter is never a report's or a page's
            // dataset, so only the band's own dataset can clash.
            auto *data = qobject_cast<TfrxDataBand *>(master);
            TfrxDataSet *ds = data ? data->DataSet() : nullptr;
            if (reportSet && ds == reportSet) {
                m_report->AddError(QStringLiteral("Cannot use the same dataset for Report.DataSet and Band.DataSet"));
                break;
            }
            if (page->DataSet() && ds == page->DataSet()) {
                m_report->AddError(QStringLiteral("Cannot use the same dataset for Page.DataSet and Band.DataSet"));
                break;
            }
        }
    }
    return m_report->Errors().isEmpty();
}

void TfrxEngine::RunReportPages(const QList<TfrxReportPage *> &pages)
{
    m_firstOfPass = true;
    auto runPages = [&] {
        for (TfrxReportPage *page : pages) {
            if (m_terminated)
                return;
            if (page->Visible())
                RunPage(page);
            m_firstOfPass = false;
        }
    };
    if (TfrxDataSetAdapter *ds = adapter(m_report->DataSet())) {
        for (ds->First(); !ds->Eof() && !m_terminated; ds->Next())
            runPages();
    } else {
        runPages();
    }
}

void TfrxEngine::RunPage(TfrxReportPage *page)
{
    m_hooks.CallScript(page->OnBeforePrint(), page);
    if (TfrxDataSetAdapter *ds = adapter(page->DataSet())) {
        for (ds->First(); !ds->Eof() && !m_terminated; ds->Next())
            OutputPage(page);
    } else {
        OutputPage(page);
    }
    m_hooks.CallScript(page->OnAfterPrint(), page);
}

void TfrxEngine::OutputPage(TfrxReportPage *page)
{
    m_page = page;
    m_bands.Prepare(page, TfrxEngineBands::Orientation::Horizontal);
    TfrxDataBandWalker walker(*this, m_state, m_bands);
    if (!walker.HasPrintableRows(m_bands.MasterBands(), m_report->EngineOptions()->PrintIfEmpty(),
                                 TfrxDataBandWalker::Candidates::OfPage))
        return;
    StartPageRun(page);
    ShowPageObjects(page);
    walker.Run(m_bands.MasterBands());
    ShowBand(firstBandOf<TfrxReportSummary>(page));
    m_lastPage = true;
    FinishPage();
    m_lastPage = false;
}

void TfrxEngine::StartPageRun(TfrxReportPage *page)
{
    m_state.StartHeaders(firstBandOf<TfrxReportTitle>(page), firstBandOf<TfrxPageHeader>(page),
                         page->TitleBeforeHeader());
    m_columnHeader = firstBandOf<TfrxColumnHeader>(page);
    m_columnFooter = firstBandOf<TfrxColumnFooter>(page);
    m_pageFooter = firstBandOf<TfrxPageFooter>(page);
    PageHeight = page->PaperHeight() * fr1mm - page->TopMargin() * fr1mm
        - page->BottomMargin() * fr1mm;
    PageWidth = page->PaperWidth() * fr1mm - page->LeftMargin() * fr1mm
        - page->RightMargin() * fr1mm;
    m_state.CurX = 0;
    m_state.CurY = 0;
    CurColumn = 1;
    m_firstPage = true;
    m_lastPage = false;
    if (m_output->PageCount() > 0 && page->PrintOnPreviousPage()) {
        m_output->ContinueLastPage();
        m_state.CurY = m_output->LowestBandBottom();
        m_titleTop = m_state.CurY;
        ShowBand(m_state.Title());
    } else {
        OpenOutputPage();
    }
    if (m_firstOfPass)
        m_output->MarkPartStart();
    m_columnStartY = m_state.CurY;
    ShowBand(m_columnHeader);
    m_state.AddHeader(m_columnHeader);
    // The title prints once per page run.
    m_state.DropTitle();
    m_bodyTop = m_titleTop >= 0 ? m_titleTop : m_state.CurY;
}

void TfrxEngine::OpenOutputPage()
{
    m_output->StartOutputPage(m_page);
    m_state.PageOpened();
    // Every output page of a page with an outline text starts an item of
    // its own at the outline's top level.
    m_state.AddPageOutlineItem(m_page->OutlineText());
    m_state.CurY = 0;
    ShowBand(firstBandOf<TfrxOverlay>(m_page));
    m_state.CurY = 0;
    m_titleTop = -1;
    ShowHeaderList(HeaderPlace::NewPage);
    m_bodyTop = m_titleTop >= 0 ? m_titleTop : m_state.CurY;
}

void TfrxEngine::ShowHeaderList(HeaderPlace place)
{
    TfrxEngineState &st = m_state;
    const double savedX = st.CurX;
    const int savedLine = st.CurLine, savedLineThrough = st.CurLineThrough;
    bool columnStartSet = place == HeaderPlace::NewColumn;
    m_printingHeaders = true;
    m_headersForColumn = place == HeaderPlace::NewColumn;
    struct Done {
        TfrxEngine *engine;
        ~Done() { engine->m_printingHeaders = engine->m_headersForColumn = false; }
    } done{this};
    TfrxBand *title = st.Title(), *pageHeader = st.PageHeader();
    const QList<TfrxEngineState::HeaderEntry> entries = st.Headers();
    for (const TfrxEngineState::HeaderEntry &entry : entries) {
        TfrxBand *band = entry.band;
        if (!band)
            continue;
        const bool pageLevel = band == title || band == pageHeader;
        if (!pageLevel && !columnStartSet) {
            m_columnStartY = st.CurY;
            columnStartSet = true;
        }
        if ((m_firstPage && band == pageHeader && !band->PrintOnFirstPage()) || (st.Keeping() && entry.kept)
            || (place == HeaderPlace::NewColumn && (band == title || (band == pageHeader && st.CurY != 0))))
            continue;
        if (place == HeaderPlace::NewPage)
            st.CurX = entry.x;
        // A repeated header counts as the rows of its own data band.
        st.ShowCountersOf(m_bands.OwnerOf(band));
        if (band == title)
            m_titleTop = st.CurY;
        ShowBand(band);
        if (band == title)
            st.DropTitle();
    }
    if (!columnStartSet)
        m_columnStartY = st.CurY;
    st.CurX = savedX;
    st.CurLine = savedLine;
    st.CurLineThrough = savedLineThrough;
}

double TfrxEngine::ReservedFooterHeight() const
{
    return (m_columnFooter ? m_columnFooter->Height() : 0) + (m_pageFooter ? m_pageFooter->Height() : 0);
}

double TfrxEngine::FreeSpace() const
{
    return PageHeight - ReservedFooterHeight() - m_state.CurY;
}

void TfrxEngine::FinishPage()
{
    const bool columns = m_page->Columns() > 1;
    if (columns) {
        ShowFooterBand(m_columnFooter, FooterRepeat::EveryColumn);
        m_state.CurX = 0;
        CurColumn = 1;
        m_columnStartY = 0;
    } else {
        ShowFooterBand(m_columnFooter, FooterRepeat::OncePerPage);
    }
    if (m_pageFooter) {
        m_state.CurY = PageHeight - m_pageFooter->Height();
        ShowFooterBand(m_pageFooter, FooterRepeat::OncePerPage);
    }
    m_firstPage = false;
}

void TfrxEngine::ShowFooterBand(TfrxBand *band, FooterRepeat repeat)
{
    if (!band)
        return;
    m_bandOutput.Begin(band);
    const TfrxBandOutput::Releaser release(m_bandOutput, band);
    m_bandOutput.Stretch(band);
    if (band->Visible()) {
        band->SetLeft(band == m_pageFooter ? 0 : m_state.CurX);
        band->SetTop(m_state.CurY);
        const bool skipped = band == m_pageFooter
            && ((m_firstPage && !band->PrintOnFirstPage()) || (m_lastPage && !band->PrintOnLastPage()));
        if (!skipped) {
            if (repeat == FooterRepeat::EveryColumn || !m_output->HasBandOutput(band))
                m_output->RecordBand(band);
            m_state.CurY += band->Height();
        }
    }
    m_aggregates.ResetFor(band);
}

void TfrxEngine::NewPage()
{
    // Output kept together since a remembered position moves on as a whole.
    const TfrxEngineState::Cut cut = m_state.CutKept(m_bodyTop);
    FinishPage();
    OpenOutputPage();
    m_state.PasteKept(cut);
}

void TfrxEngine::NewColumn()
{
    if (CurColumn >= m_page->Columns()) {
        NewPage();
        return;
    }
    ShowFooterBand(m_columnFooter, FooterRepeat::EveryColumn);
    ++CurColumn;
    const QStringList &positions = m_page->ColumnPositions();
    bool ok = false;
    double mm = positions.value(CurColumn - 1).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        mm = (CurColumn - 1) * m_page->ColumnWidth();
    m_state.CurX = mm * fr1mm;
    m_state.CurY = m_columnStartY;
    ShowHeaderList(HeaderPlace::NewColumn);
    m_bodyTop = m_state.CurY;
}

QVariant TfrxEngine::AggregateValue(TfsAggregate kind, const QString &expression, const QString &bandName,
                                    int flags) const
{
    return m_aggregates.Value(m_state.CurBand, kind, expression, bandName, flags);
}

// --- the output of one band: finding it room on the page (a new page or
// column, or a split over several), placing and recording it, its child
// bands and what it adds to the aggregates

void TfrxEngine::ShowBand(const QMetaObject &bandClass)
{
    if (!m_page)
        return;
    for (TfrxComponent *c : m_page->Objects())
        if (c->metaObject()->inherits(&bandClass)) {
            ShowBand(qobject_cast<TfrxBand *>(c));
            return;
        }
}

void TfrxEngine::ShowBand(TfrxBand *band)
{
    if (!band)
        return;
    const bool keepChild = band->KeepChild() && band->Child();
    if (keepChild)
        m_state.StartKeep(band);
    ShowBandItself(band);
    if (TfrxBand *child = band->Child())
        if (band->Visible() || band->PrintChildIfInvisible())
            ShowBand(child);
    if (keepChild)
        m_state.EndKeep(band);
    if (qobject_cast<TfrxDataBand *>(band))
        m_aggregates.AddRow(band, band->Visible(), m_hooks.calc);
}

void TfrxEngine::ShowBandItself(TfrxBand *band)
{
    m_state.CurObject = band->Name();
    m_state.PlacedTop = m_state.CurY;
    const TfrxBandKind kind = band->Kind();
    if (!m_printingHeaders && band->Visible() && band->StartNewPage()) {
        // A data band's first row, or a group's first start, never opens a
        // page: the band's walk has only just begun.
        TfrxBand *walked = kind == TfrxBandKind::GroupHeader ? m_bands.OwnerOf(band) : band;
        const bool rowLike = qobject_cast<TfrxDataBand *>(band) || kind == TfrxBandKind::GroupHeader;
        if (!rowLike || !m_state.AtFirstRow(walked))
            NewPage();
    }
    m_bandOutput.Begin(band);
    // Whatever happens while the band is output, it gets its template state back.
    const TfrxBandOutput::Releaser release(m_bandOutput, band);
    m_bandOutput.Stretch(band);
    bool split = false;
    if (band->Visible() && kind != TfrxBandKind::Overlay && !TfrxEngineBands::IsColumnBand(band)
        && !m_printingHeaders && FreeSpace() < band->Height()) {
        if (band->AllowSplit()) {
            SplitBand(band);
            split = true;
        } else {
            NewColumn();
            // The band's objects loaded their data on the page it did not
            // fit on; they load it again where the band prints, so that a
            // page number names this page.
            m_bandOutput.Reload(band);
        }
    }
    if (!split && band->Visible())
        PlaceBand(band);
    if (kind == TfrxBandKind::Footer || kind == TfrxBandKind::GroupFooter || kind == TfrxBandKind::PageFooter
        || kind == TfrxBandKind::ReportSummary)
        m_aggregates.ResetFor(band);
}

void TfrxEngine::PlaceBand(TfrxBand *band)
{
    TfrxEngineState &st = m_state;
    if (!qobject_cast<TfrxNullBand *>(band)) {
        band->SetLeft(TfrxEngineBands::IsColumnBand(band) ? st.CurX + st.BandColumnX : st.CurX);
        band->SetTop(st.CurY);
    }
    st.PlacedTop = st.CurY;
    // A header-list band is on a page once, unless it repeats in a new page column.
    if (!m_printingHeaders || m_headersForColumn || !m_output->HasBandOutput(band))
        m_output->RecordBand(band);
    st.CurY += band->Height();
}

void TfrxEngine::SplitBand(TfrxBand *band)
{
    TfrxBandSplitter splitter(band, m_hooks.splitText);
    while (!splitter.Done() && !m_terminated) {
        const bool fresh = m_state.CurY <= m_bodyTop;
        if (!splitter.NextPart(FreeSpace(), fresh ? TfrxPartPlacement::MustTake : TfrxPartPlacement::MayWait)) {
            NewColumn();
            continue;
        }
        PlaceBand(band);
        if (!splitter.Done())
            NewColumn();
    }
}

void TfrxEngine::ShowPageObjects(TfrxReportPage *page)
{
    // Objects placed on the page itself print at their own positions, once,
    // through a band of no size of their own.
    TfrxNullBand holder;
    QList<TfrxComponent *> objects;
    for (TfrxComponent *c : page->Objects())
        if (!qobject_cast<TfrxBand *>(c))
            objects << c;
    if (objects.isEmpty())
        return;
    struct GiveBack {
        TfrxReportPage *page;
        const QList<TfrxComponent *> &objects;
        ~GiveBack()
        {
            for (TfrxComponent *c : objects)
                c->SetParent(page);
        }
    } giveBack{page, objects};
    for (TfrxComponent *c : objects)
        c->SetParent(&holder);
    ShowBand(&holder);
}
