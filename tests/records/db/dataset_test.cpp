// One dataset over one statement: reading, navigation, locate, sorting,
// editing with its states, fields and bookmarks. Statement in, rows out,
// and an integrity check after every change.
#include "dbfixture.h"

#include "platform/loderaerror.h"
#include "records/db/dataset.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <sqlite3.h>

using namespace dbtest;

namespace {

// The tests run on both stores unless they are about the file itself.
class DatasetTest : public BothStores
{
protected:
    void SetUp() override
    {
        BothStores::SetUp();
        // A skip or fatal failure in the base SetUp means the test body will not run, so the
        // register is made and opened only when it will be used; its location is kept for tests
        // that rebuild the register.
        if (!IsSkipped() && !HasFatalFailure())
            connection.openAt(location = makeRegister());
    }

    // The given column of every row in the dataset's current order.
    static QStringList texts(db::Dataset &ds, const QString &field)
    {
        QStringList out;
        // The column is found by its exact name in fieldNames(), not with the case-blind lookup of
        // fieldByName().
        const int c = ds.fieldNames().indexOf(field);
        // Reads by row index through displayTextAt rather than by moving the cursor, so the result
        // follows the dataset's present order, sorted or not.
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.displayTextAt(r, c);
        return out;
    }

    db::Connection connection;
    // Set in SetUp and set again by tests that throw the register away and make a new one; openAt
    // takes either kind.
    QString location; // of the register: a file's path or a server's address
};

// Runs every DatasetTest once on a file register and once on a server register, each named by
// storeName.
INSTANTIATE_TEST_SUITE_P(Stores, DatasetTest, ::testing::Values(RegisterKind::File, RegisterKind::Server), storeName);

// The tests of what only a file does (its locks, its read-only state).
class FileDatasetTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Opened with open() on the made file's path rather than openAt(), so these tests only
        // ever see a file.
        connection.open(makeRegister());
    }

    db::Connection connection;
};

// Returns the message of a thrown LoderaError, or "(no error)" when fn returns normally; tests
// compare against that text to assert that a call threw. Exceptions of other types are not caught.
std::string messageOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const LoderaError &e) {
        return e.message().toStdString();
    }
    return "(no error)";
}

// The detail that goes to the log beside the message.
std::string detailOf(const std::function<void()> &fn)
{
    // Same pattern as messageOf, but gives the log detail that the error carries beside the
    // message.
    try {
        fn();
    } catch (const LoderaError &e) {
        return e.detail().toStdString();
    }
    return "(no error)";
}

TEST_P(DatasetTest, OpenFetchesEveryRowAndMakesTheFirstCurrent)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    EXPECT_FALSE(staff.isActive());
    EXPECT_EQ(staff.state(), db::DatasetState::Inactive);
    staff.open();
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    // The register from makeRegister holds four staff rows, read in the order Ahmet, Şule, Can,
    // İpek.
    EXPECT_EQ(staff.recordCount(), 4);
    EXPECT_EQ(staff.recNo(), 1);
    EXPECT_TRUE(staff.bof());
    EXPECT_FALSE(staff.eof());
    EXPECT_EQ(staff.fieldByName("Birlestir").value(), QVariant("Ahmet YILMAZ"));
    EXPECT_EQ(staff.fieldCount(), 11);
    EXPECT_EQ(staff.fieldNames().first(), "SiraNo");

    staff.close();
    EXPECT_FALSE(staff.isActive());
    EXPECT_EQ(staff.recordCount(), 0);
    // Once closed, the dataset gives no field value; the lookup or the read throws instead of
    // giving an empty value.
    EXPECT_NE(messageOf([&] { staff.fieldByName("Adi").value(); }), "(no error)");
}

TEST_P(DatasetTest, TextsReadFromTheRowsOutliveTheOpening)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    const QVariant value = staff.fieldByName("Birlestir").value();
    const QString display = staff.fieldByName("Adi").displayText();
    // Row and column indices here start at 0, unlike recNo: row 1, column 9 is Şule's Birlestir,
    // and row 2, column 2 below is Can's Adi.
    const QVariant cell = staff.valueAt(1, 9);
    const QString cellText = staff.displayTextAt(2, 2);
    staff.close(); // the rows and their text storage are gone now
    staff.open();
    staff.close();
    EXPECT_EQ(value.toString(), "Ahmet YILMAZ");
    EXPECT_EQ(display, "Ahmet");
    EXPECT_EQ(cell.toString(), "Şule ÇELİK");
    EXPECT_EQ(cellText, "Can");
}

TEST_P(DatasetTest, NavigationIsClientSideBothWays)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    int scrolls = 0;
    staff.setAfterScroll([&](db::Dataset &) { ++scrolls; });
    staff.open();
    // The hook also runs on the first row made current by open(), not only on later moves.
    EXPECT_EQ(scrolls, 1); // opening is a move to the first row

    staff.next();
    staff.next();
    EXPECT_EQ(staff.recNo(), 3);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Can"));
    staff.next();
    EXPECT_FALSE(staff.eof());
    staff.next(); // past the last row: end of data, no move
    EXPECT_TRUE(staff.eof());
    EXPECT_EQ(staff.recNo(), 4);
    // Count: one from open, one for each of the three real moves; the fourth next() at the last
    // row only sets eof and does not scroll.
    EXPECT_EQ(scrolls, 4);

    // Moves as far as the rows allow and returns the distance actually moved: from row 4, asking
    // for -10 gives -3.
    EXPECT_EQ(staff.moveBy(-10), -3);
    EXPECT_TRUE(staff.bof());
    EXPECT_EQ(staff.recNo(), 1);
    // At the first row prior() does not move; bof stays set.
    staff.prior();
    EXPECT_TRUE(staff.bof());
    EXPECT_EQ(staff.moveBy(2), 2);
    EXPECT_EQ(staff.recNo(), 3);
    staff.last();
    // last() sets eof on the last row, while reaching that row with next() did not; eof only
    // otherwise follows a failed step past the end.
    EXPECT_TRUE(staff.eof());
    EXPECT_EQ(staff.recNo(), 4);
    staff.setRecNo(2);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Şule"));

    // Walking like a report does: first, then next until the end.
    QStringList walked;
    // The report loop ends because next() on the last row sets eof without moving.
    for (staff.first(); !staff.eof(); staff.next())
        walked << staff.fieldByName("Adi").displayText();
    EXPECT_EQ(walked, QStringList({"Ahmet", "Şule", "Can", "İpek"}));
}

TEST_P(DatasetTest, AnEmptyResultIsAtBothEnds)
{
    db::Dataset ds(connection, "QueryDetail");
    ds.setSql({"Select * From Yakinlar Where SiraNo=:SiraNo"});
    // The parameter is bound by name to :SiraNo; no relatives row has this key, so the result is
    // empty.
    ds.setParam("SiraNo", 99);
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.bof());
    // With no rows, recNo is 0 and both ends are set at once; moving then reports 0 rows moved.
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.fieldByName("Adi").isNull());
    ds.first();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.moveBy(3), 0);
}

struct LocateCase {
    const char *name;
    const char *field;
    QVariant value;
    db::LocateMatch match;
    // The expected recNo after locate.
    int recNo; // 0: not found, the current row (3) stays
};

// Locate runs on the file register only, once for each LocateCase.
class Locate : public FileDatasetTest, public ::testing::WithParamInterface<LocateCase>
{
};

TEST_P(Locate, MakesTheFirstMatchCurrent)
{
    const LocateCase &c = GetParam();
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    // Starting on row 3 lets a failed locate, which keeps the row, be told apart from a match on
    // row 1.
    staff.setRecNo(3);
    const bool found = staff.locate(c.field, c.value, c.match);
    EXPECT_EQ(found, c.recNo != 0);
    EXPECT_EQ(staff.recNo(), c.recNo ? c.recNo : 3);
}

// Whole needs the entire text and ignores case with Turkish letters (ş matches Ş); Prefix matches
// the start; the dotted and dotless i are different letters; an integer key matches both 4 and
// "2"; İpek's NULL Gorevi is not matched by an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Locate,
    ::testing::Values(LocateCase{"whole_text", "Birlestir", "Şule ÇELİK", db::LocateMatch::Whole, 2},
                      LocateCase{"whole_text_other_case", "Birlestir", "şule çelik", db::LocateMatch::Whole, 2},
                      LocateCase{"whole_needs_all", "Birlestir", "Şule", db::LocateMatch::Whole, 0},
                      LocateCase{"prefix", "Birlestir", "Ah", db::LocateMatch::Prefix, 1},
                      LocateCase{"prefix_turkish_lower", "Birlestir", "şu", db::LocateMatch::Prefix, 2},
                      LocateCase{"prefix_dotted_i", "Birlestir", "ip", db::LocateMatch::Prefix, 4},
                      LocateCase{"prefix_dotless_is_other_letter", "Birlestir", "ıp", db::LocateMatch::Prefix, 0},
                      LocateCase{"no_match_keeps_row", "Birlestir", "Zz", db::LocateMatch::Prefix, 0},
                      LocateCase{"integer_key", "SiraNo", 4, db::LocateMatch::Whole, 4},
                      LocateCase{"integer_key_as_text", "SiraNo", "2", db::LocateMatch::Whole, 2},
                      LocateCase{"null_never_matches", "Gorevi", "", db::LocateMatch::Whole, 0}),
    [](const auto &info) { return info.param.name; });

TEST_P(DatasetTest, LocatingAMissingFieldThrows)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    // The message names the dataset and the field as it was asked for, in the case it was typed.
    EXPECT_EQ(messageOf([&] { staff.locate("Yok", "x"); }), "Saha bulunamadı: 'Query1.Yok'");
    EXPECT_EQ(messageOf([&] { staff.fieldByName("yok"); }), "Saha bulunamadı: 'Query1.yok'");
    EXPECT_EQ(&staff.fieldByName("birlestir"), &staff.fieldByName("Birlestir")); // any case
}

TEST_P(DatasetTest, SortTextCyclesOnTheClientAndIsEmptyAfterOpen)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    staff.setRecNo(2); // Şule
    // A freshly opened dataset has no sort text.
    EXPECT_EQ(staff.sort(), "");

    staff.setSort("Birlestir ASC");
    EXPECT_EQ(staff.sort(), "Birlestir ASC");
    EXPECT_EQ(texts(staff, "Birlestir"), QStringList({"Ahmet YILMAZ", "Can ÖZ", "İpek ARI", "Şule ÇELİK"}));
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Şule")); // the same row stays current
    // The current row follows the sort: Şule was row 2 in statement order and is row 4 when sorted
    // ascending.
    EXPECT_EQ(staff.recNo(), 4);

    staff.setSort("Birlestir DESC");
    EXPECT_EQ(texts(staff, "Birlestir"), QStringList({"Şule ÇELİK", "İpek ARI", "Can ÖZ", "Ahmet YILMAZ"}));

    // NULL sorts first, ties keep the statement's order.
    staff.setSort("Gorevi ASC");
    EXPECT_EQ(texts(staff, "Adi"), QStringList({"İpek", "Ahmet", "Can", "Şule"}));

    // An empty sort text gives back the statement's own order.
    staff.setSort("");
    EXPECT_EQ(texts(staff, "Adi"), QStringList({"Ahmet", "Şule", "Can", "İpek"}));

    staff.setSort("Birlestir DESC");
    staff.close();
    staff.open();
    // Reopening drops the sort, and the rows come back in statement order.
    EXPECT_EQ(staff.sort(), "");
    EXPECT_EQ(texts(staff, "Adi"), QStringList({"Ahmet", "Şule", "Can", "İpek"}));

    // An unknown field or a direction word other than ASC or DESC throws.
    EXPECT_NE(messageOf([&] { staff.setSort("Yok ASC"); }), "(no error)");
    EXPECT_NE(messageOf([&] { staff.setSort("Birlestir UP"); }), "(no error)");
}

TEST_P(DatasetTest, FieldsDescribeTheirColumns)
{
    db::Dataset stats(connection, "QIstatistik");
    stats.setSql({"select * from istatistik where SiraNo=:SiraNo", "ORDER BY Tarih"});
    stats.setParam("SiraNo", 1);
    // Definitions are known before the first open.
    const db::FieldDefs before = stats.fieldDefs();
    // Field definitions come from the statement before any open, five columns for istatistik.
    ASSERT_EQ(before.size(), 5);
    stats.open();

    struct Expect {
        const char *name;
        db::FieldType type;
        int size;
        int width;
    };
    // Size is the declared text length and 0 for non-text types; display width is 10 for integers,
    // the size for text and 18 for date-times.
    const Expect expected[] = {{"SiraNo", db::FieldType::Integer, 0, 10},
                               {"SevkAlan", db::FieldType::WideString, 20, 20},
                               {"Turu", db::FieldType::WideString, 20, 20},
                               {"Adet", db::FieldType::Integer, 0, 10},
                               {"Tarih", db::FieldType::DateTime, 0, 18}};
    const db::FieldDefs defs = stats.fieldDefs();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].name);
        const db::Field &f = stats.field(i);
        EXPECT_EQ(f.fieldName(), expected[i].name);
        EXPECT_EQ(f.dataType(), expected[i].type);
        EXPECT_EQ(f.size(), expected[i].size);
        EXPECT_EQ(f.displayWidth(), expected[i].width);
        EXPECT_EQ(defs[i].name, expected[i].name);
        EXPECT_EQ(before[i].type, expected[i].type);
    }

    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    // The key column is auto-increment and cannot be edited.
    EXPECT_EQ(staff.fieldByName("SiraNo").dataType(), db::FieldType::AutoInc);
    EXPECT_TRUE(staff.fieldByName("SiraNo").isReadOnly());
    EXPECT_EQ(staff.fieldByName("Kimlik").size(), 50);
    EXPECT_EQ(staff.fieldByName("TCKimlik").size(), 11);
    EXPECT_FALSE(staff.fieldByName("Adi").isReadOnly());

    db::Dataset counts(connection, "ADOQuery1");
    // A computed column is read-only; Ahmet, the first row, has three statistics rows.
    counts.setSql({"Select T1.Birlestir, (Select count(*) from istatistik as T2 where T2.SiraNo=T1.SiraNo) as Adet",
                   "from Personel as T1"});
    counts.open();
    EXPECT_EQ(counts.fieldNames(), QStringList({"Birlestir", "Adet"}));
    EXPECT_TRUE(counts.fieldByName("Adet").isReadOnly());
    EXPECT_EQ(counts.fieldByName("Adet").displayText(), "3");
}

TEST_P(DatasetTest, DateTimeValuesShowTheShortDateAndTheTimeWhenThereIsOne)
{
    db::Dataset stats(connection, "QIstatistik");
    stats.setSql({"select * from istatistik where SiraNo=:SiraNo", "ORDER BY Tarih"});
    stats.setParam("SiraNo", 1);
    stats.open();
    // Dates show as dd.MM.yyyy, with the time added only when the stored value has one other than
    // midnight.
    EXPECT_EQ(texts(stats, "Tarih"), QStringList({"30.11.2026", "10.12.2026", "11.12.2026 09:30:00"}));
    // A date without a time still reads back as a QDateTime at 00:00.
    EXPECT_EQ(stats.fieldByName("Tarih").value(), QVariant(QDateTime(QDate(2026, 11, 30), QTime(0, 0))));
    EXPECT_TRUE(stats.fieldByName("Adet").value().canConvert<qlonglong>());
}

TEST_P(DatasetTest, EditPostCancelAndTheStates)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    int beforePost = 0;
    staff.setBeforePost([&](db::Dataset &ds) {
        ++beforePost;
        EXPECT_TRUE(ds.isEditing());
        ds.fieldByName("Birlestir").setValue(ds.fieldByName("Adi").asString() + " " + ds.fieldByName("Soyadi").asString());
    });
    staff.open();
    QSignalSpy states(&staff, &db::Dataset::stateChanged);

    // A field cannot change in browse state.
    EXPECT_NE(messageOf([&] { staff.fieldByName("Adi").setValue("X"); }), "(no error)");

    staff.edit();
    EXPECT_EQ(staff.state(), db::DatasetState::Edit);
    staff.fieldByName("Adi").setText("Mehmet");
    EXPECT_TRUE(staff.isModified());
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Mehmet"));
    // cancel puts back the value read from the file and skips the beforePost hook.
    staff.cancel();
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Ahmet"));
    EXPECT_EQ(beforePost, 0);

    staff.edit();
    staff.fieldByName("Adi").setText("Mehmet");
    // post runs beforePost first; here the hook rebuilds Birlestir from Adi and Soyadi, so the
    // stored text is "Mehmet YILMAZ".
    staff.post();
    EXPECT_EQ(beforePost, 1);
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    EXPECT_EQ(staff.fieldByName("Birlestir").value(), QVariant("Mehmet YILMAZ"));
    EXPECT_EQ(column(connection, "SELECT Birlestir FROM Personel WHERE SiraNo = 1"), QStringList{"Mehmet YILMAZ"});
    // At least edit, browse by cancel, edit, browse by post.
    EXPECT_GE(states.count(), 4);

    // Append: insert state, the new key appears after the store.
    staff.append();
    // append adds the new row at the end and makes it current: five rows, recNo 5, with its key
    // still NULL until stored.
    EXPECT_EQ(staff.state(), db::DatasetState::Insert);
    EXPECT_EQ(staff.recordCount(), 5);
    EXPECT_EQ(staff.recNo(), 5);
    EXPECT_TRUE(staff.fieldByName("SiraNo").isNull());
    staff.fieldByName("Adi").setText("Ayşe");
    staff.fieldByName("Soyadi").setText("");
    staff.post();
    // The key is given by the store and read back: 5, after the four rows of the register.
    EXPECT_EQ(staff.fieldByName("SiraNo").value(), QVariant(qlonglong(5)));
    // An empty surname still leaves the blank.
    EXPECT_EQ(staff.fieldByName("Birlestir").value(), QVariant("Ayşe "));
    EXPECT_EQ(column(connection, "SELECT Birlestir FROM Personel WHERE SiraNo = 5"), QStringList{"Ayşe "});

    // Cancelling an append removes the row again.
    staff.setRecNo(2);
    staff.append();
    staff.cancel();
    EXPECT_EQ(staff.recordCount(), 5);
    EXPECT_EQ(staff.recNo(), 2);
    EXPECT_EQ(integrity(connection), "ok");
}

TEST_P(DatasetTest, MovingAwayPostsChangesAndDropsUntouchedAppends)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    int beforePost = 0;
    staff.setBeforePost([&](db::Dataset &) { ++beforePost; });
    staff.open();

    staff.edit();
    staff.fieldByName("Gorevi").setText("Şef");
    // Moving away from a row being edited posts it first, running beforePost.
    staff.next();
    EXPECT_EQ(beforePost, 1);
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    EXPECT_EQ(staff.recNo(), 2);
    EXPECT_EQ(column(connection, "SELECT Gorevi FROM Personel WHERE SiraNo = 1"), QStringList{"Şef"});

    staff.append();
    staff.first(); // nothing typed: dropped, not stored
    EXPECT_EQ(beforePost, 1);
    EXPECT_EQ(staff.recordCount(), 4);
    EXPECT_EQ(column(connection, "SELECT count(*) FROM Personel"), QStringList{"4"});

    staff.edit();
    staff.fieldByName("Gorevi").setText("Memur");
    // locate is a move too and posts the pending edit before searching.
    EXPECT_TRUE(staff.locate("Birlestir", "Can", db::LocateMatch::Prefix));
    EXPECT_EQ(column(connection, "SELECT Gorevi FROM Personel WHERE SiraNo = 1"), QStringList{"Memur"});
    EXPECT_EQ(integrity(connection), "ok");
}

TEST_P(DatasetTest, ARefusedPostKeepsTheStateAndEverythingTyped)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    bool refuse = true;
    staff.setBeforePost([&](db::Dataset &) {
        // An exception from beforePost is what post() reports, word for word.
        if (refuse)
            throw LoderaError("Adı boş olamaz.");
    });
    staff.open();
    staff.edit();
    staff.fieldByName("Adi").setText("Mehmet");
    EXPECT_EQ(messageOf([&] { staff.post(); }), "Adı boş olamaz.");
    // A refused post leaves the state and what was typed as they were.
    EXPECT_EQ(staff.state(), db::DatasetState::Edit);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Mehmet"));
    // Moving away tries to post, fails, and does not move.
    EXPECT_NE(messageOf([&] { staff.next(); }), "(no error)");
    // The failed post inside next() stops the move; the row stays at 1.
    EXPECT_EQ(staff.recNo(), 1);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Mehmet"));
    refuse = false;
    staff.post();
    EXPECT_EQ(column(connection, "SELECT Adi FROM Personel WHERE SiraNo = 1"), QStringList{"Mehmet"});
}

// Reading a new row back fails (here the read is interrupted, as a lock of
// another copy would end it): the insert goes with it, the row stays in
// insert with what was typed, and the next post stores it once.
TEST_F(FileDatasetTest, ANewRowWhoseReadBackFailsIsNotStoredTwice)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    staff.append();
    staff.fieldByName("Adi").setText("Zeynep");

    struct Probe {
        bool armed = true, reading = false;
    } probe;
    // The trace hook fires as each statement starts and marks whether it is the read-back of a row
    // by rowid; the progress hook, called every VM step, returns nonzero while that mark is on,
    // and SQLite then interrupts that statement.
    sqlite3 *handle = connection.handle();
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *statement, void *) -> int {
            auto *p = static_cast<Probe *>(context);
            const QByteArray sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
            p->reading = p->armed && sql.startsWith("SELECT") && sql.contains("WHERE rowid");
            return 0;
        },
        &probe);
    sqlite3_progress_handler(handle, 1, [](void *context) { return static_cast<Probe *>(context)->reading ? 1 : 0; },
                             &probe);
    EXPECT_NE(messageOf([&] { staff.post(); }), "(no error)");
    // Disarmed before the second post, so only the first read-back is interrupted.
    probe.armed = false;
    EXPECT_EQ(staff.state(), db::DatasetState::Insert);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Zeynep"));
    // The interrupted read-back takes its insert with it: no Zeynep row is in the file.
    EXPECT_EQ(column(connection, "SELECT COUNT(*) FROM Personel WHERE Adi = 'Zeynep'"), QStringList{"0"});

    // The retry stores the row once and is given key 5; the hooks are removed afterwards.
    staff.post();
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    EXPECT_EQ(column(connection, "SELECT SiraNo FROM Personel WHERE Adi = 'Zeynep'"), QStringList{"5"});
    EXPECT_EQ(staff.fieldByName("SiraNo").value(), QVariant(qlonglong(5)));
    EXPECT_EQ(integrity(connection), "ok");
}

TEST_P(DatasetTest, DeleteRemovesTheRowAndKeysAreNeverGivenAgain)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    staff.last();
    staff.deleteRecord(); // SiraNo 4, the highest
    EXPECT_EQ(staff.recordCount(), 3);
    // Deleting the last row makes the one before it current: row 3, Can.
    EXPECT_EQ(staff.recNo(), 3);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Can"));
    staff.append();
    staff.fieldByName("Adi").setText("Yeni");
    staff.post();
    // Key 4 was deleted, yet the new row gets 5: a deleted key is not given out again.
    EXPECT_EQ(staff.fieldByName("SiraNo").value(), QVariant(qlonglong(5)));
    EXPECT_EQ(column(connection, "SELECT SiraNo FROM Personel ORDER BY SiraNo"), QStringList({"1", "2", "3", "5"}));

    // Deleting in the middle makes the next row current.
    staff.setRecNo(2);
    staff.deleteRecord();
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Can"));
    EXPECT_EQ(integrity(connection), "ok");

    db::Dataset empty(connection, "QueryDetail");
    empty.setSql({"Select * From Yakinlar Where SiraNo=:SiraNo"});
    // Opened without setParam; the result is empty, so the delete has no row.
    empty.open();
    // The clerk reads what failed; which list it was is for the log.
    EXPECT_EQ(messageOf([&] { empty.deleteRecord(); }), "Kayıt silinemedi: silinecek kayıt yok, liste boş.");
    EXPECT_EQ(detailOf([&] { empty.deleteRecord(); }), "Veri kümesi: QueryDetail");
}

TEST_P(DatasetTest, ADisplayNameLongerThanItsColumnIsStoredWhole)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.setBeforePost([](db::Dataset &ds) {
        ds.fieldByName("Birlestir").setValue(ds.fieldByName("Adi").asString() + " " + ds.fieldByName("Soyadi").asString());
    });
    staff.open();
    staff.append();
    staff.fieldByName("Adi").setText("Abdurrahmangazi"); // 15
    staff.fieldByName("Soyadi").setText("KARAMUSTAFAOĞLU"); // 15
    staff.post();
    const QString stored = column(connection, "SELECT Birlestir FROM Personel WHERE Adi = 'Abdurrahmangazi'").value(0);
    // 15 letters, a blank and 15 letters give 31.
    EXPECT_EQ(stored.size(), 31);
    EXPECT_EQ(stored, "Abdurrahmangazi KARAMUSTAFAOĞLU");
}

TEST_P(DatasetTest, BookmarksNameRowsAcrossSorting)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    staff.setRecNo(2);
    db::Bookmark sule = staff.bookmark();
    staff.setRecNo(4);
    const db::Bookmark ipek = staff.bookmark();
    // compareBookmarks follows the present order: before sorting Şule (row 2) comes ahead of İpek
    // (row 4).
    EXPECT_LT(staff.compareBookmarks(sule, ipek), 0);
    EXPECT_EQ(staff.compareBookmarks(ipek, staff.bookmark()), 0);

    staff.setSort("Birlestir DESC"); // Şule first now
    // After the descending sort Şule is first, so the same two bookmarks now compare the other
    // way.
    EXPECT_GT(staff.compareBookmarks(ipek, sule), 0);
    staff.gotoBookmark(sule);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Şule"));
    EXPECT_EQ(staff.recNo(), 1);

    staff.deleteRecord();
    // A bookmark of a deleted row is no longer valid, and going to it throws.
    EXPECT_FALSE(staff.bookmarkValid(sule));
    EXPECT_NE(messageOf([&] { staff.gotoBookmark(sule); }), "(no error)");
    staff.freeBookmark(sule);
    // freeBookmark also clears the bookmark object itself.
    EXPECT_FALSE(sule.isValid());

    staff.close();
    staff.open();
    // Bookmarks belong to one opening; after a reopen the old ones are no longer valid.
    EXPECT_FALSE(staff.bookmarkValid(ipek)); // another opening
}

TEST_P(DatasetTest, AfterOpenCanBeBorrowedAndGivenBack)
{
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    QStringList calls;
    staff.setAfterOpen([&](db::Dataset &) { calls << "form"; });
    staff.setAfterScroll([&](db::Dataset &) { calls << "scroll"; });
    // setAfterOpen returns the handler it replaces, so a caller can put it back later.
    db::Dataset::Handler saved = staff.setAfterOpen([&](db::Dataset &ds) {
        calls << "report";
        EXPECT_EQ(ds.fieldCount(), 11); // fields are bound when it runs
    });
    staff.open();
    staff.close();
    staff.setAfterOpen(saved);
    staff.open();
    // On each open the afterOpen hook runs before the afterScroll of the first row; the second
    // open uses the restored form hook.
    EXPECT_EQ(calls, QStringList({"report", "scroll", "form", "scroll"}));
}

TEST_P(DatasetTest, AFailingStatementNamesItselfAndLeavesTheDatasetClosed)
{
    db::Dataset ds(connection, "Query1");
    ds.setSql({"SELECT * FROM Personel WHERE Birlestir Like \"Ah%\" ORDER"});
    // The message is the clerk's; the list and the statement go to the log.
    const std::string message = messageOf([&] { ds.open(); });
    // The message starts with the clerk's text and names neither the dataset nor the statement;
    // both go into the detail on two lines.
    EXPECT_EQ(message.rfind("Sorgu çalıştırılamadı: ", 0), 0u) << message;
    EXPECT_EQ(message.find("Query1"), std::string::npos) << message;
    EXPECT_EQ(message.find("Sorgu: "), std::string::npos) << message;
    EXPECT_EQ(detailOf([&] { ds.open(); }),
              "Veri kümesi: Query1\nSorgu: SELECT * FROM Personel WHERE Birlestir Like \"Ah%\" ORDER");
    EXPECT_FALSE(ds.isActive());

    // Setting a parameter the statement does not have throws, naming it and the dataset.
    EXPECT_EQ(messageOf([&] { ds.setParam("yok", 1); }), "Parametre bulunamadı: 'yok' (Query1)");
}

TEST_F(FileDatasetTest, AStoreWaitsForAnotherCopysLockAndThenReportsIt)
{
    db::Connection other;
    other.open(connection.path());
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    staff.edit();
    staff.fieldByName("Adi").setText("Mehmet");

    // BEGIN IMMEDIATE takes the write lock on the other connection, so the post has to wait.
    other.execute("BEGIN IMMEDIATE"); // another copy of the program is storing
    QElapsedTimer waited;
    waited.start();
    const std::string message = messageOf([&] { staff.post(); });
    // The post waits the whole busy timeout before giving up; 100 ms are allowed for timer
    // coarseness.
    EXPECT_GE(waited.elapsed(), db::Connection::busyTimeoutMs - 100);
    EXPECT_NE(message.find("'Data.ssd' dosyası başka bir program tarafından kilitli"), std::string::npos) << message;
    // The refused store keeps the edit, so the same post can be tried again.
    EXPECT_EQ(staff.state(), db::DatasetState::Edit);

    other.execute("COMMIT");
    // With the other transaction committed, the same post goes through and is seen from the other
    // connection.
    staff.post();
    EXPECT_EQ(column(other, "SELECT Adi FROM Personel WHERE SiraNo = 1"), QStringList{"Mehmet"});
    EXPECT_EQ(integrity(connection), "ok");
}

// Two clerks on one register: a row another copy changed or deleted after this
// one read it is neither overwritten nor deleted. The store fails with the
// clerk's message, nothing of it reaches the file, the list is read again
// (standing on the same row while it is there, in the chosen order) and the
// other copy's change is what the list shows.
TEST_P(DatasetTest, ARowAnotherCopyChangedSinceItWasReadIsNotOverwritten)
{
    struct Case {
        const char *name;
        // A statement run on the other connection after this copy has read the rows.
        const char *other;    // what the other copy stores meanwhile (on SiraNo 2, Şule ÇELİK)
        bool deleting;        // this copy deletes the row instead of editing it
        // Joined with '|' and compared with the file's row; empty when the row is gone.
        const char *rowAfter; // Adi|Gorevi of SiraNo 2 in the file afterwards; "" when gone
        const char *current;  // Birlestir of the list's current row after the re-read
    };
    const Case cases[] = {
        {"same_column", "UPDATE Personel SET Adi = 'Sule' WHERE SiraNo = 2", false, "Sule|Şef", "Şule ÇELİK"},
        {"other_column", "UPDATE Personel SET Gorevi = 'Müdür' WHERE SiraNo = 2", false, "Şule|Müdür", "Şule ÇELİK"},
        {"case_only", "UPDATE Personel SET Gorevi = 'ŞEF' WHERE SiraNo = 2", false, "Şule|ŞEF", "Şule ÇELİK"},
        {"deleted", "DELETE FROM Personel WHERE SiraNo = 2", false, "", "Ahmet YILMAZ"},
        {"delete_changed", "UPDATE Personel SET Gorevi = 'Müdür' WHERE SiraNo = 2", true, "Şule|Müdür", "Şule ÇELİK"},
        {"delete_deleted", "DELETE FROM Personel WHERE SiraNo = 2", true, "", "Ahmet YILMAZ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh register; for a file the old one is closed and removed
        // first.
        connection.close();
        if (store() == RegisterKind::File)
            QFile::remove(location);
        connection.openAt(location = makeRegister());
        db::Connection other;
        other.openAt(location);
        db::Dataset staff(connection, "Query1");
        staff.setSql({"Select * From Personel"});
        staff.open();
        // The sort is set before the conflict so the re-read can be checked to keep it.
        staff.setSort("Birlestir DESC");
        // locate makes SiraNo 2, Şule, current before this copy edits or deletes it.
        ASSERT_TRUE(staff.locate("SiraNo", 2));
        if (!c.deleting) {
            staff.edit();
            staff.fieldByName("Adi").setText("Çağla");
        }
        other.execute(QString::fromUtf8(c.other));

        // Both post and deleteRecord must notice the change and give the same message.
        const std::string message = messageOf([&] { c.deleting ? staff.deleteRecord() : staff.post(); });
        EXPECT_EQ(message, "Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi. "
                           "Liste yenileniyor.");
        const QStringList row = column(other, "SELECT Adi || '|' || Gorevi FROM Personel WHERE SiraNo = 2");
        EXPECT_EQ(row.join(""), QString::fromUtf8(c.rowAfter));
        EXPECT_EQ(staff.state(), db::DatasetState::Browse);
        // Three rows when the other copy deleted SiraNo 2, four otherwise.
        EXPECT_EQ(staff.recordCount(), QString::fromUtf8(c.rowAfter).isEmpty() ? 3 : 4);
        EXPECT_EQ(staff.fieldByName("Birlestir").value().toString(), QString::fromUtf8(c.current));
        // The re-read keeps the chosen order.
        EXPECT_EQ(staff.sort(), "Birlestir DESC");
        if (!QString::fromUtf8(c.rowAfter).isEmpty())
            EXPECT_EQ(staff.fieldByName("Adi").value().toString() + "|" + staff.fieldByName("Gorevi").value().toString(),
                      QString::fromUtf8(c.rowAfter));

        // Read again, the row can be stored: the other copy's change stays
        // where this one did not touch it.
        if (!c.deleting && staff.locate("SiraNo", 2)) {
            staff.edit();
            staff.fieldByName("Adi").setText("Çağla");
            staff.post();
            EXPECT_EQ(column(other, "SELECT Adi FROM Personel WHERE SiraNo = 2"), QStringList{"Çağla"});
        }
        EXPECT_EQ(integrity(connection), "ok");
    }
}

// A report run keeps one read transaction open for its many reads. A store in
// the middle of it must still reach the file at once, and the file must be
// free again for other copies when the last scope ends.
TEST_F(FileDatasetTest, AStoreInsideAReadScopeIsCommittedAndTheScopeLetsGoAtItsEnd)
{
    // sqlite3_get_autocommit returns 0 while a transaction is open on the handle.
    const auto inTransaction = [&] { return sqlite3_get_autocommit(connection.handle()) == 0; };
    db::Connection other;
    other.open(connection.path());
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    {
        // Scopes nest: the inner one ends and the outer one still holds the read transaction.
        db::Connection::ReadScope run(connection);
        {
            db::Connection::ReadScope nested(connection);
            staff.open();
        }
        EXPECT_TRUE(inTransaction()) << "the outer scope still holds the read transaction";

        staff.edit();
        staff.fieldByName("Adi").setText("Mehmet");
        // The store commits at once, as the read from the other connection shows.
        staff.post();
        EXPECT_EQ(column(other, "SELECT Adi FROM Personel WHERE SiraNo = 1"), QStringList{"Mehmet"});
        EXPECT_TRUE(inTransaction()) << "the scope takes its read transaction up again after the store";
    }
    // With the last scope gone, no transaction is left on the handle.
    EXPECT_FALSE(inTransaction());
    other.execute("BEGIN EXCLUSIVE"); // fails after the busy timeout if a lock were left
    other.execute("COMMIT");
    EXPECT_EQ(integrity(connection), "ok");
}

// Makes a file read-only even for a user whom permissions do not stop (the
// test machines run as root): the immutable attribute stops everyone.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path) : m_path(path)
    {
        // Plain permissions stop an ordinary user; when the file still shows writable, as it does
        // for root, chattr +i makes it immutable.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        if (QFileInfo(path).isWritable())
            m_immutable = QProcess::execute("chattr", {"+i", path}) == 0;
    }
    ~ReadOnlyFile()
    {
        // The attribute is lifted before the permissions are set back to read and write for the
        // owner.
        if (m_immutable)
            QProcess::execute("chattr", {"-i", m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // True when the file is immutable or when the permissions alone stop writing.
    bool holds() const { return m_immutable || !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    bool m_immutable = false;
};

TEST_F(FileDatasetTest, AReadOnlyFileRefusesTheStoreAndKeepsTheEdit)
{
    const QString path = connection.path();
    connection.close();
    // The connection is closed first, so the file is reopened only after it has been made
    // read-only.
    ReadOnlyFile readOnly(path);
    if (!readOnly.holds())
        GTEST_SKIP() << "cannot make the file read-only here";
    connection.open(path);
    // The connection sees the file's read-only state when it opens.
    EXPECT_TRUE(connection.isReadOnly());
    db::Dataset staff(connection, "Query1");
    staff.setSql({"Select * From Personel"});
    staff.open();
    staff.edit();
    staff.fieldByName("Adi").setText("Mehmet");
    const std::string message = messageOf([&] { staff.post(); });
    EXPECT_NE(message.find("'Data.ssd' dosyası salt okunur"), std::string::npos) << message;
    // The refused store keeps the edit state and the typed value.
    EXPECT_EQ(staff.state(), db::DatasetState::Edit);
    EXPECT_EQ(staff.fieldByName("Adi").value(), QVariant("Mehmet"));
    staff.cancel();
    // The cancel returns to browse; a delete is refused with the same read-only text, and the row
    // count stays at four.
    EXPECT_NE(messageOf([&] { staff.deleteRecord(); }).find("salt okunur"), std::string::npos);
    EXPECT_EQ(staff.recordCount(), 4);
    connection.close();
}

} // namespace
