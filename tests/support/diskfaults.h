#pragma once
// Disks and folders that refuse writes, for tests of what a failed write
// leaves behind.
#include <QString>

// A small disk of a test's own: a tmpfs of the given size mounted on a
// folder, for writing until the disk is full. Only root can mount; a test
// asks mounted() and skips otherwise.
class SmallDisk
{
public:
    SmallDisk(const QString &path, const QString &size);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

// A folder made immutable while it lives (chattr +i): no file can be created,
// replaced or removed in it, even by root, unlike with chmod. A test asks
// active() and skips where the file system has no such flag.
class ImmutableFolder
{
public:
    explicit ImmutableFolder(const QString &path);
    ~ImmutableFolder();
    ImmutableFolder(const ImmutableFolder &) = delete;
    ImmutableFolder &operator=(const ImmutableFolder &) = delete;
    bool active() const { return m_active; }

private:
    QString m_path;
    bool m_active = false;
};
