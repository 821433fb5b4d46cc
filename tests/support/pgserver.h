#pragma once
// A private PostgreSQL 15 server for one test program.
//
// The first call of instance() lays out a cluster of its own in a fresh
// temporary folder (initdb, UTF-8, locale C.UTF-8, no syncing) and starts
// `postgres` on it. The machine's own clusters (Debian's "main" on 5432) are
// never touched: the server listens on a Unix socket in that folder and on
// 127.0.0.1 at a port that was free a moment before (asked of the kernel by
// binding port 0; never 5432), and the start is tried again on another port
// when that one has been taken meanwhile. It runs without fsync, synchronous
// commit or full-page writes: nothing in it has to outlive the program.
//
// PostgreSQL refuses to run as root, and CI runs as root. Then initdb and the
// server run as "nobody" (the child drops its groups, group and user before
// it executes them) and the folder is given to that user; root reaches the
// socket in it all the same. As any other user they run as that user. The
// superuser of the cluster is the user that ran initdb (superuser()); it may
// log in over the socket without a password. The tests' role "lodera" is
// made at the start: a login without superuser rights, password
// "lodera-test", which the TCP port asks for.
//
// The server goes with the program: it gets SIGQUIT (an immediate stop) at
// the program's end and the folder is removed. When the program dies without
// that (a crash, a sanitizer's abort, a kill) the kernel sends the server
// SIGQUIT as its parent goes, provided it was started from the main thread;
// its folder is then removed by the next start of a private server, which
// removes every such folder whose program and server have both gone.
//
// available() is false, with the reason in whyNot(), when PostgreSQL is not
// installed, the start failed or the cluster has no Turkish ICU collation
// ("tr-TR-x-icu"). Such a test skips - unless required() (the environment
// has LODERA_REQUIRE_SERVER=1, as in CI), where it fails: see
// LODERA_NEED_PRIVATE_SERVER below.
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sys/types.h>

namespace testsupport {

class PrivateServer
{
public:
    static PrivateServer &instance();
    // LODERA_REQUIRE_SERVER=1: a server that cannot start fails the tests.
    static bool required();

    bool available() const { return m_available; }
    QString whyNot() const { return m_whyNot; }

    QString socketDir() const { return m_folder; }
    int port() const { return m_port; }
    QString superuser() const { return m_superuser; }

    static constexpr const char *RoleName = "lodera";
    static constexpr const char *RolePassword = "lodera-test";

    // A new empty UTF-8 database owned by "lodera" (named t_<pid>_<n> when
    // no name is given) and a URI for it over the socket, as that role.
    // Empty, with the reason in lastError(), when the server refused.
    QString createDatabase(const QString &name = {});
    // The same database over TCP, with the role's password.
    QString tcpUri(const QString &database) const;
    // A libpq connection string for the superuser over the socket.
    QString superuserConnInfo(const QString &database = QStringLiteral("postgres")) const;
    QString lastError() const;

    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

private:
    PrivateServer();
    ~PrivateServer();

    bool start();
    bool startPostmaster(int port);
    bool runSql(const char *sql, QString *error);
    void stop();
    QString logTail(const char *file) const;

    bool m_available = false;
    QString m_whyNot;
    QString m_binDir;
    QString m_folder;
    QString m_superuser;
    int m_port = 0;
    pid_t m_postmaster = -1;
    // The process the server belongs to: a forked child that ends normally
    // runs this object's destructor too, and must leave the server alone.
    pid_t m_owner = 0;
    uid_t m_runUid = 0;
    gid_t m_runGid = 0;
    bool m_dropPrivileges = false;
    std::atomic<int> m_counter{0};
    mutable std::mutex m_mutex;
    QString m_lastError;
};

} // namespace testsupport

// At the top of a test body or SetUp(): skips the test when the private
// server is not there, or fails it when the server is required.
#define LODERA_NEED_PRIVATE_SERVER()                                                                      \
    do {                                                                                                  \
        const auto &server_ = ::testsupport::PrivateServer::instance();                                   \
        if (!server_.available()) {                                                                       \
            if (::testsupport::PrivateServer::required())                                                 \
                FAIL() << "private PostgreSQL server required but not there: "                           \
                       << server_.whyNot().toStdString();                                                 \
            GTEST_SKIP() << "no private PostgreSQL server: " << server_.whyNot().toStdString();           \
        }                                                                                                 \
    } while (false)
