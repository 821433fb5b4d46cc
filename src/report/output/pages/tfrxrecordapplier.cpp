#include "report/output/pages/tfrxrecordapplier.h"

#include "platform/loderaerror.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpairtarget.h"
#include "report/model/tfrxpersistent.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxpropertymap.h"
#include "report/model/tfrxxmlserializer.h"
#include "report/output/pages/tfrxrecordfields.h"
#include "report/output/pages/tfrxrecordtext.h"

#include <array>
#include <cmath>
#include <exception>
#include <unordered_map>

namespace {

constexpr int MaxPath = 2;

// Where a field lands on objects of one class.
struct Target
{
    enum class Kind : quint8 { None, Member, MemoText, PropData, AsText };
    Kind kind = Kind::None;
    int depth = 0;
    const TfrxPropInfo *path[MaxPath] = {};
    const QMetaObject *classes[MaxPath] = {};
    const TfrxPropInfo *info = nullptr;
};

using ClassTargets = std::array<Target, TfrxRecordFields::Count>;

// The serializer's own lookup of the field's attribute, on a prototype of the class.
Target locate(QObject *obj, TfrxRecordField field)
{
    const TfrxPairTarget found =
        TfrxPairTarget::Locate(obj, TfrxRecordFields::Info(field).Attribute.toString().toLower());
    Target t;
    switch (found.kind) {
    case TfrxPairKind::None:
        return t;
    case TfrxPairKind::MemoText:
        t.kind = Target::Kind::MemoText;
        return t;
    case TfrxPairKind::ListText:
        // No field names a list's text; should one, it goes the way of its text.
        t.kind = Target::Kind::AsText;
        return t;
    case TfrxPairKind::PropData:
        t.kind = Target::Kind::PropData;
        break;
    case TfrxPairKind::Member:
        t.kind = Target::Kind::Member;
        t.info = found.info;
        break;
    }
    if (found.path.size() > MaxPath) {
        t.kind = Target::Kind::AsText;
        return t;
    }
    t.depth = int(found.path.size());
    for (int i = 0; i < t.depth; ++i) {
        t.path[i] = found.path[i];
        t.classes[i] = found.classes[i];
    }
    return t;
}

const ClassTargets &targetsOf(const QMetaObject *cls)
{
    static std::unordered_map<const QMetaObject *, ClassTargets> cache;
    static const QMetaObject *lastClass = nullptr;
    static const ClassTargets *last = nullptr;
    if (cls == lastClass)
        return *last;
    auto it = cache.find(cls);
    if (it == cache.end()) {
        ClassTargets targets;
        QObject *prototype = TfrxPropertyMap::Prototype(cls);
        for (int f = 0; f < TfrxRecordFields::Count; ++f) {
            if (prototype) {
                targets[f] = locate(prototype, TfrxRecordField(f));
            } else {
                // Without a prototype every field goes the way of its text.
                targets[f].kind = Target::Kind::AsText;
            }
        }
        it = cache.emplace(cls, targets).first;
    }
    lastClass = cls;
    last = &it->second;
    return *last;
}

// The field as an attribute, read the serializer's way: for the odd pairing
// of a field and a member that the typed paths below do not cover.
void applyAsText(QObject *obj, const TfrxRecordValue &v)
{
    TfrxXMLSerializer serializer;
    serializer.ReadProperties(TfrxRecordFields::Info(v.Field).Attribute + QLatin1String("=\"")
                                  + TfrxRecordText::ValueText(v) + QLatin1Char('"'),
                              obj);
}

// A list's lines as the serializer reads them: a final line break stands
// before an empty last line.
QStringList listLines(const QString &text)
{
    QStringList lines = TfrxCustomMemoView::SplitLines(text);
    if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        lines.append(QString());
    return lines;
}

// False when the field's type is not the one the member reads.
bool setMember(QObject *holder, const TfrxPropInfo &info, const TfrxRecordValue &v)
{
    const int type = info.Prop.metaType().id();
    switch (info.Kind) {
    case TfrxPropKind::Bool:
        if (v.Type() != TfrxFieldType::Flag)
            return false;
        TfrxPropertyMap::Write<bool>(info, holder, v.Flag());
        return true;
    case TfrxPropKind::Enum:
        if (v.Type() != TfrxFieldType::Integer)
            return false;
        // An ordinal outside the enumeration does not apply.
        if (info.Enum.valueToKey(int(v.Integer)))
            TfrxPropertyMap::Write<int>(info, holder, int(v.Integer));
        return true;
    case TfrxPropKind::Integer:
    case TfrxPropKind::Set:
        if (v.Type() != TfrxFieldType::Integer)
            return false;
        if (info.Kind == TfrxPropKind::Set || type == QMetaType::Int)
            TfrxPropertyMap::Write<int>(info, holder, int(v.Integer));
        else
            info.Prop.write(holder, QVariant(int(v.Integer)));
        return true;
    case TfrxPropKind::Float:
        if (v.Type() != TfrxFieldType::Real)
            return false;
        if (!std::isfinite(v.Real))
            return true; // "NAN" reads as no number
        if (type == QMetaType::Double)
            TfrxPropertyMap::Write<double>(info, holder, v.Real);
        else
            info.Prop.write(holder, QVariant(v.Real));
        return true;
    case TfrxPropKind::String:
        if (v.Type() != TfrxFieldType::Text)
            return false;
        TfrxPropertyMap::Write<QString>(info, holder, v.Text());
        return true;
    default:
        return false;
    }
}

void applyField(QObject *obj, const Target &t, const TfrxRecordValue &v)
{
    if (t.kind == Target::Kind::None)
        return;
    if (t.kind == Target::Kind::AsText) {
        applyAsText(obj, v);
        return;
    }
    QObject *holder = obj;
    for (int i = 0; i < t.depth; ++i) {
        holder = TfrxPropertyMap::Read<QObject *>(*t.path[i], holder);
        if (!holder || holder->metaObject() != t.classes[i]) {
            // Not the value objects of the class's prototype.
            applyAsText(obj, v);
            return;
        }
    }
    switch (t.kind) {
    case Target::Kind::MemoText:
        if (v.Type() != TfrxFieldType::Text)
            break;
        static_cast<TfrxCustomMemoView *>(holder)->SetMemo(listLines(v.Text()));
        return;
    case Target::Kind::PropData:
        if (v.Type() != TfrxFieldType::Bytes)
            break;
        static_cast<TfrxPersistent *>(holder)->ReadData(v.Bytes());
        if (auto *picture = qobject_cast<TfrxPictureView *>(obj))
            picture->PictureChanged();
        return;
    case Target::Kind::Member:
        if (setMember(holder, *t.info, v))
            return;
        break;
    default:
        break;
    }
    applyAsText(obj, v);
}

} // namespace

void TfrxRecordApplier::Apply(QObject *obj, QByteArrayView body, const TfrxTextTable *texts)
{
    if (!obj)
        return;
    const ClassTargets &targets = targetsOf(obj->metaObject());
    TfrxRecordBodyReader reader(body, texts);
    TfrxRecordValue v;
    while (reader.Next(v)) {
        try {
            applyField(obj, targets[size_t(v.Field)], v);
        } catch (const LoderaError &) {
            // A setter that refuses the value leaves the member as it was.
        } catch (const std::exception &) {
        }
    }
}
