/*
 * Builds the spreadsheet export entries of the statistics lists and attaches them to the two
 * reports. The three entries differ only in label, filter and extension; they share one writer,
 * which gets only the chosen file name. The datasets are reached through QPointers, so an export
 * after either dataset is gone throws a LoderaError.
 */
#include "stats/statsexports.h"

#include "platform/loderaerror.h"
#include "records/db/dataset.h"
#include "sheets/sheetwriter.h"
#include "stats/statslisttable.h"

#include <QPointer>

TfrxExportEntries StatsExports::tableEntries(std::function<sheets::SheetTable()> make)
{
    // `make` is copied into the writer and runs only at export time, so the table reflects the
    // lists at that moment.
    const auto writer = [make](const QString &fileName) { sheets::writeSheetFile(fileName, make()); };
    return {
        {QStringLiteral("Excel dosyası (.xlsx)…"), QStringLiteral("Excel dosyası (*.xlsx)"), QStringLiteral("xlsx"),
         writer},
        {QStringLiteral("OpenDocument tablosu (.ods)…"), QStringLiteral("OpenDocument tablosu (*.ods)"),
         QStringLiteral("ods"), writer},
        {QStringLiteral("CSV dosyası…"), QStringLiteral("CSV dosyası (*.csv)"), QStringLiteral("csv"), writer},
    };
}

void StatsExports::attach(TfrxReport *detay, TfrxReport *kisisel, db::Dataset &staff, db::Dataset &stats)
{
    // A QPointer becomes null when its dataset is destroyed, which the lambda checks before every
    // export.
    const QPointer<db::Dataset> staffList(&staff), statsRows(&stats);
    const auto datasets = [staffList, statsRows]() -> std::pair<db::Dataset *, db::Dataset *> {
        if (!staffList || !statsRows)
            throw LoderaError(QStringLiteral("Personel listesi kapalı; liste verilemedi."));
        return {staffList.data(), statsRows.data()};
    };
    // A null report simply gets no entries.
    if (detay)
        frxSetReportExports(detay, tableEntries([datasets] {
                                const auto [staff, stats] = datasets();
                                return StatsListTable::fullList(*staff, *stats);
                            }));
    if (kisisel)
        frxSetReportExports(kisisel, tableEntries([datasets] {
                                const auto [staff, stats] = datasets();
                                return StatsListTable::personalList(*staff, *stats);
                            }));
}
