#pragma once
// Encrypted registers keyed in a hurry, for tests that open hundreds of them.
//
// SQLCipher derives the key of every connection from the password with
// 64000 rounds of PBKDF2, some 40 ms each time; a sweep of faults that opens
// a register and its backup a few hundred times spends minutes on it. The
// derivation is pure computation and never touches the file, so while a
// QuickKeys lives new connections derive theirs with two rounds instead, and
// the program's code runs unchanged. Every register a test makes and opens
// must fall inside that life: a file keyed with one count does not open with
// the other. The count in force before is put back at the end.
#include <sqlite3.h>

#include <QByteArray>

namespace testsupport {

class QuickKeys
{
public:
    QuickKeys() : m_rounds(run("PRAGMA cipher_default_kdf_iter")) { run("PRAGMA cipher_default_kdf_iter = 2"); }
    ~QuickKeys()
    {
        if (!m_rounds.isEmpty())
            run(QByteArray("PRAGMA cipher_default_kdf_iter = ") + m_rounds);
    }
    QuickKeys(const QuickKeys &) = delete;
    QuickKeys &operator=(const QuickKeys &) = delete;

private:
    // The setting is the library's, not a connection's: any connection sets it.
    static QByteArray run(const QByteArray &sql)
    {
        sqlite3 *db = nullptr;
        QByteArray answer;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW)
                answer = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return answer;
    }

    QByteArray m_rounds;
};

} // namespace testsupport
