#pragma once
// The question for the server's password at start, when the register is on a
// PostgreSQL server that wants a password which neither the address nor the
// user's ~/.pgpass gave: a small modal box "Lodera" with one password line
// ("Veritabanı şifresi"), standing alone on the screen, since the main window
// is not up yet.
//
// The database layer asks it at most once per opening: a wrong password is
// not asked again, it ends the opening with the layer's own error, as a
// cancel does. The password goes to the server and is kept nowhere.
#include "records/db/connection.h"

class ServerPasswordPrompt
{
public:
    // The prompt to hand to the database layer.
    static db::PasswordPrompt prompt();

    // The box's texts and its object name, which tests look for.
    static QString title() { return QStringLiteral("Lodera"); }
    static QString label() { return QStringLiteral("Veritabanı şifresi"); }
    static QString objectName() { return QStringLiteral("SunucuSifre"); }

    // Shows the box; no answer when it is given up (or left empty).
    static std::optional<QByteArray> ask(const db::ServerAddress &address);
};
