/*
 * Gives a server benchmark a database and fills it with the demo register. database passes a given
 * address through or makes a new database on the private server; makeDemo opens such an address,
 * refuses it through isEmpty when it holds tables, then makes the schema and the demo rows.
 */
#include "benchserver.h"

#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"
#include "support/pgserver.h"

namespace benchserver {

QString database(const QString &uri)
{
    if (!uri.isEmpty())
        return uri;
    testsupport::PrivateServer &server = testsupport::PrivateServer::instance();
    if (!server.available())
        throw LoderaError(QStringLiteral("Ölçüm için PostgreSQL sunucusu başlatılamadı: %1").arg(server.whyNot()));
    const QString made = server.createDatabase();
    // An empty name from createDatabase means it failed, and the server's lastError explains why.
    if (made.isEmpty())
        throw LoderaError(QStringLiteral("Ölçüm için veritabanı oluşturulamadı: %1").arg(server.lastError()));
    return made;
}

bool isEmpty(db::Connection &connection)
{
    // Counts tables, partitioned tables, views and materialized views, leaving out the system
    // schemas and the toast schemas.
    db::SqlStatement count(connection,
                           QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c"
                                          " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                                          " WHERE c.relkind IN ('r', 'p', 'v', 'm')"
                                          " AND n.nspname NOT IN ('pg_catalog', 'information_schema')"
                                          " AND n.nspname NOT LIKE 'pg_toast%'"),
                           QStringLiteral("Veritabanı okunamadı"));
    // A count that returns no row also reads as not empty, so makeDemo refuses that database too.
    return count.step() && count.integer(0) == 0;
}

void makeDemo(const QString &uri, const db::DemoOptions &options, const QString &hint)
{
    db::Connection connection;
    connection.openAt(uri);
    if (!isEmpty(connection))
        throw LoderaError(QStringLiteral("Ölçüm yapılmadı: %1 boş değil; ölçüm örnek kayıtları boş bir"
                                         " veritabanında kurar.%2")
                              .arg(connection.placeName(), hint));
    // Runs only after the emptiness check, so a database that already holds tables is left as it
    // was.
    db::Schema::create(connection);
    db::DemoRegister::fill(connection, options);
}

} // namespace benchserver
