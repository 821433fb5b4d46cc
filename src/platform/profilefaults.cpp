/*
 * Keeps, for the life of the process, at most one fault per settings file in a mutex-guarded
 * static list, each with a flag saying whether it has been told. note adds a fault only when no
 * entry matches its file, and of, all, takeUntold and tell read or mark entries under the same
 * lock. Files match by their cleaned absolute path, so "x.ini" and "a/../x.ini" given from the
 * same folder are one file. text builds the sentence for a fault.
 */
#include "platform/profilefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Kept
{
    ProfileFault fault;
    // Set by takeUntold or tell and never set back; only clear drops it, along with the entry.
    bool told = false;
};

struct Faults
{
    QMutex mutex;
    QList<Kept> kept;
};

Faults &faults()
{
    // A function-local static is built on the first call, and C++ makes that construction
    // thread-safe.
    static Faults f;
    return f;
}

QString key(const QString &file)
{
    // Relative names resolve against the working folder at the time of each call. Links are not
    // followed, so two links to one file count as two files.
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

Kept *find(QList<Kept> &kept, const QString &file)
{
    const QString k = key(file);
    // This is a linear search, and the key of every entry is worked out again on each call.
    for (Kept &entry : kept) {
        if (key(entry.fault.file) == k)
            return &entry;
    }
    return nullptr;
}

} // namespace

QString ProfileFault::text() const
{
    const QString shown = QDir::toNativeSeparators(file);
    switch (kind) {
    case Kind::Unreadable:
        return QStringLiteral("Ayar dosyası '%1' okunamadı (%2); varsayılan ayarlar kullanılıyor.")
            .arg(shown, reason);
    case Kind::Damaged:
        return QStringLiteral("Ayar dosyası '%1' okunamadı (%2); varsayılan ayarlar kullanılıyor. Ayarlar "
                              "kaydedilince yerine yeni bir dosya yazılır, eskisi aynı klasörde '.bozuk' ekiyle "
                              "saklanır.")
            .arg(shown, reason);
    // Unwritable leaves the switch for the sentence below, which also serves any value outside the
    // enum.
    case Kind::Unwritable:
        break;
    }
    return QStringLiteral("Ayarlar '%1' dosyasına kaydedilemedi (%2); bu oturumda değiştirilen ayarlar "
                          "saklanamayabilir.")
        .arg(shown, reason);
}

void ProfileFaults::note(const ProfileFault &fault)
{
    Faults &f = faults();
    QMutexLocker lock(&f.mutex);
    // The first fault of a file wins, and a later one, even of another kind, is dropped.
    if (!find(f.kept, fault.file))
        f.kept.append({fault, false});
}

std::optional<ProfileFault> ProfileFaults::of(const QString &file)
{
    Faults &f = faults();
    QMutexLocker lock(&f.mutex);
    if (const Kept *entry = find(f.kept, file))
        return entry->fault;
    return std::nullopt;
}

QList<ProfileFault> ProfileFaults::all()
{
    Faults &f = faults();
    QMutexLocker lock(&f.mutex);
    QList<ProfileFault> out;
    for (const Kept &entry : f.kept)
        out.append(entry.fault);
    return out;
}

QList<ProfileFault> ProfileFaults::takeUntold()
{
    Faults &f = faults();
    QMutexLocker lock(&f.mutex);
    QList<ProfileFault> out;
    for (Kept &entry : f.kept) {
        if (!entry.told)
            out.append(entry.fault);
        // Entries already told are marked again, so a second call returns an empty list until note
        // adds a new file.
        entry.told = true;
    }
    return out;
}

bool ProfileFaults::tell(const QString &file)
{
    Faults &f = faults();
    QMutexLocker lock(&f.mutex);
    Kept *entry = find(f.kept, file);
    if (!entry)
        return true;
    // The first tell on a noted file returns true, and every later one returns false.
    const bool untold = !entry->told;
    entry->told = true;
    return untold;
}

void ProfileFaults::clear()
{
    Faults &f = faults();
    QMutexLocker lock(&f.mutex);
    f.kept.clear();
}
