/*
 * Adds the program's windows to the headless report run: a progress window, the print dialog and
 * an error box. Progress() sends each step either to PreviewProgress or to the progress window,
 * which it creates on Start and destroys on Stop, and processes pending events after every step so
 * that a cancel in the window stops the report. PrintDialog copies the caller's choices into a
 * TfrxPrintDialog and copies them back only when it is accepted. frxInstallReportUi registers the
 * factory that gives later reports this run.
 */
#include "report/ui/tfrxreportuirun.h"

#include "report/base/tfrxresources.h"
#include "report/model/tfrxreport.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/ui/tfrxprintdialog.h"
#include "report/ui/tfrxprogress.h"

#include <QApplication>
#include <QMessageBox>

TfrxReportUiRun::TfrxReportUiRun(TfrxReport *report) : TfrxHeadlessReportRun(report) {}

TfrxReportUiRun::~TfrxReportUiRun() = default;

void TfrxReportUiRun::ShowReport(bool clearPrevious) { TfrxHeadlessReportRun::ShowReport(clearPrevious); }

void TfrxReportUiRun::ShowBuiltPages() {}

// Every "%d" in the localized text becomes the page number, e.g. page 12 puts "12" in its place; a
// running build before its final pass uses prRunningFirst.
QString TfrxReportUiRun::ProgressMessage(TfrxProgressType kind, int page, bool finalPass)
{
    QString key;
    switch (kind) {
    case TfrxProgressType::ptExporting:
        key = QStringLiteral("prExporting");
        break;
    case TfrxProgressType::ptPrinting:
        key = QStringLiteral("prPrinting");
        break;
    case TfrxProgressType::ptRunning:
        key = finalPass ? QStringLiteral("prRunning") : QStringLiteral("prRunningFirst");
        break;
    }
    return frxResources()->Get(key).replace(QStringLiteral("%d"), QString::number(page));
}

void TfrxReportUiRun::Progress(TfrxProgressEvent event, TfrxProgressType kind, int page)
{
    TfrxReport *report = Report();
    // Only a running build goes to the preview, and only when the report does not ask for the
    // old-style progress; exporting and printing always use the window.
    const bool toPreview = !report->OldStyleProgress() && kind == TfrxProgressType::ptRunning;
    switch (event) {
    case TfrxProgressEvent::Start:
        if (toPreview) {
            PreviewProgress(event, 0);
        } else if (report->ShowProgress()) {
            // A window left from an earlier Start is destroyed before the new one is made.
            m_progress.reset();
            m_progress = std::make_unique<TfrxProgress>();
            m_progress->Execute(0, QString(), true, false);
        }
        break;
    case TfrxProgressEvent::Progress:
        if (toPreview) {
            // The preview gets page - 1, e.g. 0 for page 1.
            PreviewProgress(event, page - 1);
        } else if (report->ShowProgress() && m_progress) {
            m_progress->SetMessage(ProgressMessage(kind, page, FinalPass()));
            // A cancelled window stops the report at once; the check after the switch covers the
            // other events.
            if (m_progress->Terminated())
                StopReport();
        }
        break;
    case TfrxProgressEvent::Stop:
        // The window is closed only on the path that opened it; a preview build ends through
        // PreviewProgress instead.
        if (!toPreview && report->ShowProgress())
            m_progress.reset();
        else if (toPreview)
            PreviewProgress(event, 0);
        break;
    }
    // Runs after every step on either path, so the window repaints and its cancel is seen.
    ProcessMessages();
    if (m_progress && m_progress->Terminated())
        StopReport();
}

void TfrxReportUiRun::ProcessMessages() { QApplication::processEvents(); }

bool TfrxReportUiRun::PrintDialog(TfrxPrintChoices &choices)
{
    TfrxPrintDialog dialog(QApplication::activeWindow());
    dialog.setCopies(choices.copies);
    dialog.setCollate(choices.collate);
    dialog.setPageNumbers(choices.pageNumbers);
    // Any range other than All opens with the page-numbers button checked.
    dialog.setRange(choices.range == TfrxPrintChoices::Range::All
                        ? TfrxPrintDialog::PrintRange::All
                        : TfrxPrintDialog::PrintRange::PageNumbers);
    // Both page kinds are converted by their integer values, so the two enums must keep the same
    // order.
    dialog.setPageKind(TfrxPrintDialog::PageKind(int(choices.kind)));
    dialog.setReverse(choices.reverse);
    // On cancel `choices` is left as it was passed in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choices.copies = dialog.copies();
    choices.collate = dialog.collate();
    switch (dialog.range()) {
    case TfrxPrintDialog::PrintRange::All:
        choices.range = TfrxPrintChoices::Range::All;
        break;
    case TfrxPrintDialog::PrintRange::CurrentPage:
        choices.range = TfrxPrintChoices::Range::CurrentPage;
        break;
    case TfrxPrintDialog::PrintRange::PageNumbers:
        choices.range = TfrxPrintChoices::Range::PageNumbers;
        break;
    }
    choices.pageNumbers = dialog.pageNumbers();
    choices.kind = TfrxPrintChoices::Kind(int(dialog.pageKind()));
    choices.reverse = dialog.reverse();
    return true;
}

void TfrxReportUiRun::ShowErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Hata"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void frxInstallReportUi()
{
    frxSetReportRunFactory([](TfrxReport *report) { return std::make_unique<TfrxReportUiRun>(report); });
}
