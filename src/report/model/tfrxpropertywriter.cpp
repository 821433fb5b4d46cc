/*
 * Turns an object's stored members into attribute text and recurses into value objects under a
 * dotted prefix. Write looks up the class's prototype once. writeObject compares each member with
 * that prototype to drop defaults, and hands the prototype's matching sub-object down with each
 * value object. A component's writing flag stays raised for the whole walk and is restored at the
 * end.
 */
#include "report/model/tfrxpropertywriter.h"

#include "report/base/frxfloat.h"
#include "report/base/frxxmlescape.h"
#include "report/model/tfrxcomponent.h"
#include "report/model/tfrxpersistent.h"
#include "report/model/tfrxpropertymap.h"
#include "report/model/tfrxpropertytext.h"
#include "report/model/tfrxreferencenames.h"

#include <QDateTime>

TfrxPropertyWriter::TfrxPropertyWriter(const TfrxComponent *context, TfrxWriteDefaults defaults)
    : m_context(context), m_defaults(defaults)
{
}

QString TfrxPropertyWriter::Write(QObject *obj, const QString &prefix) const
{
    QString out;
    // A null object gives an empty text.
    if (obj)
        writeObject(obj, prefix, TfrxPropertyMap::Prototype(obj->metaObject()), out);
    return out;
}

void TfrxPropertyWriter::writeObject(QObject *obj, const QString &prefix, QObject *prototype, QString &out) const
{
    auto *component = qobject_cast<TfrxComponent *>(obj);
    // The earlier flag is restored at the end rather than cleared, so a nested call on the same
    // component leaves an outer call's flag standing.
    const bool wasWriting = component && component->IsWriting();
    if (component)
        component->SetWriting(true);

    for (const TfrxPropInfo &info : TfrxPropertyMap::Of(obj->metaObject())) {
        if (!TfrxPropertyMap::IsStored(info, obj))
            continue;
        const auto name = [&] { return prefix + QLatin1String(info.Prop.name()); };
        QString value;
        switch (info.Kind) {
        case TfrxPropKind::Integer:
        case TfrxPropKind::Set:
        case TfrxPropKind::Enum:
        case TfrxPropKind::Bool: {
            const qint64 v = TfrxPropertyMap::OrdinalValue(info, obj);
            // A default is dropped only when defaults are not asked for, the member has a default
            // and a prototype exists. With no prototype every ordinal is written.
            if (m_defaults == TfrxWriteDefaults::No && !info.NoDefault && prototype
                && v == TfrxPropertyMap::OrdinalValue(info, prototype))
                continue;
            value = TfrxPropertyText::OrdinalText(info, v);
            break;
        }
        case TfrxPropKind::Float:
            value = frxFloatToStr(info.Prop.metaType().id() == QMetaType::Double
                                      ? TfrxPropertyMap::Read<double>(info, obj)
                                      : info.Prop.read(obj).toDouble());
            break;
        case TfrxPropKind::DateTime:
            // An invalid date-time is written as 0.
            value = frxFloatToStr(TfrxPropertyText::ToDays(info.Prop.read(obj).toDateTime()));
            break;
        case TfrxPropKind::String:
            value = TfrxPropertyMap::Read<QString>(info, obj);
            // An empty text is left out, unless the member's default is not
            // empty: then leaving it out would bring the default back on reading
            // (an emptied ExpressionDelimiters would return as "[,]").
            if (value.isEmpty() && !(prototype && !TfrxPropertyMap::Read<QString>(info, prototype).isEmpty()))
                continue;
            value = EscapeXML(value);
            break;
        case TfrxPropKind::Variant: {
            const QVariant v = info.Prop.read(obj);
            // Doubles keep the dialect's float format, and any other variant is written as its
            // string. An empty result is left out.
            value = v.typeId() == QMetaType::Double ? frxFloatToStr(v.toDouble()) : v.toString();
            if (value.isEmpty())
                continue;
            value = EscapeXML(value);
            break;
        }
        case TfrxPropKind::StringList:
            // A list is always written as its Text, even when empty, with CRLF between lines and
            // none after the last. {"a", ""} becomes "a\r\n", which reading splits back into "a"
            // and "".
            out += QLatin1Char(' ') + name() + QLatin1String(".Text=\"")
                   + EscapeXML(TfrxPropertyMap::Read<QStringList>(info, obj).join(QLatin1String("\r\n"))) + QLatin1Char('"');
            continue;
        case TfrxPropKind::Reference: {
            const auto *ref = qobject_cast<const TfrxComponent *>(TfrxPropertyMap::Read<QObject *>(info, obj));
            // A null reference is left out, as is one that is not a TfrxComponent or one that
            // TfrxReferenceNames gives no name for.
            if (!ref)
                continue;
            value = EscapeXML(TfrxReferenceNames::NameOf(ref, m_context));
            if (value.isEmpty())
                continue;
            break;
        }
        case TfrxPropKind::Object: {
            QObject *sub = TfrxPropertyMap::Read<QObject *>(info, obj);
            if (!sub)
                continue;
            // Without a prototype the sub-object has none either, so all of its ordinals are
            // written.
            QObject *subPrototype = prototype ? TfrxPropertyMap::Read<QObject *>(info, prototype) : nullptr;
            writeObject(sub, name() + QLatin1Char('.'), subPrototype, out);
            continue;
        }
        case TfrxPropKind::Ignored:
            continue;
        }
        out += QLatin1Char(' ');
        out += prefix;
        out += QLatin1String(info.Prop.name());
        out += QLatin1String("=\"");
        out += value;
        out += QLatin1Char('"');
    }

    if (const auto *persistent = qobject_cast<const TfrxPersistent *>(obj)) {
        // Extra data follows the members as upper-case hex, so bytes 0x0a 0xff give "0AFF".
        // Nothing is written when there is none.
        const QByteArray data = persistent->WriteData();
        if (!data.isEmpty())
            out += QLatin1Char(' ') + prefix + QLatin1String("PropData=\"") + QString::fromLatin1(data.toHex().toUpper())
                   + QLatin1Char('"');
    }

    if (component)
        component->SetWriting(wasWriting);
}
