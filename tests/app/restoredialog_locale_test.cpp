// The restore window's list: the copies in the order given (newest first),
// their times, sizes and staff counts as the office reads them on every
// machine, and what "Geri Yükle" and "İptal" hand back.
#include "app/restoredialog.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Tests of RestoreDialog over three backup entries given newest first: each table row's four
// columns as text (time, size, staff count, file name), the tooltip on an unreadable copy, which
// entry chosen() hands back after the dialog closes, the disabled "Geri Yükle" on an empty list,
// and sizeText's rounding to kilobytes or megabytes. The helpers build entries with every field
// set and read a row back as text.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

db::BackupEntry entry(const char *name, db::BackupKind kind, QDateTime taken, qint64 size, qint64 staff,
                      const char *fault = "")
{
    db::BackupEntry e;
    e.fileName = s(name);
    // The path is the folder plus the file name, so each entry's path lies under "/yedek".
    e.path = s("/yedek/") + e.fileName;
    e.kind = kind;
    e.taken = taken;
    e.size = size;
    e.staff = staff;
    e.fault = s(fault);
    return e;
}

QStringList row(const QTableWidget *table, int r)
{
    QStringList out;
    // Expects the dialog to have set an item in every cell of the row.
    for (int c = 0; c < table->columnCount(); ++c)
        out << table->item(r, c)->text();
    return out;
}

// Worked sizes: 3*1024*1024/2 = 1572864 bytes shows "1,5 MB", 40960 bytes "40 KB", 700 bytes
// rounds up to "1 KB". The third entry's staff count of -1 with a fault text shows "okunamadı",
// with the fault as its tooltip.
const QList<db::BackupEntry> sample = {
    entry("Data-20261213-090502.ssd", db::BackupKind::Backup, QDateTime({2026, 12, 13}, {9, 5, 2}), 3 * 1024 * 1024 / 2,
          1250),
    entry("Data-önce-geri-yükleme-20261201-000000.ssd", db::BackupKind::BeforeRestore,
          QDateTime({2026, 12, 1}, {0, 0, 0}), 40960, 12),
    entry("Data-20260105-174500.ssd", db::BackupKind::Backup, QDateTime({2026, 1, 5}, {17, 45, 0}), 700, -1,
          "Veritabanı açılamadı: 'Data-20260105-174500.ssd' dosyası boş; bir veritabanı değil."),
};

TEST(RestoreDialogLocale, ListsTheCopiesAsTheOfficeReadsThem)
{
    RestoreDialog dialog(s("/yedek"), sample);
    QTableWidget *list = dialog.ListYedekler;
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(row(list, 0), (QStringList{s("13.12.2026 09:05:02"), s("1,5 MB"), s("1250"),
                                         s("Data-20261213-090502.ssd")}));
    EXPECT_EQ(row(list, 1), (QStringList{s("01.12.2026 00:00:00 (geri yüklemeden önceki kayıt)"), s("40 KB"),
                                         s("12"), s("Data-önce-geri-yükleme-20261201-000000.ssd")}));
    EXPECT_EQ(row(list, 2), (QStringList{s("05.01.2026 17:45:00"), s("1 KB"), s("okunamadı"),
                                         s("Data-20260105-174500.ssd")}));
    EXPECT_EQ(list->item(2, 2)->toolTip(), sample[2].fault);
}

TEST(RestoreDialogLocale, HandsBackTheChosenCopy)
{
    struct Case {
        const char *name;
        int select; // -1: leave the first row chosen
        bool accept;
        const char *chosen; // nullptr: nothing
    };
    const Case cases[] = {
        {"newest by default", -1, true, "Data-20261213-090502.ssd"},
        {"another row", 1, true, "Data-önce-geri-yükleme-20261201-000000.ssd"},
        {"cancelled", 2, false, nullptr},
    };
    for (const Case &c : cases) {
        RestoreDialog dialog(s("/yedek"), sample);
        // Before exec() runs, no entry is chosen, even with rows in the list.
        EXPECT_EQ(dialog.chosen(), nullptr) << c.name << ": nothing before a choice";
        if (c.select >= 0)
            dialog.ListYedekler->selectRow(c.select);
        // The zero-delay timer queues the click so that it runs inside exec()'s own event loop;
        // clicked directly here, it would come before the dialog is shown and exec() would wait.
        QTimer::singleShot(0, &dialog, [&] { (c.accept ? dialog.BtnGeriYukle : dialog.BtnIptal)->click(); });
        dialog.exec();
        if (c.chosen) {
            ASSERT_NE(dialog.chosen(), nullptr) << c.name;
            EXPECT_EQ(dialog.chosen()->fileName, s(c.chosen)) << c.name;
        } else {
            EXPECT_EQ(dialog.chosen(), nullptr) << c.name;
        }
    }
}

TEST(RestoreDialogLocale, NothingToChooseDisablesTheButton)
{
    RestoreDialog dialog(s("/yedek"), {});
    EXPECT_FALSE(dialog.BtnGeriYukle->isEnabled());
}

TEST(RestoreDialogLocale, SizesInKilobytesAndMegabytesWithTheTurkishComma)
{
    // Below 1 MiB, sizes are whole kilobytes rounded up (1025 bytes gives 2 KB). From 1 MiB they
    // are megabytes with one decimal, rounded half up: 1048576 + 52429 bytes is 1.0500002 MB,
    // shown as "1,1 MB".
    const struct {
        qint64 bytes;
        const char *text;
    } rows[] = {
        {0, "0 KB"},
        {1, "1 KB"},
        {1024, "1 KB"},
        {1025, "2 KB"},
        {1024 * 1024 - 1, "1024 KB"},
        {1024 * 1024, "1,0 MB"},
        {1024 * 1024 + 52428, "1,0 MB"},    // 1.04999 MB
        {1024 * 1024 + 52429, "1,1 MB"},    // 1.05 MB rounds up
        {25 * 1024 * 1024 / 10 + 1, "2,5 MB"},
        {123 * 1024 * 1024, "123,0 MB"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(RestoreDialog::sizeText(r.bytes), s(r.text)) << r.bytes;
}

} // namespace
