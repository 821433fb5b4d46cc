// The main window's seven datasets over a small register: the statements as
// the program writes them, the staff list as master of the dependants and
// the statistics, the filtering search with awkward texts.
#include "dbfixture.h"

#include "platform/loderaerror.h"
#include "records/db/maindatasets.h"

using namespace dbtest;

namespace {

// Adds texts, which reads one field of every record as display text, from row 0 to recordCount -
// 1, so dates appear as they do on screen, for example 30.11.2026.
class MainFixture : public DbFixture
{
protected:
    static QStringList texts(db::Dataset &ds, const QString &field)
    {
        QStringList out;
        const int c = ds.fieldNames().indexOf(field);
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.displayTextAt(r, c);
        return out;
    }
};

// Every test runs on both stores.
class MainDatasetsTest : public MainFixture, public ::testing::WithParamInterface<RegisterKind>
{
protected:
    // useStore may skip or fail the test here when the server is absent, before any register is
    // made.
    void SetUp() override
    {
        MainFixture::SetUp();
        useStore(GetParam());
    }
};

// storeName gives each instance a name ending in /File or /Server.
INSTANTIATE_TEST_SUITE_P(Stores, MainDatasetsTest, ::testing::Values(RegisterKind::File, RegisterKind::Server),
                         storeName);

// A table of cases, each on both stores.
template <class Case>
class CasesOnBothStores : public MainFixture,
                          public ::testing::WithParamInterface<std::tuple<RegisterKind, Case>>
{
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        useStore(std::get<0>(this->GetParam()));
    }
    const Case &theCase() const { return std::get<1>(this->GetParam()); }

public:
    // Case name plus store, for example one_day_both_ends_File. gtest requires these names to be
    // unique and made of letters, digits and underscores.
    static std::string name(const ::testing::TestParamInfo<std::tuple<RegisterKind, Case>> &info)
    {
        return std::string(std::get<1>(info.param).name)
               + (std::get<0>(info.param) == RegisterKind::File ? "_File" : "_Server");
    }
};

TEST_P(MainDatasetsTest, OpensAllSevenWithTheDetailsOfTheFirstStaffRow)
{
    db::MainDatasets m;
    QStringList order;
    // Each of the seven records its name when it opens, so the expected list is the order in which
    // openMain opens them.
    for (const char *name : {"Query1", "QueryDetail", "Table1", "TableUnvan", "TableSKurum", "QIstatistik", "ADOQuery1"})
        m.byName(name)->setAfterOpen([&order](db::Dataset &ds) { order << ds.objectName(); });
    openMain(m, makeRegister());
    EXPECT_EQ(order, QStringList({"Query1", "QueryDetail", "Table1", "TableUnvan", "TableSKurum", "QIstatistik",
                                  "ADOQuery1"}));
    // Query1 starts on its first row, Ahmet (SiraNo 1), so the details show his two dependants and
    // his three statistics rows.
    EXPECT_EQ(m.Query1.fieldByName("Birlestir").value(), QVariant("Ahmet YILMAZ"));
    EXPECT_EQ(texts(m.QueryDetail, "Birlestir"), QStringList({"YILMAZ Ayşe", "YILMAZ Ali"}));
    EXPECT_EQ(m.QIstatistik.recordCount(), 3);
    EXPECT_EQ(m.Table1.fieldNames(), QStringList({"Adi", "Soyadi", "Unvani", "Birlestir"}));
    EXPECT_EQ(texts(m.TableUnvan, "Kategori"), QStringList({"Memur", "Şef", "Müdür"}));
    EXPECT_EQ(m.TableSKurum.recordCount(), 2);
    // The counts per staff member, in Turkish order of the display name.
    EXPECT_EQ(texts(m.ADOQuery1, "Birlestir"), QStringList({"Ahmet YILMAZ", "Can ÖZ", "İpek ARI", "Şule ÇELİK"}));
    // Ahmet has three rows of Adet 1 and Can has one; İpek and Şule have none and are still
    // listed, with 0.
    EXPECT_EQ(texts(m.ADOQuery1, "Adet"), QStringList({"3", "1", "0", "0"}));
    // byName finds a dataset whatever the case of the name.
    EXPECT_EQ(m.byName("qistatistik"), &m.QIstatistik);
}

TEST_P(MainDatasetsTest, DetailsRunAgainOnEveryChangeOfTheStaffRow)
{
    db::MainDatasets m;
    int detailOpens = 0, statsScrolls = 0;
    m.QueryDetail.setAfterOpen([&](db::Dataset &) { ++detailOpens; });
    m.QIstatistik.setAfterScroll([&](db::Dataset &) { ++statsScrolls; });
    openMain(m, makeRegister());
    ASSERT_EQ(detailOpens, 1);

    struct Step {
        const char *name;
        std::function<void()> act;
        const char *dependants; // Birlestir joined by |
        int stats;
    };
    // Each step moves Query1 and lists the expected dependants and statistics count. next goes to
    // Şule (SiraNo 2), who has one dependant and no statistics. next again goes to Can (3), who
    // has no dependants and one statistics row. Lowercase "ah" locates Ahmet, so the prefix match
    // ignores case. After the ordered reopen, row 4 is Şule.
    const Step steps[] = {
        {"next", [&] { m.Query1.next(); }, "ÇELİK Deniz", 0},
        {"next again", [&] { m.Query1.next(); }, "", 1},
        {"locate", [&] { m.Query1.locate("Birlestir", "ah", db::LocateMatch::Prefix); }, "YILMAZ Ayşe|YILMAZ Ali", 3},
        {"last", [&] { m.Query1.last(); }, "", 0},
        {"reopen ordered", [&] { db::MainDatasets::replaceStatement(m.Query1, db::MainDatasets::staffOrdered()); },
         "YILMAZ Ayşe|YILMAZ Ali", 3},
        {"row number", [&] { m.Query1.setRecNo(4); }, "ÇELİK Deniz", 0},
    };
    int opens = detailOpens;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(texts(m.QueryDetail, "Birlestir").join('|'), s.dependants);
        EXPECT_EQ(m.QIstatistik.recordCount(), s.stats);
        // Every step must re-open the details at least once.
        EXPECT_GT(detailOpens, opens);
        EXPECT_EQ(m.QueryDetail.param("SiraNo"), m.Query1.fieldByName("SiraNo").value());
        opens = detailOpens;
    }
    // At least one statistics scroll per step plus one on the first open: 6 + 1 = 7.
    EXPECT_GE(statsScrolls, 7);

    // No move, no re-run: next() at the end of the list.
    m.Query1.last();
    opens = detailOpens;
    // Already on the last row, next() does not move, so the details are not re-run.
    m.Query1.next();
    EXPECT_EQ(detailOpens, opens);
}

TEST_P(MainDatasetsTest, AppendedDetailRowsBelongToTheCurrentStaffMember)
{
    db::MainDatasets m;
    // The hook builds Birlestir as Soyadi, a space, then Adi, so the new row is expected back as
    // "ÖZ Ayşe".
    m.QueryDetail.setBeforePost([](db::Dataset &ds) {
        ds.fieldByName("Birlestir").setValue(ds.fieldByName("Soyadi").asString() + " " + ds.fieldByName("Adi").asString());
    });
    openMain(m, makeRegister());
    m.Query1.setRecNo(3); // Can ÖZ, SiraNo 3
    m.QueryDetail.append();
    // append fills SiraNo from the current staff row, yet isModified stays false, so that prefill
    // does not count as a user change.
    EXPECT_EQ(m.QueryDetail.fieldByName("SiraNo").value(), QVariant(qlonglong(3)));
    EXPECT_FALSE(m.QueryDetail.isModified()); // not typed into yet
    m.QueryDetail.fieldByName("Adi").setText("Ayşe");
    m.QueryDetail.fieldByName("Soyadi").setText("ÖZ");
    m.QueryDetail.post();

    // The statistics row of an issued referral, stored at once.
    m.QIstatistik.append();
    m.QIstatistik.fieldByName("Tarih").setValue(QDate(2026, 12, 10));
    m.QIstatistik.fieldByName("SevkAlan").setValue("Yakını");
    m.QIstatistik.fieldByName("Turu").setValue("Diş");
    m.QIstatistik.fieldByName("Adet").setValue(1);
    m.QIstatistik.post();
    // ADOQuery1 is re-opened by hand so that its counts include the new statistics row.
    m.ADOQuery1.close();
    m.ADOQuery1.open();

    EXPECT_EQ(column(m.Connection1, "SELECT SiraNo || ' ' || Birlestir FROM Yakinlar WHERE Adi = 'Ayşe' ORDER BY rowid"),
              QStringList({"1 YILMAZ Ayşe", "3 ÖZ Ayşe"}));
    EXPECT_EQ(column(m.Connection1, "SELECT SiraNo || ' ' || Tarih || ' ' || Turu FROM istatistik WHERE SevkAlan = 'Yakını' AND SiraNo = 3"),
              // A server keeps the day as a time stamp at midnight.
              QStringList({store() == RegisterKind::File ? "3 2026-12-10 Diş" : "3 2026-12-10 00:00:00 Diş"}));
    // Can's count goes from 1 to 2.
    EXPECT_EQ(texts(m.ADOQuery1, "Adet"), QStringList({"3", "2", "0", "0"}));

    // Moving the staff list stores a pending dependant first.
    m.QueryDetail.edit();
    m.QueryDetail.fieldByName("Yakinligi").setText("Eşi");
    m.Query1.first();
    EXPECT_EQ(column(m.Connection1, "SELECT Yakinligi FROM Yakinlar WHERE SiraNo = 3"), QStringList{"Eşi"});
    // Both stores must still pass the integrity check after the appends and the edit posted by the
    // move.
    EXPECT_EQ(integrity(m.Connection1), "ok");
}

TEST_P(MainDatasetsTest, WithNoStaffTheDetailsAreEmptyAndANewDependantHasNoSiraNo)
{
    db::MainDatasets m;
    openMain(m, makeDatabase());
    EXPECT_TRUE(m.Query1.isEmpty());
    EXPECT_TRUE(m.QueryDetail.isEmpty());
    EXPECT_TRUE(m.QIstatistik.isEmpty());
    // With no staff row the parameter is null, so the dependant appended below is stored with
    // SiraNo NULL.
    EXPECT_TRUE(m.QueryDetail.param("SiraNo").isNull());
    m.QueryDetail.append();
    m.QueryDetail.fieldByName("Adi").setText("Ayşe");
    m.QueryDetail.post();
    EXPECT_EQ(column(m.Connection1, "SELECT SiraNo FROM Yakinlar"), QStringList{"NULL"});

    // A staff member appended and stored: the details follow its new key.
    m.Query1.append();
    // The new staff row has no key before post, so the details are empty.
    EXPECT_TRUE(m.QueryDetail.isEmpty());
    m.Query1.fieldByName("Adi").setText("Can");
    m.Query1.post();
    // After post the details take the key the store gave, which is 1 in an empty table.
    EXPECT_EQ(m.QueryDetail.param("SiraNo"), QVariant(qlonglong(1)));
}

TEST_P(MainDatasetsTest, BothSpellingsOfTheStatisticsTableReachTheSameRows)
{
    db::MainDatasets m;
    openMain(m, makeRegister());
    // Both statements run for Ahmet and must list the same three dates in the same order, with the
    // time-of-day row shown with its time.
    db::MainDatasets::replaceStatement(m.QIstatistik, db::MainDatasets::statsUnfiltered());
    const QStringList lower = texts(m.QIstatistik, "Tarih");
    db::MainDatasets::replaceStatement(m.QIstatistik, db::MainDatasets::statsAtStart());
    EXPECT_EQ(texts(m.QIstatistik, "Tarih"), lower);
    EXPECT_EQ(lower, QStringList({"30.11.2026", "10.12.2026", "11.12.2026 09:30:00"}));
    // The row stored through "İstatistik" is counted through "istatistik".
    m.QIstatistik.append();
    m.QIstatistik.fieldByName("Adet").setValue(1);
    m.QIstatistik.post();
    m.ADOQuery1.close();
    m.ADOQuery1.open();
    // ADOQuery1's first row is Ahmet: his three rows plus the appended one give 4.
    EXPECT_EQ(m.ADOQuery1.fieldByName("Adet").value(), QVariant(qlonglong(4)));
}

struct RangeCase {
    const char *name;
    const char *from;
    const char *to;
    const char *dates; // listed Tarih texts joined by |
};

class DateRange : public CasesOnBothStores<RangeCase>
{
};

TEST_P(DateRange, ListsTheRowsBetweenBothDatesIncluded)
{
    const RangeCase &c = theCase();
    db::MainDatasets m;
    openMain(m, makeRegister());
    m.QIstatistik.close();
    m.QIstatistik.setSql(db::MainDatasets::statsFiltered());
    // Dates go in as dd.MM.yyyy text. If day and month were swapped, 12.10.2026 to 12.11.2026
    // would mean 10 to 11 December and list a row, so day_month_not_swapped expects nothing.
    m.QIstatistik.setParam("tarih1", QString::fromUtf8(c.from));
    m.QIstatistik.setParam("tarih2", QString::fromUtf8(c.to));
    m.QIstatistik.open();
    EXPECT_EQ(texts(m.QIstatistik, "Tarih").join('|').toStdString(), c.dates);
}

// across_years_and_months lists only Ahmet's rows, because the 2025 row belongs to SiraNo 3.
// time_after_end_midnight is empty because 09:30 lies after the end date's midnight.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateRange,
    ::testing::Combine(::testing::Values(RegisterKind::File, RegisterKind::Server), ::testing::Values(RangeCase{"one_day_both_ends", "10.12.2026", "10.12.2026", "10.12.2026"},
                      RangeCase{"whole_range", "30.11.2026", "10.12.2026", "30.11.2026|10.12.2026"},
                      // A row with a time of day lies after its day's midnight.
                      RangeCase{"time_after_end_midnight", "11.12.2026", "11.12.2026", ""},
                      RangeCase{"across_years_and_months", "01.01.2025", "31.12.2026",
                                "30.11.2026|10.12.2026|11.12.2026 09:30:00"},
                      RangeCase{"start_after_end", "11.12.2026", "01.12.2026", ""},
                      RangeCase{"day_month_not_swapped", "12.10.2026", "12.11.2026", ""})),
    [](const auto &info) { return CasesOnBothStores<std::decay_t<decltype(std::get<1>(info.param))>>::name(info); });

TEST_P(MainDatasetsTest, TheRangeFilterStaysWhenTheStaffRowChanges)
{
    db::MainDatasets m;
    openMain(m, makeRegister());
    m.QIstatistik.close();
    m.QIstatistik.setSql(db::MainDatasets::statsFiltered());
    m.QIstatistik.setParam("tarih1", "01.01.2025");
    m.QIstatistik.setParam("tarih2", "31.01.2025");
    m.QIstatistik.open();
    EXPECT_EQ(m.QIstatistik.recordCount(), 0); // Ahmet has none in January 2025
    m.Query1.setRecNo(3);
    // Moving to Can re-runs the statement with the same tarih1 and tarih2, which finds his
    // 05.01.2025 row.
    EXPECT_EQ(texts(m.QIstatistik, "Tarih"), QStringList{"05.01.2025"});
}

struct SearchCase {
    const char *name;
    const char *text;
    const char *rows; // Birlestir joined by |
};

class FilterSearch : public CasesOnBothStores<SearchCase>
{
};

TEST_P(FilterSearch, MatchesTheTextLiterallyAsAPrefix)
{
    const SearchCase &c = theCase();
    db::MainDatasets m;
    // Only Birlestir is filled. The NULL row is never listed, not even for the empty search text.
    openMain(m, makeDatabase({
        "INSERT INTO Personel (Birlestir) VALUES ('Ahmet YILMAZ'), ('ahmet şen'), ('Ali \"Kaya\"'), ('100% Ali'),"
        " ('1000 Ali'), ('A_B'), ('AxB'), ('O''NEIL'), ('Şule'), ('şükrü'), ('İlker'), ('Irmak'), ('a\\b'), (NULL)",
    }));
    m.filterStaff(QString::fromUtf8(c.text));
    EXPECT_TRUE(m.Query1.isActive());
    EXPECT_EQ(texts(m.Query1, "Birlestir").join('|').toStdString(), c.rows);
    // After filtering, the cursor is on the first row, or recNo is 0 when nothing matched.
    EXPECT_EQ(m.Query1.recNo(), m.Query1.isEmpty() ? 0 : 1);
}

// % and _ match only themselves, so 100% does not list 1000 Ali and A_ does not list AxB.
// Lowercase i matches İlker but not Irmak, and Ş matches şükrü, following Turkish case rules.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterSearch,
    ::testing::Combine(::testing::Values(RegisterKind::File, RegisterKind::Server), ::testing::Values(SearchCase{"prefix_any_case", "ahm", "Ahmet YILMAZ|ahmet şen"},
                      SearchCase{"turkish_case", "Ş", "Şule|şükrü"},
                      SearchCase{"dotted_i", "i", "İlker"},
                      SearchCase{"double_quote", "Ali \"K", "Ali \"Kaya\""},
                      SearchCase{"percent_is_literal", "100%", "100% Ali"},
                      SearchCase{"underscore_is_literal", "A_", "A_B"},
                      SearchCase{"single_quote", "O'N", "O'NEIL"},
                      SearchCase{"backslash", "a\\", "a\\b"},
                      SearchCase{"no_match", "Zz", ""},
                      SearchCase{"empty_lists_every_named_row", "",
                                 "Ahmet YILMAZ|ahmet şen|Ali \"Kaya\"|100% Ali|1000 Ali|A_B|AxB|O'NEIL|Şule|şükrü|"
                                 "İlker|Irmak|a\\b"})),
    [](const auto &info) { return CasesOnBothStores<std::decay_t<decltype(std::get<1>(info.param))>>::name(info); });

TEST_P(MainDatasetsTest, TheSearchStatementAsOnceWrittenStillWorks)
{
    db::MainDatasets m;
    openMain(m, makeRegister());
    // A Like with a double-quoted pattern, as the program once wrote it, must still list only Şule
    // on both stores.
    db::MainDatasets::replaceStatement(m.Query1, {"SELECT * FROM Personel WHERE Birlestir Like\"ş%\""});
    EXPECT_EQ(texts(m.Query1, "Birlestir"), QStringList{"Şule ÇELİK"});
}

TEST_P(MainDatasetsTest, ReplacingTheStatementStoresPendingEditsFirst)
{
    db::MainDatasets m;
    openMain(m, makeRegister());
    m.Query1.edit();
    m.Query1.fieldByName("Gorevi").setText("Müdür");
    // filterStaff replaces Query1's statement; the pending Gorevi edit must be posted first, or
    // the check below would read the old value.
    m.filterStaff("Ah");
    EXPECT_EQ(column(m.Connection1, "SELECT Gorevi FROM Personel WHERE SiraNo = 1"), QStringList{"Müdür"});
    // The filtered statement leaves no sort set on Query1.
    EXPECT_EQ(m.Query1.sort(), "");
}

} // namespace
