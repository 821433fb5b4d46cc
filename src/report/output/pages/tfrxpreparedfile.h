#pragma once
// TfrxPreparedFile: prepared report files, written from the store and read
// into it.
//
// A file is the store's document with three parts added for the write: the
// "report" element (the report's preview members), the source pages in full
// under "sourcepages", and the aliases under "dictionary". Output pages are
// written one at a time, their records made into elements just for the write
// (see tfrxpreviewpagedata.h), so saving a long report never holds all its
// element trees at once; a page out of memory is copied from the cache file.
//
// Reading is the one place where the store meets foreign data. It loads the
// document, takes the report's preview members, makes the source pages and the
// aliases, and then the output pages. Malformed markup or a document of
// another kind raises "Invalid file format"; the caller then empties the store.
#include "report/base/tfrxxmlreader.h"

class QIODevice;
class TfrxPageTable;
class TfrxReport;
class TfrxSourcePages;
class TfrxXMLDocument;

class TfrxPreparedFile
{
public:
    TfrxPreparedFile(TfrxReport *report, TfrxXMLDocument &document, TfrxPageTable &pages, TfrxSourcePages &sources)
        : m_report(report), m_document(document), m_pages(pages), m_sources(sources)
    {
    }

    void Write(QIODevice *stream);
    // Into an empty store.
    void Read(QIODevice *stream, TfrxXMLLoad mode);

private:
    void readReportItem();
    void readSourcePages();
    void readDictionary();

    TfrxReport *m_report;
    TfrxXMLDocument &m_document;
    TfrxPageTable &m_pages;
    TfrxSourcePages &m_sources;
};
