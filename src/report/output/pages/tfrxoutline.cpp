/*
 * Keeps the report outline as nested "item" elements under the document's "outline" element, each
 * with text, page and top attributes. m_current is the element where AddItem appends, and a null
 * m_current means the outline element itself. The Level calls move m_current. ShiftItems and
 * ShiftFrom rewrite page and top in place. TruncateRoot deletes top-level items and returns to the
 * root.
 */
#include "report/output/pages/tfrxoutline.h"

#include "report/base/tfrxxmldocument.h"
#include "report/base/tfrxxmlitem.h"

#include <QList>

TfrxOutline::TfrxOutline(TfrxXMLDocument *document, std::function<int()> pageIndex)
    : m_document(document), m_pageIndex(std::move(pageIndex))
{
}

TfrxXMLItem *TfrxOutline::RootItem() const
{
    // FindOrAdd creates the outline element on first use, so this never returns null for a valid
    // document.
    return m_document->Root()->FindOrAdd(QStringLiteral("outline"));
}

TfrxXMLItem *TfrxOutline::CurItem() const
{
    return m_current ? m_current : RootItem();
}

void TfrxOutline::AddItem(const QString &text, int top)
{
    TfrxXMLItem *item = CurItem()->Add(QStringLiteral("item"));
    item->SetAttr(QStringLiteral("text"), text);
    item->SetAttr(QStringLiteral("page"), QString::number(m_pageIndex()));
    item->SetAttr(QStringLiteral("top"), QString::number(top));
    // Adding also descends into the new item, so the next AddItem nests under it until LevelUp or
    // LevelRoot is called.
    m_current = item;
}

void TfrxOutline::LevelRoot()
{
    m_current = nullptr;
}

void TfrxOutline::LevelUp()
{
    TfrxXMLItem *cur = CurItem();
    // A top-level item's parent is the outline element, which maps back to nullptr so the state
    // matches LevelRoot. At the root this does nothing.
    if (cur != RootItem())
        m_current = cur->ParentItem() == RootItem() ? nullptr : cur->ParentItem();
}

void TfrxOutline::LevelDown(int index)
{
    TfrxXMLItem *cur = CurItem();
    // An out-of-range index leaves the current element unchanged.
    if (index >= 0 && index < cur->Count())
        m_current = cur->Item(index);
}

int TfrxOutline::Count() const
{
    return int(CurItem()->Count());
}

TfrxOutlineEntry TfrxOutline::GetItem(int index) const
{
    TfrxXMLItem *cur = CurItem();
    // For an index out of range, an empty entry is returned.
    if (index < 0 || index >= cur->Count())
        return {};
    const TfrxXMLItem *item = cur->Item(index);
    return {item->GetAttr(QStringLiteral("text")), item->GetAttr(QStringLiteral("page")).toInt(),
            item->GetAttr(QStringLiteral("top")).toInt()};
}

// Every item from fromIndex on, with all of its descendants, gets page + 1 and top + delta. A
// worklist replaces recursion, and a negative fromIndex counts from 0.
void TfrxOutline::ShiftItems(int fromIndex, int delta)
{
    TfrxXMLItem *cur = CurItem();
    QList<TfrxXMLItem *> todo;
    for (qsizetype i = qMax(0, fromIndex); i < cur->Count(); ++i)
        todo.append(cur->Item(i));
    while (!todo.isEmpty()) {
        TfrxXMLItem *item = todo.takeLast();
        item->SetAttr(QStringLiteral("page"), QString::number(item->GetAttr(QStringLiteral("page")).toInt() + 1));
        item->SetAttr(QStringLiteral("top"), QString::number(item->GetAttr(QStringLiteral("top")).toInt() + delta));
        for (qsizetype i = 0; i < item->Count(); ++i)
            todo.append(item->Item(i));
    }
}

TfrxCustomOutline::Mark TfrxOutline::Position() const
{
    return {CurItem(), Count()};
}

void TfrxOutline::ShiftFrom(const Mark &mark, int delta)
{
    // Items are only freed with the whole outline (a new run or pass), never
    // while output is kept, so the mark's item is still in the tree.
    if (!mark.parent)
        return;
    TfrxXMLItem *current = m_current;
    // The mark's element is made current only while ShiftItems runs, and the caller's position is
    // restored afterwards.
    m_current = static_cast<TfrxXMLItem *>(const_cast<void *>(mark.parent));
    ShiftItems(mark.index, delta);
    m_current = current;
}

void TfrxOutline::TruncateRoot(int count)
{
    TfrxXMLItem *root = RootItem();
    // Items are removed from the end. A negative count deletes every top-level item.
    while (root->Count() > qMax(count, 0))
        delete root->TakeItem(root->Count() - 1);
    m_current = nullptr;
}
