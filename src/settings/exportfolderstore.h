#pragma once
// The folder of the last export from a preview ("Veri Ver"), kept in the
// settings file Lodera.ini under section "Veri Ver", key "Klasör", so the save
// dialog opens there again on the next run. The preview reaches it through
// the two functions the program's start installs (frxSetExportFolderStore).
#include <QString>

class ExportFolderStore
{
public:
    explicit ExportFolderStore(const QString &file);
    // On the settings file of the program.
    ExportFolderStore();

    // The stored folder, or an empty text.
    QString load() const;
    // Throws LoderaError naming the settings file when it cannot be written.
    void save(const QString &folder) const;

private:
    QString m_file;
};
