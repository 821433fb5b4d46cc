// Fuzzes the reader of typed dates, platform::parseShortDate. Beyond "no
// crash" it checks what the forms and filters rely on when they show a date
// they read and read a date they show:
//  - a date it accepts is a valid date, and written as "dd.MM.yyyy" it reads
//    back as the same date;
//  - the day and the month of the date are the numbers typed, and a year
//    typed with four digits is that year;
//  - it accepts nothing but digits, dots and blanks around the text.
#include "fuzzrequire.h"
#include "platform/localeformats.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QDate> date = platform::parseShortDate(text);
    if (!date)
        return 0;
    require(date->isValid());

    const QString shown = platform::shortDate(*date);
    require(shown.size() == 10 && shown[2] == u'.' && shown[5] == u'.');
    require(platform::parseShortDate(shown) == date);

    const QString typed = text.trimmed();
    for (QChar c : typed)
        require(c == u'.' || (c >= u'0' && c <= u'9'));
    const QStringList parts = typed.split(u'.');
    require(parts.size() == 2 || parts.size() == 3);
    require(parts[0].toInt() == date->day());
    require(parts[1].toInt() == date->month());
    if (parts.size() == 3 && parts[2].size() == 4)
        require(parts[2].toInt() == date->year());
    if (parts.size() == 3 && parts[2].size() == 2)
        require(date->year() % 100 == parts[2].toInt());
    return 0;
}
