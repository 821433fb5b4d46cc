#pragma once
// Settings that belong to a register shared by several clerks on a server:
// the last exit number given and the institution's name and address. In a
// file register they stay in each clerk's settings file; on a server every
// clerk's program would hand out the same numbers from its own file, so they
// live in the database's table "ayarlar" (key, value) instead.
//
// takeNext is the one way a number is given: in one transaction it reads the
// last number, holding its row against every other clerk until the commit,
// stores the successor and commits. Two clerks asking at the same moment get
// two numbers, one after the other; none is given twice.
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace db {

class Connection;

class RegisterSettings
{
public:
    explicit RegisterSettings(Connection &connection);

    // Whether the register keeps these settings (a server register).
    static bool keptBy(const Connection &connection);

    std::optional<QString> value(const QString &key) const;
    // Stores the values (in one transaction).
    void store(const QHash<QString, QString> &values);
    // Stores the values whose keys the register does not hold yet: the first
    // clerk's settings file starts the shared ones. Empty values start nothing.
    void seed(const QHash<QString, QString> &values);
    // The successor of the key's value, stored and returned (see above); a
    // missing or empty value starts from `first`, which is returned as it is.
    QString takeNext(const QString &key, const std::function<QString(const QString &)> &successor,
                     const QString &first);

private:
    // Stores each value in one transaction; `onConflict` says what happens
    // to a key already there.
    void write(const QHash<QString, QString> &values, const QString &onConflict, bool skipEmpty);

    Connection &m_connection;
};

} // namespace db
