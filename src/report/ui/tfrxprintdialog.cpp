/*
 * Builds the print dialog at fixed pixel positions and carries its choices between the caller and
 * the printer list. The constructor places and localizes the controls, fills the odd/even list and
 * installs the page setup as the printer driver dialog. showEvent refills the printer list on
 * every show and remembers which printer was current. Picking a printer changes the list's current
 * printer at once, so done() puts the remembered one back when the dialog does not end accepted;
 * on accept it first asks for the output file when printing to a file. The setters and getters map
 * the caller's values onto the controls.
 */
#include "report/ui/tfrxprintdialog.h"
#include "report/ui/frxplacewidget.h"

#include "report/base/tfrxresources.h"
#include "report/output/print/tfrxprinter.h"
#include "report/output/print/tfrxprinters.h"
#include "report/ui/tfrxprintpictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace {

// The driver's own settings of a queue: paper, orientation and tray, as the
// print system's page setup offers them.
bool showPageSetup(QPrinter &printer, int &bin)
{
    // The tray is always reported as -1; the return value only tells whether the user accepted the
    // page setup.
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    bin = -1;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// A null `printers` falls back to PrinterList().
TfrxPrintDialog::TfrxPrintDialog(QWidget *parent, TfrxPrinters *printers)
    : QDialog(parent), m_printers(printers ? printers : PrinterList())
{
    setObjectName(QStringLiteral("TfrxPrintDialog"));
    setModal(true);
    // The 8-point font and the fixed 477 by 263 size go with the hard-coded control rectangles in
    // createControls.
    QFont f = QApplication::font();
    f.setPointSize(8);
    setFont(f);
    setFixedSize(477, 263);
    createControls();
    frxResources()->LocalizeWindow(this, QStringLiteral("TfrxPrintDialog"));
    // The list sits 11 pixels right of its label, whatever the label's text.
    m_printL->adjustSize();
    // This runs after localizing because the label's width depends on its translated text; e.g. a
    // label 40 wide at x 8 puts the list at 8 + 40 + 11 = 59.
    m_printPagesCB->move(m_printL->x() + m_printL->width() + 11, m_printPagesCB->y());
    // Item indexes 0, 1 and 2 are cast straight to and from PageKind by setPageKind() and
    // pageKind(), so the order of these items matters.
    m_printPagesCB->addItems({frxResources()->Get(QStringLiteral("ppAll")), frxResources()->Get(QStringLiteral("ppOdd")),
                              frxResources()->Get(QStringLiteral("ppEven"))});
    m_printPagesCB->setCurrentIndex(0);
    // This is installed each time a print dialog is built.
    TfrxPrinter::setDriverDialog(showPageSetup);
    // Held in a member so chooseOutputFile() calls it; getSaveFileName returns an empty string
    // when the user cancels.
    m_chooseFile = [](QWidget *owner) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Print To File"), QString(),
                                            QStringLiteral("Printer files (*.prn)"));
    };
}

void TfrxPrintDialog::createControls()
{
    // Each rectangle is in pixels within the parent passed, the dialog or one of the group boxes.
    m_printerGB = frxPlaceWidget<QGroupBox>(this, "PrinterGB", QRect(8, 4, 461, 85));
    m_printerCB = frxPlaceWidget<QComboBox>(m_printerGB, "PrinterCB", QRect(12, 20, 341, 22));
    m_printerCB->setIconSize(QSize(16, 16));
    m_propButton = frxPlaceWidget<QPushButton>(m_printerGB, "PropButton", QRect(362, 19, 89, 24));
    m_typeL = frxPlaceWidget<QLabel>(m_printerGB, "TypeL", QRect(12, 50, 44, 14));
    m_printerNameL = frxPlaceWidget<QLabel>(m_printerGB, "PrinterNameL", QRect(60, 50, 270, 14));
    m_whereL = frxPlaceWidget<QLabel>(m_printerGB, "WhereL", QRect(12, 66, 44, 14));
    m_portNameL = frxPlaceWidget<QLabel>(m_printerGB, "PortNameL", QRect(60, 66, 270, 14));
    m_fileCB = frxPlaceWidget<QCheckBox>(m_printerGB, "FileCB", QRect(336, 48, 121, 17));
    m_reverseCB = frxPlaceWidget<QCheckBox>(m_printerGB, "ReverseCB", QRect(336, 64, 121, 17));

    m_pageRangeGB = frxPlaceWidget<QGroupBox>(this, "PageRangeGB", QRect(8, 94, 253, 133));
    m_allRB = frxPlaceWidget<QRadioButton>(m_pageRangeGB, "AllRB", QRect(12, 18, 150, 17));
    m_curPageRB = frxPlaceWidget<QRadioButton>(m_pageRangeGB, "CurPageRB", QRect(12, 38, 150, 17));
    m_pageNumbersRB = frxPlaceWidget<QRadioButton>(m_pageRangeGB, "PageNumbersRB", QRect(12, 58, 64, 17));
    m_pageNumbersE = frxPlaceWidget<QLineEdit>(m_pageRangeGB, "PageNumbersE", QRect(80, 56, 161, 21));
    m_descrL = frxPlaceWidget<QLabel>(m_pageRangeGB, "DescrL", QRect(12, 84, 229, 42));
    m_descrL->setWordWrap(true);
    m_allRB->setChecked(true);

    m_copiesGB = frxPlaceWidget<QGroupBox>(this, "CopiesGB", QRect(268, 94, 201, 133));
    m_copiesL = frxPlaceWidget<QLabel>(m_copiesGB, "CopiesL", QRect(12, 24, 84, 14));
    m_copiesE = frxPlaceWidget<QSpinBox>(m_copiesGB, "CopiesE", QRect(100, 20, 57, 22));
    // A value outside 1..100 given to setCopies is clamped by the spin box.
    m_copiesE->setRange(1, 100);
    m_copiesE->setValue(1);
    m_collateImg = frxPlaceWidget<QLabel>(m_copiesGB, "CollateImg", QRect(12, 56, 100, 44));
    m_collateCB = frxPlaceWidget<QCheckBox>(m_copiesGB, "CollateCB", QRect(120, 70, 17, 17));
    m_collateL = frxPlaceWidget<QLabel>(m_copiesGB, "CollateL", QRect(138, 71, 58, 14));
    m_collateCB->setChecked(true);
    // The filter lets a click on the label's text toggle the checkbox; see eventFilter.
    m_collateL->installEventFilter(this);

    m_printL = frxPlaceWidget<QLabel>(this, "PrintL", QRect(8, 240, 40, 14));
    m_printPagesCB = frxPlaceWidget<QComboBox>(this, "PrintPagesCB", QRect(59, 236, 150, 22));
    m_okB = frxPlaceWidget<QPushButton>(this, "OkB", QRect(306, 234, 75, 25));
    m_cancelB = frxPlaceWidget<QPushButton>(this, "CancelB", QRect(394, 234, 75, 25));
    m_okB->setDefault(true);

    // Through eventFilter, focusing the edit selects the page-numbers button.
    m_pageNumbersE->installEventFilter(this);
    // activated fires only on a user's choice, not on the setCurrentIndex in showEvent, so showing
    // the dialog never changes the current printer.
    connect(m_printerCB, &QComboBox::activated, this, &TfrxPrintDialog::PrinterCBChange);
    connect(m_propButton, &QPushButton::clicked, this, &TfrxPrintDialog::PropButtonClick);
    connect(m_pageNumbersRB, &QRadioButton::clicked, this, &TfrxPrintDialog::PageNumbersRBClick);
    connect(m_collateCB, &QCheckBox::toggled, this, &TfrxPrintDialog::CollateCBClick);
    connect(m_okB, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelB, &QPushButton::clicked, this, &QDialog::reject);
    // Called by hand because setChecked(true) ran before toggled was connected, and the sheets
    // picture must match that first state.
    CollateCBClick();
}

void TfrxPrintDialog::showEvent(QShowEvent *event)
{
    // Cleared first so showing the dialog again does not list the printers twice.
    m_printerCB->clear();
    const QPixmap picture = TfrxPrintPictures::printer();
    for (const QString &name : m_printers->PrinterNames())
        m_printerCB->addItem(QIcon(picture), name);
    // Remembered so done() can restore this printer when the user picks another and then cancels.
    m_savedIndex = m_printers->CurrentIndex();
    m_printerCB->setCurrentIndex(m_savedIndex);
    showPrinterDetails();
    // Centred on the screen's available area; e.g. an area centred at (960, 520) and the dialog's
    // rect centre (238, 131) give a top-left of (722, 389).
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool TfrxPrintDialog::eventFilter(QObject *watched, QEvent *event)
{
    // No return here, so the edit still receives its focus event.
    if (watched == m_pageNumbersE && event->type() == QEvent::FocusIn)
        m_pageNumbersRB->setChecked(true);
    if (watched == m_collateL) {
        // A click toggles when the button comes up, a double click toggles
        // once more; the release that ends a double click is no click.
        if (event->type() == QEvent::MouseButtonRelease) {
            // A double click sends release, double click, release: the first release toggles, the
            // double click toggles back, and the last release is swallowed.
            if (!m_releaseEndsDoubleClick)
                CollateLClick();
            m_releaseEndsDoubleClick = false;
            // Returning true keeps the label itself from handling the event.
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            CollateLClick();
            m_releaseEndsDoubleClick = true;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrxPrintDialog::showPrinterDetails()
{
    // With no current printer both labels are emptied.
    TfrxCustomPrinter *p = m_printers->Current();
    m_printerNameL->setText(p ? p->DeviceName() : QString());
    m_portNameL->setText(p ? p->PortName() : QString());
}

void TfrxPrintDialog::PrinterCBChange(int index)
{
    m_printers->SetCurrentIndex(index);
    showPrinterDetails();
}

void TfrxPrintDialog::PropButtonClick()
{
    if (TfrxCustomPrinter *p = m_printers->Current())
        p->ShowDriverDialog();
}

void TfrxPrintDialog::PageNumbersRBClick()
{
    m_pageNumbersE->setFocus();
}

void TfrxPrintDialog::CollateLClick()
{
    m_collateCB->setChecked(!m_collateCB->isChecked());
}

void TfrxPrintDialog::CollateCBClick()
{
    m_collateImg->setPixmap(TfrxPrintPictures::sheets(m_collateCB->isChecked()));
}

// Returns false only when printing to a file was asked for and no name was chosen; done() then
// turns the accept into a reject.
bool TfrxPrintDialog::chooseOutputFile()
{
    TfrxCustomPrinter *p = m_printers->Current();
    if (!p)
        return true;
    // Cleared first so a file set by an earlier print is not used again when FileCB is off.
    p->setOutputFile(QString());
    if (!m_fileCB->isChecked())
        return true;
    const QString chosen = m_chooseFile ? m_chooseFile(this) : QString();
    if (chosen.isEmpty())
        return false;
    const QFileInfo fi(chosen);
    // The extension is replaced by .prn: "out.txt" and "out" both give "out.prn", and "a.b.txt"
    // gives "a.b.prn" through completeBaseName.
    const QString base = fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
    p->setOutputFile(fi.dir().filePath(base + QStringLiteral(".prn")));
    return true;
}

// Every way of closing ends here: OK, Cancel, Escape and the close button, the last three through
// reject.
void TfrxPrintDialog::done(int result)
{
    if (result == QDialog::Accepted && !chooseOutputFile())
        result = QDialog::Rejected;
    // A saved index below 0 is never restored.
    if (result != QDialog::Accepted && m_savedIndex >= 0 && m_printers->CurrentIndex() != m_savedIndex)
        m_printers->SetCurrentIndex(m_savedIndex);
    QDialog::done(result);
}

void TfrxPrintDialog::setCopies(int copies) { m_copiesE->setValue(copies); }
int TfrxPrintDialog::copies() const { return m_copiesE->value(); }
void TfrxPrintDialog::setCollate(bool collate) { m_collateCB->setChecked(collate); }
bool TfrxPrintDialog::collate() const { return m_collateCB->isChecked(); }
void TfrxPrintDialog::setPageNumbers(const QString &text) { m_pageNumbersE->setText(text); }
QString TfrxPrintDialog::pageNumbers() const { return m_pageNumbersE->text(); }
void TfrxPrintDialog::setReverse(bool reverse) { m_reverseCB->setChecked(reverse); }
bool TfrxPrintDialog::reverse() const { return m_reverseCB->isChecked(); }
void TfrxPrintDialog::setPageKind(PageKind kind) { m_printPagesCB->setCurrentIndex(int(kind)); }

TfrxPrintDialog::PageKind TfrxPrintDialog::pageKind() const
{
    // Bounded to 0..2, so an empty list (index -1) reads as the first kind.
    return PageKind(qBound(0, m_printPagesCB->currentIndex(), 2));
}

// Checking one button unchecks the others, since auto-exclusive radio buttons with the same parent
// form one group.
void TfrxPrintDialog::setRange(PrintRange range)
{
    (range == PrintRange::All ? m_allRB : range == PrintRange::CurrentPage ? m_curPageRB : m_pageNumbersRB)->setChecked(true);
}

TfrxPrintDialog::PrintRange TfrxPrintDialog::range() const
{
    if (m_curPageRB->isChecked())
        return PrintRange::CurrentPage;
    if (m_pageNumbersRB->isChecked())
        return PrintRange::PageNumbers;
    // All is also the answer when no button is checked.
    return PrintRange::All;
}
