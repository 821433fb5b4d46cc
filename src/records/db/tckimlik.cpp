/*
 * Builds and checks eleven-digit T.C. Kimlik numbers, whose last two digits are check digits
 * computed from the first nine. Also gives a Turkish message for each kind of problem found.
 */
#include "records/db/tckimlik.h"

#include <algorithm>

namespace db {

namespace {

// Appends the two check digits to the nine digits in `d`.
void complete(int d[11])
{
    // The tenth digit is (7 × the sum of digits 1, 3, 5, 7 and 9 − the sum of digits 2, 4, 6 and
    // 8) mod 10, and the eleventh is the sum of the first ten mod 10. For 123456789 this gives
    // 25·7 − 20 = 155 → 5, then 45 + 5 = 50 → 0, so the number is 12345678950.
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // Adding 10 before the last % keeps the digit non-negative, since C++ % keeps the sign of a
    // negative difference.
    d[9] = ((odd * 7 - even) % 10 + 10) % 10;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    d[10] = sum % 10;
}

} // namespace

QString TcKimlik::fromNineDigits(quint32 nine)
{
    int d[11] = {};
    // Fills from the last digit, so a small value gets leading zeros (12345 → 000012345), and
    // digits above the ninth are dropped.
    for (int i = 8; i >= 0; --i) {
        d[i] = int(nine % 10);
        nine /= 10;
    }
    complete(d);
    QString out;
    for (int digit : d)
        out += QChar(u'0' + digit);
    return out;
}

bool TcKimlik::isValid(const QString &number)
{
    return !number.isEmpty() && problem(number) == Problem::None;
}

TcKimlik::Problem TcKimlik::problem(const QString &number)
{
    // An empty number counts as no problem here, while isValid still rejects it.
    if (number.isEmpty())
        return Problem::None;
    for (QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Problem::NotDigits;
    // The checks run in order, so "0123" reports LeadingZero rather than Length.
    if (number[0] == QLatin1Char('0'))
        return Problem::LeadingZero;
    if (number.size() != 11)
        return Problem::Length;
    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = number[i].unicode() - '0';
    int expected[11];
    std::copy(d, d + 9, expected);
    complete(expected);
    return expected[9] == d[9] && expected[10] == d[10] ? Problem::None : Problem::CheckDigits;
}

QString TcKimlik::reason(Problem problem)
{
    switch (problem) {
    case Problem::None: break;
    case Problem::NotDigits: return QStringLiteral("T.C. Kimlik No yalnız rakamlardan oluşur.");
    case Problem::LeadingZero: return QStringLiteral("T.C. Kimlik No 0 ile başlayamaz.");
    case Problem::Length: return QStringLiteral("T.C. Kimlik No 11 haneli olmalı.");
    case Problem::CheckDigits: return QStringLiteral("T.C. Kimlik No'nun kontrol haneleri tutmuyor.");
    }
    // Problem::None gives an empty string.
    return QString();
}

} // namespace db
