// Cell values read the same whatever the machine's language: numbers in a
// file are written with a full stop (never read as the locale's decimal
// sign), dates come from serial numbers and ISO texts. Run again under
// tr_TR, en_US and de_DE.
#include "sheets/csvreader.h"
#include "sheets/xlsxreader.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TEST(CellValuesLocale, SerialNumbersAndFormatCodes)
{
    EXPECT_EQ(sheets::XlsxReader::serialToDate(45658), QDate(2025, 1, 1));
    EXPECT_EQ(sheets::XlsxReader::serialToDate(45658.999), QDate(2025, 1, 1));
    EXPECT_TRUE(sheets::XlsxReader::isDateFormat(QStringLiteral("dd.mm.yyyy")));
    EXPECT_TRUE(sheets::XlsxReader::isDateFormat(QStringLiteral("DD.MM.YYYY")));
    EXPECT_FALSE(sheets::XlsxReader::isDateFormat(QStringLiteral("#,##0.00")));
}

TEST(CellValuesLocale, CsvTextsStayAsWritten)
{
    // Neither "1,5" nor "1.5" becomes a number, and the Turkish letters of
    // code page 1254 decode the same under every locale.
    const sheets::SheetTable t =
        sheets::CsvReader::read(QByteArray("Ad\xFD;Tutar\r\n\xDD\xFE\xE7i;1,5\r\n"), QStringLiteral("x.csv"));
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.header, (QStringList{QString::fromUtf8("Adı"), QStringLiteral("Tutar")}));
    EXPECT_EQ(t.rows[0], (sheets::Row{QString::fromUtf8("İşçi"), QStringLiteral("1,5")}));
}

} // namespace
