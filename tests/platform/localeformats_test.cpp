// Dates and times as the office writes them, whatever Qt's default locale and
// the machine's language are: shown, typed and passed on as "05.12.2026".
#include "platform/localeformats.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <ostream>

using namespace platform;

namespace {

// Default locales that would each write a date their own way: month first,
// month names, a dash, Arabic-Indic digits.
const QLocale Others[] = {
    QLocale::c(),
    QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::German, QLocale::Germany),
    QLocale(QLocale::Arabic, QLocale::Egypt),
    QLocale(QLocale::Turkish, QLocale::Turkey),
};

// Sets Qt's default locale for one scope and puts the previous one back.
class DefaultLocale
{
public:
    // QLocale's default constructor takes the current default locale, and m_saved is built before
    // this body runs. It therefore holds the locale from before the change, and the destructor
    // puts that one back.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// One formatting case: a moment and the texts expected from it. The expected texts are Latin-1
// literals, and an empty text stands for no output.
struct TextRow
{
    const char *name;
    QDateTime value;
    const char *date;      // shortDate of the day
    const char *dateTime;  // shortDateTime
};

// Gives googletest the row's name to print in failure messages, in place of a raw dump of the
// struct's bytes.
void PrintTo(const TextRow &row, std::ostream *os) { *os << row.name; }

class LocaleDates : public ::testing::TestWithParam<TextRow> {};

// Each row is checked under every locale in Others. SCOPED_TRACE adds the locale's name to any
// failure, so a broken case names both the row and the locale.
TEST_P(LocaleDates, WrittenTheOfficesWayUnderEveryDefaultLocale)
{
    const TextRow &row = GetParam();
    for (const QLocale &locale : Others) {
        SCOPED_TRACE(locale.name().toStdString());
        // Declared inside the loop, so the original default comes back at the end of every pass,
        // before the next locale is set.
        DefaultLocale pinned(locale);
        EXPECT_EQ(shortDate(row.value.date()), QString::fromLatin1(row.date));
        EXPECT_EQ(shortDateTime(row.value), QString::fromLatin1(row.dateTime));
    }
}

// Test names come from each row's name. The midnight and invalid rows show that a time of 00:00 is
// left out of shortDateTime and that an invalid QDateTime gives empty texts.
INSTANTIATE_TEST_SUITE_P(Rows, LocaleDates, ::testing::Values(
    TextRow{"midnight_has_no_time", QDateTime(QDate(2026, 12, 5), QTime(0, 0)), "05.12.2026", "05.12.2026"},
    TextRow{"leading_zeros", QDateTime(QDate(2026, 1, 9), QTime(7, 3, 4)), "09.01.2026", "09.01.2026 07:03:04"},
    TextRow{"afternoon_is_24_hour", QDateTime(QDate(2025, 8, 21), QTime(15, 4, 5)), "21.08.2025", "21.08.2025 15:04:05"},
    TextRow{"milliseconds_not_shown", QDateTime(QDate(2005, 7, 18), QTime(23, 59, 59, 999)), "18.07.2005", "18.07.2005 23:59:59"},
    TextRow{"early_year_four_digits", QDateTime(QDate(987, 3, 4), QTime(0, 0)), "04.03.0987", "04.03.0987"},
    TextRow{"invalid_is_empty", QDateTime(), "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The format strings must stay fixed whichever default locale is set, because callers pass them on
// as they are.
TEST(LocaleFormats, FormatsAreFixed)
{
    for (const QLocale &locale : Others) {
        DefaultLocale pinned(locale);
        EXPECT_EQ(shortDateFormat(), QStringLiteral("dd.MM.yyyy")) << locale.name().toStdString();
        EXPECT_EQ(longTimeFormat(), QStringLiteral("HH:mm:ss")) << locale.name().toStdString();
    }
}

struct ParseRow
{
    const char *name;
    const char *text;
    // An invalid QDate here means parseShortDate must return no value at all, not an invalid date.
    QDate expected;  // invalid: nothing
};

void PrintTo(const ParseRow &row, std::ostream *os) { *os << row.name; }

class LocaleParseShortDate : public ::testing::TestWithParam<ParseRow> {};

TEST_P(LocaleParseShortDate, ReadsWhatAClerkTypesUnderEveryDefaultLocale)
{
    const ParseRow &row = GetParam();
    for (const QLocale &locale : Others) {
        SCOPED_TRACE(locale.name().toStdString());
        DefaultLocale pinned(locale);
        const auto date = parseShortDate(QString::fromUtf8(row.text));
        // A valid expected date needs a value, and the value must equal it. ASSERT stops this case
        // before the dereference when no value came back.
        if (row.expected.isValid()) {
            ASSERT_TRUE(date.has_value());
            EXPECT_EQ(*date, row.expected);
        } else {
            // googletest evaluates the streamed message only when the check fails, which is
            // exactly when date holds a value. The dereference therefore never reads an empty
            // optional.
            EXPECT_FALSE(date.has_value()) << date->toString(Qt::ISODate).toStdString();
        }
    }
}

// Read once from the system clock when the program starts. The no_year row expects "05.12" to land
// in the current year.
const int ThisYear = QDate::currentDate().year();

// Two-digit years lie within 50 years of today; the rows hold from 1999 to 2047.
INSTANTIATE_TEST_SUITE_P(Rows, LocaleParseShortDate, ::testing::Values(
    ParseRow{"full", "05.12.2026", QDate(2026, 12, 5)},
    ParseRow{"single_digits", "5.1.2026", QDate(2026, 1, 5)},
    ParseRow{"blanks", " 05.12.2026 ", QDate(2026, 12, 5)},
    ParseRow{"two_digit_year", "5.12.26", QDate(2026, 12, 5)},
    ParseRow{"two_digit_year_past", "18.07.05", QDate(2005, 7, 18)},
    ParseRow{"two_digit_year_last_century", "01.02.98", QDate(1998, 2, 1)},
    ParseRow{"no_year", "05.12", QDate(ThisYear, 12, 5)},
    ParseRow{"leap_day", "29.02.2024", QDate(2024, 2, 29)},
    ParseRow{"no_leap_day", "29.02.2026", QDate()},
    ParseRow{"month_13", "01.13.2026", QDate()},
    ParseRow{"day_32", "32.01.2026", QDate()},
    ParseRow{"day_zero", "00.01.2026", QDate()},
    ParseRow{"month_first_slashes", "12/5/2026", QDate()},
    ParseRow{"slashes", "05/12/2026", QDate()},
    ParseRow{"dashes", "05-12-2026", QDate()},
    ParseRow{"iso", "2026-12-05", QDate()},
    ParseRow{"month_name", "5 Dec 2026", QDate()},
    ParseRow{"turkish_month_name", "05.Ara.2026", QDate()},
    ParseRow{"arabic_digits", "\xd9\xa0\xd9\xa5.\xd9\xa1\xd9\xa2.\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa6", QDate()},
    ParseRow{"sign", "+5.12.2026", QDate()},
    ParseRow{"time_part", "05.12.2026 10:00", QDate()},
    ParseRow{"three_digit_year", "05.12.202", QDate()},
    ParseRow{"five_digit_year", "05.12.20266", QDate()},
    ParseRow{"three_digit_day", "005.12.2026", QDate()},
    ParseRow{"four_parts", "1.2.3.4", QDate()},
    ParseRow{"empty", "", QDate()},
    ParseRow{"empty_part", "05..2026", QDate()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
