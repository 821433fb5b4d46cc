// The referral panel's handlers of the main window: issuing the two forms and
// advancing the exit number. The window only gathers what the panel shows;
// counting, filling and output are the referral classes' work.
#include "app/dataentrypanel.h"
#include "app/mainreports.h"
#include "app/referralpanel.h"
#include "app/tform1.h"
#include "records/ui/dblookupcombobox.h"
#include "referral/exitnumber.h"
#include "referral/referralissuer.h"
#include "referral/referralrows.h"
#include "settings/programoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

void TForm1::BtnHastaClick()
{
    issueReferral(ReferralForm::Patient);
}

void TForm1::BtnDisClick()
{
    issueReferral(ReferralForm::Dental);
}

// The successor is computed from the text as it stands in the box, so a number the clerk typed by
// hand is the one advanced.
void TForm1::SpeedButton1Click()
{
    Panel4->EdCikis->setText(ExitNumber::successor(Panel4->EdCikis->text()));
}

// Reads every input at the moment of the call; issueReferral calls it once per click, as an
// argument, so the issuer works from a snapshot taken before it asks anything.
ReferralValues TForm1::referralValues() const
{
    ReferralValues v;
    v.institutionName = Panel6->EdKurum1->text();
    v.institutionAddress = Panel6->EdAdres1->text();
    v.staff = ReferralRows::staff(*m_data);
    // Dependant only when RbYakini is checked; any other state of the radio buttons gives Self.
    v.recipient = Panel4->RbYakini->isChecked() ? Recipient::Dependant : Recipient::Self;
    v.chooserText = Panel4->ComboBox1->currentText();
    v.dependant = ReferralRows::dependant(*m_data);
    // Judged by the lookup box's shown text, not by the signatory row: an empty box counts as no
    // signatory whatever ReferralRows::signatory yields.
    v.signatoryChosen = !Panel4->DBLookupComboBox2->currentText().isEmpty();
    v.signatory = ReferralRows::signatory(*m_data);
    v.exitDate = Panel4->EdTarih->text();
    v.exitNumber = Panel4->EdCikis->text();
    v.healthInstitution = Panel4->ComboBox2->currentText();
    v.content = Panel4->ChkBos->isChecked() ? FormContent::Blank : FormContent::Filled;
    return v;
}

void TForm1::issueReferral(ReferralForm form)
{
    // Copied once, so the statistics and preview choices are those in force at the click.
    const SettingsOptions options = m_options->value();
    ReferralIssuer issuer(
        *m_data,
        [this](const QString &question) {
            // A Yes/No box with Yes as the default button; the callback returns true only for Yes.
            return QMessageBox::question(this, QStringLiteral("Onay"), question,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                   == QMessageBox::Yes;
        },
        ShowOrPrintReport,
        [this](const ReferralRefusal &refusal) {
            // WrongInput refusals get a critical box, every other kind an information box, both
            // with the refusal's own text.
            if (refusal.kind == ReferralRefusal::Kind::WrongInput)
                QMessageBox::critical(this, QApplication::applicationName(), refusal.text, QMessageBox::Ok);
            else
                QMessageBox::information(this, QApplication::applicationName(), refusal.text, QMessageBox::Ok);
        });
    // Patient takes RpHasta, any other form RpDis.
    TfrxReport *report = form == ReferralForm::Patient ? m_reports->RpHasta() : m_reports->RpDis();
    issuer.issue(*report, form, referralValues(), options.statistics,
                 options.preview ? ReportDestination::Preview : ReportDestination::Printer);
}
