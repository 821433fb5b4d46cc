// The referral panel refuses a filled form it cannot fill truthfully: an exit
// date that is no date, and a staff list the search has emptied. Nothing is
// counted and nothing is output then; the clerk is told why in the program's
// usual boxes.
#include "mainwindowfixture.h"

#include "boxanswer.h"

#include "app/mainreports.h"
#include "app/referralpanel.h"
#include "app/staffcolumn.h"
#include "records/db/maindatasets.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"
#include "report/output/pages/tfrxpreviewpages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// SetUp turns statistics on without a question, so every issued filled form stores exactly one row
// and a refusal shows as a count that did not grow.
class RefusedIssueTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // count every referral, without asking
        changeOptions(*form, [](SettingsOptions &o) { o.statistics = StatisticsMode::Always; });
        ASSERT_TRUE(form->options().value().preview); // built for the preview, not printed
    }
    ReferralPanel *panel() const { return form->Panel4; }
    // Reads the row count straight from the register folder, independent of the window's datasets.
    QString counted() const { return folder.scalar(QStringLiteral("SELECT count(*) FROM istatistik")); }
    // Marks both copies' exit-date memo, so an output that fills the form shows.
    static void mark(TfrxReport *report)
    {
        // Both copies are marked so that filling either shows. exitDateMemo reads only the first
        // copy, which is enough to see whether the form was filled.
        for (const char *name : {"MTarih", "MTarih2"})
            qobject_cast<TfrxCustomMemoView *>(report->FindObject(QString::fromLatin1(name)))
                ->SetText(QStringLiteral("<önceki>"));
    }
    static QString exitDateMemo(TfrxReport *report)
    {
        auto *memo = qobject_cast<TfrxCustomMemoView *>(report->FindObject(QStringLiteral("MTarih")));
        return memo ? memo->Lines().join(QLatin1Char('\n')) : QStringLiteral("<none>");
    }
};

TEST_F(RefusedIssueTest, ExitDateThatIsNoDateIsRefusedBeforeCounting)
{
    // A one-digit month such as 12.3.2026 is accepted, and a blank form is issued whatever the
    // date field holds.
    const struct {
        const char *date;
        const char *button;
        bool blank;
        bool issued;
    } cases[] = {
        {"Ab.Cd.Efgh", "BtnHasta", false, false},
        {"31.02.2026", "BtnDis", false, false},
        {"12.3.2026", "BtnHasta", false, true},
        {"", "BtnDis", false, true},
        {"Ab.Cd.Efgh", "BtnHasta", true, true}, // a blank form is not checked
    };
    // The register is not reset between cases, so rows carries the running count of stored
    // referrals.
    int rows = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.button);
        panel()->ChkBos->setChecked(c.blank);
        panel()->EdTarih->setText(s(c.date));
        TfrxReport *report = QLatin1String(c.button) == QLatin1String("BtnHasta") ? form->reports().RpHasta()
                                                                                   : form->reports().RpDis();
        mark(report);
        // Any box shown while it lives is answered with Ok and recorded, so seen() lists what the
        // clerk would have been told.
        BoxAnswer answer(QMessageBox::Ok);
        QTest::mouseClick(find<QPushButton>(c.button), Qt::LeftButton);
        // Blank forms go out but are never counted.
        if (c.issued && !c.blank)
            ++rows;
        EXPECT_EQ(counted(), QString::number(rows));
        if (c.issued) {
            EXPECT_TRUE(answer.seen().empty()) << answer.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_NE(exitDateMemo(report), QStringLiteral("<önceki>"));
            continue;
        }
        // A refusal shows exactly one critical box titled Lodera with only an Ok button.
        ASSERT_EQ(answer.seen().size(), 1u);
        EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(answer.seen()[0].title, s("Lodera"));
        EXPECT_EQ(answer.seen()[0].buttons, QMessageBox::Ok);
        EXPECT_TRUE(answer.seen()[0].text.contains(s("K. K. Çıkış Tar"))) << answer.seen()[0].text.toStdString();
        EXPECT_EQ(exitDateMemo(report), QStringLiteral("<önceki>")); // neither filled nor output
    }
}

TEST_F(RefusedIssueTest, StaffListEmptiedBySearchIsRefusedButABlankFormGoesOut)
{
    // With filtering on, the search text narrows Query1 instead of only moving within it, and
    // "Xyz" matches no one.
    changeOptions(*form, [](SettingsOptions &o) { o.filterSearch = true; }); // the search filters the list
    type(form->Panel1->Edit1, s("Xyz"));
    ASSERT_TRUE(form->data().Query1.isEmpty());

    TfrxReport *report = form->reports().RpHasta();
    mark(report);
    BoxAnswer answer(QMessageBox::Ok);
    QTest::mouseClick(panel()->BtnHasta, Qt::LeftButton);
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(answer.seen()[0].title, s("Lodera"));
    EXPECT_EQ(answer.seen()[0].buttons, QMessageBox::Ok);
    // An empty list is an information box asking for a staff member, unlike the critical box for a
    // wrong date.
    EXPECT_TRUE(answer.seen()[0].text.contains(s("personel seçiniz"))) << answer.seen()[0].text.toStdString();
    EXPECT_EQ(exitDateMemo(report), QStringLiteral("<önceki>"));
    EXPECT_EQ(counted(), QStringLiteral("0"));

    // Same button, now for a blank form. No new box appears, the memo is filled, one preview page
    // is built and nothing is counted.
    panel()->ChkBos->setChecked(true);
    QTest::mouseClick(panel()->BtnHasta, Qt::LeftButton);
    EXPECT_EQ(answer.seen().size(), 1u);
    EXPECT_NE(exitDateMemo(report), QStringLiteral("<önceki>"));
    EXPECT_EQ(report->PreviewPages()->PageCount(), 1);
    EXPECT_EQ(counted(), QStringLiteral("0"));
}

} // namespace
