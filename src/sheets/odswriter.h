#pragma once
// OdsWriter: a table as an OpenDocument spreadsheet of one sheet.
//
// The file is a zip: "mimetype" first and stored without compression (how a
// program recognises the format), then content.xml (the sheet: a bold header
// row, office:date-value cells in the date style dd.MM.yyyy, office:value
// numbers, texts), styles.xml, settings.xml (the header row frozen: the view
// is split below row 1) and META-INF/manifest.xml listing them.
#include "sheets/sheettable.h"

#include <QByteArray>
#include <QString>

namespace sheets {

class OdsWriter
{
public:
    // The parts of the file, as they go into the zip.
    static QByteArray contentXml(const SheetTable &table);
    static QByteArray stylesXml();
    static QByteArray settingsXml(const SheetTable &table);
    static QByteArray manifestXml();

    // Writes the file through a temporary file; throws LoderaError naming it.
    static void write(const QString &fileName, const SheetTable &table);
};

} // namespace sheets
