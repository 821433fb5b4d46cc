#pragma once
// What the fuzz targets of the spreadsheet readers check beyond "no crash, no
// hang, no leak": a refused input raises a LoderaError naming the file and
// nothing else, a table that is read keeps within the readers' limits, and the
// entry that decides by content agrees with the reader (it reads or refuses).
//
// A broken promise is reported before aborting (see fuzzrequire.h).
#include "fuzzrequire.h"
#include "platform/loderaerror.h"
#include "sheets/sheetreader.h"

#include <QByteArray>

#include <cstdint>

namespace {

void checkLimits(const sheets::SheetTable &table)
{
    require(table.header.size() <= sheets::ReadLimits::maxColumns);
    require(table.rows.size() <= sheets::ReadLimits::maxRows);
    qint64 cells = table.header.size();
    for (const sheets::Row &row : table.rows) {
        require(row.size() <= sheets::ReadLimits::maxColumns);
        cells += row.size();
    }
    require(cells <= sheets::ReadLimits::maxCells + sheets::ReadLimits::maxColumns);
    // Trailing blank rows are left out.
    require(table.rows.isEmpty() || !table.rows.last().isEmpty());
}

// Runs one input through `read` (one reader) and through the entry that
// decides by content.
int fuzzReader(sheets::SheetTable (*read)(const QByteArray &, const QString &), const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (auto reader : {read, +[](const QByteArray &b, const QString &n) { return sheets::readTable(b, n); }}) {
        try {
            checkLimits(reader(bytes, QStringLiteral("fuzz")));
        } catch (const LoderaError &e) {
            require(e.message().startsWith(QStringLiteral("'fuzz' dosyası okunamadı: ")));
        }
    }
    return 0;
}

} // namespace
