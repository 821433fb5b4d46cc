#pragma once
// A prepared statement of the connection's backend with ownership: given back
// to the connection's statement cache by the destructor, or dropped. Binding
// and reading are Qt-typed.
#include "records/db/backend.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>

namespace db {

class Connection;

class SqlStatement
{
public:
    // Prepares `sql`; throws a LoderaError naming `what` and the statement
    // (`shown`, the text as the program wrote it, when given).
    SqlStatement(const Connection &connection, const QString &sql, const QString &what,
                 const QString &shown = QString());
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // 1-based positions. Null QVariant binds NULL; QDate/QDateTime must have
    // been turned into storage text by the caller.
    void bind(int position, const QVariant &value) { m_stmt->bind(position, value); }
    int parameterCount() const { return m_stmt->parameterCount(); }

    // One step: true while a row is available. Throws on error.
    bool step() { return m_stmt->step(); }
    void reset() { m_stmt->reset(); }

    int columnCount() const { return m_stmt->columnCount(); }
    QString columnName(int column) const { return m_stmt->columnName(column); }
    QString declaredType(int column) const { return m_stmt->declaredType(column); }
    QString tableName(int column) const { return m_stmt->tableName(column); }   // base table, or empty
    QString originName(int column) const { return m_stmt->originName(column); } // base column, or empty
    bool isHidden(int column) const { return m_stmt->isHidden(column); }
    // The column's value with the database's own type: null, qlonglong,
    // double, QString or QByteArray.
    QVariant value(int column) const { return m_stmt->value(column); }
    qlonglong integer(int column) const { return m_stmt->integer(column); }
    // True for a text value; `text` then views the backend's buffer, valid
    // until the next step.
    bool isText(int column) const { return m_stmt->isText(column); }
    QStringView textView(int column) const { return m_stmt->textView(column); }

    const QString &sql() const { return m_sql; }
    // Names the prepared statement (the same object when a kept one is reused).
    const StatementBackend *handle() const { return m_stmt.get(); }

private:
    const Connection &m_connection;
    std::unique_ptr<StatementBackend> m_stmt;
    QString m_text; // as prepared
    QString m_sql;
};

} // namespace db
