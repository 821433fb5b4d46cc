// The program over settings files that are broken in the ways a desk meets:
// binary garbage, lines of 100 000 characters, a folder in the file's place,
// a file whose reading fails, a full disk, a folder that refuses new files.
// Whatever the file, the program starts with the defaults and says once per
// run what it could not read or write, naming the file; the run goes on to
// its end (the settings window's "Tamam", the main window's closing, the
// protection switch written at the end) without another box about it.
#include "app/programstart.h"
#include "app/dataentrypanel.h"
#include "app/tform1.h"
#include "boxanswer.h"
#include "platform/profilefile.h"
#include "registerfolder.h"
#include "settings/programoptions.h"
#include "settings/tayarfrm.h"
#include "settings/tgetpasswdfrm.h"
#include "support/diskfaults.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

namespace {


void removeAny(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// Fills the disk of `folder` to the last byte.
void fill(const QString &folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("dolu")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(4096, 'x');
    while (f.write(chunk) == chunk.size()) {}
    while (f.write("x", 1) == 1) {}
}

// Garbage around good keys: a reader that half-parsed it would take them.
const QByteArray IniGarbage = QByteArray("\x7F" "ELF\0\0\x01\x02", 8)
                              + "\r\n[Se\xE7im]\r\nOnzileme=0\r\n[Bilgiler]\r\nKurum Ad\xFD=Valilik\r\n"
                              + QByteArray(300, '\0');
const QByteArray WinGarbage = QByteArray(64, '\0') + "\r\n[Lodera]\r\nActive=1\r\nSSifre=gizli\r\n"
                              + QByteArray(64, '\xFF');

// The files of one run.
struct Files
{
    QString ini;     // Lodera.ini, next to the test program
    QString config;  // the user's configuration folder
    QString win;     // win.ini in it
    std::vector<std::shared_ptr<void>> held;  // disks and locks, for the run
};

struct Row
{
    const char *name;
    // Breaks the files; false when this cannot be done here (needs root).
    std::function<bool(Files &)> make;
    // What each box must say, box by box: the fragments of its text.
    std::function<std::vector<QStringList>(const Files &)> boxes;
    // Runs once the program is up, before the settings window's "Tamam".
    std::function<void(Files &)> during = {};
    // What the files are after the end of the program.
    std::function<void(const Files &)> after = {};
    // The institution's name the main window shows.
    QString institution = {};
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QStringList unreadable(const QString &file, const char *reason)
{
    return {QStringLiteral("Ayar dosyası '%1' okunamadı").arg(shown(file)), QString::fromUtf8(reason),
            QStringLiteral("varsayılan ayarlar kullanılıyor")};
}

QStringList unwritable(const QString &file, const char *reason)
{
    return {QStringLiteral("Ayarlar '%1' dosyasına kaydedilemedi").arg(shown(file)), QString::fromUtf8(reason)};
}

class SettingsFaultsTest : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        folder.fillSample();
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        files.ini = ProfileFile::programIniPath();
        files.config = tmp.filePath(QStringLiteral("config"));
        QDir().mkpath(files.config);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(files.config));
        files.win = ProfileFile::winIniPath();
        clean();
    }

    void TearDown() override
    {
        if (start && start->mainWindow())
            start->mainWindow()->close();
        start.reset();
        files.held.clear();
        clean();
        if (m_oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    void clean()
    {
        removeAny(files.ini);
        const QDir beside = QFileInfo(files.ini).dir();
        for (const QString &kept : beside.entryList({QStringLiteral("Lodera.ini.bozuk*")}, QDir::Files))
            QFile::remove(beside.filePath(kept));
    }

    RegisterFolder folder;
    QTemporaryDir tmp;
    Files files;
    std::unique_ptr<ProgramStart> start;

private:
    QByteArray m_oldConfig;
};

TEST_P(SettingsFaultsTest, StartsWithTheDefaultsAndSaysItOnce)
{
    const Row &row = GetParam();
    if (!row.make(files))
        GTEST_SKIP() << "this fault cannot be made here (it needs root)";

    BoxAnswer boxes;
    // A password prompt would mean a damaged win.ini was half read; it is
    // given up, so that the test ends.
    int prompts = 0;
    QTimer promptWatch;
    QObject::connect(&promptWatch, &QTimer::timeout, [&] {
        if (auto *prompt = qobject_cast<TGetPassWdFrm *>(QApplication::activeModalWidget())) {
            ++prompts;
            prompt->reject();
        }
    });
    promptWatch.start(10);

    start = std::make_unique<ProgramStart>();
    ASSERT_EQ(start->run(), ProgramStart::Outcome::RunEventLoop);
    TForm1 *form = start->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The start's box, if any, comes once the event loop runs.
    QTest::qWait(100);

    EXPECT_EQ(prompts, 0) << "protection is off by default";
    EXPECT_TRUE(form->options().value() == SettingsOptions{}) << "the options are the defaults";
    const QString institution = form->Panel6->EdKurum1->text();

    if (row.during)
        row.during(files);
    start->settingsWindow()->OkBtnClick();
    form->close();
    start.reset();
    QTest::qWait(50);

    const QStringList seen = boxes.texts();
    const std::vector<QStringList> expected = row.boxes(files);
    ASSERT_EQ(seen.size(), qsizetype(expected.size())) << seen.join(u'|').toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        for (const QString &fragment : expected[i])
            EXPECT_TRUE(seen[qsizetype(i)].contains(fragment))
                << "box " << i << ": " << seen[qsizetype(i)].toStdString() << "\n lacks: " << fragment.toStdString();
    }
    if (row.after)
        row.after(files);
    EXPECT_EQ(institution, row.institution);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFaultsTest, ::testing::Values(
    Row{"first_start",
        [](Files &) { return true; },
        [](const Files &) { return std::vector<QStringList>{}; }},
    Row{"long_lines_in_lodera_ini",
        [](Files &f) {
            const QByteArray huge(100000, 'k');
            return testsupport::writeFileBytes(f.ini, "[" + huge + "]\r\n" + huge + "=" + huge + "\r\n[Bilgiler]\r\nKurum Ad\xFD="
                                         + "Valilik " + QByteArray(100000, 'v') + "\r\n" + huge + "\r\n");
        },
        [](const Files &) { return std::vector<QStringList>{}; },
        {},
        [](const Files &f) {
            // Written back like any file's.
            EXPECT_EQ(ProfileFile::readString(f.ini, QStringLiteral("Bilgiler"), QStringLiteral("Kurum Adı"), {}),
                      QStringLiteral("Valilik ") + QString(2039, u'v'));
        },
        // Cut to 2047 characters.
        QStringLiteral("Valilik ") + QString(2039, u'v')},
    Row{"garbage_in_lodera_ini",
        [](Files &f) { return testsupport::writeFileBytes(f.ini, IniGarbage); },
        [](const Files &f) { return std::vector<QStringList>{unreadable(f.ini, "dosya metin değil")}; },
        {},
        [](const Files &f) {
            // The end wrote a new file; the damaged one is kept beside it.
            EXPECT_EQ(testsupport::fileBytes(f.ini + QStringLiteral(".bozuk")), IniGarbage);
            EXPECT_TRUE(ProfileFile::readBool(f.ini, QStringLiteral("Seçim"), QStringLiteral("Onzileme"), false));
        }},
    Row{"folder_for_lodera_ini",
        [](Files &f) { return QDir().mkdir(f.ini); },
        [](const Files &f) { return std::vector<QStringList>{unreadable(f.ini, "bu adda bir klasör var")}; },
        {},
        [](const Files &f) { EXPECT_TRUE(QFileInfo(f.ini).isDir()); }},
    Row{"lodera_ini_read_error",
        [](Files &f) { return QFile::link(QStringLiteral("/proc/self/mem"), f.ini); },
        [](const Files &f) { return std::vector<QStringList>{unreadable(f.ini, "disk okuma hatası")}; },
        {},
        [](const Files &f) { EXPECT_EQ(QFileInfo(f.ini).symLinkTarget(), QStringLiteral("/proc/self/mem")); }},
    Row{"garbage_in_win_ini",
        [](Files &f) { return testsupport::writeFileBytes(f.win, WinGarbage); },
        [](const Files &f) { return std::vector<QStringList>{unreadable(f.win, "dosya metin değil")}; },
        {},
        [](const Files &f) {
            EXPECT_EQ(testsupport::fileBytes(f.win), "[Lodera]\r\nActive=0\r\n");
            EXPECT_EQ(testsupport::fileBytes(f.win + QStringLiteral(".bozuk")), WinGarbage);
        }},
    Row{"folder_for_win_ini",
        [](Files &f) { return QDir().mkdir(f.win); },
        [](const Files &f) { return std::vector<QStringList>{unreadable(f.win, "bu adda bir klasör var")}; }},
    // Both files at once: one box, a paragraph for each.
    Row{"both_files_broken",
        [](Files &f) { return QDir().mkdir(f.ini) && testsupport::writeFileBytes(f.win, WinGarbage); },
        [](const Files &f) {
            QStringList both = unreadable(f.ini, "bu adda bir klasör var") + unreadable(f.win, "dosya metin değil");
            both << QStringLiteral(".\n\nAyar dosyası");
            return std::vector<QStringList>{both};
        }},
    // win.ini reads well at start; then the disk fills. "Tamam" cannot write
    // the protection switch and says so; the end cannot either, and says
    // nothing more.
    Row{"win_ini_on_a_full_disk",
        [](Files &f) {
            auto disk = std::make_shared<SmallDisk>(f.config, QStringLiteral("64k"));
            f.held.push_back(disk);
            return disk->mounted() && testsupport::writeFileBytes(f.win, "[Lodera]\r\nActive=0\r\n");
        },
        [](const Files &f) { return std::vector<QStringList>{unwritable(f.win, "diskte yer kalmadı")}; },
        [](Files &f) { fill(f.config); },
        [](const Files &f) {
            EXPECT_EQ(testsupport::fileBytes(f.win), "[Lodera]\r\nActive=0\r\n");
            EXPECT_EQ(QDir(f.config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      (QStringList{QStringLiteral("dolu"), QStringLiteral("win.ini")}))
                << "no temporary file left";
        }},
    Row{"win_ini_in_a_folder_that_refuses_new_files",
        [](Files &f) {
            if (!testsupport::writeFileBytes(f.win, "[Lodera]\r\nActive=0\r\n"))
                return false;
            auto lock = std::make_shared<ImmutableFolder>(f.config);
            f.held.push_back(lock);
            return lock->active();
        },
        [](const Files &f) { return std::vector<QStringList>{unwritable(f.win, "bu klasöre yazma izni yok")}; },
        {},
        [](const Files &f) {
            EXPECT_EQ(testsupport::fileBytes(f.win), "[Lodera]\r\nActive=0\r\n");
            EXPECT_EQ(QDir(f.config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("win.ini")});
        }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
