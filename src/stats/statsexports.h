#pragma once
// The table exports of the two statistics lists: under the preview's
// "Veri Ver", beside the PDF file, the list's data as an Excel workbook, an
// OpenDocument spreadsheet or a CSV file (StatsListTable), made at the moment
// of the export from the lists as they stand then.
#include "report/run/tfrxreportexports.h"
#include "sheets/sheettable.h"

#include <functional>

namespace db {
class Dataset;
}
class TfrxReport;

class StatsExports
{
public:
    // The three entries writing the table `make` gives.
    static TfrxExportEntries tableEntries(std::function<sheets::SheetTable()> make);

    // Attaches the entries to the full list `detay` (RpDetay) and the personal
    // list `kisisel` (RpKisisel) over the staff list and its statistics rows;
    // the datasets must outlive the reports' previews.
    static void attach(TfrxReport *detay, TfrxReport *kisisel, db::Dataset &staff, db::Dataset &stats);
};
