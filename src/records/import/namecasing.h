#pragma once
// The letter case of imported names, as the staff page gives typed ones:
// a given name with the first letter of every word raised and the others
// lowered ("MEHMET ALİ" and "mehmet ali" both become "Mehmet Ali"), a
// surname in capitals ("şahin" becomes "ŞAHİN"), both with the Turkish pairs
// of dotted and dotless i (i İ, ı I). A word starts after a blank, a full stop
// or a hyphen. Unlike the surname box, which leaves a typed q and w small, an
// imported surname is raised whole: a list's "WAGNER" stays "WAGNER".
#include <QString>
#include <QStringView>

namespace staffimport {

QString givenNameCase(QStringView name);
QString surnameCase(QStringView name);

} // namespace staffimport
