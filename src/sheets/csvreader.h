#pragma once
// Reads a CSV file as spreadsheet programs write it.
//
// Text: UTF-8 with or without its byte order mark, UTF-16 with its mark, or,
// when the bytes are not valid UTF-8, Windows code page 1254, as older
// Turkish programs save. A file that is mostly code page 1254 but also holds
// UTF-8 letters (two files pasted together) would come out garbled either
// way; it is refused with the line of the first byte that is not UTF-8.
//
// Separator: ";" (what a Turkish Excel writes) or ",", whichever the header
// line holds more of outside quotes; a header without either is one column.
// Fields follow RFC 4180: a quoted field may hold separators, line breaks and
// doubled quotes; a quote that is never closed is an error naming the line
// where it opened. Line ends may be CRLF, LF or CR. Every cell is text (an
// empty field is an empty cell); numbers and dates stay as written.
#include "sheets/sheettable.h"

#include <QByteArray>
#include <QString>

namespace sheets {

class CsvReader
{
public:
    // Throws LoderaError naming `fileName`.
    static SheetTable read(const QByteArray &bytes, const QString &fileName);
    // The bytes as text, by the rules above.
    static QString decode(const QByteArray &bytes, const QString &fileName);
};

} // namespace sheets
