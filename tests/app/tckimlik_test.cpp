// A wrong T.C. kimlik number on the staff page and the dependants page: the
// box is marked and the status bar says why, another row brings its own
// number's verdict, and storing a wrongly typed number asks once whether to
// keep it.
#include "mainwindowfixture.h"

#include "app/dataentrypanel.h"
#include "app/panelstatusbar.h"
#include "boxanswer.h"
#include "records/db/maindatasets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const Length = "T.C. Kimlik No 11 haneli olmalı.";
const char *const NotDigits = "T.C. Kimlik No yalnız rakamlardan oluşur.";
const char *const LeadingZero = "T.C. Kimlik No 0 ile başlayamaz.";
const char *const CheckDigits = "T.C. Kimlik No'nun kontrol haneleri tutmuyor.";

// Both boxes, each with its page, a neighbour to move the focus to, its
// "Kaydet" and where its row is stored.
struct BoxPage {
    const char *name;
    int tab;
    const char *box;
    const char *neighbour;
    const char *kaydet;
    const char *table;
};

const BoxPage staffPage{"Personel", 0, "DBEdit21", "DBEdit6", "PBtnKaydet", "Personel"};
const BoxPage dependantsPage{"Aile", 4, "DBEdit7", "DBEdit18", "ABtnKaydet", "Yakinlar"};

class TcKimlikTest : public MainWindowTest
{
protected:
    // The sample register; the third staff member has a number with wrong
    // check digits on record, the second a right one, the first none.
    void fill() override
    {
        folder.fillSample();
        folder.exec(QStringLiteral("UPDATE Personel SET TCKimlik = '10000000146' WHERE SiraNo = 2;"
                                   "UPDATE Personel SET TCKimlik = '12345678951' WHERE SiraNo = 3;"));
    }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void openPage(const BoxPage &page)
    {
        form->ToolBtn2Click();
        find<QTabBar>("TabSet1")->setCurrentIndex(page.tab);
    }
    QLineEdit *box(const BoxPage &page) { return find<QLineEdit>(page.box); }
    // What the box is marked for: empty while it is not marked.
    static QString mark(const QLineEdit *edit) { return edit->property("tcKimlikProblem").toString(); }
    QString message() { return form->StatusBar1->panelText(1); }
    // Where the focus is once the main window is active again after a box
    // (the test platform leaves the reactivation to the test).
    QWidget *focusAfterTheBox()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return QApplication::focusWidget();
    }

    // Types into the box with the focus in it; '\b' is the backspace key.
    void typeKeys(QLineEdit *edit, const QString &keys)
    {
        edit->setFocus();
        for (QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                type(edit, QString(c));
        }
    }
    QString stored(const BoxPage &page, const char *where)
    {
        return folder.scalar(QStringLiteral("SELECT ifnull(TCKimlik, '') FROM %1 WHERE %2")
                                 .arg(QLatin1String(page.table), QLatin1String(where)));
    }
};

TEST_F(TcKimlikTest, TypedNumberIsMarkedWithItsReason)
{
    const struct {
        const char *name;
        const char *keys;
        const char *reason;  // once the clerk leaves the box
        bool whileTyping;    // already marked before the box is left
    } cases[] = {
        {"Valid", "10000000146", "", false},
        {"TenDigits", "1000000014", Length, false},
        {"Letters", "10000abc146", NotDigits, true},
        {"LeadingZero", "02345678950", LeadingZero, true},
        {"WrongCheckDigit", "12345678951", CheckDigits, true},
        {"TypedThenDeleted", "0\b", "", false},
    };
    for (const BoxPage &page : {staffPage, dependantsPage}) {
        openPage(page);
        QLineEdit *edit = box(page);
        const QColor normal = edit->palette().color(QPalette::Base);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(page.name) + " " + c.name);
            typeKeys(edit, s(c.keys));
            ASSERT_TRUE(edit->hasFocus());
            EXPECT_EQ(mark(edit), c.whileTyping ? s(c.reason) : QString());

            find<QWidget>(page.neighbour)->setFocus();
            EXPECT_EQ(mark(edit), s(c.reason));
            if (*c.reason) {
                EXPECT_EQ(message(), QLatin1Char(' ') + s(c.reason));
                EXPECT_EQ(edit->statusTip(), s(c.reason));
                EXPECT_NE(edit->palette().color(QPalette::Base), normal);
            }

            // Undoing the edit brings back the row's empty box, unmarked.
            form->data().Query1.cancel();
            form->data().QueryDetail.cancel();
            EXPECT_EQ(edit->text(), QString());
            EXPECT_EQ(mark(edit), QString());
            EXPECT_EQ(edit->palette().color(QPalette::Base), normal);
            if (*c.reason) {
                EXPECT_EQ(message(), QStringLiteral(" "));
            }
        }
    }
}

TEST_F(TcKimlikTest, OnceMarkedTheBoxIsCheckedAtEveryKey)
{
    openPage(staffPage);
    QLineEdit *edit = box(staffPage);
    typeKeys(edit, QStringLiteral("1000000014"));
    find<QWidget>("DBEdit6")->setFocus();
    ASSERT_EQ(mark(edit), s(Length));

    // Back in the box, still short: the mark stays while the clerk works.
    typeKeys(edit, QStringLiteral("\b"));
    EXPECT_EQ(mark(edit), s(Length));
    typeKeys(edit, QStringLiteral("46"));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("10000000146"));
    EXPECT_EQ(mark(edit), QString());
    EXPECT_EQ(message(), QStringLiteral(" "));
}

TEST_F(TcKimlikTest, AnotherRowBringsItsOwnNumbersVerdict)
{
    openPage(staffPage);
    QLineEdit *edit = box(staffPage);
    db::Dataset &staff = form->data().Query1;
    const struct {
        int row;
        const char *reason;
    } rows[] = {{3, CheckDigits}, {2, ""}, {3, CheckDigits}, {1, ""}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        staff.setRecNo(r.row);
        EXPECT_EQ(mark(edit), s(r.reason));
        EXPECT_EQ(message(), QLatin1Char(' ') + s(r.reason));
    }
}

// A wrong number of the register is shown marked, but a change of something
// else on its row is stored without a question: nobody typed that number now.
TEST_F(TcKimlikTest, WrongNumberOnRecordDoesNotStopAnotherChange)
{
    openPage(staffPage);
    form->data().Query1.setRecNo(3);
    type(find<QWidget>("DBEdit10"), QStringLiteral("S-9"));
    idle();
    BoxAnswer answer(QMessageBox::No);
    find<QPushButton>("PBtnKaydet")->click();
    EXPECT_TRUE(answer.texts().isEmpty()) << answer.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->data().Query1.state(), db::DatasetState::Browse);
    EXPECT_EQ(mark(box(staffPage)), s(CheckDigits));
}

TEST_F(TcKimlikTest, KaydetAsksOnceAboutAWrongTypedNumber)
{
    const QString question =
        s("'12345678951' geçerli bir T.C. Kimlik No değil.\n"
          "T.C. Kimlik No'nun kontrol haneleri tutmuyor.\n\nYine de kaydedilsin mi?");
    for (const BoxPage &page : {staffPage, dependantsPage}) {
        SCOPED_TRACE(page.name);
        openPage(page);
        db::Dataset &ds = page.tab == 0 ? form->data().Query1 : form->data().QueryDetail;
        const char *row = page.tab == 0 ? "SiraNo = 1" : "Adi = 'Elif'";
        QLineEdit *edit = box(page);
        typeKeys(edit, QStringLiteral("12345678951"));
        find<QWidget>(page.neighbour)->setFocus();
        idle();

        {
            // "Hayır": nothing stored, the row stays in edit with what was
            // typed, the focus goes back to the box, and no error box follows.
            BoxAnswer answer(QMessageBox::No);
            find<QPushButton>(page.kaydet)->click();
            ASSERT_EQ(answer.seen().size(), 1u) << answer.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Warning);
            EXPECT_EQ(answer.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(answer.seen()[0].text, question);
            EXPECT_EQ(ds.state(), db::DatasetState::Edit);
            EXPECT_EQ(edit->text(), QStringLiteral("12345678951"));
            EXPECT_EQ(focusAfterTheBox(), edit);
            EXPECT_EQ(stored(page, row), QString());
        }
        {
            // Asked again, as nothing was kept; "Evet" stores.
            BoxAnswer answer(QMessageBox::Yes);
            find<QPushButton>(page.kaydet)->click();
            ASSERT_EQ(answer.seen().size(), 1u);
            EXPECT_EQ(ds.state(), db::DatasetState::Browse);
            EXPECT_EQ(stored(page, row), QStringLiteral("12345678951"));
        }
        {
            // The kept number is not asked about again for its row.
            BoxAnswer answer(QMessageBox::No);
            type(find<QWidget>(page.neighbour), QStringLiteral("x"));
            idle();
            find<QPushButton>(page.kaydet)->click();
            EXPECT_TRUE(answer.texts().isEmpty()) << answer.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(ds.state(), db::DatasetState::Browse);
        }
    }
}

// Moving to another staff member stores what is pending first, on either
// page: the same question, and "Hayır" keeps the row and the list where they
// were, bringing the box into view even from another panel.
TEST_F(TcKimlikTest, AMoveThatStoresAsksAndHayirStaysOnTheRow)
{
    for (const BoxPage &page : {staffPage, dependantsPage}) {
        SCOPED_TRACE(page.name);
        openPage(page);
        db::Dataset &ds = page.tab == 0 ? form->data().Query1 : form->data().QueryDetail;
        QLineEdit *edit = box(page);
        typeKeys(edit, QStringLiteral("02345678950"));
        form->ToolBtn1Click();

        BoxAnswer answer(QMessageBox::No);
        type(find<QLineEdit>("Edit1"), QStringLiteral("M"));
        ASSERT_EQ(answer.seen().size(), 1u) << answer.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(answer.seen()[0].text.startsWith(s("'02345678950' geçerli bir T.C. Kimlik No değil.\n"
                                                        "T.C. Kimlik No 0 ile başlayamaz.")));
        EXPECT_EQ(form->data().Query1.recNo(), 1);
        EXPECT_EQ(ds.state(), db::DatasetState::Edit);
        EXPECT_EQ(edit->text(), QStringLiteral("02345678950"));
        EXPECT_TRUE(form->Panel6->isVisible());
        EXPECT_EQ(form->Panel6->TabSet1->currentIndex(), page.tab);
        EXPECT_EQ(focusAfterTheBox(), edit);

        ds.cancel();
        find<QLineEdit>("Edit1")->clear();
    }
}

// "Evet" is given once per typed number: when the database then refuses the
// store, trying again shows the refusal without asking a second time.
TEST_F(TcKimlikTest, EvetIsNotAskedAgainWhenTheStoreIsRetried)
{
    folder.exec(QStringLiteral(
        "CREATE TRIGGER noupdate BEFORE UPDATE ON Personel BEGIN SELECT RAISE(ABORT, 'kilitli'); END;"));
    openPage(staffPage);
    typeKeys(box(staffPage), QStringLiteral("1234"));
    idle();
    BoxAnswer answer(QMessageBox::Yes);
    find<QPushButton>("PBtnKaydet")->click();
    find<QPushButton>("PBtnKaydet")->click();
    std::vector<QMessageBox::Icon> kinds;
    for (const BoxAnswer::Seen &seen : answer.seen())
        kinds.push_back(seen.icon);
    EXPECT_EQ(kinds, (std::vector{QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Critical}))
        << answer.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->data().Query1.state(), db::DatasetState::Edit);
}

} // namespace
