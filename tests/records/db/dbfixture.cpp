/*
 * Builds the registers the database tests run on. useStore records the store kind and, for the
 * server kind, skips or fails the test when the private PostgreSQL server is not running.
 * makeDatabase then creates a fresh file in the fixture's temporary folder or a fresh server
 * database, lays the schema, runs the given statements and returns a location. openMain tells the
 * two kinds of location apart by whether the text parses as a URI. integrity and column read
 * results back as text lines for plain comparisons.
 */
#include "dbfixture.h"

#include "platform/loderaerror.h"
#include "records/db/maindatasets.h"
#include "records/db/schema.h"
#include "records/db/serveraddress.h"
#include "records/db/sqlstatement.h"
#include "support/pgserver.h"

namespace dbtest {

std::string storeName(const ::testing::TestParamInfo<RegisterKind> &info)
{
    // Used as the gtest name generator, so each instantiated test ends in File or Server.
    return info.param == RegisterKind::File ? "File" : "Server";
}

void DbFixture::SetUp()
{
    // A temporary folder that could not be made is a fatal failure here, so gtest runs no test
    // body that would place a file register in it.
    ASSERT_TRUE(m_dir.isValid());
}

void DbFixture::useStore(RegisterKind store)
{
    // Stored before the server check, so store() reports the kind even for a skipped test.
    m_store = store;
    if (store != RegisterKind::Server)
        return;
    const testsupport::PrivateServer &server = testsupport::PrivateServer::instance();
    if (server.available())
        return;
    // When required() is true a missing server is a failure, otherwise only a skip; either one
    // returns from here, and gtest then runs no test body.
    if (testsupport::PrivateServer::required())
        FAIL() << "the private PostgreSQL server did not start: " << server.whyNot().toStdString();
    GTEST_SKIP() << "no PostgreSQL server: " << server.whyNot().toStdString();
}

QString DbFixture::makeDatabase(const QStringList &statements, const QString &name)
{
    db::Connection connection;
    QString location;
    if (m_store == RegisterKind::Server) {
        // An empty location means the server made no database; lastError gives the reason carried
        // by the thrown LoderaError.
        location = testsupport::PrivateServer::instance().createDatabase();
        if (location.isEmpty())
            throw LoderaError(QStringLiteral("test database not made: %1")
                                  .arg(testsupport::PrivateServer::instance().lastError()));
        connection.openAt(location);
    } else {
        location = m_dir.filePath(name);
        // The file branch uses the default password and CreateNew, placing the register at `name`
        // inside the fixture's temporary folder.
        connection.open(location, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
    }
    // Schema first, then the caller's statements in order, then advanceKeys, which runs only after
    // every inserted row is present.
    db::Schema::create(connection);
    for (const QString &sql : statements)
        connection.execute(sql);
    db::Schema::advanceKeys(connection);
    return location;
}

QString DbFixture::makeRegister()
{
    // Ahmet gets three statistics rows and Can one, which ADOQuery1 counts back as 3 and 1. The 11
    // December row carries a time of day for the date-range cases. TCKimlik is an empty string for
    // Şule but NULL for Can.
    return makeDatabase({
        "INSERT INTO Personel (Adi, Soyadi, Gorevi, TCKimlik, Birlestir) VALUES"
        " ('Ahmet', 'YILMAZ', 'Memur', '10000000146', 'Ahmet YILMAZ'),"
        " ('Şule', 'ÇELİK', 'Şef', '', 'Şule ÇELİK'),"
        " ('Can', 'ÖZ', 'Memur', NULL, 'Can ÖZ'),"
        " ('İpek', 'ARI', NULL, NULL, 'İpek ARI')",
        "INSERT INTO Yakinlar (SiraNo, Adi, Soyadi, Yakinligi, Birlestir) VALUES"
        " (1, 'Ayşe', 'YILMAZ', 'Eşi', 'YILMAZ Ayşe'),"
        " (1, 'Ali', 'YILMAZ', 'Oğlu', 'YILMAZ Ali'),"
        " (2, 'Deniz', 'ÇELİK', 'Kızı', 'ÇELİK Deniz')",
        "INSERT INTO istatistik (SiraNo, SevkAlan, Turu, Adet, Tarih) VALUES"
        " (1, 'Kendisi', 'Normal', 1, '2026-12-10'),"
        " (1, 'Yakını', 'Diş', 1, '2026-11-30'),"
        " (1, 'Kendisi', 'Diş', 1, '2026-12-11 09:30:00'),"
        " (3, 'Kendisi', 'Normal', 1, '2025-01-05')",
        "INSERT INTO Sabit (Adi, Soyadi, Unvani, Birlestir) VALUES ('Kemal', 'SAY', 'Müdür', 'Kemal SAY')",
        "INSERT INTO Unvan (Kategori) VALUES ('Memur'), ('Şef'), ('Müdür')",
        "INSERT INTO SKurum (SKurum) VALUES ('Devlet Hastanesi'), ('Ağız ve Diş Sağlığı Merkezi')",
    });
}

void DbFixture::openMain(db::MainDatasets &m, const QString &location)
{
    // makeDatabase returns either a server address or a file path, so anything isUri rejects is
    // opened as a path.
    if (db::ServerAddress::isUri(location))
        m.openServer(db::ServerAddress::fromUri(location));
    else
        m.open(location);
}

QString DbFixture::integrity(db::Connection &connection)
{
    // On a file register the check's report lines are joined, giving "ok" when it passes.
    if (!connection.isServer())
        return column(connection, QStringLiteral("PRAGMA integrity_check")).join(QLatin1Char('\n'));
    // A server keeps its own pages whole; what a test can see is that every
    // table reads through and no key column holds a number twice.
    for (const QString &table : db::Schema::tableNames()) {
        // count(*) minus count(DISTINCT rowid) is the number of repeats; for example rowids 1, 2,
        // 2 give 3 - 2 = 1, and the table is reported.
        const QStringList twice = column(connection, QStringLiteral("SELECT count(*) - count(DISTINCT rowid) FROM %1").arg(table));
        if (twice != QStringList{QStringLiteral("0")})
            return QStringLiteral("%1: rowid given twice").arg(table);
    }
    return QStringLiteral("ok");
}

QStringList DbFixture::column(db::Connection &connection, const QString &sql)
{
    db::SqlStatement statement(connection, sql, QStringLiteral("test"));
    QStringList out;
    while (statement.step())
        out << (statement.value(0).isNull() ? QStringLiteral("NULL") : statement.value(0).toString());
    return out;
}

} // namespace dbtest
