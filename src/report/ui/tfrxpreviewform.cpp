/*
 * Implements the preview window: a toolbar built from kToolItems, the TfrxPreview control and a
 * status bar with a page panel and a message panel. Toolbar buttons call the control's operations,
 * and the control's signals (PageChanged, ZoomChanged, PreparingChanged, FirstPageShown,
 * StatusMessage, and the state's ToolChanged) update the page box, the zoom box, the enabled
 * buttons and the cancel button's caption. ApplyOptions is what links the window to a report: it
 * takes the visible buttons, captions and title from the report's preview options, hands the
 * control the report's store, and sets the zoom, its mode and page 1. The cancel button, Esc and
 * the close box stop a run in progress and close the window only when nothing is preparing.
 */
#include "report/ui/tfrxpreviewform.h"

#include "report/base/tfrxresources.h"
#include "report/model/tfrxreport.h"
#include "report/output/print/tfrxprinters.h"
#include "report/output/pages/tfrxpreviewpages.h"
#include "report/ui/tfrxexportmenu.h"
#include "report/ui/tfrxpreview.h"
#include "report/ui/tfrxpreviewicons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Toolbar items in order; an empty name is a separator.
struct ToolItem
{
    // Object name of the widget and key of its icon; empty for a separator.
    const char *name;
    TfrxPreviewButton shownBy;
};

// layoutToolbar reads this array by the index of m_items, and createToolbar appends exactly one
// action per entry in this order, so the two stay matched only if entries are changed here alone.
const ToolItem kToolItems[] = {
    {"PrintB", TfrxPreviewButton::pbPrint},
    {"OpenB", TfrxPreviewButton::pbLoad},
    {"SaveB", TfrxPreviewButton::pbSave},
    {"ExportB", TfrxPreviewButton::pbExport},
    {"FindB", TfrxPreviewButton::pbFind},
    {"", TfrxPreviewButton::pbZoom},
    {"ZoomWholePageB", TfrxPreviewButton::pbZoom},
    {"ZoomPageWidthB", TfrxPreviewButton::pbZoom},
    {"Zoom100B", TfrxPreviewButton::pbZoom},
    {"Zoom50B", TfrxPreviewButton::pbZoom},
    {"ZoomCB", TfrxPreviewButton::pbZoom},
    {"", TfrxPreviewButton(0)}, // page settings or outline
    {"PageSettingsB", TfrxPreviewButton::pbPageSetup},
    {"OutlineB", TfrxPreviewButton::pbOutline},
    {"", TfrxPreviewButton::pbTools},
    {"HandToolB", TfrxPreviewButton::pbTools},
    {"ZoomToolB", TfrxPreviewButton::pbTools},
    {"", TfrxPreviewButton::pbEdit},
    {"NewPageB", TfrxPreviewButton::pbEdit},
    {"DelPageB", TfrxPreviewButton::pbEdit},
    {"DesignerB", TfrxPreviewButton::pbEdit},
    {"", TfrxPreviewButton::pbNavigator},
    {"FirstB", TfrxPreviewButton::pbNavigator},
    {"PriorB", TfrxPreviewButton::pbNavigator},
    {"PageE", TfrxPreviewButton::pbNavigator},
    {"NextB", TfrxPreviewButton::pbNavigator},
    {"LastB", TfrxPreviewButton::pbNavigator},
};

// The engine's "%d" texts: each %d in turn takes the next number.
QString formatInts(QString text, std::initializer_list<int> values)
{
    // The search restarts after each inserted number, so digits are never scanned again; values
    // beyond the %d count are ignored and unused %d stay. E.g. "%d / %d" with {3, 12} gives "3 /
    // 12".
    qsizetype from = 0;
    for (int v : values) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString n = QString::number(v);
        text.replace(at, 2, n);
        from = at + n.size();
    }
    return text;
}

// Buttons that a preparation in progress disables.
const char *const kRunDisabled[] = {"PrintB", "OpenB", "SaveB", "ExportB", "FindB", "PageSettingsB"};
// These buttons are enabled only when no run is preparing and the report's options allow editing.
const char *const kEditButtons[] = {"NewPageB", "DelPageB", "DesignerB"};

} // namespace

TfrxPreviewForm::TfrxPreviewForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrxPreviewForm"));
    // A QDialog, but shown as a normal window with minimise, maximise and close buttons.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QFont f = QApplication::font();
    // Every child widget inherits this 8-point font.
    f.setPointSize(8);
    setFont(f);
    resize(741, 584);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setFixedHeight(29);
    layout->addWidget(m_toolBar);
    m_preview = new TfrxPreview(this);
    layout->addWidget(m_preview, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_pagePanel = new QLabel(m_statusBar);
    m_pagePanel->setObjectName(QStringLiteral("PagePanel"));
    m_pagePanel->setFixedWidth(150);
    m_messagePanel = new QLabel(m_statusBar);
    m_messagePanel->setObjectName(QStringLiteral("MessagePanel"));
    m_statusBar->addWidget(m_pagePanel);
    // The page panel keeps its 150 pixels; the message panel takes the rest of the status bar.
    m_statusBar->addWidget(m_messagePanel, 1);
    layout->addWidget(m_statusBar);

    // The toolbar is built first so its widgets exist when the window is localized.
    createToolbar();
    frxResources()->LocalizeWindow(this, QStringLiteral("TfrxPreviewForm"));

    connect(m_preview, &TfrxPreview::PageChanged, this, &TfrxPreviewForm::updatePageDisplay);
    connect(m_preview, &TfrxPreview::ZoomChanged, this, &TfrxPreviewForm::updateZoomBox);
    connect(m_preview, &TfrxPreview::PreparingChanged, this, &TfrxPreviewForm::preparingChanged);
    // Once a run shows its first page the cancel button reads as cancel; preparingChanged(false)
    // sets it back to the close text.
    connect(m_preview, &TfrxPreview::FirstPageShown, this,
            [this] { m_cancelB->setText(frxResources()->Get(QStringLiteral("clCancel"))); });
    connect(m_preview, &TfrxPreview::StatusMessage, m_messagePanel, &QLabel::setText);
    // The tool buttons show the tool in force, however it was chosen.
    connect(&m_preview->State(), &TfrxPreviewState::ToolChanged, this, [this](TfrxPreviewState::Tool tool) {
        Button(tool == TfrxPreviewState::Tool::HandTool ? "HandToolB" : "ZoomToolB")->setChecked(true);
    });

    // Centred on the primary screen's free area, using the size set above.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Keys go to the preview from the start, so navigation keys work at once.
    m_preview->setFocus();
}

TfrxPreviewForm::~TfrxPreviewForm() = default;

void TfrxPreviewForm::createToolbar()
{
    for (const ToolItem &item : kToolItems) {
        const QString name = QLatin1String(item.name);
        QAction *action = nullptr;
        if (name.isEmpty()) {
            action = m_toolBar->addSeparator();
        } else if (name == QLatin1String("ZoomCB")) {
            m_zoomCB = new QComboBox(m_toolBar);
            m_zoomCB->setObjectName(name);
            // Typed text never becomes an item (NoInsert), so the page width and whole page
            // entries stay at indices 6 and 7, where ZoomCBClick looks for them.
            m_zoomCB->setEditable(true);
            m_zoomCB->setInsertPolicy(QComboBox::NoInsert);
            m_zoomCB->setFixedWidth(100);
            m_zoomCB->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                                QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                                frxResources()->Get(QStringLiteral("zmPageWidth")),
                                frxResources()->Get(QStringLiteral("zmWholePage"))});
            // activated fires only when the user picks an item, not when updateZoomBox sets the
            // text.
            connect(m_zoomCB, &QComboBox::activated, this, &TfrxPreviewForm::ZoomCBClick);
            action = m_toolBar->addWidget(m_zoomCB);
        } else if (name == QLatin1String("PageE")) {
            m_pageE = new QLineEdit(m_toolBar);
            m_pageE->setObjectName(name);
            m_pageE->setFixedWidth(40);
            connect(m_pageE, &QLineEdit::returnPressed, this, &TfrxPreviewForm::PageEEnter);
            action = m_toolBar->addWidget(m_pageE);
        } else {
            auto *button = new QToolButton(m_toolBar);
            button->setObjectName(name);
            button->setAutoRaise(true);
            // Clicking a button leaves the keyboard focus in the preview.
            button->setFocusPolicy(Qt::NoFocus);
            button->setIcon(TfrxPreviewIcons::icon(name));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            button->setFixedHeight(23);
            action = m_toolBar->addWidget(button);
        }
        // E.g. "PrintBAction"; separators are all named "Separator".
        action->setObjectName(name.isEmpty() ? QStringLiteral("Separator") : name + QStringLiteral("Action"));
        // m_items keeps the index of each kToolItems entry for layoutToolbar.
        m_items.append(action);
    }
    // The spacer and the cancel button are not in m_items, so layoutToolbar never hides them.
    auto *spacer = new QWidget(m_toolBar);
    spacer->setFixedWidth(50);
    m_toolBar->addWidget(spacer)->setObjectName(QStringLiteral("SpacerAction"));
    m_cancelB = new QToolButton(m_toolBar);
    m_cancelB->setObjectName(QStringLiteral("CancelB"));
    m_cancelB->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_cancelB->setFixedSize(68, 23);
    m_cancelB->setFocusPolicy(Qt::NoFocus);
    m_toolBar->addWidget(m_cancelB)->setObjectName(QStringLiteral("CancelBAction"));

    Button("HandToolB")->setCheckable(true);
    Button("ZoomToolB")->setCheckable(true);
    Button("HandToolB")->setAutoExclusive(true);
    Button("ZoomToolB")->setAutoExclusive(true);
    // The hand tool is the one checked when the window opens.
    Button("HandToolB")->setChecked(true);

    const std::pair<const char *, void (TfrxPreviewForm::*)()> clicks[] = {
        {"PrintB", &TfrxPreviewForm::PrintBClick},
        {"FindB", &TfrxPreviewForm::FindBClick},
        {"ZoomWholePageB", &TfrxPreviewForm::ZoomWholePageBClick},
        {"ZoomPageWidthB", &TfrxPreviewForm::ZoomPageWidthBClick},
        {"Zoom100B", &TfrxPreviewForm::Zoom100BClick},
        {"Zoom50B", &TfrxPreviewForm::Zoom50BClick},
        {"PageSettingsB", &TfrxPreviewForm::PageSettingsBClick},
        {"HandToolB", &TfrxPreviewForm::HandToolBClick},
        {"ZoomToolB", &TfrxPreviewForm::ZoomToolBClick},
        {"FirstB", &TfrxPreviewForm::FirstBClick},
        {"PriorB", &TfrxPreviewForm::PriorBClick},
        {"NextB", &TfrxPreviewForm::NextBClick},
        {"LastB", &TfrxPreviewForm::LastBClick},
        {"CancelB", &TfrxPreviewForm::CancelBClick},
    };
    // Each name in the table must match a button made above, since Button's result is used
    // unchecked.
    for (const auto &[name, slot] : clicks)
        connect(Button(name), &QToolButton::clicked, this, slot);

    // The export menu pops up at once on a click, with no separate arrow.
    m_exportMenu = new TfrxExportMenu(m_preview, this);
    QToolButton *exportB = Button("ExportB");
    exportB->setMenu(m_exportMenu);
    exportB->setPopupMode(QToolButton::InstantPopup);
    // Ctrl+E goes through ExportBClick, which opens the menu only when the button is visible and
    // enabled.
    auto *exportKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(exportKey, &QShortcut::activated, this, &TfrxPreviewForm::ExportBClick);
    // Enter typed into the zoom box applies the typed text.
    connect(m_zoomCB->lineEdit(), &QLineEdit::returnPressed, this, &TfrxPreviewForm::ApplyZoomText);
}

QToolButton *TfrxPreviewForm::Button(const char *name) const
{
    // Searches all descendants by object name and returns the first match, or null.
    return findChild<QToolButton *>(QLatin1String(name));
}

void TfrxPreviewForm::layoutToolbar()
{
    using B = TfrxPreviewButton;
    const auto has = [this](B b) { return m_buttons.testFlag(b); };
    for (int i = 0; i < m_items.size(); ++i) {
        const ToolItem &item = kToolItems[i];
        bool visible;
        if (QLatin1String(item.name).isEmpty()) {
            // The separator before page settings and the outline shows when either of them does;
            // every other separator follows the group of buttons after it.
            if (item.shownBy == B(0))
                visible = has(B::pbPageSetup) || has(B::pbOutline);
            else
                visible = has(item.shownBy);
        } else {
            visible = has(item.shownBy);
        }
        m_items[i]->setVisible(visible);
    }
}

void TfrxPreviewForm::ApplyOptions(TfrxReport *report)
{
    TfrxPreviewOptions *o = report->PreviewOptions();
    m_maximized = o->Maximized();
    m_allowEdit = o->AllowEdit();
    m_buttons = o->Buttons();
    layoutToolbar();
    // With captions on, text is shown beside every icon.
    const Qt::ToolButtonStyle style = o->ShowCaptions() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QToolButton *b : m_toolBar->findChildren<QToolButton *>())
        if (b != m_cancelB)
            b->setToolButtonStyle(style);
    // The title is replaced only when the report has a name.
    if (!report->ReportOptions()->Name().isEmpty())
        setWindowTitle(report->ReportOptions()->Name());

    // Given first, so the control's find, print and save keys follow the same options as the
    // toolbar.
    m_preview->SetButtons(m_buttons);
    m_preview->SetReport(report, report->PreviewPages());
    // SetZoom resets the mode to default, so the options' mode must be set after it; when that
    // mode is default the options' zoom stays.
    m_preview->SetZoom(o->Zoom());
    m_preview->SetZoomMode(o->ZoomMode());
    enableButtons();
    // A search from an earlier report cannot be repeated with F3 or shown as found.
    m_preview->Search().SetMade(false);
    m_preview->Search().ClearFound();
    // The list is rebuilt for this store, the zoom fitted to it, and the view moved to page 1.
    m_preview->UpdatePages();
    m_preview->UpdateZoom();
    m_preview->SetPageNo(1);
}

void TfrxPreviewForm::enableButtons()
{
    const bool preparing = m_preview->Preparing();
    for (const char *name : kRunDisabled)
        Button(name)->setEnabled(!preparing);
    for (const char *name : kEditButtons)
        Button(name)->setEnabled(!preparing && m_allowEdit);
}

void TfrxPreviewForm::preparingChanged(bool preparing)
{
    if (preparing) {
        for (const char *name : kRunDisabled) {
            // A button held down at that moment is released before it is disabled.
            Button(name)->setDown(false);
            Button(name)->setEnabled(false);
        }
        for (const char *name : kEditButtons)
            Button(name)->setEnabled(false);
        return;
    }
    // At the end of a run the caption becomes close, the object's URL text goes, and the buttons
    // follow enableButtons' rules.
    m_cancelB->setText(frxResources()->Get(QStringLiteral("clClose")));
    m_messagePanel->clear();
    enableButtons();
}

void TfrxPreviewForm::updatePageDisplay(int pageNo)
{
    const int count = m_preview->PageCount();
    TfrxPreviewPages *pages = m_preview->PreviewPages();
    // During the first pass of a preparation the panel shows the first-pass text with the count so
    // far; otherwise the page-of text gets the page and the count.
    const bool firstPass = m_preview->Preparing() && pages && pages->Pass() == TfrxPass::First;
    if (firstPass)
        m_pagePanel->setText(frxResources()->Get(QStringLiteral("clFirstPass")) + QString::number(count));
    else
        m_pagePanel->setText(formatInts(frxResources()->Get(QStringLiteral("clPageOf")), {pageNo, count}));
    // The page box always shows the current number, even while the first-pass text is displayed.
    m_pageE->setText(QString::number(pageNo));
}

void TfrxPreviewForm::updateZoomBox(double zoom)
{
    // Kept so ApplyZoomText can tell the displayed zoom from a new entry.
    m_shownZoomText = TfrxPreviewState::ZoomText(zoom);
    m_zoomCB->setEditText(m_shownZoomText);
}

void TfrxPreviewForm::ApplyZoomText()
{
    // Enter reaches here more than once (the line edit, then the box); what
    // the box shows of the zoom itself is no new request: taking it again
    // would round the zoom to whole percent.
    if (m_zoomCB->currentText() != m_shownZoomText)
        applyZoom(m_zoomCB->currentText());
    // Focus returns to the preview whether or not the zoom changed.
    m_preview->setFocus();
}

void TfrxPreviewForm::applyZoom(const QString &text)
{
    double zoom = 0;
    bool empty = false;
    // Empty text is ignored silently; any other unparsable text gets a message and the box shows
    // the current zoom again.
    if (TfrxPreviewState::ParseZoomText(text, zoom, &empty)) {
        m_preview->SetZoom(zoom);
    } else if (!empty) {
        showError(QStringLiteral("'%1' geçerli bir yakınlaştırma değeri değil. Yüzde olarak bir sayı girin (örneğin 150).")
                      .arg(text.trimmed()));
        updateZoomBox(m_preview->Zoom());
    }
}

void TfrxPreviewForm::ZoomCBClick(int index)
{
    // 6 and 7 are the page width and whole page entries in the order addItems put them; the
    // percent items are parsed like typed text.
    if (index == 6)
        m_preview->SetZoomMode(TfrxZoomMode::zmPageWidth);
    else if (index == 7)
        m_preview->SetZoomMode(TfrxZoomMode::zmWholePage);
    else
        applyZoom(m_zoomCB->itemText(index));
    m_preview->setFocus();
}

void TfrxPreviewForm::showError(const QString &text)
{
    QMessageBox::critical(this, frxResources()->Get(QStringLiteral("mbError")), text);
}

// --- buttons

void TfrxPreviewForm::PrintBClick()
{
    // Without a real printer only the message shows.
    if (!PrinterList()->HasRealPrinters()) {
        showError(frxResources()->Get(QStringLiteral("clNoPrinters")));
    } else {
        try {
            m_preview->PrintFromPreview();
        } catch (const std::exception &e) {
            showError(QString::fromUtf8(e.what()));
        }
    }
    // The window is left enabled whatever printing did.
    setEnabled(true);
}

void TfrxPreviewForm::ExportBClick()
{
    QToolButton *exportB = Button("ExportB");
    // Ctrl+E respects the button options and the disabling during a run.
    if (exportB->isVisibleTo(this) && exportB->isEnabled())
        exportB->showMenu();
}

void TfrxPreviewForm::FindBClick() { m_preview->FindText(); }
void TfrxPreviewForm::ZoomWholePageBClick() { m_preview->SetZoomMode(TfrxZoomMode::zmWholePage); }
void TfrxPreviewForm::ZoomPageWidthBClick() { m_preview->SetZoomMode(TfrxZoomMode::zmPageWidth); }
void TfrxPreviewForm::Zoom100BClick() { m_preview->SetZoom(1.0); }
// Zoom50B selects the two-column mode; the zoom then comes from the window's width.
void TfrxPreviewForm::Zoom50BClick() { m_preview->SetZoomMode(TfrxZoomMode::zmManyPages); }
void TfrxPreviewForm::PageSettingsBClick() { m_preview->PageSetup(); }
void TfrxPreviewForm::HandToolBClick() { m_preview->SetTool(TfrxPreview::Tool::HandTool); }
void TfrxPreviewForm::ZoomToolBClick() { m_preview->SetTool(TfrxPreview::Tool::ZoomTool); }
void TfrxPreviewForm::FirstBClick() { m_preview->GoFirst(); }
void TfrxPreviewForm::PriorBClick() { m_preview->GoPrior(); }
void TfrxPreviewForm::NextBClick() { m_preview->GoNext(); }
void TfrxPreviewForm::LastBClick() { m_preview->GoLast(); }

void TfrxPreviewForm::PageEEnter()
{
    bool ok = false;
    // Any whole number is accepted and clamped by SetPageNo, e.g. 99 with 12 pages shows page 12.
    const int n = m_pageE->text().trimmed().toInt(&ok);
    if (!ok) {
        showError(QStringLiteral("'%1' geçerli bir sayfa numarası değil.").arg(m_pageE->text().trimmed()));
        // After a bad entry the box shows the current page again.
        m_pageE->setText(QString::number(m_preview->PageNo()));
        return;
    }
    m_preview->SetPageNo(n);
    m_preview->setFocus();
}

void TfrxPreviewForm::CancelBClick()
{
    // During a run this only stops the report and the window stays open; preparingChanged(false)
    // then makes the button a close button.
    if (m_preview->Preparing()) {
        if (TfrxReport *report = m_preview->Report())
            report->StopReport();
        return;
    }
    QDialog::reject();
}

// Sending rejections through CancelBClick makes Esc during a run stop the run instead of closing
// the window.
void TfrxPreviewForm::reject()
{
    // Esc and the window's own close requests come here.
    CancelBClick();
}

void TfrxPreviewForm::closeEvent(QCloseEvent *event)
{
    // Closing is refused while a run is preparing; the cancel button stops it instead.
    if (m_preview->Preparing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrxPreviewForm::keyPressEvent(QKeyEvent *event)
{
    // Esc is handled here and not by QDialog, so it follows the same rule as the cancel button.
    if (event->key() == Qt::Key_Escape) {
        CancelBClick();
        return;
    }
    // Enter in the zoom box and the page box is taken by their own
    // returnPressed; it never closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Other keys keep QDialog's handling.
    QDialog::keyPressEvent(event);
}
