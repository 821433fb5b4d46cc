#pragma once
// TfrxPreviewPages: the prepared pages store.
//
// A run does not keep live objects for its output pages. Each template page
// is copied once into a source page whose objects get short aliases
// (TfrxSourcePages); an output page then holds, per placed band and view, a
// record of how the object differs from its source object, typed values in a
// packed byte array (TfrxPreviewPageData, whose header tells the record
// format). A page object is rebuilt from those records on demand, and the 50
// pages rebuilt last are kept in a TfrxPageCache.
//
// The store itself only holds the parts together and answers the interface;
// each job has a class of its own:
//
//   TfrxPageRecorder   recording a run: bands, passes, the cut buffer, the
//                      engine's questions about the page being written
//   TfrxPageTable      the pages with their records, and moving them through
//                      the file cache
//   TfrxPageBuilder    rebuilding a page as objects
//   TfrxPreparedFile   prepared report files
//   TfrxAnchors        anchors; TfrxOutline the outline
//   TfrxTextTable      the texts that recur among the records, kept once
//
// The document (root "preparedreport") carries one element per output page
// under "previewpages", named "page" + the source page index (or a full-form
// "TfrxReportPage" after ReplacePage), plus "anchors" and "outline". The
// objects of a page are its records while the page is in memory; element
// trees of them are made only to be written: as a prepared report file, or
// into the optional file cache (EngineOptions.UseFileCache), where a page that
// may unload (any but the first two) is written through the document's
// UnloadItem and read back through LoadItem when it is needed again.
//
// Drawing, printing and pointer handling build on BuildPage and
// EmptyPageCache and live above the store (report/output/view, print).
#include "report/base/tfrxxmldocument.h"
#include "report/output/pages/tfrxanchors.h"
#include "report/output/pages/tfrxcustompreviewpages.h"
#include "report/output/pages/tfrxoutline.h"
#include "report/output/pages/tfrxpagecache.h"
#include "report/output/pages/tfrxpagerecorder.h"
#include "report/output/pages/tfrxpagetable.h"
#include "report/output/pages/tfrxsourcepages.h"
#include "report/output/pages/tfrxtexttable.h"

#include <memory>

class TfrxXMLItem;

// What StartOutputPage does when the page after the one written exists
// already: write onto it, or add a new page all the same.
enum class TfrxPageStepMode { StepOnto, AppendNew };

class TfrxPreviewPages : public TfrxCustomPreviewPages
{
public:
    explicit TfrxPreviewPages(TfrxReport *report);
    ~TfrxPreviewPages() override;

    int PageCount() const override { return m_table.Count(); }
    TfrxReportPage *BuildPage(int index) override;
    QSize PagePixelSize(int index) override;

    int WritePageIndex() const override { return m_writePage; }
    // The page written becomes `index` (-1: none yet), so that the next
    // StartOutputPage steps onto the page after it when that page exists.
    void SetWritePageIndex(int index) { m_writePage = index; }
    int PartStartPage() const override { return m_partStart; }
    TfrxPass Pass() const override { return m_pass; }

    void Reset() override;
    void BeginRun() override;
    void RecordBand(TfrxComponent *band) override;
    void StartOutputPage(TfrxReportPage *templatePage) override
    {
        StartOutputPage(templatePage, TfrxPageStepMode::StepOnto);
    }
    void StartOutputPage(TfrxReportPage *templatePage, TfrxPageStepMode mode);
    void ContinueLastPage() override;
    void MarkPartStart() override;
    void CopyTemplatePage(TfrxReportPage *templatePage) override;
    void CopyTemplateObject(TfrxComponent *obj) override;
    void MarkPassStart(TfrxPass pass) override;
    void DiscardFirstPass() override;
    int CutTail(int from) override;
    void EndRun() override;
    void PasteTail(double x, double y) override;
    bool HasBandOutput(TfrxComponent *templateBand) override;
    int PageObjectCount() const override;
    double LowestBandBottom() override;

    void InsertEmptyPage(int index) override;
    void RemovePage(int index) override;
    void ReplacePage(int index, TfrxReportPage *page) override;

    void ReadPrepared(QIODevice *stream, TfrxXMLLoad mode = TfrxXMLLoad::Complete) override;
    void WritePrepared(QIODevice *stream) override;
    bool OpenPreparedFile(const QString &fileName, TfrxMissingFile missing = TfrxMissingFile::Ignore) override;
    void SavePreparedFile(const QString &fileName) override;

    void StoreAnchor(const QString &text, double top) override;
    int AnchorPageOf(const QString &text) const override;
    // The anchor element of that text (the last one stored), or none.
    TfrxXMLItem *FindAnchorItem(const QString &text) const { return m_anchors.Find(text); }
    TfrxOutline *Outline() const override { return m_outline.get(); }

    // --- for the painting code, the preview and tests
    bool Running() const { return m_running; }
    void EmptyPageCache() { m_cache.Clear(); }
    int CachedPageCount() const { return m_cache.Count(); }
    const TfrxXMLDocument &Document() const { return m_document; }
    const TfrxSourcePages &SourcePages() const { return m_sources; }
    // The source object of an alias, or none.
    TfrxComponent *SourceObjectOf(const QString &alias) const { return m_sources.Dictionary().GetObject(alias); }
    // The page's objects as element children (what a prepared report holds).
    std::unique_ptr<TfrxXMLItem> PageElement(int index);
    // Estimated bytes recorded since the last memory check.
    qint64 MemoryCounter() const { return m_recorder.MemoryCounter(); }
    // Bytes the packed objects of all pages in memory take.
    qint64 PackedBytes() const { return m_table.PackedBytes(); }
    // Objects recorded since the store was last reset.
    qint64 RecordedObjects() const { return m_recorder.RecordedObjects(); }
    bool PageInMemory(int index) const;

private:
    bool writing() const { return m_writePage >= 0 && m_writePage < PageCount(); }
    bool useFileCache() const;
    void checkMemory();

    TfrxXMLDocument m_document;
    std::unique_ptr<TfrxOutline> m_outline;
    TfrxSourcePages m_sources;
    TfrxTextTable m_texts;
    TfrxPageTable m_table{m_document, m_sources, m_texts};
    TfrxPageRecorder m_recorder{m_table, m_sources, m_texts};
    TfrxAnchors m_anchors{m_document};
    TfrxPageCache m_cache;
    int m_writePage = -1;
    int m_partStart = 0;
    TfrxPass m_pass = TfrxPass::Final;
    int m_markOutline = 0; // top-level outline items before the pass
    bool m_running = false;
};
