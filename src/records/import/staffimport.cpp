/*
 * Maps a sheet's header columns to the register's columns, judges each data row and inserts the
 * good rows into Personel. checkAgainst is where rows are cleaned and judged. check() runs it as
 * it is, and store() runs it again inside the write transaction, so the rows inserted are judged
 * on what the transaction sees. m_sources decides which cell of a row feeds each register column,
 * and skippedTable rebuilds refused rows from the table by their tableRow.
 */
#include "records/import/staffimport.h"

#include "platform/codec1254.h"
#include "platform/loderaerror.h"
#include "records/db/connection.h"
#include "records/db/sqlstatement.h"
#include "records/db/tckimlik.h"
#include "records/import/namecasing.h"
#include "sheets/csvwriter.h"
#include "sheets/sheetreader.h"

#include <QFileInfo>
#include <QHash>

namespace staffimport {
namespace {

// The register's staff members by T.C. kimlik number, with their display names.
QHash<QString, QString> registeredNumbers(db::Connection &connection)
{
    QHash<QString, QString> numbers;
    db::SqlStatement query(connection,
                           QStringLiteral("SELECT TCKimlik, Birlestir FROM Personel WHERE TCKimlik IS NOT NULL"),
                           QStringLiteral("Kayıtlı personel okunamadı"));
    while (query.step()) {
        // Numbers are trimmed so stray blanks in the register still match the file's cleaned
        // numbers; for a repeated number only the first row's name is kept.
        const QString number = query.value(0).toString().trimmed();
        if (!number.isEmpty() && !numbers.contains(number))
            numbers.insert(number, query.value(1).toString().trimmed());
    }
    return numbers;
}

QString cleanText(const QVariant &cell, int column)
{
    // simplified() trims and turns each run of blanks into one; the kimlik number then loses its
    // remaining blanks, so "123 456" becomes "123456".
    QString text = sheets::cellText(cell).simplified();
    if (column == TCKimlik)
        text.remove(u' ');
    else if (column == Adi)
        text = givenNameCase(text);
    else if (column == Soyadi)
        text = surnameCase(text);
    return text;
}

} // namespace

QString RowCheck::displayName() const
{
    return values.value(Adi) + QLatin1Char(' ') + values.value(Soyadi);
}

// m_table is declared before m_sources, so it is already moved in when matchHeader reads its
// header.
StaffImport::StaffImport(sheets::SheetTable table, const QString &fileName)
    : m_table(std::move(table)), m_fileName(fileName), m_sources(matchHeader(m_table.header))
{
}

StaffImport StaffImport::fromFile(const QString &path)
{
    return StaffImport(sheets::readTable(path), path);
}

void StaffImport::setSource(int column, int headerColumn)
{
    if (column < 0 || column >= ColumnCount)
        return;
    if (headerColumn < 0 || headerColumn >= m_table.header.size())
        headerColumn = -1;
    // With Adi on 0, setSource(Soyadi, 0) leaves Adi at -1; an out-of-range header column unsets
    // the register column instead.
    if (headerColumn >= 0)
        for (int &other : m_sources)
            if (other == headerColumn)
                other = -1;
    m_sources[column] = headerColumn;
}

void StaffImport::requireNameColumn() const
{
    if (m_sources[Adi] >= 0 || m_sources[Soyadi] >= 0)
        return;
    QStringList shown;
    for (const QString &h : m_table.header)
        shown << QLatin1Char('\'') + h + QLatin1Char('\'');
    throw LoderaError(QStringLiteral("'%1' dosyasının ilk satırında \"Adı\" ya da \"Soyadı\" sütunu bulunamadı; "
                                     "ilk satır başlıkları tutmalı. Dosyadaki başlıklar: %2.")
                          .arg(QFileInfo(m_fileName).fileName(),
                               shown.isEmpty() ? QStringLiteral("(yok)") : shown.join(QStringLiteral(", "))));
}

QList<RowCheck> StaffImport::check(db::Connection &connection) const
{
    return checkAgainst(connection);
}

QList<RowCheck> StaffImport::checkAgainst(db::Connection &connection) const
{
    const QHash<QString, QString> registered = registeredNumbers(connection);
    const QList<StaffColumn> &columns = staffColumns();
    QHash<QString, int> seen; // T.C. kimlik number -> first line in the file
    QList<RowCheck> checks;
    for (qsizetype r = 0; r < m_table.rows.size(); ++r) {
        const sheets::Row &row = m_table.rows[r];
        RowCheck check;
        check.line = int(r) + 2;
        check.tableRow = int(r);
        bool blank = true;
        for (int c = 0; c < ColumnCount; ++c) {
            const int source = m_sources[c];
            // A row shorter than a column's source yields an empty value, as does an unmatched
            // column.
            const QString value = source >= 0 && source < row.size() ? cleanText(row[source], c) : QString();
            blank = blank && value.isEmpty();
            check.values << value;
        }
        // Blank rows get no RowCheck at all, so they are neither stored nor listed as skipped.
        if (blank)
            continue;

        QStringList &problems = check.problems;
        if (check.values[Adi].isEmpty() && check.values[Soyadi].isEmpty())
            problems << QStringLiteral("Adı ve soyadı boş");
        const QString &number = check.values[TCKimlik];
        if (!number.isEmpty() && !db::TcKimlik::isValid(number))
            problems << QStringLiteral("T.C. kimlik numarası geçersiz ('%1')").arg(number.left(20));
        for (int c = 0; c < ColumnCount; ++c) {
            const QString &value = check.values[c];
            if (value.size() > columns[c].size)
                problems << QStringLiteral("%1 %2 karakterden uzun (%3 karakter)")
                                .arg(columns[c].label)
                                .arg(columns[c].size)
                                .arg(value.size());
            // A non-negative result is taken as the position of the first character outside code
            // page 1254; a high surrogate is quoted with its partner so the whole character shows.
            const qsizetype bad = Codec1254::firstUnencodable(value);
            if (bad >= 0)
                problems << QStringLiteral("%1 Türkçe kod sayfasında olmayan bir karakter içeriyor ('%2')")
                                .arg(columns[c].label,
                                     value.mid(bad, value[bad].isHighSurrogate() ? 2 : 1));
        }
        if (!number.isEmpty()) {
            // A number already in the register is reported and not remembered; otherwise only its
            // first file row is recorded, and later rows name that line.
            if (registered.contains(number))
                problems << QStringLiteral("Bu T.C. kimlik numarasıyla kayıtlı personel var: %1")
                                .arg(registered.value(number));
            else if (seen.contains(number))
                problems << QStringLiteral("Aynı T.C. kimlik numarası dosyanın %1. satırında da var")
                                .arg(seen.value(number));
            else
                seen.insert(number, check.line);
        }
        checks << check;
    }
    return checks;
}

Outcome StaffImport::store(db::Connection &connection, bool dryRun) const
{
    requireNameColumn();
    Outcome outcome;
    outcome.dryRun = dryRun;
    // Puts refused rows into outcome.skipped in file order and returns pointers to the good ones,
    // which stay valid only while the list passed in lives.
    auto tally = [&](const QList<RowCheck> &checks) {
        QList<const RowCheck *> good;
        for (const RowCheck &check : checks) {
            if (check.ok())
                good << &check;
            else
                outcome.skipped << check;
        }
        return good;
    };
    if (dryRun) {
        // A dry run checks outside any transaction and writes nothing; stored is the count that
        // would be inserted.
        const QList<RowCheck> checks = check(connection);
        outcome.stored = int(tally(checks).size());
        return outcome;
    }

    // Checked again inside the transaction, which holds the file's write
    // lock: nobody adds a person between the check and the store.
    db::Connection::Transaction transaction(connection);
    const QList<RowCheck> checks = checkAgainst(connection);
    const QList<const RowCheck *> good = tally(checks);
    db::SqlStatement insert(connection,
                            QStringLiteral("INSERT INTO Personel (Adi, Soyadi, Gorevi, SicilNo, KadroDerece, TCKimlik,"
                                           " TCVergi, YedekAlan1, Birlestir) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                            QStringLiteral("Personel listesi kaydedilemedi"));
    // One prepared statement serves every row: ?1 to ?8 in ColumnIndex order, an empty value bound
    // as null, ?9 Birlestir, and reset() readies it for the next row.
    for (const RowCheck *row : good) {
        for (int c = 0; c < ColumnCount; ++c) {
            const QString &value = row->values[c];
            insert.bind(c + 1, value.isEmpty() ? QVariant() : QVariant(value));
        }
        insert.bind(ColumnCount + 1, row->displayName());
        insert.step();
        insert.reset();
    }
    transaction.commit();
    outcome.stored = int(good.size());
    return outcome;
}

sheets::SheetTable StaffImport::skippedTable(const Outcome &outcome) const
{
    sheets::SheetTable table;
    table.name = QStringLiteral("Atlananlar");
    table.header = m_table.header;
    table.header << QStringLiteral("Satır") << QStringLiteral("Sorun");
    const qsizetype width = m_table.header.size();
    for (const RowCheck &check : outcome.skipped) {
        // value() gives an empty row for a bad index; resize() pads or cuts to the file's header
        // width, so line and problems fall under Satır and Sorun.
        sheets::Row row = m_table.rows.value(check.tableRow);
        row.resize(width);
        row << QVariant(qlonglong(check.line)) << QVariant(check.problems.join(QStringLiteral("; ")));
        table.rows << row;
    }
    return table;
}

void StaffImport::saveSkipped(const QString &path, const Outcome &outcome) const
{
    sheets::CsvWriter::write(path, skippedTable(outcome));
}

} // namespace staffimport
