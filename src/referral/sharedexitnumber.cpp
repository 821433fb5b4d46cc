/*
 * Picks a form's exit number: the panel's own on a file register, or one taken from the register
 * on a server, held in reserve until used() releases it.
 */
#include "referral/sharedexitnumber.h"

#include "records/db/registersettings.h"
#include "referral/exitnumber.h"

const QString SharedExitNumber::key = QStringLiteral("Kurum Kayıt No");

SharedExitNumber::SharedExitNumber(db::Connection &connection) : m_connection(connection) {}

bool SharedExitNumber::shared() const
{
    return db::RegisterSettings::keptBy(m_connection);
}

QString SharedExitNumber::take(const QString &shown)
{
    // takeNext gets both the step function and the shown number's successor; whatever it returns
    // becomes the reserved number.
    m_reserved = db::RegisterSettings(m_connection).takeNext(key, ExitNumber::successor, ExitNumber::successor(shown));
    m_holding = true;
    return m_reserved;
}

QString SharedExitNumber::next(const QString &shown)
{
    return shared() ? take(shown) : ExitNumber::successor(shown);
}

QString SharedExitNumber::forIssue(const QString &shown)
{
    // A clerk who typed over the reserved number gets a fresh one taken.
    if (!shared() || (m_holding && shown == m_reserved))
        return shown;
    return take(shown);
}

void SharedExitNumber::used()
{
    m_holding = false;
    m_reserved.clear();
}
