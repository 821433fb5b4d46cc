#pragma once
// Where a register on a PostgreSQL server lives: the server (a host name, an
// address, or the folder of a local socket), its port, the database and the
// user. The password is not part of what the program keeps: it comes from
// the user's ~/.pgpass (libpq reads it) or is asked at start; only an address
// written as a URI for the companion tool may carry one.
#include <QByteArray>
#include <QString>

namespace db {

struct ServerAddress {
    static constexpr int defaultPort = 5432;

    QString host;
    int port = defaultPort;
    QString database;
    QString user;
    QByteArray password; // from a URI only; never stored

    // "postgresql://user[:password]@host[:port]/database[?host=/socket/folder]";
    // throws LoderaError for an address libpq cannot read or one without a
    // database.
    static ServerAddress fromUri(const QString &uri);
    static bool isUri(const QString &text);

    // "sunucu 'db.kurum:5432' üzerindeki 'lodera' veritabanı", for messages.
    QString placeName() const;
    // The server alone: "db.kurum:5432", or "yerel soket /run/postgresql:5432".
    QString serverName() const;
};

} // namespace db
