#include "app/mainreports.h"

#include "records/db/maindatasets.h"
#include "referral/reportdatabinding.h"
#include "report/engine/tfrxdbdataset.h"
#include "report/model/frxtemplates.h"
#include "report/model/tfrxreport.h"

MainReports::MainReports(db::MainDatasets &data, QObject *owner)
{
    // A list run walks the staff list; afterwards the staff member current
    // before it is current again, found by his key.
    frxDBDataset1 = ReportDataBinding::makeReportDataset(data.Query1, QStringLiteral("frxDBDataset1"), owner,
                                                         QStringLiteral("SiraNo"));
    frxDBDataset2 = ReportDataBinding::makeReportDataset(data.QIstatistik, QStringLiteral("frxDBDataset2"), owner);
    m_hasta = CreateTemplate(TemplateName::RpHasta);
    m_dis = CreateTemplate(TemplateName::RpDis);
    m_detay = CreateTemplate(TemplateName::RpDetay);
    m_kisisel = CreateTemplate(TemplateName::RpKisisel);
    // How the clerk finds each print in the printer's queue. The reports'
    // names stay empty, so their previews keep the caption "Önizleme".
    m_hasta->SetPrintJobTitle(QStringLiteral("Lodera - Hasta Sevki"));
    m_dis->SetPrintJobTitle(QStringLiteral("Lodera - Diş Sevki"));
    m_detay->SetPrintJobTitle(QStringLiteral("Lodera - Alınan Sevkler"));
    m_kisisel->SetPrintJobTitle(QStringLiteral("Lodera - Kişisel Liste"));
    // Every preview offers "Veri Ver": the pages as a PDF file, and for the
    // two lists their data as a table (attached by the statistics panel).
    for (TfrxReport *report : {m_hasta.get(), m_dis.get(), m_detay.get(), m_kisisel.get()})
        report->PreviewOptions()->SetButtons(report->PreviewOptions()->Buttons() | TfrxPreviewButton::pbExport);
}

MainReports::~MainReports() = default;
