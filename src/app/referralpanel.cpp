/*
 * Builds the referral panel at fixed pixel positions. It holds the current staff member's
 * read-only fields, the recipient group with its dependant chooser, the exit date and number boxes
 * with their buttons, the signatory lookup, the health institution box, the blank-form check and
 * the two issue buttons. The widgets are public so that ReferralActions can read them and connect
 * to them. Since there is no layout, GroupBox1's height alone decides whether the dependant
 * chooser can be seen. ExitNumberEdit's constructor and setText together keep the box's length
 * limit in step with its text.
 */
#include "app/referralpanel.h"

#include "app/appicons.h"
#include "records/ui/dbedit.h"
#include "records/ui/dblookupcombobox.h"
#include "records/ui/hinttext.h"
#include "records/ui/turkishtextrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace {

// A sunken box frame that only decorates; it has no children of its own.
QFrame *framedBox(QWidget *parent, QRect r)
{
    auto *box = new QFrame(parent);
    box->setFrameShape(QFrame::Box);
    box->setFrameShadow(QFrame::Sunken);
    box->setGeometry(r);
    return box;
}

// A flat 20×21 button that takes no focus, so clicking it leaves the focus in the box it serves.
QToolButton *speedButton(QWidget *parent, const char *name, Glyph glyph, const char *hint, QPoint at)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(AppIcons::glyph(glyph));
    b->setIconSize({16, 16});
    b->setGeometry(at.x(), at.y(), 20, 21);
    hinttext::apply(b, QString::fromUtf8(hint), ShowTip::Yes);
    return b;
}

} // namespace

// m_staff is set in the initializer list because each staffField call in the body binds to it.
ReferralPanel::ReferralPanel(DataSource *staff, DataSource *dependants, DataSource *signatories,
                             QWidget *parent)
    : BevelPanel(parent, Bevel::Lowered, Bevel::Raised), m_staff(staff)
{
    setObjectName(QStringLiteral("Panel4"));

    DBEdit1 = staffField("DBEdit1", "Adı Soyadı :", "Birlestir", {104, 24}, 121, 92);
    DBEdit3 = staffField("DBEdit3", "Görevi :", "Gorevi", {104, 48}, 121, 92);
    DBEdit2 = staffField("DBEdit2", "T.C Kimlik No :", "TCKimlik", {104, 72}, 121, 92);
    DBEdit4 = staffField("DBEdit4", "Sicil No :", "SicilNo", {296, 24}, 89, 67);
    DBEdit5 = staffField("DBEdit5", "K. Derecesi :", "KadroDerece", {296, 48}, 89, 67);
    DBEdit20 = staffField("DBEdit20", "Emekli Sicil :", "TCVergi", {296, 72}, 89, 67);
    DBEdit23 = staffField("DBEdit23", "S. Karne No :", "YedekAlan1", {296, 96}, 89, 67);

    // Frames first so that the controls placed over them stay on top.
    framedBox(this, {160, 136, 233, 129})->setObjectName(QStringLiteral("Bevel1"));
    framedBox(this, {16, 277, 377, 41})->setObjectName(QStringLiteral("Bevel2"));

    GroupBox1 = new QGroupBox(QStringLiteral(" Sevk Alan "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Starts at 102 tall, so the chooser shows at first. The recipient handler later sets the
    // height to 112 or 54.
    GroupBox1->setGeometry(16, 131, 137, 102);
    RbKendi = new QRadioButton(QStringLiteral("Kendisi"), GroupBox1);
    RbKendi->setObjectName(QStringLiteral("RbKendi"));
    RbKendi->setGeometry(18, 18, 100, 17);
    // "Kendisi" is the default recipient.
    RbKendi->setChecked(true);
    RbYakini = new RecipientButton(QStringLiteral("Yakını"), GroupBox1);
    RbYakini->setObjectName(QStringLiteral("RbYakini"));
    RbYakini->setGeometry(18, 34, 100, 17);
    LblYakin = new QLabel(QStringLiteral("Aile yakını seçin"), GroupBox1);
    LblYakin->setObjectName(QStringLiteral("Label9"));
    LblYakin->setGeometry(8, 70, 121, 13);
    ComboBox1 = new DBLookupComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 83, 121, 21);
    // Lists the dependants by their Birlestir column.
    ComboBox1->setListSource(dependants, QStringLiteral("Birlestir"));

    label(QStringLiteral("K. K. Çıkış Tar :"), {164, 163, 88, 14});
    EdTarih = new QLineEdit(this);
    EdTarih->setObjectName(QStringLiteral("EdTarih"));
    EdTarih->setGeometry(256, 160, 89, 21);
    EdTarih->setMaxLength(10);
    installTextRule(EdTarih, TextRule::TitleCase);
    BtnTarih = speedButton(this, "BtnTarih", Glyph::Date,
                           "Tarih Gir|Bugünün tarihi. (Manuel tarih girişinde aktif)", {348, 160});

    label(QStringLiteral("K. K. Çıkış No :"), {164, 187, 88, 14});
    EdCikis = new ExitNumberEdit(this);
    EdCikis->setObjectName(QStringLiteral("EdCikis"));
    EdCikis->setGeometry(256, 184, 89, 21);
    installTextRule(EdCikis, TextRule::TitleCase);
    SpeedButton1 = speedButton(this, "SpeedButton1", Glyph::NextNumber,
                               "Sonraki No|Kurum kayıt çıkış no'yu bir arttırır", {348, 184});

    label(QStringLiteral("Onaylayan :"), {164, 219, 88, 14});
    DBLookupComboBox2 = new DBLookupComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setGeometry(256, 216, 121, 21);
    DBLookupComboBox2->setListSource(signatories, QStringLiteral("Birlestir"));

    label(QStringLiteral("Sağlık Kuruluşu :"), {164, 243, 88, 14});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    // Text typed into the box and confirmed with Enter is not added to the list.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setGeometry(256, 240, 121, 21);
    installCp1254Filter(ComboBox2->lineEdit());

    ChkBos = new QCheckBox(QStringLiteral("Boş Sevk Formu"), this);
    ChkBos->setObjectName(QStringLiteral("ChkBos"));
    ChkBos->setGeometry(32, 289, 130, 17);

    BtnHasta = new QPushButton(AppIcons::glyph(Glyph::PatientForm), QStringLiteral("Hasta Sevki"), this);
    BtnHasta->setObjectName(QStringLiteral("BtnHasta"));
    BtnHasta->setGeometry(176, 285, 97, 25);
    BtnDis = new QPushButton(AppIcons::glyph(Glyph::DentalForm), QStringLiteral("   Diş Sevki"), this);
    BtnDis->setObjectName(QStringLiteral("BtnDis"));
    BtnDis->setGeometry(280, 285, 97, 25);

    // Only these nine widgets are chained into a tab order. The staff fields, ComboBox1 and the
    // tool buttons are outside the chain.
    const QWidget *order[] = {EdTarih, EdCikis, RbKendi, RbYakini, DBLookupComboBox2,
                              BtnHasta, BtnDis, ComboBox2, ChkBos};
    // Links each widget to the next one, giving eight pairs for nine entries. const_cast is needed
    // because setTabOrder takes non-const pointers.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(order[i - 1]), const_cast<QWidget *>(order[i]));
}

DBEdit *ReferralPanel::staffField(const char *name, const char *text, const char *column, QPoint at,
                                  int width, int labelWidth)
{
    // The label is right-aligned and ends 4 pixels left of the edit. For DBEdit1 at x 104 with a
    // label width of 92, the label starts at 104 − 4 − 92 = 8.
    label(QString::fromUtf8(text), {at.x() - 4 - labelWidth, at.y() + 4, labelWidth, 14});
    auto *edit = new DBEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->bind(m_staff, QString::fromLatin1(column));
    edit->setGeometry(at.x(), at.y(), width, 21);
    // The fields only show the current staff row; they are not meant for typing.
    edit->setReadOnlyField();
    return edit;
}

QLabel *ReferralPanel::label(const QString &text, QRect r)
{
    auto *l = new QLabel(text, this);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clicks pass through the label to whatever lies beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

ExitNumberEdit::ExitNumberEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(TypedLength);
    // Once a long number is shortened (or cleared) the limit follows it back
    // down, never below the typing limit. Lowering the limit puts the text back
    // unchanged, which moves the cursor to the end: it is put where it was.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // For example, after setText of a 20-character number the limit is 20. Deleting down to 17
        // characters brings the limit to 17, and deleting down to 10 stops it at 15.
        const int limit = std::max(TypedLength, int(text.size()));
        if (limit < maxLength()) {
            const int cursor = cursorPosition();
            setMaxLength(limit);
            setCursorPosition(cursor);
        }
    });
}

void ExitNumberEdit::setText(const QString &text)
{
    // The limit is raised before the base setText, so a long number is not cut. The limit is never
    // lowered here; the textChanged handler does that. The call must go through an ExitNumberEdit
    // pointer, as EdCikis is declared, because a call through a QLineEdit pointer reaches the base
    // setText.
    const int limit = std::max(TypedLength, int(text.size()));
    if (limit > maxLength())
        setMaxLength(limit);
    QLineEdit::setText(text);
}
