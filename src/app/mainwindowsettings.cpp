#include "app/mainwindowsettings.h"

#include "app/dataentrypanel.h"
#include "app/referralpanel.h"
#include "records/ui/errorbox.h"
#include "settings/mainsettingsstore.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

MainSettings held(const ReferralPanel &referral, const DataEntryPanel &entry)
{
    return {referral.EdCikis->text(), entry.EdKurum1->text(), entry.EdAdres1->text(),
            referral.ComboBox2->currentText()};
}

} // namespace

MainWindowSettings::MainWindowSettings(ReferralPanel &referral, DataEntryPanel &entry)
    : m_referral(referral), m_entry(entry)
{
}

void MainWindowSettings::load()
{
    const MainSettings s = MainSettingsStore().load(held(m_referral, m_entry));
    m_referral.EdCikis->setText(s.exitNumber);
    m_entry.EdKurum1->setText(s.institutionName);
    m_entry.EdAdres1->setText(s.institutionAddress);
    m_referral.ComboBox2->setCurrentText(s.healthInstitution);
}

void MainWindowSettings::save()
{
    const MainSettings s = held(m_referral, m_entry);
    ErrorBox::guard([&] { MainSettingsStore().save(s); });
}
