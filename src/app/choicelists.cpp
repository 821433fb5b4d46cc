/*
 * Fills the main window's three choice boxes from one column of the register's own tables: SKurum
 * into the referral panel's institution box, and Kategori into both title boxes of the entry
 * panel. fillAtShow adds rows from each table's current row onward to the boxes' existing items.
 * The two slots clear the boxes and refill them from the first row.
 */
#include "app/choicelists.h"

#include "app/combolists.h"
#include "app/dataentrypanel.h"
#include "app/referralpanel.h"
#include "records/db/maindatasets.h"
#include "records/ui/dbcombobox.h"

#include <QComboBox>
#include <QSignalBlocker>

ChoiceLists::ChoiceLists(db::MainDatasets &data, ReferralPanel *referral, DataEntryPanel *entry,
                         QObject *parent)
    : QObject(parent), m_data(data), m_referral(referral), m_entry(entry)
{
}

void ChoiceLists::fillAtShow()
{
    ComboLists::fill(m_referral->ComboBox2,
                     ComboLists::columnTexts(m_data.TableSKurum, QStringLiteral("SKurum"), FromRow::Current),
                     ComboLists::Clear::No);
    // The titles are read once and the same list goes into both boxes; Clear::No keeps any items
    // the boxes already hold.
    const QStringList titles =
        ComboLists::columnTexts(m_data.TableUnvan, QStringLiteral("Kategori"), FromRow::Current);
    ComboLists::fill(m_entry->DBComboBox1, titles, ComboLists::Clear::No);
    ComboLists::fill(m_entry->DBComboBox2, titles, ComboLists::Clear::No);
}

void ChoiceLists::RefreshTitleLists()
{
    const QStringList titles =
        ComboLists::columnTexts(m_data.TableUnvan, QStringLiteral("Kategori"), FromRow::First);
    // The bound boxes keep showing their row's text; only the lists change.
    for (QComboBox *box : {static_cast<QComboBox *>(m_entry->DBComboBox1),
                           static_cast<QComboBox *>(m_entry->DBComboBox2)}) {
        // The text is saved before the refill because clearing changes it. It is put back with
        // signals blocked, so the bound box does not report an edit of its row.
        const QString shown = box->currentText();
        ComboLists::fill(box, titles, ComboLists::Clear::Yes);
        const QSignalBlocker quiet(box);
        box->setEditText(shown);
    }
}

void ChoiceLists::RefillHealthInstitutions()
{
    ComboLists::fill(m_referral->ComboBox2,
                     ComboLists::columnTexts(m_data.TableSKurum, QStringLiteral("SKurum"), FromRow::First),
                     ComboLists::Clear::Yes);
}
