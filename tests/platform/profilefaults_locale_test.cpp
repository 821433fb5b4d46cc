// Settings files that are there but give nothing usable: each read gives the
// default, the file is noted once among the run's faults with the cause in
// the clerk's words, and nothing hangs. The causes are made the ways that
// hold for root as well (a folder, a pipe, a device, a read error of the
// kernel's own), since the tests run as root in CI.
#include "platform/profilefaults.h"
#include "platform/profilefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = ProfileFault::Kind;

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Some good settings inside, so that a reader that half-parses a damaged
// file would give them instead of the defaults.
QByteArray withGoodKeys(QByteArray garbage)
{
    garbage.insert(garbage.size() / 2, "\r\n[Se\xE7im]\r\nOnzileme=0\r\n[Bilgiler]\r\nKurum Ad\xFD=Valilik\r\n");
    return garbage;
}

QByteArray binaryGarbage()
{
    QByteArray bytes;
    quint32 x = 2463534242u;
    for (int i = 0; i < 4096; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes.append(char(x & 0xFF));
    }
    bytes[100] = '\0';  // sure to hold one
    return withGoodKeys(bytes);
}

struct BadFile
{
    const char *name;
    // Makes the file; false when this case cannot be made here.
    std::function<bool(const QString &path)> make;
    std::optional<Kind> kind;  // none: no fault, the defaults quietly
    const char16_t *reason;
};

void PrintTo(const BadFile &row, std::ostream *out)
{
    *out << row.name;
}

class ProfileFaultsLocaleTest : public ::testing::TestWithParam<BadFile>
{
protected:
    void SetUp() override { ProfileFaults::clear(); }
    void TearDown() override
    {
        ::chmod(QFile::encodeName(ini()).constData(), 0600);
        ProfileFaults::clear();
    }
    QString ini() const { return dir.filePath(QStringLiteral("Lodera.ini")); }

    QTemporaryDir dir;
};

TEST_P(ProfileFaultsLocaleTest, ReadsGiveTheDefaultsAndTheFileIsNotedOnce)
{
    const BadFile &row = GetParam();
    if (!row.make(ini()))
        GTEST_SKIP() << "cannot be made here";

    // As the settings window and the main window read at start: key after key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ProfileFile::readBool(ini(), QStringLiteral("Seçim"), QStringLiteral("Onzileme"), true));
        EXPECT_EQ(ProfileFile::readString(ini(), QStringLiteral("Bilgiler"), QStringLiteral("Kurum Adı"),
                                          QStringLiteral("<varsayılan>")),
                  QStringLiteral("<varsayılan>"));
    }

    const QList<ProfileFault> noted = ProfileFaults::all();
    if (!row.kind) {
        EXPECT_TRUE(noted.isEmpty()) << noted.value(0).text().toStdString();
        return;
    }
    ASSERT_EQ(noted.size(), 1) << "one fault for the file, however many keys were read";
    EXPECT_EQ(noted[0].kind, *row.kind);
    EXPECT_EQ(noted[0].file, ini());
    EXPECT_EQ(noted[0].reason, QString::fromUtf16(row.reason));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, ProfileFaultsLocaleTest, ::testing::Values(
    BadFile{"missing", [](const QString &) { return true; }, std::nullopt, u""},
    BadFile{"dangling_link", [](const QString &p) { return QFile::link(p + QStringLiteral(".gone"), p); },
            std::nullopt, u""},
    BadFile{"binary_garbage", [](const QString &p) { writeBytes(p, binaryGarbage()); return true; }, Kind::Damaged,
            u"dosya metin değil"},
    // What a file system can leave of a file written just before a power cut.
    BadFile{"zeros", [](const QString &p) { writeBytes(p, withGoodKeys(QByteArray(8192, '\0'))); return true; },
            Kind::Damaged, u"dosya metin değil"},
    BadFile{"too_large",
            [](const QString &p) {
                writeBytes(p, withGoodKeys(QByteArray(ProfileFile::MaxFileSize, ';')));
                return true;
            },
            Kind::Damaged, u"dosya bir ayar dosyası için fazla büyük"},
    BadFile{"folder", [](const QString &p) { return QDir().mkdir(p); }, Kind::Unreadable, u"bu adda bir klasör var"},
    BadFile{"path_through_a_file",
            [](const QString &p) {
                // Lodera.ini is a link into a "folder" that is a file.
                writeBytes(p + QStringLiteral(".dosya"), "x");
                return QFile::link(p + QStringLiteral(".dosya/Lodera.ini"), p);
            },
            Kind::Unreadable, u"yolundaki bir klasörün yerinde bir dosya var"},
    BadFile{"named_pipe", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
            Kind::Unreadable, u"bu bir dosya değil, bir aygıt ya da kanal"},
    BadFile{"endless_device",
            [](const QString &p) {
                return ::access("/dev/zero", R_OK) == 0 && QFile::link(QStringLiteral("/dev/zero"), p);
            },
            Kind::Unreadable, u"bu bir dosya değil, bir aygıt ya da kanal"},
    // A plain file whose reading fails with an I/O error, for root too.
    BadFile{"read_error", [](const QString &p) { return QFile::link(QStringLiteral("/proc/self/mem"), p); },
            Kind::Unreadable, u"disk okuma hatası"},
    // Root reads through file modes.
    BadFile{"no_permission",
            [](const QString &p) {
                writeBytes(p, "[Se\xE7im]\r\nOnzileme=0\r\n");
                return ::geteuid() != 0 && ::chmod(QFile::encodeName(p).constData(), 0) == 0;
            },
            Kind::Unreadable, u"okuma izni yok"}),
    [](const auto &info) { return std::string(info.param.name); });

// Lines of 100 000 characters are no fault: they are read, values are cut
// to 2047 characters, and the keys after them are found.
TEST(ProfileLongLinesLocaleTest, AreReadAndCut)
{
    ProfileFaults::clear();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Lodera.ini"));
    const QByteArray huge(100000, 'k');
    writeBytes(ini, "[" + huge + "]\r\n" + huge + "\r\n" + huge + "=1\r\n[Bilgiler]\r\n" + huge + "\r\nKurum Ad\xFD="
                        + QByteArray(100000, 'v') + "\r\nKurum Adresi=Ankara\r\n[" + huge);
    const QString name = ProfileFile::readString(ini, QStringLiteral("Bilgiler"), QStringLiteral("Kurum Adı"), {});
    EXPECT_EQ(name, QString(2047, u'v'));
    EXPECT_EQ(ProfileFile::readString(ini, QStringLiteral("Bilgiler"), QStringLiteral("Kurum Adresi"), {}),
              QStringLiteral("Ankara"));
    EXPECT_EQ(ProfileFile::readString(ini, QString::fromLatin1(huge), QString::fromLatin1(huge), QStringLiteral("-")),
              QStringLiteral("1"))
        << "a long name is a name";
    EXPECT_TRUE(ProfileFaults::all().isEmpty());
}

// The run's faults: the first of each file is kept, and each is told once,
// whether by the start's box (takeUntold) or by the error box (tell).
TEST(ProfileFaultsCollectionLocaleTest, KeepsTheFirstFaultOfAFileAndTellsItOnce)
{
    ProfileFaults::clear();
    const QString ini = QStringLiteral("/ayar/Lodera.ini");
    const QString win = QStringLiteral("/ayar/win.ini");
    ProfileFaults::note({Kind::Damaged, ini, QStringLiteral("dosya metin değil")});
    ProfileFaults::note({Kind::Unwritable, ini, QStringLiteral("diskte yer kalmadı")});
    ProfileFaults::note({Kind::Unreadable, QStringLiteral("/ayar/../ayar/Lodera.ini"), QStringLiteral("x")});
    ASSERT_EQ(ProfileFaults::all().size(), 1) << "one file, however it is spelt";
    EXPECT_EQ(ProfileFaults::of(ini)->kind, Kind::Damaged);

    const QList<ProfileFault> told = ProfileFaults::takeUntold();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(ProfileFaults::takeUntold().isEmpty());
    EXPECT_FALSE(ProfileFaults::tell(ini)) << "told at start: a failed write later says nothing more";

    ProfileFaults::note({Kind::Unwritable, win, QStringLiteral("diskte yer kalmadı")});
    EXPECT_TRUE(ProfileFaults::tell(win));
    EXPECT_FALSE(ProfileFaults::tell(win));
    EXPECT_TRUE(ProfileFaults::takeUntold().isEmpty());
    EXPECT_TRUE(ProfileFaults::tell(QStringLiteral("/ayar/başka.ini"))) << "a file without a fault kept";

    ProfileFaults::clear();
    EXPECT_TRUE(ProfileFaults::all().isEmpty());
    EXPECT_TRUE(ProfileFaults::tell(ini));
}

TEST(ProfileFaultsCollectionLocaleTest, SentencesNameTheFileAndSayWhatFollows)
{
    const QString file = QStringLiteral("/home/memur/.config/win.ini");
    EXPECT_EQ((ProfileFault{Kind::Unreadable, file, QStringLiteral("okuma izni yok")}.text()),
              QStringLiteral("Ayar dosyası '/home/memur/.config/win.ini' okunamadı (okuma izni yok); varsayılan "
                             "ayarlar kullanılıyor."));
    EXPECT_EQ((ProfileFault{Kind::Damaged, file, QStringLiteral("dosya metin değil")}.text()),
              QStringLiteral("Ayar dosyası '/home/memur/.config/win.ini' okunamadı (dosya metin değil); varsayılan "
                             "ayarlar kullanılıyor. Ayarlar kaydedilince yerine yeni bir dosya yazılır, eskisi aynı "
                             "klasörde '.bozuk' ekiyle saklanır."));
    EXPECT_EQ((ProfileFault{Kind::Unwritable, file, QStringLiteral("diskte yer kalmadı")}.text()),
              QStringLiteral("Ayarlar '/home/memur/.config/win.ini' dosyasına kaydedilemedi (diskte yer kalmadı); bu "
                             "oturumda değiştirilen ayarlar saklanamayabilir."));
}

} // namespace
