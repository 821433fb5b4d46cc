/*
 * Runs the staff import dialog. run() picks a file and reads it into a StaffImport. In the dialog
 * the clerk matches each register column to a file column, and every change calls recheck().
 * recheck() has the import check all rows against the connection and passes the results to
 * ImportRowsModel for the table. aktar() stores through the import and reports the counts. When
 * rows were skipped, it loops in offerSkipped until they are saved or the clerk gives up. Errors
 * from the import are shown through ErrorBox::guard.
 */
#include "app/importdialog.h"

#include "records/ui/errorbox.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

using staffimport::RowCheck;
using staffimport::staffColumns;

// The rows as they would be stored: the file's row number, the register's
// columns and the problems; rows with a problem on a light red ground.
class ImportRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset fits here, because every recheck replaces all the rows at once.
    void setRows(QList<RowCheck> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<RowCheck> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // Model column 0 is the file's row number, then one column per entry of staffColumns() in
        // order, then the problems column last.
        return parent.isValid() ? 0 : int(staffColumns().size()) + 2;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const RowCheck &row = m_rows[index.row()];
        const int problemColumn = columnCount() - 1;
        // Only the problem column answers the tooltip role, so a long list of problems can be read
        // in full on hover.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            if (index.column() == 0)
                return role == Qt::DisplayRole ? QVariant(row.line) : QVariant();
            if (index.column() == problemColumn)
                return row.problems.join(QStringLiteral("; "));
            // Model column 1 shows values[0]; value() gives an empty text when a row holds fewer
            // values than there are columns.
            return role == Qt::DisplayRole ? QVariant(row.values.value(index.column() - 1)) : QVariant();
        }
        // A failing row is tinted in every column, not only the problem column.
        if (role == Qt::BackgroundRole && !row.ok())
            return QColor(255, 218, 218);
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (section == 0)
            return QStringLiteral("Satır");
        if (section == columnCount() - 1)
            return QStringLiteral("Sorun");
        // section - 1 maps model column 1 to staffColumns()[0], matching data().
        return staffColumns()[section - 1].label;
    }

private:
    QList<RowCheck> m_rows;
};

ImportDialog::ImportDialog(staffimport::StaffImport import, db::Connection &connection, QWidget *parent)
    : QDialog(parent), m_import(std::move(import)), m_connection(connection)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("Dışarıdan Al - %1").arg(QFileInfo(m_import.fileName()).fileName()));
    resize(780, 500);

    auto *matchingBox = new QGroupBox(QStringLiteral("Sütunlar (programdaki sütun: dosyadaki sütun)"), this);
    auto *grid = new QGridLayout(matchingBox);
    const QStringList &header = m_import.table().header;
    for (int c = 0; c < staffColumns().size(); ++c) {
        auto *label = new QLabel(staffColumns()[c].label + QStringLiteral(" :"), matchingBox);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *combo = new QComboBox(matchingBox);
        combo->setObjectName(QStringLiteral("Cb") + staffColumns()[c].column);
        // Item 0 means "no file column", so combo index = file column + 1, and a source of -1
        // selects item 0.
        combo->addItem(QStringLiteral("(yok)"));
        for (int h = 0; h < header.size(); ++h)
            combo->addItem(header[h].trimmed().isEmpty() ? QStringLiteral("(%1. sütun)").arg(h + 1) : header[h]);
        // The import's own guess sets the starting choice; this happens before the connect below,
        // so it does not call matchingChanged.
        combo->setCurrentIndex(m_import.sources()[c] + 1);
        label->setBuddy(combo);
        // Four rows per grid column pair: register column c = 5 goes to row 1, with its label in
        // grid column 2 and its box in column 3.
        grid->addWidget(label, c % 4, (c / 4) * 2);
        grid->addWidget(combo, c % 4, (c / 4) * 2 + 1);
        grid->setColumnStretch((c / 4) * 2 + 1, 1);
        // c is captured by value, so each box reports its own register column; guard shows any
        // error from the import.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, c](int choice) { ErrorBox::guard([&] { matchingChanged(c, choice); }); });
        m_combos << combo;
    }

    m_model = new ImportRowsModel(this);
    Rows = new QTableView(this);
    Rows->setObjectName(QStringLiteral("Rows"));
    Rows->setModel(m_model);
    Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->verticalHeader()->hide();
    Rows->verticalHeader()->setDefaultSectionSize(20);
    Rows->horizontalHeader()->setStretchLastSection(true);

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);

    BtnAktar = new QPushButton(QStringLiteral("Aktar"), this);
    BtnAktar->setObjectName(QStringLiteral("BtnAktar"));
    BtnAktar->setDefault(true);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    connect(BtnAktar, &QPushButton::clicked, this, [this] { ErrorBox::guard([this] { aktar(); }); });
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Summary, 1);
    buttons->addWidget(BtnAktar);
    buttons->addWidget(BtnIptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Dosya: %1 (%2 satır)")
                                     .arg(QDir::toNativeSeparators(m_import.fileName()))
                                     .arg(m_import.table().rows.size()),
                                 this));
    layout->addWidget(matchingBox);
    layout->addWidget(Rows, 1);
    layout->addLayout(buttons);

    chooseSkippedFile = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Atlanan Satırları Kaydet"), suggested,
                                            QStringLiteral("CSV dosyaları (*.csv)"));
    };
    // Fills the table and the summary once before the dialog is shown.
    recheck();
    BtnAktar->setFocus();
}

ImportDialog::~ImportDialog() = default;

void ImportDialog::matchingChanged(int column, int choice)
{
    // choice - 1 turns the combo index back into a file column, with -1 meaning none.
    m_import.setSource(column, choice - 1);
    // A file column serves one register column: another box that had it
    // now shows none.
    for (int c = 0; c < m_combos.size(); ++c) {
        // All boxes are reset from sources() with their signals blocked, so this method does not
        // call itself again.
        const QSignalBlocker block(m_combos[c]);
        m_combos[c]->setCurrentIndex(m_import.sources()[c] + 1);
    }
    recheck();
}

void ImportDialog::recheck()
{
    QList<RowCheck> rows = m_import.check(m_connection);
    // The counts are taken before the rows are moved into the model.
    int good = 0;
    for (const RowCheck &row : rows)
        good += row.ok() ? 1 : 0;
    const int bad = int(rows.size()) - good;
    m_model->setRows(std::move(rows));
    Rows->resizeColumnsToContents();

    // requireNameColumn reports a missing name column by throwing LoderaError. It is caught only
    // to choose the summary text and is not shown as an error box.
    bool named = true;
    try {
        m_import.requireNameColumn();
    } catch (const LoderaError &) {
        named = false;
    }
    if (!named)
        Summary->setText(QStringLiteral("\"Adı\" ya da \"Soyadı\" dosyanın bir sütunundan alınmalı."));
    else
        Summary->setText(QStringLiteral("Eklenecek: %1 kişi. Atlanacak: %2 satır (kırmızı).").arg(good).arg(bad));
    // Aktar needs a name column and at least one good row. With 10 rows of which 3 fail, the
    // summary offers 7 to add and 3 to skip.
    BtnAktar->setEnabled(named && good > 0);
}

void ImportDialog::aktar()
{
    // If store throws, the guard around aktar() in the button's slot shows the error and the
    // dialog stays open.
    m_outcome = m_import.store(m_connection);
    const int skipped = int(m_outcome.skipped.size());
    QString text = QStringLiteral("%1 kişi personel listesine eklendi.").arg(m_outcome.stored);
    if (skipped > 0)
        text += QStringLiteral("\n%1 satır sorunlu olduğu için atlandı.").arg(skipped);
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok, this);
    // The renamed Save button appears, and becomes the default, only when something was skipped,
    // so pressing Enter then offers the save.
    if (skipped > 0) {
        box.addButton(QMessageBox::Save)->setText(QStringLiteral("Atlananları Kaydet…"));
        box.setDefaultButton(QMessageBox::Save);
    }
    if (box.exec() == QMessageBox::Save)
        offerSkipped();
    // The dialog closes as accepted after the box whatever the choice, because the rows are
    // already stored.
    accept();
}

void ImportDialog::offerSkipped()
{
    const QFileInfo source(m_import.fileName());
    // Suggests a name beside the source file: for D:/x/staff.xlsx it suggests
    // D:/x/staff-atlananlar.csv.
    const QString suggested = source.dir().filePath(source.completeBaseName() + QStringLiteral("-atlananlar.csv"));
    // Asked again after a failed write (a folder without rights): the rows
    // are stored by now, the list of what was left out must not be lost.
    for (;;) {
        const QString path = chooseSkippedFile(suggested);
        // An empty path ends the loop as a cancel. guard returns true when saveSkipped succeeded;
        // otherwise it shows the error and the question is asked again.
        if (path.isEmpty() || ErrorBox::guard([&] { m_import.saveSkipped(path, m_outcome); }))
            return;
    }
}

bool ImportDialog::run(QWidget *parent, db::Connection &connection, const QString &path)
{
    QString file = path;
    if (file.isEmpty())
        file = QFileDialog::getOpenFileName(parent, QStringLiteral("Personel Listesi Seç"), QDir::homePath(),
                                            QStringLiteral("Tablo dosyaları (*.csv *.xlsx *.ods);;Tüm dosyalar (*)"));
    if (file.isEmpty())
        return false;
    // The import is built inside the guard's lambda so a read error is shown by guard; the
    // optional holds the result until the dialog takes it.
    std::optional<staffimport::StaffImport> import;
    if (!ErrorBox::guard([&] { import.emplace(staffimport::StaffImport::fromFile(file)); }))
        return false;
    ImportDialog dialog(std::move(*import), connection, parent);
    dialog.exec();
    // The outcome is only set by aktar(); after İptal, m_outcome stays as constructed.
    return dialog.outcome().stored > 0;
}
