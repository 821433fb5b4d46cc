/*
 * Wraps SQLite's default file layer in one that can fail chosen calls, and registers it as the new
 * default. Each opened file holds the real file behind it. Reads, writes, truncates, syncs and
 * locks on files, and deletes on the layer, first ask State::next. That function counts calls of
 * the armed kinds and fails the nth, and every later one under UntilCleared. All other calls are
 * forwarded unchanged. sweepFaults repeats arm, act, clear and verify for every kind, code and
 * persistence, raising nth until a fault no longer fires.
 */
#include "support/faultvfs.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// Shared by the layer and every file it opens; every field is read and written under mutex, so
// arming from the test and counting inside SQLite calls do not interleave.
struct FaultVfs::State
{
    std::mutex mutex;
    // Bit mask of the operation kinds under fault; 0 means nothing is counted and nothing fails.
    unsigned ops = 0;
    // The 1-based number of the armed kinds' call at which the first failure happens.
    int nth = 0;
    int code = SQLITE_OK;
    Persist persist = Persist::Once;
    // Calls of armed kinds since arm(); calls of other kinds are not counted.
    int calls = 0;
    // Set once a failure has been returned; the sweep reads it to learn whether act() reached the
    // nth call.
    bool fired = false;
    sqlite3_vfs *wrapped = nullptr;

    // Counts a call of kind `op`; the code it fails with, or SQLITE_OK.
    int next(unsigned op)
    {
        const std::lock_guard<std::mutex> hold(mutex);
        if (!(ops & op))
            return SQLITE_OK;
        ++calls;
        // With nth 3 under UntilCleared, calls 1 and 2 pass and call 3 onward fail; under Once
        // only call 3 fails.
        if (calls == nth || (fired && persist == Persist::UntilCleared)) {
            fired = true;
            return code;
        }
        return SQLITE_OK;
    }
};

namespace {

// SQLite allocates szOsFile bytes for each file: this header first, then the wrapped layer's own
// file object right after it, which real points to.
struct File
{
    // Must come first so the sqlite3_file pointer SQLite hands in can be cast to File.
    sqlite3_file base;
    FaultVfs::State *state;
    sqlite3_file *real;
};

sqlite3_file *realOf(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f)->real;
}

FaultVfs::State *stateOf(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f)->state;
}

// An SQLITE_FULL armed for reads, syncs or locks would be no disk's answer;
// such calls fail as I/O errors of their kind.
int codeFor(unsigned op, int armed)
{
    if (armed == SQLITE_FULL && op != FaultVfs::Write && op != FaultVfs::Truncate)
        return FaultVfs::ioErrorFor(op);
    return armed;
}

int fileClose(sqlite3_file *f)
{
    sqlite3_file *real = realOf(f);
    // Close is forwarded only when the real file has methods; clearing this file's methods
    // afterwards marks it closed.
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}

int fileRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    // An injected failure returns before the real call, so nothing is read into the buffer and,
    // for writes, nothing reaches the disk.
    if (const int rc = stateOf(f)->next(FaultVfs::Read))
        return codeFor(FaultVfs::Read, rc);
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}

int fileWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (const int rc = stateOf(f)->next(FaultVfs::Write))
        return codeFor(FaultVfs::Write, rc);
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}

int fileTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (const int rc = stateOf(f)->next(FaultVfs::Truncate))
        return codeFor(FaultVfs::Truncate, rc);
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

int fileSync(sqlite3_file *f, int flags)
{
    if (const int rc = stateOf(f)->next(FaultVfs::Sync))
        return codeFor(FaultVfs::Sync, rc);
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}

// Size queries, unlocks, reserved-lock checks, file controls and shared-memory calls are forwarded
// without counting, so they never fail.
int fileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}

int fileLock(sqlite3_file *f, int level)
{
    if (const int rc = stateOf(f)->next(FaultVfs::Lock))
        return codeFor(FaultVfs::Lock, rc);
    return realOf(f)->pMethods->xLock(realOf(f), level);
}

int fileUnlock(sqlite3_file *f, int level)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}

int fileCheckReservedLock(sqlite3_file *f, int *out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}

int fileControl(sqlite3_file *f, int op, void *arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}

int fileSectorSize(sqlite3_file *f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}

int fileDeviceCharacteristics(sqlite3_file *f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

int fileShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}

int fileShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}

void fileShmBarrier(sqlite3_file *f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}

int fileShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

// Version 2: no memory-mapped I/O, so no read goes round the counter.
const sqlite3_io_methods fileMethods = {
    2,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    nullptr,
    nullptr,
};

FaultVfs::State *stateOf(sqlite3_vfs *vfs)
{
    return static_cast<FaultVfs::State *>(vfs->pAppData);
}

int vfsOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    FaultVfs::State *state = stateOf(vfs);
    File *file = reinterpret_cast<File *>(f);
    file->base.pMethods = nullptr;
    file->state = state;
    // The real file object sits right after this header in the same allocation, in the space the
    // constructor reserved through szOsFile.
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    file->real->pMethods = nullptr;
    const int rc = state->wrapped->xOpen(state->wrapped, name, file->real, flags, outFlags);
    // Methods are installed only when the wrapped open set its own, so after a failed open SQLite
    // sees no methods on this file.
    if (file->real->pMethods)
        file->base.pMethods = &fileMethods;
    return rc;
}

int vfsDelete(sqlite3_vfs *vfs, const char *name, int syncDir)
{
    // Deletes belong to the layer, not to a file, and are counted in the same State as file calls.
    if (const int rc = stateOf(vfs)->next(FaultVfs::Delete))
        return codeFor(FaultVfs::Delete, rc);
    return stateOf(vfs)->wrapped->xDelete(stateOf(vfs)->wrapped, name, syncDir);
}

int vfsAccess(sqlite3_vfs *vfs, const char *name, int flags, int *out)
{
    // These remaining layer calls go to the wrapped layer unchanged.
    return stateOf(vfs)->wrapped->xAccess(stateOf(vfs)->wrapped, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out)
{
    return stateOf(vfs)->wrapped->xFullPathname(stateOf(vfs)->wrapped, name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *vfs, const char *name)
{
    return stateOf(vfs)->wrapped->xDlOpen(stateOf(vfs)->wrapped, name);
}

void vfsDlError(sqlite3_vfs *vfs, int size, char *out)
{
    stateOf(vfs)->wrapped->xDlError(stateOf(vfs)->wrapped, size, out);
}

void (*vfsDlSym(sqlite3_vfs *vfs, void *handle, const char *symbol))(void)
{
    return stateOf(vfs)->wrapped->xDlSym(stateOf(vfs)->wrapped, handle, symbol);
}

void vfsDlClose(sqlite3_vfs *vfs, void *handle)
{
    stateOf(vfs)->wrapped->xDlClose(stateOf(vfs)->wrapped, handle);
}

int vfsRandomness(sqlite3_vfs *vfs, int size, char *out)
{
    return stateOf(vfs)->wrapped->xRandomness(stateOf(vfs)->wrapped, size, out);
}

int vfsSleep(sqlite3_vfs *vfs, int microseconds)
{
    return stateOf(vfs)->wrapped->xSleep(stateOf(vfs)->wrapped, microseconds);
}

int vfsCurrentTime(sqlite3_vfs *vfs, double *out)
{
    return stateOf(vfs)->wrapped->xCurrentTime(stateOf(vfs)->wrapped, out);
}

int vfsGetLastError(sqlite3_vfs *vfs, int size, char *out)
{
    return stateOf(vfs)->wrapped->xGetLastError(stateOf(vfs)->wrapped, size, out);
}

int vfsCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *out)
{
    return stateOf(vfs)->wrapped->xCurrentTimeInt64(stateOf(vfs)->wrapped, out);
}

} // namespace

FaultVfs::FaultVfs()
    : m_vfs(new sqlite3_vfs{})
    , m_wrapped(sqlite3_vfs_find(nullptr))
{
    // m_wrapped is whatever layer was the default at construction; without one there is nothing to
    // forward to.
    if (!m_wrapped)
        throw std::runtime_error("no default SQLite file layer");
    auto *state = new State;
    state->wrapped = m_wrapped;
    // Version 2 covers the members set here, up to xCurrentTimeInt64; the later system-call hooks
    // stay unset.
    m_vfs->iVersion = 2;
    // Room for the File header plus the wrapped layer's file object, as vfsOpen lays them out.
    m_vfs->szOsFile = int(sizeof(File)) + m_wrapped->szOsFile;
    m_vfs->mxPathname = m_wrapped->mxPathname;
    m_vfs->zName = "lodera-faults";
    m_vfs->pAppData = state;
    m_vfs->xOpen = vfsOpen;
    m_vfs->xDelete = vfsDelete;
    m_vfs->xAccess = vfsAccess;
    m_vfs->xFullPathname = vfsFullPathname;
    m_vfs->xDlOpen = vfsDlOpen;
    m_vfs->xDlError = vfsDlError;
    m_vfs->xDlSym = vfsDlSym;
    m_vfs->xDlClose = vfsDlClose;
    m_vfs->xRandomness = vfsRandomness;
    m_vfs->xSleep = vfsSleep;
    m_vfs->xCurrentTime = vfsCurrentTime;
    m_vfs->xGetLastError = vfsGetLastError;
    m_vfs->xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // As the default, this layer handles every connection opened afterwards that names no layer of
    // its own, which is why it has to exist before a test's connections are opened.
    if (sqlite3_vfs_register(m_vfs, 1) != SQLITE_OK)
        throw std::runtime_error("the fault file layer could not be registered");
}

FaultVfs::~FaultVfs()
{
    sqlite3_vfs_unregister(m_vfs);
    // The layer that was the default is the default again.
    sqlite3_vfs_register(m_wrapped, 1);
    // The State is freed only after the layer has been unregistered.
    delete static_cast<State *>(m_vfs->pAppData);
    delete m_vfs;
}

// Resets the counter and the fired flag, so nth counts from the next call of the armed kinds; ops
// may combine several kinds.
void FaultVfs::arm(unsigned ops, int nth, int code, Persist persist)
{
    State *state = static_cast<State *>(m_vfs->pAppData);
    const std::lock_guard<std::mutex> hold(state->mutex);
    state->ops = ops;
    state->nth = nth;
    state->code = code;
    state->persist = persist;
    state->calls = 0;
    state->fired = false;
}

// Stops every failure at once, UntilCleared ones included; calls is kept, so calls() still reports
// the last run's count.
void FaultVfs::clear()
{
    State *state = static_cast<State *>(m_vfs->pAppData);
    const std::lock_guard<std::mutex> hold(state->mutex);
    state->ops = 0;
    state->fired = false;
}

bool FaultVfs::fired() const
{
    State *state = static_cast<State *>(m_vfs->pAppData);
    const std::lock_guard<std::mutex> hold(state->mutex);
    return state->fired;
}

int FaultVfs::calls() const
{
    State *state = static_cast<State *>(m_vfs->pAppData);
    const std::lock_guard<std::mutex> hold(state->mutex);
    return state->calls;
}

// Takes a single kind; a combined mask gives "?".
const char *FaultVfs::name(unsigned op)
{
    switch (op) {
    case Read:
        return "read";
    case Write:
        return "write";
    case Sync:
        return "sync";
    case Lock:
        return "lock";
    case Truncate:
        return "truncate";
    case Delete:
        return "delete";
    default:
        return "?";
    }
}

// The extended I/O error code of each kind; a mask or an unknown kind gets plain SQLITE_IOERR.
int FaultVfs::ioErrorFor(unsigned op)
{
    switch (op) {
    case Read:
        return SQLITE_IOERR_READ;
    case Write:
        return SQLITE_IOERR_WRITE;
    case Sync:
        return SQLITE_IOERR_FSYNC;
    case Lock:
        return SQLITE_IOERR_LOCK;
    case Truncate:
        return SQLITE_IOERR_TRUNCATE;
    case Delete:
        return SQLITE_IOERR_DELETE;
    default:
        return SQLITE_IOERR;
    }
}

std::string FaultPoint::describe() const
{
    // For example "write #3 fails with <code> once", with the code printed as SQLite's number.
    return std::string(FaultVfs::name(op)) + " #" + std::to_string(nth) + " fails with " + std::to_string(code)
        + (persist == FaultVfs::Persist::UntilCleared ? " and keeps failing" : " once");
}

// For each selected kind, code and persistence, this reruns prepare, arm, act, clear and verify
// with nth 1, 2 and so on until a run in which the fault never fired, meaning act() made fewer
// than nth calls of that kind. If a store makes 3 writes, nth 1 to 3 fail, and nth 4 is verified
// like the others and ends that series.
SweepCount sweepFaults(FaultVfs &vfs, const std::function<void()> &prepare, const std::function<bool()> &act,
    const std::function<void(const FaultPoint &, bool)> &verify, unsigned ops)
{
    // More calls than any one store makes: a sweep that gets here is looping.
    constexpr int limit = 5000;
    SweepCount count;
    for (const unsigned op : FaultVfs::allOps) {
        if (!(ops & op))
            continue;
        // Writes and truncates also get SQLITE_FULL; the other kinds get only their I/O error,
        // matching codeFor.
        std::vector<int> codes{FaultVfs::ioErrorFor(op)};
        if (op == FaultVfs::Write || op == FaultVfs::Truncate)
            codes.push_back(SQLITE_FULL);
        for (const int code : codes) {
            for (const auto persist : {FaultVfs::Persist::Once, FaultVfs::Persist::UntilCleared}) {
                for (int nth = 1;; ++nth) {
                    const FaultPoint point{op, nth, code, persist};
                    SCOPED_TRACE(point.describe());
                    prepare();
                    // A fatal failure in prepare or verify ends the whole sweep with the counts so
                    // far, since later runs would start from an unknown state.
                    if (::testing::Test::HasFatalFailure())
                        return count;
                    vfs.arm(op, nth, code, persist);
                    const bool succeeded = act();
                    // Read before clear(), which resets the flag.
                    const bool fired = vfs.fired();
                    // Cleared before verify, so its checks, and any second store it makes, run on
                    // a healthy disk.
                    vfs.clear();
                    verify(point, succeeded);
                    if (::testing::Test::HasFatalFailure())
                        return count;
                    if (!fired)
                        break;
                    // fired counts runs in which the fault happened; survived counts those of them
                    // in which act() still reported success.
                    ++count.fired;
                    if (succeeded)
                        ++count.survived;
                    if (nth >= limit) {
                        ADD_FAILURE() << "no end of calls after " << limit;
                        return count;
                    }
                }
            }
        }
    }
    return count;
}

} // namespace testsupport
