#include "sheets/csvwriter.h"

#include "sheets/sheetwriting.h"


namespace sheets {

namespace {

// A text a spreadsheet program would take for a formula (=, +, -, @ first)
// gets an apostrophe before it, so opening the file never runs what a name or
// a duty typed into the register holds; a plain signed number stays as it is.
QString defused(const QVariant &cell)
{
    const QString text = writing::cellText(cell);
    if (cell.typeId() != QMetaType::QString || text.isEmpty() || !QStringLiteral("=+-@").contains(text.front()))
        return text;
    bool number = false;
    text.toDouble(&number);
    return number ? text : QLatin1Char('\'') + text;
}

QString field(const QString &text)
{
    const bool quoted = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
        || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quoted)
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

void appendRow(QString &out, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(';');
        out += field(fields[i]);
    }
    out += QStringLiteral("\r\n");
}

} // namespace

QByteArray CsvWriter::toBytes(const SheetTable &table)
{
    const int columns = writing::columnCount(table);
    QString text;
    QStringList header = table.header;
    while (header.size() < columns)
        header.append(QString());
    appendRow(text, header);
    for (const Row &row : table.rows) {
        QStringList fields;
        for (int c = 0; c < columns; ++c)
            fields.append(defused(row.value(c)));
        appendRow(text, fields);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void CsvWriter::write(const QString &fileName, const SheetTable &table)
{
    writing::writeWhole(fileName, toBytes(table));
}

} // namespace sheets
