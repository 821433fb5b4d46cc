/*
 * Lets minizip read and write an archive held in one MemoryZipFile instead of a file on disk.
 * Every callback reaches the same bytes and the same position through the opaque pointer, so open,
 * read, write, seek and tell all move one shared cursor. Writing past the end grows the array, and
 * reading stops at its end. Close and error do nothing and report success.
 */
#include "sheets/memoryzip.h"

#include <algorithm>
#include <cstring>

namespace sheets {

namespace {

MemoryZipFile &fileOf(voidpf opaque)
{
    return *static_cast<MemoryZipFile *>(opaque);
}

// The name and mode are ignored. The opaque pointer itself serves as the stream handle, and each
// open rewinds to the start.
voidpf ZCALLBACK openFile(voidpf opaque, const void *, int)
{
    fileOf(opaque).position = 0;
    return opaque;
}

uLong ZCALLBACK readFile(voidpf opaque, voidpf, void *buffer, uLong size)
{
    MemoryZipFile &f = fileOf(opaque);
    // For example, 10 bytes with the position at 8 and size 5 give available 2 and n 2, and the
    // position becomes 10.
    const qint64 available = std::max<qint64>(0, f.bytes.size() - f.position);
    const qint64 n = std::min<qint64>(qint64(size), available);
    if (n > 0)
        std::memcpy(buffer, f.bytes.constData() + f.position, size_t(n));
    f.position += n;
    return uLong(n);
}

uLong ZCALLBACK writeFile(voidpf opaque, voidpf, const void *buffer, uLong size)
{
    MemoryZipFile &f = fileOf(opaque);
    // Seeking never leaves the position past the end, so a write only overwrites or extends.
    // Writing 4 bytes at 6 into 8 bytes resizes the array to 10.
    const qint64 end = f.position + qint64(size);
    if (end > f.bytes.size())
        f.bytes.resize(end);
    std::memcpy(f.bytes.data() + f.position, buffer, size);
    f.position = end;
    return size;
}

ZPOS64_T ZCALLBACK tellFile(voidpf opaque, voidpf)
{
    return ZPOS64_T(fileOf(opaque).position);
}

long ZCALLBACK seekFile(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
{
    MemoryZipFile &f = fileOf(opaque);
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = f.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = f.bytes.size(); break;
    default: return -1;
    }
    // Offsets come from the archive's own bytes: one past any sane size is refused.
    if (offset > ZPOS64_T(f.bytes.size()) + ZPOS64_T(base) || qint64(offset) < 0)
        return -1;
    const qint64 target = base + qint64(offset);
    // This keeps the position within 0..size, which reads and writes rely on.
    if (target < 0 || target > f.bytes.size())
        return -1;
    f.position = target;
    return 0;
}

int ZCALLBACK closeFile(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK fileError(voidpf, voidpf)
{
    return 0;
}

} // namespace

zlib_filefunc64_def memoryZipFunctions(MemoryZipFile &file)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openFile;
    functions.zread_file = readFile;
    functions.zwrite_file = writeFile;
    functions.ztell64_file = tellFile;
    functions.zseek64_file = seekFile;
    functions.zclose_file = closeFile;
    functions.zerror_file = fileError;
    functions.opaque = &file;
    return functions;
}

} // namespace sheets
