#pragma once
// The window "Şifre Değiştir": sets the first password or replaces the
// current one after the current one has been typed. The new password is typed
// twice, so that a slip of the finger cannot lock the clerk out of the
// program. Created once at start and reused; it only collects the new
// password, the settings window stores it.
#include "settings/passwordverifier.h"

#include <QDialog>

class PasswordEdit;
class QPushButton;

class TPassWdFrm : public QDialog
{
    Q_OBJECT
public:
    // The longest password the window takes.
    static constexpr int MaxLength = 15;

    explicit TPassWdFrm(QWidget *parent = nullptr);
    ~TPassWdFrm() override;

    // `current` checks the stored password; when none is set the old
    // password field is disabled. True when "Tamam" accepted the entry.
    bool Execute(const PasswordVerifier &current);
    QString GetNewPassword() const;

    PasswordEdit *EdtEskiSifre = nullptr;
    PasswordEdit *EdtYeniSifre = nullptr;
    PasswordEdit *EdtYeniSifreTekrar = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

public slots:
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PasswordVerifier m_current;
};

// The one change-password window of the running program (null before it is created).
extern TPassWdFrm *PassWdFrm;
