#pragma once
// The options in force while the program runs: one plain value, held here and
// nowhere else. The main window, the lists and the referral issuing read it at
// the moment of use; the settings window only edits it. The window fills its
// boxes from the value each time it is shown and puts the boxes back into the
// value each time it closes, by whatever way it closes, so boxes that the clerk
// is still changing never act on the rest of the program.
//
// The settings file is only the store of the value: load() reads it (keys that
// are missing or unreadable keep the value in force), save() writes it.
#include "settings/optionsstore.h"
#include "settings/settingsoptions.h"

#include <QObject>

class ProgramOptions : public QObject
{
    Q_OBJECT
public:
    // On the settings file next to the executable; the first value is the
    // options of a first start.
    explicit ProgramOptions(QObject *parent = nullptr);
    explicit ProgramOptions(const OptionsStore &store, QObject *parent = nullptr);

    const SettingsOptions &value() const { return m_value; }
    // Emits changed when the new value differs from the one in force.
    void set(const SettingsOptions &options);

    void load();
    // Throws LoderaError naming the settings file when it cannot be written.
    void save() const;

    const OptionsStore &store() const { return m_store; }

    // "Tamam" of the settings window with alphabetical order on: the staff
    // list is opened again in order of display names at once rather than at
    // its next re-opening. Whoever holds the list answers the signal.
    void requestAlphabeticalOrder() { emit alphabeticalOrderRequested(); }

signals:
    void changed(const SettingsOptions &options);
    void alphabeticalOrderRequested();

private:
    OptionsStore m_store;
    SettingsOptions m_value;
};
