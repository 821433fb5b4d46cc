#pragma once
// The text forms of member values in the report dialect, both ways.
//
// Ordinals: booleans as "True"/"False", enumerations by their identifier
// (a number the enumeration does not name stays a number), integers and sets
// in decimal. Dates are days since 1899-12-30 with the time of day as the
// fraction. A list is its lines joined by line breaks. Extra data is
// hexadecimal. Reading accepts a little more than writing gives: "true" in
// any case, a number for a boolean or an enumeration (a number the
// enumeration does not name is refused), identifiers in any case.
//
// A value that cannot be read raises LoderaError ("Invalid property value",
// "'x' is not a valid integer value"); the reader turns that into one error
// line and goes on.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

struct TfrxPairTarget;
struct TfrxPropInfo;

class TfrxPropertyText
{
public:
    TfrxPropertyText() = delete;

    static QString OrdinalText(const TfrxPropInfo &info, qint64 value);
    static double ToDays(const QDateTime &dt);
    // Raises LoderaError for a day number that is not a date.
    static QDateTime FromDays(double days);
    // The lines of a list's text as this dialect writes it (see the .cpp).
    static QStringList ListLines(const QString &text);
    // The value of an attribute, still escaped, read for the member it sets:
    // a bool, int, double, date-time, string, string list or byte array; a
    // null variant for an empty reference name and for kind None.
    static QVariant Parse(const TfrxPairTarget &target, const QString &value);
};
