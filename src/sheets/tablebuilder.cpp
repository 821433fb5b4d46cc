/*
 * Collects the cells of the open row in m_current and appends it to m_rows on endRow. Skipped row
 * indexes become empty rows only when a non-empty row follows them. m_cells counts stored cells,
 * each padding row as one, to hold ReadLimits::maxCells. finish ends any open row and splits off
 * the first row as the header.
 */
#include "sheets/tablebuilder.h"

#include <cmath>

#include "sheets/sheetreader.h"

namespace sheets {

void TableBuilder::tooLarge(const QString &what) const
{
    failReading(m_fileName, what);
}

void TableBuilder::beginRow(qint64 index)
{
    if (m_open)
        endRow();
    // A lower index would overwrite stored rows: after rows 0 to 4 are kept, beginRow(3) fails.
    if (index < 0 || index < m_rows.size())
        failReading(m_fileName, QStringLiteral("satırlar sırasız (%1. satır)").arg(index + 1));
    m_index = index;
    m_current.clear();
    m_open = true;
}

void TableBuilder::setCell(qint64 column, const QVariant &value, qint64 repeat)
{
    // A cell arriving with no row begun opens one at the next free index.
    if (!m_open)
        beginRow(m_rows.size());
    // Invalid values, empty strings and non-positive repeats store nothing, so a row of empty
    // cells stays empty and costs nothing.
    if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()) || repeat <= 0)
        return;
    if (column < 0 || column + repeat > ReadLimits::maxColumns)
        tooLarge(QStringLiteral("tablo %1 sütundan geniş").arg(ReadLimits::maxColumns));
    // The row grows to its last written column; gaps before that column stay invalid QVariants,
    // that is, empty cells.
    if (m_current.size() < column + repeat)
        m_current.resize(column + repeat);
    for (qint64 c = column; c < column + repeat; ++c)
        m_current[c] = value;
}

qint64 TableBuilder::endRow(qint64 repeat)
{
    if (!m_open)
        return m_rows.size();
    m_open = false;
    if (repeat < 1)
        repeat = 1;
    const qint64 next = m_index + repeat;
    // A row with no stored cell is not appended, yet the returned index still moves past it; a
    // later row fills the gap with empty rows.
    if (m_current.isEmpty())
        return next;
    // Row 0 is the header, so maxRows data rows end with next equal to maxRows + 1.
    if (next > qint64(ReadLimits::maxRows) + 1)
        tooLarge(QStringLiteral("tablo %1 satırdan uzun").arg(ReadLimits::maxRows));
    // For example, a 3-cell row repeated twice after 4 blank rows adds 3*2 + 4 = 10.
    m_cells += qint64(m_current.size()) * repeat + (m_index - m_rows.size());
    if (m_cells > ReadLimits::maxCells)
        tooLarge(QStringLiteral("tabloda %1 hücreden fazlası var").arg(ReadLimits::maxCells));
    while (m_rows.size() < m_index)
        m_rows.append(Row());
    for (qint64 i = 0; i < repeat; ++i)
        m_rows.append(m_current);
    m_current.clear();
    return next;
}

SheetTable TableBuilder::finish(const QString &sheetName)
{
    if (m_open)
        endRow();
    SheetTable table;
    table.name = sheetName;
    if (!m_rows.isEmpty()) {
        // Header cells become text through cellText, so a date or number heading keeps its shown
        // text.
        for (const QVariant &cell : m_rows.first())
            table.header << cellText(cell);
        table.rows = m_rows.mid(1);
    }
    return table;
}

QVariant TableBuilder::numberValue(const QString &written)
{
    bool ok = false;
    const qlonglong whole = written.toLongLong(&ok);
    if (ok)
        return whole;
    const double d = written.toDouble(&ok);
    // A double with no fraction, such as "12.0" or "1e3", becomes 12 or 1000; "1.5" stays text.
    if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        return qlonglong(d);
    return written;
}

} // namespace sheets
