/*
 * Draws one stored page on a canvas: first the background, from the paper corner, then each view,
 * offset by the margins. Views the canvas cannot show are skipped. On mirrored pages the side
 * margins are swapped only while drawing, through a scoped guard that restores them when PaintPage
 * returns or throws.
 */
#include "report/output/view/tfrxpagepainter.h"

#include "report/base/frxunits.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxview.h"
#include "report/output/canvas/canvas.h"
#include "report/output/draw/frxviewrenderer.h"
#include "report/output/pages/tfrxpreviewpages.h"

#include <utility>

namespace {
// Swaps the page's side margins for the duration of a drawing.
class MirroredMargins
{
public:
    // The swap is its own inverse, so the destructor's second swap puts the page's margins back.
    MirroredMargins(TfrxReportPage &page, bool mirror) : m_page(page), m_mirror(mirror) { swap(); }
    ~MirroredMargins() { swap(); }

private:
    void swap()
    {
        if (!m_mirror)
            return;
        const double left = m_page.LeftMargin();
        m_page.SetLeftMargin(m_page.RightMargin());
        m_page.SetRightMargin(left);
    }
    TfrxReportPage &m_page;
    bool m_mirror;
};

void drawBackground(TfrxReportPage &page, Canvas &canvas, double sx, double sy, double ox, double oy)
{
    // The background picture is stretched over the whole page and drawn with the unmoved offsets,
    // so the margins do not shift it.
    TfrxPictureView *bg = page.Background();
    bg->SetLeft(0);
    bg->SetTop(0);
    bg->SetWidth(page.Width());
    bg->SetHeight(page.Height());
    DrawView(*bg, canvas, sx, sy, ox, oy);
}
} // namespace

void TfrxPagePainter::PaintPage(int index, Canvas &canvas, double scaleX, double scaleY, double offsetX,
                                double offsetY)
{
    TfrxReportPage *page = m_store.BuildPage(index);
    if (!page)
        return;
    // The guard is constructed before the margin offsets below are read, so a mirrored page is
    // shifted by its right margin.
    const MirroredMargins mirrored(*page, page->MirrorMargins() && index % 2 == 1);
    drawBackground(*page, canvas, scaleX, scaleY, offsetX, offsetY);

    offsetX += page->LeftMargin() * fr1mm * scaleX;
    offsetY += page->TopMargin() * fr1mm * scaleY;
    const bool printer = canvas.isPrinter();
    const bool alwaysMeets = canvas.kind() == CanvasKind::Metafile;
    const int totalPages = m_store.PageCount();
    for (TfrxComponent *c : page->AllObjects()) {
        auto *view = qobject_cast<TfrxView *>(c);
        if (!view || (printer && !view->Printable()))
            continue;
        if (!alwaysMeets) {
            // The 20-pixel pad lets a frame or shadow reaching into the clip still draw; for
            // example, a 50x30 view at 100,100, scale 1 and zero offset tests the rectangle 80,80
            // of 90x70.
            const int left = frxRound(view->AbsLeft() * scaleX) - 20 + frxRound(offsetX);
            const int top = frxRound(view->AbsTop() * scaleY) - 20 + frxRound(offsetY);
            const int width = frxRound(view->Width() * scaleX) + 40;
            const int height = frxRound(view->Height() * scaleY) + 40;
            if (!canvas.meetsClip(QRect(left, top, width, height)))
                continue;
        }
        // The printing state is set only around the draw, so later screen drawing sees it off.
        view->SetPrinting(printer);
        DrawView(*view, canvas, scaleX, scaleY, offsetX, offsetY, totalPages);
        view->SetPrinting(false);
    }
}
