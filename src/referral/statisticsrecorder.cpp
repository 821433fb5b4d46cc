/*
 * Stores one statistics row for the current staff member, then reopens ADOQuery1 so the counts are
 * read again. A failure of that second step is wrapped in CountsNotRead.
 */
#include "referral/statisticsrecorder.h"

#include "records/db/maindatasets.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// The message puts the cause's text after a fixed sentence and keeps the cause's detail unchanged.
CountsNotRead::CountsNotRead(const LoderaError &cause)
    : LoderaError(QStringLiteral("Sevk istatistiğe kaydedildi, ancak sevk sayıları yeniden okunamadı. %1")
                      .arg(cause.message()),
                  cause.detail())
{
}

QString StatisticsRecorder::kindText(ReferralForm form)
{
    return form == ReferralForm::Patient ? QStringLiteral("Normal") : QStringLiteral("Diş");
}

QString StatisticsRecorder::recipientText(Recipient recipient)
{
    return recipient == Recipient::Self ? QStringLiteral("Kendisi") : QStringLiteral("Yakını");
}

bool StatisticsRecorder::AddStatisticsRow(ReferralForm form, Recipient recipient)
{
    if (m_data.Query1.isEmpty())
        return false;

    db::Dataset &stats = m_data.QIstatistik;
    // Pending corrections of the editor window are stored (or refused) first,
    // so the append below starts from a clean state.
    stats.checkBrowseMode();
    stats.append(); // takes SiraNo from the current staff row
    try {
        // The time is set to midnight, so only the day is stored.
        stats.fieldByName(QStringLiteral("Tarih")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        stats.fieldByName(QStringLiteral("SevkAlan")).setValue(recipientText(recipient));
        stats.fieldByName(QStringLiteral("Turu")).setValue(kindText(form));
        stats.fieldByName(QStringLiteral("Adet")).setValue(1);
        stats.post();
    } catch (...) {
        // Any failure while setting or posting, of whatever type, cancels the append before it is
        // passed on.
        stats.cancel();
        throw;
    }

    try {
        m_data.ADOQuery1.close();
        m_data.ADOQuery1.open();
    } catch (const LoderaError &e) {
        throw CountsNotRead(e);
    }
    return true;
}
