// The program's start over a register on a PostgreSQL server: the password
// question when the server wants one, what a wrong password or a cancel
// leaves, a [Veritabanı] section that cannot be followed, and the file's
// backups kept away from a server register.
#include "serverwindowfixture.h"

#include "app/backupactions.h"
#include "app/programstart.h"
#include "app/serverpasswordprompt.h"
#include "app/tform1.h"
#include "boxanswer.h"
#include "support/testsupport.h"
#include "inputanswer.h"
#include "records/db/maindatasets.h"
#include "settings/databasesettings.h"
#include "settings/tayarfrm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

const QStringList TwoStaff = {
    s("INSERT INTO Personel (Adi, Soyadi, Birlestir) VALUES ('Ayşe', 'KAYA', 'Ayşe KAYA'), "
      "('Işık', 'TAN', 'Işık TAN')")};

// The whole start, as the program runs it, in a working folder of its own
// that does not exist yet (the first start of an installed program).
class ServerStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LODERA_NEED_PRIVATE_SERVER();
        m_previousFolder = QDir::currentPath();
        m_environment.set("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath("config")));
        m_environment.set("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path()));
        QFile::remove(ProfileFile::programIniPath());
    }

    void TearDown() override
    {
        if (start && start->mainWindow())
            start->mainWindow()->close();
        start.reset();
        QDir::setCurrent(m_previousFolder);
        m_environment.restore();
        QFile::remove(ProfileFile::programIniPath());
    }


    static QByteArray iniBytes()
    {
        QFile f(ProfileFile::programIniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString workingFolder() const { return tmp.filePath("home/.local/share/Lodera"); }

    QTemporaryDir tmp;
    std::unique_ptr<ProgramStart> start;

private:
    QString m_previousFolder;
    testsupport::ScopedEnvironment m_environment;
};

TEST_F(ServerStartTest, OverTcpThePasswordIsAskedOnceAndOnlyTheRightOneOpens)
{
    const struct {
        const char *name;
        std::optional<QString> answer; // none: the question is cancelled
        ProgramStart::Outcome outcome;
        const char *why; // the end of the error; empty when it opens
    } rows[] = {
        {"the right password", QString::fromLatin1(testsupport::PrivateServer::RolePassword),
         ProgramStart::Outcome::RunEventLoop, ""},
        {"a wrong password", s("lodera-yanlış"), ProgramStart::Outcome::Failed,
         "kullanıcı adı ya da şifre yanlış."},
        {"cancel", std::nullopt, ProgramStart::Outcome::Failed, "sunucu bir şifre istiyor."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(tmp.filePath("home")).removeRecursively();
        ServerRegister server(TwoStaff);
        server.writeSettings(ServerRegister::Route::Tcp);

        start = std::make_unique<ProgramStart>(workingFolder());
        InputAnswer questions(row.answer);
        BoxAnswer boxes(QMessageBox::Ok);
        EXPECT_EQ(start->run(), row.outcome);

        ASSERT_EQ(questions.seen().size(), 1u) << "asked once, and not again after a wrong answer";
        EXPECT_EQ(questions.seen()[0].objectName, ServerPasswordPrompt::objectName());
        EXPECT_EQ(questions.seen()[0].title, s("Lodera"));
        EXPECT_EQ(questions.seen()[0].label, s("Veritabanı şifresi"));
        EXPECT_EQ(questions.seen()[0].echo, QLineEdit::Password);
        EXPECT_FALSE(QFile::exists(workingFolder() + "/Data.ssd")) << "no file register asked for or made";

        if (row.outcome == ProgramStart::Outcome::RunEventLoop) {
            EXPECT_TRUE(boxes.seen().empty()) << boxes.texts().join(" | ").toStdString();
            ASSERT_NE(start->mainWindow(), nullptr);
            EXPECT_TRUE(start->mainWindow()->isVisible());
            EXPECT_TRUE(start->mainWindow()->data().Connection1.isServer());
            EXPECT_EQ(start->mainWindow()->data().Query1.recordCount(), 2);
            EXPECT_EQ(QDir::currentPath(), workingFolder());
            start->mainWindow()->close();
            EXPECT_FALSE(iniBytes().contains(testsupport::PrivateServer::RolePassword))
                << "the password is never written to the settings file";
        } else {
            EXPECT_EQ(start->mainWindow(), nullptr);
            ASSERT_EQ(boxes.seen().size(), 1u) << boxes.texts().join(" | ").toStdString();
            EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
            EXPECT_EQ(boxes.seen()[0].text,
                      s("Veritabanı açılamadı (sunucu '127.0.0.1:%1' üzerindeki '%2' veritabanı): %3")
                          .arg(testsupport::PrivateServer::instance().port())
                          .arg(server.database(), s(row.why)));
        }
        start.reset();
        QDir::setCurrent(tmp.path());
    }
}

TEST_F(ServerStartTest, ASectionThatCannotBeFollowedEndsTheStartNamingTheKey)
{
    const QString ini = ProfileFile::programIniPath();
    ProfileFile::writeString(ini, s("Veritabanı"), s("Tür"), s("Sunucu"));
    ProfileFile::writeString(ini, s("Veritabanı"), s("Sunucu"), s("127.0.0.1"));

    start = std::make_unique<ProgramStart>(workingFolder());
    BoxAnswer boxes(QMessageBox::Ok);
    EXPECT_EQ(start->run(), ProgramStart::Outcome::Failed);
    ASSERT_EQ(boxes.seen().size(), 1u) << "the error, and not the first start's question";
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.seen()[0].text.contains(s("\"Veritabanı\""))) << boxes.seen()[0].text.toStdString();
    EXPECT_TRUE(boxes.seen()[0].text.contains(ini)) << boxes.seen()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(workingFolder())) << "nothing made for a start that failed";
}

// The main window over a server register: the file's backups are not offered
// and, asked for all the same, refuse without touching anything.
class ServerBackupTest : public ServerWindowTest
{
protected:
    QStringList rows() const override { return TwoStaff; }
    QString backupFolder() const { return QDir::current().filePath(QStringLiteral("Yedek")); }
};

TEST_F(ServerBackupTest, TheFilesBackupsAreNotOfferedAndRefuseWhenAsked)
{
    ASSERT_TRUE(form->data().Connection1.isServer());
    EXPECT_FALSE(form->backups().available());

    // "Ayarlar" shows the settings window with its "Yedekleme" tab greyed.
    bool shown = false, backupOffered = true, restoreOffered = true, automaticOffered = true;
    QTimer::singleShot(0, settings, [&] {
        shown = settings->isVisible();
        backupOffered = settings->BtnYedekle->isEnabled();
        restoreOffered = settings->BtnGeriYukle->isEnabled();
        automaticOffered = settings->ChkOtomatikYedek->isEnabled();
        settings->OKBtn->click();
    });
    find<QToolButton>("ToolBtn4")->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(backupOffered);
    EXPECT_FALSE(restoreOffered);
    EXPECT_FALSE(automaticOffered);

    // The requests, should they come, are answered with a box.
    {
        BoxAnswer boxes(QMessageBox::Ok);
        form->backups().backupNow(backupFolder());
        form->backups().chooseAndRestore(backupFolder());
        EXPECT_FALSE(form->backups().restore(QDir::current().filePath("Data.ssd"), backupFolder()));
        ASSERT_EQ(boxes.seen().size(), 3u) << boxes.texts().join(" | ").toStdString();
        for (const BoxAnswer::Seen &box : boxes.seen()) {
            EXPECT_EQ(box.icon, QMessageBox::Information);
            EXPECT_EQ(box.text, BackupActions::serverRegisterText());
        }
    }
    EXPECT_FALSE(QFile::exists(backupFolder()));

    // The automatic backup is due (first closing, on by default), but the
    // closing neither makes one nor warns that it could not.
    BoxAnswer closing(QMessageBox::Ok);
    form->close();
    form.reset();
    settings = nullptr;
    EXPECT_TRUE(closing.seen().empty()) << closing.texts().join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(backupFolder()));
}

} // namespace
