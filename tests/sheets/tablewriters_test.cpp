// The table writers, read back from outside: the .xlsx with openpyxl, the
// .ods with unzip and an XML reader, the .csv byte for byte. And what a
// failed write leaves: nothing under the final name, the file that was there
// as it was, no temporary file behind.
#include "platform/loderaerror.h"
#include "sheets/csvwriter.h"
#include "sheets/sheetwriter.h"
#include "support/diskfaults.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using sheets::Row;
using sheets::SheetTable;

// Drives the sheet writers with one fixed table and checks their output. sampleTable builds that
// table and sheets::writeSheetFile writes it under a name in the fixture's temporary folder. run
// starts a program through QProcess and collects its exit code and output. The .xlsx test gets
// JSON from a Python snippet. The .ods tests pull parts out with unzip and walk them with
// QXmlStreamReader helpers. FailedWrite runs once per suffix, provokes failures with
// ImmutableFolder, a missing folder and SmallDisk, and checks the LoderaError message and the
// folder listing afterwards.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// A small list as the statistics export makes it: Turkish letters, a text
// with the CSV separator, a quote and a line break, dates, a number and an
// empty cell.
SheetTable sampleTable()
{
    SheetTable t;
    t.name = s("Sevk Listesi");
    t.header = QStringList{s("Adı Soyadı"), s("Kadro Derecesi"), s("Görevi"), s("Tarihi"), s("Türü"),
                           s("Kim İçin Aldığı")};
    // The header and this row have six cells each. Row two's QVariant() is the empty cell. Row
    // three's qlonglong is the only real number; the "3" here stays a string and must come back as
    // text.
    t.rows.append(Row{s("Çağrı IŞIK"), s("3"), s("Şef; Müdür Yrd."), QDate(2026, 3, 1), s("Normal"), s("Kendisi")});
    t.rows.append(Row{s("Gülşen ÖZÜLKÜ"), QVariant(), s("Memur \"Baş\""), QDate(2026, 12, 31), s("Diş"),
                      s("Yakını\nEşi")});
    t.rows.append(Row{s("ığüşöç İĞÜŞÖÇ"), qlonglong(42), s("Memur"), QDate(2025, 1, 9), s("Normal"), s("Yakını")});
    return t;
}

struct ToolRun
{
    // Stays -1 when the program cannot start, misses a timeout or crashes, so any `exitCode == 0`
    // check fails in those cases.
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Waits up to 10 s for the start and 60 s for the finish, then reads stdout and stderr whole.
// Output is only read after the process has ended.
ToolRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ToolRun r;
    // On a timeout or failed start, err carries "cannot run <program>" so the assertion that
    // prints it names the tool.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        r.err = QStringLiteral("cannot run ") + program;
        return r;
    }
    // A crash counts as -1 rather than as whatever exitCode() reports.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A Python that has openpyxl: the system's own first (a developer's pyenv
// shim may stand earlier on the path without it).
QString pythonWithOpenpyxl()
{
    // Candidates are tried in order and the first whose `import openpyxl` exits 0 wins. An empty
    // string means neither works, and the .xlsx test asserts on that.
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
        if (run(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).exitCode == 0)
            return candidate;
    return QString();
}

// What openpyxl sees in the first sheet, as JSON.
const char *kReadXlsx = R"PY(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
rows = []
for row in ws.iter_rows():
    cells = []
    for c in row:
        v = c.value
        if isinstance(v, datetime.datetime):
            cells.append({"date": v.date().isoformat(), "format": c.number_format})
        elif isinstance(v, (int, float)):
            cells.append({"number": v})
        else:
            cells.append(v)
    rows.append(cells)
widths = {k: v.width for k, v in ws.column_dimensions.items()}
print(json.dumps({"sheets": len(wb.worksheets), "title": ws.title, "freeze": ws.freeze_panes,
                  "bold": [bool(c.font.b) for c in ws[1]], "bodyBold": [bool(c.font.b) for c in ws[2]],
                  "rows": rows, "widths": widths}))
)PY";

// Each test gets a fresh QTemporaryDir that goes away with the fixture. SetUp asserts it was
// created, so no test writes into an invalid path. path() joins a file name into that folder.
class TableWriters : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(TableWriters, CsvIsUtf8WithBomSemicolonsAndQuotedFields)
{
    const QString file = path("liste.csv");
    sheets::writeSheetFile(file, sampleTable());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Expected bytes: the UTF-8 BOM, fields joined by ';' and rows ended by "\r\n". Dates appear
    // as dd.MM.yyyy and the empty QVariant as nothing between two semicolons. A quote is doubled
    // inside a quoted field, and the bare "\n" in "Yakını\nEşi" stays inside its quotes, unlike
    // the row ends.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + s("Adı Soyadı;Kadro Derecesi;Görevi;Tarihi;Türü;Kim İçin Aldığı\r\n"
            "Çağrı IŞIK;3;\"Şef; Müdür Yrd.\";01.03.2026;Normal;Kendisi\r\n"
            "Gülşen ÖZÜLKÜ;;\"Memur \"\"Baş\"\"\";31.12.2026;Diş;\"Yakını\nEşi\"\r\n"
            "ığüşöç İĞÜŞÖÇ;42;Memur;09.01.2025;Normal;Yakını\r\n")
              .toUtf8();
    EXPECT_EQ(f.readAll(), expected);
}

TEST_F(TableWriters, CsvQuotesOnlyWhatNeedsIt)
{
    struct Case
    {
        const char *cell;
        const char *written;
    };
    const Case cases[] = {
        {"düz", "düz"},
        {"a;b", "\"a;b\""},
        {"\"", "\"\"\"\""},
        {"satır\r\nsonu", "\"satır\r\nsonu\""},
        {" boşluklu", "\" boşluklu\""},
        {"virgül, olur", "virgül, olur"},
        {"", ""},
        // What a spreadsheet program would run as a formula is written as text.
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+90 555", "'+90 555"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-A", "'-A"},
        {"-5", "-5"},
        {"a=b", "a=b"},
    };
    for (const Case &c : cases) {
        SheetTable t;
        t.header = QStringList{QStringLiteral("A")};
        t.rows.append(Row{s(c.cell)});
        // toBytes is checked without touching disk. Each case's expected bytes are BOM + "A\r\n" +
        // written + "\r\n". The streamed cell names the failing case.
        EXPECT_EQ(sheets::CsvWriter::toBytes(t), QByteArray("\xEF\xBB\xBF" "A\r\n") + c.written + "\r\n") << c.cell;
    }
}

TEST_F(TableWriters, XlsxReadsBackWithRealDatesBoldFrozenHeaderAndFittedColumns)
{
    const QString python = pythonWithOpenpyxl();
    ASSERT_FALSE(python.isEmpty()) << "python3-openpyxl is needed";
    const QString file = path("liste.xlsx");
    sheets::writeSheetFile(file, sampleTable());

    // The script goes in with -c and the written file becomes sys.argv[1] for load_workbook.
    const ToolRun r = run(python, {QStringLiteral("-c"), QString::fromUtf8(kReadXlsx), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Unparsable output gives an empty object, so the checks below fail instead of crashing.
    const QJsonObject book = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(book["sheets"].toInt(), 1);
    EXPECT_EQ(book["title"].toString(), s("Sevk Listesi"));
    // A freeze at A2 keeps exactly the header row above the scrolling area.
    EXPECT_EQ(book["freeze"].toString(), "A2");
    EXPECT_EQ(book["bold"].toArray(), QJsonArray({true, true, true, true, true, true}));
    EXPECT_EQ(book["bodyBold"].toArray(), QJsonArray({false, false, false, false, false, false}));

    const QJsonArray rows = book["rows"].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray()[5].toString(), s("Kim İçin Aldığı"));
    const QJsonArray first = rows[1].toArray();
    EXPECT_EQ(first[0].toString(), s("Çağrı IŞIK"));
    EXPECT_EQ(first[1].toString(), "3"); // a grade is text, as it was given
    EXPECT_EQ(first[2].toString(), s("Şef; Müdür Yrd."));
    EXPECT_EQ(first[3].toObject()["date"].toString(), "2026-03-01");
    EXPECT_EQ(first[3].toObject()["format"].toString(), "dd.mm.yyyy");
    const QJsonArray second = rows[2].toArray();
    // The empty QVariant must come back as no value at all, not as an empty string.
    EXPECT_TRUE(second[1].isNull());
    EXPECT_EQ(second[2].toString(), s("Memur \"Baş\""));
    EXPECT_EQ(second[3].toObject()["date"].toString(), "2026-12-31");
    EXPECT_EQ(second[5].toString(), s("Yakını\nEşi"));
    const QJsonArray third = rows[3].toArray();
    EXPECT_EQ(third[0].toString(), s("ığüşöç İĞÜŞÖÇ"));
    // Only the qlonglong cell reaches openpyxl as a number, so it arrives as {"number": 42}.
    EXPECT_EQ(third[1].toObject()["number"].toInt(), 42);

    // Widths by hand: the longest text of the column plus two characters:
    // "Kim İçin Aldığı" 15 -> 17, "Tarihi" and the dates 10 -> 12, "Türü" 4
    // and "Normal" 6 -> 8, "Şef; Müdür Yrd." 15 -> 17.
    const QJsonObject widths = book["widths"].toObject();
    // Each width may be one unit off the hand count; columns A and B are not checked.
    EXPECT_NEAR(widths["F"].toDouble(), 17, 1);
    EXPECT_NEAR(widths["D"].toDouble(), 12, 1);
    EXPECT_NEAR(widths["E"].toDouble(), 8, 1);
    EXPECT_NEAR(widths["C"].toDouble(), 17, 1);
}

// --- .ods -----------------------------------------------------------------

QByteArray unzipEntry(const QString &file, const char *entry)
{
    // -p sends the entry's bytes to stdout. A failure is recorded without stopping the test, and
    // whatever output there was is returned, possibly empty.
    const ToolRun r = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(entry)});
    EXPECT_EQ(r.exitCode, 0) << entry << ": " << r.err.toStdString();
    return r.out;
}

struct OdsCell
{
    // The first four fields come from attributes of table:table-cell and text from its text:p
    // children. An attribute that is absent reads as an empty string.
    QString type, dateValue, value, style, text;
};

// The rows of the first table of content.xml, header rows included.
QList<QList<OdsCell>> odsRows(const QByteArray &content, QString *tableName)
{
    QList<QList<OdsCell>> rows;
    QXmlStreamReader xml(content);
    // Points at the cell being filled in the last row and is cleared at each cell's end tag. A
    // text:p outside a cell is therefore ignored, and the pointer is never held across the next
    // row or cell append.
    OdsCell *cell = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            // Every table:table start overwrites the name, and rows from all tables land in one
            // list.
            if (xml.qualifiedName() == QLatin1String("table:table"))
                *tableName = a.value(QLatin1String("table:name")).toString();
            else if (xml.qualifiedName() == QLatin1String("table:table-row"))
                rows.append(QList<OdsCell>());
            else if (xml.qualifiedName() == QLatin1String("table:table-cell")) {
                rows.last().append({a.value(QLatin1String("office:value-type")).toString(),
                                    a.value(QLatin1String("office:date-value")).toString(),
                                    a.value(QLatin1String("office:value")).toString(),
                                    a.value(QLatin1String("table:style-name")).toString(), QString()});
                cell = &rows.last().last();
            } else if (xml.qualifiedName() == QLatin1String("text:p") && cell) {
                // Several paragraphs in one cell are joined with "\n", which is how a multi-line
                // cell such as "Yakını\nEşi" compares equal.
                if (!cell->text.isEmpty())
                    cell->text += QLatin1Char('\n');
                // readElementText consumes up to the end of the text:p, so its inner text is taken
                // whole.
                cell->text += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) {
            cell = nullptr;
        }
    }
    // A parse error is recorded but the rows read so far are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

// The attributes of the element whose attribute `key` has `value`, or none.
QXmlStreamAttributes elementWith(const QByteArray &xmlText, const char *key, const char *value)
{
    // Returns the first matching start element in document order. The empty attribute list it
    // returns otherwise is what callers test with isEmpty().
    QXmlStreamReader xml(xmlText);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.attributes().value(QLatin1String(key)) == QLatin1String(value))
            return xml.attributes();
    }
    return {};
}

TEST_F(TableWriters, OdsIsAZipWithTheMimetypeFirstAndStored)
{
    const QString file = path("liste.ods");
    sheets::writeSheetFile(file, sampleTable());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The first local header: "PK\3\4", method 0 (stored) at offset 8, the
    // name at 30, the data right after the name and the extra field.
    ASSERT_GT(bytes.size(), 100);
    // Every zip local header starts with these four bytes.
    EXPECT_EQ(bytes.left(4), QByteArray("PK\x03\x04"));
    // Zip fields are little-endian. The 16-bit compression method at offset 8 must be 0 (stored),
    // so the mimetype bytes appear literally.
    EXPECT_EQ(uchar(bytes[8]) | uchar(bytes[9]) << 8, 0);
    // File name length sits at offset 26 and extra field length at 28. The data starts at 30 +
    // name + extra.
    const int nameLength = uchar(bytes[26]) | uchar(bytes[27]) << 8;
    const int extraLength = uchar(bytes[28]) | uchar(bytes[29]) << 8;
    EXPECT_EQ(bytes.mid(30, nameLength), QByteArray("mimetype"));
    // 46 is the length of the media type string, so exactly the stored data is compared.
    EXPECT_EQ(bytes.mid(30 + nameLength + extraLength, 46), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));

    const ToolRun list = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), file});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // -Z1 lists one name per line in archive order, so this checks both the set of parts and their
    // order, with mimetype first.
    EXPECT_EQ(QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"mimetype", "content.xml", "styles.xml", "settings.xml", "META-INF/manifest.xml"}));
    const QByteArray manifest = unzipEntry(file, "META-INF/manifest.xml");
    // The manifest's "/" entry carries the package media type. Each of the three XML parts must
    // also have an entry of its own.
    EXPECT_EQ(elementWith(manifest, "manifest:full-path", "/").value(QLatin1String("manifest:media-type")),
              QLatin1String("application/vnd.oasis.opendocument.spreadsheet"));
    for (const char *part : {"content.xml", "styles.xml", "settings.xml"})
        EXPECT_FALSE(elementWith(manifest, "manifest:full-path", part).isEmpty()) << part;
}

TEST_F(TableWriters, OdsHoldsDateCellsTextsAndABoldFrozenHeader)
{
    const QString file = path("liste.ods");
    sheets::writeSheetFile(file, sampleTable());
    const QByteArray content = unzipEntry(file, "content.xml");
    QString tableName;
    const QList<QList<OdsCell>> rows = odsRows(content, &tableName);
    EXPECT_EQ(tableName, s("Sevk Listesi"));
    ASSERT_EQ(rows.size(), 4);

    ASSERT_EQ(rows[0].size(), 6);
    EXPECT_EQ(rows[0][0].text, s("Adı Soyadı"));
    EXPECT_EQ(rows[0][5].text, s("Kim İçin Aldığı"));
    // The style is taken from the first header cell and looked up by style:name. A missing style
    // element fails with its name printed.
    const QString headerStyle = rows[0][0].style;
    const QXmlStreamAttributes bold =
        elementWith(content, "style:name", headerStyle.toUtf8().constData());
    EXPECT_FALSE(bold.isEmpty()) << headerStyle.toStdString();
    {
        // The header's style makes the text bold.
        QXmlStreamReader xml(content);
        // inStyle follows the last style:style start seen. isBold is whatever the last
        // text-properties inside the header's style set.
        bool inStyle = false, isBold = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("style:style"))
                inStyle = xml.attributes().value(QLatin1String("style:name")) == headerStyle;
            else if (xml.isStartElement() && inStyle && xml.qualifiedName() == QLatin1String("style:text-properties"))
                isBold = xml.attributes().value(QLatin1String("fo:font-weight")) == QLatin1String("bold");
        }
        EXPECT_TRUE(isBold);
    }

    const OdsCell &date = rows[1][3];
    EXPECT_EQ(date.type, "date");
    EXPECT_EQ(date.dateValue, "2026-03-01");
    // The cell holds both the machine value (ISO date) and the displayed text (dd.mm.yyyy).
    EXPECT_EQ(date.text, "01.03.2026");
    // The date cell's style carries a date style of day, month and year.
    const QXmlStreamAttributes dateStyle = elementWith(content, "style:name", date.style.toUtf8().constData());
    // The cell style links to a number:date-style by this name. An empty name means no date format
    // and stops the test.
    const QString dataStyle = dateStyle.value(QLatin1String("style:data-style-name")).toString();
    ASSERT_FALSE(dataStyle.isEmpty());
    {
        QXmlStreamReader xml(content);
        QStringList parts;
        bool inside = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // Inside the named date style, a number:text child adds its literal text and any other
            // child adds "name:style". The parts are joined by spaces to match 01.03.2026's day,
            // dot, month, dot, year.
            if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("number:date-style"))
                inside = xml.attributes().value(QLatin1String("style:name")) == dataStyle;
            else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("number:date-style"))
                inside = false;
            else if (xml.isStartElement() && inside) {
                const QString style = xml.attributes().value(QLatin1String("number:style")).toString();
                if (xml.qualifiedName() == QLatin1String("number:text"))
                    parts << xml.readElementText();
                else
                    parts << xml.name().toString() + QLatin1Char(':') + style;
            }
        }
        EXPECT_EQ(parts.join(QLatin1Char(' ')), "day:long . month:long . year:long");
    }

    EXPECT_EQ(rows[1][2].type, "string");
    EXPECT_EQ(rows[1][2].text, s("Şef; Müdür Yrd."));
    // An empty type means no office:value-type attribute, i.e. a cell with no value.
    EXPECT_EQ(rows[2][1].type, ""); // the empty cell
    EXPECT_EQ(rows[2][2].text, s("Memur \"Baş\""));
    EXPECT_EQ(rows[2][5].text, s("Yakını\nEşi"));
    EXPECT_EQ(rows[3][0].text, s("ığüşöç İĞÜŞÖÇ"));
    // The integer is written as a float-typed cell with office:value "42".
    EXPECT_EQ(rows[3][1].type, "float");
    EXPECT_EQ(rows[3][1].value, "42");

    // The view is split below the first row and frozen there.
    const QByteArray settings = unzipEntry(file, "settings.xml");
    QXmlStreamReader xml(settings);
    QMap<QString, QString> items;
    QString sheet;
    while (!xml.atEnd()) {
        xml.readNext();
        // The sheet name is taken from the last map entry that has a config:name. Items from all
        // entries go into one map, where a later item of the same name overwrites an earlier one.
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("config:config-item-map-entry")
            && xml.attributes().hasAttribute(QLatin1String("config:name")))
            sheet = xml.attributes().value(QLatin1String("config:name")).toString();
        else if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("config:config-item")) {
            const QString name = xml.attributes().value(QLatin1String("config:name")).toString();
            items[name] = xml.readElementText();
        }
    }
    EXPECT_EQ(sheet, s("Sevk Listesi"));
    EXPECT_EQ(items["VerticalSplitMode"], "2");
    EXPECT_EQ(items["VerticalSplitPosition"], "1");
    EXPECT_EQ(items["PositionBottom"], "1");
}

// --- failures -------------------------------------------------------------

QStringList entriesOf(const QString &folder)
{
    // Hidden files are listed too, so a leftover dot-named temporary would show up. The listing is
    // sorted by name and omits "." and "..".
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Inherits the temporary folder. The parameter is the file suffix, which picks the writer.
class FailedWrite : public TableWriters, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(FailedWrite, IntoAFolderThatCannotBeWrittenNamesTheFileAndKeepsWhatWasThere)
{
    const QString folder = path("kilitli");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/liste.") + QLatin1String(GetParam());
    // An existing file with the same suffix, used to check that replacing it also fails and leaves
    // it intact.
    const QString old = folder + QStringLiteral("/eski.") + QLatin1String(GetParam());
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("önceki dosya");
    }
    ImmutableFolder lock(folder);
    // Without an active lock the folder stays writable and the test cannot prove anything, so it
    // is skipped.
    if (!lock.active())
        GTEST_SKIP() << "chattr +i is not possible here";
    // Writing a new name and overwriting the existing one must both throw. Each message must begin
    // with the quoted target path followed by a reason.
    for (const QString &target : {file, old}) {
        try {
            sheets::writeSheetFile(target, sampleTable());
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const LoderaError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("'%1' dosyası yazılamadı: ").arg(target)))
                << e.message().toStdString();
        }
    }
    // After both failures the folder holds only the old file, with its bytes unchanged.
    EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("eski.") + QLatin1String(GetParam())});
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("önceki dosya"));
}

TEST_P(FailedWrite, IntoAMissingFolderNamesTheFile)
{
    const QString file = path("yok/liste.") + QLatin1String(GetParam());
    try {
        sheets::writeSheetFile(file, sampleTable());
        ADD_FAILURE() << "no error";
    } catch (const LoderaError &e) {
        // For a missing folder the whole message is fixed, reason included.
        EXPECT_EQ(e.message(), QStringLiteral("'%1' dosyası yazılamadı: klasör bulunamadı").arg(file));
    }
    // The temporary folder stays empty, so the writer does not create the missing folder or leave
    // anything next to it.
    EXPECT_EQ(entriesOf(dir.path()), QStringList());
}

TEST_P(FailedWrite, ReplacingAFileLeavesOnlyTheNewOne)
{
    const QString file = path("liste.") + QLatin1String(GetParam());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    sheets::writeSheetFile(file, sampleTable());
    // Overwriting succeeds and leaves exactly one entry, with new content larger than 20 bytes.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QFileInfo(file).fileName()});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), 20);
    EXPECT_NE(f.readAll(), QByteArray("eski"));
}

TEST_P(FailedWrite, OnADiskThatFillsNamesTheFileAndLeavesNothingBehind)
{
    const QString disk = path("disk");
    const SmallDisk small(disk, QStringLiteral("64k"));
    if (!small.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here (needs root)";
    // Letters drawn at random do not compress: every format needs far more
    // than the disk has.
    SheetTable big = sampleTable();
    // A fixed seed gives the same rows each run. Each row carries 24 + 12 random letters, so 4000
    // rows hold about 144 000 letters, far beyond 64k.
    QRandomGenerator random(7);
    for (int r = 0; r < 4000; ++r) {
        QString text;
        for (int i = 0; i < 24; ++i)
            text.append(QChar(u'a' + random.bounded(26)));
        // Dates cycle through the 365 days starting 1 January 2026.
        big.rows.append(Row{text, qlonglong(r), text.left(12), QDate(2026, 1, 1).addDays(r % 365)});
    }
    const QString file = disk + QStringLiteral("/liste.") + QLatin1String(GetParam());
    try {
        sheets::writeSheetFile(file, big);
        ADD_FAILURE() << "no error";
    } catch (const LoderaError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("'%1' dosyası yazılamadı: ").arg(file)))
            << e.message().toStdString();
    }
    // After the failure the disk holds nothing, neither the target nor a partial or temporary
    // file.
    EXPECT_EQ(entriesOf(disk), QStringList());
    // The small list still fits: the disk was left as empty as it was.
    sheets::writeSheetFile(file, sampleTable());
    EXPECT_EQ(entriesOf(disk), QStringList{QFileInfo(file).fileName()});
}

// Each TEST_P runs three times. The name generator appends the suffix to the test name, e.g.
// …/ods.
INSTANTIATE_TEST_SUITE_P(Formats, FailedWrite, ::testing::Values("xlsx", "ods", "csv"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(TableWriters, SuffixPicksTheFormatAndAnyOtherIsRefused)
{
    // The suffix is matched without regard to case. An unknown suffix such as .xls or none at all
    // gives std::nullopt.
    EXPECT_EQ(sheets::exportFormatForFile(QStringLiteral("/a/Liste.XLSX")), sheets::ExportFormat::Xlsx);
    EXPECT_EQ(sheets::exportFormatForFile(QStringLiteral("liste.ods")), sheets::ExportFormat::Ods);
    EXPECT_EQ(sheets::exportFormatForFile(QStringLiteral("liste.Csv")), sheets::ExportFormat::Csv);
    EXPECT_EQ(sheets::exportFormatForFile(QStringLiteral("liste.xls")), std::nullopt);
    EXPECT_EQ(sheets::exportFormatForFile(QStringLiteral("liste")), std::nullopt);

    const QString file = path("liste.txt");
    try {
        sheets::writeSheetFile(file, sampleTable());
        ADD_FAILURE() << "no error";
    } catch (const LoderaError &e) {
        // An unknown suffix is refused with the same message prefix, without a colon check, and no
        // file is created under that name.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("'%1' dosyası yazılamadı").arg(file)));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
