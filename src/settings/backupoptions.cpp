/*
 * Reads and writes the backup options in a profile file, and derives the full backup folder and
 * whether an automatic backup is due. load starts from the current settings and replaces each
 * value only when the file gives a readable one. save writes the three user options;
 * writeLastAutomatic alone writes the last backup time.
 */
#include "settings/backupoptions.h"

#include "platform/profilefile.h"

#include <QDir>

namespace {

const QString Section = QStringLiteral("Yedekleme");
const QString FolderKey = QStringLiteral("Klasör");
const QString AutomaticKey = QStringLiteral("Otomatik");
const QString KeepKey = QStringLiteral("Saklanan");
const QString LastKey = QStringLiteral("Son Yedek");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

QString BackupSettings::resolvedFolder() const
{
    // E.g. "  Arşiv " in working folder /work gives /work/Arşiv, blank gives /work/Yedek, and an
    // absolute path stays as typed, cleaned of "." and "..".
    const QString typed = folder.trimmed();
    const QDir working = QDir::current();
    return QDir::cleanPath(working.absoluteFilePath(typed.isEmpty() ? BackupOptionsStore::defaultFolderName()
                                                                    : typed));
}

bool BackupSettings::automaticDue(const QDate &today) const
{
    // Due when automatic is on and there was no backup yet or the last was on another date; one
    // made yesterday at 23:50 makes one due today.
    return automatic && (!lastAutomatic.isValid() || lastAutomatic.date() != today);
}

BackupOptionsStore::BackupOptionsStore(const QString &file) : m_file(file) {}

BackupSettings BackupOptionsStore::load(const BackupSettings &current) const
{
    BackupSettings s;
    s.folder = ProfileFile::readString(m_file, Section, FolderKey, current.folder);
    s.automatic = ProfileFile::readBool(m_file, Section, AutomaticKey, current.automatic);

    s.keep = current.keep;
    qint64 keep = 0;
    const QString keepText = ProfileFile::readString(m_file, Section, KeepKey, QString());
    // A value that is not an integer or lies outside 1..999, e.g. "0" or "abc", keeps the current
    // count.
    if (ProfileFile::parseInteger(keepText, &keep) && keep >= BackupSettings::MinKeep
        && keep <= BackupSettings::MaxKeep)
        s.keep = int(keep);

    s.lastAutomatic = current.lastAutomatic;
    const QDateTime last =
        QDateTime::fromString(ProfileFile::readString(m_file, Section, LastKey, QString()).trimmed(), TimeFormat);
    if (last.isValid())
        s.lastAutomatic = last;
    return s;
}

void BackupOptionsStore::save(const BackupSettings &settings) const
{
    ProfileFile::writeString(m_file, Section, FolderKey, settings.folder.trimmed());
    ProfileFile::writeBool(m_file, Section, AutomaticKey, settings.automatic);
    ProfileFile::writeString(m_file, Section, KeepKey, QString::number(settings.keep));
}

void BackupOptionsStore::writeLastAutomatic(const QDateTime &when) const
{
    ProfileFile::writeString(m_file, Section, LastKey, when.toString(TimeFormat));
}
