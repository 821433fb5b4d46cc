/*
 * Checks three settings stores against real files in a temporary folder: OptionsStore keeps the
 * option switches and the statistics choice, MainSettingsStore the main window's texts, and
 * ProtectionStore the protection switch and password hash in win.ini. Each test either writes a
 * file itself or lets a store create one, compares the exact bytes on disk, and reloads through a
 * fresh store, so only what reached the file counts. A load is given the current state and keeps
 * it for keys that are missing or unreadable. Failed writes surface as LoderaError.
 */
#include "platform/loderaerror.h"
#include "settings/mainsettingsstore.h"
#include "settings/optionsstore.h"
#include "settings/passwordverifier.h"
#include "settings/protectionstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Gives the permission bits of a file, e.g. 0600, read with POSIX stat on the path in the file
// system's encoding. It gives -1 when stat fails, so a missing file never equals an expected mode.
int modeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Each test gets its own QTemporaryDir, which is removed afterwards, so no file carries over
// between tests. ini() and winIni() only name paths in it; neither creates a file.
class SettingsFiles : public ::testing::Test
{
protected:
    QString ini() const { return dir.filePath(QStringLiteral("Lodera.ini")); }
    QString winIni() const { return dir.filePath(QStringLiteral("win.ini")); }

    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        // An unreadable or missing file yields "<missing>" rather than empty bytes, so comparing
        // it with expected content fails and shows why.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString &file, const QByteArray &content)
    {
        QFile f(file);
        // An ASSERT in a void helper returns only from write; the calling test carries on and
        // fails later on the file's content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir dir;
};

TEST_F(SettingsFiles, FirstStartHasTheDefaultsAndOneCloseWritesAllOptionKeys)
{
    OptionsStore store(ini());
    const SettingsOptions loaded = store.load(SettingsOptions{});
    EXPECT_TRUE(loaded.preview);
    EXPECT_FALSE(loaded.filterSearch);
    EXPECT_FALSE(loaded.alphabetical);
    EXPECT_FALSE(loaded.autoExitDate);
    EXPECT_EQ(loaded.statistics, StatisticsMode::NotKept);
    // Loading from a file that does not exist returns the given defaults and creates no file; only
    // save writes.
    EXPECT_FALSE(QFile::exists(ini()));

    store.save(loaded);
    // The format is CRLF line ends with a blank line between sections. NotKept is written as "1=1"
    // together with "Secim=1".
    EXPECT_EQ(bytes(ini()), QByteArray("[Se\xE7im]\r\n"
                                       "Onzileme=1\r\n"
                                       "Arama=0\r\n"
                                       "Siralama=0\r\n"
                                       "Tarih=0\r\n"
                                       "\r\n"
                                       "[Krtk]\r\n"
                                       "1=1\r\n"
                                       "Secim=1\r\n"));
}

TEST_F(SettingsFiles, EveryOptionSurvivesARestart)
{
    const SettingsOptions changed{false, true, true, true, StatisticsMode::Always};
    OptionsStore(ini()).save(changed);
    // With Always, "1" becomes 0 and "Secim" 3. Together with the first-start file this pins how
    // the statistics mode is split over the two keys.
    EXPECT_EQ(bytes(ini()), QByteArray("[Se\xE7im]\r\n"
                                       "Onzileme=0\r\n"
                                       "Arama=1\r\n"
                                       "Siralama=1\r\n"
                                       "Tarih=1\r\n"
                                       "\r\n"
                                       "[Krtk]\r\n"
                                       "1=0\r\n"
                                       "Secim=3\r\n"));
    // A new start loads over the first-start defaults.
    EXPECT_EQ(OptionsStore(ini()).load(SettingsOptions{}), changed);

    // Each of the four modes, NoneSelected included, goes through a fresh save and a fresh load.
    for (StatisticsMode mode : {StatisticsMode::NotKept, StatisticsMode::AskEachTime, StatisticsMode::Always,
                                StatisticsMode::NoneSelected}) {
        SettingsOptions o;
        o.statistics = mode;
        OptionsStore(ini()).save(o);
        EXPECT_EQ(OptionsStore(ini()).load(SettingsOptions{}).statistics, mode) << int(mode);
    }
}

// One stored statistics choice. krtk is appended after a "[Krtk]" header. name also becomes the
// gtest test name, so it may hold only letters, digits and underscores.
struct StatisticsRow
{
    const char *name;
    const char *krtk;           // the lines of section "Krtk"
    StatisticsMode current;     // the window's state before reading
    StatisticsMode expected;
};

class StatisticsChoice : public SettingsFiles, public ::testing::WithParamInterface<StatisticsRow> {};

TEST_P(StatisticsChoice, ReadsTheStoredButton)
{
    const StatisticsRow &row = GetParam();
    write(ini(), QByteArray("[Krtk]\r\n") + row.krtk);
    SettingsOptions current;
    current.statistics = row.current;
    EXPECT_EQ(OptionsStore(ini()).load(current).statistics, row.expected);
}

// Traced: "1=1" gives NotKept even with Secim=3 and a current Always. With "1=0", Secim 2 gives
// AskEachTime and 3 gives Always, while 9 gives NoneSelected. A missing Secim gives NoneSelected
// from NotKept but keeps any other current mode. An unreadable "1" keeps the current NotKept.
INSTANTIATE_TEST_SUITE_P(Rows, StatisticsChoice, ::testing::Values(
    StatisticsRow{"not_kept_wins", "1=1\r\nSecim=3\r\n", StatisticsMode::Always, StatisticsMode::NotKept},
    StatisticsRow{"ask", "1=0\r\nSecim=2\r\n", StatisticsMode::NotKept, StatisticsMode::AskEachTime},
    StatisticsRow{"always", "1=0\r\nSecim=3\r\n", StatisticsMode::NotKept, StatisticsMode::Always},
    // A file from before "Secim" existed: no button at a fresh start...
    StatisticsRow{"old_file_at_start", "1=0\r\n", StatisticsMode::NotKept, StatisticsMode::NoneSelected},
    // ... and the window's own choice when it is shown again.
    StatisticsRow{"old_file_later", "1=0\r\n", StatisticsMode::Always, StatisticsMode::Always},
    StatisticsRow{"nonsense", "1=0\r\nSecim=9\r\n", StatisticsMode::NotKept, StatisticsMode::NoneSelected},
    StatisticsRow{"unreadable_one", "1=yes\r\nSecim=2\r\n", StatisticsMode::NotKept, StatisticsMode::NotKept}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsFiles, UnreadableTruthValuesKeepTheWindowsState)
{
    // "0x1" counts as true. "yes" and an empty value keep the current state. Tarih appears only
    // under "[Secim]", which is not the options section.
    write(ini(), "[Se\xE7im]\r\nOnzileme=yes\r\nArama=0x1\r\nSiralama=\r\n[Secim]\r\nTarih=1\r\n");
    SettingsOptions current;
    current.preview = false;
    current.alphabetical = true;
    const SettingsOptions o = OptionsStore(ini()).load(current);
    EXPECT_FALSE(o.preview);       // "yes": the current state
    EXPECT_TRUE(o.filterSearch);   // 0x1
    EXPECT_TRUE(o.alphabetical);   // empty: the current state
    EXPECT_FALSE(o.autoExitDate);  // only in the other section
}

TEST_F(SettingsFiles, MainWindowKeysGoToTheirOwnSections)
{
    // The comment line and the existing section must survive byte for byte, with the new sections
    // appended after them.
    write(ini(), "; Lodera\r\n[Se\xE7im]\r\nOnzileme=1\r\n");
    const MainSettings s{QStringLiteral("2026/145"), QStringLiteral("Çankaya Belediyesi"),
                         QStringLiteral("Ziya Gökalp Cd. No:11 Ankara"), QStringLiteral("Şişli Etfal EAH")};
    MainSettingsStore(ini()).save(s);

    // "Dizin" is the running executable's full path as the system names it,
    // with '/' between the folders (a backslash would be part of a name here).
    const QByteArray dizin = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toUtf8();
    // This relies on the test binary being named test_settings.
    ASSERT_TRUE(dizin.startsWith('/') && dizin.endsWith("/test_settings")) << dizin.constData();
    // Each non-ASCII letter is written as a single byte; for example "Çankaya" starts with one
    // byte before "ankaya".
    EXPECT_EQ(bytes(ini()), QByteArray("; Lodera\r\n[Se\xE7im]\r\nOnzileme=1\r\n"
                                       "\r\n"
                                       "[Program]\r\n"
                                       "Dizin=") + dizin + QByteArray("\r\n"
                                       "\r\n"
                                       "[Bilgiler]\r\n"
                                       "Kurum Kay\xFDt No=2026/145\r\n"
                                       "Kurum Ad\xFD=\xC7" "ankaya Belediyesi\r\n"
                                       "Kurum Adresi=Ziya G\xF6kalp Cd. No:11 Ankara\r\n"
                                       "\r\n"
                                       "[Secim]\r\n"
                                       "Saglik=\xDE" "i\xFEli Etfal EAH\r\n"));
    EXPECT_EQ(MainSettingsStore(ini()).load(MainSettings{}), s);
    // Saving the main texts leaves the options section readable.
    EXPECT_TRUE(OptionsStore(ini()).load(SettingsOptions{}).preview);
}

TEST_F(SettingsFiles, MissingMainWindowKeysKeepTheCurrentTexts)
{
    write(ini(), "[Bilgiler]\r\nKurum Ad\xFD=Valilik\r\n");
    const MainSettings current{QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("Adres"), QStringLiteral("SSK")};
    // Only the one key present replaces its text; the other three come from current.
    const MainSettings loaded = MainSettingsStore(ini()).load(current);
    EXPECT_EQ(loaded, (MainSettings{QStringLiteral("7"), QStringLiteral("Valilik"), QStringLiteral("Adres"),
                                    QStringLiteral("SSK")}));
}

TEST_F(SettingsFiles, ProtectionKeysLiveInTheLoderaSectionOfWinIni)
{
    write(winIni(), "[windows]\r\ndevice=PDF,cups\r\n");
    ProtectionStore store(winIni());
    EXPECT_FALSE(store.readActive());
    // Without a "[Lodera]" section the switch reads as off and the password as empty.
    EXPECT_EQ(store.readPassword(), QString());

    store.writePassword(QStringLiteral(" Gizli Şifre1 "));
    store.writeActive(true);
    const QByteArray file = bytes(winIni());
    const QByteArray head("[windows]\r\ndevice=PDF,cups\r\n\r\n[Lodera]\r\nSSifre=");
    const QByteArray tail("\r\nActive=1\r\n");
    ASSERT_TRUE(file.startsWith(head) && file.endsWith(tail)) << file.constData();
    // The hash is cut out from between the known head and tail, because its salt differs on every
    // run.
    const QByteArray value = file.mid(head.size(), file.size() - head.size() - tail.size());
    EXPECT_TRUE(value.startsWith("pbkdf2-sha256$600000$")) << value.constData();
    EXPECT_FALSE(file.contains("Gizli")) << "never the password itself";
    // readPassword returns the stored hash, never the typed password.
    EXPECT_EQ(store.readPassword(), QString::fromLatin1(value));
    EXPECT_TRUE(store.readActive());

    // The blanks around it are part of the password.
    const PasswordVerifier stored(store.readPassword());
    EXPECT_TRUE(stored.matches(QStringLiteral(" Gizli Şifre1 ")));
    EXPECT_FALSE(stored.matches(QStringLiteral("Gizli Şifre1")));
    store.writeActive(false);
    // A new store reads the switch back from the file, not from memory.
    EXPECT_FALSE(ProtectionStore(winIni()).readActive());
}

// win.ini holds the password's hash: storing it leaves the file readable by
// its owner only, also when an older copy had made it readable by everyone.
TEST_F(SettingsFiles, StoringThePasswordClosesWinIniToOthers)
{
    write(winIni(), "[windows]\r\ndevice=PDF,cups\r\n");
    // The file starts out readable by everyone (0644).
    ASSERT_TRUE(QFile::setPermissions(winIni(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ProtectionStore(winIni()).writeActive(true);
    // writeActive keeps the mode; only writePassword tightens it to 0600.
    EXPECT_EQ(modeOf(winIni()), 0644) << "the switch alone is no secret";
    ProtectionStore(winIni()).writePassword(QStringLiteral("gizli"));
    EXPECT_EQ(modeOf(winIni()), 0600);
}

TEST_F(SettingsFiles, WriteFailuresAreReported)
{
    // A folder at the file's path makes every write to it fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.ini")));
    const QString blocked = dir.filePath(QStringLiteral("blocked.ini"));
    // Returns the LoderaError message, or "<no error>" when nothing was thrown, so an expected
    // failure that did not happen fails the check.
    const auto messageOf = [](const auto &write) {
        try {
            write();
        } catch (const LoderaError &e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_TRUE(messageOf([&] { OptionsStore(blocked).save(SettingsOptions{}); }).contains(blocked));
    EXPECT_TRUE(messageOf([&] { MainSettingsStore(blocked).save(MainSettings{}); }).contains(blocked));
    EXPECT_TRUE(messageOf([&] { ProtectionStore(blocked).writeActive(true); }).contains(blocked));
    // The password failure message is a fixed text that carries no path.
    EXPECT_EQ(messageOf([&] { ProtectionStore(blocked).writePassword(QStringLiteral("abc")); }),
              QStringLiteral("Şifre yazılamadı"));

    // A letter that code page 1254 lacks is hashed like any other: the
    // password is not stored with a '?' in its place.
    ProtectionStore store(winIni());
    // 'ā' must still verify after the round trip, while "yeni?" must not.
    store.writePassword(QStringLiteral("yeniā"));
    const PasswordVerifier stored(store.readPassword());
    EXPECT_TRUE(stored.matches(QStringLiteral("yeniā")));
    EXPECT_FALSE(stored.matches(QStringLiteral("yeni?")));
}

} // namespace
