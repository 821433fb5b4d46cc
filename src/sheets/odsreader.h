#pragma once
// Reads the first table of an .ods spreadsheet (OpenDocument).
//
// content.xml holds the tables; the first table:table of the spreadsheet is
// read. Rows may sit in row groups and header rows; cells carry their value
// by office:value-type: string (the text of their paragraphs, with the
// spaces, tabs and line breaks written as elements), float, percentage and
// currency (office:value: whole numbers as integers, others as written),
// date (office:date-value, as a QDate) and boolean (0 or 1). Comments on
// cells are left out. number-columns-repeated and number-rows-repeated are
// honoured within ReadLimits; the long runs of empty cells and rows that
// spreadsheet programs write to the sheet's edge cost nothing.
#include "sheets/sheettable.h"

#include <QByteArray>
#include <QString>

namespace sheets {

class SheetZip;

class OdsReader
{
public:
    // Throws LoderaError naming `fileName`.
    static SheetTable read(const QByteArray &bytes, const QString &fileName);
    static SheetTable read(const SheetZip &zip);
};

} // namespace sheets
