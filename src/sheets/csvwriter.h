#pragma once
// CsvWriter: a table as a CSV text file for spreadsheet programs set to
// Turkish: UTF-8 with a byte order mark (so Excel does not read it as code
// page 1254), `;` between fields (the comma is the Turkish decimal sign),
// CRLF after every row. A field holding `;`, `"`, a line break or blanks at
// either end is put in double quotes, a `"` in it doubled; dates are written
// dd.MM.yyyy. A text starting like a formula gets an apostrophe before it.
#include "sheets/sheettable.h"

#include <QByteArray>
#include <QString>

namespace sheets {

class CsvWriter
{
public:
    // The whole file's bytes.
    static QByteArray toBytes(const SheetTable &table);
    // Writes the file through a temporary file; throws LoderaError naming it.
    static void write(const QString &fileName, const SheetTable &table);
};

} // namespace sheets
