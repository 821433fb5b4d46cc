#pragma once
// The backup options in the settings file Lodera.ini, section "Yedekleme":
//
//   "Klasör"    the backup folder; empty means "Yedek" in the working folder,
//               a relative path is taken from the working folder
//   "Otomatik"  truth: a backup when the program ends, at most once a day (1)
//   "Saklanan"  how many backups the automatic backup keeps (10, 1 to 999);
//               after an automatic backup the oldest Data-YYYYMMDD-HHMMSS.ssd
//               files of the folder beyond this count are removed, whether
//               made by hand or automatically, and nothing else is
//   "Son Yedek" when the last automatic backup was made, "yyyy-MM-dd HH:mm:ss"
//
// The settings window reads the first three with the other options and
// writes them when it closes, once they differ from what the file gives (so a
// clerk who never changes them finds the file as it always was); "Son Yedek"
// is written only by the automatic backup. Keys that are missing or
// unreadable keep the current value, as for the other options.
#include <QDate>
#include <QDateTime>
#include <QString>

struct BackupSettings
{
    QString folder; // as typed; see resolvedFolder()
    bool automatic = true;
    int keep = 10;
    QDateTime lastAutomatic; // invalid when there was none

    static constexpr int MinKeep = 1;
    static constexpr int MaxKeep = 999;

    // The folder as a full path: empty gives "Yedek" in the working folder
    // (the current folder, where Data.ssd is), a relative one is taken from it.
    QString resolvedFolder() const;
    // Whether the end of the program makes a backup on `today`.
    bool automaticDue(const QDate &today) const;

    friend bool operator==(const BackupSettings &, const BackupSettings &) = default;
};

class BackupOptionsStore
{
public:
    explicit BackupOptionsStore(const QString &file);

    BackupSettings load(const BackupSettings &current) const;
    // Writes "Klasör", "Otomatik" and "Saklanan"; throws LoderaError naming the file.
    void save(const BackupSettings &settings) const;
    // Writes "Son Yedek"; throws LoderaError naming the file.
    void writeLastAutomatic(const QDateTime &when) const;

    const QString &file() const { return m_file; }

    static QString defaultFolderName() { return QStringLiteral("Yedek"); }

private:
    QString m_file;
};
