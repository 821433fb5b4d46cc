// The table readers on small files made here: CSV in the encodings and with
// the separators offices save, .xlsx and .ods parts written by hand into a
// zip (and the program's own writers' files read back), and the hostile
// inputs a file from outside may be: a renamed file, a cut-off archive, an
// XML entity bomb, a zip bomb, a far-away cell, a huge file.
#include "platform/codec1254.h"
#include "platform/loderaerror.h"
#include "sheets/csvreader.h"
#include "sheets/sheetreader.h"
#include "sheets/sheetwriter.h"
#include "sheets/xlsxreader.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include "sheets/memoryzip.h"
#include "sheets/sheetwriting.h"

#include <zip.h>

#include <gtest/gtest.h>

namespace {

using sheets::Row;
using sheets::SheetTable;

// Builds a QString from a UTF-8 literal, so expected texts with Turkish letters compare correctly.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// The message of the error that reading `bytes` as file `name` raises, or
// "no error".
QString readError(const QByteArray &bytes, const QString &name = QStringLiteral("liste.xlsx"))
{
    // Only LoderaError is caught; any other exception leaves the test as a failure.
    try {
        sheets::readTable(bytes, name);
    } catch (const LoderaError &e) {
        return e.message();
    }
    // A test that expects a message then fails with this text in its output.
    return QStringLiteral("no error");
}

// A zip archive of the given entries, in memory.
QByteArray zipOf(const QList<QPair<QString, QByteArray>> &entries)
{
    QList<sheets::writing::ZipPart> parts;
    for (const auto &[name, content] : entries)
        parts.append({name, content});
    // Built with the program's own zip writer, so the readers see archives that writer produces.
    return sheets::writing::zipArchive(parts, QStringLiteral("test.zip"));
}

// The cells of a table as texts, header first, for comparing whole tables;
// empty cells at the end of a row are left out, as the readers leave them.
QList<QStringList> texts(const SheetTable &t)
{
    // The header is the first line, so tables with different headers never compare equal.
    QList<QStringList> out{t.header};
    for (const Row &row : t.rows) {
        QStringList line;
        for (const QVariant &cell : row)
            line << sheets::cellText(cell);
        // A row that is all empty fields, such as ";" in CSV, ends up as an empty list.
        while (!line.isEmpty() && line.last().isEmpty())
            line.removeLast();
        out << line;
    }
    return out;
}

// ---------------------------------------------------------------------------
// CSV

struct CsvCase {
    const char *name;
    QByteArray bytes;
    QList<QStringList> expected;
};

class CsvRead : public ::testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvRead, GivesTheHeaderAndRows)
{
    // The name ends in .csv, but the bytes decide how they are read.
    const SheetTable t = sheets::CsvReader::read(GetParam().bytes, QStringLiteral("liste.csv"));
    EXPECT_EQ(texts(t), GetParam().expected);
}

QByteArray cp1254(const char *utf8)
{
    // The result of Codec1254::encode is dereferenced, so only texts the code page can hold belong
    // in these cases.
    return *Codec1254::encode(QString::fromUtf8(utf8));
}

// Worked cases: in "\"A;B;C\",D,E" the header has two commas and no semicolons outside quotes, so
// the comma separates; "\"\"" inside quotes becomes one quote and a quoted line break stays in the
// cell; a last line without a line end still counts. For "A;B\n\n;\nx;y\n\n\n" the blank line and
// the ";" line each give an empty row and the three trailing line ends give none. The UTF-16 case
// is seven 16-bit units, 14 bytes, without the closing null. An empty file gives an empty header
// and no rows.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvRead,
    ::testing::Values(
        CsvCase{"Utf8Semicolon", "Adı;Soyadı\r\nşükrü;IŞIK\r\n", {{s("Adı"), s("Soyadı")}, {s("şükrü"), s("IŞIK")}}},
        CsvCase{"Utf8BomComma", "\xEF\xBB\xBF" "Adı,Soyadı\nAli,ÇELİK\n", {{s("Adı"), s("Soyadı")}, {s("Ali"), s("ÇELİK")}}},
        CsvCase{"CodePage1254", cp1254("Adı;Soyadı\r\nİsmail;ÖZDOĞAN\r\n"),
                {{s("Adı"), s("Soyadı")}, {s("İsmail"), s("ÖZDOĞAN")}}},
        // The header decides: more commas than semicolons outside quotes.
        CsvCase{"CommaWithSemicolonInQuotes", "\"A;B;C\",D,E\n1,2,3\n", {{s("A;B;C"), s("D"), s("E")}, {s("1"), s("2"), s("3")}}},
        CsvCase{"QuotesSeparatorsBreaksAndDoubledQuotes",
                "Adı;Görevi\n\"Ali\";\"Şef; \"\"Baş\"\"\nYrd.\"\nVeli;Memur",
                {{s("Adı"), s("Görevi")}, {s("Ali"), s("Şef; \"Baş\"\nYrd.")}, {s("Veli"), s("Memur")}}},
        CsvCase{"OldMacLineEnds", "A;B\r1;2\r", {{s("A"), s("B")}, {s("1"), s("2")}}},
        // A blank line keeps its place; blank lines at the end do not count.
        CsvCase{"BlankLinesKeepRowNumbers", "A;B\n\n;\nx;y\n\n\n", {{s("A"), s("B")}, {}, {}, {s("x"), s("y")}}},
        CsvCase{"EmptyFieldsAreEmptyCells", "A;B;C\n;b;\n", {{s("A"), s("B"), s("C")}, {QString(), s("b")}}},
        CsvCase{"Utf16WithMark", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"A;Ş\n1;2"), 14),
                {{s("A"), s("Ş")}, {s("1"), s("2")}}},
        CsvCase{"Empty", "", QList<QStringList>{QStringList()}}),
    [](const auto &info) { return std::string(info.param.name); });

struct CsvFault {
    const char *name;
    QByteArray bytes;
    const char *says; // a piece of the message
};

class CsvRefused : public ::testing::TestWithParam<CsvFault>
{
};

// The reader gets a full path, but the message names only the file, followed by the reason.
TEST_P(CsvRefused, WithTheFileAndTheLine)
{
    const QString message = readError(GetParam().bytes, QStringLiteral("/tmp/klasör/personel.csv"));
    EXPECT_TRUE(message.startsWith(s("'personel.csv' dosyası okunamadı: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(s(GetParam().says))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvRefused,
    ::testing::Values(
        CsvFault{"QuoteNeverClosed", "Adı;Soyadı\nAli;VELİ\n\"Ayşe;KAYA\nMehmet;CAN\n", "3. satırda açılan tırnak"},
        // UTF-8 letters and a code page 1254 "ş" (FE) on line 3.
        CsvFault{"MixedEncodings", "Adı;Soyadı\nşükrü;IŞIK\nAy\xFE" "e;KAYA\n", "3. satırda UTF-8 olmayan"},
        CsvFault{"BomButNotUtf8", "\xEF\xBB\xBF" "A;B\nAy\xFE" "e;x\n", "2. satırında UTF-8 olmayan"},
        CsvFault{"BinaryRenamed", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "tablo dosyası değil"},
        CsvFault{"OldExcel", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), ".xls"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// .xlsx written by hand: the parts a spreadsheet program writes.

QByteArray xlsx(const QByteArray &sheetData, const QByteArray &sharedStrings = {}, const QByteArray &styles = {},
                const QByteArray &workbookPr = {})
{
    // The workbook lists Personel before Diğer, but the relationships list Diğer's rId8 first, so
    // the reader must follow the workbook's sheet order. Personel's target is absolute and Diğer's
    // is relative, so both forms of target are exercised. The other sheet holds a text that must
    // never appear in a result.
    QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
         "spreadsheetml.sheet.main+xml\"/></Types>"},
        {QStringLiteral("_rels/.rels"),
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" + workbookPr
             + "<sheets><sheet name=\"Personel\" sheetId=\"1\" r:id=\"rId7\"/>"
               "<sheet name=\"Diğer\" sheetId=\"2\" r:id=\"rId8\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/other.xml\"/>"
         "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"/xl/worksheets/first.xml\"/>"
         "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId10\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "styles\" Target=\"styles.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/first.xml"),
         "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" + sheetData + "</sheetData></worksheet>"},
        {QStringLiteral("xl/worksheets/other.xml"),
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>yanlış sayfa</t></is></c></row></sheetData></worksheet>"}};
    // Shared strings and styles are added only when a test gives them, so a sheet can be read
    // without either part.
    if (!sharedStrings.isEmpty())
        entries.append({QStringLiteral("xl/sharedStrings.xml"),
                        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        entries.append({QStringLiteral("xl/styles.xml"),
                        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + styles
                            + "</styleSheet>"});
    return zipOf(entries);
}

// Style 0 plain, 1 the built-in date format 14, 2 a custom "dd.mm.yyyy",
// 3 a custom time "hh:mm", 4 a text in quotes that holds a "d".
const QByteArray kStyles =
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy\"/><numFmt numFmtId=\"165\" formatCode=\"hh:mm\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"0&quot; adet&quot;\"/></numFmts>"
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
    "<xf numFmtId=\"166\"/></cellXfs>";

TEST(XlsxRead, ReadsTheFirstSheetWithEveryKindOfCell)
{
    // The third string is rich text: its runs join to "Ayşe", and the rPh run must not be added.
    const QByteArray strings = "<si><t>Adı</t></si><si><t>Doğum</t></si>"
                               "<si><r><t>Ay</t></r><r><rPr><b/></rPr><t>şe</t></r><rPh><t>x</t></rPh></si>";
    const QByteArray data =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>T.C. Kimlik No</t></is></c><c r=\"D1\" t=\"str\"><f>X</f><v>Saat</v></c>"
        "<c r=\"E1\" t=\"inlineStr\"><is><t>Adet</t></is></c></row>"
        // B2: serial 45658 is 2025-01-01 with the built-in date format;
        // C2: a T.C. kimlik number written in scientific notation.
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\" s=\"1\"><v>45658</v></c>"
        "<c r=\"C2\"><v>1.0000000146E10</v></c><c r=\"D2\" s=\"3\"><v>0.5</v></c><c r=\"E2\" s=\"4\"><v>12</v></c></row>"
        // Row 4 after a missing row 3; cells without references follow on.
        "<row r=\"4\"><c t=\"inlineStr\"><is><t>Veli</t></is></c><c s=\"2\"><v>60</v></c><c t=\"b\"><v>1</v></c>"
        "<c t=\"e\"><v>#N/A</v></c><c r=\"G4\"><v>2.5</v></c></row>";
    // Read through readTable, the sheet found first is Personel, not the other sheet.
    const SheetTable t = sheets::readTable(xlsx(data, strings, kStyles), QStringLiteral("liste.xlsx"));
    EXPECT_EQ(t.name, s("Personel"));
    // The header mixes a shared string, an inline string and a formula's cached "str" value; the
    // formula text X is not used.
    EXPECT_EQ(t.header, (QStringList{s("Adı"), s("Doğum"), s("T.C. Kimlik No"), s("Saat"), s("Adet")}));
    ASSERT_EQ(t.rows.size(), 3);
    // B2 has style 1, so 45658 is a date; C2's scientific notation is the whole number
    // 10000000146; D2's style is a time only, so 0.5 stays the text "0.5"; E2's "d" sits inside
    // quotes, so 12 stays a number.
    EXPECT_EQ(t.rows[0], (Row{s("Ayşe"), QDate(2025, 1, 1), qlonglong(10000000146), s("0.5"), qlonglong(12)}));
    // The missing row 3 still takes its place, as an empty row.
    EXPECT_TRUE(t.rows[1].isEmpty());
    // Serial 60 is the 29 February 1900 that never was: no date.
    EXPECT_EQ(t.rows[2], (Row{s("Veli"), qlonglong(60), qlonglong(1), s("#N/A"), QVariant(), QVariant(), s("2.5")}));
}

TEST(XlsxRead, SerialNumbersAsDates)
{
    // In the 1900 system serial 59 is 28 February and 61 is 1 March; 60 gives no date, as row 4
    // above shows.
    EXPECT_EQ(sheets::XlsxReader::serialToDate(1), QDate(1900, 1, 1));
    EXPECT_EQ(sheets::XlsxReader::serialToDate(59), QDate(1900, 2, 28));
    EXPECT_EQ(sheets::XlsxReader::serialToDate(61), QDate(1900, 3, 1));
    // The fraction is the time of day and is dropped: 44927.75 is still 1 January 2023.
    EXPECT_EQ(sheets::XlsxReader::serialToDate(44927.75), QDate(2023, 1, 1));
    // The flag selects the 1904 system, where serial 0 is its first day.
    EXPECT_EQ(sheets::XlsxReader::serialToDate(0, true), QDate(1904, 1, 1));
    // Negative serials and serials far past any real date give an invalid QDate.
    EXPECT_FALSE(sheets::XlsxReader::serialToDate(-1).isValid());
    EXPECT_FALSE(sheets::XlsxReader::serialToDate(3.0e6).isValid());
}

TEST(XlsxRead, TheWorkbooksDateSystemCounts)
{
    const QByteArray data = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>T</t></is></c></row>"
                            "<row r=\"2\"><c r=\"A2\" s=\"2\"><v>0</v></c></row>";
    // date1904 is set in workbookPr, so the style 2 cell with serial 0 becomes 1 January 1904.
    const SheetTable t = sheets::readTable(xlsx(data, {}, kStyles, "<workbookPr date1904=\"1\"/>"),
                                           QStringLiteral("x.xlsx"));
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0], Row{QDate(1904, 1, 1)});
}

TEST(XlsxRead, DateFormatCodes)
{
    // A bracketed locale prefix is passed over, and a date with a time is still a date.
    for (const char *date : {"dd.mm.yyyy", "d/m/yy", "mmm yyyy", "[$-41F]d mmmm yyyy", "yyyy-mm-dd hh:mm"})
        EXPECT_TRUE(sheets::XlsxReader::isDateFormat(s(date))) << date;
    // Times alone, number codes, quoted text, colour brackets, "@" and "General" have no day,
    // month or year part.
    for (const char *other : {"0", "0.00", "#,##0", "hh:mm:ss", "mm:ss", "0\" gün\"", "[Red]0", "@", "General"})
        EXPECT_FALSE(sheets::XlsxReader::isDateFormat(s(other))) << other;
}

// ---------------------------------------------------------------------------
// .ods written by hand.

QByteArray ods(const QByteArray &tableBody, const char *mimetype = "application/vnd.oasis.opendocument.spreadsheet")
{
    // The second table holds a text that must never be read; the column declaration repeats three
    // columns before any rows.
    return zipOf({{QStringLiteral("mimetype"), mimetype},
                  {QStringLiteral("content.xml"),
                   "<?xml version=\"1.0\"?><office:document-content "
                   "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                   "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                   "<office:body><office:spreadsheet><table:table table:name=\"Sayfa1\">"
                   "<table:table-column table:number-columns-repeated=\"3\"/>"
                   + tableBody
                   + "</table:table><table:table table:name=\"İkinci\"><table:table-row><table:table-cell "
                     "office:value-type=\"string\"><text:p>yanlış</text:p></table:table-cell></table:table-row>"
                     "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

// One text cell with a single paragraph.
QByteArray odsCell(const char *text) { return QByteArray("<table:table-cell office:value-type=\"string\"><text:p>") + text + "</text:p></table:table-cell>"; }

TEST(OdsRead, ReadsTheFirstTableWithRepeatsAndKinds)
{
    // The header's 16380 empty cells are trailing and vanish. The first data row repeats twice,
    // its cell repeats over two columns, and text:s with c=2 gives two spaces. The 1024 empty
    // cells give one empty row. The float is read from office:value, not its shown "1,23E+10", and
    // the date from office:date-value without its time. The annotation is skipped, paragraphs are
    // joined by "\n" and text:tab becomes a tab; the covered cell's 2.5 is text. The 1048570 empty
    // rows at the end add nothing.
    const QByteArray body =
        "<table:table-header-rows><table:table-row>" + odsCell("Adı") + odsCell("Soyadı")
        + "<table:table-cell table:number-columns-repeated=\"16380\"/></table:table-row></table:table-header-rows>"
          // Two equal rows, a blank, then the kinds of value.
          "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell office:value-type=\"string\" "
          "table:number-columns-repeated=\"2\"><text:p>Ali<text:s text:c=\"2\"/>Can</text:p></table:table-cell>"
          "</table:table-row>"
          "<table:table-row table:number-rows-repeated=\"1\"><table:table-cell table:number-columns-repeated=\"1024\"/>"
          "</table:table-row>"
          "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"12345678901\"><text:p>1,23E+10</text:p>"
          "</table:table-cell><table:table-cell office:value-type=\"date\" office:date-value=\"2024-02-29T10:00:00\">"
          "<text:p>29.02.2024</text:p></table:table-cell><table:table-cell/>"
          "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>not</text:p></office:annotation>"
          "<text:p>bir</text:p><text:p>iki<text:tab/>üç</text:p></table:table-cell>"
          "<table:covered-table-cell office:value-type=\"float\" office:value=\"2.5\"/></table:table-row>"
          // What spreadsheet programs write to the sheet's edge.
          "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
          "table:number-columns-repeated=\"16384\"/></table:table-row>";
    const SheetTable t = sheets::readTable(ods(body), QStringLiteral("liste.ods"));
    EXPECT_EQ(t.name, s("Sayfa1"));
    EXPECT_EQ(t.header, (QStringList{s("Adı"), s("Soyadı")}));
    // Only two equal rows, the blank row and the row of kinds count; the trailing repeats do not.
    ASSERT_EQ(t.rows.size(), 4);
    EXPECT_EQ(t.rows[0], (Row{s("Ali  Can"), s("Ali  Can")}));
    EXPECT_EQ(t.rows[1], t.rows[0]);
    EXPECT_TRUE(t.rows[2].isEmpty());
    EXPECT_EQ(t.rows[3], (Row{qlonglong(12345678901), QDate(2024, 2, 29), QVariant(), s("bir\niki\tüç"), s("2.5")}));
}

// ---------------------------------------------------------------------------
// Hostile and broken files.

struct Hostile {
    const char *name;
    // A function, so each case's possibly large input is built only when that case runs.
    std::function<QByteArray()> bytes;
    const char *says;
};

class HostileFile : public ::testing::TestWithParam<Hostile>
{
};

TEST_P(HostileFile, IsRefusedWithAMessageNamingIt)
{
    // Every case reads as personel.xlsx, whatever format its bytes are in.
    const QString message = readError(GetParam().bytes(), QStringLiteral("/ev/personel.xlsx"));
    EXPECT_TRUE(message.startsWith(s("'personel.xlsx' dosyası okunamadı: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(s(GetParam().says))) << message.toStdString();
}

// The smallest worksheet data the xlsx builder needs: one inline text cell in A1.
QByteArray plainRow() { return "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Adı</t></is></c></row>"; }

// A half-length archive loses its central directory, so it cannot even be listed. EndRecordsOnly
// opens but yields no list. A zip without workbook parts is no spreadsheet, and an ods package
// whose mimetype is a text document is refused. A workbook naming r1 with no relationships part
// cannot find its sheet. Shared string index 5 against a single string is refused, and an unclosed
// <v> is an XML error.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    ::testing::Values(
        Hostile{"TruncatedZip", [] { const QByteArray b = xlsx(plainRow()); return b.left(b.size() / 2); },
                "bozuk ya da eksik"},
        Hostile{"CutInsideAnEntry",
                [] {
                    // The central directory stays, the entries' data is cut short.
                    QByteArray b = xlsx(plainRow());
                    // The first central directory record marks where entry data ends.
                    const qsizetype directory = b.indexOf("PK\x01\x02");
                    // The first third is kept and the rest of the entry data is zeroed to the same
                    // length, so the directory's offsets still point into the file but the data
                    // behind them is broken.
                    return b.left(directory / 3) + QByteArray(directory - directory / 3, '\0') + b.mid(directory);
                },
                "bozuk"},
        Hostile{"EntityBomb",
                [] {
                    // Each entity is ten of the one before: a is 10 characters, b 100, c 1000, d
                    // 10000, e 100000, so the cell would hold 400000. The reader must refuse the
                    // DTD rather than expand it. No content types or root relationships are needed
                    // to reach xl/workbook.xml.
                    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
                                      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                      "<sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>&e;&e;&e;&e;</t></is></c></row>"
                                      "</sheetData></worksheet>";
                    // A workbook whose first sheet is the bomb.
                    return zipOf({{QStringLiteral("xl/workbook.xml"),
                                   "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                   "<sheets><sheet name=\"S\" r:id=\"r1\"/></sheets></workbook>"},
                                  {QStringLiteral("xl/_rels/workbook.xml.rels"),
                                   "<Relationships><Relationship Id=\"r1\" Type=\"x/worksheet\" Target=\"s.xml\"/></Relationships>"},
                                  {QStringLiteral("xl/s.xml"), bomb}});
                },
                "DTD"},
        Hostile{"CellFarAway",
                [] { return xlsx(plainRow() + "<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>"); },
                "200000 satırdan uzun"},
        Hostile{"ColumnFarAway", [] { return xlsx("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>"); },
                "1024 sütundan geniş"},
        Hostile{"RepeatedRowsWithContent",
                [] {
                    // A billion copies of a row with content pass the 200000-row limit.
                    return ods("<table:table-row table:number-rows-repeated=\"1000000000\">" + odsCell("x")
                               + "</table:table-row>");
                },
                "200000 satırdan uzun"},
        Hostile{"RepeatedCellsWithContent",
                [] {
                    // 150000 rows stay under the row limit, but 150000 × 1000 = 150 million cells
                    // trip the cell limit.
                    return ods("<table:table-row table:number-rows-repeated=\"150000\"><table:table-cell "
                               "office:value-type=\"string\" table:number-columns-repeated=\"1000\"><text:p>x</text:p>"
                               "</table:table-cell></table:table-row>");
                },
                "hücreden fazlası"},
        Hostile{"BlanksWrittenAsElements",
                [] {
                    // A thousand blanks in 22 bytes, a hundred thousand times.
                    const QByteArray row = "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>"
                                           "<text:s text:c=\"1000\"/></text:p></table:table-cell></table:table-row>";
                    // 100001 rows of 1000 spaces each give 100001000 characters, just past the
                    // 100000000 limit, while the rows stay under the row limit.
                    return ods(row.repeated(100001));
                },
                "100000000 karakterden uzun"},
        // Two end records and no entries: the archive opens, its list does not.
        Hostile{"EndRecordsOnly", [] { return QByteArray("PK\x05\x06PK\x05\x06", 8); }, "bozuk ya da eksik"},
        Hostile{"ZipWithoutSheet",
                [] { return zipOf({{QStringLiteral("belge.txt"), "merhaba"}}); }, "hesap tablosu yok"},
        Hostile{"TextDocument",
                [] { return ods("", "application/vnd.oasis.opendocument.text"); }, "hesap tablosu değil"},
        Hostile{"WorkbookWithoutItsSheet",
                [] {
                    // The workbook names sheet r1, but the archive has no relationships part to
                    // resolve it.
                    return zipOf({{QStringLiteral("xl/workbook.xml"),
                                   "<workbook xmlns:r=\"urn:r/relationships\"><sheets><sheet name=\"S\" r:id=\"r1\"/>"
                                   "</sheets></workbook>"}});
                },
                "bulunamadı"},
        Hostile{"SharedStringMissing",
                [] { return xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", "<si><t>a</t></si>"); },
                "ortak metne"},
        Hostile{"BrokenXml", [] { return xlsx("<row r=\"1\"><c r=\"A1\"><v>1</c></row>"); }, "XML hatası"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HostileFile, AZipBombStopsAtTheCap)
{
    // A sheet part that inflates past the cap: zeros compress a thousand to one.
    sheets::MemoryZipFile out;
    {
        // The zip writer's file functions point at `out`, so the archive never touches the disk.
        zlib_filefunc64_def functions = sheets::memoryZipFunctions(out);
        // The empty name is not used for a file, since all writes go through the memory functions.
        zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
        ASSERT_NE(zip, nullptr);
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, "content.xml", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_BEST_COMPRESSION, 0),
                  ZIP_OK);
        // A 4 MiB chunk of identical bytes deflates to a tiny fraction of its size.
        const QByteArray chunk(4 * 1024 * 1024, ' ');
        // The loop runs while `written` is at most maxEntryBytes, so the entry ends up more than
        // maxEntryBytes long, by up to one chunk.
        for (qint64 written = 0; written <= sheets::ReadLimits::maxEntryBytes; written += chunk.size())
            ASSERT_EQ(zipWriteInFileInZip(zip, chunk.constData(), unsigned(chunk.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }
    const QByteArray bytes = out.bytes;
    // The archive is kept under 1 MiB, so the refusal must come from inflating, not from the
    // archive's own size.
    ASSERT_LT(bytes.size(), 1024 * 1024);
    const QString message = readError(bytes, QStringLiteral("bomba.ods"));
    EXPECT_TRUE(message.contains(s("200 MB'tan büyük"))) << message.toStdString();
}

TEST(HostileFile, AHugeFileIsRefusedBeforeReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("büyük.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the size changes, so the check must use the file size before reading any content.
    ASSERT_TRUE(file.resize(qint64(1) << 30)); // sparse: nothing is written
    file.close();
    try {
        sheets::readTable(path);
        FAIL() << "read a 1 GB file";
    } catch (const LoderaError &e) {
        EXPECT_TRUE(e.message().startsWith(s("'büyük.csv' dosyası okunamadı: dosya 100 MB'tan büyük")))
            << e.message().toStdString();
    }
}

TEST(HostileFile, AMissingFileIsNamed)
{
    // A missing file must give exactly this message, naming only the file.
    try {
        sheets::readTable(QStringLiteral("/yok/böyle-bir-dosya.xlsx"));
        FAIL();
    } catch (const LoderaError &e) {
        EXPECT_EQ(e.message(), s("'böyle-bir-dosya.xlsx' dosyası okunamadı: dosya bulunamadı."));
    }
}

// ---------------------------------------------------------------------------
// The content decides, not the suffix; real producers' files read back.

SheetTable sample()
{
    SheetTable t;
    t.name = s("Personel");
    t.header = QStringList{s("Adı"), s("Soyadı"), s("T.C. Kimlik No"), s("Başlama")};
    // The second row has a semicolon and quotes, which CSV writing must quote, and two empty
    // cells. The identity number is text in one row and 42 an integer in the other.
    t.rows << Row{s("İlker"), s("IŞIKLI"), s("10000000146"), QDate(2021, 9, 13)}
           << Row{s("Gül; \"Nur\""), QVariant(), qlonglong(42), QVariant()};
    return t;
}

class WrittenFile : public ::testing::TestWithParam<const char *>
{
};

TEST_P(WrittenFile, ReadsBackUnderAnySuffix)
{
    QTemporaryDir dir;
    // The suffix picks the format sheets::writeSheetFile writes.
    const QString written = dir.filePath(QStringLiteral("liste.") + QString::fromLatin1(GetParam()));
    sheets::writeSheetFile(written, sample());
    // Renamed to another suffix: the content still decides.
    const QString renamed = dir.filePath(QStringLiteral("adı-yanlış.txt"));
    ASSERT_TRUE(QFile::rename(written, renamed));
    // The reader cannot rely on the .txt suffix and must recognise the format from the content.
    const SheetTable t = sheets::readTable(renamed);
    EXPECT_EQ(t.header, sample().header);
    ASSERT_EQ(t.rows.size(), 2);
    // texts() compares cell texts, so a date that the CSV round trip returns as text still
    // matches.
    EXPECT_EQ(texts(t), texts(sample()));
    // CSV has no date type, so only xlsx and ods must give a QDate back.
    if (QString::fromLatin1(GetParam()) != QLatin1String("csv")) {
        EXPECT_EQ(t.rows[0][3], QVariant(QDate(2021, 9, 13))); // a real date cell
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, WrittenFile, ::testing::Values("xlsx", "ods", "csv"));

TEST(ForeignFile, AWorkbookFromOpenpyxl)
{
    // The system's python, where python3-openpyxl is installed.
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is missing";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("openpyxl.xlsx"));
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral(
        "import sys, datetime, openpyxl\n"
        "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Kadro'\n"
        "ws.append(['Adı', 'Soyadı', 'TC Kimlik', 'Tarih'])\n"
        "ws.append(['şule', 'ığdır', 10000000146, datetime.date(2026, 12, 13)])\n"
        "ws['A5'] = 'Son'\n"
        "wb.save(sys.argv[1])\n"), path});
    // A minute allows for a slow interpreter start; a hang fails the test.
    ASSERT_TRUE(p.waitForFinished(60000));
    // A failed import makes the script exit non-zero, which skips the test instead of failing it.
    if (p.exitCode() != 0)
        GTEST_SKIP() << "openpyxl is missing: " << p.readAllStandardError().toStdString();
    const SheetTable t = sheets::readTable(path);
    EXPECT_EQ(t.name, s("Kadro"));
    EXPECT_EQ(t.header, (QStringList{s("Adı"), s("Soyadı"), s("TC Kimlik"), s("Tarih")}));
    // A5 leaves rows 3 and 4 empty, so there are four rows after the header: the data row, two
    // empty rows and "Son".
    ASSERT_EQ(t.rows.size(), 4);
    EXPECT_EQ(t.rows[0], (Row{s("şule"), s("ığdır"), qlonglong(10000000146), QDate(2026, 12, 13)}));
    EXPECT_TRUE(t.rows[1].isEmpty());
    EXPECT_EQ(t.rows[3], Row{s("Son")});
}

} // namespace
