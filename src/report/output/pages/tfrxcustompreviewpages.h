#pragma once
// TfrxCustomPreviewPages: the prepared pages store as its readers see it.
//
// A run writes into the store through the engine's own interface
// (TfrxEngineOutput); the preview, the print loop, the page-number variables
// of a run and the files read it back (PageCount, PagePixelSize, BuildPage,
// WritePageIndex, ...), and the preview may edit pages. The store knows
// nothing of the engine: the pass it writes and an anchor's position come
// with the engine's calls.
//
// Progress of a run is reported to whoever owns the store, through the
// handler set with SetRunProgress: start when a run begins, a step with the
// 1-based page number whenever a new output page is added, stop when the run
// ends. Without a handler nothing is reported.
#include "report/base/tfrxxmlreader.h"
#include "report/engine/tfrxengineoutput.h"

#include <QSize>
#include <QString>

#include <functional>

class QIODevice;
class TfrxReport;

enum class TfrxProgressType { ptRunning, ptExporting, ptPrinting };
enum class TfrxProgressEvent { Start, Progress, Stop };
// What OpenPreparedFile does when the file is missing.
enum class TfrxMissingFile { Ignore, Raise };

class TfrxCustomPreviewPages : public TfrxEngineOutput
{
public:
    // A run's progress: the event and, for Progress, the 1-based page number.
    using RunProgress = std::function<void(TfrxProgressEvent event, int page)>;

    explicit TfrxCustomPreviewPages(TfrxReport *report) : m_report(report) {}

    // --- reading
    // The rebuilt page, owned by the store's page cache; none for an index
    // outside the pages.
    virtual TfrxReportPage *BuildPage(int index) = 0;
    // Paper size in whole pixels; (0, 0) outside the pages.
    virtual QSize PagePixelSize(int index) = 0;
    // 0-based index of the output page being written; -1 when empty.
    virtual int WritePageIndex() const = 0;
    // Index of the page where the current report part began.
    virtual int PartStartPage() const = 0;
    // The pass being written; Final between runs.
    virtual TfrxPass Pass() const = 0;

    // --- besides what the engine writes
    virtual void Reset() = 0;
    // An object added to a template page during a run.
    virtual void CopyTemplateObject(TfrxComponent *obj) = 0;

    // --- editing
    virtual void InsertEmptyPage(int index) = 0;
    virtual void RemovePage(int index) = 0;
    virtual void ReplacePage(int index, TfrxReportPage *page) = 0;

    // --- prepared report files; malformed input throws LoderaError
    virtual void ReadPrepared(QIODevice *stream, TfrxXMLLoad mode = TfrxXMLLoad::Complete) = 0;
    virtual void WritePrepared(QIODevice *stream) = 0;
    virtual bool OpenPreparedFile(const QString &fileName, TfrxMissingFile missing = TfrxMissingFile::Ignore) = 0;
    virtual void SavePreparedFile(const QString &fileName) = 0;

    // --- anchors
    // 1-based page of the last anchor stored with that text (case ignored); 1
    // when there is none.
    virtual int AnchorPageOf(const QString &text) const = 0;

    TfrxReport *Report() const { return m_report; }
    void SetRunProgress(RunProgress handler) { m_runProgress = std::move(handler); }

protected:
    void ReportRunProgress(TfrxProgressEvent event, int page) const
    {
        if (m_runProgress)
            m_runProgress(event, page);
    }

private:
    TfrxReport *m_report;
    RunProgress m_runProgress;
};
