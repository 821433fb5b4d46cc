// The statistics record editor: its navigator, adding, changing and deleting
// rows, refusing a date that is no date without losing anything, and the
// counts read again when it closes.
#include "statsfixture.h"

#include "boxanswer.h"
#include "records/db/maindatasets.h"
#include "records/ui/dbedit.h"
#include "records/ui/tsrdbgrid.h"
#include "stats/dbdateedit.h"
#include "stats/dbnavigator.h"
#include "stats/tform3.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Decodes a UTF-8 literal, so each Turkish expected text is compared as the same QString the
// widgets hold.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Each test starts with the editor shown and active on Ahmet YILMAZ's first statistics row; the
// helpers act only through the editor's widgets and keys.
class EditorTest : public StatsTest
{
protected:
    void SetUp() override
    {
        StatsTest::SetUp();
        // Stops the test when the editor never becomes exposed or active, because keys sent by
        // type and retype would then reach no focused box.
        ASSERT_NO_FATAL_FAILURE(showEditor(editor));
    }
    // clickNavigator asserts that the button is enabled, so clicking a greyed-out button fails the
    // test instead of silently doing nothing.
    void click(DBNavigator::Button which) { clickNavigator(editor, which); }
    // Replaces the whole text with keystrokes. Select-all followed by Delete empties the box
    // first; otherwise "05.03.2026" would be appended to "01.03.2026". Because the change is
    // typed, the dataset is put into Edit state.
    void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
    }
    // The dataset behind the edits. Its state() tells whether a change is pending (Edit, Insert)
    // or not (Browse).
    db::Dataset &stats() { return form->data().QIstatistik; }
    // Counts the rows in the database table itself, so only posted changes show, never what is
    // still pending in the dataset.
    QString rowsOf(int siraNo)
    {
        return folder.scalar(QStringLiteral("SELECT count(*) FROM istatistik WHERE SiraNo=%1").arg(siraNo));
    }
};

TEST_F(EditorTest, WindowAndNavigatorTips)
{
    EXPECT_EQ(editor->windowTitle(), s("İstatistik Kayıtları"));
    EXPECT_EQ(editor->size(), QSize(361, 206));
    // tips[i] is checked against Button(i), so the order of this array must follow the order of
    // the navigator's Button enum.
    const char *tips[] = {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt",
                          "Yeni Ekle", "Kayıt Sil",    "Kaydet",        "İptal"};
    for (int i = 0; i < DBNavigator::ButtonCount; ++i)
        EXPECT_EQ(editor->DBNavigator1->button(DBNavigator::Button(i))->toolTip(), s(tips[i]));
    EXPECT_EQ(editor->DBNavigator1->geometry(), QRect(80, 160, 200, 25));
}

TEST_F(EditorTest, NavigatorMovesAndTheEditsFollow)
{
    // The first row is current, so First and Prior are disabled. Post is disabled because nothing
    // has been edited yet.
    EXPECT_EQ(editor->DBEdit1->text(), s("01.03.2026"));
    EXPECT_EQ(editor->DBEdit2->text(), s("Kendisi"));
    EXPECT_FALSE(editor->DBNavigator1->button(DBNavigator::nbFirst)->isEnabled());
    EXPECT_FALSE(editor->DBNavigator1->button(DBNavigator::nbPrior)->isEnabled());
    EXPECT_FALSE(editor->DBNavigator1->button(DBNavigator::nbPost)->isEnabled());

    click(DBNavigator::nbNext);
    EXPECT_EQ(editor->DBEdit1->text(), s("15.03.2026"));
    EXPECT_EQ(editor->DBEdit3->text(), s("Diş"));
    click(DBNavigator::nbLast);
    EXPECT_EQ(editor->DBEdit1->text(), s("02.04.2026"));
    EXPECT_FALSE(editor->DBNavigator1->button(DBNavigator::nbNext)->isEnabled());
    click(DBNavigator::nbPrior);
    EXPECT_EQ(editor->DBEdit1->text(), s("15.03.2026"));
    click(DBNavigator::nbFirst);
    EXPECT_EQ(editor->DBEdit1->text(), s("01.03.2026"));
}

TEST_F(EditorTest, TypingStartsAnEditThatPostStoresAndCancelDrops)
{
    retype(editor->DBEdit3, s("Göz"));
    EXPECT_EQ(stats().state(), db::DatasetState::Edit);
    click(DBNavigator::nbCancel);
    EXPECT_EQ(editor->DBEdit3->text(), s("Normal"));
    EXPECT_EQ(stats().state(), db::DatasetState::Browse);

    // The date is typed as "05.03.2026" and is stored as "2026-03-05". The count for SiraNo 1
    // stays 3 because posting an edit updates the row rather than adding one.
    retype(editor->DBEdit1, s("05.03.2026"));
    retype(editor->DBEdit3, s("Göz"));
    click(DBNavigator::nbPost);
    EXPECT_EQ(stats().state(), db::DatasetState::Browse);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Turu || ' ' || Tarih FROM istatistik "
                                           "WHERE SiraNo=1 AND Turu='Göz'")),
              s("Göz 2026-03-05"));
    EXPECT_EQ(rowsOf(1), s("3"));
}

TEST_F(EditorTest, InsertedRowBelongsToTheStaffMemberAndRaisesHisCountOnClose)
{
    // The inserted row takes its SiraNo (3) from the current staff member. Adet is never typed, so
    // it is stored as NULL.
    form->data().Query1.setRecNo(3); // Ayşe DEMİR, no rows yet
    EXPECT_EQ(countOf(s("Ayşe DEMİR")), s("0"));
    click(DBNavigator::nbInsert);
    EXPECT_EQ(stats().state(), db::DatasetState::Insert);
    type(editor->DBEdit1, s("20.06.2026"));
    type(editor->DBEdit2, s("Yakını"));
    type(editor->DBEdit3, s("Normal"));
    click(DBNavigator::nbPost);
    EXPECT_EQ(folder.scalar(QStringLiteral(
                  "SELECT SiraNo || '|' || SevkAlan || '|' || Turu || '|' || Tarih || '|' || "
                  "ifnull(Adet, 'NULL') FROM istatistik WHERE Tarih='2026-06-20'")),
              s("3|Yakını|Normal|2026-06-20|NULL"));
    // Label33 follows the statistics dataset at once. The counts grid (countOf) changes only after
    // close.
    EXPECT_EQ(find<QLabel>("Label33")->text(), s("[ 1 ]"));
    // The counts are read again only when the editor closes.
    EXPECT_EQ(countOf(s("Ayşe DEMİR")), s("0"));
    editor->close();
    EXPECT_EQ(countOf(s("Ayşe DEMİR")), s("1"));
}

TEST_F(EditorTest, DeleteAsksAndOnlyOkDeletes)
{
    {
        // BoxAnswer answers the confirmation only while it is in scope. With Cancel, no row is
        // removed.
        BoxAnswer answer(QMessageBox::Cancel);
        click(DBNavigator::nbDelete);
        ASSERT_EQ(answer.texts(), QStringList{s("Delete record?")});
    }
    EXPECT_EQ(rowsOf(1), s("3"));
    {
        BoxAnswer answer(QMessageBox::Ok);
        click(DBNavigator::nbDelete);
        ASSERT_EQ(answer.seen().size(), 1u);
    }
    // Ok deletes the current first row, so the dataset moves to the next row, 15.03.2026, and the
    // label drops from 3 to 2.
    EXPECT_EQ(rowsOf(1), s("2"));
    EXPECT_EQ(editor->DBEdit1->text(), s("15.03.2026"));
    EXPECT_EQ(find<QLabel>("Label33")->text(), s("[ 2 ]"));
    EXPECT_EQ(countOf(s("Ahmet YILMAZ")), s("3"));
    editor->close();
    EXPECT_EQ(countOf(s("Ahmet YILMAZ")), s("2"));
}

TEST_F(EditorTest, TextThatIsNoDateIsRefusedAndNothingIsLost)
{
    // The cases are: letters, a day that does not exist in February, month 13, and too many
    // dot-separated parts.
    const char *bad[] = {"abc", "31.02.2026", "15.13.2026", "1.2.3.4"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        click(DBNavigator::nbInsert);
        type(editor->DBEdit1, s(text));
        type(editor->DBEdit2, s("Kendisi"));
        {
            BoxAnswer answer;
            // Leaving the box refuses the text (once)...
            QTest::qWait(30);
            // The waits around the focus change give the event loop time to deliver it while
            // answer is still in scope, so the box raised on leaving the box is caught.
            editor->DBEdit3->setFocus();
            QTest::qWait(30);
            // ...and so does storing the row.
            click(DBNavigator::nbPost);
            // At least one box is required, not an exact count, because both leaving the box and
            // posting can refuse the text. Every box must be Critical and carry the text that was
            // typed.
            ASSERT_FALSE(answer.seen().empty());
            for (const BoxAnswer::Seen &seen : answer.seen()) {
                EXPECT_EQ(seen.icon, QMessageBox::Critical);
                EXPECT_EQ(seen.text, DBDateEdit::notADateMessage(s(text)));
            }
        }
        EXPECT_EQ(stats().state(), db::DatasetState::Insert);
        EXPECT_EQ(editor->DBEdit1->text(), s(text));
        EXPECT_EQ(editor->DBEdit2->text(), s("Kendisi"));
        // A refused date sends focus back to the date box, and the typed texts remain for the
        // clerk to correct.
        EXPECT_EQ(editor->focusWidget(), editor->DBEdit1);
        EXPECT_EQ(rowsOf(1), s("3"));
        // Cancel returns the dataset to Browse, so the next case's Insert starts from a clean
        // state.
        click(DBNavigator::nbCancel);
        EXPECT_EQ(stats().state(), db::DatasetState::Browse);
    }
}

TEST_F(EditorTest, CorrectedDateIsStoredWithTheRestOfTheRow)
{
    click(DBNavigator::nbInsert);
    type(editor->DBEdit1, s("31.02.2026"));
    type(editor->DBEdit3, s("Diş"));
    {
        BoxAnswer answer;
        click(DBNavigator::nbPost);
        EXPECT_EQ(answer.seen().size(), 1u);
    }
    // After the refusal, the row is still in Insert with "Diş" in it. Correcting only the date is
    // enough for Post to store the whole row.
    retype(editor->DBEdit1, s("28.02.2026"));
    click(DBNavigator::nbPost);
    EXPECT_EQ(stats().state(), db::DatasetState::Browse);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Turu FROM istatistik WHERE Tarih='2026-02-28'")),
              s("Diş"));
    EXPECT_EQ(editor->DBEdit1->text(), s("28.02.2026"));
}

TEST_F(EditorTest, ClosingWithANonDateKeepsTheWindowOpen)
{
    retype(editor->DBEdit1, s("yarın"));
    {
        BoxAnswer answer;
        // The close is refused while the date box holds a non-date: one message appears, the
        // window stays visible and the edit stays pending.
        editor->close();
        EXPECT_EQ(answer.texts(), QStringList{DBDateEdit::notADateMessage(s("yarın"))});
    }
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->DBEdit1->text(), s("yarın"));
    EXPECT_EQ(stats().state(), db::DatasetState::Edit);
    click(DBNavigator::nbCancel);
    // After Cancel, nothing is pending, so the close goes through, and the box shows the first
    // row's stored date again.
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->DBEdit1->text(), s("01.03.2026"));
}

} // namespace
