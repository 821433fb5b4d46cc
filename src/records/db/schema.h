#pragma once
// The six tables of the register. Text columns are declared VARCHAR(n) with
// the Turkish collation, so their sizes travel with the file and sorting by a
// text column follows the Turkish alphabet; date-time columns are DATETIME and
// hold "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" text, which sorts and compares
// like the dates. The three tables with a key use AUTOINCREMENT, so a deleted
// staff member's number is never given again (orphaned dependants and
// statistics rows must not attach to a new person). Indexes on the SiraNo
// columns of the detail tables keep the per-person queries fast.
#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

class Schema
{
public:
    // The tables by name, as stored ("Personel", ..., "istatistik").
    static QStringList tableNames();
    // Every column name of the tables, in the program's spelling.
    static QStringList columnNames();
    // Creates the tables and indexes in an empty database, in one transaction.
    static void create(Connection &connection);
    // Throws when one of the tables is missing (an unrelated database file).
    static void verify(Connection &connection);
    // After rows were written with their keys given (a demo register, a moved
    // register): the server's key counters continue after the highest key.
    // Nothing to do in a file, whose counter follows the rows by itself.
    static void advanceKeys(Connection &connection);

    // The key counters of the keyed tables (Personel, Unvan, SKurum): the
    // last key the database gave, by table. In a file that is the table's row
    // in sqlite_sequence, which stays above the highest key when the last
    // rows were deleted; on a server, the identity sequence of SiraNo. Never
    // below the highest key present. A table whose counter was never used
    // counts 0.
    static QHash<QString, qint64> keyCounters(Connection &connection);
    // Sets the counters so that the next key given is counter + 1 (or the one
    // after the highest key present, when that is higher), inside the
    // caller's transaction when there is one. Tables not named keep theirs.
    static void setKeyCounters(Connection &connection, const QHash<QString, qint64> &counters);
};

} // namespace db
