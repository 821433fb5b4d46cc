// `lodera-tool use-server postgresql://USER@HOST[:PORT]/DATABASE [--ini FILE]`
// and `lodera-tool use-server --file [--ini FILE]`: writes the section
// [Veritabanı] of a clerk's settings file (the program's own Lodera.ini when no
// --ini is given), in the file's code page, so the program opens the register
// on that server, or the file again. An address that carries a password is
// refused: the password belongs in the clerk's ~/.pgpass, never in the
// settings file.
#include "toolcommand.h"

#include "platform/profilefile.h"
#include "records/db/serveraddress.h"
#include "settings/databasesettings.h"

#include <QDir>

namespace {

const char *const kUsage = "postgresql://KULLANICI@SUNUCU[:PORT]/VERİTABANI [--ini DOSYA]\n"
                           "  use-server --file [--ini DOSYA]";

int useServer(const QStringList &args)
{
    QStringList rest = args;
    QString ini = ProfileFile::programIniPath();
    const qsizetype at = rest.indexOf(QStringLiteral("--ini"));
    if (at >= 0) {
        if (at + 1 >= rest.size()) {
            tool::err(QStringLiteral("kullanım: lodera-tool use-server %1").arg(QString::fromUtf8(kUsage)));
            return 2;
        }
        ini = rest[at + 1];
        rest.remove(at, 2);
    }
    if (rest.size() != 1) {
        tool::err(QStringLiteral("kullanım: lodera-tool use-server %1").arg(QString::fromUtf8(kUsage)));
        return 2;
    }
    DatabaseSettings settings;
    if (rest.first() != QLatin1String("--file")) {
        const db::ServerAddress address = db::ServerAddress::fromUri(rest.first());
        if (!address.password.isEmpty()) {
            tool::err(QStringLiteral("Şifre ayar dosyasına yazılmaz: adresi şifresiz verin; şifre kullanıcının "
                                     "~/.pgpass dosyasında durur ya da program açılırken sorar."));
            return 1;
        }
        settings.server = true;
        settings.host = address.host;
        settings.port = address.port;
        settings.database = address.database;
        settings.user = address.user;
    }
    settings.save(ini);
    tool::out(settings.server ? QStringLiteral("Kayıtlar artık %1 içinde: %2")
                                    .arg(settings.address().placeName(), QDir::toNativeSeparators(ini))
                              : QStringLiteral("Kayıtlar artık çalışma klasörünün Data.ssd dosyasında: %1")
                                    .arg(QDir::toNativeSeparators(ini)));
    return 0;
}

} // namespace

LODERA_TOOL_COMMAND("use-server", kUsage, useServer);
