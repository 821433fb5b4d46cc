// The date filter of the statistics list at the datasets level: the two days
// of the filter bound as the program writes dates, whatever the machine's
// language, and the rows of the current staff member between them.
//
// Register: Ahmet YILMAZ (row 1) has rows on 30.11.2026, 10.12.2026 and
// 11.12.2026 09:30; Can ÖZ (row 3) one on 05.01.2025.
#include "dbfixture.h"

#include "records/db/maindatasets.h"

using namespace dbtest;

namespace {

class StatsFilterLocaleTest : public BothStores
{
protected:
    static QString dates(db::Dataset &ds)
    {
        QStringList out;
        const int c = ds.fieldNames().indexOf(QStringLiteral("Tarih"));
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.displayTextAt(r, c);
        return out.join(QLatin1Char('|'));
    }
};

INSTANTIATE_TEST_SUITE_P(Stores, StatsFilterLocaleTest, ::testing::Values(RegisterKind::File, RegisterKind::Server),
                         storeName);

TEST_P(StatsFilterLocaleTest, BindsBothDaysAsWrittenAndListsTheRowsBetween)
{
    const struct {
        const char *name;
        QDate from, to;
        const char *tarih1, *tarih2; // the bound texts
        const char *rows;            // listed Tarih texts joined by |
    } rows[] = {
        {"one day", QDate(2026, 12, 10), QDate(2026, 12, 10), "10.12.2026", "10.12.2026", "10.12.2026"},
        {"day and month below ten padded", QDate(2026, 11, 30), QDate(2026, 12, 1), "30.11.2026", "01.12.2026",
         "30.11.2026"},
        {"a time of day falls inside the next day's midnight", QDate(2026, 12, 11), QDate(2026, 12, 12),
         "11.12.2026", "12.12.2026", "11.12.2026 09:30:00"},
        // October 12 to November 12 holds no row; bound month first
        // ("10.12.2026" .. "11.12.2026") it would list December 10.
        {"day and month not exchanged", QDate(2026, 10, 12), QDate(2026, 11, 12), "12.10.2026", "12.11.2026", ""},
        {"start after end", QDate(2026, 12, 31), QDate(2026, 1, 1), "31.12.2026", "01.01.2026", ""},
    };
    db::MainDatasets m;
    openMain(m, makeRegister());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        db::MainDatasets::filterStats(m.QIstatistik, row.from, row.to);
        EXPECT_TRUE(m.QIstatistik.isActive());
        EXPECT_EQ(m.QIstatistik.param(QStringLiteral("tarih1")), QVariant(QString::fromUtf8(row.tarih1)));
        EXPECT_EQ(m.QIstatistik.param(QStringLiteral("tarih2")), QVariant(QString::fromUtf8(row.tarih2)));
        EXPECT_EQ(dates(m.QIstatistik).toStdString(), row.rows);
    }
}

TEST_P(StatsFilterLocaleTest, StoresAPendingEditFirstAndStaysWhileTheStaffListMoves)
{
    db::MainDatasets m;
    openMain(m, makeRegister());
    m.QIstatistik.first();
    m.QIstatistik.edit();
    m.QIstatistik.fieldByName(QStringLiteral("Turu")).setText(QStringLiteral("Normal"));
    db::MainDatasets::filterStats(m.QIstatistik, QDate(2025, 1, 1), QDate(2025, 1, 31));
    EXPECT_EQ(column(m.Connection1, "SELECT Turu FROM istatistik WHERE SiraNo = 1 AND Tarih = '2026-11-30'"),
              QStringList{QStringLiteral("Normal")});
    EXPECT_EQ(dates(m.QIstatistik), QString()); // Ahmet has none in January 2025

    m.Query1.setRecNo(3); // Can ÖZ
    EXPECT_EQ(dates(m.QIstatistik), QStringLiteral("05.01.2025"));
    EXPECT_EQ(m.QIstatistik.param(QStringLiteral("tarih1")), QVariant(QStringLiteral("01.01.2025")));
}

} // namespace
