// The record pages under a failing disk, as the clerk works them: a row is
// added with "Ekle" and "Kaydet", changed and left by clicking another row,
// deleted with "Sil" and "Evet". Every read, write, sync, lock, truncate and
// journal delete of that store fails in turn, once and for good until
// cleared. After each: one error box naming the file; the page still shows
// what was typed and its list is still in edit; the second try goes through;
// the file passes its integrity check and holds the whole change or none.
//
// One main window lives through a whole sweep, as the program does; a
// second connection puts the row back between the points.
#include "mainwindowfixture.h"

#include "boxanswer.h"

#include "records/db/maindatasets.h"
#include "records/db/sqlstatement.h"
#include "support/failingdisk.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdio>
#include <memory>
#include <ostream>

using testsupport::FaultPoint;
using testsupport::FaultVfs;
using testsupport::storeName;
using testsupport::failureText;
using testsupport::Store;

namespace {

QString s(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// A control of the page, the column behind it, its text in the sample
// register (nullptr: empty) and the text the clerk types.
struct Typed {
    const char *control;
    const char *column;
    const char *before;
    const char *after;
};

struct Page {
    const char *name;
    int tab;
    const char *prefix; // of the buttons: "PBtnKaydet"
    const char *dataset;
    const char *table;
    std::vector<Typed> typed; // the first one finds the row
    // The display name the page forms before the store.
    const char *displayBefore;
    const char *displayAfter;
    const char *list;  // where the clerk clicks another row
    int staffMember;   // SiraNo the page's rows belong to; 0: a whole table
    const char *setup; // rows the page needs besides the sample register
};

struct PageCase {
    Page page;
    Store store;
};

void PrintTo(const PageCase &c, std::ostream *os)
{
    *os << c.page.name << ' ' << storeName(c.store);
}

const Page pages[] = {
    {"staff", 0, "P", "Query1", "Personel",
        {{"DBEdit6", "Adi", "Mehmet", "Cemal"}, {"DBEdit8", "Soyadi", "KAYA", "TAN"},
            {"DBEdit10", "SicilNo", nullptr, "S-77"}},
        "Mehmet KAYA", "Cemal TAN", "DBGrid1", 0, nullptr},
    {"signatory", 1, "Y", "Table1", "Sabit",
        {{"DBEdit12", "Adi", "Kemal", "Gül"}, {"DBEdit13", "Soyadi", "TUNA", "ER"},
            {"DBComboBox2", "Unvani", "Müdür", "Şef"}},
        "Kemal TUNA", "Gül ER", "DBLookupListBox1", 0,
        "INSERT INTO Sabit (Adi, Soyadi, Unvani, Birlestir) VALUES ('Ayla', 'SU', 'Şef', 'Ayla SU')"},
    {"title", 3, "U", "TableUnvan", "Unvan", {{"DBEdit15", "Kategori", "Şef", "Başkatip"}}, nullptr, nullptr,
        "DBLookupListBox2", 0, nullptr},
    {"dependant", 4, "A", "QueryDetail", "Yakinlar",
        {{"DBEdit18", "Adi", "Elif", "Ümit"}, {"DBEdit16", "Soyadi", "YILMAZ", "KOÇ"},
            {"DBEdit17", "Yakinligi", "Kızı", "Oğlu"}},
        "YILMAZ Elif", "KOÇ Ümit", "DBLookupListBox3", 1, nullptr},
    {"institution", 5, "S", "TableSKurum", "SKurum", {{"DBEdit19", "SKurum", "Devlet Hastanesi", "Şehir Hastanesi"}},
        nullptr, nullptr, "DBLookupListBox4", 0, nullptr},
};

constexpr unsigned allOps
    = FaultVfs::Read | FaultVfs::Write | FaultVfs::Sync | FaultVfs::Lock | FaultVfs::Truncate | FaultVfs::Delete;

QString literal(const QString &text)
{
    if (text.isNull())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

class StoreFaultsWindowTest : public MainWindowTest, public ::testing::WithParamInterface<PageCase>
{
protected:
    // Before the main window opens its register, so it works through it.
    FaultVfs vfs;
    db::Connection check;

    const Page &page() const { return GetParam().page; }
    db::Dataset &dataset() const { return *form->data().byName(s(page().dataset)); }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (page().setup)
            folder.exec(s(page().setup));
        check.open(folder.databasePath());
        form->ToolBtn2Click();
        find<QTabBar>("TabSet1")->setCurrentIndex(page().tab);
    }
    void TearDown() override
    {
        check.close();
        MainWindowTest::TearDown();
    }

    QStringList rows(const QString &sql)
    {
        db::SqlStatement statement(check, sql, QStringLiteral("test"));
        QStringList out;
        while (statement.step())
            out << (statement.value(0).isNull() ? QStringLiteral("NULL") : statement.value(0).toString());
        return out;
    }
    QString integrity() { return rows(QStringLiteral("PRAGMA integrity_check")).join(QLatin1Char('\n')); }
    int count(const QString &where = QString())
    {
        return rows(QStringLiteral("SELECT count(*) FROM %1").arg(s(page().table))
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .value(0)
            .toInt();
    }

    // The typed columns (and the display name) of a row as one text.
    QString projection() const
    {
        QStringList parts;
        for (const Typed &t : page().typed)
            parts << QStringLiteral("ifnull(%1, 'NULL')").arg(s(t.column));
        if (page().displayBefore)
            parts << QStringLiteral("Birlestir");
        return parts.join(QStringLiteral(" || '|' || "));
    }
    QString joined(bool after) const
    {
        QStringList parts;
        for (const Typed &t : page().typed)
            parts << (after ? s(t.after) : (t.before ? s(t.before) : QStringLiteral("NULL")));
        if (page().displayBefore)
            parts << s(after ? page().displayAfter : page().displayBefore);
        return parts.join(QLatin1Char('|'));
    }
    // Rows holding all of the typed row, and rows holding its first value.
    QString whole() const
    {
        QStringList terms;
        for (const Typed &t : page().typed)
            terms << QStringLiteral("%1 = %2").arg(s(t.column), literal(s(t.after)));
        if (page().displayAfter)
            terms << QStringLiteral("Birlestir = %1").arg(literal(s(page().displayAfter)));
        if (page().staffMember)
            terms << QStringLiteral("SiraNo = %1").arg(page().staffMember);
        return terms.join(QStringLiteral(" AND "));
    }
    QString some() const
    {
        const Typed &t = page().typed.front();
        return QStringLiteral("%1 = %2").arg(s(t.column), literal(s(t.after)));
    }

    QString shownText(const Typed &t)
    {
        QWidget *w = find<QWidget>(t.control);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        return static_cast<QLineEdit *>(w)->text();
    }
    void typeInto(const Typed &t)
    {
        QWidget *w = find<QWidget>(t.control);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            w = combo->lineEdit();
        static_cast<QLineEdit *>(w)->selectAll();
        type(w, s(t.after));
    }
    QPushButton *button(const char *what) { return find<QPushButton>((std::string(page().prefix) + what).c_str()); }
    // A click on another row of the page's list (the staff grid on the staff page).
    void clickAnotherRow()
    {
        auto *view = find<QAbstractItemView>(page().list);
        const int current = dataset().recNo() - 1;
        const QModelIndex other = view->model()->index(current == 0 ? 1 : 0, 0);
        view->scrollTo(other);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
        // The grid shows a refused move back where the list stayed, queued.
        QCoreApplication::processEvents();
    }
};

TEST_P(StoreFaultsWindowTest, PageStoresWholeOrNotAtAll)
{
    const Page &p = page();
    const Store store = GetParam().store;
    const QString table = s(p.table);
    db::Dataset &ds = dataset();
    db::Dataset &staff = form->data().Query1;
    const Typed &key = p.typed.front();

    const QStringList rowids
        = rows(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = %3").arg(table, s(key.column), literal(s(key.before))));
    ASSERT_EQ(rowids.size(), 1);
    const QString rowid = rowids[0];

    int total = 0;
    std::unique_ptr<BoxAnswer> answer;
    auto errors = [&] {
        QStringList out;
        for (const BoxAnswer::Seen &seen : answer->seen())
            if (seen.icon == QMessageBox::Critical) {
                EXPECT_EQ(seen.title, QStringLiteral("Lodera"));
                EXPECT_EQ(seen.buttons, QMessageBox::Ok);
                out << seen.text;
            }
        return out;
    };
    auto act = [&] {
        // "Evet" to the delete question; the error box has "Tamam" alone.
        answer = std::make_unique<BoxAnswer>(QMessageBox::Yes);
        switch (store) {
        case Store::Insert:
            idle(); // "Kaydet" is enabled while the row is edited
            button("BtnKaydet")->click();
            break;
        case Store::Edit:
            clickAnotherRow();
            break;
        case Store::Delete:
            button("BtnSil")->click();
            break;
        }
        return errors().isEmpty();
    };
    auto fileHoldsIt = [&]() -> bool {
        switch (store) {
        case Store::Edit: {
            const QString now
                = rows(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = %3").arg(projection(), table, rowid)).value(0);
            EXPECT_TRUE(now == joined(true) || now == joined(false)) << now.toStdString();
            return now == joined(true);
        }
        case Store::Insert: {
            const int stored = count(whole());
            EXPECT_EQ(count(some()), stored) << "a row stored in part";
            EXPECT_EQ(count(), total + stored);
            EXPECT_LE(stored, 1);
            return stored == 1;
        }
        case Store::Delete: {
            const int left = count(some());
            EXPECT_EQ(count(), total - 1 + left);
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
            answer.reset();
            ds.cancel();
            if (p.staffMember) {
                ASSERT_TRUE(staff.locate(QStringLiteral("SiraNo"), p.staffMember));
            }
            switch (store) {
            case Store::Edit: {
                QStringList sets;
                for (const Typed &t : p.typed)
                    sets << QStringLiteral("%1 = %2").arg(s(t.column), literal(s(t.before)));
                if (p.displayBefore)
                    sets << QStringLiteral("Birlestir = %1").arg(literal(s(p.displayBefore)));
                check.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3")
                                  .arg(table, sets.join(QStringLiteral(", ")), rowid));
                break;
            }
            case Store::Insert:
                check.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, some()));
                break;
            case Store::Delete:
                if (count(some()) == 0) {
                    QStringList names, values;
                    for (const Typed &t : p.typed) {
                        names << s(t.column);
                        values << literal(s(t.after));
                    }
                    if (p.displayAfter) {
                        names << QStringLiteral("Birlestir");
                        values << literal(s(p.displayAfter));
                    }
                    if (p.staffMember) {
                        names << QStringLiteral("SiraNo");
                        values << QString::number(p.staffMember);
                    }
                    check.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
                }
                break;
            }
            total = count();
            ds.requery();
            // The clerk's part: the row on the page, typed into.
            switch (store) {
            case Store::Edit:
                ASSERT_TRUE(ds.locate(s(key.column), s(key.before)));
                for (const Typed &t : p.typed)
                    typeInto(t);
                ASSERT_EQ(ds.state(), db::DatasetState::Edit);
                break;
            case Store::Insert:
                button("BtnEkle")->click();
                for (const Typed &t : p.typed)
                    typeInto(t);
                ASSERT_EQ(ds.state(), db::DatasetState::Insert);
                break;
            case Store::Delete:
                ASSERT_TRUE(ds.locate(s(key.column), s(key.after)));
                break;
            }
        },
        act,
        [&](const FaultPoint &, bool done) {
            EXPECT_EQ(integrity(), QStringLiteral("ok"));
            const bool stored = fileHoldsIt();
            const QStringList shown = errors();
            if (done) {
                EXPECT_TRUE(stored);
            } else {
                ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
                const QString text = shown[0];
                EXPECT_TRUE(text.contains(QStringLiteral("'Data.ssd'"))) << text.toStdString();
                // The list shows the row the page is on.
                EXPECT_EQ(find<QAbstractItemView>(p.list)->currentIndex().row(), ds.currentRow());
                if (stored) {
                    // Stored, then something after it failed: the box must not
                    // say the change was lost, and the page shows it stored.
                    ++storedThenFailed;
                    EXPECT_FALSE(text.startsWith(s(failureText(store)))) << text.toStdString();
                    EXPECT_EQ(ds.state(), db::DatasetState::Browse);
                } else {
                    EXPECT_TRUE(text.startsWith(s(failureText(store)))) << text.toStdString();
                    if (store == Store::Delete) {
                        EXPECT_EQ(ds.state(), db::DatasetState::Browse);
                        EXPECT_EQ(ds.fieldByName(s(key.column)).value(), QVariant(s(key.after)));
                    } else {
                        EXPECT_EQ(
                            ds.state(), store == Store::Insert ? db::DatasetState::Insert : db::DatasetState::Edit);
                        for (const Typed &t : p.typed)
                            EXPECT_EQ(shownText(t), s(t.after)) << t.control;
                    }
                    // The disk is well again: the clerk's second try goes through.
                    EXPECT_TRUE(act()) << errors().join(QLatin1Char('\n')).toStdString();
                    EXPECT_EQ(ds.state(), db::DatasetState::Browse);
                    EXPECT_EQ(integrity(), QStringLiteral("ok"));
                    EXPECT_TRUE(fileHoldsIt());
                }
            }
            // The lists that follow the staff list are back with its next move.
            if (&ds == &staff) {
                staff.first();
                EXPECT_TRUE(form->data().QueryDetail.isActive());
                EXPECT_TRUE(form->data().QIstatistik.isActive());
            }
        },
        allOps);
    EXPECT_GT(counted.fired, 0);
    std::printf("%s page %s: %d fault points, %d stored all the same, %d stored and then failed\n", p.name,
        storeName(store), counted.fired, counted.survived, storedThenFailed);
}

std::vector<PageCase> allCases()
{
    std::vector<PageCase> cases;
    for (const Page &p : pages)
        for (const Store store : {Store::Insert, Store::Edit, Store::Delete})
            cases.push_back({p, store});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, StoreFaultsWindowTest, ::testing::ValuesIn(allCases()),
    [](const auto &info) { return std::string(info.param.page.name) + "_" + storeName(info.param.store); });

} // namespace
