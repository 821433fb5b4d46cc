#pragma once
// StatsListTable: the two statistics lists as tables for a spreadsheet, the
// data of what "Tümünü Yazdır" and "Kişisel Yazdır" print, not its drawing.
//
// One row per counted referral with the staff member's columns and the
// referral's: "Adı Soyadı", "Kadro Derecesi", "Görevi", "Tarihi" (a date
// cell), "Türü", "Kim İçin Aldığı"; the rows and their order are the printed
// list's:
//
// - the full list: the staff list in its current order (a sort the clerk chose
//   included) and, for each staff member, his statistics rows under the
//   statement in force (after "Filtrele" only those within the date range),
//   in the statement's order; members without rows give no row;
// - the personal list: the current staff member's rows as the statistics list
//   holds them now.
//
// Nothing the clerk sees moves: the full list reads every member's rows with
// a query of its own (the statement in force with its date parameters, for
// that member's SiraNo) instead of walking the staff list, so the current
// staff row, the statistics list and the labels above it stay as they were.
#include "sheets/sheettable.h"

#include <QStringList>

namespace db {
class Dataset;
}

class StatsListTable
{
public:
    // The column titles, in order.
    static QStringList header();

    // `staff` is the staff list (Query1), `stats` its statistics rows
    // (QIstatistik). Throws LoderaError when the database fails.
    static sheets::SheetTable fullList(const db::Dataset &staff, const db::Dataset &stats);
    static sheets::SheetTable personalList(const db::Dataset &staff, const db::Dataset &stats);
};
