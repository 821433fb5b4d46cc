/*
 * Prints a report's prepared pages on a printer. SendToPrinter reads the print options, selects
 * the printer they name, optionally lets the user change the settings, and calls Print. Print
 * turns the page numbers into a list and walks the pages once, or once per copy when collating;
 * printSheet builds each page, sets its paper, tray, copies and duplex on the printer, and paints
 * it. The job starts with the first sheet actually printed and ends after the walk. An exception
 * aborts the job, empties the page cache and ends progress before it is rethrown.
 */
#include "report/output/print/tfrxprintloop.h"

#include "report/base/frxunits.h"
#include "report/model/tfrxprintoptions.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportoptions.h"
#include "report/model/tfrxreportpage.h"
#include "report/output/print/frxpagenumbers.h"
#include "report/output/print/tfrxcustomprinter.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/output/print/tfrxprinters.h"
#include "report/output/print/tfrxruncontrol.h"
#include "report/output/view/tfrxpagepainter.h"

#include <QtMath>

namespace {
// The report's Odd and Even kinds map to the dialog's; every other kind becomes All.
TfrxPrintChoices::Kind choiceKind(TfrxPrintPages kind)
{
    switch (kind) {
    case TfrxPrintPages::ppOdd:
        return TfrxPrintChoices::Kind::Odd;
    case TfrxPrintPages::ppEven:
        return TfrxPrintChoices::Kind::Even;
    default:
        return TfrxPrintChoices::Kind::All;
    }
}

TfrxPrintPages printPages(TfrxPrintChoices::Kind kind)
{
    switch (kind) {
    case TfrxPrintChoices::Kind::Odd:
        return TfrxPrintPages::ppOdd;
    case TfrxPrintChoices::Kind::Even:
        return TfrxPrintPages::ppEven;
    default:
        return TfrxPrintPages::ppAll;
    }
}
} // namespace

TfrxPrintLoop::TfrxPrintLoop(TfrxPreviewPages &store, TfrxRunControl &control, TfrxPrinters &printers)
    : m_store(store), m_control(control), m_printers(printers)
{
}

bool TfrxPrintLoop::SendToPrinter(int shownPage)
{
    const TfrxPrintOptions *options = m_store.Report()->PrintOptions();
    TfrxPrintSettings settings;
    settings.copies = options->Copies();
    settings.collate = options->Collate();
    settings.pageNumbers = options->PageNumbers();
    settings.kind = options->PrintPages();
    settings.reverse = options->Reverse();

    // A printer name in the options that matches no queue leaves the current printer unchanged.
    const int named = m_printers.FindPrinter(options->Printer());
    if (named >= 0)
        m_printers.SetCurrentIndex(named);
    // A cancelled dialog stops before anything is printed.
    if (options->ShowDialog() && !askDialog(settings, shownPage))
        return false;
    Print(*m_printers.Current(), settings);
    return true;
}

bool TfrxPrintLoop::askDialog(TfrxPrintSettings &settings, int shownPage)
{
    TfrxPrintChoices choices;
    choices.copies = settings.copies;
    choices.collate = settings.collate;
    choices.pageNumbers = settings.pageNumbers;
    // The dialog opens on the page-numbers range when the options give any numbers, and on All
    // otherwise.
    choices.range = settings.pageNumbers.isEmpty() ? TfrxPrintChoices::Range::All
                                                   : TfrxPrintChoices::Range::PageNumbers;
    choices.kind = choiceKind(settings.kind);
    choices.reverse = settings.reverse;
    if (!m_control.PrintDialog(choices))
        return false;
    settings.copies = choices.copies;
    settings.collate = choices.collate;
    switch (choices.range) {
    case TfrxPrintChoices::Range::All:
        settings.pageNumbers.clear();
        break;
    case TfrxPrintChoices::Range::CurrentPage:
        // The current-page choice becomes a one-number list holding the page shown when printing
        // was asked for.
        settings.pageNumbers = QString::number(shownPage);
        break;
    case TfrxPrintChoices::Range::PageNumbers:
        settings.pageNumbers = choices.pageNumbers;
        break;
    }
    settings.kind = printPages(choices.kind);
    settings.reverse = choices.reverse;
    return true;
}

void TfrxPrintLoop::Print(TfrxCustomPrinter &printer, const TfrxPrintSettings &settings)
{
    m_kind = settings.kind;
    m_reverse = settings.reverse;
    m_control.PrintingStarted();
    QStringList pages;
    // An empty list admits every page, as the check in walkPages shows.
    ParsePageNumbers(settings.pageNumbers, pages, m_store.PageCount());

    m_control.SetTerminated(false);
    m_control.Progress(TfrxProgressEvent::Start, TfrxProgressType::ptPrinting, 0);
    // The report's name, or else the title the program gave its jobs.
    const TfrxReport *report = m_store.Report();
    const QString &name = report->ReportOptions()->Name();
    printer.setJobTitle(name.isEmpty() ? report->PrintJobTitle() : name);

    const int copies = qMax(1, settings.copies);
    // Collating repeats the whole walk once per copy with one copy per sheet; otherwise a single
    // walk asks the printer for every copy of each sheet. For example, 3 copies of pages 1 and 2
    // collated give 1, 2, 1, 2, 1, 2; uncollated they give sheets 1 and 2, each with a copy count
    // of 3.
    const int perSheetCopies = settings.collate ? 1 : copies;
    m_jobStarted = false;
    try {
        if (settings.collate) {
            for (int i = 0; i < copies; ++i) {
                // Terminated is checked again so that a stop arriving after the last page of a
                // copy ends the remaining copies.
                if (walkPages(printer, pages, perSheetCopies) == Walk::Stop || m_control.Terminated())
                    break;
            }
        } else {
            walkPages(printer, pages, perSheetCopies);
        }
        // m_jobStarted is false when no sheet was printed, or when termination has already aborted
        // the job.
        if (m_jobStarted && printer.JobOpen())
            printer.EndJob();
    } catch (...) {
        if (printer.JobOpen())
            printer.AbortJob();
        m_store.EmptyPageCache();
        m_control.Progress(TfrxProgressEvent::Stop, TfrxProgressType::ptPrinting, 0);
        throw;
    }
    m_control.Progress(TfrxProgressEvent::Stop, TfrxProgressType::ptPrinting, 0);
}

TfrxPrintLoop::Walk TfrxPrintLoop::walkPages(TfrxCustomPrinter &printer, const QStringList &pages,
                                             int perSheetCopies)
{
    const int count = m_store.PageCount();
    for (int step = 0; step < count; ++step) {
        // The reverse walk starts from the last index; with 5 pages, step 0 is index 4, which is
        // page 5.
        const int index = m_reverse ? count - 1 - step : step;
        const int number = index + 1;
        // The list holds numbers as text, so a page matches by its decimal form.
        if (!pages.isEmpty() && !pages.contains(QString::number(number)))
            continue;
        // Odd and even go by the page number, not by the position in the walk, so a reversed walk
        // selects the same pages.
        if ((m_kind == TfrxPrintPages::ppOdd && number % 2 == 0)
            || (m_kind == TfrxPrintPages::ppEven && number % 2 == 1))
            continue;
        // Termination is checked only before a page that would be printed, and it aborts a job
        // that is open.
        if (m_control.Terminated()) {
            if (printer.JobOpen())
                printer.AbortJob();
            m_jobStarted = false;
            return Walk::Stop;
        }
        printSheet(printer, index, perSheetCopies);
    }
    return Walk::Go;
}

void TfrxPrintLoop::printSheet(TfrxCustomPrinter &printer, int index, int perSheetCopies)
{
    TfrxReportPage *page = m_store.BuildPage(index);
    if (!page)
        return;
    // The job starts at the first page that builds, so a walk with no buildable page starts no
    // job.
    if (!m_jobStarted)
        printer.StartJob();
    const bool landscape = page->Orientation() == TPrinterOrientation::poLandscape;
    // Page index 0 uses its first-page bin and every other page its other-pages bin. Duplex is
    // shifted up by one into the printer's codes, where 1 keeps the driver's setting.
    printer.ApplyPrintLayout(page->PaperSize(), page->PaperWidth(), page->PaperHeight(), landscape,
                             index == 0 ? page->Bin() : page->BinOtherPages(), perSheetCopies,
                             int(page->Duplex()) + 1);
    printer.StartSheet();
    const QPoint dpi = printer.Resolution();
    // Scales from 96 units per inch to device dots. The offset moves drawing back by the printable
    // corner, so paper coordinates land on the paper; for example, OffsetLeft 4.23 mm at 600 dpi
    // gives -100 px.
    TfrxPagePainter(m_store).PaintPage(index, *printer.Canvas(), dpi.x() / 96.0, dpi.y() / 96.0,
                      -printer.OffsetLeft() * dpi.x() / 25.4, -printer.OffsetTop() * dpi.y() / 25.4);
    m_control.Progress(TfrxProgressEvent::Progress, TfrxProgressType::ptPrinting, index + 1);
    printer.EndSheet();
    m_control.ProcessMessages();
    // Set only after a sheet is printed, so later sheets of this job do not call StartJob again.
    m_jobStarted = true;
    m_store.EmptyPageCache();
}
