// Where the settings file and the working folder are: next to the executable
// and in the folder the program was started in for a copy of its own, in the
// user's configuration and data folders for an installed program.
#include "platform/endrequests.h"
#include "platform/profilefile.h"
#include "platform/programplaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using platform::PlaceFacts;
using platform::ProgramPlaces;

// Puts an environment variable back as it was saved; a null array is taken to mean the variable
// was unset, so it is removed rather than set to an empty value.
void restore(const char *name, const QByteArray &saved)
{
    if (saved.isNull())
        qunsetenv(name);
    else
        qputenv(name, saved);
}

// Creates an empty file, making its parent folders first; a failed ASSERT here only returns from
// this helper, and the test goes on.
void touch(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// decidePlaces gets its facts directly, so only these temporary layouts and the rows decide the
// outcome: a folder that cannot be written, or a program entry in the sibling share/applications,
// makes an installed program.
TEST(ProgramPlacesTest, SettingsFileAndWorkingFolderFollowWhereTheProgramRuns)
{
    QTemporaryDir tmp;
    const QString t = tmp.path();
    // Layouts on disk: what lies beside the executable's folder.
    touch(t + "/usr/share/applications/tr.gov.ornek.Lodera.desktop");
    touch(t + "/opt/share/applications/lodera.desktop");
    // Neither entry counts as the program's own: one belongs to another program, and the other
    // does not end in .desktop, so the build row stays a copy.
    touch(t + "/build/share/applications/org.other.Editor.desktop");
    touch(t + "/build/share/applications/Lodera.desktop.bak");
    QDir().mkpath(t + "/copy");

    const QString config = QStringLiteral("/home/memur/.config");
    const QString data = QStringLiteral("/home/memur/.local/share");
    const QString xdgIni = QStringLiteral("/home/memur/.config/Lodera/Lodera.ini");
    const QString xdgWork = QStringLiteral("/home/memur/.local/share/Lodera");
    const struct {
        const char *name;
        QString exeFolder;
        bool writable;
        bool installed;
        QString settingsFile;
        QString workingFolder;
    } rows[] = {
        {"a copy in a folder of its own", t + "/copy", true, false, t + "/copy/Lodera.ini", QString()},
        {"a build folder: bin with no entry of the program beside",
         t + "/build/bin", true, false, t + "/build/bin/Lodera.ini", QString()},
        {"installed: the folder is not writable", t + "/copy", false, true, xdgIni, xdgWork},
        {"installed, started by root: the desktop entry beside",
         t + "/usr/bin", true, true, xdgIni, xdgWork},
        {"installed under another prefix, entry in small letters",
         t + "/opt/bin", true, true, xdgIni, xdgWork},
        {"installed, folder given with a trailing slash", t + "/usr/bin/", true, true, xdgIni, xdgWork},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The braced facts follow the field order: executable folder, writable flag, configuration
        // home, data home.
        const ProgramPlaces places = platform::decidePlaces({row.exeFolder, row.writable, config, data});
        EXPECT_EQ(places.installed, row.installed);
        EXPECT_EQ(places.settingsFile, row.settingsFile);
        EXPECT_EQ(places.workingFolder, row.workingFolder);
    }
}

TEST(ProgramPlacesTest, UserFoldersComeFromTheEnvironmentWhenAbsolute)
{
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QString home = QDir::homePath();
    // An absolute value is used with its trailing slash trimmed. A relative, empty or unset value
    // falls back to the home folder's .config and .local/share.
    const struct {
        const char *value;   // nullptr: unset
        QString config;
        QString data;
    } rows[] = {
        {"/srv/kullanici", "/srv/kullanici", "/srv/kullanici"},
        {"/srv/kullanici/", "/srv/kullanici", "/srv/kullanici"},
        {"goreli/klasor", home + "/.config", home + "/.local/share"},
        {"", home + "/.config", home + "/.local/share"},
        {nullptr, home + "/.config", home + "/.local/share"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value ? row.value : "(unset)");
        // Both variables get the same value, so one row checks configHome and dataHome alike.
        if (row.value) {
            qputenv("XDG_CONFIG_HOME", row.value);
            qputenv("XDG_DATA_HOME", row.value);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
            qunsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(platform::configHome(), row.config);
        EXPECT_EQ(platform::dataHome(), row.data);
    }
    // EXPECT failures do not end the test, so the saved environment is always restored after the
    // loop.
    restore("XDG_CONFIG_HOME", savedConfig);
    restore("XDG_DATA_HOME", savedData);
}

// The test program runs from a folder of its own, as a copy of Lodera does:
// its settings stay next to it, as they always were.
TEST(ProgramPlacesTest, ACopyOfItsOwnKeepsTheSettingsNextToTheExecutable)
{
    // programPlaces() judges the running test binary itself, which is not installed, so the
    // settings file sits beside it and no working folder is given.
    EXPECT_FALSE(platform::programPlaces().installed);
    EXPECT_EQ(ProfileFile::programIniPath(), QCoreApplication::applicationDirPath() + "/Lodera.ini");
    EXPECT_TRUE(platform::programPlaces().workingFolder.isEmpty());
}

TEST(EndRequestsTest, TerminationBecomesARequestInTheEventLoop)
{
    // A fresh EndRequests for each signal; raise returning 0 with the process still alive shows
    // the signal was caught.
    for (int s : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(s);
        platform::EndRequests ends;
        QSignalSpy spy(&ends, &platform::EndRequests::requested);
        ASSERT_EQ(::raise(s), 0);   // the process must survive it
        // The signal may already have arrived by now; otherwise the spy waits up to two seconds
        // for the event loop to deliver it.
        EXPECT_TRUE(spy.count() == 1 || spy.wait(2000));
        EXPECT_EQ(spy.count(), 1);
    }
}

} // namespace
