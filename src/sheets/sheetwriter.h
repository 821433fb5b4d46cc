#pragma once
// Writing a table into a spreadsheet file, the format picked by the file's
// suffix: ".xlsx" (Excel), ".ods" (OpenDocument) or ".csv" (text with `;`
// between fields), the suffix compared without regard to case.
//
// Every writer builds the whole file under a temporary name in the target's
// folder and only then puts it under the final name, replacing a file that
// was there: a failed write leaves nothing half-written under the final name
// and an existing file as it was. A failure throws LoderaError with a Turkish
// text naming the file.
//
// What the formats share: the header row first, bold and frozen (the table
// scrolls under it) where the format knows such things; a QDate cell is a
// real date shown dd.MM.yyyy (the CSV file writes that text); columns as wide
// as their longest text.
#include "sheets/sheettable.h"

#include <QString>

#include <optional>

namespace sheets {

enum class ExportFormat { Xlsx, Ods, Csv };

// The format the file name's suffix asks for; none for any other suffix.
std::optional<ExportFormat> exportFormatForFile(const QString &fileName);

// Writes `table` into `fileName` in the format of its suffix. Throws
// LoderaError naming the file when the suffix is none of the three or the
// file cannot be written.
void writeSheetFile(const QString &fileName, const SheetTable &table);

} // namespace sheets
