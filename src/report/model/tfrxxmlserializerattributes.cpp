// Reading attributes: an attribute text split into pairs, each pair located
// on the object (the member it sets, through value objects where the name is
// dotted), its value parsed for that member, and the value set. Compiling an
// object text does the first two steps once, on the class's prototype.
#include "report/model/tfrxxmlserializer.h"

#include "platform/loderaerror.h"
#include "report/base/frxfloat.h"
#include "report/base/frxxmlescape.h"
#include "report/model/tfrxclassregistry.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxpropertymap.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// Origin of the day numbers: midnight of this date is 0, and the fraction of a day number is the
// time of day.
const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Blanks around the number are allowed; anything else, a value outside int included, throws with
// the untrimmed text.
int parseInteger(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        throw LoderaError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return n;
}

// The lines of a list's text as this dialect writes it: the lines joined by
// line breaks, with no break after the last line. Every break therefore stands
// between two lines, and a text that ends in one ends with an empty line; only
// the empty text has no lines. Read this way, writing a list and reading it
// back gives the same lines, a final empty line included. (Setting a memo's
// Text, where every line carries its own break, is the other rule.)
QStringList listLines(const QString &text)
{
    QStringList lines = TfrxCustomMemoView::SplitLines(text);
    if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        lines.append(QString());
    return lines;
}

} // namespace

double TfrxXMLSerializer::toDays(const QDateTime &dt)
{
    // An invalid date-time is written as 0, the origin.
    if (!dt.isValid())
        return 0;
    // Example: noon on 1900-01-01 is 2 days after the origin plus half a day, 2.5.
    return double(kDayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime TfrxXMLSerializer::fromDays(double days)
{
    // Values that are not finite or lie beyond three million days either side are refused before
    // any conversion to integers.
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        throw LoderaError(QStringLiteral("Invalid property value"));
    // floor keeps the fraction non-negative for negative values. Example: -0.25 is day -1 at
    // 18:00.
    double whole = std::floor(days);
    qint64 ms = qint64(std::llround((days - whole) * kMsPerDay));
    // Rounding a fraction within half a millisecond of a whole day gives a full day, which becomes
    // midnight of the next day; fromMSecsSinceStartOfDay takes only values below a day.
    if (ms >= qint64(kMsPerDay)) {
        whole += 1;
        ms = 0;
    }
    return QDateTime(kDayZero.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// --- reading

bool TfrxXMLSerializer::nextPair(const QString &text, qsizetype &pos, TfrxPropertyPair &pair)
{
    // pos is where the unread text starts; false ends the reading of the whole text.
    const qsizetype n = text.size();
    if (pos >= n)
        return false;
    const qsizetype open = text.indexOf(QLatin1Char('"'), pos);
    if (open < 0)
        return false;
    // The name is what lies before the quote, less one '=' and blanks,
    // lower-cased.
    qsizetype a = pos;
    qsizetype b = open;
    // Example: ` Left="10"` gives the name "left" and the value "10"; an '=' is not required
    // before the quote.
    if (b > a && text[b - 1] == QLatin1Char('='))
        --b;
    while (a < b && text[a].isSpace())
        ++a;
    while (b > a && text[b - 1].isSpace())
        --b;
    // An empty name stops the reading of every remaining pair, not just this one.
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
    // A value with no closing quote takes the rest of the text and ends the reading.
    if (close < 0) {
        pair.value = text.mid(open + 1);
        pos = n;
    } else {
        pair.value = text.mid(open + 1, close - open - 1);
        // Steps past the closing quote and the character after it, taken to be the blank before
        // the next name; further blanks are trimmed from that name.
        pos = close + 2;
    }
    return true;
}

void TfrxXMLSerializer::ReadProperties(const QString &text, QObject *obj)
{
    // A null object gets nothing; the text is not even split.
    if (!obj)
        return;
    qsizetype pos = 0;
    TfrxPropertyPair pair;
    // Each pair is applied on its own, and applyPair catches its own errors, so one bad value
    // never stops the pairs after it.
    while (nextPair(text, pos, pair))
        applyPair(obj, pair.lowerName, pair.value);
}

TfrxPropertyPairs TfrxXMLSerializer::SplitProperties(const QString &text)
{
    // Splits exactly as ReadProperties does, keeping every pair in text order, repeated names
    // included.
    TfrxPropertyPairs pairs;
    qsizetype pos = 0;
    TfrxPropertyPair pair;
    while (nextPair(text, pos, pair))
        pairs.append(pair);
    return pairs;
}

TfrxCompiledObjectText TfrxXMLSerializer::CompileObjectText(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    TfrxCompiledObjectText compiled;
    compiled.m_className = space < 0 ? t : t.left(space);
    // A text with no class name compiles to an empty head; its pairs are not kept.
    if (compiled.m_className.isEmpty())
        return compiled;
    compiled.m_class = TfrxClassRegistry::Find(compiled.m_className);
    // Members are found on the class's prototype: the value objects a class
    // makes in its constructor are the ones every object of it has.
    QObject *prototype = compiled.m_class ? TfrxPropertyMap::Prototype(compiled.m_class) : nullptr;
    const TfrxPropertyPairs pairs = space < 0 ? TfrxPropertyPairs() : SplitProperties(t.mid(space + 1));
    for (const TfrxPropertyPair &raw : pairs) {
        TfrxCompiledObjectText::Pair pair;
        pair.raw = raw;
        if (prototype) {
            pair.target = locate(prototype, raw.lowerName);
            // The holder found belongs to the prototype, so it is cleared; applyCompiled finds the
            // holder again on each object through path.
            pair.target.holder = nullptr;
            // A pair that sets nothing on this class is dropped for good, just as applyPair would
            // ignore it without an error.
            if (pair.target.kind == TfrxPairKind::None)
                continue; // sets nothing on this class
            try {
                // A value that fails to parse stays uncompiled and is parsed again for every
                // object, so each object reports the error.
                pair.value = parseValue(pair.target, raw.value);
                pair.compiled = true;
            } catch (const LoderaError &) {
                // Read from the text each time, so that it reports its error.
            }
        }
        compiled.m_pairs.append(pair);
    }
    return compiled;
}

TfrxPairTarget TfrxXMLSerializer::locate(QObject *obj, const QString &lowerName)
{
    // Only these kinds can be set from a value text; object-valued and list members are reached
    // only through dotted names.
    const auto settable = [](const TfrxPropInfo *info) {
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
    };
    const auto member = [&](QObject *holder, const QString &name, TfrxPairTarget &t) {
        t.info = TfrxPropertyMap::Find(holder->metaObject(), name);
        if (t.info && settable(t.info)) {
            t.kind = TfrxPairKind::Member;
            t.holder = holder;
        }
    };

    TfrxPairTarget t;
    QString name = lowerName;
    // Single letters are abbreviations: l, t, w and h are left, top, width and height, and x is a
    // memo view's text. On anything other than a memo view, x is looked up as a member named "x".
    if (name.size() == 1) {
        switch (name[0].unicode()) {
        case 'l': name = QStringLiteral("left"); break;
        case 't': name = QStringLiteral("top"); break;
        case 'w': name = QStringLiteral("width"); break;
        case 'h': name = QStringLiteral("height"); break;
        case 'x':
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

    // A plain name is looked up directly on obj; a bare "propdata" goes on to the dotted handling,
    // where its holder is obj itself.
    if (!name.contains(QLatin1Char('.')) && name != QLatin1String("propdata")) {
        member(obj, name, t);
        return t;
    }
    const QStringList parts = name.split(QLatin1Char('.'));
    QObject *current = obj;
    // Each part but the last must name an object-valued member that holds an object. path and
    // classes record every step, so a compiled pair can walk the same steps on another object and
    // check the classes it meets.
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
        // A string-list member whose next and last part is "text" takes the whole list from one
        // text.
        if (info->Kind == TfrxPropKind::StringList && i + 2 == parts.size()
            && parts.last() == QLatin1String("text")) {
            t.kind = TfrxPairKind::ListText;
            t.info = info;
            t.holder = current;
            return t;
        }
        return {};
    }
    // When "propdata" is the last part, the holder must be a TfrxPersistent; on any other holder
    // the kind stays None and the pair sets nothing.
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

QVariant TfrxXMLSerializer::parseValue(const TfrxPairTarget &target, const QString &value)
{
    switch (target.kind) {
    case TfrxPairKind::None:
        return {};
    case TfrxPairKind::MemoText:
    case TfrxPairKind::ListText:
        // Both text kinds are unescaped first and then split by the list rule, so a trailing break
        // gives an empty last line.
        return listLines(UnescapeXML(value));
    case TfrxPairKind::PropData: {
        const QByteArray hex = value.toLatin1();
        // Only hex digits of either case in an even count are accepted; an empty value gives empty
        // data.
        const bool valid = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
                               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
                           });
        if (!valid)
            throw LoderaError(QStringLiteral("Invalid property value"));
        return QByteArray::fromHex(hex);
    }
    case TfrxPairKind::Member:
        break;
    }
    const TfrxPropInfo &info = *target.info;
    switch (info.Kind) {
    case TfrxPropKind::Bool: {
        const QString t = value.trimmed();
        // True and False are accepted in any case, otherwise an integer where any non-zero value
        // is true. Example: "2" gives true, while "yes" throws.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok)
            throw LoderaError(QStringLiteral("Invalid property value"));
        return n != 0;
    }
    case TfrxPropKind::Enum: {
        const QString t = value.trimmed();
        bool ok = false;
        const int n = t.toInt(&ok);
        // A number must be one of the enum's declared values; any other text is matched against
        // the key names with SameName.
        if (ok) {
            if (!info.Enum.valueToKey(n))
                throw LoderaError(QStringLiteral("Invalid property value"));
            return n;
        }
        for (int i = 0; i < info.Enum.keyCount(); ++i)
            if (TfrxComponent::SameName(QLatin1String(info.Enum.key(i)), t))
                return info.Enum.value(i);
        throw LoderaError(QStringLiteral("Invalid property value"));
    }
    case TfrxPropKind::Integer:
    case TfrxPropKind::Set:
        // A set is read as its plain integer value.
        return parseInteger(value);
    case TfrxPropKind::Float:
        return StrToFloatAny(value);
    case TfrxPropKind::DateTime:
        // Date-times are day numbers. Example: "2.5" reads as 1900-01-01 12:00.
        return fromDays(StrToFloatAny(value));
    case TfrxPropKind::String:
    case TfrxPropKind::Variant:
        return UnescapeXML(value);
    case TfrxPropKind::Reference:
        // An empty name leaves the reference as it is.
        return value.isEmpty() ? QVariant() : QVariant(UnescapeXML(value));
    default:
        return {};
    }
}

void TfrxXMLSerializer::setValue(QObject *obj, const TfrxPairTarget &target, const QVariant &value)
{
    // The value goes to target.holder; obj, the object being read, matters only for the picture
    // notification.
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
        // The notification is sent only when obj itself is a picture view, even when the data went
        // to one of its value objects.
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
        // int and set members are written directly as int. Other integer types go through
        // QMetaProperty::write, and a write it refuses is an error.
        if (info.Kind == TfrxPropKind::Set || type == QMetaType::Int)
            TfrxPropertyMap::Write<int>(info, holder, value.toInt());
        else if (!info.Prop.write(holder, value))
            throw LoderaError(QStringLiteral("Invalid property value"));
        return;
    case TfrxPropKind::Float:
        // Only double members are written directly; other floating types go through
        // QMetaProperty::write, and a refused write is an error.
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
        // References are not set here; the holder, member index and name are queued, so they can
        // be resolved by name once reading is done.
        if (value.isValid())
            m_fixups.append({holder, info.Index, value.toString()});
        return;
    default:
        return;
    }
}

void TfrxXMLSerializer::applyPair(QObject *obj, const QString &lowerName, const QString &value)
{
    try {
        // Any error from locating, parsing or setting is recorded against obj with its message,
        // and nothing is rethrown.
        const TfrxPairTarget target = locate(obj, lowerName);
        if (target.kind != TfrxPairKind::None)
            setValue(obj, target, parseValue(target, value));
    } catch (const LoderaError &e) {
        addError(obj, e.message());
    } catch (const std::exception &e) {
        addError(obj, QString::fromLocal8Bit(e.what()));
    }
}

void TfrxXMLSerializer::applyCompiled(QObject *obj, const TfrxCompiledObjectText::Pair &pair)
{
    // Pairs that failed to parse at compile time are read exactly as from text.
    if (!pair.compiled) {
        applyPair(obj, pair.raw.lowerName, pair.raw.value);
        return;
    }
    try {
        TfrxPairTarget target;
        target.kind = pair.target.kind;
        target.info = pair.target.info;
        target.holder = obj;
        // Follows the recorded path from obj. If any step gives no object, or one of another class
        // than at compile time, the pair is read from its text, so it applies to the object as it
        // is.
        for (qsizetype i = 0; i < pair.target.path.size(); ++i) {
            target.holder = TfrxPropertyMap::Read<QObject *>(*pair.target.path[i], target.holder);
            if (!target.holder || target.holder->metaObject() != pair.target.classes[i]) {
                // Not the value objects the text was compiled for.
                applyPair(obj, pair.raw.lowerName, pair.raw.value);
                return;
            }
        }
        // The value was parsed at compile time, so only setting it can fail here.
        setValue(obj, target, pair.value);
    } catch (const LoderaError &e) {
        addError(obj, e.message());
    } catch (const std::exception &e) {
        addError(obj, QString::fromLocal8Bit(e.what()));
    }
}
