#include "sheets/odsreader.h"

#include "sheets/sheetreader.h"
#include "sheets/sheetxml.h"
#include "sheets/sheetzip.h"
#include "sheets/tablebuilder.h"

#include <QDate>
#include <cmath>

namespace sheets {
namespace {

// A repeat count: at least 1; beyond any sheet's size it is clamped, since
// only a run of empty cells or rows may be that long.
qint64 repeatCount(const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 1)
        return 1;
    return qMin<qint64>(n, 1ll << 40);
}

// Characters all cells of a sheet may hold together: text:s writes many
// blanks in a few bytes, so the size of content.xml alone does not bound it.
constexpr qint64 maxSheetText = 100ll * 1000 * 1000;

// The text of a paragraph (text:p or text:h); the reader stands on its start.
// `budget` is what is left of maxSheetText.
QString readParagraph(SheetXml &xml, qint64 &budget)
{
    QString text;
    const int depth = xml.depth();
    while (xml.next(true) && xml.depth() >= depth) {
        if (xml.isText()) {
            text += xml.text();
        } else if (xml.isStart()) {
            if (xml.name() == u"s") {
                bool ok = false;
                const int n = xml.attribute(u"c").toInt(&ok);
                text += QString(ok ? qBound(1, n, 1000) : 1, u' ');
            } else if (xml.name() == u"tab") {
                text += u'\t';
            } else if (xml.name() == u"line-break") {
                text += u'\n';
            } else if (xml.name() == u"note" || xml.name() == u"annotation") {
                xml.skip();
            }
        }
        if (text.size() > 1000000)
            xml.fail(QStringLiteral("çok uzun bir hücre metni içeriyor"));
    }
    budget -= text.size();
    if (budget < 0)
        xml.fail(QStringLiteral("%1 karakterden uzun metin içeriyor").arg(maxSheetText));
    return text;
}

// The value of a cell; the reader stands on its start and ends on its end.
QVariant readCell(SheetXml &xml, qint64 &budget)
{
    const QString type = xml.attribute(u"value-type");
    const QString value = xml.attribute(u"value");
    const QString dateValue = xml.attribute(u"date-value");
    const QString booleanValue = xml.attribute(u"boolean-value");
    const QString stringValue = xml.attribute(u"string-value");
    QStringList paragraphs;
    const int depth = xml.depth();
    while (xml.next() && xml.depth() >= depth) {
        if (!xml.isStart())
            continue;
        if (xml.name() == u"p" || xml.name() == u"h")
            paragraphs << readParagraph(xml, budget);
        else
            xml.skip(); // comments, shapes, tables inside the cell
    }
    const QString text = paragraphs.join(u'\n');
    if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency"))
        return value.isEmpty() ? QVariant(text) : TableBuilder::numberValue(value.trimmed());
    if (type == QLatin1String("date")) {
        const QDate day = QDate::fromString(dateValue.trimmed().left(10), Qt::ISODate);
        return day.isValid() ? QVariant(day) : QVariant(text);
    }
    if (type == QLatin1String("boolean"))
        return qlonglong(booleanValue == QLatin1String("true") || booleanValue == QLatin1String("1") ? 1 : 0);
    if (type == QLatin1String("string") && !stringValue.isEmpty())
        return stringValue;
    return text;
}

} // namespace

SheetTable OdsReader::read(const QByteArray &bytes, const QString &fileName)
{
    const SheetZip zip(bytes, fileName);
    return read(zip);
}

SheetTable OdsReader::read(const SheetZip &zip)
{
    const QString &fileName = zip.fileName();
    const QString part = QStringLiteral("content.xml");
    if (!zip.contains(part))
        failReading(fileName, QStringLiteral("dosyada içerik bölümü (content.xml) yok"));
    SheetXml xml(zip.read(part), fileName, part);
    while (xml.next() && !(xml.isStart() && xml.name() == u"table"))
        ;
    if (!xml.isStart() || xml.name() != u"table")
        failReading(fileName, QStringLiteral("dosyada tablo yok"));
    const QString sheetName = xml.attribute(u"name");
    const int tableDepth = xml.depth();

    TableBuilder builder(fileName);
    qint64 rowIndex = 0;
    qint64 textBudget = maxSheetText;
    while (xml.next() && xml.depth() >= tableDepth) {
        if (!xml.isStart())
            continue;
        const QStringView name = xml.name();
        if (name == u"table-row-group" || name == u"table-header-rows" || name == u"table-rows")
            continue; // rows inside
        if (name != u"table-row") {
            xml.skip(); // columns, shapes, named ranges
            continue;
        }
        const qint64 rowRepeat = repeatCount(xml.attribute(u"number-rows-repeated"));
        const int rowDepth = xml.depth();
        builder.beginRow(rowIndex);
        qint64 column = 0;
        while (xml.next() && xml.depth() >= rowDepth) {
            if (!xml.isStart())
                continue;
            if (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell") {
                xml.skip();
                continue;
            }
            const qint64 repeat = repeatCount(xml.attribute(u"number-columns-repeated"));
            const QVariant cell = readCell(xml, textBudget);
            builder.setCell(column, cell, repeat);
            column = qMin<qint64>(column + repeat, 1ll << 41);
        }
        rowIndex = builder.endRow(rowRepeat);
        if (rowIndex > (1ll << 41))
            rowIndex = 1ll << 41;
    }
    return builder.finish(sheetName);
}

} // namespace sheets
