#include "settings/protectionstore.h"

#include "platform/loderaerror.h"
#include "platform/profilefile.h"
#include "settings/passwordhash.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("Lodera");
const QString ActiveKey = QStringLiteral("Active");
const QString PasswordKey = QStringLiteral("SSifre");

} // namespace

ProtectionStore::ProtectionStore(const QString &file) : m_file(file) {}

ProtectionStore::ProtectionStore() : ProtectionStore(ProfileFile::winIniPath()) {}

bool ProtectionStore::readActive() const
{
    return ProfileFile::readBool(m_file, Section, ActiveKey, false);
}

void ProtectionStore::writeActive(bool active) const
{
    ProfileFile::writeBool(m_file, Section, ActiveKey, active);
}

QString ProtectionStore::readPassword() const
{
    return ProfileFile::readString(m_file, Section, PasswordKey, QString());
}

void ProtectionStore::writePassword(const QString &password) const
{
    try {
        const QString hash = PasswordHash::make(password);
        // A win.ini made by an older copy (or another program) may be readable
        // by everyone; it is narrowed before the hash goes in, and the
        // replacement file keeps the narrowed mode. A file system without
        // modes (a FAT stick, a share) refuses this; the hash is then stored
        // all the same, as it is no worse off than the plain password was.
        if (QFileInfo(m_file).isFile())
            QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ProfileFile::writeString(m_file, Section, PasswordKey, hash);
    } catch (const LoderaError &) {
        // The clerk is told only that the password was not stored; the old one stays.
        throw LoderaError(QStringLiteral("Şifre yazılamadı"));
    }
}
