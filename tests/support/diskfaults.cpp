/*
 * Sets up each disk condition in a constructor and undoes it in the destructor: a tmpfs mount,
 * tried only as root, and the chattr immutable flag. Each records whether its command exited with
 * 0, so the destructor undoes only what actually took effect.
 */
#include "support/diskfaults.h"

#include <QDir>
#include <QProcess>

#include <unistd.h>

SmallDisk::SmallDisk(const QString &path, const QString &size) : m_path(path)
{
    QDir().mkpath(path);
    // The && keeps a non-root test from even trying mount.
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

ImmutableFolder::ImmutableFolder(const QString &path) : m_path(path)
{
    m_active = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
}

ImmutableFolder::~ImmutableFolder()
{
    if (m_active)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
}
