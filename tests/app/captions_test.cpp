// Every caption of the program's fixed-layout windows shows whole: with the
// program's window font, the text of each label, check box, radio button,
// push button and captioned toolbar button fits the room its control gives
// it. The windows are laid out to the pixel, so a font a little wider than
// the one they were drawn for cuts captions at their start ("ersonel :") or
// their end. The same file checks that drop-down lists show long entries
// whole.
#include "app/programlook.h"
#include "app/tform2.h"
#include "mainwindowfixture.h"
#include "records/db/maindatasets.h"
#include "report/ui/tfrxpagesettingsform.h"
#include "report/ui/tfrxpreviewform.h"
#include "report/ui/tfrxprintdialog.h"
#include "report/ui/tfrxsearchdialog.h"
#include "settings/tgetpasswdfrm.h"
#include "settings/tpasswdfrm.h"
#include "stats/tform3.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <functional>

namespace {

// The text a control shows: mnemonic markers are not drawn.
QString shown(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

struct Clipped
{
    QString control;
    QString text;
    int needed;
    int room;
};

// Width a label's text needs and the width it has.
bool labelFits(const QLabel *label, int &needed, int &room)
{
    const QString text = label->text();
    const QRect r = label->contentsRect();
    room = r.width() - 2 * label->margin() - qMax(0, label->indent());
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        needed = qCeil(doc.idealWidth());
    } else if (label->wordWrap()) {
        // A wrapped caption needs only its longest word on a line, and the
        // lines it wraps into must fit the label's height.
        const QFontMetrics fm(label->font());
        const QRect box = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, shown(text));
        needed = box.height() <= r.height() ? 0 : room + 1;
        return needed <= room;
    } else {
        const QFontMetrics fm(label->font());
        needed = 0;
        for (const QString &line : shown(text).split(QLatin1Char('\n')))
            needed = qMax(needed, fm.horizontalAdvance(line));
    }
    return needed <= room;
}

bool buttonFits(const QAbstractButton *button, int &needed, int &room)
{
    if (const auto *tool = qobject_cast<const QToolButton *>(button)) {
        // A toolbar button centres its caption under, beside or instead of
        // its picture, within a few pixels of its edges; blanks around the
        // caption may run over them.
        room = tool->width() - 4;
        needed = tool->fontMetrics().horizontalAdvance(shown(tool->text()).trimmed());
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            needed += tool->iconSize().width() + 4;
        return needed <= room;
    }
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    room = button->style()->subElementRect(contents, &opt, button).width();
    needed = button->fontMetrics().horizontalAdvance(shown(button->text()));
    if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
        needed += button->iconSize().width() + 4;
    return needed <= room;
}

// The captions of `window` that do not fit; `checked` counts the captions seen.
QList<Clipped> clippedCaptions(QWidget *window, int &checked)
{
    QList<Clipped> out;
    checked = 0;
    auto note = [&](const QWidget *w, const QString &text, int needed, int room) {
        out << Clipped{w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                 : w->objectName(),
                       text, needed, room};
    };
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        int needed = 0, room = 0;
        ++checked;
        if (!labelFits(label, needed, room))
            note(label, label->text(), needed, room);
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const auto *tool = qobject_cast<const QToolButton *>(button);
        const bool toolCaption = tool && !tool->isHidden()
            && (tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull());
        if (button->text().isEmpty()
            || !(qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)
                 || qobject_cast<const QPushButton *>(button) || toolCaption))
            continue;
        int needed = 0, room = 0;
        ++checked;
        if (!buttonFits(button, needed, room))
            note(button, button->text(), needed, room);
    }
    return out;
}

std::string describe(const QList<Clipped> &clipped)
{
    std::string out;
    for (const Clipped &c : clipped)
        out += "  " + c.control.toStdString() + " \"" + c.text.toStdString() + "\" needs "
            + std::to_string(c.needed) + " px, has " + std::to_string(c.room) + "\n";
    return out;
}

class CaptionsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        installProgramLook();
        MainWindowTest::SetUp();
    }
};

TEST_F(CaptionsTest, EveryCaptionOfEveryFixedWindowShowsWhole)
{
    using Make = std::function<QWidget *()>;
    const struct
    {
        const char *window;
        Make make;    // null: the main window itself
        int captions; // at least this many are looked at
    } rows[] = {
        {"main window (three panels, six data pages)", nullptr, 70},
        {"settings window (three tabs)", [this]() -> QWidget * { return settings; }, 10},
        {"change-password window", [this]() -> QWidget * { return new TPassWdFrm(form.get()); }, 5},
        {"password prompt", [this]() -> QWidget * { return new TGetPassWdFrm(form.get()); }, 3},
        {"about window", [this]() -> QWidget * { return new TForm2(form.get()); }, 8},
        {"statistics editor",
         [this]() -> QWidget * { return new TForm3(form->DataSource6, form->data().ADOQuery1, form.get()); }, 4},
        {"preview window", [this]() -> QWidget * { return new TfrxPreviewForm(form.get()); }, 1},
        {"print dialog", [this]() -> QWidget * { return new TfrxPrintDialog(form.get()); }, 12},
        {"page settings", [this]() -> QWidget * { return new TfrxPageSettingsForm(form.get()); }, 15},
        {"search dialog", [this]() -> QWidget * { return new TfrxSearchDialog(form.get()); }, 5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.window);
        QWidget *window = row.make ? row.make() : form.get();
        const bool owned = row.make && window != settings;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        int checked = 0;
        const QList<Clipped> clipped = clippedCaptions(window, checked);
        EXPECT_GE(checked, row.captions) << "captions of the window not found";
        EXPECT_TRUE(clipped.isEmpty()) << row.window << ": captions cut off\n" << describe(clipped);
        if (owned)
            delete window;
        else if (window != form.get())
            window->hide();
    }
}

using DropDownTest = CaptionsTest;

// The health institution box is 121 pixels wide; its list shows a long name
// whole, and the box itself keeps its place and width.
TEST_F(DropDownTest, HealthInstitutionListIsAsWideAsItsLongestName)
{
    const QString name = QStringLiteral("Ankara Üniversitesi Tıp Fakültesi Cebeci Araştırma ve Uygulama Hastanesi");
    auto *box = find<QComboBox>("ComboBox2");
    ASSERT_NE(box, nullptr);
    box->addItem(name);
    box->showPopup();
    QWidget *list = box->view()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    const int nameWidth = box->view()->fontMetrics().horizontalAdvance(name);
    EXPECT_GE(box->view()->viewport()->width(), nameWidth);
    EXPECT_TRUE(list->screen()->availableGeometry().contains(list->geometry())) << "the list leaves the screen";
    EXPECT_EQ(box->geometry(), QRect(256, 240, 121, 21));
    box->hidePopup();
}

} // namespace
