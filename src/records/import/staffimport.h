#pragma once
// Importing a staff list (a table read from a .csv, .xlsx or .ods file) into
// the register's Personel table.
//
// The file's header row is matched to the register's columns (staffcolumns.h);
// the caller may correct the matching before anything is stored. Each data
// row is then checked; a row is stored only when it has no problem:
//   - it has a name (a given name or a surname; the staff page asks the same),
//   - its T.C. kimlik number, when given, passes the check digits,
//   - no text is longer than its column, and every character fits code page
//     1254, the register's text,
//   - no staff member of the register has its T.C. kimlik number, and no
//     earlier row of the file has it.
// Entirely blank rows are passed over without a word. Names are cased as the
// staff page cases them (namecasing.h); every text is trimmed with runs of
// blanks made one; the T.C. kimlik number loses its blanks. Birlestir is
// formed as the staff page forms it: Adi, one blank, Soyadi.
//
// store() does it in one write transaction: it checks again inside it, so a
// person another copy of the program added meanwhile is not stored twice,
// inserts every good row with one prepared statement, and commits; any
// failure rolls everything back and nothing of the file is stored.
#include "records/import/staffcolumns.h"
#include "sheets/sheettable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace staffimport {

struct RowCheck {
    int line = 0;     // the row's number in the file (the header is row 1)
    int tableRow = 0; // its index in the table's rows
    QStringList values;   // one per staffColumns() entry, as it would be stored
    QStringList problems; // why it is not stored; empty when it is
    bool ok() const { return problems.isEmpty(); }
    // "Ahmet YILMAZ", as Birlestir would hold it.
    QString displayName() const;
};

struct Outcome {
    int stored = 0;           // rows stored (with dryRun: rows that would be)
    QList<RowCheck> skipped;  // rows not stored, in file order
    bool dryRun = false;
};

class StaffImport
{
public:
    // `fileName` names the file in messages.
    StaffImport(sheets::SheetTable table, const QString &fileName);
    // Reads the file (sheets::readTable). Throws LoderaError.
    static StaffImport fromFile(const QString &path);

    const sheets::SheetTable &table() const { return m_table; }
    const QString &fileName() const { return m_fileName; }

    // The header column each register column takes its values from (-1:
    // none), by position in staffColumns().
    const QList<int> &sources() const { return m_sources; }
    // Sets one; a header column given to one register column is taken from
    // any other that had it.
    void setSource(int column, int headerColumn);
    // Throws LoderaError when neither the given name nor the surname comes
    // from a column: every row would then be refused for want of a name.
    void requireNameColumn() const;

    // Every row that is not blank, with its values and problems, checked
    // against the register's current rows.
    QList<RowCheck> check(db::Connection &connection) const;

    // Stores the rows without problems in one transaction (see above). With
    // dryRun nothing is written. Throws LoderaError; nothing is stored then.
    Outcome store(db::Connection &connection, bool dryRun = false) const;

    // The skipped rows as the file had them, with the problems in a last
    // column "Sorun", for the clerk to mend and import again.
    sheets::SheetTable skippedTable(const Outcome &outcome) const;
    // Writes skippedTable() as a CSV file. Throws LoderaError naming it.
    void saveSkipped(const QString &path, const Outcome &outcome) const;

private:
    QList<RowCheck> checkAgainst(db::Connection &connection) const;

    sheets::SheetTable m_table;
    QString m_fileName;
    QList<int> m_sources;
};

} // namespace staffimport
