/*
 * Resolves an attribute name to the object and member it sets, walking dotted names through the
 * value objects the given object holds now. Single-letter short names are widened first. A name
 * with no dot, other than 'propdata', is looked up directly; a dotted one is followed segment by
 * segment, and any dead end gives an empty target.
 */
#include "report/model/tfrxpairtarget.h"

#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpersistent.h"
#include "report/model/tfrxpropertymap.h"

namespace {

bool settable(const TfrxPropInfo *info)
{
    switch (info->Kind) {
    case TfrxPropKind::Bool:
    case TfrxPropKind::Enum:
    case TfrxPropKind::Integer:
    case TfrxPropKind::Set:
    case TfrxPropKind::Float:
    case TfrxPropKind::DateTime:
    case TfrxPropKind::String:
    case TfrxPropKind::Variant:
    case TfrxPropKind::Reference:
        return true;
    default:
        return false;
    }
}

void member(QObject *holder, const QString &name, TfrxPairTarget &t)
{
    t.info = TfrxPropertyMap::Find(holder->metaObject(), name);
    // A member that exists but cannot be set from text, such as a value object itself, keeps its
    // info but stays of kind None.
    if (t.info && settable(t.info)) {
        t.kind = TfrxPairKind::Member;
        t.holder = holder;
    }
}

} // namespace

TfrxPairTarget TfrxPairTarget::Locate(QObject *obj, const QString &lowerName)
{
    TfrxPairTarget t;
    QString name = lowerName;
    if (name.size() == 1) {
        switch (name[0].unicode()) {
        case 'l': name = QStringLiteral("left"); break;
        case 't': name = QStringLiteral("top"); break;
        case 'w': name = QStringLiteral("width"); break;
        case 'h': name = QStringLiteral("height"); break;
        case 'x':
            // On anything other than a memo, 'x' is not widened and is looked up as a member named
            // 'x'.
            if (qobject_cast<TfrxCustomMemoView *>(obj)) {
                t.kind = TfrxPairKind::MemoText;
                t.holder = obj;
                return t;
            }
            break;
        default:
            break;
        }
    }

    if (!name.contains(QLatin1Char('.')) && name != QLatin1String("propdata")) {
        member(obj, name, t);
        return t;
    }
    const QStringList parts = name.split(QLatin1Char('.'));
    QObject *current = obj;
    // Each segment but the last must lead to a non-null value object, which is recorded with its
    // class, unless it is a string list followed directly by 'text'. 'frame.typ' walks into the
    // frame and sets 'typ'; 'memo.text' on a list member gives ListText.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const TfrxPropInfo *info = TfrxPropertyMap::Find(current->metaObject(), parts[i]);
        if (!info)
            return {};
        if (info->Kind == TfrxPropKind::Object) {
            current = TfrxPropertyMap::Read<QObject *>(*info, current);
            if (!current)
                return {};
            t.path.append(info);
            t.classes.append(current->metaObject());
            continue;
        }
        if (info->Kind == TfrxPropKind::StringList && i + 2 == parts.size()
            && parts.last() == QLatin1String("text")) {
            t.kind = TfrxPairKind::ListText;
            t.info = info;
            t.holder = current;
            return t;
        }
        return {};
    }
    // A bare 'propdata' skips the loop and targets the object itself.
    if (parts.last() == QLatin1String("propdata")) {
        if (qobject_cast<TfrxPersistent *>(current)) {
            t.kind = TfrxPairKind::PropData;
            t.holder = current;
        }
        return t;
    }
    member(current, parts.last(), t);
    return t;
}
