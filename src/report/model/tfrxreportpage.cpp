/*
 * Keeps a report page's paper, orientation and margins in one layout value and, after each paper
 * or orientation change, derives the page's pixel Width and Height from it through
 * UpdateDimensions. Turning the page swaps the paper sides and rotates the margins, a standard
 * paper number takes its size from the paper table, and an explicit width or height marks the
 * paper custom. SetLayout applies a whole layout through these setters in a fixed order so that
 * every stored value ends as given, then ArrangeAlignedChildren fits the bands to the printable
 * area. The data set is kept both as a guarded pointer and as a name.
 */
#include "report/model/tfrxreportpage.h"

#include "platform/loderaerror.h"
#include "report/base/frxfloat.h"
#include "report/base/frxunits.h"
#include "report/base/tpaperinfo.h"
#include "report/model/tfrxband.h"
#include "report/model/tfrxreport.h"

#include <utility>

TfrxReportPage::TfrxReportPage(TfrxComponent *AOwner)
    : TfrxPage(AOwner), m_background(std::make_unique<TfrxPictureView>())
{
    // The background starts with no colour and stretches its picture over the page instead of
    // keeping the picture's proportions.
    m_background->SetColor(clNone);
    m_background->SetKeepAspectRatio(false);
    // Gives a new page Width and Height that match the default layout of 210 x 297 mm from the
    // start.
    UpdateDimensions();
}

TfrxReportPage::~TfrxReportPage() = default;

void TfrxReportPage::UpdateDimensions()
{
    // Millimetres times fr1mm give pixels, rounded to whole values.
    SetWidth(frxRound(m_layout.paperWidth * fr1mm));
    SetHeight(frxRound(m_layout.paperHeight * fr1mm));
}

void TfrxReportPage::SetOrientation(TPrinterOrientation v)
{
    // Without this early return, setting the current orientation again would swap the sides and
    // rotate the margins a second time.
    if (v == m_layout.orientation)
        return;
    m_layout.orientation = v;
    std::swap(m_layout.paperWidth, m_layout.paperHeight);
    const double l = m_layout.leftMargin, r = m_layout.rightMargin, t = m_layout.topMargin, b = m_layout.bottomMargin;
    // Margins turn a quarter with the page, and the two branches are inverse mappings, so a round
    // trip restores them. Example: l=10, r=20, t=30, b=40 becomes l=30, r=40, t=20, b=10 in
    // landscape; back in portrait it is l=10, r=20, t=30, b=40 again.
    if (v == TPrinterOrientation::poLandscape) {
        m_layout.leftMargin = t;
        m_layout.rightMargin = b;
        m_layout.topMargin = r;
        m_layout.bottomMargin = l;
    } else {
        m_layout.leftMargin = b;
        m_layout.rightMargin = t;
        m_layout.topMargin = l;
        m_layout.bottomMargin = r;
    }
    UpdateDimensions();
}

void TfrxReportPage::SetPaperWidth(double v)
{
    m_layout.paperWidth = v;
    // Any explicit size makes the paper custom, even a size equal to a standard paper's.
    m_layout.paperSize = CustomPaper;
    UpdateDimensions();
}

void TfrxReportPage::SetPaperHeight(double v)
{
    m_layout.paperHeight = v;
    m_layout.paperSize = CustomPaper;
    UpdateDimensions();
}

void TfrxReportPage::SetPaperSize(int v)
{
    m_layout.paperSize = v;
    // Numbers at or above CustomPaper keep the current width and height, and so does a number
    // below it that the table does not hold.
    if (v < CustomPaper) {
        if (const TPaperInfo *info = frxFindPaper(v)) {
            // The table's X and Y are divided by ten into millimetres; in landscape they are then
            // swapped so the paper keeps the page's orientation.
            m_layout.paperWidth = info->X / 10.0;
            m_layout.paperHeight = info->Y / 10.0;
            if (m_layout.orientation == TPrinterOrientation::poLandscape)
                std::swap(m_layout.paperWidth, m_layout.paperHeight);
        }
    }
    UpdateDimensions();
}

void TfrxReportPage::SetColumns(int v)
{
    // Each column gets a line of text; an absurd count from a damaged template
    // must not make the program build millions of them.
    if (v > MaxColumns)
        throw LoderaError(QStringLiteral("Sütun sayısı en çok %1 olabilir: %2").arg(MaxColumns).arg(v));
    // A count of zero or less clears the positions and leaves ColumnWidth as it was.
    m_columns = v;
    m_columnPositions.clear();
    if (v > 0) {
        // ColumnWidth is in millimetres, the printable width shared evenly. Example: 210 mm paper
        // with 10 mm side margins and 2 columns gives 95, with positions for 0 and 95 as text.
        m_columnWidth = (m_layout.paperWidth - m_layout.leftMargin - m_layout.rightMargin) / v;
        for (int i = 0; i < v; ++i)
            m_columnPositions.append(frxFloatToStr(i * m_columnWidth));
    }
}

void TfrxReportPage::SetDataSet(TfrxDataSet *v)
{
    m_dataSet = v;
    // The name is stored with the pointer, so DataSetName still answers after the data set is
    // gone.
    m_dataSetName = v ? v->UserName() : QString();
}

QString TfrxReportPage::DataSetName() const
{
    // A bound data set's current name wins over the stored one; the QPointer is null once that
    // data set is destroyed.
    return m_dataSet ? m_dataSet->UserName() : m_dataSetName;
}

void TfrxReportPage::SetDataSetName(const QString &v)
{
    m_dataSetName = v;
    TfrxReport *report = OwnerReport();
    // With no owning report, or no data set of that name in it, the pointer is cleared but the
    // name is kept.
    m_dataSet = report ? report->GetDataset(v) : nullptr;
}

double TfrxReportPage::PrintableWidth() const
{
    // Pixels, unlike ColumnWidth, which stays in millimetres.
    return (m_layout.paperWidth - m_layout.leftMargin - m_layout.rightMargin) * fr1mm;
}

double TfrxReportPage::PrintableHeight() const
{
    return (m_layout.paperHeight - m_layout.topMargin - m_layout.bottomMargin) * fr1mm;
}

void TfrxReportPage::ApplyPrinterDefaults(int paperSize, double paperWidth, double paperHeight,
                                          TPrinterOrientation orientation)
{
    // The given paper values are stored as they are; nothing is swapped or rotated for the
    // orientation here.
    m_layout.leftMargin = m_layout.rightMargin = m_layout.topMargin = m_layout.bottomMargin = 10;
    m_layout.paperSize = paperSize;
    m_layout.paperWidth = paperWidth;
    m_layout.paperHeight = paperHeight;
    m_layout.orientation = orientation;
    UpdateDimensions();
}

std::unique_ptr<TfrxReportPage> TfrxReportPage::Copy()
{
    // Made without an owner, so the copy belongs to no report; its name is set separately after
    // members and children are assigned.
    auto copy = std::make_unique<TfrxReportPage>(nullptr);
    copy->AssignFrom(this, TfrxWithChildren::Yes);
    copy->SetName(Name());
    return copy;
}

void TfrxReportPage::SetLayout(const TfrxPageLayout &layout)
{
    // Orientation goes first because it swaps the sides and rotates the margins. The width and
    // height calls then overwrite the swapped sides, and a standard number resets both from the
    // table in the orientation already set. The margins come last and overwrite the rotated ones.
    SetOrientation(layout.orientation);
    SetPaperWidth(layout.paperWidth);
    SetPaperHeight(layout.paperHeight);
    SetPaperSize(layout.paperSize);
    SetLeftMargin(layout.leftMargin);
    SetRightMargin(layout.rightMargin);
    SetTopMargin(layout.topMargin);
    SetBottomMargin(layout.bottomMargin);
    ArrangeAlignedChildren();
}

void TfrxReportPage::ArrangeAlignedChildren()
{
    // The page's own views align within the printable width; the bands take the
    // printable width (or height, for vertical bands) less their own offset.
    SetWidth(PrintableWidth());
    TfrxComponent::ArrangeAlignedChildren();
    for (TfrxComponent *c : Objects()) {
        auto *band = qobject_cast<TfrxBand *>(c);
        if (!band)
            continue;
        // Vertical bands fill the printable height below their Top; all other bands fill the
        // printable width to the right of their Left.
        if (band->Vertical())
            band->SetHeight(PrintableHeight() - band->Top());
        else
            band->SetWidth(PrintableWidth() - band->Left());
        band->ArrangeAlignedChildren();
    }
    // Puts Width and Height back to the paper size after the arrangement.
    UpdateDimensions();
}
