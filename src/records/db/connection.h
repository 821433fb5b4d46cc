#pragma once
// The one connection of the program to its register: the encrypted database
// file (the default), or a PostgreSQL server shared by several clerks. The
// backend does the talking (see backend.h, filebackend.h, serverbackend.h);
// the connection adds what is the same for both: the statements kept between
// uses, write transactions and read scopes.
//
// Read scopes: every statement outside a transaction takes and drops the
// file's shared lock, checks for a hot journal and stats the file (a server
// starts a transaction of its own). A report over the whole register re-runs
// its detail query once per staff member, so that bookkeeping would cost more
// than the queries. While a ReadScope lives, the connection keeps one read
// transaction open instead: every query of a report run sees the same state.
// A store (Transaction) ends it first and takes it up again afterwards, so
// every store still commits on its own. Another copy of the program that wants
// to store in the file meanwhile waits for the scope to end (up to the busy
// timeout), so a scope lasts one report run, never longer.
#include "platform/loderaerror.h"
#include "records/db/statementcache.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace db {

// A refusal because another copy of the program held the file for longer
// than the busy timeout. Its text is that of any other error; the type lets a
// caller tell a held file from a damaged one.
class FileBusyError : public LoderaError
{
public:
    using LoderaError::LoderaError;
};

enum class OpenMode { ExistingFile, CreateNew };

class Backend;
class FileBackend;
struct ServerAddress;

// Asked for the server's password when neither the address nor the user's
// ~/.pgpass gives one; no answer (cancel) gives up the opening.
using PasswordPrompt = std::function<std::optional<QByteArray>(const ServerAddress &address)>;

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // "Data.ssd", looked up in the working directory.
    static QString defaultFileName();
    // The database password of the program.
    static QByteArray defaultPassword();
    // Milliseconds a statement waits for another process's lock.
    static constexpr int busyTimeoutMs = 5000;

    // Opens (or, with CreateNew, creates: refusing an existing file) and keys
    // the file. Throws LoderaError; the connection stays closed then.
    void open(const QString &path = defaultFileName(),
              const QByteArray &password = defaultPassword(),
              OpenMode mode = OpenMode::ExistingFile);
    // Connects to a register on a PostgreSQL server; `prompt` is asked for
    // the password when the server wants one that nothing else gave.
    // Throws LoderaError naming the server and database.
    void openServer(const ServerAddress &address, const PasswordPrompt &prompt = {});
    // Opens a register named by a path (a file, with the program's key) or
    // by a "postgresql://" address (a server).
    void openAt(const QString &location, const PasswordPrompt &prompt = {});
    void close();
    bool isOpen() const { return m_backend != nullptr; }
    bool isServer() const { return isOpen() && m_file == nullptr; }

    // How much of a file register is kept decrypted in memory, in KiB, from
    // the next opening on. 0 keeps the backend's own size, which holds an
    // office's whole register so the program's lists re-run without reading
    // the file again; a run that reads the register once through needs far
    // less. A server ignores it.
    void setPageCacheKib(int kib) { m_pageCacheKib = kib; }

    // The file's path as given (empty for a server), and the file name alone.
    const QString &path() const { return m_path; }
    QString fileName() const;
    // How messages name the register: "'Data.ssd' dosyası", or the server's
    // database.
    QString placeName() const;
    // True when the file could only be opened for reading.
    bool isReadOnly() const;

    // Runs statements that return no rows (schema, pragmas). Throws naming
    // the statement.
    void execute(const QString &sql);

    // One write transaction (BEGIN IMMEDIATE ... COMMIT); rolled back by the
    // destructor unless committed. Beginning and committing are where another
    // copy of the program holding the file makes a store wait and then fail:
    // `what` heads that message ("Kayıt yazılamadı"), so the clerk reads
    // which change was not stored.
    class Transaction
    {
    public:
        explicit Transaction(Connection &connection,
                             const QString &what = QStringLiteral("Komut çalıştırılamadı"));
        ~Transaction();
        void commit();

    private:
        Connection &m_connection;
        QString m_what;
        bool m_done = false;
    };

    // Holds the read transaction described above while it lives; scopes nest.
    class ReadScope
    {
    public:
        explicit ReadScope(Connection &connection);
        ~ReadScope();
        ReadScope(const ReadScope &) = delete;
        ReadScope &operator=(const ReadScope &) = delete;

    private:
        Connection &m_connection;
    };
    bool inReadScope() const { return m_readHolders > 0; }

    // The backend; throws when the connection is closed.
    Backend &backend() const;
    // The SQLite handle of a file register (backup, tests); null otherwise.
    sqlite3 *handle() const;
    // Prepared queries kept between uses (SqlStatement takes and gives back).
    StatementCache &statements() const { return m_statements; }

private:
    void adopt(std::unique_ptr<Backend> backend, FileBackend *file, const QString &path);
    void beginRead();
    void endRead();

    std::unique_ptr<Backend> m_backend;
    FileBackend *m_file = nullptr; // m_backend, when it is the file
    mutable StatementCache m_statements;
    QString m_path;
    int m_pageCacheKib = 0;
    int m_readHolders = 0;
    bool m_readOpen = false;
    bool m_writing = false;
};

} // namespace db
