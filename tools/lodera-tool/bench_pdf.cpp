// `lodera-tool bench pdf [--staff N]`: the two PDF writers side by side, on a
// demo register of N staff members (10 000 unless given) with ten statistics
// rows each, made in a temporary folder. Every figure comes twice: without a
// suffix for the program's own writer, with `_qt` for Qt's PDF engine.
//
//   pdf.rpdetay_wall_s          `lodera-tool render RpDetay --db FILE --out FILE.pdf`
//                               (with `--pdf-engine qt` for the Qt figures) run
//                               as a child process, as the clerk runs it: its
//                               whole wall time, median of 3 runs
//   pdf.rpdetay_bytes           the size of the file it wrote
//   pdf.rpdetay_peak_rss_mb     the child's peak resident memory (the largest of
//                               the 3 runs), from its resource usage at exit
//   pdf.rpdetay_pages           the page count the child reported
//   pdf.rphasta_ms              the patient form of one staff member, built once,
//                               painted into a new PDF file: median of 20 runs
//                               after 2 warm-up runs
//
// The children start with posix_spawn, not fork: a forked child's peak memory
// would count the pages it shares with this process at the fork.
#include "toolcommand.h"

#include "reportsession.h"

#include "records/db/demoregister.h"
#include "report/model/tfrxreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

extern char **environ;

namespace {

const char *kUsage = "kullanım: lodera-tool bench pdf [--staff N]";

struct ChildRun {
    double wallSeconds = 0;
    double peakRssMb = 0;
    int pages = 0;
};

QString readText(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs this program with `args` as a child, its output and errors into files
// beside `outFile`, and waits for it. Empty when it ran well; else what went
// wrong (did not start, failed, or reported no page count).
QString runRender(const QStringList &args, const QString &outFile, ChildRun &run)
{
    const QString outLog = outFile + QStringLiteral(".out");
    const QString errLog = outFile + QStringLiteral(".err");
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::vector<QByteArray> argBytes{program};
    for (const QString &a : args)
        argBytes.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray outPath = QFile::encodeName(outLog), errPath = QFile::encodeName(errLog);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return QStringLiteral("alt süreç başlatılamadı: %1").arg(QString::fromLocal8Bit(strerror(spawned)));
    int status = 0;
    rusage usage{};
    pid_t waited;
    do {
        waited = wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    run.wallSeconds = double(t.nsecsElapsed()) / 1e9;
    if (waited != pid)
        return QStringLiteral("alt süreç beklenemedi: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    const QString errors = readText(errLog).trimmed();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("render başarısız (%1): %2")
            .arg(WIFEXITED(status) ? QStringLiteral("çıkış %1").arg(WEXITSTATUS(status))
                                   : QStringLiteral("sinyal %1").arg(WTERMSIG(status)),
                 errors);
    // Linux gives ru_maxrss in kilobytes.
    run.peakRssMb = double(usage.ru_maxrss) / 1024.0;
    // render ends with "N sayfa: FILE".
    static const QRegularExpression pagesLine(QStringLiteral("^(\\d+) sayfa: "),
                                              QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pagesLine.match(readText(outLog));
    if (!m.hasMatch())
        return QStringLiteral("render sayfa sayısını yazmadı: %1").arg(readText(outLog).trimmed());
    run.pages = m.captured(1).toInt();
    return QString();
}

// The staff list written three times by `render`, with the default writer
// or the one `--pdf-engine` names.
bool benchRender(const QString &dbFile, const QTemporaryDir &dir, const QString &engine, const QString &suffix)
{
    const QString outFile = dir.filePath(QStringLiteral("detay%1.pdf").arg(suffix));
    QStringList args{QStringLiteral("render"), QStringLiteral("RpDetay"), QStringLiteral("--db"), dbFile,
                     QStringLiteral("--out"), outFile};
    if (!engine.isEmpty())
        args << QStringLiteral("--pdf-engine") << engine;
    std::vector<double> walls;
    double peak = 0;
    int pages = 0;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(outFile);
        ChildRun run;
        const QString error = runRender(args, outFile, run);
        if (!error.isEmpty()) {
            tool::err(error);
            return false;
        }
        walls.push_back(run.wallSeconds);
        peak = std::max(peak, run.peakRssMb);
        pages = run.pages;
    }
    const QFileInfo written(outFile);
    if (!written.exists()) {
        tool::err(QStringLiteral("render dosyayı yazmadı: %1").arg(outFile));
        return false;
    }
    tool::figure(QStringLiteral("pdf.rpdetay_wall_s") + suffix, tool::median(walls));
    tool::figure(QStringLiteral("pdf.rpdetay_bytes") + suffix, double(written.size()));
    tool::figure(QStringLiteral("pdf.rpdetay_peak_rss_mb") + suffix, peak);
    tool::figure(QStringLiteral("pdf.rpdetay_pages") + suffix, pages);
    return true;
}

// The built patient form painted into a new file each time.
double benchForm(TfrxReport &form, const QTemporaryDir &dir, PdfEngine engine, const QString &name)
{
    std::vector<double> times;
    for (int i = 0; i < 22; ++i) {
        const QString file = dir.filePath(QStringLiteral("hasta-%1-%2.pdf").arg(name).arg(i));
        QElapsedTimer t;
        t.start();
        PaintPagesToPdf(form, file, engine);
        if (i >= 2)
            times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return tool::median(times);
}

int benchPdf(const QStringList &args)
{
    int staff = 10000;
    for (int i = 0; i < args.size(); ++i) {
        bool ok = false;
        if (args[i] == QLatin1String("--staff") && i + 1 < args.size())
            staff = args[++i].toInt(&ok);
        if (!ok || staff < 1) {
            tool::err(QString::fromUtf8(kUsage));
            return 2;
        }
    }
    QTemporaryDir dir;
    db::DemoOptions options;
    options.staff = staff;
    options.statsPerStaff = 10;
    const QString dbFile = dir.filePath(QStringLiteral("Data.ssd"));
    db::DemoRegister::create(dbFile, options);

    // --- the full staff list, as the clerk writes it from a shell
    if (!benchRender(dbFile, dir, QString(), QString())
        || !benchRender(dbFile, dir, QStringLiteral("qt"), QStringLiteral("_qt")))
        return 1;

    // --- the patient form of the first staff member
    ReportSession session(dbFile);
    if (!session.selectStaff(1)) {
        tool::err(QStringLiteral("bu sıra numarasıyla personel yok: 1"));
        return 1;
    }
    std::unique_ptr<TfrxReport> form = session.makeReport(TemplateName::RpHasta);
    if (!form->BuildPages(true)) {
        tool::err(form->Errors().join(QLatin1Char('\n')));
        return 1;
    }
    tool::figure(QStringLiteral("pdf.rphasta_ms"), benchForm(*form, dir, PdfEngine::Own, QStringLiteral("own")));
    tool::figure(QStringLiteral("pdf.rphasta_ms_qt"), benchForm(*form, dir, PdfEngine::Qt, QStringLiteral("qt")));
    return 0;
}

} // namespace

LODERA_TOOL_BENCH("pdf", benchPdf);
