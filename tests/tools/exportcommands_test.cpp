// `lodera-tool render ... --out FILE` in every format: the suffix picks, the
// tables only for the two statistics lists; the files read back from outside
// (pdfinfo/pdftotext, openpyxl, unzip, the bytes of the CSV). The register is
// made with init-db and filled through the SQLCipher shell.
#include "support/testsupport.h"
#include "support/diskfaults.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The Turkish test texts go through this so they compare as UTF-8 rather than as Latin-1 bytes.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Three staff members; the first and third have referrals, the second none:
//   1 ÇĞİÖŞÜçğıöşü KAYA  grade 3/2, Şef:   01.03.2026 Normal Kendisi, 15.03.2026 Diş Yakını
//   2 Ali VELİ           (no referrals)
//   3 Işıl ÖZ            Memur:            02.04.2026 Diş Kendisi
class ExportCommands : public ::testing::Test
{
protected:
    // Each test gets a fresh register from init-db in reg, filled through the SQLCipher shell with
    // the three staff members and three referrals listed above the class.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Checking the executable first turns a missing build into one clear failure instead of a
        // failed run in every test.
        ASSERT_TRUE(QFileInfo(tool()).isExecutable()) << tool().toStdString();
        const ToolOutcome made = runProgram(tool(), {QStringLiteral("init-db"), dir.filePath(QStringLiteral("reg"))},
                                        dir.path());
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        // The shell has no Turkish collation: the index on the display names
        // goes, the rows go in in key order.
        const QByteArray sql = "PRAGMA key = 'mavi1953';\nPRAGMA cipher_compatibility = 3;\n"
                               "DROP INDEX PersonelBirlestir;\n"
                               "INSERT INTO Personel (Adi, Soyadi, Gorevi, KadroDerece, Birlestir) VALUES "
                               "('ÇĞİÖŞÜçğıöşü', 'KAYA', 'Şef', '3/2', 'ÇĞİÖŞÜçğıöşü KAYA'),"
                               "('Ali', 'VELİ', 'Memur', NULL, 'Ali VELİ'),"
                               "('Işıl', 'ÖZ', 'Memur', NULL, 'Işıl ÖZ');\n"
                               "INSERT INTO istatistik (SiraNo, SevkAlan, Turu, Adet, Tarih) VALUES "
                               "(1, 'Kendisi', 'Normal', 1, '2026-03-01'), (1, 'Yakını', 'Diş', 1, '2026-03-15'),"
                               "(3, 'Kendisi', 'Diş', 1, '2026-04-02');\n";
        const ToolOutcome filled = runProgram(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), database()},
                                          dir.path(), sql);
        ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();
        // Standard error is searched for 'Error' besides checking the exit code, so a failed
        // statement fails the setup either way.
        ASSERT_FALSE(filled.err.contains(QLatin1String("Error"))) << filled.err.toStdString();
    }

    static QString tool() { return testsupport::binDir() + QStringLiteral("/lodera-tool"); }
    QString database() const { return dir.filePath(QStringLiteral("reg/Data.ssd")); }

    // more goes after --out, for example --staff 3 for the personal list of one staff member.
    ToolOutcome render(const QString &templateName, const QString &out, const QStringList &more = {})
    {
        return runProgram(tool(),
                          QStringList{QStringLiteral("render"), templateName, QStringLiteral("--db"), database(),
                                      QStringLiteral("--out"), out} + more,
                          dir.path());
    }

    // An unreadable file fails the test through EXPECT_TRUE but still returns an empty array, so
    // the comparison that follows fails as well instead of the test stopping.
    QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }

    // QTemporaryDir removes the folder and everything in it when the fixture ends.
    QTemporaryDir dir;
};

TEST_F(ExportCommands, CsvOfTheFullAndThePersonalList)
{
    struct Case
    {
        const char *templateName;
        QStringList more;
        const char *expected;
    };
    // The full list has one row per referral, so staff member 2 with none is absent; --staff 3
    // gives a single row, --staff 2 only the header. Fields are split by semicolons, lines end in
    // CR LF, and a missing grade stays an empty field.
    const Case cases[] = {
        {"RpDetay", {},
         "\xEF\xBB\xBF" "Adı Soyadı;Kadro Derecesi;Görevi;Tarihi;Türü;Kim İçin Aldığı\r\n"
         "ÇĞİÖŞÜçğıöşü KAYA;3/2;Şef;01.03.2026;Normal;Kendisi\r\n"
         "ÇĞİÖŞÜçğıöşü KAYA;3/2;Şef;15.03.2026;Diş;Yakını\r\n"
         "Işıl ÖZ;;Memur;02.04.2026;Diş;Kendisi\r\n"},
        {"RpKisisel", {QStringLiteral("--staff"), QStringLiteral("3")},
         "\xEF\xBB\xBF" "Adı Soyadı;Kadro Derecesi;Görevi;Tarihi;Türü;Kim İçin Aldığı\r\n"
         "Işıl ÖZ;;Memur;02.04.2026;Diş;Kendisi\r\n"},
        {"RpKisisel", {QStringLiteral("--staff"), QStringLiteral("2")},
         "\xEF\xBB\xBF" "Adı Soyadı;Kadro Derecesi;Görevi;Tarihi;Türü;Kim İçin Aldığı\r\n"},
    };
    for (const Case &c : cases) {
        // The same liste.csv is written over by each case, and its bytes are read right after each
        // render.
        const QString out = dir.filePath(QStringLiteral("liste.csv"));
        const ToolOutcome r = render(QLatin1String(c.templateName), out, c.more);
        ASSERT_EQ(r.exitCode, 0) << c.templateName << ": " << r.err.toStdString();
        EXPECT_EQ(bytesOf(out), QByteArray(c.expected)) << c.templateName;
    }
}

TEST_F(ExportCommands, XlsxAndOdsHoldTheRowsWithDateCells)
{
    const QString xlsx = dir.filePath(QStringLiteral("liste.xlsx"));
    ToolOutcome r = render(QStringLiteral("RpDetay"), xlsx);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The tool reports the rows written: 3, one per referral.
    EXPECT_TRUE(r.out.contains(QStringLiteral("3 satır"))) << r.out.toStdString();
    QString python;
    // /usr/bin/python3 is tried first, then python3 on PATH; the first that imports openpyxl is
    // used, and finding none fails the test.
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
        if (python.isEmpty()
            && runProgram(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}, dir.path()).exitCode == 0)
            python = candidate;
    ASSERT_FALSE(python.isEmpty()) << "python3-openpyxl is needed";
    // The script prints the first sheet as JSON rows, turning each date cell into its ISO date
    // plus its number format, so it checks both that the cell holds a date and how it is shown.
    const ToolOutcome read = runProgram(
        python,
        {QStringLiteral("-c"),
         QStringLiteral("import sys, json, openpyxl\n"
                        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                        "print(json.dumps([[c.value.date().isoformat() + ' ' + c.number_format "
                        "if hasattr(c.value, 'date') else c.value for c in row] for row in ws.iter_rows()]))"),
         xlsx},
        dir.path());
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(read.bytes).array();
    // Four rows: the header and one per referral.
    ASSERT_EQ(rows.size(), 4) << read.out.toStdString();
    // Row 1 is the first referral; its date cell must carry the dd.mm.yyyy format, while the grade
    // 3/2 stays a string.
    EXPECT_EQ(rows[1].toArray(), QJsonArray({s("ÇĞİÖŞÜçğıöşü KAYA"), "3/2", s("Şef"), "2026-03-01 dd.mm.yyyy", "Normal",
                                            "Kendisi"}));
    EXPECT_EQ(rows[3].toArray()[0].toString(), s("Işıl ÖZ"));

    const QString ods = dir.filePath(QStringLiteral("liste.ods"));
    // Staff member 1 has two referrals, so content.xml must hold exactly two date cells and the
    // name twice, once per row.
    r = render(QStringLiteral("RpKisisel"), ods, {QStringLiteral("--staff"), QStringLiteral("1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // unzip -p prints content.xml from the ODS package to standard output without extracting
    // anything.
    const ToolOutcome content = runProgram(QStringLiteral("unzip"), {QStringLiteral("-p"), ods, QStringLiteral("content.xml")},
                                       dir.path());
    ASSERT_EQ(content.exitCode, 0) << content.err.toStdString();
    const QString xml = content.out;
    EXPECT_EQ(xml.count(QStringLiteral("office:value-type=\"date\"")), 2);
    EXPECT_TRUE(xml.contains(QStringLiteral("office:date-value=\"2026-03-15\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("table:name=\"Kişisel Sevk Listesi\"")));
    EXPECT_EQ(xml.count(s("ÇĞİÖŞÜçğıöşü KAYA")), 2);
}

TEST_F(ExportCommands, PdfOfAListIsSearchableAndTitled)
{
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    const ToolOutcome r = render(QStringLiteral("RpDetay"), pdf);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ToolOutcome info = runProgram(QStringLiteral("pdfinfo"), {pdf}, dir.path());
    // pdfinfo must show the template name as the document title.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Title: +RpDetay\n"))))
        << info.out.toStdString();
    // pdftotext with - writes the text to standard output; finding the Turkish name and the
    // heading shows the text is stored as searchable characters.
    const ToolOutcome text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, dir.path());
    const QString words = text.out;
    EXPECT_TRUE(words.contains(s("ÇĞİÖŞÜçğıöşü KAYA"))) << words.toStdString();
    EXPECT_TRUE(words.contains(s("ALINAN SEVKLER - TÜM LİSTE"))) << words.toStdString();
}

TEST_F(ExportCommands, WrongFormatIsAUsageErrorAndWritesNothing)
{
    struct Case
    {
        const char *templateName;
        const char *file;
        const char *message;
    };
    // RpHasta and RpDis come only as PDF; RpDetay and RpKisisel refuse any suffix but the four,
    // and a name with no suffix too.
    const Case cases[] = {
        {"RpHasta", "form.xlsx", "RpHasta yalnız PDF olarak verilir"},
        {"RpDis", "form.csv", "RpDis yalnız PDF olarak verilir"},
        {"RpDetay", "liste.txt", "--out .pdf, .xlsx, .ods ya da .csv ile bitmeli"},
        {"RpKisisel", "liste", "--out .pdf, .xlsx, .ods ya da .csv ile bitmeli"},
    };
    for (const Case &c : cases) {
        const QString out = dir.filePath(QLatin1String(c.file));
        const ToolOutcome r = render(QLatin1String(c.templateName), out);
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_TRUE(r.err.contains(s(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("kullanım: lodera-tool render"))) << r.err.toStdString();
        // A usage error must leave no file behind, not even an empty one.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.file;
    }
}

TEST_F(ExportCommands, AFolderThatCannotBeWrittenFailsNamingTheFile)
{
    const QString folder = dir.filePath(QStringLiteral("kilitli"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // ImmutableFolder makes the folder unchangeable with chattr +i; when that is not possible,
    // active() is false and the test skips.
    ImmutableFolder lock(folder);
    if (!lock.active())
        GTEST_SKIP() << "chattr +i is not possible here";
    // Every format must fail with exit code 1 and name the file it could not write.
    for (const char *name : {"liste.pdf", "liste.xlsx", "liste.ods", "liste.csv"}) {
        const QString out = folder + QLatin1Char('/') + QLatin1String(name);
        const ToolOutcome r = render(QStringLiteral("RpDetay"), out);
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_TRUE(r.err.contains(QStringLiteral("'%1' dosyası yazılamadı: ").arg(out))) << r.err.toStdString();
    }
    // Hidden entries are listed too, so a temporary file left by a writer would not go unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
