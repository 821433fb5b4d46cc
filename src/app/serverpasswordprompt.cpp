/*
 * Asks for the database server's password in a modal masked-input box. prompt() wraps ask() as the
 * callable that the database layer calls with the server's address. An answer comes back as UTF-8
 * bytes, or as nothing when the box is cancelled or left empty.
 */
#include "app/serverpasswordprompt.h"

#include "app/appicons.h"
#include "records/db/serveraddress.h"
#include "records/ui/programfont.h"

#include <QInputDialog>
#include <QLineEdit>

db::PasswordPrompt ServerPasswordPrompt::prompt()
{
    return [](const db::ServerAddress &address) { return ask(address); };
}

std::optional<QByteArray> ServerPasswordPrompt::ask(const db::ServerAddress &address)
{
    QInputDialog box;
    box.setObjectName(objectName());
    box.setWindowTitle(title());
    box.setWindowIcon(AppIcons::programIcon());
    box.setFont(ProgramFont::standard());
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextEchoMode(QLineEdit::Password);
    // Asks input methods to hide the text and not to suggest or remember it.
    box.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    box.setLabelText(label());
    box.setOkButtonText(QStringLiteral("Tamam"));
    box.setCancelButtonText(QStringLiteral("İptal"));
    // Which register wants it, for a clerk who works with more than one.
    box.setToolTip(address.placeName());
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    const QByteArray password = box.textValue().toUtf8();
    // An empty password is treated like a cancel.
    if (password.isEmpty())
        return std::nullopt;
    return password;
}
