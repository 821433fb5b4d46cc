#pragma once
// Putting a backup back in place of the register.
//
// The backup is checked first (RegisterCheck); a backup that fails is refused
// and nothing changes. Then the current register is held with an exclusive
// lock, so no other copy of the program writes while it is replaced (a
// register that cannot be opened any more, the usual reason for a restore, is
// replaced without the lock), and it is kept as it is, byte for byte, in the
// backup folder as Data-önce-geri-yükleme-YYYYMMDD-HHMMSS.ssd, so a restore
// can itself be undone. Finally the backup is copied to a temporary file
// beside the register and renamed over it, so Data.ssd is at every moment
// either the old register or the whole backup.
//
// A journal left beside the register by a crash belongs to the old file: it
// is kept beside the kept copy and removed, since SQLite would otherwise
// replay it into the restored file.
//
// The caller closes its own connection to the register first and opens it
// again afterwards.
#include <QDateTime>
#include <QString>

namespace db {

class RegisterRestore
{
public:
    // Replaces `dataFile` by `backup`; returns the path of the kept copy of
    // the register as it was (empty when there was no register file). Throws
    // LoderaError naming the file; the register is unchanged then.
    static QString restore(const QString &backup, const QString &dataFile, const QString &folder,
                           const QDateTime &when = QDateTime::currentDateTime());
};

} // namespace db
