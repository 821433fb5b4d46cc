/*
 * Holds what the three writers share. TemporarySibling makes a hidden file next to the target,
 * writeWhole fills it and renames it over the target, and zipArchive builds a whole archive in
 * memory through minizip. The other helpers turn cells into text, measure and count columns, and
 * clean sheet names and XML text. Every byte is written before replaceFinal runs, so a failure
 * before the rename leaves the target untouched, and the destructor removes the temporary file.
 */
#include "sheets/sheetwriting.h"

#include "platform/loderaerror.h"
#include "platform/writefailure.h"
#include "sheets/memoryzip.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace sheets::writing {

TemporarySibling::TemporarySibling(const QString &fileName) : m_final(fileName)
{
    const QFileInfo info(fileName);
    // A missing folder reports ENOENT and a target that is itself a directory reports EISDIR, both
    // naming the final file.
    if (!info.absoluteDir().exists())
        throw LoderaError(writeFailureText(fileName, writeFailureReason(ENOENT)));
    if (info.isDir())
        throw LoderaError(writeFailureText(fileName, writeFailureReason(EISDIR)));
    // The name is the target's with a leading dot and six random characters, so for
    // "/data/liste.xlsx" it is "/data/.liste.xlsx.XXXXXX" with the X's filled in. It sits in the
    // same folder, so the later rename stays within one file system.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // Auto-removal is off because the file must outlive this QTemporaryFile object; the destructor
    // or replaceFinal decides what becomes of it.
    file.setAutoRemove(false);
    // errno is cleared so that a value read after a failed open comes from that open.
    errno = 0;
    if (!file.open())
        throw LoderaError(writeFailureText(fileName, writeFailureReason(errno, file.errorString())));
    // A temporary file is the owner's only; the list is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.handle(), 0666 & ~mask);
    // m_path is set only once the file exists; the destructor uses its emptiness to tell whether
    // there is anything to remove.
    m_path = file.fileName();
}

TemporarySibling::~TemporarySibling()
{
    // This runs when an exception leaves writeWhole between construction and replaceFinal, so a
    // half-written temporary file does not stay behind.
    if (!m_moved && !m_path.isEmpty())
        QFile::remove(m_path);
}

void TemporarySibling::replaceFinal()
{
    // On POSIX, rename replaces an existing target in one step. m_moved is set only after it
    // succeeds, so after a failed rename the destructor still deletes the temporary file.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_final).constData()) != 0)
        throw LoderaError(writeFailureText(m_final, writeFailureReason(errno)));
    m_moved = true;
}

namespace {

void addEntry(zipFile zip, const ZipPart &part, const QString &fileName)
{
    // Zero-initialised, so the hour, minute and second fields not set below stay 0.
    zip_fileinfo info{};
    const QDate today = QDate::currentDate();
    info.tmz_date.tm_year = uInt(today.year());
    // The zip date's month is 0-based: March is stored as 2.
    info.tmz_date.tm_mon = uInt(today.month() - 1);
    info.tmz_date.tm_mday = uInt(today.day());
    // The Unix mode lives in the upper 16 bits of the external attributes, hence the shift.
    info.external_fa = uLong(0100644) << 16; // a plain file, rw-r--r--
    const QByteArray name = part.name.toUtf8();
    // Method 0 stores the bytes as they are (an .ods file's mimetype must be).
    const int method = part.stored ? 0 : Z_DEFLATED;
    const int level = part.stored ? 0 : Z_DEFAULT_COMPRESSION;
    bool ok = zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0)
              == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, part.bytes.constData(), unsigned(part.bytes.size())) == ZIP_OK;
    // The close is evaluated before `&& ok`, so it runs even when the open or the write failed; a
    // failed close also counts as a failure.
    ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    if (!ok)
        throw LoderaError(writeFailureText(fileName, QStringLiteral("arşiv bölümü yazılamadı (%1)").arg(part.name)));
}

} // namespace

QByteArray zipArchive(const QList<ZipPart> &parts, const QString &fileName)
{
    // Made in memory (a list is small) and written to disk in one go.
    MemoryZipFile file;
    // minizip writes through these functions into `file`, whose bytes are returned at the end.
    zlib_filefunc64_def functions = memoryZipFunctions(file);
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip)
        throw LoderaError(writeFailureText(fileName, QStringLiteral("arşiv oluşturulamadı")));
    try {
        for (const ZipPart &part : parts)
            addEntry(zip, part, fileName);
    } catch (...) {
        // The handle is closed before rethrowing so it is not leaked; its result is ignored
        // because the first error is the one reported.
        zipClose(zip, nullptr);
        throw;
    }
    // Closing writes the archive's central directory, so a failure here leaves bytes that are not
    // a complete archive.
    if (zipClose(zip, nullptr) != ZIP_OK)
        throw LoderaError(writeFailureText(fileName, QStringLiteral("arşiv kapatılamadı")));
    return file.bytes;
}

void writeWhole(const QString &fileName, const QByteArray &bytes)
{
    TemporarySibling temporary(fileName);
    QFile file(temporary.path());
    // A short write or a failed flush counts as a failure too; the TemporarySibling's destructor
    // then removes the partial file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw LoderaError(writeFailureText(fileName, file.errorString()));
    // Closed before the rename so that all buffered bytes are in the file before it takes the
    // final name.
    file.close();
    temporary.replaceFinal();
}

QString cellText(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QDate:
        return cell.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        // A QDateTime keeps only its date; the time is dropped.
        return cell.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        // Everything else, a qlonglong or a QString, goes through QVariant::toString.
        return cell.toString();
    }
}

int columnWidth(const SheetTable &table, int column)
{
    qsizetype longest = 0;
    // Each line of a multi-line text counts on its own, so "ab\ncdef" measures 4.
    const auto measure = [&longest](const QString &text) {
        for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
            longest = std::max(longest, line.size());
    };
    measure(table.header.value(column));
    for (const Row &row : table.rows)
        measure(cellText(row.value(column)));
    // A longest text of 10 gives 12, an empty column gives 6, and an 80-character text gives 60.
    return int(std::clamp<qsizetype>(longest + 2, 6, 60));
}

int columnCount(const SheetTable &table)
{
    // Rows may be longer than the header, so the longest of them wins: a 3-title header with one
    // 5-cell row gives 5.
    qsizetype count = table.header.size();
    for (const Row &row : table.rows)
        count = std::max(count, row.size());
    return int(count);
}

QString sheetName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.unicode() >= 0x20)
            out.append(c);
    out = out.trimmed().left(31);
    return out.isEmpty() ? QStringLiteral("Sayfa1") : out;
}

QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Keeps characters from U+0020 upward plus tab, LF and CR, except U+FFFE and U+FFFF.
        if (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r')
            if (u != 0xFFFE && u != 0xFFFF)
                out.append(c);
    }
    return out;
}

} // namespace sheets::writing
