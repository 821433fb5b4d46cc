#pragma once
// The drop-down lists of the main window that come from the register's own
// tables: the two title boxes of the data entry panel (from the titles) and
// the health institution box of the referral panel. They are filled once
// when the window is first shown and filled anew after every change on the
// "Unvan" or "Sağlık" page; a bound box keeps showing its row's text.
#include <QObject>

namespace db {
class MainDatasets;
}
class DataEntryPanel;
class ReferralPanel;

class ChoiceLists : public QObject
{
    Q_OBJECT
public:
    ChoiceLists(db::MainDatasets &data, ReferralPanel *referral, DataEntryPanel *entry,
                QObject *parent = nullptr);

    // At the first showing: the tables' rows from the current one on, added
    // to what the boxes hold.
    void fillAtShow();

public slots:
    void RefreshTitleLists();
    void RefillHealthInstitutions();

private:
    db::MainDatasets &m_data;
    ReferralPanel *m_referral;
    DataEntryPanel *m_entry;
};
