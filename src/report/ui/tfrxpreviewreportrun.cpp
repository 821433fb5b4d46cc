/*
 * Shows a report's pages in a preview and feeds the run's progress to it. The preview is either a
 * control already attached to the report, which is reused, or a new preview window whose control
 * is attached for the time it lives. ShowReport either builds at once (old-style progress) or
 * starts a single-shot timer whose BuildPages(false) runs from the event loop after the window is
 * up. Progress and failure reach whichever TfrxPreview the report currently holds, and
 * frxInstallReportPreview makes new runs of this kind.
 */
#include "report/ui/tfrxpreviewreportrun.h"

#include "report/model/tfrxreport.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/ui/tfrxpreview.h"
#include "report/ui/tfrxpreviewform.h"

#include <QApplication>
#include <QTimer>

TfrxPreviewReportRun::TfrxPreviewReportRun(TfrxReport *report)
    : TfrxReportUiRun(report), m_buildTimer(std::make_unique<QTimer>())
{
    // 50 ms, single shot: one build per ShowReport, run from the event loop rather than inside
    // ShowReport.
    m_buildTimer->setSingleShot(true);
    m_buildTimer->setInterval(50);
    QObject::connect(m_buildTimer.get(), &QTimer::timeout, [this] { BuildPages(false); });
}

TfrxPreviewReportRun::~TfrxPreviewReportRun()
{
    m_buildTimer->stop();
    // A window shown without Modal outlives nothing it cannot reach: it
    // drops the report when the report goes (TfrxPreview watches it).
}

TfrxPreviewForm *TfrxPreviewReportRun::PreviewForm() const
{
    return m_form.data();
}

TfrxPreview *TfrxPreviewReportRun::attachedPreview() const
{
    // qobject_cast yields null when the report holds no preview or one of another type; callers
    // treat both as "nothing attached".
    return qobject_cast<TfrxPreview *>(Report()->Preview());
}

void TfrxPreviewReportRun::ShowReport(bool clearPrevious)
{
    if (clearPrevious)
        PreviewPages()->Reset();
    if (Report()->OldStyleProgress()) {
        if (BuildPages(false))
            ShowBuiltPages();
        return;
    }
    // Started before ShowBuiltPages, because a modal window's exec() runs the event loop where the
    // timeout builds the pages into the window already shown.
    m_buildTimer->start();
    ShowBuiltPages();
    // A window closed before the timer ran must not leave a build behind it.
    if (!attachedPreview())
        m_buildTimer->stop();
}

void TfrxPreviewReportRun::ShowBuiltPages()
{
    TfrxReport *report = Report();
    // An attached control is pointed at the report's pages and refreshed in place; no window is
    // opened.
    if (TfrxPreview *preview = attachedPreview()) {
        preview->SetReport(report, PreviewPages());
        preview->UpdatePages();
        preview->UpdateZoom();
        preview->SetPageNo(preview->PageNo());
        return;
    }
    auto *form = new TfrxPreviewForm(QApplication::activeWindow());
    m_form = form;
    report->SetPreview(form->Preview());
    form->ApplyOptions(report);
    if (form->WantsMaximized())
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
    // Modal: exec() blocks until the window closes, and the report's link is cleared before the
    // form and its control are deleted.
    if (report->PreviewOptions()->Modal()) {
        form->exec();
        report->SetPreview(nullptr);
        delete form;
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        // Non-modal: the form deletes itself on close, and the link is cleared only if the report
        // still points at this form's control, so a preview attached since then keeps it.
        QObject::connect(form, &QObject::destroyed, report, [report, preview = form->Preview()] {
            if (report->Preview() == preview)
                report->SetPreview(nullptr);
        });
        form->show();
    }
}

bool TfrxPreviewReportRun::PreviewProgress(TfrxProgressEvent event, int page)
{
    TfrxPreview *preview = attachedPreview();
    // False when no preview is attached, true once the event was passed on.
    if (!preview)
        return false;
    switch (event) {
    case TfrxProgressEvent::Start:
        preview->RunStarted();
        break;
    case TfrxProgressEvent::Progress:
        preview->PageAdded(page);
        break;
    case TfrxProgressEvent::Stop:
        preview->RunFinished();
        break;
    }
    return true;
}

void TfrxPreviewReportRun::RunFailed()
{
    TfrxPreview *preview = attachedPreview();
    if (!preview)
        return;
    // The control leaves its preparing state first, then a window opened by this run and still
    // showing that control closes.
    if (preview->Preparing())
        preview->RunFinished();
    if (m_form && m_form->Preview() == preview)
        m_form->reject();
}

void frxInstallReportPreview()
{
    frxSetReportRunFactory([](TfrxReport *report) { return std::make_unique<TfrxPreviewReportRun>(report); });
}
