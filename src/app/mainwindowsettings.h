#pragma once
// The main window's keys of the settings file, between the file and the
// boxes that show them: the exit number, the institution's name and address
// and the chosen health institution. Read once when the window is first shown
// and written once when it closes; a key the file lacks keeps what the box
// shows. A register shared on a server keeps the exit number and the
// institution's name and address itself (see RegisterSettings): they are read
// from it, and the name and address written back to it.
class DataEntryPanel;
class ReferralPanel;
namespace db {
class Connection;
}

class MainWindowSettings
{
public:
    MainWindowSettings(ReferralPanel &referral, DataEntryPanel &entry, db::Connection &connection);

    void load();
    // A settings file that cannot be written is reported in an error box by
    // its name; the window closes all the same, as the clerk asked.
    void save();

private:
    ReferralPanel &m_referral;
    DataEntryPanel &m_entry;
    db::Connection &m_connection;
};
