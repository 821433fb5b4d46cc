// The backup options: their keys in the settings file, when the end of the
// program makes a backup, and the "Yedekleme" tab of the settings window.
#include "settingswindowfixture.h"

#include "platform/profilefile.h"
#include "settings/backupoptions.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Uses the settings-window fixture only for its temporary ini() path and its file helpers.
class BackupOptionsFile : public SettingsWindowTest
{
};

TEST_F(BackupOptionsFile, MissingFileGivesTheDefaults)
{
    // load takes the values to fall back on. With no file, every field keeps BackupSettings'
    // defaults: no folder, automatic on, ten kept, no last backup.
    const BackupSettings s = BackupOptionsStore(ini()).load(BackupSettings());
    EXPECT_TRUE(s.folder.isEmpty());
    EXPECT_TRUE(s.automatic);
    EXPECT_EQ(s.keep, 10);
    EXPECT_FALSE(s.lastAutomatic.isValid());
}

TEST_F(BackupOptionsFile, KeysAreWrittenInTheirSectionInCodePage1254)
{
    const BackupOptionsStore store(ini());
    BackupSettings s;
    s.folder = QStringLiteral("/yedekler/Şube");
    s.automatic = false;
    s.keep = 7;
    // save writes the three options and writeLastAutomatic writes only the time, both into the
    // same section and in the order checked below.
    store.save(s);
    store.writeLastAutomatic(QDateTime(QDate(2026, 12, 13), QTime(17, 45, 3)));
    // The bytes are compared exactly: CRLF line ends, code page 1254 letters, fixed key order, and
    // the time as year-month-day with seconds.
    EXPECT_EQ(bytes(ini()), QByteArray("[Yedekleme]\r\n"
                                       "Klas\xF6r=/yedekler/\xDE" "ube\r\n"
                                       "Otomatik=0\r\n"
                                       "Saklanan=7\r\n"
                                       "Son Yedek=2026-12-13 17:45:03\r\n"));
    // Reading back gives the same values, so the Turkish letter in the folder survives the code
    // page round trip.
    BackupSettings read = store.load(BackupSettings());
    EXPECT_EQ(read.folder, s.folder);
    EXPECT_FALSE(read.automatic);
    EXPECT_EQ(read.keep, 7);
    EXPECT_EQ(read.lastAutomatic, QDateTime(QDate(2026, 12, 13), QTime(17, 45, 3)));
}

// Values a hand-edited file may hold: what cannot be read keeps the current value.
TEST_F(BackupOptionsFile, UnreadableValuesKeepTheCurrentOnes)
{
    // Each row pairs a Saklanan value with the keep it yields, and a Son Yedek value with whether
    // the time reads. "5", "999" and hexadecimal "0x14" (read as 20) are accepted. Zero, 1000, a
    // negative number and a word are refused and keep the current 4. Only the year-month-day time
    // with seconds reads; a day-first date, month 13, an empty value and a word leave the time
    // invalid.
    const struct {
        const char *saklanan;
        int keep;
        const char *sonYedek;
        bool lastValid;
    } rows[] = {
        {"5", 5, "2026-12-01 08:00:00", true},
        {"0x14", 20, "2026-12-01 08:00:00", true},
        {"999", 999, "2026-12-01 08:00:00", true},
        {"0", 4, "01.12.2026 08:00", false},
        {"1000", 4, "2026-13-01 08:00:00", false},
        {"-3", 4, "", false},
        {"on", 4, "dün", false},
    };
    BackupSettings current;
    current.keep = 4;
    for (const auto &r : rows) {
        // The file is rewritten for every row so rows do not carry over, and current is passed in
        // each time as the fallback.
        write(ini(), QByteArray("[Yedekleme]\r\nSaklanan=") + r.saklanan + "\r\nSon Yedek=" + r.sonYedek + "\r\n");
        const BackupSettings s = BackupOptionsStore(ini()).load(current);
        EXPECT_EQ(s.keep, r.keep) << r.saklanan;
        EXPECT_EQ(s.lastAutomatic.isValid(), r.lastValid) << r.sonYedek;
    }
}

// Due when the switch is on and the last automatic backup is missing or falls on a day other than
// today, including a later day after the clock was set back. A backup earlier today, even at
// 00:00:01, is not due, and with the switch off nothing is due.
TEST(BackupSettingsTest, TheEndOfTheProgramBacksUpOnceADay)
{
    const QDate today(2026, 12, 13);
    const struct {
        const char *name;
        bool automatic;
        QDateTime last;
        bool due;
    } rows[] = {
        {"never backed up", true, QDateTime(), true},
        {"yesterday", true, QDateTime(today.addDays(-1), QTime(23, 59, 59)), true},
        {"this morning", true, QDateTime(today, QTime(0, 0, 1)), false},
        {"clock set back", true, QDateTime(today.addDays(2), QTime(9, 0)), true},
        {"switched off", false, QDateTime(), false},
    };
    for (const auto &r : rows) {
        BackupSettings s;
        s.automatic = r.automatic;
        s.lastAutomatic = r.last;
        EXPECT_EQ(s.automaticDue(today), r.due) << r.name;
    }
}

TEST(BackupSettingsTest, TheFolderIsTakenFromTheWorkingFolder)
{
    const QDir working = QDir::current();
    BackupSettings s;
    // An empty folder resolves to "Yedek" under the current working folder. Surrounding spaces are
    // trimmed, a relative folder is joined to the working folder, and an absolute folder loses its
    // trailing slash.
    EXPECT_EQ(s.resolvedFolder(), working.absoluteFilePath(QStringLiteral("Yedek")));
    s.folder = QStringLiteral("  arşiv/2026 ");
    EXPECT_EQ(s.resolvedFolder(), working.absoluteFilePath(QStringLiteral("arşiv/2026")));
    s.folder = QStringLiteral("/mnt/usb/yedek/");
    EXPECT_EQ(s.resolvedFolder(), QStringLiteral("/mnt/usb/yedek"));
}

// ---------------------------------------------------------------------------
// The "Yedekleme" tab.

class BackupTab : public SettingsWindowTest
{
protected:
    // Shown as the toolbar's "Ayarlar" shows it, then closed with "Tamam".
    void showAndClose()
    {
        window->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Closing through "Tamam" is the path that writes the options, and the window must be
        // hidden afterwards.
        QTest::mouseClick(window->OKBtn, Qt::LeftButton);
        ASSERT_FALSE(window->isVisible());
    }
};

TEST_F(BackupTab, IsTheFourthTabAndFitsTheWindow)
{
    create();
    ASSERT_EQ(window->PageControl1->count(), 4);
    EXPECT_EQ(window->PageControl1->widget(3), window->TabSheet4);
    EXPECT_EQ(window->PageControl1->tabText(3), QStringLiteral("Yedekleme"));
    // All four tab titles are shown without scrolling; the height is kept.
    EXPECT_LE(window->PageControl1->tabBar()->sizeHint().width(), window->PageControl1->width());
    EXPECT_GE(window->width(), 324);
    EXPECT_EQ(window->height(), 198);
    // Like the other option tabs, it offers no "İptal".
    window->PageControl1->setCurrentWidget(window->TabSheet4);
    // Like the other option tabs, this tab leaves the cancel button disabled.
    EXPECT_FALSE(window->CancelBtn->isEnabled());

    // First start: the working folder's Yedek, automatic, ten kept.
    EXPECT_EQ(window->EdYedekKlasoru->text(),
              QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("Yedek"))));
    // First start: the folder box shows the resolved default in native separators, automatic is on
    // and ten are kept.
    EXPECT_TRUE(window->ChkOtomatikYedek->isChecked());
    EXPECT_EQ(window->SpinSaklanan->value(), 10);
    EXPECT_EQ(window->LblSonYedek->text(), QStringLiteral("Henüz otomatik yedek alınmadı."));
}

TEST_F(BackupTab, UnchangedOptionsLeaveTheFileAsItWas)
{
    create();
    showAndClose();
    // OK writes the other sections, so the file exists, but an unchanged backup tab adds no
    // section of its own.
    EXPECT_TRUE(bytes(ini()).contains("[Krtk]")) << "the other options are written";
    EXPECT_FALSE(bytes(ini()).contains("Yedekleme")) << bytes(ini()).toStdString();
}

TEST_F(BackupTab, ChangedOptionsAreWrittenAtClosingAndShownAgain)
{
    create();
    window->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->EdYedekKlasoru->setText(QStringLiteral("/media/usb/Yedek"));
    window->ChkOtomatikYedek->setChecked(false);
    window->SpinSaklanan->setValue(3);
    // close() without "Tamam" is enough to write changed backup options.
    window->close();
    EXPECT_TRUE(bytes(ini()).contains("[Yedekleme]\r\nKlas\xF6r=/media/usb/Yedek\r\nOtomatik=0\r\nSaklanan=3\r\n"))
        << bytes(ini()).toStdString();

    // The last backup time is written behind the window's back. The next create() shows it as
    // day.month.year hours:minutes.
    BackupOptionsStore(ini()).writeLastAutomatic(QDateTime(QDate(2026, 12, 12), QTime(18, 5, 0)));
    create();
    EXPECT_EQ(window->EdYedekKlasoru->text(), QStringLiteral("/media/usb/Yedek"));
    EXPECT_FALSE(window->ChkOtomatikYedek->isChecked());
    EXPECT_EQ(window->SpinSaklanan->value(), 3);
    EXPECT_EQ(window->LblSonYedek->text(), QStringLiteral("Son otomatik yedek: 12.12.2026 18:05"));
    // backupSettings() reports the loaded keep count, not only the spin box value.
    EXPECT_EQ(window->backupSettings().keep, 3);

    // Back to the default folder: stored as empty, so it follows the working folder.
    window->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Typing the default folder's full path stores an empty folder, so the stored value keeps
    // following the working folder.
    window->EdYedekKlasoru->setText(QDir::current().absoluteFilePath(QStringLiteral("Yedek")));
    window->close();
    EXPECT_TRUE(BackupOptionsStore(ini()).load(BackupSettings()).folder.isEmpty()) << bytes(ini()).toStdString();
}

// The window does not know the register: its buttons only ask, with the
// folder as the box shows it.
TEST_F(BackupTab, ButtonsAskWithTheFolderOfTheBox)
{
    create();
    // The spies record each button's signal and the folder it carries.
    QSignalSpy now(window.get(), &TAyarFrm::backupNowRequested);
    QSignalSpy restore(window.get(), &TAyarFrm::restoreRequested);
    window->EdYedekKlasoru->setText(QStringLiteral("arşiv"));
    QTest::mouseClick(window->BtnYedekle, Qt::LeftButton);
    window->EdYedekKlasoru->setText(QStringLiteral("/media/usb/"));
    QTest::mouseClick(window->BtnGeriYukle, Qt::LeftButton);
    ASSERT_EQ(now.count(), 1);
    ASSERT_EQ(restore.count(), 1);
    // Worked: "arşiv" becomes absolute under the working folder, and "/media/usb/" loses its
    // trailing slash, the same resolution as resolvedFolder.
    EXPECT_EQ(now.at(0).at(0).toString(), QDir::current().absoluteFilePath(QStringLiteral("arşiv")));
    EXPECT_EQ(restore.at(0).at(0).toString(), QStringLiteral("/media/usb"));
    // Neither click may create the settings file.
    EXPECT_EQ(bytes(ini()), "<missing>") << "asking writes nothing";
}

} // namespace
