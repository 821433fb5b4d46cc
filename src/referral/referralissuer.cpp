/*
 * Checks a referral's values, counts a filled form as the statistics option says, then fills the
 * template and hands it to the output callback. The static refusal check runs first in issue.
 * Counting runs before filling, so a failure to store the row stops the form. A CountsNotRead is
 * held back until after output and then rethrown. The question, output and refusal callbacks are
 * given at construction.
 */
#include "referral/referralissuer.h"

#include "referral/referralformfiller.h"
#include "referral/statisticsrecorder.h"
#include "records/db/maindatasets.h"
#include "platform/loderaerror.h"
#include "platform/localeformats.h"
#include "report/model/tfrxreport.h"

#include <QDate>

QString ReferralIssuer::statisticsQuestion()
{
    return QStringLiteral("İstatistik için kayıt eklensin mi?");
}

ReferralIssuer::ReferralIssuer(db::MainDatasets &data, Ask ask, Output output, Refuse refuse)
    : m_data(data), m_ask(std::move(ask)), m_output(std::move(output)), m_refuse(std::move(refuse))
{
}

std::optional<ReferralRefusal> ReferralIssuer::refusal(const db::MainDatasets &data, const ReferralValues &values)
{
    if (values.content == FormContent::Blank)
        return std::nullopt;
    // Query1 is the staff list; a closed or empty one means no staff member is current.
    const db::Dataset &staff = data.Query1;
    if (!staff.isActive() || staff.isEmpty())
        return ReferralRefusal{ReferralRefusal::Kind::Notice,
                               QString::fromUtf8("Sevk formu için önce bir personel seçiniz.\n"
                                                 "Listede kimse görünmüyorsa arama kutusunu temizleyiniz; "
                                                 "boş form için \"Boş Sevk Formu\" kutusunu işaretleyiniz.")};
    const QString date = values.exitDate.trimmed();
    // An empty date passes; only a non-empty one that parseShortDate rejects refuses the form. The
    // example in the message is formatted by shortDate, so it shows the same form the parser
    // expects.
    if (!date.isEmpty() && !platform::parseShortDate(date))
        return ReferralRefusal{
            ReferralRefusal::Kind::WrongInput,
            QString::fromUtf8("\"K. K. Çıkış Tar\" kutusundaki \"%1\" geçerli bir tarih değil.\n"
                              "Kurum kayıt çıkış tarihini gün.ay.yıl olarak yazınız (örnek: %2) "
                              "ya da kutuyu boş bırakınız.")
                .arg(date, platform::shortDate(QDate(2026, 3, 15)))};
    return std::nullopt;
}

bool ReferralIssuer::issue(TfrxReport &report, ReferralForm form, const ReferralValues &values,
                           StatisticsMode statistics, ReportDestination destination)
{
    if (const std::optional<ReferralRefusal> refused = refusal(m_data, values)) {
        // Without a Refuse callback the refusal leaves as an exception instead of a false return.
        if (!m_refuse)
            throw LoderaError(refused->text);
        m_refuse(*refused);
        return false;
    }
    // A referral counted is one that goes out: when only the counts could not
    // be read again, the form still goes, and the clerk hears of it after.
    std::optional<CountsNotRead> countsNotRead;
    if (values.content == FormContent::Filled) {
        try {
            // Only CountsNotRead is caught here; any other error from storing the row leaves issue
            // before anything is filled or output.
            count(form, values.recipient, statistics);
        } catch (const CountsNotRead &e) {
            countsNotRead = e;
        }
    }
    ReferralFormFiller::fill(report, form, values);
    m_output(report, destination);
    // The held error is rethrown only once m_output has returned; if filling or output throws,
    // that exception leaves instead.
    if (countsNotRead)
        throw *countsNotRead;
    return true;
}

void ReferralIssuer::count(ReferralForm form, Recipient recipient, StatisticsMode statistics)
{
    // Without any staff member there is nobody to count for, and no point in
    // asking.
    if (m_data.Query1.isEmpty())
        return;
    switch (statistics) {
    case StatisticsMode::Always:
        break;
    case StatisticsMode::AskEachTime:
        // A "no" only skips the count; the form is still filled and output.
        if (!m_ask(statisticsQuestion()))
            return;
        break;
    case StatisticsMode::NotKept:
    case StatisticsMode::NoneSelected:
        return;
    }
    // The recorder's false return for an empty staff list cannot happen here, since that case
    // returned above.
    StatisticsRecorder(m_data).AddStatisticsRow(form, recipient);
}
