// The referral panel of the real main window: what its controls and the
// current rows put into the forms, the statistics question, the error of a
// refused row, and "Sonraki No". The preview option is on; without a preview
// window the report is built and nothing is printed, so the filled templates
// can be read after each click.
#include "referralregister.h"
#include "mainwindowfixture.h"

#include "app/dataentrypanel.h"
#include "boxanswer.h"
#include "app/mainreports.h"
#include "app/referralpanel.h"
#include "app/tform1.h"
#include "platform/localeformats.h"
#include "platform/profilefile.h"
#include "records/ui/dblookupcombobox.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"
#include "settings/tayarfrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds a QString from UTF-8 bytes, so that the Turkish letters in the expected texts compare
// equal to what the window shows.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Each test gets a new main window over the register reg, which holds the Office content unless a
// subclass asks for another.
class ReferralWindowTest : public ::testing::Test
{
protected:
    // reg is built in the constructor, before SetUp opens the window, so the window finds the
    // chosen content from its start; EmptyRegisterWindowTest passes Empty here.
    explicit ReferralWindowTest(ReferralRegister::Content content = ReferralRegister::Content::Office)
        : reg(content)
    {
    }

    void SetUp() override
    {
        // The settings file carries state from one window to the next, as the last test shows with
        // the exit number, so it is removed to start each test from defaults.
        QFile::remove(ProfileFile::programIniPath());
        form = std::make_unique<TForm1>();
        ASSERT_TRUE(form->startAllowed());
        settings = new TAyarFrm(form->options(), form.get());
        form->show();
        // Clicks and key presses are only sent once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        panel = form->Panel4;
        // With the preview on, the report is built but not printed, so the filled memos can be
        // read. With statistics Always, every filled issue adds a row without a question; the
        // question tests switch to AskEachTime themselves.
        changeOptions(*form, [](SettingsOptions &o) {
            o.preview = true;
            o.statistics = StatisticsMode::Always;
        });
        // These two texts are what MKurum and MCikis are expected to carry in the tests below.
        form->Panel6->EdKurum1->setText(s("İL SAĞLIK MÜDÜRLÜĞÜ"));
        panel->EdCikis->setText(QStringLiteral("2026/41"));
    }

    void TearDown() override
    {
        form->close();
        form.reset();
    }

    // Picks an entry by its visible text. setCurrentIndex alone does not emit activated, which Qt
    // sends only for a user's choice, so the signal is raised here as a click on the entry would.
    static void choose(DBLookupComboBox *chooser, const QString &text)
    {
        const int i = chooser->findText(text);
        // A text that is not listed fails the test and returns from this helper only, leaving the
        // choice as it was.
        ASSERT_GE(i, 0) << text.toStdString();
        chooser->setCurrentIndex(i);
        emit chooser->activated(i);
    }

    // The text of a memo and of its twin, which must agree.
    QString printed(TfrxReport *report, const char *name) const
    {
        auto text = [report](const QString &n) {
            auto *memo = qobject_cast<TfrxCustomMemoView *>(report->FindObject(n));
            return memo ? memo->Lines().join(QLatin1Char('\n')) : QStringLiteral("<none>");
        };
        const QString left = text(QString::fromLatin1(name));
        // The twin has the same name with 2 appended, e.g. MCikis and MCikis2; a difference is
        // reported under the memo's name, and the first text is still returned.
        EXPECT_EQ(text(QString::fromLatin1(name) + QLatin1Char('2')), left) << name;
        return left;
    }

    // Each counted referral as who was referred and its kind, e.g. Kendisi/Normal; several rows
    // come back joined with '|', and no rows as an empty text.
    QString rows() const { return reg.column(QStringLiteral("SELECT SevkAlan || '/' || Turu FROM istatistik")); }

    ReferralRegister reg;
    std::unique_ptr<TForm1> form;
    TAyarFrm *settings = nullptr;
    ReferralPanel *panel = nullptr;
};

TEST_F(ReferralWindowTest, PatientFormForTheStaffMemberTakesThePanelAndTheRows)
{
    // The chooser lists the signatory name first; the form prints the surname first, as TUNA
    // Kemal, and MUnvan takes that person's title.
    choose(panel->DBLookupComboBox2, s("Kemal TUNA"));
    // After BtnTarih, MTarih is today's date in the short local format.
    panel->BtnTarih->click();
    panel->ComboBox2->setCurrentText(s("Özel Klinik")); // free text, in no list
    panel->BtnHasta->click();

    TfrxReport *r = form->reports().RpHasta();
    EXPECT_EQ(printed(r, "MKurum"), s("İL SAĞLIK MÜDÜRLÜĞÜ"));
    EXPECT_EQ(printed(r, "MMemur"), s("YILMAZ Ahmet"));
    EXPECT_EQ(printed(r, "MHasta"), s("Kendisi"));
    EXPECT_EQ(printed(r, "MKimlikH"), s("Kendisi"));
    EXPECT_EQ(printed(r, "MKarne"), s("K-778"));
    EXPECT_EQ(printed(r, "MVergi"), s("55501"));
    EXPECT_EQ(printed(r, "MKimlik"), s("10000000146"));
    EXPECT_EQ(printed(r, "MYetkili"), s("TUNA Kemal"));
    EXPECT_EQ(printed(r, "MUnvan"), s("Müdür"));
    EXPECT_EQ(printed(r, "MTarih"), platform::shortDate(QDate::currentDate()));
    EXPECT_EQ(printed(r, "MCikis"), s("2026/41"));
    EXPECT_EQ(printed(r, "MSaglik"), s("Özel Klinik"));
    // The patient form counts as Normal, and the staff member as the patient counts as Kendisi.
    EXPECT_EQ(rows(), s("Kendisi/Normal"));
}

TEST_F(ReferralWindowTest, DependantChosenOrNotOnBothForms)
{
    panel->RbYakini->click();
    // Nothing chosen yet: the patient form has only the current row's
    // relationship after the dash.
    panel->BtnHasta->click();
    // With no dependant chosen, the name part is empty and only the dash and the current row's
    // relationship remain.
    EXPECT_EQ(printed(form->reports().RpHasta(), "MHasta"), s(" - Kızı"));
    EXPECT_EQ(printed(form->reports().RpHasta(), "MKarne"), s("Y-11"));

    choose(panel->ComboBox1, s("YILMAZ Can"));
    panel->BtnHasta->click();
    panel->BtnDis->click();
    for (TfrxReport *r : {form->reports().RpHasta(), form->reports().RpDis()}) {
        EXPECT_EQ(printed(r, "MHasta"), s("YILMAZ Can - Oğlu"));
        EXPECT_EQ(printed(r, "MKimlikH"), s("40000000092"));
        // No signatory was chosen in this window, so both forms leave MYetkili empty.
        EXPECT_EQ(printed(r, "MYetkili"), QString()); // no signatory chosen
    }
    // One row per issue: the patient form counts as Normal, the dental form as Diş, all three as
    // Yakını.
    EXPECT_EQ(rows(), s("Yakını/Normal|Yakını/Normal|Yakını/Diş"));
}

// name becomes the suffix of the test's name, answer is the button given to the question, and rows
// is the expected register text.
struct QuestionCase {
    const char *name;
    QMessageBox::StandardButton answer;
    const char *rows;
};

class QuestionTest : public ReferralWindowTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionTest, AskedBeforeCountingAndTheFormIsFilledEitherWay)
{
    changeOptions(*form, [](SettingsOptions &o) { o.statistics = StatisticsMode::AskEachTime; });
    // Answers every box raised until the end of the test with the given button and keeps what was
    // seen.
    BoxAnswer answer(GetParam().answer);
    panel->BtnDis->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Question);
    EXPECT_EQ(answer.seen()[0].text, s("İstatistik için kayıt eklensin mi?"));
    EXPECT_EQ(rows(), s(GetParam().rows));
    // The exit number is filled whatever the answer: only the counting depends on it.
    EXPECT_EQ(printed(form->reports().RpDis(), "MCikis"), s("2026/41"));
}

INSTANTIATE_TEST_SUITE_P(Answers, QuestionTest,
                         ::testing::Values(QuestionCase{"Yes", QMessageBox::Yes, "Kendisi/Diş"},
                                           QuestionCase{"No", QMessageBox::No, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// A blank form asks no question and adds no row. Its date is the dotted placeholder, and the staff
// memo stays empty.
TEST_F(ReferralWindowTest, BlankFormAsksNothingAndCountsNothing)
{
    changeOptions(*form, [](SettingsOptions &o) { o.statistics = StatisticsMode::AskEachTime; });
    panel->ChkBos->setChecked(true);
    // Yes is armed, so a question, had one come, would have been answered and counted. An empty
    // seen() shows that no question came.
    BoxAnswer answer(QMessageBox::Yes);
    panel->BtnHasta->click();
    EXPECT_TRUE(answer.seen().empty());
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(printed(form->reports().RpHasta(), "MTarih"), s("..... / ..... / 20....."));
    EXPECT_EQ(printed(form->reports().RpHasta(), "MMemur"), QString());
}

TEST_F(ReferralWindowTest, RefusedRowIsShownAndTheFormStaysUntouched)
{
    panel->BtnHasta->click(); // a first form, filled
    // The trigger aborts every insert with the message disk dolu, so the second issue fails at the
    // counting step.
    reg.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON istatistik "
                            "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    // A new exit number, so an unchanged MCikis shows that the form was not filled again.
    panel->EdCikis->setText(QStringLiteral("2026/42"));
    BoxAnswer answer(QMessageBox::Ok);
    panel->BtnHasta->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(answer.seen()[0].text.contains(QStringLiteral("disk dolu"))) << answer.seen()[0].text.toStdString();
    // Only the row of the first, successful issue is in the register.
    EXPECT_EQ(rows(), s("Kendisi/Normal"));
    EXPECT_EQ(printed(form->reports().RpHasta(), "MCikis"), s("2026/41")); // not filled again
}

TEST_F(ReferralWindowTest, NextNumberButtonAdvancesTheExitNumber)
{
    panel->EdCikis->setText(QStringLiteral("2006/99"));
    form->AppIdle();
    QTest::mouseClick(panel->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(panel->EdCikis->text(), QStringLiteral("2006000"));
}

// The clerk types at most 15 characters; the number "Sonraki No" makes may be
// longer and is kept whole, through the settings file too.
TEST_F(ReferralWindowTest, ExitNumberIsTypedUpToFifteenCharactersButAdvancesPastThem)
{
    struct Case
    {
        const char *typed, *shown, *next;
    };
    // 17 digits typed keep their first 15. Fifteen nines advance to 16 digits, and fourteen nines
    // to 15.
    const Case cases[] = {
        {"12345678901234567", "123456789012345", "123456789012346"},
        {"999999999999999", "999999999999999", "1000000000000000"},
        {"99999999999999", "99999999999999", "100000000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The digits are typed one key at a time, so the field's typing limit applies; setText
        // later puts the 16-digit number in whole.
        panel->EdCikis->clear();
        QTest::keyClicks(panel->EdCikis, QString::fromLatin1(c.typed));
        EXPECT_EQ(panel->EdCikis->text(), QString::fromLatin1(c.shown));
        form->AppIdle();
        QTest::mouseClick(panel->SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(panel->EdCikis->text(), QString::fromLatin1(c.next));
    }

    // Typing never lengthens the long number, and once shortened to 15 it
    // stays within them.
    const QString longNumber = QStringLiteral("1000000000000000");
    panel->EdCikis->setText(longNumber);
    // The cursor goes to the end without selecting, so the typed 7 would be appended.
    panel->EdCikis->end(false);
    QTest::keyClicks(panel->EdCikis, QStringLiteral("7"));
    EXPECT_EQ(panel->EdCikis->text(), longNumber);
    QTest::keyClick(panel->EdCikis, Qt::Key_Backspace);
    // Backspace leaves 15 characters, and both typed digits are refused, so the text stays at
    // 100000000000000.
    QTest::keyClicks(panel->EdCikis, QStringLiteral("78"));
    EXPECT_EQ(panel->EdCikis->text(), QStringLiteral("100000000000000"));

    // The window keeps the long number in the settings file and shows it whole
    // at the next start.
    panel->EdCikis->setText(longNumber);
    // The next window reads the settings file that SetUp had removed, now written by this one.
    form->close();
    form.reset();
    form = std::make_unique<TForm1>();
    ASSERT_TRUE(form->startAllowed());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->Panel4->EdCikis->text(), longNumber);
}

// The same window tests, over a register with no content to fill the form from.
class EmptyRegisterWindowTest : public ReferralWindowTest
{
protected:
    EmptyRegisterWindowTest() : ReferralWindowTest(ReferralRegister::Content::Empty) {}
};

TEST_F(EmptyRegisterWindowTest, FilledFormIsRefusedWithANoticeAndABlankFormGoesOut)
{
    // A single Ok answer serves both issues; the unchanged count of one box below shows that the
    // blank form raised none.
    BoxAnswer answer(QMessageBox::Ok);
    panel->BtnHasta->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(answer.seen()[0].title, s("Lodera"));
    // The notice offers only Ok, and it is titled with the program's name.
    EXPECT_EQ(answer.seen()[0].buttons, QMessageBox::Ok);
    EXPECT_TRUE(answer.seen()[0].text.contains(s("personel seçiniz"))) << answer.seen()[0].text.toStdString();
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(printed(form->reports().RpHasta(), "MCikis"), QString());

    panel->ChkBos->setChecked(true);
    panel->BtnHasta->click();
    EXPECT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(printed(form->reports().RpHasta(), "MSicil"), QString());
    // The blank form still gets the date placeholder, while the staff memos stay empty.
    EXPECT_NE(printed(form->reports().RpHasta(), "MTarih"), QString()); // the date placeholder
}

} // namespace
