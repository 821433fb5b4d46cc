/*
 * Borrows a kept statement of the same text from the connection's statement cache, or prepares a
 * new one, and hands it back to that cache on destruction.
 */
#include "records/db/sqlstatement.h"

#include "records/db/connection.h"

namespace db {

SqlStatement::SqlStatement(const Connection &connection, const QString &sql, const QString &what,
                           const QString &shown)
    : m_connection(connection), m_text(sql), m_sql(shown.isEmpty() ? sql : shown)
{
    m_stmt = connection.statements().take(sql);
    if (m_stmt)
        m_stmt->describeAs(what, m_sql);
    else
        m_stmt = connection.backend().prepare(sql, what, m_sql);
}

SqlStatement::~SqlStatement()
{
    // Once the connection is closed, the statement is not given back and is destroyed with the
    // member.
    if (m_connection.isOpen())
        m_connection.statements().giveBack(m_text, std::move(m_stmt));
}

} // namespace db
