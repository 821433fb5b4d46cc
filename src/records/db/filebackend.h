#pragma once
// The encrypted database file: SQLite with SQLCipher.
//
// The file is opened, never created, unless the caller asks for a new one
// (the companion tool's init-db): a missing Data.ssd is an error, so a typo in
// the working folder never leaves an empty register behind. The key is applied
// first and then probed with a read of sqlite_master, since a wrong key or a
// file that is no database only shows there (SQLITE_NOTADB). The cipher
// settings are pinned to the SQLCipher 3 format, so the same file opens with
// older and newer library versions.
//
// Every connection registers the Turkish collation TURKISH (used by the text
// columns of the schema) and replaces LIKE by a Turkish case-insensitive one,
// so "ş" LIKE "Ş%" holds and lists sort A B C Ç D ... Ş T U Ü.
//
// File settings: journal_mode=DELETE (the file may sit on a network share that
// another copy of the program opens), synchronous=FULL (a store that returned
// survives a crash), a busy timeout so a second writer waits instead of
// failing. A write transaction is BEGIN IMMEDIATE: it holds the file against
// every other writer until its commit.
#include "records/db/backend.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace db {

class FileBackend : public Backend
{
public:
    enum class Mode { ExistingFile, CreateNew };
    static constexpr int busyTimeoutMs = 5000;

    // Opens (or creates) and keys the file; throws LoderaError.
    FileBackend(const QString &path, const QByteArray &password, Mode mode);
    ~FileBackend() override;

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }
    QString fileName() const;

    QString placeName() const override;
    bool isReadOnly() const override;
    std::unique_ptr<StatementBackend> prepare(const QString &sql, const QString &what,
                                              const QString &shown) override;
    void execute(const QString &sql, const QString &what) override;
    void begin(const QString &what) override;
    void commit(const QString &what) override;
    void rollback() noexcept override;
    bool beginRead() noexcept override;
    void endRead() noexcept override;
    ColumnTraits columnTraits(const QString &table, const QString &column) const override;
    bool insertReturnsKey() const override { return false; }
    qint64 lastInsertKey() const override;
    QString lockRowSuffix() const override { return QString(); }

    // Throws a LoderaError for the connection's last error (a FileBusyError
    // for a file held elsewhere): `what` says what was being done, `statement`
    // is named when given.
    [[noreturn]] void fail(int code, const QString &what, const QString &statement = {}) const;

private:
    void configure(const QByteArray &password);
    void probe();
    void closeHandle() noexcept;

    sqlite3 *m_db = nullptr;
    QString m_path;
};

} // namespace db
