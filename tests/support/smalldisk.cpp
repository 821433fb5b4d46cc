/*
 * Mounts a tmpfs of the requested size on the folder when running as root, and unmounts it on
 * destruction only if that mount succeeded.
 */
#include "support/smalldisk.h"

#include <QDir>
#include <QProcess>

#include <unistd.h>

SmallDisk::SmallDisk(const QString &path, const QString &size) : m_path(path)
{
    QDir().mkpath(path);
    // Without root, mount is never run and mounted() stays false, so a test can skip instead of
    // failing.
    m_mounted = ::geteuid() == 0
                && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                               QStringLiteral("-o"), QStringLiteral("size=") + size,
                                                               QStringLiteral("tmpfs"), path})
                       == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_path});
}
