/*
 * Drives one system print queue through a QPrinter. It reads the queue's papers, trays and
 * resolution once, maps paper sizes to integer codes, and turns each sheet's paper code,
 * orientation, tray, copies and duplex into QPrinter settings. Both layout entry points go through
 * applyLayout, which records the unprintable margins, and readLayout, which turns the device paper
 * rectangle and those margins into millimetre sizes and offsets and moves the canvas origin. The
 * expected order of calls is StartJob, then ApplyPrintLayout and StartSheet for each sheet, then
 * EndJob. Raw jobs bypass QPrinter and send bytes through the CUPS API.
 */
#include "report/output/print/tfrxprinter.h"

#include "report/base/frxunits.h"
#include "report/output/print/cupsdriverinfo.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

// QPrinter passes these key/value pairs to the print system with the job.
const auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A single dialog shared by all printers, created on first use. It stays empty until the
// user-interface layer installs one.
TfrxPrinter::DriverDialog &driverDialog()
{
    static TfrxPrinter::DriverDialog dialog;
    return dialog;
}

} // namespace

TfrxPrinter::TfrxPrinter(const QString &name, const QString &port)
    : TfrxCustomPrinter(name, port)
{
}

TfrxPrinter::~TfrxPrinter()
{
    // Ends any painter still active before the QPrinter member it draws on is destroyed.
    m_canvas.end();
}

void TfrxPrinter::setDriverDialog(DriverDialog dialog)
{
    driverDialog() = std::move(dialog);
}

// Finds a code for a size. Qt's Windows id is used when the size has a standard one; otherwise the
// code already stored for an equivalent size is used; otherwise a new code above CustomPaper is
// handed out, counting up by one on each call.
int TfrxPrinter::codeOf(const QPageSize &size)
{
    const int id = size.windowsId();
    if (id > 0 && id != CustomPaper)
        return id;
    for (auto it = m_sizes.constBegin(); it != m_sizes.constEnd(); ++it)
        if (it.value().isEquivalentTo(size))
            return it.key();
    return m_nextDriverCode++;
}

void TfrxPrinter::LoadCapabilities()
{
    // Capabilities load only once per printer. A queue that is not found leaves m_prepared false,
    // so a later call tries again.
    if (m_prepared)
        return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_name);
    if (info.isNull()) {
        resetLists();
        return;
    }
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    CupsDriverInfo driver;
    driver.read(m_name);
    // The driver's resolution is used when it has one. Otherwise the queue's first supported
    // resolution is used for both directions, or QPrinter's own resolution when that list is
    // empty.
    int resX = driver.resolutionX, resY = driver.resolutionY;
    if (resX <= 0) {
        resX = resY = info.supportedResolutions().value(0, m_printer->resolution());
    }
    // QPrinter keeps one resolution for both directions.
    m_printer->setResolution(resX);
    // Keeps both directions for this class's conversions, so a driver with different x and y
    // resolutions still scales y on its own.
    setResolution(resX, resY);

    // A queue with no valid default paper is laid out on A4.
    const QPageSize def = info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4);
    resetLists();
    m_sizes.clear();
    for (const QPageSize &size : info.supportedPageSizes()) {
        const int code = codeOf(size);
        // Leaves out sizes that map to CustomPaper and any later size mapping to a code already
        // listed, so each code appears once in the paper list.
        if (code == CustomPaper || m_sizes.contains(code))
            continue;
        m_sizes.insert(code, size);
        addPaper(size.name(), code);
    }
    m_defaultPaper = codeOf(def);
    const QSize px = def.sizePixels(resX);
    // Default paper width in millimetres, from its pixel size. For A4 at 600 dpi, about 4961 px /
    // 600 × 25.4 ≈ 210 mm.
    m_defaultPaperWidth = px.width() / double(resX) * 25.4;
    m_defaultPaperHeight = def.sizePixels(resY).height() / double(resY) * 25.4;
    m_defaultLandscape = driver.defaultLandscape;

    m_binKeywords.clear();
    // Every tray's keyword is stored, including the default bin's, but the default bin is not
    // added to the bin list.
    for (const CupsInputSlot &slot : driver.inputSlots) {
        m_binKeywords.insert(slot.bin, slot.keyword);
        if (slot.bin != DefaultBin)
            addBin(slot.text, slot.bin);
    }
    // The default paper is applied straight away, so sizes, offsets and the canvas origin are
    // valid before any report asks for them.
    m_prepared = true;
    ApplyPageLayout(m_defaultPaper, m_defaultPaperWidth, m_defaultPaperHeight, m_defaultLandscape);
}

// Lookup order: a queue size stored under the code, then Qt's standard size for that Windows id,
// then a custom size PaperSizeOf knows in millimetres, and finally A4.
QPageSize TfrxPrinter::pageSizeFor(int code) const
{
    if (m_sizes.contains(code))
        return m_sizes.value(code);
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id != QPageSize::Custom)
        return QPageSize(id);
    double w = 0, h = 0;
    if (PaperSizeOf(code, w, h))
        return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageSize(QPageSize::A4);
}

// Sets the size upright first, so minimumMargins are the driver's margins for the portrait sheet,
// then turns them for landscape. For example, upright left 10, top 12, right 10, bottom 15 become
// left 15, top 10, right 12, bottom 10. The QPrinter's own margins are then zeroed, and the
// unprintable edge is kept only in m_minMargins.
void TfrxPrinter::applyLayout(const QPageSize &size, bool landscape)
{
    // Full-page mode puts painter coordinates at the paper's corner, not at the printable area.
    m_printer->setFullPage(true);
    m_printer->setPageSize(size);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    QPageLayout upright = m_printer->pageLayout();
    upright.setUnits(QPageLayout::Point);
    const QMarginsF m = upright.minimumMargins();
    // A sheet turned a quarter counter-clockwise: the upright bottom edge is on the left.
    m_minMargins = landscape ? QMarginsF(m.bottom(), m.left(), m.top(), m.right()) : m;
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Turns the paper rectangle in device pixels, and the margins in points, into pixels and
// millimetres. At 600 dpi a 12-point margin is qRound(12 × 600 / 72) = 100 px, and 100 / 600 ×
// 25.4 ≈ 4.23 mm. The right and bottom offsets are what remains after the left or top offset and
// the printable extent.
void TfrxPrinter::readLayout()
{
    const int res = m_printer->resolution();
    // QPrinter's resolution becomes x. A different y resolution stored earlier from the driver is
    // kept.
    setResolution(res, m_resolution.y() > 0 && m_resolution.y() != res ? m_resolution.y() : res);
    const double rx = m_resolution.x(), ry = m_resolution.y();
    const QRect paper = m_printer->paperRect(QPrinter::DevicePixel).toRect();
    const int left = qRound(m_minMargins.left() * rx / 72), top = qRound(m_minMargins.top() * ry / 72);
    const int right = qRound(m_minMargins.right() * rx / 72), bottom = qRound(m_minMargins.bottom() * ry / 72);
    const int printableWidth = paper.width() - left - right;
    const int printableHeight = paper.height() - top - bottom;
    m_paperWidth = paper.width() / rx * 25.4;
    m_paperHeight = paper.height() / ry * 25.4;
    m_offsetLeft = left / rx * 25.4;
    m_offsetTop = top / ry * 25.4;
    m_offsetRight = m_paperWidth - printableWidth / rx * 25.4 - m_offsetLeft;
    m_offsetBottom = m_paperHeight - printableHeight / ry * 25.4 - m_offsetTop;
    // Puts the canvas origin at the printable corner, using the rounded pixel margins.
    m_canvas.setOrigin(QPoint(left, top));
}

void TfrxPrinter::ApplyPageLayout(int paperCode, double widthMM, double heightMM, bool landscape)
{
    // Without a QPrinter (capabilities not yet loaded, or the queue not found), only the code and
    // orientation are remembered.
    if (!m_printer) {
        m_paperCode = paperCode;
        m_landscape = landscape;
        return;
    }
    // A custom size is laid out as A4. The requested millimetre sizes then replace the paper width
    // and height that readLayout computed, while the offsets and the QPrinter page size stay those
    // of A4.
    if (paperCode == CustomPaper) {
        // The margins of a custom size are those of A4 in the same orientation.
        applyLayout(pageSizeFor(9), landscape);
        readLayout();
        m_paperWidth = widthMM;
        m_paperHeight = heightMM;
    } else {
        applyLayout(pageSizeFor(paperCode), landscape);
        readLayout();
    }
    m_paperCode = paperCode;
    m_landscape = landscape;
}

QString TfrxPrinter::slotKeyword(int bin) const
{
    return bin == DefaultBin ? QString() : m_binKeywords.value(bin);
}

QPrinter::DuplexMode TfrxPrinter::duplexMode(int duplex, QPrinter::DuplexMode current)
{
    switch (duplex) {
    case 2: return QPrinter::DuplexLongSide;
    case 3: return QPrinter::DuplexShortSide;
    case 4: return QPrinter::DuplexNone;
    default: return current; // 1: the printer's own setting stays
    }
}

// The options form a flat key, value, key, value list. Every earlier InputSlot pair is removed
// before the new one is appended. An empty keyword leaves no slot option, so the queue picks the
// tray.
void TfrxPrinter::setInputSlot(const QString &keyword)
{
    QStringList options = m_printer->printEngine()->property(CupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options[i] == QLatin1String("InputSlot"))
            options.remove(i, 2);
        else
            i += 2;
    }
    if (!keyword.isEmpty())
        options << QStringLiteral("InputSlot") << keyword;
    m_printer->printEngine()->setProperty(CupsOptionsKey, options);
    // Remembered so that ApplyPrintLayout can tell when a sheet asks for a different tray.
    m_jobSlot = keyword;
}

void TfrxPrinter::ApplyPrintLayout(int paperCode, double widthMM, double heightMM, bool landscape,
                                   int bin, int copies, int duplex)
{
    if (!m_printer) {
        m_paperCode = paperCode;
        m_landscape = landscape;
        return;
    }
    if (paperCode == CustomPaper) {
        // Drivers that know no margins for a size of their own get those of
        // A4: the unprintable edge is the printer's, not the paper's.
        applyLayout(pageSizeFor(9), landscape);
        const QMarginsF a4 = m_minMargins;
        // Both sizes are rounded to tenths of a millimetre; for example, 210.04 becomes 210.0.
        const QSizeF mm(frxRound(widthMM * 10) / 10.0, frxRound(heightMM * 10) / 10.0);
        applyLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), landscape);
        // When the driver gives the exact size no margins, the A4 margins read just before are
        // used instead.
        if (m_minMargins.isNull())
            m_minMargins = a4;
    } else {
        applyLayout(pageSizeFor(paperCode), landscape);
    }
    // Job settings: the print system takes them when the job begins. A
    // sheet that wants another tray or duplex than the sheets before it
    // closes that part of the job, which goes to the queue as a job of its
    // own, and starts the next part with its settings. A file gets one job.
    const QString slot = slotKeyword(m_binOverride != -1 ? m_binOverride : bin);
    const QPrinter::DuplexMode sides = duplexMode(duplex, m_printer->duplex());
    // Only a queue job is split. While printing to a file the painter stays active, and the first
    // sheet's tray and duplex stay in force.
    if (m_canvas.isActive() && m_outputFile.isEmpty() && (slot != m_jobSlot || sides != m_printer->duplex()))
        m_canvas.end();
    // Copies, tray and duplex are set only while no painter is active: before the first sheet of a
    // job, or after the split above.
    if (!m_canvas.isActive()) {
        m_printer->setCopyCount(qMax(copies, 1));
        setInputSlot(slot);
        m_printer->setDuplex(sides);
    }
    readLayout();
    m_paperCode = paperCode;
    m_landscape = landscape;
}

void TfrxPrinter::StartJob()
{
    // JobOpen becomes true even without a QPrinter, so the print loop's EndJob or AbortJob still
    // pairs with this call.
    m_jobOpen = true;
    if (!m_printer)
        return;
    m_printer->setDocName(m_jobTitle);
    m_printer->setCreator(QStringLiteral("Lodera"));
    m_printer->setOutputFileName(m_outputFile);
}

void TfrxPrinter::StartSheet()
{
    if (!m_printer)
        return;
    if (!m_canvas.isActive()) {
        m_canvas.begin(m_printer.get());
    } else {
        m_printer->newPage();
        // After newPage, the origin is applied again from its stored value, which readLayout set
        // for this sheet's paper.
        m_canvas.setOrigin(m_canvas.origin());
    }
}

void TfrxPrinter::EndSheet()
{
}

void TfrxPrinter::EndJob()
{
    m_canvas.end();
    m_jobOpen = false;
    // The tray chosen in the driver dialog lasts for one job only.
    m_binOverride = -1;
}

void TfrxPrinter::AbortJob()
{
    // abort is asked only while the painter is active, that is, once a sheet has begun. EndJob
    // then closes the painter and resets the job state.
    if (m_printer && m_canvas.isActive())
        m_printer->abort();
    EndJob();
}

// cupsCreateJob answers 0 when no job could be made, and every raw call then does nothing. The
// final 1 passed to cupsStartDocument marks this as the job's last document.
void TfrxPrinter::StartRawJob()
{
    const QByteArray name = m_name.toUtf8();
    const QByteArray title = m_jobTitle.toUtf8();
    m_rawJob = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
    if (m_rawJob > 0)
        cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), m_rawJob, title.constData(), CUPS_FORMAT_RAW, 1);
}

void TfrxPrinter::WriteRaw(const QByteArray &data)
{
    if (m_rawJob > 0)
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size()));
}

void TfrxPrinter::EndRawJob()
{
    // m_rawJob returns to 0 even when no job was created.
    if (m_rawJob > 0)
        cupsFinishDocument(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData());
    m_rawJob = 0;
}

void TfrxPrinter::ShowDriverDialog()
{
    if (!m_printer || !driverDialog())
        return;
    int bin = -1;
    // A confirmed dialog may have changed paper, orientation or resolution, so the layout is read
    // again. A cancelled dialog changes nothing here.
    if (driverDialog()(*m_printer, bin)) {
        if (bin != -1)
            m_binOverride = bin;
        readLayout();
    }
}
