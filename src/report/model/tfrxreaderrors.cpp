/*
 * Collects read error lines, kept sorted with exact duplicates dropped. Add labels a line with a
 * component's name, or else the object's class name.
 */
#include "report/model/tfrxreaderrors.h"

#include "report/model/tfrxcomponent.h"

#include <algorithm>

namespace {

QString objectLabel(const QObject *obj)
{
    if (const auto *c = qobject_cast<const TfrxComponent *>(obj))
        if (!c->Name().isEmpty())
            return c->Name();
    return obj ? QLatin1String(obj->metaObject()->className()) : QString();
}

} // namespace

void TfrxReadErrors::Add(const QObject *context, const QString &message)
{
    const QString label = objectLabel(context);
    AddLine(label.isEmpty() ? message : label + QLatin1String(": ") + message);
}

void TfrxReadErrors::AddLine(const QString &line)
{
    // A binary search finds the sorted position. An identical line, compared with case, is not
    // inserted again.
    const auto at = std::lower_bound(m_lines.begin(), m_lines.end(), line);
    if (at == m_lines.end() || *at != line)
        m_lines.insert(at, line);
}
