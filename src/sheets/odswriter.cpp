/*
 * Builds the four XML parts of a one-sheet OpenDocument spreadsheet with QXmlStreamWriter and zips
 * them with the mimetype entry into one file. contentXml and settingsXml both take the sheet's
 * name from writing::sheetName, so the view settings point at the table actually written.
 * contentXml declares the column, header and date styles first, and its cells refer to them by
 * name. write builds every part in memory before anything reaches the disk.
 */
#include "sheets/odswriter.h"

#include "sheets/sheetwriting.h"

#include <QDate>
#include <QXmlStreamWriter>


namespace sheets {

namespace {

// The namespace URIs of the format. Each document declares only those it uses, under the usual
// prefixes.
const QString Office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString Style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString Text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString Table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString Number = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString Fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString Config = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
const QString Manifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString MimeType = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");

// A column's width: about a fifth of a centimetre per character.
QString widthOf(int characters)
{
    // For example, 25 characters give "5.00cm".
    return QString::number(characters * 0.2, 'f', 2) + QStringLiteral("cm");
}

// `spaces` must not be empty. Its first URI is the namespace of the root element and of its
// version attribute.
void startDocument(QXmlStreamWriter &xml, const QString &root, const QList<std::pair<QString, QString>> &spaces)
{
    // No indentation is written, so no whitespace text appears between elements.
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    for (const auto &[prefix, uri] : spaces)
        xml.writeNamespace(uri, prefix);
    xml.writeStartElement(spaces.first().second, root);
    xml.writeAttribute(spaces.first().second, QStringLiteral("version"), QStringLiteral("1.2"));
}

void textParagraphs(QXmlStreamWriter &xml, const QString &text)
{
    // Carriage returns are dropped, and each line becomes its own text:p. "a\r\nb" gives
    // paragraphs a and b. An empty text still gives one empty paragraph.
    for (const QString &line : writing::xmlSafe(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        xml.writeTextElement(Text, QStringLiteral("p"), line);
}

// A null cell, or a date that is not valid, is written as an empty table-cell, which still keeps
// its place in the row.
void writeCell(QXmlStreamWriter &xml, const QVariant &cell)
{
    xml.writeStartElement(Table, QStringLiteral("table-cell"));
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A date-time keeps only its date. The time of day is lost.
        const QDate d = cell.typeId() == QMetaType::QDate ? cell.toDate() : cell.toDateTime().date();
        if (!d.isValid())
            break;
        xml.writeAttribute(Table, QStringLiteral("style-name"), QStringLiteral("ceDate"));
        xml.writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("date"));
        xml.writeAttribute(Office, QStringLiteral("date-value"), d.toString(Qt::ISODate));
        // The displayed text comes from writing::cellText, while office:date-value carries the
        // date itself.
        textParagraphs(xml, writing::cellText(d));
        break;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        xml.writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("float"));
        // Integers of every width become float cells with the number as both value and text.
        xml.writeAttribute(Office, QStringLiteral("value"), QString::number(cell.toLongLong()));
        textParagraphs(xml, QString::number(cell.toLongLong()));
        break;
    default:
        // Every other type, doubles and bools included, becomes a string cell holding its toString
        // text. An empty text gives an empty cell.
        if (cell.toString().isEmpty())
            break;
        xml.writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
        textParagraphs(xml, cell.toString());
        break;
    }
    xml.writeEndElement();
}

} // namespace

QByteArray OdsWriter::contentXml(const SheetTable &table)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startDocument(xml, QStringLiteral("document-content"),
                  {{QStringLiteral("office"), Office},
                   {QStringLiteral("style"), Style},
                   {QStringLiteral("text"), Text},
                   {QStringLiteral("table"), Table},
                   {QStringLiteral("number"), Number},
                   {QStringLiteral("fo"), Fo}});

    // Every row, the header included, is written with exactly this many cells, so the columns line
    // up.
    const int columns = writing::columnCount(table);
    xml.writeStartElement(Office, QStringLiteral("automatic-styles"));
    // dd.MM.yyyy: day and month with two digits, the year with four.
    xml.writeStartElement(Number, QStringLiteral("date-style"));
    xml.writeAttribute(Style, QStringLiteral("name"), QStringLiteral("NDate"));
    xml.writeEmptyElement(Number, QStringLiteral("day"));
    xml.writeAttribute(Number, QStringLiteral("style"), QStringLiteral("long"));
    xml.writeTextElement(Number, QStringLiteral("text"), QStringLiteral("."));
    xml.writeEmptyElement(Number, QStringLiteral("month"));
    xml.writeAttribute(Number, QStringLiteral("style"), QStringLiteral("long"));
    xml.writeTextElement(Number, QStringLiteral("text"), QStringLiteral("."));
    xml.writeEmptyElement(Number, QStringLiteral("year"));
    xml.writeAttribute(Number, QStringLiteral("style"), QStringLiteral("long"));
    xml.writeEndElement();
    for (int c = 0; c < columns; ++c) {
        xml.writeStartElement(Style, QStringLiteral("style"));
        // The names are co1, co2, … (one-based), matching the table-column elements written below
        // in the same order.
        xml.writeAttribute(Style, QStringLiteral("name"), QStringLiteral("co%1").arg(c + 1));
        xml.writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(Style, QStringLiteral("table-column-properties"));
        xml.writeAttribute(Style, QStringLiteral("column-width"), widthOf(writing::columnWidth(table, c)));
        xml.writeEndElement();
    }
    xml.writeStartElement(Style, QStringLiteral("style"));
    xml.writeAttribute(Style, QStringLiteral("name"), QStringLiteral("ceHeader"));
    xml.writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(Style, QStringLiteral("text-properties"));
    xml.writeAttribute(Fo, QStringLiteral("font-weight"), QStringLiteral("bold"));
    xml.writeAttribute(Style, QStringLiteral("font-weight-asian"), QStringLiteral("bold"));
    xml.writeAttribute(Style, QStringLiteral("font-weight-complex"), QStringLiteral("bold"));
    xml.writeEndElement();
    // ceDate is the only link from a date cell to NDate, because writeCell names ceDate and not
    // NDate.
    xml.writeStartElement(Style, QStringLiteral("style"));
    xml.writeAttribute(Style, QStringLiteral("name"), QStringLiteral("ceDate"));
    xml.writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeAttribute(Style, QStringLiteral("data-style-name"), QStringLiteral("NDate"));
    xml.writeEndElement();
    xml.writeEndElement(); // automatic-styles

    xml.writeStartElement(Office, QStringLiteral("body"));
    xml.writeStartElement(Office, QStringLiteral("spreadsheet"));
    xml.writeStartElement(Table, QStringLiteral("table"));
    // Must be the same name the settings use for this sheet, or the frozen header would apply to
    // no table.
    xml.writeAttribute(Table, QStringLiteral("name"), writing::sheetName(table.name));
    // The column declarations come before any row, one per column, each naming its width style.
    for (int c = 0; c < columns; ++c) {
        xml.writeEmptyElement(Table, QStringLiteral("table-column"));
        xml.writeAttribute(Table, QStringLiteral("style-name"), QStringLiteral("co%1").arg(c + 1));
    }
    xml.writeStartElement(Table, QStringLiteral("table-header-rows"));
    xml.writeStartElement(Table, QStringLiteral("table-row"));
    for (int c = 0; c < columns; ++c) {
        xml.writeStartElement(Table, QStringLiteral("table-cell"));
        xml.writeAttribute(Table, QStringLiteral("style-name"), QStringLiteral("ceHeader"));
        xml.writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
        // A column beyond the header's length gets an empty header text.
        textParagraphs(xml, table.header.value(c));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // table-row
    xml.writeEndElement(); // table-header-rows
    for (const Row &row : table.rows) {
        xml.writeStartElement(Table, QStringLiteral("table-row"));
        for (int c = 0; c < columns; ++c)
            writeCell(xml, row.value(c));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // table
    xml.writeEndElement(); // spreadsheet
    xml.writeEndElement(); // body
    xml.writeEndDocument();
    return out;
}

// Sets the default cell style: the font, a 10pt size and Turkish as the language of the text.
QByteArray OdsWriter::stylesXml()
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startDocument(xml, QStringLiteral("document-styles"),
                  {{QStringLiteral("office"), Office}, {QStringLiteral("style"), Style}, {QStringLiteral("fo"), Fo}});
    xml.writeStartElement(Office, QStringLiteral("styles"));
    xml.writeStartElement(Style, QStringLiteral("default-style"));
    xml.writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(Style, QStringLiteral("text-properties"));
    xml.writeAttribute(Style, QStringLiteral("font-name"), QStringLiteral("Liberation Sans"));
    xml.writeAttribute(Fo, QStringLiteral("font-size"), QStringLiteral("10pt"));
    xml.writeAttribute(Fo, QStringLiteral("language"), QStringLiteral("tr"));
    xml.writeAttribute(Fo, QStringLiteral("country"), QStringLiteral("TR"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray OdsWriter::settingsXml(const SheetTable &table)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startDocument(xml, QStringLiteral("document-settings"),
                  {{QStringLiteral("office"), Office}, {QStringLiteral("config"), Config}});
    // Writes one config:config-item whose text is the value, with the given name and type.
    const auto item = [&xml](const char *name, const char *type, const QString &value) {
        xml.writeStartElement(Config, QStringLiteral("config-item"));
        xml.writeAttribute(Config, QStringLiteral("name"), QLatin1String(name));
        xml.writeAttribute(Config, QStringLiteral("type"), QLatin1String(type));
        xml.writeCharacters(value);
        xml.writeEndElement();
    };
    const QString sheet = writing::sheetName(table.name);
    xml.writeStartElement(Office, QStringLiteral("settings"));
    xml.writeStartElement(Config, QStringLiteral("config-item-set"));
    xml.writeAttribute(Config, QStringLiteral("name"), QStringLiteral("ooo:view-settings"));
    xml.writeStartElement(Config, QStringLiteral("config-item-map-indexed"));
    xml.writeAttribute(Config, QStringLiteral("name"), QStringLiteral("Views"));
    xml.writeStartElement(Config, QStringLiteral("config-item-map-entry"));
    item("ViewId", "string", QStringLiteral("view1"));
    xml.writeStartElement(Config, QStringLiteral("config-item-map-named"));
    xml.writeAttribute(Config, QStringLiteral("name"), QStringLiteral("Tables"));
    xml.writeStartElement(Config, QStringLiteral("config-item-map-entry"));
    // The entry is keyed by the sheet's name. It matches table:name in content.xml because both
    // come from writing::sheetName(table.name).
    xml.writeAttribute(Config, QStringLiteral("name"), sheet);
    // Split below the first row and frozen there (mode 2); the lower pane is
    // the active one and starts at row 2.
    item("HorizontalSplitMode", "short", QStringLiteral("0"));
    item("VerticalSplitMode", "short", QStringLiteral("2"));
    item("HorizontalSplitPosition", "int", QStringLiteral("0"));
    item("VerticalSplitPosition", "int", QStringLiteral("1"));
    item("ActiveSplitRange", "short", QStringLiteral("2"));
    item("PositionLeft", "int", QStringLiteral("0"));
    item("PositionRight", "int", QStringLiteral("0"));
    item("PositionTop", "int", QStringLiteral("0"));
    // Row 1 sits in the upper pane above the split, and the lower pane begins at row 2.
    item("PositionBottom", "int", QStringLiteral("1"));
    xml.writeEndElement(); // map-entry (the sheet)
    xml.writeEndElement(); // map-named Tables
    // The sheet to show on opening, by the same name as above.
    item("ActiveTable", "string", sheet);
    xml.writeEndElement(); // map-entry (the view)
    xml.writeEndElement(); // map-indexed Views
    xml.writeEndElement(); // item-set
    xml.writeEndElement(); // settings
    xml.writeEndDocument();
    return out;
}

// Lists the package parts. The root "/" entry alone carries the version and the spreadsheet media
// type. The mimetype entry is not listed.
QByteArray OdsWriter::manifestXml()
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startDocument(xml, QStringLiteral("manifest"), {{QStringLiteral("manifest"), Manifest}});
    const auto entry = [&xml](const QString &path, const QString &type) {
        xml.writeEmptyElement(Manifest, QStringLiteral("file-entry"));
        xml.writeAttribute(Manifest, QStringLiteral("full-path"), path);
        if (path == QLatin1String("/"))
            xml.writeAttribute(Manifest, QStringLiteral("version"), QStringLiteral("1.2"));
        xml.writeAttribute(Manifest, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), MimeType);
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("settings.xml"), QStringLiteral("text/xml"));
    xml.writeEndDocument();
    return out;
}

void OdsWriter::write(const QString &fileName, const SheetTable &table)
{
    // mimetype goes first and is the only entry given the third field (true). The other parts
    // follow in the order the manifest lists them.
    const QByteArray bytes = writing::zipArchive({{QStringLiteral("mimetype"), MimeType.toLatin1(), true},
                                                  {QStringLiteral("content.xml"), contentXml(table)},
                                                  {QStringLiteral("styles.xml"), stylesXml()},
                                                  {QStringLiteral("settings.xml"), settingsXml(table)},
                                                  {QStringLiteral("META-INF/manifest.xml"), manifestXml()}},
                                                 fileName);
    // The archive is complete in memory before this single write.
    writing::writeWhole(fileName, bytes);
}

} // namespace sheets
