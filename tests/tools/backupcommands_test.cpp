// The companion tool's backup, restore and check commands, run as a script
// runs them: lodera-tool as a child process, its exit code and output, and the
// files it leaves, looked at from outside with the SQLCipher and SQLite shells.
#include "support/testsupport.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The SQLCipher shell on `file` with the program's key and cipher settings;
// its answer lines without the "ok" some versions print for a pragma.
QStringList keyed(const QString &file, const QByteArray &sql)
{
    const ToolOutcome r = runProgram(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), file},
                                 QFileInfo(file).absolutePath(),
                                 "PRAGMA key = 'mavi1953';\nPRAGMA cipher_compatibility = 3;\n" + sql + "\n");
    // Empty lines are dropped, so a statement with no result gives an empty list, as the DROP
    // TABLE check below expects.
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("ok"));
    // A failing shell adds its standard error as the last line, so a failed comparison also shows
    // why the shell failed.
    if (r.exitCode != 0)
        lines << QStringLiteral("<error> ") + r.err;
    return lines;
}


// Every test that needs reg/Data.ssd calls makeRegister() first; the tests of bad command lines
// make no register at all.
class BackupCommands : public ToolFolderTest
{
protected:
    // A demo register of five staff members in {dir}/reg.
    void makeRegister()
    {
        // Five staff members, as the Personel counts of 5 checked later expect.
        const ToolOutcome r = tool({"demo-db", "{dir}/reg", "--staff", "5", "--stats", "2", "--today", "2026-12-13"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
};

// backup, check, change, restore: the register comes back, the changed one is kept.
TEST_F(BackupCommands, BackupCheckAndRestoreMakeTheRoundTrip)
{
    makeRegister();
    const QString data = path("reg/Data.ssd");
    // The statistics count is read before anything changes, so the restore can be judged against
    // it whatever number of rows demo-db made.
    const QStringList statsBefore = keyed(data, "SELECT count(*) FROM istatistik;");

    const ToolOutcome made = tool({"backup", "{dir}/reg"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.err, QString());
    // The backup command prints only the new file's path on standard output and nothing on
    // standard error.
    const QString backup = made.out.trimmed();
    // The name must be Data-, eight digits, a dash, six digits and .ssd inside reg/Yedek; escape()
    // keeps characters of the temporary path from acting as pattern syntax.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/Data-\\d{8}-\\d{6}\\.ssd$")
                                       .arg(QRegularExpression::escape(path("reg/Yedek"))))
                    .match(backup)
                    .hasMatch())
        << backup.toStdString();
    ASSERT_TRUE(QFileInfo(backup).isFile());
    // Encrypted with the register's key and settings: the shell with the key
    // reads it, SQLite without a key does not.
    EXPECT_EQ(keyed(backup, "SELECT count(*) FROM Personel WHERE SiraNo > 0;"), QStringList{"5"});
    // The unkeyed check runs only where sqlite3 is installed; it must fail with 'not a database',
    // showing the backup is not stored in clear.
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!sqlite3.isEmpty()) {
        const ToolOutcome plain = runProgram(sqlite3, {QStringLiteral("-batch"), backup,
                                                   QStringLiteral("SELECT count(*) FROM sqlite_master;")},
                                         m_dir.path());
        EXPECT_NE(plain.exitCode, 0);
        EXPECT_TRUE(plain.err.contains(QLatin1String("not a database"))) << plain.err.toStdString();
    }

    const ToolOutcome checked = tool({"check", backup});
    ASSERT_EQ(checked.exitCode, 0) << checked.err.toStdString();
    // The report is checked by position: the file, the integrity result, the tables in this order
    // and the Personel count; the istatistik line may be anywhere but must carry the count read
    // before the backup.
    const QStringList lines = checked.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("Dosya: ") + backup);
    EXPECT_EQ(lines.value(1), QStringLiteral("Bütünlük: ok"));
    EXPECT_EQ(lines.value(2), QStringLiteral("Tablolar: Personel, Yakinlar, Sabit, Unvan, SKurum, istatistik"));
    EXPECT_EQ(lines.value(3), QStringLiteral("  Personel: 5 satır"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  istatistik: %1 satır").arg(statsBefore.value(0))))
        << checked.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Personel sayısı: 5")));
    EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("Sonuç: sağlam"));

    // Emptying istatistik after the backup makes the restore visible: the count must return to
    // statsBefore, while the emptied register is saved aside with 0 rows.
    ASSERT_EQ(keyed(data, "DELETE FROM istatistik; SELECT count(*) FROM istatistik;"), QStringList{"0"});
    const ToolOutcome restored = tool({"restore", backup, "{dir}/reg"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_EQ(keyed(data, "SELECT count(*) FROM istatistik;"), statsBefore);
    // MultilineOption lets ^ and $ match a single line of the output; the capture is the path of
    // the copy made before the register was overwritten.
    const QRegularExpressionMatch kept =
        QRegularExpression(QStringLiteral("^Önceki kayıt: (.*Data-önce-geri-yükleme-\\d{8}-\\d{6}\\.ssd)$"),
                           QRegularExpression::MultilineOption)
            .match(restored.out);
    ASSERT_TRUE(kept.hasMatch()) << restored.out.toStdString();
    // The pre-restore copy goes into reg/Yedek, next to the backups.
    EXPECT_EQ(QFileInfo(kept.captured(1)).absolutePath(), path("reg/Yedek"));
    EXPECT_EQ(keyed(kept.captured(1), "SELECT count(*) FROM istatistik;"), QStringList{"0"});
}

TEST_F(BackupCommands, BackupGoesToTheFolderAskedFor)
{
    makeRegister();
    // With --to the backup lands in the folder asked for, and the default reg/Yedek folder must
    // then not be created at all.
    const ToolOutcome made = tool({"backup", "{dir}/reg", "--to", "{dir}/usb/yedekler"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(QFileInfo(made.out.trimmed()).absolutePath(), path("usb/yedekler"));
    EXPECT_FALSE(QFileInfo::exists(path("reg/Yedek")));
}

// Faults: exit code 1, the reason on standard error naming the file, and
// nothing changed.
TEST_F(BackupCommands, FaultsNameTheFileAndChangeNothing)
{
    makeRegister();
    const QString data = path("reg/Data.ssd");
    // The register's bytes are taken before the failing commands, to show at the end that none of
    // them wrote to it.
    const QByteArray before = fileBytes(data);
    const QString backup = tool({"backup", "{dir}/reg"}).out.trimmed();
    ASSERT_TRUE(QFileInfo(backup).isFile());

    // A file that is no register at all.
    {
        QFile junk(path("bozuk.ssd"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // 3072 bytes of one repeated value make a file that is no register, so opening it fails,
        // as the first case below expects.
        junk.write(QByteArray(3072, '\x41'));
    }
    // A backup without one of the tables.
    ASSERT_TRUE(QFile::copy(backup, path("eksik.ssd")));
    // Dropping Sabit leaves a keyed, readable file that lacks one table; the empty answer means
    // the statement ran without an error line.
    ASSERT_EQ(keyed(path("eksik.ssd"), "DROP TABLE Sabit;"), QStringList{});

    // Each case pairs an argument list with a piece of the expected standard error; the last one
    // asks for a folder under Data.ssd, which is a file, so that folder cannot be made.
    const struct {
        QStringList args;
        const char *err;
    } cases[] = {
        {{"check", "{dir}/bozuk.ssd"}, "Hata: Veritabanı açılamadı: 'bozuk.ssd' dosyasının şifresi yanlış"},
        {{"check", "{dir}/eksik.ssd"}, "Hata: Veritabanı açılamadı: 'eksik.ssd' dosyasında 'Sabit' tablosu yok."},
        {{"check", "{dir}/yok.ssd"}, "'yok.ssd' dosyası bulunamadı"},
        {{"restore", "{dir}/bozuk.ssd", "{dir}/reg"}, "Geri yükleme yapılmadı: 'bozuk.ssd' yedeği denetimden geçmedi."},
        {{"restore", "{dir}/eksik.ssd", "{dir}/reg"}, "'Sabit' tablosu yok"},
        {{"restore", backup, "{dir}/yok"}, "Geri yükleme yapılmadı:"},
        {{"backup", "{dir}/bos"}, "Yedek alınamadı: Veritabanı açılamadı: 'Data.ssd' dosyası bulunamadı"},
        {{"backup", "{dir}/reg", "--to", "{dir}/reg/Data.ssd/Yedek"}, "klasörü oluşturulamadı"},
    };
    // bos exists but holds no Data.ssd, so backup fails at opening the register rather than at
    // finding the folder.
    QDir().mkpath(path("bos"));
    for (const auto &c : cases) {
        const ToolOutcome r = tool(c.args);
        // The command line and standard error go into the failure message, so a failing case names
        // itself.
        EXPECT_EQ(r.exitCode, 1) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
    // The check of the table-less file still says what it found.
    const ToolOutcome partial = tool({"check", "{dir}/eksik.ssd"});
    // Even a failed check prints the tables it found, here without Sabit, but never the closing
    // verdict line.
    EXPECT_TRUE(partial.out.contains(QStringLiteral("Tablolar: Personel, Yakinlar, Unvan, SKurum, istatistik")))
        << partial.out.toStdString();
    EXPECT_FALSE(partial.out.contains(QStringLiteral("Sonuç: sağlam")));

    // No failing command touched the register, reg/Yedek still holds only the one backup made
    // above, and the failed backup of bos made no Yedek folder.
    EXPECT_EQ(fileBytes(data), before);
    EXPECT_EQ(QDir(path("reg/Yedek")).entryList(QDir::Files), QStringList{QFileInfo(backup).fileName()});
    EXPECT_FALSE(QFileInfo::exists(path("bos/Yedek")));
}

TEST_F(BackupCommands, BadCommandLinesShowTheUsage)
{
    // Exit code 2 is for command lines of the wrong shape, missing, extra or unknown arguments,
    // each answered with that command's usage line and nothing on standard output.
    const struct {
        QStringList args;
        const char *usage;
    } cases[] = {
        {{"backup"}, "kullanım: lodera-tool backup DIR [--to FOLDER]"},
        {{"backup", "--to", "{dir}/y"}, "kullanım: lodera-tool backup DIR [--to FOLDER]"},
        {{"backup", "{dir}/reg", "--to"}, "kullanım: lodera-tool backup DIR [--to FOLDER]"},
        {{"backup", "{dir}/reg", "--kime", "{dir}/y"}, "kullanım: lodera-tool backup DIR [--to FOLDER]"},
        {{"backup", "{dir}/reg", "{dir}/y"}, "kullanım: lodera-tool backup DIR [--to FOLDER]"},
        {{"restore", "{dir}/a.ssd"}, "kullanım: lodera-tool restore BACKUP DIR"},
        {{"restore", "{dir}/a.ssd", "{dir}/reg", "{dir}/x"}, "kullanım: lodera-tool restore BACKUP DIR"},
        {{"check"}, "kullanım: lodera-tool check FILE"},
        {{"check", "{dir}/a.ssd", "{dir}/b.ssd"}, "kullanım: lodera-tool check FILE"},
    };
    for (const auto &c : cases) {
        const ToolOutcome r = tool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.usage))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    // No register is made here, and none of the bad command lines may create anything in the
    // folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

} // namespace
