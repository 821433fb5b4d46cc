/*
 * Decides where the settings file and working folder live, from facts about the running executable
 * and the XDG folders. currentPlaceFacts gathers the facts, decidePlaces applies the rule to them,
 * and programPlaces caches the first result for the whole process, so later changes to the
 * environment or to folder permissions have no effect. Because the rule is kept apart from the
 * facts, decidePlaces can be given made-up facts.
 */
#include "platform/programplaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString xdgFolder(const char *variable, const QString &underHome)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset or relative XDG_CONFIG_HOME such as "cfg" gives home + "/.config", while "/tmp/c/"
    // gives "/tmp/c" once cleaned.
    return QDir::cleanPath(QDir::isAbsolutePath(value) ? value : QDir::homePath() + u'/' + underHome);
}

const QString SettingsName = QStringLiteral("Lodera.ini");
const QString FolderName = QStringLiteral("Lodera");

} // namespace

bool desktopEntryBeside(const QString &executableFolder)
{
    // cleanPath folds the "..", so an executable folder of "/usr/bin" gives
    // "/usr/share/applications".
    const QDir applications(QDir::cleanPath(executableFolder + QStringLiteral("/../share/applications")));
    if (!applications.exists())
        return false;
    const QStringList entries = applications.entryList({QStringLiteral("*.desktop")}, QDir::Files);
    for (const QString &name : entries) {
        // Any name ending this way matches in any case, so "x-lodera.desktop" counts as well.
        if (name.endsWith(QStringLiteral("Lodera.desktop"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

ProgramPlaces decidePlaces(const PlaceFacts &facts)
{
    ProgramPlaces places;
    // The desktop entry is looked for only when the folder is writable, because the || stops after
    // a true left side.
    places.installed = !facts.executableFolderWritable || desktopEntryBeside(facts.executableFolder);
    if (places.installed) {
        places.settingsFile = QDir::cleanPath(facts.configHome + u'/' + FolderName + u'/' + SettingsName);
        places.workingFolder = QDir::cleanPath(facts.dataHome + u'/' + FolderName);
    } else {
        places.settingsFile = QDir::cleanPath(facts.executableFolder + u'/' + SettingsName);
    }
    return places;
}

QString configHome()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString dataHome()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

PlaceFacts currentPlaceFacts()
{
    PlaceFacts facts;
    facts.executableFolder = QCoreApplication::applicationDirPath();
    // The user's own right to write (access(2)); a folder on a read-only
    // file system is not writable for anyone.
    facts.executableFolderWritable = QFileInfo(facts.executableFolder).isWritable();
    facts.configHome = configHome();
    facts.dataHome = dataHome();
    return facts;
}

const ProgramPlaces &programPlaces()
{
    // Built once on the first call, and the static makes this thread-safe. That first call needs
    // the application object, because applicationDirPath reads it.
    static const ProgramPlaces places = decidePlaces(currentPlaceFacts());
    return places;
}

} // namespace platform
