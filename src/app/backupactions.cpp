/*
 * Carries out the register's backups for the main window. It hands the copying, checking and
 * replacing to db::RegisterBackup, RegisterCheck and RegisterRestore, and itself does the asking,
 * the wait cursor and the message boxes. Whether the register is on a server is read once in the
 * constructor. Every entry point tests it first: closingBackup stays silent, while the others
 * answer through refusedOnServer. A restore keeps a fixed order: check the copy, ask, close every
 * dataset and the connection, replace the file, reopen from m_dataFile, then emit
 * registerReplaced.
 */
#include "app/backupactions.h"

#include "app/restoredialog.h"
#include "platform/loderaerror.h"
#include "records/db/backuplist.h"
#include "records/db/maindatasets.h"
#include "records/db/registerbackup.h"
#include "records/db/registercheck.h"
#include "records/db/registerrestore.h"
#include "records/ui/errorbox.h"
#include "settings/backupoptions.h"
#include "settings/programoptions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>
#include <iterator>

namespace {

// The wait cursor while a copy is made, checked or put back.
class WaitCursor
{
public:
    // The override cursor is pushed at construction, and m_on starts true so that exactly one
    // restore undoes it.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    // Lets a caller bring the normal cursor back before a message box while the object is still in
    // scope. Clearing the flag makes the later destructor do nothing, so Qt's override stack is
    // popped only once.
    void release()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// The application name is the title of every box this file shows.
QString caption()
{
    return QApplication::applicationName();
}

// Paths are shown with the platform's separators; on Windows, C:/Yedek/a.db is shown as
// C:\Yedek\a.db.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The object is a child of the window, so Qt deletes it with the window. The server flag is read
// only here, so it reflects the connection as it was at construction.
BackupActions::BackupActions(db::MainDatasets &data, const ProgramOptions &options, QWidget *window)
    : QObject(window), m_data(data), m_options(options), m_window(window),
      m_server(data.Connection1.isServer())
{
    setObjectName(QStringLiteral("BackupActions"));
    // absoluteFilePath resolves a relative path once, against the working directory at
    // construction, so later restores and backups all use this same full path.
    if (!m_server)
        m_dataFile = QFileInfo(data.Connection1.path()).absoluteFilePath();
}

QString BackupActions::serverRegisterText()
{
    return QStringLiteral("Kayıtlar bir veritabanı sunucusunda tutuluyor. Sunucudaki kayıtlar, sunucunun kendi "
                          "araçlarıyla yedeklenir ve geri yüklenir; bu program onları yedeklemez.");
}

// Boxes stand over the settings window when the request came from there.
static QWidget *boxParent(QWidget *window)
{
    // When the request came from the settings dialog, that modal dialog is the active one, and the
    // box is parented to it so it stands over the window the clerk is using.
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : window;
}

bool BackupActions::refusedOnServer()
{
    if (!m_server)
        return false;
    QMessageBox::information(boxParent(m_window), caption(), serverRegisterText(), QMessageBox::Ok);
    return true;
}

void BackupActions::backupNow(const QString &folder)
{
    if (refusedOnServer())
        return;
    // If make throws, the cursor's destructor restores the normal cursor as the exception leaves;
    // otherwise it is released before the box is shown.
    WaitCursor wait;
    // make returns the path of the copy it wrote, and that path is what the box reports.
    const QString path = db::RegisterBackup::make(m_dataFile, folder);
    wait.release();
    QMessageBox::information(boxParent(m_window), caption(),
                             QStringLiteral("Yedek alındı:\n%1").arg(shown(path)), QMessageBox::Ok);
}

void BackupActions::closingBackup()
{
    if (m_server)
        return;
    try {
        const BackupOptionsStore store(m_options.store().file());
        // The settings are read afresh from the options file at every close, with a
        // default-constructed BackupSettings passed to load.
        const BackupSettings settings = store.load(BackupSettings());
        const QDateTime now = QDateTime::currentDateTime();
        // automaticDue is given only the date, so the time of day never decides. The single `now`
        // is reused so that the backup and the recorded time name the same instant.
        if (!settings.automaticDue(now.date()))
            return;
        const QString folder = settings.resolvedFolder();
        WaitCursor wait;
        db::RegisterBackup::make(m_dataFile, folder, now);
        // The backup is made: a settings file that refuses its time is the
        // settings file's fault, told as such, not a failed backup.
        ErrorBox::guard([&] { store.writeLastAutomatic(now); });
        // Pruning runs after the new copy exists, so the copy just made is among those kept.
        db::RegisterBackup::prune(folder, settings.keep);
    } catch (const std::exception &e) {
        // A LoderaError carries a message meant for the clerk and is shown as it is; any other
        // std::exception falls back to what(), read as UTF-8.
        const auto *own = dynamic_cast<const LoderaError *>(&e);
        QMessageBox::warning(m_window, caption(),
                             QStringLiteral("Otomatik yedekleme yapılamadı.\n\n%1")
                                 .arg(own ? own->message() : QString::fromUtf8(e.what())),
                             QMessageBox::Ok);
    }
}

void BackupActions::chooseAndRestore(const QString &folder)
{
    if (refusedOnServer())
        return;
    QList<db::BackupEntry> entries;
    {
        // The block scope ends the wait cursor as soon as the list is read, before any box or the
        // dialog appears.
        WaitCursor wait;
        entries = db::BackupList::read(folder);
    }
    if (entries.isEmpty()) {
        QMessageBox::information(boxParent(m_window), caption(),
                                 QStringLiteral("\"%1\" klasöründe yedek yok.").arg(shown(folder)), QMessageBox::Ok);
        return;
    }
    RestoreDialog dialog(folder, entries, boxParent(m_window));
    // Cancel, or an accepted dialog with no row chosen, leaves the register untouched; chosen() is
    // tested before its path is read.
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    const QString chosen = dialog.chosen()->path;
    restore(chosen, folder);
}

bool BackupActions::restore(const QString &backup, const QString &folder)
{
    if (refusedOnServer())
        return false;
    // The parent is fixed before the first box, so every box of one restore stands over the same
    // window.
    QWidget *parent = boxParent(m_window);
    const QString name = QFileInfo(backup).fileName();
    db::RegisterReport report;
    {
        WaitCursor wait;
        // The copy is checked before anything is asked or closed, so a broken backup is refused
        // while the register stays open and unchanged.
        report = db::RegisterCheck::check(backup);
    }
    if (!report.ok()) {
        QMessageBox::critical(parent, caption(),
                              QStringLiteral("'%1' yedeği geri yüklenemez; kayıtlar değiştirilmedi.\n\n%2")
                                  .arg(name, report.fault),
                              QMessageBox::Ok);
        return false;
    }
    // report.staff, the number of staff records the check found in the copy, lets the clerk tell
    // the copy apart before agreeing.
    const QString question =
        QStringLiteral("'%1' yedeği geri yüklensin mi?\n\nYedekte %2 personel kaydı var. Şu anki kayıtlar önce "
                       "\"%3\" klasörüne saklanır; yedekten sonra yapılan değişiklikler geri yüklenen kayıtta "
                       "olmaz.")
            .arg(name)
            .arg(report.staff)
            .arg(shown(folder));
    // No is the default button, so pressing Enter keeps the current register.
    if (QMessageBox::question(parent, QStringLiteral("Onay"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
        != QMessageBox::Yes)
        return false;

    // Not in a block: this cursor lasts through closing, replacing and reopening. On an exception
    // its destructor restores the normal cursor.
    WaitCursor wait;
    // checkBrowseMode may refuse before anything is closed; that exception reaches the caller with
    // the datasets still open.
    closeDatasets();
    QString kept;
    // On any failure of the replace, the old register is reopened first and the same exception is
    // rethrown unchanged, so the caller's error appears over a working window.
    try {
        kept = db::RegisterRestore::restore(backup, m_dataFile, folder);
    } catch (...) {
        openDatasets();
        throw;
    }
    // Reopening comes before the signal, because the receivers of registerReplaced work on the
    // reopened lists.
    openDatasets();
    emit registerReplaced();
    wait.release();
    QString done = QStringLiteral("'%1' yedeği geri yüklendi.").arg(name);
    // kept is where RegisterRestore saved the previous register; when it is empty, no such line is
    // added.
    if (!kept.isEmpty())
        done += QStringLiteral("\n\nÖnceki kayıtlar şu dosyada saklandı:\n%1").arg(shown(kept));
    QMessageBox::information(parent, caption(), done, QMessageBox::Ok);
    return true;
}

void BackupActions::closeDatasets()
{
    db::Dataset *const all[] = {&m_data.Query1,      &m_data.QueryDetail, &m_data.Table1,   &m_data.TableUnvan,
                                &m_data.TableSKurum, &m_data.QIstatistik, &m_data.ADOQuery1};
    // Typed changes are stored first (or refused, and nothing is closed).
    for (db::Dataset *ds : all)
        ds->checkBrowseMode();
    // Closing starts only after every dataset has passed checkBrowseMode, and goes from the last
    // listed to the first; the connection closes after all of them.
    for (auto it = std::rbegin(all); it != std::rend(all); ++it)
        (*it)->close();
    m_data.Connection1.close();
}

void BackupActions::openDatasets()
{
    // As at start: the staff list with its start statement; the window puts
    // it in its chosen order (registerReplaced).
    m_data.Query1.setSql(db::MainDatasets::staffAll());
    // The register is opened at the path kept from the constructor, which is the file the restore
    // just replaced.
    m_data.open(m_dataFile);
}
