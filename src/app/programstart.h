#pragma once
// The program's start, from the main window to the moment the event loop
// takes over. The long-lived windows are created in their fixed order: the
// main window (which opens Data.ssd and refuses a second running copy), the
// settings window (which loads the protection switch and reads the options
// into the main window's options in force), the
// change-password window and the statistics record editor.
//
// With protection on, the password is asked before anything of the register
// reaches the screen: the main window is neither shown nor mapped (so it has
// no focus and no tray icon, and its show-time work has not run) until the
// right password has been typed. A refused prompt ends the program with the
// main window never shown, so its settings keys are not written; the settings
// window's end still writes the protection switch when this object goes.
//
// Before all that, the program moves into its working folder (see
// platform/programplaces.h). When that folder has no Data.ssd - the first
// start of an installed program - the clerk is asked whether to create an
// empty register or a demo register to try; "İptal" ends the program with
// nothing created. A Data.ssd that is there but cannot be opened is not
// replaced: its error is shown as always. When Lodera.ini puts the register
// on a server (see settings/databasesettings.h) no file is looked for and
// none is made: the register is on the server. Its password, when one must be
// asked, is asked as the main window opens it, before anything shows; a
// server that refuses ends the start with its error, as a file does.
//
// Settings files that are there but cannot be read, or are not settings
// files, leave their defaults in force; once the main window is up, one box
// names them (see platform/profilefaults.h).
#include <QList>
#include <QString>
#include <memory>

struct ProfileFault;
class QWidget;
class TAyarFrm;
class TForm1;

class ProgramStart
{
public:
    enum class Outcome {
        RunEventLoop,  // the main window is up: run the event loop
        EndProgram,    // a second copy, or the password prompt given up
        Failed,        // the register could not be opened; the error has been shown
    };

    // workingFolder: the folder holding Data.ssd, created when the clerk
    // chooses a new register; empty: the current folder.
    explicit ProgramStart(const QString &workingFolder);
    // The places of the running program.
    ProgramStart();
    // Destroys the windows (the settings window writes the protection switch).
    ~ProgramStart();

    // Runs the start; call once. Blocks while the password prompt is open.
    Outcome run();

    // Null before run() and when the main window could not be created.
    TForm1 *mainWindow() const { return m_form.get(); }
    TAyarFrm *settingsWindow() const { return m_settings; }

    // The texts of the first-start question.
    static QString newRegisterQuestion(const QString &folder);
    static QString emptyRegisterButtonText() { return QStringLiteral("Boş Kayıt"); }
    static QString demoRegisterButtonText() { return QStringLiteral("Örnek Kayıt"); }

    // The text of the box that tells the settings files' faults: one
    // paragraph per file.
    static QString settingsFaultsText(const QList<ProfileFault> &faults);
    // Tells the faults not told yet in one warning box over `over`; nothing
    // when there are none.
    static void tellSettingsFaults(QWidget *over);

private:
    // False when the clerk chose "İptal"; throws when the register cannot be
    // made. With a register on a server no file is looked for.
    bool enterWorkingFolder(bool serverRegister);

    QString m_workingFolder;
    std::unique_ptr<TForm1> m_form;
    TAyarFrm *m_settings = nullptr;
};
