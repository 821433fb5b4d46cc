/*
 * Implements the preview control: an outline tree, a scrolling workspace and a centred busy panel,
 * kept in step with the pages store it is given through the current page number, the zoom with its
 * mode, the mouse tool and the text search. Navigation, zoom changes and the run notifications
 * (RunStarted, then PageAdded once per page, then RunFinished) all end the same way: the page list
 * or the zoom is recomputed, the workspace gets new scroll ranges or a new position, the viewport
 * is repainted, and PageChanged or ZoomChanged tells the window. Lock holds back zoom updates and
 * mouse handling until Unlock, which returns to page 1 and recomputes the zoom. A destroyed report
 * is noticed through QObject::destroyed, and the store is dropped before the next paint.
 */
#include "report/ui/tfrxpreview.h"

#include "report/base/frxunits.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxreportrun.h"
#include "report/output/view/tfrxpagemouse.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/ui/tfrxpagesettingsform.h"
#include "report/ui/tfrxpreviewworkspace.h"
#include "report/ui/tfrxsearchdialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Pixels left above a page scrolled to the top, and added to both scroll ranges so the widest and
// the last page keep a margin.
constexpr int kPageGap = 10;

// The pointer of a tool when no object asks for another.
Qt::CursorShape toolPointer(TfrxPreview::Tool tool)
{
    return tool == TfrxPreview::Tool::HandTool ? Qt::OpenHandCursor : Qt::CrossCursor;
}

// The pointer a report object's Cursor number stands for (the numbers of the
// report files: 0 the default, -21 the hand, and so on down to -22).
Qt::CursorShape pointerShape(int cursor)
{
    // Several numbers share one shape (-5 and -22, -11 and -17, -12 and -16, -13 and -18); 0 and
    // any number outside -1..-22 fall to the arrow.
    switch (cursor) {
    case -1: return Qt::BlankCursor;
    case -2: return Qt::ArrowCursor;
    case -3: return Qt::CrossCursor;
    case -4: return Qt::IBeamCursor;
    case -5: case -22: return Qt::SizeAllCursor;
    case -6: return Qt::SizeBDiagCursor;
    case -7: return Qt::SizeVerCursor;
    case -8: return Qt::SizeFDiagCursor;
    case -9: return Qt::SizeHorCursor;
    case -10: return Qt::UpArrowCursor;
    case -11: case -17: return Qt::WaitCursor;
    case -12: case -16: return Qt::DragCopyCursor;
    case -13: case -18: return Qt::ForbiddenCursor;
    case -14: return Qt::SplitHCursor;
    case -15: return Qt::SplitVCursor;
    case -19: return Qt::BusyCursor;
    case -20: return Qt::WhatsThisCursor;
    case -21: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

TfrxPreview::TfrxPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrxPreview"));
    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("OutlineTree"));
    m_outline->setHeaderHidden(true);
    // The outline starts hidden at a fixed 120 pixels; the workspace takes the rest of the width
    // through its stretch of 1.
    m_outline->setFixedWidth(120);
    m_outline->hide();

    m_workspace = new TfrxPreviewWorkspace(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_outline);
    layout->addWidget(m_workspace, 1);

    // Message panel for long store operations, centred over the workspace.
    m_messagePanel = new QFrame(this);
    m_messagePanel->setObjectName(QStringLiteral("MessagePanel"));
    // The object was created as a QFrame just above, so the static_cast reaches its frame style
    // even though the field is typed QWidget.
    static_cast<QFrame *>(m_messagePanel)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_messagePanel->setAutoFillBackground(true);
    m_messagePanel->resize(260, 75);
    m_messageLabel = new QLabel(m_messagePanel);
    m_messageLabel->setObjectName(QStringLiteral("MessageL"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setGeometry(0, 12, 260, 20);
    m_cancelB = new QPushButton(m_messagePanel);
    m_cancelB->setObjectName(QStringLiteral("CancelB"));
    // Fixed pixels inside the 260 by 75 panel: a 75-wide button at x 92 has its centre near 130,
    // the middle of the panel.
    m_cancelB->setGeometry(92, 40, 75, 25);
    m_cancelB->setText(QStringLiteral("Vazgeç"));
    m_cancelB->hide();
    m_messagePanel->hide();

    // Focus given to the control passes on to the workspace, so the keyboard reaches the workspace
    // first; StrongFocus lets the control be focused by tab and by click.
    setFocusProxy(m_workspace);
    setFocusPolicy(Qt::StrongFocus);
}

TfrxPreview::~TfrxPreview()
{
    // The report's link is cleared only while it still points at this control; a report that now
    // previews elsewhere keeps that link. m_report is already null here when the report is gone.
    if (m_report && m_report->Preview() == this)
        m_report->SetPreview(nullptr);
}

void TfrxPreview::SetReport(TfrxReport *report, TfrxPreviewPages *pages)
{
    // All connections from the old report to this control go, so its destroyed signal can no
    // longer reset a control that now shows another report.
    if (m_report)
        disconnect(m_report, nullptr, this, nullptr);
    m_report = report;
    m_pages = pages;
    m_search.SetPages(pages);
    if (report)
        connect(report, &QObject::destroyed, this, &TfrxPreview::reportDestroyed);
}

TfrxReport *TfrxPreview::Report() const
{
    // Null once the report has been destroyed, because m_report is a QPointer.
    return m_report.data();
}

void TfrxPreview::reportDestroyed()
{
    // The store dies with the report: forget it before anything paints.
    m_pages = nullptr;
    m_search.SetPages(nullptr);
    // The page list, the search and the scroll ranges are emptied together; the page number is set
    // to 1 although PageCount now returns 0.
    m_pageList.Clear();
    m_pageNo = 1;
    m_workspace->SetRanges(0, 0);
    m_workspace->viewport()->update();
}

int TfrxPreview::PageCount() const
{
    return m_pages ? m_pages->PageCount() : 0;
}

QRect TfrxPreview::PageRect(int index) const
{
    // The rectangle depends on the workspace's client width and the current zoom, so one taken
    // before a resize or a zoom change no longer matches.
    return m_pageList.PageRect(index, m_workspace->ClientWidth(), m_zoom);
}

// --- pages

void TfrxPreview::firePageChanged()
{
    emit PageChanged(m_pageNo);
}

void TfrxPreview::setPageNoQuietly(int n)
{
    const int count = PageCount();
    // With no pages the number is 0; otherwise it is kept within 1..count, e.g. 12 with 10 pages
    // becomes 10 and -3 becomes 1. No signal is sent here.
    m_pageNo = count == 0 ? 0 : std::clamp(n, 1, count);
}

void TfrxPreview::SetPageNo(int n)
{
    setPageNoQuietly(n);
    // Page 0 means there are no pages: nothing scrolls, but PageChanged still goes out below.
    if (m_pageNo > 0) {
        // The page is set, not found from where the view ends up: the last
        // pages may not scroll up to the viewport's top.
        m_settingPage = true;
        // While the flag is set PageFromScroll returns early, so the scroll this causes cannot
        // change the page; e.g. a page whose top is at 500 puts the position at 490.
        m_workspace->SetVertPosition(PageRect(m_pageNo - 1).top() - kPageGap);
        m_settingPage = false;
        m_workspace->viewport()->update();
    }
    firePageChanged();
}

// At the ends the clamping holds the page: GoPrior on page 1 asks for 0 and stays on 1, GoNext on
// the last page stays there.
void TfrxPreview::GoFirst() { SetPageNo(1); }
void TfrxPreview::GoPrior() { SetPageNo(m_pageNo - 1); }
void TfrxPreview::GoNext() { SetPageNo(m_pageNo + 1); }
// With no pages this asks for page 0, which setPageNoQuietly keeps as 0.
void TfrxPreview::GoLast() { SetPageNo(PageCount()); }

void TfrxPreview::ScrollToPosition(int page, double top)
{
    const int count = PageCount();
    if (count == 0)
        return;
    // Out-of-range pages are clamped as in SetPageNo, but no PageChanged is sent; PageFromScroll
    // picks the page up if the position changes.
    page = std::clamp(page, 1, count);
    int position = PageRect(page - 1).top();
    // top counts from the page's top margin: the margin, converted from millimetres with fr1mm, is
    // added before zooming, so at zoom 2 the offset is (top + TopMargin * fr1mm) * 2 pixels. A top
    // of 0 goes to the page's edge and builds no page.
    if (top != 0) {
        double topMargin = 0;
        // A page the store cannot build adds no margin.
        if (TfrxReportPage *p = m_pages->BuildPage(page - 1))
            topMargin = p->TopMargin() * fr1mm;
        position += frxRound((top + topMargin) * m_zoom);
    }
    m_workspace->SetVertPosition(position - kPageGap);
}

void TfrxPreview::PageFromScroll()
{
    if (m_settingPage)
        return;
    const int found = m_pageList.FindPage(m_workspace->VertPosition(), m_zoom,
                                          TfrxPageList::PageFind::CurrentWhileScrolling);
    // A negative result means no page at that position: the old number stays, yet PageChanged is
    // still sent.
    if (found >= 0)
        m_pageNo = found + 1;
    firePageChanged();
}

// --- zoom and layout

void TfrxPreview::SetZoom(double z)
{
    // The zoom is never allowed below MinZoom, whatever the caller passes.
    m_zoom = std::max(z, MinZoom);
    // Leaving the two-column mode rebuilds the page list with one column; the mode is switched
    // first because UpdatePages reads it to choose the column count.
    if (m_zoomMode == TfrxZoomMode::zmManyPages) {
        m_zoomMode = TfrxZoomMode::zmDefault;
        UpdatePages();
    }
    m_zoomMode = TfrxZoomMode::zmDefault;
    // In the default mode UpdateZoom keeps this zoom and only refreshes the ranges, repaints and
    // sends ZoomChanged.
    UpdateZoom();
}

void TfrxPreview::SetZoomMode(TfrxZoomMode mode)
{
    m_zoomMode = mode;
    // The list is rebuilt first because the mode decides its column count; the zoom is then
    // computed against the new layout.
    UpdatePages();
    UpdateZoom();
}

void TfrxPreview::UpdatePages()
{
    // A new layout ends any earlier search: find-next does nothing until FindText is closed again.
    m_search.SetMade(false);
    m_search.DropRecording();
    m_pageList.Clear();
    // Two columns only in zmManyPages; every other mode lays pages out one below another.
    m_pageList.SetColumnCount(m_zoomMode == TfrxZoomMode::zmManyPages ? 2 : 1);
    const int count = PageCount();
    for (int i = 0; i < count; ++i) {
        // Sizes are taken unzoomed from the store; the zoom is applied later by PageRect and
        // UpdateScrollRanges.
        const QSize size = m_pages->PagePixelSize(i);
        m_pageList.AddPage(size.width(), size.height());
    }
}

void TfrxPreview::UpdateScrollRanges()
{
    // E.g. a widest page of 794 at zoom 1.5 gives a horizontal range of 1191 + 10 = 1201.
    m_workspace->SetRanges(frxRound(m_pageList.MaxWidth() * m_zoom) + kPageGap,
                           frxRound(m_pageList.Bottom() * m_zoom) + kPageGap);
}

void TfrxPreview::UpdateZoom()
{
    // Locked or empty: the zoom and the ranges stay as they are and no ZoomChanged is sent.
    if (m_locked || PageCount() == 0)
        return;
    // The current page's size decides the zoom; page 0, when no page is current, uses the first
    // page.
    const QSize size = m_pages->PagePixelSize(std::max(m_pageNo, 1) - 1);
    // At least 1, so a zero-sized page cannot divide by zero below.
    const double w = std::max(size.width(), 1);
    const double h = std::max(size.height(), 1);
    switch (m_zoomMode) {
    case TfrxZoomMode::zmWholePage:
        // Only the height is fitted, with 20 pixels to spare: client height 620 and page height
        // 1123 give 600 / 1123 ≈ 0.534.
        m_zoom = (m_workspace->ClientHeight() - 20) / h;
        break;
    case TfrxZoomMode::zmPageWidth:
        m_zoom = (m_workspace->ClientWidth() - 20) / w;
        break;
    case TfrxZoomMode::zmManyPages:
        // Two pages side by side with 32 pixels of margins and gap: client width 1000 and page
        // width 794 give 968 / 1588 ≈ 0.61.
        m_zoom = (m_workspace->ClientWidth() - 32) / (2 * w);
        break;
    case TfrxZoomMode::zmDefault:
        break;
    }
    // A window too small for the mode's formula must not turn the pages
    // into nothing or upside down.
    m_zoom = std::max(m_zoom, MinZoom);
    UpdateScrollRanges();
    m_workspace->viewport()->update();
    emit ZoomChanged(m_zoom);
}

void TfrxPreview::SetTool(Tool tool)
{
    m_tool = tool;
    // The tool's own pointer applies at once; HandlePageMouse may replace it when the pointer
    // passes over an object.
    m_workspace->viewport()->setCursor(toolPointer(tool));
}

void TfrxPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the busy panel centred on each resize, e.g. a control 741 wide puts the 260-wide panel
    // at x 240.
    m_messagePanel->move((width() - m_messagePanel->width()) / 2, (height() - m_messagePanel->height()) / 2);
}

// --- lock, reset, messages

void TfrxPreview::Lock()
{
    // Only the flag and a repaint: UpdateZoom and HandlePageMouse check m_locked themselves.
    m_locked = true;
    m_workspace->viewport()->update();
}

void TfrxPreview::Unlock()
{
    // The panel is hidden and the page goes back to 1 without scrolling or a signal; UpdateZoom
    // runs only after the lock is off, since it returns early while locked.
    HideBusyMessage();
    m_locked = false;
    setPageNoQuietly(1);
    UpdateZoom();
    m_workspace->viewport()->update();
}

void TfrxPreview::Reset()
{
    // The store reset and the list rebuild happen under the lock so UpdateZoom cannot run halfway;
    // SetPageNo(0) then clamps to 1, or 0 without pages, sends PageChanged, and the view returns
    // to the top-left corner.
    Lock();
    if (m_pages)
        m_pages->Reset();
    UpdatePages();
    Unlock();
    m_outline->clear();
    SetPageNo(0);
    m_workspace->SetHorzPosition(0);
    m_workspace->SetVertPosition(0);
}

void TfrxPreview::ShowBusyMessage(const QString &text)
{
    m_messageLabel->setText(text);
    m_messagePanel->show();
    m_messagePanel->raise();
    // repaint, not update, paints at once, so the panel appears even while a long operation keeps
    // the event loop from running.
    m_messagePanel->repaint();
}

void TfrxPreview::HideBusyMessage()
{
    m_messagePanel->hide();
    m_cancelB->hide();
}

void TfrxPreview::MouseWheel(int delta)
{
    // Only the sign counts: any positive delta scrolls up one WheelStep, zero and negative deltas
    // scroll down one.
    m_workspace->SetVertPosition(m_workspace->VertPosition() + (delta > 0 ? -1 : 1) * TfrxPreviewWorkspace::WheelStep);
}

// --- a run filling the store while the window shows

void TfrxPreview::RunStarted()
{
    // A run starting while one is still preparing keeps what is shown; otherwise everything is
    // reset first.
    if (!m_preparing)
        Reset();
    m_pageNo = 1;
    m_preparing = true;
    emit PreparingChanged(true);
}

void TfrxPreview::PageAdded(int index)
{
    // A page enters the layout only on the final pass, or when the store has no host to ask;
    // without a store nothing is added.
    const bool finalPass = !m_pages || !m_pages->Host() || m_pages->Host()->FinalPass();
    if (finalPass && m_pages) {
        const QSize size = m_pages->PagePixelSize(index);
        m_pageList.AddPage(size.width(), size.height());
    }
    // The first page goes to page 1, sets the zoom and starts the timer that measures how long the
    // second page takes.
    if (index == 0) {
        m_outline->clear();
        SetPageNo(1);
        UpdateZoom();
        emit FirstPageShown();
        m_firstPageTime.start();
    } else if (index == 1) {
        const qint64 ms = m_firstPageTime.isValid() ? m_firstPageTime.elapsed() : 0;
        // A quick second page refreshes rarely: 3 ms gives every 50 pages, 7 ms every 20, 12 ms
        // every 5. An invalid timer counts as 0 ms, giving 50.
        m_refreshInterval = ms <= 4 ? 50 : ms > 9 ? 5 : 20;
        SetPageNo(1);
        UpdateZoom();
    } else if (index % m_refreshInterval == 0) {
        firePageChanged();
        UpdateScrollRanges();
    }
    // Lets the window paint and take input, the cancel button too, while the run keeps adding
    // pages.
    QApplication::processEvents();
}

void TfrxPreview::RunFinished()
{
    m_preparing = false;
    // The last refresh counts the pages added since the previous interval and makes them reachable
    // by scrolling.
    firePageChanged();
    UpdateScrollRanges();
    UpdateZoom();
    m_outline->clear();
    emit PreparingChanged(false);
}

// --- keys

void TfrxPreview::keyPressEvent(QKeyEvent *event)
{
    // With Ctrl, PageUp and PageDown move whole pages; without it they scroll by LargeStep.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (ctrl)
            SetPageNo(m_pageNo - 1);
        else
            m_workspace->SetVertPosition(m_workspace->VertPosition() - TfrxPreviewWorkspace::LargeStep);
        break;
    case Qt::Key_PageDown:
        if (ctrl)
            SetPageNo(m_pageNo + 1);
        else
            m_workspace->SetVertPosition(m_workspace->VertPosition() + TfrxPreviewWorkspace::LargeStep);
        break;
    case Qt::Key_Home:
        GoFirst();
        break;
    case Qt::Key_End:
        GoLast();
        break;
    case Qt::Key_Up:
        m_workspace->SetVertPosition(m_workspace->VertPosition() - TfrxPreviewWorkspace::SmallStep);
        break;
    case Qt::Key_Down:
        m_workspace->SetVertPosition(m_workspace->VertPosition() + TfrxPreviewWorkspace::SmallStep);
        break;
    case Qt::Key_Left:
        m_workspace->SetHorzPosition(m_workspace->HorzPosition() - TfrxPreviewWorkspace::SmallStep);
        break;
    case Qt::Key_Right:
        m_workspace->SetHorzPosition(m_workspace->HorzPosition() + TfrxPreviewWorkspace::SmallStep);
        break;
    case Qt::Key_F3:
        // F3 runs only a search that FindText has marked as made.
        if (m_buttons.testFlag(TfrxPreviewButton::pbFind))
            FindNext();
        break;
    case Qt::Key_F:
        if (ctrl && m_buttons.testFlag(TfrxPreviewButton::pbFind))
            FindText();
        else
            event->ignore();
        break;
    case Qt::Key_P:
        if (ctrl && m_buttons.testFlag(TfrxPreviewButton::pbPrint))
            PrintFromPreview();
        else
            event->ignore();
        break;
    default:
        event->ignore();
        return;
    }
}

// --- printing

void TfrxPreview::PrintFromPreview()
{
    // No printing while a run fills the store or without a store.
    if (m_preparing || !m_pages)
        return;
    Lock();
    // The control is unlocked whether printing ends normally or throws; the exception goes on to
    // the caller, where the window shows std::exception texts.
    try {
        m_report->Run()->PrintPrepared(m_pageNo);
    } catch (...) {
        Unlock();
        throw;
    }
    Unlock();
}

// --- search

void TfrxPreview::FindText()
{
    if (!m_pages)
        return;
    TfrxSearchDialog dialog(this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        // From the top starts at index 0; otherwise at the current page's index, page 0 counting
        // as page 1.
        m_search.Start(dialog.SearchText(), dialog.MatchCase(), dialog.FromTop() ? 0 : std::max(m_pageNo, 1) - 1);
        RunSearch();
    }
    // Closing the dialog in any way makes find-next available.
    m_search.SetMade(true);
}

void TfrxPreview::FindNext()
{
    if (m_search.Made())
        RunSearch();
}

bool TfrxPreview::RunSearch()
{
    // Whether a mark from the previous match is on screen, so a failed search repaints only when
    // there is a mark to remove.
    const bool wasFound = m_search.Found();
    if (!m_search.Run()) {
        // Nothing more to show; a mark left from an earlier match goes.
        if (wasFound)
            m_workspace->viewport()->update();
        return false;
    }
    scrollFoundIntoView();
    m_workspace->viewport()->update();
    return true;
}

void TfrxPreview::scrollFoundIntoView()
{
    const QRect page = PageRect(m_search.FoundPage());
    const QRect found = m_search.FoundRect();
    // The match's rectangle is in unzoomed page coordinates: it is scaled by the zoom, then moved
    // by the page's place in the workspace.
    const int top = page.top() + frxRound(found.top() * m_zoom);
    const int bottom = page.top() + frxRound((found.top() + found.height()) * m_zoom);
    const int left = page.left() + frxRound(found.left() * m_zoom);
    const int right = page.left() + frxRound((found.left() + found.width()) * m_zoom);
    const int vpos = m_workspace->VertPosition();
    const int hpos = m_workspace->HorzPosition();
    // Scrolls only when the match is not wholly visible, and then so its bottom sits 20 pixels
    // above the viewport's bottom: bottom 1500 and client height 600 give position 920.
    if (top < vpos || bottom > vpos + m_workspace->ClientHeight())
        m_workspace->SetVertPosition(bottom - m_workspace->ClientHeight() + 20);
    // The same rule across: the match's right edge ends up 20 pixels inside the viewport.
    if (left < hpos || right > hpos + m_workspace->ClientWidth())
        m_workspace->SetHorzPosition(right - m_workspace->ClientWidth() + 20);
}

// --- page settings

void TfrxPreview::PageSetup()
{
    // Needs a finished run, a store and a current page.
    if (m_preparing || !m_pages || m_pageNo < 1)
        return;
    TfrxReportPage *shown = m_pages->BuildPage(m_pageNo - 1);
    if (!shown)
        return;
    TfrxPageSettingsForm dialog(this);
    // The dialog edits a copy: the store's rebuilt page belongs to its cache.
    std::unique_ptr<TfrxReportPage> page(TfrxPageSettingsForm::CopyPage(shown));
    dialog.SetPage(page.get());
    // Cancel leaves the store and the report as they were; the copy is freed by the unique_ptr on
    // every return.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.ApplyToAll()) {
        if (TfrxReport *report = m_report.data()) {
            // Only report pages get the layout; other objects in the report's page list fail the
            // qobject_cast and are skipped.
            for (int i = 0; i < report->PagesCount(); ++i)
                if (auto *p = qobject_cast<TfrxReportPage *>(report->Pages(i)))
                    TfrxPageSettingsForm::CopyLayout(page.get(), p);
        }
        // Prepared again into this control: the build reports its pages here.
        if (TfrxReport *report = m_report.data())
            report->BuildPages(true);
    } else {
        // Only the shown page is replaced, under the lock; the list is rebuilt because the page's
        // size may have changed, and Unlock returns to page 1.
        Lock();
        m_pages->ReplacePage(m_pageNo - 1, page.get());
        UpdatePages();
        Unlock();
    }
}

// --- pointer over a page

void TfrxPreview::HandlePageMouse(int index, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool click)
{
    Q_UNUSED(button);
    Q_UNUSED(mods);
    // The mouse is ignored while locked or without a store.
    if (!m_pages || m_locked)
        return;
    // The offsets are 0 because pos is already measured from the page's corner.
    const TfrxMouseResult found = TfrxPageMouse(*m_pages).HandleMouse(index, pos.x(), pos.y(), m_zoom, 0, 0,
                                                       click ? TfrxMouseAction::Click : TfrxMouseAction::Move);
    // The tool's own pointer unless an object under it asks for another; the
    // message panel shows the URL of the object, or nothing.
    m_workspace->viewport()->setCursor(found.cursor != 0 ? pointerShape(found.cursor) : toolPointer(m_tool));
    emit StatusMessage(found.url);
    // A move only sets the pointer and the status text; a click on something with no URL does
    // nothing more.
    if (!click || found.url.isEmpty())
        return;
    // Targets are tried in order: a page with a position, a page alone, then an outside URL, which
    // opens only when no page is named.
    if (found.showPage >= 0 && found.showTop >= 0) {
        ScrollToPosition(found.showPage + 1, found.showTop); // an anchor, where it was stored
    } else if (found.showPage >= 0) {
        SetPageNo(found.showPage + 1);
    } else if (!found.openUrl.isEmpty()) {
        // fromUserInput also accepts text without a scheme, such as a bare host name.
        QDesktopServices::openUrl(QUrl::fromUserInput(found.openUrl));
    }
}
