// Backups of the register, their check, and putting one back: real encrypted
// files in a temporary folder, looked at through the program's own connection.
#include "dbfixture.h"
#include "support/diskfaults.h"

#include "platform/loderaerror.h"
#include "records/db/backuplist.h"
#include "records/db/backupname.h"
#include "records/db/connection.h"
#include "records/db/demoregister.h"
#include "records/db/registerbackup.h"
#include "records/db/registercheck.h"
#include "records/db/registerrestore.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"
#include "support/testsupport.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <thread>
#include <unistd.h>

namespace dbtest {
namespace {

const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0, 0));

void writeBytes(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(testsupport::writeFileBytes(path, bytes)) << path.toStdString();
}

QStringList folderContents(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// Every row of every table, in key order, as text: "the same register".
QStringList dump(const QString &file)
{
    db::Connection connection;
    connection.open(file);
    QStringList rows;
    for (const QString &table : db::Schema::tableNames()) {
        db::SqlStatement all(connection, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table),
                             QStringLiteral("test"));
        while (all.step()) {
            QStringList values;
            for (int c = 0; c < all.columnCount(); ++c)
                values << (all.value(c).isNull() ? QStringLiteral("NULL") : all.value(c).toString());
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

qint64 count(const QString &file, const QString &table)
{
    db::Connection connection;
    connection.open(file);
    db::SqlStatement n(connection, QStringLiteral("SELECT count(*) FROM %1").arg(table), QStringLiteral("test"));
    return n.step() ? n.integer(0) : -1;
}

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const LoderaError &e) {
        return e.message();
    }
    return QString();
}

class RegisterBackupTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        data = makeRegister();
        folder = m_dir.filePath(QStringLiteral("Yedek"));
    }

    QString data;
    QString folder;
};

// ---------------------------------------------------------------------------
// A backup is the whole register, encrypted with the register's key.

TEST_F(RegisterBackupTest, CopiesEveryRowEncryptedUnderTheTimeOfItsMaking)
{
    const QString path = db::RegisterBackup::make(data, folder, Noon);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Data-20261213-120000.ssd"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
    // Only the backup: the temporary file has gone.
    EXPECT_EQ(folderContents(folder), QStringList{QStringLiteral("Data-20261213-120000.ssd")});

    EXPECT_EQ(dump(path), dump(data));
    EXPECT_FALSE(testsupport::fileBytes(path).startsWith("SQLite format 3")) << "the backup must not be plain text";
    // Without the key it is no database.
    db::Connection wrongKey;
    EXPECT_THROW(wrongKey.open(path, QByteArrayLiteral("baska-sifre")), LoderaError);
}

TEST_F(RegisterBackupTest, KeepsTheNumbersAlreadyGiven)
{
    // The fourth staff member is deleted; a new one must still get 5, not 4,
    // in the backup as in the register (orphaned rows must not attach to a
    // new person).
    {
        db::Connection c;
        c.open(data);
        c.execute(QStringLiteral("DELETE FROM Personel WHERE SiraNo = 4"));
    }
    const QString path = db::RegisterBackup::make(data, folder, Noon);
    db::Connection c;
    c.open(path);
    c.execute(QStringLiteral("INSERT INTO Personel (Adi) VALUES ('Yeni')"));
    EXPECT_EQ(column(c, QStringLiteral("SELECT max(SiraNo) FROM Personel")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(integrity(c), QStringLiteral("ok"));
}

TEST_F(RegisterBackupTest, TwoBackupsInOneSecondBothStay)
{
    const QString first = db::RegisterBackup::make(data, folder, Noon);
    const QByteArray firstBytes = testsupport::fileBytes(first);
    {
        db::Connection c;
        c.open(data);
        c.execute(QStringLiteral("INSERT INTO Personel (Adi, Birlestir) VALUES ('Veli', 'Veli')"));
    }
    const QString second = db::RegisterBackup::make(data, folder, Noon);
    const QString third = db::RegisterBackup::make(data, folder, Noon);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Data-20261213-120000-2.ssd"));
    EXPECT_EQ(QFileInfo(third).fileName(), QStringLiteral("Data-20261213-120000-3.ssd"));
    EXPECT_EQ(testsupport::fileBytes(first), firstBytes) << "the first backup must not be overwritten";
    EXPECT_EQ(count(first, QStringLiteral("Personel")), 4);
    EXPECT_EQ(count(second, QStringLiteral("Personel")), 5);
}

// While a report holds its read scope on the program's connection and another
// copy of the program stores rows, a backup holds one whole state of the
// register: the one before the store or the one after, never a mixture.
TEST_F(RegisterBackupTest, IsOneSnapshotWhileOthersReadAndWrite)
{
    db::Connection program;
    program.open(data);
    auto scope = std::make_unique<db::Connection::ReadScope>(program);
    EXPECT_EQ(column(program, QStringLiteral("SELECT count(*) FROM Personel")), QStringList{QStringLiteral("4")});

    // A reader does not hold the backup up.
    const QString during = db::RegisterBackup::make(data, folder, Noon);
    EXPECT_EQ(count(during, QStringLiteral("Personel")), 4);

    // Another copy stores three staff members with a dependant each, in one
    // transaction; its commit waits for the report's scope.
    QString writerError;
    std::thread writer([&] {
        try {
            db::Connection other;
            other.open(data);
            db::Connection::Transaction t(other);
            for (int i = 0; i < 3; ++i) {
                other.execute(QStringLiteral("INSERT INTO Personel (Adi, Birlestir) VALUES ('Yeni%1', 'Yeni%1')").arg(i));
                other.execute(QStringLiteral("INSERT INTO Yakinlar (SiraNo, Adi) VALUES (last_insert_rowid(), 'Eş')"));
            }
            t.commit();
        } catch (const LoderaError &e) {
            writerError = e.message();
        }
    });
    QThread::msleep(150);
    QString backupError;
    QString later;
    std::thread backup([&] {
        try {
            later = db::RegisterBackup::make(data, folder, Noon.addSecs(1));
        } catch (const LoderaError &e) {
            backupError = e.message();
        }
    });
    QThread::msleep(150);
    scope.reset(); // the report ends
    writer.join();
    backup.join();
    ASSERT_TRUE(writerError.isEmpty()) << writerError.toStdString();
    ASSERT_TRUE(backupError.isEmpty()) << backupError.toStdString();

    const qint64 staff = count(later, QStringLiteral("Personel"));
    const qint64 dependants = count(later, QStringLiteral("Yakinlar"));
    // The sample register has 4 staff members and 3 dependants.
    EXPECT_TRUE((staff == 4 && dependants == 3) || (staff == 7 && dependants == 6))
        << staff << " staff, " << dependants << " dependants";
    EXPECT_EQ(count(data, QStringLiteral("Personel")), 7);
}

// ---------------------------------------------------------------------------
// A backup that cannot be made leaves nothing under a final name, no
// temporary file, and the register as it was.

class FolderThatRefusesWrites
{
public:
    explicit FolderThatRefusesWrites(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        // chmod does not stop root; the immutable flag does.
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
        if (!m_immutable)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~FolderThatRefusesWrites()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool refuses() const
    {
        QFile probe(QDir(m_folder).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return false;
        }
        return true;
    }

private:
    QString m_folder;
    bool m_immutable = false;
};

TEST_F(RegisterBackupTest, AFolderThatCannotBeWrittenIsNamed)
{
    const QByteArray before = testsupport::fileBytes(data);
    const FolderThatRefusesWrites locked(folder);
    if (!locked.refuses())
        GTEST_SKIP() << "this file system lets every write through";
    const QString error = errorOf([&] { db::RegisterBackup::make(data, folder, Noon); });
    EXPECT_TRUE(error.contains(QStringLiteral("klasörüne yazılamıyor"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(QDir(folder).absolutePath()))) << error.toStdString();
    EXPECT_TRUE(folderContents(folder).isEmpty());
    EXPECT_EQ(testsupport::fileBytes(data), before);
}

TEST_F(RegisterBackupTest, AFolderPathThroughAFileIsNamed)
{
    const QString error = errorOf([&] { db::RegisterBackup::make(data, data + QStringLiteral("/Yedek"), Noon); });
    EXPECT_TRUE(error.contains(QStringLiteral("klasörü oluşturulamadı"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Data.ssd/Yedek"))) << error.toStdString();
}

TEST_F(RegisterBackupTest, AMissingRegisterMakesNoFolder)
{
    const QString error = errorOf([&] {
        db::RegisterBackup::make(m_dir.filePath(QStringLiteral("yok/Data.ssd")), folder, Noon);
    });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Yedek alınamadı"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("'Data.ssd' dosyası bulunamadı"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(RegisterBackupTest, ADiskThatFillsLeavesNothingBehind)
{
    const QString big = m_dir.filePath(QStringLiteral("big/Data.ssd"));
    QDir().mkpath(QFileInfo(big).absolutePath());
    db::DemoOptions options;
    options.staff = 600;
    options.today = QDate(2026, 12, 13);
    db::DemoRegister::create(big, options);
    ASSERT_GT(QFileInfo(big).size(), 300 * 1024) << "the register must not fit on the small disk";
    const QByteArray before = testsupport::fileBytes(big);

    const QString disk = m_dir.filePath(QStringLiteral("disk"));
    const SmallDisk small(disk, QStringLiteral("300k"));
    if (!small.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here (needs root)";
    // Something of the office's already lies there.
    const QByteArray filler(100 * 1024, 'x');
    writeBytes(QDir(disk).filePath(QStringLiteral("notlar.txt")), filler);

    const QString error = errorOf([&] { db::RegisterBackup::make(big, disk, Noon); });
    EXPECT_TRUE(error.contains(QStringLiteral("disk doldu"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Data-20261213-120000.ssd"))) << error.toStdString();
    EXPECT_EQ(folderContents(disk), QStringList{QStringLiteral("notlar.txt")});
    EXPECT_EQ(testsupport::fileBytes(QDir(disk).filePath(QStringLiteral("notlar.txt"))), filler);
    EXPECT_EQ(testsupport::fileBytes(big), before);

    // The small register fits: the same disk takes its backup.
    const QString path = db::RegisterBackup::make(data, disk, Noon);
    EXPECT_EQ(dump(path), dump(data));
}

// ---------------------------------------------------------------------------
// Keeping the newest backups.

TEST_F(RegisterBackupTest, PruneRemovesOnlyTheOldestBackups)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList backups = {
        "Data-20261210-090000.ssd", "Data-20261211-090000.ssd", "Data-20261212-090000.ssd",
        "Data-20261212-090000-2.ssd", "Data-20261213-090000.ssd",
    };
    const QStringList others = {
        "Data-önce-geri-yükleme-20261101-100000.ssd", // kept before a restore
        "Data.ssd", "notlar.txt", "Data-20261201-090000.ssd.bak", "Data-2026-12-01.ssd",
        "Data-20261201-0900.ssd", "data-20261201-090000.ssd", ".Data-yedek-abc123.tmp",
    };
    for (const QString &name : backups + others)
        writeBytes(QDir(folder).filePath(name), name.toUtf8());

    QStringList removed = db::RegisterBackup::prune(folder, 2);
    removed.sort();
    EXPECT_EQ(removed, (QStringList{"Data-20261210-090000.ssd", "Data-20261211-090000.ssd",
                                    "Data-20261212-090000.ssd"}));
    QStringList expected = others + QStringList{"Data-20261212-090000-2.ssd", "Data-20261213-090000.ssd"};
    expected.sort();
    EXPECT_EQ(folderContents(folder), expected);

    // Nothing beyond the count: nothing goes; a count below one keeps one.
    EXPECT_TRUE(db::RegisterBackup::prune(folder, 2).isEmpty());
    EXPECT_EQ(db::RegisterBackup::prune(folder, 0), QStringList{"Data-20261212-090000-2.ssd"});
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Data-20261213-090000.ssd")));
}

// ---------------------------------------------------------------------------
// Names.

TEST(BackupNameTest, ReadsOnlyTheNamesItWrites)
{
    const struct {
        const char *name;
        bool valid;
        db::BackupKind kind;
        QDateTime taken;
        int serial;
    } cases[] = {
        {"Data-20261213-183005.ssd", true, db::BackupKind::Backup, QDateTime({2026, 12, 13}, {18, 30, 5}), 1},
        {"Data-20261213-183005-2.ssd", true, db::BackupKind::Backup, QDateTime({2026, 12, 13}, {18, 30, 5}), 2},
        {"Data-önce-geri-yükleme-20260101-000000.ssd", true, db::BackupKind::BeforeRestore,
         QDateTime({2026, 1, 1}, {0, 0, 0}), 1},
        {"Data-20261213-183005-1.ssd", false, {}, {}, 0},  // never written
        {"Data-20261313-183005.ssd", false, {}, {}, 0},    // month 13
        {"Data-20261213-246000.ssd", false, {}, {}, 0},    // hour 24
        {"Data-20261213-183005.SSD", false, {}, {}, 0},
        {"Data-20261213-183005.ssd.tmp", false, {}, {}, 0},
        {"xData-20261213-183005.ssd", false, {}, {}, 0},
    };
    for (const auto &c : cases) {
        const auto parsed = db::BackupName::parse(QString::fromUtf8(c.name));
        EXPECT_EQ(parsed.has_value(), c.valid) << c.name;
        if (!parsed || !c.valid)
            continue;
        EXPECT_EQ(parsed->kind, c.kind) << c.name;
        EXPECT_EQ(parsed->taken, c.taken) << c.name;
        EXPECT_EQ(parsed->serial, c.serial) << c.name;
        EXPECT_EQ(db::BackupName::make(parsed->kind, parsed->taken, parsed->serial), QString::fromUtf8(c.name));
    }
}

// ---------------------------------------------------------------------------
// Files that are no sound backup: the check says why, naming the file, and a
// restore refuses them with the register untouched.

struct BadFile {
    const char *name;
    // Makes the file at the path from a sound backup of the sample register.
    std::function<void(const QString &path, const QString &sound)> make;
    const char *says;
};

void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to));
}

const BadFile badFiles[] = {
    {"empty", [](const QString &p, const QString &) { writeBytes(p, {}); }, "boş"},
    {"garbage",
     [](const QString &p, const QString &) {
         QByteArray junk;
         for (int i = 0; i < 4096; ++i)
             junk += char((i * 37 + 11) & 0xff);
         writeBytes(p, junk);
     },
     "şifresi yanlış ya da dosya bir veritabanı değil"},
    {"cut_in_a_page",
     [](const QString &p, const QString &sound) { writeBytes(p, testsupport::fileBytes(sound).left(5000)); }, "eksik"},
    {"cut_at_a_page",
     [](const QString &p, const QString &sound) { writeBytes(p, testsupport::fileBytes(sound).left(2048)); }, "eksik"},
    {"damaged_page",
     [](const QString &p, const QString &sound) {
         QByteArray b = testsupport::fileBytes(sound);
         for (int i = 0; i < 64; ++i)
             b[b.size() - 600 + i] = char(~b[b.size() - 600 + i]);
         writeBytes(p, b);
     },
     ""},
    {"other_key",
     [](const QString &p, const QString &) {
         db::Connection c;
         c.open(p, QByteArrayLiteral("baska-sifre"), db::OpenMode::CreateNew);
         db::Schema::create(c);
     },
     "şifresi yanlış"},
    // What SQLite's own backup of the register would give: the tables in plain text.
    {"plain_sqlite",
     [](const QString &p, const QString &) {
         sqlite3 *plain = nullptr;
         ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &plain), SQLITE_OK);
         for (const QString &table : db::Schema::tableNames())
             sqlite3_exec(plain, QStringLiteral("CREATE TABLE %1 (SiraNo INTEGER)").arg(table).toUtf8().constData(),
                          nullptr, nullptr, nullptr);
         sqlite3_close(plain);
         ASSERT_TRUE(testsupport::fileBytes(p).startsWith("SQLite format 3"));
     },
     "şifresi yanlış"},
    {"missing_table",
     [](const QString &p, const QString &sound) {
         copyFile(sound, p);
         db::Connection c;
         c.open(p);
         c.execute(QStringLiteral("DROP TABLE Yakinlar"));
     },
     "'Yakinlar' tablosu yok"},
};

class BadBackup : public RegisterBackupTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(BadBackup, IsRefusedNamingTheFile)
{
    const QString sound = db::RegisterBackup::make(data, folder, Noon);
    const QString bad = QDir(folder).filePath(QStringLiteral("Data-20261201-080000.ssd"));
    GetParam().make(bad, sound);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const db::RegisterReport report = db::RegisterCheck::check(bad);
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.fault.contains(QStringLiteral("'Data-20261201-080000.ssd'"))) << report.fault.toStdString();
    EXPECT_TRUE(report.fault.contains(QString::fromUtf8(GetParam().says))) << report.fault.toStdString();

    const QByteArray before = testsupport::fileBytes(data);
    const QStringList inFolder = folderContents(folder);
    const QString error = errorOf([&] { db::RegisterRestore::restore(bad, data, folder, Noon); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Geri yükleme yapılmadı"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("'Data-20261201-080000.ssd'"))) << error.toStdString();
    EXPECT_EQ(testsupport::fileBytes(data), before);
    EXPECT_EQ(folderContents(folder), inFolder) << "nothing kept, nothing left";
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("-journal")));
}

INSTANTIATE_TEST_SUITE_P(Files, BadBackup, ::testing::ValuesIn(badFiles),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegisterBackupTest, CheckReportsWhatASoundFileHolds)
{
    const db::RegisterReport report = db::RegisterCheck::check(data);
    EXPECT_TRUE(report.ok()) << report.fault.toStdString();
    EXPECT_EQ(report.integrity, QStringLiteral("ok"));
    EXPECT_EQ(report.tables, db::Schema::tableNames());
    // The sample register, counted by hand.
    const QList<std::pair<QString, qint64>> rows = {{"Personel", 4}, {"Yakinlar", 3}, {"Sabit", 1},
                                                     {"Unvan", 3},    {"SKurum", 2},   {"istatistik", 4}};
    EXPECT_EQ(report.rowCounts, rows);
    EXPECT_EQ(report.staff, 4);
}

// ---------------------------------------------------------------------------
// Putting a backup back.

TEST_F(RegisterBackupTest, RestoreReplacesTheRegisterAndKeepsTheOldOne)
{
    const QString backup = db::RegisterBackup::make(data, folder, Noon);
    const QStringList atBackup = dump(data);
    {
        db::Connection c;
        c.open(data);
        c.execute(QStringLiteral("INSERT INTO Personel (Adi, Birlestir) VALUES ('Sonra', 'Sonra')"));
        c.execute(QStringLiteral("DELETE FROM Yakinlar"));
    }
    const QStringList changed = dump(data);
    const QByteArray changedBytes = testsupport::fileBytes(data);

    const QString kept = db::RegisterRestore::restore(backup, data, folder, Noon.addSecs(3600));
    EXPECT_EQ(QFileInfo(kept).fileName(), QStringLiteral("Data-önce-geri-yükleme-20261213-130000.ssd"));
    EXPECT_EQ(testsupport::fileBytes(kept), changedBytes) << "the register as it was, byte for byte";
    EXPECT_EQ(dump(kept), changed);
    EXPECT_EQ(dump(data), atBackup);
    // The backup itself stays; no temporary file is left beside the register.
    EXPECT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(folderContents(m_dir.path()), QStringList{QStringLiteral("Data.ssd")});

    // A second restore in the same second keeps its own copy too.
    const QString again = db::RegisterRestore::restore(backup, data, folder, Noon.addSecs(3600));
    EXPECT_EQ(QFileInfo(again).fileName(), QStringLiteral("Data-önce-geri-yükleme-20261213-130000-2.ssd"));
    EXPECT_EQ(dump(kept), changed);
}

TEST_F(RegisterBackupTest, RestoreRepairsARegisterThatNoLongerOpens)
{
    const QString backup = db::RegisterBackup::make(data, folder, Noon);
    const QStringList atBackup = dump(data);
    // The register is ruined and a crash left its journal behind.
    const QByteArray ruined(8192, '\x5a');
    writeBytes(data, ruined);
    writeBytes(data + QStringLiteral("-journal"), QByteArray(512, '\x17'));

    const QString kept = db::RegisterRestore::restore(backup, data, folder, Noon);
    EXPECT_EQ(testsupport::fileBytes(kept), ruined);
    EXPECT_EQ(testsupport::fileBytes(kept + QStringLiteral("-journal")), QByteArray(512, '\x17'));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("-journal")))
        << "an old journal would be replayed into the restored register";
    EXPECT_EQ(dump(data), atBackup);
}

TEST_F(RegisterBackupTest, RestoreRefusesTheRegisterItself)
{
    const QByteArray before = testsupport::fileBytes(data);
    const QString error = errorOf([&] { db::RegisterRestore::restore(data, data, folder, Noon); });
    EXPECT_TRUE(error.contains(QStringLiteral("'Data.ssd' kayıt dosyasının kendisi"))) << error.toStdString();
    EXPECT_EQ(testsupport::fileBytes(data), before);
}

// ---------------------------------------------------------------------------
// The list the restore window shows.

TEST_F(RegisterBackupTest, ListShowsTheCopiesNewestFirst)
{
    db::RegisterBackup::make(data, folder, Noon);
    db::RegisterBackup::make(data, folder, Noon);
    {
        db::Connection c;
        c.open(data);
        c.execute(QStringLiteral("DELETE FROM Personel WHERE SiraNo > 1"));
    }
    db::RegisterBackup::make(data, folder, Noon.addDays(-1));
    db::RegisterRestore::restore(QDir(folder).filePath(QStringLiteral("Data-20261213-120000.ssd")), data, folder,
                                 Noon.addSecs(60));
    writeBytes(QDir(folder).filePath(QStringLiteral("Data-20261214-080000.ssd")), "not a register");
    writeBytes(QDir(folder).filePath(QStringLiteral("notlar.txt")), "x");

    const QList<db::BackupEntry> list = db::BackupList::read(folder);
    QStringList names;
    QList<qint64> staff;
    for (const db::BackupEntry &e : list) {
        names << e.fileName;
        staff << e.staff;
    }
    EXPECT_EQ(names, (QStringList{"Data-20261214-080000.ssd", "Data-önce-geri-yükleme-20261213-120100.ssd",
                                  "Data-20261213-120000-2.ssd", "Data-20261213-120000.ssd",
                                  "Data-20261212-120000.ssd"}));
    EXPECT_EQ(staff, (QList<qint64>{-1, 1, 4, 4, 1}));
    ASSERT_EQ(list.size(), 5);
    EXPECT_TRUE(list[0].fault.contains(QStringLiteral("'Data-20261214-080000.ssd'"))) << list[0].fault.toStdString();
    EXPECT_EQ(list[0].size, qint64(sizeof("not a register") - 1));
    EXPECT_EQ(list[1].kind, db::BackupKind::BeforeRestore);
    EXPECT_EQ(list[1].taken, Noon.addSecs(60));
    EXPECT_EQ(list[2].serial, 2);

    EXPECT_TRUE(db::BackupList::read(m_dir.filePath(QStringLiteral("yok"))).isEmpty());
}

} // namespace
} // namespace dbtest
