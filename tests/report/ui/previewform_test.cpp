// The preview window offscreen: layout of the pages in the workspace, zoom
// and its box, the current page while scrolling, keys, the toolbar the
// options ask for, and a preparation in progress.
#include "previewfixture.h"

#include "report/base/frxunits.h"
#include "report/base/tfrxxmlitem.h"
#include "report/output/print/tfrxprinters.h"
#include "report/ui/tfrxpreview.h"
#include "report/ui/tfrxpreviewform.h"
#include "report/ui/tfrxpagesettingsform.h"
#include "report/ui/tfrxpreviewworkspace.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace previewtest;

namespace {

using B = TfrxPreviewButton;

struct PreviewWindow : ::testing::Test
{
    PagedReport r;
    std::unique_ptr<TfrxPreviewForm> form;

    // Each page holds one line, "Sayfa n". The default buttons have no pbExport.
    void open(int pages, TfrxPreviewButtons buttons = B::pbPrint | B::pbZoom | B::pbPageSetup | B::pbTools | B::pbFind)
    {
        r.fillBlank(pages);
        r.report.PreviewOptions()->SetButtons(buttons);
        r.report.PreviewOptions()->SetMaximized(false);
        form = std::make_unique<TfrxPreviewForm>();
        r.report.SetPreview(form->Preview());
        form->ApplyOptions(&r.report);
        form->show();
        QApplication::processEvents();
    }

    TfrxPreview *preview() { return form->Preview(); }
    TfrxPreviewWorkspace *workspace() { return preview()->Workspace(); }

    // Makes the workspace's client area exactly w x h pixels.
    void clientSize(int w, int h)
    {
        // Adds the difference between the wanted and current client size to the window size. The
        // ASSERTs catch when the frame changes with it, for example when a scroll bar appears. A
        // failed ASSERT only leaves this helper.
        form->resize(form->width() + w - workspace()->ClientWidth(), form->height() + h - workspace()->ClientHeight());
        QApplication::processEvents();
        ASSERT_EQ(workspace()->ClientWidth(), w);
        ASSERT_EQ(workspace()->ClientHeight(), h);
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Keys go to the workspace, where the preview's key handling is tested.
        QTest::keyClick(workspace(), Qt::Key(k), mods);
        QApplication::processEvents();
    }

    QString visibleToolbar()
    {
        QStringList names;
        // Hidden actions are skipped, so buttons the options leave out do not appear, and neither
        // do their separators.
        for (QAction *a : form->findChild<QToolBar *>()->actions()) {
            if (!a->isVisible())
                continue;
            const QString n = a->objectName();
            names.append(n == QLatin1String("Separator") ? QStringLiteral("|") : n.chopped(6));
        }
        return names.join(QLatin1Char(' '));
    }
};

TEST_F(PreviewWindow, CentresAnA4PageWhenItFitsElseTenFromTheLeft)
{
    open(1);
    clientSize(1000, 600);
    // A4 is 794 px wide at zoom 1.
    EXPECT_EQ(preview()->PageRect(0).left(), 103); // round((1000 - 794) / 2)
    clientSize(700, 600);
    // 700 is less than 794 plus 10 on each side, so the page is placed 10 px from the left.
    EXPECT_EQ(preview()->PageRect(0).left(), 10);
}

TEST_F(PreviewWindow, TwoPagesSideBySideCentredAsAPair)
{
    open(3);
    clientSize(1620, 600);
    preview()->SetZoomMode(TfrxZoomMode::zmManyPages);
    EXPECT_DOUBLE_EQ(preview()->Zoom(), 1.0); // (1620 - 32) / (2 * 794)
    // the pair is 794 + 10 + 794 = 1598 wide: left round((1620 - 1598) / 2) = 11
    EXPECT_EQ(preview()->PageRect(0), QRect(11, 10, 794, 1123));
    EXPECT_EQ(preview()->PageRect(1), QRect(11 + 794 + 10, 10, 794, 1123));
    // The third page starts a second row below the pair.
    EXPECT_EQ(preview()->PageRect(2).top(), 10 + 1123 + 10);
    // Any zoom goes back to one column.
    preview()->SetZoom(1.0);
    EXPECT_EQ(preview()->ZoomMode(), TfrxZoomMode::zmDefault);
    // Back in one column, page 2 sits below page 1 instead of beside it.
    EXPECT_EQ(preview()->PageRect(1).top(), 10 + 1123 + 10);
}

struct ZoomModeCase
{
    const char *name;
    TfrxZoomMode mode;
    int w, h;
    double expected;
};

class ZoomModeTest : public PreviewWindow, public ::testing::WithParamInterface<ZoomModeCase>
{
};

TEST_P(ZoomModeTest, ComputesTheZoomFromTheClientSize)
{
    const ZoomModeCase &c = GetParam();
    open(2);
    clientSize(c.w, c.h);
    preview()->SetZoomMode(c.mode);
    EXPECT_NEAR(preview()->Zoom(), c.expected, 1e-12);
    // The box shows the rounded percent: 561 / 1123 ≈ 0.4996 shows as "50%".
    EXPECT_EQ(form->ZoomBox()->currentText(), QString::number(qRound(c.expected * 100)) + QLatin1Char('%'));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ZoomModeTest,
    ::testing::Values(ZoomModeCase{"WholePage", TfrxZoomMode::zmWholePage, 900, 581, 561.0 / 1123},
                      ZoomModeCase{"PageWidth", TfrxZoomMode::zmPageWidth, 417, 500, 397.0 / 794},
                      ZoomModeCase{"ManyPages", TfrxZoomMode::zmManyPages, 826, 500, 794.0 / 1588}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PreviewWindow, ZoomNeverGoesBelowAQuarter)
{
    open(1);
    // Zooms below 0.25 are clamped up to 0.25.
    preview()->SetZoom(0.1);
    EXPECT_DOUBLE_EQ(preview()->Zoom(), 0.25);
    EXPECT_EQ(form->ZoomBox()->currentText(), "25%");

    // The zoom tool: right click zooms out by 0.25 but stays at 0.25; left
    // click zooms in.
    form->Button("ZoomToolB")->click();
    QWidget *vp = workspace()->viewport();
    QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(preview()->Zoom(), 0.25);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // 0.25 + 0.25 = 0.5.
    EXPECT_DOUBLE_EQ(preview()->Zoom(), 0.5);
}

struct ZoomTextCase
{
    const char *name;
    const char *typed;
    double expected;     // zoom afterwards
    // When refused, the box must also go back to showing the old zoom.
    bool refused;        // a message box says why
};

class ZoomTextTest : public PreviewWindow, public ::testing::WithParamInterface<ZoomTextCase>
{
};

TEST_P(ZoomTextTest, EnterInTheZoomBox)
{
    const ZoomTextCase &c = GetParam();
    open(1);
    // Starts at 0.75 so that a kept zoom is seen as "75%".
    preview()->SetZoom(0.75);
    ModalWatcher watcher;
    QLineEdit *edit = form->ZoomBox()->lineEdit();
    edit->setFocus();
    edit->setText(QString::fromUtf8(c.typed));
    // Return in the editable combo's line edit makes the typed text take effect.
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(preview()->Zoom(), c.expected);
    EXPECT_EQ(watcher.classes.size(), c.refused ? 1 : 0);
    if (c.refused) {
        // The message quotes the typed text without its surrounding blanks.
        EXPECT_TRUE(watcher.texts.value(0).contains(QString::fromUtf8(c.typed).trimmed())) << watcher.texts.value(0).toStdString();
        EXPECT_EQ(form->ZoomBox()->currentText(), "75%");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ZoomTextTest,
    ::testing::Values(ZoomTextCase{"Number", "150", 1.5, false},
                      ZoomTextCase{"BlanksAndPercent", " 150 %", 1.5, false},
                      ZoomTextCase{"DecimalComma", "62,5%", 0.625, false},
                      ZoomTextCase{"NothingLeftKeepsTheZoom", " % ", 0.75, false},
                      ZoomTextCase{"NoNumberIsRefused", "yüz", 0.75, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PreviewWindow, ZoomListModesAndValues)
{
    open(2);
    clientSize(417, 500);
    // Indexes 6 and 7 are the page width and whole page modes. Index 4 is the 150% value.
    emit form->ZoomBox()->activated(6); // "Sayfa genişliği"
    EXPECT_EQ(preview()->ZoomMode(), TfrxZoomMode::zmPageWidth);
    EXPECT_DOUBLE_EQ(preview()->Zoom(), 397.0 / 794);
    emit form->ZoomBox()->activated(7);
    EXPECT_EQ(preview()->ZoomMode(), TfrxZoomMode::zmWholePage);
    // The index is set before activated is emitted, as a real choice would leave it.
    form->ZoomBox()->setCurrentIndex(4);
    emit form->ZoomBox()->activated(4); // "150%"
    EXPECT_EQ(preview()->ZoomMode(), TfrxZoomMode::zmDefault);
    EXPECT_DOUBLE_EQ(preview()->Zoom(), 1.5);
}

TEST_F(PreviewWindow, APageIsCurrentOnceItsTopIsWithinAFifthOfItsHeight)
{
    open(3);
    clientSize(900, 500);
    const int page2Top = preview()->PageRect(1).top(); // 1143 at zoom 1
    // Page 1 starts at 10, is 1123 high and is followed by a 10 px gap: 10 + 1123 + 10 = 1143.
    ASSERT_EQ(page2Top, 1143);
    // Page 2's top lies 226 px below the viewport's top. That is more than 225, so page 1 stays
    // current; at 225 page 2 becomes current.
    workspace()->SetVertPosition(page2Top - 226); // round(1123 / 5) = 225
    EXPECT_EQ(preview()->PageNo(), 1);
    workspace()->SetVertPosition(page2Top - 225);
    EXPECT_EQ(preview()->PageNo(), 2);
    EXPECT_EQ(form->PagePanel()->text(), "Sayfa 2 / 3");
}

TEST_F(PreviewWindow, KeysMoveBetweenPagesAndScroll)
{
    open(3);
    clientSize(900, 500);
    // Ctrl+PageDown goes to the next page and scrolls it to 10 px below the viewport's top: 1143 -
    // 10 = 1133.
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview()->PageNo(), 2);
    EXPECT_EQ(workspace()->VertPosition(), 1143 - 10);
    key(Qt::Key_End);
    EXPECT_EQ(preview()->PageNo(), 3);
    // Ctrl+PageDown on the last page is a no-op, and likewise Ctrl+PageUp on the first.
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview()->PageNo(), 3) << "stays on the last page";
    key(Qt::Key_Home);
    EXPECT_EQ(preview()->PageNo(), 1);
    EXPECT_EQ(workspace()->VertPosition(), 0);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(preview()->PageNo(), 1);
    // With a client height of 500 a plain PageDown scrolls by 300 pixels, and Down by 8.
    key(Qt::Key_PageDown);
    EXPECT_EQ(workspace()->VertPosition(), 300);
    key(Qt::Key_Down);
    EXPECT_EQ(workspace()->VertPosition(), 308);
    // An angle delta of -360 is three standard notches of 120, yet the position grows only from
    // 308 to 328.
    QWheelEvent wheel(QPointF(50, 50), workspace()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(workspace()->viewport(), &wheel);
    EXPECT_EQ(workspace()->VertPosition(), 328) << "a wheel message scrolls 20 pixels, whatever its amount";
}

TEST_F(PreviewWindow, WithoutPagesThePageNumberIsZero)
{
    open(0);
    // With no pages any page number is refused, and 0 remains.
    preview()->SetPageNo(5);
    EXPECT_EQ(preview()->PageNo(), 0);
}

TEST_F(PreviewWindow, FindKeysOnlyWithTheFindButton)
{
    for (const bool withFind : {false, true}) {
        SCOPED_TRACE(withFind);
        // B(0) adds no button to the set.
        open(2, B::pbPrint | B::pbZoom | (withFind ? B::pbFind : B(0)));
        ModalWatcher watcher;
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(watcher.classes, withFind ? QStringList{"TfrxSearchDialog"} : QStringList{});
        // A search found "Sayfa" on the first page; F3 goes on to the second
        // page only when the window offers the find button.
        preview()->Search().Start(QStringLiteral("Sayfa"), false, 0);
        ASSERT_TRUE(preview()->RunSearch());
        ASSERT_EQ(preview()->Search().FoundPage(), 0);
        key(Qt::Key_F3);
        EXPECT_EQ(preview()->Search().FoundPage(), withFind ? 1 : 0);
        // Each pass opens its own window, and this destroys it before the next.
        form.reset();
    }
}

// The pointer over the objects of a page: a URL shows in the message panel
// with the hand pointer (or the object's own pointer), and a click with the
// hand tool follows it - "@n" to page n, "#name" to the anchor's page and place.
struct PreviewMouse : PreviewWindow
{
    // Top of the anchor on the third page, applied by the click test.
    static constexpr double kAnchorTop = 300;

    void SetUp() override
    {
        // Three pages are built by hand. The first holds all three lines: plain, linked to "@3"
        // and linked to "#Bitis". The others hold only the plain line.
        TfrxPreviewPages *s = r.store();
        s->Reset();
        s->BeginRun();
        s->CopyTemplatePage(r.page);
        for (int page = 0; page < 3; ++page) {
            s->StartOutputPage(r.page);
            if (page == 2) {
                // The anchor is stored, then its top attribute is overwritten with kAnchorTop.
                s->StoreAnchor(QStringLiteral("Bitis"), 0);
                s->FindAnchorItem(QStringLiteral("Bitis"))->SetAttr(QStringLiteral("top"), QString::number(kAnchorTop));
            }
            const struct
            {
                const char *text, *url;
                int cursor;
            } lines[] = {{"Sayfa", "", 0}, {"Üçüncü sayfa", "@3", 0}, {"Son", "#Bitis", -4}};
            // Only the first page gets all three lines.
            for (int i = 0; i < (page == 0 ? 3 : 1); ++i) {
                r.band->SetTop(40 + i * 20.0);
                r.memo->SetText(QString::fromUtf8(lines[i].text));
                r.memo->SetURL(QString::fromUtf8(lines[i].url));
                r.memo->SetCursor(lines[i].cursor);
                r.store()->RecordBand(r.band);
            }
        }
        s->EndRun();
        // The template memo's top, URL and pointer are restored, so the band keeps no link of its
        // own.
        r.band->SetTop(0);
        r.memo->SetURL(QString());
        r.memo->SetCursor(0);

        r.report.PreviewOptions()->SetButtons(B::pbPrint | B::pbZoom | B::pbTools);
        r.report.PreviewOptions()->SetMaximized(false);
        form = std::make_unique<TfrxPreviewForm>();
        r.report.SetPreview(form->Preview());
        form->ApplyOptions(&r.report);
        form->show();
        QApplication::processEvents();
        clientSize(1000, 600);
        // Zoom 1 makes onLine's unscaled pixel offsets match the screen.
        preview()->SetZoom(1.0);
    }

    // The viewport point 5 pixels into line `line` of the first page: the
    // memo is 10 pixels right of the page's left margin, its band 40 + 20 *
    // line below the top margin.
    QPoint onLine(int line)
    {
        const QRect page = preview()->PageRect(0);
        // Margins are in millimetres; times fr1mm and rounded they become pixels. This holds only
        // at zoom 1.
        const int x = page.left() + qRound(r.page->LeftMargin() * fr1mm) + 10 + 5;
        const int y = page.top() + qRound(r.page->TopMargin() * fr1mm) + 40 + 20 * line + 5;
        // Subtracting the scroll positions turns workspace coordinates into viewport coordinates.
        return {x - workspace()->HorzPosition(), y - workspace()->VertPosition()};
    }

    QWidget *viewport() { return workspace()->viewport(); }
    QString message() { return form->MessagePanel()->text(); }
    void move(QPoint at)
    {
        QTest::mouseMove(viewport(), at);
        QApplication::processEvents();
    }
    void click(QPoint at)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
};

TEST_F(PreviewMouse, MovingOverAnObjectShowsItsUrlAndPointer)
{
    const struct
    {
        int line;
        const char *message;
        Qt::CursorShape pointer;
    } cases[] = {
        {1, "@3", Qt::PointingHandCursor}, // a URL and no pointer of its own: the hand
        {0, "", Qt::OpenHandCursor},       // no URL: the tool's pointer, the panel cleared
        {2, "#Bitis", Qt::IBeamCursor},    // the object's own pointer wins
        {5, "", Qt::OpenHandCursor},       // the empty page below the lines
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        move(onLine(c.line));
        EXPECT_EQ(message(), QString::fromUtf8(c.message));
        EXPECT_EQ(viewport()->cursor().shape(), c.pointer);
    }
    // With the zoom tool the tool's pointer stays the default.
    form->ZoomToolBClick();
    move(onLine(0));
    // Over an object without a URL, the zoom tool shows the cross pointer. Over a link, the
    // message and hand still appear.
    EXPECT_EQ(viewport()->cursor().shape(), Qt::CrossCursor);
    move(onLine(1));
    EXPECT_EQ(message(), "@3");
    EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(PreviewMouse, HandToolClickFollowsPageAndAnchorLinks)
{
    // "@3" goes to page 3.
    click(onLine(1));
    EXPECT_EQ(preview()->PageNo(), 3);
    EXPECT_EQ(form->PagePanel()->text(), "Sayfa 3 / 3");

    preview()->GoFirst();
    click(onLine(2));
    // The anchor's page scrolled to its place: page top + round((300 + top
    // margin) * zoom) - 10.
    const int expected = preview()->PageRect(2).top() + qRound(kAnchorTop + r.page->TopMargin() * fr1mm) - 10;
    // Clamped to the scroll bar's maximum, since the last page may not scroll that far down.
    EXPECT_EQ(workspace()->VertPosition(), std::min(expected, workspace()->verticalScrollBar()->maximum()));
    EXPECT_EQ(preview()->PageNo(), 3);

    // A click on an object without a URL goes nowhere.
    preview()->GoFirst();
    click(onLine(0));
    EXPECT_EQ(preview()->PageNo(), 1);
}

TEST_F(PreviewMouse, ZoomToolAndLockIgnoreTheLinks)
{
    form->ZoomToolBClick();
    // With the zoom tool a click on the link zooms from 1.0 to 1.25 instead of following it.
    click(onLine(1));
    EXPECT_EQ(preview()->PageNo(), 1);
    EXPECT_DOUBLE_EQ(preview()->Zoom(), 1.25);

    preview()->SetZoom(1.0);
    form->HandToolBClick();
    move(onLine(0));
    preview()->Lock();
    move(onLine(1));
    EXPECT_EQ(message(), "");
    click(onLine(1));
    EXPECT_EQ(preview()->PageNo(), 1);
    preview()->Unlock();
}

TEST_F(PreviewWindow, ToolbarShowsWhatTheOptionsAskFor)
{
    struct Case
    {
        TfrxPreviewButtons buttons;
        const char *expected;
    };
    const Case cases[] = {
        {B::pbPrint | B::pbZoom | B::pbPageSetup | B::pbTools,
         "PrintB | ZoomWholePageB ZoomPageWidthB Zoom100B Zoom50B ZoomCB | PageSettingsB | HandToolB ZoomToolB"},
        {B::pbPrint | B::pbZoom | B::pbPageSetup | B::pbTools | B::pbFind,
         "PrintB FindB | ZoomWholePageB ZoomPageWidthB Zoom100B Zoom50B ZoomCB | PageSettingsB | HandToolB ZoomToolB"},
        {B::pbPrint | B::pbNavigator, "PrintB | FirstB PriorB PageE NextB LastB"},
        {B::pbPrint | B::pbZoom | B::pbEdit,
         "PrintB | ZoomWholePageB ZoomPageWidthB Zoom100B Zoom50B ZoomCB | NewPageB DelPageB DesignerB"},
    };
    for (const Case &c : cases) {
        open(1, c.buttons);
        // The close button after its spacer always ends the bar.
        EXPECT_EQ(visibleToolbar().toStdString(), std::string(c.expected) + " Spacer CancelB");
        form.reset();
    }
}

TEST_F(PreviewWindow, TextsOfTheWindowAndItsButtons)
{
    open(1);
    EXPECT_EQ(form->windowTitle(), "Önizleme");
    EXPECT_EQ(form->Button("PrintB")->toolTip(), "Yazdır");
    EXPECT_EQ(form->Button("HandToolB")->toolTip(), "Taşıma Aracı");
    EXPECT_EQ(form->Button("CancelB")->text(), "Kapat");
    EXPECT_EQ(form->ZoomBox()->toolTip(), "Yakınlaştır");
    EXPECT_EQ(form->ZoomBox()->itemText(6), "Sayfa genişliği");
    EXPECT_EQ(form->ZoomBox()->itemText(7), "Tüm sayfa");
    EXPECT_EQ(form->PagePanel()->text(), "Sayfa 1 / 1");
    r.report.ReportOptions()->SetName(QStringLiteral("Personel Listesi"));
    // ApplyOptions again takes the report's name as the window title.
    form->ApplyOptions(&r.report);
    EXPECT_EQ(form->windowTitle(), "Personel Listesi");
}

TEST_F(PreviewWindow, PreparingDisablesButtonsAndEscCancelsInsteadOfClosing)
{
    // No pages, so the preparation starts from an empty preview.
    open(0);
    preview()->RunStarted();
    EXPECT_FALSE(form->Button("PrintB")->isEnabled());
    EXPECT_FALSE(form->Button("FindB")->isEnabled());
    EXPECT_FALSE(form->Button("PageSettingsB")->isEnabled());
    // Preparing disables print, find and page settings, while the zoom buttons stay usable.
    EXPECT_TRUE(form->Button("ZoomWholePageB")->isEnabled());
    preview()->PageAdded(0);
    // Once preparing, the close button reads as cancel.
    EXPECT_EQ(form->Button("CancelB")->text(), "Vazgeç");

    QTest::keyClick(workspace(), Qt::Key_Escape);
    EXPECT_TRUE(r.report.Terminated()) << "Esc cancels the preparation";
    EXPECT_TRUE(form->isVisible());
    form->close();
    EXPECT_TRUE(form->isVisible()) << "the window refuses to close while preparing";

    preview()->RunFinished();
    EXPECT_EQ(form->Button("CancelB")->text(), "Kapat");
    EXPECT_TRUE(form->Button("PrintB")->isEnabled());
    // After the run has finished, Esc closes the window.
    QTest::keyClick(workspace(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PreviewWindow, PrintButtonWithoutPrintersSaysSo)
{
    // Depends on the machine, so the test runs only where no real printer is installed.
    if (PrinterList()->HasRealPrinters())
        GTEST_SKIP() << "this machine has printers";
    open(1);
    ModalWatcher watcher;
    form->Button("PrintB")->click();
    EXPECT_EQ(watcher.texts, QStringList{"Bilgisayarınızda kurulu hiçbir yazıcı yok"});
    EXPECT_TRUE(form->isEnabled());
    // The refused print leaves the preview unlocked.
    EXPECT_FALSE(preview()->Locked());
}

// Answers the page settings dialog: a left margin and where it applies.
ModalWatcher::Answer pageSettings(const QString &left, const char *applyTo)
{
    // Captures by value: left is copied and applyTo keeps the pointer, so it must name a string
    // that outlives the callback, as the literals used here do.
    return [=](QWidget *w) {
        auto *d = qobject_cast<TfrxPageSettingsForm *>(w);
        // On failure, the ASSERT returns from the callback without touching the dialog.
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit *>(QStringLiteral("LeftE"))->setText(left);
        d->findChild<QRadioButton *>(QLatin1String(applyTo))->setChecked(true);
        d->accept();
    };
}

TEST_F(PreviewWindow, PageSettingsForTheCurrentPageChangeOnlyThatPage)
{
    open(3);
    // SetPageNo counts from 1, so this is store index 1.
    preview()->SetPageNo(2);
    {
        ModalWatcher watcher(pageSettings(QStringLiteral("3"), "ApplyToCurRB"));
        form->Button("PageSettingsB")->click();
        EXPECT_EQ(watcher.classes, QStringList{"TfrxPageSettingsForm"});
    }
    TfrxPreviewPages *store = r.store();
    // 3 cm is 30 mm and applies to index 1 only; the other pages keep the template's margin.
    EXPECT_DOUBLE_EQ(store->BuildPage(1)->LeftMargin(), 30);
    EXPECT_DOUBLE_EQ(store->BuildPage(0)->LeftMargin(), r.page->LeftMargin());
    EXPECT_DOUBLE_EQ(store->BuildPage(2)->LeftMargin(), r.page->LeftMargin());
    EXPECT_EQ(store->PageCount(), 3);
    EXPECT_EQ(preview()->PageNo(), 1) << "unlocking goes back to page 1";
    EXPECT_FALSE(preview()->Locked());
}

TEST_F(PreviewWindow, PageSettingsForAllPagesPrepareTheReportAgain)
{
    open(3);
    r.report.EngineOptions()->SetSilentMode(true);
    {
        ModalWatcher watcher(pageSettings(QStringLiteral("3"), "ApplyToAllRB"));
        form->Button("PageSettingsB")->click();
    }
    // The template keeps the change; the store holds a new build of it (the
    // hand-made three pages are gone).
    auto *templatePage = qobject_cast<TfrxReportPage *>(r.report.Pages(0));
    ASSERT_NE(templatePage, nullptr);
    // The template itself now has the 30 mm margin.
    EXPECT_DOUBLE_EQ(templatePage->LeftMargin(), 30);
    ASSERT_GE(r.store()->PageCount(), 1);
    EXPECT_NE(r.store()->PageCount(), 3);
    EXPECT_DOUBLE_EQ(r.store()->BuildPage(0)->LeftMargin(), 30);
    EXPECT_FALSE(preview()->Preparing());
}

} // namespace
