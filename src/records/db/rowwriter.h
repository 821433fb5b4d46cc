#pragma once
// Stores and deletes single rows of one table by rowid, each in a transaction
// of its own, and reads a stored row back so the dataset shows what the file
// holds (the key the database gave, for one).
//
// An update writes only the columns that changed. Updates and deletes first
// check, inside their transaction, that the row is still as the dataset read
// it (its key and every value of the table's columns): when another copy of
// the program changed or deleted it meanwhile, the store fails with
// RowChangedError and nothing is written, so neither clerk's change is lost
// without someone being told.
#include "platform/loderaerror.h"
#include "records/db/resultset.h"

#include <QVector>
#include <vector>

namespace db {

class Connection;

// The row is no longer as it was read: another copy changed or deleted it.
class RowChangedError : public LoderaError
{
public:
    using LoderaError::LoderaError;
    // What the clerk reads.
    static QString text();
};

class RowWriter
{
public:
    RowWriter(Connection &connection, const ResultSet &result);

    // A new row as stored: its rowid and its values read back in the
    // result's columns (see readBack).
    struct Stored {
        qint64 rowid = 0;
        QVector<QVariant> values;
    };
    // Inserts the writable columns marked in `changed` and reads the new row
    // back, in one transaction.
    Stored insert(const QVector<QVariant> &values, const std::vector<bool> &changed);
    // Updates the changed writable columns of the row read as `original` and
    // reads it back, in one transaction; returns the row as stored.
    QVector<QVariant> update(qint64 rowid, const QVector<QVariant> &original, const QVector<QVariant> &values,
                             const std::vector<bool> &changed);
    // Deletes the row read as `original`.
    void remove(qint64 rowid, const QVector<QVariant> &original);

    // The row as stored now, in the result's columns; columns that do not
    // come from the table keep their value from `values`.
    QVector<QVariant> readBack(qint64 rowid, const QVector<QVariant> &values);

private:
    QString quotedTable() const;
    // The table's columns of the result (those read back), and the row's
    // stored values in them; false when the row is gone.
    std::vector<int> tableColumns() const;
    bool readStored(qint64 rowid, const std::vector<int> &columns, QVector<QVariant> &into, const QString &what);
    // Throws RowChangedError unless the row is stored as `original` holds it.
    void requireAsRead(qint64 rowid, const QVector<QVariant> &original, const QString &what);

    Connection &m_connection;
    const ResultSet &m_result;
};

} // namespace db
