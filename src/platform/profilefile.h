#pragma once
// Reading and writing single keys of a profile (INI) file, the way the program
// keeps its settings: the settings file (Lodera.ini, see programplaces.h for
// where it lives) and the program's section of the user's win.ini.
//
// Every call works on the file itself: a read opens and parses the file, a
// write reads it, changes one line and replaces the file (through a temporary
// file in the same folder, never by writing into the file itself, so a crash,
// a full disk or a folder that refuses new files never leaves half a file and
// never loses the one that was there). Nothing is cached, so two copies of the
// program sharing win.ini see each other's writes. The line and name rules are
// those of ProfileDocument.
//
// Reading never fails: a missing file or key gives the default. So does a
// file that is there but cannot be read (a folder in its place, no
// permission, a read error, a device or a pipe) or is not a settings file
// (it holds zero bytes, or is larger than MaxFileSize); such a file is noted
// in ProfileFaults, so that the clerk can be told once. A write into a damaged
// file starts a new file and keeps the old one beside it as "<file>.bozuk".
// Writing fails loudly: a ProfileWriteError naming the file (noted in
// ProfileFaults as well), or a LoderaError naming the file when a name or the
// value holds a character that code page 1254 does not have.
#include <QString>

class ProfileFile
{
public:
    // Longest value a read returns; longer values are cut, as Windows cuts
    // them to its 2048-byte buffer.
    static constexpr qsizetype MaxValueLength = 2047;
    // Largest file read as a settings file. The program's own files hold a
    // few hundred bytes; anything near this is not one of them, and reading
    // it at every key would slow the start.
    static constexpr qsizetype MaxFileSize = 1 << 20;

    static QString readString(const QString &file, const QString &section, const QString &key,
                              const QString &def);

    // A truth value: an integer in decimal, or hexadecimal after "0x"/"0X",
    // with an optional sign; any value other than 0 is true. A missing, empty
    // or non-numeric value ("yes", "1a") gives the default.
    static bool readBool(const QString &file, const QString &section, const QString &key, bool def);

    // Writes a key, creating the folder, file, section and key as needed. A
    // value with a line break is written with blanks in its place (a value is
    // one line). A value that reading would trim or unquote is written in
    // quotes, so that it reads back exactly. Throws ProfileWriteError when the
    // file cannot be written (a file that cannot be read is not replaced), and
    // LoderaError naming the file when a name or the value holds a character
    // that code page 1254 does not have.
    static void writeString(const QString &file, const QString &section, const QString &key,
                            const QString &value);

    // Writes "1" or "0".
    static void writeBool(const QString &file, const QString &section, const QString &key, bool value);

    // The integer form of a stored value, as readBool reads it.
    static bool parseInteger(QStringView text, qint64 *value);

    // The user's win.ini: $XDG_CONFIG_HOME/win.ini, or ~/.config/win.ini when
    // that is unset or not an absolute path.
    static QString winIniPath();

    // The settings file: "Lodera.ini" next to the running executable, or in
    // the user's configuration folder when the program is installed
    // (platform::programPlaces()).
    static QString programIniPath();
};
