#pragma once
// Drop-down lists as wide as their longest entry.
//
// The fixed layouts give their drop-down boxes the narrow widths of the old
// windows, and a list only as wide as its box cuts a long entry (a health
// institution's name) in the middle. The box keeps its width; its list grows
// when it opens, to the right, or to the left where the screen ends. A list
// never grows past the screen's width, and never shrinks below its box.
//
// One filter on the application serves every drop-down box of every window,
// however its list is opened (mouse, keyboard, showPopup()), and whatever
// entries were added since it was last opened.
#include <QObject>

class QComboBox;
class QWidget;

class WideDropDowns : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application; once is enough, more is harmless.
    static void install();

    // The width the opened list of `box` needs to show every entry whole,
    // frame and scroll bar included.
    static int listWidth(const QComboBox *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WideDropDowns(QObject *parent) : QObject(parent) {}
    static void widen(QComboBox *box, QWidget *list);
};
