// What only the server store does: its dialect, its names, and its messages.
// Everything the two stores share runs on both in the dataset tests.
#include "dbfixture.h"

#include "platform/loderaerror.h"
#include "records/db/dataset.h"
#include "records/db/maindatasets.h"
#include "records/db/rowwriter.h"
#include "records/db/serveraddress.h"
#include "records/db/serverbackend.h"
#include "support/pgserver.h"

#include <chrono>
#include <future>
#include <thread>

using namespace dbtest;

namespace {

TEST(ServerDialect, ChangesParametersLikeAndQuotedNamesAndNothingInsideStrings)
{
    struct Case {
        const char *in;
        const char *out;
        int parameters;
    };
    const Case cases[] = {
        {"SELECT rowid, * FROM Personel WHERE SiraNo=?1", "SELECT rowid, * FROM Personel WHERE SiraNo=$1", 1},
        {"select * from istatistik where Tarih>=?1 and Tarih<=?2 and SiraNo=?3",
         "select * from istatistik where Tarih>=$1 and Tarih<=$2 and SiraNo=$3", 3},
        {"SELECT * FROM Personel WHERE Birlestir Like ?1 ESCAPE '\\'",
         "SELECT * FROM Personel WHERE Birlestir ILIKE $1 ESCAPE '\\'", 1},
        {"SELECT \"Adi\" FROM \"Personel\"", "SELECT \"adi\" FROM \"personel\"", 0},
        {"SELECT [Adi] FROM Personel", "SELECT \"adi\" FROM Personel", 0},
        // Strings and comments stay as written.
        {"SELECT 'like ?1 \"X\"' -- like ?2\n", "SELECT 'like ?1 \"X\"' -- like ?2\n", 0},
        {"SELECT 'it''s ?1', ?2", "SELECT 'it''s ?1', $2", 2},
        // A word that only contains "like" is not the operator.
        {"SELECT unlike, likes FROM t", "SELECT unlike, likes FROM t", 0},
        // Turkish letters in quoted names are kept; only ASCII folds.
        {"SELECT \"İŞ\"", "SELECT \"İŞ\"", 0},
        // A collation's name is not folded.
        {"ORDER BY Adi COLLATE \"tr-TR-x-icu\"", "ORDER BY Adi COLLATE \"tr-TR-x-icu\"", 0},
    };
    for (const Case &c : cases) {
        int parameters = -1;
        EXPECT_EQ(db::ServerBackend::dialect(QString::fromUtf8(c.in), &parameters).toStdString(), c.out) << c.in;
        EXPECT_EQ(parameters, c.parameters) << c.in;
    }
}

TEST(ServerAddressTest, ReadsURIsAndRefusesWhatIsNoAddress)
{
    const db::ServerAddress a = db::ServerAddress::fromUri(QStringLiteral("postgresql://katip:gizli@db.kurum:6543/sicil"));
    EXPECT_EQ(a.host, QStringLiteral("db.kurum"));
    EXPECT_EQ(a.port, 6543);
    EXPECT_EQ(a.user, QStringLiteral("katip"));
    EXPECT_EQ(a.database, QStringLiteral("sicil"));
    EXPECT_EQ(a.password, QByteArray("gizli"));
    EXPECT_EQ(a.placeName(), QStringLiteral("sunucu 'db.kurum:6543' üzerindeki 'sicil' veritabanı"));

    const db::ServerAddress s = db::ServerAddress::fromUri(QStringLiteral("postgresql://lodera@/t1?host=%2Ftmp%2Fsok%20et"));
    EXPECT_EQ(s.host, QStringLiteral("/tmp/sok et"));
    EXPECT_EQ(s.port, db::ServerAddress::defaultPort);

    for (const char *bad : {"postgresql://db.kurum:6543/", "postgresql://db.kurum:99999/x", "mysql://x/y",
                            "postgresql://x/y?nosuch=1"}) {
        try {
            db::ServerAddress::fromUri(QString::fromUtf8(bad));
            ADD_FAILURE() << bad << " was read";
        } catch (const LoderaError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Sunucu adresi okunamadı: "))) << bad;
        }
    }
}

class ServerStoreTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        useStore(RegisterKind::Server);
    }

    // The staff list over the standard small register.
    void openStaff()
    {
        connection.openAt(location = makeRegister());
        staff.setSql({QStringLiteral("Select * From Personel")});
        staff.open();
    }

    db::Connection connection;
    QString location;
    db::Dataset staff{connection, QStringLiteral("Query1")};
};

TEST_F(ServerStoreTest, NamesComeBackInTheProgramsSpellingAndTheSurrogateKeyStaysHidden)
{
    openStaff();
    EXPECT_TRUE(connection.isServer());
    EXPECT_EQ(staff.fieldNames(),
              QStringList({"SiraNo", "Kimlik", "Adi", "Soyadi", "Gorevi", "SicilNo", "KadroDerece", "TCKimlik",
                           "TCVergi", "Birlestir", "YedekAlan1"}));
    EXPECT_EQ(staff.fieldByName("SiraNo").dataType(), db::FieldType::AutoInc);
    EXPECT_EQ(staff.fieldByName("Adi").size(), 15);
    EXPECT_EQ(staff.recordCount(), 4);
}

TEST_F(ServerStoreTest, AMissingDatabaseIsToldInTurkishNamingTheServer)
{
    const testsupport::PrivateServer &server = testsupport::PrivateServer::instance();
    const QString tcp = server.tcpUri(QStringLiteral("yok_boyle"));
    try {
        connection.openAt(tcp);
        ADD_FAILURE() << "opened a database that does not exist";
    } catch (const LoderaError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'yok_boyle' veritabanı"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("sunucuda bu adda bir veritabanı yok."))) << e.message().toStdString();
    }
    EXPECT_FALSE(connection.isOpen());
}

} // namespace

namespace {

// A database the register was never made in: the clerk reads which table is
// missing where, not the server's complaint about the first query.
TEST_F(ServerStoreTest, ADatabaseWithoutTheRegisterIsToldAtOpening)
{
    const QString empty = testsupport::PrivateServer::instance().createDatabase();
    ASSERT_FALSE(empty.isEmpty());
    db::MainDatasets m;
    try {
        openMain(m, empty);
        ADD_FAILURE() << "opened a database without the register";
    } catch (const LoderaError &e) {
        const db::ServerAddress address = db::ServerAddress::fromUri(empty);
        EXPECT_EQ(e.message(), QStringLiteral("Veritabanı açılamadı: %1 içinde 'Personel' tablosu yok.")
                                   .arg(address.placeName()));
    }
    EXPECT_FALSE(m.Query1.isActive());
}

// Another clerk's transaction on the register, on a thread of its own: it
// runs its statements, signals, holds its transaction for `holdMs`, commits.
class OtherClerk
{
public:
    OtherClerk(const QString &location, QStringList statements, int holdMs)
    {
        m_thread = std::thread([=, this] {
            try {
                db::Connection other;
                other.openAt(location);
                other.execute(QStringLiteral("BEGIN"));
                for (const QString &sql : statements)
                    other.execute(sql);
                m_holding.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                other.execute(QStringLiteral("COMMIT"));
            } catch (const LoderaError &e) {
                m_error = e.message();
                m_holding.set_value();
            }
        });
        m_holding.get_future().wait();
    }
    ~OtherClerk() { m_thread.join(); }
    QString error() const { return m_error; }

private:
    std::promise<void> m_holding;
    std::thread m_thread;
    QString m_error;
};

// Two clerks store the same row at the same moment: the second store waits for
// the first one's commit, then finds the row changed and stores nothing.
TEST_F(ServerStoreTest, AStoreThatMeetsAnotherClerksUncommittedChangeWaitsAndThenRefuses)
{
    openStaff();
    ASSERT_TRUE(staff.locate(QStringLiteral("SiraNo"), 2));
    staff.edit();
    staff.fieldByName(QStringLiteral("Gorevi")).setText(QStringLiteral("Müdür"));
    {
        OtherClerk other(location, {QStringLiteral("UPDATE Personel SET Adi = 'Sule' WHERE SiraNo = 2")}, 800);
        std::string message;
        try {
            staff.post();
        } catch (const LoderaError &e) {
            message = e.message().toStdString();
        }
        EXPECT_EQ(message, db::RowChangedError::text().toStdString());
        EXPECT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    }
    EXPECT_EQ(column(connection, QStringLiteral("SELECT Adi || '|' || Gorevi FROM Personel WHERE SiraNo = 2")),
              QStringList{QStringLiteral("Sule|Şef")});
    // The list was read again and shows the other clerk's change.
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    EXPECT_EQ(staff.fieldByName(QStringLiteral("Adi")).asString(), QStringLiteral("Sule"));
}

// A row held longer than the wait: the store fails as a held register, naming
// the server and the database, and keeps the edit.
TEST_F(ServerStoreTest, ARowHeldLongerThanTheWaitIsToldAsLockedAndTheEditStays)
{
    openStaff();
    staff.edit();
    staff.fieldByName(QStringLiteral("Adi")).setText(QStringLiteral("Mehmet"));
    {
        OtherClerk other(location, {QStringLiteral("SELECT * FROM Personel WHERE SiraNo = 1 FOR UPDATE")},
                         db::Connection::busyTimeoutMs + 1500);
        try {
            staff.post();
            ADD_FAILURE() << "stored over a held row";
        } catch (const LoderaError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Kayıt yazılamadı (%1): kayıt başka bir kullanıcı tarafından "
                                                  "kilitli; biraz sonra yeniden deneyin.")
                                       .arg(connection.placeName()));
        }
        EXPECT_EQ(staff.state(), db::DatasetState::Edit);
        EXPECT_EQ(staff.fieldByName(QStringLiteral("Adi")).asString(), QStringLiteral("Mehmet"));
    }
    staff.post();
    EXPECT_EQ(column(connection, QStringLiteral("SELECT Adi FROM Personel WHERE SiraNo = 1")),
              QStringList{QStringLiteral("Mehmet")});
}

} // namespace
