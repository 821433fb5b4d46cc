#pragma once
// Reads the first sheet of an .xlsx workbook (Office Open XML).
//
// The path to the sheet: the package relationships name the workbook part,
// the workbook lists its sheets (the first one is read), the workbook's
// relationships give the first sheet's part and the shared strings and
// styles parts. Cells: shared strings, inline strings, formula results and
// numbers; a number in a cell whose style has a date format (a built-in date
// format or a format code with day, month or year letters) is a date, counted
// as a serial number from 1899-12-30 (or from 1904-01-01 in a workbook that
// says so). Whole numbers are integers, other numbers keep their written
// text; booleans are 0 and 1, error values their text ("#N/A").
#include "sheets/sheettable.h"

#include <QByteArray>
#include <QString>

namespace sheets {

class SheetZip;

class XlsxReader
{
public:
    // Throws LoderaError naming `fileName`.
    static SheetTable read(const QByteArray &bytes, const QString &fileName);
    static SheetTable read(const SheetZip &zip);

    // A serial day number of a workbook as a date (date1904: the workbook's
    // 1904 date system). Invalid for numbers that are no day.
    static QDate serialToDate(double serial, bool date1904 = false);
    // Whether a number format code shows a date.
    static bool isDateFormat(const QString &formatCode);
};

} // namespace sheets
