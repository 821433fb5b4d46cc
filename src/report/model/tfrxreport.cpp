/*
 * Implements the report root. The constructor makes the lists and option records as children,
 * Clear puts everything back to its start values, and the run object is made lazily and torn down
 * before the pages. The dataset is held both as a guarded pointer and by name. The error list is
 * kept sorted, with duplicates dropped regardless of case.
 */
#include "report/model/tfrxreport.h"

#include "platform/loderaerror.h"
#include "report/model/tfrxreportrun.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

TfrxReport::TfrxReport(TfrxComponent *AOwner)
    : TfrxComponent(AOwner),
      m_datasets(new TfrxReportDataSets(this)),
      m_variables(new TfrxVariables(this)),
      m_styles(new TfrxStyles(this)),
      m_engineOptions(new TfrxEngineOptions(this)),
      m_previewOptions(new TfrxPreviewOptions(this)),
      m_printOptions(new TfrxPrintOptions(this)),
      m_reportOptions(new TfrxReportOptions(this))
{
    // The constructor relies on Clear for the start values of the script, the options and the
    // system variables.
    Clear();
}

TfrxReport::~TfrxReport()
{
    // The run (and its store, whose pages refer to the template) goes first.
    m_run.reset();
    // Pages go first, while the lists they may refer to still exist.
    TfrxComponent::Clear();
}

void TfrxReport::Clear()
{
    TfrxComponent::Clear();
    m_datasets->Clear();
    m_variables->Clear();
    m_styles->Clear();
    m_engineOptions->SetConvertNulls(true);
    m_engineOptions->SetDoublePass(false);
    m_previewOptions->SetOutlineVisible(false);
    m_previewOptions->SetOutlineWidth(120);
    m_printOptions->Reset();
    m_reportOptions->Reset();
    m_dataSet = nullptr;
    m_dataSetName.clear();
    m_dotMatrixReport = false;
    m_scriptLanguage = QStringLiteral("PascalScript");
    m_scriptText = {QStringLiteral("begin"), QString(), QStringLiteral("end.")};
    m_systemVariables = {QStringLiteral("Date"),       QStringLiteral("Time"),
                         QStringLiteral("Page"),       QStringLiteral("Page#"),
                         QStringLiteral("TotalPages"), QStringLiteral("TotalPages#"),
                         QStringLiteral("Line"),       QStringLiteral("Line#")};
}

QList<QPair<QString, TfrxCollection *>> TfrxReport::Collections() const
{
    return {{QStringLiteral("Datasets"), m_datasets},
            {QStringLiteral("Variables"), m_variables},
            {QStringLiteral("Style"), m_styles}};
}

TfrxDataSet *TfrxReport::GetDataset(const QString &alias) const
{
    const TfrxDataSetItem *item = m_datasets->Find(alias);
    return item ? item->DataSet() : nullptr;
}

void TfrxReport::SetDataSet(TfrxDataSet *v)
{
    m_dataSet = v;
    // The name is kept beside the pointer. If the dataset is destroyed, the guarded pointer drops
    // to null and DataSetName still returns the last name.
    m_dataSetName = v ? v->UserName() : QString();
}

QString TfrxReport::DataSetName() const
{
    return m_dataSet ? m_dataSet->UserName() : m_dataSetName;
}

void TfrxReport::SetDataSetName(const QString &v)
{
    m_dataSetName = v;
    // A name that the report's list does not hold leaves the pointer null but keeps the name,
    // which DataSetName then returns.
    m_dataSet = GetDataset(v);
}

void TfrxReport::AddError(const QString &text)
{
    // Texts are compared without case, so adding "Missing x" after "missing X" changes nothing.
    // The list stays sorted for the binary search.
    const auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    const auto at = std::lower_bound(m_errors.begin(), m_errors.end(), text, less);
    if (at != m_errors.end() && at->compare(text, Qt::CaseInsensitive) == 0)
        return;
    m_errors.insert(at, text);
}

void TfrxReport::AddErrors(const QStringList &texts)
{
    for (const QString &t : texts)
        AddError(t);
}

QStringList TfrxReport::LoadFromFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw LoderaError(QStringLiteral("Rapor dosyası açılamadı: %1").arg(fileName));
    try {
        return LoadFromStream(&f);
    } catch (const LoderaError &e) {
        throw LoderaError(QStringLiteral("%1: %2").arg(fileName, e.message()));
    }
}

void TfrxReport::SaveToFile(const QString &fileName)
{
    // Written aside and put in place whole, so a failed write leaves the old file.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw LoderaError(QStringLiteral("Rapor dosyası yazılamadı: %1").arg(fileName));
    SaveToStream(&f);
    // commit puts the file in place only when every write succeeded. A failure here also throws.
    if (!f.commit())
        throw LoderaError(QStringLiteral("Rapor dosyası yazılamadı: %1").arg(fileName));
}

TfrxReportRun *TfrxReport::Run()
{
    // The run is made on first use and kept until the report is destroyed, so later calls share
    // its state.
    if (!m_run)
        m_run = frxMakeReportRun(this);
    return m_run.get();
}

bool TfrxReport::BuildPages(bool ClearPrevious) { return Run()->BuildPages(ClearPrevious); }

bool TfrxReport::PrintPrepared() { return Run()->PrintPrepared(0); }

void TfrxReport::ShowReport(bool ClearPrevious) { Run()->ShowReport(ClearPrevious); }

void TfrxReport::ShowBuiltPages() { Run()->ShowBuiltPages(); }

void TfrxReport::StopReport()
{
    // Stopping and Terminated never create a run. Without one, nothing is running and Terminated
    // is false.
    if (m_run)
        m_run->StopReport();
}

bool TfrxReport::Terminated() const { return m_run && m_run->Terminated(); }

TfrxPreviewPages *TfrxReport::PreviewPages() { return Run()->PreviewPages(); }
