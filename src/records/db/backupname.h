#pragma once
// The names of the register's copies in a backup folder:
//
//   Data-20261213-183005.ssd                   a backup, by hand or automatic
//   Data-20261213-183005-2.ssd                 a second backup in the same second
//   Data-önce-geri-yükleme-20261213-183005.ssd the register as it was before a restore
//
// The time in the name is the local time at which the copy was made. The
// lists read it from the name, never from the file's own dates, which a copy
// to another disk changes. A copy is written under a temporary name first
// (".Data-yedek-XXXXXX.tmp", hidden, never matching the names above) and only
// given its final name once it is complete; placeUnder() picks the first free
// name, so a copy never replaces another one.
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {

enum class BackupKind {
    Backup,        // Data-YYYYMMDD-HHMMSS.ssd
    BeforeRestore, // Data-önce-geri-yükleme-YYYYMMDD-HHMMSS.ssd
};

struct BackupName
{
    BackupKind kind = BackupKind::Backup;
    QDateTime taken;
    int serial = 1; // 1 for the plain name, 2 for "-2", ...

    // The file name (without folder) of a copy of `kind` made at `taken`.
    static QString make(BackupKind kind, const QDateTime &taken, int serial = 1);
    // The parts of a file name, or nothing when it is not one of the names above.
    static std::optional<BackupName> parse(const QString &fileName);

    // Renames `temporary` into `folder` under the first name of `kind` and
    // `taken` that is not yet taken (the plain one, then -2, -3, ...); returns
    // the new path. Throws LoderaError naming the file when it cannot.
    static QString placeUnder(const QString &temporary, const QString &folder, BackupKind kind,
                              const QDateTime &taken);

    // The template of the temporary names, for QTemporaryFile.
    static QString temporaryTemplate(const QString &folder);
};

} // namespace db
