/*
 * Keeps one key of a settings file. load returns the stored text as it is, or an empty text. save
 * writes the folder with the platform's native separators.
 */
#include "settings/exportfolderstore.h"

#include "platform/profilefile.h"

#include <QDir>

namespace {

const QString Section = QStringLiteral("Veri Ver");
const QString Key = QStringLiteral("Klasör");

} // namespace

ExportFolderStore::ExportFolderStore(const QString &file) : m_file(file) {}

ExportFolderStore::ExportFolderStore() : ExportFolderStore(ProfileFile::programIniPath()) {}

QString ExportFolderStore::load() const
{
    return ProfileFile::readString(m_file, Section, Key, QString());
}

void ExportFolderStore::save(const QString &folder) const
{
    ProfileFile::writeString(m_file, Section, Key, QDir::toNativeSeparators(folder));
}
