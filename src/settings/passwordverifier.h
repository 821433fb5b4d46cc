#pragma once
// What the password windows check a typed password against. The windows never
// see the stored password, only this: whether a password exists at all, and
// whether a typed text is it (same characters, same case).
//
// The stored value is normally a PasswordHash. A plain value, as older copies
// of the program kept the password (or as someone typed it into win.ini by
// hand), is still accepted; the first time it is typed right the `rehash`
// action is handed the typed password so that the plain value is replaced by
// its hash at once. The same happens to a hash weaker than new ones get.
#include <QString>
#include <functional>

class PasswordVerifier
{
public:
    // Called with the right password when the stored value should be
    // replaced by a new hash. It must not throw: a store that fails is
    // reported by whoever provides the action, and the check still succeeds.
    using Rehash = std::function<void(const QString &password)>;

    // No password stored.
    PasswordVerifier() = default;
    explicit PasswordVerifier(const QString &stored, Rehash rehash = {});

    // True when no password is stored.
    bool isEmpty() const { return m_stored.isEmpty(); }

    // True when `typed` is the stored password. With nothing stored only the
    // empty text matches; a damaged hash matches nothing.
    bool matches(const QString &typed) const;

private:
    QString m_stored;
    Rehash m_rehash;
    // Replaced already through this verifier: a second right entry (the
    // change window's "Tamam" after another field was refused) asks no more.
    mutable bool m_rehashed = false;
};
