// "Tümünü Yazdır" walks the whole staff list. However the run ends (built,
// cancelled half way, broken by a database error), the staff member who was
// current before it is current again afterwards: the panel, the status bar
// and the next "Kişisel Yazdır" are about him, not about whoever the walk
// stopped on.
#include "statsfixture.h"

#include "boxanswer.h"

#include "app/mainreports.h"
#include "app/panelstatusbar.h"
#include "records/db/maindatasets.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"
#include "report/output/pages/tfrxpreviewpages.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

enum class RunEnd { Built, Cancelled, Failed };

struct EndCase {
    const char *name;
    RunEnd end;
};

class ListRunKeepsStaffTest : public StatsTest, public ::testing::WithParamInterface<EndCase>
{
protected:
    int currentKey() const { return form->data().Query1.fieldByName(QStringLiteral("SiraNo")).asInteger(); }
};

TEST_P(ListRunKeepsStaffTest, StaffMemberBeforeTheRunIsCurrentAfterIt)
{
    selectStaff(5); // Ali ÇELİK, SiraNo 5
    ASSERT_EQ(currentKey(), 5);
    TfrxReport *report = form->reports().RpDetay();
    db::Dataset &staff = form->data().Query1;

    // The cancel button of a running list: pressed while the walk is on the
    // third staff member.
    bool cancelAsked = false;
    QMetaObject::Connection cancel;
    if (GetParam().end == RunEnd::Cancelled)
        cancel = QObject::connect(&staff, &db::Dataset::currentChanged, [&] {
            if (!cancelAsked && staff.recNo() == 3) {
                cancelAsked = true;
                report->StopReport();
            }
        });
    // The statistics table vanishes under the program (another copy, a
    // damaged file): the walk breaks on the first staff member it moves to.
    if (GetParam().end == RunEnd::Failed)
        folder.exec(QStringLiteral("DROP TABLE istatistik;"));

    BoxAnswer answer(QMessageBox::Ok);
    QTest::mouseClick(find<QPushButton>("BitBtn1"), Qt::LeftButton);
    QObject::disconnect(cancel);

    switch (GetParam().end) {
    case RunEnd::Built:
        EXPECT_TRUE(report->Errors().isEmpty()) << report->Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(report->PreviewPages()->PageCount(), 1);
        EXPECT_TRUE(answer.seen().empty());
        break;
    case RunEnd::Cancelled:
        ASSERT_TRUE(cancelAsked);
        EXPECT_TRUE(report->Terminated());
        break;
    case RunEnd::Failed:
        ASSERT_FALSE(report->Errors().isEmpty());
        ASSERT_EQ(answer.seen().size(), 1u);
        EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
        // The clerk reads what failed, not the dataset's internal name or
        // the statement (those go to the log).
        EXPECT_TRUE(answer.seen()[0].text.contains(s("Sorgu çalıştırılamadı: "))) << answer.seen()[0].text.toStdString();
        EXPECT_FALSE(answer.seen()[0].text.contains(QStringLiteral("QIstatistik")));
        EXPECT_FALSE(answer.seen()[0].text.contains(QStringLiteral("Sorgu: ")));
        break;
    }

    EXPECT_EQ(currentKey(), 5);
    EXPECT_EQ(form->StatusBar1->panelText(0), s(" Personel Sayısı : 12 / 5"));
    EXPECT_EQ(find<QLabel>("Label31")->text(), s("Ali ÇELİK"));
}

INSTANTIATE_TEST_SUITE_P(Ends, ListRunKeepsStaffTest,
                         ::testing::Values(EndCase{"Built", RunEnd::Built}, EndCase{"Cancelled", RunEnd::Cancelled},
                                           EndCase{"Failed", RunEnd::Failed}),
                         [](const auto &info) { return std::string(info.param.name); });

// What the clerk saw go wrong: the personal list printed right after the full
// list carried the last staff member's name and rows.
TEST_F(StatsTest, PersonalListAfterTheFullListIsAboutTheChosenStaffMember)
{
    selectStaff(2); // Mehmet KAYA, two rows
    QTest::mouseClick(find<QPushButton>("BitBtn1"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("BitBtn2"), Qt::LeftButton);
    TfrxReport *report = form->reports().RpKisisel();
    auto *name = qobject_cast<TfrxCustomMemoView *>(report->FindObject(QStringLiteral("MAd")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text().trimmed(), s("Mehmet KAYA"));
    EXPECT_EQ(find<QLabel>("Label33")->text(), s("[ 2 ]"));
}

} // namespace
