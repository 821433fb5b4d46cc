#pragma once
// T.C. kimlik numbers: eleven digits, the first not zero, the last two check
// digits: d10 = ((d1+d3+d5+d7+d9)*7 - (d2+d4+d6+d8)) mod 10 and
// d11 = (d1+...+d10) mod 10.
//
// problem() names the first rule a number breaks, in the order a clerk can
// act on it while typing: a character that is not a digit or a leading zero
// is wrong at once, whatever follows; the length and the check digits can
// only be judged on the whole number. An empty text is no number at all, not
// a wrong one: many rows have none.
#include <QString>

namespace db {

class TcKimlik
{
public:
    enum class Problem { None, NotDigits, LeadingZero, Length, CheckDigits };

    // The full number for nine leading digits (100000000 .. 999999999).
    static QString fromNineDigits(quint32 nine);
    // A number that keeps every rule (an empty text is not valid).
    static bool isValid(const QString &number);
    // The first rule `number` breaks; None for a valid number and for an
    // empty text.
    static Problem problem(const QString &number);
    // Why a number is not valid, in one Turkish sentence; empty for None.
    static QString reason(Problem problem);
};

} // namespace db
