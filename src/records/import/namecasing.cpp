/*
 * Two local helpers set the case of one character under the Turkish i pairs. givenNameCase raises
 * the first character of each word and lowers the rest. surnameCase raises every character.
 */
#include "records/import/namecasing.h"

namespace staffimport {
namespace {

QChar upper(QChar c)
{
    if (c == u'i')
        return QChar(0x0130);
    if (c == QChar(0x0131))
        return QChar(u'I');
    return c.toUpper();
}

QChar lower(QChar c)
{
    if (c == u'I')
        return QChar(0x0131);
    if (c == QChar(0x0130))
        return QChar(u'i');
    return c.toLower();
}

} // namespace

QString givenNameCase(QStringView name)
{
    QString out;
    out.reserve(name.size());
    QChar before;
    for (QChar c : name) {
        // A null before marks the very first character, so "ali-rıza" gives "Ali-Rıza".
        const bool wordStart = before.isNull() || before == u' ' || before == u'.' || before == u'-';
        out += wordStart ? upper(c) : lower(c);
        before = c;
    }
    return out;
}

QString surnameCase(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        out += upper(c);
    return out;
}

} // namespace staffimport
