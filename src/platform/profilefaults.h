#pragma once
// What the settings files (Lodera.ini, win.ini) could not give or take during
// this run of the program, so that the clerk is told once per file and not
// once per key.
//
// ProfileFile notes a fault here whenever a file that is there cannot be read
// (a folder in its place, no permission, a read error), is not a settings file
// at all (binary, or far too large), or cannot be written. A file that is
// simply missing is no fault: that is the first start. Only the first fault of
// a file is kept: reading a broken file twenty times at start, then failing to
// write it at the end, is one thing to say.
//
// Telling is the windows' business: the program's start tells what it found
// once the main window is up (takeUntold), and the error box, given a
// ProfileWriteError, tells a file's fault only if nothing has been told about
// that file yet (tell). Nothing here shows anything.
#include "platform/loderaerror.h"

#include <QList>
#include <QString>
#include <optional>

struct ProfileFault
{
    enum class Kind {
        Unreadable,  // there, but could not be read: defaults in use
        Damaged,     // read, but not a settings file: defaults in use, replaced at the next write
        Unwritable,  // a write failed: the file stays as it was
    };

    Kind kind = Kind::Unreadable;
    QString file;    // full path
    QString reason;  // the cause in the clerk's words, e.g. "bu adda bir klasör var"

    // The sentence for the clerk, naming the file.
    QString text() const;
};

class ProfileFaults
{
public:
    // Keeps the fault unless its file has one already.
    static void note(const ProfileFault &fault);

    // The fault kept for a file.
    static std::optional<ProfileFault> of(const QString &file);
    // Every fault kept in this run, in the order they came.
    static QList<ProfileFault> all();

    // The faults not told yet, in the order they came; they count as told.
    static QList<ProfileFault> takeUntold();
    // Marks the fault of `file` told. True when it had not been told (or the
    // file has no fault kept): the caller tells it now.
    static bool tell(const QString &file);

    // Forgets everything: a new run of the program, or a test.
    static void clear();
};

// A settings file that could not be written. The message is the fault's
// sentence; the fault itself has been noted in ProfileFaults.
class ProfileWriteError : public LoderaError
{
public:
    explicit ProfileWriteError(const ProfileFault &fault, const QString &detail = QString())
        : LoderaError(fault.text(), detail), m_file(fault.file)
    {
    }

    const QString &file() const noexcept { return m_file; }

private:
    QString m_file;
};
