#pragma once
// How a statistics list leaves the program: with the preview option on it
// opens in the preview window, otherwise it is built and printed at once on
// the default printer, without a dialog, whatever the build's outcome,
// exactly as a referral form leaves.
#include "report/run/reportdestination.h"

class QString;
struct SettingsOptions;
class TfrxReport;

class ListOutput
{
public:
    // The destination the options ask for.
    static ReportDestination destination(const SettingsOptions &options);
    static void output(TfrxReport *report, const SettingsOptions &options);
    static void output(TfrxReport *report, ReportDestination destination);

    // Writes `text` into the memo `name` of the report, looked up by name each
    // time: a run rebuilds the report's objects, so none may be kept.
    // Throws LoderaError when the report has no such memo.
    static void writeMemo(TfrxReport *report, const QString &name, const QString &text);
};
