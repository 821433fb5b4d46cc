#pragma once
// A small disk of a test's own: a tmpfs of the given size mounted on a
// folder, for writing until the disk is full. Only root can mount; a test
// asks mounted() and skips otherwise.
#include <QString>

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
