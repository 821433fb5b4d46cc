/*
 * Moves the main window's four settings between their boxes and the settings file through
 * MainSettingsStore, and, when the connection keeps register settings, the exit number and the
 * institution's name and address through RegisterSettings as well. held() takes a snapshot of the
 * boxes: load hands it to the store as fallbacks, and save writes it.
 */
#include "app/mainwindowsettings.h"

#include "app/dataentrypanel.h"
#include "app/referralpanel.h"
#include "records/db/registersettings.h"
#include "records/ui/errorbox.h"
#include "referral/sharedexitnumber.h"
#include "settings/mainsettingsstore.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

MainSettings held(const ReferralPanel &referral, const DataEntryPanel &entry)
{
    return {referral.EdCikis->text(), entry.EdKurum1->text(), entry.EdAdres1->text(),
            referral.ComboBox2->currentText()};
}

// Keys under which a shared register keeps the institution's name and address; the exit number is
// kept under SharedExitNumber::key.
const QString NameKey = QStringLiteral("Kurum Adı");
const QString AddressKey = QStringLiteral("Kurum Adresi");

} // namespace

MainWindowSettings::MainWindowSettings(ReferralPanel &referral, DataEntryPanel &entry, db::Connection &connection)
    : m_referral(referral), m_entry(entry), m_connection(connection)
{
}

void MainWindowSettings::load()
{
    MainSettings s = MainSettingsStore().load(held(m_referral, m_entry));
    if (db::RegisterSettings::keptBy(m_connection)) {
        // The register's own values win; the first clerk's file starts them.
        ErrorBox::guard([&] {
            db::RegisterSettings shared(m_connection);
            // All three file values are handed to seed; value_or below then keeps the file's value
            // for any key the register returns no value for.
            shared.seed({{SharedExitNumber::key, s.exitNumber},
                         {NameKey, s.institutionName},
                         {AddressKey, s.institutionAddress}});
            s.exitNumber = shared.value(SharedExitNumber::key).value_or(s.exitNumber);
            s.institutionName = shared.value(NameKey).value_or(s.institutionName);
            s.institutionAddress = shared.value(AddressKey).value_or(s.institutionAddress);
        });
    }
    m_referral.EdCikis->setText(s.exitNumber);
    m_entry.EdKurum1->setText(s.institutionName);
    m_entry.EdAdres1->setText(s.institutionAddress);
    // The health institution is never read from a shared register; only the file gives it.
    m_referral.ComboBox2->setCurrentText(s.healthInstitution);
}

void MainWindowSettings::save()
{
    const MainSettings s = held(m_referral, m_entry);
    ErrorBox::guard([&] { MainSettingsStore().save(s); });
    // The last number of a shared register is the register's (taken number by
    // number); the institution's name and address are what this clerk leaves.
    if (db::RegisterSettings::keptBy(m_connection))
        ErrorBox::guard([&] {
            db::RegisterSettings(m_connection).store({{NameKey, s.institutionName}, {AddressKey, s.institutionAddress}});
        });
}
