/*
 * Keeps key/value settings in the table "ayarlar" through a Connection held by reference, so the
 * Connection must outlive this object. Both store and seed go through write, which inserts each
 * pair in one transaction and differs only in its conflict clause and whether empty values are
 * skipped. takeNext reads a key's value, derives the next one and writes it back inside a single
 * transaction, with the row read FOR UPDATE.
 */
#include "records/db/registersettings.h"

#include "records/db/connection.h"
#include "records/db/sqlstatement.h"

namespace db {
namespace {

const QString storeFailed = QStringLiteral("Ayar veritabanına yazılamadı");

} // namespace

RegisterSettings::RegisterSettings(Connection &connection) : m_connection(connection) {}

// True only for a server connection; only then does the register keep these settings in its own
// table.
bool RegisterSettings::keptBy(const Connection &connection)
{
    return connection.isServer();
}

std::optional<QString> RegisterSettings::value(const QString &key) const
{
    SqlStatement read(m_connection, QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = ?1"),
                      QStringLiteral("Ayar veritabanından okunamadı"));
    read.bind(1, key);
    if (!read.step())
        return std::nullopt;
    return read.value(0).toString();
}

void RegisterSettings::store(const QHash<QString, QString> &values)
{
    // A key already present has its value overwritten by the new one.
    write(values, QStringLiteral("DO UPDATE SET deger = excluded.deger"), false);
}

void RegisterSettings::seed(const QHash<QString, QString> &values)
{
    // A key already present keeps its stored value, and empty values are never inserted.
    write(values, QStringLiteral("DO NOTHING"), true);
}

void RegisterSettings::write(const QHash<QString, QString> &values, const QString &onConflict, bool skipEmpty)
{
    // The commit is reached only after every value has been written, so the values are stored
    // together.
    Connection::Transaction transaction(m_connection, storeFailed);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (skipEmpty && it.value().isEmpty())
            continue;
        // onConflict is spliced into the SQL text and is always one of the two fixed clauses
        // passed by store and seed.
        SqlStatement write(m_connection,
                           QStringLiteral("INSERT INTO ayarlar (anahtar, deger) VALUES (?1, ?2) ON CONFLICT (anahtar) %1")
                               .arg(onConflict),
                           storeFailed);
        write.bind(1, it.key());
        write.bind(2, it.value());
        write.step();
    }
    transaction.commit();
}

QString RegisterSettings::takeNext(const QString &key, const std::function<QString(const QString &)> &successor,
                                   const QString &first)
{
    const QString what = QStringLiteral("Sonraki numara alınamadı");
    Connection::Transaction transaction(m_connection, what);
    // The row is read with FOR UPDATE inside the transaction opened above.
    SqlStatement read(m_connection, QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = ?1 FOR UPDATE"), what);
    read.bind(1, key);
    const bool held = read.step();
    const QString last = held ? read.value(0).toString() : QString();
    // No number yet (or an empty one): the clerk's own starts the count.
    const QString next = last.isEmpty() ? first : successor(last);
    // Whether the row was found picks between updating it and inserting a new row.
    SqlStatement write(m_connection,
                       held ? QStringLiteral("UPDATE ayarlar SET deger = ?2 WHERE anahtar = ?1")
                            // Two clerks taking the first number at once: the
                            // second insert fails on the key, and its store
                            // with it, rather than giving the number twice.
                            : QStringLiteral("INSERT INTO ayarlar (anahtar, deger) VALUES (?1, ?2)"),
                       what);
    write.bind(1, key);
    write.bind(2, next);
    write.step();
    transaction.commit();
    return next;
}

} // namespace db
