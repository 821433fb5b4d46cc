#pragma once
// The check of a register file (Data.ssd or one of its backups) before it is
// trusted: it must open with the program's key and cipher settings, SQLite's
// own integrity check must answer "ok", and the six tables must be there.
// The report also says what the file holds (rows per table, staff members),
// so a clerk choosing a backup, or the companion tool, can see it.
//
// check() never throws: a file that cannot even be opened gives a report
// with that fault. Every fault text is Turkish and names the file; what the
// database layer said beyond that goes to the detail. (A disk that fails a
// read under the cipher can surface as a plain SQL error in English.)
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace db {

struct RegisterReport
{
    QString file;                                // as given
    QString integrity;                           // answer of PRAGMA integrity_check, lines joined
    QStringList tables;                          // the register's tables found, in the schema's order
    QList<std::pair<QString, qint64>> rowCounts; // rows of each table found
    qint64 staff = -1;                           // rows of Personel; -1 when unknown
    QString fault;                               // the first fault; empty when the file is sound
    QString detail;                              // the database layer's own words on it, for the log

    bool ok() const { return fault.isEmpty(); }
};

class RegisterCheck
{
public:
    static RegisterReport check(const QString &file);
    // Throws LoderaError with the first fault of `file`.
    static void require(const QString &file);
};

} // namespace db
