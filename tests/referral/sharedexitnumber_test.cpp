// The exit number of a register shared by several clerks on a server: taken
// from the register, never given twice, never wasted by a refused form; and
// the panel's own number on a file register, as always.
#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/registersettings.h"
#include "records/db/schema.h"
#include "referral/sharedexitnumber.h"
#include "support/pgserver.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

class SharedExitNumberTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const testsupport::PrivateServer &server = testsupport::PrivateServer::instance();
        if (!server.available()) {
            if (testsupport::PrivateServer::required())
                FAIL() << "the private PostgreSQL server did not start: " << server.whyNot().toStdString();
            GTEST_SKIP() << "no PostgreSQL server: " << server.whyNot().toStdString();
        }
        location = testsupport::PrivateServer::instance().createDatabase();
        ASSERT_FALSE(location.isEmpty());
        connection.openAt(location);
        db::Schema::create(connection);
    }

    QString stored()
    {
        return db::RegisterSettings(connection).value(SharedExitNumber::key).value_or(QStringLiteral("(yok)"));
    }

    QString location;
    db::Connection connection;
};

TEST_F(SharedExitNumberTest, NextTakesTheRegistersNumberAndAFormUsesTheReservedOneOnce)
{
    db::RegisterSettings(connection).seed({{SharedExitNumber::key, QStringLiteral("2026/15")}});
    SharedExitNumber numbers(connection);
    ASSERT_TRUE(numbers.shared());

    // The panel may show anything: the register's last number counts.
    EXPECT_EQ(numbers.next(QStringLiteral("2026/3")), QStringLiteral("2026/16"));
    EXPECT_EQ(stored(), QStringLiteral("2026/16"));
    // The reserved number goes on the form as the panel shows it.
    EXPECT_EQ(numbers.forIssue(QStringLiteral("2026/16")), QStringLiteral("2026/16"));
    // Refused: not used, so the next try still carries it.
    EXPECT_EQ(numbers.forIssue(QStringLiteral("2026/16")), QStringLiteral("2026/16"));
    numbers.used();
    // Once out, the same number showing in the panel is not printed again.
    EXPECT_EQ(numbers.forIssue(QStringLiteral("2026/16")), QStringLiteral("2026/17"));
    numbers.used();
    // A number typed by hand is not trusted on a shared register either.
    EXPECT_EQ(numbers.forIssue(QStringLiteral("2026/5")), QStringLiteral("2026/18"));
    EXPECT_EQ(stored(), QStringLiteral("2026/18"));
}

TEST_F(SharedExitNumberTest, TwoClerksTakeNumbersOneAfterTheOther)
{
    db::RegisterSettings(connection).seed({{SharedExitNumber::key, QStringLiteral("B-0099")}});
    db::Connection other;
    other.openAt(location);
    SharedExitNumber mine(connection), theirs(other);
    EXPECT_EQ(mine.next(QString()), QStringLiteral("B-0100"));
    EXPECT_EQ(theirs.next(QStringLiteral("B-0100")), QStringLiteral("B-0101"));
    // Mine is still reserved for me; theirs moved the register on.
    EXPECT_EQ(mine.forIssue(QStringLiteral("B-0100")), QStringLiteral("B-0100"));
    EXPECT_EQ(theirs.forIssue(QStringLiteral("B-0101")), QStringLiteral("B-0101"));
}

TEST_F(SharedExitNumberTest, ARegisterWithoutANumberStartsFromThePanels)
{
    // The first clerk's settings file had no number: that starts nothing.
    db::RegisterSettings(connection).seed({{SharedExitNumber::key, QString()}});
    EXPECT_EQ(stored(), QStringLiteral("(yok)"));
    SharedExitNumber numbers(connection);
    EXPECT_EQ(numbers.next(QStringLiteral("2026/19")), QStringLiteral("2026/20"));
    EXPECT_EQ(stored(), QStringLiteral("2026/20"));
}

// Clerks taking numbers at the same moment, each on a connection of its own:
// every number is given once, and the last one counts them all.
TEST_F(SharedExitNumberTest, ClerksAtTheSameMomentNeverGetTheSameNumber)
{
    db::RegisterSettings(connection).seed({{SharedExitNumber::key, QStringLiteral("1000")}});
    constexpr int clerks = 6, each = 40;
    std::vector<QStringList> taken(clerks);
    std::vector<QString> errors(clerks);
    std::vector<std::thread> threads;
    for (int c = 0; c < clerks; ++c)
        threads.emplace_back([&, c] {
            try {
                db::Connection own;
                own.openAt(location);
                SharedExitNumber numbers(own);
                for (int i = 0; i < each; ++i) {
                    taken[c] << numbers.forIssue(QString());
                    numbers.used();
                }
            } catch (const LoderaError &e) {
                errors[c] = e.message();
            }
        });
    for (std::thread &t : threads)
        t.join();
    QSet<QString> all;
    for (int c = 0; c < clerks; ++c) {
        EXPECT_TRUE(errors[c].isEmpty()) << errors[c].toStdString();
        for (const QString &n : taken[c])
            EXPECT_FALSE(all.contains(n)) << n.toStdString() << " given twice";
        all.unite(QSet<QString>(taken[c].begin(), taken[c].end()));
    }
    EXPECT_EQ(all.size(), clerks * each);
    EXPECT_EQ(stored(), QString::number(1000 + clerks * each));
}

TEST(SharedExitNumberFile, AFileRegisterCountsOnFromThePanelAsAlways)
{
    QTemporaryDir dir;
    db::Connection connection;
    connection.open(dir.filePath(QStringLiteral("Data.ssd")), db::Connection::defaultPassword(),
                    db::OpenMode::CreateNew);
    db::Schema::create(connection);
    SharedExitNumber numbers(connection);
    EXPECT_FALSE(numbers.shared());
    // The carry turns the slash into a digit, as the counter always did.
    EXPECT_EQ(numbers.next(QStringLiteral("2006/99")), QStringLiteral("2006000"));
    EXPECT_EQ(numbers.forIssue(QStringLiteral("2006/5")), QStringLiteral("2006/5"));
    numbers.used();
    EXPECT_EQ(numbers.forIssue(QStringLiteral("2006/5")), QStringLiteral("2006/5"));
}

} // namespace
