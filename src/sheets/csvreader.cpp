/*
 * Turns a CSV file's bytes into a SheetTable in two passes. decode picks the text encoding: a
 * UTF-8 or UTF-16 byte order mark decides it, otherwise the bytes are taken as UTF-8 when they all
 * decode, and as code page 1254 when none of them form a UTF-8 letter. read then counts separators
 * on the first line, walks the text once character by character, and hands each non-empty field to
 * TableBuilder by row and column. Every failure goes through failReading with the file name and,
 * where known, the line.
 */
#include "sheets/csvreader.h"

#include "platform/codec1254.h"
#include "sheets/sheetreader.h"
#include "sheets/tablebuilder.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace sheets {
namespace {

// Length of the valid UTF-8 sequence of two or more bytes at `i`, or 0.
int multiByteSequenceAt(const QByteArray &b, qsizetype i)
{
    // The lead byte gives the length, and each following byte must have its top two bits 10; a
    // sequence cut off by the end of the data gives 0.
    const uchar c = uchar(b[i]);
    int len = 0;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4;
    if (len == 0 || i + len > b.size())
        return 0;
    for (int k = 1; k < len; ++k)
        if ((uchar(b[i + k]) & 0xC0) != 0x80)
            return 0;
    return len;
}

// 1-based line of byte `pos`.
int lineOfByte(const QByteArray &b, qsizetype pos)
{
    return int(b.left(pos).count('\n')) + 1;
}

// Where the UTF-8 decoding first fails, or -1 when it never does.
qsizetype firstInvalidUtf8(const QByteArray &b)
{
    qsizetype i = 0;
    while (i < b.size()) {
        const uchar c = uchar(b[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int len = multiByteSequenceAt(b, i);
        if (len == 0)
            return i;
        i += len;
    }
    return -1;
}

bool holdsUtf8Letters(const QByteArray &b)
{
    // Any single well-formed multi-byte sequence is enough to count the file as holding UTF-8.
    for (qsizetype i = 0; i < b.size(); ++i)
        if (uchar(b[i]) >= 0xC2 && multiByteSequenceAt(b, i) > 0)
            return true;
    return false;
}

} // namespace

QString CsvReader::decode(const QByteArray &bytes, const QString &fileName)
{
    // The UTF-8 mark promises UTF-8 throughout, so a bad byte is an error here rather than a
    // reason to fall back to code page 1254.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const QByteArray body = bytes.mid(3);
        const qsizetype bad = firstInvalidUtf8(body);
        if (bad >= 0)
            failReading(fileName, QStringLiteral("dosya UTF-8 olarak işaretli ama %1. satırında UTF-8 olmayan bir bayt var")
                                      .arg(lineOfByte(body, bad)));
        return QString::fromUtf8(body);
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text = decoder.decode(bytes.mid(2));
        if (decoder.hasError())
            failReading(fileName, QStringLiteral("dosyadaki UTF-16 metin bozuk"));
        return text;
    }
    // Plain ASCII passes this test too and is read as UTF-8.
    const qsizetype bad = firstInvalidUtf8(bytes);
    if (bad < 0)
        return QString::fromUtf8(bytes);
    // Invalid UTF-8 that still holds a well-formed sequence would garble under either encoding, so
    // it is refused with the line of the first bad byte.
    if (holdsUtf8Letters(bytes))
        failReading(fileName, QStringLiteral("dosyada iki ayrı karakter kodlaması karışmış (UTF-8 ve Türkçe Windows-1254); "
                                             "%1. satırda UTF-8 olmayan bir bayt var. Dosyayı tek bir kodlamayla kaydedin.")
                                  .arg(lineOfByte(bytes, bad)));
    return Codec1254::toUnicode(bytes);
}

SheetTable CsvReader::read(const QByteArray &bytes, const QString &fileName)
{
    const QString text = decode(bytes, fileName);
    const qsizetype n = text.size();

    // The separator: whichever of ';' and ',' the first line holds more of
    // outside quotes.
    QChar separator = u';';
    {
        // Quotes toggle the quoted state, so in a;b;"c,d",e the comma inside the quotes is
        // skipped: two semicolons beat one comma. A tie keeps ';'.
        int semicolons = 0, commas = 0;
        bool quoted = false;
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && (c == u'\n' || c == u'\r'))
                break;
            else if (!quoted && c == u';')
                ++semicolons;
            else if (!quoted && c == u',')
                ++commas;
        }
        if (commas > semicolons)
            separator = u',';
    }

    TableBuilder builder(fileName);
    qint64 row = 0;
    qint64 column = 0;
    int line = 1;
    QString field;
    qsizetype i = 0;
    bool atFieldStart = true;
    bool anyField = false; // the current line has begun
    bool rowBegun = false; // and holds a cell
    // An empty field writes no cell, and a row is begun only by its first non-empty cell, so a
    // line such as ";;" adds nothing to the table but still uses up a row number.
    auto endField = [&] {
        if (!field.isEmpty()) {
            if (!rowBegun)
                builder.beginRow(row);
            rowBegun = true;
            builder.setCell(column, field);
        }
        anyField = true;
        field.clear();
        ++column;
        atFieldStart = true;
    };
    auto endLine = [&] {
        endField();
        if (rowBegun)
            builder.endRow();
        rowBegun = false;
        ++row;
        column = 0;
        anyField = false;
        // The row is counted before the test, so with maxRows 3 four lines pass and the fifth
        // fails.
        if (row > qint64(ReadLimits::maxRows) + 1)
            failReading(fileName, QStringLiteral("tablo %1 satırdan uzun").arg(ReadLimits::maxRows));
    };
    // A line break at i: CRLF, LF or CR. Returns its length.
    auto lineBreakAt = [&](qsizetype at) -> int {
        if (text[at] == u'\r')
            return at + 1 < n && text[at + 1] == u'\n' ? 2 : 1;
        return text[at] == u'\n' ? 1 : 0;
    };

    while (i < n) {
        const QChar c = text[i];
        // A quote opens a quoted field only at the start of a field; elsewhere it is kept as an
        // ordinary character, so a"b stays a"b.
        if (atFieldStart && c == u'"') {
            // A quoted field, up to the quote that is not doubled.
            const int openedAt = line;
            ++i;
            for (;;) {
                if (i >= n)
                    failReading(fileName, QStringLiteral("%1. satırda açılan tırnak (\") kapanmamış").arg(openedAt));
                const QChar q = text[i];
                if (q == u'"') {
                    // A doubled quote is one literal quote: "a""b" gives a"b.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Any break inside quotes becomes a single '\n' in the cell, and `line` still
                // advances so later errors name the right line.
                if (const int br = lineBreakAt(i)) {
                    field += u'\n';
                    i += br;
                    ++line;
                    continue;
                }
                field += q;
                ++i;
            }
            atFieldStart = false;
            // Whatever stands between the closing quote and the separator
            // is kept, as spreadsheet programs do.
            continue;
        }
        // Cleared before the separator test, so a separator right after another one still ends an
        // empty field.
        atFieldStart = false;
        if (c == separator) {
            endField();
            ++i;
            continue;
        }
        if (const int br = lineBreakAt(i)) {
            endLine();
            i += br;
            ++line;
            continue;
        }
        field += c;
        ++i;
    }
    // Flushes a last line with no line break after it. Text that ends in a break has already been
    // flushed, and empty text adds no row, but a lone "" still counts as a field.
    if (!atFieldStart || anyField || !field.isEmpty())
        endLine();
    // The table is named after the file without its last suffix, e.g. liste.eski.csv gives
    // liste.eski.
    return builder.finish(QFileInfo(fileName).completeBaseName());
}

} // namespace sheets
