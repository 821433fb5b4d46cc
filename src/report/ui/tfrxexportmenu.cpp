/*
 * Fills the preview's export menu and carries out an export. Each time the menu is about to show,
 * the list is rebuilt from the PDF entry plus the entries registered for the report. Choosing an
 * entry opens a save dialog, then calls the entry's writer under a wait cursor, and shows any
 * failure in a message box. The folder of the last successful export is kept in a static string
 * and, when a store is installed, also loaded from and saved to that store.
 */
#include "report/ui/tfrxexportmenu.h"

#include "platform/loderaerror.h"
#include "report/model/tfrxreport.h"
#include "report/output/print/tfrxpdfexport.h"
#include "report/ui/tfrxpreview.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

TfrxExportFolderStore &folderStore()
{
    static TfrxExportFolderStore store;
    return store;
}

// The folder of the last export while the program runs.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// A file name made of the report's title: without the characters file
// systems refuse.
QString baseName(TfrxReport &report)
{
    // For example, the title "Satış: 2/3" becomes "Satış_ 2_3", and a title of only spaces gives
    // "Rapor".
    QString name = PdfTitle(report);
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Rapor") : name;
}

} // namespace

void frxSetExportFolderStore(TfrxExportFolderStore store)
{
    folderStore() = std::move(store);
    // Clearing the remembered folder makes the next StartFolder ask the new store first.
    lastFolder().clear();
}

QString TfrxExportMenu::StartFolder()
{
    QString folder = lastFolder();
    // The order is: this session's last folder, then the store, then the home folder when the
    // result is empty or no longer a directory.
    if (folder.isEmpty() && folderStore().load)
        folder = folderStore().load();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

TfrxExportMenu::TfrxExportMenu(TfrxPreview *preview, QWidget *parent) : QMenu(parent), m_preview(preview)
{
    setObjectName(QStringLiteral("ExportMenu"));
    // Rebuilding on aboutToShow makes entries attached after construction appear the next time the
    // menu opens.
    connect(this, &QMenu::aboutToShow, this, &TfrxExportMenu::rebuild);
    rebuild();
}

TfrxExportEntries TfrxExportMenu::Entries() const
{
    TfrxReport *report = m_preview->Report();
    if (!report)
        return {};
    TfrxExportEntries entries;
    entries.append({QStringLiteral("PDF dosyası…"), QStringLiteral("PDF dosyası (*.pdf)"), QStringLiteral("pdf"),
                    [report](const QString &fileName) { PaintPagesToPdf(*report, fileName); }});
    entries.append(frxReportExports(report));
    return entries;
}

void TfrxExportMenu::rebuild()
{
    clear();
    for (const TfrxExportEntry &entry : Entries()) {
        QAction *action = addAction(entry.caption);
        // The object name is "Export." plus the suffix, for example Export.pdf, so two entries
        // with the same suffix share a name.
        action->setObjectName(QStringLiteral("Export.") + entry.suffix);
        // The entry is captured by value, so each action keeps its own writer after the list it
        // came from is gone.
        connect(action, &QAction::triggered, this, [this, entry] { Export(entry); });
    }
}

bool TfrxExportMenu::Export(const TfrxExportEntry &entry)
{
    TfrxReport *report = m_preview->Report();
    if (!report || !entry.write)
        return false;
    QWidget *owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    // For example, start folder /home/u, title Stok and suffix xlsx propose /home/u/Stok.xlsx.
    const QString start = QDir(StartFolder()).filePath(baseName(*report) + QLatin1Char('.') + entry.suffix);
    QFileDialog dialog(owner, QStringLiteral("Veri Ver"), start, entry.filter);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(entry.suffix);
    dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString fileName = dialog.selectedFiles().constFirst();

    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A LoderaError's message is shown as it is; any other std::exception gets a line that names
    // the file.
    try {
        entry.write(fileName);
    } catch (const LoderaError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QStringLiteral("'%1' dosyası yazılamadı: %2")
                      .arg(QDir::toNativeSeparators(fileName), QString::fromUtf8(e.what()));
    }
    // The cursor is restored before the error box opens, so the box is not shown under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Hata"), failure, QMessageBox::Ok, owner);
        box.exec();
        return false;
    }
    // Only a successful write updates the remembered folder and the store.
    const QString folder = QFileInfo(fileName).absolutePath();
    lastFolder() = folder;
    if (folderStore().save) {
        // The folder is a convenience: a settings file that cannot be written
        // must not turn a written export into a failure.
        try {
            folderStore().save(folder);
        } catch (const std::exception &) {
        }
    }
    return true;
}
