#pragma once
// TfrxRecordApplier: sets the fields of a difference record on an object.
//
// Each field sets the member its attribute names, exactly as reading the
// attribute from text would (TfrxXMLSerializer::ReadProperties): through the
// member's setter, on the object or on the value object a dotted name leads to
// ("Frame.Typ"), and only where the object's class publishes that member: a
// line, which does not publish Color, ignores a Color field as it ignores the
// attribute. A value its member cannot take (an ordinal outside the
// enumeration, a float that is no number) is left out, and so is a value the
// setter refuses; the object keeps what it had.
//
// Where a field lands is worked out once per class. The value needs no parsing:
// that is the saving over the text, whose every attribute is split, looked up
// by name and converted again for each object rebuilt.
#include <QByteArrayView>

class QObject;
class TfrxTextTable;

class TfrxRecordApplier
{
public:
    static void Apply(QObject *obj, QByteArrayView body, const TfrxTextTable *texts);
};
