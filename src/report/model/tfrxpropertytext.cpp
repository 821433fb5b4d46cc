/*
 * Converts member values between attribute texts and typed values. The writer uses OrdinalText and
 * ToDays. Parse, used in reading, branches first on the pair target's kind and, for a plain
 * member, on the member's kind, with FromDays and ListLines as helpers. A text that does not fit
 * throws LoderaError.
 */
#include "report/model/tfrxpropertytext.h"

#include "platform/loderaerror.h"
#include "report/base/frxfloat.h"
#include "report/base/frxxmlescape.h"
#include "report/model/tfrxcomponent.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpairtarget.h"
#include "report/model/tfrxpropertymap.h"

#include <algorithm>
#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Surrounding blanks are allowed, so " 42 " gives 42. A text that is not a whole number, or does
// not fit an int, throws and quotes the text as it was given.
int parseInteger(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        throw LoderaError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return n;
}

} // namespace

QString TfrxPropertyText::OrdinalText(const TfrxPropInfo &info, qint64 v)
{
    // A boolean is "True" for any non-zero value. An enumeration value with no identifier falls
    // back to decimal, and every other kind is written in decimal.
    switch (info.Kind) {
    case TfrxPropKind::Bool:
        return v ? QStringLiteral("True") : QStringLiteral("False");
    case TfrxPropKind::Enum:
        if (const char *key = info.Enum.valueToKey(int(v)))
            return QLatin1String(key);
        return QString::number(v);
    default:
        return QString::number(v);
    }
}

double TfrxPropertyText::ToDays(const QDateTime &dt)
{
    // An invalid date-time becomes day 0. Otherwise the result is whole days plus the milliseconds
    // of the day over a day's length, so 1900-01-01 06:00 gives 2 + 0.25 = 2.25.
    if (!dt.isValid())
        return 0;
    return double(kDayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime TfrxPropertyText::FromDays(double days)
{
    // Infinity, NaN and any magnitude above 3e6 are refused before a date is built.
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        throw LoderaError(QStringLiteral("Invalid property value"));
    // Using floor rather than truncation keeps the fraction positive for negative numbers: -0.25
    // gives whole -1 and fraction 0.75, that is 1899-12-29 18:00.
    double whole = std::floor(days);
    qint64 ms = qint64(std::llround((days - whole) * kMsPerDay));
    // A fraction within half a millisecond of a whole day rounds to a full day, which is not a
    // valid time, so it becomes midnight of the next day.
    if (ms >= qint64(kMsPerDay)) {
        whole += 1;
        ms = 0;
    }
    return QDateTime(kDayZero.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// The lines joined by line breaks, with no break after the last line. Every
// break therefore stands between two lines, and a text that ends in one ends
// with an empty line; only the empty text has no lines. Read this way,
// writing a list and reading it back gives the same lines, a final empty line
// included. (Setting a memo's Text, where every line carries its own break,
// is the other rule.)
QStringList TfrxPropertyText::ListLines(const QString &text)
{
    QStringList lines = TfrxCustomMemoView::SplitLines(text);
    if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        lines.append(QString());
    return lines;
}

QVariant TfrxPropertyText::Parse(const TfrxPairTarget &target, const QString &value)
{
    // Memo and list texts are unescaped before they are split into lines. Kind None yields a null
    // variant without looking at the value.
    switch (target.kind) {
    case TfrxPairKind::None:
        return {};
    case TfrxPairKind::MemoText:
    case TfrxPairKind::ListText:
        return ListLines(UnescapeXML(value));
    case TfrxPairKind::PropData: {
        const QByteArray hex = value.toLatin1();
        // Extra data must be an even count of hexadecimal digits in either case. "0a1f" gives two
        // bytes, "0a1" and "0g" throw, and an empty text gives an empty byte array.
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
        // "TRUE" and " false " are read as words. Otherwise any integer counts, so "2" is true and
        // "0" false, and anything else throws.
        const QString t = value.trimmed();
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
        // A number is taken only if the enumeration names it. Otherwise the trimmed text is
        // compared with each identifier through TfrxComponent::SameName, and no match throws.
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
        return parseInteger(value);
    case TfrxPropKind::Float:
        return StrToFloatAny(value);
    case TfrxPropKind::DateTime:
        // The text is read as a day number first, so both a bad number and a day number out of
        // range throw.
        return FromDays(StrToFloatAny(value));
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
