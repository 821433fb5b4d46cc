/*
 * Reads and writes the database section of a settings file through ProfileFile, as a
 * DatabaseSettings value. load looks at the kind first. An empty value or the file word returns a
 * default value without reading the other keys. The server word reads host, database, user and
 * port. Any other word throws. Every refusal is a LoderaError whose text opens with where(), so
 * each message names the file and the section, and save writes the same keys that load reads.
 */
#include "settings/databasesettings.h"

#include "platform/loderaerror.h"
#include "platform/profilefile.h"
#include "platform/turkishcase.h"

#include <QDir>

namespace {

const QString KindKey = QStringLiteral("Tür");
const QString HostKey = QStringLiteral("Sunucu");
const QString PortKey = QStringLiteral("Port");
const QString DatabaseKey = QStringLiteral("Veritabanı");
const QString UserKey = QStringLiteral("Kullanıcı");
const QString FileWord = QStringLiteral("Dosya");
const QString ServerWord = QStringLiteral("Sunucu");

// Every value is trimmed, so a key holding only blanks counts as empty, just like a missing key,
// section or file.
QString read(const QString &file, const QString &key)
{
    return ProfileFile::readString(file, DatabaseSettings::sectionName(), key, QString()).trimmed();
}

// "'/home/x/Lodera.ini' ayar dosyasının [Veritabanı] bölümünde": the start of
// every refusal, so the one who set the machine up knows where to look.
QString where(const QString &file)
{
    return QStringLiteral("'%1' ayar dosyasının [%2] bölümünde")
        .arg(QDir::toNativeSeparators(file), DatabaseSettings::sectionName());
}

} // namespace

// The server flag is not carried over; for a file register the result holds empty texts and the
// struct's default port.
db::ServerAddress DatabaseSettings::address() const
{
    db::ServerAddress a;
    a.host = host;
    a.port = port;
    a.database = database;
    a.user = user;
    return a;
}

void DatabaseSettings::save(const QString &file) const
{
    const QString section = sectionName();
    ProfileFile::writeString(file, section, KindKey, server ? ServerWord : FileWord);
    // For a file register, any host, port, database or user keys already in the section stay as
    // they were; load ignores them while the kind is the file word.
    if (!server)
        return;
    ProfileFile::writeString(file, section, HostKey, host);
    // Written as plain decimal, the form load reads back with toInt.
    ProfileFile::writeString(file, section, PortKey, QString::number(port));
    ProfileFile::writeString(file, section, DatabaseKey, database);
    ProfileFile::writeString(file, section, UserKey, user);
}

DatabaseSettings DatabaseSettings::load()
{
    return load(ProfileFile::programIniPath());
}

DatabaseSettings DatabaseSettings::load(const QString &file)
{
    DatabaseSettings s;
    const QString kind = read(file, KindKey);
    // Both words go through turkishFoldEquals, so "dosya" or "SUNUCU" select the same register as
    // the spelling written by save.
    if (kind.isEmpty() || platform::turkishFoldEquals(kind, FileWord))
        return s;
    if (!platform::turkishFoldEquals(kind, ServerWord))
        throw LoderaError(QStringLiteral("%1 \"%2\" değeri anlaşılamadı: \"%3\". \"%4\" ya da \"%5\" yazılmalıdır.")
                              .arg(where(file), KindKey, kind, FileWord, ServerWord));
    s.server = true;
    s.host = read(file, HostKey);
    s.database = read(file, DatabaseKey);
    s.user = read(file, UserKey);
    const QString port = read(file, PortKey);
    // An empty port keeps the struct's default, and only a written value is checked: "0", "70000"
    // and "54x" (toInt fails) all throw, while "5433" is taken.
    if (!port.isEmpty()) {
        bool ok = false;
        const int number = port.toInt(&ok);
        if (!ok || number < 1 || number > 65535)
            throw LoderaError(QStringLiteral("%1 \"%2\" değeri geçersiz: \"%3\". 1 ile 65535 arasında bir sayı "
                                             "olmalıdır.")
                                  .arg(where(file), PortKey, port));
        s.port = number;
    }
    // Host and user may stay empty, but the database may not. It is checked last, so a section
    // with both a bad port and no database reports the port.
    if (s.database.isEmpty())
        throw LoderaError(QStringLiteral("%1 \"%2\" yazılı değil: \"%3=%4\" için sunucudaki veritabanının adı "
                                         "gerekir.")
                              .arg(where(file), DatabaseKey, KindKey, ServerWord));
    return s;
}
