// Who the referral is for: the dependant the clerk chose stays chosen while
// nothing asks otherwise, and the dependant chooser never shows one person
// while the dependants list stands on another (the form would mix the two).
//
// Sample register: Ahmet YILMAZ (first row) has YILMAZ Elif (Kızı, first)
// and YILMAZ Can (Oğlu); Mehmet KAYA has no dependants.
#include "mainwindowfixture.h"

#include "boxanswer.h"

#include "app/mainreports.h"
#include "app/referralpanel.h"
#include "app/staffcolumn.h"
#include "records/db/maindatasets.h"
#include "records/ui/dblookupcombobox.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

class RecipientChoiceTest : public MainWindowTest
{
protected:
    ReferralPanel *panel() const { return form->Panel4; }
    void clickYakini() { QTest::mouseClick(panel()->RbYakini, Qt::LeftButton); }
    void chooseDependant(const QString &name)
    {
        DBLookupComboBox *chooser = panel()->ComboBox1;
        const int i = chooser->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        chooser->setCurrentIndex(i);
        emit chooser->activated(i);
    }
    QString currentStaff() const
    {
        return form->data().Query1.fieldByName(QStringLiteral("Birlestir")).displayText();
    }
    QString currentDependant() const
    {
        const db::Dataset &d = form->data().QueryDetail;
        return d.isEmpty() ? QString() : d.fieldByName(QStringLiteral("Birlestir")).displayText();
    }
    // The recipient text of the patient form after "Hasta Sevki".
    QString printedRecipient()
    {
        BoxAnswer no(QMessageBox::No); // the statistics question, if the options ask it
        QTest::mouseClick(panel()->BtnHasta, Qt::LeftButton);
        auto *memo = qobject_cast<TfrxCustomMemoView *>(form->reports().RpHasta()->FindObject(QStringLiteral("MHasta")));
        return memo ? memo->Lines().join(QLatin1Char('\n')) : QStringLiteral("<none>");
    }
    void search(const QString &text)
    {
        Panel1Edit()->clear();
        type(Panel1Edit(), text);
    }
    QLineEdit *Panel1Edit() const { return form->Panel1->Edit1; }
};

TEST_F(RecipientChoiceTest, YakiniClickedAgainKeepsTheChosenDependant)
{
    clickYakini();
    chooseDependant(s("YILMAZ Can"));
    clickYakini(); // already chosen
    EXPECT_TRUE(panel()->RbYakini->isChecked());
    EXPECT_EQ(panel()->GroupBox1->height(), 112);
    EXPECT_EQ(panel()->ComboBox1->currentText(), s("YILMAZ Can"));
    EXPECT_EQ(currentDependant(), s("YILMAZ Can"));
    EXPECT_EQ(printedRecipient(), s("YILMAZ Can - Oğlu"));

    // Choosing "Yakını" anew, after "Kendisi", still starts without a choice.
    QTest::mouseClick(panel()->RbKendi, Qt::LeftButton);
    clickYakini();
    EXPECT_EQ(panel()->ComboBox1->currentIndex(), -1);
}

// Back on a staff member by the search box, not through the grid ("Yakını"
// stays chosen): the dependants are read again with the first one current,
// and the chooser shows no choice, as when "Yakını" was just chosen. The
// clerk chooses again; the form never puts one dependant's name before
// another's relationship.
TEST_F(RecipientChoiceTest, ChooserShowsNoChoiceAfterTheStaffListMovesAwayAndBack)
{
    clickYakini();
    chooseDependant(s("YILMAZ Can"));
    search(s("Meh"));
    ASSERT_EQ(currentStaff(), s("Mehmet KAYA"));
    search(s("Ahm"));
    ASSERT_EQ(currentStaff(), s("Ahmet YILMAZ"));
    ASSERT_TRUE(panel()->RbYakini->isChecked());

    EXPECT_EQ(currentDependant(), s("YILMAZ Elif"));
    EXPECT_EQ(panel()->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(panel()->ComboBox1->currentText(), QString());
    EXPECT_EQ(printedRecipient(), s(" - Kızı"));

    chooseDependant(s("YILMAZ Can"));
    EXPECT_EQ(printedRecipient(), s("YILMAZ Can - Oğlu"));
}

// The dependants list moved by the "Aile Bireyleri" page's list box: the
// chooser follows the row it stands on.
TEST_F(RecipientChoiceTest, ChooserFollowsTheCurrentDependant)
{
    clickYakini();
    chooseDependant(s("YILMAZ Can"));
    form->data().QueryDetail.first();
    EXPECT_EQ(panel()->ComboBox1->currentText(), s("YILMAZ Elif"));
    EXPECT_EQ(printedRecipient(), s("YILMAZ Elif - Kızı"));
}

} // namespace
