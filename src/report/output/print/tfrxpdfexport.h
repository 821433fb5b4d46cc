#pragma once
// The prepared pages of a report as a PDF file: every page painted by the
// same painter that draws the preview and the printed sheet, at 600 dots per
// inch, each on its own paper size and orientation, its texts as text (so the
// file can be searched and copied from). The document's title is the
// report's name as the clerk knows it (see PdfTitle), its creator "Lodera".
//
// The file is written under a temporary name next to the final one and takes
// the final name only when it is complete: a failure leaves the file that was
// there, or none, and throws LoderaError naming the file.
#include <QString>

class TfrxReport;

// Which PDF writer paints the pages: the program's own (the default), or
// Qt's PDF engine, kept to compare the two.
enum class PdfEngine { Own, Qt };

// Paints every prepared page of the report's store into `fileName`.
void PaintPagesToPdf(TfrxReport &report, const QString &fileName, PdfEngine engine = PdfEngine::Own);

// The title a PDF of the report carries: ReportOptions.Name, else the print
// job's title, else the report's component name.
QString PdfTitle(TfrxReport &report);
