#pragma once
// Prepared queries kept between uses on one connection.
//
// A report over the register opens its detail query once per staff member,
// ten thousand times in a list; preparing the same SELECT each time costs
// more than running it. A query statement that is done with is reset, its
// bindings cleared, and kept under its text; the next statement of the same
// text takes it instead of preparing again. Only SELECT statements are kept
// (the others run once, and their texts may carry the key); a statement whose
// text is already kept, or one more than the cache holds, is dropped.
// SQLite prepares a kept statement again by itself when the schema changed.
// The connection clears the cache before it closes.
#include "records/db/backend.h"

#include <QString>
#include <memory>
#include <unordered_map>

namespace db {

class StatementCache
{
public:
    static constexpr int capacity = 64;

    StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    static bool keeps(const QString &sql);
    // A kept statement of that text, now the caller's, or none.
    std::unique_ptr<StatementBackend> take(const QString &sql);
    // The caller is done with `statement`: kept or dropped.
    void giveBack(const QString &sql, std::unique_ptr<StatementBackend> statement);
    void clear() { m_idle.clear(); }
    int size() const { return int(m_idle.size()); }

private:
    std::unordered_map<QString, std::unique_ptr<StatementBackend>> m_idle;
};

} // namespace db
