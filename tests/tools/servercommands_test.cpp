// `lodera-tool init-db --server` and `lodera-tool migrate`, run as a script
// runs them, against the tests' private PostgreSQL server. What they leave is
// looked at from outside: the server's databases through libpq, the files
// with the SQLCipher shell.
#include "support/pgserver.h"
#include "support/testsupport.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

// Rows of a query on a server database, each as its values joined by '|'
// (NULL shown as <NULL>); a failed query gives one "<error> ..." line.
QStringList serverRows(const QString &uri, const QByteArray &sql)
{
    PGconn *conn = PQconnectdb(uri.toUtf8().constData());
    QStringList rows;
    if (PQstatus(conn) != CONNECTION_OK) {
        rows << QStringLiteral("<error> ") + QString::fromUtf8(PQerrorMessage(conn));
        PQfinish(conn);
        return rows;
    }
    PGresult *r = PQexec(conn, sql.constData());
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(r); ++row) {
            QStringList values;
            for (int c = 0; c < PQnfields(r); ++c)
                values << (PQgetisnull(r, row, c) ? QStringLiteral("<NULL>") : QString::fromUtf8(PQgetvalue(r, row, c)));
            rows << values.join(QLatin1Char('|'));
        }
    } else if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        rows << QStringLiteral("<error> ") + QString::fromUtf8(PQresultErrorMessage(r));
    }
    PQclear(r);
    PQfinish(conn);
    return rows;
}

QStringList tablesOf(const QString &uri)
{
    return serverRows(uri, "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1");
}

// Every table's rows on a server, as text without the hidden row key, in an
// order of their own (the text sorted): what a move must keep.
QStringList serverRegister(const QString &uri)
{
    QStringList out;
    for (const char *table : {"personel", "yakinlar", "sabit", "unvan", "skurum", "istatistik"}) {
        QStringList rows = serverRows(
            uri, QByteArray("SELECT (to_jsonb(t) - 'rowid')::text FROM ") + table + " t");
        rows.sort();
        out << QString::fromLatin1(table) << rows;
    }
    return out;
}

// The SQLCipher shell on `file` with the program's key; its answer lines.
QStringList fileRows(const QString &file, const QByteArray &sql)
{
    const ToolOutcome r = runProgram(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), file},
                                     QFileInfo(file).absolutePath(),
                                     "PRAGMA key = 'mavi1953';\nPRAGMA cipher_compatibility = 3;\n" + sql + "\n");
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("ok"));
    if (r.exitCode != 0 || !r.err.isEmpty())
        lines << QStringLiteral("<error> ") + r.err;
    return lines;
}

// One table of a file as SQL literals ('text', numbers, NULL), so a text
// "5" and a number 5, or '' and NULL, tell apart; in the order of the rows.
QStringList fileTable(const QString &file, const char *table)
{
    return fileRows(file, QByteArray(".mode insert\nSELECT * FROM ") + table + " ORDER BY rowid;");
}

QStringList fileRegister(const QString &file)
{
    QStringList out;
    for (const char *table : {"Personel", "Yakinlar", "Sabit", "Unvan", "SKurum", "istatistik"}) {
        QStringList rows = fileTable(file, table);
        rows.sort();
        out << QString::fromLatin1(table) << rows;
    }
    return out;
}

// A list as one text, a line each, for readable failures.
std::string lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

class ServerCommands : public ToolFolderTest
{
protected:
    void SetUp() override
    {
        LODERA_NEED_PRIVATE_SERVER();
        ToolFolderTest::SetUp();
    }

    // A new empty database on the private server; its address.
    QString newDatabase()
    {
        auto &server = testsupport::PrivateServer::instance();
        const QString uri = server.createDatabase();
        EXPECT_FALSE(uri.isEmpty()) << server.lastError().toStdString();
        return uri;
    }
    static QString databaseName(const QString &uri) { return QUrl(uri).path().mid(1); }

    // A register made on a server with init-db --server and filled through
    // libpq: Turkish texts, NULLs and empty texts, a date with a time of day
    // and one without, and the last of four staff members deleted, so the
    // staff counter (4) stands above the highest number left (3).
    QString serverRegisterWithADeletedLastStaffMember()
    {
        const QString uri = newDatabase();
        const ToolOutcome made = tool({"init-db", "--server", uri});
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        const QStringList filled = serverRows(uri,
            "INSERT INTO personel (kimlik, adi, soyadi, gorevi, sicilno, kadroderece, tckimlik, tcvergi, birlestir,"
            " yedekalan1) VALUES"
            " (NULL, 'Çağrı', 'ŞAHİN', 'Memur', '1001', '3/2', '10000000146', '1234567890', 'Çağrı ŞAHİN', '555001'),"
            " ('ĞÜŞİÖÇ ğüşıöç', 'Işıl', 'ÖZGÜR', NULL, '', NULL, '', NULL, 'Işıl ÖZGÜR', NULL),"
            " (NULL, 'İsmail', 'ÇELİK', 'Şef', NULL, NULL, NULL, NULL, 'İsmail ÇELİK', NULL),"
            " (NULL, 'Ümit', 'GÜNEŞ', 'Memur', NULL, NULL, NULL, NULL, 'Ümit GÜNEŞ', NULL);"
            "DELETE FROM personel WHERE sirano = 4;"
            "INSERT INTO yakinlar VALUES (DEFAULT, 1, 'Ayşe', 'ŞAHİN', 'Eşi', 'ŞAHİN Ayşe', NULL, '');"
            "INSERT INTO sabit VALUES (DEFAULT, 'Gülşen', 'IŞIK', 'Müdür', 'Gülşen IŞIK');"
            "INSERT INTO unvan (kategori) VALUES ('Mühendis'), ('Öğretmen');"
            "INSERT INTO skurum (skurum) VALUES ('Çankaya Devlet Hastanesi');"
            "INSERT INTO istatistik VALUES"
            " (DEFAULT, 1, 'Kendisi', 'Normal', 1, '2026-03-01'),"
            " (DEFAULT, 1, 'Yakını', 'Diş', 2, '2026-03-02 14:30:05'),"
            " (DEFAULT, 3, NULL, 'Normal', NULL, NULL);");
        EXPECT_EQ(lines(filled), "");
        return uri;
    }
};

TEST_F(ServerCommands, InitDbServerMakesTheTablesOfTheRegisterInAnEmptyDatabase)
{
    const QString uri = newDatabase();
    const ToolOutcome r = tool({"init-db", "--server", uri});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Boş veritabanı oluşturuldu: sunucu 'yerel soket ")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("üzerindeki '%1' veritabanı").arg(databaseName(uri))))
        << r.out.toStdString();
    const QStringList tables = tablesOf(uri);
    for (const char *table : {"istatistik", "personel", "sabit", "skurum", "unvan", "yakinlar"})
        EXPECT_TRUE(tables.contains(QLatin1String(table))) << table << ": " << tables.join(QLatin1Char(' ')).toStdString();
    // The staff numbers start at 1.
    EXPECT_EQ(lines(serverRows(uri, "INSERT INTO personel (adi) VALUES ('Ali') RETURNING sirano")), "1");
}

// ---------------------------------------------------------------------------
// A target that holds something is refused and left as it was.

struct Occupied {
    const char *name;
    std::vector<const char *> args; // {server} is a database holding a table of another program
    const char *message;
};

class OccupiedTarget : public ServerCommands, public ::testing::WithParamInterface<Occupied>
{
};

TEST_P(OccupiedTarget, IsRefusedAndLeftAsItWas)
{
    const QString server = newDatabase();
    ASSERT_EQ(lines(serverRows(server, "CREATE TABLE notlar (metin text); INSERT INTO notlar VALUES ('Çarşamba');")),
              "");
    ASSERT_EQ(tool({"demo-db", "{dir}/kaynak", "--staff", "3", "--stats", "1", "--today", "2026-12-13"}).exitCode, 0);
    ASSERT_EQ(tool({"demo-db", "{dir}/dolu", "--staff", "2", "--stats", "1", "--today", "2026-12-13"}).exitCode, 0);
    const QByteArray fileBefore = fileBytes(path("dolu/Data.ssd"));

    QStringList args;
    for (const char *a : GetParam().args)
        args << QString::fromUtf8(a).replace(QStringLiteral("{server}"), server);
    const auto &pg = testsupport::PrivateServer::instance();
    const QString message = QString::fromUtf8(GetParam().message)
                                .replace(QStringLiteral("{place}"),
                                         QStringLiteral("sunucu 'yerel soket %1:%2' üzerindeki '%3' veritabanı")
                                             .arg(pg.socketDir())
                                             .arg(pg.port())
                                             .arg(databaseName(server)))
                                .replace(QStringLiteral("{dir}"), m_dir.path());
    const ToolOutcome r = tool(args);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString() << "\nexpected: " << message.toStdString();
    EXPECT_EQ(lines(tablesOf(server)), "notlar");
    EXPECT_EQ(lines(serverRows(server, "SELECT metin FROM notlar")), "Çarşamba");
    EXPECT_EQ(fileBytes(path("dolu/Data.ssd")), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OccupiedTarget,
    ::testing::Values(
        Occupied{"init_db_server", {"init-db", "--server", "{server}"},
                 "Veritabanı oluşturulamadı: {place} içinde zaten tablolar var; üzerine yazılmaz."},
        Occupied{"migrate_to_server", {"migrate", "--from", "{dir}/kaynak", "--to", "{server}"},
                 "Kayıt taşınamadı: {place} içinde zaten tablolar var; üzerine yazılmaz."},
        Occupied{"migrate_to_folder", {"migrate", "--to", "{dir}/dolu", "--from", "{dir}/kaynak"},
                 "Kayıt taşınamadı: '{dir}/dolu/Data.ssd' dosyası zaten var; üzerine yazılmaz."},
        Occupied{"migrate_to_file", {"migrate", "--from", "{dir}/kaynak/Data.ssd", "--to", "{dir}/dolu/Data.ssd"},
                 "Kayıt taşınamadı: '{dir}/dolu/Data.ssd' dosyası zaten var; üzerine yazılmaz."}),
    [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A register goes from the server to a file, on to another server database
// and back into a file: the same rows with the same values, dates as dates,
// and the next staff member gets the number after the deleted one.

TEST_F(ServerCommands, MigrateRoundTripKeepsEveryRowValueAndKeyCounter)
{
    const QString first = serverRegisterWithADeletedLastStaffMember();
    const QString second = newDatabase();

    const ToolOutcome toFile = tool({"migrate", "--from", first, "--to", "{dir}/a"});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_TRUE(toFile.out.contains(QStringLiteral("Personel: kaynakta 3, hedefte 3 satır\n"))) << toFile.out.toStdString();
    EXPECT_TRUE(toFile.out.contains(QStringLiteral("istatistik: kaynakta 3, hedefte 3 satır\n")))
        << toFile.out.toStdString();
    EXPECT_TRUE(toFile.err.contains(QStringLiteral("Unvan: 2 satır aktarıldı"))) << toFile.err.toStdString();
    const QString a = path("a/Data.ssd");

    // What the file holds, written out by hand: a midnight as its day alone,
    // NULL and '' apart, numbers as numbers.
    EXPECT_EQ(lines(fileTable(a, "Personel")),
              lines({"INSERT INTO table VALUES(1,NULL,'Çağrı','ŞAHİN','Memur','1001','3/2','10000000146',"
                     "'1234567890','Çağrı ŞAHİN','555001');",
                     "INSERT INTO table VALUES(2,'ĞÜŞİÖÇ ğüşıöç','Işıl','ÖZGÜR',NULL,'',NULL,'',NULL,"
                     "'Işıl ÖZGÜR',NULL);",
                     "INSERT INTO table VALUES(3,NULL,'İsmail','ÇELİK','Şef',NULL,NULL,NULL,NULL,"
                     "'İsmail ÇELİK',NULL);"}));
    EXPECT_EQ(lines(fileTable(a, "istatistik")),
              lines({"INSERT INTO table VALUES(1,'Kendisi','Normal',1,'2026-03-01');",
                     "INSERT INTO table VALUES(1,'Yakını','Diş',2,'2026-03-02 14:30:05');",
                     "INSERT INTO table VALUES(3,NULL,'Normal',NULL,NULL);"}));
    EXPECT_EQ(lines(fileTable(a, "Yakinlar")), "INSERT INTO table VALUES(1,'Ayşe','ŞAHİN','Eşi','ŞAHİN Ayşe',NULL,'');");
    EXPECT_EQ(lines(fileRows(a, "SELECT name, seq FROM sqlite_sequence WHERE name = 'Personel';")), "Personel|4");

    const ToolOutcome toServer = tool({"migrate", "--from", "{dir}/a/Data.ssd", "--to", second});
    ASSERT_EQ(toServer.exitCode, 0) << toServer.err.toStdString();
    EXPECT_EQ(lines(serverRegister(second)), lines(serverRegister(first)));

    const ToolOutcome back = tool({"migrate", "--from", second, "--to", "{dir}/b"});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    const QString b = path("b/Data.ssd");
    EXPECT_EQ(lines(fileRegister(b)), lines(fileRegister(a)));

    // The next staff member on each side: number 5, not the deleted 4.
    EXPECT_EQ(lines(serverRows(second, "INSERT INTO personel (adi) VALUES ('Yeni') RETURNING sirano")), "5");
    {
        QFile list(path("yeni.csv"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("Adı;Soyadı;T.C. Kimlik No\r\nYeni;KİŞİ;22222222220\r\n");
    }
    const ToolOutcome added = tool({"import", "{dir}/yeni.csv", "{dir}/b"});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString() << added.out.toStdString();
    EXPECT_EQ(lines(fileRows(b, "SELECT SiraNo, TCKimlik FROM Personel WHERE SiraNo > 3;")), "5|22222222220");
}

// A copy that fails half way leaves no tables behind: the same command can
// run again once the source is put right.
TEST_F(ServerCommands, MigrateThatFailsLeavesTheServerDatabaseEmpty)
{
    ASSERT_EQ(tool({"demo-db", "{dir}/kaynak", "--staff", "3", "--stats", "1", "--today", "2026-12-13"}).exitCode, 0);
    // A date column holding a text that is no date: the server refuses it.
    ASSERT_EQ(lines(fileRows(path("kaynak/Data.ssd"), "INSERT INTO istatistik VALUES (1, 'Kendisi', 'Normal', 1, 'dün');")),
              "");
    const QString target = newDatabase();
    const ToolOutcome r = tool({"migrate", "--from", "{dir}/kaynak", "--to", target});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Kayıt yazılamadı"))) << r.err.toStdString();
    EXPECT_EQ(lines(tablesOf(target)), "");
}

// ---------------------------------------------------------------------------
// Addresses that lead nowhere: a Turkish reason, exit code 1, nothing made.

struct BadAddress {
    const char *name;
    std::vector<const char *> args; // {socket}, {port}: the private server's
    const char *message;
};

class UnreachableRegister : public ServerCommands, public ::testing::WithParamInterface<BadAddress>
{
};

TEST_P(UnreachableRegister, SaysWhyInTurkishAndMakesNothing)
{
    const auto &server = testsupport::PrivateServer::instance();
    ASSERT_EQ(tool({"demo-db", "{dir}/kaynak", "--staff", "2", "--stats", "1", "--today", "2026-12-13"}).exitCode, 0);
    const QString existing = databaseName(newDatabase());
    QStringList args;
    for (const char *a : GetParam().args)
        args << QString::fromUtf8(a)
                    .replace(QStringLiteral("{socket}"), QString::fromUtf8(QUrl::toPercentEncoding(server.socketDir())))
                    .replace(QStringLiteral("{port}"), QString::number(server.port()))
                    .replace(QStringLiteral("{db}"), existing);
    const ToolOutcome r = tool(args);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().message))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("hedef")));
    EXPECT_EQ(lines(tablesOf(server.tcpUri(existing))), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableRegister,
    ::testing::Values(
        BadAddress{"no_such_database", {"init-db", "--server", "postgresql://lodera@/yok_boyle?host={socket}&port={port}"},
                   "sunucuda bu adda bir veritabanı yok."},
        BadAddress{"no_database_named", {"init-db", "--server", "postgresql://lodera@/?host={socket}&port={port}"},
                   "Sunucu adresi okunamadı: veritabanının adı yok."},
        BadAddress{"wrong_password", {"migrate", "--from", "{dir}/kaynak", "--to", "postgresql://lodera:yanlis@127.0.0.1:{port}/{db}"},
                   "kullanıcı adı ya da şifre yanlış."},
        BadAddress{"source_database_missing",
                   {"migrate", "--from", "postgresql://lodera@/yok_boyle?host={socket}&port={port}", "--to", "{dir}/hedef"},
                   "sunucuda bu adda bir veritabanı yok."},
        BadAddress{"source_database_without_register",
                   {"migrate", "--from", "postgresql://lodera@/{db}?host={socket}&port={port}", "--to", "{dir}/hedef"},
                   "tablosu yok."},
        BadAddress{"source_file_missing", {"migrate", "--from", "{dir}/yok", "--to", "{dir}/hedef"},
                   "dosyası bulunamadı"}),
    [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Command lines the two commands cannot take: the usage, exit code 2, nothing
// made. No server is needed for these.

struct WrongLine {
    const char *name;
    std::vector<const char *> args;
    const char *usage;
};

class WrongCommandLine : public ::testing::TestWithParam<WrongLine>
{
};

TEST_P(WrongCommandLine, ShowsTheUsageAndMakesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(runProgram(toolPath(), {"demo-db", "kaynak", "--staff", "1", "--stats", "0"}, dir.path()).exitCode, 0);
    QStringList args;
    for (const char *a : GetParam().args)
        args << QString::fromUtf8(a);
    const ToolOutcome r = runProgram(toolPath(), args, dir.path());
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(GetParam().usage))) << r.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kaynak"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongCommandLine,
    ::testing::Values(
        WrongLine{"init_db_server_without_address", {"init-db", "--server"}, "kullanım: lodera-tool init-db DIR\n"},
        WrongLine{"init_db_unknown_option", {"init-db", "--sunucu", "postgresql://x@/y"}, "kullanım: lodera-tool init-db DIR\n"},
        WrongLine{"migrate_without_target", {"migrate", "--from", "kaynak"}, "kullanım: lodera-tool migrate --from"},
        WrongLine{"migrate_source_twice", {"migrate", "--from", "kaynak", "--from", "hedef"}, "kullanım: lodera-tool migrate --from"},
        WrongLine{"migrate_unknown_option", {"migrate", "--from", "kaynak", "--into", "hedef"}, "kullanım: lodera-tool migrate --from"},
        WrongLine{"migrate_empty_target", {"migrate", "--from", "kaynak", "--to", ""}, "kullanım: lodera-tool migrate --from"},
        WrongLine{"migrate_positional", {"migrate", "kaynak", "hedef"}, "kullanım: lodera-tool migrate --from"}),
    [](const auto &info) { return info.param.name; });

} // namespace
