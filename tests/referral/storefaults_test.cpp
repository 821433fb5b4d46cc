// Counting a referral on a failing disk: every read, write, sync, lock and
// truncate of "Hasta Sevki" fails in turn (once, and for good until cleared)
// in the real main window. After each the referral is counted once or not at
// all, and the form went out exactly when it was counted; a failure is told in
// an error box naming the register, and issuing again counts one more.
#include "mainwindowfixture.h"

#include "boxanswer.h"

#include "app/mainreports.h"
#include "app/referralpanel.h"
#include "records/db/connection.h"
#include "records/db/maindatasets.h"
#include "records/db/sqlstatement.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"
#include "support/failingdisk.h"

#include <QDate>
#include <QPushButton>

#include <cstdio>

namespace {

using testsupport::FaultPoint;
using testsupport::FaultVfs;
using testsupport::inTurkish;
using testsupport::FailingDisk;

QStringList column(db::Connection &connection, const QString &sql)
{
    db::SqlStatement statement(connection, sql, QStringLiteral("test"));
    QStringList out;
    while (statement.step())
        out << (statement.value(0).isNull() ? QStringLiteral("NULL") : statement.value(0).toString());
    return out;
}

class ReferralFaultsTest : protected FailingDisk, public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        changeOptions(*form, [](SettingsOptions &o) { o.statistics = StatisticsMode::Always; });
        // Built for the preview, which the tests do not show: nothing printed.
        ASSERT_TRUE(form->options().value().preview);
        checker.open(folder.databasePath());
    }
    void TearDown() override
    {
        checker.close();
        MainWindowTest::TearDown();
    }

    // The exit-date memo of the patient form, marked before each issue, so
    // that a form that was filled and output shows.
    QString exitDateMemo() const
    {
        TfrxReport *report = form->reports().RpHasta();
        auto *memo = qobject_cast<TfrxCustomMemoView *>(report->FindObject(QStringLiteral("MTarih")));
        return memo ? memo->Lines().join(QLatin1Char('\n')) : QStringLiteral("<yok>");
    }
    void markForm()
    {
        for (const char *name : {"MTarih", "MTarih2"})
            qobject_cast<TfrxCustomMemoView *>(form->reports().RpHasta()->FindObject(QString::fromLatin1(name)))
                ->SetText(QStringLiteral("<önceki>"));
    }
    bool formWentOut() const { return exitDateMemo() != QStringLiteral("<önceki>"); }

    // Clicks "Hasta Sevki" and answers the boxes; the boxes seen.
    std::vector<BoxAnswer::Seen> issue()
    {
        markForm();
        BoxAnswer answer(QMessageBox::Ok);
        form->Panel4->BtnHasta->click();
        return answer.seen();
    }

    db::Connection checker;
};

TEST_F(ReferralFaultsTest, AReferralIsCountedOnceOrNotAtAll)
{
    const QString counted = QStringLiteral("1|Kendisi|Normal|1|") + QDate::currentDate().toString(Qt::ISODate);
    const QString rows = QStringLiteral("SELECT SiraNo || '|' || SevkAlan || '|' || Turu || '|' || Adet || '|' || "
                                        "date(Tarih) FROM istatistik ORDER BY rowid");
    ASSERT_EQ(form->data().Query1.fieldByName(QStringLiteral("SiraNo")).value().toInt(), 1);

    std::vector<BoxAnswer::Seen> boxes;
    const auto points = testsupport::sweepFaults(
        vfs, [&] { checker.execute(QStringLiteral("DELETE FROM istatistik")); },
        [&] {
            boxes = issue();
            return boxes.empty();
        },
        [&](const FaultPoint &, bool issued) {
            EXPECT_EQ(column(checker, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
            const QStringList stored = column(checker, rows);
            if (issued) {
                EXPECT_EQ(stored, QStringList{counted});
                EXPECT_TRUE(formWentOut());
                return;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("'Data.ssd'"))) << boxes[0].text.toStdString();
            EXPECT_TRUE(inTurkish(boxes[0].text)) << boxes[0].text.toStdString();
            // Counted, whole, exactly when the form went out.
            EXPECT_TRUE(stored.isEmpty() || stored == QStringList{counted})
                << stored.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(formWentOut(), !stored.isEmpty());
            EXPECT_EQ(form->data().QIstatistik.state(), db::DatasetState::Browse);

            // The disk is well again: the next issue counts one more.
            const std::vector<BoxAnswer::Seen> again = issue();
            EXPECT_TRUE(again.empty()) << (again.empty() ? std::string() : again[0].text.toStdString());
            EXPECT_EQ(column(checker, rows), stored + QStringList{counted});
            EXPECT_TRUE(formWentOut());
        });
    EXPECT_GT(points.fired, 20);
    std::printf("referral count: %d fault points, %d issued all the same\n", points.fired, points.survived);
}

} // namespace
