// A second process on the register, as the program meets one in the office.
//
// Crash trials: a writer (tests/crashwriter) stores staff and statistics rows
// through the database layer and says each store right after it returned; it
// is killed (SIGKILL) at a random moment, the file is opened again (which
// rolls back the journal a kill left behind) and must pass its integrity
// check, hold every store that was said, and hold no half row. The same
// register goes from one trial to the next.
//
// A busy second copy: another process holds the file's lock longer than the
// busy timeout; a store is refused with a Turkish text that names the file,
// the dataset keeps what was typed, and the store goes through afterwards.
#include "crashwriter/crashrows.h"
#include "dbfixture.h"
#include "support/testsupport.h"

#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/maindatasets.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>
#include <thread>

using namespace dbtest;

namespace {

QString writerPath()
{
    return testsupport::binDir() + QStringLiteral("/lodera-crashwriter");
}

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The trial register is keyed with a raw key (64 hex digits), so SQLCipher
// skips deriving the key from a password: that takes most of an open, several
// times more under the sanitizers, and every trial opens the file twice.
// Nothing of a store or of its recovery depends on how the key was made.
const QByteArray trialKey = "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// 300 in every run; a developer's longer run sets LODERA_CRASH_TRIALS higher
// (and LODERA_CRASH_SEED for other kill moments).
int trialCount()
{
    return std::max(300, envNumber("LODERA_CRASH_TRIALS", 300));
}

// What the writers said, over all trials.
struct Reported {
    std::map<qlonglong, QString> staff; // SiraNo -> Kimlik
    std::set<qlonglong> stats;
    std::set<qlonglong> updated;
    int stores = 0;

    // Whole lines only: a line is written by one write(2) or not at all.
    void read(const QByteArray &out)
    {
        const QList<QByteArray> lines = out.left(out.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> w = line.split(' ');
            if (w.size() < 2)
                continue;
            const qlonglong key = w[1].toLongLong();
            if (w[0] == "P" && w.size() == 3)
                staff[key] = QString::fromUtf8(w[2]);
            else if (w[0] == "I")
                stats.insert(key);
            else if (w[0] == "U")
                updated.insert(key);
            else
                continue;
            ++stores;
        }
    }
};

struct Tally {
    int lost = 0;       // said, but not (whole) in the file
    int half = 0;       // a row in the file that is not one of the rows stored
    int unreported = 0; // stored whole, but the writer died before saying it
    int complaints = 0; // failures written out; the rest only counted

    void complain(const std::string &what)
    {
        if (++complaints <= 10)
            ADD_FAILURE() << what;
    }
};

class CrashTrialsTest : public DbFixture
{
protected:
    // Opens the register as the program does and checks it against what was
    // said; counts into `tally`. Returns false when the file is damaged.
    bool check(const QString &file, const Reported &said, Tally &tally)
    {
        db::Connection connection;
        try {
            connection.open(file, trialKey);
        } catch (const LoderaError &e) {
            ADD_FAILURE() << "the register does not open after a kill: " << e.message().toStdString();
            return false;
        }
        const QString ok = integrity(connection);
        if (ok != QStringLiteral("ok")) {
            ADD_FAILURE() << "integrity_check: " << ok.toStdString();
            return false;
        }
        // The whole file is looked at every time: a later kill must not undo
        // an earlier store either.
        tally.half = tally.lost = tally.unreported = 0;

        struct Staff {
            QString kimlik;
            bool updated;
        };
        std::map<qlonglong, Staff> staff;
        {
            db::SqlStatement rows(connection,
                                  QStringLiteral("SELECT SiraNo, Kimlik, Adi, Soyadi, TCKimlik, Birlestir, Gorevi, "
                                                 "SicilNo FROM Personel"),
                                  QStringLiteral("test"));
            while (rows.step()) {
                const qlonglong key = rows.integer(0);
                const QString kimlik = rows.value(1).toString();
                const int row = crashrows::rowOfTag(kimlik);
                const crashrows::StaffRow s = crashrows::staffRow(0, std::max(row, 0));
                const QStringList got = {rows.value(2).toString(), rows.value(3).toString(),
                                         rows.value(4).toString(), rows.value(5).toString()};
                const QStringList want = {s.adi, s.soyadi, s.tcKimlik, s.adi + QLatin1Char(' ') + s.soyadi};
                const QStringList pair = {rows.value(6).toString(), rows.value(7).toString()};
                const bool before = pair == QStringList{s.gorevi, s.sicilNo};
                const bool after = pair == QStringList{s.goreviAfter, s.sicilNoAfter};
                if (row < 0 || got != want || !(before || after)) {
                    ++tally.half;
                    tally.complain("half staff row " + QString::number(key).toStdString() + ": " +
                                   (QStringList{kimlik} + got + pair).join(QLatin1Char('|')).toStdString());
                }
                staff[key] = {kimlik, after};
            }
        }
        std::map<qlonglong, int> statsOf;
        {
            db::SqlStatement rows(connection,
                                  QStringLiteral("SELECT SiraNo, SevkAlan, Turu, Adet, Tarih FROM istatistik"),
                                  QStringLiteral("test"));
            while (rows.step()) {
                const qlonglong key = rows.integer(0);
                ++statsOf[key];
                const auto owner = staff.find(key);
                const int row = owner == staff.end() ? -1 : crashrows::rowOfTag(owner->second.kimlik);
                const crashrows::StatsRow r = crashrows::statsRow(std::max(row, 0));
                // Dates are kept as sortable text, with the time of day when there is one.
                const QStringList want = {r.sevkAlan, r.turu, QString::number(r.adet),
                                          r.tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
                const QStringList got = {rows.value(1).toString(), rows.value(2).toString(), rows.value(3).toString(),
                                         rows.value(4).toString()};
                if (row < 0 || got != want || statsOf[key] > 1) {
                    ++tally.half;
                    tally.complain("stray statistics row of " + QString::number(key).toStdString() + ": " +
                                   got.join(QLatin1Char('|')).toStdString());
                }
            }
        }

        for (const auto &[key, row] : staff) {
            if (!said.staff.count(key))
                ++tally.unreported;
            if (row.updated && !said.updated.count(key))
                ++tally.unreported;
        }
        for (const auto &[key, count] : statsOf)
            if (!said.stats.count(key))
                tally.unreported += count;

        for (const auto &[key, kimlik] : said.staff) {
            const auto row = staff.find(key);
            if (row == staff.end() || row->second.kimlik != kimlik) {
                ++tally.lost;
                tally.complain("staff row " + QString::number(key).toStdString() + " (" + kimlik.toStdString() +
                               ") was said stored and is not in the file");
            }
        }
        for (qlonglong key : said.stats)
            if (!statsOf.count(key)) {
                ++tally.lost;
                tally.complain("the statistics row of " + QString::number(key).toStdString() + " is lost");
            }
        for (qlonglong key : said.updated) {
            const auto row = staff.find(key);
            if (row == staff.end() || !row->second.updated) {
                ++tally.lost;
                tally.complain("the update of staff row " + QString::number(key).toStdString() + " is lost");
            }
        }
        return true;
    }
};

// Each trial waits for a random number of stores (none: the kill lands while
// the writer starts and opens the file) and then a random delay within the
// time one more store takes, measured as the trials go, so that kills fall
// inside stores: in the journal's writing, the file's, the commit.
TEST_F(CrashTrialsTest, EveryStoreSaidSurvivesAKillAndNoRowIsHalf)
{
    ASSERT_TRUE(QFileInfo(writerPath()).isExecutable()) << writerPath().toStdString() << " (LODERA_BIN_DIR)";
    const int trials = trialCount();
    std::mt19937 random(unsigned(envNumber("LODERA_CRASH_SEED", 1953)));
    const QString file = m_dir.filePath(QStringLiteral("Data.ssd"));
    {
        db::Connection connection;
        connection.open(file, trialKey, db::OpenMode::CreateNew);
        db::Schema::create(connection);
    }

    Reported said;
    Tally tally;
    int journals = 0;
    // Microseconds from the start to the first store said, and between two stores.
    double startTime = 150000;
    double storeTime = 5000;
    int trial = 0;
    for (; trial < trials; ++trial) {
        const int waitFor = int(random() % 7);
        QProcess writer;
        writer.setProgram(writerPath());
        writer.setArguments({file, QStringLiteral("--write"), QString::number(trial), QStringLiteral("--key"),
                             QString::fromLatin1(trialKey)});
        QElapsedTimer clock;
        clock.start();
        writer.start();
        ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();

        QByteArray out;
        qint64 firstAt = -1;
        while (out.count('\n') < waitFor && writer.waitForReadyRead(30000)) {
            out += writer.readAllStandardOutput();
            if (firstAt < 0 && out.contains('\n'))
                firstAt = clock.nsecsElapsed() / 1000;
        }
        const int seen = int(out.count('\n'));
        if (firstAt >= 0) {
            startTime = 0.8 * startTime + 0.2 * double(firstAt);
            if (seen >= 2)
                storeTime = 0.8 * storeTime + 0.2 * double(clock.nsecsElapsed() / 1000 - firstAt) / (seen - 1);
        }
        const double spread = waitFor == 0 ? 1.2 * startTime : 1.5 * storeTime;
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, long(spread))(random)));
        writer.kill();
        writer.waitForFinished(30000);
        out += writer.readAllStandardOutput();
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
            << "the writer ended by itself (trial " << trial << "): " << writer.readAllStandardError().toStdString();

        const QFileInfo journal(file + QStringLiteral("-journal"));
        if (journal.exists() && journal.size() > 0)
            ++journals;
        said.read(out);
        if (!check(file, said, tally))
            break;
        if (tally.complaints > 10)
            break;
    }

    std::printf("crash trials: %d run, %d stores said (%zu staff rows, %zu statistics rows, %zu updates), "
                "%d lost, %d half rows; %d kills left a journal to roll back, %d stores in the file not yet said "
                "(a start took about %.0f ms, a store %.1f ms)\n",
                trial, said.stores, said.staff.size(), said.stats.size(), said.updated.size(), tally.lost,
                tally.half, journals, tally.unreported, startTime / 1000, storeTime / 1000);
    EXPECT_EQ(trial, trials);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.half, 0);
    // The trials did what they are for: stores were said, and kills caught
    // stores half way (a journal was left behind).
    EXPECT_GT(said.stores, trials);
    EXPECT_GT(journals, 0);
}

// ---- a busy second copy ----------------------------------------------------

// The other copy of the program: started, holding the file when this returns.
class OtherCopy
{
public:
    OtherCopy(const QString &file, const QString &mode)
    {
        m_process.setProgram(writerPath());
        m_process.setArguments({file, mode, QStringLiteral("60000")});
        m_process.start();
        while (!m_out.contains("held\n") && m_process.waitForReadyRead(30000))
            m_out += m_process.readAllStandardOutput();
        EXPECT_TRUE(m_out.contains("held\n")) << m_process.readAllStandardError().toStdString();
    }
    ~OtherCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Lets go of the file; true when the other copy ended well.
    bool release()
    {
        m_process.write("\n");
        if (!m_process.waitForFinished(30000))
            return false;
        m_out += m_process.readAllStandardOutput();
        EXPECT_EQ(m_process.exitCode(), 0) << m_process.readAllStandardError().toStdString();
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 &&
               m_out.contains("done\n");
    }

private:
    QProcess m_process;
    QByteArray m_out;
};

using SecondCopyTest = DbFixture;

// Another copy stores (a write transaction) or prints a list (the read
// transaction of a report run) longer than this copy waits: the store fails
// at its start or at its commit, and either way nothing of it is in the file.
TEST_F(SecondCopyTest, StoreRefusedWhileAnotherCopyHoldsTheFileGoesThroughAfterwards)
{
    ASSERT_TRUE(QFileInfo(writerPath()).isExecutable()) << writerPath().toStdString() << " (LODERA_BIN_DIR)";
    const struct {
        const char *name;
        const char *mode;
        const char *given;
    } cases[] = {
        {"AnotherCopyStores", "--hold-write", "Çağrı"},
        {"AnotherCopyPrintsAList", "--hold-read", "Işıl"},
    };
    const QString file = makeRegister();
    db::MainDatasets data;
    data.open(file);
    // The program waits Connection::busyTimeoutMs; the window test waits
    // that long, here a fraction of it does.
    sqlite3_busy_timeout(data.Connection1.handle(), 300);
    db::Dataset &staff = data.Query1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString given = QString::fromUtf8(c.given);
        OtherCopy other(file, QString::fromLatin1(c.mode));
        ASSERT_TRUE(staff.locate(QStringLiteral("SiraNo"), 2));
        staff.edit();
        staff.fieldByName(QStringLiteral("Adi")).setValue(given);
        try {
            staff.post();
            ADD_FAILURE() << "stored while another copy holds the file";
        } catch (const LoderaError &e) {
            const QString text = e.message();
            EXPECT_TRUE(text.contains(QStringLiteral("Kayıt yazılamadı"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("'Data.ssd'"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("başka bir program tarafından kilitli"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("locked"), Qt::CaseInsensitive)) << text.toStdString();
        }
        EXPECT_EQ(staff.state(), db::DatasetState::Edit);
        EXPECT_EQ(staff.fieldByName(QStringLiteral("Adi")).value(), QVariant(given));
        {
            db::Connection look;
            look.open(file);
            EXPECT_EQ(column(look, QStringLiteral("SELECT Adi FROM Personel WHERE SiraNo = 2")),
                      QStringList{QString::fromUtf8("Şule")});
        }

        ASSERT_TRUE(other.release());
        staff.post();
        EXPECT_EQ(staff.state(), db::DatasetState::Browse);
        db::Connection look;
        look.open(file);
        EXPECT_EQ(integrity(look), QStringLiteral("ok"));
        EXPECT_EQ(column(look, QStringLiteral("SELECT Adi FROM Personel WHERE SiraNo = 2")), QStringList{given});
        look.execute(QString::fromUtf8("UPDATE Personel SET Adi = 'Şule' WHERE SiraNo = 2"));
        // Changed behind the list's back: the list reads it again.
        staff.requery();
    }
}

} // namespace
