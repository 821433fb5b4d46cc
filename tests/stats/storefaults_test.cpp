// The statistics editor storing a row on a failing disk: every read, write,
// sync, lock and truncate of the navigator's "Kaydet" fails in turn (once,
// and for good until cleared), for a corrected row and for a new one. After
// each the file holds the whole row or none of it and passes its integrity
// check; a failure is told in an error box naming the register, the row stays
// in edit with what was typed, and storing again succeeds.
#include "statsfixture.h"

#include "boxanswer.h"
#include "records/db/connection.h"
#include "records/db/maindatasets.h"
#include "records/db/sqlstatement.h"
#include "records/ui/dbedit.h"
#include "stats/dbdateedit.h"
#include "stats/dbnavigator.h"
#include "stats/tform3.h"
#include "support/failingdisk.h"

#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

using testsupport::FaultPoint;
using testsupport::FaultVfs;
using testsupport::inTurkish;
using testsupport::FailingDisk;

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QStringList query(db::Connection &connection, const QString &sql)
{
    db::SqlStatement statement(connection, sql, QStringLiteral("test"));
    QStringList out;
    while (statement.step())
        out << (statement.value(0).isNull() ? QStringLiteral("NULL") : statement.value(0).toString());
    return out;
}

struct EditorStore {
    const char *name;
    bool appends;         // a new row, or a correction of the first row
    int staffRow;         // the staff member, as the staff grid shows him
    const char *typed[3]; // Tarih, SevkAlan, Turu as typed; nullptr: left as it is
    const char *before;   // the row in the file before the store ("" for none)
    const char *after;    // and after it
};

// Ahmet YILMAZ's first row is 01.03.2026 Kendisi Normal; Ayşe DEMİR has none.
const EditorStore stores[] = {
    {"Correction", false, 1, {"05.03.2026", nullptr, "Göz"}, "1|Kendisi|Normal|2026-03-01",
     "1|Kendisi|Göz|2026-03-05"},
    {"NewRow", true, 3, {"20.06.2026", "Yakını", "Normal"}, "", "3|Yakını|Normal|2026-06-20"},
};

class EditorFaultsTest : protected FailingDisk, public StatsTest, public ::testing::WithParamInterface<EditorStore>
{
protected:
    void SetUp() override
    {
        StatsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(showEditor(editor));
        checker.open(folder.databasePath());
    }
    void TearDown() override
    {
        checker.close();
        StatsTest::TearDown();
    }

    QLineEdit *box(int i) const
    {
        QLineEdit *boxes[] = {editor->DBEdit1, editor->DBEdit2, editor->DBEdit3};
        return boxes[i];
    }
    void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
    }
    // Clicks "Kaydet" and answers the boxes; the boxes seen.
    std::vector<BoxAnswer::Seen> post()
    {
        BoxAnswer answer(QMessageBox::Ok);
        clickNavigator(editor, DBNavigator::nbPost);
        return answer.seen();
    }

    db::Connection checker;
};

TEST_P(EditorFaultsTest, TheRowIsStoredWholeOrNotAtAll)
{
    const EditorStore &c = GetParam();
    db::Dataset &stats = form->data().QIstatistik;
    selectStaff(c.staffRow);
    const QString row = QStringLiteral("SELECT SiraNo || '|' || SevkAlan || '|' || Turu || '|' || date(Tarih) "
                                       "FROM istatistik WHERE %1")
                            .arg(c.appends ? QStringLiteral("SiraNo = 3") : QStringLiteral("rowid = 1"));
    const QStringList before = *c.before ? QStringList{s(c.before)} : QStringList{};
    const QStringList after{s(c.after)};

    std::vector<BoxAnswer::Seen> boxes;
    const auto points = testsupport::sweepFaults(
        vfs,
        [&] {
            // The row as it was, in the file and in the list.
            if (c.appends)
                checker.execute(QStringLiteral("DELETE FROM istatistik WHERE SiraNo = 3"));
            else
                checker.execute(QStringLiteral("UPDATE istatistik SET Tarih = '2026-03-01', Turu = 'Normal' "
                                               "WHERE rowid = 1"));
            stats.requery();
            if (c.appends) {
                ASSERT_NO_FATAL_FAILURE(clickNavigator(editor, DBNavigator::nbInsert));
            }
            for (int i = 0; i < 3; ++i)
                if (c.typed[i])
                    retype(box(i), s(c.typed[i]));
            ASSERT_EQ(stats.state(), c.appends ? db::DatasetState::Insert : db::DatasetState::Edit);
        },
        [&] {
            boxes = post();
            return boxes.empty();
        },
        [&](const FaultPoint &, bool stored) {
            EXPECT_EQ(query(checker, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
            const QStringList inFile = query(checker, row);
            if (stored) {
                EXPECT_EQ(inFile, after);
                EXPECT_EQ(stats.state(), db::DatasetState::Browse);
                return;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("'Data.ssd'"))) << boxes[0].text.toStdString();
            EXPECT_TRUE(inTurkish(boxes[0].text)) << boxes[0].text.toStdString();
            EXPECT_TRUE(inFile == before || inFile == after) << inFile.join(QLatin1Char('\n')).toStdString();
            // Still in edit, with everything typed.
            EXPECT_EQ(stats.state(), c.appends ? db::DatasetState::Insert : db::DatasetState::Edit);
            for (int i = 0; i < 3; ++i) {
                if (c.typed[i]) {
                    EXPECT_EQ(box(i)->text(), s(c.typed[i])) << i;
                }
            }

            // The disk is well again.
            const std::vector<BoxAnswer::Seen> again = post();
            EXPECT_TRUE(again.empty()) << (again.empty() ? std::string() : again[0].text.toStdString());
            EXPECT_EQ(stats.state(), db::DatasetState::Browse);
            EXPECT_EQ(query(checker, row), after);
        });
    EXPECT_GT(points.fired, 20);
    std::printf("statistics editor, %s: %d fault points, %d stored all the same\n", c.name, points.fired,
                points.survived);
}

INSTANTIATE_TEST_SUITE_P(Stores, EditorFaultsTest, ::testing::ValuesIn(stores),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
