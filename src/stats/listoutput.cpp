/*
 * Shows or prints statistics lists through ShowOrPrintReport, and fills named memos of a report;
 * the settings' preview flag alone picks the destination.
 */
#include "stats/listoutput.h"

#include "platform/loderaerror.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"
#include "settings/settingsoptions.h"

ReportDestination ListOutput::destination(const SettingsOptions &options)
{
    return options.preview ? ReportDestination::Preview : ReportDestination::Printer;
}

void ListOutput::output(TfrxReport *report, const SettingsOptions &options)
{
    output(report, destination(options));
}

void ListOutput::output(TfrxReport *report, ReportDestination destination)
{
    ShowOrPrintReport(*report, destination);
}

void ListOutput::writeMemo(TfrxReport *report, const QString &name, const QString &text)
{
    // A missing object and an object that is not a memo both give the same error, naming the
    // report and the memo.
    auto *memo = qobject_cast<TfrxCustomMemoView *>(report->FindObject(name));
    if (!memo)
        throw LoderaError(QStringLiteral("'%1' raporunda '%2' alanı bulunamadı.").arg(report->Name(), name));
    memo->SetText(text);
}
