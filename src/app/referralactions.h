#pragma once
// The referral panel at work: who the form is for ("Kendisi" or "Yakını",
// with a notice when the staff member has no dependants), today's date and
// the next exit number on their buttons, and issuing the patient and dental
// forms. The panel's boxes are gathered into the form's values here; the
// checks, the counting, the filling and the output are the referral classes'
// work (ReferralIssuer), and the window only answers their questions.
#include "referral/referralvalues.h"
#include "referral/sharedexitnumber.h"

#include <QObject>

namespace db {
class MainDatasets;
}
class DataEntryPanel;
class MainReports;
class ProgramOptions;
class QWidget;
class ReferralPanel;

class ReferralActions : public QObject
{
    Q_OBJECT
public:
    // `window` parents the message boxes and this object.
    ReferralActions(db::MainDatasets &data, MainReports &reports, const ProgramOptions &options,
                    ReferralPanel *referral, DataEntryPanel *entry, QWidget *window);

    // What the panel shows, as the form is filled from it.
    ReferralValues values() const;

public slots:
    void RbYakiniClick();
    // The staff grid was entered: the form is for the staff member.
    void DBGrid1Enter();
    void BtnTarihClick();
    void SpeedButton1Click();
    void BtnHastaClick();
    void BtnDisClick();

private:
    void issue(ReferralForm form);

    db::MainDatasets &m_data;
    MainReports &m_reports;
    const ProgramOptions &m_options;
    ReferralPanel *m_referral;
    DataEntryPanel *m_entry;
    QWidget *m_window;
    SharedExitNumber m_exitNumber;
};
