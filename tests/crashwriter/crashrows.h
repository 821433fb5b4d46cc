#pragma once
// The rows the crash writer stores, so that the test that kills it can tell a
// whole row from a half one. A staff row carries its own tag in Kimlik
// ("T12-3": trial 12, row 3); every other value of the row, and of the one
// statistics row stored for it, follows from the row number. The update of a
// staff row changes Gorevi and SicilNo together, so a row holds one pair or
// the other, never a mix.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace crashrows {

struct StaffRow {
    QString kimlik;
    QString adi;
    QString soyadi;
    QString tcKimlik;
    QString gorevi;
    QString sicilNo;
    QString goreviAfter;
    QString sicilNoAfter;
};

struct StatsRow {
    QString sevkAlan;
    QString turu;
    qlonglong adet;
    QDateTime tarih;
};

inline QString tag(int trial, int row)
{
    return QStringLiteral("T%1-%2").arg(trial).arg(row);
}

// The row number of a tag, or -1 when the text is none.
inline int rowOfTag(const QString &kimlik)
{
    const QStringList parts = kimlik.split(QLatin1Char('-'));
    bool ok = false;
    const int row = parts.size() == 2 && parts[0].startsWith(QLatin1Char('T')) ? parts[1].toInt(&ok) : -1;
    return ok ? row : -1;
}

inline StaffRow staffRow(int trial, int row)
{
    static const char *const given[] = {"Çağrı", "Işıl", "Ömer", "Şükrü"};
    static const char *const surname[] = {"ÖZGÜR", "DOĞAN", "ÇİFTÇİ"};
    StaffRow r;
    r.kimlik = tag(trial, row);
    r.adi = QString::fromUtf8(given[row % 4]);
    r.soyadi = QString::fromUtf8(surname[row % 3]);
    r.tcKimlik = QString::number(10000000000LL + row);
    r.gorevi = QStringLiteral("Memur");
    r.sicilNo = QStringLiteral("S-%1").arg(row);
    r.goreviAfter = QString::fromUtf8("Şef");
    r.sicilNoAfter = QString::fromUtf8("Ş-%1").arg(row);
    return r;
}

inline StatsRow statsRow(int row)
{
    return {row % 2 == 0 ? QStringLiteral("Kendisi") : QString::fromUtf8("Yakını"),
            row % 3 == 0 ? QString::fromUtf8("Diş") : QStringLiteral("Normal"), row + 1,
            QDateTime(QDate(2026, 3, 1 + row % 28), QTime(9, 30))};
}

} // namespace crashrows
