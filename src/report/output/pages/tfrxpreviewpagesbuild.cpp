// The store's read side: rebuilding page objects, page sizes, the file cache
// moves between packed records and elements, and page editing.
#include "report/output/pages/tfrxpreviewpages.h"

#include "platform/loderaerror.h"
#include "report/base/frxunits.h"
#include "report/base/tfrxxmlitem.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxxmlserializer.h"

// Tells a page element in full form, named after a page class, from one named "page" + source
// index; a full-form page is rebuilt from its own tree and is never unloaded.
bool TfrxPreviewPages::isFullFormName(const QString &name)
{
    return name.compare(QLatin1String("TfrxReportPage"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("TfrxDMPPage"), Qt::CaseInsensitive) == 0;
}

// Reads the digits after "page" as the source page index; a bare "page", a non-number or an index
// outside the source pages gives -1. With five source pages, "page3" gives 3 and "page7" gives -1.
int TfrxPreviewPages::sourceIndexOf(const OutputPage &page) const
{
    const QString &name = page.Element->ElementName();
    if (!name.startsWith(QLatin1String("page"), Qt::CaseInsensitive) || name.size() == 4)
        return -1;
    bool ok = false;
    const int n = name.mid(4).toInt(&ok);
    return ok && n >= 0 && n < m_sources.Count() ? n : -1;
}

// Expands the packed records into child elements of `into`; a name id past the source name table
// gives an empty name.
void TfrxPreviewPages::materialize(const OutputPage &page, TfrxXMLItem *into) const
{
    page.Data.ToItems(into, [this](int id) { return id < m_sources.NameCount() ? m_sources.Name(id) : QString(); });
}

// The reverse of materialize: the element's children become records with interned names and are
// then dropped, so an in-memory page element keeps only its name and attributes.
void TfrxPreviewPages::packChildren(OutputPage &page)
{
    page.Data.FromItems(page.Element, [this](const QString &name) { return m_sources.Intern(name); });
    page.Element->Clear();
    page.Element->SetInMemory(true);
}

// A page in the file cache is read back as elements through LoadItem and packed again before its
// records are used.
void TfrxPreviewPages::ensureLoaded(int index)
{
    OutputPage &page = m_pages[index];
    if (page.Element->InMemory())
        return;
    m_document.LoadItem(page.Element);
    packChildren(page);
}

// Only a page that is in memory and marked to unload is written out; the first two pages and
// full-form pages are never marked.
void TfrxPreviewPages::unloadPage(int index)
{
    OutputPage &page = m_pages[index];
    TfrxXMLItem *element = page.Element;
    if (!element->InMemory() || !element->MayUnload())
        return;
    materialize(page, element);
    // If the write fails, the page stays in memory with its records, and the error goes on to the
    // caller.
    try {
        m_document.UnloadItem(element);
    } catch (...) {
        // The records are still here; the elements made for the write go.
        element->Clear();
        element->SetInMemory(true);
        throw;
    }
    // Records are freed only after the write succeeds; Squeeze gives back the array's capacity.
    page.Data.Clear();
    page.Data.Squeeze();
}

// Returns a separate copy with children; the stored element stays childless, so the caller owns
// the result.
std::unique_ptr<TfrxXMLItem> TfrxPreviewPages::PageElement(int index)
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    ensureLoaded(index);
    const OutputPage &page = m_pages[index];
    auto item = std::make_unique<TfrxXMLItem>(page.Element->ElementName());
    item->SetAttrText(page.Element->AttrText());
    item->SetMayUnload(page.Element->MayUnload());
    materialize(page, item.get());
    return item;
}

TfrxReportPage *TfrxPreviewPages::BuildPage(int index)
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    // While a run is going the cache is not consulted, so each call rebuilds and includes the
    // records added since; the result still goes into the cache.
    if (!m_running)
        if (TfrxReportPage *cached = m_cache.Find(index))
            return cached;
    ensureLoaded(index);
    TfrxReportPage *page = rebuild(index);
    // Insert gives the index of the page it pushed out, or a negative number; with the file cache
    // on, that page's records leave memory as well.
    const int dropped = m_cache.Insert(index, page);
    const TfrxEngineOptions *options = Report() ? Report()->EngineOptions() : nullptr;
    if (dropped >= 0 && dropped < PageCount() && options && options->UseFileCache())
        unloadPage(dropped);
    return page;
}

TfrxReportPage *TfrxPreviewPages::rebuild(int index)
{
    const OutputPage &op = m_pages[index];
    auto *page = new TfrxReportPage(nullptr);
    TfrxXMLSerializer serializer;
    // A full-form page is read whole from its records; a read error keeps what was read so far.
    if (isFullFormName(op.Element->ElementName())) {
        TfrxXMLItem tree(op.Element->ElementName());
        tree.SetAttrText(op.Element->AttrText());
        materialize(op, &tree);
        try {
            serializer.ReadComponentTree(page, &tree);
        } catch (const LoderaError &) {
            // What was read stays; a rebuilt page is shown as far as it goes.
        }
        page->ArrangeAlignedChildren();
        return page;
    }
    // Otherwise the page's own properties come from its source page without children, and the
    // objects come from the records below.
    if (TfrxReportPage *source = m_sources.Page(sourceIndexOf(op))) {
        try {
            page->AssignFrom(source, TfrxWithChildren::No);
        } catch (const LoderaError &) {
        }
    }
    // chain[d] is the object that records of depth d + 1 hang under; a record
    // that could not be built leaves a gap, and its children are skipped too.
    QList<TfrxComponent *> chain{page};
    TfrxPreviewPageData::Cursor c = op.Data.Records();
    TfrxPageRecord r;
    while (c.Next(r)) {
        if (r.Depth >= TfrxXMLSerializer::MaxDepth)
            continue;
        // A record of depth d hangs under chain[d], and deeper records clamp to the last object.
        // With chain {page, band, memo}, a depth-1 record cuts the chain to {page, band} and hangs
        // under band; with chain {page, band}, a depth-5 record also hangs under band.
        const int depth = qMin(r.Depth, int(chain.size()) - 1);
        chain.resize(depth + 1);
        TfrxComponent *parent = chain.last();
        TfrxComponent *obj = nullptr;
        // A gap (null parent) appends null again, so every descendant of a failed record is
        // skipped.
        if (parent) {
            const TfrxSourceObject *source = m_sources.OfName(r.NameId);
            try {
                // Without an owner: names repeat on an output page (every row
                // of a list has the same memos), which a tree would refuse.
                // The template text, compiled once, and then the differences.
                QObject *made = source ? serializer.ObjectFromText(nullptr, source->TemplateCompiled, r.Attrs)
                                       : serializer.ObjectFromText(nullptr, m_sources.Name(r.NameId)
                                                                                + QLatin1Char(' ') + r.Attrs);
                obj = qobject_cast<TfrxComponent *>(made);
                // A page or report cannot be placed as a child object and is deleted.
                if (!obj || qobject_cast<TfrxPage *>(obj) || qobject_cast<TfrxReport *>(obj)) {
                    delete made;
                    obj = nullptr;
                }
            } catch (const LoderaError &) {
                obj = nullptr;
            }
            if (obj) {
                if (source) {
                    try {
                        // The object was made without an owner, so it takes its name from the
                        // source copy here.
                        obj->SetName(source->Copy->Name());
                    } catch (const LoderaError &) {
                    }
                }
                obj->SetParent(parent);
            }
        }
        chain.append(obj);
    }
    page->ArrangeAlignedChildren();
    return page;
}

QSize TfrxPreviewPages::PagePixelSize(int index)
{
    if (index < 0 || index >= PageCount())
        return {0, 0};
    // The size comes from the source page when there is one, which avoids a rebuild; otherwise
    // from a built page, which the cache then holds.
    const TfrxComponent *page = m_sources.Page(sourceIndexOf(m_pages[index]));
    if (!page)
        page = BuildPage(index);
    if (!page)
        return {0, 0};
    return {frxRound(page->Width()), frxRound(page->Height())};
}

// --- editing

void TfrxPreviewPages::InsertEmptyPage(int index)
{
    // The new page takes the name and attributes of the page at `index`, so it has the same source
    // page but no records; it goes in before that page.
    if (index < 0 || index >= PageCount())
        return;
    auto *element = new TfrxXMLItem(m_pages[index].Element->ElementName());
    element->SetAttrText(m_pages[index].Element->AttrText());
    pagesItem()->InsertItem(index, element);
    OutputPage page;
    page.Element = element;
    m_pages.insert(m_pages.begin() + index, std::move(page));
    m_cache.Clear();
    updateUnloadFlags();
}

void TfrxPreviewPages::RemovePage(int index)
{
    // The last remaining page is never removed.
    if (PageCount() <= 1 || index < 0 || index >= PageCount())
        return;
    delete m_pages[index].Element;
    m_pages.erase(m_pages.begin() + index);
    // Keeps the write page inside the shortened list.
    if (m_writePage >= PageCount())
        m_writePage = PageCount() - 1;
    m_cache.Clear();
    updateUnloadFlags();
}

void TfrxPreviewPages::ReplacePage(int index, TfrxReportPage *page)
{
    if (!page || index < 0 || index >= PageCount())
        return;
    // The page may be one of the cache's own: take its tree before the cache goes.
    TfrxXMLItem tree;
    TfrxXMLSerializer serializer;
    serializer.WriteComponentTree(page, TfrxWithChildren::Yes, &tree);
    m_cache.Clear();
    OutputPage &op = m_pages[index];
    op.Element->Clear();
    op.Element->SetElementName(tree.ElementName());
    op.Element->SetAttrText(tree.AttrText());
    // A replaced page is in full form: it stays in memory and never unloads, and its records come
    // from the tree taken above.
    op.Element->SetMayUnload(false);
    op.Element->SetInMemory(true);
    op.Data.FromItems(&tree, [this](const QString &name) { return m_sources.Intern(name); });
}

// A page may unload only from index 2 on and only with a "page" + N name; a page that loses the
// mark is loaded first, so its records are in memory.
void TfrxPreviewPages::updateUnloadFlags()
{
    for (int i = 0; i < PageCount(); ++i) {
        TfrxXMLItem *element = m_pages[i].Element;
        const bool may = i >= 2 && !isFullFormName(element->ElementName());
        if (may == element->MayUnload())
            continue;
        if (!may)
            ensureLoaded(i);
        element->SetMayUnload(may);
    }
}
