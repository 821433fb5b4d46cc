// The statistics panel under every machine language: the date filter passes
// its two dates to the statement and finds the rows, the list shows the
// dates as "dd.MM.yyyy", and the editor reads a typed date and names the
// expected form with a Turkish example.
//
// Register: Ahmet YILMAZ (row 1) has five referrals, the first on the filter's
// default start day and the last today; Mehmet KAYA (row 2) has one, inside
// the range, which never shows in Ahmet's list.
#include "statsfixture.h"

#include "boxanswer.h"
#include "records/db/maindatasets.h"
#include "records/ui/tsrdbgrid.h"
#include "stats/dbdateedit.h"
#include "stats/dbnavigator.h"
#include "stats/statspanel.h"
#include "stats/tform3.h"

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Builds "dd.MM.yyyy" by hand with zero padding instead of through QLocale, so the expected text
// does not depend on the machine language under test. For example, 5 January 2021 gives
// "05.01.2021".
QString todayInFull()
{
    const QDate d = QDate::currentDate();
    return QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year());
}

// Derives from MainWindowTest rather than StatsTest, so that its own fill() supplies the register
// instead of StatsTest's rows. SetUp creates the editor the same way StatsTest::SetUp does.
class StatsFilterLocaleTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        editor = new TForm3(form->DataSource6, form->data().ADOQuery1, form.get());
        form->ToolBtn3Click();
    }

    void fill() override
    {
        folder.fillSample();
        // The first date equals the pickers' default start and the last is today's date in ISO
        // form, so the default range takes in all five rows. Mehmet KAYA's row shares a date with
        // one of Ahmet's, so it shows whether the list keeps to the current staff member.
        folder.exec(QStringLiteral(
                        "INSERT INTO istatistik (SiraNo, SevkAlan, Turu, Adet, Tarih) VALUES "
                        "(1, 'Kendisi', 'Normal', 1, '2005-07-18'), (1, 'Yakını', 'Diş', 1, '2011-05-09'),"
                        "(1, 'Kendisi', 'Normal', 1, '2018-12-31'), (1, 'Kendisi', 'Diş', 1, '2024-02-29'),"
                        "(1, 'Yakını', 'Normal', 1, '%1'), (2, 'Kendisi', 'Normal', 1, '2018-12-31');")
                        .arg(QDate::currentDate().toString(Qt::ISODate)));
    }

    // Reads the display text of column 0 of the panel's statistics grid, top to bottom.
    QStringList listedDates() const
    {
        QStringList out;
        QAbstractItemModel *m = form->Panel16->SrDBGrid2->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data(Qt::DisplayRole).toString();
        return out;
    }

    TForm3 *editor = nullptr;
};

TEST_F(StatsFilterLocaleTest, FilterFindsTheRowsOfTheRangeAndListsTheirDates)
{
    const QDate today = QDate::currentDate();
    const QStringList all = {s("18.07.2005"), s("09.05.2011"), s("31.12.2018"), s("29.02.2024"), todayInFull()};
    // A case with an invalid from date presses "Listele" (Button3). Any other case sets both
    // pickers and presses Button1. "one day", with from equal to to, finding a row shows that both
    // ends of the range are included.
    const struct {
        const char *name;
        QDate from, to;  // invalid: "Listele"
        const char *count;
        QStringList dates;
    } rows[] = {
        {"Listele", {}, {}, "[ 5 ]", all},
        {"default start to today", QDate(2005, 7, 18), today, "[ 5 ]", all},
        {"one day", QDate(2018, 12, 31), QDate(2018, 12, 31), "[ 1 ]", {s("31.12.2018")}},
        {"leap day to the day before today", QDate(2024, 2, 29), today.addDays(-1), "[ 1 ]", {s("29.02.2024")}},
        {"start after end", today, QDate(2005, 7, 18), "[ 0 ]", {}},
    };
    StatsPanel *panel = form->Panel16;
    // The defaults are checked before the cases, because "default start to today" relies on them.
    ASSERT_EQ(panel->DateTimePicker1->date(), QDate(2005, 7, 18));
    ASSERT_EQ(panel->DateTimePicker2->date(), today);
    // All cases run in turn on the same panel; each sets its own pickers or presses "Listele"
    // before it checks.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.from.isValid()) {
            panel->DateTimePicker1->setDate(row.from);
            panel->DateTimePicker2->setDate(row.to);
            QTest::mouseClick(panel->Button1, Qt::LeftButton);
        } else {
            QTest::mouseClick(panel->Button3, Qt::LeftButton);
        }
        EXPECT_EQ(panel->Label33->text(), s(row.count));
        EXPECT_EQ(listedDates(), row.dates);
    }
    // The pickers show their dates the same way.
    panel->DateTimePicker1->setDate(QDate(2005, 7, 18));
    EXPECT_EQ(panel->DateTimePicker1->text(), s("18.07.2005"));
}

class StatsEditorLocaleTest : public StatsFilterLocaleTest
{
protected:
    void SetUp() override
    {
        StatsFilterLocaleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(showEditor(editor));
    }
    void click(DBNavigator::Button which) { clickNavigator(editor, which); }
};

TEST_F(StatsEditorLocaleTest, TypedDateIsReadAndAWrongOneNamesTheExample)
{
    EXPECT_EQ(editor->DBEdit1->text(), s("18.07.2005"));

    click(DBNavigator::nbInsert);
    type(editor->DBEdit1, s("31.02.2026"));
    {
        BoxAnswer answer;
        click(DBNavigator::nbPost);
        // The message quotes the typed text and names the gün.ay.yıl form along with an example
        // date.
        EXPECT_EQ(answer.texts(), QStringList{s("'31.02.2026' geçerli bir tarih değil. Sevk tarihini gün.ay.yıl "
                                                "biçiminde yazınız (örnek: 10.12.2026).")});
    }
    // Clears the box by select-all and Delete, as retype does in the editor tests, before the
    // corrected date is typed.
    editor->DBEdit1->setFocus();
    editor->DBEdit1->selectAll();
    QTest::keyClick(editor->DBEdit1, Qt::Key_Delete);
    // A single-digit day and month are accepted. The date is stored as "2021-01-05" and shown
    // again zero-padded as "05.01.2021".
    type(editor->DBEdit1, s("5.1.2021"));
    {
        BoxAnswer answer;
        click(DBNavigator::nbPost);
        // If any box appeared, the streamed text prints what it said.
        EXPECT_TRUE(answer.texts().isEmpty()) << answer.texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM istatistik WHERE SiraNo=1 AND Tarih='2021-01-05'")),
              s("1"));
    EXPECT_EQ(editor->DBEdit1->text(), s("05.01.2021"));
}

} // namespace
