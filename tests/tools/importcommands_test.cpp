// `lodera-tool import`, run as a script runs it: a staff list into a register
// made with init-db, what it prints for skipped rows, --dry-run, and the exit
// codes of a file that cannot be read and of a wrong command line. The
// register is looked at from outside with the SQLCipher shell.
#include "support/testsupport.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImportCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const ToolOutcome made = tool({QStringLiteral("init-db"), QStringLiteral("reg")});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        // Valid numbers by the check digit rules: 123456789 -> 50, 222222222 -> 20.
        writeFile("liste.csv", "Adı;Soyadı;T.C. Kimlik No;Görevi\r\n"
                               "ahmet;yılmaz;12345678950;Memur\r\n"
                               "Veli;CAN;12345678901;\r\n"
                               ";;;\r\n"
                               "ışıl;ünal;22222222220;Şef\r\n"
                               "Mehmet;KAYA;12345678950;\r\n");
    }

    ToolOutcome tool(const QStringList &args)
    {
        return runProgram(toolPath(), args, m_dir.path());
    }
    void writeFile(const char *name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The staff rows as the SQLCipher shell reads them.
    QStringList staff()
    {
        const ToolOutcome r = runProgram(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), QStringLiteral("reg/Data.ssd")},
                                    m_dir.path(),
                                    "PRAGMA key = 'mavi1953';\nPRAGMA cipher_compatibility = 3;\n"
                            "SELECT Birlestir || '|' || ifnull(TCKimlik, '') || '|' || ifnull(Gorevi, '') FROM Personel "
                            "WHERE SiraNo > 0 ORDER BY SiraNo;\n");
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeAll(QStringLiteral("ok"));
        return lines;
    }

    QTemporaryDir m_dir;
};

TEST_F(ImportCommand, StoresTheGoodRowsAndSaysWhyTheOthersWereSkipped)
{
    const ToolOutcome r = tool({QStringLiteral("import"), QStringLiteral("liste.csv"), QStringLiteral("reg")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Satır 3 atlandı (Veli CAN): T.C. kimlik numarası geçersiz ('12345678901')")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(
        "Satır 6 atlandı (Mehmet KAYA): Aynı T.C. kimlik numarası dosyanın 2. satırında da var")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Eklenen: 2, atlanan: 2\n"))) << r.out.toStdString();
    EXPECT_EQ(staff(), (QStringList{QStringLiteral("Ahmet YILMAZ|12345678950|Memur"),
                                    QStringLiteral("Işıl ÜNAL|22222222220|Şef")}));

    // Again: now both are in the register.
    const ToolOutcome again = tool({QStringLiteral("import"), QStringLiteral("liste.csv"), QStringLiteral("reg")});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("Satır 5 atlandı (Işıl ÜNAL): Bu T.C. kimlik numarasıyla kayıtlı personel var: Işıl ÜNAL")))
        << again.out.toStdString();
    EXPECT_TRUE(again.out.endsWith(QStringLiteral("Eklenen: 0, atlanan: 4\n"))) << again.out.toStdString();
    EXPECT_EQ(staff().size(), 2);
}

TEST_F(ImportCommand, ADryRunChecksAndStoresNothing)
{
    const ToolOutcome r = tool({QStringLiteral("import"), QStringLiteral("--dry-run"), QStringLiteral("liste.csv"), QStringLiteral("reg")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Deneme: 2 kişi eklenecekti, 2 satır atlanacaktı; hiçbir şey kaydedilmedi.\n")))
        << r.out.toStdString();
    EXPECT_TRUE(staff().isEmpty());
}

struct Failing {
    const char *name;
    QStringList args;
    int exitCode;
    const char *says;
};

class ImportCommandFails : public ImportCommand, public ::testing::WithParamInterface<Failing>
{
};

TEST_P(ImportCommandFails, WithItsExitCodeAndStoresNothing)
{
    writeFile("resim.csv", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    writeFile("basliksiz.csv", "Ali;KAYA\r\nVeli;CAN\r\n");
    const ToolOutcome r = tool(GetParam().args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().says))) << r.err.toStdString();
    EXPECT_TRUE(staff().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCommandFails,
    ::testing::Values(
        Failing{"MissingFile", {"import", "yok.csv", "reg"}, 1, "'yok.csv' dosyası okunamadı: dosya bulunamadı."},
        Failing{"NoSpreadsheet", {"import", "resim.csv", "reg"}, 1, "'resim.csv' dosyası okunamadı: bir tablo dosyası değil"},
        Failing{"NoHeader", {"import", "basliksiz.csv", "reg"}, 1, "\"Adı\" ya da \"Soyadı\" sütunu bulunamadı"},
        Failing{"NoRegister", {"import", "liste.csv", "bos"}, 1, "Veritabanı bulunamadı"},
        Failing{"NoFolder", {"import", "liste.csv"}, 2, "kullanım: lodera-tool import FILE DIR [--dry-run]"},
        Failing{"UnknownOption", {"import", "liste.csv", "reg", "--hepsi"}, 2, "kullanım: lodera-tool import"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
