/*
 * Writes the store's document as a prepared report and reads one back into an empty store. Write
 * fills the "report", "sourcepages" and "dictionary" elements under the root, then streams the
 * root's children in order with a flat writer, producing the output pages one at a time: a page
 * out of memory from its own element, a page in memory as a temporary copy from PageElement. The
 * added parts are cleared after the write. Read loads the document, checks the root, then takes
 * the report's preview members, the source pages and the aliases before the output pages, whose
 * packing looks names up in the source pages just made.
 */
#include "report/output/pages/tfrxpreparedfile.h"

#include "report/base/frxxmlescape.h"
#include "report/base/tfrxxmldocument.h"
#include "report/base/tfrxxmlerror.h"
#include "report/base/tfrxxmlitem.h"
#include "report/base/tfrxxmlwriter.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxxmlserializer.h"
#include "report/output/pages/tfrxpagetable.h"
#include "report/output/pages/tfrxsourcepages.h"

namespace {

QString flagText(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

bool flagValue(const QString &text)
{
    // "1" or any case of "True" gives true; anything else, "0" included, gives false.
    return text == QLatin1String("1") || text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TfrxPreparedFile::Write(QIODevice *stream)
{
    TfrxXMLItem *root = m_document.Root();
    TfrxXMLItem *pagesItem = m_pages.PagesItem();

    TfrxXMLItem *reportItem = root->FindOrAdd(QStringLiteral("report"));
    reportItem->Clear();
    if (m_report) {
        // The element is named after the report's runtime class name.
        TfrxXMLItem *r = reportItem->Add(QString::fromLatin1(m_report->metaObject()->className()));
        r->SetAttr(QStringLiteral("DotMatrixReport"), flagText(m_report->DotMatrixReport()));
        r->SetAttr(QStringLiteral("PreviewOptions.OutlineVisible"), flagText(m_report->PreviewOptions()->OutlineVisible()));
        r->SetAttr(QStringLiteral("PreviewOptions.OutlineWidth"),
                   QString::number(m_report->PreviewOptions()->OutlineWidth()));
        r->SetAttrText(r->AttrText().trimmed());
    }

    TfrxXMLItem *sourceItem = root->FindOrAdd(QStringLiteral("sourcepages"));
    sourceItem->Clear();
    TfrxXMLSerializer serializer;
    // Each source page is written with all its children, in index order, as a new child of
    // "sourcepages"; reading adds them back in the same order.
    for (int i = 0; i < m_sources.Count(); ++i)
        serializer.WriteComponentTree(m_sources.Page(i), TfrxWithChildren::Yes, sourceItem->Add());

    TfrxXMLItem *dictItem = root->FindOrAdd(QStringLiteral("dictionary"));
    dictItem->Clear();
    const TfrxDictionary &dict = m_sources.Dictionary();
    // Each alias becomes an element of that name whose "name" attribute holds the escaped source
    // name; readDictionary reads the same pair back.
    for (const QString &alias : dict.SortedAliases())
        dictItem->Add(alias)->SetAttrText(QLatin1String("name=\"") + EscapeXML(dict.GetSourceName(alias))
                                          + QLatin1Char('"'));

    TfrxXMLWriter writer(stream, TfrxXMLIndent::Flat);
    writer.WriteHeader();
    writer.Write(QLatin1Char('<') + root->ElementName() + QLatin1Char('>'));
    for (qsizetype i = 0; i < root->Count(); ++i) {
        TfrxXMLItem *child = root->Item(i);
        // Every root child but "previewpages" is written whole; "previewpages" is written by hand
        // so that its pages can be produced one at a time.
        if (child != pagesItem) {
            writer.WriteRootItem(child, &m_document);
            continue;
        }
        if (m_pages.Count() == 0) {
            writer.Write(QLatin1Char('<') + child->ElementName() + QLatin1String("/>"));
            continue;
        }
        writer.Write(QLatin1Char('<') + child->ElementName() + QLatin1Char('>'));
        for (int p = 0; p < m_pages.Count(); ++p) {
            // The element of a page out of memory is written with the document, which supplies its
            // children from the cache file or stream; const_cast because Element returns a const
            // pointer.
            if (!m_pages.InMemory(p)) {
                writer.WriteRootItem(const_cast<TfrxXMLItem *>(m_pages.Element(p)), &m_document);
                continue;
            }
            // The copy lives only for this call, so at most one page's element tree exists at a
            // time.
            writer.WriteRootItem(m_pages.PageElement(p).get(), &m_document);
        }
        writer.Write(QLatin1String("</") + child->ElementName() + QLatin1Char('>'));
    }
    writer.Write(QLatin1String("</") + root->ElementName() + QLatin1Char('>'));
    writer.Flush();

    // The file's own parts are not kept in memory between saves.
    sourceItem->Clear();
    dictItem->Clear();
}

void TfrxPreparedFile::Read(QIODevice *stream, TfrxXMLLoad mode)
{
    m_document.LoadFromStream(stream, mode);
    TfrxXMLItem *root = m_document.Root();
    // The root name is compared case-insensitively; any other root raises format error 0, and the
    // next line gives the name its canonical case.
    if (root->ElementName().compare(QLatin1String("preparedreport"), Qt::CaseInsensitive) != 0)
        throw TfrxXMLError(0);
    root->SetElementName(QStringLiteral("preparedreport"));
    readReportItem();
    readSourcePages();
    readDictionary();
    m_pages.TakeDocumentPages();
}

void TfrxPreparedFile::readReportItem()
{
    // Only the report's preview members travel in a prepared report; nothing
    // else of the report is taken from a file.
    const TfrxXMLItem *reportItem = m_document.Root()->FindItem(QStringLiteral("report"));
    // With no report, no "report" element or an empty one, the report is left as it is.
    if (!m_report || !reportItem || reportItem->Count() == 0)
        return;
    const TfrxXMLItem *r = reportItem->Item(0);
    const QString dotMatrix = r->GetAttr(QStringLiteral("DotMatrixReport"));
    // Each member is set only when its attribute is present; an empty one keeps the report's
    // value, and the width only when it parses as an integer.
    if (!dotMatrix.isEmpty())
        m_report->SetDotMatrixReport(flagValue(dotMatrix));
    const QString visible = r->GetAttr(QStringLiteral("PreviewOptions.OutlineVisible"));
    if (!visible.isEmpty())
        m_report->PreviewOptions()->SetOutlineVisible(flagValue(visible));
    bool ok = false;
    const int width = r->GetAttr(QStringLiteral("PreviewOptions.OutlineWidth")).toInt(&ok);
    if (ok)
        m_report->PreviewOptions()->SetOutlineWidth(width);
}

void TfrxPreparedFile::readSourcePages()
{
    TfrxXMLItem *sourceItem = m_document.Root()->FindItem(QStringLiteral("sourcepages"));
    if (!sourceItem)
        return;
    for (qsizetype i = 0; i < sourceItem->Count(); ++i) {
        // The page has no parent, so if reading it throws it is deleted here; once read it is
        // handed to AddLoadedPage.
        auto *page = new TfrxReportPage(nullptr);
        TfrxXMLSerializer serializer;
        try {
            serializer.ReadComponentTree(page, sourceItem->Item(i));
        } catch (...) {
            delete page;
            throw;
        }
        m_sources.AddLoadedPage(page);
    }
    // The elements are cleared once made into pages, so they are not kept beside the objects built
    // from them.
    sourceItem->Clear();
}

void TfrxPreparedFile::readDictionary()
{
    TfrxXMLItem *dictItem = m_document.Root()->FindItem(QStringLiteral("dictionary"));
    if (!dictItem)
        return;
    for (qsizetype i = 0; i < dictItem->Count(); ++i) {
        const TfrxXMLItem *entry = dictItem->Item(i);
        m_sources.AddAlias(entry->ElementName(), entry->GetAttr(QStringLiteral("name")));
    }
    dictItem->Clear();
}
