/*
 * Builds and runs the general settings dialog, with tabs for password protection, statistics,
 * other options and backup. The option and backup boxes are filled on creation and on each show
 * the program requests. They are put back on every close through done, whichever button or key
 * closes the dialog. The protection switch lives in the ProtectionStore, apart from the options.
 * It is written on Tamam and again on destruction, and reread on İptal. A click by the clerk only
 * changes it after a right password. AyarFrm points at the first instance still alive.
 */
#include "settings/tayarfrm.h"

#include "platform/localeformats.h"
#include "platform/loderaerror.h"
#include "records/ui/errorbox.h"
#include "records/ui/guardedslot.h"
#include "records/ui/programfont.h"
#include "settings/programoptions.h"
#include "settings/tgetpasswdfrm.h"
#include "settings/tpasswdfrm.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

// Set by the first window constructed while it is null, and cleared only by that window's
// destructor, so a later window never takes it over.
TAyarFrm *AyarFrm = nullptr;

namespace {

// Names the widget and hands back the same pointer, so a widget can be created, named and stored
// in one expression.
template <class T>
T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Pixels: the client area is 324 by 198 and the tabs 166 high. Below the 5-pixel border this
// leaves 27 pixels for the 25-pixel buttons.
constexpr int Border = 5;
constexpr int ClientWidth = 324;
constexpr int ClientHeight = 198;
constexpr int TabsHeight = 166;

} // namespace

TAyarFrm::TAyarFrm(ProgramOptions &options, QWidget *parent) : TAyarFrm(options, ProtectionStore(), parent) {}

// m_backupStore is opened on the options store's file, so the option keys and the backup keys
// share one settings file.
TAyarFrm::TAyarFrm(ProgramOptions &options, const ProtectionStore &protection, QWidget *parent)
    : QDialog(parent), m_options(&options), m_protection(protection), m_backupStore(options.store().file())
{
    start();
}

// The widgets must exist before FormCreate reads the stored state into them.
void TAyarFrm::start()
{
    build();
    if (!AyarFrm)
        AyarFrm = this;
    FormCreate();
}

TAyarFrm::~TAyarFrm()
{
    // Writes the protection switch as the box finally holds it. A write error is shown by
    // ErrorBox::guard rather than thrown out of the destructor.
    FormDestroy();
    if (AyarFrm == this)
        AyarFrm = nullptr;
}

void TAyarFrm::build()
{
    setObjectName(QStringLiteral("AyarFrm"));
    setWindowTitle(QStringLiteral("Genel Ayarlar"));
    // A fixed-size dialog with a title and a close button only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(ProgramFont::standard());
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::ButtonText, Qt::black);
    setPalette(black);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setFocusPolicy(Qt::NoFocus);
    // Hover events let the style highlight the tab under the mouse.
    PageControl1->tabBar()->setAttribute(Qt::WA_Hover);

    TabSheet1 = named(new QWidget, "TabSheet1");
    auto *upper = new QGroupBox(TabSheet1);
    upper->setGeometry(8, 4, 290, 56);
    auto *text = new QLabel(
        QStringLiteral("Programa şifre koyarak başkalarının bilgilere ulaşmasını önleyebilirsiniz. "),
        upper);
    text->setWordWrap(true);
    text->setGeometry(10, 10, 270, 40);
    auto *lower = new QGroupBox(TabSheet1);
    lower->setGeometry(8, 64, 290, 66);
    SifreChk = named(new QCheckBox(QStringLiteral("Şifre Korumasını Aktifleştir"), lower), "SifreChk");
    SifreChk->setGeometry(12, 12, 200, 17);
    ChangePasswdBtn = named(new QPushButton(QStringLiteral("Şifre Ata/ Değiştir"), lower),
                            "ChangePasswdBtn");
    ChangePasswdBtn->setGeometry(12, 34, 97, 23);

    TabSheet3 = named(new QWidget, "TabSheet3");
    RBtn1 = named(new QRadioButton(QStringLiteral("İstatistik için kayıt tutulmasın."), TabSheet3),
                  "RBtn1");
    RBtn2 = named(new QRadioButton(QStringLiteral("Her seferinde kullanıcı onayı ile kayıt yapılsın."),
                                   TabSheet3),
                  "RBtn2");
    RBtn3 = named(new QRadioButton(QStringLiteral("İstatistik için sürekli kayıt yapılsın."), TabSheet3),
                  "RBtn3");
    int y = 16;
    // Radio buttons 28 pixels apart from 16: at 16, 44 and 72.
    for (QRadioButton *rb : {RBtn1, RBtn2, RBtn3}) {
        rb->setGeometry(16, y, 280, 17);
        y += 28;
    }
    // Only a first value; LoadOptions in FormCreate sets the buttons from the options in force.
    RBtn1->setChecked(true);

    TabSheet2 = named(new QWidget, "TabSheet2");
    ChkYazdir = named(new QCheckBox(QStringLiteral("Yazıcı önizleme ekranı sürekli görünsün."), TabSheet2),
                      "ChkYazdir");
    ChkArama = named(new QCheckBox(QStringLiteral("Arama fonksiyonu filtreleme yönetmiyle çalışsın."),
                                   TabSheet2),
                     "ChkArama");
    ChkSira = named(new QCheckBox(QStringLiteral("Kayıtlar alfabetik sırada gösterilsin."), TabSheet2),
                    "ChkSira");
    ChkTarih = named(new QCheckBox(QStringLiteral("\"Kurum Kayıt Çıkış Tarihi\" Otomatik yazılsın."),
                                   TabSheet2),
                     "ChkTarih");
    y = 12;
    // Boxes at 12, 36, 60 and 84. ClickFocus keeps them out of the Tab key chain while a click
    // still focuses them.
    for (QCheckBox *chk : {ChkYazdir, ChkArama, ChkSira, ChkTarih}) {
        chk->setGeometry(16, y, 285, 17);
        chk->setFocusPolicy(Qt::ClickFocus);
        y += 24;
    }
    ChkYazdir->setChecked(true);

    PageControl1->addTab(TabSheet1, QStringLiteral("Şifre Aktivasyon"));
    PageControl1->addTab(TabSheet3, QStringLiteral("İstatistik"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Diğer Ayarlar"));
    buildBackupTab();
    PageControl1->addTab(TabSheet4, QStringLiteral("Yedekleme"));
    PageControl1->setCurrentIndex(0);

    // The window keeps its size unless the four tabs need more width; then
    // it grows just enough for them.
    const int width = std::max(ClientWidth, PageControl1->tabBar()->sizeHint().width() + 2 * Border + 4);
    setFixedSize(width, ClientHeight);
    PageControl1->setGeometry(Border, Border, width - 2 * Border, TabsHeight);
    // The page's own frame takes a few pixels on either side.
    placeBackupTab(width - 2 * Border - 6);

    // The buttons sit right under the tab control, inside the 27 pixels left below it.
    const int buttonTop = Border + TabsHeight;
    OKBtn = named(new QPushButton(QStringLiteral("Tamam"), this), "OKBtn");
    OKBtn->setGeometry(width - Border - 73, buttonTop, 73, 25);
    OKBtn->setDefault(true);
    CancelBtn = named(new QPushButton(QStringLiteral("İptal"), this), "CancelBtn");
    // İptal stands 8 pixels left of Tamam, and Tab moves from İptal to Tamam.
    CancelBtn->setGeometry(width - Border - 2 * 73 - 8, buttonTop, 73, 25);
    setTabOrder(CancelBtn, OKBtn);

    connectGuarded(OKBtn, &QPushButton::clicked, this, &TAyarFrm::OkBtnClick);
    connectGuarded(CancelBtn, &QPushButton::clicked, this, &TAyarFrm::CancelBtnClick);
    // `clicked` comes from the clerk only; the program's own setChecked is
    // further held off with a signal blocker wherever it sets the box.
    connectGuarded(SifreChk, &QCheckBox::clicked, this, &TAyarFrm::SifreChkClick);
    connectGuarded(ChangePasswdBtn, &QPushButton::clicked, this, &TAyarFrm::ChangePasswdBtnClick);
    connectGuarded(BtnKlasorSec, &QToolButton::clicked, this, &TAyarFrm::BtnKlasorSecClick);
    connectGuarded(BtnYedekle, &QPushButton::clicked, this, &TAyarFrm::BtnYedekleClick);
    connectGuarded(BtnGeriYukle, &QPushButton::clicked, this, &TAyarFrm::BtnGeriYukleClick);
    // Matching by page instead of by index keeps each Show handler tied to its sheet. This matters
    // because TabSheet3 is added before TabSheet2.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget *page = PageControl1->widget(index);
        if (page == TabSheet1)
            TabSheet1Show();
        else if (page == TabSheet2)
            TabSheet2Show();
        else if (page == TabSheet3)
            TabSheet3Show();
        else if (page == TabSheet4)
            TabSheet4Show();
    });
}

// Creates the backup widgets without geometry; placeBackupTab sizes them once build knows the
// final width. They must exist before build connects their buttons.
void TAyarFrm::buildBackupTab()
{
    TabSheet4 = named(new QWidget, "TabSheet4");
    m_folderLabel = new QLabel(QStringLiteral("Yedek klasörü:"), TabSheet4);
    EdYedekKlasoru = named(new QLineEdit(TabSheet4), "EdYedekKlasoru");
    m_folderLabel->setBuddy(EdYedekKlasoru);
    BtnKlasorSec = named(new QToolButton(TabSheet4), "BtnKlasorSec");
    BtnKlasorSec->setText(QStringLiteral("…"));
    BtnKlasorSec->setToolTip(QStringLiteral("Yedek klasörünü seç"));
    BtnKlasorSec->setFocusPolicy(Qt::StrongFocus);
    ChkOtomatikYedek = named(new QCheckBox(QStringLiteral("Program kapanırken günde bir kez yedek alınsın."), TabSheet4),
                             "ChkOtomatikYedek");
    ChkOtomatikYedek->setChecked(true);
    m_keepLabel = new QLabel(QStringLiteral("Saklanacak yedek sayısı:"), TabSheet4);
    SpinSaklanan = named(new QSpinBox(TabSheet4), "SpinSaklanan");
    SpinSaklanan->setRange(BackupSettings::MinKeep, BackupSettings::MaxKeep);
    // The range is set first, so the default keep is taken as it is and not clamped to the spin
    // box's initial range.
    SpinSaklanan->setValue(BackupSettings().keep);
    m_keepLabel->setBuddy(SpinSaklanan);
    BtnYedekle = named(new QPushButton(QStringLiteral("Şimdi Yedekle"), TabSheet4), "BtnYedekle");
    BtnGeriYukle = named(new QPushButton(QStringLiteral("Geri Yükle…"), TabSheet4), "BtnGeriYukle");
    LblSonYedek = named(new QLabel(TabSheet4), "LblSonYedek");
    QPalette grey = LblSonYedek->palette();
    grey.setColor(QPalette::WindowText, Qt::darkGray);
    LblSonYedek->setPalette(grey);
}

void TAyarFrm::placeBackupTab(int pageWidth)
{
    // An 8-pixel right margin. The folder edit leaves 28 pixels: a 4-pixel gap and the 24-pixel
    // folder button.
    const int right = pageWidth - 8;
    m_folderLabel->setGeometry(8, 4, right - 8, 15);
    EdYedekKlasoru->setGeometry(8, 19, right - 8 - 28, 21);
    BtnKlasorSec->setGeometry(right - 24, 19, 24, 21);
    ChkOtomatikYedek->setGeometry(8, 46, right - 8, 17);
    m_keepLabel->setGeometry(8, 71, 150, 15);
    SpinSaklanan->setGeometry(162, 68, 56, 21);
    BtnYedekle->setGeometry(8, 94, 97, 23);
    BtnGeriYukle->setGeometry(111, 94, 97, 23);
    LblSonYedek->setGeometry(8, 121, right - 8, 14);
}

void TAyarFrm::FormCreate()
{
    {
        // While the stored state is loaded, SifreChk emits no signal at all for the program's own
        // setChecked.
        const QSignalBlocker detached(SifreChk);
        LoadProtectionState();
    }
    LoadOptions();
}

void TAyarFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when the window is restored. Only
    // shows the program requests refill the boxes, so restoring the window keeps the clerk's
    // unsaved edits.
    if (!event->spontaneous())
        LoadOptions();
}

void TAyarFrm::FormClose()
{
    // A settings file that cannot be written is reported; the options are in
    // force all the same and are written again at the next closing.
    ErrorBox::guard([this] { SaveOptions(); });
}

void TAyarFrm::FormDestroy()
{
    ErrorBox::guard([this] { SaveProtectionState(); });
}

void TAyarFrm::done(int result)
{
    // accept, reject and the close button all end in done, so SaveOptions runs however the dialog
    // closes, İptal included.
    FormClose();
    QDialog::done(result);
}

void TAyarFrm::keyPressEvent(QKeyEvent *event)
{
    // Escape answers "İptal" only while "İptal" is offered.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // When İptal is disabled, as on the tabs other than the password tab, Escape is still
        // accepted. The dialog then stays open instead of taking QDialog's default reject.
        if (CancelBtn->isEnabled())
            CancelBtn->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

SettingsOptions TAyarFrm::boxOptions() const
{
    SettingsOptions o;
    o.preview = ChkYazdir->isChecked();
    o.filterSearch = ChkArama->isChecked();
    o.alphabetical = ChkSira->isChecked();
    o.autoExitDate = ChkTarih->isChecked();
    // If none of the three buttons is checked, the result is NoneSelected, the state fillBoxes can
    // set.
    if (RBtn1->isChecked())
        o.statistics = StatisticsMode::NotKept;
    else if (RBtn2->isChecked())
        o.statistics = StatisticsMode::AskEachTime;
    else if (RBtn3->isChecked())
        o.statistics = StatisticsMode::Always;
    else
        o.statistics = StatisticsMode::NoneSelected;
    return o;
}

void TAyarFrm::fillBoxes(const SettingsOptions &o)
{
    ChkYazdir->setChecked(o.preview);
    ChkArama->setChecked(o.filterSearch);
    ChkSira->setChecked(o.alphabetical);
    ChkTarih->setChecked(o.autoExitDate);
    const struct {
        QRadioButton *button;
        StatisticsMode mode;
    } radios[] = {{RBtn1, StatisticsMode::NotKept},
                  {RBtn2, StatisticsMode::AskEachTime},
                  {RBtn3, StatisticsMode::Always}};
    // Exclusive buttons cannot all be cleared; "none selected" is a state of its own.
    for (const auto &r : radios) {
        // Each button is made exclusive again right after, so the clerk's clicks act as a group
        // again.
        r.button->setAutoExclusive(false);
        r.button->setChecked(o.statistics == r.mode);
        r.button->setAutoExclusive(true);
    }
}

BackupSettings TAyarFrm::boxBackup() const
{
    // Starting from m_backup keeps fields that no box shows, such as lastAutomatic.
    BackupSettings b = m_backup;
    b.folder = EdYedekKlasoru->text().trimmed();
    // The default folder shown as itself is stored as "empty": the working
    // folder's Yedek, wherever the working folder is later.
    if (QDir::cleanPath(QDir::fromNativeSeparators(b.folder)) == BackupSettings().resolvedFolder())
        b.folder.clear();
    // The spin box's value is always within MinKeep and MaxKeep.
    b.automatic = ChkOtomatikYedek->isChecked();
    b.keep = SpinSaklanan->value();
    return b;
}

void TAyarFrm::fillBackupBoxes(const BackupSettings &b)
{
    EdYedekKlasoru->setText(QDir::toNativeSeparators(b.resolvedFolder()));
    ChkOtomatikYedek->setChecked(b.automatic);
    // A stored keep outside the range shows as the nearest bound. If the dialog then closes, that
    // bound differs from the file and is written back.
    SpinSaklanan->setValue(std::clamp(b.keep, BackupSettings::MinKeep, BackupSettings::MaxKeep));
    // An invalid lastAutomatic means no automatic backup has been taken yet.
    LblSonYedek->setText(b.lastAutomatic.isValid()
                             ? QStringLiteral("Son otomatik yedek: %1")
                                   .arg(platform::shortDate(b.lastAutomatic.date()) + QLatin1Char(' ')
                                        + b.lastAutomatic.time().toString(QStringLiteral("HH:mm")))
                             : QStringLiteral("Henüz otomatik yedek alınmadı."));
}

void TAyarFrm::LoadOptions()
{
    // The file is reread on every fill, so keys changed in it while the program runs reach the
    // boxes. Missing keys keep the values in force.
    m_options->load();
    m_backup = m_backupStore.load(m_backup);
    fillBoxes(m_options->value());
    fillBackupBoxes(m_backup);
}

void TAyarFrm::SaveOptions()
{
    // The options are set before they are written, so listeners see the new value even when save
    // throws.
    m_options->set(boxOptions());
    m_backup = boxBackup();
    m_options->save();
    // The backup keys are written once the boxes differ from what the file
    // gives (its keys, or the defaults where it has none): a clerk who never
    // changes them finds the settings file as it always was.
    const BackupSettings stored = m_backupStore.load(BackupSettings());
    // The folder read from the file is trimmed, as boxBackup trims the box. Otherwise "Yedek " in
    // the file against "Yedek" in the box would count as a change.
    if (stored.folder.trimmed() != m_backup.folder || stored.automatic != m_backup.automatic
        || stored.keep != m_backup.keep)
        m_backupStore.save(m_backup);
}

void TAyarFrm::LoadProtectionState()
{
    SifreChk->setChecked(ReadProtectionActive());
    // The switch can be used only while a password is stored, so protection cannot be turned on
    // without one.
    SifreChk->setEnabled(!ReadStoredPassword().isEmpty());
}

void TAyarFrm::SaveProtectionState()
{
    WriteProtectionActive(SifreChk->isChecked());
}

bool TAyarFrm::ReadProtectionActive() const { return m_protection.readActive(); }

void TAyarFrm::WriteProtectionActive(bool active) { m_protection.writeActive(active); }

PasswordVerifier TAyarFrm::ReadStoredPassword() const
{
    // The store is captured by value, so the rehash action still works after the verifier has
    // outlived this call, for example in the start-up prompt.
    const ProtectionStore store = m_protection;
    return PasswordVerifier(store.readPassword(), [store](const QString &password) {
        // The password was typed right: a file that refuses its hash is the
        // settings file's fault, told once by the program with the others
        // (this may be the start's prompt, before any window is up); the
        // plain value is replaced at the next right entry.
        try {
            store.writePassword(password);
        } catch (const LoderaError &e) {
            qWarning("Şifre yeniden yazılamadı: %s", qUtf8Printable(e.message()));
        }
    });
}

void TAyarFrm::WriteStoredPassword(const QString &password) { m_protection.writePassword(password); }

bool TAyarFrm::AskPassword(PasswordPrompt prompt)
{
    // With OnlyIfActive and the switch off, the answer is yes without a prompt; Always prompts in
    // every case.
    if (prompt == PasswordPrompt::OnlyIfActive && !ReadProtectionActive())
        return true;
    // At start nothing of the program is on the screen yet: the prompt has no
    // window to stand over. Being then the only window, its closing must not
    // count as the end of the program; what it answers decides that.
    TGetPassWdFrm window(isVisible() ? this : nullptr);
    window.setAttribute(Qt::WA_QuitOnClose, false);
    return window.Execute(ReadStoredPassword());
}

// İptal is offered only on the password tab. The other tabs disable it, and keyPressEvent then
// ignores Escape.
void TAyarFrm::TabSheet1Show() { CancelBtn->setEnabled(true); }
void TAyarFrm::TabSheet2Show() { CancelBtn->setEnabled(false); }
void TAyarFrm::TabSheet3Show() { CancelBtn->setEnabled(false); }
void TAyarFrm::TabSheet4Show() { CancelBtn->setEnabled(false); }

void TAyarFrm::BtnKlasorSecClick()
{
    // The dialog opens at the folder the box currently names, resolved to the default folder when
    // it equals it.
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Yedek Klasörünü Seçin"),
                                                             boxBackup().resolvedFolder());
    if (!chosen.isEmpty())
        EdYedekKlasoru->setText(QDir::toNativeSeparators(chosen));
}

void TAyarFrm::BtnYedekleClick()
{
    // Uses the folder in the box, so a folder typed but not yet saved is the one backed up to.
    emit backupNowRequested(boxBackup().resolvedFolder());
}

void TAyarFrm::BtnGeriYukleClick()
{
    emit restoreRequested(boxBackup().resolvedFolder());
}

void TAyarFrm::OkBtnClick()
{
    {
        // Blocked so that writing the switch sets off nothing connected to the box.
        const QSignalBlocker detached(SifreChk);
        // Reported, not fatal: the box keeps the choice and the end of the
        // program writes it again.
        ErrorBox::guard([this] { SaveProtectionState(); });
    }
    // accept goes through done, so SaveOptions has already set the value from the boxes when
    // alphabetical is read next.
    accept();
    if (m_options->value().alphabetical)
        m_options->requestAlphabeticalOrder();
}

void TAyarFrm::CancelBtnClick()
{
    {
        const QSignalBlocker detached(SifreChk);
        // Rereading the switch from the file undoes the clerk's clicks on it. reject still goes
        // through done, so the option boxes are saved as on Tamam.
        LoadProtectionState();
    }
    reject();
}

void TAyarFrm::SifreChkClick()
{
    // The click has already flipped the box. A wrong or dismissed password flips it back; a right
    // one keeps the new state.
    if (AskPassword(PasswordPrompt::Always))
        return;
    const QSignalBlocker detached(SifreChk);
    SifreChk->setChecked(!SifreChk->isChecked());
}

void TAyarFrm::ChangePasswdBtnClick()
{
    // Read before the window opens, so the window checks the password that is stored now.
    const PasswordVerifier current = ReadStoredPassword();
    TPassWdFrm *window = passwordWindow();
    if (!window->Execute(current))
        return;
    if (QMessageBox::question(this, QStringLiteral("Onay"),
                              QStringLiteral("Şu anki şifreyi değiştirmek istiyor musunuz?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Raises "Şifre yazılamadı", shown by the handler's guard; the box stays as it was.
    WriteStoredPassword(window->GetNewPassword());
    // Once a password is stored, the switch is enabled and turned on. The file gets it on Tamam or
    // when the window is destroyed.
    const QSignalBlocker detached(SifreChk);
    SifreChk->setEnabled(true);
    SifreChk->setChecked(true);
}

TPassWdFrm *TAyarFrm::passwordWindow()
{
    // Start-up creates the one change-password window; a settings window
    // standing on its own makes its own.
    if (!PassWdFrm)
        new TPassWdFrm(this);
    return PassWdFrm;
}
