/*
 * Builds the main window by hand at a fixed geometry and wires it to the register. The
 * constructor's order matters: the options and the opened register come first, then the data
 * sources, then the panels that bind to them, then the work classes that take those panels, and
 * last the dataset handlers and connections that call into the work classes. The first showing
 * fills the lists, and closing backs up the register and saves the window's settings. Once
 * FormCreate has installed the idle handler, AppIdle keeps buttons and the toolbar's checked state
 * in step. The destructor deletes the children before the members, so no control outlives its
 * dataset.
 */
#include "app/tform1.h"

#include "app/appicons.h"
#include "app/backupactions.h"
#include "app/choicelists.h"
#include "app/dataentrypanel.h"
#include "app/hinttracker.h"
#include "app/idlehandler.h"
#include "app/importdialog.h"
#include "app/mainreports.h"
#include "app/mainwindowsettings.h"
#include "app/panelstatusbar.h"
#include "app/recordpage.h"
#include "app/recordpageactions.h"
#include "app/referralactions.h"
#include "app/referralpanel.h"
#include "app/serverpasswordprompt.h"
#include "app/staffcolumn.h"
#include "app/staffregister.h"
#include "app/tckimlikwarning.h"
#include "app/tdcmintray.h"
#include "app/tform2.h"
#include "app/toolbarbutton.h"
#include "platform/localeformats.h"
#include "platform/singleinstance.h"
#include "records/db/maindatasets.h"
#include "records/ui/datasource.h"
#include "records/ui/errorbox.h"
#include "records/ui/guardedslot.h"
#include "records/ui/hinttext.h"
#include "records/ui/programfont.h"
#include "records/ui/tsrdbgrid.h"
#include "settings/databasesettings.h"
#include "settings/programoptions.h"
#include "settings/tayarfrm.h"
#include "stats/statspanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Client area in pixels. The work area's height is what the toolbar and status bar leave: 407 - 48
// - 19 = 340.
constexpr int ClientWidth = 601;
constexpr int ClientHeight = 407;
constexpr int ToolBarHeight = 48;
constexpr int StatusBarHeight = 19;
// The staff column's width; the work panels get the remaining 601 - 185 = 416 pixels.
constexpr int StaffColumnWidth = 185;

// The settings window changes the options in force when it is shown (it reads
// the settings file again) and when it closes; while the clerk works in it the
// list button and the automatic date stay as they were.
bool settingsWindowActive()
{
    // Only the active window counts, so a settings window that is open but not in front does not
    // freeze the idle updates.
    return qobject_cast<TAyarFrm *>(QApplication::activeWindow()) != nullptr;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(" Lodera 2.3"));
    setWindowIcon(AppIcons::programIcon());
    // A fixed-size window with minimize and close buttons and no maximize.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(ProgramFont::standard());
    setFixedSize(ClientWidth, ClientHeight);

    // The options come first because StatsPanel and the work classes take a reference to them.
    m_options = std::make_unique<ProgramOptions>();
    // The database comes first: every bound control below needs its dataset.
    // Lodera.ini says where the register is: the file of the working folder,
    // or a server (whose password may be asked here, before any window shows).
    m_data = std::make_unique<db::MainDatasets>();
    const DatabaseSettings where = DatabaseSettings::load();
    // The password is asked only for a server; a file register is opened by a name relative to the
    // working folder.
    if (where.server)
        m_data->openServer(where.address(), ServerPasswordPrompt::prompt());
    else
        m_data->open(QStringLiteral("Data.ssd"));
    m_reports = std::make_unique<MainReports>(*m_data, this);

    // The sources are children of the window, so the destructor's sweep deletes them together with
    // the controls, before m_data goes.
    DataSource1 = new DataSource(&m_data->Query1, this);
    DataSource2 = new DataSource(&m_data->QueryDetail, this);
    DataSource3 = new DataSource(&m_data->Table1, this);
    DataSource4 = new DataSource(&m_data->TableUnvan, this);
    DataSource5 = new DataSource(&m_data->TableSKurum, this);
    DataSource6 = new DataSource(&m_data->QIstatistik, this);
    DataSource7 = new DataSource(&m_data->ADOQuery1, this);

    buildToolBar();
    buildWorkArea();
    // Panel index 1 is the one BilgiBari and the T.C. kimlik boxes write to.
    StatusBar1 = new PanelStatusBar({180}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, ClientHeight - StatusBarHeight, ClientWidth, StatusBarHeight);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Hakkında"), this, &TForm1::ToolBtn5Click);
    PopupMenu1->addSeparator();
    // "Aç" brings the window back from the tray through A1Click.
    PopupMenu1->addAction(QStringLiteral("Aç"), this, &TForm1::A1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Kapat"), this, &TForm1::ToolBtn6Click);
    // Made after the menu it is given; as a child of the window it watches the window's state.
    DCMinTray1 = new TDCMinTray(this);
    DCMinTray1->setHint(QStringLiteral("Lodera Programı"));
    DCMinTray1->setPopupMenu(PopupMenu1);

    // createWork needs every panel and the status bar, and the handlers installed after it call
    // into the work classes, so this order must hold.
    createWork();
    installDatasetHandlers();
    connectHandlers();
    // The handler was installed just above, so this runs the after-scroll work once for the row
    // that is current at opening.
    m_staff->Query1AfterScroll();
    // When another copy is running, FormCreate sets m_startAllowed false and returns before making
    // the idle and hint handlers.
    FormCreate();
}

TForm1::~TForm1()
{
    // The controls reach into the datasets until they are gone, so they go
    // first; the datasets and the connection follow with the members.
    QList<QPointer<QObject>> owned;
    // The children are held by QPointer because deleting one child can delete others; a child
    // already gone reads as null, and deleting null does nothing.
    for (QObject *child : children())
        owned << child;
    for (const QPointer<QObject> &child : owned)
        delete child.data();
}

void TForm1::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // One pixel down and two shorter than ToolBarHeight, so the edge lines at y 0 and y 47 frame
    // it.
    ToolBar1->setGeometry(0, 1, ClientWidth, ToolBarHeight - 2);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContentsMargins(2, 2, 2, 2);
    // The edge lines above and below the toolbar.
    for (int y : {0, ToolBarHeight - 1}) {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(0, y, ClientWidth, 1);
    }

    auto button = [this](const char *name, const char *caption, const char *hint, int picture,
                         bool check) {
        auto *b = new ToolBarButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        b->setIcon(AppIcons::picture(picture));
        b->setCheckable(check);
        // Buttons take no focus, so a click leaves the focus in the box being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(57, 36);
        hinttext::apply(b, QString::fromUtf8(hint), ShowTip::Yes);
        ToolBar1->addWidget(b);
        return b;
    };
    auto separator = [this] {
        auto *gap = new QWidget(ToolBar1);
        gap->setFixedSize(8, 36);
        ToolBar1->addWidget(gap);
    };
    // Checked at start because the referral panel is the one shown first; AppIdle keeps the three
    // panel buttons' checks in step afterwards.
    ToolBtn1 = button("ToolBtn1", "Sevk Ver", "Sevk Hazırla", 4, true);
    ToolBtn1->setChecked(true);
    ToolBtn2 = button("ToolBtn2", " Bilgi Girişi ", "Bilgi Girişi", 0, true);
    separator();
    ToolBtn3 = button("ToolBtn3", "İstatistik",
                      "İstatistikler|Kullanabilmek için ayarlar penceresinden ilgili bölümü açınız.", 5,
                      true);
    separator();
    // "Ayarlar", "Hakkında" and "Kapat" are not checkable: they open a window or close the program
    // instead of switching a panel.
    ToolBtn4 = button("ToolBtn4", "Ayarlar", "Ayarlar", 1, false);
    separator();
    ToolBtn5 = button("ToolBtn5", "Hakkında", "Program Hakkında", 2, false);
    separator();
    ToolBtn6 = button("ToolBtn6", "Kapat", "Programı Kapat", 3, false);
}

void TForm1::buildWorkArea()
{
    const int top = ToolBarHeight;
    const int height = ClientHeight - ToolBarHeight - StatusBarHeight;

    Panel1 = new StaffColumn(DataSource1, this);
    Panel1->setGeometry(0, top, StaffColumnWidth, height);

    Panel3 = new BevelPanel(this, Bevel::None, Bevel::None, 4);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(StaffColumnWidth, top, ClientWidth - StaffColumnWidth, height);
    // All three work panels get this same rect, so they overlap exactly and showPanel decides
    // which one is seen.
    const QRect work = Panel3->contentsRect();

    Panel4 = new ReferralPanel(DataSource1, DataSource2, DataSource3, Panel3);
    Panel4->setGeometry(work);

    Panel6 = new DataEntryPanel({DataSource1, DataSource2, DataSource3, DataSource4, DataSource5},
                                Panel3);
    Panel6->setGeometry(work);
    Panel6->hide();

    Panel16 = new StatsPanel({DataSource1, DataSource6, DataSource7},
                             {m_reports->RpDetay(), m_reports->RpKisisel()}, *m_options, Panel3);
    Panel16->setGeometry(work);
    // Kept so that connectHandlers can make the stats panel's button lead back to the referral
    // panel.
    Button4 = Panel16->Button4;
    Panel16->hide();
}

// The classes that do the work behind the controls. They come after the
// controls, so the destructor's sweep of the children deletes them after the
// controls too, as it did the window's own handlers.
void TForm1::createWork()
{
    m_staff = new StaffRegister(*m_data, *m_options, Panel1, StatusBar1, this);
    m_pages = new RecordPageActions(*m_data, Panel6, this);
    m_lists = new ChoiceLists(*m_data, Panel4, Panel6, this);
    m_referral = new ReferralActions(*m_data, *m_reports, *m_options, Panel4, Panel6, this);
    // MainWindowSettings takes the two panels and the connection it reads and writes the window's
    // keys for.
    m_settings = std::make_unique<MainWindowSettings>(*Panel4, *Panel6, m_data->Connection1);
    m_backup = new BackupActions(*m_data, *m_options, this);
}

void TForm1::installDatasetHandlers()
{
    // After its own rules, a row is checked for a wrongly typed T.C. kimlik number.
    m_data->Query1.setBeforePost([this](db::Dataset &) {
        m_pages->Query1BeforePost();
        Panel6->tcKimlikStaff->beforePost();
    });
    m_data->Query1.setAfterScroll([this](db::Dataset &) { m_staff->Query1AfterScroll(); });
    m_data->QueryDetail.setBeforePost([this](db::Dataset &) {
        m_pages->QueryDetailBeforePost();
        Panel6->tcKimlikDependant->beforePost();
    });
    // Table1 gets only its page's rules; no T.C. kimlik box is checked for it.
    m_data->Table1.setBeforePost([this](db::Dataset &) { m_pages->Table1BeforePost(); });
}

void TForm1::connectHandlers()
{
    connectGuarded(ToolBtn1, &QToolButton::clicked, this, &TForm1::ToolBtn1Click);
    connectGuarded(ToolBtn2, &QToolButton::clicked, this, &TForm1::ToolBtn2Click);
    connectGuarded(ToolBtn3, &QToolButton::clicked, this, &TForm1::ToolBtn3Click);
    connectGuarded(ToolBtn4, &QToolButton::clicked, this, &TForm1::ToolBtn4Click);
    connectGuarded(ToolBtn5, &QToolButton::clicked, this, &TForm1::ToolBtn5Click);
    connectGuarded(ToolBtn6, &QToolButton::clicked, this, &TForm1::ToolBtn6Click);
    // Panel6's Button2 and the stats panel's Button4 both return to the referral panel, as
    // ToolBtn1 does.
    connectGuarded(Panel6->Button2, &QPushButton::clicked, this, &TForm1::ToolBtn1Click);
    connectGuarded(Button4, &QPushButton::clicked, this, &TForm1::ToolBtn1Click);
    // TabSet1Change turns Notebook1 to the same index, so the tabs and the notebook's pages must
    // be in the same order.
    connectGuarded(Panel6->TabSet1, &QTabBar::currentChanged, this, &TForm1::TabSet1Change);

    connectGuarded(Panel4->RbYakini, &QRadioButton::clicked, m_referral, &ReferralActions::RbYakiniClick);
    connectGuarded(Panel4->BtnTarih, &QToolButton::clicked, m_referral, &ReferralActions::BtnTarihClick);
    connectGuarded(Panel4->BtnHasta, &QPushButton::clicked, m_referral, &ReferralActions::BtnHastaClick);
    connectGuarded(Panel4->BtnDis, &QPushButton::clicked, m_referral, &ReferralActions::BtnDisClick);
    connectGuarded(Panel4->SpeedButton1, &QToolButton::clicked, m_referral, &ReferralActions::SpeedButton1Click);

    connectGuarded(Panel1->Edit1, &QLineEdit::textChanged, m_staff, &StaffRegister::Edit1Change);
    connectGuarded(Panel1->SpeedButton2, &QToolButton::clicked, m_staff, &StaffRegister::SpeedButton2Click);
    connectGuarded(Panel1->DBGrid1, &TSrDBGrid::titleClicked, m_staff, &StaffRegister::DBGrid1TitleClick);
    connectGuarded(Panel1->DBGrid1, &TSrDBGrid::mouseMoved, m_staff, &StaffRegister::DBGrid1MouseMove);
    connectGuarded(Panel1->DBGrid1, &TSrDBGrid::entered, m_referral, &ReferralActions::DBGrid1Enter);

    using Action = void (RecordPageActions::*)();
    // One row for each record page: its three buttons go to that page's Ekle, Sil and Kaydet
    // handlers.
    const struct {
        RecordPage *page;
        Action ekle, sil, kaydet;
    } pages[] = {
        {Panel6->personel, &RecordPageActions::PBtnEkleClick, &RecordPageActions::PBtnSilClick,
         &RecordPageActions::PBtnKaydetClick},
        {Panel6->yetkili, &RecordPageActions::YBtnEkleClick, &RecordPageActions::YBtnSilClick,
         &RecordPageActions::YBtnKaydetClick},
        {Panel6->unvan, &RecordPageActions::UBtnEkleClick, &RecordPageActions::UBtnSilClick,
         &RecordPageActions::UBtnKaydetClick},
        {Panel6->aile, &RecordPageActions::ABtnEkleClick, &RecordPageActions::ABtnSilClick,
         &RecordPageActions::ABtnKaydetClick},
        {Panel6->saglik, &RecordPageActions::SBtnEkleClick, &RecordPageActions::SBtnSilClick,
         &RecordPageActions::SBtnKaydetClick},
    };
    for (const auto &p : pages) {
        connectGuarded(p.page->BtnEkle, &QPushButton::clicked, m_pages, p.ekle);
        connectGuarded(p.page->BtnSil, &QPushButton::clicked, m_pages, p.sil);
        connectGuarded(p.page->BtnKaydet, &QPushButton::clicked, m_pages, p.kaydet);
    }
    // A changed title row rebuilds the title lists, and a changed health institution row refills
    // that list, so the choices elsewhere follow at once.
    Panel6->unvan->setAfterChange([this] { m_lists->RefreshTitleLists(); });
    Panel6->saglik->setAfterChange([this] { m_lists->RefillHealthInstitutions(); });
    // The T.C. kimlik boxes say what is wrong in the message panel; a number
    // the clerk chose to correct brings its page into view.
    for (const auto &box : {std::pair{Panel6->tcKimlikStaff, 0}, std::pair{Panel6->tcKimlikDependant, 4}}) {
        box.first->setStatusPanel(StatusBar1, 1);
        box.first->setReveal([this, tab = box.second] {
            ToolBtn2Click();
            Panel6->TabSet1->setCurrentIndex(tab);
        });
    }
    connect(m_options.get(), &ProgramOptions::alphabeticalOrderRequested, m_staff, [this] {
        // This connection does not go through connectGuarded, so the lambda guards the reorder
        // itself.
        ErrorBox::guard([this] { m_staff->reopenOrdered(); });
    });
    // "Dışarıdan Al…": a staff list from a file. Pending edits are stored
    // first; afterwards the list is read again in its usual order, without a
    // search, so the new rows show.
    connect(Panel6->PBtnDisaridanAl, &QPushButton::clicked, this, [this] {
        ErrorBox::guard([this] {
            // A throw here ends the lambda before the import dialog opens.
            m_data->Query1.checkBrowseMode();
            // When the dialog reports no import, the lists stay as they were.
            if (!ImportDialog::run(this, m_data->Connection1))
                return;
            // The blocker keeps Edit1's textChanged from reaching StaffRegister::Edit1Change while
            // the box is cleared, so no search runs before the list is read again.
            const QSignalBlocker quiet(Panel1->Edit1);
            Panel1->Edit1->clear();
            if (m_options->value().alphabetical)
                m_staff->reopenOrdered();
            else
                db::MainDatasets::replaceStatement(m_data->Query1, db::MainDatasets::staffAll());
            // The statistics query is run again only while it is open; a closed one stays closed.
            if (m_data->ADOQuery1.isActive())
                m_data->ADOQuery1.requery();
        });
    });
    // A restored register: the lists as at the window's showing, no search.
    connect(m_backup, &BackupActions::registerReplaced, this, [this] {
        ErrorBox::guard([this] {
            // As in the import above: the search box is cleared without starting a search, then
            // the staff list and both choice lists are filled again.
            const QSignalBlocker quiet(Panel1->Edit1);
            Panel1->Edit1->clear();
            m_staff->showInChosenOrder();
            m_lists->RefreshTitleLists();
            m_lists->RefillHealthInstitutions();
        });
    });
}

void TForm1::connectSettingsWindow(TAyarFrm &window)
{
    // Connecting the same window twice would run each backup twice. The guarded pointer turns null
    // when that window is destroyed, so a later window gets connected.
    if (m_connectedSettings == &window)
        return;
    m_connectedSettings = &window;
    connectGuarded(&window, &TAyarFrm::backupNowRequested, m_backup, &BackupActions::backupNow);
    connectGuarded(&window, &TAyarFrm::restoreRequested, m_backup, &BackupActions::chooseAndRestore);
    // The "Yedekleme" tab is all about the file: over a register on a server
    // it stays in view, greyed, and its tip says why.
    if (!m_backup->available()) {
        window.TabSheet4->setEnabled(false);
        window.TabSheet4->setToolTip(BackupActions::serverRegisterText());
    }
}

void TForm1::FormCreate()
{
    m_instance = std::make_unique<SingleInstance>();
    // On success the single-instance lock is kept in m_instance for the window's lifetime; on
    // failure it is dropped at once.
    if (!m_instance->tryAcquire()) {
        m_instance.reset();
        m_startAllowed = false;
        QMessageBox::information(nullptr, QApplication::applicationName(),
                                 QStringLiteral("Program zaten çalışıyor. İkinci kez başlatamazsınız!"),
                                 QMessageBox::Ok);
        // Returning here leaves no idle or hint handler, so nothing runs; the caller must check
        // startAllowed and end the program.
        return;
    }
    m_idle = new IdleHandler([this] { AppIdle(); }, this);
    m_hints = new HintTracker([this](const QString &hint) { BilgiBari(hint); }, this);
    Panel6->TabSet1->setCurrentIndex(0);
    Panel6->Notebook1->setCurrentIndex(0);
    // The stats panel's second date starts at today.
    Panel16->DateTimePicker2->setDate(QDate::currentDate());
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimized window shows it again; the lists are filled once.
    if (!m_shown) {
        m_shown = true;
        // Centred on the desktop, as the office has always found it.
        if (const QScreen *screen = this->screen()) {
            // frameGeometry includes the title bar, so the whole frame is centred, not only the
            // client area.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        FormShow();
    }
}

void TForm1::FormShow()
{
    // Runs only once, at the first showing, after the window has been placed.
    m_settings->load();
    m_staff->showInChosenOrder();
    m_lists->fillAtShow();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
    // "Kapat" in the tray icon's menu closes a hidden window: the tray ends
    // the program then, and its icon goes with the window.
    DCMinTray1->OwnerClosed();
}

void TForm1::FormClose()
{
    // Never stops the closing; a failure is only a warning.
    m_backup->closingBackup();
    // The window's settings are saved after the backup, whatever the backup's result.
    m_settings->save();
}

void TForm1::changeEvent(QEvent *event)
{
    // Only forwards; the tray follows the window state through its own event filter.
    QWidget::changeEvent(event);
}

void TForm1::AppIdle()
{
    using State = db::DatasetState;
    auto editing = [](const db::Dataset &ds) {
        return ds.state() == State::Edit || ds.state() == State::Insert;
    };
    // Each Kaydet button is enabled only while its dataset is in Edit or Insert, the only states
    // with something to store.
    Panel6->personel->BtnKaydet->setEnabled(editing(m_data->Query1));
    // While RbKendi is chosen, GroupBox1 is held 54 pixels high; comparing first avoids a resize
    // on every idle turn.
    if (Panel4->RbKendi->isChecked() && Panel4->GroupBox1->height() != 54)
        Panel4->GroupBox1->resize(Panel4->GroupBox1->width(), 54);
    Panel6->aile->BtnKaydet->setEnabled(editing(m_data->QueryDetail));
    Panel6->yetkili->BtnKaydet->setEnabled(editing(m_data->Table1));
    Panel6->unvan->BtnKaydet->setEnabled(editing(m_data->TableUnvan));
    Panel6->saglik->BtnKaydet->setEnabled(editing(m_data->TableSKurum));

    // A panel button is checked when the other two panels are hidden. isVisibleTo(Panel3) keeps
    // the answer right while the main window itself is hidden in the tray.
    ToolBtn1->setChecked(!Panel6->isVisibleTo(Panel3) && !Panel16->isVisibleTo(Panel3));
    ToolBtn2->setChecked(!Panel4->isVisibleTo(Panel3) && !Panel16->isVisibleTo(Panel3));
    ToolBtn3->setChecked(!Panel4->isVisibleTo(Panel3) && !Panel6->isVisibleTo(Panel3));

    const SettingsOptions &options = m_options->value();
    // SpeedButton1 is usable only while EdCikis has text.
    Panel4->SpeedButton1->setEnabled(!Panel4->EdCikis->text().isEmpty());
    if (!settingsWindowActive())
        Panel1->SpeedButton2->setEnabled(options.filterSearch);
    // With the automatic date on, EdTarih is set to today on every idle turn, which also moves it
    // on past midnight; writing only when the text differs avoids a change on each turn.
    if (options.autoExitDate && !settingsWindowActive()) {
        const QString today = platform::shortDate(QDate::currentDate());
        if (Panel4->EdTarih->text() != today)
            Panel4->EdTarih->setText(today);
    }
    // BtnTarih is usable only while the date box is empty.
    Panel4->BtnTarih->setEnabled(Panel4->EdTarih->text().isEmpty());
    // Statistics can be opened unless the options say they are not kept.
    ToolBtn3->setEnabled(options.statistics != StatisticsMode::NotKept);
}

void TForm1::BilgiBari(const QString &longHint)
{
    // A space leads the text, as the T.C. kimlik warnings write theirs.
    StatusBar1->setPanelText(1, QLatin1Char(' ') + longHint);
}

void TForm1::showPanel(QWidget *panel)
{
    // Every other panel is hidden before the chosen one is shown, so exactly one work panel is
    // visible afterwards.
    for (QWidget *p : {static_cast<QWidget *>(Panel4), static_cast<QWidget *>(Panel6),
                       static_cast<QWidget *>(Panel16)})
        if (p != panel)
            p->hide();
    panel->show();
}

void TForm1::ToolBtn1Click() { showPanel(Panel4); }
void TForm1::ToolBtn2Click() { showPanel(Panel6); }
void TForm1::ToolBtn3Click() { showPanel(Panel16); }

void TForm1::ToolBtn4Click()
{
    // With no AyarFrm the button does nothing; otherwise its backup buttons are connected before
    // the window is shown.
    if (AyarFrm) {
        connectSettingsWindow(*AyarFrm);
        AyarFrm->exec();
    }
}

void TForm1::ToolBtn5Click()
{
    // Held by QPointer because exec runs a nested event loop in which the dialog may be deleted;
    // deleting a null pointer then does nothing.
    QPointer<TForm2> about = new TForm2(this);
    about->exec();
    delete about.data();
}

// Goes through closeEvent, so the closing backup, the settings save and the tray's OwnerClosed all
// run.
void TForm1::ToolBtn6Click() { close(); }

void TForm1::A1Click()
{
    // The same path as the tray icon's double click, used by the menu's "Aç".
    DCMinTray1->RestoreFromTray();
}

void TForm1::TabSet1Change(int index)
{
    // Keeps the notebook's page on the same index as the chosen tab.
    Panel6->Notebook1->setCurrentIndex(index);
}
