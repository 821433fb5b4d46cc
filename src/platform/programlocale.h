#pragma once
// The program speaks Turkish on every machine.
//
// A clerk's dates are "05.12.2026", numbers "1.234,5", names sort with Ç after
// C and İ after I, and Qt's own buttons read "Tamam", "Evet", "Hayır",
// "İptal" - whatever language the desktop it runs on is set to (a fresh Debian
// desktop runs C.UTF-8). That is decided here, once, right after the
// application object exists: the program, the companion tool and the tests
// all start through this function, so none of them can see another locale.
//
// What it sets:
// - Qt's default locale to Turkish (Turkey). Every QLocale() - number texts,
//   day and month names, widgets - is then Turkish.
// - The C library's LC_NUMERIC back to "C". The application object adopts
//   the environment's locale (setlocale(LC_ALL, "")), and under de_DE or
//   tr_TR strtod and printf would read and write a decimal comma; our own
//   code never goes through them, but the libraries below us might.
// - Qt's Turkish texts (qtbase_tr) on the application, once; later calls
//   do not install them again.
//
// The date and time formats do not depend on any of this: see
// localeformats.h, which is fixed Turkish.
namespace platform {

void useProgramLocale();

} // namespace platform
