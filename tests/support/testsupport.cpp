/*
 * Supplies the source and build folders from the environment, reads and writes whole files, and
 * remembers each environment variable's value before its first change so restore() can put it
 * back.
 */
#include "testsupport.h"

#include <QFile>
#include <QtGlobal>

namespace testsupport {

QString sourceDir() { return qEnvironmentVariable("LODERA_SOURCE_DIR"); }
QString binDir() { return qEnvironmentVariable("LODERA_BIN_DIR"); }

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A failed read gives the marker text rather than an empty array, so a comparison with
    // expected bytes fails visibly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure even when the open succeeded.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void ScopedEnvironment::set(const char *name, const QByteArray &value)
{
    bool known = false;
    for (const auto &saved : m_saved)
        known = known || saved.first == name;
    // Only the first set() of a name saves its prior value, so restore() returns the value from
    // before all of them; a null saved value means the variable was unset.
    if (!known)
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void ScopedEnvironment::restore()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second.isNull())
            qunsetenv(it->first.constData());
        else
            qputenv(it->first.constData(), it->second);
    }
    // Clearing the list makes a second restore(), such as the destructor's after an explicit call,
    // change nothing.
    m_saved.clear();
}

} // namespace testsupport
