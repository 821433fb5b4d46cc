#pragma once
// XlsxWriter: a table as an Excel workbook of one sheet, written by
// libxlsxwriter.
//
// The header row is bold and frozen (the pane starts at A2); a QDate cell is a
// real date with the number format dd.mm.yyyy, a qlonglong a number, any other
// cell a text; each column is as wide as its longest text. The workbook is
// written under a temporary name in the target's folder and renamed when
// libxlsxwriter has closed it without an error.
#include "sheets/sheettable.h"

#include <QString>

namespace sheets {

class XlsxWriter
{
public:
    // Throws LoderaError naming the file.
    static void write(const QString &fileName, const SheetTable &table);
};

} // namespace sheets
