/*
 * Builds and checks the PBKDF2-HMAC-SHA256 values stored for the start-up password. make draws a
 * random salt with RAND_bytes and derives the hash through derive. It then joins the mark, rounds,
 * salt and hash with '$'. parse takes such a value apart with a strict check on every field.
 * verify and isOutdated both go through parse, so a value that fails it is neither matched nor
 * marked for replacement. OpenSSL failures come out as LoderaError.
 */
#include "settings/passwordhash.h"

#include "platform/loderaerror.h"

#include <QList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString Mark = QStringLiteral("pbkdf2-sha256$");

// The password is hashed as its UTF-8 bytes, so the same characters give the same hash whatever
// the code page. out is sized to HashLength and filled in place.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(PasswordHash::HashLength, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()),
                                     int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                                     reinterpret_cast<unsigned char *>(out.data()));
    // PKCS5_PBKDF2_HMAC returns 1 on success; anything else throws instead of handing back an
    // all-zero buffer.
    if (ok != 1)
        throw LoderaError(QStringLiteral("Şifre özeti hesaplanamadı."));
    return out;
}

// Base64 in the one spelling the program writes: anything that does not
// encode back to the same text (missing padding, blanks, other alphabets) is
// refused, so a damaged value never half-decodes into something checkable.
std::optional<QByteArray> strictBase64(const QString &text)
{
    const QByteArray ascii = text.toLatin1();
    // toLatin1 turns characters outside Latin-1 into '?'. The round-trip comparison catches that,
    // so such a character cannot pass as '?'.
    if (text.isEmpty() || QString::fromLatin1(ascii) != text)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    // Encoding the decoded bytes again and comparing them with the input refuses every
    // non-canonical spelling. A text without its padding decodes, but encodes back with '=' added,
    // so it fails. An empty decode is refused as well.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.toBase64() != ascii)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<int> strictIterations(const QString &text)
{
    // No sign, no leading zero, no more digits than MaxIterations has.
    if (text.isEmpty() || text.size() > 8 || text.front() == u'0')
        return std::nullopt;
    // With at most 8 digits, n stays below 100000000, far under the int limit, so the sum cannot
    // overflow before the MaxIterations check.
    int n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    // For example, "10000001" passes the digit checks but is one above MaxIterations and is
    // refused.
    if (n > PasswordHash::MaxIterations)
        return std::nullopt;
    return n;
}

} // namespace

QString PasswordHash::make(const QString &password)
{
    QByteArray salt(SaltLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        throw LoderaError(QStringLiteral("Şifre için rastgele tuz üretilemedi."));
    const QByteArray hash = derive(password, salt, Iterations);
    // With SaltLength 16 and HashLength 32, the base64 fields are 24 and 44 characters long. They
    // follow "pbkdf2-sha256$600000$".
    return Mark + QString::number(Iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
        + QString::fromLatin1(hash.toBase64());
}

bool PasswordHash::isHashForm(const QString &stored)
{
    return stored.startsWith(Mark);
}

std::optional<PasswordHash::Parts> PasswordHash::parse(const QString &stored)
{
    if (!isHashForm(stored))
        return std::nullopt;
    // Splitting after the mark must give exactly three fields. A stray '$' gives four or more and
    // fails here; an empty field fails in the strict readers.
    const QList<QStringView> fields = QStringView(stored).sliced(Mark.size()).split(u'$');
    if (fields.size() != 3)
        return std::nullopt;
    const auto iterations = strictIterations(fields[0].toString());
    const auto salt = strictBase64(fields[1].toString());
    const auto hash = strictBase64(fields[2].toString());
    // The hash must be exactly HashLength bytes, because verify compares that many. The salt may
    // be any non-empty length; isOutdated weighs it.
    if (!iterations || !salt || !hash || hash->size() != HashLength)
        return std::nullopt;
    return Parts{*iterations, *salt, *hash};
}

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    const auto parts = parse(stored);
    if (!parts)
        return false;
    const QByteArray typed = derive(password, parts->salt, parts->iterations);
    // CRYPTO_memcmp takes the same time however many bytes agree. typed is HashLength long because
    // derive sizes it so.
    return CRYPTO_memcmp(typed.constData(), parts->hash.constData(), HashLength) == 0;
}

bool PasswordHash::isOutdated(const QString &stored)
{
    const auto parts = parse(stored);
    // A malformed value is never outdated. A well-formed one with, say, 100000 rounds or an 8-byte
    // salt returns true.
    return parts && (parts->iterations < Iterations || parts->salt.size() < SaltLength);
}
