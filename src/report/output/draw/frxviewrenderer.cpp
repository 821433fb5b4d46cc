/*
 * Sends one view to the drawer for its class by trying qobject_cast in a fixed order: memo, shape,
 * line, picture. The first cast that succeeds decides. Memos also receive the total page count,
 * packed together with the scales and offsets.
 */
#include "report/output/draw/frxviewrenderer.h"

#include "report/model/tfrxcustomlineview.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxshapeview.h"
#include "report/output/draw/frxframedrawer.h"
#include "report/output/draw/frxpicturedrawer.h"
#include "report/output/draw/frxshapedrawer.h"

void DrawView(TfrxView &view, Canvas &canvas, double scaleX, double scaleY, double offsetX, double offsetY,
              int totalPages)
{
    if (auto *memo = qobject_cast<TfrxCustomMemoView *>(&view)) {
        DrawMemo(canvas, *memo, TfrxMemoDrawing{scaleX, scaleY, offsetX, offsetY, totalPages});
    } else if (auto *shape = qobject_cast<TfrxShapeView *>(&view)) {
        DrawShape(canvas, *shape, scaleX, scaleY, offsetX, offsetY);
    } else if (auto *line = qobject_cast<TfrxCustomLineView *>(&view)) {
        DrawLineView(canvas, *line, scaleX, scaleY, offsetX, offsetY);
    } else if (auto *picture = qobject_cast<TfrxPictureView *>(&view)) {
        DrawPicture(canvas, *picture, scaleX, scaleY, offsetX, offsetY);
    } else {
        // Any other view gets only its background and frame, drawn on the device rectangle from
        // PrepareDrawing.
        const TfrxViewRect r = PrepareDrawing(view, scaleX, scaleY, offsetX, offsetY);
        DrawBackground(canvas, view, r);
        DrawFrame(canvas, view, r);
    }
}
