/*
 * Runs a translated statement and copies its whole result into memory: columnsOf decides which
 * statement columns are shown and which can be written, fetch steps through every row into
 * ResultRow objects numbered by serial, and sort reorders those rows in memory. A column is
 * writable only when the statement carries a rowid column and the column comes from its base
 * table. Text values go into a TextArena that the ResultSet shares through a shared pointer. Rows
 * compare with TurkishSql for strings and fall back to fetch order.
 */
#include "records/db/resultset.h"

#include "platform/loderaerror.h"
#include "records/db/backend.h"
#include "records/db/connection.h"
#include "records/db/fieldvalue.h"
#include "records/db/sqlstatement.h"
#include "records/db/turkishsql.h"

#include <QDateTime>
#include <algorithm>

namespace db {
namespace {

// The result's columns, and for each the statement's column it reads.
struct Described {
    // For each shown column, sources holds its index in the statement. The two indexes differ
    // because the rowid column and hidden columns are skipped.
    std::vector<ResultColumn> columns;
    std::vector<int> sources;
};

Described columnsOf(const Connection &connection, const SqlStatement &statement,
                    const TranslatedStatement &translated)
{
    Described described;
    // A rowid column, when present, is statement column 0. It feeds row->rowid and is never a
    // field.
    const int first = translated.rowidColumn ? 1 : 0;
    for (int i = first; i < statement.columnCount(); ++i) {
        if (statement.isHidden(i))
            continue;
        ResultColumn column;
        column.def.name = statement.columnName(i);
        column.def.type = FieldValue::typeOfDeclared(statement.declaredType(i), &column.def.size);
        column.origin = statement.originName(i);
        const QString table = statement.tableName(i);
        // A column taken from a joined table, or an expression with no origin, is read-only.
        // Comparing the table with baseTable ignores case.
        column.writable = translated.rowidColumn && !column.origin.isEmpty()
                          && table.compare(translated.baseTable, Qt::CaseInsensitive) == 0;
        if (column.writable) {
            const ColumnTraits traits = connection.backend().columnTraits(table, column.origin);
            column.def.required = traits.required;
            // An auto-increment column is shown as AutoInc and is never written.
            if (traits.autoIncrement) {
                column.def.type = FieldType::AutoInc;
                column.writable = false;
            }
        }
        column.def.readOnly = !column.writable;
        described.columns.push_back(column);
        described.sources.push_back(i);
    }
    return described;
}

// Returns negative, zero or positive. Null and invalid values sort first, so comparing null with 5
// gives -1. Numbers compare as doubles unless the other side is a string: LongLong 10 against
// Double 9.5 gives 1. Any other mix falls back to plain string comparison, so 10 against the
// string "9" compares "10" with "9" and gives a negative result.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (a.typeId()) {
    case QMetaType::QString:
        if (b.typeId() == QMetaType::QString)
            return TurkishSql::compare(a.toString(), b.toString());
        break;
    case QMetaType::QDateTime:
        if (b.typeId() == QMetaType::QDateTime) {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        break;
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        if (b.typeId() != QMetaType::QString) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        break;
    default:
        break;
    }
    return QString::compare(a.toString(), b.toString());
}

} // namespace

// Prepares the statement without stepping it and returns its columns only.
std::vector<ResultColumn> ResultSet::describe(const Connection &connection, const TranslatedStatement &statement,
                                              const QString &what)
{
    SqlStatement prepared(connection, statement.sql, what, statement.original);
    return columnsOf(connection, prepared, statement).columns;
}

ResultSet ResultSet::fetch(const Connection &connection, const TranslatedStatement &statement,
                           const QVector<QVariant> &binds, const QString &what)
{
    SqlStatement prepared(connection, statement.sql, what, statement.original);
    // Binds beyond the statement's parameter count are ignored. Parameters with no bind are left
    // unbound.
    for (int i = 0; i < binds.size() && i < prepared.parameterCount(); ++i)
        prepared.bind(i + 1, binds[i]);

    ResultSet result;
    result.baseTable = statement.baseTable;
    result.texts = std::make_shared<TextArena>();
    TextArena &arena = *result.texts;
    // The first step runs the statement; a server describes the columns of
    // its result with the rows.
    bool more = prepared.step();
    Described described = columnsOf(connection, prepared, statement);
    result.columns = std::move(described.columns);
    const std::vector<int> &sources = described.sources;
    const int n = int(result.columns.size());
    // A local copy of the types, so an undeclared column can take its type from the first non-null
    // value it sees.
    std::vector<FieldType> types;
    for (const ResultColumn &c : result.columns)
        types.push_back(c.def.type);

    for (; more; more = prepared.step()) {
        auto row = std::make_unique<ResultRow>();
        // Serials rise in fetch order. sort uses them to break ties and rowOfSerial uses them to
        // find a row.
        row->serial = result.nextSerial++;
        if (statement.rowidColumn)
            row->rowid = prepared.integer(0);
        // Sized exactly: resize() rounds the block up to a power of two (512
        // bytes for the 368 of a staff row, over 10 000 rows in a full list).
        row->values = QVector<QVariant>(n);
        for (int c = 0; c < n; ++c) {
            const int source = sources[size_t(c)];
            // Text goes straight into the arena, except for DateTime and undeclared columns, which
            // need the converted value.
            if (prepared.isText(source) && types[c] != FieldType::DateTime && types[c] != FieldType::Unknown) {
                row->values[c] = arena.hold(prepared.textView(source));
                continue;
            }
            QVariant v = prepared.value(source);
            // For example, if an undeclared column's first row is null, it stays Unknown; a second
            // row holding 5 then fixes the type from that value for this and later rows.
            if (types[c] == FieldType::Unknown && !v.isNull()) {
                // An undeclared column takes the type of its first value.
                types[c] = FieldValue::typeOfValue(v);
                result.columns[c].def.type = types[c];
            }
            row->values[c] = FieldValue::fromStorage(types[c], v);
        }
        result.rows.push_back(std::move(row));
    }
    // A column that saw only nulls, or no rows at all, ends as LargeInt.
    for (ResultColumn &c : result.columns)
        if (c.def.type == FieldType::Unknown)
            c.def.type = FieldType::LargeInt;
    return result;
}

// Linear search that ignores case; returns -1 when no column matches.
int ResultSet::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].def.name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Linear search; returns -1 when no row has that serial.
int ResultSet::rowOfSerial(quint64 serial) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->serial == serial)
            return int(i);
    return -1;
}

// sortText looks like "Ad DESC, [Soyad]". Brackets are stripped when the name has more than two
// characters, and empty parts are skipped. An unknown column, a third word or a direction other
// than ASC or DESC throws, naming datasetName. An empty sortText leaves no keys and restores fetch
// order.
void ResultSet::sort(const QString &sortText, const QString &datasetName)
{
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> keys;
    for (const QString &part : sortText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().isEmpty())
            continue;
        QString name = words.first();
        if (name.size() > 2 && name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        const int column = columnIndex(name);
        // "Ad desc" is descending and a lone "Ad" is ascending; "Ad UP" is neither, so it throws
        // below.
        const bool descending = words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        const bool ascending = words.size() == 1 || words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0;
        if (column < 0 || words.size() > 2 || (!descending && !ascending))
            throw LoderaError(QStringLiteral("Sıralama yapılamadı (%1): '%2' geçerli bir sıralama değil.")
                                  .arg(datasetName, part.trimmed()));
        keys.push_back({column, descending});
    }
    // Each key is compared in turn, and equal rows fall back to their serial, so the order is
    // total and repeatable.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        for (const Key &k : keys) {
            const int c = compareValues(a->values[k.column], b->values[k.column]);
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return a->serial < b->serial;
    });
}

} // namespace db
