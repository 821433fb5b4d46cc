#pragma once
// TfrxPageTable: the output pages of the store, each an element of the
// document and its packed records.
//
// Every output page has an element under the document's "previewpages": named
// "page" + the index of its source page and without attributes, or a full-form
// "TfrxReportPage" element after ReplacePage or from a file. While a page is in
// memory its objects are its records (TfrxPreviewPageData) and the element has
// no children. With the file cache (EngineOptions.UseFileCache) a page that may
// unload (any but the first two, and no full-form page) can be written out:
// its records become the element's children, the document's UnloadItem writes
// them to the cache file and drops them with the records, and Data reads the
// page back through LoadItem when it is wanted again. A page read from a file
// partially is out of memory the same way, its children still in the stream.
//
// Between records and elements the table converts: records to children with
// their attribute text, children to records of the Fields form where the text
// allows (see tfrxpreviewpagedata.h).
#include "report/output/pages/tfrxpreviewpagedata.h"

#include <memory>
#include <vector>

class TfrxSourcePages;
class TfrxTextTable;
class TfrxXMLDocument;
class TfrxXMLItem;

class TfrxPageTable
{
public:
    TfrxPageTable(TfrxXMLDocument &document, TfrxSourcePages &sources, TfrxTextTable &texts);

    int Count() const { return int(m_pages.size()); }
    // The "previewpages" element, made when missing.
    TfrxXMLItem *PagesItem();
    // Forgets every page; their elements go with the document.
    void Forget() { m_pages.clear(); }

    // --- pages
    // A new last page made from that source page; the first two never unload.
    void AppendPage(int sourceIndex);
    // Before page index, a page like it without objects.
    void InsertEmptyPage(int index);
    void RemovePage(int index);
    // Removes the pages from that index on.
    void RemoveFrom(int index);
    // Page index becomes the full-form tree (a page's element tree with all its
    // objects); it no longer unloads.
    void ReplacePage(int index, const TfrxXMLItem &tree);
    // Takes the pages the document's "previewpages" holds, as read from a file.
    void TakeDocumentPages();

    // --- one page
    // The page's records, read back from the cache or the stream first.
    TfrxPreviewPageData &Data(int index);
    const TfrxXMLItem *Element(int index) const { return m_pages[size_t(index)].Element; }
    bool InMemory(int index) const;
    bool IsFullForm(int index) const;
    // The source page a "page" + N element names, or -1.
    int SourceIndex(int index) const;
    // Objects placed on the page, counted without loading it.
    int ObjectCount(int index) const;
    void Squeeze(int index) { m_pages[size_t(index)].Data.Squeeze(); }
    // The page's records as children of into.
    void Materialize(int index, TfrxXMLItem *into);
    // A copy of the page's element with its objects as children.
    std::unique_ptr<TfrxXMLItem> PageElement(int index);

    // --- file cache
    // Writes a page that may unload to the cache and drops its records.
    void Unload(int index);
    // Unloads the pages before `last`, walking back until one is out already.
    void UnloadBefore(int last);
    // Pages 0 and 1 and full-form pages stay in memory; any other may unload.
    void UpdateUnloadFlags();

    // Bytes the records of all pages in memory take.
    qint64 PackedBytes() const;

    static bool IsFullFormName(const QString &name);

private:
    struct Page
    {
        TfrxXMLItem *Element = nullptr; // child of "previewpages"
        TfrxPreviewPageData Data;
    };

    void pack(Page &page, const TfrxXMLItem *from);
    void materialize(const Page &page, TfrxXMLItem *into) const;

    TfrxXMLDocument &m_document;
    TfrxSourcePages &m_sources;
    TfrxTextTable &m_texts;
    std::vector<Page> m_pages;
    QByteArray m_scratch;
};
