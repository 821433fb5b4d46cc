// The record pages refuse what makes no sense with a clear answer: a staff
// member without any name is not stored, "Sil" with nothing to delete asks
// nothing, and the error texts the clerk reads never carry the program's
// internal dataset names.
#include "mainwindowfixture.h"

#include "boxanswer.h"

#include "app/dataentrypanel.h"
#include "records/db/maindatasets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// The internal names of the program's datasets; none may reach a box.
const char *const internalNames[] = {"Query1", "QueryDetail", "Table1", "TableUnvan",
                                     "TableSKurum", "QIstatistik", "ADOQuery1"};

void expectNoInternalName(const QString &text)
{
    for (const char *name : internalNames)
        EXPECT_FALSE(text.contains(QLatin1String(name))) << name << " in: " << text.toStdString();
}

using StaffNameTest = MainWindowTest;

TEST_F(StaffNameTest, StaffMemberWithoutAnyNameIsRefusedAndStaysInEdit)
{
    const struct {
        const char *name;
        const char *given;
        const char *surname;
        bool stored;
    } cases[] = {
        {"NoNameAtAll", "", "", false},
        {"OnlyBlanks", "  ", " ", false},
        {"GivenNameOnly", "Veli", "", true},
        {"SurnameOnly", "", "KARA", true},
    };
    db::Dataset &staff = form->data().Query1;
    form->ToolBtn2Click();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        find<QPushButton>("PBtnEkle")->click();
        // Something typed, so the row is kept for storing rather than dropped.
        type(find<QWidget>("DBEdit10"), QStringLiteral("S-1"));
        if (*c.given)
            type(find<QWidget>("DBEdit6"), s(c.given));
        if (*c.surname)
            type(find<QWidget>("DBEdit8"), s(c.surname));
        const int before = staff.recordCount();
        BoxAnswer answer(QMessageBox::Ok);
        idle();
        find<QPushButton>("PBtnKaydet")->click();
        if (c.stored) {
            EXPECT_TRUE(answer.seen().empty());
            EXPECT_EQ(staff.state(), db::DatasetState::Browse);
            continue;
        }
        ASSERT_EQ(answer.seen().size(), 1u);
        EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(answer.seen()[0].title, s("Lodera"));
        EXPECT_EQ(answer.seen()[0].buttons, QMessageBox::Ok);
        EXPECT_TRUE(answer.seen()[0].text.contains(s("adı ve soyadı"))) << answer.seen()[0].text.toStdString();
        EXPECT_EQ(staff.state(), db::DatasetState::Insert);
        EXPECT_EQ(staff.recordCount(), before);
        EXPECT_EQ(find<QLineEdit>("DBEdit10")->text(), QStringLiteral("S-1"));
        staff.cancel();
    }
    stop();
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Personel")), QStringLiteral("14"));
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Personel WHERE trim(Birlestir) = ''")),
              QStringLiteral("0"));
}

// Moving away from the nameless row stores it first, and is refused the same way.
TEST_F(StaffNameTest, MovingAwayFromANamelessRowIsRefusedToo)
{
    find<QPushButton>("PBtnEkle")->click();
    type(find<QWidget>("DBEdit10"), QStringLiteral("S-1"));
    BoxAnswer answer(QMessageBox::Ok);
    type(form->findChild<QLineEdit *>(QStringLiteral("Edit1")), s("M"));
    EXPECT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(form->data().Query1.state(), db::DatasetState::Insert);
}

// Every record page, over a register without any row.
class EmptyPagesTest : public MainWindowTest
{
protected:
    void fill() override {}
};

TEST_F(EmptyPagesTest, SilWithNothingToDeleteAsksNothing)
{
    form->ToolBtn2Click();
    for (const char *button : {"PBtnSil", "YBtnSil", "UBtnSil", "ABtnSil", "SBtnSil"}) {
        SCOPED_TRACE(button);
        BoxAnswer answer(QMessageBox::Yes);
        find<QPushButton>(button)->click();
        EXPECT_TRUE(answer.texts().isEmpty()) << answer.texts().join(QLatin1Char('\n')).toStdString();
    }
}

using DependantsSilTest = MainWindowTest;

TEST_F(DependantsSilTest, SilOnAStaffMemberWithoutDependantsAsksNothing)
{
    form->data().Query1.next(); // Mehmet KAYA has none
    ASSERT_TRUE(form->data().QueryDetail.isEmpty());
    BoxAnswer answer(QMessageBox::Yes);
    find<QPushButton>("ABtnSil")->click();
    EXPECT_TRUE(answer.texts().isEmpty()) << answer.texts().join(QLatin1Char('\n')).toStdString();
}

// The database refuses a change (here a trigger stands for a locked or
// damaged file): the box says what failed and why, without the program's
// internal names or the statement.
TEST_F(MainWindowTest, RefusedChangesNameNoInternalDataset)
{
    folder.exec(QStringLiteral(
        "CREATE TRIGGER nodelete BEFORE DELETE ON Yakinlar BEGIN SELECT RAISE(ABORT, 'kilitli'); END;"
        "CREATE TRIGGER noupdate BEFORE UPDATE ON Personel BEGIN SELECT RAISE(ABORT, 'kilitli'); END;"
        "CREATE TRIGGER noinsert BEFORE INSERT ON Sabit BEGIN SELECT RAISE(ABORT, 'kilitli'); END;"));
    const struct {
        const char *name;
        std::function<void()> act;
        const char *words;
    } cases[] = {
        {"DeleteDependant", [this] { find<QPushButton>("ABtnSil")->click(); }, "Kayıt silinemedi"},
        {"StoreStaff",
         [this] {
             auto *given = find<QLineEdit>("DBEdit6");
             given->selectAll();
             type(given, s("Veli"));
             idle(); // "Kaydet" is enabled while the row is edited
             find<QPushButton>("PBtnKaydet")->click();
         },
         "Kayıt yazılamadı"},
        {"AddSignatory",
         [this] {
             find<QPushButton>("YBtnEkle")->click();
             type(find<QWidget>("DBEdit12"), s("Can"));
             idle();
             find<QPushButton>("YBtnKaydet")->click();
         },
         "Kayıt eklenemedi"},
    };
    form->ToolBtn2Click();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Yes to the delete question; the error box has OK alone.
        BoxAnswer answer(QMessageBox::Yes);
        c.act();
        QStringList errors;
        for (const BoxAnswer::Seen &seen : answer.seen())
            if (seen.icon == QMessageBox::Critical)
                errors << seen.text;
        ASSERT_EQ(errors.size(), 1) << answer.texts().join(QLatin1Char('\n')).toStdString();
        expectNoInternalName(errors[0]);
        EXPECT_FALSE(errors[0].contains(QStringLiteral("Sorgu:"))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(s(c.words))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("kilitli"))) << errors[0].toStdString();
    }
}

} // namespace
