/*
 * Keeps the preview's page, zoom and tool as plain values with the rules that move them. Every
 * change goes through a private setter that compares with the stored value and emits the matching
 * signal only on a difference; public methods clamp or derive the value before that. ModeZoom
 * derives a zoom from page and client sizes, ZoomText and ParseZoomText convert between the zoom
 * and the zoom box text, and RefreshInterval chooses how often a run's new pages are shown.
 */
#include "report/ui/tfrxpreviewstate.h"

#include "platform/loderaerror.h"
#include "report/base/frxfloat.h"
#include "report/base/frxunits.h"

#include <algorithm>
#include <cmath>

namespace {

// Room the zoom modes leave around the pages: 10 pixels each side of one
// page, and 10 each side plus 12 between the two of zmManyPages.
constexpr int kModeMargin = 20;
// 10 + 10 margins plus 12 between the two pages gives 32.
constexpr int kTwoPagesMargin = 32;

} // namespace

TfrxPreviewState::TfrxPreviewState(QObject *parent)
    : QObject(parent)
{
}

// ---- the current page

int TfrxPreviewState::ClampPage(int n, int pageCount)
{
    // With 5 pages, 0 gives 1 and 9 gives 5; with no pages any n gives 0.
    return pageCount <= 0 ? 0 : std::clamp(n, 1, pageCount);
}

void TfrxPreviewState::setPage(int n)
{
    if (n == m_pageNo)
        return;
    m_pageNo = n;
    emit PageNoChanged(n);
}

void TfrxPreviewState::SetPageNo(int n, int pageCount)
{
    setPage(ClampPage(n, pageCount));
}

void TfrxPreviewState::StartAtFirstPage()
{
    setPage(1);
}

void TfrxPreviewState::SetPageFromLayout(int index)
{
    // Index 0 becomes page 1; a negative index leaves the page unchanged.
    if (index >= 0)
        setPage(index + 1);
}

int TfrxPreviewState::ZoomPageIndex() const
{
    // A page number of 0 (no pages) still yields index 0.
    return std::max(m_pageNo, 1) - 1;
}

// ---- zoom

void TfrxPreviewState::setZoom(double z)
{
    if (z == m_zoom)
        return;
    m_zoom = z;
    emit ZoomChanged(z);
}

void TfrxPreviewState::setMode(TfrxZoomMode mode)
{
    if (mode == m_zoomMode)
        return;
    m_zoomMode = mode;
    emit ZoomModeChanged(mode);
}

bool TfrxPreviewState::SetZoom(double z)
{
    // Read before setMode below overwrites the mode.
    const bool wasTwoPages = m_zoomMode == TfrxZoomMode::zmManyPages;
    // A request of 0.1 becomes 0.25.
    setZoom(std::max(z, MinZoom));
    setMode(TfrxZoomMode::zmDefault);
    return wasTwoPages;
}

void TfrxPreviewState::SetZoomMode(TfrxZoomMode mode)
{
    setMode(mode);
}

int TfrxPreviewState::ColumnCount() const
{
    return m_zoomMode == TfrxZoomMode::zmManyPages ? 2 : 1;
}

double TfrxPreviewState::ModeZoom(TfrxZoomMode mode, double zoom, QSize page, QSize client)
{
    // An empty page counts as 1 pixel so the divisions below never divide by zero.
    const double w = std::max(page.width(), 1);
    const double h = std::max(page.height(), 1);
    switch (mode) {
    case TfrxZoomMode::zmWholePage:
        // Client height 1000 and page height 1123 give (1000 - 20) / 1123, about 0.873;
        // zmManyPages with client width 1200 and page width 794 gives (1200 - 32) / 1588, about
        // 0.736.
        zoom = (client.height() - kModeMargin) / h;
        break;
    case TfrxZoomMode::zmPageWidth:
        zoom = (client.width() - kModeMargin) / w;
        break;
    case TfrxZoomMode::zmManyPages:
        zoom = (client.width() - kTwoPagesMargin) / (2 * w);
        break;
    case TfrxZoomMode::zmDefault:
        break;
    }
    // A window too small for the mode's formula must not turn the pages
    // into nothing or upside down.
    return std::max(zoom, MinZoom);
}

void TfrxPreviewState::FitZoom(QSize page, QSize client)
{
    setZoom(ModeZoom(m_zoomMode, m_zoom, page, client));
}

QString TfrxPreviewState::ZoomText(double zoom)
{
    // A zoom of 0.873 goes through frxRound(87.3) and shows as "87%".
    return QString::number(frxRound(zoom * 100)) + QLatin1Char('%');
}

bool TfrxPreviewState::ParseZoomText(const QString &text, double &zoom, bool *empty)
{
    QString t = text;
    // "150 %" turns into "150  " here and "150" after the blanks go, read below as 1.5.
    t.replace(QLatin1Char('%'), QLatin1Char(' '));
    t.remove(QLatin1Char(' '));
    if (empty)
        *empty = t.isEmpty();
    if (t.isEmpty())
        return false;
    try {
        // Text that is no number throws LoderaError, which is caught and reported as false.
        zoom = StrToFloatAny(t) / 100;
    } catch (const LoderaError &) {
        return false;
    }
    // An infinite or NaN result is refused as well.
    return std::isfinite(zoom);
}

// ---- tool

void TfrxPreviewState::SetTool(Tool tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    emit ToolChanged(tool);
}

// ---- display while a run adds pages

int TfrxPreviewState::RefreshInterval(qint64 secondPageMs)
{
    // 3 ms gives 50, 7 ms gives 20, 12 ms gives 5.
    return secondPageMs <= 4 ? 50 : secondPageMs > 9 ? 5 : 20;
}
