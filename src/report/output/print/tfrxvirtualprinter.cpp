/*
 * Implements a printer with no device behind it: it reports 600 dpi and the built-in paper list,
 * answers page layouts from the paper table with 5 mm margins on every side, and throws as soon as
 * a job is started.
 */
#include "report/output/print/tfrxvirtualprinter.h"

#include "platform/loderaerror.h"
#include "report/base/tfrxresources.h"
#include "report/base/tpaperinfo.h"

TfrxVirtualPrinter::TfrxVirtualPrinter(const QString &name, const QString &port)
    : TfrxCustomPrinter(name, port)
{
}

void TfrxVirtualPrinter::LoadCapabilities()
{
    setResolution(600, 600);
    m_defaultPaper = 9;
    m_defaultPaperWidth = 210;
    m_defaultPaperHeight = 297;
    m_defaultLandscape = false;
    resetLists();
    for (const TPaperInfo &p : frxPaperList())
        addPaper(p.Name, p.Typ);
    m_binOverride = -1;
    m_prepared = true;
}

void TfrxVirtualPrinter::StartJob()
{
    throw LoderaError(frxResources()->Get(QStringLiteral("clNoPrinters")));
}

void TfrxVirtualPrinter::ApplyPageLayout(int paperCode, double widthMM, double heightMM, bool landscape)
{
    double w = widthMM, h = heightMM;
    // A known paper code takes its size from the table and swaps it for landscape, so 210 x 297
    // becomes 297 x 210; an unknown code keeps the given millimetres unswapped and is recorded as
    // CustomPaper.
    if (PaperSizeOf(paperCode, w, h)) {
        if (landscape)
            std::swap(w, h);
        m_paperCode = paperCode;
    } else {
        m_paperCode = CustomPaper;
    }
    m_paperWidth = w;
    m_paperHeight = h;
    m_offsetLeft = m_offsetTop = m_offsetRight = m_offsetBottom = 5;
    m_landscape = landscape;
}

void TfrxVirtualPrinter::ApplyPrintLayout(int paperCode, double widthMM, double heightMM, bool landscape,
                                          int bin, int, int)
{
    ApplyPageLayout(paperCode, widthMM, heightMM, landscape);
    // Copies and duplex are ignored; only the bin is kept.
    m_binOverride = bin;
}
