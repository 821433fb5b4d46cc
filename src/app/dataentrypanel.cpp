/*
 * Builds the data entry panel: a tab bar over a stacked widget of six named pages, and a bottom
 * bar holding the Tamam button. Five pages are RecordPage forms, each built from a pagelayouts
 * description and its data source. The Kurum page is a plain panel with two edits. Pages are added
 * to the stack in the same order as the tabs, so tab i corresponds to stack page i. Geometry is
 * set by hand in resizeEvent, not by a layout.
 */
#include "app/dataentrypanel.h"

#include "app/pagelayouts.h"
#include "app/recordpage.h"
#include "app/tckimlikwarning.h"
#include "records/ui/dbcombobox.h"
#include "records/ui/dbedit.h"
#include "records/ui/dblookupcombobox.h"
#include "records/ui/turkishtextrules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

DataEntryPanel::DataEntryPanel(const DataEntrySources &src, QWidget *parent)
    : BevelPanel(parent, Bevel::Lowered, Bevel::Raised, 5)
{
    setObjectName(QStringLiteral("Panel6"));

    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setCursor(Qt::PointingHandCursor);
    TabSet1->setExpanding(false);
    TabSet1->setDrawBase(false);
    TabSet1->setFocusPolicy(Qt::NoFocus);
    // Six tabs share the panel's width, as compact as the office knows them.
    TabSet1->setUsesScrollButtons(false);
    // Zero minimum width and 2px/3px padding let all six labels fit; the selected tab takes the
    // base colour with a mid-coloured border.
    TabSet1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 2px 3px; min-width: 0px; border: 1px solid transparent; }"
        "QTabBar::tab:selected { background: palette(base); border-color: palette(mid); }"));
    // The blanks around each label widen its tab; fromUtf8 keeps the Turkish letters of the
    // literals.
    for (const char *tab : {" Personel ", " Yetkili ", " Kurum ", " Ünvanlar ", " Aile Bireyleri ",
                            " Sağlık Kurumları "})
        TabSet1->addTab(QString::fromUtf8(tab));

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));

    personel = new RecordPage(pagelayouts::personel(), src.staff);
    yetkili = new RecordPage(pagelayouts::yetkili(), src.signatories);
    unvan = new RecordPage(pagelayouts::unvan(), src.titles);
    aile = new RecordPage(pagelayouts::aile(), src.dependants);
    saglik = new RecordPage(pagelayouts::saglik(), src.healthInstitutions);
    // Besides building the Kurum page, institutionPanel sets EdKurum1 and EdAdres1.
    Panel12 = institutionPanel();
    // Looked up by object name in the page layouts and cast without a check, so those layouts must
    // hold DBComboBox widgets named DBComboBox1 and DBComboBox2.
    DBComboBox1 = static_cast<DBComboBox *>(personel->field(QStringLiteral("DBComboBox1")));
    DBComboBox2 = static_cast<DBComboBox *>(yetkili->field(QStringLiteral("DBComboBox2")));
    // The button lives on the staff page at a fixed spot, and the tab key reaches it after the
    // page's last field.
    PBtnDisaridanAl = new QPushButton(QStringLiteral("Dışarıdan Al…"), personel);
    PBtnDisaridanAl->setObjectName(QStringLiteral("PBtnDisaridanAl"));
    PBtnDisaridanAl->setGeometry(16, 200, 110, 25);
    QWidget::setTabOrder(personel->lastInTabOrder(), PBtnDisaridanAl);
    // Each warning watches the T.C. kimlik edit of its page together with that page's own data
    // source.
    tcKimlikStaff = new TcKimlikWarning(static_cast<DBEdit *>(personel->field(QStringLiteral("DBEdit21"))),
                                        src.staff, this);
    tcKimlikDependant = new TcKimlikWarning(static_cast<DBEdit *>(aile->field(QStringLiteral("DBEdit7"))),
                                            src.dependants, this);

    auto *chooserLabel = new QLabel(QStringLiteral("Bakmakla yükümlü olan kişiyi seçin"), aile);
    chooserLabel->setGeometry(40, 12, 193, 14);
    // Lists the staff rows by Birlestir, the display name DisplayNames writes before each store.
    DBLCBox = new DBLookupComboBox(aile);
    DBLCBox->setObjectName(QStringLiteral("DBLCBox"));
    DBLCBox->setGeometry(40, 28, 193, 21);
    DBLCBox->setListSource(src.staff, QStringLiteral("Birlestir"));
    QWidget::setTabOrder(aile->lastInTabOrder(), DBLCBox);

    // This order must match the order of the tab labels above.
    Notebook1->addWidget(page(QStringLiteral("Personel"), personel));
    Notebook1->addWidget(page(QStringLiteral("Yetkili"), yetkili));
    Notebook1->addWidget(page(QStringLiteral("Kurum"), Panel12));
    Notebook1->addWidget(page(QStringLiteral("Unvan"), unvan));
    Notebook1->addWidget(page(QStringLiteral("Aile"), aile));
    Notebook1->addWidget(page(QStringLiteral("Saglik"), saglik));

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("Panel7"));
    Button2 = new QPushButton(QStringLiteral("Tamam"), m_bottomBar);
    Button2->setObjectName(QStringLiteral("Button2"));
}

QWidget *DataEntryPanel::page(const QString &name, QWidget *content)
{
    // The wrapper has no parent until addWidget hands it to the stack; the content keeps its own
    // size and is placed 5 px in from the corner.
    auto *p = new QWidget;
    p->setObjectName(name);
    content->setParent(p);
    content->move(5, 5);
    return p;
}

BevelPanel *DataEntryPanel::institutionPanel()
{
    // Created without a parent; page() later reparents it into its wrapper.
    auto *panel = new BevelPanel(nullptr, Bevel::Lowered, Bevel::Raised);
    panel->setObjectName(QStringLiteral("Panel12"));
    panel->setFixedSize(384, 240);
    // Each field is a label right-aligned up to x 100 and 4 px below the edit's top, with a 265 px
    // edit at x 104 under the TitleCase text rule.
    auto field = [panel](const char *name, const char *text, int top) {
        auto *label = new QLabel(QString::fromUtf8(text), panel);
        label->setGeometry(8, top + 4, 92, 14);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(104, top, 265, 21);
        installTextRule(edit, TextRule::TitleCase);
        return edit;
    };
    EdKurum1 = field("EdKurum1", "Kurum Adı :", 80);
    EdAdres1 = field("EdAdres1", "Kurum Adresi :", 112);
    QWidget::setTabOrder(EdKurum1, EdAdres1);
    return panel;
}

void DataEntryPanel::resizeEvent(QResizeEvent *event)
{
    BevelPanel::resizeEvent(event);
    const QRect r = contentsRect();
    TabSet1->setGeometry(r.left(), r.top(), r.width(), 21);
    // With a contents rect from y 5 to 404: barTop is 405 - 42 = 363, the tabs take y 5 to 25, and
    // the stack starts at 26 with a height of 363 - 5 - 26 = 332, leaving a 5 px gap above the
    // bar.
    const int barTop = r.bottom() + 1 - 42;
    Notebook1->setGeometry(r.left(), r.top() + 21, r.width(), barTop - 5 - (r.top() + 21));
    m_bottomBar->setGeometry(r.left(), barTop, r.width(), 42);
    // The button is placed in bar coordinates: 8 px from the right edge and 9 px from the top.
    Button2->setGeometry(r.width() - 75 - 8, 9, 75, 25);
}
