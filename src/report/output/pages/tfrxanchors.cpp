/*
 * Keeps anchors as item elements under the document root's anchors element, which Store adds the
 * first time it is needed. Store appends, Find scans from the end, and PageOf turns the stored
 * 0-based page into a 1-based one.
 */
#include "report/output/pages/tfrxanchors.h"

#include "report/base/frxunits.h"
#include "report/base/tfrxxmldocument.h"
#include "report/base/tfrxxmlitem.h"

namespace {
const QString kAnchors = QStringLiteral("anchors");
}

void TfrxAnchors::Store(const QString &text, int page, double top)
{
    TfrxXMLItem *item = m_document.Root()->FindOrAdd(kAnchors)->Add(QStringLiteral("item"));
    item->SetAttr(QStringLiteral("text"), text);
    item->SetAttr(QStringLiteral("page"), QString::number(page));
    // The top is stored rounded, so 12.6 becomes 13.
    item->SetAttr(QStringLiteral("top"), QString::number(frxRound(top)));
}

TfrxXMLItem *TfrxAnchors::Find(const QString &text) const
{
    const TfrxXMLItem *anchors = m_document.Root()->FindItem(kAnchors);
    if (!anchors)
        return nullptr;
    // The scan goes backwards so that the most recently stored anchor with that text wins, with
    // case ignored.
    for (qsizetype i = anchors->Count() - 1; i >= 0; --i)
        if (anchors->Item(i)->GetAttr(QStringLiteral("text")).compare(text, Qt::CaseInsensitive) == 0)
            return anchors->Item(i);
    return nullptr;
}

int TfrxAnchors::PageOf(const QString &text) const
{
    const TfrxXMLItem *item = Find(text);
    // A stored page of 0 gives 1, the same result as having no anchor at all.
    return item ? item->GetAttr(QStringLiteral("page")).toInt() + 1 : 1;
}

bool TfrxAnchors::IsAnchorsItem(const TfrxXMLItem *item)
{
    return item->ElementName() == kAnchors;
}
