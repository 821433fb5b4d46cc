// The store: the interface of the prepared pages, passed on to the parts that
// do the work.
#include "report/output/pages/tfrxpreviewpages.h"

#include "platform/loderaerror.h"
#include "report/base/frxunits.h"
#include "report/base/tfrxxmlitem.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxxmlserializer.h"
#include "report/output/pages/tfrxpagebuilder.h"
#include "report/output/pages/tfrxpreparedfile.h"

#include <QFile>
#include <QSaveFile>

// The outline gets a callback rather than a value, so it always reads the current write page.
TfrxPreviewPages::TfrxPreviewPages(TfrxReport *report)
    : TfrxCustomPreviewPages(report),
      m_outline(std::make_unique<TfrxOutline>(&m_document, [this] { return m_writePage; }))
{
    m_document.Root()->SetElementName(QStringLiteral("preparedreport"));
    Reset();
}

TfrxPreviewPages::~TfrxPreviewPages()
{
    // Cached pages may refer to nothing here, but they go first all the same.
    m_cache.Clear();
}

bool TfrxPreviewPages::useFileCache() const
{
    const TfrxEngineOptions *options = Report() ? Report()->EngineOptions() : nullptr;
    return options && options->UseFileCache();
}

void TfrxPreviewPages::Reset()
{
    // The cache goes first; the table forgets its pages before the document is cleared, since the
    // document holds their elements.
    m_cache.Clear();
    m_table.Forget();
    m_document.Clear();
    m_sources.Clear();
    m_texts.Clear();
    m_recorder.Reset();
    m_outline->LevelRoot();
    // Makes "previewpages" again in the emptied document.
    m_table.PagesItem();
    // -1 means no page is being written; the first StartOutputPage makes it 0.
    m_writePage = -1;
}

// --- a run

void TfrxPreviewPages::BeginRun()
{
    m_running = true;
    // A run starts as the final pass; MarkPassStart switches to the first pass for a double-pass
    // run.
    m_pass = TfrxPass::Final;
    m_document.SetCacheFolder(Report() ? Report()->EngineOptions()->TempDir() : QString());
    ReportRunProgress(TfrxProgressEvent::Start, 0);
}

void TfrxPreviewPages::EndRun()
{
    // While running, BuildPage never reads the cache, so the pages cached during the run are
    // dropped here.
    m_cache.Clear();
    m_running = false;
    m_sources.EndLinks();
    // Only the last page is squeezed here; each earlier one was squeezed when the next was
    // appended.
    if (PageCount() > 0)
        m_table.Squeeze(PageCount() - 1);
    ReportRunProgress(TfrxProgressEvent::Stop, 0);
    m_pass = TfrxPass::Final;
}

void TfrxPreviewPages::CopyTemplatePage(TfrxReportPage *templatePage)
{
    m_sources.CopyTemplatePage(templatePage);
}

void TfrxPreviewPages::CopyTemplateObject(TfrxComponent *obj)
{
    m_sources.CopyTemplateObject(obj);
}

void TfrxPreviewPages::StartOutputPage(TfrxReportPage *templatePage, TfrxPageStepMode mode)
{
    checkMemory();
    ++m_writePage;
    // Unless a new page is asked for, stepping onto a page that already exists only moves the
    // write position.
    if (m_writePage < PageCount() && mode != TfrxPageStepMode::AppendNew)
        return;
    // A null template page finds no source and gives -1, which AppendPage turns into "page0".
    int source = m_sources.IndexOfTemplate(templatePage);
    if (source < 0 && templatePage) {
        // A page the engine did not announce is copied now rather than lost.
        m_sources.CopyTemplatePage(templatePage);
        source = m_sources.Count() - 1;
    }
    m_table.AppendPage(source);
    // Progress counts pages from 1.
    ReportRunProgress(TfrxProgressEvent::Progress, m_writePage + 1);
    // The appended page is the last one, which need not be the incremented position: writing page
    // 2 of 5 with AppendNew appends page 5 and moves there.
    m_writePage = PageCount() - 1;
}

void TfrxPreviewPages::ContinueLastPage()
{
    m_writePage = PageCount() - 1;
}

void TfrxPreviewPages::MarkPartStart()
{
    m_partStart = m_writePage;
}

void TfrxPreviewPages::RecordBand(TfrxComponent *band)
{
    // In the first pass objects are recorded with geometry and font only.
    m_recorder.RecordBand(m_writePage, band,
                          m_pass == TfrxPass::First ? TfrxRecordDetail::BaseOnly : TfrxRecordDetail::Full);
}

void TfrxPreviewPages::MarkPassStart(TfrxPass pass)
{
    m_pass = pass;
    m_recorder.MarkPassStart();
    // The outline's top-level count is kept so DiscardFirstPass can cut the outline back to it.
    m_markOutline = int(m_outline->RootItem()->Count());
}

void TfrxPreviewPages::DiscardFirstPass()
{
    m_cache.Clear();
    // No page at the mark means the first pass began on an empty store, so the whole document is
    // cleared but the anchors.
    if (m_recorder.MarkPage() < 0) {
        // Everything of the first pass goes but its anchors, which the second
        // pass may look up before it reaches them again.
        TfrxXMLItem *root = m_document.Root();
        for (qsizetype i = 0; i < root->Count(); ++i)
            if (!TfrxAnchors::IsAnchorsItem(root->Item(i)))
                root->Item(i)->Clear();
        // The pages' elements went with the clearing of "previewpages", so the table only forgets
        // its entries.
        m_table.Forget();
        m_recorder.DropCut();
        m_outline->LevelRoot();
    } else {
        // Otherwise pages and objects after the mark go and the outline is cut back to its count
        // at the mark.
        m_recorder.DiscardToMark();
        m_outline->TruncateRoot(m_markOutline);
    }
    // The write position returns to the marked page, or -1 when there was none, so the next pass
    // continues from there.
    m_writePage = m_recorder.MarkPage();
    m_recorder.ResetMemoryCounter();
    m_pass = TfrxPass::Final;
}

int TfrxPreviewPages::CutTail(int from)
{
    // With no page being written, -1 is passed in its place.
    return m_recorder.CutTail(writing() ? m_writePage : -1, from);
}

void TfrxPreviewPages::PasteTail(double x, double y)
{
    m_recorder.PasteTail(writing() ? m_writePage : -1, x, y);
}

int TfrxPreviewPages::PageObjectCount() const
{
    return writing() ? m_table.ObjectCount(m_writePage) : 0;
}

bool TfrxPreviewPages::HasBandOutput(TfrxComponent *templateBand)
{
    return m_recorder.HasBandOutput(writing() ? m_writePage : -1, templateBand);
}

double TfrxPreviewPages::LowestBandBottom()
{
    return m_recorder.LowestBandBottom(writing() ? m_writePage : -1);
}

void TfrxPreviewPages::checkMemory()
{
    const TfrxEngineOptions *options = Report() ? Report()->EngineOptions() : nullptr;
    // The limit is MaxMemSize megabytes, computed in qint64: 10 gives 10485760 bytes recorded
    // since the last reset. options is read only when useFileCache() held, which needs it
    // non-null.
    if (!useFileCache() || m_recorder.MemoryCounter() <= qint64(options->MaxMemSize()) * 1048576)
        return;
    // Only the last page, the one being written, is not unloaded here.
    m_table.UnloadBefore(PageCount() - 1);
    m_recorder.ResetMemoryCounter();
}

// --- anchors

void TfrxPreviewPages::StoreAnchor(const QString &text, double top)
{
    m_anchors.Store(text, m_writePage, top);
}

int TfrxPreviewPages::AnchorPageOf(const QString &text) const
{
    return m_anchors.PageOf(text);
}

// --- reading

TfrxReportPage *TfrxPreviewPages::BuildPage(int index)
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    // Outside a run the cache is consulted; during a run pages are still changing, so each request
    // builds afresh.
    if (!m_running)
        if (TfrxReportPage *cached = m_cache.Find(index))
            return cached;
    TfrxReportPage *page = TfrxPageBuilder(m_table, m_sources, m_texts).Build(index);
    // When Insert gives back the index of a page, that page is unloaded again with the file cache
    // on.
    const int dropped = m_cache.Insert(index, page);
    if (dropped >= 0 && dropped < PageCount() && useFileCache())
        m_table.Unload(dropped);
    return page;
}

QSize TfrxPreviewPages::PagePixelSize(int index)
{
    if (index < 0 || index >= PageCount())
        return {0, 0};
    // The size comes from the source page without building; when there is none, as for a full-form
    // page, the page is built.
    const TfrxComponent *page = m_sources.Page(m_table.SourceIndex(index));
    if (!page)
        page = BuildPage(index);
    if (!page)
        return {0, 0};
    return {frxRound(page->Width()), frxRound(page->Height())};
}

std::unique_ptr<TfrxXMLItem> TfrxPreviewPages::PageElement(int index)
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    return m_table.PageElement(index);
}

bool TfrxPreviewPages::PageInMemory(int index) const
{
    return index >= 0 && index < PageCount() && m_table.InMemory(index);
}

// --- editing

void TfrxPreviewPages::InsertEmptyPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    m_table.InsertEmptyPage(index);
    // Cached pages are indexed by position, which the insertion shifted, so the cache is cleared.
    m_cache.Clear();
}

void TfrxPreviewPages::RemovePage(int index)
{
    // The last remaining page is never removed.
    if (PageCount() <= 1 || index < 0 || index >= PageCount())
        return;
    m_cache.Clear();
    m_table.RemovePage(index);
    // The write position is kept within the pages left.
    if (m_writePage >= PageCount())
        m_writePage = PageCount() - 1;
}

void TfrxPreviewPages::ReplacePage(int index, TfrxReportPage *page)
{
    if (!page || index < 0 || index >= PageCount())
        return;
    // The page may be one of the cache's own: take its tree before the cache goes.
    TfrxXMLItem tree;
    TfrxXMLSerializer().WriteComponentTree(page, TfrxWithChildren::Yes, &tree);
    m_cache.Clear();
    m_table.ReplacePage(index, tree);
}

// --- files

void TfrxPreviewPages::WritePrepared(QIODevice *stream)
{
    TfrxPreparedFile(Report(), m_document, m_table, m_sources).Write(stream);
}

void TfrxPreviewPages::ReadPrepared(QIODevice *stream, TfrxXMLLoad mode)
{
    // Reading goes into an empty store, and a failed read empties it again so that no part of the
    // file stays behind.
    Reset();
    try {
        TfrxPreparedFile(Report(), m_document, m_table, m_sources).Read(stream, mode);
    } catch (...) {
        Reset();
        throw;
    }
    // Writing would continue on the last page read, or -1 when the file has none.
    m_writePage = PageCount() - 1;
}

bool TfrxPreviewPages::OpenPreparedFile(const QString &fileName, TfrxMissingFile missing)
{
    // With Ignore a missing file returns false; otherwise a failed open throws, and the result
    // tells whether the file existed.
    const bool exists = QFile::exists(fileName);
    if (!exists && missing == TfrxMissingFile::Ignore)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw LoderaError(QStringLiteral("\"%1\" dosyası açılamadı. %2").arg(fileName, file.errorString()));
    ReadPrepared(&file, TfrxXMLLoad::Complete);
    return exists;
}

void TfrxPreviewPages::SavePreparedFile(const QString &fileName)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw LoderaError(QStringLiteral("\"%1\" dosyası oluşturulamadı. %2").arg(fileName, file.errorString()));
    WritePrepared(&file);
    if (!file.commit())
        throw LoderaError(QStringLiteral("\"%1\" dosyası oluşturulamadı. %2").arg(fileName, file.errorString()));
}
