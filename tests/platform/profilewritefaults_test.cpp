// Writing a settings file where the write cannot succeed: the old file stays
// byte for byte, nothing is left beside it (no temporary file, no half
// file), the error names the file and the fault is noted for the clerk. And a
// damaged file is replaced, with its bytes kept beside the new one.
#include "platform/loderaerror.h"
#include "platform/profilefaults.h"
#include "platform/profilefile.h"
#include "support/diskfaults.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(testsupport::writeFileBytes(path, bytes)) << path.toStdString();
}

QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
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

const QByteArray Existing = "[Bilgiler]\r\nKurum Ad\xFD=Eski Kurum\r\n";
const char DamagedBytes[] = "\0\0\0[Bilgiler]\r\nKurum Ad\xFD=Eski\r\n\0";
const QByteArray Damaged(DamagedBytes, sizeof DamagedBytes - 1);

struct WriteFault
{
    const char *name;
    // Prepares the folder; returns the settings file to write, or an empty
    // text when the fault cannot be made here (the test is skipped).
    std::function<QString(const QString &folder, std::unique_ptr<void, void (*)(void *)> &held)> make;
    const char16_t *reason;
};

void PrintTo(const WriteFault &row, std::ostream *out)
{
    *out << row.name;
}

// A folder without write permission while it lives.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(QFile::encodeName(path))
    {
        ::chmod(m_path.constData(), 0555);
    }
    ~ReadOnlyFolder() { ::chmod(m_path.constData(), 0755); }

private:
    QByteArray m_path;
};

template <class T>
std::unique_ptr<void, void (*)(void *)> hold(T *p)
{
    return {p, [](void *q) { delete static_cast<T *>(q); }};
}

class ProfileWriteFaultTest : public ::testing::TestWithParam<WriteFault>
{
protected:
    void SetUp() override { ProfileFaults::clear(); }
    void TearDown() override { ProfileFaults::clear(); }
    QTemporaryDir dir;
};

TEST_P(ProfileWriteFaultTest, LeavesTheFileAsItWasAndNothingBesideIt)
{
    const WriteFault &row = GetParam();
    std::unique_ptr<void, void (*)(void *)> held(nullptr, [](void *) {});
    const QString folder = dir.filePath(QStringLiteral("ayar"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = row.make(folder, held);
    if (ini.isEmpty())
        GTEST_SKIP() << "the fault cannot be made here (it needs root)";
    const QByteArray before = testsupport::fileBytes(ini);
    const QStringList filesBefore = listing(folder);

    try {
        // Longer than what is there: a write into the file itself would cut it.
        ProfileFile::writeString(ini, QStringLiteral("Bilgiler"), QStringLiteral("Kurum Adı"), QString(3000, u'Y'));
        ADD_FAILURE() << "no error";
    } catch (const ProfileWriteError &e) {
        EXPECT_EQ(e.file(), ini);
        EXPECT_TRUE(e.message().contains(ini)) << e.message().toStdString();
    }

    EXPECT_EQ(testsupport::fileBytes(ini), before);
    EXPECT_EQ(listing(folder), filesBefore) << "no temporary file and no kept copy left behind";
    const auto noted = ProfileFaults::of(ini);
    ASSERT_TRUE(noted);
    EXPECT_EQ(noted->kind, ProfileFault::Kind::Unwritable);
    EXPECT_EQ(noted->reason, QString::fromUtf16(row.reason));
}

INSTANTIATE_TEST_SUITE_P(Faults, ProfileWriteFaultTest, ::testing::Values(
    WriteFault{"folder_in_place",
               [](const QString &folder, auto &) {
                   const QString ini = QDir(folder).filePath(QStringLiteral("Lodera.ini"));
                   QDir().mkdir(ini);
                   return ini;
               },
               u"bu adda bir klasör var"},
    WriteFault{"read_error",
               [](const QString &folder, auto &) {
                   const QString ini = QDir(folder).filePath(QStringLiteral("Lodera.ini"));
                   QFile::link(QStringLiteral("/proc/self/mem"), ini);
                   return ini;
               },
               u"disk okuma hatası"},
    // The folder refuses the temporary file; the file itself could be written
    // into, but a write into it would not be whole on a crash.
    WriteFault{"folder_refuses_new_files",
               [](const QString &folder, auto &held) {
                   const QString ini = QDir(folder).filePath(QStringLiteral("Lodera.ini"));
                   writeBytes(ini, Existing);
                   auto *lock = new ImmutableFolder(folder);
                   held = hold(lock);
                   return lock->active() ? ini : QString();
               },
               u"bu klasöre yazma izni yok"},
    // The same for a clerk whose folder is read-only (root writes through modes).
    WriteFault{"read_only_folder",
               [](const QString &folder, auto &held) {
                   const QString ini = QDir(folder).filePath(QStringLiteral("Lodera.ini"));
                   writeBytes(ini, Existing);
                   if (::geteuid() == 0)
                       return QString();
                   held = hold(new ReadOnlyFolder(folder));
                   return ini;
               },
               u"bu klasöre yazma izni yok"},
    WriteFault{"full_disk",
               [](const QString &folder, auto &held) {
                   auto *disk = new SmallDisk(folder, QStringLiteral("64k"));
                   held = hold(disk);
                   if (!disk->mounted())
                       return QString();
                   const QString ini = QDir(folder).filePath(QStringLiteral("Lodera.ini"));
                   writeBytes(ini, Existing);
                   fill(folder);
                   return ini;
               },
               u"diskte yer kalmadı"},
    // The damaged file would be replaced, but the new one finds no room: the
    // damaged file stays where it was, and its kept copy goes again.
    WriteFault{"damaged_file_on_a_full_disk",
               [](const QString &folder, auto &held) {
                   auto *disk = new SmallDisk(folder, QStringLiteral("64k"));
                   held = hold(disk);
                   if (!disk->mounted())
                       return QString();
                   const QString ini = QDir(folder).filePath(QStringLiteral("Lodera.ini"));
                   writeBytes(ini, Damaged);
                   fill(folder);
                   return ini;
               },
               u"diskte yer kalmadı"}),
    [](const auto &info) { return std::string(info.param.name); });

// A file that is not a settings file gives way to a new one at the next write;
// its bytes are kept beside it, under a name of their own each time.
TEST(ProfileDamagedFileTest, IsReplacedAndKeptBesideTheNewOne)
{
    ProfileFaults::clear();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("win.ini"));
    writeBytes(ini, Damaged);

    ProfileFile::writeBool(ini, QStringLiteral("Lodera"), QStringLiteral("Active"), true);
    EXPECT_EQ(testsupport::fileBytes(ini), "[Lodera]\r\nActive=1\r\n");
    EXPECT_EQ(testsupport::fileBytes(ini + QStringLiteral(".bozuk")), Damaged);
    EXPECT_TRUE(ProfileFile::readBool(ini, QStringLiteral("Lodera"), QStringLiteral("Active"), false));

    const QByteArray zeros(64, '\0');
    writeBytes(ini, zeros);
    ProfileFile::writeString(ini, QStringLiteral("Lodera"), QStringLiteral("SSifre"), QStringLiteral("x"));
    EXPECT_EQ(testsupport::fileBytes(ini), "[Lodera]\r\nSSifre=x\r\n");
    EXPECT_EQ(testsupport::fileBytes(ini + QStringLiteral(".bozuk")), Damaged) << "an earlier copy is not overwritten";
    EXPECT_EQ(testsupport::fileBytes(ini + QStringLiteral(".bozuk-2")), zeros);
    EXPECT_TRUE(ProfileFaults::all().isEmpty()) << "the writes succeeded; only a read notes the damage";
    ProfileFaults::clear();
}

} // namespace
