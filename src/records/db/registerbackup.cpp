#include "records/db/registerbackup.h"

#include "platform/loderaerror.h"
#include "records/db/backupname.h"
#include "records/db/connection.h"
#include "records/db/registercheck.h"
#include "records/db/sqlstatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <vector>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db {
namespace {

const QString Failed = QStringLiteral("Yedek alınamadı");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The temporary copy and its journal go unless the copy got its final name.
class TemporaryCopy
{
public:
    explicit TemporaryCopy(QString path) : m_path(std::move(path)) {}
    ~TemporaryCopy()
    {
        if (m_path.isEmpty())
            return;
        QFile::remove(m_path + QStringLiteral("-journal"));
        QFile::remove(m_path);
    }
    void release() { m_path.clear(); }

private:
    QString m_path;
};

// What an export step answered: SQLite's code and message. The export
// function itself reports every fault as a plain error whose message is
// SQLite's text of the real cause, so both are looked at.
struct StepFault
{
    int code;
    QString message;
};

// Runs statements that need no binding on the export connection.
void run(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return;
    StepFault fault{rc, QString::fromUtf8(message ? message : sqlite3_errmsg(db))};
    sqlite3_free(message);
    throw fault;
}

void attach(sqlite3 *db, const QString &target)
{
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS backup KEY ?2", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray file = QFile::encodeName(target);
        // The key goes as bytes: as text it would reach the cipher in the
        // register's UTF-16 and make another key.
        const QByteArray key = Connection::defaultPassword();
        sqlite3_bind_text(statement, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(statement, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        throw StepFault{rc, message};
}

int cipherMajorVersion(Connection &connection)
{
    SqlStatement version(connection, QStringLiteral("PRAGMA cipher_version"), Failed);
    return version.step() ? version.value(0).toString().section(QLatin1Char('.'), 0, 0).toInt() : 0;
}

// Exports the whole register of `source` into the empty file `target`.
void exportInto(Connection &source, const QString &target)
{
    sqlite3 *db = source.handle();
    const bool pinCompatibility = cipherMajorVersion(source) >= 4;
    bool attached = false;
    try {
        attach(db, target);
        attached = true;
        // The settings Connection pins for the register: the target must open
        // as the register does.
        if (pinCompatibility)
            run(db, "PRAGMA backup.cipher_compatibility = 3");
        run(db, "PRAGMA backup.synchronous = FULL");
        // One read transaction on the source: the copy is one snapshot.
        run(db, "BEGIN");
        run(db, "SELECT sqlcipher_export('backup')");
        run(db, "COMMIT");
        run(db, "DETACH DATABASE backup");
    } catch (const StepFault &) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (attached)
            sqlite3_exec(db, "DETACH DATABASE backup", nullptr, nullptr, nullptr);
        throw;
    }
}

LoderaError exportFailure(const StepFault &fault, const QString &dataName, const QString &backupName,
                          const QString &folder)
{
    const QString &m = fault.message;
    // The code decides where it says something: ATTACH reports a disk that
    // fails under it as "unable to open database" with the code of the I/O
    // error, and that is no folder that refuses writes. Only the export
    // function's plain errors (code 1) are read from SQLite's text.
    enum class Cause { Full, Busy, Folder, Io, Other };
    Cause cause = Cause::Other;
    switch (fault.code & 0xff) {
    case SQLITE_FULL:
        cause = Cause::Full;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        cause = Cause::Busy;
        break;
    case SQLITE_IOERR:
        cause = Cause::Io;
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        cause = Cause::Folder;
        break;
    default:
        if (m.contains(QLatin1String("disk is full")))
            cause = Cause::Full;
        else if (m.contains(QLatin1String("locked")))
            cause = Cause::Busy;
        else if (m.contains(QLatin1String("I/O error")))
            cause = Cause::Io;
        else if (m.contains(QLatin1String("unable to open")) || m.contains(QLatin1String("readonly")))
            cause = Cause::Folder;
        break;
    }
    switch (cause) {
    case Cause::Full:
        return LoderaError(QStringLiteral("%1: '%2' yazılırken disk doldu; '%3' klasöründe yer açın ya da başka "
                                          "bir yedek klasörü seçin.")
                               .arg(Failed, backupName, shown(folder)),
                           m);
    case Cause::Busy:
        return LoderaError(QStringLiteral("%1: '%2' dosyası başka bir program tarafından kilitli; biraz sonra "
                                          "yeniden deneyin.")
                               .arg(Failed, dataName),
                           m);
    case Cause::Folder:
        return LoderaError(QStringLiteral("%1: '%2' klasörüne yazılamıyor.").arg(Failed, shown(folder)), m);
    case Cause::Io:
        // The export reads the one file while it writes the other.
        return LoderaError(QStringLiteral("%1: '%2' okunurken ya da '%3' yazılırken bir giriş/çıkış hatası oldu.")
                               .arg(Failed, dataName, backupName),
                           m);
    case Cause::Other:
        break;
    }
    return LoderaError(QStringLiteral("%1: '%2' yazılamadı.").arg(Failed, backupName), m);
}

} // namespace

QString RegisterBackup::make(const QString &dataFile, const QString &folder, const QDateTime &when)
{
    const QString dataName = QFileInfo(dataFile).fileName();
    const QString backupName = BackupName::make(BackupKind::Backup, when);
    Connection source;
    try {
        source.open(dataFile);
    } catch (const LoderaError &e) {
        throw LoderaError(QStringLiteral("%1: %2").arg(Failed, e.message()), e.detail());
    }

    if (!QDir().mkpath(folder))
        throw LoderaError(QStringLiteral("%1: '%2' klasörü oluşturulamadı.").arg(Failed, shown(folder)));
    const QString absoluteFolder = QDir(folder).absolutePath();

    QTemporaryFile temporary(BackupName::temporaryTemplate(absoluteFolder));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        throw LoderaError(QStringLiteral("%1: '%2' klasörüne yazılamıyor.").arg(Failed, shown(absoluteFolder)),
                          temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    TemporaryCopy cleanup(temporaryPath);

    try {
        exportInto(source, temporaryPath);
    } catch (const StepFault &fault) {
        throw exportFailure(fault, dataName, backupName, absoluteFolder);
    }
    source.close();

    const RegisterReport report = RegisterCheck::check(temporaryPath);
    if (!report.ok())
        throw LoderaError(QStringLiteral("%1: '%2' için yazılan kopya denetimden geçmedi. %3")
                              .arg(Failed, backupName, report.fault),
                          report.detail);
    const QString path = BackupName::placeUnder(temporaryPath, absoluteFolder, BackupKind::Backup, when);
    cleanup.release();
    return path;
}

QStringList RegisterBackup::prune(const QString &folder, int keep)
{
    keep = std::max(keep, 1);
    const QDir dir(folder);
    struct Found {
        QString name;
        BackupName parts;
    };
    std::vector<Found> backups;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const std::optional<BackupName> parts = BackupName::parse(name);
        if (parts && parts->kind == BackupKind::Backup)
            backups.push_back({name, *parts});
    }
    if (int(backups.size()) <= keep)
        return {};
    // Oldest first: by the time in the name, then by the serial of that second.
    std::sort(backups.begin(), backups.end(), [](const Found &a, const Found &b) {
        if (a.parts.taken != b.parts.taken)
            return a.parts.taken < b.parts.taken;
        return a.parts.serial < b.parts.serial;
    });
    QStringList removed;
    QString refused;
    for (size_t i = 0; i + keep < backups.size(); ++i) {
        if (QFile::remove(dir.absoluteFilePath(backups[i].name)))
            removed << backups[i].name;
        else if (refused.isEmpty())
            refused = backups[i].name;
    }
    if (!refused.isEmpty())
        throw LoderaError(QStringLiteral("Eski yedek silinemedi: '%1' (%2).")
                              .arg(refused, shown(dir.absolutePath())));
    return removed;
}

} // namespace db
