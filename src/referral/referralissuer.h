#pragma once
// Issuing one referral form, in the office's order: count it (unless a blank
// form is asked for, and as the statistics option says, asking the clerk when
// the option wants a confirmation), fill both copies of the form, then show it
// in the preview or send it straight to the printer.
//
// A filled form is checked first: it needs a staff member (the search may
// have left the staff list empty) and an exit date that is a date, or none at
// all (the clerk then writes it by hand). A form that fails the check is
// refused before anything is counted, filled or output. A blank form is never
// checked: it is meant for whoever comes.
//
// The row is stored before anything is filled or printed; when it cannot be
// stored, the issue ends there with the error and nothing is output. When it
// was stored but the per-staff counts could not be read again, the form goes
// out all the same and the error follows. Cancelling the preview or the
// printing later does not take the row back.
//
// The question and the output are handed in by the window, so the order of
// the steps can be followed without a screen or a printer.
#include "referral/referralvalues.h"
#include "report/run/reportdestination.h"
#include "settings/settingsoptions.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class MainDatasets;
}
class TfrxReport;

// Why a form may not go out, and how the clerk is told.
struct ReferralRefusal {
    enum class Kind {
        WrongInput, // an error box: something typed must be corrected
        Notice,     // a plain notice: something must be chosen first
    };
    Kind kind;
    QString text;
};

class ReferralIssuer
{
public:
    // Asks a yes-or-no question; true for yes.
    using Ask = std::function<bool(const QString &question)>;
    // Sends the filled form where the window's options say (ShowOrPrintReport
    // in the program).
    using Output = std::function<void(TfrxReport &report, ReportDestination destination)>;
    // Tells the clerk why the form was refused.
    using Refuse = std::function<void(const ReferralRefusal &refusal)>;

    // The question asked before counting when the option wants a confirmation.
    static QString statisticsQuestion();

    // Without `refuse` a refusal is thrown as a LoderaError with its text.
    ReferralIssuer(db::MainDatasets &data, Ask ask, Output output, Refuse refuse = {});

    // What keeps these values from being issued; nothing for a form that may go
    // out.
    static std::optional<ReferralRefusal> refusal(const db::MainDatasets &data, const ReferralValues &values);

    // False when the form was refused (nothing counted, filled or output).
    // Throws LoderaError when the statistics row cannot be stored (nothing has
    // been filled or output then) or when the template lacks a fill memo;
    // CountsNotRead after the output when the row was stored but the counts
    // were not read again.
    bool issue(TfrxReport &report, ReferralForm form, const ReferralValues &values,
               StatisticsMode statistics, ReportDestination destination);

private:
    void count(ReferralForm form, Recipient recipient, StatisticsMode statistics);

    db::MainDatasets &m_data;
    Ask m_ask;
    Output m_output;
    Refuse m_refuse;
};
