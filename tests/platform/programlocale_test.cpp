// The start-up decision: after useProgramLocale() the program writes numbers
// the Turkish way, sorts Turkish, shows Qt's buttons in Turkish, and the C
// library reads and writes a decimal point - whatever LANG and LC_* say. The
// test main starts through it, as the program does.
#include "platform/programlocale.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(ProgramLocale, NumbersUseTheTurkishSeparators)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // as another start would leave it
    platform::useProgramLocale();
    const QLocale locale;
    EXPECT_EQ(locale.toString(1234.5, 'f', 1), s("1.234,5"));
    EXPECT_EQ(locale.toString(-0.25, 'f', 2), s("-0,25"));
    EXPECT_EQ(locale.toString(1234567), s("1.234.567"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(locale.toDouble(s("1.234,5"), &ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(locale.language(), QLocale::Turkish);
    EXPECT_EQ(locale.territory(), QLocale::Turkey);
    QLocale::setDefault(saved);
}

TEST(ProgramLocale, DayAndMonthNamesAreTurkish)
{
    const QLocale locale;
    EXPECT_EQ(locale.monthName(12, QLocale::LongFormat), s("Aralık"));
    EXPECT_EQ(locale.dayName(1, QLocale::LongFormat), s("Pazartesi"));
}

TEST(ProgramLocale, TextsSortAndChangeCaseTheTurkishWay)
{
    QStringList names = {s("Çelik"), s("Ilgaz"), s("Cem"), s("İnce"), s("Şahin"), s("Sarı"), s("Öz"), s("Ok"),
                         s("Ümit"), s("Uysal"), s("Gül"), s("Ğ")};
    QCollator collator{QLocale()};
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    // The Turkish alphabet: C Ç G Ğ I İ O Ö S Ş U Ü.
    EXPECT_EQ(names, QStringList({s("Cem"), s("Çelik"), s("Gül"), s("Ğ"), s("Ilgaz"), s("İnce"), s("Ok"), s("Öz"),
                                  s("Sarı"), s("Şahin"), s("Uysal"), s("Ümit")}));
    EXPECT_EQ(QLocale().toUpper(s("istanbul ılgaz")), s("İSTANBUL ILGAZ"));
    EXPECT_EQ(QLocale().toLower(s("İSTANBUL ILGAZ")), s("istanbul ılgaz"));
}

// The application object adopts the environment's locale for the C library;
// a German LC_NUMERIC would make strtod stop at "2.5"'s point and printf write
// "1,5". Under LC_NUMERIC=de_DE.UTF-8 set here (when the machine has it) and
// under whatever the test run's environment is, the start-up puts it back.
TEST(ProgramLocale, CLibraryNumbersKeepTheDecimalPoint)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    for (const char *environment : {"", "de_DE.UTF-8", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(environment);
        std::setlocale(LC_NUMERIC, environment);
        platform::useProgramLocale();
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        EXPECT_STREQ(text, "1.5");
        EXPECT_DOUBLE_EQ(std::strtod("2.5", nullptr), 2.5);
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

TEST(ProgramLocale, QtsStandardButtonsAreTurkish)
{
    const struct {
        QMessageBox::StandardButton button;
        const char *text;
    } rows[] = {
        {QMessageBox::Ok, "Tamam"},
        {QMessageBox::Yes, "Evet"},
        {QMessageBox::No, "Hayır"},
        {QMessageBox::Cancel, "İptal"},
    };
    QMessageBox box(QMessageBox::Question, s("Lodera"), s("Soru"),
                    QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Yes | QDialogButtonBox::No
                             | QDialogButtonBox::Cancel);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_NE(box.button(row.button), nullptr);
        EXPECT_EQ(withoutMnemonic(box.button(row.button)->text()), s(row.text));
        QPushButton *b = buttons.button(QDialogButtonBox::StandardButton(int(row.button)));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(withoutMnemonic(b->text()), s(row.text));
    }
}

} // namespace
