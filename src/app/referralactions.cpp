/*
 * Wires the referral panel's controls to the referral classes: the recipient choice, today's date,
 * the next exit number and issuing the patient and dental forms. values() reads the referral and
 * data entry panels into a ReferralValues, and issue() hands that to a ReferralIssuer along with
 * callbacks for yes/no questions and refusal messages. The exit number lives in m_exitNumber,
 * which works over the first connection. issue() reserves a number only when the panel's values
 * draw no refusal, and marks it used once the form has gone out.
 */
#include "app/referralactions.h"

#include "app/dataentrypanel.h"
#include "app/mainreports.h"
#include "app/referralpanel.h"
#include "platform/localeformats.h"
#include "records/db/maindatasets.h"
#include "records/ui/dblookupcombobox.h"
#include "records/ui/errorbox.h"
#include "referral/referralissuer.h"
#include "referral/referralrows.h"
#include "referral/statisticsrecorder.h"
#include "settings/programoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

ReferralActions::ReferralActions(db::MainDatasets &data, MainReports &reports, const ProgramOptions &options,
                                 ReferralPanel *referral, DataEntryPanel *entry, QWidget *window)
    : QObject(window)
    , m_data(data)
    , m_reports(reports)
    , m_options(options)
    , m_referral(referral)
    , m_entry(entry)
    , m_window(window)
    , m_exitNumber(data.Connection1)
{
}

// Shows or hides the dependant chooser by resizing GroupBox1, since the panel places its widgets
// at fixed positions and has no layout.
void ReferralActions::RbYakiniClick()
{
    // A click on "Yakını" while it is chosen keeps the dependant chosen.
    const bool newlyChosen = m_referral->RbYakini->takeChosenByClick();
    QGroupBox *box = m_referral->GroupBox1;
    if (!m_data.QueryDetail.isEmpty()) {
        // 112 is tall enough for the chooser: ComboBox1 sits at y 83 and is 21 high, so it ends at
        // 104.
        box->resize(box->width(), 112);
        // Clears the chooser only on a fresh choice, so a repeated click keeps the dependant
        // already picked.
        if (newlyChosen)
            m_referral->ComboBox1->setKeyValue(QString());
        return;
    }
    QMessageBox::information(m_window, QApplication::applicationName(),
                             QStringLiteral("Bu personelin bakmakla yükümlü olduğu kimse girilmemiş !"),
                             QMessageBox::Ok);
    // At 54 the box ends just below RbYakini (y 34, 17 high), which hides the label and the
    // chooser.
    box->resize(box->width(), 54);
    // Both radios share GroupBox1, so checking "Kendisi" unchecks "Yakını".
    m_referral->RbKendi->setChecked(true);
}

void ReferralActions::DBGrid1Enter()
{
    m_referral->RbKendi->setChecked(true);
}

void ReferralActions::BtnTarihClick()
{
    m_referral->EdTarih->setText(platform::shortDate(QDate::currentDate()));
}

void ReferralActions::SpeedButton1Click()
{
    // next() works from the number now in the box. If it throws, setText is never reached and the
    // box keeps its old text.
    ErrorBox::guard([&] { m_referral->EdCikis->setText(m_exitNumber.next(m_referral->EdCikis->text())); });
}

void ReferralActions::BtnHastaClick()
{
    issue(ReferralForm::Patient);
}

void ReferralActions::BtnDisClick()
{
    issue(ReferralForm::Dental);
}

ReferralValues ReferralActions::values() const
{
    ReferralValues v;
    v.institutionName = m_entry->EdKurum1->text();
    v.institutionAddress = m_entry->EdAdres1->text();
    v.staff = ReferralRows::staff(m_data);
    // Only RbYakini's state decides the recipient; what ComboBox1 shows is passed separately as
    // chooserText.
    v.recipient = m_referral->RbYakini->isChecked() ? Recipient::Dependant : Recipient::Self;
    v.chooserText = m_referral->ComboBox1->currentText();
    v.dependant = ReferralRows::dependant(m_data);
    // Judged by the lookup's visible text, so an empty lookup means no signatory was chosen.
    v.signatoryChosen = !m_referral->DBLookupComboBox2->currentText().isEmpty();
    v.signatory = ReferralRows::signatory(m_data);
    v.exitDate = m_referral->EdTarih->text();
    v.exitNumber = m_referral->EdCikis->text();
    v.healthInstitution = m_referral->ComboBox2->currentText();
    v.content = m_referral->ChkBos->isChecked() ? FormContent::Blank : FormContent::Filled;
    return v;
}

void ReferralActions::issue(ReferralForm form)
{
    // Read once per issue, so a change to the options during the dialogs takes effect only on the
    // next form.
    const SettingsOptions options = m_options.value();
    ReferralIssuer issuer(
        m_data,
        [this](const QString &question) {
            // "Yes" is the default button; any other answer, closing the box included, counts as
            // no.
            return QMessageBox::question(m_window, QStringLiteral("Onay"), question,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                   == QMessageBox::Yes;
        },
        ShowOrPrintReport,
        [this](const ReferralRefusal &refusal) {
            if (refusal.kind == ReferralRefusal::Kind::WrongInput)
                QMessageBox::critical(m_window, QApplication::applicationName(), refusal.text, QMessageBox::Ok);
            else
                QMessageBox::information(m_window, QApplication::applicationName(), refusal.text, QMessageBox::Ok);
        });
    // Only two forms exist, so anything other than Patient uses the dental report.
    TfrxReport *report = form == ReferralForm::Patient ? m_reports.RpHasta() : m_reports.RpDis();
    // On a shared register the form's number is taken from the register once
    // the form may go out; a form refused keeps its number for the next try.
    if (!ReferralIssuer::refusal(m_data, values())
        && !ErrorBox::guard([&] { m_referral->EdCikis->setText(m_exitNumber.forIssue(m_referral->EdCikis->text())); }))
        return;
    // When the check above finds a refusal, no number is reserved, and issuing still goes on to
    // the issuer.
    try {
        // values() is read again here because the box may now hold the reserved number, and the
        // form must carry that one. The number is marked used only when issue() returns true.
        if (issuer.issue(*report, form, values(), options.statistics,
                         options.preview ? ReportDestination::Preview : ReportDestination::Printer))
            m_exitNumber.used();
    } catch (const CountsNotRead &) {
        // The form went out; only the counts shown are stale.
        m_exitNumber.used();
        throw;
    }
}
