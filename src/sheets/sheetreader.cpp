/*
 * Decides what kind of table a file holds and hands it to the matching reader, refusing anything
 * else with a Turkish LoderaError built by failReading. readTable(path) checks the file's size,
 * reads it once and passes the bytes on. readTable(bytes) looks at a zip's entries to choose
 * between OdsReader and XlsxReader, and reads everything else as CSV once detectFormat has let it
 * through. cellText turns a cell value into the text a clerk would read.
 */
#include "sheets/sheetreader.h"

#include "platform/loderaerror.h"
#include "sheets/csvreader.h"
#include "sheets/odsreader.h"
#include "sheets/sheetzip.h"
#include "sheets/xlsxreader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace sheets {
namespace {

bool isZip(const QByteArray &bytes)
{
    // Either of these two four-byte signatures counts as a zip.
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

// The zip's content decides: an OpenDocument spreadsheet names its kind in
// the "mimetype" entry, a workbook has its part (or at least the package's
// content types).
SheetFormat zipFormat(const SheetZip &zip)
{
    // mimetype is checked first, so an OpenDocument text or drawing is refused even if it holds a
    // content.xml.
    if (zip.contains(QStringLiteral("mimetype"))) {
        const QByteArray mime = zip.read(QStringLiteral("mimetype")).trimmed();
        if (mime == "application/vnd.oasis.opendocument.spreadsheet")
            return SheetFormat::Ods;
        if (mime.startsWith("application/vnd.oasis.opendocument."))
            failReading(zip.fileName(), QStringLiteral("bir OpenDocument belgesi ama hesap tablosu değil"));
    }
    if (zip.contains(QStringLiteral("xl/workbook.xml")))
        return SheetFormat::Xlsx;
    // Without the workbook part, the content types decide. Any other Office package is refused
    // here.
    if (zip.contains(QStringLiteral("[Content_Types].xml"))) {
        const QByteArray types = zip.read(QStringLiteral("[Content_Types].xml"));
        if (types.contains("spreadsheetml"))
            return SheetFormat::Xlsx;
        failReading(zip.fileName(), QStringLiteral("bir Office belgesi ama Excel çalışma kitabı değil"));
    }
    // A content.xml with no mimetype entry is still tried as a spreadsheet.
    if (zip.contains(QStringLiteral("content.xml")))
        return SheetFormat::Ods;
    failReading(zip.fileName(), QStringLiteral("bir zip arşivi ama içinde hesap tablosu yok"));
}

// Text does not hold NUL bytes (UTF-16, which does, carries its mark).
bool looksBinary(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    // Only the first 64 KiB are searched. A NUL first appearing at byte 70000 still passes as
    // text.
    return bytes.left(64 * 1024).contains('\0');
}

} // namespace

void failReading(const QString &fileName, const QString &reason)
{
    // The message shows only the file's name, while the full path goes to LoderaError as its
    // second argument.
    throw LoderaError(QStringLiteral("'%1' dosyası okunamadı: %2.").arg(QFileInfo(fileName).fileName(), reason),
                      fileName);
}

SheetFormat detectFormat(const QByteArray &bytes, const QString &fileName)
{
    if (isZip(bytes)) {
        const SheetZip zip(bytes, fileName);
        return zipFormat(zip);
    }
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        failReading(fileName, QStringLiteral("eski Excel (.xls) biçimi okunamıyor; dosyayı Excel'de .xlsx olarak kaydedip yeniden deneyin"));
    // Starts like a zip but matches neither signature, so it is taken as broken rather than read
    // as CSV.
    if (bytes.startsWith("PK"))
        failReading(fileName, QStringLiteral("dosya bozuk ya da eksik (zip arşivi açılamadı)"));
    if (looksBinary(bytes))
        failReading(fileName, QStringLiteral("bir tablo dosyası değil (.csv, .xlsx ya da .ods olmalı)"));
    return SheetFormat::Csv;
}

SheetTable readTable(const QByteArray &bytes, const QString &fileName)
{
    // The limit applies to bytes handed in directly as well, not only to files on disk.
    if (bytes.size() > ReadLimits::maxFileBytes)
        failReading(fileName, QStringLiteral("dosya %1 MB'tan büyük").arg(ReadLimits::maxFileBytes / (1024 * 1024)));
    if (isZip(bytes)) {
        const SheetZip zip(bytes, fileName);
        // The archive is parsed once, and the same SheetZip goes to the reader.
        return zipFormat(zip) == SheetFormat::Ods ? OdsReader::read(zip) : XlsxReader::read(zip);
    }
    // Called only for its refusals. A non-zip input that passes is always CSV.
    detectFormat(bytes, fileName);
    return CsvReader::read(bytes, fileName);
}

SheetTable readTable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        failReading(path, QStringLiteral("dosya bulunamadı"));
    if (info.isDir())
        failReading(path, QStringLiteral("bu bir klasör"));
    // Refused before reading: a file this large is no staff list, and
    // reading it would only fill the memory.
    if (info.size() > ReadLimits::maxFileBytes)
        failReading(path, QStringLiteral("dosya %1 MB'tan büyük (%2 MB)")
                              .arg(ReadLimits::maxFileBytes / (1024 * 1024))
                              .arg(info.size() / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failReading(path, file.errorString());
    // At most one byte over the limit is read, so a file that grew after the size check still
    // fails the check in readTable(bytes).
    const QByteArray bytes = file.read(ReadLimits::maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        failReading(path, file.errorString());
    return readTable(bytes, path);
}

QString cellText(const QVariant &cell)
{
    // An invalid or null cell gives an empty text. Dates are shown as dd.MM.yyyy, and every other
    // value uses its toString.
    if (!cell.isValid() || cell.isNull())
        return QString();
    if (cell.typeId() == QMetaType::QDate)
        return cell.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return cell.toString();
}

} // namespace sheets
