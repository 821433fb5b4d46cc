#pragma once
// Where the program keeps its files: the settings file (Lodera.ini) and the
// working folder that holds the register (Data.ssd).
//
// A copy run from a folder of its own (the build folder, a copy on a stick,
// the tests) keeps Lodera.ini next to its executable and works in the folder
// it was started in. An installed program cannot write next to its
// executable (/usr/bin), so it keeps Lodera.ini in the user's configuration
// folder ($XDG_CONFIG_HOME/Lodera, ~/.config/Lodera) and works in the user's
// data folder ($XDG_DATA_HOME/Lodera, ~/.local/share/Lodera), whatever folder
// the desktop started it in.
//
// The program counts as installed when
// - its executable's folder is not writable for the user, or
// - a desktop entry of the program sits beside it, in
//   <executable folder>/../share/applications (a name ending in
//   "Lodera.desktop", any case), as the install puts it.
// The second rule is for root: root can write into /usr/bin, and a program
// started by root from the menu must not scatter its settings there either.
// A build folder and a copy of the program have no such entry beside them.
//
// The decision is made once per process (programPlaces()); decidePlaces() is
// the rule itself, on given facts.
#include <QString>

namespace platform {

struct ProgramPlaces {
    bool installed = false;
    // Full path of Lodera.ini.
    QString settingsFile;
    // The folder holding Data.ssd; empty: the folder the program was started in.
    QString workingFolder;
};

// What the rule looks at.
struct PlaceFacts {
    QString executableFolder;
    bool executableFolderWritable = true;
    QString configHome;   // the user's configuration folder, absolute
    QString dataHome;     // the user's data folder, absolute
};

ProgramPlaces decidePlaces(const PlaceFacts &facts);

// True when <executableFolder>/../share/applications holds the program's
// desktop entry.
bool desktopEntryBeside(const QString &executableFolder);

// $XDG_CONFIG_HOME, or ~/.config when that is unset or not an absolute path.
QString configHome();
// $XDG_DATA_HOME, or ~/.local/share when that is unset or not an absolute path.
QString dataHome();

// The facts of the running program (needs the application object).
PlaceFacts currentPlaceFacts();

// The places of the running program, decided on the first call.
const ProgramPlaces &programPlaces();

} // namespace platform
