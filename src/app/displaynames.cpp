/*
 * Writes the Birlestir display column of a dataset's current row from its Adi and Soyadi display
 * texts, in either order. Also refuses a staff row whose two names are both blank.
 */
#include "app/displaynames.h"

#include "platform/loderaerror.h"
#include "records/db/dataset.h"

namespace {

QString text(db::Dataset &ds, const char *column)
{
    return ds.fieldByName(QString::fromLatin1(column)).displayText();
}

} // namespace

void DisplayNames::givenNameFirst(db::Dataset &ds)
{
    // With Adi "Ali" and Soyadi empty, Birlestir becomes "Ali " and keeps the trailing blank.
    ds.fieldByName(QStringLiteral("Birlestir"))
        .setValue(text(ds, "Adi") + QLatin1Char(' ') + text(ds, "Soyadi"));
}

void DisplayNames::surnameFirst(db::Dataset &ds)
{
    ds.fieldByName(QStringLiteral("Birlestir"))
        .setValue(text(ds, "Soyadi") + QLatin1Char(' ') + text(ds, "Adi"));
}

void DisplayNames::requireStaffName(db::Dataset &ds)
{
    if (text(ds, "Adi").trimmed().isEmpty() && text(ds, "Soyadi").trimmed().isEmpty())
        throw LoderaError(QString::fromUtf8("Personelin adı ve soyadı boş olamaz.\n"
                                            "Kaydetmeden önce \"Adı\" ya da \"Soyadı\" kutusunu doldurunuz."));
}
