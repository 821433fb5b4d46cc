#pragma once
// The staff list of the main window's left column: the search box (a prefix
// search that moves to the first match, and with the filter option a filter
// to the matches as well), the list button that empties the search, sorting
// by a click on a grid title, the hand pointer over the title row, the staff
// count in the status bar and the alphabetical order that the options ask for.
#include <QObject>
#include <QPoint>
#include <QString>

namespace db {
class MainDatasets;
}
class PanelStatusBar;
class ProgramOptions;
class StaffColumn;

class StaffRegister : public QObject
{
    Q_OBJECT
public:
    StaffRegister(db::MainDatasets &data, const ProgramOptions &options, StaffColumn *column,
                  PanelStatusBar *status, QObject *parent = nullptr);

    // The staff list read again in alphabetical order.
    void reopenOrdered();
    // At the window's first showing: the order the options ask for.
    void showInChosenOrder();

public slots:
    void Edit1Change(const QString &text);
    void SpeedButton2Click();
    void DBGrid1TitleClick(const QString &column);
    void DBGrid1MouseMove(QPoint pos);
    // Writes the count and the current row's number to the status bar.
    void Query1AfterScroll();

private:
    db::MainDatasets &m_data;
    const ProgramOptions &m_options;
    StaffColumn *m_column;
    PanelStatusBar *m_status;
};
