/*
 * Stores entries in insertion order in a list, with a hash from the lower-cased alias to the list
 * index. Add, the lookups and Contains all use the lower-cased key, so "M12" and "m12" are one
 * alias. AddNew finds a free alias by probing and then adds it through Add.
 */
#include "report/output/pages/tfrxdictionary.h"

#include <algorithm>

void TfrxDictionary::Add(const QString &alias, const QString &sourceName, TfrxComponent *object)
{
    const QString key = alias.toLower();
    const auto it = m_index.constFind(key);
    // Adding an alias that exists in any case replaces that entry in place, taking the new
    // spelling and keeping its index.
    if (it != m_index.constEnd()) {
        m_entries[*it] = {alias, sourceName, object};
        return;
    }
    m_index.insert(key, int(m_entries.size()));
    m_entries.append({alias, sourceName, object});
}

QString TfrxDictionary::AddNew(const QString &base, const QString &sourceName, TfrxComponent *object)
{
    int n = 10000;
    // With m1 to m20 taken, the probes 10000, 5000 and so on down to 39 are free, 19 is taken, and
    // counting up gives m21. With nothing taken, n stops at 1, giving m1.
    while (n > 1 && !Contains(base + QString::number(n)))
        n /= 2;
    while (Contains(base + QString::number(n)))
        ++n;
    const QString alias = base + QString::number(n);
    Add(alias, sourceName, object);
    return alias;
}

TfrxComponent *TfrxDictionary::GetObject(const QString &alias) const
{
    const auto it = m_index.constFind(alias.toLower());
    return it == m_index.constEnd() ? nullptr : m_entries[*it].Object;
}

QString TfrxDictionary::GetSourceName(const QString &alias) const
{
    const auto it = m_index.constFind(alias.toLower());
    return it == m_index.constEnd() ? QString() : m_entries[*it].SourceName;
}

QStringList TfrxDictionary::SortedAliases() const
{
    QStringList aliases;
    aliases.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        aliases.append(e.Alias);
    // std::sort is not stable, so the order of aliases that differ only in case is not fixed.
    std::sort(aliases.begin(), aliases.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return aliases;
}

void TfrxDictionary::Clear()
{
    // Both are cleared together, because the hash holds indices into the list.
    m_entries.clear();
    m_index.clear();
}
