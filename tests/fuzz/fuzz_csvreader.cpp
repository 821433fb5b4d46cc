// Fuzzes the reader of CSV text, in every encoding the reader takes.
// Beyond "no crash, no hang, no leak" it checks what the import relies on:
// a refused input raises a LoderaError naming the file and nothing else, and
// a table that is read keeps within the reader's limits.
#include "platform/loderaerror.h"
#include "sheets/csvreader.h"
#include "sheets/sheetreader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Reports the broken promise before aborting, so a crash report names it. The
// unit tests compile this file too and turn a broken promise into a failure.
#ifndef LODERA_FUZZ_BROKEN
#define LODERA_FUZZ_BROKEN(text, line) \
    (std::fprintf(stderr, "broken: %s (line %d)\n", text, line), std::abort())
#endif
#define require(cond) \
    do { \
        if (!(cond)) \
            LODERA_FUZZ_BROKEN(#cond, __LINE__); \
    } while (0)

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        checkLimits(sheets::CsvReader::read(bytes, QStringLiteral("fuzz")));
    } catch (const LoderaError &e) {
        require(e.message().startsWith(QStringLiteral("'fuzz' dosyası okunamadı: ")));
    }
    // The entry that decides by content must agree: it reads or refuses.
    try {
        checkLimits(sheets::readTable(bytes, QStringLiteral("fuzz")));
    } catch (const LoderaError &e) {
        require(e.message().startsWith(QStringLiteral("'fuzz' dosyası okunamadı: ")));
    }
    return 0;
}
