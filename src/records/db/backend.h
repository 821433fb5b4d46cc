#pragma once
// What the database layer needs of a database: prepared statements, write
// transactions, read scopes and a little of the catalogue. Two backends
// implement it: the encrypted file (SQLite with SQLCipher) and a PostgreSQL
// server reached through libpq. Connection owns one of them; everything above
// (SqlStatement, ResultSet, RowWriter, Dataset) speaks only to this interface,
// so the windows never learn which one they work on.
//
// Statements arrive as the translation step leaves them: numbered parameters
// (?1, ?2 ...), a leading "rowid" column for single-table reads, and table
// and column names as the program writes them. A backend turns that into its
// own dialect. Every backend raises LoderaError with a Turkish text that names
// where the data lives (the file, or the server and its database), and
// FileBusyError when another copy of the program held the data for longer
// than the wait allows.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>

namespace db {

// One prepared statement.
class StatementBackend
{
public:
    virtual ~StatementBackend() = default;

    // 1-based positions. Null QVariant binds NULL; dates are storage text.
    virtual void bind(int position, const QVariant &value) = 0;
    virtual int parameterCount() const = 0;
    // One step: true while a row is available. Throws on error.
    virtual bool step() = 0;
    // Ready to run again with the same bindings.
    virtual void reset() = 0;
    // Ready to be kept for another use of the same text: reset, no bindings.
    virtual void recycle() = 0;
    // What errors of a kept statement's next use name.
    virtual void describeAs(const QString &what, const QString &shown) = 0;

    // Column descriptions; available before the first step.
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // The declared type in the file's words ("VARCHAR(15)", "INTEGER",
    // "DATETIME"), empty for a computed column.
    virtual QString declaredType(int column) const = 0;
    virtual QString tableName(int column) const = 0;  // base table, or empty
    virtual QString originName(int column) const = 0; // base column, or empty
    // A key column that the backend keeps for itself and the program never
    // shows (the server's surrogate "rowid" that "*" also selects).
    virtual bool isHidden(int column) const { Q_UNUSED(column); return false; }

    // Values of the current row: null, qlonglong, double, QString or
    // QByteArray.
    virtual QVariant value(int column) const = 0;
    virtual qlonglong integer(int column) const = 0;
    virtual bool isText(int column) const = 0;
    // Valid until the next step.
    virtual QStringView textView(int column) const = 0;
};

// What the catalogue says of a table's column.
struct ColumnTraits {
    bool known = false;
    bool required = false;      // NOT NULL
    bool autoIncrement = false; // the database gives its value; never written
};

class Backend
{
public:
    virtual ~Backend() = default;

    // How messages name the data: "'Data.ssd' dosyası" (a file) or
    // "'lodera' veritabanı (sunucu 'db.kurum:5432')".
    virtual QString placeName() const = 0;
    virtual bool isReadOnly() const = 0;

    // Prepares `sql`; `what` and `shown` (the text as the program wrote it)
    // head and detail the error.
    virtual std::unique_ptr<StatementBackend> prepare(const QString &sql, const QString &what,
                                                      const QString &shown) = 0;
    // Runs statements that return no rows (schema, settings).
    virtual void execute(const QString &sql, const QString &what) = 0;

    // A write transaction: begin, commit (both may wait for another copy and
    // then fail with `what`), rollback (never throws).
    virtual void begin(const QString &what) = 0;
    virtual void commit(const QString &what) = 0;
    virtual void rollback() noexcept = 0;
    // The read transaction of a read scope; never throw (without it every
    // statement reads on its own). beginRead tells whether one was begun.
    virtual bool beginRead() noexcept = 0;
    virtual void endRead() noexcept = 0;

    virtual ColumnTraits columnTraits(const QString &table, const QString &column) const = 0;

    // How a new row's key is learnt: by "INSERT ... RETURNING rowid", or by
    // asking after the insert.
    virtual bool insertReturnsKey() const = 0;
    virtual qint64 lastInsertKey() const = 0;
    // Appended to the read that checks a row before it is changed, so that
    // nobody else changes it before the commit ("" where the write
    // transaction already excludes every other writer).
    virtual QString lockRowSuffix() const = 0;
};

} // namespace db
