/*
 * Holds the options in force and reports each real change through changed. load runs the stored
 * value through set, so reading the file emits changed only when it alters the value.
 */
#include "settings/programoptions.h"

ProgramOptions::ProgramOptions(QObject *parent) : ProgramOptions(OptionsStore(), parent) {}

ProgramOptions::ProgramOptions(const OptionsStore &store, QObject *parent)
    : QObject(parent), m_store(store)
{
    setObjectName(QStringLiteral("ProgramOptions"));
}

void ProgramOptions::set(const SettingsOptions &options)
{
    if (options == m_value)
        return;
    m_value = options;
    emit changed(m_value);
}

void ProgramOptions::load()
{
    set(m_store.load(m_value));
}

void ProgramOptions::save() const
{
    m_store.save(m_value);
}
