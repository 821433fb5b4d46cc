#pragma once
// The stored form of the start-up password: a salted, deliberately slow hash,
// so that win.ini never holds the password itself and a copy of the file does
// not give it away cheaply.
//
// Format of the value of "SSifre" (one line, plain ASCII):
//
//     pbkdf2-sha256$<iterations>$<salt>$<hash>
//
//   iterations  decimal, PBKDF2 rounds; new hashes use Iterations
//   salt        standard base64 (with padding) of the random salt; new hashes
//               use SaltLength random bytes
//   hash        standard base64 of the HashLength-byte PBKDF2-HMAC-SHA256
//               output over the password's UTF-8 bytes
//
// for example "pbkdf2-sha256$600000$q6nV...Q==$4vB0...k=". A value that starts
// with the scheme mark but does not follow the format exactly (a truncated or
// hand-edited line) matches no password at all. The iteration count is kept in
// the value so that raising Iterations later leaves older hashes readable.
#include <QByteArray>
#include <QString>
#include <optional>

class PasswordHash
{
public:
    static constexpr int Iterations = 600000;
    static constexpr int SaltLength = 16;
    static constexpr int HashLength = 32;
    // Above this a stored value is taken as damaged: checking it would freeze
    // the program for minutes.
    static constexpr int MaxIterations = 10000000;

    struct Parts {
        int iterations = 0;
        QByteArray salt;
        QByteArray hash;
    };

    // The stored form of `password` with a fresh random salt. Throws
    // LoderaError when the system gives no random bytes.
    static QString make(const QString &password);

    // True when `stored` carries the scheme mark, well-formed or not.
    static bool isHashForm(const QString &stored);

    // The parts of a well-formed value; nothing for anything else.
    static std::optional<Parts> parse(const QString &stored);

    // True exactly when `stored` is well-formed and `password` (same
    // characters, same case) gives its hash. The hashes are compared in
    // constant time.
    static bool verify(const QString &password, const QString &stored);

    // Well-formed, but with fewer rounds or a shorter salt than a new hash
    // gets: worth replacing once the password has been typed right.
    static bool isOutdated(const QString &stored);
};
