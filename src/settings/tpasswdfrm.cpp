/*
 * Builds the three-row window, and Execute runs it modally against a verifier of the stored
 * password. "Tamam" goes through BitBtn1Click, which checks in order the old password (only when
 * one is stored), that the new one is not empty, and that the repeat equals it. The first failing
 * check shows an error and puts the focus on its field; only when all pass is the window accepted,
 * and the caller then reads GetNewPassword. The global PassWdFrm points at the first window
 * constructed and is cleared by that window's destructor.
 */
#include "settings/tpasswdfrm.h"

#include "records/ui/programfont.h"
#include "settings/passwordedit.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

TPassWdFrm *PassWdFrm = nullptr;

namespace {

// Vertical distance between rows; the window, the frame and the buttons all grow by one pitch for
// the third row, e.g. that row's top is 12 + 2 * 28 = 68.
constexpr int RowPitch = 28;

} // namespace

TPassWdFrm::TPassWdFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PassWdFrm"));
    setWindowTitle(QStringLiteral("Şifre Değiştir"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // One row more than the two-row window of old: the new password's repeat.
    setFixedSize(268, 119 + RowPitch);
    setFont(ProgramFont::standard());

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("Bevel1"));
    box->setFrameShape(QFrame::Box);
    box->setFrameShadow(QFrame::Sunken);
    box->setGeometry(8, 8, 252, 72 + RowPitch);

    // One caption and its edit at `top`; a two-line caption starts 3 px higher and is 27 px tall,
    // so with top 68 it spans 65 to 92 around the edit's 68 to 89.
    auto row = [box](const char *name, const QString &caption, int top, int labelLines) {
        auto *label = new QLabel(caption, box);
        if (labelLines == 1) {
            label->setGeometry(10, top + 4, 62, 13);
        } else {
            // A caption too long for the column wraps beside its edit.
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setGeometry(10, top - 3, 62, 27);
        }
        auto *edit = new PasswordEdit(box);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(74, top, 169, 21);
        // The same limit on all three fields, so the repeat cannot hold more than the new password
        // could.
        edit->setMaxLength(MaxLength);
        label->setBuddy(edit);
        return edit;
    };
    EdtEskiSifre = row("EdtEskiSifre", QStringLiteral("Eski Şifre:"), 12, 1);
    EdtYeniSifre = row("EdtYeniSifre", QStringLiteral("Yeni Şifre:"), 12 + RowPitch, 1);
    EdtYeniSifreTekrar = row("EdtYeniSifreTekrar", QStringLiteral("Yeni Şifre (Tekrar):"),
                             12 + 2 * RowPitch, 2);

    BitBtn1 = new QPushButton(QStringLiteral("Tamam"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(110, 86 + RowPitch, 72, 27);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("İptal"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(188, 86 + RowPitch, 72, 27);

    // Set explicitly so Tab walks old, new, repeat, then the buttons.
    setTabOrder(EdtEskiSifre, EdtYeniSifre);
    setTabOrder(EdtYeniSifre, EdtYeniSifreTekrar);
    setTabOrder(EdtYeniSifreTekrar, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, &TPassWdFrm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Only the first window registers; a later one leaves the global pointing at the first.
    if (!PassWdFrm)
        PassWdFrm = this;
}

TPassWdFrm::~TPassWdFrm()
{
    if (PassWdFrm == this)
        PassWdFrm = nullptr;
}

bool TPassWdFrm::Execute(const PasswordVerifier &current)
{
    m_current = current;
    EdtEskiSifre->clear();
    EdtYeniSifre->clear();
    EdtYeniSifreTekrar->clear();
    // With no stored password there is nothing to type, and BitBtn1Click skips that check as well.
    EdtEskiSifre->setEnabled(!current.isEmpty());
    return exec() == QDialog::Accepted;
}

QString TPassWdFrm::GetNewPassword() const
{
    return EdtYeniSifre->text();
}

void TPassWdFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Always at the same place on the screen.
    move(212, 140);
    (m_current.isEmpty() ? EdtYeniSifre : EdtEskiSifre)->setFocus();
}

void TPassWdFrm::BitBtn1Click()
{
    auto refuse = [this](const QString &text, PasswordEdit *field) {
        QMessageBox::critical(this, QStringLiteral("Hata"), text, QMessageBox::Ok);
        field->setFocus();
    };
    // Checked first, so a wrong old password is reported before anything about the new one.
    if (!m_current.isEmpty() && !m_current.matches(EdtEskiSifre->text())) {
        refuse(QStringLiteral("Geçersiz şifre."), EdtEskiSifre);
        return;
    }
    // Only an empty new password is refused here.
    if (EdtYeniSifre->text().isEmpty()) {
        refuse(QStringLiteral("Şifre olarak boşluk giremezsiniz"), EdtYeniSifre);
        return;
    }
    // An exact comparison: letters differing only in case count as a mismatch.
    if (EdtYeniSifreTekrar->text() != EdtYeniSifre->text()) {
        refuse(QStringLiteral("Yeni şifreler birbirini tutmuyor."), EdtYeniSifreTekrar);
        return;
    }
    accept();
}
