#include "records/db/serveraddress.h"

#include "platform/loderaerror.h"

#include <libpq-fe.h>

namespace db {

bool ServerAddress::isUri(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

ServerAddress ServerAddress::fromUri(const QString &uri)
{
    const auto refuse = [&](const QString &why) {
        throw LoderaError(QStringLiteral("Sunucu adresi okunamadı: %1").arg(why),
                          QStringLiteral("Adres biçimi: postgresql://kullanıcı@sunucu:port/veritabanı"));
    };
    if (!isUri(uri))
        refuse(QStringLiteral("adres 'postgresql://' ile başlamalı."));
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(uri.toUtf8().constData(), &error);
    if (!options) {
        const QString why = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("bellek yetmedi");
        PQfreemem(error);
        refuse(why);
    }
    ServerAddress address;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QByteArray key(o->keyword);
        const QString value = QString::fromUtf8(o->val);
        if (key == "host")
            address.host = value;
        else if (key == "port")
            address.port = value.toInt();
        else if (key == "dbname")
            address.database = value;
        else if (key == "user")
            address.user = value;
        else if (key == "password")
            address.password = QByteArray(o->val);
    }
    PQconninfoFree(options);
    if (address.port <= 0 || address.port > 65535)
        refuse(QStringLiteral("port geçersiz."));
    if (address.database.isEmpty())
        refuse(QStringLiteral("veritabanının adı yok."));
    return address;
}

QString ServerAddress::serverName() const
{
    const QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (where.startsWith(QLatin1Char('/')))
        return QStringLiteral("yerel soket %1:%2").arg(where).arg(port);
    return QStringLiteral("%1:%2").arg(where).arg(port);
}

QString ServerAddress::placeName() const
{
    return QStringLiteral("sunucu '%1' üzerindeki '%2' veritabanı").arg(serverName(), database);
}

} // namespace db
