#pragma once
// TfrxPreview: the preview control.
//
// It shows the pages of a prepared pages store on a scrolling workspace. What
// is shown (the current page, the zoom with its mode, the tool of the mouse
// and the text search) is its TfrxPreviewState, with the rules that move it;
// the control feeds it the page count and the sizes, turns keys, buttons and
// the run's notifications into its operations, and scrolls and repaints. The
// zoom is recomputed for its mode whenever the view is updated (on a resize
// too). The window around it (TfrxPreviewForm) owns the toolbar; the control
// tells it what changed through signals and never reaches into it.
//
// While Locked the workspace paints plain grey, the mouse is ignored and
// layout updates are skipped; Unlock goes back to page 1. While Preparing,
// pages arrive one by one through PageAdded and the display is refreshed
// only every 5, 20 or 50 pages, chosen from how long the second page took.
//
// The store and the report are not owned; a report destroyed while the
// control exists makes the control reset itself and drop both.
#include "report/model/frxtypes.h"
#include "report/ui/tfrxpagelist.h"
#include "report/ui/tfrxpreviewstate.h"
#include "report/ui/tfrxtextsearch.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class TfrxPreviewPages;
class TfrxPreviewWorkspace;
class TfrxReport;

class TfrxPreview : public QWidget
{
    Q_OBJECT

public:
    using Tool = TfrxPreviewState::Tool;
    static constexpr double MinZoom = TfrxPreviewState::MinZoom;

    explicit TfrxPreview(QWidget *parent = nullptr);
    ~TfrxPreview() override;

    // Links the control to a report and its store (either may be null).
    void SetReport(TfrxReport *report, TfrxPreviewPages *pages);
    TfrxReport *Report() const;
    TfrxPreviewPages *PreviewPages() const { return m_pages; }
    int PageCount() const;

    // The toolbar buttons the window offers: the find, print and save keys
    // act only when their button is offered.
    void SetButtons(TfrxPreviewButtons buttons) { m_buttons = buttons; }
    TfrxPreviewButtons Buttons() const { return m_buttons; }

    // The view state that the workspace and the window observe.
    TfrxPreviewState &State() { return m_state; }
    const TfrxPreviewState &State() const { return m_state; }

    int PageNo() const { return m_state.PageNo(); }
    void SetPageNo(int n);
    void GoFirst();
    void GoPrior();
    void GoNext();
    void GoLast();
    void ScrollToPosition(int page, double top);

    double Zoom() const { return m_state.Zoom(); }
    void SetZoom(double z);
    TfrxZoomMode ZoomMode() const { return m_state.ZoomMode(); }
    void SetZoomMode(TfrxZoomMode mode);
    Tool CurrentTool() const { return m_state.CurrentTool(); }
    void SetTool(Tool tool);

    bool Locked() const { return m_locked; }
    bool Preparing() const { return m_preparing; }
    void Lock();
    void Unlock();
    void Reset();

    void PrintFromPreview();
    void FindText();
    void FindNext();
    void PageSetup();
    void ShowBusyMessage(const QString &text);
    void HideBusyMessage();
    void MouseWheel(int delta);

    // Run notifications of the report.
    void RunStarted();
    void PageAdded(int index);
    void RunFinished();
    // How often the display refreshes while pages are added (5, 20 or 50).
    int RefreshInterval() const { return m_refreshInterval; }

    // Layout and view.
    void UpdatePages();
    void UpdateZoom();
    void UpdateScrollRanges();
    const TfrxPageList &PageList() const { return m_pageList; }
    QRect PageRect(int index) const;
    TfrxPreviewWorkspace *Workspace() const { return m_workspace; }
    TfrxTextSearch &Search() { return m_search; }
    const TfrxTextSearch &Search() const { return m_search; }
    // Searches with the state set (a new search or find-next) and shows the
    // result; true when text was found.
    bool RunSearch();

    // Called by the workspace when its vertical position changed: the page
    // that is now current, without scrolling again.
    void PageFromScroll();
    // The pointer over page `index` at `pos` (workspace pixels from the
    // page's corner); `click` when a button was released on it.
    void HandlePageMouse(int index, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool click);

signals:
    void PageChanged(int pageNo);
    void ZoomChanged(double zoom);
    // Preparation started (true) or finished (false).
    void PreparingChanged(bool preparing);
    // The first page of a run arrived: the close button now cancels.
    void FirstPageShown();
    // A text for the window's message panel of the status bar.
    void StatusMessage(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TfrxPreviewWorkspace;
    void firePageChanged();
    void reportDestroyed();
    void scrollFoundIntoView();

    TfrxPreviewWorkspace *m_workspace;
    QTreeWidget *m_outline;
    QWidget *m_messagePanel;
    QLabel *m_messageLabel;
    QPushButton *m_cancelB;

    QPointer<TfrxReport> m_report;
    TfrxPreviewPages *m_pages = nullptr;
    TfrxPageList m_pageList;
    TfrxPreviewState m_state;
    TfrxTextSearch m_search{m_state.Search()};
    TfrxPreviewButtons m_buttons = TfrxPreviewButtons(0x7FF);

    bool m_locked = false;
    bool m_preparing = false;
    bool m_settingPage = false;
    int m_refreshInterval = 20;
    QElapsedTimer m_firstPageTime;
};
