/*
 * Makes a fresh database on the tests' private PostgreSQL server, creates the schema, runs the
 * given statements and advances the keys, all in the constructor, so every other method relies on
 * its m_uri and m_address. address() and writeSettings() give the program a way in without a
 * password, either over the socket or over TCP, and scalar() reads back through a connection of
 * its own.
 */
#include "serverregister.h"

#include "platform/loderaerror.h"
#include "platform/profilefile.h"
#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"
#include "settings/databasesettings.h"
#include "support/pgserver.h"

ServerRegister::ServerRegister(const QStringList &statements)
{
    // A password must come from the program's question alone, never from
    // the machine the tests run on.
    m_environment.set("PGPASSFILE", "/nonexistent/lodera-test-pgpass");
    // An empty PGPASSWORD and a pass file that does not exist together leave the password prompt
    // as the only source.
    m_environment.set("PGPASSWORD", QByteArray());

    testsupport::PrivateServer &server = testsupport::PrivateServer::instance();
    m_uri = server.createDatabase();
    if (m_uri.isEmpty())
        throw LoderaError(QStringLiteral("test database not made: %1").arg(server.lastError()));
    m_address = db::ServerAddress::fromUri(m_uri);
    db::Connection connection;
    connection.openAt(m_uri);
    db::Schema::create(connection);
    for (const QString &sql : statements)
        connection.execute(sql);
    // Runs after the statements, so it sees the rows they inserted.
    db::Schema::advanceKeys(connection);
}

db::ServerAddress ServerRegister::address(Route route) const
{
    db::ServerAddress a = m_address;
    // The password is cleared on both routes. The socket route keeps the rest of the URI's
    // address, while TCP puts in loopback, the server's port and the test role's name.
    a.password.clear();
    if (route == Route::Tcp) {
        a.host = QStringLiteral("127.0.0.1");
        a.port = testsupport::PrivateServer::instance().port();
        a.user = QString::fromLatin1(testsupport::PrivateServer::RoleName);
    }
    return a;
}

void ServerRegister::writeSettings(Route route) const
{
    const db::ServerAddress a = address(route);
    const QString file = ProfileFile::programIniPath();
    const QString section = DatabaseSettings::sectionName();
    // No password key is written, only the kind, host, port, database and user.
    ProfileFile::writeString(file, section, QStringLiteral("Tür"), QStringLiteral("Sunucu"));
    ProfileFile::writeString(file, section, QStringLiteral("Sunucu"), a.host);
    ProfileFile::writeString(file, section, QStringLiteral("Port"), QString::number(a.port));
    ProfileFile::writeString(file, section, QStringLiteral("Veritabanı"), a.database);
    ProfileFile::writeString(file, section, QStringLiteral("Kullanıcı"), a.user);
}

QString ServerRegister::scalar(const QString &sql) const
{
    db::Connection connection;
    connection.openAt(m_uri);
    db::SqlStatement statement(connection, sql, QStringLiteral("test"));
    // Yields an empty string when the query returns no rows.
    return statement.step() ? statement.value(0).toString() : QString();
}
