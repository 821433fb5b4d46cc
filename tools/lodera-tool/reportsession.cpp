#include "reportsession.h"

#include "platform/loderaerror.h"
#include "referral/reportdatabinding.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"

ReportSession::ReportSession(const QString &databaseFile)
{
    // A run of the tool reads the register once through, in the order of the
    // staff list. The program's cache for the whole register (some 19 MB of
    // decrypted pages for 10 000 staff members) would be the largest thing it
    // holds; at SQLite's own default size a few pages are read twice, well
    // under 1% of a full list's run.
    m_data.Connection1.setPageCacheKib(2048);
    m_data.open(databaseFile);
    ReportDataBinding::makeReportDataset(m_data.Query1, QStringLiteral("frxDBDataset1"), &m_owner);
    ReportDataBinding::makeReportDataset(m_data.QIstatistik, QStringLiteral("frxDBDataset2"), &m_owner);
}

ReportSession::~ReportSession() = default;

bool ReportSession::selectStaff(int siraNo)
{
    return m_data.Query1.locate(QStringLiteral("SiraNo"), siraNo);
}

std::unique_ptr<TfrxReport> ReportSession::makeReport(TemplateName name,
                                                      const std::vector<std::pair<QString, QString>> &texts)
{
    std::unique_ptr<TfrxReport> report = CreateTemplate(name);
    for (const auto &[memoName, text] : texts) {
        auto *memo = qobject_cast<TfrxCustomMemoView *>(report->FindObject(memoName));
        if (!memo)
            throw LoderaError(QStringLiteral("şablonda böyle bir metin yok: %1").arg(memoName));
        memo->SetText(text);
    }
    return report;
}
