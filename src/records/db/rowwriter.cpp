#include "records/db/rowwriter.h"

#include "platform/loderaerror.h"
#include "records/db/backend.h"
#include "records/db/connection.h"
#include "records/db/fieldvalue.h"
#include "records/db/sqlstatement.h"

namespace db {
namespace {

QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace

QString RowChangedError::text()
{
    return QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi. Liste yenileniyor.");
}

RowWriter::RowWriter(Connection &connection, const ResultSet &result)
    : m_connection(connection), m_result(result)
{
}

QString RowWriter::quotedTable() const
{
    return quoted(m_result.baseTable);
}

RowWriter::Stored RowWriter::insert(const QVector<QVariant> &values, const std::vector<bool> &changed)
{
    const QString what = QStringLiteral("Kayıt eklenemedi");
    QStringList names, marks;
    QVector<QVariant> binds;
    for (size_t c = 0; c < m_result.columns.size(); ++c) {
        const ResultColumn &column = m_result.columns[c];
        if (!column.writable || !changed[c])
            continue;
        names << quoted(column.origin);
        marks << QStringLiteral("?%1").arg(binds.size() + 1);
        binds << FieldValue::toStorage(column.def.type, values[int(c)]);
    }
    Backend &backend = m_connection.backend();
    QString sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable())
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quotedTable(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (backend.insertReturnsKey())
        sql += QStringLiteral(" RETURNING rowid");
    Connection::Transaction transaction(m_connection, what);
    SqlStatement statement(m_connection, sql, what);
    for (int i = 0; i < binds.size(); ++i)
        statement.bind(i + 1, binds[i]);
    const bool returned = statement.step();
    Stored stored;
    stored.rowid = backend.insertReturnsKey() ? (returned ? statement.integer(0) : 0) : backend.lastInsertKey();
    // Read back before the commit: should reading fail, nothing is stored
    // and the row can be posted again without being stored twice.
    stored.values = readBack(stored.rowid, values);
    transaction.commit();
    return stored;
}

QVector<QVariant> RowWriter::update(qint64 rowid, const QVector<QVariant> &original, const QVector<QVariant> &values,
                                    const std::vector<bool> &changed)
{
    const QString what = QStringLiteral("Kayıt yazılamadı");
    QStringList sets;
    QVector<QVariant> binds;
    for (size_t c = 0; c < m_result.columns.size(); ++c) {
        const ResultColumn &column = m_result.columns[c];
        if (!column.writable || !changed[c])
            continue;
        binds << FieldValue::toStorage(column.def.type, values[int(c)]);
        sets << QStringLiteral("%1 = ?%2").arg(quoted(column.origin)).arg(binds.size());
    }
    if (sets.isEmpty())
        return readBack(rowid, values);
    binds << rowid;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                            .arg(quotedTable(), sets.join(QStringLiteral(", ")))
                            .arg(binds.size());
    Connection::Transaction transaction(m_connection, what);
    requireAsRead(rowid, original, what);
    SqlStatement statement(m_connection, sql, what);
    for (int i = 0; i < binds.size(); ++i)
        statement.bind(i + 1, binds[i]);
    statement.step();
    // As for a new row: read back before the commit, so a failed read leaves
    // nothing stored while the dataset still edits the row.
    QVector<QVariant> stored = readBack(rowid, values);
    transaction.commit();
    return stored;
}

void RowWriter::remove(qint64 rowid, const QVector<QVariant> &original)
{
    const QString what = QStringLiteral("Kayıt silinemedi");
    Connection::Transaction transaction(m_connection, what);
    requireAsRead(rowid, original, what);
    SqlStatement statement(m_connection, QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quotedTable()), what);
    statement.bind(1, rowid);
    statement.step();
    transaction.commit();
}

std::vector<int> RowWriter::tableColumns() const
{
    std::vector<int> columns;
    for (size_t c = 0; c < m_result.columns.size(); ++c) {
        const ResultColumn &column = m_result.columns[c];
        if (column.writable || column.def.type == FieldType::AutoInc)
            columns.push_back(int(c));
    }
    return columns;
}

bool RowWriter::readStored(qint64 rowid, const std::vector<int> &columns, QVector<QVariant> &into,
                           const QString &what)
{
    if (columns.empty())
        return true;
    QStringList names;
    for (const int c : columns)
        names << quoted(m_result.columns[size_t(c)].origin);
    SqlStatement statement(m_connection,
                           QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1%3")
                               .arg(names.join(QStringLiteral(", ")), quotedTable(),
                                    m_connection.backend().lockRowSuffix()),
                           what);
    statement.bind(1, rowid);
    if (!statement.step())
        return false;
    for (size_t i = 0; i < columns.size(); ++i)
        into[columns[i]] = FieldValue::fromStorage(m_result.columns[size_t(columns[i])].def.type,
                                                   statement.value(int(i)));
    return true;
}

void RowWriter::requireAsRead(qint64 rowid, const QVector<QVariant> &original, const QString &what)
{
    const std::vector<int> columns = tableColumns();
    QVector<QVariant> stored = original;
    // On a server this read waits for another clerk's store of the row; a
    // wait that ends in a refusal is one of this store.
    bool same = readStored(rowid, columns, stored, what);
    for (size_t i = 0; same && i < columns.size(); ++i)
        same = FieldValue::same(stored[columns[i]], original[columns[i]]);
    if (!same)
        throw RowChangedError(RowChangedError::text(),
                              QStringLiteral("%1: %2, satır %3 okunduktan sonra değişmiş ya da silinmiş")
                                  .arg(what, m_connection.placeName())
                                  .arg(rowid));
}

QVector<QVariant> RowWriter::readBack(qint64 rowid, const QVector<QVariant> &values)
{
    QVector<QVariant> result = values;
    readStored(rowid, tableColumns(), result, QStringLiteral("Kayıt okunamadı"));
    return result;
}

} // namespace db
