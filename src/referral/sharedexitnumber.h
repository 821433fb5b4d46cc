#pragma once
// The exit number of a register shared on a server. Each clerk's panel shows a
// number; on a server the number a form carries must be one nobody else
// prints, so it is taken from the register (RegisterSettings::takeNext) rather
// than counted on from the panel:
//  - "Sonraki No" takes the next number and reserves it for this clerk;
//  - issuing a form uses the reserved number when the panel still shows it,
//    and otherwise takes the next one (the panel then shows it); a form that
//    went out uses its number up, a refused one keeps it reserved for the next
//    try, so a refusal never wastes a number.
// In a file register the panel's number is used as it stands, as always.
#include <QString>

namespace db {
class Connection;
}

class SharedExitNumber
{
public:
    // The key of the last exit number, in the settings file and the register.
    static const QString key;

    explicit SharedExitNumber(db::Connection &connection);

    bool shared() const;
    // "Sonraki No": the number that follows `shown` (file), or the next
    // number of the register, reserved (server).
    QString next(const QString &shown);
    // The number the form about to go out carries.
    QString forIssue(const QString &shown);
    // The form went out with the number forIssue gave.
    void used();

private:
    QString take(const QString &shown);

    db::Connection &m_connection;
    QString m_reserved;
    bool m_holding = false;
};
