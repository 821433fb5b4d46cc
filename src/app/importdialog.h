#pragma once
// "Dışarıdan Al…" of the staff page: a staff list from a .csv, .xlsx or .ods
// file into the register.
//
// The dialog shows which column of the file fills which column of the
// register (one drop-down box per register column, the file's columns or
// none; the program's own guess first), and every row of the file with the
// values as they would be stored and what keeps a row out, rows with a
// problem marked in red. Each change of the matching checks the rows again.
// "Aktar" stores the good rows in one go and reports how many were stored
// and skipped; the skipped rows can then be saved as a CSV file with their
// problems, to be mended and imported again. "İptal" stores nothing.
//
// The dialog holds no statement of its own: the import class reads the
// register and stores; the dialog only calls it.
#include "records/import/staffimport.h"

#include <QDialog>
#include <functional>

namespace db {
class Connection;
}
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class ImportRowsModel;

class ImportDialog : public QDialog
{
    Q_OBJECT
public:
    ImportDialog(staffimport::StaffImport import, db::Connection &connection, QWidget *parent = nullptr);
    ~ImportDialog() override;

    // The staff page's button: asks for a file (or takes `path` when given),
    // reads it (a file that cannot be read is shown in an error box) and runs
    // the dialog. True when rows were stored.
    static bool run(QWidget *parent, db::Connection &connection, const QString &path = QString());

    // The drop-down box of a register column (position in staffColumns()).
    QComboBox *matching(int column) const { return m_combos.value(column); }
    QTableView *Rows = nullptr;
    QLabel *Summary = nullptr;
    QPushButton *BtnAktar = nullptr;
    QPushButton *BtnIptal = nullptr;

    const staffimport::Outcome &outcome() const { return m_outcome; }
    // Where the skipped rows go; asks with a file dialog unless replaced.
    std::function<QString(const QString &suggested)> chooseSkippedFile;

private:
    void matchingChanged(int column, int choice);
    void recheck();
    void aktar();
    void offerSkipped();

    staffimport::StaffImport m_import;
    db::Connection &m_connection;
    QList<QComboBox *> m_combos;
    ImportRowsModel *m_model = nullptr;
    staffimport::Outcome m_outcome;
};
