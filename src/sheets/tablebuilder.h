#pragma once
// Gathers the cells of a sheet row by row, as the .xlsx and .ods readers meet
// them, into a SheetTable, holding every limit of ReadLimits: empty cells and
// blank rows are only counted, never stored, until something follows them, so
// the million blank rows a spreadsheet program may write after the data cost
// nothing, while a cell placed far away is refused instead of filling memory.
#include "sheets/sheettable.h"

#include <QString>

namespace sheets {

class TableBuilder
{
public:
    explicit TableBuilder(const QString &fileName) : m_fileName(fileName) {}

    // Starts the row at 0-based `index` (the header is row 0); indexes never
    // go back. A row not ended is ended first.
    void beginRow(qint64 index);
    // Puts a value in `repeat` cells from 0-based `column` of the current
    // row. An empty value stores nothing.
    void setCell(qint64 column, const QVariant &value, qint64 repeat = 1);
    // Ends the current row; `repeat` copies of it follow in the next rows.
    // Returns the index the next row has.
    qint64 endRow(qint64 repeat = 1);

    // A number cell as the readers keep it: a whole number as an integer,
    // any other as its written text.
    static QVariant numberValue(const QString &written);

    // The table: the first row as header, the others as rows.
    SheetTable finish(const QString &sheetName);

private:
    [[noreturn]] void tooLarge(const QString &what) const;

    QString m_fileName;
    QList<Row> m_rows;
    Row m_current;
    qint64 m_index = -1;
    qint64 m_cells = 0;
    bool m_open = false;
};

} // namespace sheets
