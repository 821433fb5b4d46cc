#pragma once
// The register's backups at work in the main window: "Şimdi Yedekle" and
// "Geri Yükle…" of the settings window, and the automatic backup when the
// main window closes. The copying, checking and replacing are the database
// layer's (RegisterBackup, RegisterCheck, RegisterRestore); this class asks
// the clerk, shows a wait cursor while the work runs, and closes and opens the
// main window's datasets around a restore.
//
// A restore: the chosen copy is checked first, and one that fails is refused
// naming it, with nothing changed. After the clerk confirms, pending edits
// are stored, every dataset and the connection are closed, the file is
// replaced, and everything is opened again as at start (the staff list with
// its start statement); registerReplaced() then lets the window put its lists
// in their usual order. If the replacing fails, the old register is opened
// again and the error shown.
//
// The automatic backup runs at most once a day (by "Son Yedek"), then keeps
// the newest "Saklanan" backups of the folder. It never keeps the program
// from ending: a failure is a warning, nothing more.
//
// All of this is about the encrypted file. A register on a server is backed
// up on the server, with its own tools: there the window disables the
// buttons, the automatic backup does nothing, and a request that comes all
// the same is answered with a box saying so, never with the file's code.
#include <QObject>
#include <QString>

namespace db {
class MainDatasets;
}
class ProgramOptions;
class QWidget;

class BackupActions : public QObject
{
    Q_OBJECT
public:
    // `window` parents the message boxes and this object; the backup options
    // are read from the settings file of `options`.
    BackupActions(db::MainDatasets &data, const ProgramOptions &options, QWidget *window);

    // The register file as a full path, as it was opened at start; empty
    // for a register on a server.
    const QString &dataFile() const { return m_dataFile; }
    // False for a register on a server: nothing here works on it.
    bool available() const { return !m_server; }
    // What the clerk is told about backing up a register on a server.
    static QString serverRegisterText();

    // At the end of the program. Never throws.
    void closingBackup();

    // Checks `backup`, asks, and puts it in place of the register, keeping
    // the register as it was in `folder`. True when the register was replaced.
    // Throws LoderaError when the replacing failed (the old register is open
    // again then).
    bool restore(const QString &backup, const QString &folder);

public slots:
    // "Şimdi Yedekle": a backup into `folder`, reported with its name.
    void backupNow(const QString &folder);
    // "Geri Yükle…": the copies in `folder` to choose from, then restore().
    void chooseAndRestore(const QString &folder);

signals:
    // The datasets were opened again over a restored register.
    void registerReplaced();

private:
    void closeDatasets();
    void openDatasets();
    // Tells serverRegisterText() and returns true for a register on a server.
    bool refusedOnServer();

    db::MainDatasets &m_data;
    const ProgramOptions &m_options;
    QWidget *m_window;
    QString m_dataFile;
    bool m_server;
};
