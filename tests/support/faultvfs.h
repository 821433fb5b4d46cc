#pragma once
// A file layer of the tests that fails on command, for proving that a store
// happens whole or not at all when the disk misbehaves.
//
// While a FaultVfs lives it is SQLite's default file layer, so every
// connection opened meanwhile (the program's own, the encrypted ones too:
// the cipher sits above the file layer and hands it whole encrypted pages)
// goes through it. It wraps the layer that was the default and passes every
// call on, counting the calls of the kinds a test arms. armed with arm(),
// the Nth such call from then on fails with the given code instead of
// reaching the disk; with Persist::UntilCleared every later one fails as
// well, as a disk that has gone bad keeps failing, until clear().
//
// A trial loop asks fired() after the operation: when the fault never fired,
// N was past the operation's last call of that kind and the loop is done.
//
// A failed call has no effect on the disk (nothing of a failed write is
// written, a failed delete leaves the file). Connections opened through the
// layer must be closed before it goes.
#include <functional>
#include <string>

struct sqlite3_vfs;

namespace testsupport {

class FaultVfs
{
public:
    enum Op : unsigned {
        Read = 1u << 0,
        Write = 1u << 1,
        Sync = 1u << 2,
        Lock = 1u << 3,
        Truncate = 1u << 4,
        // Removing a file: in the register's journal mode, deleting the
        // journal is the moment a store commits.
        Delete = 1u << 5,
    };
    enum class Persist { Once, UntilCleared };

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs &) = delete;
    FaultVfs &operator=(const FaultVfs &) = delete;

    // Fails the nth call (1-based, counted from now) of any kind in `ops`
    // with `code` (SQLITE_IOERR_..., SQLITE_FULL). Write and truncate faults
    // given as SQLITE_FULL are a full disk; anything else an I/O error.
    void arm(unsigned ops, int nth, int code, Persist persist = Persist::Once);
    // No more faults; counting stops.
    void clear();

    // True once the armed fault has happened.
    bool fired() const;
    // Calls of the armed kinds since arm().
    int calls() const;

    // The kinds one at a time, for loops over them; a name for messages.
    static constexpr unsigned allOps[] = {Read, Write, Sync, Lock, Truncate, Delete};
    static const char *name(unsigned op);
    // The code a disk gives for a failed call of that kind (SQLITE_IOERR_READ,
    // ...).
    static int ioErrorFor(unsigned op);

    // Passed on by the wrapped files; not for tests.
    struct State;

private:
    sqlite3_vfs *m_vfs;
    sqlite3_vfs *m_wrapped;
};

// One fault of a sweep: the kind of call, which one, the code, and whether
// the disk keeps failing after it.
struct FaultPoint
{
    unsigned op;
    int nth;
    int code;
    FaultVfs::Persist persist;
    std::string describe() const;
};

// What a sweep did: fault points that fired, and how many of those the
// operation got through all the same (SQLite retries some calls, and a
// failed sync after the commit is no failed store).
struct SweepCount
{
    int fired = 0;
    int survived = 0;
};

// Drives one operation through every fault point: for each kind of call in
// `ops`, each code a disk gives for it (its I/O error; SQLITE_FULL too for
// writes and truncates), once and until cleared, and every N from 1 until
// the operation runs without reaching the Nth call: prepare(), arm, act()
// (true when the operation reported success), clear, then
// verify(point, succeeded). The sweep stops at the first fatal test
// failure. A trace names the point in every failure message. Deletes are
// swept only when `ops` names them.
SweepCount sweepFaults(FaultVfs &vfs, const std::function<void()> &prepare, const std::function<bool()> &act,
    const std::function<void(const FaultPoint &, bool succeeded)> &verify,
    unsigned ops = FaultVfs::Read | FaultVfs::Write | FaultVfs::Sync | FaultVfs::Lock | FaultVfs::Truncate);

} // namespace testsupport
