#pragma once
// The Turkish text of a file that could not be written, as every export of
// the program says it: "'<file>' dosyası yazılamadı: <reason>", the reason in
// the clerk's words for the usual causes of a failed write.
#include <QString>

// "'/yol/liste.xlsx' dosyası yazılamadı: diskte yer kalmadı"
QString writeFailureText(const QString &fileName, const QString &reason);
// The reason for an errno value; `fallback` (or the system's text when it is
// empty) for a cause without words of its own.
QString writeFailureReason(int error, const QString &fallback = {});
