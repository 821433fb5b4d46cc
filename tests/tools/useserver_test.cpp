// `lodera-tool use-server`: the clerk's settings file gets the section the
// program reads, in the file's code page; a password never goes into it.
#include "toolrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UseServer, WritesTheSectionInCodePage1254AndRefusesAPassword)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Lodera.ini"));
    // The address names a user but no password; the expected bytes show the tool splitting it into
    // server, port, database and user, ending each line with CR LF, and writing the Turkish
    // letters as single code page 1254 bytes.
    const ToolOutcome set = runProgram(
        toolPath(), {QStringLiteral("use-server"), QStringLiteral("postgresql://çağrı@db.kurum:6543/kayıt"),
                     QStringLiteral("--ini"), ini},
        dir.path());
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // ı = FD, ü = FC, ç = E7, ğ = F0 in code page 1254.
    EXPECT_EQ(fileBytes(ini), QByteArray("[Veritaban\xFD]\r\nT\xFCr=Sunucu\r\nSunucu=db.kurum\r\nPort=6543\r\n"
                                       "Veritaban\xFD=kay\xFDt\r\nKullan\xFD" "c\xFD=\xE7" "a\xF0r\xFD\r\n"));
    // The confirmation on standard output is read as UTF-8, so its Turkish letters compare as text
    // even though the file holds code page 1254.
    EXPECT_TRUE(set.out.contains(QStringLiteral("sunucu 'db.kurum:6543' üzerindeki 'kayıt' veritabanı")))
        << set.out.toStdString();

    const ToolOutcome password = runProgram(
        toolPath(), {QStringLiteral("use-server"), QStringLiteral("postgresql://katip:gizli@db/kayit"),
                     QStringLiteral("--ini"), ini},
        dir.path());
    // Exit code 1, not the usage code 2: the command line is well formed, but the tool refuses it.
    EXPECT_EQ(password.exitCode, 1);
    EXPECT_TRUE(password.err.startsWith(QStringLiteral("Şifre ayar dosyasına yazılmaz"))) << password.err.toStdString();
    EXPECT_FALSE(fileBytes(ini).contains("gizli"));

    const ToolOutcome back = runProgram(
        toolPath(), {QStringLiteral("use-server"), QStringLiteral("--file"), QStringLiteral("--ini"), ini}, dir.path());
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    // Only the Tür line is checked after switching back to a file register.
    EXPECT_TRUE(fileBytes(ini).contains("T\xFCr=Dosya\r\n")) << fileBytes(ini).toStdString();

    // No address and no --file is bad usage.
    const ToolOutcome wrong = runProgram(toolPath(), {QStringLiteral("use-server")}, dir.path());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("kullanım: lodera-tool use-server"))) << wrong.err.toStdString();
}

} // namespace
