#pragma once
// Where the program's register lives, from the settings file Lodera.ini,
// section "Veritabanı":
//
//   "Tür"         "Dosya" (the default): the encrypted Data.ssd of the
//                 working folder; "Sunucu": a database on a PostgreSQL server
//   "Sunucu"      the server: a host name, an address, or the folder of its
//                 local socket; empty: libpq's default (the local socket)
//   "Port"        the server's port; empty: 5432
//   "Veritabanı"  the database on the server; required with "Sunucu"
//   "Kullanıcı"   the user; empty: the login name, as libpq takes it
//
// The two words of "Tür" are read without regard to case. No password is
// read from the file and the program never writes one there: it comes from
// the user's ~/.pgpass, or the program asks for it at start. The program only
// reads this section; whoever sets up a clerk's machine writes it, by hand or
// with the companion tool (save).
//
// A section that says something the program cannot follow (another word in
// "Tür", a server without a database, a port that is not a number from 1 to
// 65535) stops the start with an error naming the file and the key. Falling
// back to the file instead would have the clerk work, unknowing, in a
// register of their own while the office works on the server.
#include "records/db/serveraddress.h"

#include <QString>

struct DatabaseSettings
{
    bool server = false;
    QString host;
    int port = db::ServerAddress::defaultPort;
    QString database;
    QString user;

    // The server's address as the database layer takes it (no password).
    db::ServerAddress address() const;

    // Reads the section of `file`; a missing file or section is the file
    // register. Throws LoderaError naming the file and the key.
    static DatabaseSettings load(const QString &file);
    // The same on the program's settings file.
    static DatabaseSettings load();

    // Writes the section into `file` (in its code page, as every key of it);
    // a file register writes "Tür=Dosya" alone. Throws LoderaError naming the
    // file.
    void save(const QString &file) const;

    static QString sectionName() { return QStringLiteral("Veritabanı"); }
};
