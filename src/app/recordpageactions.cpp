/*
 * Forwards each button slot to ekle, sil or kaydet of the matching RecordPage in the
 * DataEntryPanel, where the prefix P, Y, U, A or S picks the page. It also fills in display names
 * through DisplayNames before a row is stored.
 */
#include "app/recordpageactions.h"

#include "app/dataentrypanel.h"
#include "app/displaynames.h"
#include "app/recordpage.h"
#include "records/db/maindatasets.h"

RecordPageActions::RecordPageActions(db::MainDatasets &data, DataEntryPanel *entry, QObject *parent)
    : QObject(parent), m_data(data), m_entry(entry)
{
}

// m_entry must outlive this object and hold all five pages; it is never checked for null.
void RecordPageActions::PBtnEkleClick() { m_entry->personel->ekle(); }
void RecordPageActions::PBtnSilClick() { m_entry->personel->sil(); }
void RecordPageActions::PBtnKaydetClick() { m_entry->personel->kaydet(); }
void RecordPageActions::YBtnEkleClick() { m_entry->yetkili->ekle(); }
void RecordPageActions::YBtnSilClick() { m_entry->yetkili->sil(); }
void RecordPageActions::YBtnKaydetClick() { m_entry->yetkili->kaydet(); }
void RecordPageActions::UBtnEkleClick() { m_entry->unvan->ekle(); }
void RecordPageActions::UBtnSilClick() { m_entry->unvan->sil(); }
void RecordPageActions::UBtnKaydetClick() { m_entry->unvan->kaydet(); }
void RecordPageActions::ABtnEkleClick() { m_entry->aile->ekle(); }
void RecordPageActions::ABtnSilClick() { m_entry->aile->sil(); }
void RecordPageActions::ABtnKaydetClick() { m_entry->aile->kaydet(); }
void RecordPageActions::SBtnEkleClick() { m_entry->saglik->ekle(); }
void RecordPageActions::SBtnSilClick() { m_entry->saglik->sil(); }
void RecordPageActions::SBtnKaydetClick() { m_entry->saglik->kaydet(); }

void RecordPageActions::Query1BeforePost()
{
    // The name check comes first, so a nameless staff row is refused before any display name is
    // built.
    DisplayNames::requireStaffName(m_data.Query1);
    DisplayNames::givenNameFirst(m_data.Query1);
}

void RecordPageActions::QueryDetailBeforePost()
{
    DisplayNames::surnameFirst(m_data.QueryDetail);
}

void RecordPageActions::Table1BeforePost()
{
    DisplayNames::givenNameFirst(m_data.Table1);
}
