#pragma once
// The copies of the register in a backup folder, newest first, as the restore
// window lists them: the backups and the copies kept before a restore, each
// with the time read from its name, its size and how many staff members it
// holds. A copy that cannot be opened is listed all the same, with the
// reason; whether it may be restored is decided by its full check
// (RegisterCheck) when it is chosen.
#include "records/db/backupname.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {

struct BackupEntry
{
    QString path;
    QString fileName;
    BackupKind kind = BackupKind::Backup;
    QDateTime taken;
    int serial = 1;    // 2 for the second copy of the same second, ...
    qint64 size = 0;
    qint64 staff = -1; // -1 when the file could not be read
    QString fault;     // why it could not be read
};

class BackupList
{
public:
    // Empty when the folder does not exist or holds no copies.
    static QList<BackupEntry> read(const QString &folder);
};

} // namespace db
