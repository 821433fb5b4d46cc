/*
 * Builds the Turkish message for a failed file write. writeFailureReason maps the usual errno
 * values to fixed words and falls back to the caller's text, or else to the system's.
 */
#include "platform/writefailure.h"

#include <QDir>

#include <cerrno>
#include <cstring>

QString writeFailureText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("'%1' dosyası yazılamadı: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

QString writeFailureReason(int error, const QString &fallback)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("bu klasöre yazma izni yok");
    case EROFS:
        return QStringLiteral("disk salt okunur");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("diskte yer kalmadı");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("klasör bulunamadı");
    case EISDIR:
        return QStringLiteral("bu adda bir klasör var");
    default:
        // When the fallback is empty, strerror's text for the error is decoded from the local
        // 8-bit encoding.
        return fallback.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : fallback;
    }
}
