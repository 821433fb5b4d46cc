/*
 * Keeps each report's export entries in one process-wide table keyed by the report pointer; a
 * report's row is removed when the report is destroyed.
 */
#include "report/run/tfrxreportexports.h"

#include "report/model/tfrxreport.h"

#include <QHash>
#include <QObject>

namespace {

QHash<const TfrxReport *, TfrxExportEntries> &registry()
{
    static QHash<const TfrxReport *, TfrxExportEntries> entries;
    return entries;
}

} // namespace

void frxSetReportExports(TfrxReport *report, const TfrxExportEntries &entries)
{
    auto &all = registry();
    // The destroyed connection is made only on the first insert, so replacing entries later adds
    // no second handler.
    if (!all.contains(report))
        QObject::connect(report, &QObject::destroyed, [report] { registry().remove(report); });
    all.insert(report, entries);
}

TfrxExportEntries frxReportExports(const TfrxReport *report)
{
    return registry().value(report);
}
