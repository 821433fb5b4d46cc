#pragma once
// TfrxRecordText: a difference record's fields as attribute text, and back.
//
// The attribute text is what a prepared report file and the file cache hold
// for an object: ` name="value"` pairs in the fields' order, the first without
// its blank; floats as frxFloatToStr writes them, numbers in decimal, flags as
// "1"/"0", texts escaped, bytes in upper-case hexadecimal.
//
// Reading takes a text into fields only when writing those fields gives the
// very same text back. Anything else (an attribute no field has, a float
// written under another decimal separator, "True" for a flag, a number beyond
// an int) stays text: the object is then rebuilt from the text itself, and the
// text is written out again unchanged, so a file read and written again keeps
// its bytes whatever it held.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TfrxTextTable;
struct TfrxRecordValue;

class TfrxRecordText
{
public:
    static QString AttrText(QByteArrayView body, const TfrxTextTable *texts);
    // The value as its attribute holds it.
    static QString ValueText(const TfrxRecordValue &value);
    // Appends the fields of the text to body and returns true, or returns false
    // and leaves body as it was. Recurring texts go into the table.
    static bool ToFields(const QString &attrs, QByteArray &body, TfrxTextTable *texts);
};
