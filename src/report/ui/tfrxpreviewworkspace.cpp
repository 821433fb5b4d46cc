/*
 * Scroll area that draws the preview control's pages on a grey background and passes mouse, wheel
 * and key input back to the control. The control owns the layout (PageRect, PageList, zoom) and
 * the page store; this widget keeps only the content sizes the control sets through SetRanges and
 * maps them onto the scroll bars. Painting and hit tests look only at pages within 20 of the page
 * at the vertical scroll position. A resize refreshes the bars and asks the control for a new
 * zoom, and a vertical scroll asks it for the current page.
 */
#include "report/output/view/tfrxpagepainter.h"
#include "report/ui/tfrxpreviewworkspace.h"

#include "report/base/frxunits.h"
#include "report/output/canvas/qtcanvas.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/ui/tfrxpreview.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

const QColor kWorkspaceGrey(128, 128, 128);
// Pages on either side of the one at the scroll position that painting and hit tests consider;
// index 50 gives indexes 30 through 70.
constexpr int kPagesAround = 20;

} // namespace

TfrxPreviewWorkspace::TfrxPreviewWorkspace(TfrxPreview *preview)
    : QAbstractScrollArea(preview), m_preview(preview)
{
    setObjectName(QStringLiteral("TfrxPreviewWorkspace"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Bars that come and go would change the client size that the zoom
    // modes compute from, and that again the bars.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::OpenHandCursor);
    viewport()->setMouseTracking(true);
    // Arrow clicks move by SmallStep; clicks beside the thumb by LargeStep (barAction).
    horizontalScrollBar()->setSingleStep(SmallStep);
    verticalScrollBar()->setSingleStep(SmallStep);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { barAction(action, Qt::Horizontal); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { barAction(action, Qt::Vertical); });
    // A new zoom draws every page anew.
    connect(&preview->State(), &TfrxPreviewState::ZoomChanged, viewport(), qOverload<>(&QWidget::update));
}

// Client sizes are the viewport's; positions are the scroll bar values, in pixels of the laid-out
// content.
int TfrxPreviewWorkspace::ClientWidth() const { return viewport()->width(); }
int TfrxPreviewWorkspace::ClientHeight() const { return viewport()->height(); }
int TfrxPreviewWorkspace::HorzPosition() const { return horizontalScrollBar()->value(); }
int TfrxPreviewWorkspace::VertPosition() const { return verticalScrollBar()->value(); }
void TfrxPreviewWorkspace::SetHorzPosition(int value) { horizontalScrollBar()->setValue(value); }
void TfrxPreviewWorkspace::SetVertPosition(int value) { verticalScrollBar()->setValue(value); }

// The full content sizes are kept so updateBars can recompute the bars when the client size
// changes.
void TfrxPreviewWorkspace::SetRanges(int horzRange, int vertRange)
{
    m_horzRange = horzRange;
    m_vertRange = vertRange;
    updateBars();
}

void TfrxPreviewWorkspace::updateBars()
{
    // The bar's maximum is the range less the visible part, so the thumb
    // stands for the client size and a position never shows past the range.
    QScrollBar *h = horizontalScrollBar();
    // Range 3000 with a client width of 800 gives a bar from 0 to 2200 with a page step of 800.
    h->setPageStep(std::max(ClientWidth(), 1));
    h->setRange(0, std::max(0, m_horzRange - ClientWidth()));
    QScrollBar *v = verticalScrollBar();
    v->setPageStep(std::max(ClientHeight(), 1));
    v->setRange(0, std::max(0, m_vertRange - ClientHeight()));
}

void TfrxPreviewWorkspace::barAction(int action, Qt::Orientation orientation)
{
    // A click beside the thumb moves by the large step, not by the client size
    // that the thumb's length stands for.
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // The slider position already reflects the page step but the value is not yet updated, so
    // bar->value() is still the old position and the position set here replaces the page step's.
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(bar->value() + LargeStep);
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(bar->value() - LargeStep);
}

void TfrxPreviewWorkspace::resizeEvent(QResizeEvent *event)
{
    // The bars need the new client size before the control recomputes the zoom from it.
    QAbstractScrollArea::resizeEvent(event);
    updateBars();
    m_preview->UpdateZoom();
}

void TfrxPreviewWorkspace::scrollContentsBy(int, int dy)
{
    // Each scroll repaints the whole viewport; only a vertical move asks the control for a new
    // current page.
    viewport()->update();
    if (dy != 0)
        m_preview->PageFromScroll();
}

QRect TfrxPreviewWorkspace::visibleRect(int index) const
{
    // Page box in content coordinates moved into viewport coordinates.
    return m_preview->PageRect(index).translated(-HorzPosition(), -VertPosition());
}

void TfrxPreviewWorkspace::PagesToConsider(int &first, int &last) const
{
    const TfrxPageList &list = m_preview->PageList();
    // When the scroll position finds no page, the window starts at the first; with an empty list
    // last becomes -1 and callers loop over nothing.
    int at = list.FindPage(VertPosition(), m_preview->Zoom());
    if (at < 0)
        at = 0;
    first = std::max(0, at - kPagesAround);
    last = std::min(list.Count() - 1, at + kPagesAround);
}

void TfrxPreviewWorkspace::PaintPages(Canvas &canvas, const QRect &clip)
{
    TfrxPreviewPages *pages = m_preview->PreviewPages();
    if (!pages)
        return;
    // first 0 and last -1 loop over nothing unless PagesToConsider widens them.
    int first = 0, last = -1;
    PagesToConsider(first, last);
    const double zoom = m_preview->Zoom();
    for (int i = first; i <= last; ++i) {
        const QRect r = visibleRect(i);
        if (!r.intersects(clip))
            continue;
        // Right and bottom are the first column and row past the box, so the frame drawn at right
        // - 1 and bottom - 1 stays inside it.
        const int left = r.left(), top = r.top();
        const int right = left + r.width(), bottom = top + r.height();
        // The sheet one pixel short of the page's box, its shadow one pixel
        // outside along the right and the bottom.
        CanvasPen pen;
        pen.color = Qt::black;
        pen.width = 1;
        canvas.setPen(pen);
        CanvasBrush brush;
        brush.color = Qt::white;
        canvas.setBrush(brush);
        canvas.rectangle(left, top, right - 1, bottom - 1);
        canvas.moveTo(right - 1, top + 1);
        canvas.lineTo(right - 1, bottom - 1);
        canvas.lineTo(left, bottom - 1);
        // Page content is drawn after its frame, at the box's top-left, with the same zoom in both
        // directions.
        TfrxPagePainter(*pages).PaintPage(i, canvas, zoom, zoom, left, top);
    }
}

void TfrxPreviewWorkspace::paintEvent(QPaintEvent *event)
{
    QtCanvas canvas(CanvasKind::Screen);
    if (!canvas.begin(viewport()))
        return;
    // The screen canvas is set to 96 by 96 resolution before anything is drawn.
    canvas.setResolution(96, 96);
    QPainter *p = canvas.painter();
    const QRect client = viewport()->rect();
    // Locked, no pages or no layout: the whole viewport is grey and nothing else is drawn.
    if (m_preview->Locked() || m_preview->PageCount() == 0 || m_preview->PageList().Count() == 0) {
        p->fillRect(client, kWorkspaceGrey);
        return;
    }
    // Grey only around the pages, so they do not flicker.
    QRegion around = event->region();
    int first = 0, last = -1;
    PagesToConsider(first, last);
    for (int i = first; i <= last; ++i) {
        const QRect r = visibleRect(i);
        // Only boxes overlapping the viewport vertically are cut out of the grey region.
        if (r.top() < client.bottom() && r.bottom() > 0)
            around -= r;
    }
    p->setClipRegion(around);
    p->fillRect(client, kWorkspaceGrey);
    // The clip goes back to the event's region for the pages and the search mark.
    p->setClipRegion(event->region());

    PaintPages(canvas, event->rect());

    const TfrxTextSearch &search = m_preview->Search();
    if (search.Found()) {
        const QRect page = visibleRect(search.FoundPage());
        const QRect found = search.FoundRect();
        const double zoom = m_preview->Zoom();
        // The found box is in page units at zoom 1, scaled and shifted onto the page and widened
        // one pixel to each side: left 100, width 50, zoom 1.5 and page left 20 give x1 = 169 and
        // x2 = 246.
        const int x1 = page.left() + frxRound(found.left() * zoom) - 1;
        const int x2 = page.left() + frxRound((found.left() + found.width()) * zoom) + 1;
        const int y1 = page.top() + frxRound(found.top() * zoom);
        const int y2 = page.top() + frxRound((found.top() + found.height()) * zoom);
        // XOR with white inverts what is already painted, so the mark shows over the page.
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // Rows y1 to y2, both included; columns x1 up to but not including x2.
        p->fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2)), Qt::white);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

// --- mouse and keys

void TfrxPreviewWorkspace::mousePressEvent(QMouseEvent *event)
{
    // Input is ignored while locked or without pages; a press takes the focus so keys reach
    // keyPressEvent.
    if (m_preview->Locked() || m_preview->PageCount() == 0)
        return;
    setFocus();
    // Only a left press with the hand tool starts a drag, recording the press point and the scroll
    // position at that moment.
    if (event->button() == Qt::LeftButton && m_preview->CurrentTool() == TfrxPreview::Tool::HandTool) {
        m_dragging = true;
        m_dragStart = event->position().toPoint();
        m_dragOrigin = QPoint(HorzPosition(), VertPosition());
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
}

void TfrxPreviewWorkspace::mouseMoveEvent(QMouseEvent *event)
{
    if (m_preview->Locked() || m_preview->PageCount() == 0)
        return;
    const QPoint pos = event->position().toPoint();
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // Start (100, 100) with origin (0, 500) and the mouse at (80, 60) gives moved (-20, -40)
        // and positions (20, 540), so the content follows the hand.
        const QPoint moved = pos - m_dragStart;
        SetHorzPosition(m_dragOrigin.x() - moved.x());
        SetVertPosition(m_dragOrigin.y() - moved.y());
        return;
    }
    // A move with no button held goes to the page as a hover, not a click.
    if (event->buttons() == Qt::NoButton)
        handleMouse(pos, Qt::NoButton, event->modifiers(), false);
}

void TfrxPreviewWorkspace::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_preview->Locked() || m_preview->PageCount() == 0)
        return;
    // The zoom tool acts on release: left zooms in by ZoomStep, right zooms out; no click reaches
    // the page.
    if (m_preview->CurrentTool() == TfrxPreview::Tool::ZoomTool) {
        if (event->button() == Qt::LeftButton)
            m_preview->SetZoom(m_preview->State().ZoomedIn());
        else if (event->button() == Qt::RightButton)
            m_preview->SetZoom(m_preview->State().ZoomedOut());
        return;
    }
    // A press that started no drag, such as a right click, always counts as a click; a drag counts
    // only if it ended where it began.
    const bool wasDragging = m_dragging;
    m_dragging = false;
    viewport()->setCursor(Qt::OpenHandCursor);
    // A drag that moved the view is no click on an object.
    if (!wasDragging || event->position().toPoint() == m_dragStart)
        handleMouse(event->position().toPoint(), event->button(), event->modifiers(), true);
}

void TfrxPreviewWorkspace::wheelEvent(QWheelEvent *event)
{
    if (m_preview->Locked() || m_preview->PageCount() == 0)
        return;
    // Only the vertical wheel delta is used; the event is accepted even when that delta is 0.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        m_preview->MouseWheel(delta);
    event->accept();
}

void TfrxPreviewWorkspace::keyPressEvent(QKeyEvent *event)
{
    // The control's keys, whichever of its parts has the focus.
    m_preview->keyPressEvent(event);
}

void TfrxPreviewWorkspace::handleMouse(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool click)
{
    TfrxPreviewPages *pages = m_preview->PreviewPages();
    if (!pages)
        return;
    // The viewport point becomes a content point, and the first considered page box containing it
    // receives the offset from that box's top-left.
    const QPoint at = pos + QPoint(HorzPosition(), VertPosition());
    int first = 0, last = -1;
    PagesToConsider(first, last);
    for (int i = first; i <= last; ++i) {
        const QRect r = m_preview->PageRect(i);
        if (!r.contains(at))
            continue;
        m_preview->HandlePageMouse(i, at - r.topLeft(), button, mods, click);
        return;
    }
}
