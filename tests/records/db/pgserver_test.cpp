// The private PostgreSQL server the tests of the server store run on: its
// databases, the role they belong to, both ways in, and the Turkish collation.
#include "support/pgserver.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

using testsupport::PrivateServer;

namespace {

struct ConnectionCloser
{
    void operator()(PGconn *connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;

Connection connect(const QString &conninfo)
{
    return Connection(PQconnectdb(conninfo.toUtf8().constData()));
}

QString connectionError(const Connection &connection)
{
    return QString::fromUtf8(PQerrorMessage(connection.get())).trimmed();
}

// The first column of every row, or the error in one entry.
QStringList column(const Connection &connection, const char *sql)
{
    PGresult *result = PQexec(connection.get(), sql);
    QStringList values;
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(result); ++row)
            values << QString::fromUtf8(PQgetvalue(result, row, 0));
    } else {
        values << QStringLiteral("ERROR: ") + QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    }
    PQclear(result);
    return values;
}

QString scalar(const Connection &connection, const char *sql)
{
    return column(connection, sql).value(0);
}

class PrivateServerTest : public ::testing::Test
{
protected:
    void SetUp() override { LODERA_NEED_PRIVATE_SERVER(); }

    PrivateServer &server = PrivateServer::instance();
};

} // namespace

TEST_F(PrivateServerTest, RunsWithItsOwnSocketPortAndSettings)
{
    const Connection admin = connect(server.superuserConnInfo());
    ASSERT_EQ(PQstatus(admin.get()), CONNECTION_OK) << connectionError(admin).toStdString();
    EXPECT_EQ(scalar(admin, "SHOW port"), QString::number(server.port()));
    EXPECT_NE(server.port(), 5432);
    EXPECT_EQ(scalar(admin, "SHOW unix_socket_directories"), server.socketDir());
    EXPECT_EQ(scalar(admin, "SHOW listen_addresses"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(scalar(admin, "SELECT current_user"), server.superuser());
    for (const char *setting : {"SHOW fsync", "SHOW synchronous_commit", "SHOW full_page_writes"})
        EXPECT_EQ(scalar(admin, setting), QStringLiteral("off")) << setting;
    EXPECT_EQ(scalar(admin, "SHOW max_connections"), QStringLiteral("60"));
}

TEST_F(PrivateServerTest, EachDatabaseIsNewEmptyAndBelongsToTheRole)
{
    const QString first = server.createDatabase();
    const QString second = server.createDatabase();
    // A given name travels percent-encoded in the URI.
    const QString named = server.createDatabase(QStringLiteral("Kayıt defteri/ş?&"));
    ASSERT_FALSE(first.isEmpty()) << server.lastError().toStdString();
    ASSERT_FALSE(second.isEmpty()) << server.lastError().toStdString();
    ASSERT_FALSE(named.isEmpty()) << server.lastError().toStdString();
    EXPECT_NE(first, second);

    const Connection a = connect(first);
    const Connection b = connect(second);
    const Connection c = connect(named);
    for (const Connection *connection : {&a, &b, &c}) {
        ASSERT_EQ(PQstatus(connection->get()), CONNECTION_OK) << connectionError(*connection).toStdString();
        EXPECT_EQ(scalar(*connection, "SELECT 1"), QStringLiteral("1"));
        EXPECT_EQ(scalar(*connection, "SELECT current_user"), QStringLiteral("lodera"));
        EXPECT_EQ(scalar(*connection, "SELECT rolsuper::text FROM pg_roles WHERE rolname = current_user"),
                  QStringLiteral("false"));
        EXPECT_EQ(scalar(*connection, "SELECT pg_get_userbyid(datdba) || ' ' || pg_encoding_to_char(encoding)"
                                      " FROM pg_database WHERE datname = current_database()"),
                  QStringLiteral("lodera UTF8"));
        EXPECT_EQ(scalar(*connection, "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(scalar(c, "SELECT current_database()"), QStringLiteral("Kayıt defteri/ş?&"));
    EXPECT_NE(scalar(a, "SELECT current_database()"), scalar(b, "SELECT current_database()"));

    // The role may build in its own database, and what it builds stays there.
    PQclear(PQexec(a.get(), "CREATE TABLE personel (id integer)"));
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM pg_tables WHERE tablename = 'personel'"), QStringLiteral("1"));
    EXPECT_EQ(scalar(b, "SELECT count(*) FROM pg_tables WHERE tablename = 'personel'"), QStringLiteral("0"));

    // A name that is taken is refused, with the server's reason.
    EXPECT_TRUE(server.createDatabase(QStringLiteral("Kayıt defteri/ş?&")).isEmpty());
    EXPECT_TRUE(server.lastError().contains(QStringLiteral("already exists"))) << server.lastError().toStdString();
}

TEST_F(PrivateServerTest, TcpAsksForTheRolePassword)
{
    const QString socketUri = server.createDatabase();
    ASSERT_FALSE(socketUri.isEmpty()) << server.lastError().toStdString();
    const QString database = scalar(connect(socketUri), "SELECT current_database()");

    const QString uri = server.tcpUri(database);
    EXPECT_TRUE(uri.startsWith(QStringLiteral("postgresql://lodera:lodera-test@127.0.0.1:"))) << uri.toStdString();
    const Connection tcp = connect(uri);
    ASSERT_EQ(PQstatus(tcp.get()), CONNECTION_OK) << connectionError(tcp).toStdString();
    EXPECT_EQ(scalar(tcp, "SELECT 1"), QStringLiteral("1"));
    EXPECT_EQ(scalar(tcp, "SELECT current_database()"), database);
    EXPECT_EQ(scalar(tcp, "SELECT inet_server_addr()::text"), QStringLiteral("127.0.0.1/32"));

    struct Case
    {
        const char *what;
        QString password;
    };
    const Case refused[] = {{"wrong password", QStringLiteral(":yanlis")}, {"no password", QString()}};
    for (const Case &c : refused) {
        const QString bad = QStringLiteral("postgresql://lodera%1@127.0.0.1:%2/%3")
                                .arg(c.password, QString::number(server.port()), database);
        // No password file of the user running the tests may fill one in.
        const Connection refusedConnection =
            connect(bad + QStringLiteral("?passfile=") + server.socketDir() + QStringLiteral("/no-passfile"));
        EXPECT_EQ(PQstatus(refusedConnection.get()), CONNECTION_BAD) << c.what;
    }
}

TEST_F(PrivateServerTest, TurkishCollationSortsAndFoldsTurkishLetters)
{
    const QString uri = server.createDatabase();
    ASSERT_FALSE(uri.isEmpty()) << server.lastError().toStdString();
    const Connection connection = connect(uri);
    ASSERT_EQ(PQstatus(connection.get()), CONNECTION_OK) << connectionError(connection).toStdString();

    EXPECT_EQ(column(connection, "SELECT w FROM unnest(ARRAY['Çam','Cam','Dam','Zam','Şam','Sam']) AS w"
                                 " ORDER BY w COLLATE \"tr-TR-x-icu\""),
              (QStringList{"Cam", "Çam", "Dam", "Sam", "Şam", "Zam"}));

    struct Case
    {
        const char *sql;
        const char *expected;
    };
    const Case folds[] = {
        {"SELECT lower('IŞIK' COLLATE \"tr-TR-x-icu\")", "ışık"},
        {"SELECT lower('İstanbul' COLLATE \"tr-TR-x-icu\")", "istanbul"},
        {"SELECT upper('istanbul ılık' COLLATE \"tr-TR-x-icu\")", "İSTANBUL ILIK"},
    };
    for (const Case &c : folds)
        EXPECT_EQ(scalar(connection, c.sql), QString::fromUtf8(c.expected)) << c.sql;
}
