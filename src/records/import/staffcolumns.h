#pragma once
// The columns of the staff register that an imported list fills, and how a
// list's header row is matched to them.
//
// Headers are matched by a key: the header text folded under Turkish case
// rules, its Turkish letters written as their plain Latin ones (ç c, ğ g,
// ı i, ö o, ş s, ü u) and everything but letters and digits left out. So
// "Adı", "ADI", "adi" and "Adi" are the same key ("adi"), and so are "T.C.
// Kimlik No", "TC Kimlik No" and "TCKimlikNo". Each column accepts its label
// on the staff page, the register's own column name and the variants offices
// commonly write.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace staffimport {

struct StaffColumn {
    QString column;   // the register's column ("Adi")
    QString label;    // as the staff page shows it ("Adı")
    int size;         // the column's size in characters
    QStringList keys; // header keys that mean this column
};

// Adi, Soyadi, Gorevi, SicilNo, KadroDerece, TCKimlik, TCVergi, YedekAlan1.
const QList<StaffColumn> &staffColumns();
// Positions in staffColumns().
enum ColumnIndex { Adi, Soyadi, Gorevi, SicilNo, KadroDerece, TCKimlik, TCVergi, YedekAlan1, ColumnCount };

// The matching key of a header text (see above).
QString headerKey(QStringView header);

// For each of staffColumns(), the index of the header column that matches
// it, or -1. A header column serves one register column; the first header
// column with a matching key wins.
QList<int> matchHeader(const QStringList &header);

} // namespace staffimport
