#pragma once
// The settings window "Genel Ayarlar". It edits the program's options
// (ProgramOptions) and nothing reads its boxes but itself: the options are
// read from the settings file into the program's value when the window is
// created and each time it is shown, the boxes are filled from that value, and
// each time the window closes, by whatever way it closes, the boxes become the
// value in force and are written to the file.
//
// The first tab also carries the password protection: the check box mirrors
// "Active" of win.ini, which is written on "Tamam" and when the window is
// destroyed at the end of the program; "İptal" (only offered on that tab)
// puts the box back as win.ini has it. Whenever the program itself sets the
// box, the box's click handler is held off, so only the clerk's own click asks
// for the password.
//
// The fourth tab, "Yedekleme", holds the backup options (BackupSettings, in
// the same settings file, read and written with the other options) and two
// buttons. This window does not know the register: "Şimdi Yedekle" and
// "Geri Yükle…" only say so through their signals, with the backup folder as
// the box shows it, and the main window does the work.
#include "settings/backupoptions.h"
#include "settings/passwordverifier.h"
#include "settings/protectionstore.h"
#include "settings/settingsoptions.h"

#include <QDialog>

class ProgramOptions;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TPassWdFrm;

// Whether AskPassword asks only while protection is switched on.
enum class PasswordPrompt { OnlyIfActive, Always };

class TAyarFrm : public QDialog
{
    Q_OBJECT
public:
    // Edits `options`, which must outlive the window; the protection switch
    // and the password in the user's win.ini.
    explicit TAyarFrm(ProgramOptions &options, QWidget *parent = nullptr);
    TAyarFrm(ProgramOptions &options, const ProtectionStore &protection, QWidget *parent = nullptr);
    // Writes the protection switch.
    ~TAyarFrm() override;

    // The file into the options in force, then into the boxes.
    void LoadOptions();
    // The boxes into the options in force, then into the file. Throws
    // LoderaError naming the settings file when it cannot be written; the
    // boxes are in force all the same.
    void SaveOptions();
    void LoadProtectionState();
    void SaveProtectionState();

    bool ReadProtectionActive() const;
    void WriteProtectionActive(bool active);
    // Checks typed passwords against "SSifre" without handing out what it
    // holds. A plain value from an older copy is replaced by its hash the
    // first time it is typed right.
    PasswordVerifier ReadStoredPassword() const;
    // Stores the hash of `password`. Throws LoderaError "Şifre yazılamadı".
    void WriteStoredPassword(const QString &password);

    // True when the program may go on: protection is off (OnlyIfActive), or
    // the stored password was typed in the prompt "Şifre Gir". While this
    // window is hidden (the start-up gate) the prompt stands on its own.
    bool AskPassword(PasswordPrompt prompt);

    // The options this window edits.
    ProgramOptions &programOptions() const { return *m_options; }
    // The backup options as last read or written (the boxes while the window
    // is open may differ).
    const BackupSettings &backupSettings() const { return m_backup; }

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QWidget *TabSheet4 = nullptr;

    QCheckBox *SifreChk = nullptr;
    QPushButton *ChangePasswdBtn = nullptr;

    QRadioButton *RBtn1 = nullptr;
    QRadioButton *RBtn2 = nullptr;
    QRadioButton *RBtn3 = nullptr;

    QCheckBox *ChkYazdir = nullptr;
    QCheckBox *ChkArama = nullptr;
    QCheckBox *ChkSira = nullptr;
    QCheckBox *ChkTarih = nullptr;

    QLineEdit *EdYedekKlasoru = nullptr;
    QToolButton *BtnKlasorSec = nullptr;
    QCheckBox *ChkOtomatikYedek = nullptr;
    QSpinBox *SpinSaklanan = nullptr;
    QPushButton *BtnYedekle = nullptr;
    QPushButton *BtnGeriYukle = nullptr;
    QLabel *LblSonYedek = nullptr;

    QPushButton *CancelBtn = nullptr;
    QPushButton *OKBtn = nullptr;

signals:
    // "Şimdi Yedekle" and "Geri Yükle…": the backup folder of the box, as a
    // full path.
    void backupNowRequested(const QString &folder);
    void restoreRequested(const QString &folder);

public slots:
    void OkBtnClick();
    void CancelBtnClick();
    void SifreChkClick();
    void ChangePasswdBtnClick();
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void BtnKlasorSecClick();
    void BtnYedekleClick();
    void BtnGeriYukleClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    // Every way of closing passes here: the options are written first.
    void done(int result) override;

private:
    void start();
    void build();
    void buildBackupTab();
    void placeBackupTab(int pageWidth);
    void FormCreate();
    void FormClose();
    void FormDestroy();
    TPassWdFrm *passwordWindow();
    // The options as the boxes hold them now, and the boxes set to `options`.
    SettingsOptions boxOptions() const;
    void fillBoxes(const SettingsOptions &options);
    BackupSettings boxBackup() const;
    void fillBackupBoxes(const BackupSettings &backup);

    ProgramOptions *m_options;
    ProtectionStore m_protection;
    BackupOptionsStore m_backupStore;
    BackupSettings m_backup;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_keepLabel = nullptr;
};

// The one settings window of the running program (null before it is created).
extern TAyarFrm *AyarFrm;
