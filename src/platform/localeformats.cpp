/*
 * Writes and reads dates in fixed "dd.MM.yyyy" and "HH:mm:ss" shapes, assembling and splitting the
 * text from digits by hand instead of through a locale. shortDate and shortDateTime write;
 * parseShortDate reads that form back, using number to check each part and expandYear to place a
 * two-digit year.
 */
#include "platform/localeformats.h"

#include <QStringList>

namespace platform {

namespace {

int expandYear(int twoDigits)
{
    // Within 50 years either side of today, as a clerk means "26" or "98".
    const int threshold = QDate::currentDate().year() - 50;
    // Example with a threshold of 1980: "26" gives 1926, below it, so 2026; "98" gives 1998 and
    // stays.
    int year = threshold / 100 * 100 + twoDigits;
    if (year < threshold)
        year += 100;
    return year;
}

// A run of one to `maxDigits` ASCII digits, or -1.
int number(const QString &part, qsizetype maxDigits)
{
    if (part.isEmpty() || part.size() > maxDigits)
        return -1;
    int n = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return -1;
        // Only ASCII digits pass; at most four of them, so n cannot overflow.
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

QString shortDateFormat()
{
    return QStringLiteral("dd.MM.yyyy");
}

QString longTimeFormat()
{
    return QStringLiteral("HH:mm:ss");
}

QString shortDate(QDate date)
{
    // Built from the numbers, so no locale can bring in its own digits.
    if (!date.isValid())
        return {};
    return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.'
           + QString::number(date.year()).rightJustified(4, u'0');
}

QString shortDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    QString text = shortDate(value.date());
    // A value exactly at midnight prints as the date alone.
    if (value.time() != QTime(0, 0))
        text += u' ' + twoDigits(value.time().hour()) + u':' + twoDigits(value.time().minute()) + u':'
                + twoDigits(value.time().second());
    return text;
}

std::optional<QDate> parseShortDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const int day = number(parts[0], 2);
    const int month = number(parts[1], 2);
    if (day < 0 || month < 0)
        return std::nullopt;
    int year = QDate::currentDate().year();  // "05.12": this year
    if (parts.size() == 3) {
        const QString &y = parts[2];
        // A year of one or three digits is refused; four digits are taken as written, so "0026" is
        // year 26.
        if (y.size() != 2 && y.size() != 4)
            return std::nullopt;
        const int n = number(y, 4);
        if (n < 0)
            return std::nullopt;
        year = y.size() == 2 ? expandYear(n) : n;
    }
    // QDate rejects day or month 0, month 13 and a day past the month's end, such as 31.04 or
    // 29.02 outside a leap year.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace platform
