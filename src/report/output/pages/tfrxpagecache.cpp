/*
 * Keeps rebuilt pages in a list ordered from most to least recently used, owning each page. Find
 * and Insert keep the front as the latest use, and Insert frees the back when the list exceeds
 * Capacity.
 */
#include "report/output/pages/tfrxpagecache.h"

#include "report/model/tfrxreportpage.h"

TfrxReportPage *TfrxPageCache::Find(int index)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Index == index) {
            if (i > 0)
                m_entries.move(i, 0);
            return m_entries.first().Page;
        }
    return nullptr;
}

int TfrxPageCache::Insert(int index, TfrxReportPage *page)
{
    // A page rebuilt again while a run changes it replaces its older picture.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Index == index) {
            // Any pointer previously returned by Find for this index is freed here.
            delete m_entries[i].Page;
            m_entries.removeAt(i);
            break;
        }
    m_entries.prepend({index, page});
    // With Capacity 50, the 51st entry after the prepend makes the back entry go. Its page is
    // freed and its index is reported to the caller.
    if (m_entries.size() <= Capacity)
        return -1;
    const Entry last = m_entries.takeLast();
    delete last.Page;
    return last.Index;
}

void TfrxPageCache::Clear()
{
    for (const Entry &e : m_entries)
        delete e.Page;
    m_entries.clear();
}
