/*
 * Keeps the output pages as a vector of entries, each pairing an element under "previewpages" with
 * its packed records, and moves a page between the two forms. pack walks an element's children
 * depth first into records, using the Fields form where the text allows and the Text form
 * otherwise; materialize does the reverse, nesting new children by record depth. Data brings an
 * out-of-memory page back through the document and packs it, and Unload materializes the records
 * and hands the children to the document's UnloadItem. UpdateUnloadFlags keeps pages 0 and 1 and
 * full-form pages pinned, loading a page before it loses the flag.
 */
#include "report/output/pages/tfrxpagetable.h"

#include "report/base/tfrxxmldocument.h"
#include "report/base/tfrxxmlitem.h"
#include "report/output/pages/tfrxrecordtext.h"
#include "report/output/pages/tfrxsourcepages.h"

TfrxPageTable::TfrxPageTable(TfrxXMLDocument &document, TfrxSourcePages &sources, TfrxTextTable &texts)
    : m_document(document), m_sources(sources), m_texts(texts)
{
}

// Case-insensitive, so "tfrxreportpage" from a file counts as full form as well.
bool TfrxPageTable::IsFullFormName(const QString &name)
{
    return name.compare(QLatin1String("TfrxReportPage"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("TfrxDMPPage"), Qt::CaseInsensitive) == 0;
}

TfrxXMLItem *TfrxPageTable::PagesItem()
{
    return m_document.Root()->FindOrAdd(QStringLiteral("previewpages"));
}

// --- pages

void TfrxPageTable::AppendPage(int sourceIndex)
{
    // A new page ends the recording of the previous last page, so its growth slack can be given
    // back now.
    if (!m_pages.empty())
        m_pages.back().Data.Squeeze();
    Page page;
    // A source index below zero still names the element "page0".
    page.Element = PagesItem()->Add(QStringLiteral("page%1").arg(qMax(sourceIndex, 0)));
    m_pages.push_back(std::move(page));
    // Count() already includes the new page, so the first and second appends get false and only
    // the third on gets true (Count() == 3 > 2).
    m_pages.back().Element->SetMayUnload(Count() > 2);
}

void TfrxPageTable::InsertEmptyPage(int index)
{
    // The new element copies the name and attribute text of the page at index, so it has the same
    // source page (or full form) but starts with no records.
    auto *element = new TfrxXMLItem(m_pages[size_t(index)].Element->ElementName());
    element->SetAttrText(m_pages[size_t(index)].Element->AttrText());
    PagesItem()->InsertItem(index, element);
    Page page;
    page.Element = element;
    m_pages.insert(m_pages.begin() + index, std::move(page));
    // Every later page moved up one position, so a page that left index 1 may now unload and its
    // flag is recomputed.
    UpdateUnloadFlags();
}

void TfrxPageTable::RemovePage(int index)
{
    // The remaining pages move down one, so a page that becomes index 0 or 1 is loaded and pinned
    // by the flag update.
    delete m_pages[size_t(index)].Element;
    m_pages.erase(m_pages.begin() + index);
    UpdateUnloadFlags();
}

void TfrxPageTable::RemoveFrom(int index)
{
    // A negative index removes every page; the pages before index keep their positions, so no flag
    // changes.
    while (Count() > qMax(index, 0)) {
        delete m_pages.back().Element;
        m_pages.pop_back();
    }
}

void TfrxPageTable::ReplacePage(int index, const TfrxXMLItem &tree)
{
    Page &page = m_pages[size_t(index)];
    // The old children and name go; the page becomes full form, is pinned in memory, and the
    // tree's children become records rather than staying as elements.
    page.Element->Clear();
    page.Element->SetElementName(tree.ElementName());
    page.Element->SetAttrText(tree.AttrText());
    page.Element->SetMayUnload(false);
    page.Element->SetInMemory(true);
    pack(page, &tree);
}

void TfrxPageTable::TakeDocumentPages()
{
    TfrxXMLItem *pages = PagesItem();
    // Only the entries are dropped; the elements stay with the document.
    m_pages.clear();
    m_pages.reserve(size_t(pages->Count()));
    for (qsizetype i = 0; i < pages->Count(); ++i) {
        Page page;
        page.Element = pages->Item(i);
        // A "page" + N element has no attributes of its own: the page takes
        // everything from its source page. Whatever a file put there is left
        // behind, so that it cannot run into the unload mark the writer puts
        // straight after the attributes of a page that may unload.
        if (!IsFullFormName(page.Element->ElementName()))
            page.Element->SetAttrText(QString());
        m_pages.push_back(std::move(page));
        Page &taken = m_pages.back();
        // A page read in full has its children in memory: they are packed into records and
        // cleared, the same state as a recorded page. A page read partially stays out until Data
        // is first asked for it.
        if (taken.Element->InMemory()) {
            pack(taken, taken.Element);
            taken.Element->Clear();
            taken.Element->SetInMemory(true);
        }
    }
    // Flags are then set from each page's position and form, loading any pinned page still out of
    // memory.
    UpdateUnloadFlags();
}

// --- one page

TfrxPreviewPageData &TfrxPageTable::Data(int index)
{
    Page &page = m_pages[size_t(index)];
    // LoadItem brings the children back from the cache or stream, pack turns them into records,
    // and the children are cleared so that only the records hold the objects again.
    if (!page.Element->InMemory()) {
        m_document.LoadItem(page.Element);
        pack(page, page.Element);
        page.Element->Clear();
        page.Element->SetInMemory(true);
    }
    return page.Data;
}

bool TfrxPageTable::InMemory(int index) const
{
    return m_pages[size_t(index)].Element->InMemory();
}

bool TfrxPageTable::IsFullForm(int index) const
{
    return IsFullFormName(m_pages[size_t(index)].Element->ElementName());
}

int TfrxPageTable::SourceIndex(int index) const
{
    const QString &name = m_pages[size_t(index)].Element->ElementName();
    // "page12" gives 12; "page" alone, "pageX" (toInt fails), "TfrxReportPage" or a number outside
    // the source pages give -1.
    if (!name.startsWith(QLatin1String("page"), Qt::CaseInsensitive) || name.size() == 4)
        return -1;
    bool ok = false;
    const int n = name.mid(4).toInt(&ok);
    return ok && n >= 0 && n < m_sources.Count() ? n : -1;
}

int TfrxPageTable::ObjectCount(int index) const
{
    const Page &page = m_pages[size_t(index)];
    // In memory the depth-0 records are counted; otherwise the element's own child count is used,
    // without loading the page.
    return page.Element->InMemory() ? page.Data.Count() : int(page.Element->Count());
}

void TfrxPageTable::Materialize(int index, TfrxXMLItem *into)
{
    // Called for its loading alone; the returned records are read by materialize.
    Data(index);
    materialize(m_pages[size_t(index)], into);
}

std::unique_ptr<TfrxXMLItem> TfrxPageTable::PageElement(int index)
{
    Data(index);
    const Page &page = m_pages[size_t(index)];
    // The copy is a new element outside the document, owned by the caller; the page keeps its
    // records and childless element.
    auto item = std::make_unique<TfrxXMLItem>(page.Element->ElementName());
    item->SetAttrText(page.Element->AttrText());
    item->SetMayUnload(page.Element->MayUnload());
    materialize(page, item.get());
    return item;
}

// --- file cache

void TfrxPageTable::Unload(int index)
{
    Page &page = m_pages[size_t(index)];
    TfrxXMLItem *element = page.Element;
    // Pages out already, and pinned pages (first two, full form), are left as they are.
    if (!element->InMemory() || !element->MayUnload())
        return;
    // The records become the element's children so UnloadItem can write them.
    materialize(page, element);
    try {
        m_document.UnloadItem(element);
    } catch (...) {
        // The records are still here; the elements made for the write go.
        element->Clear();
        element->SetInMemory(true);
        // Rethrown with the page still in memory and its records intact.
        throw;
    }
    page.Data.Clear();
    page.Data.Squeeze();
}

void TfrxPageTable::UnloadBefore(int last)
{
    // Walks back from last - 1 and stops at the first page already out, since earlier pages went
    // out before it. With last = 10 and pages 0..4 out, pages 9 down to 5 are unloaded. Pinned
    // pages are skipped by Unload without ending the walk.
    for (int i = qMin(last, Count()) - 1; i >= 0; --i) {
        if (!m_pages[size_t(i)].Element->InMemory())
            break;
        Unload(i);
    }
}

void TfrxPageTable::UpdateUnloadFlags()
{
    for (int i = 0; i < Count(); ++i) {
        TfrxXMLItem *element = m_pages[size_t(i)].Element;
        // Index 1 never unloads; index 2 may, unless its element is "TfrxReportPage" or
        // "TfrxDMPPage".
        const bool may = i >= 2 && !IsFullFormName(element->ElementName());
        if (may == element->MayUnload())
            continue;
        // A page that loses the flag is loaded first, so a pinned page is always held as records.
        if (!may)
            Data(i);
        element->SetMayUnload(may);
    }
}

qint64 TfrxPageTable::PackedBytes() const
{
    qint64 total = 0;
    // A page out of memory has cleared records and adds nothing.
    for (const Page &p : m_pages)
        total += p.Data.ByteSize();
    return total;
}

// --- records and elements

void TfrxPageTable::materialize(const Page &page, TfrxXMLItem *into) const
{
    // chain[d] is the element that records of depth d + 1 go under; a record
    // can only be one level deeper than the one before it.
    QList<TfrxXMLItem *> chain{into};
    TfrxPreviewPageData::Cursor c = page.Data.Records();
    TfrxPageRecord r;
    while (c.Next(r)) {
        // A depth more than one level below the previous record is clamped to the deepest element
        // so far; resize drops deeper elements when depth goes back up. Depths 0, 1, 1, 0: both 1s
        // go under the first 0's element, the last 0 under into.
        const int depth = qMin(r.Depth, int(chain.size()) - 1);
        chain.resize(depth + 1);
        // A name id outside the name table gives an element with an empty name.
        TfrxXMLItem *item = chain.last()->Add(r.NameId < m_sources.NameCount() ? m_sources.Name(r.NameId) : QString());
        item->SetAttrText(r.AttrText(&m_texts));
        chain.append(item);
    }
}

void TfrxPageTable::pack(Page &page, const TfrxXMLItem *from)
{
    page.Data.Clear();
    // Explicit stack: element trees read from a file may be deep.
    struct Frame
    {
        const TfrxXMLItem *Item;
        qsizetype Next;
    };
    QList<Frame> stack{{from, 0}};
    while (!stack.isEmpty()) {
        Frame &f = stack.last();
        if (f.Next >= f.Item->Count()) {
            stack.removeLast();
            continue;
        }
        const TfrxXMLItem *child = f.Item->Item(f.Next++);
        // Children of from sit one frame deep, so they get depth 0.
        const int depth = int(stack.size()) - 1;
        const int nameId = m_sources.Intern(child->ElementName());
        m_scratch.clear();
        // The Fields form is used only when the name is one of a source object and ToFields can
        // stand for the text; otherwise the text is kept verbatim in the Text form.
        if (m_sources.OfName(nameId) && TfrxRecordText::ToFields(child->AttrText(), m_scratch, &m_texts))
            page.Data.Append(depth, nameId, TfrxRecordForm::Fields, m_scratch);
        else
            page.Data.AppendText(depth, nameId, child->AttrText());
        // f is not touched after this append, which may move the list's storage.
        if (child->Count() > 0)
            stack.append({child, 0});
    }
    page.Data.Squeeze();
}
