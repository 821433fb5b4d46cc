// The register's backups in the running program: "Şimdi Yedekle" and
// "Geri Yükle…" of the settings window answered by the main window, a restore
// with the main window's datasets closed and opened again, and the automatic
// backup when the main window closes.
#include "mainwindowfixture.h"

#include "app/backupactions.h"
#include "app/panelstatusbar.h"
#include "app/restoredialog.h"
#include "app/staffcolumn.h"
#include "boxanswer.h"
#include "platform/profilefile.h"
#include "records/db/backuplist.h"
#include "records/db/maindatasets.h"
#include "records/db/registerbackup.h"
#include "records/db/registercheck.h"
#include "settings/backupoptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace {

// Converts a UTF-8 literal, so the Turkish letters in expected texts, file names and SQL compare
// exactly as written.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Reads the whole file. A file that cannot be opened yields a fixed marker text instead of an
// empty array, so a failed comparison still shows something.
QByteArray bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Lists only files, hidden ones included, and sorts them. Comparisons with an expected list and
// checks by index such as left[0] therefore do not depend on the order the directory gives. A
// folder that does not exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

class BackupTest : public MainWindowTest
{
protected:
    // ClosingBacksUpOnceADay expects the automatic backup in this subfolder of the test's
    // temporary folder without setting a folder itself.
    QString backupFolder() const { return folder.path() + QStringLiteral("/Yedek"); }
    // Opened on the program's ini file at each call, so a load sees what the program wrote in the
    // meantime.
    static BackupOptionsStore store() { return BackupOptionsStore(ProfileFile::programIniPath()); }
    // Saves a whole BackupSettings: fields not given keep their defaults, and an empty folderText
    // saves an empty folder. It must run before stop() or close(), which read the options when the
    // window closes.
    static void setOptions(bool automatic, int keep, const QString &folderText = QString())
    {
        BackupSettings b;
        b.automatic = automatic;
        b.keep = keep;
        b.folder = folderText;
        store().save(b);
    }
    // A staff member added by another copy of the program, shown after a re-read.
    void addStaffElsewhere()
    {
        // Written straight into the register, past the window's datasets. Only the requery makes
        // Query1 see it, turning the fixture's 12 staff into 13.
        folder.exec(s("INSERT INTO Personel (Adi, Soyadi, Birlestir) VALUES ('Zeki', 'ZORLU', 'Zeki ZORLU')"));
        form->data().Query1.requery();
        ASSERT_EQ(form->data().Query1.recordCount(), 13);
    }
    // The seven datasets the main window reads, plus the connection. The failure and refusal tests
    // use it to show that nothing was left closed.
    bool everyDatasetOpen() const
    {
        db::MainDatasets &d = form->data();
        for (const db::Dataset *ds : {&d.Query1, &d.QueryDetail, &d.Table1, &d.TableUnvan, &d.TableSKurum,
                                      &d.QIstatistik, &d.ADOQuery1})
            if (!ds->isActive())
                return false;
        return d.Connection1.isOpen();
    }
};

TEST_F(BackupTest, BackupNowFromTheSettingsWindowNamesTheCopy)
{
    // Connecting the window twice must not make two backups per click.
    form->connectSettingsWindow(*settings);
    form->connectSettingsWindow(*settings);
    const QString target = folder.path() + s("/Arşiv");
    settings->EdYedekKlasoru->setText(target);
    // Collects each message box raised while it lives. With no answer given, the test then checks
    // the one information box.
    BoxAnswer answer;
    settings->BtnYedekle->click();

    const QStringList made = filesIn(target);
    ASSERT_EQ(made.size(), 1) << made.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(db::BackupName::parse(made[0]).has_value()) << made[0].toStdString();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(answer.seen()[0].text, s("Yedek alındı:\n") + target + QLatin1Char('/') + made[0]);
    // Opens the copy itself; its 12 staff are the fixture's register, so the copy holds the
    // register as it was.
    const db::RegisterReport report = db::RegisterCheck::check(target + QLatin1Char('/') + made[0]);
    EXPECT_TRUE(report.ok()) << report.fault.toStdString();
    EXPECT_EQ(report.staff, 12);
}

TEST_F(BackupTest, BackupNowIntoAFolderThatCannotBeMadeShowsTheError)
{
    form->connectSettingsWindow(*settings);
    // The database path names a file, so a folder beneath it cannot be made. This forces the
    // creation error without touching permissions.
    settings->EdYedekKlasoru->setText(folder.databasePath() + s("/Yedek"));
    BoxAnswer answer;
    settings->BtnYedekle->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(answer.seen()[0].text.contains(s("klasörü oluşturulamadı"))) << answer.seen()[0].text.toStdString();
    EXPECT_TRUE(everyDatasetOpen());
}

TEST_F(BackupTest, RestoreReplacesTheRegisterAndTheWindowShowsIt)
{
    // Alphabetical order is chosen before the restore, so the check of Query1's statement
    // afterwards shows that the reopened query keeps the order.
    changeOptions(*form, [](SettingsOptions &o) { o.alphabetical = true; });
    const QString backup = db::RegisterBackup::make(folder.databasePath(), backupFolder());
    // The backup holds 12 staff and the register now 13. Typing into the search box gives the
    // restore a filter that it must clear.
    addStaffElsewhere();
    type(form->Panel1->Edit1, s("Zek"));

    // Yes answers the confirmation. Two boxes follow, the question and the closing information.
    BoxAnswer answer(QMessageBox::Yes);
    EXPECT_TRUE(form->backups().restore(backup, backupFolder()));

    ASSERT_EQ(answer.seen().size(), 2u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Question);
    EXPECT_TRUE(answer.seen()[0].text.contains(s("'") + QFileInfo(backup).fileName() + s("' yedeği geri yüklensin mi?")))
        << answer.seen()[0].text.toStdString();
    EXPECT_TRUE(answer.seen()[0].text.contains(s("Yedekte 12 personel kaydı var."))) << answer.seen()[0].text.toStdString();
    EXPECT_EQ(answer.seen()[1].icon, QMessageBox::Information);

    // The register and the window: the twelve of the backup, in the chosen
    // order, every dataset open again, the search box emptied.
    EXPECT_EQ(folder.scalar(s("SELECT count(*) FROM Personel")), s("12"));
    EXPECT_TRUE(everyDatasetOpen());
    EXPECT_EQ(form->data().Query1.recordCount(), 12);
    EXPECT_EQ(form->data().Query1.sql(), db::MainDatasets::staffOrdered());
    EXPECT_EQ(form->data().Query1.fieldByName(s("Birlestir")).displayText(), s("Ahmet YILMAZ"));
    EXPECT_TRUE(form->Panel1->Edit1->text().isEmpty());
    EXPECT_EQ(form->StatusBar1->panelText(0), s(" Personel Sayısı : 12 / 1"));

    // The register as it was, with the thirteenth, is kept in the folder.
    const QList<db::BackupEntry> copies = db::BackupList::read(backupFolder());
    // The backup made above, plus the copy of the 13-staff register taken before it was replaced.
    ASSERT_EQ(copies.size(), 2);
    const auto kept = std::find_if(copies.begin(), copies.end(),
                                   [](const db::BackupEntry &e) { return e.kind == db::BackupKind::BeforeRestore; });
    ASSERT_NE(kept, copies.end());
    EXPECT_EQ(kept->staff, 13);
    EXPECT_TRUE(answer.seen()[1].text.contains(kept->path)) << answer.seen()[1].text.toStdString();

    // The reopened datasets store as before.
    folder.exec(s("INSERT INTO Personel (Adi, Birlestir) VALUES ('Son', 'Son')"));
    // A row added after the restore is seen on requery, so the reopened connection reads the new
    // register file.
    form->data().Query1.requery();
    EXPECT_EQ(form->data().Query1.recordCount(), 13);
}

TEST_F(BackupTest, RestoreAnsweredNoChangesNothing)
{
    const QString backup = db::RegisterBackup::make(folder.databasePath(), backupFolder());
    addStaffElsewhere();
    const QByteArray before = bytes(folder.databasePath());
    // Answering No leaves the database file byte for byte as it was, and no copy is kept before a
    // restore, so the folder holds only the backup.
    BoxAnswer answer(QMessageBox::No);
    EXPECT_FALSE(form->backups().restore(backup, backupFolder()));
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(bytes(folder.databasePath()), before);
    EXPECT_EQ(filesIn(backupFolder()), QStringList{QFileInfo(backup).fileName()});
    EXPECT_TRUE(everyDatasetOpen());
    EXPECT_EQ(form->data().Query1.recordCount(), 13);
}

TEST_F(BackupTest, ABackupThatFailsItsCheckIsRefusedNamingIt)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    // The name has a backup's form, so only the content check can refuse it. The content is one
    // byte repeated and is not a register.
    const QString bad = backupFolder() + s("/Data-20261201-080000.ssd");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x3c'));
    }
    const QByteArray before = bytes(folder.databasePath());
    BoxAnswer answer(QMessageBox::Yes);
    EXPECT_FALSE(form->backups().restore(bad, backupFolder()));
    // The check runs before the question, so the error is the only box.
    ASSERT_EQ(answer.seen().size(), 1u) << "refused before any question";
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(answer.seen()[0].text.startsWith(s("'Data-20261201-080000.ssd' yedeği geri yüklenemez")))
        << answer.seen()[0].text.toStdString();
    EXPECT_EQ(bytes(folder.databasePath()), before);
    // A refused restore writes no copy of the current register.
    EXPECT_EQ(filesIn(backupFolder()), QStringList{s("Data-20261201-080000.ssd")});
    EXPECT_TRUE(everyDatasetOpen());
    EXPECT_EQ(form->data().Query1.recordCount(), 12);
}

// The whole way: "Geri Yükle…" in the settings window, the list, the choice.
TEST_F(BackupTest, RestoreChosenFromTheListOfTheSettingsWindow)
{
    form->connectSettingsWindow(*settings);
    const QString backup = db::RegisterBackup::make(folder.databasePath(), backupFolder());
    addStaffElsewhere();
    settings->EdYedekKlasoru->setText(backupFolder());

    int listed = -1;
    // The restore list is shown while the click below is still running, so the test cannot act on
    // it afterwards. A timer firing every 5 ms finds the visible RestoreDialog, notes its rows and
    // presses its restore button. Because listed is set before that click, it acts only once.
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<RestoreDialog *>(w);
            if (!dialog || !dialog->isVisible() || listed >= 0)
                continue;
            listed = dialog->ListYedekler->rowCount();
            dialog->BtnGeriYukle->click();
        }
    });
    chooser.start(5);
    BoxAnswer answer(QMessageBox::Yes);
    settings->BtnGeriYukle->click();
    chooser.stop();

    // One row, the single backup made above.
    EXPECT_EQ(listed, 1);
    ASSERT_EQ(answer.seen().size(), 2u) << answer.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->data().Query1.recordCount(), 12);
    EXPECT_EQ(folder.scalar(s("SELECT count(*) FROM Personel")), s("12"));
    // Restoring copies from the backup and leaves the backup file in place.
    EXPECT_TRUE(QFileInfo::exists(backup));
}

TEST_F(BackupTest, AnEmptyFolderHasNothingToChoose)
{
    form->connectSettingsWindow(*settings);
    settings->EdYedekKlasoru->setText(backupFolder());
    // Nothing has created the folder, and the box names it in quotes.
    BoxAnswer answer;
    settings->BtnGeriYukle->click();
    EXPECT_EQ(answer.texts(), QStringList{s("\"") + backupFolder() + s("\" klasöründe yedek yok.")});
}

// ---------------------------------------------------------------------------
// The automatic backup when the main window closes.

TEST_F(BackupTest, ClosingBacksUpOnceADay)
{
    // stop() closes the main window, which makes the automatic backup and writes today as
    // lastAutomatic.
    stop();
    const QStringList first = filesIn(backupFolder());
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(db::RegisterCheck::check(backupFolder() + QLatin1Char('/') + first[0]).ok());
    const BackupSettings written = store().load(BackupSettings());
    EXPECT_EQ(written.lastAutomatic.date(), QDate::currentDate());

    // The same day again: no second backup.
    start();
    stop();
    EXPECT_EQ(filesIn(backupFolder()), first);
}

TEST_F(BackupTest, ClosingKeepsTheNewestBackupsOnly)
{
    // Three older backups, one kept before a restore, and a note of the clerk's.
    const QString made = db::RegisterBackup::make(folder.databasePath(), backupFolder());
    const QStringList older = {s("Data-20200101-090000.ssd"), s("Data-20200102-090000.ssd"),
                               s("Data-20200103-090000.ssd")};
    for (const QString &name : older)
        ASSERT_TRUE(QFile::copy(made, backupFolder() + QLatin1Char('/') + name));
    // The fresh backup is renamed into a copy kept before a restore. The three dated copies are
    // the only regular backups until the close adds today's.
    ASSERT_TRUE(QFile::rename(made, backupFolder() + s("/Data-önce-geri-yükleme-20191231-090000.ssd")));
    ASSERT_TRUE(QFile(backupFolder() + s("/notlar.txt")).open(QIODevice::WriteOnly));
    setOptions(true, 2);
    // Yesterday as the last automatic backup makes this close take one.
    store().writeLastAutomatic(QDateTime::currentDateTime().addDays(-1));

    stop();
    const QStringList left = filesIn(backupFolder());
    // With keep 2, four regular backups shrink to the newest two, the last old one and today's.
    // The kept restore copy and the text file stay. Sorted names put the digits of the dated
    // copies before the "önce" name.
    ASSERT_EQ(left.size(), 4) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(left[0], s("Data-20200103-090000.ssd"));
    ASSERT_TRUE(db::BackupName::parse(left[1]).has_value()) << left[1].toStdString();
    EXPECT_EQ(db::BackupName::parse(left[1])->taken.date(), QDate::currentDate());
    EXPECT_EQ(left[2], s("Data-önce-geri-yükleme-20191231-090000.ssd"));
    EXPECT_EQ(left[3], s("notlar.txt"));
}

TEST_F(BackupTest, ClosingWithTheOptionOffMakesNone)
{
    // With the option off, the close does not even create the folder.
    setOptions(false, 10);
    stop();
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

TEST_F(BackupTest, AFailedAutomaticBackupWarnsAndTheWindowClosesAnyway)
{
    // Again a folder beneath the database file, which cannot be made, so the automatic backup
    // fails during the close.
    setOptions(true, 10, folder.databasePath() + s("/Yedek"));
    QPointer<TForm1> window = form.get();
    BoxAnswer answer;
    form->close();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(answer.seen()[0].text.startsWith(s("Otomatik yedekleme yapılamadı.")))
        << answer.seen()[0].text.toStdString();
    EXPECT_TRUE(answer.seen()[0].text.contains(folder.databasePath() + s("/Yedek")))
        << answer.seen()[0].text.toStdString();
    EXPECT_FALSE(window->isVisible());
    // A failed backup must not record a date, or the next close on the same day would skip its
    // backup.
    EXPECT_FALSE(store().load(BackupSettings()).lastAutomatic.isValid()) << "no backup, no date";
    form.reset();
}

} // namespace
