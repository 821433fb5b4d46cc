#pragma once
// The band engine: walks the report pages, places bands at the current
// vertical position of the current output page, starts a new page (or page
// column) when a band does not fit (a band exactly as tall as the free space
// still fits), and hands every placed band to its output.
//
// Around that core: the title once per page run, the page header, column
// header and reprinted headers on every new output page, the overlay under
// everything, page objects, master and nested data bands with headers,
// footers and groups, child bands, page and band columns, keep options
// (output since a remembered position moves to the next page as a whole),
// split bands, stretching objects, aggregates, the summary, the page footer
// at the page bottom, and a second pass that knows the page count.
//
// The engine is headless and knows no script: what it needs from the
// expression and script layer, and from whoever shows progress, comes
// through TfrxEngineHooks. It writes through TfrxEngineOutput, which the
// prepared pages store implements above this layer. The walk of the data
// bands is a class of its own (TfrxDataBandWalker); it shares the engine's
// state (TfrxEngineState) and uses the public operations below.
#include "report/engine/tfrxbandoutput.h"
#include "report/engine/tfrxengineaggregates.h"
#include "report/engine/tfrxenginebands.h"
#include "report/engine/tfrxenginehooks.h"
#include "report/engine/tfrxenginestate.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TfrxBand;
class TfrxEngineOutput;
class TfrxReport;
class TfrxReportPage;

class TfrxEngine
{
public:
    // The output is not owned and must outlive every Run.
    TfrxEngine(TfrxReport *report, TfrxEngineOutput *output);
    TfrxEngine(const TfrxEngine &) = delete;
    TfrxEngine &operator=(const TfrxEngine &) = delete;

    TfrxEngineHooks &Hooks() { return m_hooks; }
    TfrxReport *Report() const { return m_report; }

    // One complete run; false when the template's bands are misplaced (the
    // error lines are in the report's error list). Errors raised while a band
    // is output propagate after the datasets are released and the output is
    // finished; the pages output so far stay.
    bool Run();

    void ShowBand(TfrxBand *band);
    // The first band of that class on the current page (none: nothing).
    void ShowBand(const QMetaObject &bandClass);
    void NewPage();
    void NewColumn();
    void FinishPage();
    double FreeSpace() const;
    double ReservedFooterHeight() const;
    // Every loop of the run stops at its next check; the output so far stays.
    void StopReport() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }
    // The aggregate collected for the band being output (Null when no such
    // call was found in the band's memos before the run).
    QVariant AggregateValue(TfsAggregate kind, const QString &expression, const QString &bandName = {},
                            int flags = 0) const;

    // The current output position; scripts may move it.
    double CurX() const { return m_state.CurX; }
    void SetCurX(double v) { m_state.CurX = v; }
    double CurY() const { return m_state.CurY; }
    void SetCurY(double v) { m_state.CurY = v; }
    int CurColumn = 1;
    int CurVColumn = 0;
    double PageHeight = 0, PageWidth = 0;
    bool FinalPass = true;
    bool DoublePass() const;
    QDate StartDate;
    QTime StartTime;
    int TotalPages = 0;
    // "Line" and "Line#" as a memo of the band being shown reads them.
    int CurLine() const { return m_state.CurLine; }
    int CurLineThrough() const { return m_state.CurLineThrough; }
    bool Running = false;
    // Name of the object being processed, for error lines.
    const QString &CurObject() const { return m_state.CurObject; }
    // The band whose output is being prepared.
    TfrxBand *CurBand() const { return m_state.CurBand; }

private:
    enum class HeaderPlace { NewPage, NewColumn };
    enum class FooterRepeat { OncePerPage, EveryColumn };

    bool Initialize(QList<TfrxReportPage *> &pages);
    void RunReportPages(const QList<TfrxReportPage *> &pages);
    void RunPage(TfrxReportPage *page);
    void OutputPage(TfrxReportPage *page);
    void StartPageRun(TfrxReportPage *page);
    void OpenOutputPage();
    void ShowHeaderList(HeaderPlace place);
    void ShowPageObjects(TfrxReportPage *page);
    void ShowFooterBand(TfrxBand *band, FooterRepeat repeat);
    void ShowBandItself(TfrxBand *band);
    void SplitBand(TfrxBand *band);
    void PlaceBand(TfrxBand *band);

    TfrxReport *m_report;
    TfrxEngineOutput *m_output;
    TfrxEngineHooks m_hooks;
    TfrxEngineState m_state;
    TfrxBandOutput m_bandOutput;
    TfrxEngineBands m_bands;
    TfrxEngineAggregates m_aggregates;
    TfrxReportPage *m_page = nullptr;
    TfrxBand *m_columnHeader = nullptr, *m_columnFooter = nullptr, *m_pageFooter = nullptr;
    double m_columnStartY = 0;
    // CurY where the body of the page or column starts: under the repeated
    // headers, but above the title, which is content of its own.
    double m_bodyTop = 0;
    double m_titleTop = -1; // where the title printed on this page, or -1
    bool m_firstOfPass = false, m_firstPage = false, m_lastPage = false, m_printingHeaders = false;
    bool m_headersForColumn = false; // header-list bands repeat in a new page column
    bool m_terminated = false;
};
