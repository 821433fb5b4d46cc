/*
 * Turns a view's report coordinates into device pixels and works out a memo's text rectangle and
 * the margins it needs around its text. PrepareDrawing maps the view's absolute edges through
 * offset plus scale and rounds each edge on its own. Views that share an edge in report units
 * therefore share it in pixels. MemoTextRect shrinks that device rectangle by frame half-widths
 * and gaps. MemoExtraWidth and MemoExtraHeight give the same allowances unscaled, for sizing a
 * memo to its text.
 */
#include "report/output/draw/frxviewrect.h"

#include "report/base/frxunits.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxview.h"

TfrxViewRect PrepareDrawing(const TfrxView &view, double scaleX, double scaleY, double offsetX,
                            double offsetY)
{
    TfrxViewRect r;
    r.scaleX = scaleX;
    r.scaleY = scaleY;
    const double left = view.AbsLeft();
    const double top = view.AbsTop();
    // The edges are rounded, not the size, and dx and dy come from the rounded edges. Example:
    // scale 1.5, offset 0, left 10.3 and width 7 give x R(15.45) = 15 and x1 R(25.95) = 26, so dx
    // is 11.
    r.x = frxRound(offsetX + scaleX * left);
    r.y = frxRound(offsetY + scaleY * top);
    r.x1 = frxRound(offsetX + scaleX * (left + view.Width()));
    r.y1 = frxRound(offsetY + scaleY * (top + view.Height()));
    const TfrxFrame &frame = *view.Frame();
    // The shadow width comes off the right and bottom edges only, so the box keeps its top-left
    // corner while dx and dy shrink.
    if (frame.DropShadow()) {
        r.x1 -= frxRound(scaleX * frame.ShadowWidth());
        r.y1 -= frxRound(scaleY * frame.ShadowWidth());
    }
    r.dx = r.x1 - r.x;
    r.dy = r.y1 - r.y;
    r.frameWidth = frxRound(scaleX * frame.Width());
    return r;
}

TfrxTextRect MemoTextRect(const TfrxCustomMemoView &memo, const TfrxViewRect &r)
{
    const TfrxFrame &frame = *memo.Frame();
    const TfrxFrameTypes typ = frame.Typ();
    const double fw = frame.Width();
    TfrxTextRect t;
    // Left and top sides take R((w - 1) / 2) and right and bottom sides take R(w / 2). A device
    // frame width of 3 thus takes 1 on the left and R(1.5) on the right. The +1 on Right and
    // Bottom makes them exclusive, as TfrxTextRect expects.
    t.Left = r.x + (typ.testFlag(TfrxFrameType::ftLeft) ? frxRound((r.scaleX * fw - 1) / 2) : 0)
        + frxRound(r.scaleX * memo.GapX());
    t.Top = r.y + (typ.testFlag(TfrxFrameType::ftTop) ? frxRound((r.scaleY * fw - 1) / 2) : 0)
        + frxRound(r.scaleY * memo.GapY());
    t.Right = r.x1 - (typ.testFlag(TfrxFrameType::ftRight) ? frxRound(r.scaleX * fw / 2) : 0)
        - frxRound(r.scaleX * memo.GapX()) + 1;
    t.Bottom = r.y1 - (typ.testFlag(TfrxFrameType::ftBottom) ? frxRound(r.scaleY * fw / 2) : 0)
        - frxRound(r.scaleY * memo.GapY()) + 1;
    return t;
}

double MemoExtraHeight(const TfrxCustomMemoView &memo)
{
    const TfrxFrame &frame = *memo.Frame();
    const TfrxFrameTypes typ = frame.Typ();
    // These are MemoTextRect's allowances at scale 1, unrounded, plus the shadow that
    // PrepareDrawing takes off the box. Example: gap 2 with top and bottom frame width 3 and no
    // shadow gives 4 + 1 + 1.5 = 6.5.
    return 2 * memo.GapY() + (typ.testFlag(TfrxFrameType::ftTop) ? (frame.Width() - 1) / 2 : 0)
        + (typ.testFlag(TfrxFrameType::ftBottom) ? frame.Width() / 2 : 0)
        + (frame.DropShadow() ? frame.ShadowWidth() : 0);
}

double MemoExtraWidth(const TfrxCustomMemoView &memo)
{
    const TfrxFrame &frame = *memo.Frame();
    const TfrxFrameTypes typ = frame.Typ();
    return 2 * memo.GapX() + (typ.testFlag(TfrxFrameType::ftLeft) ? (frame.Width() - 1) / 2 : 0)
        + (typ.testFlag(TfrxFrameType::ftRight) ? frame.Width() / 2 : 0)
        + (frame.DropShadow() ? frame.ShadowWidth() : 0);
}
