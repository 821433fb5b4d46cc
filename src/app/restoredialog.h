#pragma once
// "Yedekten Geri Yükle": the copies of the register in the backup folder,
// newest first, with the time they were made, their size and how many staff
// members they hold; the clerk picks one with "Geri Yükle" (or Enter, or a
// double click). The window only chooses: checking the copy, asking for
// confirmation and the restore itself are BackupActions' work.
#include "records/db/backuplist.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTableWidget;

class RestoreDialog : public QDialog
{
    Q_OBJECT
public:
    RestoreDialog(const QString &folder, const QList<db::BackupEntry> &entries, QWidget *parent = nullptr);

    // The chosen copy after "Geri Yükle"; null before and after "İptal".
    const db::BackupEntry *chosen() const;

    // "850 KB", "2,4 MB": sizes as the list shows them.
    static QString sizeText(qint64 bytes);
    // The list's text for the time a copy was made ("13.12.2026 18:30:05").
    static QString takenText(const db::BackupEntry &entry);

    QTableWidget *ListYedekler = nullptr;
    QPushButton *BtnGeriYukle = nullptr;
    QPushButton *BtnIptal = nullptr;

private:
    QList<db::BackupEntry> m_entries;
};
