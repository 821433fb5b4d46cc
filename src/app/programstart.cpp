#include "app/programstart.h"

#include "app/appicons.h"
#include "app/tform1.h"
#include "platform/loderaerror.h"
#include "platform/profilefaults.h"
#include "platform/programplaces.h"
#include "records/db/connection.h"
#include "records/db/demoregister.h"
#include "records/db/maindatasets.h"
#include "records/db/schema.h"
#include "records/ui/errorbox.h"
#include "settings/databasesettings.h"
#include "settings/tayarfrm.h"
#include "settings/tpasswdfrm.h"
#include "stats/tform3.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <exception>

namespace {

enum class NewRegister { Empty, Demo, None };

NewRegister askNewRegister(const QString &folder)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Lodera"), ProgramStart::newRegisterQuestion(folder));
    // Standard buttons with the program's captions, so that Escape and the
    // window's close button mean "İptal".
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(ProgramStart::emptyRegisterButtonText());
    box.button(QMessageBox::No)->setText(ProgramStart::demoRegisterButtonText());
    // Neither choice is a "yes" or a "no": without the style's tick and stop
    // sign the demo register does not look like a refusal.
    box.button(QMessageBox::Yes)->setIcon(QIcon());
    box.button(QMessageBox::No)->setIcon(QIcon());
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return NewRegister::Empty;
    case QMessageBox::No:
        return NewRegister::Demo;
    default:
        return NewRegister::None;
    }
}

void createRegister(const QString &path, NewRegister kind)
{
    // Refuses a file that is there (another copy may just have made one).
    db::Connection connection;
    connection.open(path, db::Connection::defaultPassword(), db::OpenMode::CreateNew);
    try {
        db::Schema::create(connection);
        if (kind == NewRegister::Demo)
            db::DemoRegister::fill(connection, db::DemoOptions{});
    } catch (...) {
        // Half a register would open next time as if it were the clerk's.
        connection.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace

QString ProgramStart::settingsFaultsText(const QList<ProfileFault> &faults)
{
    QStringList sentences;
    for (const ProfileFault &fault : faults)
        sentences << fault.text();
    return sentences.join(QStringLiteral("\n\n"));
}

void ProgramStart::tellSettingsFaults(QWidget *over)
{
    const QList<ProfileFault> faults = ProfileFaults::takeUntold();
    if (!faults.isEmpty())
        QMessageBox::warning(over, QApplication::applicationName(), settingsFaultsText(faults), QMessageBox::Ok);
}

ProgramStart::ProgramStart() : ProgramStart(platform::programPlaces().workingFolder) {}

ProgramStart::ProgramStart(const QString &workingFolder) : m_workingFolder(workingFolder) {}

QString ProgramStart::newRegisterQuestion(const QString &folder)
{
    return QStringLiteral("Bu klasörde kayıt dosyası (Data.ssd) yok:\n%1\n\n"
                          "Boş bir kayıt mı oluşturulsun, yoksa denemek için örnek kayıtlar mı?")
        .arg(QDir::toNativeSeparators(folder));
}

bool ProgramStart::enterWorkingFolder(bool serverRegister)
{
    const QString folder = m_workingFolder.isEmpty() ? QDir::currentPath() : QDir::cleanPath(m_workingFolder);
    const QString path = QDir(folder).filePath(db::Connection::defaultFileName());
    const QFileInfo file(path);
    const auto makeFolder = [&folder] {
        if (!QDir().mkpath(folder))
            throw LoderaError(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(folder)));
    };
    if (serverRegister) {
        // The register is on the server: no file is asked for or made. The
        // folder is still the program's place for its exports.
        makeFolder();
    } else if (!file.exists() && !file.isSymLink()) {
        const NewRegister kind = askNewRegister(folder);
        if (kind == NewRegister::None)
            return false;
        makeFolder();
        createRegister(path, kind);
    }
    if (!m_workingFolder.isEmpty() && !QDir::setCurrent(folder))
        throw LoderaError(QStringLiteral("\"%1\" klasörüne geçilemedi.").arg(QDir::toNativeSeparators(folder)));
    return true;
}

ProgramStart::~ProgramStart() = default;

ProgramStart::Outcome ProgramStart::run()
{
    // What the settings files could not give is told once a run.
    ProfileFaults::clear();
    try {
        if (!enterWorkingFolder(DatabaseSettings::load().server))
            return Outcome::EndProgram;
        m_form = std::make_unique<TForm1>();
    } catch (const std::exception &e) {
        // A register that could not be made, a wrong key, a damaged file, a
        // server that refused, a [Veritabanı] section that cannot be followed:
        // say why and end.
        ErrorBox::show(e);
        return Outcome::Failed;
    }
    if (!m_form->startAllowed())
        return Outcome::EndProgram;

    // The settings window lives as long as the main window, then the
    // change-password window, then the statistics editor window.
    m_settings = new TAyarFrm(m_form->options(), m_form.get());
    new TPassWdFrm(m_form.get());
    new TForm3(m_form->DataSource6, m_form->data().ADOQuery1, m_form.get());

    // The prompt stands alone on the screen and is known by the program's
    // icon; the application object normally gives it already.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(AppIcons::programIcon());
    if (!m_settings->AskPassword(PasswordPrompt::OnlyIfActive))
        return Outcome::EndProgram;

    m_form->show();
    // Once the main window is up: the settings files that could not be read
    // (their defaults are in force), and any that refused a write so far, in
    // one box. Later faults are told by the error box, once per file.
    QTimer::singleShot(0, m_form.get(), [form = m_form.get()] { tellSettingsFaults(form); });
    return Outcome::RunEventLoop;
}
