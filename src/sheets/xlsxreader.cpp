/*
 * Reads the first worksheet of an .xlsx archive into a SheetTable. It follows the package
 * relationships to the workbook and takes the first sheet and the date system from there. It then
 * resolves that sheet, the shared strings and the styles through the workbook's relationships.
 * Shared strings and the per-style date flags are read in full first, because cells refer to them
 * by index. Finally the sheet's sheetData is streamed cell by cell into a TableBuilder: numbers
 * whose style shows a date become QDate values, and other numbers go through
 * TableBuilder::numberValue.
 */
#include "sheets/xlsxreader.h"

#include "sheets/sheetreader.h"
#include "sheets/sheetxml.h"
#include "sheets/sheetzip.h"
#include "sheets/tablebuilder.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <cmath>

namespace sheets {
namespace {

// One entry of a .rels part, stored under its Id in the hash readRelationships returns.
struct Relationship {
    QString type;   // the last part of the type URI ("worksheet")
    QString target; // the part's path in the archive
};

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"
QString relsPathOf(const QString &part)
{
    // With no slash, slash is -1, so the empty part of the package root gives "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A target relative to the folder of `part`, or absolute from the root.
QString resolve(const QString &part, const QString &target)
{
    // A leading slash means the package root: "/xl/styles.xml" gives "xl/styles.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    QStringList path = part.split(u'/');
    // Drops the part's own file name to keep its folder. "xl/workbook.xml" with
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and with "../docProps/app.xml" it
    // gives "docProps/app.xml".
    path.removeLast();
    for (const QString &piece : target.split(u'/')) {
        if (piece == QLatin1String(".."))
        {
            // A ".." above the root is dropped rather than treated as an error.
            if (!path.isEmpty())
                path.removeLast();
        } else if (piece != QLatin1String(".") && !piece.isEmpty())
            path << piece;
    }
    return path.join(u'/');
}

QHash<QString, Relationship> readRelationships(const SheetZip &zip, const QString &part)
{
    QHash<QString, Relationship> rels;
    const QString path = relsPathOf(part);
    // A part without a .rels file has no relationships; callers then fall back to their default
    // paths.
    if (!zip.contains(path))
        return rels;
    SheetXml xml(zip.read(path), zip.fileName(), path);
    while (xml.next())
        if (xml.isStart() && xml.name() == u"Relationship") {
            const QString type = xml.attribute(u"Type");
            // Only the text after the type URI's last slash is kept, so the type is compared as,
            // for example, "worksheet". A repeated Id replaces the earlier entry.
            rels.insert(xml.attribute(u"Id"),
                        {type.mid(type.lastIndexOf(u'/') + 1), resolve(part, xml.attribute(u"Target"))});
        }
    return rels;
}

QString targetOfType(const QHash<QString, Relationship> &rels, QStringView type, const QString &fallback)
{
    for (const Relationship &r : rels)
        if (r.type == type)
            return r.target;
    return fallback;
}

// The text of a string item (<si> or <is>): its <t> pieces, rich text runs
// included, phonetic readings left out. The reader stands on the item's start.
QString readStringItem(SheetXml &xml)
{
    QString text;
    const int depth = xml.depth();
    bool inText = false;
    // Ends when next() leaves the item: the item's end tag lowers the depth below the item's own
    // depth and is consumed.
    while (xml.next(true) && xml.depth() >= depth) {
        // Phonetic guides hold readings rather than shown text, so they are skipped whole.
        if (xml.isStart() && (xml.name() == u"rPh" || xml.name() == u"phoneticPr"))
            xml.skip();
        else if (xml.isStart() && xml.name() == u"t")
            inText = true;
        else if (xml.isEnd() && xml.name() == u"t")
            inText = false;
        else if (xml.isText() && inText)
            text += xml.text();
    }
    return text;
}

QStringList readSharedStrings(const SheetZip &zip, const QString &path)
{
    QStringList strings;
    // A missing shared-strings part is not an error in itself; a cell that refers to a shared
    // string fails later.
    if (path.isEmpty() || !zip.contains(path))
        return strings;
    SheetXml xml(zip.read(path), zip.fileName(), path);
    while (xml.next())
        if (xml.isStart() && xml.name() == u"si") {
            // Empty items cost a few bytes each in the file and far more in
            // memory; no sheet within the limits needs more of them.
            if (strings.size() >= ReadLimits::maxCells)
                xml.fail(QStringLiteral("%1 ortak metinden fazlasını içeriyor").arg(ReadLimits::maxCells));
            strings << readStringItem(xml);
        }
    return strings;
}

// For each cell format (the cell's s attribute) whether it shows a date.
QList<bool> readDateStyles(const SheetZip &zip, const QString &path)
{
    QList<bool> dateStyles;
    if (path.isEmpty() || !zip.contains(path))
        return dateStyles;
    static const QSet<int> builtInDates = {14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33,
                                           34, 35, 36, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56, 57, 58};
    // Format ids defined by a <numFmt> are judged by their format code; any other id is looked up
    // in the built-in set above.
    QHash<int, bool> customDates;
    SheetXml xml(zip.read(path), zip.fileName(), path);
    // Only <xf> elements inside <cellXfs> are recorded; <xf> elsewhere is ignored.
    bool inCellXfs = false;
    while (xml.next()) {
        if (xml.isStart() && xml.name() == u"numFmt")
            customDates.insert(xml.attribute(u"numFmtId").toInt(),
                               XlsxReader::isDateFormat(xml.attribute(u"formatCode")));
        else if (xml.isStart() && xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (xml.isEnd() && xml.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && xml.isStart() && xml.name() == u"xf") {
            const int id = xml.attribute(u"numFmtId").toInt();
            // The list position is the style index that a cell's s attribute gives: the third
            // recorded <xf> answers s="2".
            dateStyles << customDates.value(id, builtInDates.contains(id));
            xml.skip();
        }
    }
    return dateStyles;
}

// "BC12" -> column 54 (0-based) and row 11 (0-based); false when malformed.
bool parseReference(QStringView ref, qint64 &column, qint64 &row)
{
    qsizetype i = 0;
    qint64 c = 0;
    // Only ASCII letters count, read as base 26 without a zero digit: "A" is 1, "Z" is 26, "AA" is
    // 27.
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        // Caps the letter value so that a long run of letters is rejected before c can overflow.
        if (c > 100000)
            return false;
        ++i;
    }
    // Both letters and digits after them are required: "12" and "AB" both fail.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    // toLongLong fails on trailing junk, so "A1x" is malformed.
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (!ok || r < 1)
        return false;
    column = c - 1;
    row = r - 1;
    return true;
}

} // namespace

QDate XlsxReader::serialToDate(double serial, bool date1904)
{
    // Negative, non-finite or too-large serials give an invalid date, and the caller then keeps
    // the number.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465) // 9999-12-31
        return QDate();
    // The fraction is the time of day and is dropped: 45000.75 counts as day 45000.
    const qint64 days = qint64(std::floor(serial));
    if (date1904)
        return QDate(1904, 1, 1).addDays(days);
    // Day 1 is 1 January 1900; day 60 is the 29 February 1900 that never
    // was, so from day 61 on the count starts one day earlier.
    if (days == 0 || days == 60)
        return QDate();
    if (days < 60)
        return QDate(1899, 12, 31).addDays(days);
    return QDate(1899, 12, 30).addDays(days);
}

bool XlsxReader::isDateFormat(const QString &code)
{
    // Letters inside quotes or brackets, or escaped, are shown as they are.
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[')
            ++bracket;
        else if (c == u']')
            bracket = qMax(0, bracket - 1);
        else if (bracket == 0) {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'y')
                return true;
            if (l == u'm') {
                // "m" next to hours or seconds is minutes; alone it is a month.
                const QString lower = code.toLower();
                // The whole code is searched, not just the neighbouring characters: "mm:ss" gives
                // false, while "mmm" gives true.
                if (!lower.contains(u'h') && !lower.contains(u's'))
                    return true;
            }
        }
    }
    return false;
}

SheetTable XlsxReader::read(const QByteArray &bytes, const QString &fileName)
{
    const SheetZip zip(bytes, fileName);
    return read(zip);
}

SheetTable XlsxReader::read(const SheetZip &zip)
{
    const QString &fileName = zip.fileName();
    // The package's own relationships (_rels/.rels) name the workbook.
    const QString workbookPath =
        targetOfType(readRelationships(zip, QString()), u"officeDocument", QStringLiteral("xl/workbook.xml"));
    if (!zip.contains(workbookPath))
        failReading(fileName, QStringLiteral("dosyada çalışma kitabı yok"));

    // The workbook: the first sheet and the date system.
    QString sheetName, sheetId;
    bool date1904 = false;
    {
        SheetXml xml(zip.read(workbookPath), fileName, workbookPath);
        while (xml.next()) {
            if (!xml.isStart())
                continue;
            if (xml.name() == u"workbookPr") {
                const QString v = xml.attribute(u"date1904");
                // date1904 changes the base day for every date cell of the file.
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == u"sheet" && sheetId.isEmpty()) {
                sheetName = xml.attribute(u"name");
                sheetId = xml.attribute(u"id");
            }
        }
    }
    if (sheetId.isEmpty())
        failReading(fileName, QStringLiteral("çalışma kitabında sayfa yok"));
    const QHash<QString, Relationship> rels = readRelationships(zip, workbookPath);
    // An unknown id gives an empty target, which fails just below.
    const QString sheetPath = rels.value(sheetId).target;
    if (sheetPath.isEmpty() || !zip.contains(sheetPath))
        failReading(fileName, QStringLiteral("ilk sayfa ('%1') dosyada bulunamadı").arg(sheetName));
    // base is the workbook's folder with its trailing slash ("xl/" for "xl/workbook.xml") and is
    // used only for the default paths.
    const QString base = workbookPath.left(workbookPath.lastIndexOf(u'/') + 1);
    const QStringList shared =
        readSharedStrings(zip, targetOfType(rels, u"sharedStrings", base + QStringLiteral("sharedStrings.xml")));
    const QList<bool> dateStyles = readDateStyles(zip, targetOfType(rels, u"styles", base + QStringLiteral("styles.xml")));

    TableBuilder builder(fileName);
    SheetXml xml(zip.read(sheetPath), fileName, sheetPath);
    // Both counters are one past the last row and cell seen, so rows and cells without an r
    // attribute take the next position.
    qint64 nextRow = 0;
    qint64 nextColumn = 0;
    bool inData = false;
    while (xml.next()) {
        if (xml.isStart() && xml.name() == u"sheetData") {
            inData = true;
            continue;
        }
        if (xml.isEnd() && xml.name() == u"sheetData")
            break;
        if (!inData || !xml.isStart())
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const qint64 r = xml.attribute(u"r").toLongLong(&ok);
            // A missing or bad r takes the next row in order: after r="5" (index 4), an unnumbered
            // row gets index 5.
            const qint64 index = ok && r >= 1 ? r - 1 : nextRow;
            if (index < nextRow)
                xml.fail(QStringLiteral("sıralı değil (%1. satır daha önce geldi)").arg(index + 1));
            // Checked on the row's index before any of its cells, so a far-off row number is
            // refused before the builder stores anything.
            if (index > ReadLimits::maxRows)
                failReading(fileName, QStringLiteral("tablo %1 satırdan uzun").arg(ReadLimits::maxRows));
            builder.beginRow(index);
            nextRow = index + 1;
            nextColumn = 0;
            continue;
        }
        // Elements other than <row> and <c> are skipped together with their content.
        if (xml.name() != u"c") {
            xml.skip();
            continue;
        }
        qint64 column = nextColumn, row = nextRow - 1;
        const QString ref = xml.attribute(u"r");
        if (!ref.isEmpty() && !parseReference(ref, column, row))
            xml.fail(QStringLiteral("geçersiz bir hücre adresi içeriyor ('%1')").arg(ref.left(20)));
        // A cell's r must name the row it sits in: "B7" inside row 6 fails.
        if (row != nextRow - 1)
            xml.fail(QStringLiteral("hücre '%1' kendi satırının dışında").arg(ref.left(20)));
        if (column >= ReadLimits::maxColumns)
            failReading(fileName, QStringLiteral("tablo %1 sütundan geniş").arg(ReadLimits::maxColumns));
        nextColumn = column + 1;
        const QString type = xml.attribute(u"t");
        // A missing s gives 0, the first cell format.
        const int style = xml.attribute(u"s").toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        const int depth = xml.depth();
        bool inValue = false;
        // Reads the cell's children up to its end tag: <v> text is gathered, an inline <is> string
        // is read whole, and a formula <f> is skipped so only its cached result remains.
        while (xml.next(true) && xml.depth() >= depth) {
            if (xml.isStart() && xml.name() == u"v")
                inValue = true;
            else if (xml.isEnd() && xml.name() == u"v")
                inValue = false;
            else if (xml.isStart() && xml.name() == u"is") {
                inlineText = readStringItem(xml);
                hasInline = true;
            } else if (xml.isStart() && xml.name() == u"f")
                xml.skip();
            else if (xml.isText() && inValue)
                value += xml.text();
        }
        QVariant cell;
        // The t attribute decides the kind of cell. s is a shared-string index, inlineStr an
        // inline string, str a formula's text result, e an error text, b a boolean and d an ISO
        // date; with no t the value is a number.
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // With three shared strings, indexes run 0 to 2, so "3" fails.
            if (!ok || index < 0 || index >= shared.size())
                xml.fail(QStringLiteral("olmayan bir ortak metne başvuruyor (%1)").arg(value.left(20)));
            cell = shared[index];
        } else if (type == QLatin1String("inlineStr")) {
            // Falls back to the <v> text when no <is> came.
            cell = hasInline ? inlineText : value;
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            cell = value;
        } else if (type == QLatin1String("b")) {
            // "1" is true and becomes 1; anything else becomes 0.
            cell = qlonglong(value.trimmed() == QLatin1String("1") ? 1 : 0);
        } else if (type == QLatin1String("d")) {
            // Only the first ten characters, the date part of an ISO date-time, are parsed; a
            // value that does not parse stays text.
            const QDate day = QDate::fromString(value.trimmed().left(10), Qt::ISODate);
            cell = day.isValid() ? QVariant(day) : QVariant(value);
        } else if (!value.trimmed().isEmpty()) {
            const QString written = value.trimmed();
            bool ok = false;
            const double number = written.toDouble(&ok);
            // A number is a date only when its style index lies within the recorded cellXfs list
            // and that format shows a date. For example, s="2" with a date format in the third
            // <xf> turns 45000 into a QDate.
            const QDate day = ok && style >= 0 && style < dateStyles.size() && dateStyles[style]
                                  ? serialToDate(number, date1904)
                                  : QDate();
            // An out-of-range serial gives an invalid QDate, and the number is kept instead.
            cell = day.isValid() ? QVariant(day) : TableBuilder::numberValue(written);
        }
        // An invalid cell, such as one with no t and an empty value, is passed on too; the builder
        // stores nothing for it.
        builder.setCell(column, cell);
    }
    // The workbook's name for the sheet becomes the table's name, and the first stored row becomes
    // the header.
    return builder.finish(sheetName);
}

} // namespace sheets
