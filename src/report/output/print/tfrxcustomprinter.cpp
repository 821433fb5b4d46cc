/*
 * Implements the shared list keeping and paper lookups of the printer base. Papers and bins are
 * each kept as parallel name and code lists; resetLists() restores each to one entry, custom paper
 * or default bin, before a driver's own entries are appended.
 */
#include "report/output/print/tfrxcustomprinter.h"

#include "report/base/tfrxresources.h"
#include "report/base/tpaperinfo.h"

TfrxCustomPrinter::TfrxCustomPrinter(const QString &name, const QString &port)
    : m_name(name), m_port(port)
{
    resetLists();
}

TfrxCustomPrinter::~TfrxCustomPrinter() = default;

void TfrxCustomPrinter::resetLists()
{
    m_paperNames = {frxResources()->Get(QStringLiteral("prCustom"))};
    m_paperCodes = {CustomPaper};
    m_binNames = {frxResources()->Get(QStringLiteral("prDefault"))};
    m_binCodes = {DefaultBin};
}

void TfrxCustomPrinter::addPaper(const QString &name, int code)
{
    m_paperNames.append(name);
    m_paperCodes.append(code);
}

void TfrxCustomPrinter::addBin(const QString &name, int code)
{
    m_binNames.append(name);
    m_binCodes.append(code);
}

void TfrxCustomPrinter::setResolution(int x, int y)
{
    m_resolution = QPoint(x, y);
    // The resolution is stored both here and in the canvas, so the two always agree.
    m_canvas.setResolution(x, y);
}

int TfrxCustomPrinter::PaperIndexOf(int code) const
{
    // addPaper appends to both lists together, so a position in the codes is the same position in
    // PaperNames.
    return int(m_paperCodes.indexOf(code));
}

int TfrxCustomPrinter::PaperCodeOf(const QString &name) const
{
    const qsizetype i = m_paperNames.indexOf(name);
    // An unknown name gives the first code, which is CustomPaper after resetLists().
    return i < 0 ? m_paperCodes.first() : m_paperCodes[i];
}

int TfrxCustomPrinter::BinIndexOf(int code) const
{
    return int(m_binCodes.indexOf(code));
}

bool TfrxCustomPrinter::PaperSizeOf(int code, double &widthMM, double &heightMM)
{
    const TPaperInfo *info = frxFindPaper(code);
    if (!info)
        return false;
    // Dividing by ten yields the millimetres used elsewhere; X = 2100 gives 210.
    widthMM = info->X / 10.0;
    heightMM = info->Y / 10.0;
    return true;
}
