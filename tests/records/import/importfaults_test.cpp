// Importing a staff list onto a failing disk: every read, write, sync, lock
// and truncate of the store fails in turn (once, and for good until cleared).
// After each the register holds all the good rows of the file or none of
// them, passes its integrity check, the clerk's message names the register,
// and importing again stores the rows once.
#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"
#include "records/import/staffimport.h"
#include "support/failingdisk.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace staffimport;
using sheets::Row;
using testsupport::FaultPoint;
using testsupport::FaultVfs;
using testsupport::inTurkish;

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QStringList column(db::Connection &connection, const QString &sql)
{
    db::SqlStatement statement(connection, sql, QStringLiteral("test"));
    QStringList out;
    while (statement.step())
        out << (statement.value(0).isNull() ? QStringLiteral("NULL") : statement.value(0).toString());
    return out;
}

// The faults come from the file layer, not from the disk: the register lies
// in memory where there is one (/dev/shm), sparing a real sync at every store.
QString workTemplate()
{
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                             : QDir::tempPath();
    return base + QStringLiteral("/lodera-XXXXXX");
}

class ImportFaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("Data.ssd"));
        connection.open(path, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
        db::Schema::create(connection);
        connection.execute(QStringLiteral("INSERT INTO Personel (Adi, Soyadi, TCKimlik, Birlestir) "
                                          "VALUES ('Kemal', 'SUNAL', '10000000146', 'Kemal SUNAL')"));
        // The test's own look at the file, as another copy of the program
        // would have it.
        checker.open(path);
    }

    // Declared first: every connection of the test goes through it.
    FaultVfs vfs;
    QTemporaryDir m_dir{workTemplate()};
    db::Connection connection;
    db::Connection checker;
};

TEST_F(ImportFaultsTest, AListIsStoredWholeOrNotAtAll)
{
    // Three good rows and one the check refuses (its T.C. kimlik number is
    // already registered): the store is the three, in file order.
    sheets::SheetTable table;
    table.header = QStringList{s("Adı"), s("Soyadı"), s("Görevi"), s("T.C. Kimlik No")};
    table.rows = {Row{s("ali"), s("kaya"), s("Memur"), s("12345678950")},
                  Row{s("Veli"), s("Can"), s("Şef")},
                  Row{s("Tekrar"), s("Gelen"), {}, s("10000000146")},
                  Row{s("ayşe"), s("demir"), {}, s("22222222220")}};
    const StaffImport import(table, QStringLiteral("/ofis/liste.xlsx"));
    const QStringList whole = {s("Ali KAYA|Memur|12345678950"), s("Veli CAN|Şef|NULL"),
                               s("Ayşe DEMİR|NULL|22222222220")};
    const QString imported = QStringLiteral("SELECT Birlestir || '|' || ifnull(Gorevi, 'NULL') || '|' || "
                                            "ifnull(TCKimlik, 'NULL') FROM Personel WHERE SiraNo > 1 ORDER BY SiraNo");

    Outcome outcome;
    QString message;
    const auto counted = testsupport::sweepFaults(
        vfs, [&] { checker.execute(QStringLiteral("DELETE FROM Personel WHERE SiraNo > 1")); },
        [&] {
            message.clear();
            try {
                outcome = import.store(connection);
                return true;
            } catch (const LoderaError &e) {
                message = e.message();
                return false;
            }
        },
        [&](const FaultPoint &, bool stored) {
            EXPECT_EQ(column(checker, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
            const QStringList rows = column(checker, imported);
            if (stored) {
                EXPECT_EQ(outcome.stored, 3);
                EXPECT_EQ(outcome.skipped.size(), 1);
                EXPECT_EQ(rows, whole);
                return;
            }
            EXPECT_TRUE(message.contains(QStringLiteral("'Data.ssd'"))) << message.toStdString();
            EXPECT_TRUE(inTurkish(message)) << message.toStdString();
            EXPECT_TRUE(rows.isEmpty()) << rows.join(QLatin1Char('\n')).toStdString();
            // The disk is well again: the same list goes in, once.
            outcome = import.store(connection);
            EXPECT_EQ(outcome.stored, 3);
            EXPECT_EQ(column(checker, imported), whole);
        });
    EXPECT_GT(counted.fired, 20);
    std::printf("staff list import: %d fault points, %d stored all the same\n", counted.fired, counted.survived);
}

} // namespace
