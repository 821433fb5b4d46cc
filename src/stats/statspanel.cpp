/*
 * Builds the statistics panel by hand, with no layouts: a filter box with two date pickers, the
 * statistics grid under a grey bar showing the staff member's name and the row count, a counts
 * grid on the right, and a bottom bar with the print buttons. layoutParts places these on every
 * resize. The statistics dataset is taken from sources.stats at construction, and its after-scroll
 * hook refreshes the two bar labels. The destructor clears that hook, so the dataset keeps no
 * callback into a destroyed panel. The personal print copies the name label into the report's memo
 * before output.
 */
#include "stats/statspanel.h"

#include "platform/localeformats.h"
#include "records/db/dataset.h"
#include "records/db/maindatasets.h"
#include "records/ui/datasource.h"
#include "records/ui/guardedslot.h"
#include "records/ui/hinttext.h"
#include "records/ui/tsrdbgrid.h"
#include "settings/programoptions.h"
#include "stats/listoutput.h"
#include "stats/statsexports.h"
#include "stats/tform3.h"

#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Pixel sizes used by layoutParts; Gap is also the panel's own inset given to BevelPanel.
constexpr int Gap = 5;
constexpr int BarHeight = 18;
constexpr int FilterHeight = 71;
constexpr int CountsWidth = 149;
constexpr int BottomHeight = 42;

// The grey bar on top of a list, holding its labels.
QWidget *greyBar(QWidget *parent, const char *name)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    // Without autoFillBackground the Window colour of the palette would not be painted.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    bar->setPalette(pal);
    return bar;
}

QLabel *barLabel(QWidget *bar, const char *name, const char *text, QPoint at, const QColor &colour,
                 bool bold)
{
    auto *label = new QLabel(QString::fromUtf8(text), bar);
    label->setObjectName(QString::fromLatin1(name));
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->move(at);
    // With no layout the label must size itself to its text; QIstatistikAfterScroll repeats this
    // after every setText.
    label->adjustSize();
    return label;
}

QPushButton *flatButton(QWidget *parent, const char *name, const char *text, QRect r)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    b->setGeometry(r);
    return b;
}

QDateEdit *datePicker(QWidget *parent, const char *name, QDate date, QRect r)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    // The display format comes from the locale's short date, matching the dates shown elsewhere.
    picker->setDisplayFormat(platform::shortDateFormat());
    picker->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    picker->setCalendarPopup(false);
    picker->setDate(date);
    picker->setGeometry(r);
    return picker;
}

} // namespace

StatsPanel::StatsPanel(const Sources &sources, const Lists &lists, const ProgramOptions &options,
                       QWidget *parent)
    : BevelPanel(parent, Bevel::Lowered, Bevel::Raised, Gap), m_sources(sources),
      m_statsQuery(sources.stats->dataset()), m_lists(lists), m_options(options)
{
    setObjectName(QStringLiteral("Panel16"));
    // All parts must exist before the hook below, because QIstatistikAfterScroll writes to Label31
    // and Label33.
    buildFilterBox();
    buildList();
    buildCounts();
    buildButtons();

    stats().setAfterScroll([this](db::Dataset &) { QIstatistikAfterScroll(); });
    // Called once directly so the labels are filled before any scroll happens.
    QIstatistikAfterScroll();
    // "Veri Ver" in the lists' preview also gives their data as a table.
    StatsExports::attach(m_lists.RpDetay, m_lists.RpKisisel, staff(), stats());
}

StatsPanel::~StatsPanel()
{
    // m_statsQuery is the same dataset the hook was set on, so this removes exactly that hook.
    m_statsQuery->setAfterScroll({});
}

db::Dataset &StatsPanel::staff() const
{
    return *m_sources.staff->dataset();
}

db::Dataset &StatsPanel::stats() const
{
    return *m_statsQuery;
}

void StatsPanel::buildFilterBox()
{
    Panel25 = new BevelPanel(this, Bevel::Lowered, Bevel::None);
    Panel25->setObjectName(QStringLiteral("Panel25"));
    Label34 = new QLabel(QStringLiteral("İki tarih arasında alınan sevkleri bul"), Panel25);
    Label34->setObjectName(QStringLiteral("Label34"));
    Label34->move(16, 4);
    Label34->adjustSize();
    // The first picker starts at a fixed date and the second at today.
    DateTimePicker1 = datePicker(Panel25, "DateTimePicker1", QDate(2005, 7, 18), {16, 20, 97, 21});
    DateTimePicker2 = datePicker(Panel25, "DateTimePicker2", QDate::currentDate(), {120, 20, 97, 21});
    Button1 = flatButton(Panel25, "Button1", "Filtrele", {16, 44, 97, 21});
    Button3 = flatButton(Panel25, "Button3", "Listele", {120, 44, 97, 21});
    connectGuarded(Button1, &QPushButton::clicked, this, &StatsPanel::Button1Click);
    connectGuarded(Button3, &QPushButton::clicked, this, &StatsPanel::Button3Click);
}

void StatsPanel::buildList()
{
    Panel18 = new BevelPanel(this, Bevel::Lowered, Bevel::Raised);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    QWidget *bar = greyBar(Panel18, "Panel19");
    const int inset = Panel18->inset();
    bar->move(inset, inset);
    Label31 = barLabel(bar, "Label31", "...", {5, 4}, QColor(0xC0, 0xC0, 0xC0), true);
    Label33 = barLabel(bar, "Label33", "[...]", {184, 4}, Qt::white, true);

    SrDBGrid2 = new TSrDBGrid(Panel18);
    SrDBGrid2->setObjectName(QStringLiteral("SrDBGrid2"));
    SrDBGrid2->setDataSource(m_sources.stats);
    // Arguments are the field name, the column title and the width in pixels; the title row is
    // hidden below anyway.
    SrDBGrid2->addColumn(QStringLiteral("Tarih"), QStringLiteral("Aldığı Tarih"), 95);
    SrDBGrid2->addColumn(QStringLiteral("SevkAlan"), QStringLiteral("Kim İçin"), 57);
    SrDBGrid2->addColumn(QStringLiteral("Turu"), QStringLiteral("Türü"), 57);
    SrDBGrid2->setTitleRow(false);
    SrDBGrid2->setLines(false);
    SrDBGrid2->setFrameShape(QFrame::NoFrame);
    SrDBGrid2->setColor(Qt::white);
    SrDBGrid2->setColorAlternative(Qt::white);
    SrDBGrid2->setColorSelect(TSrDBGrid::colour(0xF0CAA6));
    SrDBGrid2->setColorSelectText(TSrDBGrid::colour(0xFF0000));
    // The long hint goes to the status bar; the list shows no tool tip.
    hinttext::apply(SrDBGrid2, QStringLiteral("Kayıtları diüzenlemek için çift tıkla."), ShowTip::No);
    // The filter on the viewport catches double-clicks before the grid handles them (see
    // eventFilter).
    SrDBGrid2->viewport()->installEventFilter(this);
}

void StatsPanel::buildCounts()
{
    Panel20 = new BevelPanel(this, Bevel::Lowered, Bevel::None);
    Panel20->setObjectName(QStringLiteral("Panel20"));
    QWidget *bar = greyBar(Panel20, "Panel21");
    const int inset = Panel20->inset();
    bar->move(inset, inset);
    Label32 = barLabel(bar, "Label32", "Alınan Sevk Sayıları:", {2, 3}, Qt::white, false);

    SrDBGrid1 = new TSrDBGrid(Panel20);
    SrDBGrid1->setObjectName(QStringLiteral("SrDBGrid1"));
    SrDBGrid1->setDataSource(m_sources.counts);
    SrDBGrid1->addColumn(QStringLiteral("Birlestir"), QString(), 100);
    SrDBGrid1->addColumn(QStringLiteral("Adet"), QString(), 25);
    SrDBGrid1->setTitleRow(false);
    // The counts are for reading: Ctrl+Delete here would delete the staff member.
    SrDBGrid1->setReadOnly(true);
    SrDBGrid1->setLines(false);
    SrDBGrid1->setFrameShape(QFrame::NoFrame);
    // The counts grid takes the button face as its background and selection colour, so a selected
    // row does not stand out and only the grey text shows.
    const QColor face = palette().color(QPalette::Button);
    SrDBGrid1->setColor(face);
    SrDBGrid1->setColorAlternative(face);
    SrDBGrid1->setColorSelect(face);
    SrDBGrid1->setColorSelectText(QColor(0x80, 0x80, 0x80));
    QPalette pal = SrDBGrid1->palette();
    pal.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
    SrDBGrid1->setPalette(pal);
}

void StatsPanel::buildButtons()
{
    Panel26 = new BevelPanel(this, Bevel::Lowered, Bevel::Raised);
    Panel26->setObjectName(QStringLiteral("Panel26"));
    BitBtn1 = new QPushButton(QStringLiteral("Tümünü Yazdır"), Panel26);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Fixed positions inside Panel26; only the two print buttons are connected here.
    BitBtn1->setGeometry(8, 8, 105, 25);
    BitBtn2 = new QPushButton(QStringLiteral("Kişisel Yazdır"), Panel26);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(120, 8, 105, 25);
    Button4 = new QPushButton(QStringLiteral("Tamam"), Panel26);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setGeometry(296, 8, 75, 25);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &StatsPanel::BitBtn1Click);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &StatsPanel::BitBtn2Click);
}

void StatsPanel::resizeEvent(QResizeEvent *event)
{
    BevelPanel::resizeEvent(event);
    layoutParts();
}

void StatsPanel::layoutParts()
{
    // Bottom bar, then the counts on the right, then the filter box on top of
    // the left part and the list filling the rest; 5 pixels between parts.
    const QRect r = contentsRect();
    // Example, contentsRect 400×300 at (0,0): Panel26 sits at y 258 and is 42 high; upperHeight is
    // 253; Panel20 sits at x 251 and is 149 wide; leftWidth is 246; Panel25 is 246×71 and Panel18
    // sits at y 76 and is 177 high.
    Panel26->setGeometry(r.left(), r.bottom() + 1 - BottomHeight, r.width(), BottomHeight);
    const int upperHeight = r.height() - BottomHeight - Gap;
    Panel20->setGeometry(r.right() + 1 - CountsWidth, r.top(), CountsWidth, upperHeight);
    const int leftWidth = r.width() - CountsWidth - Gap;
    Panel25->setGeometry(r.left(), r.top(), leftWidth, FilterHeight);
    Panel18->setGeometry(r.left(), r.top() + FilterHeight + Gap, leftWidth,
                         upperHeight - FilterHeight - Gap);

    for (BevelPanel *part : {Panel18, Panel20}) {
        const QRect inner = part->contentsRect();
        // The grey bar is created before the grid, so it is the first direct widget child found
        // here.
        QWidget *bar = part->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        bar->setGeometry(inner.left(), inner.top(), inner.width(), BarHeight);
        // The grid fills what remains under the bar.
        TSrDBGrid *grid = part == Panel18 ? SrDBGrid2 : SrDBGrid1;
        grid->setGeometry(inner.left(), inner.top() + BarHeight, inner.width(),
                          inner.height() - BarHeight);
    }
}

bool StatsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the list opens the edit form through ErrorBox::guard and is consumed, so
    // the grid's own handling never runs.
    if (watched == SrDBGrid2->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ErrorBox::guard([this] { SrDBGrid2DblClick(); });
        return true;
    }
    return BevelPanel::eventFilter(watched, event);
}

void StatsPanel::QIstatistikAfterScroll()
{
    const db::Dataset &staffList = staff();
    // The name is shown only while the staff list is open, has rows and has a bound Birlestir
    // field; otherwise the label is emptied.
    const db::Field *name = staffList.isActive() ? staffList.findField(QStringLiteral("Birlestir")) : nullptr;
    Label31->setText(name && name->isBound() && !staffList.isEmpty() ? name->displayText() : QString());
    Label31->adjustSize();
    // The count reads, for example, "[ 3 ]" for three rows, and "[ 0 ]" while the dataset is
    // closed.
    Label33->setText(QStringLiteral("[ %1 ]").arg(stats().isActive() ? stats().recordCount() : 0));
    Label33->adjustSize();
}

void StatsPanel::Button1Click()
{
    // The range comes from the two pickers as they stand at the click.
    db::MainDatasets::filterStats(stats(), DateTimePicker1->date(), DateTimePicker2->date());
}

void StatsPanel::Button3Click()
{
    // Restores the unfiltered statement.
    db::MainDatasets::replaceStatement(stats(), db::MainDatasets::statsUnfiltered());
}

void StatsPanel::SrDBGrid2DblClick()
{
    // Without the form the double-click does nothing.
    if (!Form3)
        return;
    Form3->Label5->setText(Label31->text());
    Form3->exec();
}

void StatsPanel::BitBtn1Click()
{
    // The options are read at each click, so a changed preview setting applies to the next print.
    ListOutput::output(m_lists.RpDetay, m_options.value());
}

void StatsPanel::BitBtn2Click()
{
    // The report rebuilds its objects after every run: find the memo anew.
    ListOutput::writeMemo(m_lists.RpKisisel, QStringLiteral("MAd"), Label31->text());
    ListOutput::output(m_lists.RpKisisel, m_options.value());
}
