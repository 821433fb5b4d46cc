#pragma once
// Dates and times as the office writes them, on every machine: "05.12.2026"
// and "14:03:09". These formats are fixed; neither the machine's language nor
// Qt's default locale changes them, so a date shown on the screen, typed by
// the clerk, passed to a statement and printed on a form is the same text
// everywhere.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {

// "dd.MM.yyyy"
QString shortDateFormat();
// "HH:mm:ss"
QString longTimeFormat();

// Empty for an invalid date.
QString shortDate(QDate date);

// The date, and after one blank the time when the value has a time of day.
QString shortDateTime(const QDateTime &value);

// Reads a date typed as day, month and year separated by dots, with one or
// two digits for day and month. A two-digit year falls within 50 years of
// today; a missing year is this year. Blanks around the text are ignored;
// anything else gives nothing.
std::optional<QDate> parseShortDate(const QString &text);

} // namespace platform
