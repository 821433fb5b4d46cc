#pragma once
// What the tests of stores under a failing disk share: the disk itself (the
// fault layer, with keys derived quickly, as those tests open registers
// hundreds of times), the kinds of store a list makes, and the check that the
// clerk's message holds none of SQLite's English.
#include "support/faultvfs.h"
#include "support/quickkeys.h"

#include <QString>

namespace testsupport {

// In place before a test's register is made and gone after it, so every
// connection of the test goes through the fault layer, keyed quickly.
struct FailingDisk
{
    FaultVfs vfs;
    QuickKeys keys;
};

enum class Store { Insert, Edit, Delete };

inline const char *storeName(Store store)
{
    switch (store) {
    case Store::Insert:
        return "insert";
    case Store::Edit:
        return "edit";
    case Store::Delete:
        return "delete";
    }
    return "?";
}

// How the message of a store that did not happen begins.
inline const char *failureText(Store store)
{
    switch (store) {
    case Store::Insert:
        return "Kayıt eklenemedi";
    case Store::Edit:
        return "Kayıt yazılamadı";
    case Store::Delete:
        return "Kayıt silinemedi";
    }
    return "?";
}

// SQLite's own English texts must not reach the clerk.
inline bool inTurkish(const QString &message)
{
    for (const char *english : {"error", "disk is full", "unable to", "database", "locked"})
        if (message.contains(QLatin1String(english), Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace testsupport
