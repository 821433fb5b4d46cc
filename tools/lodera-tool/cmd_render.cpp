// `lodera-tool render TEMPLATE --db FILE --out FILE.pdf|.xlsx|.ods|.csv
// [--set NAME=TEXT ...] [--staff SIRANO] [--pdf-engine own|qt]`: builds one of
// the program's templates from a database through the report engine and paints
// every page into a PDF file, or, for the two statistics lists, writes the
// list's data as a table, as the preview's "Veri Ver" does; the suffix of --out
// picks. --set writes a text into a named memo first, as the referral panel
// fills its forms; --staff makes that staff member current (the personal list
// and the referral forms follow the current row). --pdf-engine picks the PDF
// writer: the program's own (the default) or Qt's, kept to compare the two.
#include "toolcommand.h"

#include "reportsession.h"

#include "report/model/tfrxreport.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "sheets/sheetwriter.h"
#include "stats/statslisttable.h"

#include <QFileInfo>

namespace {

const char *kUsage = "RpHasta|RpDis|RpDetay|RpKisisel --db FILE --out FILE.pdf|.xlsx|.ods|.csv [--set NAME=TEXT ...] "
                     "[--staff SIRANO] [--pdf-engine own|qt]\n"
                     "      .xlsx, .ods ve .csv yalnız RpDetay ve RpKisisel için: listenin verileri tablo olarak.";

int usageError(const QString &why)
{
    tool::err(why);
    tool::err(QStringLiteral("kullanım: lodera-tool render %1").arg(QString::fromUtf8(kUsage)));
    return 2;
}

int runRender(const QStringList &args)
{
    QString templateText, dbFile, outFile;
    std::vector<std::pair<QString, QString>> texts;
    int staff = -1;
    PdfEngine engine = PdfEngine::Own;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--db") && hasValue) {
            dbFile = args[++i];
        } else if (a == QLatin1String("--out") && hasValue) {
            outFile = args[++i];
        } else if (a == QLatin1String("--set") && hasValue) {
            const QString pair = args[++i];
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq <= 0)
                return usageError(QStringLiteral("--set AD=METİN bekleniyordu: %1").arg(pair));
            texts.emplace_back(pair.left(eq), pair.mid(eq + 1));
        } else if (a == QLatin1String("--staff") && hasValue) {
            bool ok = false;
            staff = args[++i].toInt(&ok);
            if (!ok)
                return usageError(QStringLiteral("--staff bir sıra numarası bekliyor: %1").arg(args[i]));
        } else if (a == QLatin1String("--pdf-engine") && hasValue) {
            const QString value = args[++i];
            if (value == QLatin1String("own"))
                engine = PdfEngine::Own;
            else if (value == QLatin1String("qt"))
                engine = PdfEngine::Qt;
            else
                return usageError(QStringLiteral("--pdf-engine own ya da qt bekliyor: %1").arg(value));
        } else if (!a.startsWith(QLatin1String("--")) && templateText.isEmpty()) {
            templateText = a;
        } else {
            return usageError(QStringLiteral("anlaşılmayan seçenek: %1").arg(a));
        }
    }
    if (templateText.isEmpty() || dbFile.isEmpty() || outFile.isEmpty())
        return usageError(QStringLiteral("şablon, --db ve --out gerekli"));
    const std::optional<TemplateName> name = TemplateByName(templateText);
    if (!name)
        return usageError(QStringLiteral("bilinmeyen şablon: %1").arg(templateText));
    const bool pdf = QFileInfo(outFile).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    const bool list = *name == TemplateName::RpDetay || *name == TemplateName::RpKisisel;
    if (!pdf && !sheets::exportFormatForFile(outFile))
        return usageError(QStringLiteral("--out .pdf, .xlsx, .ods ya da .csv ile bitmeli: %1").arg(outFile));
    if (!pdf && !list)
        return usageError(QStringLiteral("%1 yalnız PDF olarak verilir; tablo yalnız RpDetay ve RpKisisel için")
                              .arg(templateText));

    ReportSession session(dbFile);
    if (staff >= 0 && !session.selectStaff(staff)) {
        tool::err(QStringLiteral("bu sıra numarasıyla personel yok: %1").arg(staff));
        return 1;
    }
    if (!pdf) {
        db::MainDatasets &data = session.data();
        const sheets::SheetTable table = *name == TemplateName::RpDetay
            ? StatsListTable::fullList(data.Query1, data.QIstatistik)
            : StatsListTable::personalList(data.Query1, data.QIstatistik);
        sheets::writeSheetFile(outFile, table);
        tool::out(QStringLiteral("%1 satır: %2").arg(table.rows.size()).arg(outFile));
        return 0;
    }
    std::unique_ptr<TfrxReport> report = session.makeReport(*name, texts);
    const bool built = report->BuildPages(true);
    for (const QString &line : report->Errors())
        tool::err(line);
    if (!built)
        return 1;
    PaintPagesToPdf(*report, outFile, engine);
    tool::out(QStringLiteral("%1 sayfa: %2").arg(report->PreviewPages()->PageCount()).arg(outFile));
    return 0;
}

} // namespace

LODERA_TOOL_COMMAND("render", kUsage, runRender);
