#pragma once
// Reading a table from a spreadsheet file: .csv, .xlsx or .ods.
//
// The kind of file is decided by its content, never by its suffix: a zip
// archive is an .xlsx when it holds a workbook and an .ods when it holds an
// OpenDocument spreadsheet; anything else that is text is read as CSV. A
// renamed picture, an old binary .xls or a truncated archive is refused with
// a message that says so.
//
// The files come from outside the office's own program, so every reader
// treats its input as hostile: a file over maxFileBytes is refused before a
// byte is read, no zip entry is inflated beyond maxEntryBytes whatever its
// header claims, XML with a document type declaration (where entity bombs
// live) is refused, and repeated rows and columns of an .ods, or a cell
// reference far down an .xlsx, never make more than maxRows rows, maxColumns
// columns or maxCells cells. Every refusal is a LoderaError with a Turkish
// text that names the file.
//
// The table keeps the file's rows where they were: the header is the file's
// first row and rows[i] is the file's row i + 2, blank rows in between
// included (as empty rows), blank rows at the end left out. So a row number
// the clerk is told matches the row number the spreadsheet program shows.
#include "sheets/sheettable.h"

#include <QByteArray>
#include <QString>

namespace sheets {

struct ReadLimits {
    static constexpr qint64 maxFileBytes = 100ll * 1024 * 1024;
    static constexpr qint64 maxEntryBytes = 200ll * 1024 * 1024;
    static constexpr int maxRows = 200000;
    static constexpr int maxColumns = 1024;
    static constexpr qint64 maxCells = 4000000;
};

enum class SheetFormat { Csv, Xlsx, Ods };

// Reads the first sheet of the file at `path`. Throws LoderaError.
SheetTable readTable(const QString &path);
// The same for bytes already in memory; `fileName` names the file in messages.
SheetTable readTable(const QByteArray &bytes, const QString &fileName);

// What the bytes hold, as readTable decides. Throws LoderaError for bytes that
// are no table at all (binary, an .xls, a zip without a sheet).
SheetFormat detectFormat(const QByteArray &bytes, const QString &fileName);

// "'personel.xlsx' dosyası okunamadı: <reason>"
[[noreturn]] void failReading(const QString &fileName, const QString &reason);

// The text of a cell as the clerk would read it: dates as dd.MM.yyyy,
// numbers in digits, an empty cell as an empty text.
QString cellText(const QVariant &cell);

} // namespace sheets
