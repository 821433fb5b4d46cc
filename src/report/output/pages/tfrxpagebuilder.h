#pragma once
// TfrxPageBuilder: an output page rebuilt as a live page object.
//
// A "page" + N page becomes a copy of source page N's own members (paper,
// margins; no children) with an object per record, each under the object of
// the record it belongs to: an object of a Fields record is its source
// object's template with the fields set on it, one of a Text record is read
// from its text (see tfrxpreviewpagedata.h); objects get their source object's
// name. A full-form page is read as the element tree it is. Either way the page
// then aligns its children.
//
// Rebuilding is forgiving: a record that builds no object (a class outside the
// registry, a page or a report where an object should be) is left out with
// whatever hangs under it, and the page is shown as far as it goes.
class TfrxPageTable;
class TfrxReportPage;
class TfrxSourcePages;
class TfrxTextTable;

class TfrxPageBuilder
{
public:
    TfrxPageBuilder(TfrxPageTable &pages, const TfrxSourcePages &sources, const TfrxTextTable &texts)
        : m_pages(pages), m_sources(sources), m_texts(texts)
    {
    }

    // A new page without owner; the caller takes it.
    TfrxReportPage *Build(int index);

private:
    TfrxReportPage *buildFullForm(int index);

    TfrxPageTable &m_pages;
    const TfrxSourcePages &m_sources;
    const TfrxTextTable &m_texts;
};
