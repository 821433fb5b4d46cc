#pragma once
// The record pages of the data entry panel at work: the "Ekle", "Sil" and
// "Kaydet" buttons of the five pages, and the rules a row must meet before it
// is stored, whichever way the store comes (a button, or moving to another
// row with changes pending): a staff member needs a name, and every row gets
// its display name.
#include <QObject>

namespace db {
class MainDatasets;
}
class DataEntryPanel;

class RecordPageActions : public QObject
{
    Q_OBJECT
public:
    RecordPageActions(db::MainDatasets &data, DataEntryPanel *entry, QObject *parent = nullptr);

public slots:
    void PBtnEkleClick();
    void PBtnSilClick();
    void PBtnKaydetClick();
    void YBtnEkleClick();
    void YBtnSilClick();
    void YBtnKaydetClick();
    void UBtnEkleClick();
    void UBtnSilClick();
    void UBtnKaydetClick();
    void ABtnEkleClick();
    void ABtnSilClick();
    void ABtnKaydetClick();
    void SBtnEkleClick();
    void SBtnSilClick();
    void SBtnKaydetClick();

    // Throwing here refuses the store; the row stays in edit with what was typed.
    void Query1BeforePost();
    void QueryDetailBeforePost();
    void Table1BeforePost();

private:
    db::MainDatasets &m_data;
    DataEntryPanel *m_entry;
};
