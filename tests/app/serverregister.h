#pragma once
// A register on the tests' private PostgreSQL server for the program's
// windows: a database with the schema and the given rows, the [Veritabanı]
// section of Lodera.ini that points the program at it, and a connection of
// its own to look at what the program stored.
//
// Call LODERA_NEED_PRIVATE_SERVER() first (SetUp): without a server there is
// nothing to make.
#include "records/db/serveraddress.h"
#include "support/testsupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ServerRegister
{
public:
    // How the program reaches the server: over its local socket, where it
    // lets the tests' user in without a password, or over TCP, where it asks
    // for one.
    enum class Route { Socket, Tcp };

    // Makes the database; throws LoderaError when the server refused.
    explicit ServerRegister(const QStringList &statements);

    const QString &uri() const { return m_uri; }
    const QString &database() const { return m_address.database; }
    // The address the program is given (no password).
    db::ServerAddress address(Route route) const;

    // Writes the [Veritabanı] section of the program's Lodera.ini.
    void writeSettings(Route route) const;

    // The first column of the first row of a query, as text.
    QString scalar(const QString &sql) const;

private:
    QString m_uri;
    db::ServerAddress m_address;
    // The user's ~/.pgpass and PGPASSWORD, put back at the end.
    testsupport::ScopedEnvironment m_environment;
};
