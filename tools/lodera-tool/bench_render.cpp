// `lodera-tool bench render`: what drawing a form costs.
//   render.wrapline_4096_ms    breaking one 4096-character memo line
//   render.rphasta_image_ms    laying out and painting the filled patient
//                              form (every object of its page) on an image
//                              at zoom 1
//   render.rphasta_pdf_ms      the same onto a 1200-dpi PDF page by the
//                              program's own PDF writer
//   render.qt_floor_image_ms   QPainter alone drawing the same glyph runs,
//                              lines, fills and bitmaps on the image
//                              (recorded once, then drawn directly)
//   render.qt_floor_pdf_ms     the same on a 1200-dpi PDF page
//   render.image_ratio_to_qt   image time over its Qt floor
//   render.pdf_ratio_to_qt     PDF time over its Qt floor
//   render.ratio_to_qt         the larger of the two ratios
#include "toolcommand.h"

#include "report/base/frxunits.h"
#include "report/model/frxtemplates.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxfont.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/output/canvas/fontmeasurer.h"
#include "report/output/draw/frxviewrenderer.h"
#include "report/output/canvas/qtcanvas.h"
#include "report/output/canvas/recordingcanvas.h"
#include "report/output/draw/tfrxdrawtext.h"
#include "report/output/pdf/pdfdocument.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Sample values that Fill hands out in turn to the form's memos; there are 16 of them, so the 17th
// memo filled gets the first again.
const char *const kTexts[] = {
    "T.C. ANKARA VALİLİĞİ İL SAĞLIK MÜDÜRLÜĞÜ", "Mehmet Yılmaz", "Ayşe Yılmaz (Eşi)", "Veri Hazırlama ve Kontrol İşletmeni",
    "12345", "Genel İdare Hizmetleri", "Kızılay Mah. Atatürk Bulvarı No: 12/4 Çankaya / ANKARA", "10000000146",
    "10000000238", "1234567890", "A-123456", "Dr. Hüseyin Çelik", "Şube Müdürü", "10.12.2026", "2026/145",
    "Ankara Şehir Hastanesi Göğüs Hastalıkları Polikliniği"};

// Gives text to every memo whose joined lines are blank after trimming, and to every memo whose
// name starts with 'M' but not with "Memo"; the running counter k picks kTexts[k % 16], so the
// form is drawn with realistic, varied lengths rather than empty fields.
void Fill(TfrxReport &report)
{
    int k = 0;
    for (TfrxComponent *c : report.AllObjects())
        if (auto *memo = qobject_cast<TfrxCustomMemoView *>(c))
            if (memo->Memo().join(QString()).trimmed().isEmpty() || (memo->Name().startsWith(QLatin1Char('M')) && !memo->Name().startsWith(QLatin1String("Memo"))))
                memo->SetText(QString::fromUtf8(kTexts[k++ % std::size(kTexts)]));
}

// Every object of the report that is a TfrxView, in AllObjects order; collected once so that no
// timed run pays for the walk, and the order is the drawing order.
QList<TfrxView *> PageViews(TfrxReport &report)
{
    QList<TfrxView *> views;
    for (TfrxComponent *c : report.AllObjects())
        if (auto *view = qobject_cast<TfrxView *>(c))
            views.append(view);
    return views;
}

// Draws each view with the same scale on both axes and the given page offsets, so one call paints
// the whole form.
void DrawPage(const QList<TfrxView *> &views, Canvas &canvas, double scale, double ox, double oy)
{
    for (TfrxView *view : views)
        DrawView(*view, canvas, scale, scale, ox, oy, 1);
}

// QPainter alone, given the recorded operations.
void DrawDirect(QPainter &p, const RecordingCanvas &rec)
{
    // Replays the recorded operations with plain QPainter calls, giving the floor that the
    // program's own drawing is compared with.
    for (const CanvasOp &op : rec.operations()) {
        switch (op.kind) {
        // Glyph run positions are baselines, so the font's ascent is added to the recorded point,
        // and each glyph is placed by the recorded advances instead of being measured again.
        case CanvasOp::Kind::TextOut: {
            const auto font = FontMeasurer::instance().font(op.font);
            QList<quint32> glyphs(op.text.size());
            font->glyphIndexes(op.text, glyphs.data());
            QList<QPointF> pos(op.text.size());
            // For example, from.x 100 with advances 7 and 8 puts the glyphs at 100, 107 and 115.
            int x = op.from.x();
            for (qsizetype i = 0; i < op.text.size(); ++i) {
                pos[i] = QPointF(x, op.from.y() + font->ascent());
                x += op.advances[i];
            }
            QGlyphRun run;
            run.setRawFont(font->rawFont());
            run.setGlyphIndexes(glyphs);
            run.setPositions(pos);
            p.setPen(op.font.color);
            p.drawGlyphRun(QPointF(), run);
            break;
        }
        case CanvasOp::Kind::Line:
            // A line becomes a filled rectangle widened by the pen width: from (10,5) to (50,5)
            // with width 2 gives a 43 by 3 rectangle; normalized() keeps reversed end points
            // drawable.
            p.fillRect(QRect(op.from, op.to).normalized().adjusted(0, 0, op.pen.width, op.pen.width), op.pen.color);
            break;
        case CanvasOp::Kind::FillRect:
            p.fillRect(op.rect, op.brush.color);
            break;
        case CanvasOp::Kind::Rectangle:
            p.setPen(QPen(op.pen.color, op.pen.width));
            p.setBrush(Qt::NoBrush);
            p.drawRect(op.rect);
            break;
        case CanvasOp::Kind::StretchDraw:
            p.drawImage(op.rect, op.image);
            break;
        // Any other kind of operation is skipped, so the floor holds only these five kinds.
        default:
            break;
        }
    }
}

// Runs f the given number of times, timing each run alone, and returns the median in milliseconds.
template <typename F> double Median(int runs, F f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return tool::median(times);
}

int benchRender(const QStringList &)
{
    // One memo line of 4096 characters, wrapped at a 190-pixel column.
    QString line;
    // The phrase is repeated until the line reaches at least 4096 characters, then cut to exactly
    // 4096, which may end mid-word.
    while (line.size() < 4096)
        line += QStringLiteral("Personelin bakmakla yükümlü olduğu aile bireyleri ");
    line.truncate(4096);
    TfrxDrawText text;
    TfrxFont font;
    text.SetFont(font);
    // The 190-pixel column at 96 dpi expressed in 600-dpi units: 190 × 600 / 96 = 1187.5 before
    // rounding.
    const int limit = frxRound(190 * 600 / 96.0);
    const double wrapMs = Median(200, [&] {
        text.SetText({});
        text.WrapLine(line, nullptr, 0, limit, limit, 0);
    });
    tool::figure(QStringLiteral("render.wrapline_4096_ms"), wrapMs);

    const std::unique_ptr<TfrxReport> report = CreateTemplate(TemplateName::RpHasta);
    Fill(*report);
    auto *page = qobject_cast<TfrxReportPage *>(report->Pages(0));
    // Page margins in millimetres turned into drawing units; when page 0 is not a TfrxReportPage
    // the offsets stay 0.
    const double ox = page ? page->LeftMargin() * fr1mm : 0, oy = page ? page->TopMargin() * fr1mm : 0;
    const QList<TfrxView *> views = PageViews(*report);
    // With fewer than 100 views no figures are printed and the command returns 1.
    if (views.size() < 100) {
        tool::err(QStringLiteral("RpHasta sayfasında yalnız %1 nesne var").arg(views.size()));
        return 1;
    }

    // An A4 landscape page at 96 dpi: 297 mm × 96 / 25.4 ≈ 1123 and 210 mm ≈ 794 pixels.
    QImage image(1123, 794, QImage::Format_RGB32);
    const double imageMs = Median(50, [&] {
        // The white fill sits inside the timed run here and in the Qt floor run alike, so the
        // ratio compares the same work.
        image.fill(Qt::white);
        QtCanvas canvas(image);
        DrawPage(views, canvas, 1, ox, oy);
    });
    tool::figure(QStringLiteral("render.rphasta_image_ms"), imageMs);

    // Both PDF runs write a whole document of one landscape A4 page into
    // memory, so the writer's own cost is in the floor as well.
    const double scale = 1200 / 96.0;
    const double pdfMs = Median(20, [&] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfDocument document(out, 1200);
        // Page size in points: 297 × 72 / 25.4 ≈ 841.9 by 210 × 72 / 25.4 ≈ 595.3.
        Canvas &canvas = document.beginPage(QSizeF(297 * 72 / 25.4, 210 * 72 / 25.4));
        DrawPage(views, canvas, scale, ox * scale, oy * scale);
        document.finish();
    });
    tool::figure(QStringLiteral("render.rphasta_pdf_ms"), pdfMs);

    // Recorded once, outside any timing, at the same scale as the image run, so the timed replay
    // measures QPainter alone.
    RecordingCanvas recording(96, 96, CanvasKind::Screen);
    DrawPage(views, recording, 1, ox, oy);
    const double qtMs = Median(50, [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        DrawDirect(p, recording);
    });
    tool::figure(QStringLiteral("render.qt_floor_image_ms"), qtMs);

    RecordingCanvas pdfRecording(1200, 1200, CanvasKind::Printer);
    DrawPage(views, pdfRecording, scale, ox * scale, oy * scale);
    const double qtPdfMs = Median(20, [&] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Same resolution, A4 landscape and zero margins as the document above, so both PDF runs
        // produce a comparable page.
        QPdfWriter writer(&out);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF());
        QPainter p(&writer);
        DrawDirect(p, pdfRecording);
        p.end();
    });
    tool::figure(QStringLiteral("render.qt_floor_pdf_ms"), qtPdfMs);

    // A floor of 0 ms gives a ratio of 0 instead of dividing by zero; 6 ms against a 2 ms floor
    // gives 3.
    const double imageRatio = qtMs > 0 ? imageMs / qtMs : 0;
    const double pdfRatio = qtPdfMs > 0 ? pdfMs / qtPdfMs : 0;
    tool::figure(QStringLiteral("render.image_ratio_to_qt"), imageRatio);
    tool::figure(QStringLiteral("render.pdf_ratio_to_qt"), pdfRatio);
    tool::figure(QStringLiteral("render.ratio_to_qt"), std::max(imageRatio, pdfRatio));
    // The object count is printed too, so a change in the template shows up beside the times.
    tool::figure(QStringLiteral("render.rphasta_objects"), views.size());
    return 0;
}

LODERA_TOOL_BENCH("render", benchRender);

} // namespace
