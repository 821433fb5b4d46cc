#pragma once
// TfrxDifferenceRecord: how an output object differs from its source object,
// as the fields of a record (see tfrxrecordfields.h).
//
// The store keeps an output object as the members in which it differs from the
// copy of its template object (a list row's memo that only moved and got a new
// text becomes Top and Text). Every object may carry geometry, visibility,
// font, ParentFont and Tag; a view adds brush, alignment, colour, frame,
// cursor, Printable, TagStr and URL; a memo its text layout members and
// always its text (`x`), even when unchanged, so that a page can be searched
// and rebuilt without guessing which texts the run expanded; a shape its kind.
// A picture carries its image when the run changed it, then the members every
// object may carry, and nothing of a view. Floats differ beyond 0.0001.
//
// The fields come in the order of the prepared report's attributes, which is
// also the order in which a rebuilt object gets them.
class QByteArray;
class TfrxComponent;
class TfrxTextTable;

// What a record of an object with a source keeps: every member its class
// compares, or (the first pass of a double-pass run, which only places bands)
// geometry, visibility, font, ParentFont and Tag.
enum class TfrxRecordDetail { Full, BaseOnly };

class TfrxDifferenceRecord
{
public:
    // Appends the object's fields to the record body; recurring texts go
    // into the table.
    static void Write(const TfrxComponent *obj, const TfrxComponent *source, TfrxRecordDetail detail,
                      QByteArray &body, TfrxTextTable *texts);
    // True for classes whose objects are always stored in full (the plain view):
    // their record is their whole attribute text followed by the base fields.
    static bool FullFormOnly(const TfrxComponent *obj);
};
