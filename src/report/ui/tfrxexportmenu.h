#pragma once
// TfrxExportMenu: the drop-down menu of the preview's "Veri Ver" button.
//
// "PDF dosyası…" is always there and writes the prepared pages; below it come
// the entries the program attached to the shown report (frxSetReportExports),
// read afresh every time the menu opens. Choosing an entry asks where with the
// save dialog (which itself asks before replacing a file), starting in the
// folder of the last export; the dialog's suffix is added to a name typed
// without one. A failed write shows the error box "Hata" with the writer's
// text, which names the file; nothing else changes.
//
// The last folder is kept in memory and handed to a store the program may
// install (frxSetExportFolderStore): the report engine only knows the two
// functions, not where the folder is kept.
#include "report/run/tfrxreportexports.h"

#include <QMenu>

#include <functional>

class TfrxPreview;

struct TfrxExportFolderStore
{
    std::function<QString()> load;
    std::function<void(const QString &folder)> save;
};

// Installs the store of the last export folder for every preview from now on.
void frxSetExportFolderStore(TfrxExportFolderStore store);

class TfrxExportMenu : public QMenu
{
    Q_OBJECT
public:
    TfrxExportMenu(TfrxPreview *preview, QWidget *parent);

    // The entries offered for the preview's report: the PDF file first.
    TfrxExportEntries Entries() const;
    // Asks for the file and writes it; false when the dialog was cancelled or
    // the write failed (its error box has been shown then).
    bool Export(const TfrxExportEntry &entry);

    // The folder the save dialog starts in.
    static QString StartFolder();

private:
    void rebuild();

    TfrxPreview *m_preview;
};
