// The register's backups from the command line, as the program makes them:
//
//   lodera-tool backup DIR [--to FOLDER]   an encrypted, checked copy of
//       DIR/Data.ssd in FOLDER (default DIR/Yedek); prints the copy's path
//   lodera-tool restore BACKUP DIR          puts BACKUP in place of DIR/Data.ssd
//       after checking it; the register as it was is kept beside BACKUP
//   lodera-tool check FILE                  opens FILE with the program's key
//       and prints its integrity, tables and row counts
//
// Exit codes: 0 done (check: the file is sound), 1 failed (check: a fault),
// 2 bad usage.
#include "toolcommand.h"

#include "records/db/connection.h"
#include "records/db/registerbackup.h"
#include "records/db/registercheck.h"
#include "records/db/registerrestore.h"

#include <QDir>
#include <QFileInfo>

namespace {

int usage(const char *line)
{
    tool::err(QStringLiteral("kullanım: lodera-tool %1").arg(QString::fromUtf8(line)));
    return 2;
}

bool isOption(const QString &arg)
{
    return arg.startsWith(QLatin1String("--"));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

int backup(const QStringList &args)
{
    const char *line = "backup DIR [--to FOLDER]";
    if (args.isEmpty() || isOption(args.first()))
        return usage(line);
    const QString dir = args.first();
    QString folder = QDir(dir).filePath(QStringLiteral("Yedek"));
    if (args.size() == 3 && args[1] == QLatin1String("--to") && !args[2].isEmpty())
        folder = args[2];
    else if (args.size() != 1)
        return usage(line);
    const QString path =
        db::RegisterBackup::make(QDir(dir).filePath(db::Connection::defaultFileName()), folder);
    tool::out(shown(path));
    return 0;
}

int restore(const QStringList &args)
{
    if (args.size() != 2 || isOption(args[0]) || isOption(args[1]))
        return usage("restore BACKUP DIR");
    const QString backupFile = args[0];
    const QString dir = args[1];
    if (!QFileInfo(dir).isDir()) {
        tool::err(QStringLiteral("Geri yükleme yapılmadı: '%1' klasörü yok.").arg(shown(dir)));
        return 1;
    }
    const QString dataFile = QDir(dir).filePath(db::Connection::defaultFileName());
    const QString kept = db::RegisterRestore::restore(backupFile, dataFile, QFileInfo(backupFile).absolutePath());
    tool::out(QStringLiteral("Geri yüklendi: %1 -> %2").arg(shown(backupFile), shown(dataFile)));
    if (!kept.isEmpty())
        tool::out(QStringLiteral("Önceki kayıt: %1").arg(shown(kept)));
    return 0;
}

int check(const QStringList &args)
{
    if (args.size() != 1 || isOption(args.first()))
        return usage("check FILE");
    const db::RegisterReport report = db::RegisterCheck::check(args.first());
    tool::out(QStringLiteral("Dosya: %1").arg(shown(report.file)));
    if (!report.integrity.isEmpty())
        tool::out(QStringLiteral("Bütünlük: %1").arg(report.integrity));
    if (!report.integrity.isEmpty() || !report.tables.isEmpty())
        tool::out(QStringLiteral("Tablolar: %1").arg(report.tables.join(QStringLiteral(", "))));
    for (const auto &[table, rows] : report.rowCounts)
        tool::out(QStringLiteral("  %1: %2 satır").arg(table).arg(rows));
    if (report.staff >= 0)
        tool::out(QStringLiteral("Personel sayısı: %1").arg(report.staff));
    if (!report.ok()) {
        tool::err(QStringLiteral("Hata: %1").arg(report.fault));
        return 1;
    }
    tool::out(QStringLiteral("Sonuç: sağlam"));
    return 0;
}

} // namespace

LODERA_TOOL_COMMAND("backup", "DIR [--to FOLDER]", backup);
LODERA_TOOL_COMMAND("restore", "BACKUP DIR", restore);
LODERA_TOOL_COMMAND("check", "FILE", check);
