#include "report/output/pages/tfrxtexttable.h"

namespace {
constexpr size_t Slots = 16384;
constexpr quint32 TagMask = 0xFFFFFF00u;
} // namespace

quint32 TfrxTextTable::hashOf(const QString &text)
{
    // FNV-1a over the UTF-16 units, then mixed: texts here are short, and a
    // hash this plain is cheaper than the library's for them.
    quint32 h = 2166136261u;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

int TfrxTextTable::find(const QString &text, quint32 hash) const
{
    if (m_table.empty())
        return -1;
    const size_t mask = m_table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const qint32 id = m_table[i];
        if (id < 0)
            return -1;
        if (m_hashes[size_t(id)] == hash && m_texts[id] == text)
            return id;
    }
}

void TfrxTextTable::insert(int id)
{
    if (size_t(m_texts.size()) * 2 > m_table.size()) {
        // Kept at most half full; grown, every number goes in again.
        m_table.assign(qMax<size_t>(64, m_table.size() * 2), -1);
        for (int i = 0; i < int(m_texts.size()); ++i)
            if (i != id)
                insert(i);
    }
    const size_t mask = m_table.size() - 1;
    size_t i = m_hashes[size_t(id)] & mask;
    while (m_table[i] >= 0)
        i = (i + 1) & mask;
    m_table[i] = id;
}

int TfrxTextTable::Share(const QString &text)
{
    if (text.size() < MinLength)
        return -1;
    const quint32 h = hashOf(text);
    const int found = find(text, h);
    if (found >= 0)
        return found;
    if (m_seen.empty())
        m_seen.assign(Slots, 0);
    quint32 &slot = m_seen[(h ^ (h >> 14)) & (Slots - 1)];
    // A tag of 0 would read as an empty slot.
    const quint32 tag = (h & TagMask) ? (h & TagMask) : 0x100u;
    const quint32 count = (slot & TagMask) == tag ? (slot & 0xFFu) + 1 : 1;
    if (count < quint32(TakenAt)) {
        slot = tag | count;
        return -1;
    }
    slot = 0;
    const int id = int(m_texts.size());
    m_texts.append(QString(text.constData(), text.size())); // without the slack of a text built up
    m_hashes.push_back(h);
    insert(id);
    return id;
}

void TfrxTextTable::Clear()
{
    m_texts.clear();
    m_hashes = {};
    m_table = {};
    m_seen = {};
}
