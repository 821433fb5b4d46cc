// The staff register: status text, both search modes, sorting by the grid
// title, and the "Personel" page's Ekle, Kaydet and Sil.
#include "mainwindowfixture.h"

#include "app/dataentrypanel.h"
#include "app/panelstatusbar.h"
#include "boxanswer.h"
#include "records/db/maindatasets.h"
#include "records/ui/tsrdbgrid.h"
#include "settings/tayarfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Turns a UTF-8 literal into a QString, so the Turkish letters in the expected texts (ı, ş, İ, Ö)
// come through whole.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Fixture for the staff page over MainWindowTest; every helper reads or drives the main window's
// staff dataset, Query1, and its search box Edit1.
class StaffTest : public MainWindowTest
{
protected:
    db::Dataset &staff() { return form->data().Query1; }
    // Display text of a column in the staff dataset's current row; by default the display name
    // column "Birlestir", which holds values like "Ahmet YILMAZ".
    QString current(const char *column = "Birlestir")
    {
        return staff().fieldByName(QString::fromLatin1(column)).displayText();
    }
    QString status() { return form->StatusBar1->panelText(0); }
    // search sets the whole text in one step, while typeSearch types it key by key, so each key
    // can move the row in turn.
    void search(const QString &text) { find<QLineEdit>("Edit1")->setText(text); }
    void typeSearch(const QString &text) { type(find<QLineEdit>("Edit1"), text); }
};

// The first status panel reads total rows, then the 1-based position of the current row: 12 sample
// rows, and two next() calls move from row 1 to row 3.
TEST_F(StaffTest, StatusTextCountsRowsAndTheCurrentOne)
{
    EXPECT_EQ(status(), s(" Personel Sayısı : 12 / 1"));
    staff().next();
    staff().next();
    EXPECT_EQ(status(), s(" Personel Sayısı : 12 / 3"));
}

// Starting from the last row shows the search moves the current row back to the first match.
// recordCount staying 12 shows the list is not narrowed. "ah" then "u" makes "Ahu", which moves
// from Ahmet YILMAZ to Ahu YILDIZ.
TEST_F(StaffTest, PrefixSearchMovesWithoutFiltering)
{
    staff().last();
    typeSearch(QStringLiteral("ah")); // the search box raises the first letter
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), s("Ah"));
    EXPECT_EQ(current(), s("Ahmet YILMAZ"));
    EXPECT_EQ(staff().recordCount(), 12);
    typeSearch(QStringLiteral("u"));
    EXPECT_EQ(current(), s("Ahu YILDIZ"));
    typeSearch(QStringLiteral("x")); // no match: the row stays
    EXPECT_EQ(current(), s("Ahu YILDIZ"));
}

// One filter case: name becomes the test's suffix, text goes into the search box and rows is the
// count the list must then hold.
struct FilterRow {
    const char *name;
    const char *text;
    int rows;
};

class FilterSearchTest : public StaffTest, public ::testing::WithParamInterface<FilterRow>
{
};

// With filterSearch on, the text narrows the list. Any message box fails the case, and the texts
// of all boxes are printed joined by '|'. Quotes, '%' and '_' must match only themselves, so "%"
// and "A_" give 0 rows rather than every row. Lower case "ayş" still finds one row, and an empty
// text lists all 12.
TEST_P(FilterSearchTest, ListsOnlyTheMatchesAndTakesEveryCharacterLiterally)
{
    changeOptions(*form, [](SettingsOptions &o) { o.filterSearch = true; });
    BoxAnswer errors;
    search(s(GetParam().text));
    EXPECT_TRUE(errors.seen().empty()) << errors.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(staff().isActive());
    EXPECT_EQ(staff().recordCount(), GetParam().rows);
}

// Each case is named from its FilterRow name, for example
// Texts/FilterSearchTest.ListsOnlyTheMatchesAndTakesEveryCharacterLiterally/Percent.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterSearchTest,
    ::testing::Values(FilterRow{"Prefix", "Ah", 2}, FilterRow{"TurkishCase", "ayş", 1},
                      FilterRow{"DottedCapital", "İs", 1}, FilterRow{"Everything", "", 12},
                      FilterRow{"DoubleQuote", "Ah\"", 0}, FilterRow{"Percent", "%", 0},
                      FilterRow{"Underscore", "A_", 0}, FilterRow{"SingleQuote", "O'", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// "Ah" leaves 2 rows with the first current. "Ahx" empties the list, yet the status keeps " 2 / 1"
// rather than reporting zero rows.
TEST_F(StaffTest, FilterWithoutMatchKeepsTheStatusText)
{
    changeOptions(*form, [](SettingsOptions &o) { o.filterSearch = true; });
    search(s("Ah"));
    const QString before = status();
    EXPECT_EQ(before, s(" Personel Sayısı : 2 / 1"));
    search(s("Ahx"));
    EXPECT_EQ(staff().recordCount(), 0);
    EXPECT_EQ(status(), before);
}

// SpeedButton2's enabled state is checked only after idle() has run. A click must clear the search
// box, give back all 12 rows through the ordered query and put the first row in Turkish
// alphabetical order on top.
TEST_F(StaffTest, ListButtonEmptiesTheSearchAndListsAllInOrder)
{
    changeOptions(*form, [](SettingsOptions &o) {
        o.filterSearch = true;
        o.alphabetical = true;
    });
    search(s("Me"));
    EXPECT_EQ(staff().recordCount(), 1);
    idle();
    auto *list = find<QToolButton>("SpeedButton2");
    ASSERT_TRUE(list->isEnabled());
    list->click();
    EXPECT_TRUE(find<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_EQ(staff().recordCount(), 12);
    EXPECT_EQ(staff().sql(), db::MainDatasets::staffOrdered());
    EXPECT_EQ(current(), s("Ahmet YILMAZ")); // first in Turkish order
    staff().last();
    EXPECT_EQ(current(), s("Zeynep ÖZTÜRK"));
}

// Each click lands 10 pixels into the first title section, at half the header's height. The sort
// cycles ASC, DESC, ASC on Birlestir, and the grid's first cell follows: Ahmet YILMAZ, then Zeynep
// ÖZTÜRK, then Ahmet YILMAZ.
TEST_F(StaffTest, TitleClicksCycleAscendingAndDescending)
{
    auto *grid = find<TSrDBGrid>("DBGrid1");
    QHeaderView *title = grid->horizontalHeader();
    const QPoint onTitle(title->sectionViewportPosition(0) + 10, title->height() / 2);
    const char *expected[][2] = {{"Birlestir ASC", "Ahmet YILMAZ"},
                                 {"Birlestir DESC", "Zeynep ÖZTÜRK"},
                                 {"Birlestir ASC", "Ahmet YILMAZ"}};
    for (const auto &e : expected) {
        QTest::mouseClick(title->viewport(), Qt::LeftButton, {}, onTitle);
        EXPECT_EQ(staff().sort(), s(e[0]));
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), s(e[1]));
    }
    // Any re-opening of the list starts unsorted.
    changeOptions(*form, [](SettingsOptions &o) { o.filterSearch = true; });
    // Turning on filter search and typing "A" reopens the list, which must drop the sort set by
    // the title clicks.
    search(s("A"));
    EXPECT_TRUE(staff().sort().isEmpty());
}

TEST_F(StaffTest, TamamWithAlphabeticalOrderReordersTheListAtOnce)
{
    // Walks the dataset from first to eof, so the current row ends past the last one; each check
    // below reads the whole list again.
    auto names = [this] {
        QStringList out;
        for (staff().first(); !staff().eof(); staff().next())
            out << current();
        return out;
    };
    const QStringList alphabetical = {
        s("Ahmet YILMAZ"), s("Ahu YILDIZ"),    s("Ali ÇELİK"),      s("Ayşe DEMİR"),
        s("Emine ARSLAN"), s("Fatma ŞAHİN"),   s("Hasan DOĞAN"),    s("Hüseyin ASLAN"),
        s("İsmail KILIÇ"), s("Mehmet KAYA"),   s("Mustafa AYDIN"),  s("Zeynep ÖZTÜRK")};
    // In entry order Mehmet KAYA is second, but in alphabetical order he is tenth. This shows the
    // reorder below is a real change.
    ASSERT_EQ(names().value(1), s("Mehmet KAYA")) << "the list starts in the order of entry";

    // Ticking ChkSira and confirming with OKBtn must switch Query1 to the ordered query at once,
    // without a restart.
    settings->open();
    settings->ChkSira->setChecked(true);
    QTest::mouseClick(settings->OKBtn, Qt::LeftButton);
    EXPECT_EQ(staff().sql(), db::MainDatasets::staffOrdered());
    EXPECT_EQ(names(), alphabetical);

    // Unticking it leaves the list as it is.
    settings->open();
    settings->ChkSira->setChecked(false);
    QTest::mouseClick(settings->OKBtn, Qt::LeftButton);
    EXPECT_EQ(names(), alphabetical);
}

// The pointer shows a hand over the title row and an arrow over the data cells at (20, 30).
// qWait(10) gives each move time to be handled before the shape is read.
TEST_F(StaffTest, HandCursorOverTheTitleRowOnly)
{
    auto *grid = find<TSrDBGrid>("DBGrid1");
    QHeaderView *title = grid->horizontalHeader();
    QTest::mouseMove(title->viewport(), QPoint(20, title->height() / 2));
    QTest::qWait(10);
    EXPECT_EQ(grid->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(grid->viewport(), QPoint(20, 30));
    QTest::qWait(10);
    EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
}

// ToolBtn2 opens the page and Ekle puts the dataset in Insert with focus on the given name. "ahmet
// can" and "şahin" are stored as "Ahmet Can ŞAHİN": each word of the name is capitalised and the
// surname upper-cased with the Turkish dotted İ. The status "13 / 13" means the new row is counted
// and is current.
TEST_F(StaffTest, EkleAndKaydetStoreARowWithItsDisplayName)
{
    find<QToolButton>("ToolBtn2")->click();
    find<QPushButton>("PBtnEkle")->click();
    EXPECT_EQ(staff().state(), db::DatasetState::Insert);
    EXPECT_TRUE(find<QWidget>("DBEdit6")->hasFocus());
    type(find<QWidget>("DBEdit6"), s("ahmet can"));
    type(find<QWidget>("DBEdit8"), s("şahin"));
    type(find<QComboBox>("DBComboBox1")->lineEdit(), s("Uzman"));
    type(find<QWidget>("DBEdit21"), s("12345678950"));
    idle();
    ASSERT_TRUE(find<QPushButton>("PBtnKaydet")->isEnabled());
    find<QPushButton>("PBtnKaydet")->click();
    EXPECT_EQ(staff().state(), db::DatasetState::Browse);
    EXPECT_EQ(current(), s("Ahmet Can ŞAHİN"));
    EXPECT_EQ(status(), s(" Personel Sayısı : 13 / 13"));

    // After stop(), the stored row is read straight from the register file through folder, so the
    // file must hold the display name, the title and the identity number.
    stop();
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Birlestir || '|' || Gorevi || '|' || TCKimlik "
                                           "FROM Personel WHERE Adi = 'Ahmet Can'")),
              s("Ahmet Can ŞAHİN|Uzman|12345678950"));
}

// The display name is the name, a space, then the surname, so an empty surname leaves a trailing
// space: "Ahmet ".
TEST_F(StaffTest, EmptySurnameLeavesTheBlank)
{
    find<QPushButton>("PBtnEkle")->click();
    type(find<QWidget>("DBEdit6"), s("Ahmet"));
    find<QPushButton>("PBtnKaydet")->click();
    EXPECT_EQ(current(), s("Ahmet "));
}

// 21 letters typed into an edit bound to a 15-character column are cut at 15, with the first
// letter raised. The field's value matches the edit.
TEST_F(StaffTest, EditsLimitTypingToTheColumnSize)
{
    auto *given = find<QLineEdit>("DBEdit6");
    given->clear();
    type(given, s("abcdefghijklmnopqrstu")); // 21 letters into a column of 15
    EXPECT_EQ(given->text(), s("Abcdefghijklmno"));
    EXPECT_EQ(current("Adi"), s("Abcdefghijklmno"));
}

// end(false) puts the cursor after "YILMAZ", so "oğlu" is appended and upper-cased to "OĞLU".
// Moving with next() must store the edit and return to Browse. SiraNo 1 is that first row.
TEST_F(StaffTest, MovingToAnotherRowStoresPendingEdits)
{
    auto *surname = find<QLineEdit>("DBEdit8");
    surname->end(false);
    type(surname, s("oğlu"));
    EXPECT_EQ(staff().state(), db::DatasetState::Edit);
    staff().next();
    EXPECT_EQ(staff().state(), db::DatasetState::Browse);
    stop();
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Birlestir FROM Personel WHERE SiraNo = 1")),
              s("Ahmet YILMAZOĞLU"));
}

// Renaming to D'Ali shows the question quoting the name with its apostrophe doubled: 'D''Ali
// YILMAZ'. No keeps all 12 rows. Yes removes one both from the dataset and from the file.
TEST_F(StaffTest, SilAsksWithTheQuotedNameAndNoKeepsTheRow)
{
    staff().edit();
    staff().fieldByName(QStringLiteral("Adi")).setValue(s("D'Ali"));
    staff().post();
    BoxAnswer answer(QMessageBox::No);
    find<QPushButton>("PBtnSil")->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(answer.seen()[0].text, s("'D''Ali YILMAZ' adlı personele ait kayıtları silinsin mi?"));
    EXPECT_EQ(answer.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(staff().recordCount(), 12);

    answer.setAnswer(QMessageBox::Yes);
    find<QPushButton>("PBtnSil")->click();
    EXPECT_EQ(staff().recordCount(), 11);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Personel")), s("11"));
}

// The last staff member, the one with the highest key, has dependants and
// statistics rows of their own: a key handed out again would pass them on.
class DeletedStaffTest : public StaffTest
{
protected:
    // Adds to the sample register two dependants and three statistics rows under SiraNo 12, the
    // last and highest key.
    void fill() override
    {
        folder.fillSample();
        folder.exec(QStringLiteral(
            "INSERT INTO Yakinlar (SiraNo, Adi, Soyadi, Yakinligi, Birlestir) VALUES "
            "(12, 'Gül', 'ASLAN', 'Eşi', 'ASLAN Gül'), (12, 'Ece', 'ASLAN', 'Kızı', 'ASLAN Ece');"
            "INSERT INTO istatistik (SiraNo, SevkAlan, Turu, Adet, Tarih) VALUES "
            "(12, 'Kendisi', 'Normal', 1, '2026-01-05'), (12, 'Yakını', 'Diş', 1, '2026-02-10'),"
            " (12, 'Kendisi', 'Diş', 1, '2026-03-15');"));
    }
    int currentKey() { return staff().fieldByName(QStringLiteral("SiraNo")).asInteger(); }
};

// After key 12 is deleted, a new row must get a key above 12. The dependants list is then empty,
// and the statistics list is open but empty, even though the orphan rows under 12 stay in the
// file.
TEST_F(DeletedStaffTest, DeletedStaffLeavesDependantsThatNoNewcomerInherits)
{
    staff().last();
    ASSERT_EQ(currentKey(), 12);
    ASSERT_EQ(current(), s("Hüseyin ASLAN"));
    ASSERT_EQ(form->data().QueryDetail.recordCount(), 2);
    ASSERT_EQ(form->data().QIstatistik.recordCount(), 3);

    BoxAnswer yes(QMessageBox::Yes);
    find<QPushButton>("PBtnSil")->click();
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Personel WHERE SiraNo = 12")), s("0"));

    find<QPushButton>("PBtnEkle")->click();
    type(find<QWidget>("DBEdit6"), s("Yeni"));
    idle();
    find<QPushButton>("PBtnKaydet")->click();
    EXPECT_EQ(current(), s("Yeni "));
    EXPECT_GT(currentKey(), 12);
    EXPECT_TRUE(form->data().QueryDetail.isEmpty());
    EXPECT_TRUE(form->data().QIstatistik.isActive());
    EXPECT_TRUE(form->data().QIstatistik.isEmpty());

    // The left-over rows stay in the file under the deleted key.
    stop();
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Yakinlar WHERE SiraNo = 12")), s("2"));
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM istatistik WHERE SiraNo = 12")), s("3"));
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Personel WHERE Adi = 'Yeni' "
                                           "AND SiraNo > 12")),
              s("1"));
}

// Builds the window and settings form by hand over a register file made immutable, and skips when
// the file system cannot do that. Storing a changed name must bring one Critical box, leave Query1
// in Edit and keep "Veli" both in the edit and in the field.
TEST(ReadOnlyRegisterTest, RefusedStoreKeepsTheRowInEditState)
{
    RegisterFolder folder;
    folder.fillSample();
    ImmutableFile locked(folder.databasePath());
    if (!locked.active())
        GTEST_SKIP() << "the file system cannot make the file immutable";
    TForm1 form;
    TAyarFrm settings(form.options(), &form);
    form.show();
    auto *given = form.findChild<QLineEdit *>(QStringLiteral("DBEdit6"));
    given->selectAll();
    MainWindowTest::type(given, s("Veli"));
    BoxAnswer answer;
    form.findChild<QPushButton *>(QStringLiteral("PBtnKaydet"))->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(form.data().Query1.state(), db::DatasetState::Edit);
    EXPECT_EQ(given->text(), s("Veli"));
    EXPECT_EQ(form.data().Query1.fieldByName(QStringLiteral("Adi")).displayText(), s("Veli"));
}

} // namespace
