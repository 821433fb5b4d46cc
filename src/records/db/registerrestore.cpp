#include "records/db/registerrestore.h"

#include "platform/loderaerror.h"
#include "records/db/backupname.h"
#include "records/db/connection.h"
#include "records/db/registercheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <memory>
#include <unistd.h>

namespace db {
namespace {

const QString Failed = QStringLiteral("Geri yükleme yapılmadı");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString journalOf(const QString &file)
{
    return file + QStringLiteral("-journal");
}

// Why a write failed, in the clerk's words.
QString writeFault(const QFileDevice &file)
{
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("disk doldu");
    return file.errorString();
}

// Copies `from` into the open `to` in pieces. False on a fault of either side;
// `fault` then says which and why.
bool copyInto(const QString &from, QFileDevice &to, QString *fault)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *fault = QStringLiteral("'%1' okunamadı: %2").arg(QFileInfo(from).fileName(), source.errorString());
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0) {
            *fault = QStringLiteral("'%1' okunamadı: %2").arg(QFileInfo(from).fileName(), source.errorString());
            return false;
        }
        if (got == 0)
            break;
        if (to.write(buffer.constData(), got) != got) {
            *fault = writeFault(to);
            return false;
        }
    }
    if (!to.flush()) {
        *fault = writeFault(to);
        return false;
    }
    return true;
}

// Copies `from` into `folder` under a free name of `kind`; returns the path.
QString keepCopy(const QString &from, const QString &folder, BackupKind kind, const QDateTime &when)
{
    QTemporaryFile temporary(BackupName::temporaryTemplate(folder));
    if (!temporary.open())
        throw LoderaError(QStringLiteral("%1: '%2' klasörüne yazılamıyor; şu anki kayıt saklanamadı.")
                              .arg(Failed, shown(folder)),
                          temporary.errorString());
    QString fault;
    if (!copyInto(from, temporary, &fault) || ::fsync(temporary.handle()) != 0) {
        if (fault.isEmpty())
            fault = temporary.errorString();
        throw LoderaError(QStringLiteral("%1: şu anki kayıt '%2' klasörüne saklanamadı (%3).")
                              .arg(Failed, shown(folder), fault));
    }
    temporary.close();
    const QString path = BackupName::placeUnder(temporary.fileName(), folder, kind, when);
    temporary.setAutoRemove(false);
    return path;
}

} // namespace

QString RegisterRestore::restore(const QString &backup, const QString &dataFile, const QString &folder,
                                 const QDateTime &when)
{
    const QFileInfo backupInfo(backup);
    const QFileInfo dataInfo(dataFile);
    const QString backupName = backupInfo.fileName();
    const QString dataName = dataInfo.fileName();
    if (dataInfo.exists() && backupInfo.exists()
        && backupInfo.canonicalFilePath() == dataInfo.canonicalFilePath())
        throw LoderaError(QStringLiteral("%1: '%2' kayıt dosyasının kendisi; yedek değil.").arg(Failed, backupName));

    const RegisterReport report = RegisterCheck::check(backup);
    if (!report.ok())
        throw LoderaError(
            QStringLiteral("%1: '%2' yedeği denetimden geçmedi. %3").arg(Failed, backupName, report.fault),
            report.detail);

    if (!QDir().mkpath(folder))
        throw LoderaError(QStringLiteral("%1: '%2' klasörü oluşturulamadı.").arg(Failed, shown(folder)));
    const QString absoluteFolder = QDir(folder).absolutePath();

    // A journal left by a crash, saved before SQLite sees it: opening a
    // register that turns out damaged may use it up.
    std::unique_ptr<QTemporaryFile> journal;
    if (QFileInfo::exists(journalOf(dataFile))) {
        journal = std::make_unique<QTemporaryFile>(BackupName::temporaryTemplate(absoluteFolder));
        QString fault;
        if (!journal->open() || !copyInto(journalOf(dataFile), *journal, &fault))
            throw LoderaError(QStringLiteral("%1: '%2' dosyasının günlüğü saklanamadı (%3).")
                                  .arg(Failed, dataName, fault.isEmpty() ? journal->errorString() : fault));
        journal->close();
    }

    // Another copy of the program keeps its hands off while the lock lives;
    // opening also replays a journal a crash left behind into the old file.
    std::unique_ptr<Connection> lock;
    const auto refuseHeld = [&](const LoderaError &e) {
        throw LoderaError(QStringLiteral("%1: '%2' dosyası başka bir program tarafından kullanılıyor; "
                                         "o program kapandıktan sonra yeniden deneyin.")
                              .arg(Failed, dataName),
                          e.message());
    };
    if (dataInfo.exists()) {
        auto held = std::make_unique<Connection>();
        try {
            held->open(dataFile);
        } catch (const FileBusyError &e) {
            // Held by another copy is not damaged: it is never replaced.
            refuseHeld(e);
        } catch (const LoderaError &) {
            held.reset(); // damaged or foreign: replaced as it is
        }
        if (held) {
            try {
                held->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            } catch (const FileBusyError &e) {
                refuseHeld(e);
            } catch (const LoderaError &e) {
                // A disk that fails under the lock is told as what it is.
                throw LoderaError(QStringLiteral("%1: '%2' dosyası geri yükleme için kilitlenemedi; dosya okunamadı "
                                                 "ya da disk hata verdi. Kayıt dosyası değişmedi.")
                                      .arg(Failed, dataName),
                                  e.message());
            }
            lock = std::move(held);
        }
    }

    QString kept;
    if (dataInfo.exists()) {
        kept = keepCopy(dataFile, absoluteFolder, BackupKind::BeforeRestore, when);
        // An opened register has replayed its journal; one that could not be
        // opened keeps it beside its copy, where SQLite finds it again.
        if (journal && !lock) {
            if (!QFile::rename(journal->fileName(), journalOf(kept)))
                throw LoderaError(QStringLiteral("%1: '%2' dosyasının günlüğü saklanamadı.").arg(Failed, dataName));
            journal->setAutoRemove(false);
        }
    }

    QSaveFile target(dataFile);
    if (!target.open(QIODevice::WriteOnly))
        throw LoderaError(QStringLiteral("%1: '%2' yazılamıyor (%3).").arg(Failed, dataName, target.errorString()));
    if (dataInfo.exists())
        target.setPermissions(QFile::permissions(dataFile));
    QString fault;
    if (!copyInto(backup, target, &fault)) {
        target.cancelWriting();
        throw LoderaError(QStringLiteral("%1: '%2' yazılırken hata oldu (%3); kayıt dosyası değişmedi.")
                              .arg(Failed, dataName, fault));
    }
    if (QFileInfo::exists(journalOf(dataFile)) && !QFile::remove(journalOf(dataFile))) {
        target.cancelWriting();
        throw LoderaError(QStringLiteral("%1: '%2' silinemedi.").arg(Failed, QFileInfo(journalOf(dataFile)).fileName()));
    }
    if (!target.commit())
        throw LoderaError(QStringLiteral("%1: '%2' yerine konamadı (%3); kayıt dosyası değişmedi.")
                              .arg(Failed, dataName, writeFault(target)));
    lock.reset();
    return kept;
}

} // namespace db
