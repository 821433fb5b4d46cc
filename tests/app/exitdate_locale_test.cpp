// The exit date box of the referral panel gets today's date in full,
// "dd.MM.yyyy", under every machine language: from the date button and from
// the automatic-date option.
#include "mainwindowfixture.h"

#include "app/referralpanel.h"
#include "settings/tayarfrm.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// Today as the office writes it, worked out from the numbers.
QString todayInFull()
{
    const QDate d = QDate::currentDate();
    return QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year());
}

using ExitDateLocaleTest = MainWindowTest;

TEST_F(ExitDateLocaleTest, TodayGoesIntoTheExitDateBoxInFull)
{
    const struct {
        const char *name;
        std::function<void()> put;
    } rows[] = {
        {"date button", [this] { QTest::mouseClick(form->Panel4->BtnTarih, Qt::LeftButton); }},
        {"automatic date option", [this] {
             changeOptions(*form, [](SettingsOptions &o) { o.autoExitDate = true; });
             form->AppIdle();
         }},
    };
    QLineEdit *date = form->Panel4->EdTarih;
    ASSERT_EQ(date->maxLength(), 10);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        date->clear();
        changeOptions(*form, [](SettingsOptions &o) { o.autoExitDate = false; });
        form->AppIdle();
        ASSERT_TRUE(form->Panel4->BtnTarih->isEnabled());
        row.put();
        EXPECT_EQ(date->text(), todayInFull());
    }
}

} // namespace
