/*
 * Starts, serves and stops a private PostgreSQL cluster for one test program through the single
 * PrivateServer. start() finds the binaries, picks the user the server runs as, makes a fresh
 * folder marked with the owning pid and runs initdb through spawn(). It then tries
 * startPostmaster() on free loopback ports until the server answers a ping, creates the tests'
 * role and checks the Turkish collation with runSql(). A failure leaves its reason in m_whyNot,
 * and the constructor then calls stop(), which ends the postmaster with SIGQUIT and removes the
 * folder, but only in the process that made them. createDatabase() and lastError() share the mutex
 * around m_lastError.
 */
#include "pgserver.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Read by spawn(), which builds the child's environment from a filtered copy of it.
extern char **environ;

namespace testsupport {

namespace {

// Used only when pg_config is missing or names a folder without both initdb and postgres.
const char *const kDefaultBinDir = "/usr/lib/postgresql/15/bin";
// Debian's own cluster listens there; ours never does.
constexpr int kSystemPort = 5432;
// Room for "/.s.PGSQL.65535" in a Unix socket address (108 bytes).
constexpr int kMaxSocketDirLength = 90;

// Tests with the real user's rights, so a program that exists but cannot be run counts as missing.
bool isExecutable(const QString &path)
{
    return access(QFile::encodeName(path).constData(), X_OK) == 0;
}

// Waits at most 10 s for pg_config and accepts its folder only when both programs can be run
// there; an empty result makes start() report that PostgreSQL is not installed.
QString findBinDir()
{
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (config.waitForFinished(10000) && config.exitStatus() == QProcess::NormalExit && config.exitCode() == 0) {
        const QString dir = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
        if (isExecutable(dir + QStringLiteral("/initdb")) && isExecutable(dir + QStringLiteral("/postgres")))
            return dir;
    }
    const QString fallback = QString::fromLatin1(kDefaultBinDir);
    if (isExecutable(fallback + QStringLiteral("/initdb")) && isExecutable(fallback + QStringLiteral("/postgres")))
        return fallback;
    return {};
}

// True when every folder on the way to `path` lets `uid` pass.
bool reachableBy(const QString &path, uid_t uid)
{
    // The walk goes up one folder per turn: "/tmp/a" is checked, then "/tmp", then "/", where it
    // stops.
    QString dir = QDir::cleanPath(path);
    while (!dir.isEmpty()) {
        struct stat st;
        if (stat(QFile::encodeName(dir).constData(), &st) != 0)
            return false;
        // The user bit counts when `uid` owns the folder and the others bit otherwise; the group
        // bit is never looked at, so a folder open only to its group counts as closed.
        if (!(st.st_uid == uid ? (st.st_mode & S_IXUSR) : (st.st_mode & S_IXOTH)))
            return false;
        if (dir == QLatin1String("/"))
            break;
        dir = QFileInfo(dir).path();
    }
    return true;
}

// A port on 127.0.0.1 that nobody listens on at this moment.
int freePort()
{
    // Binding port 0 lets the kernel choose; up to 10 tries are made to get a port other than
    // 5432, and 0 means none was found.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        // The socket is closed before the port is returned, so the port is free only at this
        // moment; start() tries again when the server cannot bind it.
        close(fd);
        if (port > 0 && port != kSystemPort)
            return port;
    }
    return 0;
}

// A value for a libpq connection string, quoted.
QString connValue(const QString &value)
{
    // Backslashes are doubled before quotes are escaped, so the added ones are not doubled again:
    // O'Brien\x becomes 'O\'Brien\\x'.
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString percentEncoded(const QString &text)
{
    // Every character outside the unreserved set is encoded, so the slashes of the socket folder
    // become %2F and fit in a URI's query.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// How a child of ours runs: as which user, with which output, and whether it
// goes when this program dies.
struct ChildSetup
{
    // When set, the child gives up its groups, group and user for gid and uid before it executes
    // the program.
    bool dropPrivileges = false;
    uid_t uid = 0;
    gid_t gid = 0;
    // 0 means no signal is asked for when the parent goes.
    int deathSignal = 0;
    std::string workDir;
    std::string logFile;
};

// Starts `program args...`; -1 with the reason in *error when it cannot.
// Everything the child needs is made before the fork: between the fork and
// the exec it only calls what is safe there.
pid_t spawn(const QString &program, const QStringList &args, const ChildSetup &setup, QString *error)
{
    // All strings are made in the parent before the fork; argv[0] is also the path execve runs.
    std::vector<std::string> argStrings{QFile::encodeName(program).toStdString()};
    for (const QString &arg : args)
        argStrings.push_back(arg.toLocal8Bit().toStdString());
    std::vector<char *> argv;
    for (std::string &arg : argStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The caller's PG* settings (PGDATA, PGPORT, ...) and language are not
    // passed on: the server's messages, read into whyNot(), are in English.
    std::vector<std::string> envStrings;
    // Every variable starting with PG is left out, not only PGDATA and PGPORT.
    for (char **e = environ; e && *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("PG", 0) == 0 || entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0
            || entry.rfind("LANGUAGE=", 0) == 0)
            continue;
        envStrings.push_back(entry);
    }
    envStrings.push_back("LC_ALL=C.UTF-8");
    envStrings.push_back("LANG=C.UTF-8");
    std::vector<char *> envp;
    for (std::string &entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Opened for appending, so the output of each start of a program adds to its log; dup2 in the
    // child makes copies without the close-on-exec flag.
    const int log = open(setup.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (log < 0 || devNull < 0) {
        *error = QStringLiteral("cannot open %1").arg(QString::fromStdString(setup.logFile));
        if (log >= 0)
            close(log);
        if (devNull >= 0)
            close(devNull);
        return -1;
    }
    // The limit is used only when close_range fails; an unlimited or unreadable limit means the
    // first 65536 descriptors are closed.
    rlimit files{};
    const unsigned maxFd = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
        ? unsigned(files.rlim_cur) : 65536u;
    // Taken before the fork so the child can see whether its parent has already gone.
    const pid_t parent = getpid();
    // The kernel sends the death signal when the thread that forked ends:
    // only the main thread lives as long as the program.
    const bool deathSignal = setup.deathSignal != 0 && gettid() == parent;

    const pid_t pid = fork();
    if (pid < 0) {
        *error = QStringLiteral("fork failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        close(log);
        close(devNull);
        return -1;
    }
    if (pid == 0) {
        // Writes the reason to the log and ends with 126; the result of the write is dropped on
        // purpose, as there is nowhere else to report.
        auto fail = [log](const char *what) {
            if (write(log, what, strlen(what)) < 0) { }
            _exit(126);
        };
        // The child inherits the forking thread's signal mask; clearing it lets SIGQUIT or SIGTERM
        // reach the server even when the test thread blocked them.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Standard input becomes /dev/null; standard output and error go to the log.
        if (dup2(devNull, 0) < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0)
            fail("cannot redirect the output\n");
        // Nothing the test program holds open (a lock, a register) may stay
        // open in the server.
        if (close_range(3, ~0u, 0) != 0)
            for (unsigned fd = 3; fd < maxFd; ++fd)
                close(int(fd));
        // The groups and group must change before the user: once the user is dropped, the process
        // may no longer change them.
        if (setup.dropPrivileges) {
            if (setgroups(1, &setup.gid) != 0 || setgid(setup.gid) != 0 || setuid(setup.uid) != 0)
                fail("cannot switch to the unprivileged user\n");
        }
        // After the switch of user, which clears it.
        if (deathSignal) {
            // Without the check below, a parent that ended between the fork and this call would
            // never send the signal, and the server would stay running.
            prctl(PR_SET_PDEATHSIG, setup.deathSignal);
            if (getppid() != parent)
                _exit(1);
        }
        // Done last, after the switch of user, so the folder must be reachable by that user.
        if (chdir(setup.workDir.c_str()) != 0)
            fail("cannot enter the server folder\n");
        // Runs with the filtered environment; the next line is reached only when execve fails.
        execve(argv[0], argv.data(), envp.data());
        fail("cannot execute the program\n");
    }
    // The parent's copies are closed in every case; the child holds its own.
    close(log);
    close(devNull);
    return pid;
}

// Waits for a child; its exit code, or -1 when it was killed or the time ran
// out (then it is killed).
int waitForChild(pid_t pid, int timeoutMs)
{
    // Polls every 20 ms rather than blocking, so the time limit can be kept.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A negative result, such as for a process that is not our child, is reported as -1.
        if (done < 0)
            return -1;
        if (deadline.hasExpired()) {
            // After SIGKILL the blocking wait reaps the child so no zombie stays.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        QThread::msleep(20);
    }
}

bool processAlive(pid_t pid)
{
    // EPERM means the process exists but belongs to another user, so it counts as alive.
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// The first number in a file, 0 when there is none.
pid_t pidIn(const QString &path)
{
    // Reads the first line only; a missing file or text that is not a number gives 0.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(f.readLine().trimmed().toLong());
}

// Removes the folders that programs killed before their end left under
// `base`: those whose program and server have both gone.
void removeLeftFolders(const QString &base)
{
    // Matches the names mkdtemp makes from the pattern in start(): the prefix and six more
    // characters.
    const QStringList folders = QDir(base).entryList({QStringLiteral("lodera-pg-??????")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        const QString folder = base + QLatin1Char('/') + name;
        const pid_t owner = pidIn(folder + QStringLiteral("/owner"));
        // A folder is kept when its owner file gives no pid, or when the owner or the pid in
        // postmaster.pid still runs.
        if (owner <= 0 || processAlive(owner) || processAlive(pidIn(folder + QStringLiteral("/data/postmaster.pid"))))
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(folder).toStdString(), ignored);
    }
}

} // namespace

PrivateServer &PrivateServer::instance()
{
    // Made on the first call and destroyed at the program's end, whose destructor runs stop().
    static PrivateServer server;
    return server;
}

bool PrivateServer::required()
{
    // Only the exact value 1 makes the server required.
    return qgetenv("LODERA_REQUIRE_SERVER") == "1";
}

PrivateServer::PrivateServer()
{
    // Removes a half-made folder and ends a server that started but failed later.
    if (!start())
        stop();
}

PrivateServer::~PrivateServer()
{
    stop();
}

QString PrivateServer::logTail(const char *file) const
{
    // Returns the last 1500 bytes after trimming, or empty when the log is not there.
    QFile f(m_folder + QLatin1Char('/') + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = f.readAll().trimmed();
    return QString::fromLocal8Bit(text.right(1500));
}

bool PrivateServer::start()
{
    m_binDir = findBinDir();
    if (m_binDir.isEmpty()) {
        m_whyNot = QStringLiteral("PostgreSQL 15 is not installed (no initdb and postgres in pg_config --bindir or %1)")
                       .arg(QLatin1String(kDefaultBinDir));
        return false;
    }

    // PostgreSQL refuses root: the cluster then belongs to "nobody".
    if (geteuid() == 0) {
        // The cluster's superuser becomes the name of this user, as initdb runs as it.
        const passwd *nobody = getpwnam("nobody");
        if (!nobody) {
            m_whyNot = QStringLiteral("running as root and there is no user \"nobody\" to run PostgreSQL as");
            return false;
        }
        m_dropPrivileges = true;
        m_runUid = nobody->pw_uid;
        m_runGid = nobody->pw_gid;
        m_superuser = QString::fromLocal8Bit(nobody->pw_name);
    } else {
        const passwd *me = getpwuid(geteuid());
        if (!me) {
            m_whyNot = QStringLiteral("the current user has no name");
            return false;
        }
        // The effective ids are used, so a set-user program runs the server as its effective user.
        m_runUid = geteuid();
        m_runGid = getegid();
        m_superuser = QString::fromLocal8Bit(me->pw_name);
    }

    // Falls back to /tmp when the temporary folder is longer than 70 characters, as the folder
    // name and socket file must fit in the socket address, or when "nobody" cannot reach it.
    QString base = QDir::tempPath();
    if (base.size() > kMaxSocketDirLength - 20 || (m_dropPrivileges && !reachableBy(base, m_runUid)))
        base = QStringLiteral("/tmp");
    // Clears leftovers of killed runs before this run adds its own folder.
    removeLeftFolders(base);
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/lodera-pg-XXXXXX"));
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) {
        m_whyNot = QStringLiteral("cannot make a folder under %1").arg(base);
        return false;
    }
    m_folder = QFile::decodeName(pattern);
    // Written into the folder so removeLeftFolders() of a later run can tell whether this program
    // still lives.
    m_owner = getpid();
    QFile owner(m_folder + QStringLiteral("/owner"));
    if (!owner.open(QIODevice::WriteOnly) || owner.write(QByteArray::number(m_owner) + '\n') <= 0) {
        m_whyNot = QStringLiteral("cannot write in %1").arg(m_folder);
        return false;
    }
    owner.close();
    // Mode 0700 and, as root, ownership by "nobody", so initdb can create the data folder and the
    // server can put its socket there.
    if (chmod(pattern.constData(), 0700) != 0
        || (m_dropPrivileges && chown(pattern.constData(), m_runUid, m_runGid) != 0)) {
        m_whyNot = QStringLiteral("cannot give %1 to the user %2").arg(m_folder, m_superuser);
        return false;
    }

    // initdb gets SIGTERM if the program dies while it runs; the server later gets SIGQUIT.
    ChildSetup setup{m_dropPrivileges, m_runUid, m_runGid, SIGTERM, pattern.toStdString(),
                     (m_folder + QStringLiteral("/initdb.log")).toStdString()};
    QString error;
    // Local socket logins need no password, TCP logins need a SCRAM password; the cluster is not
    // synced to disk.
    const pid_t initdb = spawn(m_binDir + QStringLiteral("/initdb"),
                               {QStringLiteral("-D"), m_folder + QStringLiteral("/data"), QStringLiteral("-E"),
                                QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                                QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
                                QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")},
                               setup, &error);
    if (initdb < 0) {
        m_whyNot = QStringLiteral("initdb did not start: ") + error;
        return false;
    }
    // Two minutes at most; a non-zero exit or a kill puts the end of initdb's log into the reason.
    if (waitForChild(initdb, 120000) != 0) {
        m_whyNot = QStringLiteral("initdb failed: ") + logTail("initdb.log");
        return false;
    }

    // The port was free when asked; when someone takes it before the server
    // binds it, the server ends at once and another port is tried.
    bool up = false;
    // Up to five ports are tried; each failure leaves its reason in m_whyNot.
    for (int attempt = 0; attempt < 5 && !up; ++attempt) {
        const int port = freePort();
        if (port == 0) {
            m_whyNot = QStringLiteral("no free port on 127.0.0.1");
            return false;
        }
        up = startPostmaster(port);
        // startPostmaster() resets m_postmaster to -1 when the server ended, so a positive value
        // means it still runs without answering.
        if (!up && m_postmaster > 0)
            return false; // it runs but does not answer: no point in another port
    }
    if (!up)
        return false;

    // The role's password goes into the statement as a literal; the socket login as superuser
    // needs none.
    const QByteArray createRole = QByteArray("CREATE ROLE ") + RoleName + " LOGIN NOSUPERUSER PASSWORD '"
        + RolePassword + "'";
    if (!runSql(createRole.constData(), &error)) {
        m_whyNot = QStringLiteral("cannot create the role %1: %2").arg(QLatin1String(RoleName), error);
        return false;
    }
    // runSql() needs a row, so a missing collation gives false with an empty error and only the
    // first message is kept.
    if (!runSql("SELECT 1 FROM pg_collation WHERE collname = 'tr-TR-x-icu'", &error)) {
        m_whyNot = QStringLiteral("the Turkish ICU collation tr-TR-x-icu is not in the new cluster");
        if (!error.isEmpty())
            m_whyNot += QStringLiteral(": ") + error;
        return false;
    }
    m_whyNot.clear(); // what a port taken meanwhile left there
    m_available = true;
    return true;
}

bool PrivateServer::startPostmaster(int port)
{
    // Set first, as superuserConnInfo() reads it for the ping.
    m_port = port;
    ChildSetup setup{m_dropPrivileges, m_runUid, m_runGid, SIGQUIT, QFile::encodeName(m_folder).toStdString(),
                     (m_folder + QStringLiteral("/server.log")).toStdString()};
    QString error;
    // -k puts the socket in the private folder, and the server listens on the loopback address
    // only.
    m_postmaster = spawn(m_binDir + QStringLiteral("/postgres"),
                         {QStringLiteral("-D"), m_folder + QStringLiteral("/data"), QStringLiteral("-p"),
                          QString::number(port), QStringLiteral("-k"), m_folder, QStringLiteral("-c"),
                          QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("-c"),
                          QStringLiteral("fsync=off"), QStringLiteral("-c"), QStringLiteral("synchronous_commit=off"),
                          QStringLiteral("-c"), QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
                          QStringLiteral("max_connections=60")},
                         setup, &error);
    if (m_postmaster < 0) {
        m_whyNot = QStringLiteral("postgres did not start: ") + error;
        return false;
    }
    // Each ping gives up after 2 s, so the loop checks the deadline and the process often.
    const QByteArray ping = superuserConnInfo().toUtf8() + " connect_timeout=2";
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (PQping(ping.constData()) == PQPING_OK)
            return true;
        int status = 0;
        // Reaps a server that ended, which is how a port taken meanwhile shows; -1 lets start()
        // try another port.
        if (waitpid(m_postmaster, &status, WNOHANG) == m_postmaster) {
            m_postmaster = -1;
            m_whyNot = QStringLiteral("postgres ended at its start on port %1: %2").arg(port).arg(logTail("server.log"));
            return false;
        }
        QThread::msleep(20);
    }
    // m_postmaster stays positive here, so start() stops trying and stop() later ends the server.
    m_whyNot = QStringLiteral("postgres did not answer within a minute: ") + logTail("server.log");
    return false;
}

QString PrivateServer::superuserConnInfo(const QString &database) const
{
    // A host that is a folder makes libpq connect over the Unix socket in it.
    return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
        .arg(connValue(m_folder), QString::number(m_port), connValue(m_superuser), connValue(database));
}

// Runs one statement as the superuser; a query must return a row.
bool PrivateServer::runSql(const char *sql, QString *error)
{
    // Each statement uses a new connection, closed before returning.
    PGconn *connection = PQconnectdb(superuserConnInfo().toUtf8().constData());
    bool ok = false;
    if (PQstatus(connection) != CONNECTION_OK) {
        *error = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    } else {
        PGresult *result = PQexec(connection, sql);
        const ExecStatusType status = PQresultStatus(result);
        // A query returning no rows fails with no error text: SELECT 1 with no matching collation
        // gives false and leaves *error empty.
        ok = status == PGRES_COMMAND_OK || (status == PGRES_TUPLES_OK && PQntuples(result) > 0);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            *error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        PQclear(result);
    }
    PQfinish(connection);
    return ok;
}

QString PrivateServer::createDatabase(const QString &name)
{
    // The counter is atomic and increased outside the lock, so two threads get different names:
    // the second database of pid 42 is t_42_2.
    const QString database = name.isEmpty()
        ? QStringLiteral("t_%1_%2").arg(getpid()).arg(++m_counter)
        : name;
    // The lock covers m_lastError, which lastError() reads from other threads.
    std::lock_guard lock(m_mutex);
    if (!m_available) {
        m_lastError = QStringLiteral("no server: ") + m_whyNot;
        return {};
    }
    PGconn *connection = PQconnectdb(superuserConnInfo().toUtf8().constData());
    if (PQstatus(connection) != CONNECTION_OK) {
        m_lastError = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
        PQfinish(connection);
        return {};
    }
    const QByteArray utf8 = database.toUtf8();
    // Quoting the name as an identifier keeps any characters in it; the returned memory is freed
    // with PQfreemem.
    char *identifier = PQescapeIdentifier(connection, utf8.constData(), size_t(utf8.size()));
    // template0 gives a database free of anything added to template1.
    const QByteArray sql = QByteArray("CREATE DATABASE ") + identifier + " OWNER " + RoleName
        + " TEMPLATE template0 ENCODING 'UTF8'";
    PQfreemem(identifier);
    PGresult *result = PQexec(connection, sql.constData());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        m_lastError = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    PQclear(result);
    PQfinish(connection);
    if (!ok)
        return {};
    // The host part is empty and the socket folder goes into the host parameter, so the role
    // connects over the socket.
    return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
        .arg(QLatin1String(RoleName), percentEncoded(database), percentEncoded(m_folder), QString::number(m_port));
}

QString PrivateServer::tcpUri(const QString &database) const
{
    // Uses the role's password, which the TCP port asks for.
    return QStringLiteral("postgresql://%1:%2@127.0.0.1:%3/%4")
        .arg(QLatin1String(RoleName), QLatin1String(RolePassword), QString::number(m_port), percentEncoded(database));
}

QString PrivateServer::lastError() const
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

void PrivateServer::stop()
{
    m_available = false;
    // A forked child has another pid, so its copy of the object leaves the server and folder
    // alone.
    if (m_owner != 0 && getpid() != m_owner)
        return;
    if (m_postmaster > 0) {
        // An immediate stop: the postmaster ends its children and then
        // itself (or is killed after 15 s); nothing in the cluster needs to
        // be kept.
        kill(m_postmaster, SIGQUIT);
        // Waits up to 15 s for the server to end, then kills it.
        waitForChild(m_postmaster, 15000);
        m_postmaster = -1;
    }
    if (!m_folder.isEmpty()) {
        std::error_code ignored;
        // Errors are ignored: a folder that cannot be removed is cleared by a later run.
        std::filesystem::remove_all(QFile::encodeName(m_folder).toStdString(), ignored);
    }
}

} // namespace testsupport
