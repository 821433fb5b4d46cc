#include "records/db/backuplist.h"

#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/sqlstatement.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace db {
namespace {

// Staff members of a copy; only opens and counts, the full check comes later.
qint64 staffCount(const QString &path, QString *fault)
{
    try {
        Connection connection;
        connection.open(path);
        SqlStatement count(connection, QStringLiteral("SELECT count(*) FROM Personel"),
                           QStringLiteral("Yedek okunamadı"));
        return count.step() ? count.integer(0) : 0;
    } catch (const LoderaError &e) {
        *fault = e.message();
        return -1;
    }
}

} // namespace

QList<BackupEntry> BackupList::read(const QString &folder)
{
    QList<BackupEntry> entries;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return entries;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files)) {
        const std::optional<BackupName> name = BackupName::parse(info.fileName());
        if (!name)
            continue;
        BackupEntry entry;
        entry.path = info.absoluteFilePath();
        entry.fileName = info.fileName();
        entry.kind = name->kind;
        entry.taken = name->taken;
        entry.serial = name->serial;
        entry.size = info.size();
        entry.staff = staffCount(entry.path, &entry.fault);
        entries << entry;
    }
    // Newest first; in the same second the later copy (higher serial) first,
    // and a copy kept at a restore before the backup it was made after.
    std::sort(entries.begin(), entries.end(), [](const BackupEntry &a, const BackupEntry &b) {
        if (a.taken != b.taken)
            return a.taken > b.taken;
        if (a.serial != b.serial)
            return a.serial > b.serial;
        return a.kind == BackupKind::BeforeRestore && b.kind != BackupKind::BeforeRestore;
    });
    return entries;
}

} // namespace db
