/*
 * Drives the start-up password prompt, the change-password window and the settings window's
 * protection box as a clerk would, then checks what win.ini holds. A DialogDriver is given, ahead
 * of time and in order, an action for each window expected to open and a button for each message
 * box. Each test then makes the blocking call and checks that the driver finished, which box texts
 * it saw and that no window arrived unexpected. Passwords are stored either through the fixture's
 * writeProtection or as raw bytes. The stored value is read back with storedHash, which accepts
 * only the pbkdf2-sha256 shape with 600000 rounds.
 */
#include "dialogdriver.h"
#include "settingswindowfixture.h"
#include "settings/passwordedit.h"
#include "settings/passwordhash.h"
#include "settings/tgetpasswdfrm.h"
#include "settings/tpasswdfrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace {

// The four ways a password window can be left; only Tamam submits the typed text.
enum class Leave { Tamam, Iptal, Escape, CloseBox };

// One try in the prompt "Şifre Gir".
struct Try {
    const char *typed;
    Leave leave;
};

void enterPassword(DialogDriver &driver, const QString &window, const char *editName, const Try &t)
{
    // The Try is copied into the lambda because the action runs later, when the window opens,
    // after a temporary Try from the caller may be gone. editName points at a literal.
    driver.then(window, [t, editName](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QString::fromLatin1(editName));
        // Cleared first so text from a previous wrong try is not extended.
        edit->clear();
        typeText(edit, QString::fromUtf8(t.typed));
        switch (t.leave) {
        case Leave::Tamam: w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click(); break;
        case Leave::Iptal: w->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click(); break;
        case Leave::Escape: QTest::keyClick(edit, Qt::Key_Escape); break;
        case Leave::CloseBox: w->close(); break;
        }
    });
}

// The change window filled in: the old password (when the field is open),
// the new one and its repeat.
void changePassword(DialogDriver &driver, const char *oldPassword, const char *newPassword,
                    const char *repeat)
{
    // Captured by value for the same reason. The old field is skipped when disabled, as it is
    // while no password is stored.
    driver.then(QStringLiteral("PassWdFrm"), [=](QWidget *w) {
        auto *old = w->findChild<QLineEdit *>(QStringLiteral("EdtEskiSifre"));
        if (old->isEnabled())
            typeText(old, QString::fromUtf8(oldPassword));
        typeText(w->findChild<QLineEdit *>(QStringLiteral("EdtYeniSifre")), QString::fromUtf8(newPassword));
        typeText(w->findChild<QLineEdit *>(QStringLiteral("EdtYeniSifreTekrar")), QString::fromUtf8(repeat));
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
}

// The value of "SSifre" when win.ini holds nothing else in its section but
// the password and, optionally, the switch.
QString storedHash(const QByteArray &winIni, const char *activeLine)
{
    // Anchored on the whole file: the section header, SSifre on the first line, then exactly
    // activeLine as the rest. Salt and hash are base64 of 24 and 44 characters.
    // DotMatchesEverythingOption lets the last group span CRLF lines.
    static const QRegularExpression shape(QStringLiteral(
        "^\\[Lodera\\]\r\nSSifre=(pbkdf2-sha256\\$600000\\$[A-Za-z0-9+/=]{24}\\$[A-Za-z0-9+/=]{44})\r\n(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = shape.match(QString::fromLatin1(winIni));
    // Any other shape or rest gives an empty string, which callers treat as failure.
    if (!m.hasMatch() || m.captured(2) != QString::fromLatin1(activeLine))
        return QString();
    return m.captured(1);
}

// Hashed goes through the fixture's writeProtection; AsIs writes the SSifre value byte for byte.
enum class Stored { Hashed, AsIs };

struct GateCase {
    const char *name;
    bool active;
    const char *stored;
    Stored how;
    // Compared byte for byte with each Tamam try to decide whether an error box is expected.
    const char *right;   // the password that opens; null when none does
    std::vector<Try> tries;
    bool goesOn;
};

class PasswordGate : public SettingsWindowTest, public ::testing::WithParamInterface<GateCase>
{
};

class PasswordTest : public SettingsWindowTest
{
protected:
    // Polls up to 5000 ms for every queued step to run. A false return lets ASSERT stop a test
    // whose dialogs never appeared.
    bool waitDone(const DialogDriver &d) { return QTest::qWaitFor([&] { return d.finished(); }, 5000); }
};

} // namespace

// The start-up gate through the real prompt: every wrong try shows the error
// and leaves the prompt open for another.
TEST_P(PasswordGate, AnswersAsTheClerkTyped)
{
    const GateCase &c = GetParam();
    if (c.how == Stored::Hashed)
        writeProtection(c.active, c.stored);
    else
        write(winIni(), QByteArray("[Lodera]\r\nActive=") + (c.active ? "1" : "0") + "\r\nSSifre=" + c.stored
                            + "\r\n");
    create();
    DialogDriver driver;
    QStringList expectedBoxes;
    for (const Try &t : c.tries) {
        enterPassword(driver, QStringLiteral("GetPassWdFrm"), "Edit1", t);
        // A Tamam whose text is not byte-equal to the right password must raise "Geçersiz şifre.",
        // so an OK answer is queued right after that try. Iptal, Escape and the close box raise no
        // box.
        if (t.leave == Leave::Tamam && (!c.right || qstrcmp(t.typed, c.right) != 0)) {
            driver.answerBox(QMessageBox::Ok);
            expectedBoxes << QStringLiteral("Geçersiz şifre.");
        }
    }
    // With the switch off no prompt opens, which is why that row queues no tries.
    EXPECT_EQ(window->AskPassword(PasswordPrompt::OnlyIfActive), c.goesOn);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.boxes(), expectedBoxes);
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(u',').toStdString();
}

// Worked rows: neither the lower-case nor the dotted capital form opens a capitalised password,
// and dotless letters do not open one with Turkish letters. A plain value is matched as typed. A
// value shaped like a cut-off hash is not compared as text, so typing it verbatim fails and only
// Iptal ends the prompt.
INSTANTIATE_TEST_SUITE_P(
    Start, PasswordGate,
    ::testing::Values(
        GateCase{"OffAsksNothingEvenWithAPassword", false, "gizli", Stored::Hashed, "gizli", {}, true},
        GateCase{"RightAtOnce", true, "gizli", Stored::Hashed, "gizli", {{"gizli", Leave::Tamam}}, true},
        GateCase{"WrongThenRight", true, "gizli", Stored::Hashed, "gizli",
                 {{"yanlis", Leave::Tamam}, {"", Leave::Tamam}, {"gizli", Leave::Tamam}}, true},
        GateCase{"CaseDiffers", true, "Gizli", Stored::Hashed, "Gizli",
                 {{"gizli", Leave::Tamam}, {"GİZLİ", Leave::Tamam}, {"", Leave::Iptal}}, false},
        GateCase{"TurkishLetters", true, "şifreÇ", Stored::Hashed, "şifreÇ",
                 {{"sifreC", Leave::Tamam}, {"şifreÇ", Leave::Tamam}}, true},
        GateCase{"Iptal", true, "gizli", Stored::Hashed, "gizli", {{"gizli", Leave::Iptal}}, false},
        GateCase{"Escape", true, "gizli", Stored::Hashed, "gizli",
                 {{"yanlis", Leave::Tamam}, {"gizli", Leave::Escape}}, false},
        GateCase{"CloseBox", true, "gizli", Stored::Hashed, "gizli", {{"gizli", Leave::CloseBox}}, false},
        // As an older copy of the program left it.
        GateCase{"PlainValue", true, "gizli", Stored::AsIs, "gizli",
                 {{"Gizli", Leave::Tamam}, {"gizli", Leave::Tamam}}, true},
        // Cut off or edited by hand: nothing opens it, and nothing breaks.
        GateCase{"DamagedHash", true, "pbkdf2-sha256$600000$AAAA", Stored::AsIs, nullptr,
                 {{"pbkdf2-sha256$600000$AAAA", Leave::Tamam}, {"", Leave::Tamam}, {"", Leave::Iptal}}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PasswordTest, PromptWindowLooksAsTheOfficeKnowsIt)
{
    TGetPassWdFrm prompt;
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Şifre Gir"));
    EXPECT_EQ(prompt.size(), QSize(259, 104));
    EXPECT_EQ(prompt.Edit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(prompt.Edit1->width(), 185);
    EXPECT_EQ(prompt.BitBtn1->size(), QSize(81, 27));
    // The Tamam button is the default, so Enter in the field submits.
    EXPECT_TRUE(prompt.BitBtn1->isDefault());
    DialogDriver driver;
    QWidget *focused = nullptr;
    driver.then(QStringLiteral("GetPassWdFrm"), [&](QWidget *w) {
        focused = w->focusWidget();
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_FALSE(prompt.Execute(PasswordVerifier(QStringLiteral("x"))));
    // Execute returns false when the prompt is rejected, and on arrival the focus must already be
    // in Edit1.
    EXPECT_EQ(focused, prompt.Edit1);
}

TEST_F(PasswordTest, FirstPasswordStartsInTheNewFieldAndRefusesAnEmptyOne)
{
    create();
    TPassWdFrm change;
    DialogDriver driver;
    QWidget *focused = nullptr;
    QWidget *focusedAtStart = nullptr;
    bool oldEnabled = true;
    driver.then(QStringLiteral("PassWdFrm"), [&](QWidget *w) {
        focusedAtStart = w->focusWidget();
        oldEnabled = change.EdtEskiSifre->isEnabled();
        // Tamam with every field empty must be refused with a box while the window stays open.
        change.BitBtn1->click();
    });
    driver.answerBox(QMessageBox::Ok);
    driver.then(QStringLiteral("PassWdFrm"), [&](QWidget *w) {
        focused = w->focusWidget();
        change.BitBtn2->click();
    });
    // A PasswordVerifier without a password is the first-password case: the old field is disabled
    // and focus starts in the new field.
    EXPECT_FALSE(change.Execute(PasswordVerifier()));
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(oldEnabled);
    EXPECT_EQ(focusedAtStart, change.EdtYeniSifre);
    EXPECT_EQ(focused, change.EdtYeniSifre) << "back in the field after the error";
    EXPECT_EQ(driver.boxes(), QStringList{QStringLiteral("Şifre olarak boşluk giremezsiniz")});
    // Fixed position and size; the height includes one 28-pixel row for the repeat.
    EXPECT_EQ(change.pos(), QPoint(212, 140));
    EXPECT_EQ(change.size(), QSize(268, 147)) << "one row of 28 more for the repeat";
}

TEST_F(PasswordTest, ChangeWindowTakesFifteenCharactersAndChecksTheOldPasswordExactly)
{
    TPassWdFrm change;
    DialogDriver driver;
    QWidget *focused = nullptr;
    QWidget *focusedAtStart = nullptr;
    driver.then(QStringLiteral("PassWdFrm"), [&](QWidget *w) {
        focusedAtStart = w->focusWidget();
        typeText(change.EdtEskiSifre, QStringLiteral("ESKI"));
        // maxLength 15 drops the sixteenth character, so the new and repeat fields both hold the
        // same 15 letters and count as alike though typed differently.
        typeText(change.EdtYeniSifre, QStringLiteral("abcdefghijklmnoP"));
        typeText(change.EdtYeniSifreTekrar, QStringLiteral("abcdefghijklmnoQ"));
        change.BitBtn1->click();
    });
    driver.answerBox(QMessageBox::Ok);
    driver.then(QStringLiteral("PassWdFrm"), [&](QWidget *w) {
        focused = w->focusWidget();
        change.EdtEskiSifre->clear();
        typeText(change.EdtEskiSifre, QStringLiteral("eski"));
        change.BitBtn1->click();
    });
    // The verifier compares exactly: the upper-case first attempt is refused with focus back in
    // the old field, then the lower-case one passes.
    const PasswordVerifier eski(QStringLiteral("eski"));
    EXPECT_TRUE(change.Execute(eski));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.boxes(), QStringList{QStringLiteral("Geçersiz şifre.")}) << "ESKI is not eski";
    EXPECT_EQ(focusedAtStart, change.EdtEskiSifre);
    EXPECT_EQ(focused, change.EdtEskiSifre) << "back in the wrong field after the error";
    EXPECT_EQ(change.GetNewPassword(), QStringLiteral("abcdefghijklmno")) << "the 16th character is refused";
    EXPECT_EQ(change.EdtYeniSifreTekrar->text(), QStringLiteral("abcdefghijklmno")) << "in the repeat as well";

    // The window is reused: a new Execute starts empty.
    driver.then(QStringLiteral("PassWdFrm"), [&](QWidget *) {
        EXPECT_TRUE(change.EdtEskiSifre->text().isEmpty());
        EXPECT_TRUE(change.EdtYeniSifre->text().isEmpty());
        EXPECT_TRUE(change.EdtYeniSifreTekrar->text().isEmpty());
        change.BitBtn2->click();
    });
    EXPECT_FALSE(change.Execute(eski));
}

// Setting the first password ticks the box at once; "İptal" then puts the box
// back as win.ini has it while the password stays stored.
TEST_F(PasswordTest, SettingAPasswordThenIptalKeepsThePasswordAndTheStoredSwitch)
{
    create();
    window->open();
    DialogDriver driver;
    // No old password exists, so changePassword leaves the disabled old field alone. The Yes
    // answers the confirmation question that follows.
    changePassword(driver, "", "Gizli15", "Gizli15");
    driver.answerBox(QMessageBox::Yes);
    QTest::mouseClick(window->ChangePasswdBtn, Qt::LeftButton);
    ASSERT_TRUE(waitDone(driver));
    EXPECT_EQ(driver.boxes(), QStringList{QStringLiteral("Şu anki şifreyi değiştirmek istiyor musunuz?")});
    EXPECT_TRUE(window->SifreChk->isEnabled());
    EXPECT_TRUE(window->SifreChk->isChecked());
    // Right after the change only SSifre is in the section (storedHash with an empty rest); the
    // Active line is written later.
    const QString hash = storedHash(bytes(winIni()), "");
    EXPECT_FALSE(hash.isEmpty()) << "only the hash, Active follows only on Tamam: " << bytes(winIni()).constData();
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("Gizli15"), hash));

    // Cancel puts the box back to the stored switch, off, without another prompt, while the hash
    // stays stored.
    QTest::mouseClick(window->CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(window->SifreChk->isChecked());
    EXPECT_TRUE(window->SifreChk->isEnabled());
    EXPECT_TRUE(driver.unexpected().isEmpty()) << "the program's own ticking asked nothing";

    // The end of the program writes the switch as the box holds it.
    destroy();
    // At destruction the switch is written after the hash as Active=0, and the hash is unchanged.
    EXPECT_EQ(storedHash(bytes(winIni()), "Active=0\r\n"), hash) << bytes(winIni()).constData();
}

TEST_F(PasswordTest, ChangingNeedsTheOldPasswordAndAYes)
{
    writeProtection(true, "eski");
    create();
    window->open();
    DialogDriver driver;
    const QByteArray before = bytes(winIni());
    // Refused at the question: nothing changes.
    changePassword(driver, "eski", "yeni", "yeni");
    // Answering No to the question must leave win.ini byte-identical.
    driver.answerBox(QMessageBox::No);
    QTest::mouseClick(window->ChangePasswdBtn, Qt::LeftButton);
    ASSERT_TRUE(waitDone(driver));
    EXPECT_EQ(bytes(winIni()), before);

    changePassword(driver, "eski", "yeni", "yeni");
    driver.answerBox(QMessageBox::Yes);
    QTest::mouseClick(window->ChangePasswdBtn, Qt::LeftButton);
    ASSERT_TRUE(waitDone(driver));
    EXPECT_TRUE(window->ReadStoredPassword().matches(QStringLiteral("yeni")));
    // After Yes only the new password matches the stored value.
    EXPECT_FALSE(window->ReadStoredPassword().matches(QStringLiteral("eski")));
    window->close();
}

TEST_F(PasswordTest, PasswordThatCannotBeWrittenLeavesEverythingAsItWas)
{
    // win.ini is a folder: no write can succeed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("win.ini")));
    create();
    window->open();
    DialogDriver driver;
    changePassword(driver, "", "yeni", "yeni");
    driver.answerBox(QMessageBox::Yes);
    // Yes to the question, then Ok to the failure box.
    driver.answerBox(QMessageBox::Ok);
    QTest::mouseClick(window->ChangePasswdBtn, Qt::LeftButton);
    ASSERT_TRUE(waitDone(driver));
    EXPECT_EQ(driver.boxes().value(1), QStringLiteral("Şifre yazılamadı"));
    // After the failed write the box is neither enabled nor ticked, as before any password.
    EXPECT_FALSE(window->SifreChk->isEnabled());
    EXPECT_FALSE(window->SifreChk->isChecked());
    window->close();
    // The end of the program cannot write the switch either, and says so.
    driver.answerBox(QMessageBox::Ok);
    destroy();
    ASSERT_EQ(driver.boxes().size(), 3);
    // Destruction raises a third box whose text names the win.ini path.
    EXPECT_TRUE(driver.boxes()[2].contains(winIni())) << driver.boxes()[2].toStdString();
}

// The clerk's click on the protection box asks for the current password; a
// refused prompt puts the box back without asking again.
TEST_F(PasswordTest, ProtectionBoxFollowsThePrompt)
{
    // Clicking the box toggles it and opens the prompt. A cancelled prompt puts the box back
    // without a second prompt, while the right password keeps the new state. The stored switch
    // changes only on the settings window's Tamam.
    struct Row {
        const char *name;
        bool active;
        Try answer;
        bool boxAfter;
    } rows[] = {
        {"switch on, cancelled", false, {"gizli", Leave::Iptal}, false},
        {"switch on, confirmed", false, {"gizli", Leave::Tamam}, true},
        {"switch off, cancelled", true, {"", Leave::Escape}, true},
        {"switch off, confirmed", true, {"gizli", Leave::Tamam}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row rewrites win.ini, builds a fresh window and destroys it at the end, so rows
        // share no state.
        writeProtection(row.active, "gizli");
        create();
        window->open();
        ASSERT_TRUE(window->SifreChk->isEnabled());
        DialogDriver driver;
        enterPassword(driver, QStringLiteral("GetPassWdFrm"), "Edit1", row.answer);
        QTest::mouseClick(window->SifreChk, Qt::LeftButton);
        ASSERT_TRUE(waitDone(driver));
        EXPECT_EQ(window->SifreChk->isChecked(), row.boxAfter);
        EXPECT_TRUE(driver.unexpected().isEmpty()) << "putting the box back asked again";
        EXPECT_EQ(window->ReadProtectionActive(), row.active) << "written only on Tamam or at the end";
        QTest::mouseClick(window->OKBtn, Qt::LeftButton);
        EXPECT_EQ(window->ReadProtectionActive(), row.boxAfter);
        destroy();
    }
}

namespace {

int modeOf(const QString &file)
{
    // Permission bits masked to 0777, or -1 when stat fails.
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

// win.ini as an older copy of the program left it: the plain password, in a
// file everyone could read. The first right entry replaces the password by
// its hash and closes the file to others; later entries check the hash.
TEST_F(PasswordTest, PlainPasswordFromAnOlderCopyIsReplacedByItsHashAtTheFirstRightEntry)
{
    // Plain value holding a code page 1254 letter, with SSifre before Active.
    write(winIni(), "[Lodera]\r\nSSifre=Gizli \xDE" "ifre\r\nActive=1\r\n");
    // Readable by group and others at first, so the later 0600 check shows the rewrite narrowed
    // the permissions.
    ASSERT_TRUE(QFile::setPermissions(winIni(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    create();
    DialogDriver driver;
    // The first try differs only in case and is refused with one box; the second matches the plain
    // value exactly.
    enterPassword(driver, QStringLiteral("GetPassWdFrm"), "Edit1", {"gizli şifre", Leave::Tamam});
    driver.answerBox(QMessageBox::Ok);
    enterPassword(driver, QStringLiteral("GetPassWdFrm"), "Edit1", {"Gizli Şifre", Leave::Tamam});
    EXPECT_TRUE(window->AskPassword(PasswordPrompt::OnlyIfActive));
    EXPECT_EQ(driver.boxes(), QStringList{QStringLiteral("Geçersiz şifre.")});

    const QByteArray after = bytes(winIni());
    // After the rewrite SSifre holds a hash and Active=1 follows it.
    const QString hash = storedHash(after, "Active=1\r\n");
    ASSERT_FALSE(hash.isEmpty()) << after.constData();
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("Gizli Şifre"), hash));
    EXPECT_EQ(modeOf(winIni()), 0600);

    // Now the hash answers, and a right entry leaves it as it is.
    enterPassword(driver, QStringLiteral("GetPassWdFrm"), "Edit1", {"Gizli Şifre", Leave::Tamam});
    EXPECT_TRUE(window->AskPassword(PasswordPrompt::OnlyIfActive));
    // A second right entry must not rewrite the file, since a fresh hash would change the bytes.
    EXPECT_EQ(bytes(winIni()), after);
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(u',').toStdString();
}

// The change window checks, in this order: the old password, an empty new
// one, then the repeat. Each refusal keeps the window open with the focus in
// the field to put right.
TEST_F(PasswordTest, NewPasswordMustBeTypedTwiceAlike)
{
    // Each row gives the three typed fields, the error text expected (null when accepted) and the
    // field that must hold the focus after the box. The order of checks shows in the rows: a wrong
    // old password wins even with an empty new one, and an empty new one wins over a different
    // repeat.
    const struct {
        const char *name;
        const char *oldTyped;
        const char *newTyped;
        const char *repeat;
        const char *box;       // null: accepted
        const char *focusAfter;
    } rows[] = {
        {"old wrong comes first", "ESKI", "", "x", "Geçersiz şifre.", "EdtEskiSifre"},
        {"empty new comes before the repeat", "eski", "", "x", "Şifre olarak boşluk giremezsiniz", "EdtYeniSifre"},
        {"repeat differs", "eski", "yeni1", "yeni2", "Yeni şifreler birbirini tutmuyor.", "EdtYeniSifreTekrar"},
        {"repeat differs in case only", "eski", "Yeniİ", "yeniİ", "Yeni şifreler birbirini tutmuyor.",
         "EdtYeniSifreTekrar"},
        {"repeat left empty", "eski", "yeni", "", "Yeni şifreler birbirini tutmuyor.", "EdtYeniSifreTekrar"},
        {"both alike", "eski", "yeniŞ", "yeniŞ", nullptr, nullptr},
    };
    // One window serves every row; Execute starts each row with empty fields.
    TPassWdFrm change;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        DialogDriver driver;
        changePassword(driver, row.oldTyped, row.newTyped, row.repeat);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString focused;
        bool stillOpen = false;
        if (row.box) {
            // Queued only for refused rows: records the box's icon and buttons and dismisses it.
            // The next action sees the change window still open, records the focus and cancels.
            driver.then(QStringLiteral("box"), [&](QWidget *w) {
                auto *box = static_cast<QMessageBox *>(w);
                icon = box->icon();
                buttons = box->standardButtons();
                box->button(QMessageBox::Ok)->click();
            });
            driver.then(QStringLiteral("PassWdFrm"), [&](QWidget *w) {
                stillOpen = w->isVisible();
                focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
                change.BitBtn2->click();
            });
        }
        // Execute returns true only for the accepted row.
        EXPECT_EQ(change.Execute(PasswordVerifier(QStringLiteral("eski"))), row.box == nullptr);
        EXPECT_TRUE(driver.finished());
        EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(u',').toStdString();
        if (row.box) {
            EXPECT_EQ(driver.boxes(), QStringList{QString::fromUtf8(row.box)});
            EXPECT_EQ(icon, QMessageBox::Critical);
            EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(focused, QString::fromLatin1(row.focusAfter));
        } else {
            EXPECT_TRUE(driver.boxes().isEmpty());
            // The accepted password is the new field's text, Turkish letters included.
            EXPECT_EQ(change.GetNewPassword(), QString::fromUtf8(row.newTyped));
        }
    }
}

TEST_F(PasswordTest, RepeatRowSitsUnderTheNewPasswordAndTabGoesOldNewRepeatButtons)
{
    TPassWdFrm change;
    PasswordEdit *repeat = change.EdtYeniSifreTekrar;
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->objectName(), QStringLiteral("EdtYeniSifreTekrar"));
    EXPECT_EQ(repeat->size(), change.EdtYeniSifre->size());
    EXPECT_EQ(repeat->width(), 169);
    EXPECT_EQ(repeat->maxLength(), 15);
    EXPECT_EQ(repeat->echoMode(), QLineEdit::Password);
    EXPECT_EQ(repeat->x(), change.EdtYeniSifre->x());
    EXPECT_EQ(repeat->y() - change.EdtYeniSifre->y(), 28);
    // The old, new and repeat rows are each 28 pixels apart.
    EXPECT_EQ(change.EdtYeniSifre->y() - change.EdtEskiSifre->y(), 28);
    QLabel *caption = nullptr;
    // The caption is found by its buddy, which ties it to the repeat field.
    for (QLabel *label : change.findChildren<QLabel *>())
        if (label->buddy() == repeat)
            caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Yeni Şifre (Tekrar):"));
    // The framed box holds the new row, and the buttons moved down below it.
    QWidget *box = repeat->parentWidget();
    EXPECT_TRUE(box->rect().contains(caption->geometry()));
    EXPECT_TRUE(box->rect().contains(repeat->geometry()));
    // The framed box ends above the buttons, and the buttons stay inside the window's height.
    EXPECT_LT(box->geometry().bottom(), change.BitBtn1->y());
    EXPECT_LE(change.BitBtn1->geometry().bottom(), change.height());

    DialogDriver driver;
    QStringList visited;
    driver.then(QStringLiteral("PassWdFrm"), [&](QWidget *w) {
        // Records the focused widget before each of five Tab presses, which gives the whole tab
        // order.
        for (int i = 0; i < 5; ++i) {
            visited << (w->focusWidget() ? w->focusWidget()->objectName() : QString());
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        }
        change.BitBtn2->click();
    });
    EXPECT_FALSE(change.Execute(PasswordVerifier(QStringLiteral("eski"))));
    EXPECT_EQ(visited, (QStringList{QStringLiteral("EdtEskiSifre"), QStringLiteral("EdtYeniSifre"),
                                    QStringLiteral("EdtYeniSifreTekrar"), QStringLiteral("BitBtn1"),
                                    QStringLiteral("BitBtn2")}));
}
