#include "sheets/sheetzip.h"

#include "sheets/sheetreader.h"

#include <unzip.h>

namespace sheets {

namespace {

// The entry names of the archive, as stored (UTF-8, or code page 437 for
// names without the UTF-8 flag: only ASCII names are looked for).
QStringList entryNames(unzFile zip, bool &ok)
{
    QStringList names;
    int rc = unzGoToFirstFile(zip);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            return names;
        }
        names << QString::fromUtf8(name);
        rc = unzGoToNextFile(zip);
    }
    ok = rc == UNZ_END_OF_LIST_OF_FILE;
    return names;
}

} // namespace

SheetZip::SheetZip(const QByteArray &bytes, const QString &fileName)
    : m_file{bytes, 0}, m_functions(memoryZipFunctions(m_file)), m_fileName(fileName)
{
    m_zip = unzOpen2_64("", &m_functions);
    if (!m_zip)
        failReading(fileName, QStringLiteral("dosya bozuk ya da eksik (zip arşivi açılamadı)"));
    bool ok = false;
    m_names = entryNames(m_zip, ok);
    if (!ok) {
        // Thrown from the constructor: the destructor will not close it.
        unzClose(m_zip);
        m_zip = nullptr;
        failReading(fileName, QStringLiteral("dosya bozuk ya da eksik (zip arşivinin içeriği okunamadı)"));
    }
}

SheetZip::~SheetZip()
{
    if (m_zip)
        unzClose(m_zip);
}

bool SheetZip::contains(const QString &entry) const
{
    return m_names.contains(entry, Qt::CaseInsensitive);
}

QByteArray SheetZip::read(const QString &entry) const
{
    auto damaged = [&](const char *what) {
        failReading(m_fileName, QStringLiteral("dosyanın içindeki '%1' %2").arg(entry, QString::fromUtf8(what)));
    };
    // The name as the archive spells it; minizip then compares it exactly (1).
    QString stored = entry;
    for (const QString &name : m_names)
        if (name.compare(entry, Qt::CaseInsensitive) == 0) {
            stored = name;
            break;
        }
    if (unzLocateFile(m_zip, stored.toUtf8().constData(), 1) != UNZ_OK)
        damaged("bulunamadı");
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        damaged("açılamadı (bozuk ya da şifreli)");
    QByteArray data;
    char chunk[64 * 1024];
    for (;;) {
        const int n = unzReadCurrentFile(m_zip, chunk, sizeof chunk);
        if (n < 0) {
            unzCloseCurrentFile(m_zip);
            damaged("bozuk");
        }
        if (n == 0)
            break;
        if (data.size() + n > ReadLimits::maxEntryBytes) {
            unzCloseCurrentFile(m_zip);
            failReading(m_fileName, QStringLiteral("dosyanın içindeki '%1' açıldığında %2 MB'tan büyük")
                                        .arg(entry)
                                        .arg(ReadLimits::maxEntryBytes / (1024 * 1024)));
        }
        data.append(chunk, n);
    }
    // The checksum is checked when the entry is closed.
    if (unzCloseCurrentFile(m_zip) != UNZ_OK)
        damaged("bozuk (sağlama toplamı tutmuyor)");
    return data;
}

} // namespace sheets
