#pragma once
// minizip reads and writes an archive through a table of file functions;
// these make it work on bytes in memory, so a spreadsheet file is read once
// from disk (or handed in by a test or a fuzzer) and an archive being written
// reaches the disk in one piece through a temporary file.
#include <QByteArray>

#include <ioapi.h>

namespace sheets {

struct MemoryZipFile {
    QByteArray bytes;
    qint64 position = 0;
};

// The file functions over `file`; it must outlive the archive opened with them.
zlib_filefunc64_def memoryZipFunctions(MemoryZipFile &file);

} // namespace sheets
