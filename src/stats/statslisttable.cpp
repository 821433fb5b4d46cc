#include "stats/statslisttable.h"

#include "records/db/connection.h"
#include "records/db/dataset.h"
#include "records/db/datevalue.h"

namespace {

// Column numbers of a dataset's fields by name (-1 for a missing field).
QList<int> columnsOf(const db::Dataset &dataset, const QStringList &names)
{
    const QStringList fields = dataset.fieldNames();
    QList<int> columns;
    for (const QString &name : names) {
        int found = -1;
        for (int i = 0; i < fields.size() && found < 0; ++i)
            if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        columns.append(found);
    }
    return columns;
}

const QStringList StaffFields{QStringLiteral("Birlestir"), QStringLiteral("KadroDerece"), QStringLiteral("Gorevi")};
const QStringList StatsFields{QStringLiteral("Tarih"), QStringLiteral("Turu"), QStringLiteral("SevkAlan")};

QVariant cell(const db::Dataset &dataset, int row, int column)
{
    if (column < 0)
        return QVariant();
    const QVariant value = dataset.valueAt(row, column);
    if (value.isNull())
        return QVariant();
    return value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
}

// The date of a referral as a date cell; text that is no date stays text.
QVariant dateCell(const db::Dataset &dataset, int row, int column)
{
    if (column < 0)
        return QVariant();
    const QVariant value = dataset.valueAt(row, column);
    if (value.isNull())
        return QVariant();
    if (const std::optional<QDateTime> when = db::DateValue::toDateTime(value))
        return when->date();
    return value.toString();
}

// Appends one table row per row of `stats` to `table`, each beginning with
// the staff member's cells.
void appendRows(sheets::SheetTable &table, const sheets::Row &staffCells, const db::Dataset &stats)
{
    if (!stats.isActive())
        return;
    const QList<int> c = columnsOf(stats, StatsFields);
    for (int r = 0; r < stats.recordCount(); ++r) {
        sheets::Row row = staffCells;
        row << dateCell(stats, r, c[0]) << cell(stats, r, c[1]) << cell(stats, r, c[2]);
        table.rows.append(row);
    }
}

sheets::Row staffCells(const db::Dataset &staff, int row)
{
    const QList<int> c = columnsOf(staff, StaffFields);
    return {cell(staff, row, c[0]), cell(staff, row, c[1]), cell(staff, row, c[2])};
}

} // namespace

QStringList StatsListTable::header()
{
    return {QStringLiteral("Adı Soyadı"), QStringLiteral("Kadro Derecesi"), QStringLiteral("Görevi"),
            QStringLiteral("Tarihi"),     QStringLiteral("Türü"),           QStringLiteral("Kim İçin Aldığı")};
}

sheets::SheetTable StatsListTable::fullList(const db::Dataset &staff, const db::Dataset &stats)
{
    sheets::SheetTable table{QStringLiteral("Sevk Listesi"), header(), {}};
    if (!staff.isActive() || staff.isEmpty())
        return table;

    // One read transaction for the whole table, as for the printed list: the
    // rows are one state of the register, and the thousands of small queries
    // do not each take and drop the file's lock.
    const db::Connection::ReadScope snapshot(stats.connection());
    // The statement in force, with its date parameters; SiraNo set per member.
    db::Dataset rows(stats.connection(), stats.name());
    rows.setSql(stats.sql());
    for (const QString &name : stats.paramNames())
        if (name.compare(QLatin1String("SiraNo"), Qt::CaseInsensitive) != 0)
            rows.setParam(name, stats.param(name));
    const int key = columnsOf(staff, {QStringLiteral("SiraNo")}).constFirst();
    for (int r = 0; r < staff.recordCount(); ++r) {
        rows.close();
        rows.setParam(QStringLiteral("SiraNo"), key < 0 ? QVariant() : staff.valueAt(r, key));
        rows.open();
        appendRows(table, staffCells(staff, r), rows);
    }
    return table;
}

sheets::SheetTable StatsListTable::personalList(const db::Dataset &staff, const db::Dataset &stats)
{
    sheets::SheetTable table{QStringLiteral("Kişisel Sevk Listesi"), header(), {}};
    if (!staff.isActive() || staff.isEmpty() || staff.currentRow() < 0)
        return table;
    appendRows(table, staffCells(staff, staff.currentRow()), stats);
    return table;
}
