#pragma once
// What a report's preview offers under "Veri Ver" besides the PDF file of its
// pages, which the preview always offers itself: the program attaches, before
// it shows a report, the other forms its data can leave in (a statistics list
// as a spreadsheet table, say). The report engine knows nothing of what they
// write; an entry is a caption, what the save dialog offers and a function
// that writes the chosen file.
//
// Entries are kept per report until they are replaced or the report goes.
#include <QList>
#include <QString>

#include <functional>

class TfrxReport;

struct TfrxExportEntry
{
    QString caption; // the menu's text: "Excel dosyası (.xlsx)…"
    QString filter;  // the save dialog's filter: "Excel dosyası (*.xlsx)"
    QString suffix;  // added to a name typed without one: "xlsx"
    // Writes the file; throws LoderaError naming it when it cannot.
    std::function<void(const QString &fileName)> write;
};

using TfrxExportEntries = QList<TfrxExportEntry>;

// Replaces the report's entries (none: the PDF file only).
void frxSetReportExports(TfrxReport *report, const TfrxExportEntries &entries);
// The report's entries, in the order they were given.
TfrxExportEntries frxReportExports(const TfrxReport *report);
