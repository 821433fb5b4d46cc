// The texts an import makes whatever the machine's language: names cased
// with the Turkish i pairs (not the locale's), header keys, and the texts of
// number and date cells. Run again under tr_TR, en_US and de_DE.
#include "records/import/namecasing.h"
#include "records/import/staffcolumns.h"
#include "sheets/sheetreader.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using namespace staffimport;

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(ImportTextLocale, GivenNamesByWordSurnamesInCapitalsWithTurkishI)
{
    const struct {
        const char *in, *given, *surname;
    } cases[] = {
        {"ahmet can", "Ahmet Can", "AHMET CAN"},
        {"MEHMET ALİ", "Mehmet Ali", "MEHMET ALİ"},
        {"istanbul", "İstanbul", "İSTANBUL"},
        {"ılgaz", "Ilgaz", "ILGAZ"},
        {"IŞIL", "Işıl", "IŞIL"},
        {"şahin", "Şahin", "ŞAHİN"},
        {"ayşe-nur", "Ayşe-Nur", "AYŞE-NUR"},
        {"a.b", "A.B", "A.B"},
        {"wagner", "Wagner", "WAGNER"},
        {"âdem", "Âdem", "ÂDEM"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(givenNameCase(s(c.in)), s(c.given)) << c.in;
        EXPECT_EQ(surnameCase(s(c.in)), s(c.surname)) << c.in;
    }
}

TEST(ImportTextLocale, HeaderKeysIgnoreTurkishLettersAndCase)
{
    const struct {
        const char *header, *key;
    } cases[] = {
        {"Adı", "adi"}, {"ADI", "adi"}, {"Adi", "adi"}, {"ADİ", "adi"},
        {"T.C. Kimlik No", "tckimlikno"}, {"TC KİMLİK NO", "tckimlikno"}, {"tc_kimlik", "tckimlik"},
        {"Sağlık Karne No", "saglikkarneno"}, {"SAĞLIK KARNE NO", "saglikkarneno"},
        {"Görevi", "gorevi"}, {"Kadro Derecesi", "kadroderecesi"}, {"Soyadı ", "soyadi"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(headerKey(s(c.header)), s(c.key)) << c.header;
}

TEST(ImportTextLocale, CellTextsOfDatesAndNumbers)
{
    EXPECT_EQ(sheets::cellText(QDate(2024, 2, 29)), s("29.02.2024"));
    EXPECT_EQ(sheets::cellText(qlonglong(12345678950)), s("12345678950"));
    EXPECT_EQ(sheets::cellText(QVariant()), QString());
}

} // namespace
