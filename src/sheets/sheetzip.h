#pragma once
// The zip archive of an .xlsx or .ods file, read from memory.
//
// Entries are looked up by name without regard to case (spreadsheet programs
// disagree about it) and inflated with a cap: reading stops with an error as
// soon as an entry gives more than ReadLimits::maxEntryBytes, whatever size
// its header claims, so a small file that inflates to gigabytes is refused
// after the cap, not after the machine runs out of memory. A damaged entry
// (bad checksum, cut off) is an error as well, never a short read taken for
// the whole.
#include "sheets/memoryzip.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sheets {

class SheetZip
{
public:
    // Opens the archive; throws LoderaError naming `fileName` when the bytes
    // are no readable zip (truncated, damaged).
    SheetZip(const QByteArray &bytes, const QString &fileName);
    ~SheetZip();
    SheetZip(const SheetZip &) = delete;
    SheetZip &operator=(const SheetZip &) = delete;

    bool contains(const QString &entry) const;
    // The inflated entry; throws when it is missing, damaged or too large.
    QByteArray read(const QString &entry) const;

    const QString &fileName() const { return m_fileName; }

private:
    MemoryZipFile m_file;
    zlib_filefunc64_def m_functions;
    QString m_fileName;
    void *m_zip = nullptr; // minizip's unzFile
    QStringList m_names;
};

} // namespace sheets
