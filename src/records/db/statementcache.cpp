/*
 * Holds idle prepared SELECT statements under their exact text. `take` removes one for reuse, and
 * `giveBack` recycles a statement and stores it unless the rules below reject it.
 */
#include "records/db/statementcache.h"

namespace db {

bool StatementCache::keeps(const QString &sql)
{
    return QStringView(sql).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

std::unique_ptr<StatementBackend> StatementCache::take(const QString &sql)
{
    const auto it = m_idle.find(sql);
    if (it == m_idle.end())
        return nullptr;
    std::unique_ptr<StatementBackend> statement = std::move(it->second);
    m_idle.erase(it);
    return statement;
}

void StatementCache::giveBack(const QString &sql, std::unique_ptr<StatementBackend> statement)
{
    // A text already kept, or a cache already holding 64 statements, drops the statement, so the
    // first one kept for a text stays.
    if (!statement || !keeps(sql) || m_idle.count(sql) || int(m_idle.size()) >= capacity)
        return;
    statement->recycle();
    m_idle.emplace(sql, std::move(statement));
}

} // namespace db
