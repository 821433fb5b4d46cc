/*
 * Runs a throwaway CUPS scheduler for tests. start() builds a folder tree with two configuration
 * files and a generated printer driver description, launches cupsd in the foreground on them, and
 * polls with lpstat until it answers on its local socket. It then creates the queue with lpadmin
 * and makes it the default. Every path comes from folder(), the QTemporaryDir held in m_dir, so
 * the fixture holds state only between start() and stop(). CUPS_SERVER is pointed at the socket
 * for this process and the tools it runs, and stop() puts back the earlier value or unsets it.
 */
#include "cupsfixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <cups/cups.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

namespace {

// True only when the file opened and every byte was written; Truncate makes a second write replace
// the old contents instead of overwriting only their beginning.
bool writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Page sizes in points with their printable areas: 12 points free at the
// left and right, 18 at the top and bottom.
struct Media
{
    // The name serves both as the PPD choice keyword and as its shown text, as in "A4/A4".
    const char *key;
    // Page size in PostScript points; the printable area is derived from it below.
    int width, height;
};
// Each entry yields one choice under PageSize and PageRegion plus one ImageableArea and one
// PaperDimension line; the Default lines name A4 directly, so A4 has to stay in this list.
const Media kMedia[] = {{"A4", 595, 842}, {"A5", 420, 595}, {"Letter", 612, 792}};

QByteArray driverDescription()
{
    // Fixed header lines. The cupsFilter2 entry accepts application/vnd.cups-pdf at cost 0 with
    // "-" as its program, which means the driver adds no filter of its own.
    QByteArray ppd =
        "*PPD-Adobe: \"4.3\"\n"
        "*FormatVersion: \"4.3\"\n"
        "*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n"
        "*PCFileName: \"LODERAT.PPD\"\n"
        "*Manufacturer: \"Lodera\"\n"
        "*Product: \"(Lodera Test PDF)\"\n"
        "*ModelName: \"Lodera Test PDF\"\n"
        "*ShortNickName: \"Lodera Test PDF\"\n"
        "*NickName: \"Lodera Test PDF\"\n"
        "*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n"
        "*ColorDevice: True\n"
        "*DefaultColorSpace: RGB\n"
        "*FileSystem: False\n"
        "*Throughput: \"1\"\n"
        "*LandscapeOrientation: Plus90\n"
        "*TTRasterizer: Type42\n"
        "*cupsVersion: 2.4\n"
        "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n";
    // PageRegion repeats PageSize choice for choice, each block framed by OpenUI and CloseUI; for
    // A4 the choice line reads *PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice".
    for (const char *option : {"PageSize", "PageRegion"}) {
        ppd += QByteArray("*OpenUI *") + option + "/Media Size: PickOne\n";
        ppd += QByteArray("*OrderDependency: 10 AnySetup *") + option + "\n";
        ppd += QByteArray("*Default") + option + ": A4\n";
        for (const Media &m : kMedia)
            ppd += QByteArray("*") + option + " " + m.key + "/" + m.key + ": \"<</PageSize["
                + QByteArray::number(m.width) + " " + QByteArray::number(m.height) + "]>>setpagedevice\"\n";
        ppd += QByteArray("*CloseUI: *") + option + "\n";
    }
    ppd += "*DefaultImageableArea: A4\n";
    // The area is lower-left x and y, then upper-right x and y: for A4 that is 12 18 583 824,
    // since 595-12 is 583 and 842-18 is 824.
    for (const Media &m : kMedia)
        ppd += QByteArray("*ImageableArea ") + m.key + "/" + m.key + ": \"12 18 "
            + QByteArray::number(m.width - 12) + " " + QByteArray::number(m.height - 18) + "\"\n";
    ppd += "*DefaultPaperDimension: A4\n";
    for (const Media &m : kMedia)
        ppd += QByteArray("*PaperDimension ") + m.key + "/" + m.key + ": \""
            + QByteArray::number(m.width) + " " + QByteArray::number(m.height) + "\"\n";
    // Tray, resolution and duplex choices carry empty code, so picking one changes the job's
    // options but inserts nothing into the output.
    ppd +=
        "*OpenUI *InputSlot/Paper Source: PickOne\n"
        "*OrderDependency: 20 AnySetup *InputSlot\n"
        "*DefaultInputSlot: Auto\n"
        "*InputSlot Auto/Automatic: \"\"\n"
        "*InputSlot Upper/Upper Tray: \"\"\n"
        "*InputSlot Manual/Manual Feed: \"\"\n"
        "*InputSlot Tray3/Tray 3: \"\"\n"
        "*CloseUI: *InputSlot\n"
        "*OpenUI *Resolution/Resolution: PickOne\n"
        "*OrderDependency: 5 AnySetup *Resolution\n"
        "*DefaultResolution: 600dpi\n"
        "*Resolution 600dpi/600 DPI: \"\"\n"
        "*Resolution 300dpi/300 DPI: \"\"\n"
        "*CloseUI: *Resolution\n"
        "*OpenUI *Duplex/2-Sided Printing: PickOne\n"
        "*OrderDependency: 30 AnySetup *Duplex\n"
        "*DefaultDuplex: None\n"
        "*Duplex None/Off: \"\"\n"
        "*Duplex DuplexNoTumble/Long Edge: \"\"\n"
        "*Duplex DuplexTumble/Short Edge: \"\"\n"
        "*CloseUI: *Duplex\n"
        "*DefaultFont: Courier\n"
        "*Font Courier: Standard \"(002.004S)\" Standard ROM\n";
    return ppd;
}

} // namespace

// Nothing is created here; the folder and the scheduler appear only in start().
CupsFixture::CupsFixture() = default;

CupsFixture::~CupsFixture()
{
    // Tears down a still-running scheduler and deletes the folder even when a test never called
    // stop(); stop() skips whatever is already gone.
    stop();
}

// Empty before start() creates the folder and after stop() removes it; the two paths below are
// built on this.
QString CupsFixture::folder() const { return m_dir ? m_dir->path() : QString(); }
QString CupsFixture::socketPath() const { return folder() + QStringLiteral("/cups.sock"); }
// The file: device URI given to lpadmin points here, so each finished job replaces this file.
QString CupsFixture::outputFile() const { return folder() + QStringLiteral("/out/job.pdf"); }

bool CupsFixture::isRunning() const
{
    // False before start(), after stop(), and once cupsd has exited on its own; the startup poll
    // relies on that last case to stop waiting early.
    return m_cupsd && m_cupsd->state() == QProcess::Running;
}

// Builds the folder tree, loosens permissions, then writes cupsd.conf, cups-files.conf and the
// driver description; returns false at the first step that fails.
bool CupsFixture::writeConfiguration()
{
    const QString root = folder();
    for (const char *sub : {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log", "out"})
        if (!QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub)))
            return false;
    // The scheduler's filters run as another user when we are root.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
    // Read, write and search for owner, group and others, for the three folders that helpers the
    // scheduler starts as another user need to write.
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const char *sub : {"/spool/tmp", "/out", "/cache"})
        if (!QFile::setPermissions(root + QLatin1String(sub), everyone))
            return false;

    const QByteArray r = root.toLocal8Bit();
    // Listen names only the socket, so no network port is opened; the open Location and Limit
    // blocks and DefaultAuthType None let this user's lpadmin and job queries through without
    // authentication.
    QByteArray conf = "Listen " + r + "/cups.sock\n"
        "LogLevel warn\n"
        "Browsing No\n"
        "WebInterface No\n"
        "DefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
        "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
        "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // Every directory and log the scheduler keeps is inside the folder, so deleting the folder
    // removes all of it.
    QByteArray files = "ServerRoot " + r + "/etc\n"
        "RequestRoot " + r + "/spool\n"
        "TempDir " + r + "/spool/tmp\n"
        "CacheDir " + r + "/cache\n"
        "StateDir " + r + "/state\n"
        "ErrorLog " + r + "/log/error_log\n"
        "AccessLog " + r + "/log/access_log\n"
        "PageLog " + r + "/log/page_log\n"
        "FileDevice Yes\n"
        "Sandboxing Relaxed\n";
    if (geteuid() != 0) {
        // A normal user's scheduler runs everything as that user; its group
        // administers it.
        if (const group *g = getgrgid(getgid()))
            files += "SystemGroup " + QByteArray(g->gr_name) + "\n";
    }
    return writeFile(root + "/etc/cupsd.conf", conf) && writeFile(root + "/etc/cups-files.conf", files)
        && writeFile(root + "/LoderaTest.ppd", driverDescription());
}

// Runs a command-line tool to completion and returns true only for a normal exit with code 0.
// Output, with stderr merged in, is stored even on a nonzero exit, which lets start() put
// lpadmin's complaint into error(). On the 30-second timeout the tool is killed and output is left
// untouched.
bool CupsFixture::run(const QString &program, const QStringList &args, QString *output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Their messages are read here ("scheduler is running"): in English,
    // whatever language the test program runs under.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool CupsFixture::start()
{
    if (isRunning())
        return true;
    // Because a list of folders is passed, only these three are searched, not PATH.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin", "/usr/local/sbin"});
    if (cupsd.isEmpty()) {
        m_error = QStringLiteral("cupsd is not installed");
        return false;
    }
    // QTemporaryDir fills in the XXXXXX and removes the whole tree when m_dir is reset.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lodera-cups-XXXXXX"));
    if (!m_dir->isValid() || !writeConfiguration()) {
        m_error = QStringLiteral("cannot lay out the scheduler folder");
        return false;
    }
    // Both whether CUPS_SERVER was set and its value are kept, so stop() can tell an empty value
    // from an absent one.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_savedServer = qgetenv("CUPS_SERVER");
    // From here on this process, and every tool run() starts (it copies the system environment),
    // talks to the private socket; LPDEST and PRINTER are cleared so no inherited choice overrides
    // the default queue set below.
    qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");

    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    // The scheduler goes with the test program even when that ends without
    // stopping it (a sanitizer's abort, a crash, a kill): the kernel sends it
    // SIGTERM when its parent dies, and it shuts down as on a normal stop.
    const pid_t parent = getpid();
    // The modifier runs in the child between fork and exec.
    m_cupsd->setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) // the parent died before the line above
            _exit(1);
    });
    // -f keeps cupsd in the foreground, so it stays the child that QProcess tracks and that stop()
    // can terminate; -c and -s name the two files written above.
    m_cupsd->start(cupsd, {"-f", "-c", folder() + "/etc/cupsd.conf", "-s", folder() + "/etc/cups-files.conf"});
    if (!m_cupsd->waitForStarted(10000)) {
        m_error = QStringLiteral("cupsd did not start");
        return false;
    }
    QString out;
    // Polls every 100 ms for up to 20 s; the loop also ends as soon as cupsd exits, because
    // isRunning() then turns false.
    const QDeadlineTimer deadline(20000);
    bool up = false;
    while (!deadline.hasExpired() && isRunning()) {
        // The socket file existing is not taken as ready on its own: lpstat -r must also answer,
        // in the English that run() enforces with LC_ALL=C.
        if (QFileInfo::exists(socketPath()) && run("lpstat", {"-r"}, &out) && out.contains("is running")) {
            up = true;
            break;
        }
        QThread::msleep(100);
    }
    if (!up) {
        // The reason carries cupsd's own merged output and its error log, both read before stop()
        // deletes the folder that holds the log.
        m_error = QStringLiteral("the scheduler did not come up: ") + QString::fromLocal8Bit(m_cupsd->readAll()) + errorLog();
        stop();
        return false;
    }
    const QString uri = QStringLiteral("file://") + outputFile();
    // -E enables the queue and lets it accept jobs, -v sets the device and -P installs the driver
    // description; the second call makes the queue the default destination. Because || stops at
    // the first failure, out holds the failing call's output.
    if (!run("lpadmin", {"-p", QueueName, "-E", "-v", uri, "-P", folder() + "/LoderaTest.ppd"}, &out)
        || !run("lpadmin", {"-d", QueueName}, &out)) {
        m_error = QStringLiteral("lpadmin refused the queue: ") + out + errorLog();
        stop();
        return false;
    }
    return true;
}

// Asks cupsd to quit with SIGTERM and waits 10 s, then kills it and waits 5 s more.
void CupsFixture::stop()
{
    if (m_cupsd) {
        if (m_cupsd->state() != QProcess::NotRunning) {
            m_cupsd->terminate();
            if (!m_cupsd->waitForFinished(10000)) {
                m_cupsd->kill();
                m_cupsd->waitForFinished(5000);
            }
        }
        m_cupsd.reset();
        // CUPS_SERVER is restored only under m_cupsd, because start() changes it just before
        // creating m_cupsd, with no failure path in between.
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_savedServer);
        else
            qunsetenv("CUPS_SERVER");
    }
    // Deleting the folder also removes the logs and the last output, so errorLog() and
    // outputFile() have to be read before stopping.
    m_dir.reset();
}

void CupsFixture::clearOutput() const
{
    // Without this, waitForOutput() could accept the previous job's complete file before the new
    // job has been processed.
    QFile::remove(outputFile());
}

// Succeeds only when three things hold at once: lpstat -o lists no job for the queue, the output
// file is non-empty, and its trimmed content ends with the PDF trailer %%EOF, so a file still
// being written is not accepted. Polls every 100 ms.
bool CupsFixture::waitForOutput(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QString out;
    while (!deadline.hasExpired()) {
        const bool idle = run("lpstat", {"-o", QueueName}, &out) && out.trimmed().isEmpty();
        if (idle && QFileInfo(outputFile()).size() > 0) {
            QFile f(outputFile());
            if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF"))
                return true;
        }
        QThread::msleep(100);
    }
    return false;
}

QString CupsFixture::errorLog() const
{
    QFile f(folder() + QStringLiteral("/log/error_log"));
    // Empty when the log does not exist or the folder is gone.
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

QStringList CupsFixture::jobTitles() const
{
    // Asked of the scheduler itself: the command-line tools list a finished
    // job without its title. CUPS_SERVER points this process at our socket.
    cups_job_t *jobs = nullptr;
    // A myjobs of 0 asks for every user's jobs and CUPS_WHICHJOBS_ALL includes completed ones;
    // CUPS_HTTP_DEFAULT connects to the server named by CUPS_SERVER.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, QueueName, 0, CUPS_WHICHJOBS_ALL);
    QList<std::pair<int, QString>> byId;
    for (int i = 0; i < count; ++i)
        byId.append({jobs[i].id, QString::fromUtf8(jobs[i].title)});
    // The titles are copied into QStrings first, so the library's job array can be released here.
    cupsFreeJobs(count, jobs);
    // Job ids rise with submission, so sorting by id gives oldest first whatever order the
    // scheduler returned the jobs in.
    std::sort(byId.begin(), byId.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList titles;
    for (const auto &job : byId)
        titles << job.second;
    return titles;
}

} // namespace testsupport
