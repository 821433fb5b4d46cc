// The main window at start, its panel switching, the idle update and hints.
#include "mainwindowfixture.h"

#include "app/dataentrypanel.h"
#include "app/panelstatusbar.h"
#include "app/referralpanel.h"
#include "boxanswer.h"
#include "platform/localeformats.h"
#include "platform/loderaerror.h"
#include "platform/singleinstance.h"
#include "records/db/maindatasets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

using StartTest = MainWindowTest;

// Checks the window at start: only the referral panel Panel4 is shown, ToolBtn1 is down, and the
// first tab and notebook page are both Personel. Status panel 0 reads the sample register's count
// as filled by the fixture.
TEST_F(StartTest, OpensOnTheReferralPanelWithTheFirstTab)
{
    EXPECT_EQ(form->windowTitle(), s(" Lodera 2.3"));
    EXPECT_EQ(form->size(), QSize(601, 407));
    EXPECT_TRUE(find<QWidget>("Panel4")->isVisible());
    EXPECT_FALSE(find<QWidget>("Panel6")->isVisible());
    EXPECT_FALSE(find<QWidget>("Panel16")->isVisible());
    EXPECT_TRUE(find<QToolButton>("ToolBtn1")->isChecked());
    auto *tabs = find<QTabBar>("TabSet1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), s(" Personel "));
    EXPECT_EQ(find<QStackedWidget>("Notebook1")->currentWidget()->objectName(), s("Personel"));
    EXPECT_EQ(form->StatusBar1->panelText(0), s(" Personel Sayısı : 12 / 1"));
}

// One row per toolbar button. Only the three panel switches are checkable. ToolBtn3's status tip
// differs from its tooltip, while every other button repeats its tooltip. All six share one size
// and icon size and must carry an icon.
TEST_F(StartTest, ToolbarButtonsHaveTheirCaptionsHintsAndSize)
{
    const struct {
        const char *name;
        const char *caption;
        const char *tip;
        const char *statusTip;
        bool check;
    } rows[] = {
        {"ToolBtn1", "Sevk Ver", "Sevk Hazırla", "Sevk Hazırla", true},
        {"ToolBtn2", " Bilgi Girişi ", "Bilgi Girişi", "Bilgi Girişi", true},
        {"ToolBtn3", "İstatistik", "İstatistikler",
         "Kullanabilmek için ayarlar penceresinden ilgili bölümü açınız.", true},
        {"ToolBtn4", "Ayarlar", "Ayarlar", "Ayarlar", false},
        {"ToolBtn5", "Hakkında", "Program Hakkında", "Program Hakkında", false},
        {"ToolBtn6", "Kapat", "Programı Kapat", "Programı Kapat", false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        auto *b = find<QToolButton>(r.name);
        EXPECT_EQ(b->text(), s(r.caption));
        EXPECT_EQ(b->toolTip(), s(r.tip));
        EXPECT_EQ(b->statusTip(), s(r.statusTip));
        EXPECT_EQ(b->isCheckable(), r.check);
        EXPECT_EQ(b->size(), QSize(57, 36));
        EXPECT_EQ(b->iconSize(), QSize(16, 16));
        EXPECT_FALSE(b->icon().isNull());
    }
}

// One panel switch: name only labels the instantiated test, click is the button pressed, visible
// is the single panel expected on screen, and down is the single toolbar button expected checked.
struct SwitchRow {
    const char *name;
    const char *click;
    const char *visible;
    const char *down;
};

class PanelSwitchTest : public MainWindowTest, public ::testing::WithParamInterface<SwitchRow>
{
};

TEST_P(PanelSwitchTest, ShowsOnePanelAndTheToolbarFollowsAtIdle)
{
    const SwitchRow &r = GetParam();
    // statistics kept: its button is enabled
    changeOptions(*form, [](SettingsOptions &o) { o.statistics = StatisticsMode::Always; });
    find<QToolButton>("ToolBtn2")->click(); // start away from the referral panel
    idle();
    // The idle() after the click lets the toolbar's checked state catch up, since the buttons are
    // only expected to follow the shown panel at idle.
    find<QAbstractButton>(r.click)->click();
    idle();
    // qstrcmp compares by content, so exactly one of the three panels may match r.visible and
    // every other one must be hidden.
    for (const char *panel : {"Panel4", "Panel6", "Panel16"})
        EXPECT_EQ(find<QWidget>(panel)->isVisible(), qstrcmp(panel, r.visible) == 0) << panel;
    for (const char *button : {"ToolBtn1", "ToolBtn2", "ToolBtn3"})
        EXPECT_EQ(find<QToolButton>(button)->isChecked(), qstrcmp(button, r.down) == 0) << button;
}

// Button2 and Button4 are the Tamam buttons of the data entry and statistics panels. Both lead
// back to Panel4 with ToolBtn1 down. The name generator turns each row's name into the test
// suffix, so names must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelSwitchTest,
    ::testing::Values(SwitchRow{"Referral", "ToolBtn1", "Panel4", "ToolBtn1"},
                      SwitchRow{"DataEntryAgain", "ToolBtn2", "Panel6", "ToolBtn2"},
                      SwitchRow{"Statistics", "ToolBtn3", "Panel16", "ToolBtn3"},
                      SwitchRow{"DataEntryTamam", "Button2", "Panel4", "ToolBtn1"},
                      SwitchRow{"StatisticsTamam", "Button4", "Panel4", "ToolBtn1"}),
    [](const auto &info) { return std::string(info.param.name); });

// A second click on the checked referral button does not toggle it off, and the referral panel
// stays shown.
TEST_F(StartTest, ClickingSevkVerWhileDownLeavesItDown)
{
    auto *referral = find<QToolButton>("ToolBtn1");
    referral->click();
    idle();
    EXPECT_TRUE(referral->isChecked());
    EXPECT_TRUE(find<QWidget>("Panel4")->isVisible());
}

TEST_F(StartTest, TabsChooseTheNotebookPage)
{
    auto *tabs = find<QTabBar>("TabSet1");
    auto *book = find<QStackedWidget>("Notebook1");
    const char *pages[] = {"Personel", "Yetkili", "Kurum", "Unvan", "Aile", "Saglik"};
    // Runs from 5 down to 0 because the bar starts at index 0. Every step is then a real change of
    // tab, whereas counting up would begin with a call that changes nothing.
    for (int i = 5; i >= 0; --i) {
        tabs->setCurrentIndex(i);
        EXPECT_EQ(book->currentWidget()->objectName(), QString::fromLatin1(pages[i]));
    }
}

// The exit number, the institution's name and address and the chosen health
// institution are read back at the next start.
TEST_F(StartTest, WindowKeysSurviveARestart)
{
    auto *cikis = find<QLineEdit>("EdCikis");
    auto *kurum = find<QLineEdit>("EdKurum1");
    auto *adres = find<QLineEdit>("EdAdres1");
    auto *saglik = find<QComboBox>("ComboBox2");
    // A fresh register has no stored exit number, institution or health institution, so every
    // value seen after the restart must come from this run.
    EXPECT_TRUE(cikis->text().isEmpty());
    EXPECT_TRUE(kurum->text().isEmpty());
    EXPECT_TRUE(saglik->currentText().isEmpty());
    cikis->setText(s("2024/117"));
    kurum->setText(s("İlçe Sağlık Müdürlüğü"));
    adres->setText(s("Atatürk Cad. No: 5 Çankırı"));
    // Asserted before choosing index 1 so the expectations after the restart refer to a known item
    // text.
    ASSERT_EQ(saglik->itemText(1), s("Ağız ve Diş Sağlığı Merkezi"));
    saglik->setCurrentIndex(1);

    // stop() and start() close the window and build a new one, and the values typed above must be
    // read back into the new window.
    stop();
    start();
    EXPECT_EQ(find<QLineEdit>("EdCikis")->text(), s("2024/117"));
    EXPECT_EQ(find<QLineEdit>("EdKurum1")->text(), s("İlçe Sağlık Müdürlüğü"));
    EXPECT_EQ(find<QLineEdit>("EdAdres1")->text(), s("Atatürk Cad. No: 5 Çankırı"));
    EXPECT_EQ(find<QComboBox>("ComboBox2")->currentText(), s("Ağız ve Diş Sağlığı Merkezi"));
    // The combo keeps two entries after the restart, so its list is not appended to again.
    EXPECT_EQ(find<QComboBox>("ComboBox2")->count(), 2) << "the list is filled once";

    // A window that goes away without being closed writes nothing.
    find<QLineEdit>("EdKurum1")->setText(s("Başka Kurum"));
    // Destroying the form without closing it is expected to write nothing, so the earlier
    // institution name must come back.
    form.reset();
    settings = nullptr;
    start();
    EXPECT_EQ(find<QLineEdit>("EdKurum1")->text(), s("İlçe Sağlık Müdürlüğü"));
}

using IdleTest = MainWindowTest;

TEST_F(IdleTest, AutomaticDateKeepsTodayAndDisablesTheDateButton)
{
    auto *date = find<QLineEdit>("EdTarih");
    auto *button = find<QToolButton>("BtnTarih");
    // With an empty date box the date button is enabled.
    idle();
    EXPECT_TRUE(date->text().isEmpty());
    EXPECT_TRUE(button->isEnabled());

    // Any text in the date box disables the button at idle, even while the automatic date is off.
    date->setText(QStringLiteral("01.01.2001"));
    idle();
    EXPECT_FALSE(button->isEnabled());

    changeOptions(*form, [](SettingsOptions &o) { o.autoExitDate = true; });
    // With the automatic date on, idle replaces whatever is in the box, here "x", with today's
    // short date.
    date->setText(QStringLiteral("x"));
    idle();
    EXPECT_EQ(date->text(), platform::shortDate(QDate::currentDate()));
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(IdleTest, DateButtonWritesToday)
{
    // The click alone fills the box, without waiting for idle.
    find<QToolButton>("BtnTarih")->click();
    EXPECT_EQ(find<QLineEdit>("EdTarih")->text(), platform::shortDate(QDate::currentDate()));
}

TEST_F(IdleTest, OptionsEnableTheirButtons)
{
    auto *stats = find<QToolButton>("ToolBtn3");
    auto *list = find<QToolButton>("SpeedButton2");
    auto *next = find<QToolButton>("SpeedButton1");
    find<QLineEdit>("EdCikis")->clear(); // the settings file may hold a number
    idle();
    EXPECT_FALSE(stats->isEnabled()); // statistics not kept at first
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    // Only once both options are in force and EdCikis holds a number are all three buttons enabled
    // at idle.
    changeOptions(*form, [](SettingsOptions &o) {
        o.statistics = StatisticsMode::Always;
        o.filterSearch = true;
    });
    find<QLineEdit>("EdCikis")->setText(QStringLiteral("41"));
    idle();
    EXPECT_TRUE(stats->isEnabled());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(next->isEnabled());
}

// The boxes of the settings window are its own: ticking them while it is
// closed does nothing; the options in force do, with the boxes untouched.
TEST_F(IdleTest, OptionsInForceActAndTheBoxesDoNot)
{
    auto *stats = find<QToolButton>("ToolBtn3");
    auto *list = find<QToolButton>("SpeedButton2");
    auto *date = find<QLineEdit>("EdTarih");
    // The ticks are made on the settings window's own boxes, and with the window closed idle must
    // ignore them.
    settings->ChkArama->setChecked(true);
    settings->ChkTarih->setChecked(true);
    settings->RBtn3->setChecked(true);
    idle();
    EXPECT_FALSE(stats->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(date->text().isEmpty());

    settings->ChkArama->setChecked(false);
    settings->ChkTarih->setChecked(false);
    settings->RBtn1->setChecked(true);
    // The boxes are reset before the options in force are changed, so the effects seen next can
    // only come from those options.
    changeOptions(*form, [](SettingsOptions &o) {
        o.filterSearch = true;
        o.autoExitDate = true;
        o.statistics = StatisticsMode::AskEachTime;
    });
    idle();
    EXPECT_TRUE(stats->isEnabled());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(date->text(), platform::shortDate(QDate::currentDate()));
}

// Showing the settings window reads the settings file into the options in
// force; while the clerk works in the window, the list button and the
// automatic date wait for it to close. The statistics button does not wait.
TEST_F(IdleTest, ListButtonAndDateWaitWhileTheSettingsWindowIsActive)
{
    auto *stats = find<QToolButton>("ToolBtn3");
    auto *list = find<QToolButton>("SpeedButton2");
    auto *date = find<QLineEdit>("EdTarih");
    // The options file is written directly, so opening the window is what must bring filterSearch
    // into force.
    OptionsStore().save({true, true, false, true, StatisticsMode::Always}); // changed behind the program
    settings->open();
    settings->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == settings; }));
    EXPECT_TRUE(form->options().value().filterSearch);
    // The event loop may have gone idle before the window became active.
    list->setEnabled(false);
    date->clear();
    idle();
    // While the settings window is active, idle leaves the list button disabled and the date box
    // empty, yet it enables the statistics button.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(date->text().isEmpty());
    EXPECT_TRUE(stats->isEnabled());

    QTest::mouseClick(settings->OKBtn, Qt::LeftButton);
    // Waits until no TAyarFrm is the active window before running idle again, so the closed window
    // no longer holds back the list button and the date.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qobject_cast<TAyarFrm *>(QApplication::activeWindow()); }));
    idle();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(date->text(), platform::shortDate(QDate::currentDate()));
}

TEST_F(IdleTest, SaveButtonsFollowTheirDatasets)
{
    const char *buttons[] = {"PBtnKaydet", "ABtnKaydet", "YBtnKaydet", "UBtnKaydet", "SBtnKaydet"};
    db::Dataset *datasets[] = {&form->data().Query1, &form->data().QueryDetail, &form->data().Table1,
                               &form->data().TableUnvan, &form->data().TableSKurum};
    idle();
    for (const char *b : buttons)
        EXPECT_FALSE(find<QPushButton>(b)->isEnabled()) << b;
    // Datasets are put into edit one after another and never cancelled. After step i the first i +
    // 1 buttons are enabled; for i = 2 that is PBtnKaydet, ABtnKaydet and YBtnKaydet, while
    // UBtnKaydet and SBtnKaydet stay disabled.
    for (size_t i = 0; i < std::size(buttons); ++i) {
        datasets[i]->edit();
        idle();
        for (size_t j = 0; j < std::size(buttons); ++j)
            EXPECT_EQ(find<QPushButton>(buttons[j])->isEnabled(), j <= i) << buttons[j];
    }
}

TEST_F(IdleTest, RunsWhenTheEventLoopWaits)
{
    changeOptions(*form, [](SettingsOptions &o) { o.autoExitDate = true; });
    // Unlike idle(), this only spins the event loop, which shows the date update runs when the
    // loop waits on its own.
    spinEventLoop(50);
    EXPECT_EQ(find<QLineEdit>("EdTarih")->text(), platform::shortDate(QDate::currentDate()));
}

using RecipientTest = MainWindowTest;

TEST_F(RecipientTest, DependantChooserOpensForAStaffMemberWithDependants)
{
    auto *box = find<QGroupBox>("GroupBox1");
    // Choosing a dependant makes the group box grow to 112 with an empty choice and two entries.
    // Going back to RbKendi shrinks it to 54 at idle.
    find<QRadioButton>("RbYakini")->click(); // Ahmet YILMAZ has two
    EXPECT_EQ(box->height(), 112);
    EXPECT_EQ(find<QComboBox>("ComboBox1")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>("ComboBox1")->count(), 2);
    find<QRadioButton>("RbKendi")->click();
    idle();
    EXPECT_EQ(box->height(), 54);
}

TEST_F(RecipientTest, StaffMemberWithoutDependantsFallsBackToKendisi)
{
    // Moves to the second staff member, who has no dependants, so exactly one message box with the
    // program's title is expected.
    form->data().Query1.next();
    BoxAnswer answer;
    find<QRadioButton>("RbYakini")->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].text, s("Bu personelin bakmakla yükümlü olduğu kimse girilmemiş !"));
    EXPECT_EQ(answer.seen()[0].title, s("Lodera"));
    EXPECT_TRUE(find<QRadioButton>("RbKendi")->isChecked());
    EXPECT_EQ(find<QGroupBox>("GroupBox1")->height(), 54);
}

TEST_F(RecipientTest, ChoosingADependantMakesItTheCurrentRow)
{
    find<QRadioButton>("RbYakini")->click();
    auto *chooser = find<QComboBox>("ComboBox1");
    const int can = chooser->findText(QStringLiteral("YILMAZ Can"));
    ASSERT_GE(can, 0);
    chooser->setCurrentIndex(can);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to act as the clerk picking the row.
    emit chooser->activated(can);
    EXPECT_EQ(form->data().QueryDetail.fieldByName(QStringLiteral("Adi")).displayText(), s("Can"));
}

using HintTest = MainWindowTest;

TEST_F(HintTest, StatusPanelShowsTheLongHintOfTheControlOrItsParent)
{
    auto *date = find<QToolButton>("BtnTarih");
    EXPECT_EQ(date->toolTip(), s("Tarih Gir"));
    // The short wait lets the hover events reach the window before panel 1 is read. The panel text
    // is a leading space followed by the hint.
    QTest::mouseMove(date, QPoint(5, 5));
    QTest::qWait(20);
    EXPECT_EQ(form->StatusBar1->panelText(1), s(" Bugünün tarihi. (Manuel tarih girişinde aktif)"));

    auto *plain = find<QLineEdit>("EdCikis");
    QTest::mouseMove(plain, QPoint(5, 5));
    QTest::qWait(20);
    // A control with no hint and a parent with none leaves only the leading space.
    EXPECT_EQ(form->StatusBar1->panelText(1), s(" "));

    // A control without a hint of its own shows its parent's.
    auto *panel = find<QWidget>("Panel4");
    panel->setStatusTip(s("Sevk paneli"));
    // The mouse leaves for SpeedButton1 first, so coming back counts as entering EdCikis again
    // rather than moving within it.
    QTest::mouseMove(find<QToolButton>("SpeedButton1"), QPoint(5, 5));
    QTest::mouseMove(plain, QPoint(6, 6));
    QTest::qWait(20);
    EXPECT_EQ(form->StatusBar1->panelText(1), s(" Sevk paneli"));
}

TEST(SecondCopyTest, IsRefusedWithTheMessage)
{
    RegisterFolder folder;
    // Holding the single-instance lock makes the program act as if another copy were already
    // running.
    SingleInstance running; // the copy already running
    ASSERT_TRUE(running.tryAcquire());
    BoxAnswer answer;
    TForm1 second;
    // The refused window shows exactly one message box with the refusal text.
    EXPECT_FALSE(second.startAllowed());
    EXPECT_EQ(answer.texts(), QStringList{s("Program zaten çalışıyor. İkinci kez başlatamazsınız!")});
}

TEST(MissingDatabaseTest, CreatingTheMainWindowRaisesTheError)
{
    RegisterFolder folder;
    // With the database file removed, constructing TForm1 must throw a LoderaError that names
    // Data.ssd.
    QFile::remove(folder.databasePath());
    try {
        TForm1 form;
        ADD_FAILURE() << "opened without a database";
    } catch (const LoderaError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Data.ssd"))) << e.message().toStdString();
    }
    // The failed start does not create a new database file.
    EXPECT_FALSE(QFile::exists(folder.databasePath()));
}

} // namespace
