#pragma once
// The main window. It owns the database connection with the seven datasets
// and every long-lived control of the office's daily work: the toolbar, the
// staff column, the three work panels of which one is visible at a time, and
// the status bar. An idle update keeps buttons in step with the datasets and
// the settings; the hint tracker feeds the status bar's long-hint panel.
//
// The work behind the controls is done by classes the window owns and wires
// to them: the staff list (StaffRegister), the record pages (RecordPageActions)
// and the lists they feed (ChoiceLists), the referral panel (ReferralActions)
// and the window's keys of the settings file (MainWindowSettings), and the
// register's backups (BackupActions). The window itself builds the controls,
// switches the panels and runs the idle update.
#include <QPointer>
#include <QWidget>
#include <memory>

namespace db {
class MainDatasets;
}
class DataEntryPanel;
class DataSource;
class HintTracker;
class MainReports;
class IdleHandler;
class PanelStatusBar;
class ProgramOptions;
class QMenu;
class QPushButton;
class QToolButton;
class QToolBar;
class ReferralPanel;
class SingleInstance;
class StaffColumn;
class StatsPanel;
class TDCMinTray;
class BackupActions;
class BevelPanel;
class ChoiceLists;
class MainWindowSettings;
class RecordPageActions;
class ReferralActions;
class StaffRegister;
class TAyarFrm;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // Opens the register with every dataset: Data.ssd of the working folder,
    // or the server that Lodera.ini names (see DatabaseSettings). A register
    // that cannot be opened, or a settings section that cannot be followed,
    // raises its error from here.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // False when another copy of the program was already running: the message
    // has been shown and the program must end without doing anything else.
    bool startAllowed() const { return m_startAllowed; }

    db::MainDatasets &data() const { return *m_data; }
    // The four report templates and the two report datasets.
    MainReports &reports() const { return *m_reports; }
    // The options in force, which the settings window edits. The settings
    // window created at start reads them from the settings file; until then
    // they are those of a first start.
    ProgramOptions &options() const { return *m_options; }
    // The register's backups: now, at closing, and restores.
    BackupActions &backups() const { return *m_backup; }
    // Answers the settings window's backup buttons; done once per window
    // (the toolbar's "Ayarlar" does it before showing the window).
    void connectSettingsWindow(TAyarFrm &window);

    DataSource *DataSource1 = nullptr;
    DataSource *DataSource2 = nullptr;
    DataSource *DataSource3 = nullptr;
    DataSource *DataSource4 = nullptr;
    DataSource *DataSource5 = nullptr;
    DataSource *DataSource6 = nullptr;
    DataSource *DataSource7 = nullptr;

    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolBtn1 = nullptr;
    QToolButton *ToolBtn2 = nullptr;
    QToolButton *ToolBtn3 = nullptr;
    QToolButton *ToolBtn4 = nullptr;
    QToolButton *ToolBtn5 = nullptr;
    QToolButton *ToolBtn6 = nullptr;
    PanelStatusBar *StatusBar1 = nullptr;
    StaffColumn *Panel1 = nullptr;
    BevelPanel *Panel3 = nullptr;
    ReferralPanel *Panel4 = nullptr;
    DataEntryPanel *Panel6 = nullptr;
    StatsPanel *Panel16 = nullptr;
    QPushButton *Button4 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    TDCMinTray *DCMinTray1 = nullptr;

public slots:
    void AppIdle();
    void BilgiBari(const QString &longHint);

    void ToolBtn1Click();
    void ToolBtn2Click();
    void ToolBtn3Click();
    void ToolBtn4Click();
    void ToolBtn5Click();
    void ToolBtn6Click();
    void A1Click();
    void TabSet1Change(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildToolBar();
    void buildWorkArea();
    void createWork();
    void connectHandlers();
    void installDatasetHandlers();
    void FormCreate();
    void FormShow();
    void FormClose();
    void showPanel(QWidget *panel);

    std::unique_ptr<ProgramOptions> m_options;
    std::unique_ptr<db::MainDatasets> m_data;
    std::unique_ptr<MainReports> m_reports;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<MainWindowSettings> m_settings;
    StaffRegister *m_staff = nullptr;
    RecordPageActions *m_pages = nullptr;
    ChoiceLists *m_lists = nullptr;
    ReferralActions *m_referral = nullptr;
    BackupActions *m_backup = nullptr;
    QPointer<TAyarFrm> m_connectedSettings;
    HintTracker *m_hints = nullptr;
    IdleHandler *m_idle = nullptr;
    bool m_startAllowed = true;
    bool m_shown = false;
};
