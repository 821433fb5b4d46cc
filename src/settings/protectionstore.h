#pragma once
// The password protection keys in section "Lodera" of the user's win.ini: the
// switch "Active" and the password "SSifre". Every copy of the program for
// this user shares them.
//
// "SSifre" holds the password's salted hash (PasswordHash), never the
// password; older copies of the program kept the plain password there, and
// such a value is still read (see PasswordVerifier). Since the file holds the
// hash, writing the password also makes the file readable by its owner only.
#include <QString>

class ProtectionStore
{
public:
    explicit ProtectionStore(const QString &file);
    // On the user's win.ini.
    ProtectionStore();

    bool readActive() const;               // default false
    void writeActive(bool active) const;   // throws LoderaError naming the file

    // The stored value as the file has it: a hash, a plain password from an
    // older copy, or empty when none is set.
    QString readPassword() const;
    // Stores the hash of `password`. Throws LoderaError "Şifre yazılamadı"
    // when it cannot be stored; the old value then stays.
    void writePassword(const QString &password) const;

    const QString &file() const { return m_file; }

private:
    QString m_file;
};
