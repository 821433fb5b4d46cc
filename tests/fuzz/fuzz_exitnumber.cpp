// Fuzzes the successor of an exit number, ExitNumber::successor ("Sonraki
// No"). Beyond "no crash" it checks what the referral register relies on:
//  - the successor of a number is never the number itself, so two forms in a
//    row never share an exit number;
//  - it is the number counted up by one: with ASCII letters upper-cased,
//    everything before the character that takes the carry stays as it was,
//    the trailing nines become zeros, and only a number of nines alone grows
//    by a leading 1;
//  - it is whole text: a character outside the basic plane is never cut in
//    half, so the number can be stored and printed;
//  - typing the letters in lower or upper case gives the same successor.
#include "fuzzrequire.h"
#include "referral/exitnumber.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace {

QString asciiCase(const QString &s, char from, char to)
{
    QString u = s;
    for (QChar &c : u)
        if (c >= QLatin1Char(from) && c <= QLatin1Char(char(from + 25)))
            c = QChar(c.unicode() - from + to);
    return u;
}

bool wellFormed(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate()) {
            if (i + 1 >= s.size() || !s[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (s[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromUtf8 never makes half a surrogate pair.
    const QString number = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString next = ExitNumber::successor(number);
    if (number.isEmpty()) {
        require(next.isEmpty());
        return 0;
    }
    const QString upper = asciiCase(number, 'a', 'A');
    require(next != number && next != upper);
    require(wellFormed(next));
    require(ExitNumber::successor(upper) == next);
    require(ExitNumber::successor(asciiCase(number, 'A', 'a')) == next);

    // The trailing nines of `upper`, and the character before them that takes
    // the carry.
    qsizetype nines = 0;
    while (nines < upper.size() && upper[upper.size() - 1 - nines] == u'9')
        ++nines;
    if (nines == upper.size()) {
        require(next == u'1' + QString(nines, u'0'));
        return 0;
    }
    const QString zeros(nines, u'0');
    require(next.endsWith(zeros));
    const QString head = upper.first(upper.size() - nines);     // ends with the carry taker
    const QString newHead = next.first(next.size() - nines);
    const QChar taker = head.back();
    if (taker >= u'0' && taker <= u'8') {
        require(newHead == head.chopped(1) + QChar(taker.unicode() + 1));
    } else {
        // A character that is no digit gives way to a 0, the whole character.
        const qsizetype width = taker.isLowSurrogate() && head.size() >= 2 && head[head.size() - 2].isHighSurrogate() ? 2 : 1;
        require(newHead == head.chopped(width) + u'0');
    }
    return 0;
}
