/*
 * A single filter on the application watches every widget being shown. When the shown widget is
 * the list window of a combo box, the filter widens that window in place before it reaches the
 * screen. eventFilter recognises the list by its parent box and the box's view. listWidth measures
 * the entries, frames, layout margins and scroll bar. widen keeps the result within the screen's
 * width and moves the list left where it would pass the screen's right edge.
 */
#include "records/ui/widedropdowns.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

void WideDropDowns::install()
{
    // The QPointer empties itself if the filter is destroyed, so a later call installs a fresh
    // one; the qApp test makes install do nothing before the application exists.
    static QPointer<WideDropDowns> installed;
    if (installed || !qApp)
        return;
    installed = new WideDropDowns(qApp);
    qApp->installEventFilter(installed);
}

int WideDropDowns::listWidth(const QComboBox *box)
{
    const QAbstractItemView *view = box->view();
    int width = view->sizeHintForColumn(box->modelColumn());
    width += 2 * view->frameWidth();
    // The list's window: its frame and the margins of its layout.
    const QWidget *list = view->window();
    // Nothing is added when the view is itself the window or shares the box's window.
    if (list != view && list != box->window()) {
        if (const auto *frame = qobject_cast<const QFrame *>(list))
            width += 2 * frame->frameWidth();
        if (const QLayout *layout = list->layout()) {
            const QMargins m = layout->contentsMargins();
            width += m.left() + m.right();
        }
    }
    // A scroll bar only appears when there are more entries than the list shows at once, so its
    // width is added only then.
    if (box->count() > box->maxVisibleItems()
        && view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return width;
}

bool WideDropDowns::eventFilter(QObject *watched, QEvent *event)
{
    // The box shows its list in a window of its own, a child of the box,
    // after it has placed it: widen it before it reaches the screen.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *list = static_cast<QWidget *>(watched);
        if (list->isWindow()) {
            if (auto *box = qobject_cast<QComboBox *>(list->parentWidget());
                box && box->view() && box->view()->window() == list)
                widen(box, list);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WideDropDowns::widen(QComboBox *box, QWidget *list)
{
    QRect r = list->geometry();
    const QScreen *screen = box->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // Example: the list is 120 wide, the entries need 300 and the screen is 1920, so wanted is
    // 300; on a screen 250 wide, wanted becomes 250. The inner qMax keeps the screen limit from
    // ever going below the list's own width.
    int wanted = qMax(listWidth(box), r.width());
    if (room.isValid())
        wanted = qMin(wanted, qMax(room.width(), r.width()));
    if (wanted <= r.width())
        return;
    r.setWidth(wanted);
    if (room.isValid()) {
        // The list is moved left when it passes the right edge, then right again if that pushed it
        // past the left edge, so the left edge wins for a list as wide as the screen.
        if (r.right() > room.right())
            r.moveRight(room.right());
        if (r.left() < room.left())
            r.moveLeft(room.left());
    }
    list->setGeometry(r);
}
