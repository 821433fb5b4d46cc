/*
 * Writes a report's prepared pages into a PDF file, using either the program's own PDF writer or
 * Qt's PDF engine. PaintPagesToPdf checks the page store and the target directory, opens a
 * QSaveFile and hands it to paintOwn or paintQt. It commits the file only when painting returns an
 * empty failure text; every failure it meets becomes a LoderaError naming the file. Both painters
 * walk the store in order: each builds a page, paints it at 600 dpi with the same page painter,
 * and empties the page cache before the next page, so only one built page is held at a time.
 */
#include "report/output/print/tfrxpdfexport.h"

#include "platform/loderaerror.h"
#include "platform/writefailure.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/output/canvas/qtcanvas.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/output/pdf/pdfdocument.h"
#include "report/output/view/tfrxpagepainter.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

// Dots per inch for both PDF writers. The painter's scale is this value over the 96 units per inch
// of page coordinates: 600 / 96 = 6.25.
constexpr int Resolution = 600;

// Paints the pages with the program's own PDF writer; an empty text when
// done, else why not.
QString paintOwn(TfrxReport &report, TfrxPreviewPages &store, QIODevice &file)
{
    PdfDocument document(file, Resolution);
    document.setCreator(QStringLiteral("Lodera"));
    document.setTitle(PdfTitle(report));
    const double scale = Resolution / 96.0;
    for (int i = 0; i < store.PageCount(); ++i) {
        TfrxReportPage *page = store.BuildPage(i);
        // A page the store cannot build is skipped and leaves no blank page, so the PDF can hold
        // fewer pages than PageCount.
        if (!page)
            continue;
        // The page's paper sizes are as turned, in millimetres.
        const QSizeF points(page->PaperWidth() * 72 / 25.4, page->PaperHeight() * 72 / 25.4);
        // Each page opens with its own size, converted from millimetres to points above: 210 mm ×
        // 72 / 25.4 ≈ 595.3 points. A turned page keeps its turned width and height.
        Canvas &canvas = document.beginPage(points);
        TfrxPagePainter(store).PaintPage(i, canvas, scale, scale, 0, 0);
        // Drops the built page before the next one is built.
        store.EmptyPageCache();
    }
    // When no page could be built, the document is left unfinished and a failure text is returned,
    // so the save file is never committed.
    if (document.pageCount() == 0)
        return QStringLiteral("raporda sayfa yok");
    document.finish();
    return QString();
}

// Paints the pages through Qt's PDF engine.
QString paintQt(TfrxReport &report, TfrxPreviewPages &store, QIODevice &file)
{
    QPdfWriter writer(&file);
    writer.setResolution(Resolution);
    writer.setCreator(QStringLiteral("Lodera"));
    writer.setTitle(PdfTitle(report));
    QtCanvas canvas(CanvasKind::Printer);
    const double scale = Resolution / 96.0;
    // False until the first built page begins the painter on the writer; every later page calls
    // newPage instead.
    bool begun = false;
    for (int i = 0; i < store.PageCount(); ++i) {
        TfrxReportPage *page = store.BuildPage(i);
        if (!page)
            continue;
        const bool landscape = page->Orientation() == TPrinterOrientation::poLandscape;
        // The page's paper sizes are as turned; the PDF page is given upright
        // and turned by its orientation.
        const double w = page->PaperWidth(), h = page->PaperHeight();
        // QPageSize takes the upright size and the orientation does the turning. For example, a
        // turned A4 page of 297 × 210 mm becomes 210 × 297 with Landscape.
        const QPageLayout layout(QPageSize(QSizeF(qMin(w, h), qMax(w, h)), QPageSize::Millimeter),
                                 landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
        // The layout is set before begin or newPage, so the page about to start takes this page's
        // size and orientation.
        writer.setPageLayout(layout);
        if (!begun) {
            if (!canvas.begin(&writer))
                return QStringLiteral("PDF oluşturulamadı");
            begun = true;
        } else {
            writer.newPage();
        }
        TfrxPagePainter(store).PaintPage(i, canvas, scale, scale, 0, 0);
        store.EmptyPageCache();
    }
    canvas.end();
    // begun stays false when no page could be built, and that case is reported as a failure, the
    // same as in paintOwn.
    return begun ? QString() : QStringLiteral("raporda sayfa yok");
}

} // namespace

QString PdfTitle(TfrxReport &report)
{
    if (!report.ReportOptions()->Name().isEmpty())
        return report.ReportOptions()->Name();
    if (!report.PrintJobTitle().isEmpty())
        return report.PrintJobTitle();
    return report.Name();
}

void PaintPagesToPdf(TfrxReport &report, const QString &fileName, PdfEngine engine)
{
    TfrxPreviewPages *store = report.PreviewPages();
    if (!store || store->PageCount() == 0)
        throw LoderaError(writeFailureText(fileName, QStringLiteral("raporda sayfa yok")));
    // The checks run in order: first no store or no pages, then a missing directory, reported as
    // ENOENT. Both fail before any file is opened.
    if (!QFileInfo(fileName).absoluteDir().exists())
        throw LoderaError(writeFailureText(fileName, writeFailureReason(ENOENT, QString())));

    // Destroyed in reverse order: the painter ends before the file is given
    // up, and a file not committed is removed.
    QSaveFile file(fileName);
    // errno is cleared so that the reason given to writeFailureReason, together with Qt's error
    // text, comes only from the open that follows.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw LoderaError(writeFailureText(fileName, writeFailureReason(errno, file.errorString())));
    // Any engine value other than Own selects Qt's engine.
    const QString failure = engine == PdfEngine::Own ? paintOwn(report, *store, file) : paintQt(report, *store, file);
    if (!failure.isEmpty())
        throw LoderaError(writeFailureText(fileName, failure));
    // The same is done for commit, which gives the temporary file the final name. Every throw
    // before this point leaves the old file in place.
    errno = 0;
    if (!file.commit())
        throw LoderaError(writeFailureText(fileName, writeFailureReason(errno, file.errorString())));
}
