// Issuing a form over a real register: whether and how the referral is
// counted, the order of counting, filling and output, and what is left when
// the database refuses the row.
#include "referralregister.h"

#include "platform/loderaerror.h"
#include "referral/referralissuer.h"
#include "referral/referralrows.h"
#include "report/model/frxtemplates.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QString memoText(TfrxReport &report, const char *name)
{
    auto *memo = qobject_cast<TfrxCustomMemoView *>(report.FindObject(QString::fromLatin1(name)));
    return memo ? memo->Lines().join(QLatin1Char('\n')) : QStringLiteral("<none>");
}

// The issuer with its question and its output recorded.
struct Issue {
    // The lambdas capture this, so the recorded lists belong to the object that built the issuer.
    // The question callback records each question and returns the fixed answer.
    explicit Issue(ReferralRegister &reg, bool answer = true)
        : issuer(reg.data(),
                 [this, answer](const QString &q) {
                     questions << q;
                     return answer;
                 },
                 [this, &reg](TfrxReport &report, ReportDestination how) {
                     // Called when the form goes out, so rowsAtOutput shows whether the statistics
                     // row was stored before or after output.
                     outputs << how;
                     // What was stored by the time the form goes out.
                     rowsAtOutput = reg.column(QStringLiteral("SELECT count(*) FROM istatistik"));
                     (void)report;
                 })
    {
    }
    ReferralIssuer issuer;
    QStringList questions;
    QList<ReportDestination> outputs;
    QString rowsAtOutput;
};

// Staff and dependant are read from the current rows of their lists, so the caller chooses them by
// moving those lists first; the exit number is fixed at "7".
ReferralValues valuesOf(db::MainDatasets &data, Recipient recipient, FormContent content)
{
    ReferralValues v;
    v.staff = ReferralRows::staff(data);
    v.dependant = ReferralRows::dependant(data);
    v.recipient = recipient;
    v.exitNumber = QStringLiteral("7");
    v.content = content;
    return v;
}

// asked and counted are the expectations for one combination of statistics mode, answer to the
// question and form content.
struct CountCase {
    const char *name;
    StatisticsMode mode;
    bool answer;
    FormContent content;
    bool asked;
    bool counted;
};

// Only a filled form counts, and only with Always or with AskEachTime answered yes. A blank form
// is neither asked about nor counted in any mode, and NotKept and NoneSelected never ask.
const CountCase countCases[] = {
    {"AlwaysCountsWithoutAsking", StatisticsMode::Always, true, FormContent::Filled, false, true},
    {"AskedAndAnsweredYes", StatisticsMode::AskEachTime, true, FormContent::Filled, true, true},
    {"AskedAndAnsweredNo", StatisticsMode::AskEachTime, false, FormContent::Filled, true, false},
    {"NotKept", StatisticsMode::NotKept, true, FormContent::Filled, false, false},
    {"NoOptionSelected", StatisticsMode::NoneSelected, true, FormContent::Filled, false, false},
    {"BlankFormNeverCounted", StatisticsMode::Always, true, FormContent::Blank, false, false},
    {"BlankFormNeverAsks", StatisticsMode::AskEachTime, true, FormContent::Blank, false, false},
};

class CountTest : public ::testing::TestWithParam<CountCase> {};

// Every case runs on a fresh register, so the expected count is exactly 0 or 1.
TEST_P(CountTest, CountsAsTheOptionSaysAndAlwaysOutputs)
{
    const CountCase &c = GetParam();
    ReferralRegister reg;
    db::MainDatasets &data = reg.open();
    Issue issue(reg, c.answer);
    auto report = CreateTemplate(TemplateName::RpHasta);
    issue.issuer.issue(*report, ReferralForm::Patient, valuesOf(data, Recipient::Self, c.content),
                       c.mode, ReportDestination::Printer);

    // The question is compared word for word, so any change to its wording must be made here too.
    EXPECT_EQ(issue.questions, c.asked ? QStringList{s("İstatistik için kayıt eklensin mi?")} : QStringList());
    const QString rows = c.counted ? QStringLiteral("1") : QStringLiteral("0");
    EXPECT_EQ(reg.column(QStringLiteral("SELECT count(*) FROM istatistik")), rows);
    ASSERT_EQ(issue.outputs, QList<ReportDestination>{ReportDestination::Printer});
    // rowsAtOutput is read inside the output callback, so matching the final count shows the row
    // was stored before the form went out.
    EXPECT_EQ(issue.rowsAtOutput, rows); // stored before the form went out
}

INSTANTIATE_TEST_SUITE_P(Options, CountTest, ::testing::ValuesIn(countCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct RowCase {
    const char *name;
    // staffRow is how far Query1 is moved from its first row before the values are read.
    int staffRow; // 0 Ahmet (SiraNo 1), 1 Mehmet (SiraNo 2)
    ReferralForm form;
    Recipient recipient;
    const char *expected; // SiraNo|Tarih|SevkAlan|Turu|Adet
};

// %1 is replaced by today's date. SevkAlan is Kendisi for Self and Yakını for Dependant, and Turu
// is Normal for the patient form and Diş for the dental one.
const RowCase rowCases[] = {
    {"PatientForTheStaffMember", 0, ReferralForm::Patient, Recipient::Self, "1|%1|Kendisi|Normal|1"},
    {"DentalForADependant", 0, ReferralForm::Dental, Recipient::Dependant, "1|%1|Yakını|Diş|1"},
    {"SecondStaffMember", 1, ReferralForm::Dental, Recipient::Self, "2|%1|Kendisi|Diş|1"},
};

class RowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTest, RowCarriesTodayTheStaffMemberAndTheKind)
{
    const RowCase &c = GetParam();
    ReferralRegister reg;
    db::MainDatasets &data = reg.open();
    // valuesOf reads the current row, so this move selects which staff member's SiraNo goes into
    // the row.
    data.Query1.moveBy(c.staffRow);
    Issue issue(reg);
    auto report = CreateTemplate(c.form == ReferralForm::Patient ? TemplateName::RpHasta : TemplateName::RpDis);
    issue.issuer.issue(*report, c.form, valuesOf(data, c.recipient, FormContent::Filled),
                       StatisticsMode::Always, ReportDestination::Preview);

    // Stored as a date without a time of day.
    EXPECT_EQ(reg.column(QStringLiteral("SELECT SiraNo || '|' || Tarih || '|' || SevkAlan || '|' || Turu "
                                        "|| '|' || Adet FROM istatistik")),
              s(c.expected).arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    // The per-staff counts have been read again (ordered by display name).
    data.ADOQuery1.first();
    QStringList counts;
    for (; !data.ADOQuery1.eof(); data.ADOQuery1.next())
        counts << data.ADOQuery1.fieldByName(QStringLiteral("Birlestir")).displayText() + QLatin1Char('=')
                      + data.ADOQuery1.fieldByName(QStringLiteral("Adet")).displayText();
    // After one issue only the chosen member has a count of 1; the other still appears with 0.
    const QStringList expected = c.staffRow == 0 ? QStringList{s("Ahmet YILMAZ=1"), s("Mehmet KAYA=0")}
                                                 : QStringList{s("Ahmet YILMAZ=0"), s("Mehmet KAYA=1")};
    EXPECT_EQ(counts, expected);
    // And the per-person list shows the row.
    EXPECT_EQ(data.QIstatistik.recordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowTest, ::testing::ValuesIn(rowCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The trigger makes every insert into istatistik fail. The issue must throw LoderaError, send
// nothing out, leave both memos as in the template and leave the list browsing with no rows.
TEST(RefusedRowTest, EndsTheIssueBeforeAnythingIsFilledOrOutput)
{
    ReferralRegister reg;
    // RAISE(ABORT, ...) aborts the inserting statement with that message, so storing the
    // statistics row fails.
    reg.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON istatistik "
                            "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    db::MainDatasets &data = reg.open();
    Issue issue(reg);
    auto report = CreateTemplate(TemplateName::RpHasta);
    EXPECT_THROW(issue.issuer.issue(*report, ReferralForm::Patient,
                                    valuesOf(data, Recipient::Self, FormContent::Filled),
                                    StatisticsMode::Always, ReportDestination::Printer),
                 LoderaError);
    EXPECT_TRUE(issue.outputs.isEmpty());
    EXPECT_EQ(memoText(*report, "MCikis"), QString()); // the template as it was
    EXPECT_EQ(memoText(*report, "MHasta"), QString());
    EXPECT_EQ(reg.column(QStringLiteral("SELECT count(*) FROM istatistik")), QStringLiteral("0"));
    // Nothing left half-done: the list is browsing its stored rows, so the
    // next store (of anything) does not carry the refused row along.
    EXPECT_EQ(data.QIstatistik.state(), db::DatasetState::Browse);
    EXPECT_EQ(data.QIstatistik.recordCount(), 0);

    // Once the database accepts rows again the next issue counts normally.
    reg.exec(QStringLiteral("DROP TRIGGER refuse;"));
    // The same issuer and report are reused, which shows the failed attempt left nothing behind
    // that blocks or doubles the next stored row.
    issue.issuer.issue(*report, ReferralForm::Patient, valuesOf(data, Recipient::Self, FormContent::Filled),
                       StatisticsMode::Always, ReportDestination::Printer);
    EXPECT_EQ(reg.column(QStringLiteral("SELECT count(*) FROM istatistik")), QStringLiteral("1"));
}

// With nobody in the staff list a filled form would be for nobody: it is
// refused before anything is asked, counted or filled; a blank form still goes.
TEST(EmptyRegisterTest, FilledFormIsRefusedAndABlankFormGoesOut)
{
    // An Empty register has no staff, so a filled form has nobody to be for.
    ReferralRegister reg(ReferralRegister::Content::Empty);
    db::MainDatasets &data = reg.open();
    // AskEachTime is included to show that the refusal comes before the question: no question is
    // recorded in either mode.
    for (StatisticsMode mode : {StatisticsMode::Always, StatisticsMode::AskEachTime}) {
        QList<ReferralRefusal> refusals;
        Issue issue(reg);
        // Given a refusal callback, issue returns false and reports a Notice instead of throwing;
        // issue.issuer, built without one, throws.
        ReferralIssuer refusing(data, [](const QString &) { return true; },
                                [&issue](TfrxReport &, ReportDestination how) { issue.outputs << how; },
                                [&refusals](const ReferralRefusal &r) { refusals << r; });
        auto report = CreateTemplate(TemplateName::RpHasta);
        EXPECT_FALSE(refusing.issue(*report, ReferralForm::Patient,
                                    valuesOf(data, Recipient::Self, FormContent::Filled), mode,
                                    ReportDestination::Printer));
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_EQ(refusals[0].kind, ReferralRefusal::Kind::Notice);
        EXPECT_TRUE(issue.outputs.isEmpty());
        EXPECT_EQ(memoText(*report, "MCikis"), QString());
        // Without a way to tell the clerk, the refusal is an error.
        EXPECT_THROW(issue.issuer.issue(*report, ReferralForm::Patient,
                                        valuesOf(data, Recipient::Self, FormContent::Filled), mode,
                                        ReportDestination::Printer),
                     LoderaError);

        // A blank form needs no staff member, so it goes out and returns true even here.
        EXPECT_TRUE(issue.issuer.issue(*report, ReferralForm::Patient,
                                       valuesOf(data, Recipient::Self, FormContent::Blank), mode,
                                       ReportDestination::Printer));
        EXPECT_TRUE(issue.questions.isEmpty());
        // Only the blank form reached output; the refused filled forms added nothing.
        EXPECT_EQ(issue.outputs.size(), 1);
    }
    // Checked after both modes: neither refusals nor blank forms stored a row.
    EXPECT_EQ(reg.column(QStringLiteral("SELECT count(*) FROM istatistik")), QStringLiteral("0"));
}

// The exit date is checked before the referral is counted: a text that is no
// date stops the issue; an empty one is written by hand later.
TEST(ExitDateTest, OnlyADateOrNothingGoesOnAFilledForm)
{
    // Text that is not a date and an impossible date (31 February) are refused. A valid date,
    // blanks only or empty text are issued, and a blank form is not checked at all.
    const struct {
        const char *date;
        FormContent content;
        bool issued;
    } cases[] = {
        {"Ab.Cd.Efgh", FormContent::Filled, false},
        {"31.02.2026", FormContent::Filled, false},
        {"15.03.2026", FormContent::Filled, true},
        {"  ", FormContent::Filled, true},
        {"", FormContent::Filled, true},
        {"Ab.Cd.Efgh", FormContent::Blank, true},
    };
    ReferralRegister reg;
    db::MainDatasets &data = reg.open();
    int counted = 0;
    // The MTarih text of a fresh template, used to show that a refused form was not filled.
    const QString untouched = memoText(*CreateTemplate(TemplateName::RpDis), "MTarih");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        QList<ReferralRefusal> refusals;
        QList<ReportDestination> outputs;
        ReferralIssuer issuer(data, [](const QString &) { return true; },
                              [&outputs](TfrxReport &, ReportDestination how) { outputs << how; },
                              [&refusals](const ReferralRefusal &r) { refusals << r; });
        auto report = CreateTemplate(TemplateName::RpDis);
        ReferralValues v = valuesOf(data, Recipient::Self, c.content);
        v.exitDate = s(c.date);
        EXPECT_EQ(issuer.issue(*report, ReferralForm::Dental, v, StatisticsMode::Always,
                               ReportDestination::Printer),
                  c.issued);
        // The register is shared by all cases, so the expected count grows only with each issued
        // filled form and is checked after every case.
        if (c.issued && c.content == FormContent::Filled)
            ++counted;
        EXPECT_EQ(reg.column(QStringLiteral("SELECT count(*) FROM istatistik")), QString::number(counted));
        EXPECT_EQ(outputs.size(), c.issued ? 1 : 0);
        if (c.issued) {
            EXPECT_TRUE(refusals.isEmpty());
            continue;
        }
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_EQ(refusals[0].kind, ReferralRefusal::Kind::WrongInput);
        // The refusal names the field label and quotes the rejected text.
        EXPECT_TRUE(refusals[0].text.contains(s("K. K. Çıkış Tar"))) << refusals[0].text.toStdString();
        EXPECT_TRUE(refusals[0].text.contains(s(c.date))) << refusals[0].text.toStdString();
        EXPECT_EQ(memoText(*report, "MTarih"), untouched); // not filled
    }
}

// ReferralRows reads the current row of each list, and the dependant comes from QueryDetail's
// current row.
TEST(CurrentRowsTest, DependantIsTheCurrentRowOfTheDependantsList)
{
    ReferralRegister reg;
    db::MainDatasets &data = reg.open();
    EXPECT_EQ(ReferralRows::staff(data).bookletNo, s("K-778"));
    EXPECT_EQ(ReferralRows::staff(data).retirementNo, s("55501"));
    EXPECT_EQ(ReferralRows::dependant(data).givenName, s("Elif"));
    // locate moves QueryDetail onto that row, so the next dependant() call returns Can rather than
    // the first dependant.
    ASSERT_TRUE(data.QueryDetail.locate(QStringLiteral("Birlestir"), s("YILMAZ Can")));
    const DependantValues can = ReferralRows::dependant(data);
    EXPECT_EQ(can.relationship, s("Oğlu"));
    EXPECT_EQ(can.bookletNo, s("Y-12"));
    EXPECT_EQ(can.identityNo, s("40000000092"));
    EXPECT_EQ(ReferralRows::signatory(data).title, s("Müdür"));

    // Moving Query1 to the second member leaves QueryDetail empty, and dependant() then gives
    // empty values instead of failing.
    data.Query1.next(); // Mehmet has no dependants
    EXPECT_EQ(ReferralRows::dependant(data).givenName, QString());
    EXPECT_EQ(ReferralRows::staff(data).surname, s("KAYA"));
}

} // namespace
