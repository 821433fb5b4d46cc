// Stores under a failing disk: every read, write, sync, lock, truncate and
// journal delete of a store fails in turn (once, and for good until
// cleared), and after each the file passes its integrity check and holds the
// whole change or none of it. None: the error names the file and says the
// store failed, the dataset keeps what was typed, and a second try succeeds.
// Whole (only what came after the store failed, such as the lists that follow
// a new staff member): the error says the change is stored, and the dataset
// shows it stored.
//
// One connection of the program stays open through all the faults of a
// sweep, as the main window's does: it must come back from every failed
// store by itself. A second connection restores the row between the points
// and reads what the file holds.
#include "dbfixture.h"

#include "platform/loderaerror.h"
#include "records/db/maindatasets.h"
#include "records/db/sqlstatement.h"
#include "support/failingdisk.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using namespace dbtest;
using testsupport::FaultPoint;
using testsupport::FaultVfs;
using testsupport::storeName;
using testsupport::failureText;
using testsupport::Store;

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A column the store changes: its value in the sample register and the one
// typed.
struct Column {
    const char *name;
    const char *before;
    const char *after;
};

// One list of the register as the record pages keep it.
struct Register {
    const char *name;
    const char *dataset;
    const char *table;
    int master;                  // the staff member whose dependants the list holds; 0: a whole table
    std::vector<Column> columns; // the first one finds the row
};

struct StoreCase {
    Register list;
    Store store;
};

// Every kind of call the file layer can fail, deleting the journal (the
// commit) included.
constexpr unsigned allOps
    = FaultVfs::Read | FaultVfs::Write | FaultVfs::Sync | FaultVfs::Lock | FaultVfs::Truncate | FaultVfs::Delete;

const Register registers[] = {
    {"staff", "Query1", "Personel", 0, {{"Adi", "Şule", "Çağrı"}, {"Gorevi", "Şef", "Şoför"}}},
    {"dependant", "QueryDetail", "Yakinlar", 2, {{"Adi", "Deniz", "Ümit"}, {"Yakinligi", "Kızı", "Oğlu"}}},
    {"signatory", "Table1", "Sabit", 0, {{"Adi", "Kemal", "Gül"}, {"Unvani", "Müdür", "Şef"}}},
    {"title", "TableUnvan", "Unvan", 0, {{"Kategori", "Şef", "Başkatip"}}},
    {"institution", "TableSKurum", "SKurum", 0, {{"SKurum", "Devlet Hastanesi", "Şehir Hastanesi"}}},
};

QString literal(const char *utf8)
{
    return QLatin1Char('\'') + s(utf8).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

void PrintTo(const StoreCase &c, std::ostream *os)
{
    *os << c.list.name << ' ' << storeName(c.store);
}

class StoreFaultsTest : public DbFixture, public ::testing::WithParamInterface<StoreCase>
{
protected:
    FaultVfs vfs;

    const Register &list() const { return GetParam().list; }

    // "Adi || '|' || Gorevi": the changed columns of a row as one text.
    QString projection() const
    {
        QStringList parts;
        for (const Column &c : list().columns)
            parts << QStringLiteral("ifnull(%1, 'NULL')").arg(s(c.name));
        return parts.join(QStringLiteral(" || '|' || "));
    }
    QString joined(bool after) const
    {
        QStringList parts;
        for (const Column &c : list().columns)
            parts << s(after ? c.after : c.before);
        return parts.join(QLatin1Char('|'));
    }
    // Rows holding every typed value (of the right staff member, for dependants).
    QString whole() const
    {
        QStringList terms;
        for (const Column &c : list().columns)
            terms << QStringLiteral("%1 = %2").arg(s(c.name), literal(c.after));
        if (list().master)
            terms << QStringLiteral("SiraNo = %1").arg(list().master);
        return terms.join(QStringLiteral(" AND "));
    }
    // Rows holding the first typed value: a row stored in part shows here.
    QString some() const
    {
        const Column &c = list().columns.front();
        return QStringLiteral("%1 = %2").arg(s(c.name), literal(c.after));
    }
    int count(db::Connection &check, const QString &where = QString()) const
    {
        const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(s(list().table))
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return column(check, sql).value(0).toInt();
    }
};

TEST_P(StoreFaultsTest, StoreHappensWholeOrNotAtAll)
{
    const Register &r = list();
    const Store store = GetParam().store;
    const QString table = s(r.table);
    const QString file = makeRegister();

    db::MainDatasets m;
    m.open(file);
    db::Connection check;
    check.open(file);
    db::Dataset &ds = *m.byName(s(r.dataset));
    if (r.master) {
        ASSERT_TRUE(m.Query1.locate(QStringLiteral("SiraNo"), r.master));
    }
    const Column &key = r.columns.front();
    const QStringList rowids = column(
        check, QStringLiteral("SELECT rowid FROM %1 WHERE %2 = %3").arg(table, s(key.name), literal(key.before)));
    ASSERT_EQ(rowids.size(), 1);
    const QString rowid = rowids[0];

    int total = 0; // rows of the table before the store
    QString message;
    auto act = [&] {
        message.clear();
        try {
            if (store == Store::Delete)
                ds.deleteRecord();
            else
                ds.post();
            return true;
        } catch (const LoderaError &e) {
            message = e.message();
            return false;
        }
    };
    // Whether the file holds the whole change; a part of it fails the test.
    auto fileHoldsIt = [&]() -> bool {
        switch (store) {
        case Store::Edit: {
            const QString now
                = column(check, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = %3").arg(projection(), table, rowid))
                      .value(0);
            EXPECT_TRUE(now == joined(true) || now == joined(false)) << now.toStdString();
            return now == joined(true);
        }
        case Store::Insert: {
            const int stored = count(check, whole());
            EXPECT_EQ(count(check, some()), stored) << "a row stored in part";
            EXPECT_EQ(count(check), total + stored);
            EXPECT_LE(stored, 1);
            return stored == 1;
        }
        case Store::Delete: {
            const int left = count(check, some());
            EXPECT_EQ(count(check), total - 1 + left);
            EXPECT_LE(left, 1);
            return left == 0;
        }
        }
        return false;
    };

    int storedThenFailed = 0;
    const auto counted = testsupport::sweepFaults(
        vfs,
        [&] {
            ds.cancel();
            // Back as it was, on the second connection; the dataset reads it again.
            switch (store) {
            case Store::Edit: {
                QStringList sets;
                for (const Column &c : r.columns)
                    sets << QStringLiteral("%1 = %2").arg(s(c.name), literal(c.before));
                check.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3").arg(table, sets.join(", "), rowid));
                break;
            }
            case Store::Insert:
                check.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, some()));
                break;
            case Store::Delete:
                if (count(check, some()) == 0) {
                    QStringList names, values;
                    for (const Column &c : r.columns) {
                        names << s(c.name);
                        values << literal(c.after);
                    }
                    if (r.master) {
                        names << QStringLiteral("SiraNo");
                        values << QString::number(r.master);
                    }
                    check.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, names.join(", "), values.join(", ")));
                }
                break;
            }
            total = count(check);
            ds.requery();
            switch (store) {
            case Store::Edit:
                ASSERT_TRUE(ds.locate(s(key.name), s(key.before)));
                ds.edit();
                for (const Column &c : r.columns)
                    ds.fieldByName(s(c.name)).setValue(s(c.after));
                break;
            case Store::Insert:
                ds.append();
                for (const Column &c : r.columns)
                    ds.fieldByName(s(c.name)).setValue(s(c.after));
                break;
            case Store::Delete:
                ASSERT_TRUE(ds.locate(s(key.name), s(key.after)));
                break;
            }
        },
        act,
        [&](const FaultPoint &, bool done) {
            EXPECT_EQ(integrity(check), QStringLiteral("ok"));
            const bool stored = fileHoldsIt();
            if (done) {
                EXPECT_TRUE(stored);
            } else if (stored) {
                ++storedThenFailed;
                // The file took the change and the list shows it so; only
                // what came after failed, and the message says which.
                EXPECT_EQ(ds.state(), db::DatasetState::Browse);
                EXPECT_TRUE(message.contains(QStringLiteral("'Data.ssd'"))) << message.toStdString();
                EXPECT_TRUE(message.startsWith(store == Store::Delete ? s("Kayıt silindi") : s("Kayıt yazıldı")))
                    << message.toStdString();
                if (store != Store::Delete) {
                    for (const Column &c : r.columns)
                        EXPECT_EQ(ds.fieldByName(s(c.name)).value(), QVariant(s(c.after))) << c.name;
                }
            } else {
                EXPECT_TRUE(message.contains(QStringLiteral("'Data.ssd'"))) << message.toStdString();
                EXPECT_TRUE(message.startsWith(s(failureText(store)))) << message.toStdString();
                if (store == Store::Delete) {
                    // The row is still there to be deleted again.
                    EXPECT_EQ(ds.state(), db::DatasetState::Browse);
                    EXPECT_EQ(ds.fieldByName(s(key.name)).value(), QVariant(s(key.after)));
                } else {
                    EXPECT_EQ(ds.state(), store == Store::Insert ? db::DatasetState::Insert : db::DatasetState::Edit);
                    for (const Column &c : r.columns)
                        EXPECT_EQ(ds.fieldByName(s(c.name)).value(), QVariant(s(c.after))) << c.name;
                }
                // The disk is well again: the same store goes through.
                EXPECT_TRUE(act()) << message.toStdString();
                EXPECT_EQ(ds.state(), db::DatasetState::Browse);
                EXPECT_EQ(integrity(check), QStringLiteral("ok"));
                EXPECT_TRUE(fileHoldsIt());
            }
            // The lists that follow the staff list are back with its next move.
            if (&ds == &m.Query1) {
                m.Query1.first();
                EXPECT_TRUE(m.QueryDetail.isActive());
                EXPECT_TRUE(m.QIstatistik.isActive());
            }
        },
        allOps);
    EXPECT_GT(counted.fired, 0);
    std::printf("%s %s: %d fault points, %d stored all the same, %d stored and "
                "then failed\n",
        r.name, storeName(store), counted.fired, counted.survived, storedThenFailed);
}

// The lists that follow the staff list when their new rows cannot be read:
// neither may go on showing the rows of the staff member left behind, the
// move itself stands, and both are back at the next move.
class MoveFaultsTest : public DbFixture
{
protected:
    FaultVfs vfs;
};

TEST_F(MoveFaultsTest, DetailsThatCannotFollowAMoveAreClosedAndFollowTheNextOne)
{
    db::MainDatasets m;
    m.open(makeRegister());
    // Staff member 1 has two dependants and three statistics rows, 2 has
    // one dependant and none.
    auto rowsOf = [](db::Dataset &detail, int siraNo) {
        if (!detail.isActive())
            return -1;
        for (detail.first(); !detail.eof(); detail.next())
            EXPECT_EQ(detail.fieldByName(QStringLiteral("SiraNo")).value().toInt(), siraNo)
                << detail.name().toStdString();
        return detail.recordCount();
    };
    const auto counted = testsupport::sweepFaults(
        vfs, [&] { m.Query1.first(); },
        [&] {
            try {
                m.Query1.next();
                return true;
            } catch (const LoderaError &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("'Data.ssd'"))) << e.message().toStdString();
                return false;
            }
        },
        [&](const FaultPoint &, bool moved) {
            EXPECT_EQ(m.Query1.fieldByName(QStringLiteral("SiraNo")).value().toInt(), 2);
            const int dependants = rowsOf(m.QueryDetail, 2);
            const int statistics = rowsOf(m.QIstatistik, 2);
            EXPECT_TRUE(dependants == 1 || (dependants == -1 && !moved)) << dependants;
            EXPECT_TRUE(statistics == 0 || (statistics == -1 && !moved)) << statistics;
            if (dependants == -1) {
                // A dependant added now belongs to the staff member shown.
                m.QueryDetail.append();
                EXPECT_EQ(m.QueryDetail.fieldByName(QStringLiteral("SiraNo")).value().toInt(), 2);
                m.QueryDetail.cancel();
                EXPECT_EQ(rowsOf(m.QueryDetail, 2), 1);
            }
            m.Query1.first();
            EXPECT_EQ(rowsOf(m.QueryDetail, 1), 2);
            EXPECT_EQ(rowsOf(m.QIstatistik, 1), 3);
        },
        FaultVfs::Read | FaultVfs::Lock);
    EXPECT_GT(counted.fired, 0);
    std::printf("staff move: %d fault points, %d moved all the same\n", counted.fired, counted.survived);
}

std::vector<StoreCase> allCases()
{
    std::vector<StoreCase> cases;
    for (const Register &r : registers)
        for (const Store store : {Store::Insert, Store::Edit, Store::Delete})
            cases.push_back({r, store});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lists, StoreFaultsTest, ::testing::ValuesIn(allCases()),
    [](const auto &info) { return std::string(info.param.list.name) + "_" + storeName(info.param.store); });

} // namespace
