// The program's two report datasets over a real register: the staff list as
// master and the statistics query re-run for every staff member, read
// through the same report dataset each time.
#include "referral/reportdatabinding.h"

#include "platform/loderaerror.h"
#include "records/db/maindatasets.h"
#include "records/db/schema.h"
#include "report/engine/tfrxdbdataset.h"
#include "report/model/tfrxreport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReportDataBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("Data.ssd");
        {
            // The braces close this connection before MainDatasets opens the same file.
            db::Connection c;
            c.open(path, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
            db::Schema::create(c);
            // Three staff members; the second has no statistics rows.
            c.execute("INSERT INTO Personel (Adi, Soyadi, Gorevi, Birlestir) VALUES"
                      " ('Ahmet', 'YILMAZ', 'Memur', 'Ahmet YILMAZ'),"
                      " ('Şule', 'ÇELİK', 'Şef', 'Şule ÇELİK'),"
                      " ('Can', 'ÖZ', NULL, 'Can ÖZ')");
            // SiraNo links the rows to staff by insertion order: Ahmet (1) has two rows, Şule (2)
            // none and Can (3) one.
            c.execute("INSERT INTO istatistik (SiraNo, SevkAlan, Turu, Adet, Tarih) VALUES"
                      " (1, 'Kendisi', 'Normal', 1, '2026-12-10'),"
                      " (1, 'Yakını', 'Diş', 1, '2026-11-30'),"
                      " (3, 'Kendisi', 'Normal', 1, '2025-01-05')");
        }
        m.open(path);
        // Both report datasets are owned by owner and wrap the program's own datasets; the names
        // given are the ones that appear in report errors.
        staff = ReportDataBinding::makeReportDataset(m.Query1, "frxDBDataset1", &owner);
        stats = ReportDataBinding::makeReportDataset(m.QIstatistik, "frxDBDataset2", &owner);
        // The lambda gives the band name that prefixes error messages, as "MasterData1:" in the
        // unknown-field error shows.
        staff->SetRunReport(&report, [] { return QStringLiteral("MasterData1"); });
        stats->SetRunReport(&report, [] { return QStringLiteral("DetailData1"); });
    }

    QTemporaryDir m_dir;
    db::MainDatasets m;
    QObject owner;
    TfrxReport report;
    TfrxDBDataset *staff = nullptr;
    TfrxDBDataset *stats = nullptr;
};

TEST_F(ReportDataBindingTest, MasterAndDetailWalkWithAStaffMemberWithoutRows)
{
    int programHandler = 0;
    // The program's own after-open handler on QIstatistik must keep running while the report also
    // reacts to the re-opens.
    m.QIstatistik.setAfterOpen([&](db::Dataset &) { ++programHandler; });
    staff->BeginReportRun();
    stats->BeginReportRun();
    QStringList lines;
    // The detail query is re-run for each staff member, so three staff give at least three
    // re-opens, and Şule's empty result must end the inner loop at once.
    for (staff->First(); !staff->Eof(); staff->Next()) {
        QString line = staff->DisplayText("birlestir") + ":";
        for (stats->First(); !stats->Eof(); stats->Next())
            line += " " + stats->DisplayText("Turu");
        lines << line;
    }
    stats->EndReportRun();
    staff->EndReportRun();
    EXPECT_EQ(lines, QStringList({"Ahmet YILMAZ: Diş Normal", "Şule ÇELİK:", "Can ÖZ: Normal"}));
    EXPECT_GE(programHandler, 3) << "the program's handler runs after the report's";
    EXPECT_TRUE(report.Errors().isEmpty()) << report.Errors().join("\n").toStdString();
    EXPECT_TRUE(m.Query1.isActive());
    // The walk gives back the row that was current before it.
    EXPECT_FALSE(m.Query1.eof());
    // After EndReportRun, Query1 is back on its first row, where it was before the walk.
    EXPECT_EQ(m.Query1.recNo(), 1);

    // The handler is handed back: a re-open now runs the program's alone.
    const int before = programHandler;
    // One requery now runs the handler exactly once, so nothing added for the report is still
    // attached.
    m.QIstatistik.requery();
    EXPECT_EQ(programHandler, before + 1);
}

TEST_F(ReportDataBindingTest, ValuesDatesAndNullsAsTheDatabaseLayerGivesThem)
{
    // A Turkish default locale makes dates show as dd.MM.yyyy.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    staff->BeginReportRun();
    stats->BeginReportRun();
    staff->First();
    // On Ahmet's row the first statistics row shown is the 2026-11-30 one.
    EXPECT_EQ(stats->DisplayText("Tarih"), QString("30.11.2026"));
    EXPECT_EQ(stats->FieldType("Turu"), TfrxFieldType::fftString);
    EXPECT_EQ(stats->FieldType("Adet"), TfrxFieldType::fftNumeric);
    // Two steps on reach Can, whose Gorevi is NULL in the database.
    staff->Next();
    staff->Next();
    EXPECT_TRUE(staff->Value("Gorevi").isNull());
    EXPECT_TRUE(staff->Value("Unvan").isNull());
    // An unknown field gives a null value and records one error with the band name, dataset name
    // and field name.
    EXPECT_EQ(report.Errors(), QStringList({"MasterData1: Saha bulunamadı: frxDBDataset1.\"Unvan\""}));
    stats->EndReportRun();
    staff->EndReportRun();
}

TEST_F(ReportDataBindingTest, CloseDataSourceClosesTheQuery)
{
    // With CloseDataSource set, EndReportRun closes Query1. During the run the dataset still sees
    // all three staff.
    staff->SetCloseDataSource(true);
    staff->BeginReportRun();
    EXPECT_EQ(staff->RecordCount(), 3);
    staff->EndReportRun();
    EXPECT_FALSE(m.Query1.isActive());
}

} // namespace
