#include "reportsession.h"

#include "platform/loderaerror.h"
#include "referral/reportdatabinding.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"

ReportSession::ReportSession(const QString &databaseFile)
{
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
