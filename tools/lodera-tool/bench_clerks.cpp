// `lodera-tool bench clerks N SECONDS [--server URI]`: N clerks working on one
// register on a PostgreSQL server at the same time, each in a process of its
// own, as N copies of the program would.
//
// The tool makes the demo register (2 000 staff members) in the database
// named by URI, which must be empty, or in a new database on its own private
// server, and gives it a first exit number. It then starts itself N times as a
// clerk (`bench clerks --clerk K URI SECONDS`, not in the usage); when every
// clerk has opened the main window's datasets they all start at once. Each
// clerk loops for SECONDS, choosing at random (seeded by its number):
//  - search: the staff list filtered by the first letters of a name, then the
//    whole list again;
//  - move: the next or the previous staff member, with both detail queries;
//  - post: a token of its own ("k<clerk>-<n>") into YedekAlan1 of the current
//    row, now and then of one of a few rows every clerk goes for, so that
//    stores meet: stored, refused as changed by another clerk (a conflict) or
//    refused because a lock was held too long;
//  - issue: a referral counted as the program counts it (StatisticsRecorder),
//    with its exit number taken from the register (SharedExitNumber).
// A clerk writes one line per thing done on its standard output:
//   ready | op KIND MS | post SIRANO TOKEN stored|conflict|busy|error
//   | issue stored|busy|error | number NUMBER used|held | error KIND TEXT | end
//
// The parent prints the operations per second and the 99th percentile of the
// latencies, all and per kind, the conflicts and busy refusals, and checks
// the register against what the clerks reported: no exit number given twice
// and the register's last number the last one given, every statistics row
// reported stored there and none more, and every row's YedekAlan1 a token a
// clerk reported stored for it (its original value when none was). A check
// that fails ends the run with exit code 1 and a line saying what.
#include "toolcommand.h"

#include "benchserver.h"
#include "records/db/connection.h"
#include "records/db/maindatasets.h"
#include "records/db/registersettings.h"
#include "records/db/rowwriter.h"
#include "records/db/serveraddress.h"
#include "records/db/sqlstatement.h"
#include "referral/sharedexitnumber.h"
#include "referral/statisticsrecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kField = QStringLiteral("YedekAlan1");
const QString kFirstNumber = QStringLiteral("B-100000");
const QStringList kKinds = {QStringLiteral("search"), QStringLiteral("move"), QStringLiteral("post"),
                            QStringLiteral("issue")};
// The rows every clerk goes for now and then (SiraNo 1 .. kHotRows).
constexpr int kHotRows = 4;
constexpr int kStaff = 2000;

// ---- a clerk ------------------------------------------------------------

class Clerk
{
public:
    Clerk(int number, const QString &uri) : m_number(number), m_random(quint32(1000 + number))
    {
        m_data.openServer(db::ServerAddress::fromUri(uri));
        const int column = m_data.Query1.fieldNames().indexOf(QStringLiteral("Birlestir"));
        for (int r = 0; r < m_data.Query1.recordCount(); ++r)
            m_names << m_data.Query1.displayTextAt(r, column);
        m_exit = std::make_unique<SharedExitNumber>(m_data.Connection1);
    }

    void run(qint64 milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            const int choice = below(100);
            const int kind = choice < 15 ? 0 : choice < 55 ? 1 : choice < 78 ? 2 : 3;
            QElapsedTimer t;
            t.start();
            try {
                switch (kind) {
                case 0: search(); break;
                case 1: move(); break;
                case 2: post(); break;
                default: issue(); break;
                }
            } catch (const std::exception &e) {
                // Whatever the store itself did not report: it is said, and
                // the clerk goes on from a clean state as the program would.
                tool::out(QStringLiteral("error %1 %2").arg(kKinds[kind], oneLine(QString::fromUtf8(e.what()))));
                recover();
            }
            const double ms = double(t.nsecsElapsed()) / 1e6;
            tool::out(QStringLiteral("op %1 %2").arg(kKinds[kind]).arg(ms, 0, 'f', 3));
        }
        if (!m_pending.isEmpty())
            tool::out(QStringLiteral("number %1 held").arg(m_pending));
        tool::out(QStringLiteral("end"));
    }

private:
    int below(int n) { return int(m_random.bounded(quint32(n))); }

    static QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

    // What a refused store was. A dataset's store gives its refusals on as a
    // LoderaError with the text of the cause, so the text tells them apart.
    enum class Refusal { Conflict, Busy, Other };
    static Refusal refusal(const LoderaError &e)
    {
        if (dynamic_cast<const db::RowChangedError *>(&e) || e.message() == db::RowChangedError::text())
            return Refusal::Conflict;
        if (dynamic_cast<const db::FileBusyError *>(&e)
            || e.message().contains(QLatin1String("başka bir kullanıcı tarafından kilitli")))
            return Refusal::Busy;
        return Refusal::Other;
    }

    void recover()
    {
        for (db::Dataset *ds : {&m_data.Query1, &m_data.QIstatistik})
            if (ds->isActive() && ds->isEditing())
                ds->cancel();
    }

    void search()
    {
        const QString &name = m_names[below(int(m_names.size()))];
        m_data.filterStaff(name.left(1 + below(4)));
        db::MainDatasets::replaceStatement(m_data.Query1, db::MainDatasets::staffAll());
        if (m_data.Query1.recordCount() > 1)
            m_data.Query1.moveBy(below(m_data.Query1.recordCount()));
    }

    void move()
    {
        db::Dataset &staff = m_data.Query1;
        const bool forward = below(100) < 70;
        if ((forward && staff.recNo() < staff.recordCount()) || staff.recNo() <= 1)
            staff.next();
        else
            staff.prior();
    }

    void post()
    {
        db::Dataset &staff = m_data.Query1;
        if (below(100) < 35)
            staff.locate(QStringLiteral("SiraNo"), 1 + below(kHotRows));
        if (staff.isEmpty())
            return;
        const QString row = staff.fieldByName(QStringLiteral("SiraNo")).asString();
        const QString token = QStringLiteral("k%1-%2").arg(m_number).arg(++m_posts);
        const auto report = [&](const char *outcome) {
            tool::out(QStringLiteral("post %1 %2 %3").arg(row, token, QLatin1String(outcome)));
        };
        try {
            staff.edit();
            staff.fieldByName(kField).setText(token);
            staff.post();
            report("stored");
        } catch (const LoderaError &e) {
            const Refusal why = refusal(e);
            // "Kayıt yazıldı ...": stored, only the details did not follow.
            const bool stored = why == Refusal::Other && e.message().startsWith(QLatin1String("Kayıt yazıldı"));
            report(stored ? "stored" : why == Refusal::Conflict ? "conflict" : why == Refusal::Busy ? "busy" : "error");
            if (why == Refusal::Other && !stored)
                tool::out(QStringLiteral("error post %1").arg(oneLine(e.message())));
            recover();
        }
    }

    void issue()
    {
        const ReferralForm form = below(100) < 75 ? ReferralForm::Patient : ReferralForm::Dental;
        QString number;
        bool stored = false;
        try {
            // The panel shows the number last given; a refused form keeps it.
            number = m_exit->forIssue(m_shown);
            m_shown = number;
            m_pending = number;
            stored = StatisticsRecorder(m_data).AddStatisticsRow(form, Recipient::Self);
        } catch (const CountsNotRead &) {
            stored = true;
        } catch (const LoderaError &e) {
            if (e.message().startsWith(QLatin1String("Kayıt yazıldı"))) {
                // Stored; only the details did not follow.
                stored = true;
            } else if (refusal(e) == Refusal::Busy) {
                tool::out(QStringLiteral("issue busy"));
            } else {
                tool::out(QStringLiteral("issue error"));
                tool::out(QStringLiteral("error issue %1").arg(oneLine(e.message())));
            }
            if (!stored) {
                recover();
                return;
            }
        }
        if (!stored)
            return;
        m_exit->used();
        m_pending.clear();
        tool::out(QStringLiteral("issue stored"));
        tool::out(QStringLiteral("number %1 used").arg(number));
    }

    int m_number;
    QRandomGenerator m_random;
    db::MainDatasets m_data;
    std::unique_ptr<SharedExitNumber> m_exit;
    QStringList m_names;
    QString m_shown;
    QString m_pending;
    int m_posts = 0;
};

int clerkMain(const QStringList &args)
{
    bool ok = args.size() == 3;
    const int number = ok ? args[0].toInt(&ok) : 0;
    const double seconds = ok ? args[2].toDouble(&ok) : 0;
    if (!ok)
        return 2;
    Clerk clerk(number, args[1]);
    tool::out(QStringLiteral("ready"));
    std::string go;
    if (!std::getline(std::cin, go))
        return 1;
    clerk.run(qint64(seconds * 1000));
    return 0;
}

// ---- the parent ---------------------------------------------------------

struct PostReport {
    QSet<QString> stored;  // tokens
    QSet<QString> refused; // tokens
};

struct Totals {
    std::map<QString, std::vector<double>> latencies; // by kind
    std::vector<double> all;
    QHash<QString, int> numbers; // every number taken, with how often reported
    QHash<QString, PostReport> posts; // by SiraNo
    QStringList errors;
    int conflicts = 0;
    int busy = 0;
    int postsStored = 0;
    int statsStored = 0;
    int ended = 0;
};

void read(const QString &output, Totals &totals)
{
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char(' '));
        const QString &what = p[0];
        if (what == QLatin1String("op") && p.size() == 3) {
            const double ms = p[2].toDouble();
            totals.latencies[p[1]].push_back(ms);
            totals.all.push_back(ms);
        } else if (what == QLatin1String("post") && p.size() == 4) {
            PostReport &row = totals.posts[p[1]];
            if (p[3] == QLatin1String("stored")) {
                row.stored.insert(p[2]);
                ++totals.postsStored;
            } else {
                row.refused.insert(p[2]);
                totals.conflicts += p[3] == QLatin1String("conflict");
                totals.busy += p[3] == QLatin1String("busy");
            }
        } else if (what == QLatin1String("issue") && p.size() == 2) {
            totals.statsStored += p[1] == QLatin1String("stored");
            totals.busy += p[1] == QLatin1String("busy");
        } else if (what == QLatin1String("number") && p.size() == 3) {
            ++totals.numbers[p[1]];
        } else if (what == QLatin1String("error")) {
            totals.errors << line.mid(6);
        } else if (what == QLatin1String("end")) {
            ++totals.ended;
        }
    }
}

// The value below which 99 of 100 latencies lie (nearest rank).
double p99(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(0.99 * double(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

qint64 countRows(db::Connection &connection, const QString &sql)
{
    db::SqlStatement count(connection, sql, QStringLiteral("Kayıtlar sayılamadı"));
    return count.step() ? count.integer(0) : -1;
}

QHash<QString, QString> fieldByRow(db::Connection &connection)
{
    QHash<QString, QString> values;
    db::SqlStatement rows(connection, QStringLiteral("SELECT SiraNo, YedekAlan1 FROM Personel"),
                          QStringLiteral("Personel okunamadı"));
    while (rows.step())
        values.insert(QString::number(rows.integer(0)), rows.value(1).toString());
    return values;
}

// Runs the clerks; their standard output by clerk, or an error text.
QString runClerks(const QString &uri, int clerks, double seconds, QStringList &outputs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    outputs = QStringList(clerks);
    std::vector<bool> isReady(size_t(clerks), false);
    QEventLoop loop;
    int ready = 0;
    int finished = 0;
    bool started = false;
    for (int k = 0; k < clerks; ++k) {
        auto process = std::make_unique<QProcess>();
        QProcess *p = process.get();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(p, &QProcess::readyReadStandardOutput, &loop, [&, p, k] {
            outputs[k] += QString::fromUtf8(p->readAllStandardOutput());
            if (!isReady[size_t(k)] && outputs[k].contains(QLatin1String("ready\n"))) {
                isReady[size_t(k)] = true;
                ++ready;
            }
            // All start together, once every one has its datasets open.
            if (ready == clerks && !started) {
                started = true;
                for (auto &each : processes)
                    each->write("go\n");
            }
        });
        QObject::connect(p, &QProcess::finished, &loop, [&] {
            // One that ended before the start: the others are not kept waiting.
            if (!started)
                for (auto &each : processes)
                    each->closeWriteChannel();
            if (++finished == clerks)
                loop.quit();
        });
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("bench"), QStringLiteral("clerks"), QStringLiteral("--clerk"), QString::number(k + 1),
                  uri, QString::number(seconds)});
        processes.push_back(std::move(process));
    }
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(int((seconds + 180) * 1000));
    loop.exec();
    QString problem;
    for (int k = 0; k < clerks; ++k) {
        QProcess &p = *processes[size_t(k)];
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
            problem = QStringLiteral("%1. görevli zamanında bitmedi.").arg(k + 1);
            continue;
        }
        outputs[k] += QString::fromUtf8(p.readAllStandardOutput());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            problem = QStringLiteral("%1. görevli hatayla bitti (çıkış kodu %2).").arg(k + 1).arg(p.exitCode());
    }
    return problem;
}

int benchClerks(const QStringList &args)
{
    if (args.size() == 4 && args[0] == QLatin1String("--clerk"))
        return clerkMain(args.mid(1));

    const QString usage = QStringLiteral("kullanım: lodera-tool bench clerks N SANİYE [--server URI]");
    int clerks = 4;
    double seconds = 10;
    QString uri;
    bool ok = true;
    if (!args.isEmpty()) {
        ok = args.size() == 2 || (args.size() == 4 && args[2] == QLatin1String("--server")
                                  && db::ServerAddress::isUri(args[3]));
        clerks = ok ? args[0].toInt(&ok) : 0;
        seconds = ok ? args[1].toDouble(&ok) : 0;
        ok = ok && clerks >= 1 && clerks <= 64 && seconds > 0;
        if (args.size() == 4)
            uri = args[3];
    }
    if (!ok) {
        tool::err(usage);
        return 2;
    }

    try {
        uri = benchserver::database(uri);
    } catch (const LoderaError &e) {
        // Run among all benchmarks (`bench`) on a machine without PostgreSQL:
        // left out, the others go on.
        if (!args.isEmpty())
            throw;
        tool::err(QStringLiteral("clerks atlandı: %1").arg(e.message()));
        return 0;
    }
    db::DemoOptions options;
    options.staff = kStaff;
    options.statsPerStaff = 5;
    benchserver::makeDemo(uri, options);

    db::Connection connection;
    connection.openAt(uri);
    db::RegisterSettings(connection).store({{SharedExitNumber::key, kFirstNumber}});
    const QString rowsSql = QStringLiteral("SELECT count(*) FROM istatistik");
    const qint64 rowsBefore = countRows(connection, rowsSql);
    const QHash<QString, QString> original = fieldByRow(connection);

    QStringList outputs;
    const QString problem = runClerks(uri, clerks, seconds, outputs);
    if (!problem.isEmpty()) {
        tool::err(problem);
        return 1;
    }
    Totals totals;
    for (const QString &output : outputs)
        read(output, totals);
    if (totals.ended != clerks) {
        tool::err(QStringLiteral("Görevlilerin bir kısmı işini bildirmeden bitti."));
        return 1;
    }

    // What the register holds now.
    const qint64 added = countRows(connection, rowsSql) - rowsBefore;
    const QHash<QString, QString> now = fieldByRow(connection);
    const QString lastNumber = db::RegisterSettings(connection).value(SharedExitNumber::key).value_or(QString());

    int duplicates = 0;
    QString lastGiven = kFirstNumber;
    for (auto it = totals.numbers.cbegin(); it != totals.numbers.cend(); ++it) {
        duplicates += it.value() - 1;
        // The numbers keep their width here, so text order is number order.
        if (it.key().size() > lastGiven.size() || (it.key().size() == lastGiven.size() && it.key() > lastGiven))
            lastGiven = it.key();
    }
    const qint64 lost = qint64(totals.statsStored) - added;
    int unreported = 0;
    int refusedKept = 0;
    QStringList wrongRows;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const PostReport report = totals.posts.value(it.key());
        const bool fine = report.stored.isEmpty() ? it.value() == original.value(it.key())
                                                  : report.stored.contains(it.value());
        if (fine)
            continue;
        if (report.refused.contains(it.value()))
            ++refusedKept;
        else
            ++unreported;
        if (wrongRows.size() < 5)
            wrongRows << QStringLiteral("%1=%2").arg(it.key(), it.value());
    }

    const double ops = double(totals.all.size());
    tool::figure(QStringLiteral("clerks.clerks"), clerks);
    tool::figure(QStringLiteral("clerks.seconds"), seconds);
    tool::figure(QStringLiteral("clerks.ops_per_s"), ops / seconds);
    for (const QString &kind : kKinds)
        tool::figure(QStringLiteral("clerks.%1_per_s").arg(kind), double(totals.latencies[kind].size()) / seconds);
    tool::figure(QStringLiteral("clerks.p99_ms"), p99(totals.all));
    for (const QString &kind : kKinds)
        tool::figure(QStringLiteral("clerks.%1_p99_ms").arg(kind), p99(totals.latencies[kind]));
    tool::figure(QStringLiteral("clerks.posts_stored"), totals.postsStored);
    tool::figure(QStringLiteral("clerks.conflicts"), totals.conflicts);
    tool::figure(QStringLiteral("clerks.busy"), totals.busy);
    tool::figure(QStringLiteral("clerks.errors"), totals.errors.size());
    tool::figure(QStringLiteral("clerks.referrals"), totals.statsStored);
    tool::figure(QStringLiteral("clerks.lost"), double(std::max<qint64>(lost, 0)));
    tool::figure(QStringLiteral("clerks.extra_rows"), double(std::max<qint64>(-lost, 0)));
    tool::figure(QStringLiteral("clerks.duplicate_numbers"), duplicates);
    tool::figure(QStringLiteral("clerks.unreported_values"), unreported);
    tool::figure(QStringLiteral("clerks.refused_values_kept"), refusedKept);

    for (const QString &error : totals.errors.mid(0, 5))
        tool::err(QStringLiteral("görevli hatası: %1").arg(error));

    QStringList failures;
    if (duplicates > 0)
        failures << QStringLiteral("%1 çıkış numarası birden fazla kez verildi.").arg(duplicates);
    if (lastNumber != lastGiven)
        failures << QStringLiteral("Kayıttaki son çıkış numarası %1, verilen son numara %2.").arg(lastNumber, lastGiven);
    if (lost > 0)
        failures << QStringLiteral("%1 istatistik satırı kaydedildi denildiği halde kayıtta yok.").arg(lost);
    if (lost < 0)
        failures << QStringLiteral("Kayıtta bildirilenden %1 istatistik satırı fazla var.").arg(-lost);
    if (unreported + refusedKept > 0)
        failures << QStringLiteral("%1 personelin %2 değeri hiçbir görevlinin kaydettiğini bildirmediği bir değer"
                                   " (%3 tanesi reddedildiği bildirilen değer): %4")
                        .arg(unreported + refusedKept)
                        .arg(kField)
                        .arg(refusedKept)
                        .arg(wrongRows.join(QStringLiteral(", ")));
    for (const QString &failure : failures)
        tool::err(QStringLiteral("Denetim tutmadı: %1").arg(failure));
    return failures.isEmpty() ? 0 : 1;
}

} // namespace

LODERA_TOOL_BENCH("clerks", benchClerks);
