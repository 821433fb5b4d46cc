#include "report/output/pages/tfrxpagebuilder.h"

#include "platform/loderaerror.h"
#include "report/base/tfrxxmlitem.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxxmlserializer.h"
#include "report/output/pages/tfrxpagetable.h"
#include "report/output/pages/tfrxrecordapplier.h"
#include "report/output/pages/tfrxsourcepages.h"

namespace {

// The object of one record, or none.
TfrxComponent *buildObject(TfrxXMLSerializer &serializer, const TfrxSourcePages &sources, const TfrxTextTable &texts,
                           const TfrxPageRecord &r)
{
    const TfrxSourceObject *source = sources.OfName(r.NameId);
    QObject *made = nullptr;
    try {
        // Without an owner: names repeat on an output page (every row of a
        // list has the same memos), which a tree would refuse.
        if (!source)
            made = serializer.ObjectFromText(nullptr, sources.Name(r.NameId) + QLatin1Char(' ') + r.AttrText(&texts));
        else if (r.Form == TfrxRecordForm::Text)
            made = serializer.ObjectFromText(nullptr, source->TemplateCompiled, QString::fromUtf8(r.Body));
        else
            made = serializer.ObjectFromText(nullptr, source->TemplateCompiled, QString());
    } catch (const LoderaError &) {
        return nullptr;
    }
    auto *obj = qobject_cast<TfrxComponent *>(made);
    if (!obj || qobject_cast<TfrxPage *>(obj) || qobject_cast<TfrxReport *>(obj)) {
        delete made;
        return nullptr;
    }
    if (source) {
        if (r.Form == TfrxRecordForm::Fields)
            TfrxRecordApplier::Apply(obj, r.Body, &texts);
        try {
            obj->SetName(source->Copy->Name());
        } catch (const LoderaError &) {
        }
    }
    return obj;
}

} // namespace

TfrxReportPage *TfrxPageBuilder::Build(int index)
{
    if (m_pages.IsFullForm(index))
        return buildFullForm(index);
    const TfrxPreviewPageData &data = m_pages.Data(index);
    auto *page = new TfrxReportPage(nullptr);
    const int sourceIndex = m_pages.SourceIndex(index);
    if (TfrxReportPage *source = m_sources.Page(sourceIndex)) {
        // The source page's own members, as copying it would give them.
        try {
            if (TfrxXMLItem *members = m_sources.PageMembers(sourceIndex))
                TfrxXMLSerializer().ReadComponentTree(page, members);
            else
                page->AssignFrom(source, TfrxWithChildren::No);
        } catch (const LoderaError &) {
        }
    }
    TfrxXMLSerializer serializer;
    // chain[d] is the object that records of depth d + 1 hang under; a record
    // that could not be built leaves a gap, and its children are skipped too.
    QList<TfrxComponent *> chain{page};
    TfrxPreviewPageData::Cursor c = data.Records();
    TfrxPageRecord r;
    while (c.Next(r)) {
        if (r.Depth >= TfrxXMLSerializer::MaxDepth)
            continue;
        const int depth = qMin(r.Depth, int(chain.size()) - 1);
        chain.resize(depth + 1);
        TfrxComponent *parent = chain.last();
        TfrxComponent *obj = parent ? buildObject(serializer, m_sources, m_texts, r) : nullptr;
        if (obj)
            obj->SetParent(parent);
        chain.append(obj);
    }
    page->ArrangeAlignedChildren();
    return page;
}

TfrxReportPage *TfrxPageBuilder::buildFullForm(int index)
{
    const TfrxXMLItem *element = m_pages.Element(index);
    TfrxXMLItem tree(element->ElementName());
    tree.SetAttrText(element->AttrText());
    m_pages.Materialize(index, &tree);
    auto *page = new TfrxReportPage(nullptr);
    try {
        TfrxXMLSerializer().ReadComponentTree(page, &tree);
    } catch (const LoderaError &) {
        // What was read stays; a rebuilt page is shown as far as it goes.
    }
    page->ArrangeAlignedChildren();
    return page;
}
