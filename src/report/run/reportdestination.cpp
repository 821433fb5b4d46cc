/*
 * Shows the report in the preview, or rebuilds it and prints whatever pages the build left.
 */
#include "report/run/reportdestination.h"

#include "report/model/tfrxreport.h"

void ShowOrPrintReport(TfrxReport &report, ReportDestination destination)
{
    if (destination == ReportDestination::Preview) {
        report.ShowReport(true);
        return;
    }
    report.BuildPages(true);
    report.PrintPrepared();
}
