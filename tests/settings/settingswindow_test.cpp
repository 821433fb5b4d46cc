/*
 * Drives the settings window through its fixture and checks three things against each other: the
 * boxes and buttons on screen, the options in force held by ProgramOptions, and the exact bytes of
 * the settings file and win.ini in the fixture's temporary folder. Each test builds the window
 * with create(), opens it, changes controls by simulated clicks and closes it in one of several
 * ways. A second create() stands for the next program start and must find what the close wrote.
 * Tests expect "<missing>" from bytes() wherever nothing should have been written yet.
 */
#include "dialogdriver.h"
#include "settingswindowfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

// One value per way the clerk can leave the window; the parameterised test below runs once for
// each.
enum class CloseBy { Ok, Cancel, Escape, CloseBox };

struct CloseCase {
    const char *name;
    CloseBy how;
};

// The plain fixture plus a CloseCase parameter, so one test body covers every way of closing.
class ClosingWritesOptions : public SettingsWindowTest, public ::testing::WithParamInterface<CloseCase>
{
};

// Ok and Cancel are real mouse clicks and Escape is a key event on the window, so the window's own
// handlers run; CloseBox only calls close(), with no button involved.
void closeWindow(TAyarFrm &w, CloseBy how)
{
    switch (how) {
    case CloseBy::Ok: QTest::mouseClick(w.OKBtn, Qt::LeftButton); break;
    case CloseBy::Cancel: QTest::mouseClick(w.CancelBtn, Qt::LeftButton); break;
    case CloseBy::Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
    case CloseBy::CloseBox: w.close(); break;
    }
}

} // namespace

TEST_F(SettingsWindowTest, FirstStartShowsTheDefaultsAndWritesNothingBeforeAClose)
{
    // No settings file exists yet, so every control shows its built-in state.
    create();
    EXPECT_TRUE(window->ChkYazdir->isChecked());
    EXPECT_FALSE(window->ChkArama->isChecked());
    EXPECT_FALSE(window->ChkSira->isChecked());
    EXPECT_FALSE(window->ChkTarih->isChecked());
    EXPECT_TRUE(window->RBtn1->isChecked());
    EXPECT_FALSE(window->SifreChk->isChecked());
    // The password box can only be used once a password has been stored.
    EXPECT_FALSE(window->SifreChk->isEnabled()) << "no password stored yet";
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet1);
    // Creating the window alone must not create the file.
    EXPECT_EQ(bytes(ini()), "<missing>");
}

// Every way of closing writes the options, whatever tab it happens on; the
// clerk's change on another tab is kept even by "İptal".
TEST_P(ClosingWritesOptions, FileHoldsTheControlsByteForByte)
{
    create();
    window->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The changes are made on TabSheet2 and TabSheet3, and the window is left on TabSheet1, so the
    // write cannot depend on the tab that is current at closing.
    window->PageControl1->setCurrentWidget(window->TabSheet2);
    QTest::mouseClick(window->ChkYazdir, Qt::LeftButton);
    QTest::mouseClick(window->ChkSira, Qt::LeftButton);
    window->PageControl1->setCurrentWidget(window->TabSheet3);
    // RBtn2 is the choice that becomes StatisticsMode::AskEachTime in memory and Secim=2 in the
    // file.
    QTest::mouseClick(window->RBtn2, Qt::LeftButton);
    window->PageControl1->setCurrentWidget(window->TabSheet1);

    closeWindow(*window, GetParam().how);

    EXPECT_FALSE(window->isVisible());
    // ChkYazdir started ticked and was clicked off (false), ChkArama stays off, ChkSira was
    // clicked on (true), ChkTarih stays off; the fields follow that order.
    EXPECT_EQ(options->value(), (SettingsOptions{false, false, true, false, StatisticsMode::AskEachTime}))
        << "the boxes are the options in force";
    // CRLF line ends, one key per box in the same order as the options, a blank line between the
    // two sections, and the choice written as its button number.
    EXPECT_EQ(bytes(ini()), QByteArray("[Se\xE7im]\r\n"
                                       "Onzileme=0\r\n"
                                       "Arama=0\r\n"
                                       "Siralama=1\r\n"
                                       "Tarih=0\r\n"
                                       "\r\n"
                                       "[Krtk]\r\n"
                                       "1=0\r\n"
                                       "Secim=2\r\n"));
    // The next start finds them again.
    destroy();
    // destroy() then create() reads the file just written, as the next program start would.
    create();
    EXPECT_FALSE(window->ChkYazdir->isChecked());
    EXPECT_TRUE(window->ChkSira->isChecked());
    EXPECT_TRUE(window->RBtn2->isChecked());
    EXPECT_FALSE(window->RBtn1->isChecked());
}

// Each instance is named after CloseCase::name; googletest allows only letters, digits and
// underscores in such names, hence "Iptal" spelled without the dotted capital.
INSTANTIATE_TEST_SUITE_P(Ways, ClosingWritesOptions,
                         ::testing::Values(CloseCase{"Tamam", CloseBy::Ok}, CloseCase{"Iptal", CloseBy::Cancel},
                                           CloseCase{"Escape", CloseBy::Escape},
                                           CloseCase{"CloseBox", CloseBy::CloseBox}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, CancelIsOfferedOnThePasswordTabOnly)
{
    // Only TabSheet1 offers CancelBtn.
    create();
    window->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct {
        QWidget *tab;
        bool cancel;
    } rows[] = {{window->TabSheet2, false}, {window->TabSheet1, true}, {window->TabSheet3, false}};
    for (const auto &row : rows) {
        window->PageControl1->setCurrentWidget(row.tab);
        // The tab's object name is printed so a failing row can be identified.
        EXPECT_EQ(window->CancelBtn->isEnabled(), row.cancel) << row.tab->objectName().toStdString();
    }
    // Escape does nothing while "İptal" is not offered.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The loop ends on TabSheet3, where Cancel is disabled, so Escape leaves the window open and
    // nothing is written.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(bytes(ini()), "<missing>");

    // The next opening shows the tab last used.
    window->close();
    // The last tab used was TabSheet3, the final row of the loop, and Cancel stays disabled on it.
    window->open();
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet3);
    EXPECT_FALSE(window->CancelBtn->isEnabled());
    window->close();
}

// A truth value is an integer (hexadecimal after 0x); anything else keeps
// what the control holds, which after a first reading is the last stored state.
TEST_F(SettingsWindowTest, ValuesThatAreNotPlainDigitsFollowTheReadingRule)
{
    // Onzileme, Arama, Siralama and Tarih feed ChkYazdir, ChkArama, ChkSira and ChkTarih in that
    // order; the line without "=" is skipped, and [Krtk] has no Secim key.
    write(ini(), "[Se\xE7im]\r\n"
                 "Onzileme=yes\r\n"
                 "Arama=0x1\r\n"
                 "Siralama=yes\r\n"
                 "Tarih=0X0\r\n"
                 "garbage line without equals\r\n"
                 "[Krtk]\r\n"
                 "1=0x0\r\n");
    create();
    EXPECT_TRUE(window->ChkYazdir->isChecked()) << "yes keeps the default, ticked";
    EXPECT_TRUE(window->ChkArama->isChecked()) << "0x1 is true";
    EXPECT_FALSE(window->ChkSira->isChecked()) << "yes keeps the default, not ticked";
    EXPECT_FALSE(window->ChkTarih->isChecked());
    // With no Secim key, not even RBtn1, the first-start choice, is selected.
    EXPECT_FALSE(window->RBtn1->isChecked());
    EXPECT_FALSE(window->RBtn2->isChecked()) << "without the choice key no button is selected";
    EXPECT_FALSE(window->RBtn3->isChecked());

    // Shown again while alphabetical order is on in memory (the file was
    // changed after it was written), "yes" keeps it: the option in force is
    // the default.
    SettingsOptions inMemory = options->value();
    inMemory.alphabetical = true;
    // The option in force now differs from the file; opening first loads the options into the
    // boxes, then rereads the file, where "yes" leaves ChkSira as loaded.
    options->set(inMemory);
    window->open();
    EXPECT_TRUE(window->ChkSira->isChecked());
    EXPECT_TRUE(window->ChkArama->isChecked());
    window->close();
}

TEST_F(SettingsWindowTest, ShowingReadsTheFileAgain)
{
    create();
    // The file is written after the window exists, so the values can only arrive through the
    // reread on open.
    write(ini(), "[Se\xE7im]\r\nTarih=1\r\n[Krtk]\r\n1=0\r\nSecim=3\r\n");
    window->open();
    EXPECT_TRUE(window->ChkTarih->isChecked());
    EXPECT_TRUE(window->RBtn3->isChecked());
    window->close();
}

TEST_F(SettingsWindowTest, TamamAsksForAlphabeticalOrderOnlyWhenTicked)
{
    create();
    QSignalSpy reorder(options.get(), &ProgramOptions::alphabeticalOrderRequested);
    window->open();
    // ChkSira is unticked here, so Tamam emits no request.
    QTest::mouseClick(window->OKBtn, Qt::LeftButton);
    EXPECT_EQ(reorder.count(), 0);

    window->open();
    window->ChkSira->setChecked(true);
    // Cancel still writes Siralama=1, so the third opening finds ChkSira ticked without any click.
    QTest::mouseClick(window->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(reorder.count(), 0) << "only Tamam re-orders";

    window->open();
    QTest::mouseClick(window->OKBtn, Qt::LeftButton);
    // Tamam with ChkSira ticked emits one request.
    EXPECT_EQ(reorder.count(), 1);
    // With no password stored, the protection switch is written as off.
    EXPECT_EQ(bytes(winIni()), "[Lodera]\r\nActive=0\r\n") << "Tamam writes the protection switch";
}

TEST_F(SettingsWindowTest, UnwritableSettingsFileIsReportedAndTheOptionsStay)
{
    // A folder where the file should be: no write can succeed, even for root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Lodera.ini")));
    // A folder with the settings file's name makes every write fail, whatever the user's rights.
    create();
    window->open();
    window->ChkArama->setChecked(true);
    DialogDriver driver;
    // The driver answers the expected message box with Ok so the test does not block.
    driver.answerBox(QMessageBox::Ok);
    QTest::mouseClick(window->OKBtn, Qt::LeftButton);
    // The wait is capped at five seconds so a missing box fails instead of hanging.
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.finished(); }, 5000));
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(driver.boxes().size(), 1);
    // The message must name the file that could not be written.
    EXPECT_TRUE(driver.boxes().front().contains(ini())) << driver.boxes().front().toStdString();
    EXPECT_TRUE(window->ChkArama->isChecked());
    // A failed write does not undo the options put in force at closing.
    EXPECT_TRUE(options->value().filterSearch) << "in force although not written";
}

// Nothing but the window reads its boxes: they show the options in force when
// it opens, and what the clerk changes in them is in force only once it closes.
TEST_F(SettingsWindowTest, BoxesBecomeTheOptionsInForceOnlyWhenTheWindowCloses)
{
    create();
    // Counts every change of the options in force, including the set() below.
    QSignalSpy changed(options.get(), &ProgramOptions::changed);
    SettingsOptions held;
    held.autoExitDate = true;
    held.statistics = StatisticsMode::Always;
    options->set(held);
    window->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(window->ChkTarih->isChecked());
    EXPECT_TRUE(window->RBtn3->isChecked());
    // A default-constructed SettingsOptions has ChkYazdir's option ticked.
    EXPECT_TRUE(window->ChkYazdir->isChecked());

    window->PageControl1->setCurrentWidget(window->TabSheet2);
    QTest::mouseClick(window->ChkArama, Qt::LeftButton);
    QTest::mouseClick(window->ChkTarih, Qt::LeftButton);
    EXPECT_EQ(options->value(), held) << "half-edited boxes are not in force";

    window->close();
    EXPECT_EQ(options->value(), (SettingsOptions{true, true, false, false, StatisticsMode::Always}));
    // One emission for set() and one for the close.
    ASSERT_EQ(changed.count(), 2);
    // The close's emission carries the options now in force.
    EXPECT_EQ(changed.at(1).at(0).value<SettingsOptions>(), options->value());
}
