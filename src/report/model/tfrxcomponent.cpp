/*
 * Builds the report's object tree and keeps each component's m_parent, its place in the parent's
 * m_objects list and its Qt parent in step. Children are walked depth-first with explicit stacks
 * to list them, look up names and keep names unique. Positions are relative to the parent and are
 * summed upward to give absolute ones. A component that follows its parent's font copies that font
 * again whenever the parent's font changes. ArrangeAlignedChildren moves aligned views against
 * their neighbours and against the component's own edges.
 */
#include "report/model/tfrxcomponent.h"

#include "platform/loderaerror.h"
#include "report/base/tfrxresources.h"
#include "report/model/tfrxdialogpage.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxview.h"

#include <QSet>

#include <algorithm>

TfrxComponent::TfrxComponent(TfrxComponent *AOwner) : m_font(new TfrxFont(this))
{
    // Every change to this font, including a copy pushed down from the parent, runs FontChanged,
    // which clears the parent-font mark and passes the font on to children that follow it.
    m_font->SetOnChange([this] { FontChanged(); });
    if (AOwner)
        SetParent(AOwner);
}

TfrxComponent::~TfrxComponent()
{
    if (m_parent)
        m_parent->m_objects.removeOne(this);
    m_parent = nullptr;
    destroyChildren();
    // The font dies with the QObject children; it must not call back into a
    // half-destroyed component.
    m_font->SetOnChange({});
}

void TfrxComponent::destroyChildren()
{
    // Each deleted child's destructor removes it from m_objects, and that is what shortens the
    // list and ends the loop.
    while (!m_objects.isEmpty())
        delete m_objects.last();
}

void TfrxComponent::SetParent(TfrxComponent *AParent)
{
    if (AParent == m_parent)
        return;
    // Walks up from the new parent; meeting this component on the way means it would become its
    // own ancestor, so the method throws before anything changes.
    for (const TfrxComponent *p = AParent; p; p = p->m_parent)
        if (p == this)
            throw LoderaError(QStringLiteral("%1 kendi içine taşınamaz").arg(m_name.isEmpty() ? NamePrefix() : m_name));
    if (m_parent)
        m_parent->m_objects.removeOne(this);
    m_parent = AParent;
    QObject::setParent(AParent);
    // The component joins the end of the new parent's list, so it comes last in tree walks and in
    // ArrangeAlignedChildren's child order; a null parent only detaches it.
    if (AParent) {
        AParent->m_objects.append(this);
        if (m_parentFont)
            SetParentFont(true);
    }
}

QList<TfrxComponent *> TfrxComponent::AllObjects() const
{
    QList<TfrxComponent *> result;
    // Explicit stack: a hostile template may nest deeper than the call stack allows.
    QList<const TfrxComponent *> stack{this};
    QList<int> next{0};
    while (!stack.isEmpty()) {
        const TfrxComponent *c = stack.last();
        int &i = next.last();
        // When a component has no children left, its frame is popped; otherwise its next child is
        // recorded and pushed. The result is pre-order and leaves out this component: A holding B
        // (which holds C) and D gives B, C, D.
        if (i >= c->m_objects.size()) {
            stack.removeLast();
            next.removeLast();
            continue;
        }
        TfrxComponent *child = c->m_objects[i++];
        result.append(child);
        stack.append(child);
        next.append(0);
    }
    return result;
}

TfrxComponent *TfrxComponent::FindObject(const QString &AName) const
{
    QList<const TfrxComponent *> stack{this};
    QList<int> next{0};
    while (!stack.isEmpty()) {
        const TfrxComponent *c = stack.last();
        int &i = next.last();
        if (i >= c->m_objects.size()) {
            stack.removeLast();
            next.removeLast();
            continue;
        }
        TfrxComponent *child = c->m_objects[i++];
        // Returns the first match in the same pre-order as AllObjects, so the starting component's
        // own name is never checked; childless components are never pushed.
        if (SameName(child->m_name, AName))
            return child;
        if (!child->m_objects.isEmpty()) {
            stack.append(child);
            next.append(0);
        }
    }
    return nullptr;
}

TfrxPage *TfrxComponent::Page() const
{
    for (const TfrxComponent *c = this; c; c = c->m_parent)
        if (auto *p = qobject_cast<TfrxPage *>(const_cast<TfrxComponent *>(c)))
            return p;
    return nullptr;
}

TfrxReport *TfrxComponent::OwnerReport() const
{
    for (const TfrxComponent *c = this; c; c = c->m_parent)
        if (auto *r = qobject_cast<TfrxReport *>(const_cast<TfrxComponent *>(c)))
            return r;
    return nullptr;
}

void TfrxComponent::Clear()
{
    destroyChildren();
}

bool TfrxComponent::SameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // Only ASCII letters are folded and any other character must match exactly, so 'memo1'
        // equals 'MEMO1' but accented letters that differ only in case do not.
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

bool TfrxComponent::IsValidIdent(const QString &s)
{
    if (s.isEmpty())
        return false;
    const auto letter = [](char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(s[0].unicode()))
        return false;
    return std::all_of(s.begin(), s.end(), [&](QChar c) {
        return letter(c.unicode()) || (c.unicode() >= '0' && c.unicode() <= '9');
    });
}

void TfrxComponent::SetName(const QString &AName)
{
    // The exact comparison lets a change of case alone, such as 'memo1' to 'Memo1', go on to the
    // checks, where finding this component itself is allowed.
    if (AName == m_name)
        return;
    // An empty name is taken without any check. The duplicate test runs before the identifier
    // test, so a name that is both taken and invalid reports the duplicate.
    if (!AName.isEmpty()) {
        if (TfrxReport *report = OwnerReport()) {
            TfrxComponent *found = report->FindObject(AName);
            if (found && found != this)
                throw LoderaError(EngineTexts()->GetText(QStringLiteral("prDupl")));
        }
        if (!IsValidIdent(AName))
            throw LoderaError(QStringLiteral("''%1'' is not a valid component name").arg(AName));
        // Outside a report the names of the tree this component hangs in must
        // still stay unique.
        if (!OwnerReport() && m_parent) {
            const TfrxComponent *root = m_parent;
            while (root->m_parent)
                root = root->m_parent;
            TfrxComponent *found = root->FindObject(AName);
            if (found && found != this)
                throw LoderaError(QStringLiteral("A component named %1 already exists").arg(AName));
        }
    }
    m_name = AName;
}

QString TfrxComponent::NamePrefix() const
{
    // 'TfrxMemoView' gives 'Memo': the leading 'Tfrx' is cut, then every 'View' in what remains.
    QString s = QString::fromLatin1(metaObject()->className());
    if (s.startsWith(QLatin1String("Tfrx")))
        s.remove(0, 4);
    s.remove(QLatin1String("View"));
    return s;
}

void TfrxComponent::MakeUniqueName()
{
    const TfrxComponent *scope = OwnerReport();
    if (!scope)
        scope = m_parent;
    QSet<QString> taken;
    if (scope) {
        for (TfrxComponent *c : scope->AllObjects())
            if (c != this && !c->m_name.isEmpty())
                taken.insert(c->m_name.toUpper());
    }
    const QString prefix = NamePrefix();
    // Tries prefix1, prefix2 and so on; with Memo1 and Memo2 taken, a new memo becomes Memo3.
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        // Names are ASCII identifiers here, so upper-casing is the ASCII fold.
        if (!taken.contains(candidate.toUpper())) {
            SetName(candidate);
            return;
        }
    }
}

void TfrxComponent::SetLeft(double v)
{
    if (m_designing && m_restrictions.testFlag(TfrxRestriction::rfDontMove))
        return;
    m_left = v;
}

void TfrxComponent::SetTop(double v)
{
    if (m_designing && m_restrictions.testFlag(TfrxRestriction::rfDontMove))
        return;
    m_top = v;
}

void TfrxComponent::SetWidth(double v)
{
    if (m_designing && m_restrictions.testFlag(TfrxRestriction::rfDontSize))
        return;
    m_width = v;
}

void TfrxComponent::SetHeight(double v)
{
    if (m_designing && m_restrictions.testFlag(TfrxRestriction::rfDontSize))
        return;
    m_height = v;
}

void TfrxComponent::SetBounds(double ALeft, double ATop, double AWidth, double AHeight)
{
    // Each setter checks its own restriction, so an rfDontMove component still takes the new size
    // and only its position is kept.
    SetLeft(ALeft);
    SetTop(ATop);
    SetWidth(AWidth);
    SetHeight(AHeight);
}

double TfrxComponent::AbsLeft() const
{
    // Offsets add up along the parent chain until the top or a dialog page, whose children keep
    // their own coordinates: a memo at Left 5 in a band at Left 20 whose ancestors sit at 0 has
    // AbsLeft 25.
    if (!m_parent || qobject_cast<TfrxDialogPage *>(m_parent))
        return m_left;
    return m_parent->AbsLeft() + m_left;
}

double TfrxComponent::AbsTop() const
{
    if (!m_parent || qobject_cast<TfrxDialogPage *>(m_parent))
        return m_top;
    return m_parent->AbsTop() + m_top;
}

void TfrxComponent::SetFont(const TfrxFont &AFont)
{
    m_font->Assign(AFont);
    // Assigning an equal font reports no change, yet the component still takes
    // the font as its own.
    m_parentFont = false;
}

void TfrxComponent::SetParentFont(bool v)
{
    // Assign runs FontChanged, which clears the mark; m_parentFont is set only afterwards, so the
    // mark survives that callback.
    if (v && m_parent)
        m_font->Assign(*m_parent->m_font);
    m_parentFont = v;
}

void TfrxComponent::FontChanged()
{
    m_parentFont = false;
    for (TfrxComponent *c : std::as_const(m_objects))
        if (c->m_parentFont)
            c->SetParentFont(true);
}

namespace {

// Sort key of a view by its Left: a sign digit, then the magnitude right-aligned
// in nine characters with two decimals, so that text order is numeric order.
QString alignKey(double left)
{
    const double magnitude = left > 0 ? left : -left;
    // Left 12.5 gives '1' followed by '    12.50'.
    return QLatin1Char(left > 0 ? '1' : '0') + QString::asprintf("%9.2f", magnitude);
}

bool overlapVertically(const TfrxComponent *a, const TfrxComponent *b)
{
    return a->AbsTop() < b->AbsTop() + b->Height() && b->AbsTop() < a->AbsTop() + a->Height();
}

} // namespace

void TfrxComponent::ArrangeAlignedChildren()
{
    // Only aligned views move; most bands have none (every row of a list).
    const bool anyAligned = std::any_of(m_objects.cbegin(), m_objects.cend(), [](TfrxComponent *c) {
        const auto *v = qobject_cast<TfrxView *>(c);
        return v && v->Align() != TfrxAlign::baNone;
    });
    if (!anyAligned)
        return;

    // Sorted insertion: a view goes before the views whose key equals its own, so
    // equal keys end up in reverse child order.
    QList<QString> keys;
    QList<TfrxView *> sorted;
    for (TfrxComponent *c : std::as_const(m_objects)) {
        auto *v = qobject_cast<TfrxView *>(c);
        if (!v)
            continue;
        const QString key = alignKey(v->Left());
        const qsizetype at = std::lower_bound(keys.begin(), keys.end(), key) - keys.begin();
        keys.insert(at, key);
        sorted.insert(at, v);
    }

    const qsizetype n = sorted.size();
    // First pass, left to right in key order: a left- or width-aligned view moves its Left to the
    // right edge of the nearest earlier view that overlaps it vertically, or to 0 if there is
    // none; a width-aligned view passes over neighbours that lie further right.
    for (qsizetype i = 0; i < n; ++i) {
        TfrxView *v = sorted[i];
        const TfrxAlign a = v->Align();
        if (a != TfrxAlign::baLeft && a != TfrxAlign::baWidth)
            continue;
        TfrxView *neighbour = nullptr;
        for (qsizetype j = i - 1; j >= 0 && !neighbour; --j) {
            TfrxView *c = sorted[j];
            if (!overlapVertically(c, v))
                continue;
            if (a == TfrxAlign::baWidth && c->Left() > v->Left())
                continue;
            neighbour = c;
        }
        v->SetLeft(neighbour ? neighbour->Left() + neighbour->Width() : 0);
    }

    // Second pass, right to left: right-aligned views move to end at the nearest later overlapping
    // view's Left, or at this component's width, and width-aligned views stretch to that edge. In
    // a band 200 wide, a right-aligned view 40 wide with nothing after it gets Left 160.
    for (qsizetype i = n - 1; i >= 0; --i) {
        TfrxView *v = sorted[i];
        const TfrxAlign a = v->Align();
        if (a != TfrxAlign::baRight && a != TfrxAlign::baWidth)
            continue;
        TfrxView *neighbour = nullptr;
        for (qsizetype j = i + 1; j < n && !neighbour; ++j) {
            TfrxView *c = sorted[j];
            if (!overlapVertically(c, v))
                continue;
            if (a == TfrxAlign::baWidth && c->Left() + c->Width() < v->Left() + v->Width())
                continue;
            neighbour = c;
        }
        const double edge = neighbour ? neighbour->Left() : m_width;
        if (a == TfrxAlign::baRight)
            v->SetLeft(edge - v->Width());
        else
            v->SetWidth(edge - v->Left());
    }

    // Last pass, in child order and with no neighbours: centred, bottom and client views are
    // placed against this component's own size, and the setters still honour design-time
    // restrictions.
    for (TfrxComponent *c : std::as_const(m_objects)) {
        auto *v = qobject_cast<TfrxView *>(c);
        if (!v)
            continue;
        switch (v->Align()) {
        case TfrxAlign::baCenter:
            v->SetLeft((m_width - v->Width()) / 2);
            break;
        case TfrxAlign::baBottom:
            v->SetTop(m_height - v->Height());
            break;
        case TfrxAlign::baClient:
            v->SetBounds(0, 0, m_width, m_height);
            break;
        default:
            break;
        }
    }
}
