// Dates in report texts are day numbers: whole days since 30.12.1899, the
// time of day as the fraction. The numbers below are worked out by hand
// (15.03.2023 is day 45000; 18:15 is 18.25 / 24 of a day), and a date goes
// through the text and back under every machine language, whatever decimal
// separator the number is written with.
#include "platform/loderaerror.h"
#include "report/model/tfrxpropertytext.h"
#include "report/model/tfrxreportoptions.h"
#include "report/model/tfrxxmlserializer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct DayRow
{
    const char *name;
    QDateTime date;
    double days;
};

const DayRow kDays[] = {
    {"DayZero", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
    {"DayBefore", QDateTime(QDate(1899, 12, 29), QTime(0, 0)), -1},
    {"NoonOfNewYear1900", QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
    {"Day45000", QDateTime(QDate(2023, 3, 15), QTime(0, 0)), 45000},
    {"QuarterPastSix", QDateTime(QDate(2023, 3, 15), QTime(18, 15)), 45000 + 18.25 / 24},
};

TEST(DayNumbersLocale, DatesAndDayNumbersBothWays)
{
    for (const DayRow &row : kDays) {
        EXPECT_DOUBLE_EQ(TfrxPropertyText::ToDays(row.date), row.days) << row.name;
        EXPECT_EQ(TfrxPropertyText::FromDays(row.days), row.date) << row.name;
    }
}

TEST(DayNumbersLocale, ALastMillisecondRoundedUpIsMidnightOfTheNextDay)
{
    // 0.9999999999999 of a day is 86 399 999.99999 ms: rounded, a whole day.
    EXPECT_EQ(TfrxPropertyText::FromDays(0.9999999999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
}

TEST(DayNumbersLocale, NoDateIsDayZeroAndNumbersThatAreNoDateAreRefused)
{
    EXPECT_EQ(TfrxPropertyText::ToDays(QDateTime()), 0);
    for (double days : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        3e6 + 1, -3e6 - 1})
        EXPECT_THROW(TfrxPropertyText::FromDays(days), LoderaError) << days;
}

TEST(DayNumbersLocale, ADateWrittenIsTheDateReadBack)
{
    TfrxReportOptions written;
    written.SetCreateDate(QDateTime(QDate(2023, 3, 15), QTime(18, 15, 30)));
    written.SetLastChange(QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    TfrxXMLSerializer writer;
    const QString text = writer.WriteProperties(&written);

    TfrxReportOptions read;
    TfrxXMLSerializer reader;
    reader.ReadProperties(text, &read);
    EXPECT_TRUE(reader.ErrorList().isEmpty()) << text.toStdString();
    EXPECT_EQ(read.CreateDate(), written.CreateDate()) << text.toStdString();
    EXPECT_EQ(read.LastChange(), written.LastChange()) << text.toStdString();
}

} // namespace
