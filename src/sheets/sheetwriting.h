#pragma once
// What the three table writers share: the temporary name a file is built
// under before it replaces the final one, the zip archive of the .ods file,
// the width of a column and the text of a cell. A failed write is told with
// platform/writefailure.h.
#include "sheets/sheettable.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace sheets::writing {

// A fresh empty file in the folder of `fileName`, to be filled under its own
// name and then moved over `fileName` with replaceFinal(). It removes itself
// when it goes without having been moved. Throws LoderaError naming
// `fileName` when the folder cannot take a file.
class TemporarySibling
{
public:
    explicit TemporarySibling(const QString &fileName);
    ~TemporarySibling();

    QString path() const { return m_path; }
    // Puts the temporary file under the final name, replacing what was there
    // in one step. Throws LoderaError naming the final file.
    void replaceFinal();

private:
    QString m_final;
    QString m_path;
    bool m_moved = false;
};

// One part of a zip archive; `stored` keeps it uncompressed.
struct ZipPart
{
    QString name;
    QByteArray bytes;
    bool stored = false;
};
// The bytes of a zip archive holding the parts in this order; throws
// LoderaError naming `fileName` when it cannot be made.
QByteArray zipArchive(const QList<ZipPart> &parts, const QString &fileName);

// Writes `bytes` as the whole file through a TemporarySibling.
void writeWhole(const QString &fileName, const QByteArray &bytes);

// The text a cell shows: a date as dd.MM.yyyy, a number in decimal, a text
// as it is; an empty cell gives "".
QString cellText(const QVariant &cell);

// A column's width in characters: its longest text (header included, every
// line of a text with line breaks counted apart) plus two, at least 6 and at
// most 60.
int columnWidth(const SheetTable &table, int column);

// The number of columns: the header's or the longest row's.
int columnCount(const SheetTable &table);

// A sheet name both formats take: without []:*?/\ and at most 31 characters;
// "Sayfa1" when nothing is left.
QString sheetName(const QString &name);

// A text without the control characters XML cannot hold (tab and line breaks
// stay).
QString xmlSafe(const QString &text);

} // namespace sheets::writing
