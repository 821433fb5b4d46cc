/*
 * Picks a writer from the file name's suffix and hands the whole table to it; a name with any
 * other suffix is refused before anything touches the disk.
 */
#include "sheets/sheetwriter.h"

#include "platform/loderaerror.h"
#include "platform/writefailure.h"
#include "sheets/csvwriter.h"
#include "sheets/odswriter.h"
#include "sheets/sheetwriting.h"
#include "sheets/xlsxwriter.h"

#include <QFileInfo>

namespace sheets {

std::optional<ExportFormat> exportFormatForFile(const QString &fileName)
{
    // QFileInfo::suffix takes the text after the last dot, so "a.b.XLSX" gives "xlsx", and a name
    // without a dot gives an empty suffix that matches none of the three.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return ExportFormat::Xlsx;
    if (suffix == QLatin1String("ods"))
        return ExportFormat::Ods;
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    return std::nullopt;
}

void writeSheetFile(const QString &fileName, const SheetTable &table)
{
    const std::optional<ExportFormat> format = exportFormatForFile(fileName);
    if (!format)
        throw LoderaError(writeFailureText(
            fileName, QStringLiteral("dosya uzantısı .xlsx, .ods ya da .csv olmalı")));
    switch (*format) {
    case ExportFormat::Xlsx:
        XlsxWriter::write(fileName, table);
        break;
    case ExportFormat::Ods:
        OdsWriter::write(fileName, table);
        break;
    case ExportFormat::Csv:
        CsvWriter::write(fileName, table);
        break;
    }
}

} // namespace sheets
