// Backups and restores on a failing disk: every read, write, sync, lock and
// truncate that SQLite makes for them fails in turn (once, and for good until
// cleared). A failed backup names the file, leaves no copy under a final name
// and no half copy in the backup folder, and never touches the register; a
// failed restore names the file and leaves the register as it was, byte for
// byte. After each fault a second try succeeds and gives the whole register.
#include "dbfixture.h"

#include "platform/loderaerror.h"
#include "records/db/registerbackup.h"
#include "records/db/registerrestore.h"
#include "records/db/schema.h"
#include "records/db/sqlstatement.h"
#include "support/failingdisk.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace dbtest {
namespace {

using testsupport::FaultPoint;
using testsupport::FaultVfs;
using testsupport::inTurkish;

const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0, 0));


QStringList folderContents(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

void emptyFolder(const QString &folder, const QStringList &keep = {})
{
    for (const QString &name : folderContents(folder))
        if (!keep.contains(name))
            QFile::remove(QDir(folder).filePath(name));
}

// The integrity check's answer, then every row of every table in key order:
// "the same register" by value.
QStringList soundRows(const QString &file)
{
    db::Connection connection;
    connection.open(file);
    QStringList rows;
    {
        db::SqlStatement check(connection, QStringLiteral("PRAGMA integrity_check"), QStringLiteral("test"));
        while (check.step())
            rows << check.value(0).toString();
    }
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

// The faults come from the file layer, not from the disk: the register and
// its backups lie in memory where there is one (/dev/shm), which spares a
// real sync at every one of the hundreds of stores.
QString workTemplate()
{
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                             : QDir::tempPath();
    return base + QStringLiteral("/lodera-XXXXXX");
}

class BackupFaultsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(work.isValid());
        data = work.filePath(QStringLiteral("Data.ssd"));
        ASSERT_TRUE(QFile::copy(makeRegister(), data));
        folder = work.filePath(QStringLiteral("Yedek"));
    }

    // Every connection of the test, the register's and the backups', goes
    // through it, and is keyed quickly.
    FaultVfs vfs;
    testsupport::QuickKeys keys;
    QTemporaryDir work{workTemplate()};
    QString data;
    QString folder;
};

TEST_F(BackupFaultsTest, ABackupIsWholeOrNowhere)
{
    const QByteArray before = testsupport::fileBytes(data);
    const QStringList whole = soundRows(data);
    ASSERT_EQ(whole.value(0), QStringLiteral("ok"));
    const QString finalName = QStringLiteral("Data-20261213-120000.ssd");

    QString message;
    QString made;
    const auto counted = testsupport::sweepFaults(
        vfs, [&] { emptyFolder(folder); },
        [&] {
            message.clear();
            try {
                made = db::RegisterBackup::make(data, folder, Noon);
                return true;
            } catch (const LoderaError &e) {
                message = e.message();
                return false;
            }
        },
        [&](const FaultPoint &, bool succeeded) {
            EXPECT_EQ(testsupport::fileBytes(data), before) << "a backup never writes the register";
            if (!succeeded) {
                EXPECT_TRUE(message.startsWith(QStringLiteral("Yedek alınamadı"))) << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral("'Data.ssd'")) || message.contains(finalName))
                    << message.toStdString();
                EXPECT_TRUE(inTurkish(message)) << message.toStdString();
                EXPECT_EQ(folderContents(folder), QStringList{}) << "no copy, whole or half, stays";
                // The disk is well again.
                made = db::RegisterBackup::make(data, folder, Noon);
            }
            EXPECT_EQ(QFileInfo(made).fileName(), finalName);
            EXPECT_EQ(folderContents(folder), QStringList{finalName});
            EXPECT_EQ(soundRows(made), whole);
        });
    EXPECT_GT(counted.fired, 20);
    std::printf("backup: %d fault points, %d made all the same\n", counted.fired, counted.survived);
}

TEST_F(BackupFaultsTest, ARestoreIsWholeOrLeavesTheRegisterAsItWas)
{
    const QString backup = db::RegisterBackup::make(data, folder, Noon);
    const QStringList atBackup = soundRows(data);
    {
        db::Connection c;
        c.open(data);
        c.execute(QStringLiteral("INSERT INTO Personel (Adi, Birlestir) VALUES ('Sonra', 'Sonra')"));
        c.execute(QStringLiteral("DELETE FROM Yakinlar"));
    }
    const QByteArray changed = testsupport::fileBytes(data);
    const QString backupName = QFileInfo(backup).fileName();
    const QString keptName = QStringLiteral("Data-önce-geri-yükleme-20261213-130000.ssd");

    QString message;
    QString kept;
    const auto counted = testsupport::sweepFaults(
        vfs,
        [&] {
            ASSERT_TRUE(testsupport::writeFileBytes(data, changed));
            emptyFolder(folder, {backupName});
        },
        [&] {
            message.clear();
            try {
                kept = db::RegisterRestore::restore(backup, data, folder, Noon.addSecs(3600));
                return true;
            } catch (const LoderaError &e) {
                message = e.message();
                return false;
            }
        },
        [&](const FaultPoint &, bool succeeded) {
            if (!succeeded) {
                EXPECT_TRUE(message.startsWith(QStringLiteral("Geri yükleme yapılmadı"))) << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral("'Data.ssd'")) || message.contains(backupName))
                    << message.toStdString();
                EXPECT_TRUE(inTurkish(message)) << message.toStdString();
                // Nobody else has the register open here.
                EXPECT_FALSE(message.contains(QStringLiteral("başka bir program"))) << message.toStdString();
                EXPECT_EQ(testsupport::fileBytes(data), changed) << "the register as it was";
                EXPECT_EQ(folderContents(work.path()), QStringList{QStringLiteral("Data.ssd")});
                EXPECT_EQ(folderContents(folder), QStringList{backupName});
                // The disk is well again.
                kept = db::RegisterRestore::restore(backup, data, folder, Noon.addSecs(3600));
            }
            EXPECT_EQ(QFileInfo(kept).fileName(), keptName);
            EXPECT_EQ(testsupport::fileBytes(kept), changed);
            EXPECT_EQ(folderContents(work.path()), QStringList{QStringLiteral("Data.ssd")});
            EXPECT_EQ(soundRows(data), atBackup);
        });
    EXPECT_GT(counted.fired, 10);
    std::printf("restore: %d fault points, %d restored all the same\n", counted.fired, counted.survived);
}

// What the integrity check finds is told in Turkish, naming the file; its own
// English lines, the same for a damaged page as for one the disk would not
// give, go to the log.
TEST_F(BackupFaultsTest, ABackupThatFailsTheIntegrityCheckIsToldInTurkish)
{
    const QString backup = db::RegisterBackup::make(data, folder, Noon);
    {
        // The index of the dependants made to claim another column: its
        // entries no longer match the rows.
        db::Connection c;
        c.open(backup);
        c.execute(QStringLiteral("PRAGMA writable_schema = ON"));
        c.execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX YakinlarSiraNo ON Yakinlar (Adi)' "
                                 "WHERE name = 'YakinlarSiraNo'"));
    }
    const QByteArray before = testsupport::fileBytes(data);
    try {
        db::RegisterRestore::restore(backup, data, folder, Noon);
        ADD_FAILURE() << "a backup that fails its check was restored";
    } catch (const LoderaError &e) {
        EXPECT_EQ(e.message().toStdString(),
                  "Geri yükleme yapılmadı: 'Data-20261213-120000.ssd' yedeği denetimden geçmedi. "
                  "'Data-20261213-120000.ssd' dosyası bozuk ya da okunamıyor; bütünlük denetimi sorun buldu.");
        EXPECT_TRUE(e.detail().contains(QStringLiteral("YakinlarSiraNo"))) << e.detail().toStdString();
    }
    EXPECT_EQ(testsupport::fileBytes(data), before);
}

// Beside the disk's faults, the one refusal that is about another program:
// a copy that holds the register while it stores, or holds it whole so that
// not even its first page can be read. It is told as such, after the wait for
// the lock, and the register stays as it was: a register that cannot be read
// because another copy holds it is no damaged register to replace.
TEST_F(BackupFaultsTest, ARestoreWhileAnotherCopyHoldsTheRegisterIsRefusedAsSuch)
{
    for (const char *hold : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(hold);
        const QString backup = db::RegisterBackup::make(data, folder, Noon);
        db::Connection other;
        other.open(data);
        other.execute(QString::fromLatin1(hold));
        other.execute(QStringLiteral("INSERT INTO Personel (Adi, Birlestir) VALUES ('Sonra', 'Sonra')"));
        const QByteArray before = testsupport::fileBytes(data);

        QString message;
        try {
            db::RegisterRestore::restore(backup, data, folder, Noon);
        } catch (const LoderaError &e) {
            message = e.message();
        }
        EXPECT_EQ(message.toStdString(), "Geri yükleme yapılmadı: 'Data.ssd' dosyası başka bir program tarafından "
                                         "kullanılıyor; o program kapandıktan sonra yeniden deneyin.");
        EXPECT_EQ(testsupport::fileBytes(data), before);
        EXPECT_EQ(folderContents(folder), QStringList{QFileInfo(backup).fileName()});

        other.execute(QStringLiteral("COMMIT"));
        other.close();
        const QString kept = db::RegisterRestore::restore(backup, data, folder, Noon);
        EXPECT_EQ(QFileInfo(kept).fileName(), QStringLiteral("Data-önce-geri-yükleme-20261213-120000.ssd"));
        QFile::remove(kept);
        QFile::remove(backup);
    }
}

} // namespace
} // namespace dbtest
