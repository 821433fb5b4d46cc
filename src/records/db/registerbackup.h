#pragma once
// Backups of the register: encrypted, checked copies of Data.ssd in a backup
// folder, named as BackupName says.
//
// A copy is made with SQLCipher's export on a connection of its own: the
// target is attached with the program's key, and inside one read transaction
// on the source the whole register is exported into it. The copy is thus one
// snapshot of the file, whatever other connections store meanwhile, and it is
// encrypted like the register itself. (SQLite's backup interface and the
// shell's .backup would write the pages in plain text.) The target's cipher
// settings are pinned as Connection pins them, so a backup opens wherever the
// register opens.
//
// The copy is written under a temporary name in the backup folder, opened and
// checked there (RegisterCheck), and only then given its final name. Whatever
// goes wrong - a folder that cannot be written, a disk that fills, a copy that
// fails its check - the temporary file goes, nothing appears under a final
// name, and the register itself is never written.
//
// prune() keeps the newest `keep` backups of the folder (the files
// Data-YYYYMMDD-HHMMSS.ssd, by hand or automatic alike) and removes the older
// ones. The copies kept before a restore, and every other file, are never
// removed.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {

class RegisterBackup
{
public:
    // Makes a backup of `dataFile` in `folder` (created when missing), named
    // after `when`; returns its full path. Throws LoderaError, naming the file
    // or folder.
    static QString make(const QString &dataFile, const QString &folder,
                        const QDateTime &when = QDateTime::currentDateTime());

    // Removes all but the `keep` newest backups of `folder` (at least one is
    // always kept); returns the names removed. Throws LoderaError naming the
    // first file it could not remove, after trying all of them.
    static QStringList prune(const QString &folder, int keep);
};

} // namespace db
