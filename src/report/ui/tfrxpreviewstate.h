#pragma once
// TfrxPreviewState: what the preview shows, apart from the pages themselves.
//
// The current page, the zoom with its mode, the tool of the mouse and the
// text search, with the rules that move them; the preview control, its
// workspace and its window read and write it and repaint when it changes.
// It knows no widget and no page store: whatever it needs of them (the page
// count, a page's size, the client size) comes in as arguments, so the rules
// are exercised without a window.
//
// Pages. PageNo is 1-based and within 1 .. page count; without pages it is 0.
// A new control, a run that starts and a store that went away begin at 1
// whether or not pages exist yet.
//
// Zoom. Never below MinZoom. Setting a zoom leaves the modes (zmDefault); a
// mode other than zmDefault recomputes the zoom from the size of the current
// page and the client area whenever the view is updated:
//   zmWholePage  (client height - 20) / page height
//   zmPageWidth  (client width - 20) / page width
//   zmManyPages  (client width - 32) / (2 * page width), two pages a row
// The zoom tool's click moves it by ZoomStep. The zoom box shows it as whole
// percent and reads a percentage typed with or without '%' and blanks.
//
// Signals fire only on a real change of the value.
#include "report/model/frxtypes.h"
#include "report/ui/tfrxsearchstate.h"

#include <QObject>
#include <QSize>

class TfrxPreviewState : public QObject
{
    Q_OBJECT

public:
    enum class Tool { HandTool, ZoomTool };
    Q_ENUM(Tool)

    static constexpr double MinZoom = 0.25;
    static constexpr double ZoomStep = 0.25;

    explicit TfrxPreviewState(QObject *parent = nullptr);

    // ---- the current page
    int PageNo() const { return m_pageNo; }
    // `n` within 1 .. pageCount, or 0 without pages.
    static int ClampPage(int n, int pageCount);
    void SetPageNo(int n, int pageCount);
    // Back to page 1, pages or not (see the class comment).
    void StartAtFirstPage();
    // The page that the layout found at the scroll position (0-based index;
    // -1 when none, and the page stays) becomes current.
    void SetPageFromLayout(int index);
    int NextPage(int pageCount) const { return ClampPage(m_pageNo + 1, pageCount); }
    int PriorPage(int pageCount) const { return ClampPage(m_pageNo - 1, pageCount); }
    // The page (0-based) whose size the zoom modes take: the current one, the
    // first while there is none.
    int ZoomPageIndex() const;

    // ---- zoom
    double Zoom() const { return m_zoom; }
    TfrxZoomMode ZoomMode() const { return m_zoomMode; }
    // The zoom `z` (MinZoom when below it) in zmDefault mode. True when the
    // pages must be laid out again: two pages a row become one.
    bool SetZoom(double z);
    void SetZoomMode(TfrxZoomMode mode);
    // Pages side by side in a row of the layout.
    int ColumnCount() const;
    double ZoomedIn() const { return m_zoom + ZoomStep; }
    double ZoomedOut() const { return m_zoom - ZoomStep; }
    // The zoom that `mode` gives a page of `page` pixels (at zoom 1) in a
    // client area of `client` pixels; `zoom` itself in zmDefault. Never below
    // MinZoom, however small the window; an empty page counts as 1 x 1.
    static double ModeZoom(TfrxZoomMode mode, double zoom, QSize page, QSize client);
    // The zoom recomputed for the mode (see ModeZoom).
    void FitZoom(QSize page, QSize client);

    // What the zoom box shows for `zoom`: whole percent and '%' ("50%").
    static QString ZoomText(double zoom);
    // The zoom (1.0 = 100 %) of a zoom box text: '%' and blanks are dropped
    // and the rest read as a number with either decimal separator. False when
    // it is no number; an empty rest is false too, with `empty` set.
    static bool ParseZoomText(const QString &text, double &zoom, bool *empty = nullptr);

    // ---- tool
    Tool CurrentTool() const { return m_tool; }
    void SetTool(Tool tool);

    // ---- search
    TfrxSearchState &Search() { return m_search; }
    const TfrxSearchState &Search() const { return m_search; }

    // ---- display while a run adds pages
    // Every how many pages the display refreshes, from how many milliseconds
    // the second page took after the first: 50 when at most 4, 5 when more
    // than 9, else 20.
    static int RefreshInterval(qint64 secondPageMs);

signals:
    void PageNoChanged(int pageNo);
    void ZoomChanged(double zoom);
    void ZoomModeChanged(TfrxZoomMode mode);
    void ToolChanged(TfrxPreviewState::Tool tool);

private:
    void setPage(int n);
    void setZoom(double z);
    void setMode(TfrxZoomMode mode);

    int m_pageNo = 1;
    double m_zoom = 1.0;
    TfrxZoomMode m_zoomMode = TfrxZoomMode::zmDefault;
    Tool m_tool = Tool::HandTool;
    TfrxSearchState m_search;
};
