// The installed program: this build folder installed into a prefix of its
// own with `cmake --install`, the installed companion tool run, the installed
// program started offscreen for a user whose home is a temporary folder and
// ended as a session ends it. Its settings and its register must land in the
// user's configuration and data folders, and nothing may be written next to
// the executable or in the folder it was started in.
#include "platform/programplaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

QString run(const QString &program, const QStringList &args, const QProcessEnvironment &env, int *exitCode,
            const QString &folder = QString())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit) {
        *exitCode = -1;
        p.kill();
        p.waitForFinished();
    } else {
        *exitCode = p.exitCode();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

class InstalledProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Others (the unprivileged user below) may walk into the temporary folder.
        ASSERT_TRUE(QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                          | QFileDevice::ExeOther));
        int code = 0;
        const QString out = run(QStringLiteral(LODERA_CMAKE_COMMAND),
                                {"--install", QStringLiteral(LODERA_BUILD_DIR), "--prefix", prefix()},
                                QProcessEnvironment::systemEnvironment(), &code);
        ASSERT_EQ(code, 0) << out.toStdString();
        ASSERT_TRUE(QFileInfo(bin() + "/Lodera").isExecutable());
        ASSERT_TRUE(QFileInfo(bin() + "/lodera-tool").isExecutable());
        // As a package installs it: nobody but root may write there.
        ASSERT_TRUE(QFile::setPermissions(bin(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                     | QFileDevice::ReadOther | QFileDevice::ExeOther));
    }

    QString prefix() const { return tmp.filePath("prefix"); }
    QString bin() const { return tmp.filePath("prefix/bin"); }
    QString home() const { return tmp.filePath("home"); }
    QString configHome() const { return home() + "/.config"; }
    QString dataHome() const { return home() + "/.local/share"; }
    QString runtime() const { return tmp.filePath("runtime"); }
    QString desktop() const { return tmp.filePath("masaustu"); }

    // A user's session: home, configuration, data and runtime folders of its
    // own, owned by `user` when given (root hands them over).
    QProcessEnvironment session(std::optional<uid_t> user) const
    {
        for (const QString &d : {home(), configHome(), dataHome(), runtime(), desktop()}) {
            QDir().mkpath(d);
            if (user)
                EXPECT_EQ(::chown(QFile::encodeName(d).constData(), *user, *user), 0);
        }
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home());
        env.insert("XDG_CONFIG_HOME", configHome());
        env.insert("XDG_DATA_HOME", dataHome());
        env.insert("XDG_RUNTIME_DIR", runtime());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    // The installed program's command, as `user` when given.
    std::pair<QString, QStringList> command(const QString &name, QStringList args, std::optional<uid_t> user) const
    {
        if (!user)
            return {bin() + "/" + name, args};
        const QString id = QString::number(*user);
        args.prepend(bin() + "/" + name);
        args = QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups"} + args;
        return {QStringLiteral("setpriv"), args};
    }

    // Starts the installed program in the desktop folder, waits until it has
    // the register open (its single-instance lock is taken then) and ends it
    // as the session's end does.
    void startAndEnd(std::optional<uid_t> user)
    {
        const QProcessEnvironment env = session(user);
        int code = 0;
        auto [tool, toolArgs] = command("lodera-tool", {"--help"}, user);
        QString out = run(tool, toolArgs, env, &code, desktop());
        EXPECT_EQ(code, 0) << out.toStdString();
        EXPECT_TRUE(out.contains("demo-db")) << out.toStdString();

        // The first start's register, made beforehand by the installed tool.
        std::tie(tool, toolArgs) = command(
            "lodera-tool", {"demo-db", dataHome() + "/Lodera", "--staff", "5", "--today", "2024-03-01"}, user);
        out = run(tool, toolArgs, env, &code, desktop());
        ASSERT_EQ(code, 0) << out.toStdString();

        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(desktop());
        const auto [lodera, loderaArgs] = command("Lodera", {}, user);
        program.start(lodera, loderaArgs);
        ASSERT_TRUE(program.waitForStarted());
        bool up = false;
        for (int i = 0; i < 600 && !up && program.state() == QProcess::Running; ++i) {
            up = !QDir(runtime()).entryList({"*.lock"}, QDir::Files).isEmpty();
            if (!up)
                QThread::msleep(100);
        }
        ASSERT_TRUE(up) << "the program never opened its register: "
                        << QString::fromLocal8Bit(program.readAll()).toStdString();
        program.terminate();
        const bool ended = program.waitForFinished(60000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        const std::string output = QString::fromLocal8Bit(program.readAllStandardError()).toStdString();
        ASSERT_TRUE(ended) << output;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(program.exitCode(), 0) << output;
    }

    void expectFilesInTheUsersFolders()
    {
        EXPECT_TRUE(QFileInfo(configHome() + "/Lodera/Lodera.ini").isFile()) << "the settings written at the end";
        EXPECT_TRUE(QFileInfo(dataHome() + "/Lodera/Data.ssd").isFile());
        EXPECT_EQ(QDir(bin()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  (QStringList{"Lodera", "lodera-tool"}))
            << "nothing next to the executable";
        EXPECT_EQ(QDir(desktop()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList())
            << "nothing in the folder it was started in";
        QFile ini(configHome() + "/Lodera/Lodera.ini");
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_TRUE(ini.readAll().contains("[Bilgiler]"));
    }

    QTemporaryDir tmp;
};

// A user who cannot write into the program's folder; root, as CI runs,
// starts it as an unprivileged user.
TEST_F(InstalledProgramTest, AUserWhoCannotWriteBesideTheProgram)
{
    std::optional<uid_t> user;
    if (::geteuid() == 0)
        user = Nobody;
    ASSERT_FALSE(::geteuid() != 0 && QFileInfo(bin()).isWritable());
    startAndEnd(user);
    expectFilesInTheUsersFolders();
}

// Root can write anywhere; the desktop entry beside the program says that it
// is installed all the same.
TEST_F(InstalledProgramTest, RootStartingTheInstalledProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    if (!platform::desktopEntryBeside(bin()))
        GTEST_SKIP() << "the install put no desktop entry in share/applications";
    startAndEnd(std::nullopt);
    expectFilesInTheUsersFolders();
}

} // namespace
