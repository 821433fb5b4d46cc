// Importing a staff list: the header matched to the register's columns, the
// problems of each row, the names cased, and the store in one transaction
// over a real register made here.
#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"
#include "records/import/staffimport.h"
#include "sheets/sheetreader.h"
#include "sheets/sheetwriter.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace staffimport;
using sheets::Row;
using sheets::SheetTable;

// Turns UTF-8 literals into QString, so Turkish letters in the expected texts arrive as letters
// and not as bytes.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Valid T.C. kimlik numbers, worked out by hand from the check digit rules:
// 100000001 -> d10 = (2*7 - 0) mod 10 = 4, d11 = 6 mod 10 = 6;
// 123456789 -> d10 = (25*7 - 20) mod 10 = 5, d11 = 50 mod 10 = 0;
// 222222222 -> d10 = (10*7 - 8) mod 10 = 2, d11 = 20 mod 10 = 0.
const char *const kRegistered = "10000000146";
// kRegistered is seeded into the register by SetUp, so it is used only where a row must be refused
// as already registered; kValid is the number a row can store.
const char *const kValid = "12345678950";
// Every RowProblems case puts kValid2 on the row before the one under test, so a later row with
// the same number is a duplicate within the file.
const char *const kValid2 = "22222222220";

// ---------------------------------------------------------------------------
// The header

struct HeaderCase {
    const char *name;
    QStringList header;
    // Entry i is the header column that feeds register column i, in the order given, and -1 means
    // no column; in PlainLettersAndCapitals "ADI" at column 1 feeds Adi and "TCKimlik" at column 0
    // feeds TCKimlik.
    QList<int> sources; // Adi Soyadi Gorevi SicilNo KadroDerece TCKimlik TCVergi YedekAlan1
};

class HeaderMatch : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderMatch, FindsTheColumnsWhateverTheLettersAndCase)
{
    // The whole list is compared, so an extra match or a missed one fails the case alike.
    EXPECT_EQ(matchHeader(GetParam().header), GetParam().sources);
}

// In FirstOfTwoWins "Adı" and "Adi" give the same key and only column 0 is taken; in
// PlainLettersAndCapitals "emekli sicil" (column 5) lands on TCVergi and "SAĞLIK KARNE NO" (column
// 4) on YedekAlan1.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderMatch,
    ::testing::Values(
        HeaderCase{"AsTheStaffPageNamesThem",
                   {s("Adı"), s("Soyadı"), s("Görevi"), s("Sicil No"), s("Kadro Derecesi"), s("T.C. Kimlik No"),
                    s("Emekli Sicil No"), s("Sağlık Karne No")},
                   {0, 1, 2, 3, 4, 5, 6, 7}},
        HeaderCase{"PlainLettersAndCapitals",
                   {s("TCKimlik"), s("ADI"), s("soyadi"), s("GOREVI"), s("SAĞLIK KARNE NO"), s("emekli sicil")},
                   {1, 2, 3, -1, -1, 0, 5, 4}},
        // "Sicil No" must not take the pension registry number's column.
        HeaderCase{"SicilIsNotEmekliSicil", {s("Emekli Sicil No"), s("Sicil No"), s("TC Kimlik")},
                   {-1, -1, -1, 1, -1, 2, 0, -1}},
        HeaderCase{"FirstOfTwoWins", {s("Adı"), s("Adi"), s("Sıra")}, {0, -1, -1, -1, -1, -1, -1, -1}},
        HeaderCase{"UnknownHeaders", {s("Sıra"), s(""), s("Telefon")}, {-1, -1, -1, -1, -1, -1, -1, -1}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A register to import into: one staff member with the number kRegistered.

class ImportFixture : public ::testing::Test
{
protected:
    // The seeded member is the first row of a new register, which is why the tests look only at
    // SiraNo > 1 for imported rows.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Data.ssd"));
        connection.open(m_path, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
        db::Schema::create(connection);
        connection.execute(QStringLiteral("INSERT INTO Personel (Adi, Soyadi, TCKimlik, Birlestir) "
                                          "VALUES ('Kemal', 'SUNAL', '%1', 'Kemal SUNAL')")
                               .arg(QString::fromLatin1(kRegistered)));
    }

    // Each result row becomes its cells joined by '|', with SQL NULL written as "NULL" so that it
    // differs from an empty text; a trailing space, as in "Ayşe ", stays visible.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        db::SqlStatement q(connection, sql, QStringLiteral("test"));
        while (q.step()) {
            QStringList cells;
            for (int c = 0; c < q.columnCount(); ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // count(*) yields one row, so its first entry is the count.
    int staffCount() { return rows(QStringLiteral("SELECT count(*) FROM Personel")).value(0).toInt(); }

    // Members are destroyed in reverse order, so the connection closes before the temporary
    // directory and its register file are removed.
    QTemporaryDir m_dir;
    QString m_path;
    db::Connection connection;
};

// The header matches the eight register columns in order, so cell i of a Row feeds register column
// i; a shorter Row leaves the later columns empty.
SheetTable staffList(const QList<Row> &rows)
{
    SheetTable t;
    t.header = QStringList{s("Adı"), s("Soyadı"), s("Görevi"), s("Sicil No"), s("Kadro Derecesi"),
                           s("T.C. Kimlik No"), s("Emekli Sicil No"), s("Sağlık Karne No")};
    t.rows = rows;
    return t;
}

struct RowCase {
    const char *name;
    Row row;
    // Each expected text need only be a piece of one of the row's problems, but the number of
    // problems must match as well.
    QStringList problems; // a piece of each expected problem; empty: stored
};

class RowProblems : public ImportFixture, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(RowProblems, AreFoundAndNamed)
{
    // An earlier row holds kValid2, for the case of a number twice in the file.
    const StaffImport import(staffList({Row{s("Önce"), s("GELEN"), {}, {}, {}, s(kValid2)}, GetParam().row}),
                             QStringLiteral("liste.csv"));
    const QList<RowCheck> checks = import.check(connection);
    ASSERT_EQ(checks.size(), 2);
    EXPECT_TRUE(checks[0].ok());
    const RowCheck &check = checks[1];
    EXPECT_EQ(check.line, 3);
    EXPECT_EQ(check.problems.size(), GetParam().problems.size()) << check.problems.join(QLatin1Char('|')).toStdString();
    for (const QString &expected : GetParam().problems)
        EXPECT_TRUE(check.problems.join(QLatin1Char('|')).contains(expected))
            << expected.toStdString() << " not in " << check.problems.join(QLatin1Char('|')).toStdString();
}

// NumberWrittenWithBlanks passes, so the import takes blanks out before checking;
// EveryProblemAtOnce has a 12-digit number (kRegistered plus '9') that is both invalid and too
// long, giving three problems and no empty-name one.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowProblems,
    ::testing::Values(
        RowCase{"Good", Row{s("ali"), s("veli"), s("Memur"), s("1234"), s("3/1"), s(kValid), s("99"), s("K-1")}, {}},
        RowCase{"OnlySurname", Row{{}, s("KAYA")}, {}},
        RowCase{"NoNumberIsNoProblem", Row{s("Ali"), s("KAYA"), {}, {}, {}, s("  ")}, {}},
        RowCase{"NumberAsSpreadsheetNumber", Row{s("Ali"), s("KAYA"), {}, {}, {}, qlonglong(12345678950)}, {}},
        RowCase{"NumberWrittenWithBlanks", Row{s("Ali"), s("KAYA"), {}, {}, {}, s("123 456 789 50")}, {}},
        RowCase{"NoName", Row{s(" "), {}, s("Memur"), s("12")}, {s("Adı ve soyadı boş")}},
        RowCase{"CheckDigitsWrong", Row{s("Ali"), s("KAYA"), {}, {}, {}, s("12345678901")},
                {s("T.C. kimlik numarası geçersiz ('12345678901')")}},
        RowCase{"NumberTooShort", Row{s("Ali"), s("KAYA"), {}, {}, {}, s("1234")}, {s("geçersiz ('1234')")}},
        RowCase{"AlreadyRegistered", Row{s("Ali"), s("KAYA"), {}, {}, {}, s(kRegistered)},
                {s("kayıtlı personel var: Kemal SUNAL")}},
        RowCase{"TwiceInTheFile", Row{s("Ali"), s("KAYA"), {}, {}, {}, s(kValid2)}, {s("dosyanın 2. satırında da var")}},
        RowCase{"GivenNameTooLong", Row{s("Abdurrahmanşahin"), s("KAYA")}, {s("Adı 15 karakterden uzun (16 karakter)")}},
        RowCase{"SeveralTooLong",
                Row{s("Ali"), s("KAYA"), s("Büyükşehir Belediyesi Başkanı"), s("1234567890123456"), s("12345678901"), {},
                    s("12345678901"), s("123456789012345678901")},
                {s("Görevi 20"), s("Sicil No 15"), s("Kadro Derecesi 10"), s("Emekli Sicil No 10"),
                 s("Sağlık Karne No 20")}},
        RowCase{"OutsideTheCodePage", Row{s("Иван"), s("KAYA")}, {s("Adı Türkçe kod sayfasında olmayan")}},
        RowCase{"EveryProblemAtOnce", Row{s("😀"), {}, {}, {}, {}, s(kRegistered + QByteArray("9"))},
                {s("geçersiz"), s("Adı Türkçe kod sayfasında olmayan bir karakter içeriyor ('😀')"),
                 s("T.C. Kimlik No 11 karakterden uzun")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImportFixture, BlankRowsArePassedOverButKeepTheRowNumbers)
{
    const StaffImport import(staffList({Row{}, Row{s(""), s("  ")}, Row{s("Ali"), s("KAYA")}}), QStringLiteral("x"));
    const QList<RowCheck> checks = import.check(connection);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].line, 4);
}

TEST_F(ImportFixture, StoresTheGoodRowsCasedWithTheirDisplayNameAndSkipsTheOthers)
{
    // "11111111111" fails the check digits: 111111111 gives odd 5, even 4, d10 = (35-4) mod 10 =
    // 1, d11 = (9+1) mod 10 = 0, so 11111111110 is the valid number.
    const StaffImport import(
        staffList({Row{s("mehmet  ali"), s("yıldız"), s("Şef"), qlonglong(1001), {}, s(kValid), {}, s("K 12")},
                   Row{s("Bozuk"), s("NUMARA"), {}, {}, {}, s("11111111111")},
                   Row{s("ayşe"), {}, {}, QDate(2024, 5, 1)}}),
        QStringLiteral("liste.xlsx"));
    const Outcome outcome = import.store(connection);
    EXPECT_FALSE(outcome.dryRun);
    EXPECT_EQ(outcome.stored, 2);
    ASSERT_EQ(outcome.skipped.size(), 1);
    EXPECT_EQ(outcome.skipped[0].line, 3);
    // Double blanks are collapsed in "Mehmet Ali", the number 1001 and the date cell are stored as
    // texts, and a missing surname leaves Soyadi NULL while Birlestir still ends in the joining
    // space.
    EXPECT_EQ(rows(QStringLiteral("SELECT Adi, Soyadi, Gorevi, SicilNo, KadroDerece, TCKimlik, TCVergi, YedekAlan1, "
                                  "Birlestir FROM Personel WHERE SiraNo > 1 ORDER BY SiraNo")),
              (QStringList{s("Mehmet Ali|YILDIZ|Şef|1001|NULL|12345678950|NULL|K 12|Mehmet Ali YILDIZ"),
                           s("Ayşe|NULL|NULL|01.05.2024|NULL|NULL|NULL|NULL|Ayşe ")}));
}

TEST_F(ImportFixture, ADryRunStoresNothing)
{
    const StaffImport import(staffList({Row{s("Ali"), s("KAYA")}, Row{s("Veli"), s("CAN"), {}, {}, {}, s("1")}}),
                             QStringLiteral("x.csv"));
    // The second argument asks for a dry run: the rows are checked and counted, with "1" refused
    // as too short, yet the register keeps only its seeded member.
    const Outcome outcome = import.store(connection, true);
    EXPECT_TRUE(outcome.dryRun);
    EXPECT_EQ(outcome.stored, 1);
    EXPECT_EQ(outcome.skipped.size(), 1);
    EXPECT_EQ(staffCount(), 1);
}

TEST_F(ImportFixture, AFailureMidwayStoresNothing)
{
    // The database refuses the third good row; the two before it must go too.
    connection.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Personel WHEN NEW.Adi = 'Hata' "
                                      "BEGIN SELECT RAISE(ABORT, 'reddedildi'); END"));
    const StaffImport import(staffList({Row{s("Bir"), s("A")}, Row{s("İki"), s("B")}, Row{s("hata"), s("C")},
                                        Row{s("Dört"), s("D")}}),
                             QStringLiteral("x.csv"));
    EXPECT_THROW(import.store(connection), LoderaError);
    // One row is the seeded member, so none of the two inserted rows outlived the failure.
    EXPECT_EQ(staffCount(), 1);
    // The connection is usable afterwards: no transaction left open.
    connection.execute(QStringLiteral("DROP TRIGGER refuse"));
    // All four rows go in now, so the failed store left no half-finished transaction behind.
    EXPECT_EQ(import.store(connection).stored, 4);
    EXPECT_EQ(staffCount(), 5);
}

TEST_F(ImportFixture, WithoutANameColumnNothingIsStoredAndTheHeadersAreNamed)
{
    SheetTable t;
    t.header = QStringList{s("İsim Soyisim"), s("TC")};
    t.rows << Row{s("Ali KAYA"), s(kValid)};
    StaffImport import(t, QStringLiteral("/a/b/liste.ods"));
    try {
        import.store(connection);
        FAIL();
    } catch (const LoderaError &e) {
        // The message names the file without its folders and lists every header of the file.
        EXPECT_EQ(e.message(), s("'liste.ods' dosyasının ilk satırında \"Adı\" ya da \"Soyadı\" sütunu bulunamadı; "
                                 "ilk satır başlıkları tutmalı. Dosyadaki başlıklar: 'İsim Soyisim', 'TC'."));
    }
    // The clerk corrects the matching: the first column as given name.
    import.setSource(Adi, 0);
    // "Ali KAYA" is one given name and is cased as such, with no surname, so Birlestir is "Ali
    // Kaya " with the joining space.
    EXPECT_EQ(import.store(connection).stored, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Birlestir FROM Personel WHERE SiraNo = 2")), QStringList{s("Ali Kaya ")});
}

TEST(ImportMatching, AHeaderColumnServesOneRegisterColumn)
{
    SheetTable t;
    t.header = QStringList{s("Adı"), s("Soyadı")};
    StaffImport import(t, QStringLiteral("x"));
    import.setSource(Soyadi, 0);
    EXPECT_EQ(import.sources()[Adi], -1);
    EXPECT_EQ(import.sources()[Soyadi], 0);
    import.setSource(Gorevi, 7); // no such column: none
    EXPECT_EQ(import.sources()[Gorevi], -1);
}

TEST_F(ImportFixture, TheSkippedRowsFileHoldsTheRowsAsGivenWithTheirProblems)
{
    SheetTable t = staffList({Row{s("Ali"), s("KAYA")}, Row{s("x"), {}, {}, {}, {}, s("123")}, Row{{}, {}, s("Memur")}});
    const StaffImport import(t, QStringLiteral("x.csv"));
    // A dry-run outcome is enough for saveSkipped: it holds the skipped rows with their lines and
    // problems.
    const Outcome outcome = import.store(connection, true);
    const QString path = m_dir.filePath(QStringLiteral("atlananlar.csv"));
    import.saveSkipped(path, outcome);
    const SheetTable back = sheets::readTable(path);
    // Two columns follow the eight of the list, the line at index 8 and the problems at index 9.
    EXPECT_EQ(back.header, (t.header + QStringList{s("Satır"), s("Sorun")}));
    ASSERT_EQ(back.rows.size(), 2);
    EXPECT_EQ(sheets::cellText(back.rows[0][0]), s("x"));
    EXPECT_EQ(sheets::cellText(back.rows[0][8]), s("3"));
    EXPECT_EQ(sheets::cellText(back.rows[0][9]), s("T.C. kimlik numarası geçersiz ('123')"));
    EXPECT_EQ(sheets::cellText(back.rows[1][2]), s("Memur"));
    EXPECT_EQ(sheets::cellText(back.rows[1][9]), s("Adı ve soyadı boş"));
}

// A list written by the program's own writers comes back in whole: every
// format keeps the Turkish letters, the texts that need quoting in a CSV, a
// number cell and a date cell, and the import stores what the list held.
class ExportedListImport : public ImportFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(ExportedListImport, StoresWhatTheWriterWrote)
{
    const QString path = m_dir.filePath(QStringLiteral("personel.") + QLatin1String(GetParam()));
    SheetTable t = staffList({Row{s("çiğdem"), s("öztürk"), s("Şef; İdari \"A\""), qlonglong(1001), s("3/1"),
                                  s(kValid), {}, s("K-1")},
                              Row{s("İsmail"), s("ığdır"), {}, QDate(2024, 5, 1)},
                              Row{s("Bozuk"), s("NUMARA"), {}, {}, {}, s("11111111111")}});
    t.name = s("Personel Listesi");
    // Each format is written by the program's own writer and then read back by fromFile, so a loss
    // in either direction shows in the stored rows.
    sheets::writeSheetFile(path, t);

    const Outcome outcome = StaffImport::fromFile(path).store(connection);
    EXPECT_EQ(outcome.stored, 2);
    ASSERT_EQ(outcome.skipped.size(), 1);
    EXPECT_EQ(outcome.skipped[0].line, 4);
    // The date cell comes back as the date the register shows in its text column.
    EXPECT_EQ(rows(QStringLiteral("SELECT Adi, Soyadi, Gorevi, SicilNo, KadroDerece, TCKimlik, YedekAlan1, Birlestir "
                                  "FROM Personel WHERE SiraNo > 1 ORDER BY SiraNo")),
              (QStringList{s("Çiğdem|ÖZTÜRK|Şef; İdari \"A\"|1001|3/1|12345678950|K-1|Çiğdem ÖZTÜRK"),
                           s("İsmail|IĞDIR|NULL|01.05.2024|NULL|NULL|NULL|İsmail IĞDIR")}));
}

// The whole test runs once per format.
INSTANTIATE_TEST_SUITE_P(Formats, ExportedListImport, ::testing::Values("xlsx", "ods", "csv"));

} // namespace
