// The first start in a working folder with no Data.ssd: the clerk is asked
// for an empty or a demo register, and the working folder is made and
// entered only when one is chosen.
#include "app/programstart.h"
#include "app/tform1.h"
#include "boxanswer.h"
#include "support/testsupport.h"
#include "platform/profilefile.h"
#include "records/db/connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Each test runs in a temporary tree: the configuration and runtime folders point into it, and the
// process starts in its "masaustu" folder with no program ini, so ProgramStart meets a first
// start.
class FirstStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so TearDown can return to it, because ProgramStart may move the process into the
        // working folder.
        m_previousFolder = QDir::currentPath();
        m_environment.set("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath("config")));
        m_environment.set("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path()));
        // The folder is made before setCurrent, which cannot enter a folder that does not exist
        // yet.
        QDir().mkpath(startedIn());
        QDir::setCurrent(startedIn());
        QFile::remove(ProfileFile::programIniPath());
    }

    void TearDown() override
    {
        // The main window is closed before start is reset, as the tests themselves do after each
        // run.
        if (start && start->mainWindow())
            start->mainWindow()->close();
        start.reset();
        QDir::setCurrent(m_previousFolder);
        // The environment is put back after the current folder, and the ini is removed again so no
        // later test inherits this one's.
        m_environment.restore();
        QFile::remove(ProfileFile::programIniPath());
    }


    // The folder the program was started in, and the user's data folder of
    // an installed program (not there yet).
    QString startedIn() const { return tmp.filePath("masaustu"); }
    QString dataFolder() const { return tmp.filePath("home/.local/share/Lodera"); }

    // Gives -1 when the statement cannot be prepared or returns no row, so a file without a
    // Personel table fails both the "0 staff" and the "more than 0" expectations.
    static int staffCount(const QString &path)
    {
        db::Connection c;
        c.open(path);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(c.handle(), "SELECT COUNT(*) FROM Personel", -1, &stmt, nullptr) != SQLITE_OK)
            return -1;
        const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }

    QTemporaryDir tmp;
    std::unique_ptr<ProgramStart> start;

private:
    QString m_previousFolder;
    testsupport::ScopedEnvironment m_environment;
};

TEST_F(FirstStartTest, EachAnswerToTheQuestion)
{
    enum class Made { Nothing, Empty, Demo };
    const struct {
        const char *name;
        bool installed;   // the working folder is the user's data folder
        QMessageBox::StandardButton answer;
        ProgramStart::Outcome outcome;
        Made made;
    } rows[] = {
        {"installed, Boş Kayıt", true, QMessageBox::Yes, ProgramStart::Outcome::RunEventLoop, Made::Empty},
        {"installed, Örnek Kayıt", true, QMessageBox::No, ProgramStart::Outcome::RunEventLoop, Made::Demo},
        {"installed, İptal", true, QMessageBox::Cancel, ProgramStart::Outcome::EndProgram, Made::Nothing},
        {"a copy in the folder it was started in, Boş Kayıt", false, QMessageBox::Yes,
         ProgramStart::Outcome::RunEventLoop, Made::Empty},
        {"a copy in the folder it was started in, İptal", false, QMessageBox::Cancel,
         ProgramStart::Outcome::EndProgram, Made::Nothing},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from nothing, since an earlier row may have made the data folder, the
        // file in the started-in folder, or entered a folder.
        QDir(tmp.filePath("home")).removeRecursively();
        QFile::remove(startedIn() + "/Data.ssd");
        QDir::setCurrent(startedIn());
        const QString folder = row.installed ? dataFolder() : startedIn();
        const QString file = folder + "/Data.ssd";

        // An installed row passes the user's data folder, while a copy passes an empty string and
        // expects Data.ssd in the folder it was started in.
        start = std::make_unique<ProgramStart>(row.installed ? dataFolder() : QString());
        // Gives every box row.answer; from the rows, Yes stands for Boş Kayıt, No for Örnek Kayıt
        // and Cancel for İptal.
        BoxAnswer boxes(row.answer);
        const ProgramStart::Outcome outcome = start->run();

        EXPECT_EQ(outcome, row.outcome);
        ASSERT_EQ(boxes.seen().size(), 1u) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("Lodera"));
        EXPECT_EQ(boxes.seen()[0].text,
                  QStringLiteral("Bu klasörde kayıt dosyası (Data.ssd) yok:\n") + folder
                      + QStringLiteral("\n\nBoş bir kayıt mı oluşturulsun, yoksa denemek için örnek kayıtlar mı?"));
        // İptal leaves no trace: no file, no home folder, an empty started-in folder and the same
        // current folder.
        if (row.made == Made::Nothing) {
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_FALSE(QFile::exists(tmp.filePath("home"))) << "not even the folder";
            EXPECT_EQ(QDir(startedIn()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
            EXPECT_EQ(QDir::currentPath(), startedIn());
        } else {
            ASSERT_TRUE(QFile::exists(file));
            EXPECT_EQ(QDir::currentPath(), folder) << "the program works in its working folder";
            ASSERT_NE(start->mainWindow(), nullptr);
            EXPECT_TRUE(start->mainWindow()->isVisible());
            const int staff = staffCount(file);
            if (row.made == Made::Empty)
                EXPECT_EQ(staff, 0);
            else
                EXPECT_GT(staff, 0) << "a demo register to try";
            if (row.installed) {
                EXPECT_FALSE(QFile::exists(startedIn() + "/Data.ssd")) << "nothing in the folder it was started in";
            }
        }
        // Closed and dropped per row so the next row's ProgramStart starts without the last one's
        // window.
        if (start->mainWindow())
            start->mainWindow()->close();
        start.reset();
    }
}

TEST_F(FirstStartTest, TheQuestionNamesItsButtonsAndEscapeIsIptal)
{
    start = std::make_unique<ProgramStart>(dataFolder());
    QStringList captions;
    QTimer timer;
    // Polls every 5 ms for the modal box while run() blocks; the empty-captions check makes the
    // first sighting the only one read, so Escape is pressed once.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !captions.isEmpty())
            return;
        for (QAbstractButton *b : box->buttons())
            captions << b->text();
        // Sorted so the comparison does not depend on the order the box lays its buttons out in.
        captions.sort();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    timer.start(5);
    EXPECT_EQ(start->run(), ProgramStart::Outcome::EndProgram);
    EXPECT_EQ(captions, (QStringList{"Boş Kayıt", "Örnek Kayıt", "İptal"}));
    // Escape acted as İptal, so the data folder was never made.
    EXPECT_FALSE(QFile::exists(dataFolder()));
}

// A Data.ssd that is not a register gives a Critical error and Failed, not the first-start
// question, and the file keeps its bytes.
TEST_F(FirstStartTest, ABrokenRegisterIsNotOfferedForReplacement)
{
    QDir().mkpath(dataFolder());
    const QByteArray junk("bu bir kayıt dosyası değil");
    {
        // Scoped so the file is closed and written out before run() opens it.
        QFile f(dataFolder() + "/Data.ssd");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    start = std::make_unique<ProgramStart>(dataFolder());
    BoxAnswer boxes(QMessageBox::Ok);
    EXPECT_EQ(start->run(), ProgramStart::Outcome::Failed);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical) << "today's error, not the question";
    QFile f(dataFolder() + "/Data.ssd");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

} // namespace
