/*
 * Builds and reads the file names of the register's copies, and gives a finished temporary copy
 * its final name. make() and parse() are inverses over kind, whole-second time and serial.
 * placeUnder() walks serials from 1 to MaxSerial through make() until a rename succeeds.
 * temporaryTemplate() gives names the parse pattern does not accept, so half-written copies stay
 * out of the lists.
 */
#include "records/db/backupname.h"

#include "platform/loderaerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {
namespace {

const QString BackupPrefix = QStringLiteral("Data-");
const QString BeforeRestorePrefix = QStringLiteral("Data-önce-geri-yükleme-");
const QString Suffix = QStringLiteral(".ssd");
const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

// Past this many copies in one second something else is wrong.
constexpr int MaxSerial = 999;

} // namespace

QString BackupName::make(BackupKind kind, const QDateTime &taken, int serial)
{
    QString name = (kind == BackupKind::Backup ? BackupPrefix : BeforeRestorePrefix) + taken.toString(TimeFormat);
    if (serial > 1)
        name += QLatin1Char('-') + QString::number(serial);
    return name + Suffix;
}

std::optional<BackupName> BackupName::parse(const QString &fileName)
{
    // The serial group takes one to three digits with no leading zero, the same range as
    // MaxSerial, so every name placeUnder() writes parses back.
    static const QRegularExpression pattern(
        QStringLiteral("^Data-(önce-geri-yükleme-)?(\\d{8}-\\d{6})(?:-([1-9]\\d{0,2}))?\\.ssd$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    BackupName name;
    name.kind = m.capturedLength(1) > 0 ? BackupKind::BeforeRestore : BackupKind::Backup;
    // A name with a well-formed but impossible time, such as month 13, matches the pattern yet
    // gives an invalid QDateTime here, and is not listed.
    name.taken = QDateTime::fromString(m.captured(2), TimeFormat);
    if (!name.taken.isValid())
        return std::nullopt;
    name.serial = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 1;
    // "-1" is never written: the first copy of a second has the plain name.
    if (name.serial < 2 && m.capturedLength(3) > 0)
        return std::nullopt;
    return name;
}

QString BackupName::placeUnder(const QString &temporary, const QString &folder, BackupKind kind,
                               const QDateTime &taken)
{
    const QDir dir(folder);
    for (int serial = 1; serial <= MaxSerial; ++serial) {
        const QString target = dir.absoluteFilePath(make(kind, taken, serial));
        // A dangling symlink does not count as existing for QFileInfo::exists, so it is tested on
        // its own and its name is skipped as taken.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // Refuses an existing target, so a name taken meanwhile by another
        // copy of the program is not overwritten either: try the next one.
        if (QFile::rename(temporary, target))
            return target;
        // A failed rename while the target is still absent is not a race lost for the name, so
        // further serials would not help; it throws naming the temporary file.
        if (!QFileInfo::exists(target))
            throw LoderaError(QStringLiteral("'%1' dosyasına '%2' adı verilemedi.")
                                  .arg(QDir::toNativeSeparators(temporary), make(kind, taken, serial)));
    }
    // Reached only when every serial from 1 to 999 for that second was taken or lost to another
    // writer.
    throw LoderaError(QStringLiteral("'%1' klasöründe aynı saniyeye ait çok fazla kopya var; '%2' adı verilemedi.")
                          .arg(QDir::toNativeSeparators(dir.absolutePath()), make(kind, taken)));
}

QString BackupName::temporaryTemplate(const QString &folder)
{
    return QDir(folder).absoluteFilePath(QStringLiteral(".Data-yedek-XXXXXX.tmp"));
}

} // namespace db
