/*
 * Applies attribute texts to objects: nextPair cuts name="value" pairs out of the text, Locate
 * finds where each one lands, the value is parsed, and setValue writes it. Compile locates and
 * parses once on the class's prototype, so Read(compiled) only has to find the holders on the real
 * object, and it falls back to the text path when it cannot. Each failing attribute adds one error
 * for its object and reading goes on. Reference members are only queued while reading, and
 * ResolveReferences must run afterwards to set them.
 */
#include "report/model/tfrxpropertyreader.h"

#include "platform/loderaerror.h"
#include "report/model/tfrxclassregistry.h"
#include "report/model/tfrxcomponent.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpersistent.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxpropertymap.h"
#include "report/model/tfrxpropertytext.h"
#include "report/model/tfrxreaderrors.h"
#include "report/model/tfrxreferencenames.h"

#include <QDateTime>

#include <utility>

TfrxPropertyReader::TfrxPropertyReader(TfrxReadErrors &errors) : m_errors(errors) {}

bool TfrxPropertyReader::nextPair(const QString &text, qsizetype &pos, TfrxPropertyPair &pair)
{
    const qsizetype n = text.size();
    if (pos >= n)
        return false;
    // A value cannot contain a quote, because it always ends at the next one. For 'Left="10"
    // Top="20"' the first call gives left and 10 and moves pos to 10, the 'T'.
    const qsizetype open = text.indexOf(QLatin1Char('"'), pos);
    if (open < 0)
        return false;
    // The name is what lies before the quote, less one '=' and blanks,
    // lower-cased.
    qsizetype a = pos;
    qsizetype b = open;
    if (b > a && text[b - 1] == QLatin1Char('='))
        --b;
    while (a < b && text[a].isSpace())
        ++a;
    while (b > a && text[b - 1].isSpace())
        --b;
    // A quote with no name before it ends the whole reading, so every pair after it is dropped.
    if (a == b)
        return false;
    // Names are ASCII; anything else goes through QChar's case table.
    pair.lowerName = QString(b - a, Qt::Uninitialized);
    QChar *out = pair.lowerName.data();
    for (qsizetype i = a; i < b; ++i) {
        const char16_t c = text[i].unicode();
        *out++ = c >= u'A' && c <= u'Z' ? QChar(c + 32) : (c < 128 ? QChar(c) : QChar(c).toLower());
    }
    const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) {
        pair.value = text.mid(open + 1);
        pos = n;
    } else {
        pair.value = text.mid(open + 1, close - open - 1);
        // Skips the closing quote and the one separator after it.
        pos = close + 2;
    }
    return true;
}

void TfrxPropertyReader::Read(const QString &text, QObject *obj)
{
    if (!obj)
        return;
    qsizetype pos = 0;
    TfrxPropertyPair pair;
    while (nextPair(text, pos, pair))
        applyPair(obj, pair.lowerName, pair.value);
}

void TfrxPropertyReader::Read(const TfrxCompiledObjectText &compiled, QObject *obj)
{
    for (const TfrxCompiledObjectText::Pair &pair : compiled.m_pairs)
        applyCompiled(obj, pair);
}

TfrxPropertyPairs TfrxPropertyReader::Split(const QString &text)
{
    TfrxPropertyPairs pairs;
    qsizetype pos = 0;
    TfrxPropertyPair pair;
    while (nextPair(text, pos, pair))
        pairs.append(pair);
    return pairs;
}

TfrxCompiledObjectText TfrxPropertyReader::Compile(const QString &text)
{
    const QString t = text.trimmed();
    // The class name is the text up to the first space; a text without a space has no attributes.
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    TfrxCompiledObjectText compiled;
    compiled.m_className = space < 0 ? t : t.left(space);
    if (compiled.m_className.isEmpty())
        return compiled;
    // An unregistered class has no prototype, so all of its pairs stay uncompiled and are read
    // from the text each time.
    compiled.m_class = TfrxClassRegistry::Find(compiled.m_className);
    // Members are found on the class's prototype: the value objects a class
    // makes in its constructor are the ones every object of it has.
    QObject *prototype = compiled.m_class ? TfrxPropertyMap::Prototype(compiled.m_class) : nullptr;
    const TfrxPropertyPairs pairs = space < 0 ? TfrxPropertyPairs() : Split(t.mid(space + 1));
    for (const TfrxPropertyPair &raw : pairs) {
        TfrxCompiledObjectText::Pair pair;
        pair.raw = raw;
        if (prototype) {
            pair.target = TfrxPairTarget::Locate(prototype, raw.lowerName);
            // The holder found here is on the prototype, not on any object the text will be read
            // into; applyCompiled finds the real one.
            pair.target.holder = nullptr;
            if (pair.target.kind == TfrxPairKind::None)
                continue; // sets nothing on this class
            try {
                pair.value = TfrxPropertyText::Parse(pair.target, raw.value);
                pair.compiled = true;
            } catch (const LoderaError &) {
                // Read from the text each time, so that it reports its error.
            }
        }
        compiled.m_pairs.append(pair);
    }
    return compiled;
}

void TfrxPropertyReader::setValue(QObject *obj, const TfrxPairTarget &target, const QVariant &value)
{
    QObject *holder = target.holder;
    switch (target.kind) {
    case TfrxPairKind::None:
        return;
    case TfrxPairKind::MemoText:
        static_cast<TfrxCustomMemoView *>(holder)->SetMemo(value.toStringList());
        return;
    case TfrxPairKind::ListText:
        TfrxPropertyMap::Write<QStringList>(*target.info, holder, value.toStringList());
        return;
    case TfrxPairKind::PropData:
        static_cast<TfrxPersistent *>(holder)->ReadData(value.toByteArray());
        // Once new extra data is read, a picture view is told that its picture changed; this is
        // keyed on the object, not on the holder.
        if (auto *picture = qobject_cast<TfrxPictureView *>(obj))
            picture->PictureChanged();
        return;
    case TfrxPairKind::Member:
        break;
    }
    const TfrxPropInfo &info = *target.info;
    const int type = info.Prop.metaType().id();
    switch (info.Kind) {
    case TfrxPropKind::Bool:
        TfrxPropertyMap::Write<bool>(info, holder, value.toBool());
        return;
    case TfrxPropKind::Enum:
        TfrxPropertyMap::Write<int>(info, holder, value.toInt());
        return;
    case TfrxPropKind::Integer:
    case TfrxPropKind::Set:
        // Set members and plain int members are written directly as int. Other integer types go
        // through QMetaProperty::write, which converts the variant, and a refused conversion
        // becomes an error.
        if (info.Kind == TfrxPropKind::Set || type == QMetaType::Int)
            TfrxPropertyMap::Write<int>(info, holder, value.toInt());
        else if (!info.Prop.write(holder, value))
            throw LoderaError(QStringLiteral("Invalid property value"));
        return;
    case TfrxPropKind::Float:
        if (type == QMetaType::Double)
            TfrxPropertyMap::Write<double>(info, holder, value.toDouble());
        else if (!info.Prop.write(holder, value))
            throw LoderaError(QStringLiteral("Invalid property value"));
        return;
    case TfrxPropKind::DateTime:
        TfrxPropertyMap::Write<QDateTime>(info, holder, value.toDateTime());
        return;
    case TfrxPropKind::String:
        TfrxPropertyMap::Write<QString>(info, holder, value.toString());
        return;
    case TfrxPropKind::Variant:
        if (!info.Prop.write(holder, value))
            throw LoderaError(QStringLiteral("Invalid property value"));
        return;
    case TfrxPropKind::Reference:
        // References are not set here: the name is queued for ResolveReferences, since the named
        // object may not have been read yet. An invalid value queues nothing.
        if (value.isValid())
            m_fixups.append({holder, info.Index, value.toString()});
        return;
    default:
        return;
    }
}

void TfrxPropertyReader::applyPair(QObject *obj, const QString &lowerName, const QString &value)
{
    // Any exception from locating, parsing or writing is caught here and becomes one error for
    // this object, so the caller moves on to the next attribute.
    try {
        const TfrxPairTarget target = TfrxPairTarget::Locate(obj, lowerName);
        if (target.kind != TfrxPairKind::None)
            setValue(obj, target, TfrxPropertyText::Parse(target, value));
    } catch (const LoderaError &e) {
        m_errors.Add(obj, e.message());
    } catch (const std::exception &e) {
        m_errors.Add(obj, QString::fromLocal8Bit(e.what()));
    }
}

void TfrxPropertyReader::applyCompiled(QObject *obj, const TfrxCompiledObjectText::Pair &pair)
{
    if (!pair.compiled) {
        applyPair(obj, pair.raw.lowerName, pair.raw.value);
        return;
    }
    try {
        TfrxPairTarget target;
        target.kind = pair.target.kind;
        target.info = pair.target.info;
        target.holder = obj;
        // Rebuilds the holder on the real object by following the compiled path; each step must
        // give a value object of the same class it had on the prototype.
        for (qsizetype i = 0; i < pair.target.path.size(); ++i) {
            target.holder = TfrxPropertyMap::Read<QObject *>(*pair.target.path[i], target.holder);
            if (!target.holder || target.holder->metaObject() != pair.target.classes[i]) {
                // Not the value objects the text was compiled for.
                applyPair(obj, pair.raw.lowerName, pair.raw.value);
                return;
            }
        }
        setValue(obj, target, pair.value);
    } catch (const LoderaError &e) {
        m_errors.Add(obj, e.message());
    } catch (const std::exception &e) {
        m_errors.Add(obj, QString::fromLocal8Bit(e.what()));
    }
}

void TfrxPropertyReader::ResolveReferences(const TfrxComponent *context)
{
    // Taking the list empties it first, so a later call does not write the same references again.
    const QList<Fixup> fixups = std::exchange(m_fixups, {});
    for (const Fixup &f : fixups) {
        // Fixups with no holder are skipped, and a name that finds no object leaves the member
        // unchanged without an error.
        if (!f.Target)
            continue;
        TfrxComponent *ref = TfrxReferenceNames::Find(f.Name, context);
        if (!ref)
            continue;
        // The lookup itself cannot fail; what can is a found object of a class
        // the member cannot hold (a band named as a memo's FlowTo). That is a
        // value that cannot be applied like any other: one error line, and the
        // rest of the object is read. Pages of prepared reports are rebuilt
        // object by object on that promise.
        const QMetaProperty prop = f.Target->metaObject()->property(f.PropIndex);
        if (!prop.write(f.Target, QVariant::fromValue<QObject *>(ref)))
            m_errors.Add(f.Target, QStringLiteral("Missing ") + f.Name);
    }
}
