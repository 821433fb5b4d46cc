/*
 * Checks that installTextRule changes the letters typed into a QLineEdit by the Turkish casing
 * rules, and that installCp1254Filter drops characters the code page lacks. Each test builds a
 * bare QLineEdit and installs a rule before any input arrives. It then feeds key events through
 * type(), input-method commits, shortcuts or programmatic setText/insert, and compares the
 * resulting text. The tests show that only typed or committed text is changed, and that it still
 * passes through the line edit's normal editing path: maxLength, textEdited and undo.
 */
#include "records/ui/turkishtextrules.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types text one character at a time as a keyboard does, key code and text,
// so that non-ASCII letters arrive exactly as a Turkish keyboard sends them.
void type(QLineEdit *edit, const QString &text)
{
    for (QChar c : text) {
        // Qt::Key_A to Key_Z equal the upper-case ASCII codes, so 'a' is sent as key 0x41 with
        // text "a". Any non-ASCII letter, such as 'ş', gets Qt::Key_unknown, so the rule has to go
        // by the event's text and not its key code.
        const int key = c.unicode() < 0x80 ? int(QChar(c).toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        // sendEvent delivers the event synchronously, so the edit's text is already updated when
        // type() returns.
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

// name becomes the test-name suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P, so it
// must be a valid identifier; typed and expected are UTF-16 literals.
struct TypingRow
{
    const char *name;
    TextRule rule;
    const char16_t *typed;
    const char16_t *expected;
};

class TypingRules : public ::testing::TestWithParam<TypingRow> {};

TEST_P(TypingRules, ChangeTypedLetters)
{
    const TypingRow &row = GetParam();
    QLineEdit edit;
    installTextRule(&edit, row.rule);
    type(&edit, QString::fromUtf16(row.typed));
    EXPECT_EQ(edit.text(), QString::fromUtf16(row.expected));
}

// Turkish casing is expected throughout: i gives İ and ı gives I. Under Capitals, q and w stay
// lower case ("qwERTY"), and â is left alone under TitleCase. Letters such as ā and я are refused
// while € passes. So "kāzım" gives "Kzım": the ā vanishes and z follows K, so it is not a word
// start.
INSTANTIATE_TEST_SUITE_P(Rows, TypingRules, ::testing::Values(
    TypingRow{"words", TextRule::TitleCase, u"ahmet can", u"Ahmet Can"},
    TypingRow{"dotted_i", TextRule::TitleCase, u"istanbul", u"İstanbul"},
    TypingRow{"dotless_i", TextRule::TitleCase, u"ılgaz", u"Ilgaz"},
    TypingRow{"after_full_stop", TextRule::TitleCase, u"a.b", u"A.B"},
    TypingRow{"after_blank", TextRule::TitleCase, u"x y", u"X Y"},
    TypingRow{"turkish_letters_first", TextRule::TitleCase, u"çağrı şen ömer ünal ğ", u"Çağrı Şen Ömer Ünal Ğ"},
    TypingRow{"circumflex_unchanged", TextRule::TitleCase, u"âli", u"âli"},
    TypingRow{"digits_then_letters", TextRule::TitleCase, u"12 ekim", u"12 Ekim"},
    TypingRow{"surname", TextRule::Capitals, u"şahin", u"ŞAHİN"},
    TypingRow{"q_and_w_stay", TextRule::Capitals, u"qwerty", u"qwERTY"},
    TypingRow{"surname_dotless", TextRule::Capitals, u"ışık çağ ünlü öz", u"IŞIK ÇAĞ ÜNLÜ ÖZ"},
    TypingRow{"refused_title", TextRule::TitleCase, u"kāzım", u"Kzım"},
    TypingRow{"refused_capitals", TextRule::Capitals, u"ā€я", u"€"}),
    [](const auto &info) { return std::string(info.param.name); });

// Whether a letter starts a word depends on the character before the caret, not on the end of the
// text. With "Ali" and the caret at 1, 'b' follows 'A' and stays lower, giving "Abli". At 4 in
// "Ali Can" the 'i' follows a blank and becomes 'İ'.
TEST(TypingRules, LookAtTheCharacterBeforeTheCaret)
{
    QLineEdit edit;
    installTextRule(&edit, TextRule::TitleCase);
    edit.setText(QStringLiteral("Ali"));
    edit.setCursorPosition(1);
    type(&edit, QStringLiteral("b"));
    EXPECT_EQ(edit.text(), QStringLiteral("Abli"));

    edit.setText(QStringLiteral("Ali Can"));
    edit.setCursorPosition(4);
    type(&edit, QStringLiteral("i"));
    EXPECT_EQ(edit.text(), QStringLiteral("Ali İCan"));

    // A selection is replaced; the character before its start decides.
    edit.setText(QStringLiteral("ali veli"));
    // Position 4 with length 4 selects "veli"; the blank before it makes the first typed 'a' an
    // 'A'. After selectAll nothing precedes the selection, so 'e' becomes 'E'.
    edit.setSelection(4, 4);
    type(&edit, QStringLiteral("ayşe"));
    EXPECT_EQ(edit.text(), QStringLiteral("ali Ayşe"));
    edit.selectAll();
    type(&edit, QStringLiteral("ece"));
    EXPECT_EQ(edit.text(), QStringLiteral("Ece"));
}

// setText and insert are not key events, so lower-case text set by the program stays as it is even
// under Capitals.
TEST(TypingRules, LeaveSetAndInsertedTextAlone)
{
    QLineEdit edit;
    installTextRule(&edit, TextRule::Capitals);
    edit.setText(QStringLiteral("şahin"));
    edit.insert(QStringLiteral(" yılmaz"));
    EXPECT_EQ(edit.text(), QStringLiteral("şahin yılmaz"));
}

// The fourth letter is dropped by maxLength, and textEdited fires once per accepted key with the
// already changed text, so the rule's output counts as user typing.
TEST(TypingRules, ChangedLettersStillCountAsTyping)
{
    QLineEdit edit;
    edit.setMaxLength(3);
    installTextRule(&edit, TextRule::Capitals);
    QStringList edited;
    QObject::connect(&edit, &QLineEdit::textEdited, [&](const QString &t) { edited.append(t); });
    type(&edit, QStringLiteral("ayşe"));
    EXPECT_EQ(edit.text(), QStringLiteral("AYŞ"));
    EXPECT_EQ(edited, (QStringList{QStringLiteral("A"), QStringLiteral("AY"), QStringLiteral("AYŞ")}));
    edit.undo();
    EXPECT_EQ(edit.text(), QString());  // one undo step, as typed text
}

// Ctrl+A and Backspace must reach QLineEdit's own shortcut handling untouched by the rule.
TEST(TypingRules, ShortcutsStillWork)
{
    QLineEdit edit;
    installTextRule(&edit, TextRule::TitleCase);
    edit.setText(QStringLiteral("ali"));
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("ali"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QString());
}

// A commit string is treated like typed text: after "Ali " the ş starts a word and becomes Ş, and
// ā is refused, so "şenāl" gives "Şenl".
TEST(TypingRules, InputMethodCommitsFollowTheRule)
{
    QLineEdit edit;
    installTextRule(&edit, TextRule::TitleCase);
    edit.setText(QStringLiteral("Ali "));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("şenāl"));
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), QStringLiteral("Ali Şenl"));
}

// ā and я are not in Windows-1254 and are dropped, while ğ, ü, ş, € and the blank are in it and
// are kept.
TEST(Cp1254Filter, RefusesOnlyWhatTheCodePageLacks)
{
    QLineEdit edit;
    installCp1254Filter(&edit);
    type(&edit, QStringLiteral("12ā ğüş €я"));
    EXPECT_EQ(edit.text(), QStringLiteral("12 ğüş €"));
}

} // namespace
