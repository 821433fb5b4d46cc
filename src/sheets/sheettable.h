#pragma once
// A table as a spreadsheet holds it: one sheet with a name, a header row of
// column titles and rows of cells. A cell is a QVariant holding a QString, a
// QDate (a real date cell in the file) or a qlonglong; an invalid QVariant is an
// empty cell. The writers (.xlsx, .ods, .csv) take one, the readers give one;
// neither knows what the columns mean.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace sheets {

using Row = QList<QVariant>;

struct SheetTable {
    QString name;        // the sheet's name ("Sevk Listesi")
    QStringList header;  // the first row: column titles
    QList<Row> rows;     // the rows below it, each as long as the header or shorter
};

} // namespace sheets
