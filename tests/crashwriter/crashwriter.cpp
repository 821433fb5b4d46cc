// lodera-crashwriter: a second process on a register, for the tests that kill
// a store half way and for those that meet another copy of the program on a
// shared folder. Everything goes through the program's own database layer.
//
//   lodera-crashwriter FILE --write TRIAL [--max ROWS] [--key KEY]
//       Stores rows as the program stores them, until it is killed: per row a
//       staff member (the staff list), one statistics row for them (the
//       statistics list, the staff list's detail) and an update of two
//       columns of the staff member. Right after each store returns, one line
//       goes to stdout by a write(2) of its own:
//         P <SiraNo> <Kimlik>   the staff row is stored
//         I <SiraNo>            its statistics row is stored
//         U <SiraNo>            the update is stored
//       A line is a promise: what it names is in the file. The values of the
//       rows are those of crashrows.h. Ends by itself after ROWS rows (200
//       by default), and with the test that started it. KEY opens a register
//       keyed otherwise than with the program's password.
//   lodera-crashwriter FILE --hold-write MS [--sql STATEMENT]
//       Opens a write transaction (BEGIN IMMEDIATE), runs STATEMENT in it,
//       prints "held", waits MS milliseconds or until a line comes on stdin,
//       commits and prints "done".
//   lodera-crashwriter FILE --hold-read MS
//       The same with the read transaction that a report run holds.
//
// Exit code 0; 1 when the database layer refuses (its text on stderr); 2 on
// bad usage.
#include "crashwriter/crashrows.h"

#include "platform/loderaerror.h"
#include "platform/programlocale.h"
#include "records/db/connection.h"
#include "records/db/dataset.h"
#include "records/db/maindatasets.h"
#include "records/db/sqlstatement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <thread>
#include <unistd.h>
#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// Unbuffered, so a line that was said is out of the process before the next
// store starts; a kill can never keep it back.
void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

void set(db::Dataset &dataset, const char *field, const QVariant &value)
{
    dataset.fieldByName(QString::fromLatin1(field)).setValue(value);
}

int writeRows(const QString &file, const QByteArray &key, int trial, int maxRows)
{
    db::Connection connection;
    connection.open(file, key);
    db::Dataset staff(connection, QStringLiteral("Query1"));
    staff.setSql(db::MainDatasets::staffAll());
    // The display name is formed before every store, as the staff page does.
    staff.setBeforePost([](db::Dataset &d) {
        set(d, "Birlestir",
            d.fieldByName(QStringLiteral("Adi")).value().toString() + QLatin1Char(' ') +
                d.fieldByName(QStringLiteral("Soyadi")).value().toString());
    });
    db::Dataset stats(connection, QStringLiteral("QIstatistik"));
    stats.setSql(db::MainDatasets::statsAtStart());
    stats.setMasterSource(&staff);
    staff.open();
    stats.open();

    for (int row = 0; row < maxRows; ++row) {
        const crashrows::StaffRow s = crashrows::staffRow(trial, row);
        staff.append();
        set(staff, "Kimlik", s.kimlik);
        set(staff, "Adi", s.adi);
        set(staff, "Soyadi", s.soyadi);
        set(staff, "TCKimlik", s.tcKimlik);
        set(staff, "Gorevi", s.gorevi);
        set(staff, "SicilNo", s.sicilNo);
        staff.post();
        const qlonglong key = staff.fieldByName(QStringLiteral("SiraNo")).asInteger();
        say(QStringLiteral("P %1 %2\n").arg(key).arg(s.kimlik));

        // The statistics list followed the new staff row; its new row takes
        // the staff member's SiraNo.
        const crashrows::StatsRow r = crashrows::statsRow(row);
        stats.append();
        set(stats, "SevkAlan", r.sevkAlan);
        set(stats, "Turu", r.turu);
        set(stats, "Adet", r.adet);
        set(stats, "Tarih", r.tarih);
        stats.post();
        say(QStringLiteral("I %1\n").arg(stats.fieldByName(QStringLiteral("SiraNo")).asInteger()));

        staff.edit();
        set(staff, "Gorevi", s.goreviAfter);
        set(staff, "SicilNo", s.sicilNoAfter);
        staff.post();
        say(QStringLiteral("U %1\n").arg(key));
    }
    return 0;
}

// Waits `ms` milliseconds, or less when a line comes on stdin. An stdin that
// is closed or empty does not shorten the wait.
void waitOrRelease(int ms)
{
    QElapsedTimer clock;
    clock.start();
    bool listening = true;
    for (qint64 left = ms; left > 0; left = ms - clock.elapsed()) {
        if (!listening) {
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
            return;
        }
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (::poll(&in, 1, int(left)) <= 0)
            continue;
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1 && c == '\n')
            return;
        if (n == 0 || (n < 0 && errno != EINTR))
            listening = false;
    }
}

int holdWrite(const QString &file, int ms, const QString &sql)
{
    db::Connection connection;
    connection.open(file);
    {
        db::Connection::Transaction transaction(connection);
        if (!sql.isEmpty())
            connection.execute(sql);
        say(QStringLiteral("held\n"));
        waitOrRelease(ms);
        transaction.commit();
    }
    say(QStringLiteral("done\n"));
    return 0;
}

int holdRead(const QString &file, int ms)
{
    db::Connection connection;
    connection.open(file);
    {
        db::Connection::ReadScope scope(connection);
        // The first read takes the file's shared lock; the scope keeps it.
        db::SqlStatement count(connection, QStringLiteral("SELECT count(*) FROM Personel"), QStringLiteral("okuma"));
        count.step();
        say(QStringLiteral("held\n"));
        waitOrRelease(ms);
    }
    say(QStringLiteral("done\n"));
    return 0;
}

int usage()
{
    std::fputs("usage: lodera-crashwriter FILE --write TRIAL [--max ROWS] [--key KEY]\n"
               "       lodera-crashwriter FILE --hold-write MS [--sql STATEMENT]\n"
               "       lodera-crashwriter FILE --hold-read MS\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __linux__
    // Never outlive the test that started it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    QCoreApplication app(argc, argv);
    platform::useProgramLocale();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return usage();
    const QString file = args[1];
    const QString mode = args[2];
    bool ok = false;
    const int number = args[3].toInt(&ok);
    if (!ok || number < 0)
        return usage();
    auto option = [&](const QString &name) {
        const qsizetype at = args.indexOf(name, 4);
        return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    try {
        if (mode == QLatin1String("--write")) {
            const QString max = option(QStringLiteral("--max"));
            const QString key = option(QStringLiteral("--key"));
            return writeRows(file, key.isEmpty() ? db::Connection::defaultPassword() : key.toUtf8(), number,
                             max.isEmpty() ? 200 : max.toInt());
        }
        if (mode == QLatin1String("--hold-write"))
            return holdWrite(file, number, option(QStringLiteral("--sql")));
        if (mode == QLatin1String("--hold-read"))
            return holdRead(file, number);
    } catch (const LoderaError &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return usage();
}
