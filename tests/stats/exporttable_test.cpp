// The statistics lists as tables ("Veri Ver" in their preview): the rows and
// order of the printed list, under the date filter in force, read without
// moving anything the clerk sees; and the entries attached to the lists.
#include "statsfixture.h"

#include "app/mainreports.h"
#include "records/db/maindatasets.h"
#include "report/model/tfrxreport.h"
#include "report/run/tfrxreportexports.h"
#include "settings/exportfolderstore.h"
#include "stats/statslisttable.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// A table's rows as text lines, cells joined by " | ", a date cell written
// "D:yyyy-MM-dd" so a date that is text shows.
QStringList lines(const sheets::SheetTable &table)
{
    QStringList out;
    for (const sheets::Row &row : table.rows) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells << (cell.typeId() == QMetaType::QDate ? QStringLiteral("D:") + cell.toDate().toString(Qt::ISODate)
                                                        : cell.toString());
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

class ExportTableTest : public StatsTest
{
protected:
    void fill() override
    {
        StatsTest::fill();
        folder.exec(QStringLiteral("UPDATE Personel SET KadroDerece = '3/2' WHERE SiraNo = 1;"
                                   "UPDATE Personel SET Gorevi = 'Şef' WHERE SiraNo = 2;"));
    }

    db::MainDatasets &data() { return form->data(); }
    sheets::SheetTable full() { return StatsListTable::fullList(data().Query1, data().QIstatistik); }
    sheets::SheetTable personal() { return StatsListTable::personalList(data().Query1, data().QIstatistik); }
};

TEST_F(ExportTableTest, FullListHasARowPerReferralOfEveryMemberInTheStaffListsOrder)
{
    const sheets::SheetTable table = full();
    EXPECT_EQ(table.name, s("Sevk Listesi"));
    EXPECT_EQ(table.header, (QStringList{s("Adı Soyadı"), s("Kadro Derecesi"), s("Görevi"), s("Tarihi"), s("Türü"),
                                         s("Kim İçin Aldığı")}));
    EXPECT_EQ(lines(table), (QStringList{
                                s("Ahmet YILMAZ | 3/2 | Memur | D:2026-03-01 | Normal | Kendisi"),
                                s("Ahmet YILMAZ | 3/2 | Memur | D:2026-03-15 | Diş | Yakını"),
                                s("Ahmet YILMAZ | 3/2 | Memur | D:2026-04-02 | Normal | Kendisi"),
                                s("Mehmet KAYA |  | Şef | D:2026-03-15 | Diş | Kendisi"),
                                s("Mehmet KAYA |  | Şef | D:2026-05-01 | Normal | Yakını"),
                            }));
    // The staff grade missing is an empty cell, not an empty text.
    EXPECT_FALSE(table.rows[3][1].isValid());

    // A sort the clerk chose on the staff list is the list's order.
    data().Query1.setSort(QStringLiteral("Birlestir DESC"));
    EXPECT_EQ(lines(full()).first(), s("Mehmet KAYA |  | Şef | D:2026-03-15 | Diş | Kendisi"));
}

TEST_F(ExportTableTest, DateFilterInForceLimitsBothLists)
{
    filter(QStringLiteral("10.03.2026"), QStringLiteral("15.03.2026"));
    EXPECT_EQ(lines(full()), (QStringList{s("Ahmet YILMAZ | 3/2 | Memur | D:2026-03-15 | Diş | Yakını"),
                                          s("Mehmet KAYA |  | Şef | D:2026-03-15 | Diş | Kendisi")}));
    selectStaff(2);
    EXPECT_EQ(lines(personal()), QStringList{s("Mehmet KAYA |  | Şef | D:2026-03-15 | Diş | Kendisi")});

    // "Listele" brings the whole list back.
    QTest::mouseClick(find<QPushButton>("Button3"), Qt::LeftButton);
    EXPECT_EQ(full().rows.size(), 5);
}

TEST_F(ExportTableTest, PersonalListIsTheCurrentMembersRowsOnly)
{
    selectStaff(2);
    const sheets::SheetTable table = personal();
    EXPECT_EQ(table.name, s("Kişisel Sevk Listesi"));
    EXPECT_EQ(lines(table), (QStringList{s("Mehmet KAYA |  | Şef | D:2026-03-15 | Diş | Kendisi"),
                                         s("Mehmet KAYA |  | Şef | D:2026-05-01 | Normal | Yakını")}));
    selectStaff(3); // Ayşe DEMİR has none
    EXPECT_EQ(personal().rows.size(), 0);
}

TEST_F(ExportTableTest, MakingTheFullListMovesNothingTheClerkSees)
{
    selectStaff(2);
    data().QIstatistik.setRecNo(2);
    int scrolls = 0;
    QObject::connect(&data().Query1, &db::Dataset::currentChanged, [&scrolls] { ++scrolls; });
    QObject::connect(&data().QIstatistik, &db::Dataset::rowsChanged, [&scrolls] { ++scrolls; });

    EXPECT_EQ(full().rows.size(), 5);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(data().Query1.recNo(), 2);
    EXPECT_EQ(data().QIstatistik.recNo(), 2);
    EXPECT_EQ(find<QLabel>("Label31")->text(), s("Mehmet KAYA"));
    EXPECT_EQ(find<QLabel>("Label33")->text(), s("[ 2 ]"));
}

TEST_F(ExportTableTest, ListsCarryTheTableEntriesAndEveryReportTheExportButton)
{
    const MainReports &reports = form->reports();
    for (TfrxReport *report : {reports.RpHasta(), reports.RpDis(), reports.RpDetay(), reports.RpKisisel()})
        EXPECT_TRUE(report->PreviewOptions()->Buttons().testFlag(TfrxPreviewButton::pbExport)) << report->Name().toStdString();
    EXPECT_TRUE(frxReportExports(reports.RpHasta()).isEmpty());
    EXPECT_TRUE(frxReportExports(reports.RpDis()).isEmpty());

    for (TfrxReport *report : {reports.RpDetay(), reports.RpKisisel()}) {
        QStringList captions;
        for (const TfrxExportEntry &e : frxReportExports(report))
            captions << e.caption + QStringLiteral(" [") + e.filter + QStringLiteral("] ") + e.suffix;
        EXPECT_EQ(captions, (QStringList{s("Excel dosyası (.xlsx)… [Excel dosyası (*.xlsx)] xlsx"),
                                         s("OpenDocument tablosu (.ods)… [OpenDocument tablosu (*.ods)] ods"),
                                         s("CSV dosyası… [CSV dosyası (*.csv)] csv")}));
    }

    // The personal list's CSV entry writes the current member's rows as they
    // stand at the moment of the export.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    selectStaff(2);
    const QString file = dir.filePath(QStringLiteral("kisisel.csv"));
    frxReportExports(reports.RpKisisel()).at(2).write(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              s("\xEF\xBB\xBF" "Adı Soyadı;Kadro Derecesi;Görevi;Tarihi;Türü;Kim İçin Aldığı\r\n"
                "Mehmet KAYA;;Şef;15.03.2026;Diş;Kendisi\r\n"
                "Mehmet KAYA;;Şef;01.05.2026;Normal;Yakını\r\n"));
}

// The folder of the last export lives in Lodera.ini, section "Veri Ver", key
// "Klasör", written in code page 1254 as every key of the file.
TEST(ExportFolderStoreTest, KeepsTheFolderUnderVeriVerKlasor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Lodera.ini"));
    const ExportFolderStore store(ini);
    EXPECT_EQ(store.load(), QString());
    const QString folder = dir.filePath(s("Çıktılar"));
    store.save(folder);
    EXPECT_EQ(store.load(), folder);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("[Veri Ver]")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Klas\xF6r=" + QFile::encodeName(dir.path()) + "/\xC7\xFDkt\xFDlar"))
        << bytes.toStdString();
}

} // namespace
