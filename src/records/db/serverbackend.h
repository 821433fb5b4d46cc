#pragma once
// A register on a PostgreSQL server, through libpq.
//
// The dialect. The program's statements are written once, for both backends;
// on the way to the server three things change, and only these: numbered
// parameters ?n become $n; LIKE becomes ILIKE, which under the text columns'
// ICU collation "tr-TR-x-icu" folds case by Turkish rules ("i" matches "İ",
// "ı" matches "I"); quoted names are folded to lower case, as the server folds
// unquoted ones, so "Personel" and Personel name the same table. Nothing inside
// strings is touched.
//
// The schema on a server (see Schema) names every table and column in lower
// case, gives every table a hidden surrogate key "rowid" (an identity column:
// the translation step selects rowid with the rows of a single-table read, as
// it does for a file) and makes the key columns SiraNo identity columns, so a
// number is never given twice. The result's column names come back in the
// program's spelling ("Birlestir", not "birlestir"), and "rowid" is hidden
// where "*" selects it.
//
// Results travel as text and are read into the same values a file gives:
// integers, doubles, texts, and date-times as "yyyy-MM-dd HH:mm:ss" text.
//
// Writes: a store's read-back of the row it checks is "FOR UPDATE", so a row
// being changed by one clerk waits for (and is then compared against) another
// clerk's change instead of overwriting it; a lock held longer than the wait
// (lock_timeout, as the file's busy timeout) fails as FileBusyError. A read
// scope is one REPEATABLE READ, READ ONLY transaction: a report run sees one
// state of the register.
//
// TLS is used when the server offers it (libpq's default, sslmode=prefer).
#include "records/db/backend.h"
#include "records/db/connection.h"
#include "records/db/serveraddress.h"

#include <QHash>
#include <QString>

struct pg_conn;
struct pg_result;

namespace db {

class ServerBackend : public Backend
{
public:
    // Connects; throws LoderaError naming the server and the database.
    ServerBackend(const ServerAddress &address, const PasswordPrompt &prompt);
    ~ServerBackend() override;

    const ServerAddress &address() const { return m_address; }

    QString placeName() const override { return m_address.placeName(); }
    bool isReadOnly() const override { return false; }
    std::unique_ptr<StatementBackend> prepare(const QString &sql, const QString &what,
                                              const QString &shown) override;
    void execute(const QString &sql, const QString &what) override;
    void begin(const QString &what) override;
    void commit(const QString &what) override;
    void rollback() noexcept override;
    bool beginRead() noexcept override;
    void endRead() noexcept override;
    ColumnTraits columnTraits(const QString &table, const QString &column) const override;
    bool insertReturnsKey() const override { return true; }
    qint64 lastInsertKey() const override { return 0; }
    QString lockRowSuffix() const override { return QStringLiteral(" FOR UPDATE"); }

    // The statement in the server's dialect, and the highest parameter
    // number it uses.
    static QByteArray dialect(const QString &sql, int *parameters);

    // What the catalogue says of a column of a result (by table oid and
    // column number), read once and again after the schema changed.
    struct CatalogColumn {
        QString table;    // lower case, as stored
        QString name;     // lower case, as stored
        QString declared; // in the file's words: "VARCHAR(15)", "INTEGER", ...
        bool required = false;
        bool identity = false;
    };
    const CatalogColumn *catalogColumn(unsigned int table, int column) const;
    // The program's spelling of a column name the server gives in lower case.
    static QString spelling(const QString &name);

    pg_conn *handle() const { return m_conn; }
    // Throws for a failed command: a FileBusyError for a lock held too long,
    // else a LoderaError in Turkish naming the server and the database.
    [[noreturn]] void fail(const pg_result *result, const QString &what, const QString &statement) const;
    // Runs a command without parameters; throws on failure.
    void run(const char *sql, const QString &what);

private:
    void loadCatalog() const;

    ServerAddress m_address;
    pg_conn *m_conn = nullptr;
    mutable QHash<quint64, CatalogColumn> m_catalog;
    mutable bool m_catalogLoaded = false;
};

} // namespace db
