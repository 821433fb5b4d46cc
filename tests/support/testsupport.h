#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

// Root of the source tree and the folder of the built executables (set by CTest).
QString sourceDir();
QString binDir();

// A file's bytes, or "<missing>" when it cannot be read.
QByteArray fileBytes(const QString &path);
// Writes the bytes as the whole file; false when that failed.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// Environment variables set for a while: restore() (or the destructor) puts
// back what each was before its first set(), unset ones unset again.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ~ScopedEnvironment() { restore(); }

    // A null value unsets the variable.
    void set(const char *name, const QByteArray &value);
    void restore();

private:
    std::vector<std::pair<QByteArray, QByteArray>> m_saved; // name, value before (null: unset)
};

} // namespace testsupport
