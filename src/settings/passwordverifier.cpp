#include "settings/passwordverifier.h"

#include "settings/passwordhash.h"

#include <QCryptographicHash>

#include <openssl/crypto.h>

namespace {

// Equal texts, compared without giving away through timing how much of the
// text was right: both sides are reduced to digests of one length first.
bool sameText(const QString &a, const QString &b)
{
    const QByteArray da = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray db = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    return CRYPTO_memcmp(da.constData(), db.constData(), size_t(da.size())) == 0;
}

} // namespace

PasswordVerifier::PasswordVerifier(const QString &stored, Rehash rehash)
    : m_stored(stored), m_rehash(std::move(rehash))
{
}

bool PasswordVerifier::matches(const QString &typed) const
{
    if (m_stored.isEmpty())
        return typed.isEmpty();
    bool replace = false;
    if (PasswordHash::isHashForm(m_stored)) {
        if (!PasswordHash::verify(typed, m_stored))
            return false;
        replace = PasswordHash::isOutdated(m_stored);
    } else {
        if (!sameText(typed, m_stored))
            return false;
        replace = true;
    }
    if (replace && m_rehash && !m_rehashed) {
        m_rehashed = true;
        m_rehash(typed);
    }
    return true;
}
