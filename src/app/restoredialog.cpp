/*
 * Shows the backup entries in a read-only table, one row per entry in the order given, and lets
 * the clerk select a single row. The "Geri Yükle" button is enabled only while a row is selected.
 * The dialog is accepted by that button or by a double click, and rejected by "İptal". The table
 * is never sorted, so chosen() can map the selected row straight back to the dialog's own copy of
 * the list by its index. sizeText and takenText build the size and time cells.
 */
#include "app/restoredialog.h"

#include "platform/localeformats.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The enum's order is the column order, and ColumnCount gives the table four columns.
enum Column { TakenColumn, SizeColumn, StaffColumn, FileColumn, ColumnCount };

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    // ItemIsEditable is left out, so no cell can be edited even apart from the table's edit
    // triggers.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

RestoreDialog::RestoreDialog(const QString &folder, const QList<db::BackupEntry> &entries, QWidget *parent)
    : QDialog(parent), m_entries(entries)
{
    setObjectName(QStringLiteral("RestoreDialog"));
    setWindowTitle(QStringLiteral("Yedekten Geri Yükle"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *text = new QLabel(QStringLiteral("\"%1\" klasöründeki yedekler (en yenisi en üstte). Geri yüklenecek "
                                           "yedeği seçin; şu anki kayıtlar önce aynı klasöre saklanır.")
                                .arg(QDir::toNativeSeparators(folder)),
                            this);
    text->setWordWrap(true);

    ListYedekler = new QTableWidget(int(entries.size()), ColumnCount, this);
    ListYedekler->setObjectName(QStringLiteral("ListYedekler"));
    ListYedekler->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Boyut"),
                                             QStringLiteral("Personel"), QStringLiteral("Dosya")});
    ListYedekler->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListYedekler->setSelectionMode(QAbstractItemView::SingleSelection);
    ListYedekler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListYedekler->setTabKeyNavigation(false);
    ListYedekler->verticalHeader()->hide();
    ListYedekler->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ListYedekler->horizontalHeader()->setStretchLastSection(true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int row = 0; row < entries.size(); ++row) {
        const db::BackupEntry &e = entries[row];
        ListYedekler->setItem(row, TakenColumn, cell(takenText(e)));
        ListYedekler->setItem(row, SizeColumn, cell(sizeText(e.size), right));
        // A negative staff count marks a copy whose count could not be read. The fault text, when
        // present, becomes the cell's tooltip.
        QTableWidgetItem *staff = cell(e.staff >= 0 ? QString::number(e.staff) : QStringLiteral("okunamadı"), right);
        if (!e.fault.isEmpty())
            staff->setToolTip(e.fault);
        ListYedekler->setItem(row, StaffColumn, staff);
        ListYedekler->setItem(row, FileColumn, cell(e.fileName));
    }
    ListYedekler->resizeColumnsToContents();

    BtnGeriYukle = new QPushButton(QStringLiteral("Geri Yükle"), this);
    BtnGeriYukle->setObjectName(QStringLiteral("BtnGeriYukle"));
    BtnGeriYukle->setDefault(true);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnGeriYukle);
    buttons->addWidget(BtnIptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(ListYedekler);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(BtnGeriYukle, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // A double click selects its row first, so accept() returns that row.
    connect(ListYedekler, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    // Called once more after the preselection below, so the button starts disabled when the list
    // is empty.
    const auto chooseable = [this] { BtnGeriYukle->setEnabled(!ListYedekler->selectionModel()->selectedRows().isEmpty()); };
    connect(ListYedekler->selectionModel(), &QItemSelectionModel::selectionChanged, this, chooseable);
    // Preselects the first row, which the caller provides as the newest.
    if (!entries.isEmpty())
        ListYedekler->selectRow(0);
    chooseable();
    ListYedekler->setFocus();
}

const db::BackupEntry *RestoreDialog::chosen() const
{
    // Only an accepted dialog gives a result; before exec() and after a reject the result is not
    // Accepted.
    if (result() != QDialog::Accepted)
        return nullptr;
    const QModelIndexList rows = ListYedekler->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    // A pointer into m_entries, valid only while the dialog exists.
    return &m_entries[rows.first().row()];
}

QString RestoreDialog::sizeText(qint64 bytes)
{
    constexpr qint64 KB = 1024;
    constexpr qint64 MB = 1024 * KB;
    if (bytes < MB)
        return QStringLiteral("%1 KB").arg((bytes + KB - 1) / KB);
    // One decimal, with the Turkish decimal comma, whatever the machine's language.
    const qint64 tenths = (bytes * 10 + MB / 2) / MB;
    return QStringLiteral("%1,%2 MB").arg(tenths / 10).arg(tenths % 10);
}

QString RestoreDialog::takenText(const db::BackupEntry &entry)
{
    QString text = platform::shortDate(entry.taken.date()) + QLatin1Char(' ')
                   + entry.taken.time().toString(platform::longTimeFormat());
    // Copies saved just before a restore are marked, so they can be told apart from ordinary
    // backups.
    if (entry.kind == db::BackupKind::BeforeRestore)
        text += QStringLiteral(" (geri yüklemeden önceki kayıt)");
    return text;
}
