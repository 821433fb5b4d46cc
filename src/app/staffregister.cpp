/*
 * Handles the left column's staff list through the Query1 dataset. The search box moves to the
 * first name match and, when the filter option is on, also filters the list. An emptied search
 * reopens the list in alphabetical order when the options ask for that. Clicking a title moves to
 * the next sort, the pointer becomes a hand over the title row, and the status bar shows the count
 * and the current row after each scroll.
 */
#include "app/staffregister.h"

#include "app/panelstatusbar.h"
#include "app/staffcolumn.h"
#include "app/titlesort.h"
#include "records/db/maindatasets.h"
#include "records/ui/tsrdbgrid.h"
#include "settings/programoptions.h"

#include <QHeaderView>
#include <QLineEdit>

StaffRegister::StaffRegister(db::MainDatasets &data, const ProgramOptions &options, StaffColumn *column,
                             PanelStatusBar *status, QObject *parent)
    : QObject(parent), m_data(data), m_options(options), m_column(column), m_status(status)
{
}

void StaffRegister::reopenOrdered()
{
    // Swaps Query1's statement for the ordered one.
    db::MainDatasets::replaceStatement(m_data.Query1, db::MainDatasets::staffOrdered());
}

void StaffRegister::showInChosenOrder()
{
    if (m_options.value().alphabetical)
        reopenOrdered();
}

void StaffRegister::Query1AfterScroll()
{
    const db::Dataset &q = m_data.Query1;
    // Written only when a row becomes current: a search without a match
    // leaves the last count standing.
    if (q.isEmpty())
        return;
    // Count first, then the current row: for example " Personel Sayısı : 120 / 5".
    m_status->setPanelText(0, QStringLiteral(" Personel Sayısı : %1 / %2")
                                  .arg(q.recordCount())
                                  .arg(q.recNo()));
}

void StaffRegister::Edit1Change(const QString &text)
{
    db::Dataset &staff = m_data.Query1;
    // An empty search moves nowhere.
    if (!text.isEmpty())
        staff.locate(QStringLiteral("Birlestir"), text, db::LocateMatch::Prefix);
    const SettingsOptions &options = m_options.value();
    // The filter is applied even when the text is empty.
    if (options.filterSearch)
        m_data.filterStaff(text);
    if (text.isEmpty() && options.alphabetical)
        reopenOrdered();
}

void StaffRegister::SpeedButton2Click()
{
    m_column->Edit1->clear();
}

void StaffRegister::DBGrid1TitleClick(const QString &column)
{
    db::Dataset &staff = m_data.Query1;
    // The new sort comes from the current sort and the clicked column.
    staff.setSort(TitleSort::next(staff.sort(), column));
}

void StaffRegister::DBGrid1MouseMove(QPoint pos)
{
    TSrDBGrid *grid = m_column->DBGrid1;
    // Counts as over the title only while the header is visible and the pointer is no lower than
    // its bottom edge.
    const bool overTitle = grid->horizontalHeader()->isVisible()
                           && pos.y() <= grid->horizontalHeader()->geometry().bottom();
    grid->setCursor(overTitle ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
