// The program's start with password protection on: nothing of the register
// may be on the screen before the right password. The real start runs over a
// sample register and a win.ini of the test's own; the prompt is answered as
// a clerk would, and what was on the screen at each prompt is recorded.
#include "app/programstart.h"
#include "app/referralpanel.h"
#include "app/tform1.h"
#include "boxanswer.h"
#include "platform/profilefile.h"
#include "registerfolder.h"
#include "settings/passwordedit.h"
#include "settings/protectionstore.h"
#include "settings/tgetpasswdfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

// What the screen showed while the prompt was up.
struct AtPrompt {
    QStringList visibleWindows;   // object names of the visible top-level windows
    bool promptStandsAlone = false;
    bool mainWindowVisible = true;
    bool mainWindowMapped = true;
    bool focusInPrompt = false;
    QPoint promptCentre;
    QPoint screenCentre;
    bool iconNull = true;
    int healthInstitutionsListed = -1;   // filled when the main window is shown
};

enum class Answer { Tamam, Iptal };

struct Entry {
    const char *typed;
    Answer answer;
};

class StartupGateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.fillSample();
        QFile::remove(ProfileFile::programIniPath());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }

    void TearDown() override
    {
        start.reset();
        if (m_oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        QFile::remove(ProfileFile::programIniPath());
    }

    void protect(bool active)
    {
        ProtectionStore().writePassword(QStringLiteral("Gizli15"));
        ProtectionStore().writeActive(active);
    }

    AtPrompt look(TGetPassWdFrm *prompt) const
    {
        AtPrompt seen;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                seen.visibleWindows << w->objectName();
        seen.promptStandsAlone = prompt->parentWidget() == nullptr;
        TForm1 *form = start->mainWindow();
        seen.mainWindowVisible = form->isVisible();
        seen.mainWindowMapped = form->windowHandle() != nullptr;
        // The prompt's edit holds the focus; nothing of the main window has it.
        const QWidget *focus = QApplication::focusWidget();
        seen.focusInPrompt = prompt->focusWidget() == prompt->Edit1 && (!focus || focus->window() == prompt);
        seen.promptCentre = prompt->frameGeometry().center();
        seen.screenCentre = prompt->screen()->availableGeometry().center();
        seen.iconNull = prompt->windowIcon().isNull();
        seen.healthInstitutionsListed = form->Panel4->ComboBox2->count();
        return seen;
    }

    // Runs the start, answering each showing of the prompt with the next
    // entry; error boxes are answered with OK.
    ProgramStart::Outcome run(const std::vector<Entry> &entries)
    {
        start = std::make_unique<ProgramStart>();
        BoxAnswer boxes;
        size_t next = 0;
        int idlePolls = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *prompt = qobject_cast<TGetPassWdFrm *>(QApplication::activeModalWidget());
            if (!prompt || !prompt->isVisible())
                return;
            if (next == entries.size()) {
                // More prompts than the test expected: give up rather than hang.
                if (++idlePolls == 300) {
                    ++extraPrompts;
                    prompt->reject();
                }
                return;
            }
            seen.push_back(look(prompt));
            const Entry &e = entries[next++];
            prompt->Edit1->clear();
            QTest::keyClicks(prompt->Edit1, QString::fromUtf8(e.typed));
            // The click returns once any error box has been answered.
            (e.answer == Answer::Tamam ? prompt->BitBtn1 : prompt->BitBtn2)->click();
        });
        timer.start(10);
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &timer, [this] { ++lastWindowClosed; });
        const ProgramStart::Outcome outcome = start->run();
        boxTexts = boxes.texts();
        return outcome;
    }

    RegisterFolder folder;
    QTemporaryDir config;
    std::unique_ptr<ProgramStart> start;
    std::vector<AtPrompt> seen;
    QStringList boxTexts;
    int extraPrompts = 0;
    int lastWindowClosed = 0;

private:
    QByteArray m_oldConfig;
};

void expectNothingOfTheRegisterShown(const AtPrompt &at)
{
    EXPECT_EQ(at.visibleWindows, QStringList{QStringLiteral("GetPassWdFrm")}) << "the prompt alone";
    EXPECT_TRUE(at.promptStandsAlone);
    EXPECT_FALSE(at.mainWindowVisible);
    EXPECT_FALSE(at.mainWindowMapped) << "never handed to the window system";
    EXPECT_TRUE(at.focusInPrompt);
    EXPECT_LE((at.promptCentre - at.screenCentre).manhattanLength(), 1)
        << at.promptCentre.x() << "," << at.promptCentre.y();
    EXPECT_FALSE(at.iconNull) << "known by the program's icon";
    EXPECT_EQ(at.healthInstitutionsListed, 0) << "the main window's show-time work waits for the password";
}

TEST_F(StartupGateTest, MainWindowAppearsOnlyAfterTheRightPassword)
{
    protect(true);
    ASSERT_TRUE(QApplication::activeModalWidget() == nullptr);
    const auto outcome = run({{"gizli15", Answer::Tamam}, {"Gizli15", Answer::Tamam}});
    EXPECT_EQ(outcome, ProgramStart::Outcome::RunEventLoop);
    ASSERT_EQ(seen.size(), 2u);
    {
        SCOPED_TRACE("first prompt");
        expectNothingOfTheRegisterShown(seen[0]);
    }
    {
        SCOPED_TRACE("after a wrong password");
        expectNothingOfTheRegisterShown(seen[1]);
    }
    EXPECT_EQ(boxTexts, QStringList{QStringLiteral("Geçersiz şifre.")});
    EXPECT_EQ(extraPrompts, 0);
    EXPECT_EQ(lastWindowClosed, 0) << "closing the prompt is not the end of the program";

    TForm1 *form = start->mainWindow();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_GT(form->Panel4->ComboBox2->count(), 0) << "the show-time work ran";
    form->close();
}

TEST_F(StartupGateTest, IptalEndsTheProgramWithTheMainWindowNeverShown)
{
    protect(true);
    const auto outcome = run({{"Gizli15", Answer::Iptal}});
    EXPECT_EQ(outcome, ProgramStart::Outcome::EndProgram);
    ASSERT_EQ(seen.size(), 1u);
    expectNothingOfTheRegisterShown(seen[0]);
    EXPECT_TRUE(boxTexts.isEmpty());

    TForm1 *form = start->mainWindow();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->windowHandle(), nullptr);
    // The end of the program: the settings window writes the switch to
    // win.ini, and nothing at all goes to the settings file.
    start.reset();
    EXPECT_FALSE(QFile::exists(ProfileFile::programIniPath()));
    EXPECT_TRUE(ProtectionStore().readActive());
}

TEST_F(StartupGateTest, WithProtectionOffTheMainWindowComesAtOnce)
{
    protect(false);
    const auto outcome = run({});
    EXPECT_EQ(outcome, ProgramStart::Outcome::RunEventLoop);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(extraPrompts, 0);
    EXPECT_TRUE(start->mainWindow()->isVisible());
    start->mainWindow()->close();
}

} // namespace
