// The clerk finds the program's prints in the printer's queue by their
// titles: every report the main window prints reaches the print scheduler
// as a job named after what it is, while the preview keeps its own caption.
#include "app/referralpanel.h"
#include "app/tform1.h"
#include "e2ecups.h"
#include "printingwindowtest.h"
#include "mainwindowfixture.h"
#include "report/ui/tfrxpreview.h"
#include "report/ui/tfrxpreviewform.h"
#include "report/ui/tfrxpreviewreportrun.h"
#include "report/ui/tfrxreportuirun.h"
#include "settings/tayarfrm.h"
#include "stats/statspanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

class JobTitleE2E : public PrintingWindowTest
{
protected:
    // Clicks the button and waits for its job; the title of the job.
    QString printedTitle(QPushButton *button)
    {
        const int before = int(e2eCups().jobTitles().size());
        e2eCups().clearOutput();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!e2eCups().waitForOutput()) {
            ADD_FAILURE() << "no job printed\n" << e2eCups().errorLog().toStdString();
            return QString();
        }
        const QStringList titles = e2eCups().jobTitles();
        EXPECT_EQ(titles.size(), before + 1) << "one job per print";
        return titles.value(titles.size() - 1);
    }
};

TEST_F(JobTitleE2E, EveryReportReachesTheQueueUnderItsTitle)
{
    const struct
    {
        const char *report;
        std::function<QPushButton *()> button;
        const char *title;
    } rows[] = {
        {"patient referral", [this] { return form->Panel4->BtnHasta; }, "Lodera - Hasta Sevki"},
        {"dental referral", [this] { return form->Panel4->BtnDis; }, "Lodera - Diş Sevki"},
        {"full list", [this] { return form->Panel16->BitBtn1; }, "Lodera - Alınan Sevkler"},
        {"personal list", [this] { return form->Panel16->BitBtn2; }, "Lodera - Kişisel Liste"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.report);
        if (row.button() == form->Panel16->BitBtn1)
            form->ToolBtn3Click();
        EXPECT_EQ(printedTitle(row.button()), s(row.title));
    }
}

// The title is the job's, not the report's name: a report's name would also
// become its preview's caption.
class JobTitlePreviewE2E : public JobTitleE2E
{
protected:
    void SetUp() override
    {
        frxInstallReportPreview(); // before the main window makes its reports
        JobTitleE2E::SetUp();
        if (!HasFatalFailure())
            changeOptions(*form, [](SettingsOptions &o) { o.preview = true; });
    }
    void TearDown() override
    {
        JobTitleE2E::TearDown();
        frxInstallReportUi();
    }
};

TEST_F(JobTitlePreviewE2E, PreviewKeepsItsCaption)
{
    QString caption;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<TfrxPreviewForm *>(QApplication::activeModalWidget());
        if (!preview || preview->Preview()->Preparing())
            return;
        caption = preview->windowTitle();
        preview->close();
    });
    closer.start(20);
    QTest::mouseClick(form->Panel4->BtnHasta, Qt::LeftButton);
    closer.stop();
    EXPECT_EQ(caption, s("Önizleme"));
}

} // namespace
